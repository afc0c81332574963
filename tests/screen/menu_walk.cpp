// Whole-program sessions on the scripted console: the start screen, the small menu and its
// pull-downs, a choice reaching its operation, the exit prompt and leaving, and the endings of a
// missing or broken language file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "shell/shell.h"
#include "support/test_app.h"
#include "texts/lang_file.h"
#include "texts/texts.h"
#include "ui/toolkit/pull_menu.h"

namespace dam {
namespace {

// A screen row built from code page 437 pieces placed at their columns.
struct Row {
  std::string bytes = std::string(80, ' ');
  Row& at(int x, const std::string& s) {
    for (std::size_t i = 0; i < s.size() && x - 1 + i < 80; ++i) bytes[x - 1 + i] = s[i];
    return *this;
  }
  std::string utf8() const { return cp437ToUtf8(bytes); }
};

std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

struct Session {
  test::TestApp t;
  Texts vt;  // the build's language texts, for working out the expected screens
  ShellExit result;
  std::string binaryDir = DAM_BINARY_DIR;

  Session() { loadLanguageFile(vt, test::builtLanguageFile()); }
  // Runs the program; false when it was left waiting for a key the script did not have.
  bool run(const std::string& arg = "") {
    try {
      result = runProgram(t.app, {arg, binaryDir});
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  std::string title(int n) const { return vt[n].substr(1); }
  std::string hot(int n) const { return std::string(1, static_cast<char>(hotKey(vt[n]) | 0x20)); }
  std::string row(int y) const { return t.term.row(y); }
  // n cells of row y from column x, as code page 437 bytes.
  std::string cells(int x, int y, std::size_t n) const {
    std::string r;
    for (std::size_t i = 0; i < n; ++i)
      r += static_cast<char>(t.con.cell(x + static_cast<int>(i), y).ch);
    return r;
  }
  // The small menu's bar: main items 11 and 15 from column 4, two blanks apart.
  std::string smallBar() const {
    return Row().at(4, title(11)).at(6 + title(11).size(), title(15)).utf8();
  }
};

TEST(MenuWalk, StartScreen) {
  Session s;
  ASSERT_FALSE(s.run());
  EXPECT_EQ(s.row(10), Row().at(18, "\xC9" + rep('\xCD', 42) + "\xBB").utf8());
  EXPECT_EQ(s.row(21), Row().at(18, "\xC8" + rep('\xCD', 42) + "\xBC").utf8());
  EXPECT_EQ(s.row(15), Row().at(18, "\xBA").at(61, "\xBA").utf8());
  EXPECT_EQ(s.row(12), Row().at(18, "\xBA").at(20, s.vt[51] + "6.14").at(61, "\xBA").utf8());
  EXPECT_EQ(s.t.term.attrAt(20, 12), 0x1D);  // high video
  EXPECT_EQ(s.t.term.attrAt(18, 12), 0x1E);
  // The information window with text 55 over the frame; no text 54 without the argument.
  const std::string info = s.vt[55];
  const int left = 40 - static_cast<int>(info.size()) / 2;
  EXPECT_EQ(s.cells(left, 19, info.size() + 2), "\xB3" + info + "\xB3");
  EXPECT_EQ(s.t.con.cell(left, 18).ch, 0xD5);
  EXPECT_EQ(s.cells(20, 18, 4), "    ");
  EXPECT_EQ(s.t.app.g.P_NORM.str(), "\x12\x14");
  EXPECT_TRUE(s.t.app.ui.io.COLOR);
}

TEST(MenuWalk, StartArguments) {
  {
    Session s;  // "d": the alternative printer strings and text 54 at (20,18)
    ASSERT_FALSE(s.run("d"));
    EXPECT_EQ(s.t.app.g.P_NORM.str(), "\x1b(s10H");
    // Left of the information window, which covers the rest while it is open.
    const int window = 40 - static_cast<int>(s.vt[55].size()) / 2;
    ASSERT_GT(window, 20);
    EXPECT_EQ(s.cells(20, 18, window - 20), s.vt[54].substr(0, window - 20));
  }
  {
    Session s;  // "M": monochrome from the end of the start screen on
    s.t.term.type("x");
    ASSERT_FALSE(s.run("M"));
    EXPECT_FALSE(s.t.app.ui.io.COLOR);
    EXPECT_EQ(s.t.term.attrAt(1, 1), 0x70);  // the title bar in the monochrome inverse
  }
  {
    Session s;  // "m" in lower case changes nothing
    s.t.term.type("x");
    ASSERT_FALSE(s.run("m"));
    EXPECT_TRUE(s.t.app.ui.io.COLOR);
    EXPECT_EQ(s.t.term.attrAt(1, 1), 0x71);
    EXPECT_EQ(s.t.app.g.P_NORM.str(), "\x12\x14");
  }
}

TEST(MenuWalk, SettingsFileReadAfterTheStartScreen) {
  Session s;
  ASSERT_FALSE(s.vt[103].empty());
  const std::string text =
      "# club settings\r\n  " + s.vt[103] + " = on\r\n" + s.vt[102] + "=nee\r\n";
  ASSERT_EQ(s.t.os.writeFile("TORVELIN.INI",
                             {reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
            platform::FileStatus::Ok);
  ASSERT_FALSE(s.run());
  EXPECT_FALSE(s.t.app.g.KON.LOTING);  // not yet read while the start screen waits
  Session t;
  ASSERT_EQ(t.t.os.writeFile("TORVELIN.INI",
                             {reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
            platform::FileStatus::Ok);
  t.t.term.type("x");
  ASSERT_FALSE(t.run());
  EXPECT_TRUE(t.t.app.g.KON.LOTING);
  EXPECT_FALSE(t.t.app.g.KON.DEBUG);
}

TEST(MenuWalk, SmallMenuAndItsPullDown) {
  Session s;
  s.t.term.type("x");
  ASSERT_FALSE(s.run());
  // Heading with text 60 on row 1, the bar on row 3 with main item 1 selected.
  EXPECT_EQ(s.row(1).substr(0, s.vt[60].size()), cp437ToUtf8(s.vt[60]));
  EXPECT_EQ(s.row(3), s.smallBar());
  EXPECT_EQ(s.t.term.attrAt(5, 3), 0x4E);
  EXPECT_EQ(s.t.term.attrAt(6 + s.title(11).size() + 1, 3), 0x1E);

  // The hot key of main item 2 opens its pull-down; cursor down selects its second line.
  Session p;
  p.t.term.type("x").type(p.hot(15)).ext(80);
  ASSERT_FALSE(p.run());
  const int width = static_cast<int>(std::max(p.vt[16].size(), p.vt[17].size())) + 2;
  const int left = 5 + static_cast<int>(p.title(11).size());  // one left of the title
  EXPECT_EQ(p.row(3), p.smallBar());
  EXPECT_EQ(p.row(4), Row().at(left, "\xDA" + rep('\xC4', width) + "\xBF").utf8());
  EXPECT_EQ(p.row(5), Row().at(left, "\xB3 " + p.vt[16]).at(left + width + 1, "\xB3").utf8());
  EXPECT_EQ(p.row(6), Row().at(left, "\xB3 " + p.vt[17]).at(left + width + 1, "\xB3").utf8());
  EXPECT_EQ(p.row(7), Row().at(left, "\xC0" + rep('\xC4', width) + "\xD9").utf8());
  EXPECT_EQ(p.t.term.attrAt(left + width, 6), 0x4E);  // the selected line
  EXPECT_EQ(p.t.term.attrAt(left + width, 5), 0x1E);
}

TEST(MenuWalk, ShellEscapeFromTheSmallMenu) {
  Session s;
  s.t.term.type("x").type(s.hot(15)).enter();
  ASSERT_FALSE(s.run());
  EXPECT_EQ(s.t.os.shellRuns, 1);
  EXPECT_EQ(s.t.term.suspendCount(), 1);
  EXPECT_EQ(s.row(3), s.smallBar());  // back at the menu
}

TEST(MenuWalk, ExitPrompt) {
  {
    Session s;  // Esc in the bar: the prompt on row 3, the rest of the screen cleared
    s.t.term.type("x").esc();
    ASSERT_FALSE(s.run());
    EXPECT_EQ(s.row(3).substr(0, s.vt[78].size()), cp437ToUtf8(s.vt[78]));
    EXPECT_EQ(s.row(24), std::string(80, ' '));
  }
  // Esc at the prompt, an answer that is no "J", or Enter: the menu again; "j" leaves.
  for (const char* answer : {"\x1b", "n", "\r"}) {
    Session s;
    s.t.term.type("x").esc().type(answer);
    ASSERT_FALSE(s.run()) << answer;
    EXPECT_EQ(s.row(3), s.smallBar()) << answer;
  }
  {
    Session s;  // "E" with nothing loaded: an error window says so, then the menu again
    s.t.term.type("x").esc().type("e");
    ASSERT_FALSE(s.run());
    EXPECT_NE(s.row(22).find("Niets geschreven: geen subcompetitie"), std::string::npos);
    EXPECT_TRUE(s.t.os.findFiles("*.wds").empty());
    Session back;
    back.t.term.type("x").esc().type("e").enter();
    ASSERT_FALSE(back.run());
    EXPECT_EQ(back.row(3), back.smallBar());
  }
  {
    Session s;  // "Y": the player view asks which player; Esc there goes back to the menu
    s.t.term.type("x").esc().type("y").esc();
    ASSERT_FALSE(s.run());
    EXPECT_EQ(s.row(3), s.smallBar());
  }
  Session s;
  s.t.term.type("x").esc().type("j");
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.result.status, 0);
  EXPECT_TRUE(s.result.fatal.empty());
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(s.row(y), std::string(80, ' ')) << y;
  EXPECT_TRUE(s.t.os.findFiles("*").empty());  // nothing loaded, nothing written
}

TEST(MenuWalk, LeaveItemEndsWithoutThePrompt) {
  Session s;
  s.t.term.type("x").type(s.hot(15)).type(s.hot(17));
  ASSERT_TRUE(s.run());
  EXPECT_EQ(s.result.status, 0);
}

TEST(MenuWalk, NoLanguageFile) {
  Session s;
  s.binaryDir = s.t.dir() + "/nowhere";
  s.t.term.type("x");
  ASSERT_TRUE(s.run());
  EXPECT_TRUE(s.result.noLanguageFile);
  EXPECT_EQ(s.result.fatal, "Menu definiton must start with a Main (\"\\\") description");
  EXPECT_NE(s.result.status, 0);
  // The start screen came first; the message stands on a line of its own.
  bool shown = false;
  for (const auto& r : s.t.term.rows()) shown = shown || r == Row().at(1, s.result.fatal).utf8();
  EXPECT_TRUE(shown);
}

TEST(MenuWalk, MainItemWithoutBackslash) {
  Session s;
  std::vector<lang::Entry> entries;
  for (int n = 1; n <= TOTAALLAN; ++n)
    if (!s.vt[n].empty()) entries.push_back({n, n == 11 ? s.title(11) : s.vt[n]});
  auto bytes = lang::encodeBinary(entries);
  ASSERT_EQ(s.t.os.writeFile("MIRADOLE.TXT", bytes), platform::FileStatus::Ok);
  s.t.term.type("x");
  ASSERT_TRUE(s.run());
  EXPECT_FALSE(s.result.noLanguageFile);
  EXPECT_EQ(s.result.fatal, "Menu definiton must start with a Main (\"\\\") description");
}

TEST(MenuWalk, ShortLanguageFile) {
  // A copy of the build's file cut inside its third record: only texts 11 and 12 are left, so
  // the small menu has one main item.
  Session s;
  std::vector<uint8_t> bytes;
  {
    std::vector<lang::Entry> entries;
    for (int n = 1; n <= TOTAALLAN; ++n)
      if (!s.vt[n].empty()) entries.push_back({n, s.vt[n]});
    ASSERT_GE(entries.size(), 2u);
    ASSERT_EQ(entries[0].number, 11);
    ASSERT_EQ(entries[1].number, 12);
    bytes = lang::encodeBinary(entries);
  }
  bytes.resize(2 * 43 + 20);
  ASSERT_EQ(s.t.os.writeFile("MIRADOLE.TXT", bytes), platform::FileStatus::Ok);
  s.t.term.type("x");
  ASSERT_TRUE(s.run());
  EXPECT_FALSE(s.result.noLanguageFile);
  EXPECT_EQ(s.result.languageFile, "MIRADOLE.TXT");
  EXPECT_EQ(s.result.fatal, "Must be at least two sub-menus");
}

}  // namespace
}  // namespace dam
