// The symbol a stored result shows in a cross-table cell and the text of a game's result in a
// round list, shared by the screens, printouts and published pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/records.h"

namespace dam {

// The symbol of a stored result in a cross-table cell. Outside a totals sub-competition a loss,
// draw or win first becomes the points of the scoring system. 0..9 show as the digit, 10..20 as
// "+", postponed as "A", not played as "."; a value without a symbol is a blank, so that the
// columns stay under their headings.
char crossTableSymbol(const DAMKOMP60& b, bool totals, uint8_t stored);

// The result of x against y as the round lists show it: "x's game points - y's" in game codes
// whatever the points of the scoring system, `postponed` for a postponed game, `none` when it
// is not played yet; empty for a player number outside 1..MAXSPEL or a value without a text.
std::string gameResultText(const DAMKOMP60& b, int x, int y, std::string_view postponed,
                           std::string_view none);

}  // namespace dam
