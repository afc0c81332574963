// App: the one context object of a run. Created by main (or by a test) and handed to every
// operation, which takes the narrowest part of it that it needs.
#pragma once

#include <functional>
#include <string>

#include "core/init.h"
#include "frame/heading.h"
#include "store/globals.h"
#include "texts/texts.h"
#include "ui/toolkit/menu_state.h"
#include "ui/ui.h"

namespace dam {

struct App {
  Ui ui;
  Texts VT;
  Globals g;
  MenuState menu;
  // Called after each save of a competition file that succeeded (publishing on save, set by
  // main from the environment): the competition's name and the settings switch LOTING in,
  // what failed out (empty when all went well), shown on the status row; the save stays done.
  std::function<std::string(platform::Os& os, const std::string& competition, bool loting)>
      afterSave;
  // While the files of one operation are held back to go in place together, afterSave waits
  // (PublishWhenInPlace, comp_files.h); `publishWanted` says a save of them asked for it.
  bool publishHeld = false, publishWanted = false;

  App(Console& con, platform::Os& os) : ui(con, os) {}
};

// The screen frame and the state of "no competition open", for the operations that hold the
// whole App; below app the same functions take only the parts they use.
inline void KOP(App& app, std::string_view title) { KOP(app.ui, app.VT, app.g, title); }
inline void SORTEREN(App& app) { SORTEREN(app.ui, app.g.B); }
inline void INITTOT(App& app) { INITTOT(app.ui, app.VT, app.g); }
inline void emptyState(App& app) { emptyState(app.g, app.VT); }

}  // namespace dam
