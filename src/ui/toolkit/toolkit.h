// What the text-screen toolkit works on: the console it draws on and reads from, the operating
// system's clock, and its mouse flags.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/os.h"
#include "ui/console/console.h"

namespace dam {

// The kinds of screen that have a help window of their own.
enum class HelpTopic : uint8_t {
  None,
  Menu,
  Field,
  List,
  ResultEntry,
  ScheduleEditor,
  CrossTable,
  Matrix,
};

struct Toolkit {
  Console& con;
  platform::Os& os;
  bool MOUSED = false;        // a mouse is present
  int HORIZ_SENSITIVITY = 1;  // cells of sideways movement before a left or right code
  // The cell of the last mouse action the key reader returned; 0 when the terminal did not tell.
  int MOUSEX = 0, MOUSEY = 0;
  uint8_t LASTKEY = 0;  // the last code the key reader returned

  // F1: the key reader calls `help` (when set and no help window is open already) for the
  // screen kind in `helpTopic`, then waits for the next key as if F1 had not been pressed.
  // Outside every screen kind (a window waiting for any key) F1 is an ordinary key.
  std::function<void(HelpTopic)> help;
  HelpTopic helpTopic = HelpTopic::None;
  // The first language text of the help of what is asked now (a question, a line of a list, a
  // field): its title, then its lines. 0: the help of the screen kind.
  int helpText = 0;
  bool helpOpen = false;

  Toolkit(Console& c, platform::Os& o) : con(c), os(o) {}
};

// One setting of the toolkit given a value while this object lives; the value before comes back
// at the end.
template <class T, T Toolkit::*Setting>
class ToolkitScope {
 public:
  ToolkitScope(Toolkit& kit, T value) : kit(kit), saved(kit.*Setting) { kit.*Setting = value; }
  ~ToolkitScope() { kit.*Setting = saved; }
  ToolkitScope(const ToolkitScope&) = delete;
  ToolkitScope& operator=(const ToolkitScope&) = delete;

 private:
  Toolkit& kit;
  T saved;
};

// The help F1 shows while this object lives: that of what is asked (a language text number, see
// Toolkit::helpText).
using HelpTextScope = ToolkitScope<int, &Toolkit::helpText>;

// The screen kind whose keys F1 explains while this object lives. A field keeps the kind of the
// screen it belongs to (`onlyWhenNone`).
class HelpScope : public ToolkitScope<HelpTopic, &Toolkit::helpTopic> {
 public:
  HelpScope(Toolkit& kit, HelpTopic topic, bool onlyWhenNone = false)
      : ToolkitScope(kit, onlyWhenNone && kit.helpTopic != HelpTopic::None ? kit.helpTopic : topic) {}
};

}  // namespace dam
