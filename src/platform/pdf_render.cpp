#include "platform/pdf_render.h"

#include <charconv>

#include "platform/files.h"
#include "platform/pdf_book.h"

namespace dam::platform {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kLineHeight = kPointsPerInch / 6;  // 6 lines per inch
constexpr double kGlyphHeight = 11.0;               // em size in points, at every pitch
constexpr double kBaseline = 9.0;                   // from the top of a line
// The 8-inch line and the 11-inch form in the middle of the sheet.
constexpr double kLeft = (kA4Width - kLineWidthInches * kPointsPerInch) / 2;
// The 66 lines of 12 points take 792 of the 841.890 points, leaving 24.945 above and below; the
// 576 points of the line leave 9.638 on either side.
constexpr double kTop = (kA4Height - kLinesPerPage * kLineHeight) / 2;

// A number as the page's text writes it: at most four decimals, no trailing zeros.
void put(std::string& out, double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
  if (ec != std::errc()) {
    out += '0';
    return;
  }
  char* p = end;
  while (p > buf && p[-1] == '0') --p;
  if (p > buf && p[-1] == '.') --p;
  if (p == buf + 2 && buf[0] == '-' && buf[1] == '0') p = buf + 1, buf[0] = '0';
  out.append(buf, p);
  out += ' ';
}

}  // namespace

std::string pdfPageContent(const PrintPage& page, const PrinterFont& font) {
  std::string out;
  out.reserve(page.lines.size() * 120);
  out += "q\n1 0 0 1 ";
  put(out, kLeft);
  put(out, kA4Height - kTop);
  out += "cm\n";
  // A page wider than the line is drawn smaller as a whole.
  if (const double w = page.width(); w > kLineWidthInches) {
    const double s = kLineWidthInches / w;
    put(out, s);
    out += "0 0 ";
    put(out, s);
    out += "0 0 cm\n";
  }
  out += "BT\n/F1 1 Tf\n";
  for (std::size_t row = 0; row < page.lines.size(); ++row) {
    const double y = static_cast<double>(row) * kLineHeight + kBaseline;
    for (const PrintRun& run : page.lines[row].runs) {
      if (run.text.find_first_not_of(' ') == std::string::npos) continue;
      // Every glyph on its own cell of the run's pitch: the font's advance scaled to the cell.
      const double cell = kPointsPerInch / run.pitch;
      put(out, cell / font.advance);
      out += "0 0 ";
      put(out, kGlyphHeight);
      put(out, run.x * kPointsPerInch);
      put(out, -y);
      out += "Tm\n(";
      for (const char c : run.text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
      }
      out += ") Tj\n";
    }
  }
  out += "ET\nQ\n";
  return out;
}

bool renderPdf(const std::vector<PrintPage>& pages, const std::string& fontPath,
               const std::string& path, std::string& error) {
  const auto font = loadPrinterFont(fontPath, error);
  if (!font) return false;
  // Made in memory and then put in place as one file, so that no half-written PDF is left.
  const std::string bytes = PdfBook::document(pages, *font);
  if (!replaceFile(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool printStreamToPdf(std::string_view stream, const std::string& path, std::string& error,
                      std::span<const std::size_t> jobStarts) {
  std::string font = findPrinterFont(error);
  if (font.empty()) return false;
  return renderPdf(parsePrinterStream(stream, jobStarts), font, path, error);
}

}  // namespace dam::platform
