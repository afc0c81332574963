// The screen library: the four display modes and their colour schemes, the clock, waiting for a
// key out of a set, rules, the bell, clearing the lower screen, and the stack of saved screens.
#include "ui/screen.h"

#include <string>

#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

// The attributes of the colour scheme.
constexpr uint8_t kNormal = 0x1E;       // yellow on blue
constexpr uint8_t kHigh = 0x1D;         // light magenta on blue
constexpr uint8_t kInverse = 0x71;      // blue on light grey
constexpr uint8_t kInverseHigh = 0x74;  // red on light grey
// The attributes of the monochrome scheme.
constexpr uint8_t kMonoNormal = 0x07;
constexpr uint8_t kMonoInverse = 0x70;
constexpr uint8_t kIntensity = 0x08;

// Between two looks at the keyboard while waiting in INTOETS.
constexpr int kPollPauseMs = 20;

}  // namespace

void initIolib(Ui& ui) {
  IoLib& io = ui.io;
  io.COLOR = ui.con.LASTMODE() != 7;
  io.INVERSE = false;
  io.HOOGVIDEO = false;
  io.KLOKX = 71;
  io.KLOKY = 1;
  io.SHOWCURSOR = true;
  io.SHOW_EERSTE = true;
  if (io.COLOR) ui.con.TEXTATTR = kNormal;
}

void initPopup(Ui& ui) { ui.popup.SCHERMPTR.clear(); }

STR1 INVIN(Ui& ui) {
  ui.con.TEXTATTR = ui.io.COLOR ? kInverse : kMonoInverse;
  ui.io.INVERSE = true;
  return {};
}

STR1 INVUIT(Ui& ui) {
  if (ui.io.COLOR)
    ui.con.TEXTATTR = ui.io.HOOGVIDEO ? kHigh : kNormal;
  else
    ui.con.TEXTATTR = kMonoNormal;
  ui.io.INVERSE = false;
  return {};
}

STR1 HVIN(Ui& ui) {
  if (ui.io.COLOR)
    ui.con.TEXTATTR = ui.io.INVERSE ? kInverseHigh : kHigh;
  else
    ui.con.TEXTATTR |= kIntensity;
  ui.io.HOOGVIDEO = true;
  return {};
}

STR1 HVUIT(Ui& ui) {
  if (ui.io.COLOR)
    ui.con.TEXTATTR = ui.io.INVERSE ? kInverse : kNormal;
  else
    ui.con.TEXTATTR &= static_cast<uint8_t>(~kIntensity);
  ui.io.HOOGVIDEO = false;
  return {};
}

void VIDSTD(Ui& ui) {
  ui.con.write(HVUIT(ui) + INVUIT(ui));
  if (ui.io.COLOR) ui.con.TEXTATTR = kNormal;
  ui.con.CLRSCR();
}

void restoreMode(Ui& ui, bool inverse, bool high) {
  if (inverse)
    INVIN(ui);
  else
    INVUIT(ui);
  if (high)
    HVIN(ui);
  else
    HVUIT(ui);
}

void STREEP(Ui& ui, char c, int n) {
  if (n <= 0) return;
  ui.con.write(std::string(static_cast<std::size_t>(n), c));
}

void BEEP(Ui& ui) { ui.con.write('\a'); }

void CLREOSC(Ui& ui) {
  Console& con = ui.con;
  const int x = con.WHEREX(), y = con.WHEREY();
  for (int row = y; row <= SCREEN_ROWS; ++row) {
    con.GOTOXY(1, row);
    con.CLREOL();
  }
  con.GOTOXY(x, y);
}

void writeAt(Console& con, int x, int y, std::string_view s) {
  con.GOTOXY(x, y);
  con.write(s);
}

void KLOK(Ui& ui) {
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;
  INVIN(ui);
  writeClock(ui.kit, ui.io.KLOKX, ui.io.KLOKY);
  restoreMode(ui, inverse, high);
}

char INTOETS(Ui& ui, const KARSET& set) {
  for (;;) {
    KLOK(ui);
    if (ui.con.KEYPRESSED()) {
      // An extended key comes as 0 and then its scan code; each is tested on its own.
      const uint8_t c = upcase(ui.con.READKEY());
      if (set.has(c)) return static_cast<char>(c);
    } else {
      ui.os.sleepMs(kPollPauseMs);
    }
  }
}

void STORESCREEN(Ui& ui) {
  ui.popup.SCHERMPTR.push_back(SCHERMRECTYPE{ui.con.screen(), ui.con.WHEREX(), ui.con.WHEREY()});
}

void RESTORESCREEN(Ui& ui) {
  auto& stack = ui.popup.SCHERMPTR;
  if (stack.empty()) return;
  const SCHERMRECTYPE& top = stack.back();
  ui.con.setScreen(top.SCHERM);
  ui.con.GOTOXY(top.X, top.Y);
  stack.pop_back();
}

}  // namespace dam
