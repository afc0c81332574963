// The pairs of one round of the all-play-all schedule, by the circle method with the highest
// (even) number fixed. No screen: result entry loads them when a round has no round file, and
// the schedule code can use them as well.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "store/records.h"

namespace dam {

// (white, black) of round `round` (1 .. n - 1) for `players` players, n being `players` rounded
// up to even. A pair naming a number above `players` (the bye of an odd count) is left out.
// Rounds outside 1 .. n - 1 have no pairs.
std::vector<std::pair<uint8_t, uint8_t>> roundRobinPairs(int players, int round);

// The same pairs into b.WEDSTRIJDSUB for b.AANTAL_SPELERS players, ended by (0, 0).
void fillRoundRobinPairs(DAMKOMP60& b, int round);

}  // namespace dam
