// The printout of the games of a range of rounds, as stored in their round files, with the
// current result of every game.
#pragma once

#include <cstdint>
#include <string>

#include "app.h"

namespace dam {

// Asks for the first and the last round and prints every round of that range that has a round
// file. A printer error ends the printout.
void PRINTRONDES(App& app);

// The printed lines of round `round` from the pairs now in WEDSTRIJDSUB (up to the first pair
// with white 0): the title, then one numbered line per game with its result, then two empty
// lines. Games are numbered from (AANTAL_SPELERS div 2) * (round - 1) + 1.
std::string roundResultsText(const Globals& g, const Texts& VT, int round);

}  // namespace dam
