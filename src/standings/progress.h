// How every player's score grows round by round: the running totals of game points after each
// round of a range, from the stored pairings of those rounds, and the places they give.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/pascal.h"
#include "store/records.h"

namespace dam {

// The most rounds one chart holds.
constexpr int MAXRONDES_GRAFIEK = 40;

// Per player number: column 0 the total of the rounds before the first round charted, column k
// the running total after the k-th round charted, -1 when the player has no game recorded in it.
struct ProgressTable {
  Arr<Arr<int16_t, 0, MAXRONDES_GRAFIEK>, 1, MAXSPEL> cell;
  ProgressTable();

  // Player p's total after column k: the nearest column up to k that holds one.
  int totalAfter(int p, int k) const;
};

// Adds the games of a round's pairs (white, black) as chart column k (0: into the base column),
// with the game points of b's result cells.
void addRoundToProgress(ProgressTable& t, const DAMKOMP60& b,
                        std::span<const std::array<uint8_t, 2>> pairs, int k);
// The same for the pairs now in WEDSTRIJDSUB, up to the first pair with white 0.
void addRoundToProgress(ProgressTable& t, const DAMKOMP60& b, int k);

// Player p's place among players 1..AANTAL_SPELERS of b after column k: one more than the number
// of players with a higher total; equal totals share a place.
int progressPlace(const ProgressTable& t, const DAMKOMP60& b, int p, int k);

}  // namespace dam
