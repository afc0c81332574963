/*
 * Generates a round by walking two indices towards each other in two runs, where paired numbers
 * add up to r + 1 and then r + n. The number left in the middle of one run meets n. With 4
 * players, round 1 gives (1,4) and (2,3), round 2 gives (1,2) and (3,4).
 */
#include "standings/round_robin_pairs.h"

namespace dam {

std::vector<std::pair<uint8_t, uint8_t>> roundRobinPairs(int players, int round) {
  std::vector<std::pair<uint8_t, uint8_t>> out;
  if (players < 1 || players > MAXSPEL) return out;
  const int n = players + (players % 2);
  const int r = round;
  if (r < 1 || r > n - 1) return out;
  auto pair = [&](int white, int black) {
    // With 5 players n is 6, so the pair naming 6 is dropped.
    if (white <= players && black <= players)
      out.emplace_back(static_cast<uint8_t>(white), static_cast<uint8_t>(black));
  };
  if (r % 2 == 1) {
    int i = r, j = 1;
    while (i != j) pair(i--, j++);
    pair(i, n);
    i = r + 1;
    j = n - 1;
    while (j > i) pair(i++, j--);
  } else {
    int i = 1, j = r;
    while (i < j) pair(i++, j--);
    j = r + 1;
    i = n - 1;
    while (j < i) pair(i--, j++);
    pair(j, n);
  }
  return out;
}

void fillRoundRobinPairs(DAMKOMP60& b, int round) {
  const auto pairs = roundRobinPairs(b.AANTAL_SPELERS, round);
  long k = 1;
  for (const auto& [white, black] : pairs) {
    b.WEDSTRIJDSUB[k][1] = white;
    b.WEDSTRIJDSUB[k][2] = black;
    ++k;
  }
  // The rest of the list is cleared, so nothing of an earlier round stays behind the end mark.
  for (; k <= MAXSPEL; ++k) b.WEDSTRIJDSUB[k][1] = b.WEDSTRIJDSUB[k][2] = 0;
}

}  // namespace dam
