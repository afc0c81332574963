// The error window, the information window and the bottom-line error on the scripted console.
#include "ui/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ui/toolkit/getkey.h"
#include "windows_helpers.h"

namespace dam {
namespace {

using test::cellsAt;
using test::UiFixture;

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A fresh app on the standard colour screen.
struct Standard {
  test::TestApp t;
  Ui& ui = t.app.ui;
  Standard() {
    initIolib(ui);
    VIDSTD(ui);
  }
};

struct FrameCase {
  std::string message;
  int left;  // first column of the frame
  std::string top, middle, bottom;
};

TEST(Wfout, FrameWidthTitleAndPlacementFollowTheMessage) {
  const std::string sixty = "Dit bestand bestaat niet of kan niet gelezen worden, helaas!";
  ASSERT_EQ(sixty.size(), 60u);
  const FrameCase cases[] = {
      {"Ongeldig", 36, "╒══Fout══╕", "│Ongeldig│", "╘════════╛"},
      {"Te veel", 37, "╒═══════╕", "│Te veel│", "╘═══════╛"},
      {"", 40, "╒╕", "││", "╘╛"},
      {sixty + "XYZ", 10, "╒" + rep("═", 28) + "Fout" + rep("═", 28) + "╕", "│" + sixty + "│",
       "╘" + rep("═", 60) + "╛"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Standard s;
    ScriptTerminal& term = s.t.term;
    EXPECT_THROW(WFOUT(s.ui, c.message), ScriptExhausted);  // waiting for the key
    const int w = static_cast<int>(std::min<std::size_t>(c.message.size(), 60)) + 2;
    EXPECT_EQ(cellsAt(term, c.left, 21, w), c.top);
    EXPECT_EQ(cellsAt(term, c.left, 22, w), c.middle);
    EXPECT_EQ(cellsAt(term, c.left, 23, w), c.bottom);
    // Only the frame is drawn: the cells on either side are the blank screen.
    EXPECT_EQ(cellsAt(term, c.left - 1, 22, 1), " ");
    EXPECT_EQ(cellsAt(term, c.left + w, 22, 1), " ");
    EXPECT_EQ(term.row(20), std::string(80, ' '));
    EXPECT_EQ(term.row(24), std::string(80, ' '));
    // Yellow (the foreground of the normal mode) on red; the screen around it yellow on blue.
    EXPECT_EQ(term.attrAt(c.left, 21), 0x4E);
    EXPECT_EQ(term.attrAt(c.left + w - 1, 23), 0x4E);
    EXPECT_EQ(term.attrAt(c.left + w, 22), 0x1E);
    EXPECT_EQ(term.bells(), 1);
  }
}

class Windows : public UiFixture {};

TEST_F(Windows, ErrorWindowPutsBackScreenCursorAndMode) {
  pattern();
  HVIN(ui);  // high mode: light magenta on blue
  const Cells before = con.screen();
  term.type("x");
  WFOUT(ui, "Bestand niet gevonden");
  EXPECT_EQ(con.screen(), before);
  EXPECT_EQ(con.WHEREX(), 33);
  EXPECT_EQ(con.WHEREY(), 7);
  EXPECT_FALSE(ui.io.INVERSE);
  EXPECT_TRUE(ui.io.HOOGVIDEO);
  EXPECT_EQ(con.TEXTATTR, 0x1D);
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(Windows, ErrorWindowTakesTheForegroundOfTheInverseMode) {
  INVIN(ui);  // blue on light grey
  EXPECT_THROW(WFOUT(ui, "Schijf vol"), ScriptExhausted);
  EXPECT_EQ(term.attrAt(35, 22), 0x41);  // blue on red
}

TEST_F(Windows, ErrorWindowAcknowledgedByAWaitingKeyDiscardsTheRest) {
  term.typeAhead("abc").type("q");
  WFOUT(ui, "Fout bij lezen");
  // "a" acknowledged the window, "b" and "c" were thrown away; "q", typed later, is next.
  EXPECT_EQ(GETKEY(ui), 'q');
}

TEST_F(Windows, ErrorWindowAcknowledgedByTheMouse) {
  ui.kit.MOUSED = true;
  term.mouse(MOUSE_LEFT).type("z");
  WFOUT(ui, "Fout bij lezen");
  EXPECT_EQ(term.pending(), 1u);
}

TEST_F(Windows, InfoWindowReturnsWhereTheFieldGoes) {
  int x = 0, y = 0;
  WINFOIN(ui, "Ronde: # van de competitie", x, y);  // 26 characters, "#" the 8th
  const int left = 40 - 13;
  EXPECT_EQ(x, left + 8);
  EXPECT_EQ(y, 19);
  con.flush();
  EXPECT_EQ(at(left, 18, 28), "╒" + rep("═", 11) + "Info" + rep("═", 11) + "╕");
  EXPECT_EQ(at(left, 19, 28), "│Ronde: # van de competitie│");
  EXPECT_EQ(at(left, 20, 28), "╘" + rep("═", 26) + "╛");
  EXPECT_EQ(term.attrAt(left, 18), 0x2E);  // green background, asked as 10
  EXPECT_EQ(term.attrAt(x, y), 0x2E);
  // The mode is the caller's again, so that the field is drawn in it.
  EXPECT_EQ(con.TEXTATTR, 0x1E);
  WINFOUIT(ui);

  WINFOIN(ui, "Bezig met schrijven", x, y);
  EXPECT_EQ(x, 40 - 9 + 1);
  WINFOUIT(ui);
}

TEST_F(Windows, WindowsNestAndCloseInReverseOrder) {
  pattern();
  const Cells bare = con.screen();
  int x, y;
  WINFOIN(ui, "Bezig met rekenen", x, y);
  const Cells withInfo = con.screen();
  EXPECT_NE(withInfo, bare);
  term.type(" ");
  WFOUT(ui, "Te weinig spelers");
  EXPECT_EQ(con.screen(), withInfo);
  WINFOUIT(ui);
  EXPECT_EQ(con.screen(), bare);
  EXPECT_EQ(con.WHEREX(), 33);
  EXPECT_EQ(con.WHEREY(), 7);
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());
}

TEST_F(Windows, BottomLineErrorWaitsAndLeavesTheKey) {
  const std::string msg = "COMMAND.COM onvindbaar";
  EXPECT_THROW(FOUT(ui, msg), ScriptExhausted);
  EXPECT_EQ(at(1, 25, 80), msg + std::string(80 - msg.size(), ' '));
  EXPECT_EQ(term.attrAt(1, 25), 0x1D);   // high
  EXPECT_EQ(term.attrAt(80, 25), 0x1E);  // the cleared rest of the row
  EXPECT_EQ(term.bells(), 1);
}

TEST_F(Windows, BottomLineErrorClearsFortyNineColumnsAfterTheKey) {
  INVIN(ui);
  const std::string msg = "Dit is een heel lange melding die verder loopt dan kolom vijftig";
  term.type("k");
  FOUT(ui, msg);
  con.flush();
  EXPECT_EQ(at(1, 25, 49), std::string(49, ' '));
  EXPECT_EQ(at(50, 25, 15), msg.substr(49));
  EXPECT_EQ(term.attrAt(1, 25), 0x1E);
  EXPECT_EQ(con.WHEREX(), 1);
  EXPECT_EQ(con.WHEREY(), 1);
  EXPECT_TRUE(ui.io.INVERSE);
  EXPECT_EQ(con.TEXTATTR, 0x71);
  EXPECT_EQ(GETKEY(ui), 'k');  // the key was only looked at
}

TEST_F(Windows, BottomLineErrorOfEightyColumnsDoesNotScroll) {
  pattern();
  con.flush();
  const std::string row1 = at(1, 1, 70);  // left of the clock
  term.type("k");
  FOUT(ui, std::string(90, 'M'));
  con.flush();
  EXPECT_EQ(at(1, 1, 70), row1);
  EXPECT_EQ(at(50, 25, 31), std::string(31, 'M'));
}

class MonoWindows : public UiFixture {
 public:
  MonoWindows() : UiFixture(7) {}
};

TEST_F(MonoWindows, WindowsKeepTheCurrentAttribute) {
  EXPECT_THROW(WFOUT(ui, "Ongeldig"), ScriptExhausted);
  EXPECT_EQ(term.attrAt(36, 21), 0x07);
  EXPECT_EQ(at(36, 21, 10), "╒══Fout══╕");
}

}  // namespace
}  // namespace dam
