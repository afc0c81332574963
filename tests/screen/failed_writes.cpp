// Leaving when the folder takes no writes: both write-error windows are shown, and the run ends
// with a failure status naming the files that were not written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/init.h"
#include "shell/shell.h"
#include "store/codec.h"
#include "store/store.h"
#include "support/test_app.h"

namespace dam {
namespace {

using Bytes = std::vector<uint8_t>;

// A folder in which writing can be switched off, as a read-only folder refuses it.
class RefusingOs : public test::TestOs {
 public:
  platform::FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) override {
    if (refuse) return platform::FileStatus::WriteError;
    return TestOs::writeFile(name, data);
  }
  // Also while the files of an operation are written to be put in place together.
  platform::FileStatus writeFileWithBackup(const std::string& name,
                                           std::span<const uint8_t> data) override {
    if (refuse) return platform::FileStatus::WriteError;
    return TestOs::writeFileWithBackup(name, data);
  }
  bool refuse = false;
};

struct Folder {
  ScriptTerminal term;
  Console con{term};
  RefusingOs os;
  App app{con, os};

  Folder() {
    auto a = std::make_unique<DAMHOOFD60>();
    a->NAAM_VELDORAN = "CLUB";
    a->AANTAL_VELDORANS = 1;
    a->SUBKOMP[1].INGEBRUIK = true;
    a->SUBKOMP[1].NAAM = "Groep";
    a->LSUB = 1;
    auto b = std::make_unique<DAMKOMP60>();
    bool pasvor = true;
    INIT(*b, pasvor);
    EXPECT_EQ(os.writeFile("CLUB.K60", encoded(*a)), platform::FileStatus::Ok);
    EXPECT_EQ(os.writeFile("CLUB.1", encoded(*b)), platform::FileStatus::Ok);
  }
  ShellExit run() { return runProgram(app, {"", DAM_BINARY_DIR}); }
};

TEST(FailedWrites, LeavingWithoutTheFilesWrittenIsAFailureNamingThem) {
  Folder f;
  f.os.refuse = true;
  // Start screen, open CLUB, Esc in the bar and yes: the two write errors are acknowledged.
  f.term.type("x").enter().enter().enter().esc().type("j").type(" ").type(" ");
  const ShellExit out = f.run();
  EXPECT_EQ(f.term.pending(), 0u);
  EXPECT_NE(out.status, 0);
  EXPECT_EQ(out.notWritten, (std::vector<std::string>{"CLUB.1", "CLUB.K60"}));
}

TEST(FailedWrites, FilesThatCannotBePutInPlaceTogetherAreAllNotWritten) {
  Folder f;
  // The header names no loaded group yet, so closing changes it; its versions cannot be kept
  // (a file where its backup folder belongs), which is found only when the group and the header
  // are put in place together. Neither is: both windows, both files listed.
  auto a = std::make_unique<DAMHOOFD60>();
  ASSERT_EQ(readRecord(f.os, "CLUB.K60", *a), StoreStatus::Ok);
  a->LSUB = 0;
  ASSERT_EQ(f.os.writeFile("CLUB.K60", encoded(*a)), platform::FileStatus::Ok);
  const Bytes header = encoded(*a);
  std::filesystem::create_directories(f.os.folder() + "/backup");
  std::ofstream(f.os.folder() + "/backup/CLUB.K60") << "no folder";
  f.term.type("x").enter().enter().enter().esc().type("j").type(" ").type(" ");
  const ShellExit out = f.run();
  EXPECT_EQ(f.term.pending(), 0u);
  EXPECT_NE(out.status, 0);
  EXPECT_EQ(out.notWritten, (std::vector<std::string>{"CLUB.1", "CLUB.K60"}));
  Bytes onDisk;
  ASSERT_EQ(f.os.readFile("CLUB.K60", onDisk), platform::FileStatus::Ok);
  EXPECT_EQ(onDisk, header);
  for (const auto& e : std::filesystem::directory_iterator(f.os.folder()))
    EXPECT_EQ(e.path().filename().string().find(".jnl"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace dam
