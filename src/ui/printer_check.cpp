#include "ui/printer_check.h"

#include "ui/windows.h"

namespace dam {

bool PRINTERKLAAR(Ui& ui) {
  platform::PrinterPort& prn = ui.os.printer();
  if (!prn.ready()) WFOUT(ui, "Printer niet klaar. Herstel dit!");
  return prn.ready();
}

bool printerWrite(Ui& ui, std::string_view bytes) {
  if (ui.os.printer().write(bytes)) return true;
  WFOUT(ui, "Printerfout: afdruk afgebroken");
  return false;
}

}  // namespace dam
