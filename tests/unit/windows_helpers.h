// Helpers of the window, list and picker tests: a fresh app on the standard screen, and reading
// back runs of cells from the shown screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

// n cells of the shown row y from column x, as UTF-8.
inline std::string cellsAt(const ScriptTerminal& term, int x, int y, int n) {
  const std::string row = term.row(y);
  std::size_t pos = 0;
  auto skip = [&] {
    if (pos >= row.size()) return;
    const unsigned char c = static_cast<unsigned char>(row[pos]);
    pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  };
  for (int i = 1; i < x; ++i) skip();
  const std::size_t start = pos;
  for (int i = 0; i < n; ++i) skip();
  return row.substr(start, pos - start);
}

// A TestApp whose screen library has started and whose screen is the standard one.
struct UiFixture : ::testing::Test {
  explicit UiFixture(int mode = 3) : t(mode) {
    initIolib(ui);
    VIDSTD(ui);
  }
  TestApp t;
  Ui& ui = t.app.ui;
  ScriptTerminal& term = t.term;
  Console& con = t.con;

  std::string at(int x, int y, int n) const { return cellsAt(term, x, y, n); }
  // Runs f, which is expected to wait for a key the script does not have: the screen it shows
  // while waiting is then on the terminal.
  template <typename F>
  void untilWaiting(F f) {
    EXPECT_THROW(f(), ScriptExhausted);
  }
  // Fills the screen with a recognisable pattern so that restoring it can be checked.
  void pattern() {
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x)
        con.putCell(x, y, static_cast<uint8_t>('a' + (x + y) % 26),
                    static_cast<uint8_t>(x % 7 + 1));
    con.GOTOXY(33, 7);
  }
};

}  // namespace dam::test
