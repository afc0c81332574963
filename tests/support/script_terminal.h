// A terminal for tests: keys come from a queue the test fills, the screen is read back as text.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/console/terminal.h"

namespace dam {

// Thrown when the program waits for a key and the test has none left.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waits for a key and the script has none") {}
};

class ScriptTerminal : public Terminal {
 public:
  explicit ScriptTerminal(int mode = 3) : mode(mode) {}

  // Keys typed after the program shows its screen and waits: handed over at a blocking read or
  // once the program keeps looking with KEYPRESSED (several looks with no read between).
  ScriptTerminal& type(std::string_view text);  // characters as code page 437 bytes
  ScriptTerminal& key(InputEvent e);            // one event
  ScriptTerminal& ext(uint8_t scan) { return key(InputEvent::ext(scan)); }
  ScriptTerminal& enter() { return type("\r"); }
  ScriptTerminal& esc() { return type("\x1b"); }
  ScriptTerminal& fkey(int n) { return ext(static_cast<uint8_t>(58 + n)); }  // F1..F10
  ScriptTerminal& mouse(uint8_t code) { return key(InputEvent::mouse(code)); }
  // A left click on the cell (x, y).
  ScriptTerminal& click(int x, int y) {
    return key(InputEvent::mouse(MOUSE_LEFT, static_cast<uint8_t>(x), static_cast<uint8_t>(y)));
  }
  // Keys typed ahead: waiting before the program looks, so a discard throws them away.
  ScriptTerminal& typeAhead(std::string_view text);
  std::size_t pending() const { return queue.size(); }

  // The last shown screen: 25 rows of 80 characters (code page 437 as UTF-8) or attributes
  // (80 pairs of hex digits per row).
  std::vector<std::string> rows() const;
  std::string row(int y) const;  // 1-based
  std::vector<std::string> attrRows() const;
  uint8_t attrAt(int x, int y) const { return shown[(y - 1) * SCREEN_COLS + (x - 1)].attr; }
  int cursorX() const { return curX; }
  int cursorY() const { return curY; }
  bool cursorShown() const { return curVisible; }
  int bells() const { return bellCount; }

  void show(const Cells& cells, int x, int y, bool cursorVisible) override;
  std::optional<InputEvent> poll(int timeoutMs) override;
  void bell() override { ++bellCount; }
  int lastMode() const override { return mode; }
  bool hasMouse() const override { return mouseDriver; }
  void setMouse(bool present) { mouseDriver = present; }
  void suspend() override { ++suspends; }
  void resume() override {}
  int suspendCount() const { return suspends; }

 private:
  struct Item {
    InputEvent e;
    bool ahead;
  };
  std::deque<Item> queue;
  Cells shown{};
  int curX = 1, curY = 1;
  bool curVisible = true;
  int mode;
  bool mouseDriver = false;
  int bellCount = 0;
  int suspends = 0;
  int looks = 0;  // KEYPRESSED looks since the last read
  static constexpr int kWaitingLooks = 8;
};

}  // namespace dam
