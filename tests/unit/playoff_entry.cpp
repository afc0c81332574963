// Play-off places on the scripted console: the group level on points and games, empty fields,
// refused negative places.
#include "results/playoff_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "unit/result_entry_fixture.h"

namespace dam {
namespace {

using test::num2;

struct Playoff : ::testing::Test, test::ResultsFixture {
  Playoff() : test::ResultsFixture(5) {
    // Points and games: 1, 2 and 5 level on 4 from 3; 3 has 4 from 2; 4 has 2 from 3.
    const int pts[] = {0, 4, 4, 4, 2, 4}, games[] = {0, 3, 3, 2, 3, 3};
    for (int p = 1; p <= 5; ++p) {
      b.SPELER[p].WEDSTRPNT = static_cast<uint8_t>(pts[p]);
      b.SPELER[p].WEDSTR = static_cast<uint8_t>(games[p]);
    }
    b.SPELER[3].BARRAGE = 7;
    b.SPELER[5].BARRAGE = 3;
    b.GESORTEERD = true;
  }
  bool barrage() {
    return run([&] { BARRAGEINVOER(app, HAALNAAM); });
  }
  std::string groupLine(int p) const { return name(p) + " " + num2(b.SPELER[p].WEDSTRPNT) + "  "; }
};

TEST_F(Playoff, TheGroupOfTheChosenPlayerInNumberOrder) {
  term.type("02");                    // player 2
  term.type("01").type("2").enter();  // places for 1 and 2
  ASSERT_FALSE(barrage());            // waiting at player 5
  EXPECT_EQ(cells(1, 1, VT[txt::PLAYOFF_TITLE].size()), VT[txt::PLAYOFF_TITLE]);
  EXPECT_EQ(cells(25, 3, VT[txt::PLAYOFF_PLACE_PROMPT].size()), VT[txt::PLAYOFF_PLACE_PROMPT]);
  EXPECT_EQ(cells(1, 4, 27), groupLine(1) + "01");
  EXPECT_EQ(cells(1, 5, 27), groupLine(2) + "2 ");
  EXPECT_EQ(cells(1, 6, 27), groupLine(5) + "__");
  EXPECT_EQ(cells(1, 7, 27), std::string(27, ' '));
}

TEST_F(Playoff, PlacesStoredAndAnEmptyFieldRemovesOne) {
  term.type("05").type("01").type("02").enter();
  ASSERT_TRUE(barrage());
  EXPECT_EQ(b.SPELER[1].BARRAGE, 1);
  EXPECT_EQ(b.SPELER[2].BARRAGE, 2);
  EXPECT_EQ(b.SPELER[5].BARRAGE, 0);  // Enter on the empty field
  EXPECT_EQ(b.SPELER[3].BARRAGE, 7);  // not in the group
  EXPECT_FALSE(b.GESORTEERD);
}

TEST_F(Playoff, APlayerWithoutEqualIsAskedAlone) {
  term.type("04").type("5").enter();
  ASSERT_TRUE(barrage());
  EXPECT_EQ(b.SPELER[4].BARRAGE, 5);
  EXPECT_EQ(cells(1, 4, 27), groupLine(4) + "5 ");
  EXPECT_EQ(cells(1, 5, 27), std::string(27, ' '));
}

TEST_F(Playoff, ANegativePlaceIsAskedAgain) {
  term.type("04").type("-1").type("03");
  ASSERT_TRUE(barrage());
  EXPECT_EQ(b.SPELER[4].BARRAGE, 3);
}

TEST_F(Playoff, NoPlayerChangesNothing) {
  term.esc();
  ASSERT_TRUE(barrage());
  EXPECT_TRUE(b.GESORTEERD);
  EXPECT_EQ(b.SPELER[3].BARRAGE, 7);
  EXPECT_EQ(b.SPELER[5].BARRAGE, 3);
}

}  // namespace
}  // namespace dam
