// The screen frame of every operation and the sorting of the standings.
#pragma once

#include <string_view>

#include "app.h"

namespace dam {

void KOP(App& app, std::string_view title);
// Stable descending sort of SORTGET/SORTNR[1..AANTAL_SPELERS], then rounding when AFRONDING.
void sortStandings(DAMKOMP60& b);
// The same, redrawing the clock as it goes.
void SORTEREN(App& app);

}  // namespace dam
