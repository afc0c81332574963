#include "support/script_terminal.h"

#include <cstdio>

#include "base/cp437.h"

namespace dam {

ScriptTerminal& ScriptTerminal::type(std::string_view text) {
  for (char c : text) queue.push_back({InputEvent::chr(static_cast<uint8_t>(c)), false});
  return *this;
}

ScriptTerminal& ScriptTerminal::key(InputEvent e) {
  queue.push_back({e, false});
  return *this;
}

ScriptTerminal& ScriptTerminal::typeAhead(std::string_view text) {
  for (char c : text) queue.push_back({InputEvent::chr(static_cast<uint8_t>(c)), true});
  return *this;
}

void ScriptTerminal::show(const Cells& cells, int x, int y, bool cursorVisible) {
  shown = cells;
  curX = x;
  curY = y;
  curVisible = cursorVisible;
}

std::optional<InputEvent> ScriptTerminal::poll(int timeoutMs) {
  if (timeoutMs == 0) {
    // A look: a key typed ahead is there at once; a person's key only once the program keeps
    // looking, i.e. waits for it in a polling loop. A few looks in a row are discards of
    // type-ahead (an error window's, then the next field's), which must not take the key.
    if (!queue.empty() && queue.front().ahead) {
      looks = 0;
      auto e = queue.front().e;
      queue.pop_front();
      return e;
    }
    if (++looks < kWaitingLooks) return std::nullopt;
  }
  looks = 0;
  if (queue.empty()) throw ScriptExhausted();
  auto e = queue.front().e;
  queue.pop_front();
  return e;
}

std::string ScriptTerminal::row(int y) const {
  std::string s;
  for (int x = 1; x <= SCREEN_COLS; ++x)
    s += cp437ToUtf8(shown[(y - 1) * SCREEN_COLS + (x - 1)].ch);
  return s;
}

std::vector<std::string> ScriptTerminal::rows() const {
  std::vector<std::string> r;
  for (int y = 1; y <= SCREEN_ROWS; ++y) r.push_back(row(y));
  return r;
}

std::vector<std::string> ScriptTerminal::attrRows() const {
  std::vector<std::string> r;
  for (int y = 1; y <= SCREEN_ROWS; ++y) {
    std::string s;
    char buf[3];
    for (int x = 1; x <= SCREEN_COLS; ++x) {
      std::snprintf(buf, sizeof buf, "%02X", shown[(y - 1) * SCREEN_COLS + (x - 1)].attr);
      s += buf;
    }
    r.push_back(s);
  }
  return r;
}

}  // namespace dam
