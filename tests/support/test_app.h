// A fresh App on a scripted console, a fixed clock, a memory printer and a folder of its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "platform/os.h"
#include "support/memory_printer.h"
#include "support/script_terminal.h"
#include "ui/console/console.h"

namespace dam::test {

// The real file system in a fresh temporary folder, with a clock that stands still and a
// printer that keeps its bytes in memory.
class TestOs : public platform::PosixOs {
 public:
  TestOs();
  ~TestOs() override;
  platform::DateTime now() override { return clock; }
  void sleepMs(int) override {}
  platform::ShellResult runShell() override {
    ++shellRuns;
    return shellResult;
  }
  // Called with each file name the program is about to read: a test can act at that moment.
  platform::FileStatus readFile(const std::string& name, std::vector<uint8_t>& out) override {
    if (beforeRead) beforeRead(name);
    return PosixOs::readFile(name, out);
  }
  platform::MemoryPrinter& memPrinter() { return static_cast<platform::MemoryPrinter&>(printer()); }

  platform::DateTime clock{1992, 6, 8, 9, 5, 7, 0, 1};
  platform::ShellResult shellResult = platform::ShellResult::Ok;
  int shellRuns = 0;
  std::function<void(const std::string&)> beforeRead;
};

struct TestApp {
  explicit TestApp(int mode = 3);
  ScriptTerminal term;
  Console con;
  TestOs os;
  App app;
  // Files of the test's folder, written and read directly (not through the program).
  using Bytes = std::vector<uint8_t>;
  std::string path(const std::string& name) const { return dir() + "/" + name; }
  void put(const std::string& name, const Bytes& bytes) const;
  Bytes get(const std::string& name) const;
  bool onDisk(const std::string& name) const;
  // The entries of the folder, its backup/ of earlier versions and the lock file of the
  // competition the program holds not counted.
  std::size_t filesOnDisk() const;
  // Loads the language texts compiled by the build (MIRADOLE.TXT in the build folder, or the
  // file of another language) as the program does at start.
  void loadTexts(std::string_view language = "");
  std::string dir() const { return os.folder(); }
};

// Types UTF-8 text as the real terminal hands it over: decoded key by key as the terminal
// decodes what it is sent, a refused character ringing the bell at once.
void typeUtf8(ScriptTerminal& term, std::string_view utf8);

// The path of the compiled language file of this build.
std::string builtLanguageFile(std::string_view language = "");

}  // namespace dam::test
