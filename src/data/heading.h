// The screen frame of every operation, and the sorting of the standings with the clock running.
#pragma once

#include <string_view>

#include "app.h"
#include "standings/standings.h"

namespace dam {

void KOP(App& app, std::string_view title);
// sortStandings of the loaded sub-competition, redrawing the clock as it goes.
void SORTEREN(App& app);

}  // namespace dam
