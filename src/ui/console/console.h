// The 80x25 text console: cells of code page 437 character and PC attribute, a cursor, the
// current attribute TEXTATTR, and the keyboard. Drawn on a Terminal backend.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string_view>

#include "ui/console/terminal.h"

namespace dam {

class Console {
 public:
  explicit Console(Terminal& term);

  // Cursor and attribute.
  void GOTOXY(int x, int y);
  int WHEREX() const { return curX; }
  int WHEREY() const { return curY; }
  void CLRSCR();
  void CLREOL();
  void TEXTCOLOR(int k);
  void TEXTBACKGROUND(int k);
  void HIGHVIDEO() { TEXTATTR |= 0x08; }
  void LOWVIDEO() { TEXTATTR &= static_cast<uint8_t>(~0x08); }
  uint8_t TEXTATTR = 0x07;
  int LASTMODE() const { return term.lastMode(); }

  // Text-mode writing: wrap after column 80, a line end or wrap on row 25 scrolls the screen
  // up, character 7 sounds the bell, 13 goes to column 1, 10 to the next row, 8 one back.
  void write(std::string_view s);
  void write(char c) { write(std::string_view(&c, 1)); }
  void writeln(std::string_view s = {}) {
    write(s);
    write("\r\n");
  }
  // Writes the rest of the cursor's row, for the fixed rows of the screen's frame: characters
  // that would pass column 80 are left out instead of going on to the next row, and the cursor
  // stays on the row (after the last character, or on column 80). Control characters are
  // written as the symbols they show as.
  void writeInRow(std::string_view s);
  // Puts one cell without moving the cursor or interpreting control characters.
  void putCell(int x, int y, uint8_t ch, uint8_t attr);
  Cell cell(int x, int y) const { return cells[idx(x, y)]; }

  // Keyboard.
  bool KEYPRESSED();
  uint8_t READKEY();  // extended keys as 0 followed by the scan code
  // Next event within timeoutMs (negative: wait without limit), after showing the screen.
  std::optional<InputEvent> pollEvent(int timeoutMs);

  // Whole-screen copy for the screen stack.
  const Cells& screen() const { return cells; }
  void setScreen(const Cells& c) { cells = c; }

  void setCursorVisible(bool v) { cursorVisible = v; }
  bool isCursorVisible() const { return cursorVisible; }

  // Sends the screen to the terminal now; flushSoon does so at most about 20 times a second,
  // for long work that never waits for a key.
  void flush();
  void flushSoon();
  void bell() { term.bell(); }
  Terminal& terminal() { return term; }

 private:
  static int idx(int x, int y) { return (y - 1) * SCREEN_COLS + (x - 1); }
  void scrollUp();
  void lineFeed();

  Terminal& term;
  Cells cells;
  int curX = 1, curY = 1;
  bool cursorVisible = true;
  std::deque<uint8_t> pendingScan;  // the scan code behind a 0 read from READKEY
  std::deque<InputEvent> peeked;    // an event seen by KEYPRESSED but not yet read
  std::chrono::steady_clock::time_point lastFlush{};
};

}  // namespace dam
