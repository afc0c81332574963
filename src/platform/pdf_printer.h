// A printer port that gives a PDF. The bytes go, as they are, to a print file beside the PDF
// (the PDF's name with ".prn" for ".pdf"), appended to like any print file; at the end of each
// printout its pages are drawn and added to the PDF (platform/pdf_book.h), the pages before them
// left as they are. What the PDF shows is therefore what that file would print, except that each
// printout starts on a page of its own: where each one begins in the print file is kept in a
// third file beside it (".jobs" for ".prn", one byte offset a line). A PDF that does not go with
// its print file (none yet, one of an earlier print file, one cut off) is drawn afresh from the
// whole print file, once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "platform/pdf_font.h"

namespace dam::platform {

class PdfPrinter : public PrinterPort {
 public:
  explicit PdfPrinter(std::string pdfPath);
  ~PdfPrinter() override;  // draws a printout that is still pending

  // Ready when the print file takes bytes and the font is there; the pages of a printout that
  // could not be drawn when it ended are drawn now, and the printer is ready only once that
  // worked.
  bool ready() override;
  bool write(std::string_view bytes) override;
  bool endJob() override;  // false when the PDF could not be drawn
  std::string describe() const override { return pdf; }

  const std::string& streamPath() const { return stream; }
  const std::string& jobsPath() const { return jobs; }
  // Why the printer was last not ready or the PDF last failed; empty after a success.
  const std::string& lastError() const { return error; }

 private:
  bool render();
  bool redraw(const PrinterFont& font);  // the whole print file afresh
  std::string pdf;
  std::string stream;
  std::string jobs;
  std::string error;
  std::string font;                  // found by the last check
  bool pending = false;              // bytes written that the PDF does not show yet
  std::vector<std::size_t> undrawn;  // where the printouts it does not show begin
  bool inJob = false;                // a printout has begun and not yet ended
};

// The print file kept beside a PDF: ".pdf" (in any case) changed to ".prn", else ".prn" added.
std::string streamPathFor(const std::string& pdfPath);
// Where the printouts begin in that print file: its ".prn" changed to ".jobs".
std::string jobsPathFor(const std::string& pdfPath);

}  // namespace dam::platform
