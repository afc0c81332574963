// The record codecs against bytes laid out by hand from the stored formats, and the six-byte real.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "store/codec.h"
#include "store/real48.h"

namespace dam {
namespace {

using Bytes = std::vector<uint8_t>;

// Puts a string field by hand: length byte, the text, then `junk` in the unused positions.
void putStr(Bytes& b, std::size_t off, std::size_t cap, const std::string& s, uint8_t junk) {
  // The length byte takes the size of the whole text while the loop below stops at the capacity,
  // so a caller passes text that fits the field.
  b[off] = static_cast<uint8_t>(s.size());
  // The loop runs over the full capacity, so a field takes cap + 1 bytes however short its text
  // is.
  for (std::size_t i = 0; i < cap; ++i)
    b[off + 1 + i] = i < s.size() ? static_cast<uint8_t>(s[i]) : junk;
}
// Low byte first, two's complement: -3 becomes FD FF and 300 becomes 2C 01.
void putInt(Bytes& b, std::size_t off, int v) {
  b[off] = static_cast<uint8_t>(v & 0xFF);
  b[off + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// The offset is a by-value copy that steps forward per byte, so the caller's position does not
// move.
void putBytes(Bytes& b, std::size_t off, std::initializer_list<uint8_t> v) {
  for (auto x : v) b[off++] = x;
}

// --- six-byte real ---------------------------------------------------------------------------

struct RealCase {
  double value;
  // Byte 0 is the exponent, with 0x81 for values from 1 up to 2, and 0 meaning zero. The other
  // five hold the fraction, lowest byte first, with the sign in the top bit of the last.
  Real48 bytes;
};

// For 1000 = 2^9 * 1.953125 the exponent is 0x81 + 9 = 0x8A, and 0.953125 * 128 = 122 gives the
// last byte 0x7A. For -2.5 = -(2 * 1.25) they are 0x82 and 0x20 plus the sign bit, 0xA0.
TEST(Real48, KnownValuesBothWays) {
  const RealCase cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {1000.0, {0x8A, 0, 0, 0, 0, 0x7A}},
      {-2.5, {0x82, 0, 0, 0, 0, 0xA0}},
      {0.0, {0, 0, 0, 0, 0, 0}},
      {100000000.0, {0x9B, 0, 0, 0x20, 0xBC, 0x3E}},  // 2^26 * 1.4901161193847656
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(doubleToReal48(c.value), c.bytes) << c.value;
    // Exact comparison works because each value in the table fits the 39 fraction bits without
    // rounding.
    EXPECT_EQ(real48ToDouble(c.bytes), c.value) << c.value;
  }
}

// The exponent alone decides: a zero there hides whatever the fraction and sign bytes hold.
// Negative zero loses its sign when written.
TEST(Real48, ExponentZeroReadsAsZeroAndZeroWritesZeroBytes) {
  EXPECT_EQ(real48ToDouble(Real48{0, 0xFF, 0x12, 0x34, 0x56, 0xFF}), 0.0);
  EXPECT_EQ(doubleToReal48(-0.0), (Real48{0, 0, 0, 0, 0, 0}));
}

TEST(Real48, EveryValueReadWritesBackTheSameBytes) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 rng(42);
  for (int n = 0; n < 20000; ++n) {
    Real48 b;
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    // Exponent 0 is kept out because such a value reads as zero and is written back as six zero
    // bytes, not as the bytes it came from.
    if (b[0] == 0) b[0] = 1;
    EXPECT_EQ(doubleToReal48(real48ToDouble(b)), b);
  }
  // The extremes of the exponent.
  for (Real48 b : {Real48{1, 0, 0, 0, 0, 0}, Real48{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                   Real48{255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})
    EXPECT_EQ(doubleToReal48(real48ToDouble(b)), b);
}

TEST(Real48, FractionRoundedTo39Bits) {
  // The distance between neighbouring stored values from 1 up to 2; it doubles with each higher
  // exponent.
  const double ulp = std::ldexp(1.0, -39);
  // Half an ulp above 1 is a tie: to even (1). Three quarters rounds up.
  EXPECT_EQ(doubleToReal48(1.0 + ulp / 2), doubleToReal48(1.0));
  EXPECT_EQ(doubleToReal48(1.0 + ulp * 0.75), (Real48{0x81, 1, 0, 0, 0, 0}));
  EXPECT_EQ(doubleToReal48(1.0 + ulp * 1.5), (Real48{0x81, 2, 0, 0, 0, 0}));  // tie, to even
  // Just below 2 rounds up into the next exponent.
  EXPECT_EQ(doubleToReal48(2.0 - ulp / 4), (Real48{0x82, 0, 0, 0, 0, 0}));
  // 0.1 is not exact; it reads back within half an ulp of its binade.
  EXPECT_NEAR(real48ToDouble(doubleToReal48(0.1)), 0.1, std::ldexp(1.0, -44));
}

// Too large a value ends at the largest one of its sign, too small a value goes to the nearer of
// zero and the smallest stored value, and NaN becomes zero.
TEST(Real48, OutOfRangeIsClamped) {
  const Real48 maxPos{255, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  const Real48 maxNeg{255, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const Real48 zero{};
  EXPECT_EQ(doubleToReal48(1e300), maxPos);
  EXPECT_EQ(doubleToReal48(INFINITY), maxPos);
  EXPECT_EQ(doubleToReal48(-INFINITY), maxNeg);
  EXPECT_EQ(doubleToReal48(NAN), zero);
  EXPECT_EQ(doubleToReal48(1e-300), zero);
  EXPECT_EQ(doubleToReal48(REAL48_MIN), (Real48{1, 0, 0, 0, 0, 0}));
  // Less than the smallest stored value but nearer to it than to zero, so it rounds up; the 0.4
  // case below is nearer to zero and drops its sign as well.
  EXPECT_EQ(doubleToReal48(REAL48_MIN * 0.6), (Real48{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(doubleToReal48(-REAL48_MIN * 0.4), zero);
  EXPECT_EQ(real48ToDouble(maxPos), REAL48_MAX);
}

// --- records ---------------------------------------------------------------------------------

TEST(Codec, SizesAndWrongSpansAreRefused) {
  // The sizes follow from packed fields without padding. The header is 1 + 9 + 99 * 25 + 50 * 2 +
  // 1 = 2586, and the export record is 2 * 255 * 21 + 2000 * 3 = 16710.
  EXPECT_EQ(SIZE_SUBHOOFD60, 25u);
  EXPECT_EQ(SIZE_DAMHOOFD60, 2586u);
  EXPECT_EQ(SIZE_SPELERREC60, 123u);
  EXPECT_EQ(SIZE_TABELTYPE, 43u);
  EXPECT_EQ(SIZE_DAMKOMP60, 10981u);
  EXPECT_EQ(SIZE_UITSLAG, 3u);
  EXPECT_EQ(SIZE_WEDSTRIJDREC, 16710u);

  DAMHOOFD60 a;
  // A value set beforehand shows that a refused decode leaves the record as it was; the 0xAB fill
  // below does the same for a refused encode.
  a.LSUB = 7;
  Bytes shortFile(SIZE_DAMHOOFD60 - 1, 0xEE), longFile(SIZE_DAMHOOFD60 + 1, 0xEE);
  EXPECT_FALSE(decode(shortFile, a));
  EXPECT_FALSE(decode(longFile, a));
  EXPECT_EQ(a.LSUB, 7);
  Bytes out(SIZE_DAMHOOFD60 + 1, 0xAB);
  EXPECT_FALSE(encode(a, out));
  EXPECT_EQ(out[0], 0xAB);
}

TEST(Codec, HeaderAtItsOffsets) {
  Bytes b(2586, 0);
  b[0] = 3;
  putStr(b, 1, 8, "CLUB92", 0x5A);
  // SUBKOMP[7] at 10 + 25*6 = 160; SUBKOMP[99] at 10 + 25*98 = 2460.
  putStr(b, 160, 20, "Groep A", 0x11);
  // The string of 21 bytes at 160 ends at 180; the four single-byte fields INGEBRUIK, TELKOMP,
  // TELVAN and TELTOT follow.
  putBytes(b, 181, {1, 1, 2, 5});
  putStr(b, 2460, 20, "Laatste", 0);
  putBytes(b, 2481, {1, 0, 0, 0});
  b[2485] = 4;   // WEDSTRIJDHOOFD[1][1]
  // The second index runs fastest: 2485 + 2 * (3 - 1) + (2 - 1) = 2490.
  b[2490] = 9;   // WEDSTRIJDHOOFD[3][2]
  b[2584] = 50;  // WEDSTRIJDHOOFD[50][2]
  b[2585] = 7;   // LSUB

  DAMHOOFD60 a;
  ASSERT_TRUE(decode(b, a));
  EXPECT_EQ(a.AANTAL_VELDORANS, 3);
  EXPECT_EQ(a.NAAM_VELDORAN.str(), "CLUB92");
  // Position 7 is the first one behind the six letters, so the filler must survive decoding.
  EXPECT_EQ(a.NAAM_VELDORAN.at(7), 0x5A);
  const auto& s7 = a.SUBKOMP[7];
  EXPECT_EQ(s7.NAAM.str(), "Groep A");
  EXPECT_TRUE(s7.INGEBRUIK);
  EXPECT_TRUE(s7.TELKOMP);
  EXPECT_EQ(s7.TELVAN, 2);
  EXPECT_EQ(s7.TELTOT, 5);
  // The neighbours on both sides stay unset, which would fail if the step between entries were
  // off.
  EXPECT_FALSE(a.SUBKOMP[6].INGEBRUIK);
  EXPECT_FALSE(a.SUBKOMP[8].INGEBRUIK);
  EXPECT_EQ(a.SUBKOMP[99].NAAM.str(), "Laatste");
  EXPECT_TRUE(a.SUBKOMP[99].INGEBRUIK);
  EXPECT_EQ(a.WEDSTRIJDHOOFD[1][1], 4);
  EXPECT_EQ(a.WEDSTRIJDHOOFD[3][2], 9);
  EXPECT_EQ(a.WEDSTRIJDHOOFD[50][2], 50);
  EXPECT_EQ(a.LSUB, 7);

  EXPECT_EQ(encoded(a), b);  // byte-identical, junk behind the lengths included
}

// Any non-zero byte counts as true but is written as 1, so such a byte does not come back
// unchanged.
TEST(Codec, BooleanByteOtherThanOneReadsTrue) {
  Bytes b(25, 0);
  b[21] = 0x80;
  SUBHOOFD60 s;
  ASSERT_TRUE(decode(b, s));
  EXPECT_TRUE(s.INGEBRUIK);
  EXPECT_FALSE(s.TELKOMP);
  EXPECT_EQ(encoded(s)[21], 1);
}

// A sub-competition record with a distinct value in every scalar field, laid out by hand.
Bytes handMadeSubCompetition() {
  Bytes b(10981, 0);
  // Player 2 at 123.
  const std::size_t p = 123;
  putStr(b, p + 0, 20, "Jansen", 0x20);
  putStr(b, p + 21, 10, "Delft", 0x77);
  putStr(b, p + 32, 2, "JA", 0);
  // All fifty results get the same filler first; the three set below must come after this loop or
  // they would be overwritten.
  for (int j = 0; j < 50; ++j) b[p + 35 + j] = 99;
  b[p + 35 + 0] = 2;   // RESULT[1]
  b[p + 35 + 4] = 98;  // RESULT[5]
  b[p + 35 + 49] = 1;  // RESULT[50]
  putBytes(b, p + 85, {11, 12, 13, 14, 15});
  putInt(b, p + 90, -3);                           // SB
  putInt(b, p + 92, 300);                          // WP
  putBytes(b, p + 94, {0x8A, 0, 0, 0, 0, 0x7A});   // KEIZERTOT 1000
  b[p + 100] = 16;                                 // KEIZERPNT
  b[p + 101] = 51;                                 // VOR_PLAATS
  putInt(b, p + 102, -21);                         // KLEURVERH
  b[p + 104] = 17;                                 // BARRAGE
  putBytes(b, p + 105, {0x80, 0, 0, 0, 0, 0});     // MOYENNE 0.5
  putBytes(b, p + 111, {0x82, 0, 0, 0, 0, 0xA0});  // TEGMOYENNE -2.5
  putBytes(b, p + 117, {0x81, 0, 0, 0, 0, 0});     // RESERVE 1
  // Player 50 at 6027.
  putStr(b, 6027, 20, "Laatste", 0x33);
  // This is the sign bit plus a fraction bit of a real whose exponent byte, at 6027 + 117, is
  // still zero.
  b[6027 + 122] = 0x81;  // last byte of RESERVE: with exponent 0 it is ignored

  // Seventeen single-byte fields, from GESORTEERD at 6150 to AANTAL_SPELERS at 6166. The first and
  // the sixteenth are booleans, so they hold 1 to come back unchanged.
  putBytes(b, 6150, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 12});
  // SORTGET and SORTNR count from 0 and have 51 entries, unlike the player list, which starts at
  // 1. The reals take 51 * 6 = 306 bytes, so SORTNR begins at 6473.
  putBytes(b, 6167, {0x9B, 0, 0, 0x20, 0xBC, 0x3E});  // SORTGET[0] 100000000
  putBytes(b, 6167 + 18, {0x82, 0, 0, 0, 0, 0xA0});   // SORTGET[3] -2.5
  putBytes(b, 6167 + 300, {0x81, 0, 0, 0, 0, 0});     // SORTGET[50] 1
  for (int i = 0; i <= 50; ++i) putInt(b, 6473 + 2 * i, 50 - i);
  b[6575 + 2] = 7;   // WEDSTRIJDSUB[2][1]
  b[6575 + 3] = 8;   // WEDSTRIJDSUB[2][2]
  b[6575 + 99] = 6;  // WEDSTRIJDSUB[50][2]
  putBytes(b, 6675, {1, 0, 1, 1});
  // TABEL[1] at 6679, TABEL[100] at 6679 + 43*99 = 10936; junk behind every length.
  for (std::size_t k = 0; k < 100; ++k) {
    // Each entry gets its own filler byte, so an entry read from the wrong place shows up even
    // though the strings are empty.
    putStr(b, 6679 + 43 * k, 20, "", static_cast<uint8_t>(k));
    putStr(b, 6679 + 43 * k + 21, 20, "", static_cast<uint8_t>(0xFF - k));
  }
  // Entry 100 is filled after the loop, which would otherwise wipe it. Its fields start at 10936,
  // 10957 and 10978, and the table counter follows at 10979.
  putStr(b, 10936, 20, "Wit", 0xC4);
  putStr(b, 10957, 20, "Zwart", 0xCD);
  b[10978] = 2;
  putInt(b, 10979, -2);
  return b;
}

TEST(Codec, SubCompetitionAtItsOffsets) {
  const Bytes b = handMadeSubCompetition();
  DAMKOMP60 k;
  ASSERT_TRUE(decode(b, k));

  const auto& s = k.SPELER[2];
  EXPECT_EQ(s.NAAM.str(), "Jansen");
  EXPECT_EQ(s.PLAATS.str(), "Delft");
  EXPECT_EQ(s.KORT.str(), "JA");
  EXPECT_EQ(s.RESULT[1], 2);
  EXPECT_EQ(s.RESULT[2], 99);
  EXPECT_EQ(s.RESULT[5], 98);
  EXPECT_EQ(s.RESULT[50], 1);
  EXPECT_EQ(s.WEDSTR, 11);
  EXPECT_EQ(s.GEW, 12);
  EXPECT_EQ(s.REM, 13);
  EXPECT_EQ(s.VERL, 14);
  EXPECT_EQ(s.WEDSTRPNT, 15);
  EXPECT_EQ(s.SB, -3);
  EXPECT_EQ(s.WP, 300);
  EXPECT_EQ(s.KEIZERTOT, 1000.0);
  EXPECT_EQ(s.KEIZERPNT, 16);
  EXPECT_EQ(s.VOR_PLAATS, 51);
  EXPECT_EQ(s.KLEURVERH, -21);
  EXPECT_EQ(s.BARRAGE, 17);
  EXPECT_EQ(s.MOYENNE, 0.5);
  EXPECT_EQ(s.TEGMOYENNE, -2.5);
  EXPECT_EQ(s.RESERVE, 1.0);
  EXPECT_EQ(k.SPELER[1].NAAM.size(), 0u);
  EXPECT_EQ(k.SPELER[50].NAAM.str(), "Laatste");
  EXPECT_EQ(k.SPELER[50].RESERVE, 0.0);

  EXPECT_TRUE(k.GESORTEERD);
  EXPECT_EQ(k.SOORTKOMP, 3);
  EXPECT_EQ(k.MINWED, 4);
  EXPECT_EQ(k.PUNTWINST, 5);
  EXPECT_EQ(k.PUNTREMISE, 6);
  EXPECT_EQ(k.PUNTVERLIES, 7);
  EXPECT_EQ(k.KEIZERBASIS, 8);
  EXPECT_EQ(k.KEIZERREKENFAKTOR, 9);
  EXPECT_EQ(k.KEIZERDAAL, 10);
  EXPECT_EQ(k.KEIZERWRDWINST, 11);
  EXPECT_EQ(k.KEIZERWRDREMISE, 12);
  EXPECT_EQ(k.KEIZERWRDVERLIES, 13);
  EXPECT_EQ(k.KEIZERWRDNIETSPEEL, 14);
  EXPECT_EQ(k.MOYWRDEIGEN, 15);
  EXPECT_EQ(k.MOYWRDTEG, 16);
  EXPECT_TRUE(k.MOYTEGWEGEN);
  EXPECT_EQ(k.AANTAL_SPELERS, 12);
  EXPECT_EQ(k.SORTGET[0], 100000000.0);
  EXPECT_EQ(k.SORTGET[3], -2.5);
  EXPECT_EQ(k.SORTGET[50], 1.0);
  EXPECT_EQ(k.SORTGET[1], 0.0);
  EXPECT_EQ(k.SORTNR[0], 50);
  EXPECT_EQ(k.SORTNR[50], 0);
  EXPECT_EQ(k.SORTNR[20], 30);
  EXPECT_EQ(k.WEDSTRIJDSUB[2][1], 7);
  EXPECT_EQ(k.WEDSTRIJDSUB[2][2], 8);
  EXPECT_EQ(k.WEDSTRIJDSUB[50][2], 6);
  EXPECT_EQ(k.WEDSTRIJDSUB[1][1], 0);
  EXPECT_TRUE(k.DRUKPLAATS);
  EXPECT_FALSE(k.DRUKVORNOT);
  EXPECT_TRUE(k.AFRONDING);
  EXPECT_TRUE(k.ONDRES);
  EXPECT_EQ(k.TABEL[100].WIT.str(), "Wit");
  EXPECT_EQ(k.TABEL[100].ZWART.str(), "Zwart");
  EXPECT_EQ(k.TABEL[100].RES, 2);
  // Behind a zero length the filler is still readable: entry k + 1 holds k, so the first two
  // entries give 0 and 1.
  EXPECT_EQ(k.TABEL[1].WIT.at(1), 0);
  EXPECT_EQ(k.TABEL[2].WIT.at(1), 1);
  EXPECT_EQ(k.TABELTELLER, -2);

  // Written back byte for byte, except the exponent-0 real of player 50, which becomes zeros.
  Bytes expected = b;
  expected[6027 + 122] = 0;
  EXPECT_EQ(encoded(k), expected);
}

// Encoding straight from fields checks the written offsets on their own; in a round trip, equal
// mistakes in reading and writing could cancel out.
TEST(Codec, SubCompetitionEncodedFromFields) {
  DAMKOMP60 k;
  k.SPELER[1].NAAM = "Bakker";
  k.SPELER[1].RESULT[3] = 2;
  k.SPELER[3].KLEURVERH = 12;
  k.SPELER[3].MOYENNE = -1.0;
  k.SORTNR[1] = 3;
  k.WEDSTRIJDSUB[1][2] = 4;
  k.TABELTELLER = 1;
  k.DRUKVORNOT = true;
  const Bytes b = encoded(k);
  EXPECT_EQ(b[0], 6);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 7), "Bakker");
  EXPECT_EQ(b[35 + 2], 2);
  // Player 3 starts at 2 * 123 = 246, with KLEURVERH at 102 and 103 and MOYENNE from 105 to 110
  // within the record.
  EXPECT_EQ(b[246 + 102], 12);
  EXPECT_EQ(b[246 + 103], 0);
  EXPECT_EQ(Bytes(b.begin() + 246 + 105, b.begin() + 246 + 111), (Bytes{0x81, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(b[6473 + 2], 3);
  EXPECT_EQ(b[6575 + 1], 4);
  EXPECT_EQ(b[6676], 1);
  EXPECT_EQ(b[10979], 1);
  EXPECT_EQ(b[10980], 0);
}

// The first and last entries of each array pin its start and its step: KLUB begins at 255 * 21 =
// 5355, and game 2000 sits at 10710 + 3 * 1999 = 16707.
TEST(Codec, ExportRecordAtItsOffsets) {
  Bytes b(16710, 0);
  putStr(b, 0, 20, "Eerste", 0);
  putStr(b, 21 * 254, 20, "Laatste", 0x41);   // NAAM[255]
  putStr(b, 5355, 20, "DC Delft", 0);         // KLUB[1]
  putStr(b, 5355 + 21 * 254, 20, "Slot", 0);  // KLUB[255]
  putBytes(b, 10710, {1, 2, 3});              // WEDSTRIJD[1]
  putBytes(b, 16707, {50, 49, 0});            // WEDSTRIJD[2000]
  WEDSTRIJDREC c;
  ASSERT_TRUE(decode(b, c));
  EXPECT_EQ(c.NAAM[1].str(), "Eerste");
  EXPECT_EQ(c.NAAM[255].str(), "Laatste");
  EXPECT_EQ(c.KLUB[1].str(), "DC Delft");
  EXPECT_EQ(c.KLUB[255].str(), "Slot");
  EXPECT_EQ(c.WEDSTRIJD[1].WITNR, 1);
  EXPECT_EQ(c.WEDSTRIJD[1].ZWARTNR, 2);
  EXPECT_EQ(c.WEDSTRIJD[1].RES, 3);
  EXPECT_EQ(c.WEDSTRIJD[2000].WITNR, 50);
  EXPECT_EQ(c.WEDSTRIJD[2000].ZWARTNR, 49);
  EXPECT_EQ(encoded(c), b);
}

// Reading the text stops at the 20 positions the field has, while the stored length of 200 is
// kept, so writing the record again changes nothing.
TEST(Codec, DamagedStringLengthIsKeptAsStored) {
  Bytes b(43, 0);
  b[0] = 200;  // longer than the field
  for (int i = 1; i <= 20; ++i) b[i] = 'x';
  TABELTYPE t;
  ASSERT_TRUE(decode(b, t));
  EXPECT_EQ(t.WIT.str(), std::string(20, 'x'));
  EXPECT_EQ(encoded(t), b);
}

}  // namespace
}  // namespace dam
