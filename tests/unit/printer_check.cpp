// The printer check and the report's printer write, on the memory printer.
#include "ui/printer_check.h"

#include <gtest/gtest.h>

#include "support/memory_printer.h"
#include "windows_helpers.h"

namespace dam {
namespace {

class Printer : public test::UiFixture {
 protected:
  platform::MemoryPrinter& prn() { return t.os.memPrinter(); }
};

TEST_F(Printer, ReadyPrinterPassesSilentlyAndGetsNoBytes) {
  pattern();
  const Cells before = con.screen();
  EXPECT_TRUE(PRINTERKLAAR(ui));
  EXPECT_EQ(prn().bytes, "");
  EXPECT_EQ(con.screen(), before);
  EXPECT_EQ(term.bells(), 0);
}

TEST_F(Printer, NotReadyAsksOnceAndChecksAgain) {
  prn().online = false;
  EXPECT_THROW(PRINTERKLAAR(ui), ScriptExhausted);  // the error window waits for the operator
  EXPECT_EQ(at(24, 22, 34), "│Printer niet klaar. Herstel dit!│");
  ui.popup.SCHERMPTR.clear();

  term.type(" ");
  EXPECT_FALSE(PRINTERKLAAR(ui));  // still off after the key
  EXPECT_TRUE(ui.popup.SCHERMPTR.empty());
}

TEST_F(Printer, PutRightWhileTheWindowWaits) {
  // The operator switches the printer on and presses a key: a printer that comes online between
  // the two tests passes the check.
  struct OnAfterFirstLook : platform::MemoryPrinter {
    int looks = 0;
    bool ready() override { return ++looks > 1; }
  } late;
  struct LateOs : test::TestOs {
    platform::PrinterPort* p = nullptr;
    platform::PrinterPort& printer() override { return *p; }
  } os;
  os.p = &late;
  Ui u(con, os);
  initIolib(u);
  term.type("x");
  EXPECT_TRUE(PRINTERKLAAR(u));
  EXPECT_EQ(late.looks, 2);
  EXPECT_EQ(term.bells(), 1);
}

TEST_F(Printer, WriteFailureShowsTheErrorWindowOnce) {
  EXPECT_TRUE(printerWrite(ui,
                           "\x1b"
                           "E regel 1\r\n"));
  EXPECT_EQ(prn().bytes,
            "\x1b"
            "E regel 1\r\n");
  prn().failWrites = true;
  term.type(" ");
  EXPECT_FALSE(printerWrite(ui, "regel 2\r\n"));
  EXPECT_EQ(term.bells(), 1);
  EXPECT_EQ(prn().bytes,
            "\x1b"
            "E regel 1\r\n");
  EXPECT_EQ(term.pending(), 0u);
}

// Ending a printout names its place on row 25 (the printer port's own description), only when
// something was printed.
TEST_F(Printer, TheEndOfAPrintoutNamesWhereItWent) {
  for (bool printed : {false, true}) {
    SCOPED_TRACE(printed);
    pattern();
    con.flush();
    const std::string row25 = at(1, 25, 80);
    if (printed) {
      EXPECT_TRUE(printerWrite(ui, "regel\r\n"));
    }
    con.GOTOXY(7, 9);
    EXPECT_TRUE(endPrintout(ui));
    con.flush();
    std::string said = ui.texts.printedTo + "memory";
    said.resize(80, ' ');
    EXPECT_EQ(at(1, 25, 80), printed ? said : row25);
    EXPECT_EQ(con.WHEREX(), 7);  // the cursor stays where it was
    EXPECT_EQ(con.WHEREY(), 9);
    EXPECT_FALSE(ui.printed);
    EXPECT_EQ(ui.printedNote, printed ? ui.texts.printedTo + "memory" : "");
  }
  // The next printout starts afresh: nothing printed, nothing said.
  con.GOTOXY(1, 25);
  con.CLREOL();
  ui.printedNote.clear();
  EXPECT_TRUE(endPrintout(ui));
  con.flush();
  EXPECT_EQ(at(1, 25, 80), std::string(80, ' '));
  EXPECT_TRUE(ui.printedNote.empty());
}

}  // namespace
}  // namespace dam
