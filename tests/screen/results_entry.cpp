// Result entry on the scripted console: typing games, the one-key results, the overwrite
// question, editing stored lines, paging, loading a round and switching sub-competitions.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "competition/comp_files.h"
#include "unit/result_entry_fixture.h"

namespace dam {
namespace {

using test::kUp;
using test::pad;

struct Entry : ::testing::Test, test::ResultsFixture {
  using ResultsFixture::emptyLine;
  using ResultsFixture::listLine;
  using ResultsFixture::newLine;
  Entry() : test::ResultsFixture(4) {}
  void putRound(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(t.dir() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  uint8_t cell(int p, int q) const { return b.SPELER[p].RESULT[q]; }
  // Esc on a new line, then the menu item with tag `tag`.
  void menu(const std::string& tag) { term.esc().type(tag); }
};

std::string rule(char c, char tee) {
  std::string s(80, c);
  for (int x : {3, 24, 27, 50, 54}) s[x - 1] = tee;
  return s;
}

TEST_F(Entry, FrameWinAndColourHistory) {
  b.GESORTEERD = true;
  game(1, 2, "2");  // 1 white beats 2
  game(3, 1, "2");  // 3 white beats 1
  term.fkey(10);
  ASSERT_TRUE(entry());

  EXPECT_EQ(cells(1, 1, VT[txt::MENU_RESULTS_BY_ROUND].size()), VT[txt::MENU_RESULTS_BY_ROUND]);
  EXPECT_EQ(cells(1, 2, 80), rule(static_cast<char>(205), static_cast<char>(209)));
  EXPECT_EQ(cells(1, 23, 80), rule(static_cast<char>(205), static_cast<char>(207)));
  EXPECT_EQ(cells(1, 3, 80), VT[txt::COLUMN_NUMBER] + test::kV + pad(VT[txt::ENTRY_WHITE], 20) +
                                 test::kV + VT[txt::COLUMN_NUMBER] + test::kV +
                                 pad(VT[txt::ENTRY_BLACK], 22) + test::kV + VT[txt::ENTRY_RESULT] +
                                 test::kV + pad(VT[txt::ENTRY_REMARK], 26));
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "2-0"));
  EXPECT_EQ(cells(1, 5, 54), listLine(3, 1, "2-0"));
  EXPECT_EQ(cells(1, 6, 54), newLine());

  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cell(3, 1), 2);
  EXPECT_EQ(cell(1, 3), 0);
  // Player 1: white then black, 0 -> 12 -> 1.
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 1);
  EXPECT_EQ(b.SPELER[2].KLEURVERH, -12);
  EXPECT_EQ(b.SPELER[3].KLEURVERH, 12);
  EXPECT_FALSE(b.GESORTEERD);
  expectConsistent();
  EXPECT_EQ(b.SPELER[1].WEDSTR, 2);
  EXPECT_EQ(b.SPELER[1].WEDSTRPNT, 2);
}

TEST_F(Entry, DrawDoubleLossAndAPostponementReplacedLater) {
  b.PUNTWINST = 3;  // points 3/1/0: the screen shows them, the cells keep 2/1/0
  game(1, 2, "*");
  game(3, 4, "-");
  game(1, 3, "1");
  game(3, 4, "3");  // the postponed game played after all: no overwrite question
  term.fkey(10);
  ASSERT_TRUE(entry());

  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "0-0"));
  EXPECT_EQ(cells(1, 5, 54), listLine(3, 4, VT[txt::RESULT_POSTPONED_MARK]));
  EXPECT_EQ(cells(1, 6, 54), listLine(1, 3, "1-1"));
  EXPECT_EQ(cells(1, 7, 54), listLine(3, 4, "3-0"));
  EXPECT_EQ(term.bells(), 0);

  EXPECT_EQ(cell(1, 2), 0);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cell(1, 3), 1);
  EXPECT_EQ(cell(3, 1), 1);
  EXPECT_EQ(cell(3, 4), 2);
  EXPECT_EQ(cell(4, 3), 0);
  EXPECT_EQ(b.SPELER[1].VERL, 1);
  EXPECT_EQ(b.SPELER[2].VERL, 1);
  EXPECT_EQ(b.SPELER[3].WEDSTR, 2);
  expectConsistent();
}

TEST_F(Entry, PostponementIsShownInTheRemarkColumn) {
  game(1, 2, "-");
  term.ext(kUp);  // back onto the stored line: its result is shown again
  ASSERT_FALSE(entry());
  EXPECT_EQ(cell(1, 2), RES_UITGESTELD);
  EXPECT_EQ(cell(2, 1), RES_UITGESTELD);
  EXPECT_EQ(cells(55, 4, VT[txt::POSTPONED_REMARK].size()), VT[txt::POSTPONED_REMARK]);
  // The keys of the result on the prompt line, the keys themselves in high video.
  const std::string keys = "2 1 0 * ";
  const std::string prompt = keys + VT[txt::LEGEND_BOTH_LOST] + "- " + VT[txt::LEGEND_POSTPONED] +
                             " . " + VT[txt::LEGEND_CLEAR];
  EXPECT_EQ(cells(1, 25, prompt.size()), prompt);
  EXPECT_EQ(term.attrAt(1, 25), 0x1D);
  EXPECT_EQ(term.attrAt(static_cast<int>(keys.size()) + 1, 25), 0x1E);
  EXPECT_EQ(term.attrAt(static_cast<int>(keys.size() + VT[txt::LEGEND_BOTH_LOST].size()) + 1, 25),
            0x1D);
}

TEST_F(Entry, TheOverwriteQuestion) {
  game(1, 2, "2");
  term.type("01").type("02");
  ASSERT_FALSE(entry());
  // A bell and the two-item list at column 55 of the line.
  EXPECT_EQ(term.bells(), 1);
  const std::string top = cells(55, 5, 16);
  EXPECT_EQ(top.front(), static_cast<char>(213));
  EXPECT_EQ(cells(56, 6, 16), pad("1  " + VT[txt::ENTRY_KEEP], 16));
  EXPECT_EQ(cells(56, 7, 16), pad("2  " + VT[txt::ENTRY_OVERWRITE], 16));
}

TEST_F(Entry, OverwriteRefusedThenAccepted) {
  game(1, 2, "2");
  term.type("01").type("02").type("1");  // keep: the line starts again
  term.type("01").type("02").type("2");  // overwrite, then a draw
  term.type("1");
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(term.bells(), 2);
  EXPECT_EQ(cell(1, 2), 1);
  EXPECT_EQ(cell(2, 1), 1);
  EXPECT_EQ(b.SPELER[1].WEDSTR, 1);
  EXPECT_EQ(b.SPELER[1].GEW, 0);
  EXPECT_EQ(b.SPELER[1].REM, 1);
  EXPECT_EQ(b.SPELER[2].VERL, 0);
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 12);  // the old game undone, the new one with white
  EXPECT_EQ(b.SPELER[2].KLEURVERH, -12);
  expectConsistent();
  // The refused attempt added no line: the draw stands on line 2.
  EXPECT_EQ(cells(1, 5, 54), listLine(1, 2, "1-1"));
  EXPECT_EQ(cells(1, 6, 54), newLine());
}

TEST_F(Entry, DotRemovesAStoredGameAndOnANewLineOnlyAddsALine) {
  game(1, 2, "2");
  term.ext(kUp).type(".");  // line 1 again: its game removed
  game(3, 4, ".");          // a new line without a result
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), RES_GEEN);
  EXPECT_EQ(cell(2, 1), RES_GEEN);
  EXPECT_EQ(cell(3, 4), RES_GEEN);
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(b.SPELER[p].WEDSTR, 0);
    EXPECT_EQ(b.SPELER[p].WEDSTRPNT, 0);
    EXPECT_EQ(b.SPELER[p].KLEURVERH, 0);
  }
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, " - "));
  EXPECT_EQ(cells(1, 5, 54), listLine(3, 4, " - "));
  EXPECT_EQ(cells(1, 6, 54), newLine());
}

TEST_F(Entry, EditingAStoredLineKeepsItsPlayers) {
  game(1, 2, "2");
  game(3, 4, "2");
  term.ext(kUp).ext(kUp).type("0");  // line 1 becomes a white loss
  term.fkey(10);                     // on line 2, which keeps its result
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), 0);
  EXPECT_EQ(cell(2, 1), 2);
  EXPECT_EQ(cell(3, 4), 2);
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "0-2"));
  EXPECT_EQ(b.SPELER[1].KLEURVERH, 12);
  EXPECT_EQ(b.SPELER[3].KLEURVERH, 12);
  expectConsistent();
}

TEST_F(Entry, EnterOrALetterIsAWhiteLossWithPoints210) {
  game(1, 2, "x");
  term.type("03").type("04").enter();
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), 0);
  EXPECT_EQ(cell(2, 1), 2);
  EXPECT_EQ(cell(3, 4), 0);
  EXPECT_EQ(cell(4, 3), 2);
}

TEST_F(Entry, ADigitThatIsNoPointKeepsTheResultShown) {
  game(1, 2, "2");
  term.ext(kUp).type("7");  // 7 is none of 2, 1, 0
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "2-0"));
  expectConsistent();
}

struct Paging : ::testing::Test, test::ResultsFixture {
  using ResultsFixture::emptyLine;
  using ResultsFixture::listLine;
  using ResultsFixture::newLine;
  Paging() : test::ResultsFixture(20) {}
  // Lines 1..19: player 1 against 2..20, no result.
  void nineteenLines() {
    for (int k = 2; k <= 20; ++k) game(1, k, ".");
  }
};

TEST_F(Paging, DownFromLine19ShowsTheNextPageOnRow4) {
  nineteenLines();
  ASSERT_FALSE(entry());
  // The new page is empty; line 20 waits on row 4.
  EXPECT_EQ(cells(1, 4, 2), "__");
  EXPECT_EQ(cells(3, 4, 52), newLine().substr(2));
  for (int y = 5; y <= 22; ++y) EXPECT_EQ(cells(1, y, 54), emptyLine()) << "row " << y;
}

TEST_F(Paging, UpFromLine20ShowsTheFirstPageOnRow22) {
  nineteenLines();
  term.ext(kUp);
  ASSERT_FALSE(entry());
  for (int l = 1; l <= 19; ++l)
    EXPECT_EQ(cells(1, 3 + l, 54), listLine(1, l + 1, " - ")) << "line " << l;
  // Line 19 is current: its result stands in inverse while the key is awaited.
  EXPECT_EQ(term.attrAt(51, 22), 0x71);
  EXPECT_EQ(term.attrAt(51, 21), 0x1E);
}

TEST_F(Paging, PageDownAndUpOverStoredLines) {
  nineteenLines();
  game(1, 2, "2");        // line 20, on the second page: an overwrite-free game
  term.ext(test::kPgUp);  // from the new line 21: 19 lines up, to line 2 on the first page
  ASSERT_FALSE(entry());
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, " - "));
  EXPECT_EQ(term.attrAt(51, 5), 0x71);  // line 2 on row 5 is current
  EXPECT_EQ(b.SPELER[1].RESULT[2], 2);
}

TEST_F(Entry, LoadsARoundFileAndSkipsTheBye) {
  setPlayers(5);
  b.SOORTKOMP = 0;
  // As the all-play-all print stores round 1 of five players: the pair with number 6 is a bye.
  // Its games have no results yet, so the entry opens with it.
  putRound("CLUB@1.1", {1, 6, 2, 5, 3, 4});
  term.type("2").type("0");
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cells(1, 4, 54), listLine(2, 5, "2-0"));
  EXPECT_EQ(cells(1, 5, 54), listLine(3, 4, "0-2"));
  EXPECT_EQ(cells(1, 6, 54), newLine());
  EXPECT_EQ(cell(2, 5), 2);
  EXPECT_EQ(cell(3, 4), 0);
  EXPECT_EQ(cell(4, 3), 2);
  EXPECT_EQ(cell(1, 6), RES_GEEN);
  for (int q = 1; q <= MAXSPEL; ++q) EXPECT_EQ(b.SPELER[6].RESULT[q], RES_GEEN);
  EXPECT_EQ(b.SPELER[1].WEDSTR, 0);
  EXPECT_EQ(b.SPELER[6].WEDSTR, 0);
  expectConsistent();
}

// The entry opens with the newest stored round that has a game without a result; when every
// stored round is complete the list starts empty.
TEST(EntryStart, OpensTheNewestRoundStillWithoutResults) {
  using Games = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    bool round2Stored;
    Games played;  // white won each of these
    Games shown;   // the lines the entry opens with
  };
  // Round 1: 1 - 2, 3 - 4; round 2: 1 - 3, 2 - 4.
  const Case cases[] = {
      {"round 2 just paired", true, {{1, 2}, {3, 4}}, {{1, 3}, {2, 4}}},
      {"one game of round 2 still open", true, {{1, 2}, {3, 4}, {1, 3}}, {{1, 3}, {2, 4}}},
      {"round 1 still open, no round 2", false, {{3, 4}}, {{1, 2}, {3, 4}}},
      {"every stored round complete", true, {{1, 2}, {3, 4}, {1, 3}, {2, 4}}, {}},
      {"round 1 complete, round 2 not paired", false, {{1, 2}, {3, 4}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResultsFixture f;
    f.t.put("CLUB@1.1", {1, 2, 3, 4});
    if (c.round2Stored) f.t.put("CLUB@2.1", {1, 3, 2, 4});
    for (auto [w, z] : c.played) {
      f.b.SPELER[w].RESULT[z] = RES_WINST;
      f.b.SPELER[z].RESULT[w] = RES_VERLIES;
      ++f.b.SPELER[w].WEDSTR;
      ++f.b.SPELER[z].WEDSTR;
    }
    f.term.fkey(10);
    ASSERT_TRUE(f.entry());
    int row = 4;
    for (auto [w, z] : c.shown) {
      const std::string result = f.b.SPELER[w].RESULT[z] == RES_WINST ? "2-0" : " - ";
      EXPECT_EQ(f.cells(1, row, 54), f.listLine(w, z, result)) << row;
      ++row;
    }
    // The work starts on the round's first game; without a round, on the new line.
    EXPECT_EQ(f.cells(1, row, 54), c.shown.empty() ? f.newLine() : f.emptyLine());
  }
}

// Loading the round the entry opened with lists nothing twice, and the work goes on at its
// first game, as after any round loaded; another round goes after it.
TEST(EntryStart, TheRoundItOpenedWithIsNotListedTwice) {
  test::ResultsFixture f;
  f.b.SOORTKOMP = 0;
  f.t.put("CLUB@1.1", {1, 4, 2, 3});
  f.t.put("CLUB@2.1", {1, 3, 4, 2});  // round 2 stands in a file and is still open
  for (auto [w, z] : {std::pair{1, 4}, std::pair{2, 3}}) {  // round 1: white won
    f.b.SPELER[w].RESULT[z] = RES_WINST;
    f.b.SPELER[z].RESULT[w] = RES_VERLIES;
    f.b.SPELER[w].WEDSTR = f.b.SPELER[z].WEDSTR = 1;
    f.b.SPELER[w].GEW = f.b.SPELER[z].VERL = 1;
    f.b.SPELER[w].WEDSTRPNT = 2;
  }
  auto load = [&](const char* round) {
    f.term.esc().type(f.app.VT[txt::ENTRY_LOAD_ROUND_TAG]);
    f.term.type(round).enter();
  };
  load("2");
  f.term.ext(test::kDown).ext(test::kDown);  // to the new line, and round 2 again from there
  load("2");
  f.term.type("2");  // on 1 - 3
  load("1");
  f.term.fkey(10);
  ASSERT_TRUE(f.entry());
  EXPECT_EQ(f.cells(1, 4, 54), f.listLine(1, 3, "2-0"));
  EXPECT_EQ(f.cells(1, 5, 54), f.listLine(4, 2, " - "));
  EXPECT_EQ(f.cells(1, 6, 54), f.listLine(1, 4, "2-0"));
  EXPECT_EQ(f.cells(1, 7, 54), f.listLine(2, 3, "2-0"));
  EXPECT_EQ(f.b.SPELER[1].RESULT[3], RES_WINST);
  EXPECT_EQ(f.b.SPELER[4].RESULT[2], RES_GEEN);
  f.expectConsistent();
}

TEST_F(Entry, RoundPromptOffersTheNextRound) {
  game(1, 2, "2");
  menu(VT[txt::ENTRY_LOAD_ROUND_TAG]);
  ASSERT_FALSE(entry());
  // One game played: round 2 is offered.
  EXPECT_EQ(cells(1, 25, VT[txt::WHICH_ROUND_PROMPT].size() + 2),
            VT[txt::WHICH_ROUND_PROMPT] + "2_");
}

TEST_F(Entry, RoundRobinPairsWithoutARoundFile) {
  setPlayers(5);
  b.SOORTKOMP = 3;
  menu(VT[txt::ENTRY_LOAD_ROUND_TAG]);
  term.type("2").enter();  // round 2: (1,2), (5,3); player 4 sits out
  term.type("1").type("2");
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "1-1"));
  EXPECT_EQ(cells(1, 5, 54), listLine(5, 3, "2-0"));
  EXPECT_EQ(cell(1, 2), 1);
  EXPECT_EQ(cell(5, 3), 2);
  EXPECT_EQ(b.SPELER[4].WEDSTR, 0);
  expectConsistent();
}

TEST_F(Entry, LoadedRoundGoesAfterTheLinesTypedAndKeepsStoredResults) {
  b.SOORTKOMP = 0;
  game(1, 2, "2");
  menu(VT[txt::ENTRY_LOAD_ROUND_TAG]);
  term.type("1").enter();  // round 1 of 4: (1,4), (2,3)
  term.fkey(10);           // on the first loaded line, which keeps its (empty) result
  ASSERT_TRUE(entry());
  EXPECT_EQ(cells(1, 4, 54), listLine(1, 2, "2-0"));
  EXPECT_EQ(cells(1, 5, 54), listLine(1, 4, " - "));
  EXPECT_EQ(cells(1, 6, 54), listLine(2, 3, " - "));
  EXPECT_EQ(cell(1, 4), RES_GEEN);
  expectConsistent();
}

TEST_F(Entry, NoRoundFileUnderOtherSystemsAddsNothing) {
  b.SOORTKOMP = 1;
  menu(VT[txt::ENTRY_LOAD_ROUND_TAG]);
  term.enter();
  term.fkey(10);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cells(1, 4, 54), newLine());
  for (int p = 1; p <= 4; ++p)
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(cell(p, q), RES_GEEN);
}

TEST_F(Entry, StopFromTheMenu) {
  game(1, 2, "2");
  menu(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(app.ui.io.INVOER.KODE, KODETYPE::NORM);  // the defaults reset at the end
}

TEST_F(Entry, NextSubCompetitionAndBackByMovingUp) {
  // Group 2 of three players on disk, group 1 loaded.
  DAMKOMP60 group1 = b;
  addSub(2, "Groep B");
  g.SUBNR = 2;
  setPlayers(3);
  ASSERT_TRUE(SCHRIJFSUB(app));
  b = group1;
  g.SUBNR = 1;

  game(1, 2, "2");         // group 1
  menu("+");               // to group 2
  game(1, 3, "1");         // group 2
  term.ext(kUp).ext(kUp);  // line 2 (group 2), then line 1: group 1 again
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());

  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(b.AANTAL_SPELERS, 4);
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(1, 3), RES_GEEN);
  // Group 2 was written when the entry moved back to group 1.
  g.SUBNR = 2;
  ASSERT_TRUE(LAADSUB(app, 2));
  EXPECT_EQ(b.AANTAL_SPELERS, 3);
  EXPECT_EQ(cell(1, 3), 1);
  EXPECT_EQ(cell(3, 1), 1);
  EXPECT_EQ(cell(1, 2), RES_GEEN);
}

TEST_F(Entry, MovingAwayFromAHalfTypedLineStoresNothing) {
  game(1, 2, "2");
  term.type("03").ext(kUp);  // white typed on line 2, then up from the black field
  term.fkey(10);             // on line 1, which keeps its result
  ASSERT_TRUE(entry());
  EXPECT_EQ(cell(1, 2), 2);
  for (int q = 1; q <= 4; ++q) EXPECT_EQ(cell(3, q), RES_GEEN);
  EXPECT_EQ(b.SPELER[3].WEDSTR, 0);
  expectConsistent();
}

TEST_F(Paging, TheListHolds150LinesAndThenReplacesTheLast) {
  for (int i = 0; i < MAXREGELS; ++i) game(1, 2, ".");
  game(2, 3, "2");  // a 151st game: stored, and shown on the row of line 150
  term.fkey(10);
  ASSERT_TRUE(entry());
  // Line 150 stands on page 7, row 149 mod 19 + 4 = 20; the new line below it.
  EXPECT_EQ(cells(1, 19, 54), listLine(1, 2, " - "));
  EXPECT_EQ(cells(1, 20, 54), listLine(2, 3, "2-0"));
  EXPECT_EQ(cells(1, 21, 54), newLine());
  EXPECT_EQ(b.SPELER[2].RESULT[3], 2);
  EXPECT_EQ(b.SPELER[3].RESULT[2], 0);
  EXPECT_EQ(b.SPELER[2].WEDSTR, 1);
}

struct Groups : Entry {
  // Group 2 of three players on disk besides the loaded group 1.
  Groups() {
    DAMKOMP60 group1 = b;
    addSub(2, "Groep B");
    g.SUBNR = 2;
    setPlayers(3);
    EXPECT_TRUE(SCHRIJFSUB(app));
    b = group1;
    g.SUBNR = 1;
  }
  // The cell p against q of group `sub` as stored on disk.
  int onDisk(int sub, int p, int q) {
    const uint8_t keep = g.SUBNR;
    DAMKOMP60 loaded = b;
    g.SUBNR = static_cast<uint8_t>(sub);
    EXPECT_TRUE(LAADSUB(app, sub));
    const int v = b.SPELER[p].RESULT[q];
    b = loaded;
    g.SUBNR = keep;
    return v;
  }
};

TEST_F(Groups, PreviousWrapsAroundAndTheSwitchDialogueChooses) {
  game(1, 2, "2");                      // group 1
  menu("-");                            // from 1 down, wrapping past 99: group 2
  game(1, 3, "1");                      // group 2
  menu(VT[txt::ENTRY_SWITCH_SUB_TAG]);  // the switch dialogue
  term.type("1").enter();               // group 1
  game(3, 4, "2");                      // group 1
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(3, 4), 2);
  EXPECT_EQ(onDisk(2, 1, 3), 1);
  EXPECT_EQ(onDisk(2, 3, 1), 1);
  // The loaded group itself is not written by the entry: on disk only its first game.
  EXPECT_EQ(onDisk(1, 1, 2), 2);
  EXPECT_EQ(onDisk(1, 3, 4), RES_GEEN);
}

TEST_F(Entry, AGroupThatCannotBeReadIsNotSwitchedTo) {
  addSub(2, "Groep B");  // in use, but no file on disk
  game(1, 2, "2");
  menu("+");
  term.type(" ");  // the error window
  game(3, 4, "1");
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(b.AANTAL_SPELERS, 4);
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(3, 4), 1);
}

TEST_F(Groups, SwitchingFromAStoredLineGoesOnToTheNewLine) {
  game(1, 2, "2");  // group 1
  term.ext(kUp);    // back on line 1
  term.esc();       // from its result field: the menu
  term.type("+");   // group 2
  game(1, 3, "1");  // a game of group 2, on the new line
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(g.SUBNR, 2);
  EXPECT_EQ(cell(1, 3), 1);
  EXPECT_EQ(cell(1, 2), RES_GEEN);
  EXPECT_EQ(cells(1, 5, 54), listLine(1, 3, "1-1"));
  EXPECT_EQ(onDisk(1, 1, 2), 2);
  EXPECT_EQ(onDisk(1, 1, 3), RES_GEEN);
}

TEST_F(Groups, ARoundLoadedGoesToTheGroupItWasLoadedFor) {
  b.SOORTKOMP = 0;
  game(1, 2, "2");                                                   // line 1, group 1
  menu("+");                                                         // group 2
  game(1, 3, "1");                                                   // line 2, group 2
  term.ext(kUp).ext(kUp);                                            // line 1: group 1 again
  term.esc().type(VT[txt::ENTRY_LOAD_ROUND_TAG]).type("1").enter();  // its round 1: (1,4), (2,3)
  term.type("2").type("0");
  term.esc().type(VT[txt::ENTRY_STOP_TAG]);
  ASSERT_TRUE(entry());
  EXPECT_EQ(g.SUBNR, 1);
  // The round goes after line 2 of group 2, which is passed without loading group 2.
  EXPECT_EQ(cells(1, 6, 54), listLine(1, 4, "2-0"));
  EXPECT_EQ(cells(1, 7, 54), listLine(2, 3, "0-2"));
  EXPECT_EQ(cell(1, 4), 2);
  EXPECT_EQ(cell(2, 3), 0);
  EXPECT_EQ(cell(3, 2), 2);
  expectConsistent();
  EXPECT_EQ(onDisk(2, 1, 3), 1);
  EXPECT_EQ(onDisk(2, 2, 3), RES_GEEN);
}

}  // namespace
}  // namespace dam
