#include "store/real48.h"

#include <cmath>

namespace dam {

namespace {
constexpr int kBias = 129;
constexpr uint64_t kFracBits = 39;
constexpr uint64_t kFracOne = uint64_t{1} << kFracBits;  // 2^39
constexpr uint64_t kSignBit = uint64_t{1} << kFracBits;  // bit 39 of the 40-bit word

void put(std::span<uint8_t, 6> out, int e, uint64_t frac, bool negative) {
  uint64_t w = (frac & (kFracOne - 1)) | (negative ? kSignBit : 0);
  out[0] = static_cast<uint8_t>(e);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<uint8_t>(w >> (8 * i));
}
}  // namespace

const double REAL48_MAX = std::ldexp(2.0 - std::ldexp(1.0, -39), 255 - kBias);
const double REAL48_MIN = std::ldexp(1.0, 1 - kBias);

double real48ToDouble(std::span<const uint8_t, 6> b) {
  if (b[0] == 0) return 0.0;
  uint64_t w = 0;
  for (int i = 0; i < 5; ++i) w |= uint64_t{b[1 + i]} << (8 * i);
  uint64_t frac = w & (kFracOne - 1);
  double m = 1.0 + std::ldexp(static_cast<double>(frac), -static_cast<int>(kFracBits));
  double v = std::ldexp(m, b[0] - kBias);
  return (w & kSignBit) ? -v : v;
}

void doubleToReal48(double x, std::span<uint8_t, 6> out) {
  if (x == 0.0 || std::isnan(x)) {
    put(out, 0, 0, false);
    return;
  }
  bool negative = std::signbit(x);
  double a = std::fabs(x);
  if (std::isinf(a) || a >= REAL48_MAX) {
    put(out, 255, kFracOne - 1, negative);
    return;
  }
  int k = 0;
  double m = std::frexp(a, &k);  // a = m * 2^k, 0.5 <= m < 1, so a = (2m) * 2^(k-1)
  int e = k - 1 + kBias;
  // 2m - 1 in [0, 1) scaled to 39 bits; nearbyint rounds ties to even.
  double scaled = std::nearbyint(std::ldexp(2.0 * m - 1.0, static_cast<int>(kFracBits)));
  uint64_t frac = static_cast<uint64_t>(scaled);
  if (frac == kFracOne) {  // rounded up to the next power of two
    frac = 0;
    ++e;
  }
  if (e > 255) {
    put(out, 255, kFracOne - 1, negative);
    return;
  }
  if (e < 1) {
    // Below the smallest exponent: the nearer of 0 and REAL48_MIN (half of it rounds up).
    if (a >= REAL48_MIN / 2) {
      put(out, 1, 0, negative);
    } else {
      put(out, 0, 0, false);
    }
    return;
  }
  put(out, e, frac, negative);
}

double asStoredReal(double x) { return real48ToDouble(doubleToReal48(x)); }

}  // namespace dam
