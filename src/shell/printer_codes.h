// The printer control strings of the two printer kinds, the common report heading and the clock
// reading for it.
#pragma once

#include <string>
#include <string_view>

#include "app.h"
#include "ui/printer_check.h"

namespace dam {

// P_COMPR, P_NORM, P_BREED: the dot-matrix set, or with `alternative` the page-description set.
void setPrinterStrings(Globals& g, bool alternative);

void TIJDBEPAAL(App& app);

// The date and time of the heading: DAG-MAAND-JAAR, three blanks, UUR:MINUUT:SEC.
std::string headingDateTime(const Globals& g);

// Checks the printer, asks for two heading lines and prints the heading; leaves the key code
// of the second line in INVOER.KODE. Returns false when a printer error ended the printout (the
// report must then not follow); a printer that is not ready returns true with nothing printed.
bool KOPSTAND(App& app);

}  // namespace dam
