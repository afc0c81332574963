// The key reader: waits for a key or mouse action in short steps and keeps the clock in the top
// right corner current meanwhile.
#include "ui/toolkit/getkey.h"

#include <cstdio>

namespace dam {
namespace {

constexpr int kWaitMs = 250;  // one wait between two clock updates
constexpr int kClockX = 71;
constexpr int kClockY = 1;

bool monochrome(const Toolkit& kit) { return kit.con.LASTMODE() == 7; }

// The clock as the key reader draws it: " 9:05:07" in the inverse attribute; the attribute is
// the normal one afterwards.
void drawClock(Toolkit& kit) {
  Console& con = kit.con;
  con.TEXTATTR = monochrome(kit) ? 0x70 : 0x71;
  writeClock(kit, kClockX, kClockY);
  con.TEXTATTR = monochrome(kit) ? 0x07 : 0x1E;
}

// The help window of the screen that waits for the key; F1 inside it is an ordinary key.
void showHelp(Toolkit& kit, HelpTopic topic) {
  const ToolkitScope<bool, &Toolkit::helpOpen> open(kit, true);
  kit.help(topic);
}

// The code of the next key or mouse action, F1 aside while a help hook is set.
uint8_t readCode(Toolkit& kit) {
  for (;;) {
    drawClock(kit);
    auto e = kit.con.pollEvent(kWaitMs);
    if (!e) continue;
    switch (e->kind) {
      case InputEvent::Kind::Char:
        return e->code;
      case InputEvent::Kind::Extended:
        if (e->code >= 128) continue;  // no code of its own: dropped
        if (e->code == scan::F1 && kit.help && !kit.helpOpen && kit.helpTopic != HelpTopic::None) {
          showHelp(kit, kit.helpTopic);
          continue;
        }
        return key::extended(e->code);
      case InputEvent::Kind::Mouse:
        if (!kit.MOUSED) continue;
        kit.MOUSEX = e->x;
        kit.MOUSEY = e->y;
        return e->code;
    }
  }
}

}  // namespace

std::string clockText(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return std::string(text, 8);
}

void writeClock(Toolkit& kit, int x, int y) {
  Console& con = kit.con;
  const std::string text = clockText(kit.os.now());
  const int oldX = con.WHEREX(), oldY = con.WHEREY();
  const bool visible = con.isCursorVisible();
  con.setCursorVisible(false);
  con.GOTOXY(x, y);
  con.write(text);
  con.GOTOXY(oldX, oldY);
  con.setCursorVisible(visible);
}

void showHelpOf(Toolkit& kit, HelpTopic topic) {
  if (kit.help && !kit.helpOpen && topic != HelpTopic::None) showHelp(kit, topic);
}

uint8_t GETKEY(Toolkit& kit) {
  const uint8_t k = readCode(kit);
  kit.LASTKEY = k;
  return k;
}

// The terminal reports whole clicks, so by the time a code has been returned the button is up
// again; the pointer counts as standing on the centre cell, where the reader puts it.
void GET_MOUSE_ACTION(Toolkit& kit, BUTTON& b, int& x, int& y) {
  (void)kit;
  b = BUTTON::NOB;
  x = 39;
  y = 12;
}

}  // namespace dam
