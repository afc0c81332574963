// The selection list on the scripted console: its frame and lines, tags, keys and paging.
#include "ui/select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/field_editor.h"
#include "windows_helpers.h"

namespace dam {
namespace {

constexpr uint8_t kDown = 80, kUp = 72, kPgUp = 73, kPgDn = 81;

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::vector<std::string> numbered(int n, const std::string& stem) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) v.push_back(stem + std::to_string(i));
  return v;
}

class Select : public test::UiFixture {
 protected:
  // Runs the list until the script has no more keys; the screen it waits with is then shown.
  void runUntilWaiting(int x, int y, int w, int h) {
    EXPECT_THROW(DUWMENU(ui, static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                         static_cast<uint8_t>(w), static_cast<uint8_t>(h)),
                 ScriptExhausted);
  }
  int run(int x, int y, int w, int h) {
    return DUWMENU(ui, static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(w),
                   static_cast<uint8_t>(h));
  }
};

TEST_F(Select, FrameLinesAndColours) {
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_LETTERS);
  runUntilWaiting(10, 5, 0, 0);
  // Width: the longest text (5) and 3 for the tag; three lines, as many as there are items.
  EXPECT_EQ(at(10, 5, 10), "╒═Keuze══╕");
  EXPECT_EQ(at(10, 6, 10), "│A  Alfa │");
  EXPECT_EQ(at(10, 7, 10), "│B  Beta │");
  EXPECT_EQ(at(10, 8, 10), "│G  Gamma│");
  EXPECT_EQ(at(10, 9, 10), "╘════════╛");
  EXPECT_EQ(at(9, 6, 1), " ");
  EXPECT_EQ(at(20, 6, 1), " ");
  EXPECT_EQ(term.row(10), std::string(80, ' '));
  EXPECT_EQ(at(1, 25, 12), "Geef optie:_");

  EXPECT_EQ(term.attrAt(10, 5), 0x70);  // frame black on light grey
  EXPECT_EQ(term.attrAt(19, 7), 0x70);
  EXPECT_EQ(term.attrAt(11, 6), 0x34);  // highlighted line: red tag, black text on cyan
  EXPECT_EQ(term.attrAt(14, 6), 0x30);
  EXPECT_EQ(term.attrAt(18, 6), 0x30);
  EXPECT_EQ(term.attrAt(11, 7), 0x74);  // plain lines on light grey
  EXPECT_EQ(term.attrAt(14, 7), 0x70);
  EXPECT_EQ(term.attrAt(1, 25), 0x1E);  // the prompt yellow on blue
  EXPECT_EQ(term.attrAt(80, 25), 0x1E);
  EXPECT_EQ(term.attrAt(9, 6), 0x1E);  // the screen around is untouched
}

TEST_F(Select, LowerCaseLetterChoosesAtOnceAndScreenComesBack) {
  pattern();
  HVIN(ui);
  const Cells before = con.screen();
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_LETTERS);
  term.type("b");
  EXPECT_EQ(run(10, 5, 0, 0), 2);
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::NORM);
  EXPECT_EQ(ui.sel.TEMP, 2);
  EXPECT_EQ(con.screen(), before);
  EXPECT_EQ(con.WHEREX(), 33);
  EXPECT_EQ(con.WHEREY(), 7);
  EXPECT_TRUE(ui.io.HOOGVIDEO);
  EXPECT_FALSE(ui.io.INVERSE);
  EXPECT_EQ(con.TEXTATTR, 0x1D);
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());
}

TEST_F(Select, NumberedTagsOfTwelveItems) {
  struct Case {
    std::string keys;
    int chosen;
  };
  const Case cases[] = {{"7\r", 7}, {"1\r", 1}, {"12", 12}, {"05", 5}, {"1 ", 1}, {"99", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    setItems(ui.sel, numbered(12, "Speler "), SELEKT_NUMMERS);
    term.type(c.keys);
    if (c.chosen == 0) {
      // A number no tag has is ignored; the list is still waiting.
      runUntilWaiting(5, 3, 0, 0);
      ui.popup.SCHERMPTR.clear();
      continue;
    }
    EXPECT_EQ(run(5, 3, 0, 0), c.chosen);
    EXPECT_EQ(term.pending(), 0u);
  }
  EXPECT_EQ(ui.sel.SELEKTTEKEN[1], " 1");
  EXPECT_EQ(ui.sel.SELEKTTEKEN[9], " 9");
  EXPECT_EQ(ui.sel.SELEKTTEKEN[10], "10");
  EXPECT_EQ(ui.sel.SELEKTTEKEN[12], "12");
  EXPECT_EQ(ui.sel.TEKENLEN, 2);
}

TEST_F(Select, OneDigitOfTwoWaitsForTheSecond) {
  setItems(ui.sel, numbered(12, "Speler "), SELEKT_NUMMERS);
  term.type("1");
  runUntilWaiting(5, 3, 0, 0);
  con.flush();
  EXPECT_EQ(at(5, 4, 14), "│ 1 Speler 1 │");
  EXPECT_EQ(at(5, 13, 14), "│10 Speler 10│");
  EXPECT_EQ(at(1, 25, 13), "Geef optie:1_");
}

TEST_F(Select, CursorKeysStopAtTheEndsOfTheList) {
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_NUMMERS);
  term.ext(kDown).ext(kDown).ext(kDown).ext(kDown);
  runUntilWaiting(10, 5, 0, 0);
  EXPECT_EQ(term.attrAt(14, 8), 0x30);  // the last item is highlighted
  EXPECT_EQ(term.attrAt(14, 6), 0x70);
  EXPECT_EQ(term.attrAt(14, 7), 0x70);
  ui.popup.SCHERMPTR.clear();

  term.ext(kDown).ext(kUp).ext(kUp).ext(kUp).enter();
  EXPECT_EQ(run(10, 5, 0, 0), 1);
  term.ext(kDown).ext(kDown).enter();
  EXPECT_EQ(run(10, 5, 0, 0), 3);
}

TEST_F(Select, FunctionKeysAndOtherEndsLeaveTheListOpen) {
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_NUMMERS);
  term.fkey(1).fkey(10).ext(75).ext(77).ext(83).ext(82).type("\b").type("3");
  EXPECT_EQ(run(10, 5, 0, 0), 3);
}

// A click on a line the terminal told selects it, a click on the selected line chooses it, and a
// click beside the lines (the frame, outside) does nothing. The frame stands at (10,5): lines on
// rows 6-8 between columns 11 and 18.
TEST_F(Select, ClicksChooseTheClickedLine) {
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_LETTERS);
  ui.kit.MOUSED = true;
  term.click(14, 7);
  runUntilWaiting(10, 5, 0, 0);
  EXPECT_EQ(term.attrAt(14, 7), 0x30);  // Beta highlighted, Alfa no longer
  EXPECT_EQ(term.attrAt(14, 6), 0x70);

  const struct {
    std::vector<std::pair<int, int>> clicks;
    int chosen;
  } cases[] = {
      {{{14, 7}, {18, 7}}, 2},
      {{{11, 6}}, 1},
      {{{30, 7}, {10, 8}, {19, 8}, {14, 9}, {14, 5}, {12, 8}, {12, 8}}, 3},
  };
  for (const auto& c : cases) {
    setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_LETTERS);
    for (auto [x, y] : c.clicks) term.click(x, y);
    EXPECT_EQ(run(10, 5, 0, 0), c.chosen);
    EXPECT_EQ(term.pending(), 0u);
  }
}

TEST_F(Select, EscReturnsZero) {
  setItems(ui.sel, {"Alfa", "Beta"}, SELEKT_NUMMERS);
  term.ext(kDown).esc();
  EXPECT_EQ(run(10, 5, 0, 0), 0);
  EXPECT_EQ(ui.io.INVOER.KODE, KODETYPE::ESC);
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());
}

TEST_F(Select, EmptyListShowsAnEmptyFrame) {
  setItems(ui.sel, {}, SELEKT_NUMMERS);
  runUntilWaiting(10, 5, 10, 0);
  EXPECT_EQ(at(10, 5, 15), "╒═══Keuze═════╕");
  EXPECT_EQ(at(10, 6, 15), "╘" + rep("═", 13) + "╛");
  ui.popup.SCHERMPTR.clear();
  term.ext(kDown).ext(kUp).ext(kPgDn).enter();
  EXPECT_EQ(run(10, 5, 10, 0), 0);
  term.esc();
  EXPECT_EQ(run(10, 5, 10, 0), 0);
}

class SelectPaging : public Select {
 protected:
  void SetUp() override { setItems(ui.sel, numbered(30, "Item "), SELEKT_NUMMERS); }
  // Window line i (1..19) of the list with its top frame on row 3, between the sides.
  std::string line(int i) { return at(6, 3 + i, 10); }
};

TEST_F(SelectPaging, PageDownShowsTheNextNineteenAndBlankLines) {
  // The highlight stands on line 15 (item 15); after PageDown that line is blank, so the
  // highlight goes to line 1.
  for (int i = 0; i < 14; ++i) term.ext(kDown);
  term.ext(kPgDn);
  runUntilWaiting(5, 3, 0, 0);
  EXPECT_EQ(at(5, 22, 1), "│");  // 19 lines: rows 4 to 22
  EXPECT_EQ(at(5, 23, 1), "╘");
  EXPECT_EQ(line(1), "20 Item 20");
  EXPECT_EQ(line(11), "30 Item 30");
  EXPECT_EQ(line(12), std::string(10, ' '));
  EXPECT_EQ(line(19), std::string(10, ' '));
  EXPECT_EQ(term.attrAt(9, 4), 0x30);
  EXPECT_EQ(term.attrAt(9, 18), 0x70);
  EXPECT_EQ(term.attrAt(9, 15), 0x70);
  EXPECT_EQ(term.attrAt(9, 16), 0x70);
}

TEST_F(SelectPaging, KeysAcrossPages) {
  struct Case {
    std::vector<uint8_t> keys;
    int chosen;
  };
  const std::vector<uint8_t> nineteenDowns(19, kDown);
  const Case cases[] = {
      {nineteenDowns, 20},          // down from the last line scrolls a page
      {{kPgDn, kDown, kDown}, 22},  // the highlight keeps its line on the next page
      {{kPgDn, kPgDn}, 12},         // the last page ends with the last item
      {{kPgDn, kUp}, 19},           // up from the first line goes to the page above
      {{kPgDn, kPgUp}, 1},
      {{kPgUp, kUp}, 1},                   // nothing above the first item
      {{kPgDn, kDown, kDown, kPgDn}, 14},  // TOP = 30 - 19 = 11, line 3
  };
  for (const auto& c : cases) {
    for (auto k : c.keys) term.ext(k);
    term.enter();
    EXPECT_EQ(run(5, 3, 0, 0), c.chosen);
  }
}

TEST_F(Select, PlacementAtTheCursorAndWidthLimits) {
  setItems(ui.sel, {"Alfa", "Beta", "Gamma"}, SELEKT_LETTERS);
  con.GOTOXY(4, 22);  // a row below 20 moves the window up to row 15
  runUntilWaiting(0, 0, 4, 2);
  EXPECT_EQ(at(4, 15, 9), "╒═══════╕");
  EXPECT_EQ(at(4, 16, 9), "│A  Alfa│");
  EXPECT_EQ(at(4, 17, 9), "│B  Beta│");
  EXPECT_EQ(at(4, 18, 9), "╘═══════╛");
  ui.popup.SCHERMPTR.clear();

  // The frame ends at column 79 at most: here the inner width is 78 - 72 = 6.
  setItems(ui.sel, {"Een lange tekst"}, SELEKT_LETTERS);
  runUntilWaiting(72, 3, 0, 0);
  EXPECT_EQ(at(72, 3, 9), "╒══════╕ ");
  EXPECT_EQ(at(72, 4, 9), "│E  Een│ ");
}

TEST_F(Select, CallersTagsAreTypedInUpperCase) {
  setItems(ui.sel, {"Wit", "Zwart", "Remise"}, std::vector<std::string>{"W1", "Z2", "ab"});
  term.type("z2");
  EXPECT_EQ(run(10, 5, 0, 0), 2);
  // A tag with lower-case letters can never be typed.
  term.type("ab").type("AB").esc();
  EXPECT_EQ(run(10, 5, 0, 0), 0);
}

TEST_F(Select, FirstLettersOfMoreThanNineItemsAreTwoCharacters) {
  std::vector<std::string> texts = numbered(9, "Item ");
  texts.push_back("ZWART");
  setItems(ui.sel, texts, SELEKT_LETTERS);
  term.type("zw");
  EXPECT_EQ(run(10, 3, 0, 0), 10);
  EXPECT_EQ(ui.sel.SELEKTTEKEN[1], "It");
  EXPECT_EQ(ui.sel.SELEKTTEKEN[10], "ZW");
  // "It" holds a lower-case letter: typed as "IT" it matches nothing.
  term.type("it").esc();
  EXPECT_EQ(run(10, 3, 0, 0), 0);
}

TEST(SelectMono, PlainLinesKeepTheCurrentAttributeAndTheHighlightIsInverse) {
  test::TestApp t(7);
  Ui& ui = t.app.ui;
  initIolib(ui);
  VIDSTD(ui);
  setItems(ui.sel, {"Alfa", "Beta"}, SELEKT_NUMMERS);
  EXPECT_THROW(DUWMENU(ui, 10, 5, 0, 0), ScriptExhausted);
  EXPECT_EQ(t.term.attrAt(10, 5), 0x07);
  EXPECT_EQ(t.term.attrAt(11, 6), 0x70);
  EXPECT_EQ(t.term.attrAt(14, 6), 0x70);
  EXPECT_EQ(t.term.attrAt(11, 7), 0x07);
  EXPECT_EQ(test::cellsAt(t.term, 10, 7, 9), "│2  Beta│");
}

}  // namespace
}  // namespace dam
