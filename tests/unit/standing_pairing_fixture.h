// A competition CLUB with a loaded group on the scripted console and a memory printer, for the
// tests of the pairing dialogues: players, games, standings and what the dialogues leave behind
// (printer bytes, round files, screen rows).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/players.h"
#include "club_fixture.h"
#include "core/init.h"
#include "pairing/swiss_pairing.h"
#include "results/result_entry.h"
#include "support/script_terminal.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

inline constexpr const char* CRLF = "\r\n";
inline constexpr uint8_t kDown = 80;

inline std::string padTo(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
// A number right-aligned in `width` positions.
inline std::string num(int v, int width) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(width)
             ? s
             : std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

struct PairingClub : ClubFixture {
  const PlayerScreens players{&HAALNAAM, &DRUKSPELERSAF};

  explicit PairingClub(int players, uint8_t soort) {
    b.SOORTKOMP = soort;
    setPlayers(players);
    standings();
  }

  // Up-to-date standings with the players from first place down, no two sort keys equal; with
  // no list, player numbers are places.
  void standings(const std::vector<int>& order = {}) {
    const int n = b.AANTAL_SPELERS;
    std::vector<int> ps(order);
    if (ps.empty())
      for (int p = 1; p <= n; ++p) ps.push_back(p);
    for (int i = 1; i <= n; ++i) {
      b.SORTNR[i] = static_cast<int16_t>(ps[static_cast<std::size_t>(i - 1)]);
      b.SORTGET[i] = 1000 - i;
    }
    b.GESORTEERD = true;
  }

  // A game as result entry stores it; whiteResult 2 won, 1 draw, 0 lost.
  void game(int white, int black, int whiteResult) {
    storeGame(b, false, white, black, static_cast<uint8_t>(whiteResult),
              static_cast<uint8_t>(2 - whiteResult));
  }

  std::string printed() { return t.os.memPrinter().bytes; }
  // The round file's bytes as player numbers, or {255} when there is none.
  std::vector<int> roundFile(int round, int sub = 1) {
    std::vector<uint8_t> bytes;
    if (t.os.readFile("CLUB@" + std::to_string(round) + "." + std::to_string(sub), bytes) !=
        platform::FileStatus::Ok)
      return {255};
    return std::vector<int>(bytes.begin(), bytes.end());
  }
  // A pairing list up to its end mark, as player numbers.
  static std::vector<int> listed(const Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL>& list) {
    std::vector<int> v;
    for (long k = 1; k <= MAXSPEL && list[k][1] != 0; ++k) {
      v.push_back(list[k][1]);
      v.push_back(list[k][2]);
    }
    return v;
  }

  // Row y from column x, as long as `text`, compared with it.
  bool shows(int x, int y, const std::string& text) const {
    return cells(x, y, text.size()) == text;
  }
};

}  // namespace dam::test
