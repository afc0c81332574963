// PRINTERSTAND on the memory printer: the standings computed first, the printer check, and a
// printer that fails while the report is being sent.
#include <gtest/gtest.h>

#include <string>

#include "core/init.h"
#include "results/standings_report.h"
#include "support/memory_printer.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

const std::string N = "\x12\x14";

std::string nm(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

// Three players, points 2-1-0: 3 beat 1 and 2, 1 and 2 drew. Standings not yet computed.
void threePlayers(App& app) {
  Globals& g = app.g;
  g.P_COMPR = "\x0f";
  g.P_NORM = N;
  g.P_BREED = "\x0e";
  g.SUBNR = 1;
  g.A.SUBKOMP[1].NAAM = "Groep A";
  g.A.SUBKOMP[1].INGEBRUIK = true;
  DAMKOMP60& b = g.B;
  INIT(b, g.PASVORNOTAAN);
  b.AANTAL_SPELERS = 3;
  b.DRUKVORNOT = false;
  for (int p = 1; p <= 3; ++p) b.SPELER[p].NAAM = nm("Speler " + std::to_string(p));
  auto cells = [&](int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  };
  cells(3, 1, 2, 0);
  cells(3, 2, 2, 0);
  cells(1, 2, 1, 1);
}

struct PrintApp : ::testing::Test {
  test::TestApp t;
  App& app = t.app;
  platform::MemoryPrinter& prn = t.os.memPrinter();
  PrintApp() {
    t.loadTexts();
    initIolib(app.ui);
    threePlayers(app);
  }
};

TEST_F(PrintApp, ComputesTheStandingsFirst) {
  PRINTERSTAND(app, 1, 81);
  EXPECT_TRUE(app.g.B.GESORTEERD);
  // Keys 3980.004, 980.001 and 980.001, rounded: 1 and 2 share the second place.
  const std::string out = prn.bytes;
  const std::string rows = " 1 " + nm("Speler 3") + "  2- 4   4\r\n" + " 2 " + nm("Speler 1") +
                           "  2- 1   1\r\n" + "   " + nm("Speler 2") + "  2- 1   1\r\n";
  EXPECT_NE(out.find(rows), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 4), N + "\r\n");
}

TEST_F(PrintApp, AStoredOrderThatNamesNoPlayerIsComputedAgain) {
  app.g.B.GESORTEERD = true;  // as a damaged file may claim
  app.g.B.SORTNR[2] = 0;
  PRINTERSTAND(app, 1, 81);
  EXPECT_NE(prn.bytes.find(" 1 " + nm("Speler 3") + "  2- 4   4\r\n"), std::string::npos);
  EXPECT_EQ(app.g.B.SORTNR[1], 3);
}

TEST_F(PrintApp, PrinterNotReadyPrintsAndComputesNothing) {
  prn.online = false;
  t.term.type(" ");  // the key that answers the printer's error window
  PRINTERSTAND(app, 1, 80);
  EXPECT_EQ(prn.bytes, "");
  EXPECT_FALSE(app.g.B.GESORTEERD);
  EXPECT_EQ(t.term.pending(), 0u);
}

TEST_F(PrintApp, NothingLoadedPrintsNothing) {
  app.g.SUBNR = 0;
  PRINTERSTAND(app, 1, 80);
  EXPECT_EQ(prn.bytes, "");
}

TEST_F(PrintApp, APrinterFailingHalfwayEndsThePrintoutWithOneWindow) {
  // A printer that takes the first five lines and then fails.
  struct Flaky : platform::MemoryPrinter {
    int left = 5;
    bool write(std::string_view b) override {
      if (left-- <= 0) return false;
      bytes.append(b);
      return true;
    }
  };
  struct FlakyOs : test::TestOs {
    Flaky p;
    platform::PrinterPort& printer() override { return p; }
  } os;
  App a(t.con, os);
  a.VT = app.VT;
  initIolib(a.ui);
  threePlayers(a);
  t.term.type(" ");  // one key for the one error window
  PRINTERSTAND(a, 1, 80);
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(os.p.bytes.substr(0, 10), "\x0f\x0e*******\x0f");
  int lines = 0;
  for (std::size_t at = os.p.bytes.find("\r\n"); at != std::string::npos;
       at = os.p.bytes.find("\r\n", at + 2))
    ++lines;
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(os.p.bytes.substr(os.p.bytes.size() - 2), "\r\n");
}

TEST_F(PrintApp, AMoyenneVariantEndsAsAMoyenneCompetition) {
  app.g.B.GESORTEERD = true;
  app.g.B.SOORTKOMP = 4;  // a stored display variant: printed as such, then set back to 3
  PRINTERSTAND(app, 1, 81);
  EXPECT_EQ(app.g.B.SOORTKOMP, 3);
  EXPECT_NE(prn.bytes.find(" " + app.VT[txt::REPORT_SHORT_SCORE_HEADING] +
                           app.VT[txt::REPORT_AVERAGE_ONLY_COLUMN] + "\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace dam
