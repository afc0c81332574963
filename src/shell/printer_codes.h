// The printer control strings of the two printer kinds, the common report heading and the clock
// reading for it; and the printer output of the shell's own printouts.
#pragma once

#include <string>
#include <string_view>

#include "app.h"

namespace dam {

// P_COMPR, P_NORM, P_BREED: the dot-matrix set, or with `alternative` the page-description set.
void setPrinterStrings(Globals& g, bool alternative);

void TIJDBEPAAL(App& app);

// The date and time of the heading: DAG-MAAND-JAAR, three blanks, UUR:MINUUT:SEC.
std::string headingDateTime(const Globals& g);

// Output to the printer for one printout. The first failed write shows the printer's error
// window and ends the printout: later writes are left out and ok() turns false.
class PrinterOutput {
 public:
  explicit PrinterOutput(Ui& ui) : ui(ui) {}
  PrinterOutput& write(std::string_view bytes);
  PrinterOutput& line(std::string_view text = {}) { return write(text).write("\r\n"); }
  bool ok() const { return good; }

 private:
  Ui& ui;
  bool good = true;
};

// Checks the printer, asks for two heading lines and prints the heading; leaves the key code
// of the second line in INVOER.KODE. Returns false when a printer error ended the printout (the
// report must then not follow); a printer that is not ready returns true with nothing printed.
bool KOPSTAND(App& app);

}  // namespace dam
