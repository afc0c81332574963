// Editing a round's pairing on the scripted console: the two panes, breaking and forming pairs,
// the question for players who have met, the printout and the save question.
#include "pairing/schedule_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "club_fixture.h"
#include "core/init.h"
#include "support/test_app.h"

namespace dam {
namespace {

constexpr uint8_t DOWN = 80, UP = 72, PGDN = 81, PGUP = 73;

// CLUB with group 1 "Groep A" loaded (the common fixture), with players named by first name.
struct Club : test::ClubFixture {
  explicit Club(int players) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(players);
    const char* names[] = {"Anna", "Bert", "Carla", "Dirk", "Eva",  "Frits",
                           "Gijs", "Hans", "Ina",   "Jan",  "Kees", "Lies"};
    for (int p = 1; p <= MAXSPEL; ++p)
      b.SPELER[p].NAAM = p <= 12 ? std::string(names[p - 1]) : "S" + std::to_string(p);
  }
  void roundFile(int r, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(t.os.writeFile("CLUB@" + std::to_string(r) + ".1", bytes), platform::FileStatus::Ok);
  }
  std::vector<uint8_t> roundFile(int r) {
    std::vector<uint8_t> bytes;
    t.os.readFile("CLUB@" + std::to_string(r) + ".1", bytes);
    return bytes;
  }
  void met(int p, int q) {
    b.SPELER[p].RESULT[q] = 2;
    b.SPELER[q].RESULT[p] = 0;
  }
  // Runs the editor until it waits for a key the script does not have.
  void runUntilWaiting() { EXPECT_THROW(MUTEERROOSTER(app), ScriptExhausted); }
  std::string row(int y) const { return t.term.row(y); }
};

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// One row of the two boxes: the left pane's text from column 2, the right pane's from 51.
std::string paneRow(const std::string& left, const std::string& right) {
  return "║" + pad(left, 43) + "│" + "    " + "│" + pad(right, 24) + "║" + "     ";
}

std::string line(int n, const char* piece) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

TEST(ScheduleEditor, ShowsTheStoredPairing) {
  Club c(6);
  c.roundFile(1, {1, 6, 2, 5, 3, 4});
  c.t.term.enter();  // round 1, the proposed one
  c.runUntilWaiting();

  EXPECT_EQ(c.row(1).substr(0, 17), "Indeling wijzigen");
  EXPECT_EQ(c.row(3), pad(pad("Paren", 49) + "Niet ingedeeld", 80));
  EXPECT_EQ(c.row(4), "╓" + line(43, "─") + "┐    ┌" + line(24, "─") + "╖     ");
  EXPECT_EQ(c.row(5), paneRow("Anna - Frits", ""));
  EXPECT_EQ(c.row(6), paneRow("Bert - Eva", ""));
  EXPECT_EQ(c.row(7), paneRow("Carla - Dirk", ""));
  for (int y = 8; y <= 22; ++y) EXPECT_EQ(c.row(y), paneRow("", "")) << y;
  EXPECT_EQ(c.row(23), "╙" + line(43, "─") + "┘    └" + line(24, "─") + "╜     ");
  EXPECT_EQ(c.row(25), pad("F6=wissel  Enter  F10=druk  Esc", 80));

  // Headings inverse, the key help high; the pair under the cursor inverse but for the white
  // player's name, which the answer field shows in the normal colours.
  EXPECT_EQ(c.t.term.attrAt(1, 3), 0x71);
  EXPECT_EQ(c.t.term.attrAt(50, 3), 0x71);
  EXPECT_EQ(c.t.term.attrAt(1, 25), 0x1D);
  EXPECT_EQ(c.t.term.attrAt(2, 5), 0x1E);
  EXPECT_EQ(c.t.term.attrAt(7, 5), 0x71);
  EXPECT_EQ(c.t.term.attrAt(7, 6), 0x1E);
}

// Twelve players, five pairs stored, 6 and 7 unpaired and 6 and 7 have met, as have 1 and 12.
struct TwelvePlayers : Club {
  TwelvePlayers() : Club(12) {
    roundFile(1, {1, 12, 2, 11, 3, 10, 4, 9, 5, 8});
    met(6, 7);
    met(1, 12);
    b.SPELER[6].WEDSTR = b.SPELER[7].WEDSTR = 1;  // so round 2 is proposed
    // Round 1; break pair 2 (the last pair takes its place), then pair 1.
    t.term.type("1\r").ext(DOWN).enter().ext(UP).enter();
  }
};

TEST(ScheduleEditor, BreakingPairsFreesThePlayersAtTheEndOfTheList) {
  TwelvePlayers c;
  c.runUntilWaiting();
  EXPECT_EQ(c.row(5), paneRow("Dirk - Ina", "  6 Frits"));
  EXPECT_EQ(c.row(6), paneRow("Eva - Hans", "  7 Gijs"));
  EXPECT_EQ(c.row(7), paneRow("Carla - Jan", "  2 Bert"));
  EXPECT_EQ(c.row(8), paneRow("", " 11 Kees"));
  EXPECT_EQ(c.row(9), paneRow("", "  1 Anna"));
  EXPECT_EQ(c.row(10), paneRow("", " 12 Lies"));
  EXPECT_EQ(c.row(11), paneRow("", ""));
}

// In the right pane: 6 chosen and chosen again is no choice; 6 and 7 have met, and the answer N
// forms nothing; 7 and 2 have not met and are paired after the confirmation, which sorts the
// list again. The key help is cut before the last column of row 25.
TEST(ScheduleEditor, FormingPairsInTheRightPane) {
  TwelvePlayers c;
  c.t.term.fkey(6).enter().enter();    // 6 chosen and dropped
  c.t.term.enter().ext(DOWN).enter();  // 6 and 7: the question for players who have met
  {
    TwelvePlayers w;
    w.t.term.fkey(6).enter().enter().enter().ext(DOWN).enter();
    w.runUntilWaiting();
    EXPECT_EQ(w.row(25), pad("Al tegen elkaar gespeeld; toch paren? N", 80));
  }
  c.t.term.type("n");                  // not paired
  c.t.term.enter().ext(DOWN).enter();  // 7 white, 2 black: not met
  c.t.term.type("j");                  // Akkoord
  c.runUntilWaiting();
  EXPECT_EQ(c.row(5), paneRow("Dirk - Ina", "  1 Anna"));
  EXPECT_EQ(c.row(6), paneRow("Eva - Hans", "  6 Frits"));
  EXPECT_EQ(c.row(7), paneRow("Carla - Jan", " 11 Kees"));
  EXPECT_EQ(c.row(8), paneRow("Gijs - Bert", " 12 Lies"));
  EXPECT_EQ(c.row(9), paneRow("", ""));
  EXPECT_EQ(c.row(25), pad(std::string(49, ' ') + "F6=wissel  Enter  F10=druk  Es", 80));
}

// The whole edit saved: the pairs in their new order go to the round file and the pairing list.
// Players who have met are paired when the question is answered with anything but N.
TEST(ScheduleEditor, SavedPairingReadsBack) {
  TwelvePlayers c;
  c.t.term.fkey(6).enter().ext(DOWN).enter().type("n");  // 6-7 refused
  c.t.term.enter().ext(DOWN).enter().type("j");          // 7-2
  c.t.term.ext(UP).ext(UP).enter();                      // list 1 6 11 12: 1 white
  c.t.term.ext(DOWN).ext(DOWN).ext(DOWN).enter();        // 12 black: they have met
  c.t.term.type("j").esc().type("j");                    // paired anyway; leave; save
  MUTEERROOSTER(c.app);
  EXPECT_EQ(c.t.term.pending(), 0u);
  const std::vector<uint8_t> want = {4, 9, 5, 8, 3, 10, 7, 2, 1, 12};
  EXPECT_EQ(c.roundFile(1), want);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(c.b.WEDSTRIJDSUB[k][1], want[2 * k - 2]) << k;
    EXPECT_EQ(c.b.WEDSTRIJDSUB[k][2], want[2 * k - 1]) << k;
  }
  EXPECT_EQ(c.b.WEDSTRIJDSUB[6][1], 0);
  EXPECT_EQ(c.roundFile(2), std::vector<uint8_t>{});  // nothing else written
}

// With another yes text the confirmation still means what its own J/N say, and the save
// question takes the yes text.
TEST(ScheduleEditor, ConfirmationAgreesWithAnotherYesText) {
  Club c(4);
  c.app.VT.VT[txt::YES_LETTER] = "Y";
  c.t.term.enter().fkey(6).enter().ext(DOWN).enter().type("j");  // 1-2 confirmed
  c.t.term.esc().type("y");
  MUTEERROOSTER(c.app);
  EXPECT_EQ(c.t.term.pending(), 0u);
  EXPECT_EQ(c.roundFile(1), (std::vector<uint8_t>{1, 2}));
}

// The no text in either case leaves the round file as it was; a character that is neither is
// asked again.
TEST(ScheduleEditor, NotSavedLeavesTheRoundFile) {
  for (const char* answer : {"n", "xn", "N"}) {
    SCOPED_TRACE(answer);
    TwelvePlayers c;
    c.t.term.esc().type(answer);
    MUTEERROOSTER(c.app);
    EXPECT_EQ(c.roundFile(1), (std::vector<uint8_t>{1, 12, 2, 11, 3, 10, 4, 9, 5, 8}));
  }
}

// A shorter name on a row that held a long one leaves nothing of the long one behind.
TEST(ScheduleEditor, RedrawnListClearsLongNames) {
  Club c(6);
  c.b.SPELER[1].NAAM = "Abcdefghijklmnopqrst";
  c.t.term.enter().fkey(6).enter().ext(DOWN).enter().type("j");  // pair 1 and 2
  c.runUntilWaiting();
  EXPECT_EQ(c.row(5), paneRow("Abcdefghijklmnopqrst - Bert", "  3 Carla"));
  EXPECT_EQ(c.row(8), paneRow("", "  6 Frits"));
  EXPECT_EQ(c.row(9), paneRow("", ""));
}

// F10 prints the pairs as numbers.
TEST(ScheduleEditor, PrintsThePairs) {
  Club c(6);
  c.roundFile(1, {1, 6, 2, 5, 3, 4});
  c.t.term.enter().fkey(10).esc().type("n");
  MUTEERROOSTER(c.app);
  EXPECT_EQ(c.t.os.memPrinter().bytes, "Aantal paren: 3\r\n1-6\r\n2-5\r\n3-4\r\n\r\n");
}

// Without a round file everybody is unpaired; with 20 of them PageDown in the right pane shows
// entries 19 and 20 on rows 5 and 6.
TEST(ScheduleEditor, NoRoundFilePagesTheUnpairedPlayers) {
  Club c(20);
  c.t.term.enter().fkey(6).ext(PGDN);
  c.runUntilWaiting();
  EXPECT_EQ(c.row(5), paneRow("", " 19 S19"));
  EXPECT_EQ(c.row(6), paneRow("", " 20 S20"));
  for (int y = 7; y <= 22; ++y) EXPECT_EQ(c.row(y), paneRow("", "")) << y;
}

// Back to the first page of the unpaired players, by PageUp and by walking up past row 5.
TEST(ScheduleEditor, PagingBackToTheFirstUnpairedPlayers) {
  for (uint8_t back : {PGUP, UP}) {
    Club c(20);
    c.t.term.enter().fkey(6).ext(PGDN).ext(back);
    c.runUntilWaiting();
    EXPECT_EQ(c.row(5), paneRow("", "  1 Anna")) << int(back);
    EXPECT_EQ(c.row(22), paneRow("", " 18 S18")) << int(back);
  }
}

// Twenty pairs: walking down past row 22 turns to the second page, where breaking pair 19 moves
// pair 20 into its place.
TEST(ScheduleEditor, WalkingDownTurnsThePage) {
  Club c(40);
  std::vector<uint8_t> bytes;
  for (int i = 1; i <= 20; ++i) bytes.insert(bytes.end(), {uint8_t(i), uint8_t(41 - i)});
  c.roundFile(1, bytes);
  c.t.term.enter();
  for (int i = 0; i < 18; ++i) c.t.term.ext(DOWN);
  c.t.term.enter();
  c.runUntilWaiting();
  EXPECT_EQ(c.row(5), paneRow("S20 - S21", " 19 S19"));
  EXPECT_EQ(c.row(6), paneRow("", " 22 S22"));
  EXPECT_EQ(c.row(7), paneRow("", ""));
}

}  // namespace
}  // namespace dam
