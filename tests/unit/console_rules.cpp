// The console's text-mode rules, the scripted terminal's hand-over of keys, code page 437.
#include <gtest/gtest.h>

#include <string>

#include "support/script_terminal.h"
#include "ui/console/console.h"
#include "base/cp437.h"

namespace dam {
namespace {

struct Screen {
  ScriptTerminal term;
  Console con{term};
  // The text of row y as the console holds it (code page 437 bytes), and one cell.
  std::string text(int y) const {
    std::string s;
    for (int x = 1; x <= SCREEN_COLS; ++x) s += static_cast<char>(con.cell(x, y).ch);
    return s;
  }
  uint8_t attr(int x, int y) const { return con.cell(x, y).attr; }
};

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(ConsoleWriting, WrapsAfterColumn80) {
  Screen s;
  s.con.GOTOXY(79, 3);
  s.con.TEXTATTR = 0x1E;
  s.con.write("abc");
  EXPECT_EQ(s.text(3), blanks(78) + "ab");
  EXPECT_EQ(s.text(4), "c" + blanks(79));
  EXPECT_EQ(s.attr(1, 4), 0x1E);
  EXPECT_EQ(s.con.WHEREX(), 2);
  EXPECT_EQ(s.con.WHEREY(), 4);
}

TEST(ConsoleWriting, LineEndOnRow25ScrollsUp) {
  Screen s;
  s.con.GOTOXY(1, 1);
  s.con.write("top");
  s.con.GOTOXY(1, 2);
  s.con.write("second");
  s.con.GOTOXY(1, 25);
  s.con.write("last");
  s.con.TEXTATTR = 0x4F;
  s.con.writeln();
  EXPECT_EQ(s.text(1), "second" + blanks(74));  // "top" has gone off the screen
  EXPECT_EQ(s.text(24), "last" + blanks(76));
  EXPECT_EQ(s.text(25), blanks(80));
  EXPECT_EQ(s.attr(1, 25), 0x4F);  // the new row is blank in the current attribute
  EXPECT_EQ(s.con.WHEREX(), 1);
  EXPECT_EQ(s.con.WHEREY(), 25);

  // A line end above row 25 only moves down.
  s.con.GOTOXY(5, 10);
  s.con.writeln("x");
  EXPECT_EQ(s.con.WHEREX(), 1);
  EXPECT_EQ(s.con.WHEREY(), 11);
  EXPECT_EQ(s.text(1), "second" + blanks(74));
}

TEST(ConsoleWriting, WrapOnRow25ScrollsUp) {
  Screen s;
  s.con.GOTOXY(80, 25);
  s.con.write("Z");
  EXPECT_EQ(s.text(24), blanks(79) + "Z");
  EXPECT_EQ(s.text(25), blanks(80));
  EXPECT_EQ(s.con.WHEREX(), 1);
  EXPECT_EQ(s.con.WHEREY(), 25);
  // putCell writes the corner without scrolling.
  s.con.putCell(80, 25, 'Q', 0x70);
  EXPECT_EQ(s.text(24), blanks(79) + "Z");
  EXPECT_EQ(s.con.cell(80, 25), (Cell{'Q', 0x70}));
}

TEST(ConsoleWriting, BellBackspaceAndCarriageReturn) {
  Screen s;
  s.con.GOTOXY(10, 5);
  s.con.write("ab\a");
  EXPECT_EQ(s.term.bells(), 1);
  EXPECT_EQ(s.text(5), blanks(9) + "ab" + blanks(69));  // the bell leaves no mark
  EXPECT_EQ(s.con.WHEREX(), 12);
  s.con.write("\bX");
  EXPECT_EQ(s.text(5), blanks(9) + "aX" + blanks(69));
  s.con.write("\rY");
  EXPECT_EQ(s.text(5), "Y" + blanks(8) + "aX" + blanks(69));
  EXPECT_EQ(s.con.WHEREY(), 5);
}

TEST(ConsoleWriting, ClearScreenAndClearToEndOfLine) {
  Screen s;
  s.con.TEXTATTR = 0x1E;
  s.con.CLRSCR();
  EXPECT_EQ(s.con.WHEREX(), 1);
  EXPECT_EQ(s.con.WHEREY(), 1);
  for (int y : {1, 13, 25}) EXPECT_EQ(s.attr(80, y), 0x1E);

  s.con.GOTOXY(1, 7);
  s.con.write(std::string(80, '#'));  // wraps to (1,8)
  s.con.GOTOXY(30, 7);
  s.con.TEXTATTR = 0x71;
  s.con.CLREOL();
  EXPECT_EQ(s.text(7), std::string(29, '#') + blanks(51));
  EXPECT_EQ(s.attr(29, 7), 0x1E);
  EXPECT_EQ(s.attr(30, 7), 0x71);
  EXPECT_EQ(s.attr(80, 7), 0x71);
  EXPECT_EQ(s.con.WHEREX(), 30);
  EXPECT_EQ(s.con.WHEREY(), 7);
  EXPECT_EQ(s.text(8), blanks(80));  // the row below is untouched (blank since CLRSCR)
  EXPECT_EQ(s.attr(1, 8), 0x1E);
}

TEST(ConsoleWriting, GotoOutsideTheScreenIsIgnored) {
  Screen s;
  s.con.GOTOXY(12, 6);
  for (auto [x, y] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}}) {
    s.con.GOTOXY(x, y);
    EXPECT_EQ(s.con.WHEREX(), 12);
    EXPECT_EQ(s.con.WHEREY(), 6);
  }
}

TEST(ConsoleAttributes, TextColourAndBackgroundBits) {
  struct Case {
    uint8_t before;
    bool foreground;
    int k;
    uint8_t after;
  };
  const Case cases[] = {
      {0x1E, true, 4, 0x14},                            // foreground only
      {0x1E, true, 20, 0x94},                           // above 15: blink and K mod 16
      {0x9E, true, 14, 0x1E},                           // blink cleared again
      {0x1E, true, 31, 0x9F},  {0x1E, false, 7, 0x7E},  // background only
      {0x1E, false, 15, 0x7E},                          // "white" background is light grey
      {0x1E, false, 10, 0x2E},                          // 10 gives green
      {0x9E, false, 4, 0xCE},                           // blink kept
  };
  for (const auto& c : cases) {
    Screen s;
    s.con.TEXTATTR = c.before;
    if (c.foreground)
      s.con.TEXTCOLOR(c.k);
    else
      s.con.TEXTBACKGROUND(c.k);
    EXPECT_EQ(s.con.TEXTATTR, c.after)
        << std::hex << int(c.before) << (c.foreground ? " fg " : " bg ") << std::dec << c.k;
  }
  Screen s;
  s.con.TEXTATTR = 0x71;
  s.con.HIGHVIDEO();
  EXPECT_EQ(s.con.TEXTATTR, 0x79);
  s.con.LOWVIDEO();
  EXPECT_EQ(s.con.TEXTATTR, 0x71);
}

TEST(ConsoleKeys, ExtendedKeyReadsAsZeroThenScanCode) {
  Screen s;
  s.term.ext(72).type("a");
  EXPECT_EQ(s.con.READKEY(), 0);
  EXPECT_TRUE(s.con.KEYPRESSED());  // the scan code is still waiting
  EXPECT_EQ(s.con.READKEY(), 72);
  EXPECT_EQ(s.con.READKEY(), 'a');
  // A wait for an event after the 0 gets the rest of that key, not the key after it.
  s.term.ext(80).type("b");
  EXPECT_EQ(s.con.READKEY(), 0);
  EXPECT_EQ(s.con.pollEvent(250), InputEvent::ext(80));
  EXPECT_EQ(s.con.pollEvent(250), InputEvent::chr('b'));
}

TEST(ConsoleKeys, MouseActionsAreNotKeys) {
  Screen s;
  s.term.mouse(MOUSE_LEFT).type("k");
  EXPECT_EQ(s.con.READKEY(), 'k');
  s.term.mouse(MOUSE_DOWN);
  // A polling loop looking for a key takes the mouse action and finds no key in it.
  for (int i = 0; i < 100 && s.term.pending() > 0; ++i) EXPECT_FALSE(s.con.KEYPRESSED());
  EXPECT_EQ(s.term.pending(), 0u);
}

TEST(ScriptHandOver, KeysComeWhenTheProgramWaits) {
  Screen s;
  s.term.type("ab");
  // A look finds nothing: the person has not seen the screen yet; nor do two discards of
  // type-ahead one after the other.
  EXPECT_FALSE(s.con.KEYPRESSED());
  while (s.con.KEYPRESSED()) s.con.READKEY();
  while (s.con.KEYPRESSED()) s.con.READKEY();
  EXPECT_EQ(s.term.pending(), 2u);
  // A loop that keeps looking waits for a key: it is typed.
  int looks = 0;
  while (!s.con.KEYPRESSED()) ASSERT_LT(++looks, 100);
  EXPECT_TRUE(s.con.KEYPRESSED());  // looking again does not take it away
  EXPECT_EQ(s.con.READKEY(), 'a');
  // A read starts the count afresh.
  EXPECT_FALSE(s.con.KEYPRESSED());
  // A blocking read gets the key at once.
  EXPECT_EQ(s.con.READKEY(), 'b');
  EXPECT_THROW(s.con.READKEY(), ScriptExhausted);
}

TEST(ScriptHandOver, DiscardLoopsThrowAwayOnlyTypedAheadKeys) {
  Screen s;
  s.term.typeAhead("xy").type("J");
  while (s.con.KEYPRESSED()) s.con.READKEY();
  EXPECT_EQ(s.term.pending(), 1u);  // the key typed after seeing the screen survives
  EXPECT_EQ(s.con.READKEY(), 'J');
}

TEST(ScriptHandOver, ShowsTheScreenBeforeWaiting) {
  Screen s;
  s.con.GOTOXY(3, 4);
  s.con.write("hi");
  EXPECT_EQ(s.term.row(4), blanks(80)) << "cells go to the buffer first";
  s.term.type("q");
  EXPECT_EQ(s.con.READKEY(), 'q');
  EXPECT_EQ(s.term.row(4), "  hi" + blanks(76));
  EXPECT_EQ(s.term.cursorX(), 5);
  EXPECT_EQ(s.term.cursorY(), 4);
}

TEST(CodePage437, RoundTrips) {
  for (int c = 32; c < 256; ++c) {
    const auto u = cp437ToUnicode(static_cast<uint8_t>(c));
    EXPECT_EQ(unicodeToCp437(u), std::optional<uint8_t>(static_cast<uint8_t>(c))) << c;
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(one)), one) << c;
  }
  struct Known {
    uint8_t c;
    char32_t u;
  };
  for (auto k : {Known{0x82, U'é'}, Known{0x89, U'ë'}, Known{0xE1, U'ß'}, Known{0xCD, U'═'},
                 Known{0xC9, U'╔'}, Known{0xDD, U'▌'}, Known{0x9C, U'£'}, Known{0x7F, U'⌂'},
                 Known{0x01, U'☺'}, Known{0x00, U' '}})
    EXPECT_EQ(cp437ToUnicode(k.c), k.u) << int(k.c);
  EXPECT_EQ(unicodeToCp437(U'β'), std::optional<uint8_t>(0xE1));  // typed for the sharp s
  EXPECT_EQ(unicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(utf8ToCp437("caf\xc3\xa9 \xe2\x82\xac"), "caf\x82 ?");
  EXPECT_EQ(utf8ToCp437("\xc3"), "?");  // cut off
  EXPECT_EQ(utf8ToCp437("a\tb"), "a\tb");
}

}  // namespace
}  // namespace dam
