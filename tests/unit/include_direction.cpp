// The include direction of the layout: every #include "..." or <...> of src/ and tools/ that
// names a file of the tree runs from a library to itself or to a library on a lower layer, and
// the screen-free libraries include only each other. The layers are those of README's layout
// section; a folder that is not in the table has no place yet and fails too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top to bottom. A library may include its own headers and those of any lower layer; the
// libraries of one layer do not include each other. "app" is src/app.h and the other headers at
// the top of src/, "main" is src/main.cpp, "tools" is tools/.
const std::vector<std::vector<std::string>> LAYERS = {
    {"main", "tools"},
    {"shell"},
    {"admin", "pairing", "reports", "publish"},
    {"results"},      // result entry, and the standings dialogue the pairings and reports call
    {"competition"},  // open, switch, create, close, convert: a store status becomes a window
    {"app"},
    {"frame"},      // the heading and status bar of the screens, over the kit and the core
    {"core"},       // the competition operations without a screen: empty state, earlier standings
    {"standings"},  // the standings engine without a screen
    {"store"},      // the competition files without a screen
    {"texts"},      // the language texts and the language file
    {"ui"},
    {"ui/toolkit"},
    {"ui/console"},
    {"platform"},
    {"base"},
};

// The screen-free libraries: the core, and the tool and publishing built from it alone. Whatever
// their layer, they include only each other: no screen kit, frame, App, dialogue or feature.
const std::set<std::string> SCREEN_FREE = {"tools", "publish", "core",     "standings",
                                           "store", "texts",   "platform", "base"};

struct Include {
  fs::path file;      // relative to the root, e.g. src/core/init.h
  std::string named;  // as written between the quotes or the angle brackets
  bool angled = false;
};

// The library a file of the tree belongs to, or "" when it is outside src/ and tools/.
std::string libraryOf(const fs::path& rel) {
  auto it = rel.begin();
  if (it == rel.end()) return "";
  const std::string top = it->string();
  if (top == "tools") return "tools";
  if (top != "src") return "";
  const fs::path dir = rel.parent_path().lexically_relative("src");
  if (dir.empty() || dir == ".") return rel.filename() == "main.cpp" ? "main" : "app";
  return dir.generic_string();
}

int layerOf(const std::string& lib) {
  for (size_t i = 0; i < LAYERS.size(); ++i)
    if (std::find(LAYERS[i].begin(), LAYERS[i].end(), lib) != LAYERS[i].end())
      return static_cast<int>(i);
  return -1;
}

// The #include lines of every source and header under root/src and root/tools.
std::vector<Include> scan(const fs::path& root) {
  static const std::regex line(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
  std::vector<Include> out;
  for (const char* top : {"src", "tools"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      const auto ext = e.path().extension();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(e.path());
      std::string text;
      std::smatch m;
      while (std::getline(in, text))
        if (std::regex_search(text, m, line))
          out.push_back({e.path().lexically_relative(root), m[1].matched ? m[1].str() : m[2].str(),
                         !m[1].matched});
    }
  }
  return out;
}

// What is wrong with each include, one line per fault. A quoted name is found beside the file
// first, then under src/, as the compiler looks for it; a name in angle brackets under src/
// (otherwise it is a header of the system or a library, and none of the tree's business).
std::vector<std::string> faults(const fs::path& root, const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const auto& inc : includes) {
    const std::string where = inc.file.generic_string() + ": " + (inc.angled ? "<" : "\"") +
                              inc.named + (inc.angled ? ">" : "\"") + ": ";
    const std::string from = libraryOf(inc.file);
    if (layerOf(from) < 0) {
      out.push_back(where + "the library " + from + " has no layer");
      continue;
    }
    fs::path target = (inc.file.parent_path() / inc.named).lexically_normal();
    if (inc.angled || !fs::exists(root / target))
      target = (fs::path("src") / inc.named).lexically_normal();
    if (inc.angled && !fs::exists(root / target)) continue;
    if (!fs::exists(root / target)) {
      out.push_back(where + "not found beside the file nor under src/");
      continue;
    }
    const std::string to = libraryOf(target);
    if (to == from) continue;
    const int lf = layerOf(from), lt = layerOf(to);
    if (SCREEN_FREE.count(from) && !SCREEN_FREE.count(to))
      out.push_back(where + "the screen-free " + from + " may not include " + to);
    else if (lt < 0)
      out.push_back(where + "the library " + (to.empty() ? target.generic_string() : to) +
                    " has no layer");
    else if (lt <= lf)
      out.push_back(where + from + " may not include " + to);
  }
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(IncludeDirection, EveryIncludeOfTheTreeRunsDownward) {
  const fs::path root = DAM_SOURCE_DIR;
  const auto includes = scan(root);
  ASSERT_GT(includes.size(), 100u) << "the scan found almost nothing under " << root;
  const auto found = faults(root, includes);
  EXPECT_TRUE(found.empty()) << joined(found);
}

// A small tree of its own, one file per library named, into which a test plants includes.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("dam_layers_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    for (const char* f : {"src/app.h",
                          "src/main.cpp",
                          "src/base/pascal.h",
                          "src/core/records.h",
                          "src/core/init.h",
                          "src/store/records.h",
                          "src/store/store.h",
                          "src/standings/standings.h",
                          "src/ui/ui.h",
                          "src/ui/screen.h",
                          "src/ui/toolkit/getkey.h",
                          "src/ui/console/console.h",
                          "src/platform/os.h",
                          "src/results/standings_dialog.h",
                          "src/pairing/swiss_pairing.cpp",
                          "src/reports/cross_table.h",
                          "src/shell/shell.cpp",
                          "src/shell/menu.h",
                          "src/ui/select.h",
                          "src/publish/render.cpp",
                          "src/frame/heading.h",
                          "tools/commands.h",
                          "tools/dump_cmd.cpp"})
      write(f, "");
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  // The faults of the tree after `file` has got the line #include "named" (or #include <...>
  // when named is written in angle brackets).
  std::vector<std::string> plant(const std::string& file, const std::string& named) {
    write(file, "// planted\n  #include " + quoted(named) + "  // as written\n");
    return faults(root, scan(root));
  }
  static std::string quoted(const std::string& named) {
    return named.starts_with("<") ? named : "\"" + named + "\"";
  }

  fs::path root;
};

TEST_F(PlantedTree, AnUpwardOrSidewaysIncludeFails) {
  struct Case {
    const char* file;
    const char* named;
  };
  const Case cases[] = {
      {"src/core/records.h", "reports/cross_table.h"},      // the core reaching a feature
      {"src/ui/ui.h", "store/records.h"},                   // the screen kit reaching the store
      {"src/store/store.h", "ui/console/console.h"},        // the store reaching a screen
      {"src/ui/toolkit/getkey.h", "ui/ui.h"},               // the toolkit reaching the kit
      {"src/ui/console/console.h", "ui/toolkit/getkey.h"},  // the console reaching the toolkit
      {"src/standings/standings.h", "app.h"},               // the core reaching the App
      {"src/core/init.h", "app.h"},                         // the core reaching the App
      {"src/core/init.h", "ui/ui.h"},                       // the core reaching the screen kit
      {"src/standings/standings.h", "results/standings_dialog.h"},
      {"src/standings/standings.h", "core/init.h"},  // the engine reaching the operations
      {"src/standings/standings.h", "ui/screen.h"},  // the engine reaching a screen
      {"src/base/pascal.h", "platform/os.h"},
      {"src/pairing/swiss_pairing.cpp", "reports/cross_table.h"},  // one feature to another
      {"src/shell/shell.cpp", "../../tools/commands.h"},           // the program reaching a tool
      // The screen-free libraries include only each other, whatever their layer.
      {"src/publish/render.cpp", "ui/screen.h"},  // publishing reaching a screen
      {"src/publish/render.cpp", "frame/heading.h"},
      {"src/core/init.h", "ui/select.h"},
      {"tools/dump_cmd.cpp", "shell/menu.h"},  // the tool reaching the program's menu
      {"tools/dump_cmd.cpp", "app.h"},
      // Angle brackets name the tree's headers too.
      {"src/store/store.h", "<ui/screen.h>"},
      {"src/ui/ui.h", "<store/records.h>"},
  };
  for (const auto& c : cases) {
    const auto found = plant(c.file, c.named);
    ASSERT_EQ(found.size(), 1u) << c.file << " -> " << c.named << "\n" << joined(found);
    EXPECT_NE(found[0].find(std::string(c.file) + ": " + quoted(c.named)), std::string::npos)
        << found[0];
    write(c.file, "");
  }
}

TEST_F(PlantedTree, DownwardIncludesPass) {
  struct Case {
    const char* file;
    const char* named;
  };
  const Case cases[] = {
      {"src/pairing/swiss_pairing.cpp", "results/standings_dialog.h"},
      {"src/reports/cross_table.h", "standings/standings.h"},
      {"src/standings/standings.h", "store/records.h"},
      {"src/core/init.h", "store/store.h"},
      {"src/core/init.h", "standings/standings.h"},
      {"src/store/store.h", "platform/os.h"},
      {"src/ui/ui.h", "ui/toolkit/getkey.h"},
      {"src/app.h", "ui/ui.h"},
      {"src/core/init.h", "records.h"},  // beside the file
      {"src/main.cpp", "shell/shell.cpp"},
      {"tools/dump_cmd.cpp", "commands.h"},
      {"tools/dump_cmd.cpp", "store/store.h"},
      {"src/publish/render.cpp", "standings/standings.h"},
      {"src/store/store.h", "<vector>"},         // a system header
      {"src/store/store.h", "<gtest/gtest.h>"},  // a library's
      {"src/pairing/swiss_pairing.cpp", "<results/standings_dialog.h>"},
  };
  for (const auto& c : cases) {
    const auto found = plant(c.file, c.named);
    EXPECT_TRUE(found.empty()) << c.file << " -> " << c.named << "\n" << joined(found);
    write(c.file, "");
  }
}

TEST_F(PlantedTree, AFolderWithoutALayerOrAMissingHeaderFails) {
  write("src/archive/records.h", "#include \"base/pascal.h\"\n");
  auto found = faults(root, scan(root));
  ASSERT_EQ(found.size(), 1u) << joined(found);
  EXPECT_NE(found[0].find("the library archive has no layer"), std::string::npos) << found[0];
  fs::remove_all(root / "src/archive");

  found = plant("src/ui/ui.h", "ui/missing.h");
  ASSERT_EQ(found.size(), 1u) << joined(found);
  EXPECT_NE(found[0].find("not found"), std::string::npos) << found[0];
}

}  // namespace
