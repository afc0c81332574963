// Numbers laid out in columns the way the screens, printouts, exports and published pages write
// them: write(n:w) and write(x:w:d).
#pragma once

#include <string>

namespace dam {

// n right-aligned in `width` positions (wider when it needs more), as write(n:width).
std::string rightAligned(long n, int width);

// x with `decimals` decimals right-aligned in `width` positions, as write(x:width:decimals):
// x is taken to the 11 significant digits a stored real shows, then rounded to the decimals
// with halves away from zero (12.5 with no decimals is 13, 0.25 with one is 0.3, -2.5 is -3). A
// value that rounds to zero shows without a sign; one that is no number shows as "?".
std::string fixedPoint(double x, int width, int decimals);

}  // namespace dam
