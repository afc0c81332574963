// The pull-down menu's state: the description of the current menu, the menu component's display
// settings and the last choice.
#pragma once

#include <cstdint>

#include "base/pascal.h"

namespace dam {

// The menu description: lines read from the first on. "\Title" starts a main item, the lines up
// to the next main item are its sub-items, and the line "\\" ends the description.
constexpr int MENULINES = 60;
using MENUDESC = Arr<PString<30>, 1, MENULINES>;

// How the menu component draws: bar position, frame style (1 single, 2 double, else none),
// colours, blanks between main titles, whether Esc in the bar leaves, whether the screen under
// the menu is put back on return.
struct MENUDISPLAY {
  uint8_t TOPX = 1;
  uint8_t TOPY = 1;
  uint8_t STYLE = 1;
  uint8_t SCREENNO = 1;
  uint8_t FCOL = 14;
  uint8_t BCOL = 1;
  uint8_t CCOL = 11;
  uint8_t MBCOL = 4;
  uint8_t HFCOL = 14;
  uint8_t HBCOL = 4;
  uint8_t BORCOL = 3;
  uint8_t GAP = 2;
  uint8_t ALLOWESC = 1;
  uint8_t REMOVEMENU = 1;
};

struct MenuState {
  MENUDESC THEMENU;
  MENUDISPLAY PM;
  uint8_t HOOFDKEUZE = 1;  // chosen main item, 0 = left with Esc
  uint8_t SUBKEUZE = 0;    // chosen sub-item, 0 = none
};

}  // namespace dam
