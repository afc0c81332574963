// One writer per competition: the lock is taken before anything of a competition is read, by the
// program (open, a new name, the target of a conversion) and by the helper tool; whoever does not
// get it is refused, told by whom where that can be told, and reads and writes nothing. A lock
// of a process that has ended never blocks; a lock file that is no plain file is refused.
#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "competition/competition_session.h"
#include "competition/conversion.h"
#include "old_format_bytes.h"
#include "store/store.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using test::AdminFixture;
using test::Bytes;
using Why = platform::LockRefusal::Why;

std::string thisProgram() { return program_invocation_short_name; }
std::string thisProcess() { return std::to_string(::getpid()); }

// The id of a process that has ended.
pid_t deadPid() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

// CLUB with group 1 (two players) in use, and the reads of the folder as the program makes them.
struct OneWriter : ::testing::Test, AdminFixture {
  std::vector<std::string> reads;
  OneWriter() {
    header("CLUB", {1}, 1);
    put("CLUB.K60", encoded(g.A));
    auto b = sub(1);
    b->AANTAL_SPELERS = 2;
    b->SPELER[1].NAAM = "Anna";
    b->SPELER[2].NAAM = "Bert";
    put("CLUB.1", encoded(*b));
    emptyState(app);
    t.os.beforeRead = [this](const std::string& name) { reads.push_back(name); };
  }
  bool read(const std::string& name) const {
    return std::find(reads.begin(), reads.end(), name) != reads.end();
  }
  std::string fileText(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  test::ToolRun import() const {
    std::ofstream(path("spelers.csv")) << "Naam\nCees\n";
    return test::shell("cd '" + t.dir() + "' && '" + DAM_BINARY_DIR +
                       "/damclub-tool' import CLUB 1 spelers.csv 2>&1");
  }
};

TEST_F(OneWriter, TheHolderWritesWhoItIsAndARefusalTellsIt) {
  platform::PosixOs other(t.dir());
  const CompetitionLock held = lockCompetition(other, "CLUB");
  ASSERT_TRUE(held.held);
  EXPECT_EQ(fileText(".CLUB.lck"), thisProcess() + " " + thisProgram() + "\n");
  const CompetitionLock refused = lockCompetition(t.os, "club");
  EXPECT_FALSE(refused.held);
  EXPECT_EQ(refused.refusal.why, Why::Held);
  EXPECT_EQ(refused.refusal.holder, ::getpid());
  EXPECT_EQ(describeRefusal("CLUB", refused.refusal),
            "CLUB is in use elsewhere (" + thisProgram() + ", process " + thisProcess() + ")");
}

TEST_F(OneWriter, TheLockOfAProcessThatEndedNeverBlocks) {
  // Left behind by a program that was killed: its line names a process that is gone, and its
  // lock went with it.
  std::ofstream(path(".CLUB.lck")) << deadPid() << " damclub\n";
  const CompetitionLock l = lockCompetition(t.os, "CLUB");
  EXPECT_TRUE(l.held);
  EXPECT_EQ(fileText(".CLUB.lck"), thisProcess() + " " + thisProgram() + "\n");
}

TEST_F(OneWriter, ALockFileThatIsNoPlainFileIsRefusedAndLeftAsItIs) {
  const fs::path outside = fs::path(t.dir()).parent_path() / ("outside-" + thisProcess());
  std::ofstream(outside) << "not yours";
  const std::string lockPath = path(".CLUB.lck");
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a link", [&] { fs::create_symlink(outside, lockPath); }},
      {"a second name of a file", [&] { fs::create_hard_link(outside, lockPath); }},
      {"a folder", [&] { fs::create_directory(lockPath); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lockPath.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // Taken on another thread: a lock that waits on the pipe fails the test rather than hang.
    auto taking = std::async(std::launch::async, [&] { return lockCompetition(t.os, "CLUB"); });
    ASSERT_EQ(taking.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const CompetitionLock l = taking.get();
    EXPECT_FALSE(l.held);
    EXPECT_EQ(l.refusal.why, Why::NotRegular);
    EXPECT_EQ(describeRefusal("CLUB", l.refusal), ".CLUB.lck is a link or not a regular file");
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours");
    fs::remove(lockPath);
  }
  fs::remove(outside);
}

TEST_F(OneWriter, OpeningWhileAnotherHoldsItIsRefusedBeforeAnythingIsRead) {
  platform::PosixOs other(t.dir());
  const CompetitionLock held = lockCompetition(other, "CLUB");
  ASSERT_TRUE(held.held);
  term.type("1");                          // the only file of the picker
  ASSERT_FALSE(run([&] { LADEN(app); }));  // the window waits for its key
  EXPECT_TRUE(shown("CLUB" + VT[txt::COMPETITION_IN_USE] + " (" + thisProgram() + ", " +
                    VT[txt::LOCK_HOLDER_PROCESS] + thisProcess() + ")"));
  term.type(" ");
  ASSERT_TRUE(run([] {}));
  EXPECT_TRUE(reads.empty());
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), PString<8>(VT[txt::PLACEHOLDER_NAME]).str());
  EXPECT_EQ(g.SUBNR, 0);
}

TEST_F(OneWriter, OpeningWithALinkAsLockFileIsRefused) {
  fs::create_symlink(path("CLUB.1"), path(".CLUB.lck"));
  term.type("1");
  ASSERT_FALSE(run([&] { LADEN(app); }));
  EXPECT_TRUE(shown("Slotbestand is geen gewoon bestand: .CLUB.lck"));
  EXPECT_TRUE(reads.empty());
  EXPECT_TRUE(fs::is_symlink(path(".CLUB.lck")));
}

TEST_F(OneWriter, AnImportAtTheMomentTheProgramReadsIsRefusedAndTheProgramsStateKept) {
  // The import is started exactly between the program's lock and its first read of the header.
  test::ToolRun during{-1, {}};
  t.os.beforeRead = [&](const std::string& name) {
    if (name == "CLUB.K60" && during.status == -1) during = import();
  };
  term.type("1");
  ASSERT_TRUE(run([&] { LADEN(app); }));
  EXPECT_EQ(during.status, 1) << during.out;
  EXPECT_NE(during.out.find("CLUB is in use elsewhere (" + thisProgram() + ", process " +
                            thisProcess() + "); nothing imported"),
            std::string::npos)
      << during.out;
  // The program's own change is what is on disk after it closes.
  ASSERT_EQ(g.SUBNR, 1);
  g.B.SPELER[1].NAAM = "Anna Anders";
  STOPPEN(app);
  auto b = std::make_unique<DAMKOMP60>();
  ASSERT_EQ(decodeRecord(get("CLUB.1"), *b), StoreStatus::Ok);
  EXPECT_EQ(b->AANTAL_SPELERS, 2);
  EXPECT_EQ(b->SPELER[1].NAAM.str(), "Anna Anders");
  // Closed: the lock goes, and the import goes ahead.
  emptyState(app);
  releaseLock(g);
  EXPECT_FALSE(fs::exists(path(".CLUB.lck")));
  const test::ToolRun after = import();
  EXPECT_EQ(after.status, 0) << after.out;
}

TEST_F(OneWriter, ANewNameInUseElsewhereIsRefusedAndAskedAgain) {
  platform::PosixOs other(t.dir());
  const CompetitionLock held = lockCompetition(other, "NIEUW");
  ASSERT_TRUE(held.held);
  term.type("NIEUW\r");
  ASSERT_FALSE(run([&] { MUTEERHOOFD(app); }));
  EXPECT_TRUE(shown("NIEUW" + VT[txt::COMPETITION_IN_USE]));
  term.type(" ").esc();  // the window, then Esc in the question asked again
  bool named = true;
  ASSERT_TRUE(run([&] { named = MUTEERHOOFD(app); }));
  EXPECT_FALSE(named);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), PString<8>(VT[txt::PLACEHOLDER_NAME]).str());
  // A free name is taken, and its lock kept with it.
  term.type("ANDERS\r");
  ASSERT_TRUE(run([&] { named = MUTEERHOOFD(app); }));
  EXPECT_TRUE(named);
  EXPECT_TRUE(holdsLock(g, "ANDERS"));
  EXPECT_FALSE(lockCompetition(other, "ANDERS").held);
}

TEST_F(OneWriter, AConversionWhoseTargetIsInUseElsewhereWritesNothing) {
  put("OUD.KHF", test::oldHeaderBytes(1, "OUD", {"Groep A"}));
  put("OUD.1", test::oldSubBytes({"Anna"}));
  platform::PosixOs other(t.dir());
  const CompetitionLock held = lockCompetition(other, "OUD");
  ASSERT_TRUE(held.held);
  const std::size_t files = filesOnDisk();
  term.type("1\r");
  ASSERT_FALSE(run([&] { CONVERTEREN(app); }));
  EXPECT_TRUE(shown("OUD" + VT[txt::COMPETITION_IN_USE]));
  term.type(" ");
  ASSERT_TRUE(run([] {}));
  EXPECT_EQ(filesOnDisk(), files);
  EXPECT_FALSE(read("OUD.1"));
  EXPECT_FALSE(onDisk("OUD.K60"));
}

}  // namespace
}  // namespace dam
