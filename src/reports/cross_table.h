// The cross table of the loaded sub-competition on the screen: one row per standing place with
// the results against every other player in standings order, 20 rows and 20 result columns at a
// time, paged and scrolled from the keyboard.
#pragma once

#include <cstdint>

#include "app.h"

namespace dam {

// The cross table. With `interactive` the operator pages and scrolls until Esc; without it one
// page is drawn and the call returns (the series print shows it while the standings print).
// `soort` has no effect (the menu passes 66, the series print 83).
void BEELDPRINT(App& app, bool interactive, uint8_t soort);

// The frame (kader = 1: a cleared screen with all lines) or, for any other kader, the data cells
// blanked; in both cases the header row for the result columns c0..c1.
void KADERBEELDPRINT(App& app, uint8_t kader, uint8_t c0, uint8_t c1);

}  // namespace dam
