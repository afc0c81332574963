// A fresh program state on the scripted console with the build's language texts, and helpers to
// lay competition files on disk and read them back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/init.h"
#include "store/codec.h"
#include "support/script_terminal.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

using Bytes = std::vector<uint8_t>;

struct AdminFixture {
  TestApp t;
  App& app = t.app;
  Globals& g = app.g;
  ScriptTerminal& term = t.term;
  const Texts& VT = app.VT;

  AdminFixture() {
    t.loadTexts();
    initIolib(app.ui);
    emptyState(app);
    bool pasvor = true;
    INIT(g.B, pasvor);
  }

  // Runs one operation; false when it waited for a key the script did not have.
  bool run(const std::function<void()>& op) {
    try {
      op();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  std::string path(const std::string& name) const { return t.path(name); }
  void put(const std::string& name, const Bytes& bytes) { t.put(name, bytes); }
  Bytes get(const std::string& name) const { return t.get(name); }
  bool onDisk(const std::string& name) const { return t.onDisk(name); }
  std::size_t filesOnDisk() const { return t.filesOnDisk(); }

  // The screen as the terminal last showed it.
  std::string row(int y) const { return term.row(y); }
  bool shown(const std::string& cp437) const {
    const std::string u = cp437ToUtf8(cp437);
    for (const auto& r : term.rows())
      if (r.find(u) != std::string::npos) return true;
    return false;
  }
  // n cells of row y from column x, as code page 437 bytes.
  std::string cells(int x, int y, std::size_t n) const {
    std::string r;
    for (std::size_t i = 0; i < n; ++i)
      r += static_cast<char>(t.con.cell(x + static_cast<int>(i), y).ch);
    return r;
  }

  // A header named `name` with the given sub-competitions in use (names "Sub k").
  void header(const std::string& name, std::initializer_list<int> inUse, int lsub = 0) {
    emptyHeader(g.A, VT);
    g.A.NAAM_VELDORAN = name;
    for (int k : inUse) {
      g.A.SUBKOMP[k].INGEBRUIK = true;
      g.A.SUBKOMP[k].NAAM = "Sub " + std::to_string(k);
      ++g.A.AANTAL_VELDORANS;
    }
    g.A.LSUB = static_cast<uint8_t>(lsub);
  }
  // A sub-competition record with `players` players named P1, P2, ...
  static std::unique_ptr<DAMKOMP60> sub(int players) {
    auto b = std::make_unique<DAMKOMP60>();
    bool p = false;
    INIT(*b, p);
    b->AANTAL_SPELERS = static_cast<uint8_t>(players);
    for (int i = 1; i <= players; ++i) {
      b->SPELER[i].NAAM = "P" + std::to_string(i);
      b->SPELER[i].KORT = std::string(1, static_cast<char>('A' + (i - 1) % 26)) +
                          std::string(1, static_cast<char>('a' + (i - 1) / 26));
    }
    return b;
  }
};

// Text padded with blanks to n characters.
inline std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace dam::test
