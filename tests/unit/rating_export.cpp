// The rating export: the bytes of the ".wds" file laid out by hand, and the export's screen.
#include "results/rating_export.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/init.h"
#include "platform/backup.h"
#include "store/codec.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

std::string pad(std::string s, std::size_t w) { return s + std::string(w - s.size(), ' '); }

// Five players with their names and towns as the name entry stores them.
void fivePlayers(DAMKOMP60& b) {
  bool pas = true;
  INIT(b, pas);
  b.AANTAL_SPELERS = 5;
  const char* names[] = {"Jansen", "Pietersen", "Klaassen", "Willems", "de Vries"};
  for (int p = 1; p <= 5; ++p) {
    b.SPELER[p].NAAM = pad(names[p - 1], 20);
    b.SPELER[p].PLAATS = pad(p % 2 ? "Assen" : "Zwolle", 10);
  }
}

void cells(DAMKOMP60& b, int p, int q, uint8_t rp, uint8_t rq) {
  b.SPELER[p].RESULT[q] = rp;
  b.SPELER[q].RESULT[p] = rq;
}

// The file of the five players with the given game entries, byte by byte.
std::vector<uint8_t> expectedFile(const std::vector<std::array<uint8_t, 3>>& games) {
  std::vector<uint8_t> f(16710, 0);
  const char* names[] = {"Jansen", "Pietersen", "Klaassen", "Willems", "de Vries"};
  for (int i = 1; i <= 5; ++i) {
    const std::string name = pad(names[i - 1], 20);
    const std::string town = pad(i % 2 ? "Assen" : "Zwolle", 10);
    f[21 * (i - 1)] = 20;
    for (std::size_t c = 0; c < 20; ++c) f[21 * (i - 1) + 1 + c] = name[c];
    f[5355 + 21 * (i - 1)] = 10;
    for (std::size_t c = 0; c < 10; ++c) f[5355 + 21 * (i - 1) + 1 + c] = town[c];
  }
  for (std::size_t k = 0; k < games.size(); ++k)
    for (std::size_t j = 0; j < 3; ++j) f[10710 + 3 * k + j] = games[k][j];
  return f;
}

std::vector<uint8_t> exportBytes(const DAMKOMP60& b) {
  auto C = std::make_unique<WEDSTRIJDREC>();
  // Whatever the shared record held before must not leak into the file.
  for (int i = 1; i <= 255; ++i) C->NAAM[i] = "oud";
  C->WEDSTRIJD[2000] = UITSLAG{9, 9, 9};
  fillRatingRecord(b, *C);
  return encoded(*C);
}

TEST(RatingExport, WithoutGamesOnlyNamesAndClubs) {
  auto b = std::make_unique<DAMKOMP60>();
  fivePlayers(*b);
  EXPECT_EQ(exportBytes(*b), expectedFile({}));
}

TEST(RatingExport, GamesInPairOrderLowerNumberFirst) {
  auto b = std::make_unique<DAMKOMP60>();
  fivePlayers(*b);
  cells(*b, 3, 1, 2, 0);    // 3 beat 1: stored as 1, 3 with the second player winning
  cells(*b, 2, 5, 1, 1);    // a draw
  cells(*b, 1, 2, 2, 0);    // 1 beat 2
  cells(*b, 4, 5, 0, 2);    // 5 beat 4
  cells(*b, 2, 3, 98, 98);  // postponed: no game
  cells(*b, 2, 4, 2, 99);   // entered for one player only: no game
  cells(*b, 1, 4, 0, 0);    // a loss for both: no winner to export
  cells(*b, 3, 5, 3, 1);    // a summed cell: no single game
  EXPECT_EQ(exportBytes(*b), expectedFile({{1, 2, 1}, {1, 3, 2}, {2, 5, 3}, {4, 5, 2}}));
}

struct RatingApp : ::testing::Test {
  test::TestApp t;
  App& app = t.app;
  RatingApp() {
    t.loadTexts();
    initIolib(app.ui);
    fivePlayers(app.g.B);
    cells(app.g.B, 3, 1, 2, 0);
    app.g.A.NAAM_VELDORAN = "CLUB";
    app.g.A.SUBKOMP[1].INGEBRUIK = true;
    app.g.SUBNR = 1;
  }
  std::string path() const { return t.dir() + "/CLUB.wds"; }
};

TEST_F(RatingApp, WritesTheFileOfTheLoadedSubCompetition) {
  RATING(app);
  t.con.flush();
  EXPECT_EQ(t.term.row(1).substr(0, 26), "Wegschrijven wedstrijdfile");
  std::string bar;
  for (int i = 0; i < 80; ++i) bar += "\u2580";
  EXPECT_EQ(t.term.row(2), bar);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(t.os.readFile("CLUB.wds", bytes), platform::FileStatus::Ok);
  EXPECT_EQ(bytes, expectedFile({{1, 3, 2}}));
  // Written again, an existing file is replaced whole.
  cells(app.g.B, 3, 1, 99, 99);
  RATING(app);
  ASSERT_EQ(t.os.readFile("CLUB.wds", bytes), platform::FileStatus::Ok);
  EXPECT_EQ(bytes, expectedFile({}));
  // The export made first and the one replaced are kept in backup/.
  const auto kept = platform::listVersions(t.dir());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0].absent);
  ASSERT_TRUE(platform::readVersion(t.dir(), kept[1], bytes));
  EXPECT_EQ(bytes, expectedFile({{1, 3, 2}}));
}

TEST_F(RatingApp, AnExportWhoseBackupCannotBeWrittenFailsAndLeavesTheFile) {
  t.put("CLUB.wds", {1, 2, 3});
  t.put("backup", {});  // a file where the backup folder should be
  t.term.enter();
  RATING(app);
  EXPECT_EQ(t.term.row(3).substr(0, 18), "Wegschrijffout:101");
  EXPECT_EQ(t.get("CLUB.wds"), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(RatingApp, NothingLoadedOrNoValidNameWritesNothing) {
  struct Case {
    uint8_t subnr;
    std::string name;
    std::string message;
  };
  const Case cases[] = {
      {0, "CLUB", app.VT[txt::EXPORT_NO_SUB]},
      {1, "", app.VT[txt::EXPORT_NO_VALID_NAME]},
      {1, "../CLUB", app.VT[txt::EXPORT_NO_VALID_NAME]},
      {1, app.VT[txt::PLACEHOLDER_NAME], app.VT[txt::EXPORT_NO_VALID_NAME]},
  };
  for (const Case& c : cases) {
    app.g.SUBNR = c.subnr;
    app.g.A.NAAM_VELDORAN = c.name;
    EXPECT_THROW(RATING(app), ScriptExhausted);  // the error window waits for a key
    bool shown = false;
    for (const auto& row : t.term.rows()) shown = shown || row.find(c.message) != std::string::npos;
    EXPECT_TRUE(shown) << c.name;
    app.ui.popup.SCHERMPTR.clear();
  }
  EXPECT_TRUE(std::filesystem::is_empty(t.dir()));
  EXPECT_FALSE(std::filesystem::exists(t.dir() + "/../CLUB.wds"));
}

TEST_F(RatingApp, AFailedWriteShowsTheErrorNumberAndWaitsForEnter) {
  std::filesystem::create_directory(path());  // a folder where the file should go
  t.term.type("x").enter();
  RATING(app);
  EXPECT_EQ(t.term.pending(), 0u);  // "x" did not end the wait, Enter did
  EXPECT_EQ(t.term.row(3).substr(0, 18), "Wegschrijffout:101");
  EXPECT_TRUE(std::filesystem::is_directory(path()));
}

}  // namespace
}  // namespace dam
