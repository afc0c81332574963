// Which competition and which sub-competition are in memory: opening a competition, the switch
// dialogue (switch, create, renumber, copy, leave) and writing everything back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "platform/os.h"

namespace dam {

// Sets up a new sub-competition SUBNR (chosen by the switch dialogue). The settings and player
// screens live above this layer, so the dialogue is handed the operation that does it.
using NewSubCompetition = void (*)(App& app);

// Opens a competition from a header file picked by the operator and loads the sub-competition
// that was in use when it was last written (the next one in use, searching upwards and wrapping).
void LADEN(App& app);
// The number LADEN opens for a header: the first in use from LSUB upwards (LSUB 0 or above 99
// counts as 1), wrapping after 99; 0 when none is in use.
int firstSubInUse(const DAMHOOFD60& a);

// The selection list with the sub-competitions in use, tags their numbers.
void VULSELEKTKOMP(App& app);
// The same plus the lines for new, renumber and copy (or leave, without sub-competitions).
void VULWISSELLIJST(App& app);
// The tag of a list line as a number; 0 when it is not one.
int16_t TEKENWAARDE(std::string_view tag);

// One pass of the switch dialogue: outcome > 0 ends the dialogue, 0 repeats it.
void KIESKOMP(App& app, uint8_t& outcome, NewSubCompetition INVOERKOMP);
// The switch dialogue: ends when a sub-competition is loaded or created (or, in a competition
// without sub-competitions, when the operator leaves).
void WISSELKOMP(App& app, NewSubCompetition INVOERKOMP);

// Writes the loaded sub-competition and the header; nothing is loaded afterwards.
void STOPPEN(App& app);
// What is done when the terminal has gone (hang-up, termination): the writes of STOPPEN, without
// a screen or a question, of the last whole state (the save point of the store: an operation
// cut short is not written half-way). A competition without a valid name is not written (there
// is nobody to ask for one). True when everything that was due got written.
bool saveOnHangup(App& app);

}  // namespace dam
