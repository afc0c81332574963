// A new user's first session, from an empty folder: create a competition and its first
// sub-competition, name both, choose the scoring system, enter two players, leave; then open it
// again, add a second sub-competition, copy one and renumber one. The files written are checked
// byte by byte at the offsets of the stored records.
#include <gtest/gtest.h>

#include <string>

#include "admin/players.h"
#include "admin/settings.h"
#include "competition/competition_session.h"
#include "unit/admin_fixture.h"

namespace dam {
namespace {

using test::Bytes;
using test::pad;

std::string text(const Bytes& b, std::size_t at, std::size_t n) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

TEST(AdminSession, FromAnEmptyFolderToSeveralSubCompetitions) {
  test::AdminFixture f;
  App& app = f.app;
  ASSERT_EQ(f.filesOnDisk(), 0u);

  // The switch list of an empty competition: N(ew); sub-competition 1.
  f.term.type("n").type("1\r");
  f.term.type("CLUB92\r");                // the competition's name, asked at the first write
  f.term.type("2\r").type("Senioren\r");  // settings line 2: the name
  f.term.type("12").type("k");            // line 12: the Keizer system
  f.term.type("1\r");                     // back
  f.term.type("Jansen\r").type("Utrecht\r").type("JA\r");
  f.term.type("Pietersen\r").type("Zeist\r").type("PI\r").esc();
  ASSERT_TRUE(f.run([&] { WISSELKOMP(app); }));
  ASSERT_EQ(f.g.SUBNR, 1);
  ASSERT_TRUE(f.run([&] { STOPPEN(app); }));
  EXPECT_EQ(f.g.SUBNR, 0);

  {
    const Bytes h = f.get("CLUB92.K60");
    ASSERT_EQ(h.size(), 2586u);
    EXPECT_EQ(h[0], 1);  // AANTAL_VELDORANS
    EXPECT_EQ(h[1], 6);
    EXPECT_EQ(text(h, 2, 6), "CLUB92");
    EXPECT_EQ(h[10], 20);  // entry 1: the name as the 20-character field gave it
    EXPECT_EQ(text(h, 11, 20), pad("Senioren", 20));
    EXPECT_EQ(h[31], 1);  // INGEBRUIK
    EXPECT_EQ(h[32], 0);  // TELKOMP
    EXPECT_EQ(h[33], 0);
    EXPECT_EQ(h[34], 0);
    EXPECT_EQ(h[35 + 21], 0);  // entry 2 not in use
    for (std::size_t i = 2485; i < 2585; ++i) ASSERT_EQ(h[i], 0) << i;
    EXPECT_EQ(h[2585], 1);  // LSUB
  }
  {
    const Bytes b = f.get("CLUB92.1");
    ASSERT_EQ(b.size(), 10981u);
    // Player 1 at 0, player 2 at 123.
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(text(b, 1, 20), pad("Jansen", 20));
    EXPECT_EQ(b[21], 10);
    EXPECT_EQ(text(b, 22, 10), pad("Utrecht", 10));
    EXPECT_EQ(b[32], 2);
    EXPECT_EQ(text(b, 33, 2), "JA");
    for (std::size_t i = 35; i < 85; ++i) ASSERT_EQ(b[i], 99) << i;
    EXPECT_EQ(b[100], 0);   // KEIZERPNT: base 0 - step 1 * 0
    EXPECT_EQ(b[101], 51);  // VOR_PLAATS of a new player
    EXPECT_EQ(text(b, 124, 20), pad("Pietersen", 20));
    EXPECT_EQ(text(b, 145, 10), pad("Zeist", 10));
    EXPECT_EQ(text(b, 156, 2), "PI");
    EXPECT_EQ(b[223], 255);  // 0 - 1 * 1, as a byte
    EXPECT_EQ(b[224], 51);
    EXPECT_EQ(b[246], 20);  // player 3: an empty slot of 20 blanks
    EXPECT_EQ(text(b, 247, 20), std::string(20, ' '));
    // The settings.
    EXPECT_EQ(b[6150], 0);  // GESORTEERD
    EXPECT_EQ(b[6151], 1);  // SOORTKOMP: Keizer
    EXPECT_EQ(b[6153], 2);
    EXPECT_EQ(b[6154], 1);
    EXPECT_EQ(b[6158], 1);
    EXPECT_EQ(b[6159], 100);
    EXPECT_EQ(b[6160], 50);
    EXPECT_EQ(b[6162], 33);
    EXPECT_EQ(b[6166], 2);          // AANTAL_SPELERS
    EXPECT_EQ(b[6473 + 2 * 2], 2);  // SORTNR[2]
    EXPECT_EQ(b[6676], 1);          // DRUKVORNOT
    EXPECT_EQ(b[6677], 1);          // AFRONDING
    EXPECT_EQ(b[10979], 1);         // TABELTELLER
    EXPECT_EQ(b[10980], 0);
  }

  // Start again: nothing in memory, the competition picked from the list of header files.
  emptyState(app);
  bool pasvor = true;
  INIT(f.g.B, pasvor);
  f.term.type("1");
  ASSERT_TRUE(f.run([&] { LADEN(app); }));
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "CLUB92");
  EXPECT_EQ(f.g.SUBNR, 1);
  EXPECT_EQ(f.g.A.SUBKOMP[1].NAAM.str(), pad("Senioren", 20));
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 2);
  EXPECT_EQ(f.g.B.SPELER[2].NAAM.str(), pad("Pietersen", 20));
  EXPECT_EQ(f.g.B.SOORTKOMP, 1);

  // A second sub-competition with one player (the list's tags have two positions now).
  f.term.type("n\r").type("2\r");
  f.term.type("1\r");                          // settings: back
  f.term.type("Bakker\r").type("\r\r").esc();  // no place, no code
  ASSERT_TRUE(f.run([&] { WISSELKOMP(app); }));
  EXPECT_EQ(f.g.SUBNR, 2);
  EXPECT_EQ(f.g.A.AANTAL_VELDORANS, 2);
  EXPECT_EQ(f.g.A.SUBKOMP[2].NAAM.str(), f.VT[txt::PLACEHOLDER_NAME]);

  // Copy 1 to 5, then switch to 5.
  f.term.type("k\r").type("1\r").type("5\r");
  f.term.type("5\r");
  ASSERT_TRUE(f.run([&] { WISSELKOMP(app); }));
  EXPECT_EQ(f.g.SUBNR, 5);
  EXPECT_EQ(f.g.B.SPELER[1].NAAM.str(), pad("Jansen", 20));
  EXPECT_EQ(f.get("CLUB92.5"), f.get("CLUB92.1"));
  {
    // The header the copy wrote: the raised count with its entry 5.
    const Bytes h = f.get("CLUB92.K60");
    EXPECT_EQ(h[0], 3);
    EXPECT_EQ(h[110], 20);
    EXPECT_EQ(text(h, 111, 20), pad("Senioren", 20));
    EXPECT_EQ(h[131], 1);
    EXPECT_EQ(h[35 + 21], 1);
    EXPECT_EQ(h[2585], 5);
  }
  // Sub-competition 2 was written with its player when the dialogue began.
  EXPECT_EQ(text(f.get("CLUB92.2"), 1, 6), "Bakker");

  // Renumber 2 to 7, switch to 7, and leave.
  f.term.type("h\r").type("2\r").type("7\r");
  f.term.type("7\r");
  ASSERT_TRUE(f.run([&] { WISSELKOMP(app); }));
  EXPECT_EQ(f.g.SUBNR, 7);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 1);
  ASSERT_TRUE(f.run([&] { STOPPEN(app); }));
  {
    const Bytes h = f.get("CLUB92.K60");
    EXPECT_EQ(h[0], 3);  // renumbering keeps the count
    EXPECT_EQ(h[35], 0);
    EXPECT_EQ(h[35 + 21], 0);
    EXPECT_EQ(h[160], f.VT[txt::PLACEHOLDER_NAME].size());
    EXPECT_EQ(text(h, 161, f.VT[txt::PLACEHOLDER_NAME].size()), f.VT[txt::PLACEHOLDER_NAME]);
    EXPECT_EQ(h[181], 1);
    EXPECT_EQ(h[31], 1);
    EXPECT_EQ(h[131], 1);
    EXPECT_EQ(h[2585], 7);
  }
  EXPECT_TRUE(f.onDisk("CLUB92.2"));  // the old file stays
  EXPECT_EQ(f.get("CLUB92.7"), f.get("CLUB92.2"));
  EXPECT_EQ(f.filesOnDisk(), 5u);  // CLUB92.K60, .1, .2, .5, .7
}

}  // namespace
}  // namespace dam
