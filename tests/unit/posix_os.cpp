// The real system: the folder's files (a save never writes through a planted link nor leaves its
// temporary file behind, a cut-off save's leftovers go when the folder is opened, and only
// regular files are read, without waiting on a pipe or a device) and the command shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/os.h"
#include "support/test_app.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct Folder : ::testing::Test {
  test::TestOs os;
  fs::path dir{os.folder()};
  fs::path outside =
      fs::path(os.folder()).parent_path() /
      ("outside-" + std::to_string(::getpid()) + "-" + fs::path(os.folder()).filename().string());

  ~Folder() override { fs::remove(outside); }

  static void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // The id of a process that has ended.
  static pid_t deadPid() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
  }
};

TEST_F(Folder, ASaveNeverWritesThroughALinkAtTheTemporaryName) {
  write(outside, "not yours");
  write(dir / "DEMO.1", "old");
  fs::create_symlink(outside, dir / "DEMO.1.tmp~");
  const Bytes data{'n', 'e', 'w'};
  EXPECT_EQ(os.writeFile("DEMO.1", data), platform::FileStatus::Ok);
  EXPECT_EQ(read(outside), "not yours");
  EXPECT_FALSE(fs::is_symlink(dir / "DEMO.1"));
  EXPECT_EQ(read(dir / "DEMO.1"), "new");
}

TEST_F(Folder, ASaveLeavesOnlyItsFile) {
  const Bytes data(10981, 7);
  EXPECT_EQ(os.writeFile("CLUB.3", data), platform::FileStatus::Ok);
  EXPECT_EQ(os.writeFile("CLUB.3", Bytes{1, 2}), platform::FileStatus::Ok);
  EXPECT_EQ(names(), std::vector<std::string>{"CLUB.3"});
  EXPECT_EQ(read(dir / "CLUB.3"), std::string("\x01\x02"));
}

TEST_F(Folder, AFailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  write(dir / "CLUB.3", "old");
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  const bool writable = ::access(dir.c_str(), W_OK) == 0;  // root writes anyway
  const auto st = os.writeFile("CLUB.3", Bytes{1});
  ::chmod(dir.c_str(), 0755);
  if (!writable) {
    EXPECT_EQ(st, platform::FileStatus::WriteError);
  }
  // A folder by the file's name cannot be replaced by a file either way.
  fs::create_directory(dir / "CLUB.4");
  EXPECT_EQ(os.writeFile("CLUB.4", Bytes{1}), platform::FileStatus::WriteError);
  EXPECT_EQ(names(), (std::vector<std::string>{"CLUB.3", "CLUB.4"}));
  if (!writable) {
    EXPECT_EQ(read(dir / "CLUB.3"), "old");
  }
}

TEST_F(Folder, OpeningTheFolderRemovesOnlyTheLeftoversOfItsOwnCutOffSaves) {
  const std::string dead = std::to_string(deadPid());
  write(outside, "not yours");
  write(dir / "DEMO.K60", "header");
  // What a killed save of this program leaves: the file's temporary of a process that is gone.
  write(dir / ("DEMO.2." + dead + "-a1b2c3d4.tmp~"), "dead program");
  write(dir / ("DEMO@3.1." + dead + "-0z9y8x7w.tmp~"), "dead program");
  // Everything else stays: a save in progress of a program that still runs (this one), names
  // that only look like a temporary, and a link or a folder by a temporary's exact name.
  const std::vector<std::string> kept = {
      "DEMO.1.tmp~",                        // no process in the name
      "DEMO.3." + dead + "-ABCDEFGH.tmp~",  // not its letters
      "DEMO.3." + dead + "-a1b2c3.tmp~",    // too few of them
      "DEMO.3." + dead + "-a1b2c3d4.tmp",   // not its ending
      "." + dead + "-a1b2c3d4.tmp~",        // no file it replaces
      "DEMO.4." + std::to_string(::getpid()) + "-zz00zz00.tmp~",
      "notes.tmp",
      "notours.tmp~",
  };
  for (const std::string& n : kept) write(dir / n, "not a leftover");
  const std::string link = "DEMO.5." + dead + "-a1b2c3d4.tmp~";
  const std::string folder = "DEMO.6." + dead + "-a1b2c3d4.tmp~";
  fs::create_symlink(outside, dir / link);
  fs::create_directory(dir / folder);

  // Temporaries are no competition files: DEMO.K60 and the one not ending in ".tmp~" are.
  EXPECT_EQ(os.findFiles("DEMO.*").size(), 2u);
  platform::PosixOs reopened(dir.string(), std::make_unique<platform::MemoryPrinter>());
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"DEMO.K60", link, folder});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(read(outside), "not yours");
}

TEST_F(Folder, ALockIsHeldByOneHolderAndGoesWithIt) {
  auto held = os.lockFile(".CLUB.lck");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(fs::exists(dir / ".CLUB.lck"));
  // Another holder (another open of the file, as another process has) does not get it, also
  // under another spelling of the name.
  EXPECT_EQ(os.lockFile(".CLUB.lck"), nullptr);
  EXPECT_EQ(os.lockFile(".club.lck"), nullptr);
  held.reset();
  EXPECT_FALSE(fs::exists(dir / ".CLUB.lck"));
  auto again = os.lockFile(".club.lck");
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(os.findFiles("CLUB.*").size(), 0u);  // no file of the competition's masks
}

// Runs a read of the folder's file name on another thread; a read that waits is let go by
// opening the pipe's other end, and fails the test.
platform::FileStatus readWithoutWaiting(platform::Os& os, const fs::path& fifo,
                                        const std::string& name) {
  auto done = std::async(std::launch::async, [&] {
    std::vector<uint8_t> out;
    return os.readFile(name, out);
  });
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "reading " << name << " waits";
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  return done.get();
}

// A name is found whatever its case, also once the folder has changed behind the program's back:
// each step changes the folder directly, then asks for the same name.
TEST_F(Folder, ANameIsFoundInAnyCaseAsTheFolderIsNow) {
  const std::string asked = "CLUB@3.1";
  const std::string none = os.folder() + "/" + asked;
  EXPECT_EQ(os.resolve(asked), none);  // nothing yet: the name as asked
  EXPECT_FALSE(os.exists(asked));
  struct Step {
    const char* what;
    std::function<void()> change;
    std::string found;  // the name on disk the question gets
  };
  const Step steps[] = {
      {"made by another program", [&] { write(dir / "club@3.1", "a"); }, "club@3.1"},
      {"a second spelling, first in byte order", [&] { write(dir / "Club@3.1", "b"); },
       "Club@3.1"},
      {"the first removed", [&] { fs::remove(dir / "Club@3.1"); }, "club@3.1"},
      {"renamed to another spelling",
       [&] { fs::rename(dir / "club@3.1", dir / "cLUB@3.1"); }, "cLUB@3.1"},
      {"renamed away", [&] { fs::rename(dir / "cLUB@3.1", dir / "other"); }, ""},
      {"a folder by the name", [&] { fs::create_directory(dir / "club@3.1"); }, "club@3.1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(os.resolve(asked), s.found.empty() ? none : os.folder() + "/" + s.found);
  }
  // The program's own save of a new file is found as well, by its own spelling.
  ASSERT_EQ(os.writeFile("new.k60", Bytes{1}), platform::FileStatus::Ok);
  EXPECT_EQ(os.resolve("NEW.K60"), os.folder() + "/new.k60");
  EXPECT_EQ(os.resolve("new.k60"), os.folder() + "/new.k60");
}

TEST_F(Folder, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo((dir / "CLUB.1").c_str(), 0644), 0);
  EXPECT_EQ(readWithoutWaiting(os, dir / "CLUB.1", "club.1"), platform::FileStatus::ReadError);
  fs::create_directory(dir / "CLUB.2");
  fs::create_symlink("/dev/zero", dir / "CLUB.3");
  std::vector<uint8_t> out{9};
  EXPECT_EQ(os.readFile("CLUB.2", out), platform::FileStatus::ReadError);
  EXPECT_EQ(os.readFile("CLUB.3", out), platform::FileStatus::ReadError);
  EXPECT_EQ(os.readFile("CLUB.4", out), platform::FileStatus::NotFound);
  EXPECT_EQ(out, std::vector<uint8_t>{9});
  write(dir / "CLUB.5", "ok");
  fs::create_symlink(dir / "CLUB.5", dir / "CLUB.6");  // a link to a file reads as the file
  EXPECT_EQ(os.readFile("CLUB.6", out), platform::FileStatus::Ok);
  EXPECT_EQ(out, (std::vector<uint8_t>{'o', 'k'}));
}

TEST_F(Folder, AReadTakesNoMoreThanItAccepts) {
  using platform::ReadStatus;
  write(dir / "five", "12345");
  std::vector<uint8_t> out;
  EXPECT_EQ(platform::readRegularFile((dir / "five").string(), 4, out), ReadStatus::TooLarge);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(platform::readRegularFile((dir / "five").string(), 5, out), ReadStatus::Ok);
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(platform::readRegularFile("/dev/zero", 100, out), ReadStatus::NotRegular);
  EXPECT_EQ(platform::readRegularFile(dir.string(), 100, out), ReadStatus::Folder);
  EXPECT_EQ(platform::readRegularFile((dir / "none").string(), 100, out), ReadStatus::NotFound);
  EXPECT_EQ(out.size(), 5u);
}

// The shell is $SHELL; each case is a file that stands in for it.
TEST(CommandShell, OnlyAShellThatCannotStartIsReported) {
  test::TestOs folder;
  const fs::path dir = folder.folder();
  auto script = [&](const std::string& name, const std::string& text, fs::perms perms) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    fs::permissions(p, perms);
    return p.string();
  };
  constexpr auto exec = fs::perms::owner_all;
  struct Case {
    std::string shell;
    platform::ShellResult result;
  };
  const Case cases[] = {
      // The user's last command failed as "not found": the shell itself ran.
      {script("last-failed", "#!/bin/sh\nexit 127\n", exec), platform::ShellResult::Ok},
      {script("fine", "#!/bin/sh\nexit 0\n", exec), platform::ShellResult::Ok},
      {(dir / "none").string(), platform::ShellResult::NotFound},
      {script("not-executable", "#!/bin/sh\n", fs::perms::owner_read),
       platform::ShellResult::NotFound},
      {script("no-program",
              "\x7f"
              "ELF garbage",
              exec),
       platform::ShellResult::Failed},
  };
  const char* saved = std::getenv("SHELL");
  const std::string before = saved ? saved : "";
  platform::PosixOs os(dir.string(), std::make_unique<platform::MemoryPrinter>());
  for (const Case& c : cases) {
    ::setenv("SHELL", c.shell.c_str(), 1);
    EXPECT_EQ(os.runShell(), c.result) << c.shell;
  }
  if (saved)
    ::setenv("SHELL", before.c_str(), 1);
  else
    ::unsetenv("SHELL");
}

}  // namespace
}  // namespace dam
