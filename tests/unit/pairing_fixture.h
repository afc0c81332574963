// Small competitions for the pairing tests and benchmarks, built in code: players, games played
// with their colours, standings order; and random competitions played out round by round.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pairing/pairing_input.h"
#include "pairing/standing_search.h"
#include "pairing/swiss_search.h"

namespace dam::test {

// The colour history after one more game (result entry keeps it this way).
inline int16_t afterGame(int16_t k, bool white) {
  int v = (k / 10) * 10;
  if (white) {
    v += 10;
    v += v < 0 ? -1 : 2;
  } else {
    v -= 10;
    v += v < 0 ? -2 : 1;
  }
  return static_cast<int16_t>(v);
}

struct Competition {
  PairingInput in;

  explicit Competition(int n, uint8_t soort = 2) {
    in.n = n;
    in.SOORTKOMP = soort;
    for (int p = 1; p <= MAXSPEL; ++p) {
      in.SPELER[p].RESULT.fill(RES_GEEN);
      in.SPELER[p].NAAM = "Speler " + std::to_string(p);
    }
    in.absent.fill(false);
    for (int i = 0; i <= MAXSPEL; ++i) {
      in.SORTNR[i] = static_cast<int16_t>(i);
      in.SORTGET[i] = 0;
    }
    in.SORTGET[0] = 100000000;
    for (int i = 1; i <= n; ++i) in.SORTGET[i] = n - i + 1;  // no ties
  }

  // A game, white first; whiteResult 2 won, 1 draw, 0 lost (game points 2/1/0).
  Competition& game(int white, int black, int whiteResult) {
    auto& w = in.SPELER[white];
    auto& b = in.SPELER[black];
    w.RESULT[black] = static_cast<uint8_t>(whiteResult);
    b.RESULT[white] = static_cast<uint8_t>(2 - whiteResult);
    ++w.WEDSTR;
    ++b.WEDSTR;
    w.WEDSTRPNT = static_cast<uint8_t>(w.WEDSTRPNT + whiteResult);
    b.WEDSTRPNT = static_cast<uint8_t>(b.WEDSTRPNT + 2 - whiteResult);
    w.KLEURVERH = afterGame(w.KLEURVERH, true);
    b.KLEURVERH = afterGame(b.KLEURVERH, false);
    return *this;
  }

  // A game known only as played (a draw), without touching the counters.
  Competition& met(int a, int b) {
    in.SPELER[a].RESULT[b] = 1;
    in.SPELER[b].RESULT[a] = 1;
    return *this;
  }

  // The standings: the players from first place down, with distinct sort keys.
  Competition& order(std::initializer_list<int> players) {
    int i = 1;
    for (int p : players) in.SORTNR[i++] = static_cast<int16_t>(p);
    return *this;
  }

  // The standings by match points, best first; equal points keep their order (stable) and get
  // equal sort keys when `ties`.
  Competition& orderByPoints(bool ties = false) {
    std::vector<int> ps(static_cast<std::size_t>(in.n));
    std::iota(ps.begin(), ps.end(), 1);
    std::stable_sort(ps.begin(), ps.end(),
                     [&](int a, int b) { return in.SPELER[a].WEDSTRPNT > in.SPELER[b].WEDSTRPNT; });
    for (int i = 1; i <= in.n; ++i) {
      int p = ps[static_cast<std::size_t>(i - 1)];
      in.SORTNR[i] = static_cast<int16_t>(p);
      in.SORTGET[i] = ties ? in.SPELER[p].WEDSTRPNT : in.SPELER[p].WEDSTRPNT * 100.0 + (in.n - i);
    }
    return *this;
  }

  Competition& absentPlayer(int p) {
    in.absent[in.placeOf(p)] = true;
    return *this;
  }
};

// Unordered pairs of player numbers, sorted, for comparing pairings with colours aside.
inline std::vector<std::pair<int, int>> unordered(const std::vector<Pair>& pairs) {
  std::vector<std::pair<int, int>> v;
  for (const Pair& p : pairs)
    v.emplace_back(std::min(p.white, p.black), std::max(p.white, p.black));
  std::sort(v.begin(), v.end());
  return v;
}

inline std::vector<std::pair<int, int>> normalized(std::vector<std::pair<int, int>> v) {
  for (auto& p : v)
    if (p.first > p.second) std::swap(p.first, p.second);
  std::sort(v.begin(), v.end());
  return v;
}

// A competition of n players played for `rounds` rounds with the given system's own pairing and
// random results, standings by match points with random order among equals. Stops early when a
// round cannot be paired; `played` tells how many rounds were made.
struct PlayedOut {
  Competition c;
  int played = 0;
};

inline PlayedOut playOut(int n, int rounds, uint8_t soort, std::mt19937& rng, bool ties = false) {
  PlayedOut r{Competition(n, soort), 0};
  PairingInput& in = r.c.in;
  std::uniform_int_distribution<int> res(0, 4);  // a draw now and then
  std::vector<int> shuffle(static_cast<std::size_t>(n));
  for (int round = 1; round <= rounds; ++round) {
    std::vector<Pair> pairs;
    if (soort == 2) {
      SwissResult s = pairSwiss(in, {.acceptUnequal = true});
      if (s.outcome != PairingOutcome::Paired) break;
      pairs = s.pairs;
    } else {
      StandingResult s = pairByStanding(in, {.acceptUnequal = true});
      if (s.outcome != PairingOutcome::Paired) break;
      pairs = s.pairs;
    }
    for (const Pair& p : pairs) {
      int x = res(rng);
      r.c.game(p.white, p.black, x == 0 ? 1 : (x % 2 == 0 ? 2 : 0));
    }
    ++r.played;
    // New standings: points first, a random order among equals.
    std::iota(shuffle.begin(), shuffle.end(), 1);
    std::shuffle(shuffle.begin(), shuffle.end(), rng);
    std::stable_sort(shuffle.begin(), shuffle.end(),
                     [&](int a, int b) { return in.SPELER[a].WEDSTRPNT > in.SPELER[b].WEDSTRPNT; });
    for (int i = 1; i <= n; ++i) {
      int p = shuffle[static_cast<std::size_t>(i - 1)];
      in.SORTNR[i] = static_cast<int16_t>(p);
      in.SORTGET[i] = ties ? in.SPELER[p].WEDSTRPNT : in.SPELER[p].WEDSTRPNT * 100.0 + (n - i);
    }
  }
  return r;
}

// The standings of the moyenne system with its default weights: own average plus the average
// of the opponents' averages, best first; equal keys keep ascending player numbers. Early in a
// season many keys are equal, so the standings do not keep equal match points together.
inline void moyenneStandings(PairingInput& in) {
  const int n = in.n;
  std::vector<double> moy(static_cast<std::size_t>(n + 1)), key(moy.size());
  for (int p = 1; p <= n; ++p)
    moy[p] = in.SPELER[p].WEDSTR ? double(in.SPELER[p].WEDSTRPNT) / in.SPELER[p].WEDSTR : 0;
  for (int p = 1; p <= n; ++p) {
    double teg = 0;
    for (int q = 1; q <= n; ++q)
      if (q != p && in.SPELER[p].RESULT[q] < 90) teg += moy[q];
    key[p] = moy[p] + (in.SPELER[p].WEDSTR ? teg / in.SPELER[p].WEDSTR : 0);
  }
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 1);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key[a] > key[b]; });
  for (int i = 1; i <= n; ++i) {
    in.SORTNR[i] = static_cast<int16_t>(order[static_cast<std::size_t>(i - 1)]);
    in.SORTGET[i] = std::floor(100000 * key[order[static_cast<std::size_t>(i - 1)]] + 0.5);
  }
}

// The next round of an early-season group: `round - 1` rounds played with the system's own
// pairing, each game a draw with probability `drawRate` and otherwise won by either side; now
// and then two players sit out a round. The standings are the moyenne ones for system 3, else
// by match points with a random order among equals. Then `absent` players, drawn at random, are
// marked absent for the round to pair. Stops early when a round cannot be paired.
inline Competition earlyRound(int n, int round, uint8_t soort, double drawRate, int absent,
                              std::mt19937& rng) {
  Competition c(n, soort);
  PairingInput& in = c.in;
  std::bernoulli_distribution draw(drawRate), whiteWins(0.5), sitOut(0.3);
  std::uniform_int_distribution<int> who(1, n);
  auto markAbsent = [&](int count) {
    for (int a = 0; a < std::min(count, n); ++a) {
      int j;
      do j = who(rng);
      while (in.absent[j]);
      in.absent[j] = true;
    }
  };
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int r = 1; r < round; ++r) {
    in.absent.fill(false);
    if (n >= 6 && sitOut(rng)) markAbsent(2);
    StandingResult s = pairByStanding(in, {.acceptUnequal = true});
    if (s.outcome != PairingOutcome::Paired) break;
    for (const Pair& p : s.pairs)
      c.game(p.white, p.black, draw(rng) ? 1 : (whiteWins(rng) ? 2 : 0));
    if (soort == 3) {
      moyenneStandings(in);
      continue;
    }
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return in.SPELER[a].WEDSTRPNT > in.SPELER[b].WEDSTRPNT; });
    for (int i = 1; i <= n; ++i) {
      int p = order[static_cast<std::size_t>(i - 1)];
      in.SORTNR[i] = static_cast<int16_t>(p);
      in.SORTGET[i] = in.SPELER[p].WEDSTRPNT * 100.0 + (n - i);
    }
  }
  in.absent.fill(false);
  markAbsent(absent);
  return c;
}

// A random early-round group of minPlayers..maxPlayers: moyenne (most often) or Keizer, round
// 1 to 4, a draw rate of 40 to 90 per cent, 0 to 3 players absent (the size is adjusted so that
// an even number is present).
inline Competition earlyShape(std::mt19937& rng, int minPlayers, int maxPlayers) {
  std::uniform_int_distribution<int> size(minPlayers, maxPlayers), round(1, 4), absent(0, 3);
  std::uniform_real_distribution<double> draws(0.4, 0.9);
  const uint8_t soort = std::bernoulli_distribution(0.7)(rng) ? 3 : 1;
  const int a = absent(rng);
  int n = size(rng);
  if ((n - a) % 2 != 0) n += n < maxPlayers ? 1 : -1;
  const int r = round(rng);
  return earlyRound(n, r, soort, draws(rng), a, rng);
}

// n players (of equal games) of whom each pair has met with probability `density`; standings in
// player order with a few groups of equal points.
inline Competition randomMet(int n, double density, uint8_t soort, std::mt19937& rng) {
  Competition c(n, soort);
  std::bernoulli_distribution met(density);
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      if (met(rng)) {
        c.in.SPELER[a].RESULT[b] = 1;
        c.in.SPELER[b].RESULT[a] = 1;
      }
  std::uniform_int_distribution<int> step(0, 2);
  int pts = 2 * n;
  for (int i = 1; i <= n; ++i) {
    if (step(rng) == 0) pts = std::max(0, pts - 2);
    c.in.SPELER[i].WEDSTR = 5;
    c.in.SPELER[i].WEDSTRPNT = static_cast<uint8_t>(std::min(pts, 255));
    c.in.SORTGET[i] = pts;
  }
  return c;
}

}  // namespace dam::test
