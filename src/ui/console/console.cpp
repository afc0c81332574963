/*
 * Keeps the text screen as an array of cells in memory and sends it whole to the terminal. Writing
 * changes the cells, the cursor and nothing on the terminal until a flush, which waiting for input
 * does by itself. The cursor stays within the screen at all times, and the cell index relies on
 * that. Keys pass through two small queues, so that looking ahead and two-part keys lose nothing.
 */
#include "ui/console/console.h"

namespace dam {

Console::Console(Terminal& t) : term(t) {
  for (auto& c : cells) c = Cell{' ', 0x07};
}

void Console::GOTOXY(int x, int y) {
  if (x < 1 || x > SCREEN_COLS || y < 1 || y > SCREEN_ROWS) return;  // as the text mode does
  curX = x;
  curY = y;
}

void Console::CLRSCR() {
  for (auto& c : cells) c = Cell{' ', TEXTATTR};
  curX = curY = 1;
}

void Console::CLREOL() {
  for (int x = curX; x <= SCREEN_COLS; ++x) cells[idx(x, curY)] = Cell{' ', TEXTATTR};
}

// Colours above 15 mean blinking, and the background bits stay: with TEXTATTR 0x17, k = 20 gives
// 0x10 | 0x04 | 0x80 = 0x94.
void Console::TEXTCOLOR(int k) {
  uint8_t fg = static_cast<uint8_t>(k & 0x0F);
  uint8_t blink = (k > 15) ? 0x80 : 0x00;
  TEXTATTR = static_cast<uint8_t>((TEXTATTR & 0x70) | fg | blink);
}

void Console::TEXTBACKGROUND(int k) {
  TEXTATTR = static_cast<uint8_t>((TEXTATTR & 0x8F) | ((k & 0x07) << 4));
}

void Console::scrollUp() {
  // Goes from the top down, so each row is copied before it is overwritten.
  for (int y = 1; y < SCREEN_ROWS; ++y)
    for (int x = 1; x <= SCREEN_COLS; ++x) cells[idx(x, y)] = cells[idx(x, y + 1)];
  for (int x = 1; x <= SCREEN_COLS; ++x) cells[idx(x, SCREEN_ROWS)] = Cell{' ', TEXTATTR};
}

void Console::lineFeed() {
  if (curY == SCREEN_ROWS)
    scrollUp();
  else
    ++curY;
}

void Console::write(std::string_view s) {
  for (char sc : s) {
    uint8_t c = static_cast<uint8_t>(sc);
    switch (c) {
      case 7:
        term.bell();
        break;
      case 8:
        if (curX > 1) --curX;
        break;
      case 10:
        // Keeps the column; going to the start of the next row takes 13 as well, as writeln sends.
        lineFeed();
        break;
      case 13:
        curX = 1;
        break;
      default:
        cells[idx(curX, curY)] = Cell{c, TEXTATTR};
        // Wraps at once after column 80, so a character written at the last cell of row 25 scrolls
        // the screen. putCell can fill that cell without scrolling.
        if (++curX > SCREEN_COLS) {
          curX = 1;
          lineFeed();
        }
    }
  }
}

void Console::writeInRow(std::string_view s) {
  for (char sc : s) {
    cells[idx(curX, curY)] = Cell{static_cast<uint8_t>(sc), TEXTATTR};
    if (curX == SCREEN_COLS) break;
    ++curX;
  }
}

void Console::putCell(int x, int y, uint8_t ch, uint8_t attr) {
  if (x < 1 || x > SCREEN_COLS || y < 1 || y > SCREEN_ROWS) return;
  cells[idx(x, y)] = Cell{ch, attr};
}

void Console::flush() {
  term.show(cells, curX, curY, cursorVisible);
  lastFlush = std::chrono::steady_clock::now();
}

void Console::flushSoon() {
  // A call that comes too early draws nothing and schedules nothing; the change appears with the
  // next flush.
  if (std::chrono::steady_clock::now() - lastFlush >= std::chrono::milliseconds(50)) flush();
}

std::optional<InputEvent> Console::pollEvent(int timeoutMs) {
  // The order matters: a scan code left by READKEY is older than any event in peeked.
  if (!pendingScan.empty()) {  // READKEY gave the 0 of an extended key: the rest is that key
    InputEvent e = InputEvent::ext(pendingScan.front());
    pendingScan.pop_front();
    return e;
  }
  if (!peeked.empty()) {
    InputEvent e = peeked.front();
    peeked.pop_front();
    return e;
  }
  flush();
  return term.poll(timeoutMs);
}

bool Console::KEYPRESSED() {
  if (!pendingScan.empty() || !peeked.empty()) return true;
  flush();
  auto e = term.poll(0);
  // The mouse event has already been taken from the terminal and is dropped here.
  if (!e || e->kind == InputEvent::Kind::Mouse) return false;  // the keyboard only
  peeked.push_back(*e);
  return true;
}

// An extended key takes two calls: the first returns 0 and queues the scan code, the second
// returns it without touching the terminal.
uint8_t Console::READKEY() {
  if (!pendingScan.empty()) {
    uint8_t s = pendingScan.front();
    pendingScan.pop_front();
    return s;
  }
  for (;;) {
    auto e = pollEvent(-1);
    if (!e) continue;
    switch (e->kind) {
      case InputEvent::Kind::Char:
        return e->code;
      case InputEvent::Kind::Extended:
        pendingScan.push_back(e->code);
        return 0;
      case InputEvent::Kind::Mouse:
        break;  // READKEY reads the keyboard only; the key reader handles the mouse
    }
  }
}

}  // namespace dam
