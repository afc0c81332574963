// A printer port that gives a PDF. The bytes go, as they are, to a print file beside the PDF
// (the PDF's name with ".prn" for ".pdf"), appended to like any print file; at the end of each
// printout the PDF is drawn again from the whole print file. What the PDF shows is therefore
// what that file would print, except that each printout starts on a page of its own: where each
// one begins in the print file is kept in a third file beside it (".jobs" for ".prn", one byte
// offset a line).
#pragma once

#include <string>
#include <string_view>

#include "platform/os.h"

namespace dam::platform {

class PdfPrinter : public PrinterPort {
 public:
  explicit PdfPrinter(std::string pdfPath);
  ~PdfPrinter() override;  // draws a printout that is still pending

  // Ready when the print file takes bytes and the font is there; a PDF that could not be
  // drawn before is drawn now, and the printer is ready only once that worked.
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
  std::string pdf;
  std::string stream;
  std::string jobs;
  std::string error;
  std::string font;      // found by the last check
  bool pending = false;  // bytes written that the PDF does not show yet
  bool inJob = false;    // a printout has begun and not yet ended
};

// The print file kept beside a PDF: ".pdf" (in any case) changed to ".prn", else ".prn" added.
std::string streamPathFor(const std::string& pdfPath);
// Where the printouts begin in that print file: its ".prn" changed to ".jobs".
std::string jobsPathFor(const std::string& pdfPath);

}  // namespace dam::platform
