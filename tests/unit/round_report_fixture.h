// The sub-competition the round report tests print from: group 1 of CLUB92, freshly initialised,
// with the printer's wide and normal codes; results are set game by game and the pairings of a
// round stored in its round file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "competition/comp_files.h"
#include "core/init.h"
#include "windows_helpers.h"

namespace dam::test {

// A name padded to the 20 positions of the name field.
inline std::string name20(std::string n) {
  n.resize(20, ' ');
  return n;
}

class RoundReportFixture : public UiFixture {
 protected:
  RoundReportFixture() {
    bool pas = true;
    INIT(b, pas);
    g.P_BREED = "\x0e";
    g.P_NORM = "\x12\x14";
    g.A.NAAM_VELDORAN = "CLUB92";
    g.SUBNR = 1;
    g.A.SUBKOMP[1].INGEBRUIK = true;
  }
  Globals& g = t.app.g;
  DAMKOMP60& b = t.app.g.B;
  std::string& printed() { return t.os.memPrinter().bytes; }

  void game(int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  }
  // The pairing list WEDSTRIJDSUB holds these pairs and nothing after them.
  void pairs(std::initializer_list<std::pair<int, int>> ps) {
    long k = 1;
    for (auto [w, z] : ps) {
      b.WEDSTRIJDSUB[k][1] = static_cast<uint8_t>(w);
      b.WEDSTRIJDSUB[k][2] = static_cast<uint8_t>(z);
      ++k;
    }
    for (; k <= MAXSPEL; ++k) b.WEDSTRIJDSUB[k][1] = b.WEDSTRIJDSUB[k][2] = 0;
  }
  void storeRound(int r, std::initializer_list<std::pair<int, int>> ps) {
    pairs(ps);
    ASSERT_TRUE(SCHRIJFRONDEFILE(t.app, static_cast<uint8_t>(r)));
  }
};

}  // namespace dam::test
