// The monospaced font the PDF printouts are drawn in: where it is, the glyph each printed byte
// shows and the measures a PDF states of it. A PDF embeds the font file once and shows the
// printed bytes through it as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace dam::platform {

struct PrinterFont {
  std::string file;
  std::string key;   // the file's path, size and time of change: another key, another font
  std::string name;  // its PostScript name, as a PDF name may hold it
  std::uint16_t glyph[256] = {};  // the glyph of each printed byte; 0 for none
  double advance = 0.6;           // the advance of every glyph at an em of one
  // In thousandths of an em.
  int ascent = 0, descent = 0, capHeight = 0;
  int box[4] = {};         // the font's bounding box
  std::string program;     // the font file cut down to the printed characters, compressed
  std::size_t length = 0;  // its size before compression
};

// The monospaced font file the PDF is drawn with: the file DAMCLUB_PDF_FONT names when that is
// set, else the first of the fonts that Debian's font packages install at known places, else a
// monospaced font that fontconfig knows. The font must hold every character the printer prints.
// Empty, with the reason in error, when there is none. A font file is examined once for each
// version of it in a run of the program.
std::string findPrinterFont(std::string& error);

// The font file read: null, with the reason in error, when it cannot be. The same version of a
// file is read once in a run of the program.
std::shared_ptr<const PrinterFont> loadPrinterFont(const std::string& file, std::string& error);

}  // namespace dam::platform
