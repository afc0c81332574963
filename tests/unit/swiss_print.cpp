// The presentation of a Swiss pairing: colours, game numbers, the printout worked out by hand,
// the screen list and the stored round, with and without printing and with printer trouble.
#include "pairing/swiss_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standing_pairing_fixture.h"

namespace dam {
namespace {

using test::CRLF;
using test::num;
using test::PairingClub;

// Six players in VOLG order 8, 5, 6, 10, 3, 4, paired 8-5, 6-10, 3-4. Colours: 5 and 8 equal
// with an odd sum: 5 white; 6 and 10 equal, even sum: 10 white; 3 (12) against 4 (-12): 4 white.
struct SixInVolg {
  SwissList VOLG;
  RIJTYPE WEDSTRIJD;
  SixInVolg(PairingClub& c) {
    const int nummer[] = {8, 5, 6, 10, 3, 4};
    for (int j = 1; j <= 6; ++j) {
      VOLG[j].NUMMER = static_cast<int16_t>(nummer[j - 1]);
      VOLG[j].NAAM = PairingClub::name(nummer[j - 1]);
    }
    WEDSTRIJD.fill(0);
    for (int j = 1; j <= 6; j += 2) {
      WEDSTRIJD[j] = static_cast<uint8_t>(j + 1);
      WEDSTRIJD[j + 1] = static_cast<uint8_t>(j);
    }
    c.b.SPELER[3].KLEURVERH = 12;
    c.b.SPELER[4].KLEURVERH = -12;
  }
};

const std::vector<int> kStored = {5, 8, 10, 6, 4, 3};

std::string line(const PairingClub& c, int game, int white, int black) {
  return c.VT[txt::COLUMN_NUMBER] + num(game, 4) + ":   " + num(white, 3) + " " +
         PairingClub::name(white) + "  - " + num(black, 3) + " " + PairingClub::name(black) +
         "     - ";
}

void expectShownAndStored(PairingClub& c, int round, int firstGame) {
  EXPECT_EQ(c.term.row(1).substr(0, c.VT[txt::SCHEDULE_TITLE].size()), c.VT[txt::SCHEDULE_TITLE]);
  EXPECT_TRUE(c.shows(1, 3, line(c, firstGame, 5, 8)));
  EXPECT_TRUE(c.shows(1, 4, line(c, firstGame + 1, 10, 6)));
  EXPECT_TRUE(c.shows(1, 5, line(c, firstGame + 2, 4, 3)));
  EXPECT_TRUE(c.shows(1, 25, c.VT[txt::PRESS_A_KEY]));
  EXPECT_EQ(PairingClub::listed(c.b.WEDSTRIJDSUB), kStored);
  EXPECT_EQ(PairingClub::listed(c.g.A.WEDSTRIJDHOOFD), kStored);
  EXPECT_EQ(c.b.WEDSTRIJDSUB[4][1], 0);
  EXPECT_EQ(c.g.A.WEDSTRIJDHOOFD[4][2], 0);
  EXPECT_EQ(c.roundFile(round), kStored);
}

// Round 3: the game numbers start at (n div 2) * 2 + 1.
TEST(SwissPrint, PrintedRoundThreeWithGameNumbersFromTheGroupSize) {
  for (auto [players, first] : {std::pair{20, 21}, std::pair{50, 51}}) {
    SCOPED_TRACE(players);
    PairingClub c(players, 2);
    SixInVolg s(c);
    c.term.type("J").enter();  // print (item 1), the key after the list
    ASSERT_TRUE(c.run([&] { ROOSTERPRINTEN(c.app, 3, s.VOLG, s.WEDSTRIJD); }));
    EXPECT_EQ(c.term.pending(), 0u);
    const std::string expected = std::string(CRLF) + c.VT[txt::PAIRING_ROUND_HEADING] + " 3" +
                                 "     " + "Groep A" + CRLF + CRLF + line(c, first, 5, 8) + CRLF +
                                 line(c, first + 1, 10, 6) + CRLF + line(c, first + 2, 4, 3) +
                                 CRLF + CRLF + CRLF;
    EXPECT_EQ(c.printed(), expected);
    expectShownAndStored(c, 3, first);
  }
}

TEST(SwissPrint, NotPrintedStillShownAndStored) {
  for (const char* answer : {"N", "\x1b"}) {
    SCOPED_TRACE(answer[0] == 'N' ? "item 2" : "Esc");
    PairingClub c(20, 2);
    SixInVolg s(c);
    c.term.type(answer).enter();
    ASSERT_TRUE(c.run([&] { ROOSTERPRINTEN(c.app, 3, s.VOLG, s.WEDSTRIJD); }));
    EXPECT_EQ(c.printed(), "");
    expectShownAndStored(c, 3, 21);
  }
}

TEST(SwissPrint, PrinterNotReadyLeavesEachStepOut) {
  PairingClub c(12, 2);
  SixInVolg s(c);
  c.t.os.memPrinter().online = false;
  c.term.type("J");
  // One error window for the heading, one for each of the three games, one for the end.
  for (int i = 0; i < 5; ++i) c.term.enter();
  c.term.enter();
  ASSERT_TRUE(c.run([&] { ROOSTERPRINTEN(c.app, 1, s.VOLG, s.WEDSTRIJD); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.printed(), "");
  expectShownAndStored(c, 1, 1);
}

}  // namespace
}  // namespace dam
