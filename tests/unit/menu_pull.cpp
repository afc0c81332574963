// The pull-down menu on the scripted console: the description rules, the drawing of the bar and
// of a pull-down, and the keys and mouse actions that choose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_app.h"
#include "ui/toolkit/pull_menu.h"

namespace dam {
namespace {

MENUDESC describe(const std::vector<std::string>& lines) {
  MENUDESC d;
  for (std::size_t i = 0; i < lines.size(); ++i) d[static_cast<long>(i) + 1] = lines[i];
  return d;
}

std::string times(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

std::string pad(std::string s, std::size_t width = 80) {
  // Pads an ASCII-only text to the row width.
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Two main items: "File" with three sub-items and "Help" with none.
const std::vector<std::string> kMenu = {"\\File", "Open", "Save as", "eXit", "\\Help", "\\\\"};

struct MenuRun {
  test::TestApp t;
  MENUDISPLAY pm = defaultMenuDisplay(true);
  uint8_t main = 1, sub = 0;
  MenuRun() { pm.TOPY = 3; }
  // Runs the menu; false when it waited for a key the script did not have.
  bool run(const std::vector<std::string>& lines = kMenu) {
    try {
      PULL_MENU(t.app.ui.kit, describe(lines), pm, main, sub);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
};

TEST(PullMenu, BrokenDescriptionsEndWithTheirMessage) {
  std::vector<std::string> nineMains;
  for (int i = 0; i < 9; ++i) nineMains.push_back("\\M" + std::to_string(i));
  nineMains.push_back("\\\\");
  std::vector<std::string> elevenSubs = {"\\Main"};
  for (int i = 0; i < 11; ++i) elevenSubs.push_back("Sub" + std::to_string(i));
  elevenSubs.insert(elevenSubs.end(), {"\\Other", "\\\\"});
  // 1 + 2 + 1 + (29 + 2) + (29 + 2) + (14 + 2) = 82 > 81; one character less fits exactly.
  std::vector<std::string> tooWide = {"\\" + std::string(29, 'A'), "\\" + std::string(29, 'B'),
                                      "\\" + std::string(14, 'C'), "\\\\"};
  // Sixty lines of main items with nine sub-items each, and no end line.
  std::vector<std::string> noEnd;
  for (int m = 0; m < 6; ++m) {
    noEnd.push_back("\\M" + std::to_string(m));
    for (int s = 0; s < 9; ++s) noEnd.push_back("Sub");
  }
  struct Case {
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {{}, "Menu definiton must start with a Main (\"\\\") description"},
      {{"File", "\\Help", "\\\\"}, "Menu definiton must start with a Main (\"\\\") description"},
      {{"\\File", "\\", "\\\\"}, "Main menu definition must be at least 1 character"},
      {nineMains, "Too many main menu picks."},
      {elevenSubs, "Too many sub-menu picks."},
      {noEnd, "No end of menu indicator found"},
      {{"\\File", "Open", "\\\\"}, "Must be at least two sub-menus"},
      {tooWide, "Main menu will not fit in 80 characters"},
  };
  for (const auto& c : cases) {
    MenuRun r;
    try {
      r.run(c.lines);
      ADD_FAILURE() << "no fatal message for " << c.message;
    } catch (const MenuFatal& e) {
      EXPECT_STREQ(e.what(), c.message);
      // The message stands on the screen, on a line of its own from column 1.
      bool shown = false;
      for (const auto& row : r.t.term.rows()) shown = shown || row == pad(c.message);
      EXPECT_TRUE(shown) << c.message;
    }
  }
  // The widest bar that still fits, and the most main and sub-items allowed, are accepted.
  MENUDISPLAY pm = defaultMenuDisplay(true);
  tooWide[2] = "\\" + std::string(13, 'C');
  EXPECT_NO_THROW(readMenu(describe(tooWide), pm));
  nineMains.erase(nineMains.begin());
  EXPECT_EQ(readMenu(describe(nineMains), pm).size(), 8u);
  elevenSubs.erase(elevenSubs.begin() + 1);
  EXPECT_EQ(readMenu(describe(elevenSubs), pm)[0].subs.size(), 10u);
}

TEST(PullMenu, HotKeyIsTheFirstCapital) {
  EXPECT_EQ(hotKey("eXit"), 'X');
  EXPECT_EQ(hotKey("Save As"), 'S');
  EXPECT_EQ(hotKey("dos-shell"), 0);
  EXPECT_EQ(hotKey(""), 0);
}

TEST(PullMenu, DrawsTheBarAndThePullDown) {
  MenuRun r;
  r.t.term.type("f");  // opens File with its first sub-item selected
  EXPECT_FALSE(r.run());
  const auto rows = r.t.term.rows();
  // The bar: three blanks, the titles two blanks apart; File (cols 4-7) is selected.
  EXPECT_EQ(rows[2], pad("   File  Help"));
  EXPECT_EQ(r.t.term.attrAt(1, 3), 0x1E);
  EXPECT_EQ(r.t.term.attrAt(3, 3), 0x4E);  // one blank each side of a selected title
  EXPECT_EQ(r.t.term.attrAt(4, 3), 0x4B);  // its hot key
  EXPECT_EQ(r.t.term.attrAt(5, 3), 0x4E);
  EXPECT_EQ(r.t.term.attrAt(8, 3), 0x4E);
  EXPECT_EQ(r.t.term.attrAt(10, 3), 0x1B);  // H of Help
  EXPECT_EQ(r.t.term.attrAt(11, 3), 0x1E);
  // The pull-down: a single-line frame from column 3, one blank either side of the widest item.
  EXPECT_EQ(rows[3], "  ┌" + times("─", 9) + "┐" + std::string(67, ' '));
  EXPECT_EQ(rows[4], "  │ Open    │" + std::string(67, ' '));
  EXPECT_EQ(rows[5], "  │ Save as │" + std::string(67, ' '));
  EXPECT_EQ(rows[6], "  │ eXit    │" + std::string(67, ' '));
  EXPECT_EQ(rows[7], "  └" + times("─", 9) + "┘" + std::string(67, ' '));
  EXPECT_EQ(r.t.term.attrAt(3, 4), 0x13);  // frame
  EXPECT_EQ(r.t.term.attrAt(4, 5), 0x4E);  // selected line, whole width
  EXPECT_EQ(r.t.term.attrAt(5, 5), 0x4B);  // its hot key
  EXPECT_EQ(r.t.term.attrAt(11, 5), 0x4E);
  EXPECT_EQ(r.t.term.attrAt(5, 6), 0x1B);  // S of Save as
  EXPECT_EQ(r.t.term.attrAt(6, 7), 0x1B);  // X of eXit
  EXPECT_EQ(r.t.term.attrAt(5, 7), 0x1E);
}

TEST(PullMenu, MonochromeColours) {
  MenuRun r;
  r.pm = defaultMenuDisplay(false);
  r.pm.TOPY = 3;
  r.t.term.type("f");
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.t.term.attrAt(1, 3), 0x07);
  EXPECT_EQ(r.t.term.attrAt(5, 3), 0x70);  // selected title: black on grey
  EXPECT_EQ(r.t.term.attrAt(4, 3), 0x7F);
  EXPECT_EQ(r.t.term.attrAt(5, 5), 0x7F);
  EXPECT_EQ(r.t.term.attrAt(6, 5), 0x70);
}

TEST(PullMenu, Choices) {
  constexpr uint8_t UP = 72, DOWN = 80, LEFT = 75, RIGHT = 77, HOME = 71, END = 79;
  struct Case {
    const char* what;
    std::vector<InputEvent> keys;
    uint8_t startSub;
    uint8_t main, sub;
  } cases[] = {
      {"hot key of a main item, then of a sub-item, other case",
       {InputEvent::chr('F'), InputEvent::chr('x')},
       0,
       1,
       3},
      {"Enter opens, down, Enter",
       {InputEvent::chr(13), InputEvent::ext(DOWN), InputEvent::chr(13)},
       0,
       1,
       2},
      {"up wraps to the last sub-item",
       {InputEvent::ext(DOWN), InputEvent::ext(UP), InputEvent::chr(13)},
       0,
       1,
       3},
      {"End and Home in a pull-down",
       {InputEvent::chr('f'), InputEvent::ext(END), InputEvent::ext(HOME), InputEvent::chr(13)},
       0,
       1,
       1},
      {"Enter on a main item without sub-items",
       {InputEvent::ext(RIGHT), InputEvent::chr(13)},
       0,
       2,
       0},
      {"hot key of a main item without sub-items", {InputEvent::chr('h')}, 0, 2, 0},
      {"left wraps in the bar", {InputEvent::ext(LEFT), InputEvent::chr(13)}, 0, 2, 0},
      {"Esc in the bar", {InputEvent::chr(27)}, 0, 0, 0},
      {"Esc closes the pull-down first",
       {InputEvent::chr('f'), InputEvent::chr(27), InputEvent::chr(27)},
       0,
       0,
       0},
      {"starts with the pull-down open on the given sub-item", {InputEvent::chr(13)}, 2, 1, 2},
      {"right in a pull-down moves to the next main item",
       {InputEvent::chr('f'), InputEvent::ext(RIGHT), InputEvent::chr(13)},
       0,
       2,
       0},
      {"a letter that is no hot key does nothing",
       {InputEvent::chr('q'), InputEvent::chr('f'), InputEvent::chr('q'), InputEvent::chr(13)},
       0,
       1,
       1},
      {"mouse: down opens, down, left button",
       {InputEvent::mouse(229), InputEvent::mouse(229), InputEvent::mouse(233)},
       0,
       1,
       2},
      {"mouse: right button closes and leaves",
       {InputEvent::mouse(229), InputEvent::mouse(232), InputEvent::mouse(232)},
       0,
       0,
       0},
      {"mouse moved right in the bar", {InputEvent::mouse(231), InputEvent::mouse(233)}, 0, 2, 0},
  };
  for (const auto& c : cases) {
    MenuRun r;
    r.t.term.setMouse(true);
    r.t.app.ui.kit.MOUSED = true;
    for (const auto& k : c.keys) r.t.term.key(k);
    r.sub = c.startSub;
    ASSERT_TRUE(r.run()) << c.what;
    EXPECT_EQ(r.main, c.main) << c.what;
    EXPECT_EQ(r.sub, c.sub) << c.what;
  }
}

// A click on a cell the terminal told: the item there is selected, and chosen by a click on it
// once it is selected; a click beside every item does nothing. The bar reads "   File  Help"
// (File and its blanks in columns 3-8, Help in 9-14); File's lines Open, Save as and eXit stand
// on rows 5-7 between columns 4 and 12.
TEST(PullMenu, ClicksChooseWhatWasClicked) {
  const auto click = [](int x, int y) {
    return InputEvent::mouse(MOUSE_LEFT, static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  };
  const InputEvent f10 = InputEvent::ext(scan::F10);
  struct Case {
    const char* what;
    std::vector<InputEvent> keys;
    uint8_t main, sub;
  } cases[] = {
      {"another main item is selected, a second click chooses it",
       {click(11, 3), click(9, 3)},
       2,
       0},
      {"the selected one opens, a line is selected, then chosen",
       {click(4, 3), click(6, 7), click(12, 7)},
       1,
       3},
      {"the selected line chosen at once", {click(8, 3), click(4, 5)}, 1, 1},
      {"clicks beside the items and on the frame do nothing",
       {click(40, 15), click(2, 3), click(4, 3), click(3, 6), click(20, 6), click(5, 8),
        click(5, 6), click(5, 6)},
       1,
       2},
      {"with the pull-down open another main item opens its own",
       {click(4, 3), click(12, 3), click(12, 3)},
       2,
       0},
      {"F10 leaves from the bar", {click(11, 3), f10}, 0, 0},
      {"F10 leaves from a pull-down", {click(4, 3), click(6, 6), f10}, 0, 0},
  };
  for (const auto& c : cases) {
    MenuRun r;
    r.t.term.setMouse(true);
    r.t.app.ui.kit.MOUSED = true;
    for (const auto& k : c.keys) r.t.term.key(k);
    ASSERT_TRUE(r.run()) << c.what;
    EXPECT_EQ(r.main, c.main) << c.what;
    EXPECT_EQ(r.sub, c.sub) << c.what;
    EXPECT_EQ(r.t.term.pending(), 0u) << c.what;
  }
  // One click on another item selects it and chooses nothing yet: the menu still waits.
  MenuRun r;
  r.t.app.ui.kit.MOUSED = true;
  r.t.term.key(click(11, 3));
  EXPECT_FALSE(r.run());
  EXPECT_EQ(r.t.term.attrAt(10, 3), 0x4B);  // H of Help, now the selected title's hot key
}

TEST(PullMenu, EscWithoutAllowEscStaysInTheBar) {
  MenuRun r;
  r.pm.ALLOWESC = 0;
  r.t.term.esc().type("h");
  ASSERT_TRUE(r.run());
  EXPECT_EQ(r.main, 2);
}

TEST(PullMenu, PutsTheScreenBackOnReturn) {
  MenuRun r;
  Console& con = r.t.con;
  con.GOTOXY(1, 5);
  con.write("underneath");
  con.GOTOXY(7, 9);
  con.TEXTATTR = 0x2A;
  auto before = con.screen();
  r.t.term.type("f").ext(80).enter();
  ASSERT_TRUE(r.run());
  // The clock row may have moved on; everything from the bar down is as it was.
  auto after = con.screen();
  for (int i = 2 * SCREEN_COLS; i < SCREEN_COLS * SCREEN_ROWS; ++i)
    ASSERT_EQ(after[i], before[i]) << "cell " << i;
  EXPECT_EQ(con.WHEREX(), 7);
  EXPECT_EQ(con.WHEREY(), 9);
  EXPECT_EQ(con.TEXTATTR, 0x2A);
}

TEST(PullMenu, APullDownNearTheRightEdgeMovesLeft) {
  MenuRun r;
  r.t.term.type("z");
  std::vector<std::string> lines = {"\\" + std::string(29, 'a'), "\\" + std::string(29, 'b'),
                                    "\\Zz", "A long sub-item", "\\\\"};
  EXPECT_FALSE(r.run(lines));
  // "Zz" starts at column 4 + 31 + 31 = 66; the box of 15 + 2 + 2 columns moves to end at 80.
  const auto row = r.t.term.row(5);
  EXPECT_EQ(row, std::string(61, ' ') + "│ A long sub-item │");
}

}  // namespace
}  // namespace dam
