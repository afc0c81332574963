// Every damclub-tool command answers a file it cannot use (a folder, a device, a pipe, a file
// larger than any it reads) with a message naming it and exit status 1, at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_app.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;

// Runs the tool in dir with its error output in out; a command still running after ten seconds
// is stopped (status 124).
test::ToolRun run(const std::string& dir, const std::string& args) {
  return test::shell("cd '" + dir + "' && timeout 10 '" + std::string(DAM_BINARY_DIR) +
                     "/damclub-tool' " + args + " 2>&1 >/dev/null");
}

struct ToolInputs : ::testing::Test {
  test::TestApp t;
  std::string dir = t.dir();
  ToolInputs() {
    fs::create_directory(dir + "/GROEP.K60");
    ::mkfifo((dir + "/PIJP.K60").c_str(), 0644);
    std::ofstream(dir + "/GROOT.wds", std::ios::binary) << std::string(16711, '\0');
    std::ofstream(dir + "/GROOT@1.1", std::ios::binary) << std::string(30000, '\0');
    std::ofstream(dir + "/tekst.txt") << "001 \"Ja\"\n";
  }
};

TEST_F(ToolInputs, AnUnusableInputIsNamedAndRefused) {
  struct Case {
    std::string args;
    std::string message;  // what standard error must say
  };
  const Case cases[] = {
      {"dump .", ".: is a folder"},
      {"dump GROEP.K60", "GROEP.K60: is a folder"},
      {"dump /dev/zero", "/dev/zero: is not a regular file"},
      {"dump PIJP.K60", "PIJP.K60: is not a regular file"},
      // No record is larger than the rating export (16710 bytes), a round file neither.
      {"dump GROOT.wds", "GROOT.wds: is larger than 16710 bytes"},
      {"dump GROOT@1.1", "GROOT@1.1: is larger than 16710 bytes"},
      {"lang compile . x", ".: is a folder"},
      {"lang compile /dev/zero x", "/dev/zero: is not a regular file"},
      {"lang decompile . x", ".: is a folder"},
      {"lang decompile PIJP.K60 x", "PIJP.K60: is not a regular file"},
      {"lang decompile GROOT@1.1 x", "GROOT@1.1: is larger than"},
      {"pdf . x.pdf", ".: is a folder"},
      {"pdf /dev/zero x.pdf", "/dev/zero: is not a regular file"},
      {"import CLUB 1 .", ".: is a folder"},
      {"import CLUB 1 /dev/zero", "/dev/zero: is not a regular file"},
      {"import CLUB 1 PIJP.K60", "PIJP.K60: is not a regular file"},
      // Nor is a folder or a device replaced by what a command writes.
      {"lang compile tekst.txt GROEP.K60", "GROEP.K60: is a folder"},
      {"lang compile tekst.txt /dev/null", "/dev/null: is not a regular file"},
      {"pdf tekst.txt .", ".: is a folder"},
  };
  for (const Case& c : cases) {
    const test::ToolRun r = run(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
  }
  EXPECT_TRUE(fs::is_directory(dir + "/GROEP.K60"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(dir + "/x"));
  EXPECT_FALSE(fs::exists(dir + "/x.pdf"));
}

TEST_F(ToolInputs, WrongUsageIsStatusTwo) {
  for (const char* args : {"", "nonsense", "dump", "dump a b", "lang compile x", "pdf x"})
    EXPECT_EQ(run(dir, args).status, 2) << args;
  // A good input still works beside the refusals.
  EXPECT_EQ(run(dir, "lang compile tekst.txt LANG.TXT").status, 0);
  EXPECT_EQ(fs::file_size(dir + "/LANG.TXT"), 43u);
}

}  // namespace
}  // namespace dam
