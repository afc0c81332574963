// The printer control strings and the report heading, on the memory printer.
#include "shell/printer_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_app.h"

namespace dam {
namespace {

// Pins the exact bytes of the printer strings, the date text and the heading that KOPSTAND asks
// for and prints. The heading tests share one fixture: they queue their keys first, call KOPSTAND,
// then compare the printed bytes and the keys left over. pad80 takes at most 80 characters, since
// its unsigned count would wrap beyond that.
std::string pad80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

TEST(PrinterCodes, TheTwoSets) {
  Globals g;
  setPrinterStrings(g, false);
  EXPECT_EQ(g.P_COMPR.str(), "\x0f");
  // Two bytes, because 18 ends condensed print and 20 ends wide print: this one string undoes both
  // of the others.
  EXPECT_EQ(g.P_NORM.str(), "\x12\x14");
  EXPECT_EQ(g.P_BREED.str(), "\x0e");
  setPrinterStrings(g, true);
  EXPECT_EQ(g.P_COMPR.str(), "\x1b(s16.67H");
  EXPECT_EQ(g.P_NORM.str(), "\x1b(s10H");
  EXPECT_EQ(g.P_BREED.str(), "\x1b(s5H");
}

TEST(PrinterCodes, DateAndTime) {
  test::TestApp t;
  Globals& g = t.app.g;
  g.DAG = 5;
  g.MAAND = 6;
  g.JAAR = 1992;
  t.os.clock = {1992, 6, 5, 9, 7, 3, 99, 5};
  TIJDBEPAAL(t.app);
  EXPECT_EQ(g.UUR, 9);
  EXPECT_EQ(g.MINUUT, 7);
  EXPECT_EQ(g.SEC, 3);
  EXPECT_EQ(headingDateTime(g), " 5- 6-1992    9:07:03");
  // Set without another TIJDBEPAAL, so the text must come from the globals and not from the clock.
  // Day, month and hour are padded with a blank, minutes and seconds with a zero, which keeps both
  // texts 21 characters long.
  g.DAG = 25;
  g.MAAND = 12;
  g.UUR = 14;
  g.MINUUT = 30;
  g.SEC = 45;
  EXPECT_EQ(headingDateTime(g), "25-12-1992   14:30:45");
}

struct Heading {
  test::TestApp t;
  Heading() {
    t.loadTexts();
    setPrinterStrings(t.app.g, false);
    t.app.g.DAG = 5;
    t.app.g.MAAND = 6;
    t.app.g.JAAR = 1992;
    // UUR, MINUUT and SEC are not set here: the 9:07:03 in tail() has to come from this clock
    // through KOPSTAND.
    t.os.clock = {1992, 6, 5, 9, 7, 3, 0, 5};
  }
  const Texts& VT() const { return t.app.VT; }
  std::string tail() const {
    return VT()[47] + "6.14" + VT()[48] + "08.06.1992\r\n" + VT()[50] +
           " 5- 6-1992    9:07:03\r\n\r\n\r\n";
  }
  const std::string& printed() { return t.os.memPrinter().bytes; }
};

TEST(PrinterCodes, HeadingBytes) {
  Heading h;
  h.t.term.type("Clubkampioenschap 1992").enter().type("Groep A").enter();
  EXPECT_TRUE(KOPSTAND(h.t.app));
  EXPECT_EQ(h.printed(), "\x12\x14" + pad80("Clubkampioenschap 1992") + "\r\n" + pad80("Groep A") +
                             "\r\n" + h.tail());
  EXPECT_EQ(h.t.app.ui.io.INVOER.KODE, KODETYPE::NORM);
  // The questions from row 10 on, each answer on the row under its question.
  EXPECT_EQ(h.t.term.row(10).substr(0, h.VT()[45].size()), h.VT()[45]);
  EXPECT_EQ(h.t.term.row(11).substr(0, 22), "Clubkampioenschap 1992");
  EXPECT_EQ(h.t.term.row(12).substr(0, h.VT()[46].size()), h.VT()[46]);
  EXPECT_EQ(h.t.term.row(13).substr(0, 7), "Groep A");
}

TEST(PrinterCodes, HeadingWithTheAlternativeSet) {
  Heading h;
  setPrinterStrings(h.t.app.g, true);
  h.t.term.enter().enter();
  EXPECT_TRUE(KOPSTAND(h.t.app));
  EXPECT_EQ(h.printed(), "\x1b(s10H" + pad80("") + "\r\n" + pad80("") + "\r\n" + h.tail());
}

// Esc does not cancel: the "Gro" typed so far is printed as the second line, and KODE still holds
// ESC afterwards.
TEST(PrinterCodes, EscInTheSecondLineStillPrintsTheHeading) {
  Heading h;
  h.t.term.type("Clubkampioenschap").enter().type("Gro").esc();
  EXPECT_TRUE(KOPSTAND(h.t.app));
  EXPECT_EQ(h.printed(),
            "\x12\x14" + pad80("Clubkampioenschap") + "\r\n" + pad80("Gro") + "\r\n" + h.tail());
  EXPECT_EQ(h.t.app.ui.io.INVOER.KODE, KODETYPE::ESC);
}

// True does not mean that a heading was printed. The one key goes to the error window, no question
// is asked, and the F5 set beforehand survives.
TEST(PrinterCodes, PrinterNotReady) {
  Heading h;
  h.t.os.memPrinter().online = false;
  h.t.app.ui.io.INVOER.KODE = KODETYPE::F5;
  h.t.term.type("x");  // acknowledges the printer's error window
  EXPECT_TRUE(KOPSTAND(h.t.app));
  EXPECT_EQ(h.printed(), "");
  EXPECT_EQ(h.t.app.ui.io.INVOER.KODE, KODETYPE::F5);
  EXPECT_EQ(h.t.term.pending(), 0u);
}

// Here the printer is online, so the check passes and the first write fails; unlike a printer that
// is not ready, this returns false.
TEST(PrinterCodes, PrinterFailingAfterTheCheckEndsThePrintout) {
  Heading h;
  h.t.os.memPrinter().failWrites = true;
  h.t.term.type("x");  // acknowledges the error window; no heading line is asked for
  EXPECT_FALSE(KOPSTAND(h.t.app));
  EXPECT_EQ(h.printed(), "");
  EXPECT_EQ(h.t.term.pending(), 0u);
  EXPECT_EQ(h.t.term.bells(), 1);
}

}  // namespace
}  // namespace dam
