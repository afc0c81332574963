// App: the one context object of a run. Created by main (or by a test) and handed to every
// operation, which takes the narrowest part of it that it needs.
#pragma once

#include "data/texts.h"
#include "store/globals.h"
#include "ui/toolkit/menu_state.h"
#include "ui/ui.h"

namespace dam {

struct App {
  Ui ui;
  Texts VT;
  Globals g;
  MenuState menu;

  App(Console& con, platform::Os& os) : ui(con, os) {}
};

}  // namespace dam
