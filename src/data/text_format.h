// Numbers laid out in columns the way the screens and printouts write them, and the line end of
// the printer.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dam {

// Every printed line ends with carriage return and line feed.
inline constexpr std::string_view kCrLf = "\r\n";

// n right-aligned in `width` positions (wider when it needs more), as write(n:width).
inline std::string rightAligned(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// x with `decimals` decimals right-aligned in `width` positions, rounded as printf rounds; a
// negative zero shows without its sign.
inline std::string fixedPoint(double x, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, x + 0.0);
  return buf;
}

}  // namespace dam
