// A round of a group from entry to disk and back: results entered from the loaded round, the
// status screen telling the standings are no longer up to date, a result corrected, a game
// postponed, and everything found again after the group is written and read back.
#include <gtest/gtest.h>

#include <string>

#include "competition/comp_files.h"
#include "shell/shell.h"
#include "unit/result_entry_fixture.h"

namespace dam {
namespace {

using test::pad;

struct Session : ::testing::Test, test::ResultsFixture {
  Session() : test::ResultsFixture(4) {
    b.SOORTKOMP = 0;
    b.GESORTEERD = true;
  }
  std::string standingsLine() {
    app.ui.con.CLRSCR();
    statusScreen(app);
    return cells(1, 13, VT[txt::STATUS_SORTED].size() + 4);
  }
  std::string upToDate(bool yes) const {
    return pad(VT[txt::STATUS_SORTED] + VT[yes ? txt::YES : txt::NO],
               VT[txt::STATUS_SORTED].size() + 4);
  }
  void loadRound(int r) {
    term.esc().type(VT[txt::ENTRY_LOAD_ROUND_TAG]).type(std::to_string(r)).enter();
  }
};

TEST_F(Session, ARoundEnteredCorrectedPostponedAndFoundAgain) {
  ASSERT_TRUE(SCHRIJFSUB(app));
  EXPECT_EQ(standingsLine(), upToDate(true));

  // Round 1 of four players: 1 - 4 and 2 - 3.
  loadRound(1);
  term.type("2").type("1");
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(b.SPELER[1].RESULT[4], 2);
  EXPECT_EQ(b.SPELER[2].RESULT[3], 1);
  EXPECT_EQ(standingsLine(), upToDate(false));

  // The next evening: 1 - 4 was in fact won by black; 1 - 2 of round 2 is postponed.
  game(1, 4, "");
  term.type("2").type("0");  // overwrite, white lost
  game(1, 2, "-");
  term.fkey(10);
  ASSERT_TRUE(entry());

  // Leaving writes the group; reopening reads it back.
  ASSERT_TRUE(SCHRIJFSUB(app));
  bool pasvor = true;
  INIT(b, pasvor);
  ASSERT_TRUE(LAADSUB(app, 1));
  EXPECT_EQ(b.AANTAL_SPELERS, 4);
  EXPECT_EQ(b.SPELER[1].RESULT[4], 0);
  EXPECT_EQ(b.SPELER[4].RESULT[1], 2);
  EXPECT_EQ(b.SPELER[2].RESULT[3], 1);
  EXPECT_EQ(b.SPELER[3].RESULT[2], 1);
  EXPECT_EQ(b.SPELER[1].RESULT[2], RES_UITGESTELD);
  EXPECT_EQ(b.SPELER[2].RESULT[1], RES_UITGESTELD);
  EXPECT_EQ(b.SPELER[4].GEW, 1);
  EXPECT_EQ(b.SPELER[1].VERL, 1);
  EXPECT_EQ(b.SPELER[1].GEW, 0);
  EXPECT_EQ(b.SPELER[1].WEDSTR, 1);
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 12);
  EXPECT_EQ(b.SPELER[4].KLEURVERH, -12);
  expectConsistent();
  EXPECT_EQ(standingsLine(), upToDate(false));

  // The entry shows the round as it now stands.
  loadRound(1);
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 4, "0-2"));
  EXPECT_EQ(cells(1, 5, 54), listLine(2, 3, "1-1"));
  // The postponed game is offered as one when it is typed again.
  game(1, 2, "");
  ASSERT_FALSE(entry());
  EXPECT_EQ(cells(55, 4, VT[txt::POSTPONED_REMARK].size()), VT[txt::POSTPONED_REMARK]);
}

}  // namespace
}  // namespace dam
