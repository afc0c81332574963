// The scoring system of a record and the display of its standings, and the one table of value
// columns that the printed standings and the published tables share.
#include "core/standings_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/test_app.h"
#include "texts/lang_file.h"

namespace dam {
namespace {

TEST(StandingsColumns, TheDisplayOfEveryStoredSystem) {
  using enum MoyenneDisplay;
  struct Case {
    uint8_t stored, moyWrdTeg;
    bool tegWegen;
    std::optional<StandingsDisplay> display;
  };
  const Case cases[] = {
      {0, 0, true, StandingsDisplay{ScoringSystem::Points, Weighted}},
      {1, 0, true, StandingsDisplay{ScoringSystem::Keizer, Weighted}},
      {2, 0, false, StandingsDisplay{ScoringSystem::Swiss, Weighted}},
      {3, 1, true, StandingsDisplay{ScoringSystem::Moyenne, Weighted}},
      {3, 0, false, StandingsDisplay{ScoringSystem::Moyenne, Own}},
      {3, 0, true, StandingsDisplay{ScoringSystem::Moyenne, OwnTimesPoints}},
      // The values a report holds in the record for the one-value displays while it runs.
      {4, 1, true, StandingsDisplay{ScoringSystem::Moyenne, Own}},
      {5, 1, false, StandingsDisplay{ScoringSystem::Moyenne, OwnTimesPoints}},
      {6, 0, false, std::nullopt},
      {255, 1, true, std::nullopt},
  };
  for (const Case& c : cases) {
    DAMKOMP60 b;
    b.SOORTKOMP = c.stored;
    b.MOYWRDTEG = c.moyWrdTeg;
    b.MOYTEGWEGEN = c.tegWegen;
    const auto d = standingsDisplay(b);
    ASSERT_EQ(d.has_value(), c.display.has_value()) << int(c.stored);
    if (!d) continue;
    EXPECT_EQ(d->system, c.display->system) << int(c.stored);
    EXPECT_EQ(d->moyenne, c.display->moyenne) << int(c.stored) << " " << int(c.moyWrdTeg);
  }
  // Only 0..3 name a scoring system of their own.
  for (int v = 0; v <= 255; ++v)
    EXPECT_EQ(scoringSystem(static_cast<uint8_t>(v)).has_value(), v <= 3) << v;
}

// Each display's columns: their printed width (one blank between two), and the Dutch heading
// text has a word per column, so that the web table's heads come from the language file.
TEST(StandingsColumns, WidthsAndHeadingsOfEachDisplay) {
  using enum MoyenneDisplay;
  struct Case {
    StandingsDisplay d;
    int width;
    std::size_t columns;
  };
  const Case cases[] = {
      {{ScoringSystem::Points, Weighted}, 3, 1}, {{ScoringSystem::Keizer, Weighted}, 11, 3},
      {{ScoringSystem::Swiss, Weighted}, 10, 3}, {{ScoringSystem::Moyenne, Weighted}, 20, 3},
      {{ScoringSystem::Moyenne, Own}, 7, 1},     {{ScoringSystem::Moyenne, OwnTimesPoints}, 7, 1},
  };
  Texts VT;
  ASSERT_EQ(loadLanguageFile(VT, test::builtLanguageFile("nl")).status, LanFile::Status::Loaded);
  for (const Case& c : cases) {
    const StandingsColumns cols = standingsColumns(c.d);
    const std::string what =
        std::to_string(stored(c.d.system)) + "/" + std::to_string(static_cast<int>(c.d.moyenne));
    EXPECT_EQ(printedWidth(cols), c.width) << what;
    ASSERT_EQ(cols.cols.size(), c.columns) << what;
    std::istringstream words(VT[cols.heading]);
    std::size_t n = 0;
    for (std::string w; words >> w;) ++n;
    EXPECT_EQ(n, c.columns) << what << ": " << VT[cols.heading];
    std::set<std::string> keys;
    for (const StandingsColumn& col : cols.cols) EXPECT_TRUE(keys.insert(col.key).second) << what;
  }
  EXPECT_TRUE(standingsColumns(std::nullopt).cols.empty());
  EXPECT_EQ(printedWidth(standingsColumns(std::nullopt)), 0);
}

TEST(StandingsColumns, SystemNames) {
  Texts VT;
  ASSERT_EQ(loadLanguageFile(VT, test::builtLanguageFile("nl")).status, LanFile::Status::Loaded);
  EXPECT_EQ(systemName(VT, 0), VT[txt::SYSTEM_POINTS]);
  EXPECT_EQ(systemName(VT, 3), VT[txt::SYSTEM_AVERAGE]);
  EXPECT_EQ(systemName(VT, 4), "");
}

}  // namespace
}  // namespace dam
