// The stack of saved screens that windows and lists push before drawing and pop when they close.
#pragma once

#include <vector>

#include "ui/console/terminal.h"

namespace dam {

struct SCHERMRECTYPE {
  Cells SCHERM;
  int X = 1;
  int Y = 1;
};

struct Popup {
  std::vector<SCHERMRECTYPE> SCHERMPTR;  // the top of the stack is the back
};

}  // namespace dam
