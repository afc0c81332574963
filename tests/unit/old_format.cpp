// The codecs of the old records against bytes laid out by hand.
#include "store/old_format.h"

#include <gtest/gtest.h>

#include <memory>

#include "old_format_bytes.h"

namespace dam {
namespace {

using namespace dam::test;

// Builds old-format records byte by byte, decodes them and checks single fields, then encodes the
// result and compares it with the input. A field read at the wrong offset fails the first half,
// one written at the wrong offset the second. The last test hands the codecs buffers of other
// lengths and expects false, with the target left as it was.
TEST(OldFormat, HeaderFieldsAtTheirOffsets) {
  OldBytes in = oldHeaderBytes(3, "CLUB", {"Groep A", "Groep B", "Jeugd"});
  in[6] = 'Z';  // behind the name's length: kept, not read as text
  DAMHOOFD h;
  ASSERT_TRUE(decode(in, h));
  EXPECT_EQ(h.AANTAL_VELDORANS, 3);
  EXPECT_EQ(h.NAAM_VELDORAN.str(), "CLUB");
  EXPECT_EQ(h.NAAM_SUBKOMP[1].str(), "Groep A");
  EXPECT_EQ(h.NAAM_SUBKOMP[3].str(), "Jeugd");
  EXPECT_EQ(h.NAAM_SUBKOMP[4].str(), "");
  EXPECT_EQ(h.WEDSTRIJDHOOFD[1][1], 1);
  EXPECT_EQ(h.WEDSTRIJDHOOFD[1][2], 2);
  EXPECT_EQ(h.LSUB, 2);
  // Filled with 0xEE, so a byte that encode leaves unwritten shows up as a difference from the
  // input.
  OldBytes out(300, 0xEE);
  ASSERT_TRUE(encode(h, out));
  EXPECT_EQ(out, in);
}

// The layout adds up to 5767 bytes: 50 players of 105 reach 5250, then five setting bytes, 51
// reals of 6 from 5255, 51 integers of 2 from 5561, 100 pairing bytes from 5663 and four switches
// from 5763.
TEST(OldFormat, SubCompetitionFieldsAtTheirOffsets) {
  OldBytes in = oldSubBytes({"Anna", "Bert"});
  oldGame(in, 1, 2, 2, 0);
  const std::size_t a = oldPlayer(1);
  putOldStr(in, a + 21, "Lisse", 10, ' ');
  putOldStr(in, a + 32, "AN", 2);
  in[a + 85] = 1, in[a + 86] = 1, in[a + 87] = 0, in[a + 88] = 0, in[a + 89] = 2;
  putOldInt(in, a + 90, 3);
  putOldInt(in, a + 92, -2);
  putOldBytes(in, a + 94, REAL_1000);
  in[a + 100] = 40, in[a + 101] = 2;
  putOldInt(in, a + 102, -12);
  in[a + 104] = 5;
  in[5250] = 1, in[5251] = 40, in[5252] = 1, in[5253] = 7;
  // Both sort tables start with an entry 0, so entry 1 lies one element in: 5255 + 6 for SORTGET,
  // 5561 + 2 for SORTNR.
  putOldBytes(in, 5255 + 6, REAL_1000);
  putOldBytes(in, 5255 + 12, REAL_MIN_2_5);
  putOldInt(in, 5561 + 2, 2);
  putOldInt(in, 5561 + 4, 1);
  in[5663] = 2, in[5664] = 1;
  in[5763] = 1, in[5764] = 0, in[5765] = 2, in[5766] = 1;

  auto k = std::make_unique<DAMKOMP>();
  ASSERT_TRUE(decode(in, *k));
  const SPELERREC& s = k->SPELER[1];
  EXPECT_EQ(s.NAAM.str(), "Anna");
  EXPECT_EQ(s.PLAATS.str(), "Lisse");
  EXPECT_EQ(s.KORT.str(), "AN");
  EXPECT_EQ(s.RESULT[2], 2);
  EXPECT_EQ(k->SPELER[2].RESULT[1], 0);
  // The player's own cell: opponent j is at 35 + j - 1, and the game set byte 36 only, so byte 35
  // keeps the builder's 99.
  EXPECT_EQ(s.RESULT[1], 99);
  EXPECT_EQ(s.WEDSTR, 1);
  EXPECT_EQ(s.WEDSTRPNT, 2);
  EXPECT_EQ(s.SB, 3);
  EXPECT_EQ(s.WP, -2);
  EXPECT_EQ(s.KEIZERTOT, 1000.0);
  EXPECT_EQ(s.KEIZERPNT, 40);
  EXPECT_EQ(s.VOR_PLAATS, 2);
  EXPECT_EQ(s.KLEURVERH, -12);
  EXPECT_EQ(s.BARRAGE, 5);
  EXPECT_EQ(k->SPELER[2].NAAM.str(), "Bert");
  EXPECT_EQ(k->SOORTKOMP, 1);
  EXPECT_EQ(k->KEIZERBASIS, 40);
  EXPECT_TRUE(k->GESORTEERD);
  EXPECT_EQ(k->KEIZERREKENFAKTOR, 7);
  EXPECT_EQ(k->AANTAL_SPELERS, 2);
  EXPECT_EQ(k->SORTGET[1], 1000.0);
  EXPECT_EQ(k->SORTGET[2], -2.5);
  EXPECT_EQ(k->SORTNR[1], 2);
  EXPECT_EQ(k->SORTNR[2], 1);
  EXPECT_EQ(k->SORTNR[50], 50);
  EXPECT_EQ(k->WEDSTRIJDSUB[1][1], 2);
  EXPECT_EQ(k->WEDSTRIJDSUB[1][2], 1);
  EXPECT_TRUE(k->DRUKPLAATS);
  EXPECT_FALSE(k->DRUKVORNOT);
  EXPECT_TRUE(k->AFRONDING);  // any byte but 0 is true
  EXPECT_TRUE(k->ONDRES);

  // Written back: the same bytes, but for the true stored as 2, which comes back as 1.
  OldBytes out(5767, 0);
  ASSERT_TRUE(encode(*k, out));
  in[5765] = 1;
  EXPECT_EQ(out, in);
  // One player on its own is the same 105 bytes.
  SPELERREC p;
  ASSERT_TRUE(decode(std::span<const uint8_t>(in).subspan(a, 105), p));
  OldBytes one(105, 0);
  ASSERT_TRUE(encode(p, one));
  EXPECT_EQ(one, OldBytes(in.begin(), in.begin() + 105));
}

TEST(OldFormat, OtherSizesAreRefusedAndLeaveTheRecord) {
  DAMHOOFD h;
  h.AANTAL_VELDORANS = 4;
  auto k = std::make_unique<DAMKOMP>();
  k->AANTAL_SPELERS = 6;
  SPELERREC p;
  p.WEDSTR = 8;
  // The buffers hold ones, so a decode that stored the count before checking the size would turn
  // the 4 into 1.
  for (std::size_t n : {0, 299, 301, 5767}) EXPECT_FALSE(decode(OldBytes(n, 1), h)) << n;
  for (std::size_t n : {0, 300, 5766, 5768, 10981}) EXPECT_FALSE(decode(OldBytes(n, 1), *k)) << n;
  for (std::size_t n : {0, 104, 106, 123}) EXPECT_FALSE(decode(OldBytes(n, 1), p)) << n;
  EXPECT_EQ(h.AANTAL_VELDORANS, 4);
  EXPECT_EQ(k->AANTAL_SPELERS, 6);
  EXPECT_EQ(p.WEDSTR, 8);
  OldBytes small(299, 7);
  EXPECT_FALSE(encode(h, small));
  EXPECT_EQ(small, OldBytes(299, 7));
}

}  // namespace
}  // namespace dam
