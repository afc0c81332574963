// Every save of a competition file keeps the file's previous content in backup/: the newest 20
// versions per file over a season, unique stamps in the order of the saves, a backup/ that is a
// link or no folder refusing the save (the file left as it was), a save killed at any moment
// leaving the file whole and its previous version kept; putting a competition back as it was at
// a moment, byte for byte, and the helper tool's backups and restore commands.
#include "store/backups.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/backup.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/os.h"
#include "store/codec.h"
#include "store/store.h"
#include "support/test_app.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using platform::Version;

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct Folder : ::testing::Test {
  test::TestOs os;
  std::string dir = os.folder();

  Bytes get(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void put(const std::string& name, const Bytes& b) const {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  std::vector<Version> versionsOf(const std::string& file) const {
    std::vector<Version> out;
    for (const Version& v : platform::listVersions(dir))
      if (v.file == file) out.push_back(v);
    return out;
  }
  Bytes content(const Version& v) const {
    Bytes b;
    EXPECT_TRUE(platform::readVersion(dir, v, b)) << v.entry();
    return b;
  }
  // The evening of day `day` of December 2026, 20:00:00.
  void evening(int day) { os.clock = platform::DateTime{2026, 12, day, 20, 0, 0, 0, 2}; }
};

// The header and a group of the competition CLUB as the n-th evening leaves them.
Bytes headerOf(int n) {
  auto a = std::make_unique<DAMHOOFD60>();
  a->NAAM_VELDORAN = "CLUB";
  a->AANTAL_VELDORANS = 1;
  a->SUBKOMP[1].NAAM = "Avond " + std::to_string(n);
  a->SUBKOMP[1].INGEBRUIK = true;
  return encoded(*a);
}
Bytes groupOf(int n, int sub = 1) {
  auto b = std::make_unique<DAMKOMP60>();
  b->AANTAL_SPELERS = 2;
  b->SPELER[1].NAAM = "Lid " + std::to_string(n);
  b->SPELER[2].NAAM = "Groep " + std::to_string(sub);
  for (int p : {1, 2})
    for (int q = 1; q <= MAXSPEL; ++q) b->SPELER[p].RESULT[q] = RES_GEEN;
  return encoded(*b);
}

Bytes exportOf(int n) {
  auto w = std::make_unique<WEDSTRIJDREC>();
  w->NAAM[1] = "Games " + std::to_string(n);
  return encoded(*w);
}

TEST_F(Folder, ASeasonOfSavesKeepsTheLastTwentyVersionsOfEachFile) {
  constexpr int kEvenings = 30;
  for (int n = 1; n <= kEvenings; ++n) {
    evening(1 + n % 28);
    os.clock.month = 1 + n / 28;  // the days run on into the next month
    ASSERT_EQ(os.writeFileWithBackup("CLUB.K60", headerOf(n)), platform::FileStatus::Ok);
    ASSERT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(n)), platform::FileStatus::Ok);
    ASSERT_EQ(os.writeFileWithBackup("CLUB@" + std::to_string(n) + ".1", Bytes{1, 2, 3, 4}),
              platform::FileStatus::Ok);
    // Saved again unchanged: nothing new to keep.
    ASSERT_EQ(os.writeFileWithBackup("CLUB.K60", headerOf(n)), platform::FileStatus::Ok);
  }
  EXPECT_EQ(get("CLUB.K60"), headerOf(kEvenings));
  for (const auto& [file, contentOf] : std::vector<std::pair<std::string, Bytes (*)(int)>>{
           {"CLUB.K60", &headerOf}, {"CLUB.1", [](int n) { return groupOf(n); }}}) {
    const auto kept = versionsOf(file);
    ASSERT_EQ(kept.size(), 20u) << file;
    // The previous contents of the last 20 saves, oldest first: evenings 10 .. 29.
    for (int i = 0; i < 20; ++i) {
      EXPECT_FALSE(kept[i].absent) << file;
      EXPECT_EQ(content(kept[i]), contentOf(kEvenings - 20 + i)) << file << " version " << i;
    }
  }
  // A round file written once was made by that save.
  const auto round = versionsOf("CLUB@7.1");
  ASSERT_EQ(round.size(), 1u);
  EXPECT_TRUE(round[0].absent);
  // Every stamp is unique, and they follow the order of the saves.
  std::set<std::string> stamps;
  for (const Version& v : platform::listVersions(dir)) stamps.insert(v.stamp);
  EXPECT_EQ(stamps.size(), platform::listVersions(dir).size());
  EXPECT_LT(versionsOf("CLUB.K60").back().stamp, versionsOf("CLUB.1").back().stamp);
}

TEST_F(Folder, StampsStayUniqueAndInOrderWithinASecondAndWhenTheClockGoesBack) {
  evening(5);
  for (int n = 1; n <= 3; ++n)
    ASSERT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(n)), platform::FileStatus::Ok);
  os.clock.hour = 19;  // set back an hour
  ASSERT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(4)), platform::FileStatus::Ok);
  os.clock.hour = 21;
  ASSERT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(5)), platform::FileStatus::Ok);
  std::vector<std::string> stamps;
  for (const Version& v : versionsOf("CLUB.1")) stamps.push_back(v.stamp);
  EXPECT_EQ(stamps, (std::vector<std::string>{"20261205-200000-001", "20261205-200000-002",
                                              "20261205-200000-003", "20261205-200000-004",
                                              "20261205-210000-001"}));
  // Each file's versions in a folder of its own.
  EXPECT_TRUE(fs::exists(dir + "/backup/CLUB.1/CLUB.1.20261205-200000-001.new"));
  EXPECT_EQ(get("backup/CLUB.1/CLUB.1.20261205-200000-003"), groupOf(2));
}

TEST_F(Folder, ABackupFolderThatIsALinkOrNoFolderRefusesTheSave) {
  const fs::path outside =
      fs::path(dir).parent_path() / ("outside-" + fs::path(dir).filename().string());
  fs::create_directory(outside);
  struct Case {
    const char* what;
    void (*plant)(const std::string& backup, const fs::path& outside);
  };
  const Case cases[] = {
      {"a link to a folder elsewhere",
       [](const std::string& b, const fs::path& o) { fs::create_directory_symlink(o, b); }},
      {"a link to nothing",
       [](const std::string& b, const fs::path& o) { fs::create_symlink(o / "none", b); }},
      {"a file", [](const std::string& b, const fs::path&) { std::ofstream(b) << "x"; }},
      {"a link in place of the file's own folder",
       [](const std::string& b, const fs::path& o) {
         fs::create_directory(b);
         fs::create_directory_symlink(o, b + "/CLUB.1");
       }},
      {"a pipe in place of the stamp file",
       [](const std::string& b, const fs::path&) {
         fs::create_directory(b);
         ASSERT_EQ(::mkfifo((b + "/.stamp").c_str(), 0644), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir + "/backup");
    put("CLUB.1", groupOf(1));
    c.plant(dir + "/backup", outside);
    EXPECT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(2)), platform::FileStatus::WriteError);
    EXPECT_EQ(get("CLUB.1"), groupOf(1));
    // Through the store the save fails as a write error, and the file stays on the list of
    // unwritten files.
    auto g = std::make_unique<Globals>();
    g->A.NAAM_VELDORAN = "CLUB";
    g->SUBNR = 1;
    EXPECT_EQ(saveSub(os, *g), StoreStatus::WriteError);
    EXPECT_EQ(g->unwritten, std::vector<std::string>{"CLUB.1"});
    EXPECT_EQ(get("CLUB.1"), groupOf(1));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(outside / "none"));
  }
  fs::remove_all(dir + "/backup");
  fs::remove_all(outside);
}

// A save killed at random moments: the file is always one whole content, and once a content
// has replaced the one before, that one is in backup/.
TEST_F(Folder, ASaveKilledAtAnyMomentLeavesTheFileWholeAndItsPreviousVersionKept) {
  constexpr std::size_t kSize = 6000;
  auto contentOf = [](uint32_t k) {
    Bytes b(kSize, static_cast<uint8_t>(k % 251));
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(k >> (8 * i));
    return b;
  };
  // Which content a whole file holds; none for anything else.
  auto whichContent = [&](const Bytes& b) -> std::optional<uint32_t> {
    if (b.size() != kSize) return std::nullopt;
    uint32_t k = 0;
    for (int i = 0; i < 4; ++i) k |= static_cast<uint32_t>(b[i]) << (8 * i);
    if (b != contentOf(k)) return std::nullopt;
    return k;
  };
  put("CLUB.1", contentOf(0));
  std::mt19937 rng(20261226);
  uint32_t last = 0;
  constexpr int kRuns = 300;
  for (int run = 0; run < kRuns; ++run) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      platform::PosixOs child(dir);
      for (uint32_t k = last + 1;; ++k)
        if (child.writeFileWithBackup("CLUB.1", contentOf(k)) != platform::FileStatus::Ok)
          ::_exit(3);
    }
    ::usleep(std::uniform_int_distribution<int>(0, 20000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the saves stopped by themselves";
    const auto now = whichContent(get("CLUB.1"));
    ASSERT_TRUE(now.has_value()) << "run " << run << ": the file is not whole";
    ASSERT_GE(*now, last);
    // Every version kept is whole, and the one before the file's content is among them.
    std::set<uint32_t> kept;
    for (const Version& v : versionsOf("CLUB.1")) {
      const auto k = whichContent(content(v));
      ASSERT_TRUE(k.has_value()) << "run " << run << ": version " << v.entry() << " is not whole";
      kept.insert(*k);
    }
    if (*now > 0) {
      ASSERT_TRUE(kept.count(*now - 1)) << "run " << run << ": version lost";
    }
    // One more than are kept when the kill came between the new version and the clean-up.
    ASSERT_LE(kept.size(), 21u);
    last = *now;
  }
  EXPECT_GT(last, 0u) << "no save ever finished";
  // What a cut-off backup left behind in the file's folder goes at the file's next save.
  platform::PosixOs reopened(dir);
  ASSERT_EQ(reopened.writeFileWithBackup("CLUB.1", contentOf(last + 1)), platform::FileStatus::Ok);
  for (const auto& e : fs::recursive_directory_iterator(dir + "/backup"))
    EXPECT_FALSE(platform::isTemporaryName(e.path().filename().string())) << e.path();
}

// CLUB over six evenings: each evening writes the header, group 1 and the round file of that
// evening; group 2 starts on evening 3, the rating export on evening 4. OTHER lives beside it.
struct Season : Folder {
  // The competition's files after each evening (0: before the first).
  std::vector<std::map<std::string, Bytes>> after;
  static inline const std::vector<std::string> kFiles = {
      "CLUB.K60", "CLUB.1",   "CLUB.2",   "CLUB.wds", "CLUB@1.1",
      "CLUB@2.1", "CLUB@3.1", "CLUB@4.1", "CLUB@5.1", "CLUB@6.1"};

  std::map<std::string, Bytes> onDisk() const {
    std::map<std::string, Bytes> out;
    for (const std::string& f : kFiles)
      if (fs::exists(dir + "/" + f)) out[f] = get(f);
    return out;
  }
  void play(int evenings) {
    put("OTHER.K60", text("other"));
    after.push_back(onDisk());
    for (int n = 1; n <= evenings; ++n) {
      evening(n);
      ASSERT_EQ(writeRoundFile(os, "CLUB@" + std::to_string(n) + ".1", Bytes(2 * n, 1)),
                StoreStatus::Ok);
      ASSERT_EQ(os.writeFileWithBackup("CLUB.1", groupOf(n)), platform::FileStatus::Ok);
      if (n >= 3) {
        ASSERT_EQ(os.writeFileWithBackup("CLUB.2", groupOf(n, 2)), platform::FileStatus::Ok);
      }
      if (n >= 4) {
        ASSERT_EQ(os.writeFileWithBackup("CLUB.wds", exportOf(n)),
                  platform::FileStatus::Ok);
      }
      ASSERT_EQ(os.writeFileWithBackup("CLUB.K60", headerOf(n)), platform::FileStatus::Ok);
      ASSERT_EQ(os.writeFileWithBackup("OTHER.K60", text("other " + std::to_string(n))),
                platform::FileStatus::Ok);
      after.push_back(onDisk());
    }
  }
  static std::string startOf(int day) {
    return *restoreMoment("202612" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                          "-200000");
  }
};

TEST_F(Season, RestorePutsEveryFileBackAsItWasAtTheMomentByteForByte) {
  play(6);
  // Before evening 3: as evening 2 left it, so group 2, the export and rounds 3..6 go.
  evening(7);
  const RestoreOutcome r = restoreCompetition(os, "CLUB", ".K60", startOf(3));
  ASSERT_EQ(r.status, RestoreStatus::Ok);
  EXPECT_EQ(onDisk(), after[2]);
  EXPECT_EQ(std::set<std::string>(r.removed.begin(), r.removed.end()),
            (std::set<std::string>{"CLUB.2", "CLUB.wds", "CLUB@3.1", "CLUB@4.1", "CLUB@5.1",
                                   "CLUB@6.1"}));
  EXPECT_EQ(r.written.back(), "CLUB.K60");  // the header last
  EXPECT_EQ(get("OTHER.K60"), text("other 6"));
  // The state before the restore was kept and is a moment of its own.
  EXPECT_EQ(r.keptAs, "20261207-200000-001");
  evening(8);
  ASSERT_EQ(restoreCompetition(os, "CLUB", ".K60", r.keptAs).status, RestoreStatus::Ok);
  EXPECT_EQ(onDisk(), after[6]);
  // Within an evening: just before the group was saved on evening 5, the round file was.
  std::string groupSave;
  for (const Version& v : versionsOf("CLUB.1"))
    if (v.stamp.starts_with("20261205")) groupSave = v.stamp;
  evening(9);
  ASSERT_EQ(restoreCompetition(os, "CLUB", ".K60", groupSave).status, RestoreStatus::Ok);
  auto expected = after[4];
  expected["CLUB@5.1"] = after[5]["CLUB@5.1"];
  EXPECT_EQ(onDisk(), expected);
  // A moment before all of it: CLUB did not exist.
  evening(10);
  ASSERT_EQ(restoreCompetition(os, "CLUB", ".K60", startOf(1)).status, RestoreStatus::Ok);
  EXPECT_EQ(onDisk(), after[0]);
  EXPECT_TRUE(after[0].empty());
}

TEST_F(Season, RestoreRefusesAMomentWhoseVersionsAreGoneAndAnOpenCompetition) {
  play(6);
  for (int n = 7; n <= 25; ++n) {
    evening(n);
    ASSERT_EQ(os.writeFileWithBackup("CLUB.K60", headerOf(n)), platform::FileStatus::Ok);
  }
  const auto before = onDisk();
  const auto limit = restoreLimit(competitionVersions(dir, "CLUB", ".K60"));
  ASSERT_TRUE(limit.has_value());
  EXPECT_EQ(limit->file, "CLUB.K60");
  EXPECT_EQ(limit->stamp, "20261206-200000-005");  // evening 6's header save is the oldest left
  RestoreOutcome r = restoreCompetition(os, "CLUB", ".K60", startOf(2));
  EXPECT_EQ(r.status, RestoreStatus::TooOld);
  EXPECT_EQ(onDisk(), before);
  {
    const auto lock = os.lockFile(lockFileName("CLUB"));
    ASSERT_TRUE(lock);
    EXPECT_EQ(restoreCompetition(os, "CLUB", ".K60", startOf(7)).status, RestoreStatus::Locked);
    EXPECT_EQ(onDisk(), before);
  }
  // From the limit on it can.
  r = restoreCompetition(os, "CLUB", ".K60", limit->stamp);
  ASSERT_EQ(r.status, RestoreStatus::Ok);
  EXPECT_EQ(get("CLUB.K60"), headerOf(5));
  EXPECT_EQ(get("CLUB.1"), after[6]["CLUB.1"]);
}

TEST_F(Season, TheToolListsTheMomentsAndRestoresOne) {
  play(2);
  // Evening 3: the result of the game between the two entered, a third player added and the
  // points for a draw set to 2; then the result taken back.
  evening(3);
  const Bytes group2 = after[2]["CLUB.1"];
  auto b = std::make_unique<DAMKOMP60>();
  ASSERT_EQ(decodeRecord(group2, *b), StoreStatus::Ok);
  b->SPELER[1].RESULT[2] = RES_WINST;
  b->SPELER[2].RESULT[1] = RES_VERLIES;
  b->AANTAL_SPELERS = 3;
  b->SPELER[3].NAAM = "Nieuw \x81";  // a u with diaeresis in code page 437
  b->PUNTREMISE = 2;
  ASSERT_EQ(os.writeFileWithBackup("CLUB.1", encoded(*b)), platform::FileStatus::Ok);
  ASSERT_EQ(os.writeFileWithBackup("CLUB.1", group2), platform::FileStatus::Ok);
  auto run = test::tool(dir, "backups CLUB");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "20261201-200000-001  01-12-2026 20:00:00  CLUB@1.1 (new)\n"
            "    round 1 of group 1 paired\n"
            "20261201-200000-002  01-12-2026 20:00:00  CLUB.1 (new)\n"
            "    group 1 made with 2 players\n"
            "20261201-200000-003  01-12-2026 20:00:00  CLUB.K60 (new)\n"
            "    competition made (group 1 'Avond 1')\n"
            "20261202-200000-001  02-12-2026 20:00:00  CLUB@2.1 (new)\n"
            "    round 2 of group 1 paired\n"
            "20261202-200000-002  02-12-2026 20:00:00  CLUB.1\n"
            "    group 1: 1 player added (Lid 2); 1 player removed (Lid 1)\n"
            "20261202-200000-003  02-12-2026 20:00:00  CLUB.K60\n"
            "    group 1 renamed to 'Avond 2'\n"
            "20261203-200000-001  03-12-2026 20:00:00  CLUB.1\n"
            "    group 1: 1 player added (Nieuw ü); 1 result entered; settings changed\n"
            "20261203-200000-002  03-12-2026 20:00:00  CLUB.1\n"
            "    group 1: 1 player removed (Nieuw ü); 1 result cleared; settings changed\n");
  run = test::tool(dir, "restore club.k60 20261202-200000-002");
  EXPECT_EQ(run.status, 0) << run.out;
  auto expected = after[1];
  expected["CLUB@2.1"] = after[2]["CLUB@2.1"];
  EXPECT_EQ(onDisk(), expected);
  EXPECT_NE(run.out.find("the state before is kept as "), std::string::npos) << run.out;
  // Again: nothing to change.
  run = test::tool(dir, "restore CLUB 20261202-200000-002");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("nothing to change"), std::string::npos) << run.out;
}

// A version that the store would not read as its file is never put back: restore refuses the
// moment, naming the file and its stamp, and changes nothing; backups marks the version.
TEST_F(Season, RestoreRefusesAVersionTheStoreWouldNotRead) {
  play(3);
  // Round 3 stored again on evening 4.
  evening(4);
  ASSERT_EQ(writeRoundFile(os, "CLUB@3.1", Bytes{1, 2, 3, 4}), StoreStatus::Ok);
  // The version a restore to the start of an evening puts back for a file: its first from then.
  auto firstOn = [&](const std::string& file, int day) {
    for (const Version& v : versionsOf(file))
      if (v.stamp >= startOf(day)) return v;
    ADD_FAILURE() << file;
    return Version{};
  };
  const struct {
    const char* what;
    int day;
    const char* file;
    const char* reason;
    void (*spoil)(const std::string& path);
  } cases[] = {
      {"a group cut short", 3, "CLUB.1", "wrong size",
       [](const std::string& p) { fs::resize_file(p, 500); }},
      {"a header with too many groups", 3, "CLUB.K60", "damaged",
       [](const std::string& p) {
         std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(0);  // the number of groups
         f.put(static_cast<char>(120));
       }},
      {"a round of an odd size", 4, "CLUB@3.1", "wrong size",
       [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::app) << 'x'; }},
      {"a pipe", 3, "CLUB.1", "not a regular file",
       [](const std::string& p) {
         fs::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
       }},
      {"a link", 3, "CLUB.1", "not a regular file",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_symlink("/etc/passwd", p);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Version v = firstOn(c.file, c.day);
    const std::string path = dir + "/backup/" + v.entry();
    const Bytes good = get("backup/" + v.entry());
    c.spoil(path);
    const auto before = onDisk();
    const auto count = platform::listVersions(dir).size();
    evening(20);
    const RestoreOutcome r = restoreCompetition(os, "CLUB", ".K60", startOf(c.day));
    EXPECT_EQ(r.status, RestoreStatus::Damaged);
    EXPECT_EQ(r.failed, c.file);
    EXPECT_EQ(r.failedStamp, v.stamp);
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(platform::listVersions(dir).size(), count);  // not even the state before kept
    auto run = test::shell("cd '" + dir + "' && '" + DAM_BINARY_DIR +
                           "/damclub-tool' restore CLUB " + startOf(c.day).substr(0, 15) + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(std::string(c.file) + " of " + v.stamp), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("nothing restored"), std::string::npos) << run.out;
    EXPECT_EQ(onDisk(), before);
    run = test::tool(dir, "backups CLUB");
    EXPECT_EQ(run.status, 0);
    const auto line = run.out.find(v.stamp + "  ");
    ASSERT_NE(line, std::string::npos) << run.out;
    const std::string row = run.out.substr(line, run.out.find('\n', line) - line);
    EXPECT_NE(row.find("[damaged: "), std::string::npos) << row;
    // Only that one is marked.
    EXPECT_EQ(run.out.find("[damaged: "), run.out.rfind("[damaged: ")) << run.out;
    fs::remove(path);
    put("backup/" + v.entry(), good);
  }
  // Put right, the same restore goes through.
  EXPECT_EQ(restoreCompetition(os, "CLUB", ".K60", startOf(3)).status, RestoreStatus::Ok);
  EXPECT_EQ(onDisk(), after[2]);
}

// A restore killed at any moment: the next start (and the competition's lock, taken as opening
// it does) leaves every file of the competition as before the restore or every one as restored.
TEST_F(Season, ARestoreKilledAtAnyMomentLeavesTheOldOrTheRestoredCompetition) {
  play(6);
  const std::string seed = dir + "-seed";
  fs::copy(dir, seed, fs::copy_options::recursive);
  auto fresh = [&] {
    fs::remove_all(dir);
    fs::copy(seed, dir, fs::copy_options::recursive);
  };
  auto restoreInChild = [&](long delayUs) {
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      platform::PosixOs child(dir);
      ::_exit(restoreCompetition(child, "CLUB", ".K60", startOf(3)).status == RestoreStatus::Ok
                  ? 0
                  : 3);
    }
    if (delayUs >= 0) {
      ::usleep(static_cast<useconds_t>(delayUs));
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (delayUs < 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 t0)
        .count();
  };
  const long whole = restoreInChild(-1);
  ASSERT_EQ(onDisk(), after[2]);
  std::mt19937 rng(2127);
  int old = 0, restored = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    fresh();
    restoreInChild(std::uniform_int_distribution<long>(0, whole)(rng));
    platform::PosixOs next(dir);
    ASSERT_TRUE(next.lockFile(lockFileName("CLUB")));
    const auto now = onDisk();
    if (now == after[6]) {
      ++old;
    } else {
      ASSERT_EQ(now, after[2]) << "neither the competition before nor the one restored";
      ++restored;
    }
    EXPECT_EQ(get("OTHER.K60"), text("other 6"));
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".jnl"), std::string::npos) << e.path();
  }
  std::printf("restore kill sweep: %d before, %d restored\n", old, restored);
  fs::remove_all(seed);
}

// A backup/ of the earlier layout, every version in backup/ itself: read as it is, and moved
// into the files' folders by the first save, which also takes a stamp after all of them.
TEST_F(Folder, VersionsOfTheEarlierLayoutAreReadAndMovedByTheFirstSave) {
  fs::create_directory(dir + "/backup");
  put("CLUB.1", groupOf(3));
  put("backup/CLUB.1.20261201-200000-001.new", {});
  put("backup/CLUB.1.20261202-200000-001", groupOf(1));
  put("backup/CLUB.1.20261203-200000-001", groupOf(2));
  put("backup/CLUB.K60.20261203-200000-002.new", {});
  put("backup/CLUB.1.20261203-200000-003." + std::to_string(999999) + "-abcdefgh.tmp~", {1});
  auto stamps = [&](const std::string& file) {
    std::vector<std::string> out;
    for (const Version& v : versionsOf(file)) out.push_back(v.stamp);
    return out;
  };
  EXPECT_EQ(stamps("CLUB.1"), (std::vector<std::string>{"20261201-200000-001",
                                                        "20261202-200000-001",
                                                        "20261203-200000-001"}));
  EXPECT_EQ(content(versionsOf("CLUB.1")[1]), groupOf(1));
  // A restore reads them where they are.
  EXPECT_EQ(restoreCompetition(os, "CLUB", ".K60", "20261203-200000-000").status,
            RestoreStatus::Ok);
  EXPECT_EQ(get("CLUB.1"), groupOf(2));
  // That restore saved CLUB.1: everything is in the files' folders now (the cut-off save's
  // leftover gone), and the new version is stamped after all of them.
  for (const auto& e : fs::directory_iterator(dir + "/backup"))
    EXPECT_TRUE(e.is_directory() || e.path().filename() == ".stamp") << e.path();
  EXPECT_TRUE(fs::exists(dir + "/backup/CLUB.1/CLUB.1.20261202-200000-001"));
  EXPECT_TRUE(fs::exists(dir + "/backup/CLUB.K60/CLUB.K60.20261203-200000-002.new"));
  const auto now = stamps("CLUB.1");
  ASSERT_EQ(now.size(), 4u);
  EXPECT_EQ(now.back(), "20261203-200000-003");
  EXPECT_EQ(content(versionsOf("CLUB.1").back()), groupOf(3));
}

// What a killed program left of changes of several files: a committed journal is finished by
// the next start, an uncommitted one thrown away by the next holder of the competition's lock,
// and a journal whose list is cut short is applied by nobody.
TEST_F(Folder, JournalsLeftByAKilledProgramAreFinishedOrThrownAway) {
  put("CLUB.1", groupOf(1));
  put("CLUB@1.1", Bytes{1, 2});
  fs::create_directory(dir + "/.CLUB.jnl");
  put(".CLUB.jnl/CLUB.1", groupOf(2));
  put(".CLUB.jnl/.list", text("W CLUB.1\nR CLUB@1.1\nend\n"));
  { platform::PosixOs next(dir); }
  EXPECT_EQ(get("CLUB.1"), groupOf(2));
  EXPECT_FALSE(fs::exists(dir + "/CLUB@1.1"));
  EXPECT_FALSE(fs::exists(dir + "/.CLUB.jnl"));

  fs::create_directory(dir + "/.CLUB.jnl~");
  put(".CLUB.jnl~/CLUB.1", groupOf(3));
  {
    platform::PosixOs next(dir);
    EXPECT_TRUE(fs::exists(dir + "/.CLUB.jnl~"));  // it may be another program's, still at work
    EXPECT_TRUE(next.lockFile(lockFileName("club")));
  }
  EXPECT_FALSE(fs::exists(dir + "/.CLUB.jnl~"));
  EXPECT_EQ(get("CLUB.1"), groupOf(2));

  fs::create_directory(dir + "/.CLUB.jnl");
  put(".CLUB.jnl/CLUB.1", groupOf(4));
  put(".CLUB.jnl/.list", text("W CLUB.1\n"));
  EXPECT_EQ(platform::recoverChanges(dir, ".CLUB"), platform::Recovery::Failed);
  EXPECT_EQ(get("CLUB.1"), groupOf(2));
  // Nor does a restore go on over it.
  EXPECT_EQ(restoreCompetition(os, "CLUB", ".K60", "20261201-200000-001").status,
            RestoreStatus::WriteError);
  EXPECT_EQ(get("CLUB.1"), groupOf(2));
}

TEST_F(Season, TheToolsUsageAndErrors) {
  play(1);
  const auto before = onDisk();
  const struct {
    const char* args;
    int status;
  } cases[] = {
      {"backups", 2},
      {"backups CLUB OTHER", 2},
      {"restore CLUB", 2},
      {"restore CLUB 20261201-200000-001 x", 2},
      {"restore CLUB yesterday", 2},
      {"restore CLUB 20261301-200000-001", 2},  // no 13th month
      {"backups ../CLUB", 1},
      {"backups NOSUCH", 1},
      {"restore NOSUCH 20261201-200000-001", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::tool(dir, c.args).status, c.status) << c.args;
    EXPECT_EQ(onDisk(), before) << c.args;
  }
  {
    // While the program holds the competition open.
    const auto lock = os.lockFile(lockFileName("CLUB"));
    ASSERT_TRUE(lock);
    EXPECT_EQ(test::tool(dir, "restore CLUB 20261201-200000-002").status, 1);
    EXPECT_EQ(onDisk(), before);
  }
  // A backup/ that is a link is refused, not read as an empty one.
  fs::rename(dir + "/backup", dir + "/kept");
  fs::create_directory_symlink("kept", dir + "/backup");
  EXPECT_EQ(test::tool(dir, "backups CLUB").status, 1);
  EXPECT_EQ(test::tool(dir, "restore CLUB 20261201-200000-002").status, 1);
  EXPECT_EQ(onDisk(), before);
}

}  // namespace
}  // namespace dam
