// Swiss-system seasons for the tests and benchmarks: n players paired round by round, each game
// a draw with a given chance and otherwise won by either side, some players absent in a round,
// standings by match points with a random order among equals.
#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "pairing_fixture.h"

namespace dam::test {

struct SwissShape {
  int n = 0;
  unsigned seed = 0;
  int drawPct = 20;   // chance of a draw, per cent
  int absentMax = 0;  // up to this many absent in a round, adjusted so an even number plays
  bool ties = false;  // equal points give equal sort keys (shared places)
};

// Plays the season of `s` for up to `rounds` rounds (and at most n - 1). Before each round,
// pair(in, round) is given the competition with that round's absent players marked and returns
// the pairing to play; the season ends after a round that is not paired.
template <typename Pairer>
void swissSeason(const SwissShape& s, int rounds, Pairer&& pair) {
  std::mt19937 rng(s.seed * 7919u + static_cast<unsigned>(s.n));
  Competition c(s.n, 2);
  PairingInput& in = c.in;
  const int n = s.n;
  std::uniform_int_distribution<int> pct(0, 99), side(0, 1), absent(0, s.absentMax), who(1, n);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int round = 1; round <= std::min(rounds, n - 1); ++round) {
    in.absent.fill(false);
    int a = s.absentMax > 0 ? absent(rng) : 0;
    if ((n - a) % 2 != 0) a += a > 0 ? -1 : 1;
    for (int k = 0; k < a; ++k) {
      int j;
      do j = who(rng);
      while (in.absent[j]);
      in.absent[j] = true;
    }
    const SwissResult r = pair(static_cast<const PairingInput&>(in), round);
    if (r.outcome != PairingOutcome::Paired) return;
    for (const Pair& p : r.pairs)
      c.game(p.white, p.black, pct(rng) < s.drawPct ? 1 : 2 * side(rng));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return in.SPELER[x].WEDSTRPNT > in.SPELER[y].WEDSTRPNT; });
    for (int i = 1; i <= n; ++i) {
      const int p = order[static_cast<std::size_t>(i - 1)];
      in.SORTNR[i] = static_cast<int16_t>(p);
      in.SORTGET[i] = s.ties ? in.SPELER[p].WEDSTRPNT : in.SPELER[p].WEDSTRPNT * 100.0 + (n - i);
    }
  }
}

// The competition before round `round` of the season of `s` (paired by the Swiss search).
inline PairingInput swissRound(const SwissShape& s, int round) {
  PairingInput at;
  swissSeason(s, round, [&](const PairingInput& in, int r) {
    if (r == round) at = in;
    return pairSwiss(in, {.acceptUnequal = true});
  });
  return at;
}

}  // namespace dam::test
