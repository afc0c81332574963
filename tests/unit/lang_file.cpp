// The language files the build compiles from lang/nl.txt and lang/en.txt: every text the
// program uses is there and fits the place where the program writes it, in either language.
#include "texts/lang_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "shell/menu.h"
#include "support/test_app.h"
#include "texts/texts.h"
#include "ui/toolkit/pull_menu.h"

namespace dam {
namespace {

// Every language text number that the program uses.
const std::vector<int> kUsed = {
    11,  12,  13,  14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,
    30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,
    49,  50,  51,  54,  55,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,
    71,  72,  73,  74,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
    100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118,
    119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137,
    138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177,
    178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197,
    198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216,
    217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 231, 232, 233, 234, 235, 236,
    237, 238, 239, 240, 241, 242, 243, 244, 245, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256,
    257, 258, 259, 260, 261, 262, 263, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290,
    291, 292, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 307, 308, 309,
    310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 327, 328, 329,
    330, 331, 332, 333, 334, 335, 380, 381, 382, 383, 384, 386, 387, 388, 389, 390, 391, 392, 393,
    394, 395, 396, 397, 398, 399, 400, 401, 402, 403, 404, 405};

// The two menus as (main item, its sub-items), read from the program's own menu lines.
using Menu = std::vector<std::pair<int, std::vector<int>>>;
Menu grouped(std::span<const MenuLine> lines) {
  Menu m;
  for (const MenuLine& l : lines) {
    if (!l.command)
      m.push_back({l.text, {}});
    else if (!m.empty())
      m.back().second.push_back(l.text);
  }
  return m;
}
const Menu kFullMenu = grouped(fullMenu());
const Menu kSmallMenu = grouped(smallMenu());

// Each test runs over every language file of the build, named by its language code.
class BuiltTexts : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    LanFile f = loadLanguageFile(vt, test::builtLanguageFile(GetParam()));
    ASSERT_EQ(f.status, LanFile::Status::Loaded) << test::builtLanguageFile(GetParam());
  }
  std::string t(int n) const { return vt[n]; }
  std::size_t len(int n) const { return vt[n].size(); }
  Texts vt;
};
INSTANTIATE_TEST_SUITE_P(Languages, BuiltTexts, ::testing::Values("nl", "en"),
                         [](const auto& info) { return std::string(info.param); });

// The hot key of a menu line: its first capital letter A-Z (0 when there is none).
char menuHotKey(const std::string& line) {
  for (char c : line)
    if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

TEST_P(BuiltTexts, EveryUsedNumberHasATextOfAtMost40Characters) {
  for (int n : kUsed) {
    EXPECT_FALSE(t(n).empty()) << "text " << n << " is missing";
    EXPECT_LE(len(n), 40u) << "text " << n;
  }
}

TEST_P(BuiltTexts, MenusFollowTheDescriptionRules) {
  for (auto lines : {fullMenu(), smallMenu()})
    EXPECT_EQ(lines.front().command, nullptr) << "a menu starts with a main item";
  for (const Menu* menu : {&kFullMenu, &kSmallMenu}) {
    // The bar: TOPX 1, GAP 2; 1 + 2 + 1 + the titles with their gaps must stay within 81.
    int bar = 1 + 2 + 1;
    std::set<char> mainKeys;
    for (const auto& [main, subs] : *menu) {
      EXPECT_FALSE(subs.empty()) << "main item " << main << " has no choices";
      std::string title = t(main);
      ASSERT_GE(title.size(), 2u) << "text " << main;
      EXPECT_EQ(title[0], '\\') << "main item " << main << " must start with a backslash";
      EXPECT_LE(title.size(), 30u) << "text " << main;
      bar += static_cast<int>(title.size()) - 1 + 2;
      char key = menuHotKey(title);
      EXPECT_NE(key, 0) << "main item " << main << " has no capital letter";
      EXPECT_TRUE(mainKeys.insert(key).second) << "hot key " << key << " of " << main;

      std::set<char> subKeys;
      for (int s : subs) {
        EXPECT_LE(len(s), 30u) << "text " << s;
        EXPECT_NE(t(s).substr(0, 1), "\\") << "sub-item " << s << " would start a main item";
        char k = menuHotKey(t(s));
        EXPECT_NE(k, 0) << "sub-item " << s << " has no capital letter";
        EXPECT_TRUE(subKeys.insert(k).second)
            << "hot key " << k << " of " << s << " under " << main;
      }
    }
    EXPECT_LE(bar, 81);
  }
}

TEST_P(BuiltTexts, MenuComponentAcceptsBothMenus) {
  test::TestApp ta;
  ta.loadTexts(GetParam());
  for (auto define : {&DEFINEMENU, &DEFINEKLEINMENU}) {
    define(ta.app);
    EXPECT_NO_THROW(readMenu(ta.app.menu.THEMENU, ta.app.menu.PM));
  }
}

TEST_P(BuiltTexts, AnswersAndSettingsWords) {
  // Yes and no are single capital letters; the confirmation names them as "(yes/no)".
  for (int n : {57, 58}) {
    ASSERT_EQ(len(n), 1u) << "text " << n;
    EXPECT_TRUE(t(n)[0] >= 'A' && t(n)[0] <= 'Z') << "text " << n;
  }
  EXPECT_NE(t(57), t(58));
  EXPECT_NE(t(380).find("(" + t(57) + "/" + t(58) + ")"), std::string::npos) << t(380);
  // The exit prompt names its three distinct answer letters as "(X)".
  std::set<std::string> exitLetters;
  for (int n : {381, 382, 383}) {
    ASSERT_EQ(len(n), 1u) << "text " << n;
    EXPECT_EQ(t(n), upcase(t(n))) << "text " << n;
    EXPECT_NE(t(78).find("(" + t(n) + ")"), std::string::npos) << "text " << n << " in " << t(78);
    EXPECT_TRUE(exitLetters.insert(t(n)).second) << "text " << n;
  }
  // The settings file is upper-cased before its words are compared.
  for (int n : {100, 101, 102, 103}) {
    EXPECT_EQ(t(n), upcase(t(n))) << "text " << n;
    EXPECT_EQ(t(n).find(' '), std::string::npos) << "text " << n;
  }
  EXPECT_NE(t(100), t(101));
  EXPECT_NE(t(102), t(103));
  // The placeholder name fits the 8-character competition name and is no valid name itself.
  EXPECT_LE(len(59), 8u);
  EXPECT_NE(t(59)[0], ' ');
}

TEST_P(BuiltTexts, FirstLetterListsHaveDistinctTags) {
  // Lists tagged by the first letter of each item (two letters beyond 9 items).
  std::vector<std::vector<std::string>> lists = {
      {t(117), t(118)},
      {t(243), t(244), t(245)},
      {t(327), t(328)},
      {t(68) + " " + t(104), t(69) + t(104), t(70) + " " + t(104), t(71) + t(104)},
  };
  for (const auto& items : lists) {
    std::size_t width = items.size() > 9 ? 2 : 1;
    std::set<std::string> tags;
    for (const auto& item : items) {
      ASSERT_GE(item.size(), width) << item;
      EXPECT_NE(item[0], ' ') << item;
      EXPECT_TRUE(tags.insert(upcase(item.substr(0, width))).second) << item;
    }
  }
}

TEST_P(BuiltTexts, LetterTagsOfTheSwitchListAndTheEntryMenu) {
  // The switch list tells its extra lines by the first character of their tags; a tag that
  // reads as a number would be taken for a sub-competition.
  std::set<char> first;
  for (int n : {145, 147, 149, 151}) {
    ASSERT_FALSE(t(n).empty());
    EXPECT_LE(len(n), 3u) << "text " << n;
    EXPECT_FALSE(t(n)[0] >= '0' && t(n)[0] <= '9') << "text " << n;
    EXPECT_NE(t(n)[0], ' ') << "text " << n;
    EXPECT_TRUE(first.insert(upcase(t(n)[0])).second) << "text " << n;
  }
  // The menu of the result entry: tags 174, "+", "-", 178, 180.
  std::set<std::string> tags = {"+", "-"};
  for (int n : {174, 178, 180}) {
    EXPECT_LE(len(n), 3u) << "text " << n;
    EXPECT_TRUE(tags.insert(upcase(t(n))).second) << "text " << n;
  }
}

TEST_P(BuiltTexts, ColumnHeadingsFitTheirColumns) {
  struct Fit {
    int text;
    std::size_t width;
    bool exact;  // the next column mark or heading follows the text at once
    const char* where;
  };
  const Fit fits[] = {
      {106, 2, true, "player number before the bar at column 3 of result entry"},
      {107, 20, false, "player entry name, columns 5-24"},
      {108, 10, false, "player entry place, columns 26-35"},
      {109, 2, false, "player entry code, columns 37-38"},
      {167, 20, false, "result entry white, columns 4-23"},
      {168, 22, false, "result entry black, columns 28-49"},
      {169, 3, false, "result entry result, columns 51-53"},
      {164, 3, false, "postponed mark in the result column"},
      {170, 26, false, "result entry remark, columns 55-80"},
      {171, 26, false, "postponed remark, columns 55-80"},
      {206, 20, false, "cross table name, columns 7-26"},
      {207, 20, false, "cross table place, columns 28-47"},
      {208, 2, false, "cross table games, columns 49-50"},
      {209, 2, false, "cross table points, columns 61-62"},
      {210, 3, false, "cross table SB, columns 64-66 or 68-70"},
      {211, 3, true, "cross table WP before the bar at column 67"},
      {212, 5, true, "cross table moyenne before the bar at column 69"},
      {213, 5, true, "cross table opponents' moyenne before the bar at column 75"},
      {214, 8, false, "cross table Keizer columns 64-71"},
      {215, 4, false, "cross table moyenne score, columns 76-79"},
      {216, 7, false, "cross table single moyenne column, 64-70"},
      {196, 3, false, "report system 0: SB"},
      {197, 11, false, "report system 1: total, value, colour"},
      {198, 10, false, "report system 2: WP, SB, colour"},
      {199, 20, false, "report system 3: three moyennes"},
      {200, 7, false, "report moyenne variants"},
      {201, 14, false, "previous ranking title between 14 stars"},
      {231, 21, true, "progress chart name column (name and a blank)"},
      {249, 40, true, "player view row 4, first half"},
      {250, 40, false, "player view row 4, second half"},
      {251, 40, true, "player view row 6, first half"},
      {252, 40, false, "player view row 6, second half"},
      {253, 6, false, "colour text, columns 47-52 before the play-off value"},
      {254, 6, false, "colour text, columns 47-52 before the play-off value"},
  };
  for (const Fit& f : fits) {
    if (f.exact)
      EXPECT_EQ(len(f.text), f.width) << "text " << f.text << ": " << f.where;
    else
      EXPECT_LE(len(f.text), f.width) << "text " << f.text << ": " << f.where;
  }
  // Standings report: a blank, then the heading over the score columns of 6 (short list) or
  // 19 (long form) positions.
  EXPECT_LE(1 + len(194), 6u);
  EXPECT_LE(1 + len(195), 19u);
}

TEST_P(BuiltTexts, PromptsLeaveRoomForTheirFields) {
  // Screen headings: the title bar shows the loaded sub-competition from column 25.
  for (int n : {18,  19,  25,  27,  31,  33,  34,  60,  84,  86,  105, 142, 143,
                157, 187, 205, 219, 225, 233, 247, 260, 279, 282, 303, 311})
    EXPECT_LE(len(n), 24u) << "heading " << n;
  // A prompt written from column 1 in front of a field or list at column c.
  const std::pair<int, std::size_t> before[] = {{113, 18}, {114, 23}, {125, 20}, {159, 45},
                                                {188, 28}, {217, 22}, {218, 22}, {248, 50},
                                                {280, 24}, {283, 22}, {289, 25}, {325, 25}};
  for (auto [n, column] : before) EXPECT_LT(len(n), column) << "text " << n;
  EXPECT_LE(len(316) + 3 + len(317), 49u);  // then the player field at column 50
  EXPECT_LE(len(306), 31u);                 // key help written from column 50
  EXPECT_LE(len(51) + 4, 41u);              // with the version, columns 20-60 of the frame
  // Status bar: name before column 30, counts from column 30 to 80.
  EXPECT_LE(len(80) + 8, 29u);
  EXPECT_LE(2 + len(81) + 2 + len(82) + 2 + 2 + len(83) + 2, 51u);
  // Result entry help on row 25.
  EXPECT_LE(8 + len(183) + 2 + len(184) + 3 + len(186), 80u);
  // Messages that carry a file name, a player name or a number stay within a window (60).
  EXPECT_LE(len(88) + 12 + len(89), 60u);
  EXPECT_LE(len(90) + 12, 60u);
  EXPECT_LE(len(161) + 20 + len(162), 60u);
  EXPECT_LE(len(318) + 20 + len(319), 60u);
  EXPECT_LE(len(228) + 2 + len(229), 60u);
  EXPECT_LE(len(262) + 2 + len(263), 60u);
  // The Keizer pass window (text, pass number in 3) is centred on row 19 beside the list at
  // (5,19) of texts 192/193: its frame must start right of the list's frame.
  const std::size_t listRight = 5 + 1 + 3 + std::max(len(192), len(193));
  for (int n : {189, 191}) {
    const std::size_t width = len(n) + 3 + 2;
    EXPECT_GT((80 - width + 1) / 2 + 1, listRight) << "text " << n;
  }
  // The consolidation writes the number of the sub-competition over the "##".
  EXPECT_NE(t(257).find("##"), std::string::npos);
  // Answer fields right after their prompts: the selection list's at column 12 of row 25, the
  // file picker's at column 38 of row 23.
  EXPECT_LE(len(386), 11u);
  EXPECT_LT(len(388), 38u);
  EXPECT_LT(len(389), 38u);
  // The terminal notice with the size after it stays on a terminal of 40 columns.
  EXPECT_LE(len(384) + 2, 40u);
  for (int n : {391, 394}) EXPECT_LE(len(n), 24u) << "heading " << n;
  for (int n : {398, 399, 400}) EXPECT_LE(len(n), 6u) << "frame title " << n;
}

// Every screen kind has its help: a title and the keys, one to a line, within the window.
TEST_P(BuiltTexts, HelpOfEveryScreenKind) {
  EXPECT_FALSE(t(385).empty());
  EXPECT_LE(len(385), 10u);
  for (int first : {410, 420, 430, 440, 450, 460}) {
    EXPECT_FALSE(t(first).empty()) << "help title " << first;
    EXPECT_LE(len(first), 30u) << "help title " << first;
    int lines = 0;
    while (lines < 9 && !t(first + 1 + lines).empty()) ++lines;
    EXPECT_GE(lines, 3) << "help " << first;
    EXPECT_TRUE(lines == 9 || t(first + 1 + lines).empty()) << "help " << first;
  }
}

// The Dutch file keeps the program's own answers: every question asked the same way as before.
TEST(DutchTexts, KeepTheProgramsOwnAnswers) {
  Texts vt;
  ASSERT_EQ(loadLanguageFile(vt, test::builtLanguageFile()).status, LanFile::Status::Loaded);
  EXPECT_EQ(vt[57], "J");
  EXPECT_EQ(vt[58], "N");
  EXPECT_EQ(vt[380], "Akkoord? (J/N) ");
  EXPECT_EQ(vt[381] + vt[382] + vt[383], "JEY");
}

// Every language file holds the same numbers as the program's own: no text of one language is
// missing from another.
TEST(LanguageSources, DefineTheSameNumbers) {
  auto numbers = [](const std::string& file) {
    std::ifstream in(std::string(DAM_SOURCE_DIR) + "/lang/" + file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<int> out;
    for (const lang::Entry& e : lang::parseText(text)) out.insert(e.number);
    return out;
  };
  const std::set<int> dutch = numbers("nl.txt");
  ASSERT_FALSE(dutch.empty());
  EXPECT_EQ(numbers("en.txt"), dutch);
}

}  // namespace
}  // namespace dam
