// A program state whose file layer refuses to write the files named, for the paths where a write
// fails halfway through an operation.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/init.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam::test {

struct RefusingOs : TestOs {
  std::set<std::string> refused;
  platform::FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) override {
    if (refused.count(name)) return platform::FileStatus::WriteError;
    return TestOs::writeFile(name, data);
  }
  // Also while the writes of several files are held back to be put in place together.
  platform::FileStatus writeFileWithBackup(const std::string& name,
                                           std::span<const uint8_t> data) override {
    if (refused.count(name)) return platform::FileStatus::WriteError;
    return TestOs::writeFileWithBackup(name, data);
  }
};

struct RefusingApp {
  TestApp t;  // the terminal, the console and the language texts
  RefusingOs os;
  App app{t.con, os};
  Globals& g = app.g;
  ScriptTerminal& term = t.term;

  RefusingApp() {
    t.loadTexts();
    app.VT = t.app.VT;
    initIolib(app.ui);
    emptyState(app);
    bool pasvor = true;
    INIT(g.B, pasvor);
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(os.folder() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> get(const std::string& name) const {
    std::ifstream in(os.folder() + "/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  }
  template <typename Op>
  bool run(Op op) {
    try {
      op();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
};

}  // namespace dam::test
