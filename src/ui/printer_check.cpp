/*
 * Passes bytes to the printer port and shows an error window when a write or job end fails.
 */
#include "ui/printer_check.h"

#include "ui/windows.h"

namespace dam {

bool PRINTERKLAAR(Ui& ui) {
  platform::PrinterPort& prn = ui.os.printer();
  if (!prn.ready()) WFOUT(ui, ui.texts.printerNotReady);
  // Asked afresh, so a printer made ready in the meantime counts; a second refusal opens no
  // window.
  return prn.ready();
}

namespace {
constexpr const char* kPrintoutFailed = "Printerfout: afdruk afgebroken";
}

bool printerWrite(Ui& ui, std::string_view bytes) {
  if (ui.os.printer().write(bytes)) return true;
  WFOUT(ui, kPrintoutFailed);
  return false;
}

bool endPrintout(Ui& ui) {
  if (ui.os.printer().endJob()) return true;
  WFOUT(ui, kPrintoutFailed);
  return false;
}

PrinterOutput& PrinterOutput::write(std::string_view bytes) {
  if (!good || bytes.empty()) return *this;
  good = printerWrite(ui, bytes);
  return *this;
}

PrinterOutput& PrinterOutput::lines(std::string_view bytes) {
  constexpr std::string_view lineEnd = "\r\n";
  while (!bytes.empty() && good) {
    std::size_t end = bytes.find(lineEnd);
    // Text after the last line end forms its own piece: "a\r\nb" goes out as "a\r\n", then "b".
    end = end == std::string_view::npos ? bytes.size() : end + lineEnd.size();
    write(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return *this;
}

}  // namespace dam
