// The progress chart: every player's running total of game points after each round of a range,
// printed one line per player in standings order.
#pragma once

#include <cstdint>
#include <string>

#include "app.h"

namespace dam {

// The most rounds one chart holds.
constexpr int MAXRONDES_GRAFIEK = 40;

// Per player number: column 0 the total of the rounds before the first round charted, column k
// the running total after the k-th round charted, -1 when the player has no game recorded in it.
struct ProgressTable {
  Arr<Arr<int16_t, 0, MAXRONDES_GRAFIEK>, 1, MAXSPEL> cell;
  ProgressTable();
};

// Adds the games of the pairs now in WEDSTRIJDSUB as chart column k (0: into the base column).
void addRoundToProgress(ProgressTable& t, const DAMKOMP60& b, int k);

// The chart of rounds f..l (at most MAXRONDES_GRAFIEK of them) as printed, after the printer
// check.
std::string progressChartText(const Globals& g, const Texts& VT, const ProgressTable& t, int f,
                              int l);

// Asks for the range of rounds, reads their round files and prints the chart.
void VOORTSCHRIJDING(App& app);

}  // namespace dam
