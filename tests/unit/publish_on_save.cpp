// Publishing after each save: the program's saves bring the pages of DAMCLUB_PUBLISH up to date
// and start DAMCLUB_PUBLISH_COMMAND without waiting on it; a failure stands on the status row and
// leaves the save done. The tool's import publishes the same way.
#include "publish/publish_on_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "competition/comp_files.h"
#include "core/init.h"
#include "support/test_app.h"
#include "tool_run.h"
#include "ui/screen.h"

namespace dam {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Waits up to `seconds` for `p` to exist.
bool appears(const fs::path& p, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return fs::exists(p);
}

// CLUB with one group of two players, loaded, publishing into site/ after each save.
struct OnSave : ::testing::Test {
  test::TestApp t;
  App& app = t.app;
  Globals& g = app.g;
  std::unique_ptr<PublishOnSave> publisher;

  OnSave() {
    t.loadTexts();
    initIolib(app.ui);
    g.A.NAAM_VELDORAN = "CLUB";
    g.A.AANTAL_VELDORANS = 1;
    g.A.SUBKOMP[1].NAAM = "Groep A";
    g.A.SUBKOMP[1].INGEBRUIK = true;
    bool pasvor = true;
    INIT(g.B, pasvor);
    g.B.AANTAL_SPELERS = 2;
    g.B.SPELER[1].NAAM = "Jansen, P.";
    g.B.SPELER[2].NAAM = "Vos, L.";
    g.SUBNR = 1;
  }

  void publishTo(const std::string& dir, const std::string& command = "") {
    publisher = std::make_unique<PublishOnSave>(t.path(dir), command, app.VT, PublishOptions{});
    app.afterSave = [this](platform::Os& os, const std::string& name, bool loting) {
      return publisher->afterSave(os, name, loting);
    };
  }
  // Row 25 as the console holds it (code page 437 bytes).
  std::string row25() const {
    std::string r;
    for (int x = 1; x <= 80; ++x) r += static_cast<char>(t.con.cell(x, 25).ch);
    return r;
  }
};

TEST_F(OnSave, EverySaveBringsThePagesUpToDate) {
  publishTo("site");
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  ASSERT_TRUE(SCHRIJFSUB(app));
  EXPECT_NE(fileText(t.path("site/index.html")).find("CLUB-1.html"), std::string::npos);
  EXPECT_NE(fileText(t.path("site/CLUB-1.html")).find("Jansen, P."), std::string::npos);
  EXPECT_EQ(row25().find_first_not_of(' '), std::string::npos) << row25();

  g.B.SPELER[1].NAAM = "Hansen, P.";
  ASSERT_TRUE(SCHRIJFSUB(app));
  const std::string page = fileText(t.path("site/CLUB-1.html"));
  EXPECT_NE(page.find("Hansen, P."), std::string::npos);
  EXPECT_EQ(page.find("Jansen, P."), std::string::npos);
}

// The inode of a published file: a file written again is a file put in place anew.
ino_t inodeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A save draws again the pages of what it changed only: the group saved, a group whose round or
// title changed, a group whose page went missing; the index each time.
TEST_F(OnSave, ASaveDrawsAgainOnlyTheGroupItChanged) {
  g.A.AANTAL_VELDORANS = 2;
  g.A.SUBKOMP[2].NAAM = "Groep B";
  g.A.SUBKOMP[2].INGEBRUIK = true;
  publishTo("site");
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  ASSERT_TRUE(SCHRIJFSUB(app));
  g.SUBNR = 2;
  g.B.SPELER[1].NAAM = "Bos, R.";
  ASSERT_TRUE(SCHRIJFSUB(app));
  const fs::path one = t.path("site/CLUB-1.html"), two = t.path("site/CLUB-2.html"),
                 index = t.path("site/index.html");
  ASSERT_NE(fileText(two).find("Bos, R."), std::string::npos);
  struct Step {
    const char* what;
    std::function<void()> change;
    bool oneDrawn, twoDrawn;
  };
  const Step steps[] = {
      {"group 2 saved",
       [&] {
         g.B.SPELER[2].NAAM = "Smit, A.";
         ASSERT_TRUE(SCHRIJFSUB(app));
       },
       false, true},
      {"a round of group 1 stored",
       [&] {
         const std::vector<uint8_t> pairs{1, 2};
         ASSERT_EQ(app.ui.os.writeFileWithBackup("CLUB@1.1", pairs), platform::FileStatus::Ok);
         ASSERT_TRUE(SCHRIJFHOOFD(app, true));
       },
       true, false},
      {"group 1 renamed in the header",
       [&] {
         g.A.SUBKOMP[1].NAAM = "Groep Een";
         ASSERT_TRUE(SCHRIJFHOOFD(app, true));
       },
       true, false},
      {"the page of group 2 gone",
       [&] {
         fs::remove(two);
         ASSERT_TRUE(SCHRIJFHOOFD(app, true));
       },
       false, true},
      {"a save that changes no group", [&] { ASSERT_TRUE(SCHRIJFHOOFD(app, true)); }, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const ino_t before1 = inodeOf(one), before2 = inodeOf(two), beforeIndex = inodeOf(index);
    step.change();
    EXPECT_EQ(inodeOf(one) != before1, step.oneDrawn);
    EXPECT_EQ(inodeOf(two) != before2, step.twoDrawn);
    EXPECT_NE(inodeOf(index), beforeIndex);
  }
  // Each page shows its group as it now is.
  EXPECT_NE(fileText(two).find("Smit, A."), std::string::npos);
  EXPECT_NE(fileText(one).find("Groep Een"), std::string::npos);
  EXPECT_NE(fileText(index).find("Groep Een"), std::string::npos);
  EXPECT_NE(fileText(t.path("site/CLUB-1-rounds.json")).find("\"round\": 1"), std::string::npos)
      << fileText(t.path("site/CLUB-1-rounds.json"));
}

TEST_F(OnSave, AFailureIsShownAndTheSaveStaysDone) {
  // A file where the folder of the pages should be.
  std::ofstream(t.path("site")) << "in the way";
  publishTo("site");
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  ASSERT_TRUE(SCHRIJFSUB(app));
  EXPECT_TRUE(t.onDisk("CLUB.1"));
  const std::string failed = PString<40>(app.VT[txt::PUBLISH_FAILED]).str();
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(row25().rfind(failed, 0), 0u) << row25();
  EXPECT_EQ(fileText(t.path("site")), "in the way");
}

TEST_F(OnSave, TheCommandRunsAfterwardsWithoutBeingWaitedOn) {
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  publishTo("site", "sleep 1; ls '" + t.path("site") + "' > '" + t.path("listed") + "'");
  ASSERT_TRUE(SCHRIJFSUB(app));
  // The save is back long before the command is done, and the command sees the new pages.
  EXPECT_FALSE(fs::exists(t.path("listed")));
  ASSERT_TRUE(appears(t.path("listed"), 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_NE(fileText(t.path("listed")).find("index.html"), std::string::npos);
}

TEST_F(OnSave, ACommandThatFailsIsToldAtTheNextSave) {
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  publishTo("site", "echo ran >> '" + t.path("ran") + "'; exit 3");
  ASSERT_TRUE(SCHRIJFSUB(app));
  ASSERT_TRUE(appears(t.path("ran"), 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(SCHRIJFSUB(app));
  const std::string failed = PString<40>(app.VT[txt::PUBLISH_COMMAND_FAILED]).str();
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(row25().rfind(failed + "status 3", 0), 0u) << row25();
  EXPECT_TRUE(t.onDisk("CLUB.1"));
  // The second save's command has run too before the folder is taken away.
  for (int i = 0; i < 200 && fileText(t.path("ran")) != "ran\nran\n"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(fileText(t.path("ran")), "ran\nran\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The group and the header of one operation go in place together: the pages follow once, when
// both are on disk as saved, and not at all when they cannot be put in place.
struct Together : OnSave {
  std::vector<std::pair<test::TestApp::Bytes, test::TestApp::Bytes>> seen;  // at each publishing
  Together() {
    app.afterSave = [this](platform::Os&, const std::string&, bool) {
      seen.emplace_back(t.get("CLUB.K60"), t.get("CLUB.1"));
      return std::string();
    };
  }
  void close() {
    saveTogether(app, [&] {
      SCHRIJFSUB(app);
      SCHRIJFHOOFD(app, true);
    });
  }
};

TEST_F(Together, PublishedOnceAfterTheFilesAreInPlace) {
  close();
  ASSERT_TRUE(t.onDisk("CLUB.K60") && t.onDisk("CLUB.1"));
  EXPECT_EQ(seen, decltype(seen)({{t.get("CLUB.K60"), t.get("CLUB.1")}}));
}

TEST_F(Together, NothingPublishedWhenTheyCannotBePutInPlace) {
  // The header's versions cannot be kept (a file where its backup folder belongs): that is found
  // only as the two are put in place, and neither is. Each error window takes a key.
  fs::create_directories(t.path("backup"));
  std::ofstream(t.path("backup/CLUB.K60")) << "no folder";
  t.term.type(" ").type(" ");
  close();
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_FALSE(t.onDisk("CLUB.K60") || t.onDisk("CLUB.1"));
  EXPECT_TRUE(seen.empty());
  // The next save that succeeds publishes again, one file at a time as before.
  fs::remove(t.path("backup/CLUB.K60"));
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  EXPECT_EQ(seen.size(), 1u);
}

TEST(ToolOnSave, ImportPublishesWhenAsked) {
  char tmpl[] = "/tmp/damclub-onsave-XXXXXX";
  const std::string dir = ::mkdtemp(tmpl);
  ASSERT_EQ(test::tool(dir, "seed").status, 0);
  std::ofstream(dir + "/new.csv") << "Naam;Plaats\nNieuwkomer, Z.;Delft\n";
  EXPECT_EQ(test::tool(dir, "publish DEMO site").status, 0);
  EXPECT_EQ(fileText(dir + "/site/DEMO-1.html").find("Nieuwkomer"), std::string::npos);
  const auto r = test::shell("cd '" + dir + "' && DAMCLUB_PUBLISH=site '" +
                             std::string(DAM_BINARY_DIR) + "/damclub-tool' import DEMO 1 new.csv");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(fileText(dir + "/site/DEMO-1.html").find("Nieuwkomer, Z."), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dam
