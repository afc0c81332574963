// The Swiss-system pairing through its dialogue on the scripted console: the worked examples
// shown and stored, absent and withdrawn players, the odd-number and unequal-games messages, and
// the trace file.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pairing/swiss_pairing.h"
#include "standing_pairing_fixture.h"

namespace dam {
namespace {

using test::num;
using test::PairingClub;

// Runs ZWITVOORB with nobody named absent, the announcement's key, no printout and the key after
// the list.
bool pairQuietly(PairingClub& c) {
  c.term.type("N").enter().type("N").enter();
  return c.run([&] { ZWITVOORB(c.app, c.players); });
}

// Eight players after round one: 1-2, 3-4, 5-6, 7-8, won by 1, 3 and 7, 5-6 drawn.
void eightAfterRoundOne(PairingClub& c) {
  c.game(1, 2, 2);
  c.game(3, 4, 2);
  c.game(5, 6, 1);
  c.game(7, 8, 2);
  c.standings({1, 3, 7, 5, 6, 2, 4, 8});
}

TEST(SwissPairingDialogue, SecondRoundOfEight) {
  PairingClub c(8, 2);
  eightAfterRoundOne(c);
  ASSERT_TRUE(pairQuietly(c));
  EXPECT_EQ(c.term.pending(), 0u);
  // The leader floats down: 3-7, 1-6, 5-2, 4-8. Listed from the better-placed player (VOLG
  // order 1, 3, 7, 5, 6, 2, 4, 8) with colours: 6 (-12) before 1 (12); 3 and 7 equal with an
  // even sum: 7; 2 (-12) before 5 (12); 4 and 8 equal, even: 8.
  EXPECT_EQ(c.roundFile(2), (std::vector<int>{6, 1, 7, 3, 2, 5, 8, 4}));
  EXPECT_EQ(PairingClub::listed(c.g.A.WEDSTRIJDHOOFD), (std::vector<int>{6, 1, 7, 3, 2, 5, 8, 4}));
  EXPECT_EQ(c.printed(), "");
}

TEST(SwissPairingDialogue, TenPlayersAfterRoundOne) {
  PairingClub c(10, 2);
  for (int p = 1; p <= 9; p += 2) c.game(p, p + 1, 2);
  c.standings({1, 3, 5, 7, 9, 2, 4, 6, 8, 10});
  ASSERT_TRUE(pairQuietly(c));
  // 3-5, 7-9, 1-4, 2-6, 8-10, from VOLG positions 1 (1-4), 2 (3-5), 4 (7-9), 6 (2-6), 9 (8-10).
  EXPECT_EQ(c.roundFile(2), (std::vector<int>{4, 1, 5, 3, 9, 7, 6, 2, 10, 8}));
}

TEST(SwissPairingDialogue, FirstRoundPairsNeighboursInStandingsOrder) {
  PairingClub c(8, 2);
  c.standings({5, 1, 8, 2, 7, 3, 6, 4});
  ASSERT_TRUE(pairQuietly(c));
  // All histories 0 and even sums: the higher number has white.
  EXPECT_EQ(c.roundFile(1), (std::vector<int>{5, 1, 8, 2, 7, 3, 6, 4}));
}

TEST(SwissPairingDialogue, ScreensOfTheDialogue) {
  PairingClub c(8, 2);
  c.b.SPELER[4].KORT = "$$";
  ASSERT_FALSE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_EQ(c.term.row(1).substr(0, c.VT[txt::SWISS_PAIRING_TITLE].size()),
            c.VT[txt::SWISS_PAIRING_TITLE]);
  EXPECT_TRUE(c.shows(1, 3, c.VT[txt::WITHDRAWN_CODE] + " $$" + c.VT[txt::WITHDRAWN_CODE_END]));
  EXPECT_TRUE(c.shows(1, 5,
                      c.VT[txt::ABSENT_THIS_ROUND_PROMPT] +
                          c.VT[txt::ABSENT_THIS_ROUND_PROMPT_END] + c.VT[txt::NO_LETTER]));
  // Naming players: the present count on row 25, the name asked at column 50.
  c.term.type("J");
  ASSERT_FALSE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_TRUE(c.shows(1, 25, c.VT[txt::PRESENT_COUNT] + "  7" + c.VT[txt::PRESENT_COUNT_CHANGE]));
  EXPECT_EQ(c.term.cursorX(), 50);
  EXPECT_EQ(c.term.cursorY(), 25);
}

TEST(SwissPairingDialogue, TheBusyLineIsGoneWhenTheKeyIsAsked) {
  PairingClub c(8, 2);
  eightAfterRoundOne(c);
  c.term.type("N");
  ASSERT_FALSE(c.run([&] { ZWITVOORB(c.app, c.players); }));  // waits on the announcement
  bool announced = false;
  for (int y = 3; y <= 23; ++y)
    announced |= c.cells(1, y, 80).find(c.VT[txt::PRESS_A_KEY]) != std::string::npos;
  EXPECT_TRUE(announced);
  EXPECT_TRUE(c.shows(1, 25, std::string(80, ' ')));
}

TEST(SwissPairingDialogue, AbsentAndWithdrawnPlayers) {
  PairingClub c(8, 2);
  // 8 withdraws (item 2), 7 is absent this round (item 1).
  c.term.type("J").type("8").enter().type("2");
  c.term.type("J").type("7").enter().type("1").type("N");
  c.term.enter().type("N").enter();
  ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.b.SPELER[8].KORT.str(), "$$");
  EXPECT_EQ(c.b.SPELER[7].KORT.str(), "a7");
  EXPECT_EQ(c.roundFile(1), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  // Paired again: 8 stays out without being named, 7 is back.
  c.term.type("N").type("n").enter();  // seven present, no bye: the message, then Enter
  ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_TRUE(c.shows(1, 3, c.VT[txt::ODD_PRESENT] + c.VT[txt::ODD_PRESENT_END]));

  // Named present (item 3), the withdrawn player plays this round; his code stays.
  c.term.type("J").type("8").enter().type("3").type("N");
  c.term.enter().type("N").enter();
  ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_EQ(c.roundFile(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(c.b.SPELER[8].KORT.str(), "$$");
}

TEST(SwissPairingDialogue, OddCountThenOneMoreAbsent) {
  PairingClub c(8, 2);
  c.b.SPELER[2].KORT = "$$";
  c.term.type("N").type("N").enter();  // nobody absent, no bye
  ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  EXPECT_TRUE(c.shows(1, 4, c.VT[txt::ODD_ADVICE] + c.VT[txt::ODD_ADVICE_END]));
  EXPECT_TRUE(c.shows(1, 6, c.VT[txt::PRESS_ENTER]));
  EXPECT_EQ(c.roundFile(1), std::vector<int>{255});

  // One more absent (item 1 on a present player) makes six.
  c.term.type("J").type("5").enter().type("1").type("N");
  c.term.enter().type("N").enter();
  ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
  // 1-3 and 4-6 have even sums (the higher number white), 7-8 an odd one.
  EXPECT_EQ(c.roundFile(1), (std::vector<int>{3, 1, 6, 4, 7, 8}));
}

TEST(SwissPairingDialogue, UnequalGamesAskNotOrAnyway) {
  for (int item : {1, 2}) {
    SCOPED_TRACE(item);
    PairingClub c(4, 2);
    c.game(1, 2, 2);
    c.standings({1, 3, 4, 2});
    c.term.type("N").type(std::to_string(item));
    if (item == 2) c.term.enter().type("N").enter();
    ASSERT_TRUE(c.run([&] { ZWITVOORB(c.app, c.players); }));
    EXPECT_EQ(c.term.pending(), 0u);
    if (item == 1) {
      EXPECT_TRUE(c.shows(1, 3, c.VT[txt::UNEQUAL_GAMES] + c.VT[txt::UNEQUAL_GAMES_END]));
      EXPECT_TRUE(
          c.shows(1, 5, c.VT[txt::INCOMPLETE_STANDING] + c.VT[txt::INCOMPLETE_STANDING_END]));
      EXPECT_EQ(c.roundFile(2), std::vector<int>{255});
    } else {
      // 1 alone at 2 points floats into the group of 3, 4 and 2. In the second round the group
      // is sorted by VOLG position and reversed behind its first member: positions 1, 4, 3, 2,
      // and the first meets the last, position 2: 1-3, then 4-2. 3 (0) has white against
      // 1 (12), 2 (-12) against 4 (0).
      EXPECT_EQ(c.roundFile(2), (std::vector<int>{3, 1, 2, 4}));
    }
  }
}

// The trace: the list of players first (position, number, name), then the search; the games
// left standing (each "Wedstrijd" not taken back by a "Terug") are the pairing found.
TEST(SwissPairingDialogue, TraceFileWithDebug) {
  PairingClub c(8, 2);
  eightAfterRoundOne(c);
  c.g.KON.DEBUG = true;
  ASSERT_TRUE(c.t.os.writeFile(TRACE_FILE, std::vector<uint8_t>{'o', 'l', 'd', '\n'}) ==
              platform::FileStatus::Ok);
  ASSERT_TRUE(pairQuietly(c));
  std::vector<uint8_t> bytes;
  ASSERT_EQ(c.t.os.readFile(TRACE_FILE, bytes), platform::FileStatus::Ok);
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GT(lines.size(), 8u);
  const int order[] = {1, 3, 7, 5, 6, 2, 4, 8};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(lines[static_cast<std::size_t>(i)].substr(3),
              " " + num(order[i], 3) + " " + PairingClub::name(order[i]));
  std::multiset<std::string> standing;
  bool groups = false;
  for (std::size_t i = 8; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    groups |= l.rfind("selekt:", 0) == 0;
    if (l.rfind("Wedstrijd: ", 0) == 0) standing.insert(l.substr(11));
    if (l.rfind("Terug: ", 0) == 0) {
      auto it = standing.find(l.substr(7));
      ASSERT_NE(it, standing.end()) << l;
      standing.erase(it);
    }
  }
  EXPECT_TRUE(groups);
  // By VOLG position: 1 (player 1) with 5 (6), 2 (3) with 3 (7), 4 (5) with 6 (2), 7 with 8.
  EXPECT_EQ(standing, (std::multiset<std::string>{"1-5", "2-3", "4-6", "7-8"}));
  EXPECT_EQ(c.roundFile(2), (std::vector<int>{6, 1, 7, 3, 2, 5, 8, 4}));
}

TEST(SwissPairingDialogue, NoTraceWithoutDebug) {
  PairingClub c(8, 2);
  eightAfterRoundOne(c);
  ASSERT_TRUE(pairQuietly(c));
  EXPECT_FALSE(c.t.os.exists(TRACE_FILE));
}

TEST(SwissPairingDialogue, NoCompletePairing) {
  // Four players who have all met: nobody can be paired.
  PairingClub c(4, 2);
  for (int a = 1; a <= 4; ++a)
    for (int q = a + 1; q <= 4; ++q) c.game(a, q, 1);
  c.standings();
  c.term.type("N");
  ASSERT_FALSE(c.run([&] { ZWITVOORB(c.app, c.players); }));  // the error window waits
  bool found = false;
  for (const std::string& r : c.term.rows())
    found |= r.find(c.VT[txt::NO_COMPLETE_PAIRING]) != std::string::npos;
  EXPECT_TRUE(found);
  EXPECT_EQ(c.roundFile(4), std::vector<int>{255});
}

}  // namespace
}  // namespace dam
