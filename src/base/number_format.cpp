#include "base/number_format.h"

#include <cstdio>

namespace dam {

std::string rightAligned(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string fixedPoint(double x, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, x + 0.0);
  return buf;
}

}  // namespace dam
