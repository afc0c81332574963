// The settings of a sub-competition: the numbered settings screen, the scoring-system list and
// the creation of a new sub-competition.
#pragma once

#include <cstdint>
#include <string>

#include "app.h"
#include "competition/competition_session.h"

namespace dam {

// The settings screen for the loaded sub-competition (the argument is not used).
void MUTSUBKOMP(App& app, uint8_t nieuw);
// Creates sub-competition SUBNR (set by the caller), runs the settings screen on it and then
// opens player entry unless it became a totals competition.
void INVOERKOMP(App& app);
// The selection list with the four scoring systems.
void VULREKEN(App& app);
// Line `line` (1..19) of the settings list; 99 writes the end mark for the current system and
// makes the list number its lines.
void VULINSTELREGEL(App& app, int line);
// Carries out the choice of one line of the settings list.
void MUTINSTELLING(App& app, int line);
// The first language text of the help of settings line `line` under the loaded scoring system;
// 0 for line 1 and where the language file has no such help.
int settingsHelp(const App& app, int line);
// The text of a line of the settings list as VULINSTELREGEL puts it in.
std::string settingsLine(const App& app, int line);

// The switch dialogue of the menu, creating new sub-competitions with INVOERKOMP.
inline void WISSELKOMP(App& app) { WISSELKOMP(app, INVOERKOMP); }

}  // namespace dam
