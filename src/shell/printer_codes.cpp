/*
 * Keeps the printer's control strings in Globals and prints the heading above a report, for which
 * KOPSTAND takes two typed lines and then the clock fields that TIJDBEPAAL refreshes and
 * headingDateTime formats.
 */
#include "shell/printer_codes.h"

#include <cstdio>

#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/screen.h"

namespace dam {

void setPrinterStrings(Globals& g, bool alternative) {
  if (alternative) {
    g.P_COMPR = "\x1b(s16.67H";
    g.P_NORM = "\x1b(s10H";
    g.P_BREED = "\x1b(s5H";
  } else {
    g.P_COMPR = "\x0f";
    g.P_NORM = "\x12\x14";
    g.P_BREED = "\x0e";
  }
}

void TIJDBEPAAL(App& app) {
  platform::DateTime t = app.ui.os.now();
  app.g.UUR = static_cast<uint16_t>(t.hour);
  app.g.MINUUT = static_cast<uint16_t>(t.minute);
  app.g.SEC = static_cast<uint16_t>(t.second);
}

std::string headingDateTime(const Globals& g) {
  char buf[64];
  // Hours are padded with a blank, minutes and seconds with a zero: 9, 5 and 7 give " 9:05:07".
  std::snprintf(buf, sizeof buf, "%2u-%2u-%4u   %2u:%02u:%02u", g.DAG, g.MAAND, g.JAAR, g.UUR,
                g.MINUUT, g.SEC);
  return buf;
}

bool KOPSTAND(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  if (!PRINTERKLAAR(ui)) return true;
  PrinterOutput lst(ui);
  ui.con.GOTOXY(1, 10);
  if (!lst.write(g.P_NORM.str()).ok()) return false;
  CLREOSC(ui);
  for (int text : {txt::PRINT_HEADING_FIRST_PROMPT, txt::PRINT_HEADING_SECOND_PROMPT}) {
    ui.con.writeln(app.VT[text]);
    VULDEF(ui);
    INPUT(ui, 0, 0, 80, 0, 0);
    // Each line is printed once typed, so a printer error on the first skips the second prompt.
    if (!lst.line(ui.io.INVOER.TEKST.str()).ok()) return false;
    ui.con.writeln();
  }
  // Read after the prompts, so that time spent typing does not make the heading's clock old.
  TIJDBEPAAL(app);
  lst.line(app.VT[txt::PRINT_VERSION] + g.VERNUM.str() + app.VT[txt::PRINT_VERSION_OF] +
           g.VERSIE.str());
  lst.line(app.VT[txt::PRINT_DATE] + headingDateTime(g));
  lst.line();
  lst.line();
  return lst.ok();
}

}  // namespace dam
