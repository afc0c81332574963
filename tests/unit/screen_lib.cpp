// The screen library: display modes, rules, bell, clearing, clock, key wait and the screen stack.
#include <gtest/gtest.h>

#include <string>

#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

// Reads the console's own cell buffer, one byte per cell, so line-drawing codes such as 0xCD
// compare as single characters and no flush is needed first. Columns count from 1 but the string
// from 0: substr(70, 8) is columns 71 to 78.
std::string rowText(const Console& con, int y) {
  std::string s;
  for (int x = 1; x <= SCREEN_COLS; ++x) s += static_cast<char>(con.cell(x, y).ch);
  return s;
}

// Gives every cell a known character and attribute, so a test can tell cells a routine wrote from
// cells it left alone.
void fillScreen(Console& con, char c, uint8_t attr) {
  for (int y = 1; y <= SCREEN_ROWS; ++y)
    for (int x = 1; x <= SCREEN_COLS; ++x) con.putCell(x, y, static_cast<uint8_t>(c), attr);
}

TEST(ScreenModes, InitFromTextMode) {
  test::TestApp colour(3);
  // Starts the flag at the wrong value, so the true below can only come from initIolib looking at
  // the text mode.
  colour.app.ui.io.COLOR = false;
  initIolib(colour.app.ui);
  EXPECT_TRUE(colour.app.ui.io.COLOR);
  EXPECT_EQ(colour.con.TEXTATTR, 0x1E);

  test::TestApp mono(7);
  initIolib(mono.app.ui);
  EXPECT_FALSE(mono.app.ui.io.COLOR);
  EXPECT_EQ(mono.con.TEXTATTR, 0x07);
  EXPECT_EQ(mono.app.ui.io.KLOKX, 71);
  EXPECT_EQ(mono.app.ui.io.KLOKY, 1);
}

// Each row sets the flags and attribute by hand, calls one routine and checks the new attribute
// and both flags. On colour the pair (inverse, high) gives 0x1E for neither, 0x1D for high, 0x71
// for inverse and 0x74 for both, except that INVIN gives 0x71 even with high on.
TEST(ScreenModes, AttributeAndFlagOfEachRoutine) {
  enum Routine { Invin, Invuit, Hvin, Hvuit };
  struct Case {
    bool color, inverse, high;
    uint8_t before;
    Routine r;
    uint8_t after;
  };
  const Case cases[] = {
      // Colour screen: the table's colours, chosen by the other flag.
      {true, false, false, 0x1E, Invin, 0x71},
      {true, false, true, 0x1D, Invin, 0x71},  // high on: still blue on grey, not red
      {true, true, false, 0x71, Invuit, 0x1E},
      {true, true, true, 0x74, Invuit, 0x1D},
      {true, false, false, 0x1E, Hvin, 0x1D},
      {true, true, false, 0x71, Hvin, 0x74},
      {true, false, true, 0x1D, Hvuit, 0x1E},
      {true, true, true, 0x74, Hvuit, 0x71},
      // Monochrome: fixed attributes for inverse, the intensity bit for high.
      {false, false, false, 0x07, Invin, 0x70},
      {false, false, true, 0x0F, Invin, 0x70},
      {false, true, false, 0x70, Invuit, 0x07},
      {false, true, true, 0x78, Invuit, 0x07},
      {false, false, false, 0x07, Hvin, 0x0F},
      {false, true, false, 0x70, Hvin, 0x78},
      {false, false, true, 0x0F, Hvuit, 0x07},
      {false, true, true, 0x78, Hvuit, 0x70},
      {false, false, true, 0xCF, Hvuit, 0xC7},  // only bit 3 changes
  };
  for (const auto& c : cases) {
    test::TestApp t(c.color ? 3 : 7);
    Ui& ui = t.app.ui;
    // initIolib is not called here; the flags come straight from the row, so combinations can be
    // set up without depending on the other routines.
    ui.io.COLOR = c.color;
    ui.io.INVERSE = c.inverse;
    ui.io.HOOGVIDEO = c.high;
    t.con.TEXTATTR = c.before;
    STR1 r;
    switch (c.r) {
      case Invin:
        r = INVIN(ui);
        break;
      case Invuit:
        r = INVUIT(ui);
        break;
      case Hvin:
        r = HVIN(ui);
        break;
      case Hvuit:
        r = HVUIT(ui);
        break;
    }
    const std::string what = "routine " + std::to_string(c.r) + " color " +
                             std::to_string(c.color) + " inv " + std::to_string(c.inverse) +
                             " high " + std::to_string(c.high);
    // The routines work through TEXTATTR and the flags; their empty result adds no characters
    // where it is written out.
    EXPECT_TRUE(r.empty()) << what;
    EXPECT_EQ(t.con.TEXTATTR, c.after) << what;
    // A routine may change only its own flag: INVIN and INVUIT leave HOOGVIDEO as it was, HVIN and
    // HVUIT leave INVERSE.
    EXPECT_EQ(ui.io.INVERSE, c.r == Invin ? true : c.r == Invuit ? false : c.inverse) << what;
    EXPECT_EQ(ui.io.HOOGVIDEO, c.r == Hvin ? true : c.r == Hvuit ? false : c.high) << what;
  }
}

TEST(ScreenModes, RestoreModeCallsInverseFirst) {
  // From normal mode, restoring inverse-high must give red on grey: the high routine has to see
  // the inverse flag already set.
  test::TestApp t;
  initIolib(t.app.ui);
  // INVIN gives 0x71, then HVIN sees INVERSE set and gives 0x74. The other way round HVIN would
  // give 0x1D and INVIN after it 0x71, losing the red.
  restoreMode(t.app.ui, true, true);
  EXPECT_EQ(t.con.TEXTATTR, 0x74);
  restoreMode(t.app.ui, false, true);
  EXPECT_EQ(t.con.TEXTATTR, 0x1D);
  restoreMode(t.app.ui, false, false);
  EXPECT_EQ(t.con.TEXTATTR, 0x1E);
  EXPECT_FALSE(t.app.ui.io.INVERSE);
  EXPECT_FALSE(t.app.ui.io.HOOGVIDEO);
}

TEST(ScreenModes, VidstdClearsInNormalMode) {
  for (int mode : {3, 7}) {
    test::TestApp t(mode);
    Ui& ui = t.app.ui;
    initIolib(ui);
    INVIN(ui);
    HVIN(ui);
    // The filling, the flags and the cursor all differ from the expected end state, so VIDSTD has
    // to reset the mode before it clears; clearing first would leave blanks in the inverse-high
    // attribute.
    fillScreen(t.con, 'x', 0x4F);
    t.con.GOTOXY(30, 10);
    VIDSTD(ui);
    const uint8_t attr = mode == 7 ? 0x07 : 0x1E;
    EXPECT_FALSE(ui.io.INVERSE);
    EXPECT_FALSE(ui.io.HOOGVIDEO);
    EXPECT_EQ(t.con.TEXTATTR, attr);
    EXPECT_EQ(t.con.WHEREX(), 1);
    EXPECT_EQ(t.con.WHEREY(), 1);
    for (int y : {1, 13, 25})
      for (int x : {1, 40, 80}) EXPECT_EQ(t.con.cell(x, y), (Cell{' ', attr})) << x << "," << y;
  }
}

TEST(ScreenOutput, StreepWritesTheRunOrNothing) {
  test::TestApp t;
  initIolib(t.app.ui);
  // A count of zero or less draws nothing. Narrowed to an unsigned byte, -1 would become 255 and
  // -300 would become 212, so the sign has to be tested on the full int.
  for (int n : {0, -1, -300}) {
    t.con.GOTOXY(5, 3);
    STREEP(t.app.ui, '\xCD', n);
    EXPECT_EQ(t.con.WHEREX(), 5) << n;
    EXPECT_EQ(rowText(t.con, 3), std::string(80, ' ')) << n;
  }
  // The cursor still stands at (5,3) from the loop, so four characters fill columns 5 to 8 and
  // leave it at 9.
  STREEP(t.app.ui, '\xCD', 4);
  EXPECT_EQ(rowText(t.con, 3), "    \xCD\xCD\xCD\xCD" + std::string(72, ' '));
  EXPECT_EQ(t.con.WHEREX(), 9);
  EXPECT_EQ(t.con.cell(8, 3).attr, 0x1E);
}

TEST(ScreenOutput, BeepSoundsWithoutMovingOrWriting) {
  test::TestApp t;
  t.con.GOTOXY(12, 7);
  // A character under the cursor shows up a bell that is written to the screen as a cell instead
  // of sounded.
  t.con.putCell(12, 7, 'a', 0x1E);
  BEEP(t.app.ui);
  EXPECT_EQ(t.term.bells(), 1);
  EXPECT_EQ(t.con.WHEREX(), 12);
  EXPECT_EQ(t.con.WHEREY(), 7);
  EXPECT_EQ(t.con.cell(12, 7), (Cell{'a', 0x1E}));
}

TEST(ScreenOutput, ClreoscClearsWholeRowsFromTheCursorRowDown) {
  struct Case {
    int x, y;
  };
  // From (40,12) columns 1 to 39 of row 12 must go too, (80,25) clears just the last row, and
  // (1,1) clears the whole screen.
  for (const Case c : {Case{40, 12}, Case{80, 25}, Case{1, 1}}) {
    test::TestApp t;
    initIolib(t.app.ui);
    fillScreen(t.con, 'x', 0x4F);
    t.con.GOTOXY(c.x, c.y);
    CLREOSC(t.app.ui);
    EXPECT_EQ(t.con.WHEREX(), c.x);
    EXPECT_EQ(t.con.WHEREY(), c.y);
    for (int y = 1; y <= SCREEN_ROWS; ++y) {
      const bool cleared = y >= c.y;
      EXPECT_EQ(rowText(t.con, y), std::string(80, cleared ? ' ' : 'x')) << "row " << y;
      EXPECT_EQ(t.con.cell(1, y).attr, cleared ? 0x1E : 0x4F) << "row " << y;
    }
  }
}

TEST(ScreenClock, WritesTimeInInverseAndRestoresCursorAndMode) {
  struct Case {
    int mode;
    bool inverse, high;
    uint8_t inverseAttr, afterAttr;
  };
  const Case cases[] = {
      {3, false, false, 0x71, 0x1E}, {3, false, true, 0x71, 0x1D}, {3, true, true, 0x71, 0x74},
      {7, false, false, 0x70, 0x07}, {7, true, false, 0x70, 0x70}, {7, true, true, 0x70, 0x78},
  };
  for (const auto& c : cases) {
    test::TestApp t(c.mode);
    Ui& ui = t.app.ui;
    initIolib(ui);
    ui.io.INVERSE = c.inverse;
    ui.io.HOOGVIDEO = c.high;
    // KLOK does not put this attribute back. It rebuilds TEXTATTR from the two flags, for example
    // 0x1D on colour with high on, so a caller with its own window colour must set it again after
    // the clock has run.
    t.con.TEXTATTR = 0x4F;  // some window colour set by the caller
    t.con.GOTOXY(10, 5);
    KLOK(ui);
    // The hour is padded with a space, minutes and seconds with a zero, so the clock is eight
    // columns wide at any time of day.
    EXPECT_EQ(rowText(t.con, 1).substr(70, 8), " 9:05:07");
    for (int x = 71; x <= 78; ++x) EXPECT_EQ(t.con.cell(x, 1).attr, c.inverseAttr) << x;
    // The neighbours on both sides keep their attribute: the inverse stretch is exactly columns 71
    // to 78.
    EXPECT_EQ(t.con.cell(70, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(t.con.cell(79, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(t.con.WHEREX(), 10);
    EXPECT_EQ(t.con.WHEREY(), 5);
    EXPECT_EQ(t.con.TEXTATTR, c.afterAttr) << "mode " << c.mode;
    EXPECT_EQ(ui.io.INVERSE, c.inverse);
    EXPECT_EQ(ui.io.HOOGVIDEO, c.high);
  }
}

TEST(ScreenClock, TwoDigitHourAndOtherPlace) {
  test::TestApp t;
  initIolib(t.app.ui);
  t.os.clock.hour = 23;
  t.os.clock.minute = 0;
  t.os.clock.second = 59;
  t.app.ui.io.KLOKX = 5;
  t.app.ui.io.KLOKY = 20;
  KLOK(t.app.ui);
  EXPECT_EQ(rowText(t.con, 20).substr(4, 8), "23:00:59");
  EXPECT_EQ(rowText(t.con, 1), std::string(80, ' '));
}

TEST(ScreenKeyWait, UpperCasesAndSwallowsOtherKeys) {
  test::TestApp t;
  initIolib(t.app.ui);
  // The first call drops x, q, 1, Enter and both halves of the extended key (0, then 59), and
  // takes j as J.
  t.term.type("xq1\r").ext(59).type("j").type("n");
  EXPECT_EQ(INTOETS(t.app.ui, KARSET::of("JN")), 'J');
  EXPECT_EQ(t.term.pending(), 1u);  // "n" is still waiting
  EXPECT_EQ(t.term.bells(), 0);
  EXPECT_EQ(rowText(t.con, 1).substr(70, 8), " 9:05:07");  // the clock ran while waiting
  EXPECT_EQ(INTOETS(t.app.ui, KARSET::of("JN")), 'N');
}

TEST(ScreenKeyWait, ExtendedKeyIsTestedAsZeroThenScanCode) {
  {
    // Cursor up is 0 then 72, and 72 is "H": a set holding "H" takes the scan code.
    test::TestApp t;
    t.term.ext(72);
    EXPECT_EQ(INTOETS(t.app.ui, KARSET::of("H")), 'H');
    EXPECT_EQ(t.term.pending(), 0u);
  }
  {
    // A set holding 0 returns at the 0; the scan code is the next key read.
    test::TestApp t;
    t.term.ext(59);
    EXPECT_EQ(INTOETS(t.app.ui, KARSET{0}), '\0');
    // The caller must read this second half itself; otherwise the next key wait sees 59 as an
    // ordinary character.
    EXPECT_EQ(t.con.READKEY(), 59);
  }
  {
    // Enter only.
    test::TestApp t;
    t.term.type("a ").enter();
    EXPECT_EQ(INTOETS(t.app.ui, KARSET{13}), '\r');
  }
}

// The key is upper-cased before it is looked up, so j and J both arrive as J and miss a set
// holding only j. Both are swallowed and the script runs out; sets must hold capitals.
TEST(ScreenKeyWait, LowerCaseSetNeverMatches) {
  test::TestApp t;
  t.term.type("jJ");
  EXPECT_THROW(INTOETS(t.app.ui, KARSET::of("j")), ScriptExhausted);
}

TEST(ScreenStack, RestoreOfEmptyStackChangesNothing) {
  test::TestApp t;
  fillScreen(t.con, 'q', 0x2A);
  t.con.GOTOXY(7, 9);
  // The copy is compared as a whole, so a restore without a stored screen may not touch one
  // character or attribute.
  const Cells before = t.con.screen();
  RESTORESCREEN(t.app.ui);
  EXPECT_EQ(t.con.screen(), before);
  EXPECT_EQ(t.con.WHEREX(), 7);
  EXPECT_EQ(t.con.WHEREY(), 9);
  EXPECT_TRUE(t.app.ui.popup.SCHERMPTR.empty());
}

TEST(ScreenStack, NestedWindowsRestoreInReverseOrder) {
  test::TestApp t;
  Ui& ui = t.app.ui;
  initIolib(ui);
  fillScreen(t.con, 'a', 0x1E);
  t.con.GOTOXY(3, 4);
  // Each copy is taken just before its STORESCREEN, so it holds what the matching restore has to
  // bring back, together with the cursor position at that moment.
  const Cells first = t.con.screen();
  STORESCREEN(ui);

  t.con.TEXTATTR = 0x4F;
  t.con.GOTOXY(10, 10);
  t.con.write("window one");
  const Cells second = t.con.screen();
  STORESCREEN(ui);

  t.con.GOTOXY(12, 11);
  t.con.write("window two");
  t.con.GOTOXY(50, 20);
  ASSERT_EQ(ui.popup.SCHERMPTR.size(), 2u);

  RESTORESCREEN(ui);
  EXPECT_EQ(t.con.screen(), second);
  // The ten characters started at column 10, so the cursor was stored at column 20, not at the
  // (50,20) it was moved to later.
  EXPECT_EQ(t.con.WHEREX(), 20);  // right after "window one"
  EXPECT_EQ(t.con.WHEREY(), 10);
  EXPECT_EQ(t.con.TEXTATTR, 0x4F);  // attribute and flags are the caller's business
  EXPECT_FALSE(ui.io.INVERSE);

  RESTORESCREEN(ui);
  EXPECT_EQ(t.con.screen(), first);
  EXPECT_EQ(t.con.WHEREX(), 3);
  EXPECT_EQ(t.con.WHEREY(), 4);
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());

  // What the terminal shows after the next flush is the restored screen.
  t.con.flush();
  // Row 10 held "window one" from column 10 on; a restore that changed the buffer without the
  // change reaching the terminal would leave that text or its 0x4F showing.
  EXPECT_EQ(t.term.row(10), std::string(80, 'a'));
  EXPECT_EQ(t.term.attrAt(10, 10), 0x1E);
}

}  // namespace
}  // namespace dam
