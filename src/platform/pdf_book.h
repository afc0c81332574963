// A PDF file that grows by printouts. The pages of each printout are added at the end of the
// file as an incremental update: their objects numbered on from the file's, hung below the
// file's page tree, with a cross-reference section of their own. Adding a printout so costs what
// that printout costs, whatever the file holds already; the pages before it are neither read nor
// drawn again. The font is embedded once, by the first update that needs it, and the later
// ones use it from there.
//
// The file's trailer also says how far the print file it shows has been drawn and the modes the
// printer was left in there (/DamclubPrinted [ offset condensed pitch ]), so that a later run of
// the program can go on where the last one stopped, and which font file the pages use
// (/DamclubFont [ object <version> ]).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf_font.h"
#include "platform/printer_stream.h"

namespace dam::platform {

// How far a print file is drawn into its PDF.
struct PdfMark {
  std::size_t printed = 0;  // bytes of the print file the PDF shows
  PrinterModes modes;       // the printer's modes after them
};

class PdfBook {
 public:
  explicit PdfBook(std::string path) : path_(std::move(path)) {}

  // Reads the end of the file: true when it is a PDF this book wrote, whole. Otherwise (no file,
  // another PDF, a file cut off or damaged) the next add() writes a new file.
  bool open();
  // Forgets what open() read: the next add() writes a new file.
  void startAfresh() { open_ = false; }

  const PdfMark& mark() const { return mark_; }
  int pageCount() const { return count_; }

  // Adds the pages drawn in the font and notes the mark; no pages add none, except to a book
  // without pages, which gets a blank one. An open book is extended in place (cut back to what it
  // was when that fails); a new one is written beside the path and renamed over it. False, with
  // the reason in error, when it could not be done: the file is then as it was.
  bool add(const std::vector<PrintPage>& pages, const PrinterFont& font, const PdfMark& mark,
           std::string& error);

  // The pages as a PDF of their own, in memory (no pages give one blank page).
  static std::string document(const std::vector<PrintPage>& pages, const PrinterFont& font);

 private:
  std::string path_;
  bool open_ = false;
  std::size_t fileSize_ = 0;  // the size of the file as open() found it or add() left it
  std::size_t lastXref_ = 0;  // where its newest cross-reference section begins
  int nextObject_ = 0;        // the trailer's /Size
  std::vector<int> kids_;     // the page tree nodes below the root, one per added document
  int count_ = 0;             // pages below the root
  int font_ = 0;              // the embedded font's object, 0 for none
  std::string fontKey_;       // and the version of the font file it is
  PdfMark mark_;
};

}  // namespace dam::platform
