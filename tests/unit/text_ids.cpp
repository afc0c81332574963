// The named language texts: every name stands for a text that each language file has, and the
// code asks for texts by name, not by bare number.
#include "texts/text_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "texts/lang_file.h"
#include "texts/texts.h"

namespace dam {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TextIds, OneNamePerNumberInNumberOrder) {
  int previous = 0;
  for (const txt::Named& t : txt::ALL) {
    EXPECT_GT(t.number, previous) << t.name << " is out of order or shares its number";
    EXPECT_LE(t.number, LAST_OWN_TEXT) << t.name;
    previous = t.number;
  }
}

TEST(TextIds, EveryNamedTextIsInEveryLanguageFile) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(DAM_SOURCE_DIR) / "lang"))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  ASSERT_GE(files.size(), 2u);  // the program's own Dutch and the English at least
  for (const fs::path& file : files) {
    std::map<int, std::string> texts;
    for (const lang::Entry& e : lang::parseText(slurp(file))) texts[e.number] = e.text;
    for (const txt::Named& t : txt::ALL) {
      const auto found = texts.find(t.number);
      EXPECT_TRUE(found != texts.end() && !found->second.empty())
          << file.filename().string() << " has no text " << t.number << " (txt::" << t.name << ")";
    }
  }
}

// A text asked for by a bare number (`VT[txt::COMPETITION_NAME_TITLE]`,
// `VT.orDefault(txt::ALREADY_CONVERTED, ...)`) has a name in texts/text_ids.h to use instead.
TEST(TextIds, SourcesAskForTextsByName) {
  const std::regex bare(R"(VT(\[|\.orDefault\()\s*\d+)");
  for (const char* folder : {"src", "tools"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(DAM_SOURCE_DIR) / folder)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = slurp(e.path());
      std::smatch m;
      EXPECT_FALSE(std::regex_search(text, m, bare))
          << e.path().string() << ": " << m.str() << "... (name the text in texts/text_ids.h)";
    }
  }
}

}  // namespace
}  // namespace dam
