// The check that the printer takes output, asked before every printing step, and the write of a
// report's bytes that ends the printout when the printer fails after all.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace dam {

// True when the printer takes output; when it does not, the operator gets one chance to put it
// right. Nothing is sent to the printer.
bool PRINTERKLAAR(Ui& ui);

// Writes bytes to the printer. When that fails the error window says so and the result is false:
// the caller ends its printout there (the screen output and stored data go on).
bool printerWrite(Ui& ui, std::string_view bytes);

// Hands what was printed to the printer as one printout (a piped job to its command). When the
// printout failed after all, the error window of a failed write says so and the result is false;
// when something was printed, row 25 names where it went (the printer port's description).
bool endPrintout(Ui& ui);

// Output to the printer for one printout, by printerWrite: the first failed write ends the
// printout, later writes are left out and ok() turns false.
class PrinterOutput {
 public:
  explicit PrinterOutput(Ui& ui) : ui(ui) {}
  PrinterOutput& write(std::string_view bytes);
  PrinterOutput& line(std::string_view text = {}) { return write(text).write("\r\n"); }
  // Writes bytes one line at a time (each with its carriage return and line feed), so that a
  // printer that fails halfway has still taken the lines before.
  PrinterOutput& lines(std::string_view bytes);
  bool ok() const { return good; }

 private:
  Ui& ui;
  bool good = true;
};

}  // namespace dam
