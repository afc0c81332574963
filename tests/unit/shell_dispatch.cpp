// The main loop's pass with a sub-competition loaded: the status screen, the full menu and what
// its choices run, and how the key code left behind steers the loop.
#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "core/init.h"
#include "shell/menu.h"
#include "shell/printer_codes.h"
#include "shell/shell.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

constexpr uint8_t RIGHT = 77, DOWN = 80;

std::string padded(const std::string& cp437) {
  std::string s = cp437;
  s.resize(80, ' ');
  return cp437ToUtf8(s);
}

struct Loaded {
  test::TestApp t;
  char ANTWOORD = ' ';
  const Texts& VT = t.app.VT;

  Loaded() {
    startModules(t.app, {"", DAM_BINARY_DIR});
    setPrinterStrings(t.app.g, false);
    Globals& g = t.app.g;
    emptyState(t.app);
    INIT(g.B, g.PASVORNOTAAN);
    g.A.NAAM_VELDORAN = "CLUB";
    g.A.AANTAL_VELDORANS = 1;
    g.A.SUBKOMP[1].NAAM = "Groep A";
    g.A.SUBKOMP[1].INGEBRUIK = true;
    g.SUBNR = 1;
    g.DAG = 5;
    g.MAAND = 6;
    g.JAAR = 1992;
  }
  // Keys choosing main item m, sub-item s from the bar with main item 1 selected.
  Loaded& choose(int m, int s) {
    for (int i = 1; i < m; ++i) t.term.ext(RIGHT);
    t.term.enter();
    for (int i = 1; i < s; ++i) t.term.ext(DOWN);
    t.term.enter();
    return *this;
  }
  // One pass of the inner loop; false when it was left waiting for a key.
  bool pass() {
    try {
      menuPass(t.app, ANTWOORD);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  KODETYPE kode() const { return t.app.ui.io.INVOER.KODE; }
  bool rowStarts(int y, const std::string& cp437) const {
    return t.term.row(y).substr(0, cp437ToUtf8(cp437).size()) == cp437ToUtf8(cp437);
  }
  // Whether an error window with the message stands on row 22.
  bool errorWindow(const std::string& message) const {
    return t.term.row(22).find(cp437ToUtf8("\xB3" + message + "\xB3")) != std::string::npos;
  }
};

TEST(ShellDispatch, StatusScreenOfATotalsSubCompetition) {
  Loaded l;
  Globals& g = l.t.app.g;
  g.A.SUBKOMP[1].TELKOMP = true;
  g.A.SUBKOMP[1].TELVAN = 1;
  g.A.SUBKOMP[1].TELTOT = 12;
  g.B.GESORTEERD = true;
  g.B.SOORTKOMP = 1;
  g.B.MINWED = 5;
  EXPECT_FALSE(l.pass());
  const Texts& VT = l.VT;
  EXPECT_EQ(l.t.term.row(11), padded(VT[txt::STATUS_SUB] + "Groep A"));
  EXPECT_EQ(l.t.term.row(12), padded(VT[txt::STATUS_KIND] + VT[txt::KIND_TOTALS] + " 1-12"));
  EXPECT_EQ(l.t.term.row(13), padded(VT[txt::STATUS_SORTED] + VT[txt::YES]));
  EXPECT_EQ(l.t.term.row(14), padded(VT[txt::STATUS_SYSTEM] + VT[txt::SYSTEM_KEIZER]));
  EXPECT_EQ(l.t.term.row(15), padded(VT[txt::STATUS_POINT_VALUES] + "100-50-0-33"));
  EXPECT_EQ(l.t.term.row(16),
            padded(VT[txt::STATUS_MIN_GAMES] + "5" + VT[txt::STATUS_FEWER_GAMES]));
  const int label = static_cast<int>(VT[txt::STATUS_MIN_GAMES].size());
  if (label > 0) {
    EXPECT_EQ(l.t.term.attrAt(1, 16), 0x1E);
  }
  EXPECT_EQ(l.t.term.attrAt(label + 1, 16), 0x1D);  // the value in high video
  if (!VT[txt::STATUS_FEWER_GAMES].empty()) {
    EXPECT_EQ(l.t.term.attrAt(label + 2, 16), 0x1E);
  }
  // The full menu's bar: the six main items from column 4, two blanks apart.
  std::string bar = "   ";
  for (int t : {11, 21, 26, 30, 35, 15}) bar += VT[t].substr(1) + "  ";
  EXPECT_EQ(l.t.term.row(3), padded(bar));
}

TEST(ShellDispatch, StatusScreenOfOtherSystems) {
  Loaded l;
  Globals& g = l.t.app.g;
  const Texts& VT = l.VT;
  g.SUBNR = 106;  // the previous ranking list of sub-competition 7
  g.B.SOORTKOMP = 3;
  g.B.MOYWRDEIGEN = 2;
  g.B.MOYTEGWEGEN = true;
  statusScreen(l.t.app);
  l.t.con.flush();
  EXPECT_EQ(l.t.term.row(11), padded(VT[txt::STATUS_SUB] + VT[txt::OLD_LIST_NAME]));
  EXPECT_EQ(l.t.term.row(12), padded(VT[txt::STATUS_KIND]));
  EXPECT_EQ(l.t.term.row(13), padded(VT[txt::STATUS_SORTED] + VT[txt::NO]));
  EXPECT_EQ(l.t.term.row(14), padded(VT[txt::STATUS_SYSTEM] + VT[txt::SYSTEM_AVERAGE]));
  EXPECT_EQ(l.t.term.row(15), padded(VT[txt::STATUS_POINT_VALUES] + "2-1 " + VT[txt::YES]));
  g.SUBNR = 1;
  g.B.SOORTKOMP = 2;
  g.B.PUNTWINST = 3;
  l.t.con.CLRSCR();
  statusScreen(l.t.app);
  l.t.con.flush();
  EXPECT_EQ(l.t.term.row(12), padded(VT[txt::STATUS_KIND] + VT[txt::KIND_ORDINARY]));
  EXPECT_EQ(l.t.term.row(14), padded(VT[txt::STATUS_SYSTEM] + VT[txt::SYSTEM_SWISS]));
  EXPECT_EQ(l.t.term.row(15), padded(VT[txt::STATUS_POINT_VALUES] + "3-1-0"));
}

TEST(ShellDispatch, ErrorWindows) {
  {
    Loaded l;  // 1.1: a competition is open already
    l.choose(1, 1);
    EXPECT_FALSE(l.pass());
    EXPECT_TRUE(l.errorWindow(l.VT[txt::COMPETITION_ALREADY_OPEN]));
  }
  {
    Loaded l;  // 2.4 without players
    l.choose(2, 4);
    EXPECT_FALSE(l.pass());
    EXPECT_TRUE(l.errorWindow(l.VT[txt::SUB_HAS_NO_PLAYERS]));
  }
}

TEST(ShellDispatch, PairingItemsRefuseAPreviousRankingList) {
  for (int item : {3, 4}) {
    Loaded l;
    l.t.app.g.SUBNR = 100;  // the view of sub-competition 1
    l.t.app.g.B.AANTAL_SPELERS = 4;
    l.choose(4, item);
    EXPECT_FALSE(l.pass()) << item;
    EXPECT_TRUE(l.errorWindow(l.VT[txt::NOT_ON_OLD_LIST])) << item;
    EXPECT_TRUE(l.t.os.findFiles("*@*").empty()) << item;  // no round file written
  }
}

TEST(ShellDispatch, KeyCodeLeftBehindSteersTheLoop) {
  {
    Loaded l;  // the player items always count as a normal end, even when left with Esc
    l.choose(2, 1);
    l.t.term.esc();
    EXPECT_TRUE(l.pass());
    EXPECT_EQ(l.kode(), KODETYPE::NORM);
  }
  {
    Loaded l;  // any other operation ending with Esc leads to the exit prompt
    l.choose(4, 2);
    l.t.term.esc();  // Esc at the question of the standings after an earlier round
    EXPECT_FALSE(l.pass());
    EXPECT_TRUE(l.rowStarts(3, l.VT[txt::EXIT_PROMPT]));
  }
  {
    Loaded l;  // leaving from the menu: no prompt, the loop ends
    l.choose(6, 2);
    EXPECT_TRUE(l.pass());
    EXPECT_EQ(l.kode(), KODETYPE::ESC);
  }
  {
    Loaded l;  // closing the competition ends the inner loop
    l.choose(1, 2);
    EXPECT_TRUE(l.pass());
    EXPECT_EQ(l.ANTWOORD, 'S');
  }
  {
    Loaded l;  // keys typed ahead are thrown away before the full menu
    l.t.term.typeAhead("\x1b");
    l.choose(1, 1);
    EXPECT_FALSE(l.pass());
    EXPECT_TRUE(l.errorWindow(l.VT[txt::COMPETITION_ALREADY_OPEN]));
  }
}

TEST(ShellDispatch, ShellEscapeWritesAndReloads) {
  Loaded l;
  l.t.app.g.B.AANTAL_SPELERS = 1;
  l.t.app.g.B.SPELER[1].NAAM = "Jansen";
  l.choose(6, 1);
  EXPECT_TRUE(l.pass());
  EXPECT_EQ(l.t.os.shellRuns, 1);
  EXPECT_TRUE(l.t.os.exists("CLUB.K60"));
  EXPECT_TRUE(l.t.os.exists("CLUB.1"));
  EXPECT_EQ(l.t.app.g.SUBNR, 1);
  EXPECT_EQ(l.t.app.g.B.SPELER[1].NAAM.str(), std::string("Jansen"));

  Loaded old;  // a previous ranking list has no file: it stays loaded as it is
  old.t.app.g.SUBNR = 106;
  old.t.app.g.B.AANTAL_SPELERS = 1;
  old.choose(6, 1);
  EXPECT_TRUE(old.pass());  // no error window waits for a key
  EXPECT_EQ(old.t.app.g.SUBNR, 106);
  EXPECT_EQ(old.t.app.g.B.AANTAL_SPELERS, 1);
  EXPECT_FALSE(old.t.os.exists("CLUB.106"));
}

TEST(ShellDispatch, FormFeed) {
  Loaded l;
  l.choose(5, 8);
  EXPECT_TRUE(l.pass());
  EXPECT_EQ(l.t.os.memPrinter().bytes, "\x0c\r\n");
  EXPECT_EQ(l.t.os.memPrinter().jobs, 1);  // handed over when the operation is done
}

TEST(ShellDispatch, APrintoutThatFailsWhenHandedOverIsAPrinterError) {
  Loaded l;
  l.t.os.memPrinter().failJobs = true;
  l.choose(5, 8);
  EXPECT_FALSE(l.pass());  // the error window waits for a key
  EXPECT_TRUE(l.errorWindow("Printerfout: afdruk afgebroken"));
  EXPECT_EQ(l.t.os.memPrinter().jobs, 1);
}

TEST(ShellDispatch, StandingsItemPrintsTheHeadingFirst) {
  Loaded l;
  l.choose(5, 2);
  // The heading's two lines, then the standings are brought up to date first, which asks
  // whether to keep the previous places.
  l.t.term.type("Clubkampioenschap").enter().type("Ronde 7").enter().type("n");
  EXPECT_TRUE(l.pass());
  const std::string& out = l.t.os.memPrinter().bytes;
  const std::string first = "Clubkampioenschap" + std::string(80 - 17, ' ') + "\r\n";
  ASSERT_GE(out.size(), 2 + first.size());
  EXPECT_EQ(out.substr(0, 2), "\x12\x14");
  EXPECT_EQ(out.substr(2, first.size()), first);
  EXPECT_FALSE(l.t.app.g.UITZONDERING);
  EXPECT_EQ(l.kode(), KODETYPE::NORM);

  Loaded esc;  // Esc in the second line: the heading is printed, then the exit prompt
  esc.choose(5, 2);
  esc.t.term.type("Clubkampioenschap").enter().esc();
  EXPECT_FALSE(esc.pass());
  EXPECT_TRUE(esc.rowStarts(3, esc.VT[txt::EXIT_PROMPT]));
  EXPECT_NE(esc.t.os.memPrinter().bytes.find(esc.VT[txt::PRINT_DATE] + " 5- 6-1992"),
            std::string::npos);
}

}  // namespace
}  // namespace dam
