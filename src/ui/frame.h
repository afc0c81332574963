// The frame of the message windows and the selection list: double rules above and below, single
// sides.
#pragma once

#include <cstddef>
#include <string>

#include "ui/console/console.h"

namespace dam {

// n characters of the frame's double rule.
std::string frameRule(std::size_t n);

// A frame in the current attribute with its top left corner at (x, y): `top` between the upper
// corners (a rule, perhaps with a title in it), `rows` rows of sides, and a plain rule as wide as
// `top` between the lower corners. The inside is left as it is.
void drawFrame(Console& con, int x, int y, const std::string& top, int rows);

}  // namespace dam
