// Numbers in columns as write(n:w) and write(x:w:d) lay them out: halves round away from zero.
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "store/real48.h"

namespace dam {
namespace {

TEST(FixedPoint, HalvesRoundAwayFromZero) {
  struct Case {
    double x;
    int width, decimals;
    const char* shown;
  };
  const Case cases[] = {
      // Keizer totals with no decimals (cross table, standings printout, value step).
      {12.5, 4, 0, "  13"},
      {4.5, 4, 0, "   5"},
      {0.5, 4, 0, "   1"},
      {2.5, 4, 0, "   3"},
      {-2.5, 4, 0, "  -3"},
      {99.5, 4, 0, " 100"},
      {12.49, 4, 0, "  12"},
      {12.4999999, 4, 0, "  12"},
      {12.51, 4, 0, "  13"},
      {-0.4, 4, 0, "   0"},      // rounds to zero: no sign
      {12345.5, 4, 0, "12346"},  // wider than the width
      // One decimal (player card).
      {89.71999999997206, 6, 1, "  89.7"},
      {0.25, 5, 1, "  0.3"},
      {0.35, 5, 1, "  0.4"},  // as a double a hair below the half: the stored real's digits
      {0.45, 5, 1, "  0.5"},
      {9.96, 5, 1, " 10.0"},
      {0.0, 5, 1, "  0.0"},
      // Two to five decimals (moyenne columns).
      {1.005, 4, 2, "1.01"},
      {2.675, 4, 2, "2.68"},
      {0.125, 4, 2, "0.13"},
      {0.124, 4, 2, "0.12"},
      {1.0625, 7, 3, "  1.063"},
      {1.0615, 7, 3, "  1.062"},
      {0.03125, 6, 4, "0.0313"},
      {1.23455, 6, 4, "1.2346"},
      {0.666665, 7, 5, "0.66667"},
      {0.0004, 5, 3, "0.000"},
      {0.0005, 5, 3, "0.001"},
      // Sort keys (player card).
      {15.5, 12, 4, "     15.5000"},
      {999.99995, 12, 4, "   1000.0000"},
      {2000999.9995, 12, 4, "2000999.9995"},
      {NAN, 4, 0, "   ?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fixedPoint(c.x, c.width, c.decimals), c.shown)
        << c.x << ":" << c.width << ":" << c.decimals;
}

TEST(FixedPoint, StoredRealsShowTheDigitsThatWereEntered) {
  // A value read back from the six-byte real differs from the typed one in the 12th digit; it
  // shows as typed, halves included.
  const struct {
    double typed;
    int decimals;
    const char* shown;
  } cases[] = {{0.35, 1, "0.4"},   {89.72, 1, "89.7"}, {12.5, 0, "13"},
               {2.675, 2, "2.68"}, {0.15, 1, "0.2"},   {1.45, 1, "1.5"}};
  for (const auto& c : cases) {
    const double stored = real48ToDouble(doubleToReal48(c.typed));
    EXPECT_EQ(fixedPoint(stored, 0, c.decimals), c.shown) << c.typed;
  }
}

TEST(RightAligned, WidthIsAMinimum) {
  EXPECT_EQ(rightAligned(7, 2), " 7");
  EXPECT_EQ(rightAligned(-7, 3), " -7");
  EXPECT_EQ(rightAligned(123, 2), "123");
}

}  // namespace
}  // namespace dam
