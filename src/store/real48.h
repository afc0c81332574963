// The six-byte real of the stored records, converted to and from double at the file boundary.
//
// Layout: byte 0 is the exponent e biased by 129; bytes 1..5 form a 40-bit little-endian word
// whose bits 0..38 are the fraction f and whose bit 39 is the sign. The value is
// (-1)^s * (1 + f / 2^39) * 2^(e - 129); e = 0 means 0 whatever the other bytes hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace dam {

using Real48 = std::array<uint8_t, 6>;

// The largest magnitude the format holds: (2 - 2^-39) * 2^126.
extern const double REAL48_MAX;
// The smallest non-zero magnitude: 2^-128.
extern const double REAL48_MIN;

double real48ToDouble(std::span<const uint8_t, 6> b);
inline double real48ToDouble(const Real48& b) {
  return real48ToDouble(std::span<const uint8_t, 6>(b));
}

// The fraction is rounded to 39 bits (ties to even). Zero (of either sign) is six zero bytes.
// Out of range: a magnitude below half of REAL48_MIN becomes 0; one above REAL48_MAX (and
// infinity) is stored as REAL48_MAX with its sign; NaN is stored as 0.
void doubleToReal48(double x, std::span<uint8_t, 6> out);
inline Real48 doubleToReal48(double x) {
  Real48 b{};
  doubleToReal48(x, std::span<uint8_t, 6>(b));
  return b;
}

// x as the six-byte real holds it: what saving and loading again make of it.
double asStoredReal(double x);
// Keys and totals are equal when they are stored as the same six-byte real: sums of the same
// terms taken in another order differ in the last bits of a double, not in the stored ones.
inline bool sameStoredReal(double a, double b) { return asStoredReal(a) == asStoredReal(b); }

}  // namespace dam
