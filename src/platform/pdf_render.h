// Printed pages drawn as a PDF: A4 portrait, the 66 lines of a page at 6 lines per inch, each
// run at its own pitch in one embedded monospaced font, so the PDF looks like the paper the
// printer would give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_font.h"
#include "platform/printer_stream.h"

namespace dam::platform {

inline constexpr double kA4Width = 595.276;   // points
inline constexpr double kA4Height = 841.890;  // points

// The text of a page as a PDF draws it, in the font the page's resources name /F1: the printed
// bytes are the font's codes (platform/pdf_book.cpp embeds it so).
std::string pdfPageContent(const PrintPage& page, const PrinterFont& font);

// Draws the pages into a PDF file at path, replacing it whole (a paper without pages gives one
// blank page). A page whose longest line is wider than the 8-inch line is drawn smaller as a whole,
// so that nothing falls off the sheet. False, with the reason in error, when it cannot.
bool renderPdf(const std::vector<PrintPage>& pages, const std::string& fontPath,
               const std::string& path, std::string& error);

// A printer stream as a PDF at path. The file is written beside it and renamed over it, so a
// failure leaves an earlier PDF as it was.
// jobStarts as for parsePrinterStream.
bool printStreamToPdf(std::string_view stream, const std::string& path, std::string& error,
                      std::span<const std::size_t> jobStarts = {});

}  // namespace dam::platform
