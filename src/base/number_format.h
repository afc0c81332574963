// Numbers laid out in columns the way the screens, printouts, exports and published pages write
// them: write(n:w) and write(x:w:d).
#pragma once

#include <string>

namespace dam {

// n right-aligned in `width` positions (wider when it needs more), as write(n:width).
std::string rightAligned(long n, int width);

// x with `decimals` decimals right-aligned in `width` positions, as write(x:width:decimals); a
// negative zero shows without its sign.
std::string fixedPoint(double x, int width, int decimals);

}  // namespace dam
