// A competition CLUB with its group 1 "Groep A" loaded on the scripted console: the base of the
// fixtures of the result entry and pairing dialogue tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/init.h"
#include "support/script_terminal.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

struct ClubFixture {
  TestApp t;
  App& app = t.app;
  Globals& g = app.g;
  DAMKOMP60& b = g.B;
  ScriptTerminal& term = t.term;
  const Texts& VT = app.VT;

  // The language texts loaded, the screen library started, an initialised group 1 loaded and
  // no players yet.
  ClubFixture() {
    t.loadTexts();
    initIolib(app.ui);
    initPopup(app.ui);
    emptyState(app);
    bool pasvor = true;
    INIT(b, pasvor);
    g.A.NAAM_VELDORAN = "CLUB";
    addSub(1, "Groep A");
    g.SUBNR = 1;
  }

  void addSub(int nr, const std::string& name) {
    g.A.SUBKOMP[nr].NAAM = name;
    g.A.SUBKOMP[nr].INGEBRUIK = true;
    ++g.A.AANTAL_VELDORANS;
  }

  // Players "Speler 1" .. "Speler n", names padded to 20 as name entry stores them, codes
  // "a1", "a2", ... that no typed number matches.
  void setPlayers(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].NAAM = name(p);
      b.SPELER[p].KORT = "a" + std::to_string(p % 10);
    }
  }
  static std::string name(int p) {
    std::string s = "Speler " + std::to_string(p);
    s.resize(20, ' ');
    return s;
  }

  // Runs an operation; false when it waited for a key the script did not have.
  bool run(const std::function<void()>& op) {
    try {
      op();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // n cells of row y from column x, as code page 437 bytes.
  std::string cells(int x, int y, std::size_t n) const {
    std::string r;
    for (std::size_t i = 0; i < n; ++i)
      r += static_cast<char>(t.con.cell(x + static_cast<int>(i), y).ch);
    return r;
  }
};

}  // namespace dam::test
