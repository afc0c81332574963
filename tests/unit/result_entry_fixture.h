// A competition CLUB with one loaded group of players on the scripted console, for the result
// entry, matrix and play-off tests; and the lines of the entry list as the screen should show
// them, built from the column rules.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "admin/players.h"
#include "admin/settings.h"
#include "club_fixture.h"
#include "competition/comp_files.h"
#include "core/init.h"
#include "results/result_entry.h"
#include "support/script_terminal.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

inline constexpr uint8_t kUp = 72, kDown = 80, kPgUp = 73, kPgDn = 81;
inline const std::string kV(1, static_cast<char>(179));  // │

inline std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
inline std::string num2(int v) { return v < 10 ? " " + std::to_string(v) : std::to_string(v); }

struct ResultsFixture : ClubFixture {
  explicit ResultsFixture(int players = 4) { setPlayers(players); }

  bool entry() {
    return run([&] { INVWED(app, EntryServices{HAALNAAM, INVOERKOMP}); });
  }

  // One game typed on a new line: two player numbers and the result key.
  void game(int w, int z, const std::string& key) { term.type(num2z(w)).type(num2z(z)).type(key); }
  static std::string num2z(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

  // A line of the list (columns 1 to 54): numbers at 1 and 25, names at 4 and 28, the result at
  // 51, the bars of the frame at 3, 24, 27, 50 and 54.
  static std::string listLine(int w, int z, const std::string& result) {
    return num2(w) + kV + name(w) + kV + num2(z) + kV + name(z) + "  " + kV + pad(result, 3) + kV;
  }
  // A row of the frame without a line, and the row of the new line (" - " as its result).
  static std::string emptyLine() {
    return "  " + kV + pad("", 20) + kV + "  " + kV + pad("", 22) + kV + "   " + kV;
  }
  static std::string newLine() {
    return "  " + kV + pad("", 20) + kV + "  " + kV + pad("", 22) + kV + " - " + kV;
  }

  // The counters of player p as a recount from the cells gives them, WEDSTRPNT as the sum of
  // the game points 0..2.
  struct Counts {
    int wedstr, gew, rem, verl, pnt;
    bool operator==(const Counts&) const = default;
  };
  Counts counts(int p) const {
    const auto& s = b.SPELER[p];
    return {s.WEDSTR, s.GEW, s.REM, s.VERL, s.WEDSTRPNT};
  }
  Counts recounted(int p) const {
    DAMKOMP60 copy = b;
    recountGames(copy, false);
    const auto& s = copy.SPELER[p];
    return {s.WEDSTR, s.GEW, s.REM, s.VERL, 2 * s.GEW + s.REM};
  }
  void expectConsistent() const {
    for (int p = 1; p <= b.AANTAL_SPELERS; ++p) {
      EXPECT_EQ(counts(p), recounted(p)) << "player " << p;
      // The two cells of a game agree: game points adding up to 2 (or a double loss), or both
      // postponed, or both empty.
      for (int q = p + 1; q <= b.AANTAL_SPELERS; ++q) {
        const int r = b.SPELER[p].RESULT[q], s = b.SPELER[q].RESULT[p];
        if (r <= 2 || s <= 2) {
          EXPECT_TRUE(r <= 2 && s <= 2 && (r + s == 2 || r + s == 0)) << p << "-" << q;
        } else {
          EXPECT_EQ(r, s) << p << "-" << q;
        }
      }
    }
  }
};

}  // namespace dam::test
