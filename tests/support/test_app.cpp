/*
 * Gives a test an App on a scripted terminal and a temporary folder that lives exactly as long as
 * its TestOs. The file helpers go straight to that folder, so a test can plant or inspect files
 * without the program taking part. Typed UTF-8 is decoded here and queued as key events before the
 * program reads them.
 */
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/shell.h"
#include "support/memory_printer.h"
#include "texts/texts.h"
#include "ui/console/keys.h"

namespace dam::test {
namespace {

std::string makeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "damclub-test-XXXXXX").string();
  // Fills in the X's in place and returns a pointer into tmpl, so the return must copy the text.
  char* d = ::mkdtemp(tmpl.data());
  if (!d) std::abort();
  return d;
}

}  // namespace

TestOs::TestOs() : platform::PosixOs(makeTempDir(), std::make_unique<platform::MemoryPrinter>()) {}

TestOs::~TestOs() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test run.
  std::filesystem::remove_all(folder(), ec);
}

// Members are built in declaration order, so app comes last and goes first, while its console and
// folder still exist.
TestApp::TestApp(int mode) : term(mode), con(term), app(con, os) {}

void TestApp::put(const std::string& name, const Bytes& bytes) const {
  std::ofstream(path(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TestApp::Bytes TestApp::get(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool TestApp::onDisk(const std::string& name) const { return std::filesystem::exists(path(name)); }

std::size_t TestApp::filesOnDisk() const {
  std::size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir())) {
    const std::string name = e.path().filename().string();
    const bool lock = name.starts_with(".") && name.ends_with(".lck");
    if (name != "backup" && !lock) ++n;
  }
  return n;
}

std::string builtLanguageFile(std::string_view language) {
#ifdef DAM_BINARY_DIR
  return std::string(DAM_BINARY_DIR) + "/" + languageFileName(language);
#else
  return languageFileName(language);
#endif
}

void TestApp::loadTexts(std::string_view language) {
  LanFile f = loadLanguageFile(app.VT, builtLanguageFile(language));
  if (f.status != LanFile::Status::Loaded)
    ADD_FAILURE() << "the build's language file " << builtLanguageFile(language)
                  << " could not be loaded";
  applyLanguage(app);
}

void typeUtf8(ScriptTerminal& term, std::string_view utf8) {
  std::vector<int> units(utf8.begin(), utf8.end());
  // Where char is signed, byte 0xC3 arrives as -61; the mask makes it 195.
  for (int& u : units) u &= 0xFF;
  std::span<const int> rest(units);
  while (!rest.empty()) {
    const KeyDecode d = decodeKey(rest, true);
    if (d.status == KeyDecode::Status::Event) term.key(d.event);
    if (d.status == KeyDecode::Status::Event && d.then != 0) term.key(InputEvent::chr(d.then));
    if (d.status == KeyDecode::Status::Refused) term.bell();
    // The loop ends only because each decode uses at least one unit.
    rest = rest.subspan(d.used);
  }
}

}  // namespace dam::test
