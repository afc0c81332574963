// The published group page read in a headless Chromium at 390 px: names never broken inside a
// word, a header row on every round table, and a progress picture whose lines stand at the
// places of the group's standings after each round.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "competition/comp_files.h"
#include "standing_pairing_fixture.h"
#include "standings/standings.h"
#include "tool_run.h"

namespace dam {
namespace {

using test::padTo;
using test::PairingClub;

// Eight players, long names with long words; three stored rounds without a rematch. Round 3 has
// a game without a result (Schimmelpenninck against de Vries), which the chart shows as "--".
struct Club : PairingClub {
  const std::vector<std::array<std::string, 2>> people{
      {"Wijnbergen-Achterhof", "WA"}, {"Schimmelpenninck, A.", "SA"},
      {"van der Heijden, Bas", "HB"}, {"Oosterhout, Willem", "OW"},
      {"Jansen, P.", "JA"},           {"Aart van E\xE1", "AE"},
      {"de Vries, K.", "VR"},         {"Bakker, M.", "BA"}};
  Club() : PairingClub(8, 0) {
    for (int p = 1; p <= 8; ++p) {
      b.SPELER[p].NAAM = padTo(people[static_cast<std::size_t>(p - 1)][0], 20);
      b.SPELER[p].KORT = people[static_cast<std::size_t>(p - 1)][1];
    }
    round(1, {{1, 2, 2}, {3, 4, 1}, {5, 6, 0}, {7, 8, 2}});
    round(2, {{1, 3, 0}, {2, 5, 2}, {4, 7, 1}, {6, 8, 2}});
    round(3, {{3, 5, 2}, {6, 1, 1}, {2, 7, -1}, {4, 8, 2}});
    int16_t delnr = 0;
    computeStandings(b, false, delnr);
    EXPECT_TRUE(SCHRIJFSUB(app));
    EXPECT_TRUE(SCHRIJFHOOFD(app, true));
  }
  // A round's file and its results (white's game points; -1: paired, no result yet).
  void round(int r, const std::vector<std::array<int, 3>>& games) {
    std::vector<uint8_t> bytes;
    for (const auto& [w, z, res] : games) {
      bytes.push_back(static_cast<uint8_t>(w));
      bytes.push_back(static_cast<uint8_t>(z));
      if (res >= 0) game(w, z, res);
    }
    t.put("CLUB@" + std::to_string(r) + ".1", bytes);
  }
  std::string code(const std::string& naam) const {
    for (const auto& p : people)
      if (padTo(p[0], 20) == naam) return p[1];
    return "?";
  }
};

std::string joined(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
  return s;
}

// The places in the standings of the group's own system (points: key 1000 * points - 10 *
// games + SB / 1000, rounded) after each round, worked out by hand from the games:
//   after 1: 1, 6 and 7 won (1990) share place 1, 3 and 4 drew (990) place 4, the rest 6;
//   after 2: 6 (3980) 1; 3 and 7 (2980) 2; 1, 2 and 4 (1980) 4; 5 and 8 (-20) 7;
//   after 3: 3 and 6 (5 points, 4970) 1; 4 (3970) 3; 7 (3 points in 2 games, 2980) 4 before
//   1 (3 points in 3 games, 2970) 5; 2 (1980) 6; 5 and 8 (-30) 7.
// The printed chart, which counts points only, has 1 and 7 sharing place 4 after round 3.
TEST(PublishedProgress, PlacesInTheGroupsStandingsAtPhoneWidth) {
  Club c;
  const std::map<std::string, std::vector<int>> expected = {
      {"WA", {1, 4, 5}}, {"SA", {6, 4, 6}}, {"HB", {4, 2, 1}}, {"OW", {4, 4, 3}},
      {"JA", {6, 7, 7}}, {"AE", {1, 1, 1}}, {"VR", {1, 2, 4}}, {"BA", {6, 7, 7}}};
  ASSERT_EQ(test::tool(c.t.dir(), "publish CLUB site").status, 0);
  const std::string page = c.t.dir() + "/site/CLUB-1.html";
  // The chart's data, in the page without a browser.
  std::ifstream f(page);
  const std::string html((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  for (const auto& [code, places] : expected) {
    std::string spaced = joined(places);
    for (char& ch : spaced)
      if (ch == ',') ch = ' ';
    EXPECT_NE(html.find("data-code=\"" + code + "\" data-places=\"" + spaced + "\""),
              std::string::npos)
        << code;
  }

  const test::ToolRun r =
      test::shell("bash '" + std::string(DAM_SOURCE_DIR) + "/tests/publish/browser_layout.sh' '" +
                  page + "' '" + std::string(DAM_BINARY_DIR) + "/publish-progress' 2>&1");
  if (r.status == 77) GTEST_SKIP() << "no Chromium (make test installs it)";
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("width=390 inner=390 scroll=390 boxes=0"), std::string::npos) << r.out;
  for (const char* w : {"390", "1280"}) {
    const std::string at = std::string("width=") + w + " ";
    EXPECT_NE(r.out.find(at + "broken=0\n"), std::string::npos) << r.out;
    // The round being played (round 3, a game without a result) on top, then rounds 1 to 3.
    EXPECT_NE(r.out.find(at + "rounds=4/4\n"), std::string::npos) << r.out;
  }
  // The picture spans the phone's page, and each line stands at its player's places.
  const auto cw = r.out.find("width=390 chartwidth=");
  ASSERT_NE(cw, std::string::npos) << r.out;
  EXPECT_GE(std::stoi(r.out.substr(cw + 21)), 320) << r.out;
  const auto ch = r.out.find("width=390 chart=");
  ASSERT_NE(ch, std::string::npos) << r.out;
  std::string lines = r.out.substr(ch + 16, r.out.find('\n', ch) - ch - 16);
  std::map<std::string, std::string> drawn;
  std::istringstream in(lines);
  for (std::string item; std::getline(in, item, '|');)
    drawn[item.substr(0, item.find(':'))] = item.substr(item.find(':') + 1);
  ASSERT_EQ(drawn.size(), 8u) << lines;
  for (const auto& [code, places] : expected) EXPECT_EQ(drawn[code], joined(places)) << code;
}

}  // namespace
}  // namespace dam
