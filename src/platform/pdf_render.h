// Printed pages drawn as a PDF: A4 portrait, the 66 lines of a page at 6 lines per inch, each
// run at its own pitch in one embedded monospaced font, so the PDF looks like the paper the
// printer would give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_stream.h"

namespace dam::platform {

inline constexpr double kA4Width = 595.276;   // points
inline constexpr double kA4Height = 841.890;  // points

// The monospaced font file the PDF is drawn with: the file DAMCLUB_PDF_FONT names when that is
// set, else the first of the fonts that Debian's font packages install at known places, else a
// monospaced font that fontconfig knows. The font must hold every character the printer prints.
// Empty, with the reason in error, when there is none.
std::string findPrinterFont(std::string& error);

// Draws the pages into a PDF file at path, replacing it whole (a paper without pages gives one
// blank page). A page whose longest line is wider than the 8-inch line is drawn smaller as a whole,
// so that nothing falls off the sheet. False, with the reason in error, when it cannot.
bool renderPdf(const std::vector<PrintPage>& pages, const std::string& fontPath,
               const std::string& path, std::string& error);

// The same PDF as bytes in out; path only names it in error.
bool renderPdfBytes(const std::vector<PrintPage>& pages, const std::string& fontPath,
                    std::string& out, const std::string& path, std::string& error);

// A printer stream as a PDF at path. The file is written beside it and renamed over it, so a
// failure leaves an earlier PDF as it was.
// jobStarts as for parsePrinterStream.
bool printStreamToPdf(std::string_view stream, const std::string& path, std::string& error,
                      std::span<const std::size_t> jobStarts = {});

}  // namespace dam::platform
