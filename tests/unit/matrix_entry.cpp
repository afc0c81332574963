// The results matrix on the scripted console: rows derived from the rows above, the row total,
// stepping back, confirming, and clearing all results.
#include "results/matrix_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/init.h"
#include "unit/result_entry_fixture.h"

namespace dam {
namespace {

using test::pad;

struct Matrix : ::testing::Test, test::ResultsFixture {
  Matrix() : test::ResultsFixture(3) { b.GESORTEERD = true; }
  bool voer() {
    return run([&] { VOERMATRIX(app); });
  }
  uint8_t cell(int p, int q) const { return b.SPELER[p].RESULT[q]; }
  std::string rowText(int p, const std::string& cols, const std::string& total) const {
    return name(p) + cols + " " + total + " Akkoord? (J/N) ";
  }
  // Row y from column 1, as far as the text expected there.
  void expectRow(int y, const std::string& expected) const {
    EXPECT_EQ(cells(1, y, expected.size()), expected) << "row " << y;
  }
};

TEST_F(Matrix, RowsAreDerivedFromTheRowsAboveAndTotalled) {
  term.type("21").type("J");  // row 1: beats 2, draws with 3
  term.type(".").type("J");   // row 2: no game against 3
  ASSERT_FALSE(voer());       // waits for the confirmation of row 3
  EXPECT_EQ(cells(1, 4, VT[txt::MATRIX_HINT].size()), VT[txt::MATRIX_HINT]);
  expectRow(8, rowText(1, "*21", " 2- 3") + "J");
  expectRow(9, rowText(2, "0*.", " 1- 0") + "J");
  // Row 3 comes entirely from the rows above: 1 against player 1, no game against player 2.
  expectRow(10, rowText(3, "1.*", " 1- 1"));
  EXPECT_GE(term.bells(), 3);
}

// Esc while a row is typed asks what to do: keep the rows confirmed so far (the row being typed
// goes back to what it was), put the whole matrix back as it was, or go on.
TEST(MatrixLeave, KeepPutBackOrGoOn) {
  struct Case {
    const char* name;
    const char* answer;  // the item of the question
    bool ends;
    bool row1Kept;
  };
  const Case cases[] = {
      {"keep", "1", true, true},
      {"put back", "2", true, false},
      {"go on, then Esc again and keep",
       "3\x1b"
       "1",
       true, true},
      {"Esc in the list goes on", "\x1b", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ResultsFixture f(4);
    DAMKOMP60& b = f.b;
    // As it was: 2 beat 3 (2 white), 1 has a colour history, the standings are up to date.
    setMatrixCell(b, 2, 3, 2);
    INITTOT(f.app);
    b.SPELER[2].KLEURVERH = 12;
    b.SPELER[3].KLEURVERH = -12;
    b.SPELER[1].KLEURVERH = 21;
    b.GESORTEERD = true;
    const DAMKOMP60 before = b;
    f.term.type("21.J");  // row 1 confirmed: beats 2, draws with 3, no game against 4
    f.term.type("0");     // row 2 against 3: typed; the row not finished
    f.term.esc().type(c.answer);
    ASSERT_EQ(f.run([&] { VOERMATRIX(f.app); }), c.ends);
    if (!c.ends) {
      // Back in row 2 where it was: the question's row is clear, the next key is a cell.
      EXPECT_EQ(f.cells(1, 3, 80), std::string(80, ' '));
      continue;
    }
    EXPECT_EQ(b.SPELER[1].RESULT[2], c.row1Kept ? 2 : RES_GEEN);
    EXPECT_EQ(b.SPELER[2].RESULT[1], c.row1Kept ? 0 : RES_GEEN);
    EXPECT_EQ(b.SPELER[3].RESULT[1], c.row1Kept ? 1 : RES_GEEN);
    // Row 2 was not confirmed: its cells and colours are as before it was begun.
    EXPECT_EQ(b.SPELER[2].RESULT[3], 2);
    EXPECT_EQ(b.SPELER[3].RESULT[2], 0);
    EXPECT_EQ(b.SPELER[2].KLEURVERH, 12);
    EXPECT_EQ(b.SPELER[1].KLEURVERH, c.row1Kept ? 0 : 21);
    if (c.row1Kept) {
      EXPECT_EQ(b.SPELER[1].WEDSTR, 2);
      EXPECT_EQ(b.SPELER[2].WEDSTR, 2);
      EXPECT_FALSE(b.GESORTEERD);
      f.expectConsistent();
    } else {
      for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(b.SPELER[p].WEDSTR, before.SPELER[p].WEDSTR);
        EXPECT_EQ(b.SPELER[p].WEDSTRPNT, before.SPELER[p].WEDSTRPNT);
        for (int q = 1; q <= 4; ++q)
          EXPECT_EQ(b.SPELER[p].RESULT[q], before.SPELER[p].RESULT[q]) << p << "-" << q;
      }
      EXPECT_TRUE(b.GESORTEERD);
    }
    EXPECT_EQ(f.term.pending(), 0u);
  }
}

TEST_F(Matrix, ConfirmedMatrixIsRecountedWithoutColours) {
  b.SPELER[1].KLEURVERH = 12;
  b.SPELER[3].KLEURVERH = -21;
  term.type("21J").type(".J").type("J");
  ASSERT_TRUE(voer());
  EXPECT_EQ(cell(1, 2), 2);
  EXPECT_EQ(cell(2, 1), 0);
  EXPECT_EQ(cell(1, 3), 1);
  EXPECT_EQ(cell(3, 1), 1);
  EXPECT_EQ(cell(2, 3), RES_GEEN);
  EXPECT_EQ(cell(3, 2), RES_GEEN);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(cell(p, p), RES_GEEN);
    EXPECT_EQ(b.SPELER[p].KLEURVERH, 0);
  }
  EXPECT_EQ(b.SPELER[1].WEDSTR, 2);
  EXPECT_EQ(b.SPELER[1].GEW, 1);
  EXPECT_EQ(b.SPELER[1].REM, 1);
  EXPECT_FALSE(b.GESORTEERD);
  expectConsistent();
}

TEST_F(Matrix, SteppingBackNeverLeavesTheTwoCellsOfAGameApart) {
  // Row 1: back from column 2 to the diagonal and on (nothing before column 1: column 2
  // again), then 2, back, 0 and 1.
  term.type("\b\b").type("2\b01").type("J");
  // Row 2: back over the diagonal into the derived column 1, where 1 is typed (a draw instead
  // of the win derived from row 1); the key typed on the diagonal is not stored; 2 against 3.
  term.type("\b\b").type("1").type("0").type("2").type("J");
  term.type("J");
  ASSERT_TRUE(voer());
  EXPECT_EQ(cell(1, 2), 1);
  EXPECT_EQ(cell(2, 1), 1);
  EXPECT_EQ(cell(1, 3), 1);
  EXPECT_EQ(cell(3, 1), 1);
  EXPECT_EQ(cell(2, 3), 2);
  EXPECT_EQ(cell(3, 2), 0);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(cell(p, p), RES_GEEN);
  expectConsistent();
}

TEST_F(Matrix, StarStepsBackAndARefusedRowIsEnteredAgain) {
  term.type("1*2").type("0").type("N");  // row 1: 1, back, 2, 0 - then not confirmed
  term.type("00").type("J");             // again on the next line: two losses
  ASSERT_FALSE(voer());
  expectRow(8, rowText(1, "*20", " 2- 2") + "N");
  expectRow(9, rowText(1, "*00", " 2- 0") + "J");
  EXPECT_EQ(cell(1, 2), 0);
  EXPECT_EQ(cell(2, 1), 2);
  EXPECT_EQ(cell(1, 3), 0);
  EXPECT_EQ(cell(3, 1), 2);
}

TEST_F(Matrix, TotalOfTwoWinsAndADraw) {
  setPlayers(4);
  b.SPELER[1].RESULT[2] = 2, b.SPELER[2].RESULT[1] = 0;
  b.SPELER[1].RESULT[3] = 2, b.SPELER[3].RESULT[1] = 0;
  b.SPELER[1].RESULT[4] = 1, b.SPELER[4].RESULT[1] = 1;
  b.SPELER[2].RESULT[3] = RES_UITGESTELD, b.SPELER[3].RESULT[2] = RES_UITGESTELD;
  const RowTotal t = rowTotal(b, false, 1);
  EXPECT_EQ(t.games, 3);
  EXPECT_EQ(t.points, 5);
  EXPECT_EQ(rowTotal(b, false, 2).games, 1);  // the postponed game does not count
  // A mirror is written with every cell, the diagonal never.
  setMatrixCell(b, 2, 3, 1);
  EXPECT_EQ(b.SPELER[3].RESULT[2], 1);
  setMatrixCell(b, 2, 3, RES_GEEN);
  EXPECT_EQ(b.SPELER[3].RESULT[2], RES_GEEN);
  setMatrixCell(b, 2, 2, 0);
  EXPECT_EQ(b.SPELER[2].RESULT[2], RES_GEEN);
}

TEST_F(Matrix, MenuScreenAndClearingEverything) {
  ASSERT_FALSE(run([&] { INVMATRIX(app); }));
  EXPECT_EQ(cells(1, 1, VT[txt::MATRIX_TITLE].size()), VT[txt::MATRIX_TITLE]);
  EXPECT_EQ(cells(1, 20, 80), pad(VT[txt::MATRIX_EXPLANATION_TITLE], 80));
  EXPECT_EQ(term.attrAt(1, 20), 0x71);
  EXPECT_EQ(term.attrAt(80, 20), 0x71);
  EXPECT_EQ(cells(1, 21, 80),
            pad(VT[txt::MATRIX_EXPLAIN_ENTRY] + VT[txt::MATRIX_EXPLAIN_ENTRY_END], 80));
  EXPECT_EQ(cells(1, 22, 80),
            pad(VT[txt::MATRIX_EXPLAIN_CLEAR] + VT[txt::MATRIX_EXPLAIN_CLEAR_END], 80));

  test::ResultsFixture f(3);
  f.b.SPELER[1].RESULT[2] = 2, f.b.SPELER[2].RESULT[1] = 0;
  recountGames(f.b, false);
  f.b.SPELER[1].KLEURVERH = 12;
  f.b.SPELER[2].KLEURVERH = -12;
  f.term.type(VT[txt::MATRIX_CLEAR_ALL].substr(0, 1)).type(VT[txt::YES_LETTER]);
  ASSERT_TRUE(f.run([&] { INVMATRIX(f.app); }));
  for (int p = 1; p <= MAXSPEL; ++p) {
    for (int q = 1; q <= MAXSPEL; ++q) ASSERT_EQ(f.b.SPELER[p].RESULT[q], RES_GEEN);
    EXPECT_EQ(f.b.SPELER[p].KLEURVERH, 0);
  }
  EXPECT_EQ(f.b.SPELER[1].WEDSTR, 0);
  EXPECT_EQ(f.b.SPELER[1].GEW, 0);
  EXPECT_EQ(f.b.AANTAL_SPELERS, 3);
  EXPECT_EQ(f.b.SPELER[2].NAAM.str(), name(2));
}

TEST_F(Matrix, ClearingAsksFirstAndOnlyYesClears) {
  // The question names the group; N, Esc, Enter and any other letter keep every result, the
  // colour histories and the counters, and Esc does not lead on to the exit question.
  for (const std::string answer : {"N", "\x1b", "\r", "x"}) {
    test::ResultsFixture f(3);
    f.b.SPELER[1].RESULT[2] = 2, f.b.SPELER[2].RESULT[1] = 0;
    recountGames(f.b, false);
    f.b.SPELER[1].KLEURVERH = 12;
    f.b.GESORTEERD = true;
    f.term.type(VT[txt::MATRIX_CLEAR_ALL].substr(0, 1)).type(answer);
    ASSERT_TRUE(f.run([&] { INVMATRIX(f.app); })) << answer;
    EXPECT_EQ(f.term.pending(), 0u) << answer;
    EXPECT_EQ(f.b.SPELER[1].RESULT[2], 2) << answer;
    EXPECT_EQ(f.b.SPELER[2].RESULT[1], 0) << answer;
    EXPECT_EQ(f.b.SPELER[1].KLEURVERH, 12) << answer;
    EXPECT_EQ(f.b.SPELER[1].GEW, 1) << answer;
    EXPECT_EQ(f.b.SPELER[2].WEDSTR, 1) << answer;
    EXPECT_TRUE(f.b.GESORTEERD) << answer;
    EXPECT_EQ(f.app.ui.io.INVOER.KODE, KODETYPE::NORM) << answer;
  }

  test::ResultsFixture asked(3);
  asked.term.type(VT[txt::MATRIX_CLEAR_ALL].substr(0, 1));
  ASSERT_FALSE(asked.run([&] { INVMATRIX(asked.app); }));
  const std::string q = VT[txt::CLEAR_RESULTS_OF] + asked.g.A.SUBKOMP[1].NAAM.str() +
                        VT[txt::CLEAR_RESULTS_END] + " (" + VT[txt::YES_LETTER] + "/" +
                        VT[txt::NO_LETTER] + ")? " + VT[txt::NO_LETTER];
  EXPECT_EQ(asked.cells(1, 25, q.size()), q);
}

}  // namespace
}  // namespace dam
