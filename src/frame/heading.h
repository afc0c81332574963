// The screen frame of every operation, and the computations of the core that run with the
// clock or a heading on the screen.
#pragma once

#include <string_view>

#include "standings/standings.h"
#include "store/globals.h"
#include "texts/texts.h"
#include "ui/ui.h"

namespace dam {

// Title bar with `title` and the loaded sub-competition, double line, status bar with the
// competition's counts. App callers use the KOP(App&, title) of app.h.
void KOP(Ui& ui, const Texts& VT, const Globals& g, std::string_view title);
// sortStandings of the sub-competition, redrawing the clock as it goes.
void SORTEREN(Ui& ui, DAMKOMP60& b);
// recountGames of the loaded sub-competition, with its screen heading.
void INITTOT(Ui& ui, const Texts& VT, Globals& g);

}  // namespace dam
