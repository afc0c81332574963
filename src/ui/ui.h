// The text-screen kit's own state and all it needs: console, operating system, the screen
// library's modes and editor records, the screen stack and the selection list.
#pragma once

#include "platform/os.h"
#include "ui/console/console.h"
#include "ui/iolib.h"
#include "ui/popup.h"
#include "ui/select_list.h"

namespace dam {

struct Ui {
  Console& con;
  platform::Os& os;
  IoLib io;
  Popup popup;
  SelectList sel;
  bool MOUSED = false;
  int HORIZ_SENSITIVITY = 1;

  Ui(Console& c, platform::Os& o) : con(c), os(o) {}
};

}  // namespace dam
