#include "support/test_app.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "data/texts.h"

namespace dam::test {
namespace {

std::string makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "damclub-test-XXXXXX").string();
  char* d = ::mkdtemp(tmpl.data());
  if (!d) std::abort();
  return d;
}

}  // namespace

TestOs::TestOs() : platform::PosixOs(makeTempDir(), std::make_unique<platform::MemoryPrinter>()) {}

TestOs::~TestOs() {
  std::error_code ec;
  std::filesystem::remove_all(folder(), ec);
}

TestApp::TestApp(int mode) : term(mode), con(term), app(con, os) {}

std::string builtLanguageFile() {
#ifdef DAM_BINARY_DIR
  return std::string(DAM_BINARY_DIR) + "/MIRADOLE.TXT";
#else
  return "MIRADOLE.TXT";
#endif
}

void TestApp::loadTexts() {
  LanFile f = loadLanguageFile(app.VT, builtLanguageFile());
  if (f.status != LanFile::Status::Loaded)
    ADD_FAILURE() << "the build's language file " << builtLanguageFile() << " could not be loaded";
}

}  // namespace dam::test
