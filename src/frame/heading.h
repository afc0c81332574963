// The screen frame of every operation, and the sorting of the standings with the clock running.
#pragma once

#include <string_view>

#include "data/texts.h"
#include "standings/standings.h"
#include "store/globals.h"
#include "ui/ui.h"

namespace dam {

// Title bar with `title` and the loaded sub-competition, double line, status bar with the
// competition's counts. App callers use the KOP(App&, title) of app.h.
void KOP(Ui& ui, const Texts& VT, const Globals& g, std::string_view title);
// sortStandings of the sub-competition, redrawing the clock as it goes.
void SORTEREN(Ui& ui, DAMKOMP60& b);

}  // namespace dam
