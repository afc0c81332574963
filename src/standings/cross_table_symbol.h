// The symbol a stored result shows in a cross-table cell, shared by the screens, printouts and
// published pages.
#pragma once

#include <cstdint>

#include "store/records.h"

namespace dam {

// The symbol of a stored result in a cross-table cell. Outside a totals sub-competition a loss,
// draw or win first becomes the points of the scoring system. 0..9 show as the digit, 10..20 as
// "+", postponed as "A", not played as "."; a value without a symbol is a blank, so that the
// columns stay under their headings.
char crossTableSymbol(const DAMKOMP60& b, bool totals, uint8_t stored);

}  // namespace dam
