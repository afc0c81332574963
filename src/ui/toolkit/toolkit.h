// What the text-screen toolkit works on: the console it draws on and reads from, the operating
// system's clock, and its mouse flags.
#pragma once

#include "platform/os.h"
#include "ui/console/console.h"

namespace dam {

struct Toolkit {
  Console& con;
  platform::Os& os;
  bool MOUSED = false;        // a mouse is present
  int HORIZ_SENSITIVITY = 1;  // cells of sideways movement before a left or right code

  Toolkit(Console& c, platform::Os& o) : con(c), os(o) {}
};

}  // namespace dam
