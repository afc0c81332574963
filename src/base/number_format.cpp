#include "base/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dam {
namespace {

constexpr int kSignificant = 11;  // the digits a stored six-byte real shows
constexpr int kMaxDecimals = 40;

std::string padLeft(std::string s, int width) {
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

}  // namespace

std::string rightAligned(long n, int width) { return padLeft(std::to_string(n), width); }

std::string fixedPoint(double x, int width, int decimals) {
  if (!std::isfinite(x)) return padLeft("?", width);
  const int d = std::clamp(decimals, 0, kMaxDecimals);

  // The significant digits and the power of ten of the first: x = 0.D * 10^(exp + 1).
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, std::fabs(x));
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits += *p;
  const int exp = *p == 'e' ? std::atoi(p + 1) : 0;

  // The digits kept: those before the point and `d` behind it, the next one rounding half up.
  // `units` is the kept number in units of 10^-d.
  const int kept = exp + 1 + d;
  std::string units;
  if (kept >= 0) {
    units = digits.substr(0, static_cast<std::size_t>(std::min<int>(kept, kSignificant)));
    if (kept > kSignificant) units.append(static_cast<std::size_t>(kept - kSignificant), '0');
    if (kept < kSignificant && digits[static_cast<std::size_t>(kept)] >= '5') {
      int i = static_cast<int>(units.size()) - 1;
      for (; i >= 0 && units[static_cast<std::size_t>(i)] == '9'; --i)
        units[static_cast<std::size_t>(i)] = '0';
      if (i >= 0)
        ++units[static_cast<std::size_t>(i)];
      else
        units.insert(0, "1");
    }
  }
  const bool zero = units.find_first_not_of('0') == std::string::npos;
  if (units.size() < static_cast<std::size_t>(d) + 1)
    units.insert(0, static_cast<std::size_t>(d) + 1 - units.size(), '0');

  std::string s = units.substr(0, units.size() - static_cast<std::size_t>(d));
  s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));  // no leading zeros
  if (d > 0) s += "." + units.substr(units.size() - static_cast<std::size_t>(d));
  if (x < 0 && !zero) s.insert(0, "-");
  return padLeft(s, width);
}

}  // namespace dam
