// The text-screen kit's own state and all it needs: console, operating system, the screen
// library's modes and editor records, the screen stack and the selection list.
#pragma once

#include "platform/os.h"
#include "ui/console/console.h"
#include "ui/iolib.h"
#include "ui/popup.h"
#include "ui/select_list.h"
#include "ui/toolkit/getkey.h"
#include "ui/toolkit/toolkit.h"
#include "ui/ui_texts.h"

namespace dam {

struct Ui {
  Console& con;
  platform::Os& os;
  IoLib io;
  Popup popup;
  SelectList sel;
  Toolkit kit;  // the key reader and the pull-down menu work on the same console and clock
  UiTexts texts;
  bool printed = false;  // bytes went to the printer since the last printout was ended
  // Where the last printout went, for row 25 of the screen that follows it (the menu shows it
  // once, then it is cleared).
  std::string printedNote;

  Ui(Console& c, platform::Os& o) : con(c), os(o), kit(c, o) {}
};

// The screen kit reads its keys through the toolkit.
inline uint8_t GETKEY(Ui& ui) { return GETKEY(ui.kit); }
inline void GET_MOUSE_ACTION(Ui& ui, BUTTON& b, int& x, int& y) {
  GET_MOUSE_ACTION(ui.kit, b, x, y);
}

}  // namespace dam
