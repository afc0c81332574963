/*
 * Report bytes go to the printer port through printerWrite, which records in ui.printed that
 * something was sent. endPrintout closes the job and uses that flag to decide whether to show the
 * destination.
 */
#include "ui/printer_check.h"

#include <utility>

#include "ui/screen.h"
#include "ui/windows.h"

namespace dam {

bool PRINTERKLAAR(Ui& ui) {
  platform::PrinterPort& prn = ui.os.printer();
  if (!prn.ready()) WFOUT(ui, ui.texts.printerNotReady);
  // Asked afresh, so the result counts what the operator put right while the window was open.
  return prn.ready();
}

bool printerWrite(Ui& ui, std::string_view bytes) {
  if (ui.os.printer().write(bytes)) {
    ui.printed = ui.printed || !bytes.empty();
    return true;
  }
  WFOUT(ui, ui.texts.printoutFailed);
  return false;
}

bool endPrintout(Ui& ui) {
  // Cleared before endJob, so a failed job leaves no flag behind for the next printout.
  const bool printed = std::exchange(ui.printed, false);
  if (!ui.os.printer().endJob()) {
    WFOUT(ui, ui.texts.printoutFailed);
    return false;
  }
  if (printed) {
    // Where it went, on the message row: the printer file, the PDF or the command.
    const int x = ui.con.WHEREX(), y = ui.con.WHEREY();
    ui.con.GOTOXY(1, SCREEN_ROWS);
    ui.con.CLREOL();
    const std::string said = ui.texts.printedTo + ui.os.printer().describe();
    ui.printedNote = said.substr(0, SCREEN_COLS - 1);
    ui.con.write(ui.printedNote);
    ui.con.GOTOXY(x, y);
  }
  return true;
}

PrinterOutput& PrinterOutput::write(std::string_view bytes) {
  // After a failure nothing more is sent, so the error window appears once per printout.
  if (!good || bytes.empty()) return *this;
  good = printerWrite(ui, bytes);
  return *this;
}

PrinterOutput& PrinterOutput::lines(std::string_view bytes) {
  constexpr std::string_view lineEnd = "\r\n";
  while (!bytes.empty() && good) {
    std::size_t end = bytes.find(lineEnd);
    // "a\r\nb" goes out as "a\r\n" and then "b"; an unfinished last line gets no line end added.
    end = end == std::string_view::npos ? bytes.size() : end + lineEnd.size();
    write(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return *this;
}

}  // namespace dam
