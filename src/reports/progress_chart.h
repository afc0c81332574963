// The progress chart: every player's running total of game points after each round of a range,
// printed one line per player in standings order (the totals: standings/progress.h).
#pragma once

#include <cstdint>
#include <string>

#include "app.h"
#include "standings/progress.h"

namespace dam {

// The chart of rounds f..l (at most MAXRONDES_GRAFIEK of them) as printed, after the printer
// check.
std::string progressChartText(const Globals& g, const Texts& VT, const ProgressTable& t, int f,
                              int l);

// Asks for the range of rounds, reads their round files and prints the chart.
void VOORTSCHRIJDING(App& app);

}  // namespace dam
