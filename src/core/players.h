// The players of a sub-competition without a screen: adding one after the last, removing one,
// and the empty player line. The name entry and the import of the tool both add players here.
#pragma once

#include "store/records.h"

namespace dam {

// A new player after the last one, as a name typed on the empty line adds him: the count goes
// up, the standings are out of date, his Keizer values start from the settings and he has no
// previous place. Returns his number; nothing changes with 50 players already.
int addPlayerAtEnd(DAMKOMP60& b);
// The data part of DELNAAM: player d leaves, player AANTAL_SPELERS takes number d; no screen.
// The game counters are recounted by the caller.
void deletePlayer(DAMKOMP60& b, int d, int deletedBefore = 0);
// A player line as an empty sub-competition holds it: blank name, place and code, every counter
// and standing value 0. The results and RESERVE are left to the caller.
void clearPlayer(SPELERREC60& s);

}  // namespace dam
