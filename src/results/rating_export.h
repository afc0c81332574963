// The games of the loaded sub-competition written for a rating calculation elsewhere: one
// export record (names, clubs, games) in the competition's ".wds" file.
#pragma once

#include <string>

#include "app.h"

namespace dam {

// The export record of b: names and places of the players, then one entry per game (lower
// number first, RES 1 the first won, 2 the second won, 3 a draw). A double loss, a half-entered
// game and a cell that holds a sum give no entry. Entries and names not used are zero.
void fillRatingRecord(const DAMKOMP60& b, WEDSTRIJDREC& C);

// The export file of the competition: its name followed by ".wds".
std::string ratingFileName(const DAMHOOFD60& a);

// Writes the export of the loaded sub-competition (through the shared record C). Without a
// loaded sub-competition or a valid competition name it says so and writes nothing.
void RATING(App& app);

}  // namespace dam
