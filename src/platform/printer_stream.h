// The printer byte stream read back as paper: pages of 66 lines, each line a row of text runs
// with the width they are printed in. It knows the control strings of both printer kinds the
// program drives: the dot-matrix codes (15 condensed, 18 condensed off, 14 wide for the rest of
// the line, 20 wide off) and the page-description pitch sequence (ESC "(s" pitch "H").
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dam::platform {

inline constexpr int kLinesPerPage = 66;                // 11 inches at 6 lines per inch
inline constexpr double kNormalPitch = 10.0;            // characters per inch
inline constexpr double kCondensedPitch = 120.0 / 7.0;  // the dot-matrix condensed face, 17.14
inline constexpr double kLineWidthInches = 8.0;         // 80 columns of normal print

// Text printed at one pitch from one position on.
struct PrintRun {
  double x = 0;                 // inches from the left end of the line
  double pitch = kNormalPitch;  // characters per inch (wide print is half the pitch it widens)
  std::string text;             // code page 437 bytes, printable characters and blanks only
  double end() const { return x + static_cast<double>(text.size()) / pitch; }
};

struct PrintLine {
  std::vector<PrintRun> runs;
  std::string text() const;  // the runs' characters one after the other (for reading back)
};

struct PrintPage {
  std::vector<PrintLine> lines;  // lines[0] is the top line; none past the last printed one
  double width() const;          // inches from the left end to the last printed character
  bool blank() const;
};

// The pages the stream prints. A form feed ends the page (a blank page too, except on paper
// that an overflow has just moved to the top of a fresh form); after 66 line feeds the printer
// goes on to the next page by itself. The page after the last break counts only when something
// is printed on it. jobStarts, in increasing order, are the offsets at which printouts of their own
// begin: each starts on a new page (the paper's modes stay as the stream set them).
std::vector<PrintPage> parsePrinterStream(std::string_view bytes,
                                          std::span<const std::size_t> jobStarts = {});

// The modes a stream leaves the printer in, which the bytes after it print in.
struct PrinterModes {
  bool condensed = false;
  double pitch = kNormalPitch;
  bool operator==(const PrinterModes&) const = default;
};

// The pages of a part of a stream that begins at one of its printouts (jobStarts are offsets
// in the part), met by the printer in `modes`, which become the modes it leaves. A part that
// does not begin the stream (midStream) starts on a page of its own like any later printout.
// Parsing a stream part by part in this way gives the pages the whole stream gives.
std::vector<PrintPage> parsePrinterStream(std::string_view part,
                                          std::span<const std::size_t> jobStarts,
                                          PrinterModes& modes, bool midStream);

// The Unicode character a code page 437 byte prints as (bytes 32..126 and 128..255).
char32_t printerGlyph(unsigned char c);

}  // namespace dam::platform
