/*
 * Builds a printout as a PDF that grows by incremental updates: new objects, a rewritten page-tree
 * root, a cross-reference section and a trailer go after the bytes already there, which stay
 * untouched. update() makes those bytes in memory from a BookState and returns the state that
 * results; document() uses it for a whole PDF, PdfBook::add() for one kept on disk.
 * PdfBook::open() works backwards from the file's end, through startxref, section and trailer to
 * the root, and fills the fields the next add() continues from. Without a successful open() or
 * add() before it, add() writes a new file over the path. Two private trailer entries carry the
 * print mark and the embedded font from one run to the next.
 */
#include "platform/pdf_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/files.h"
#include "platform/pdf_render.h"

namespace dam::platform {
namespace {

// The objects every book has: the catalog, the root of the page tree (written again by every
// update, with one more kid) and the document information.
constexpr long kCatalog = 1;
// The catalog, the page nodes and the trailer spell these numbers out as "2 0 R", "1 0 R" and "3 0
// R", so a change here must be made in those strings too.
constexpr long kRoot = 2;
constexpr long kInfo = 3;
// The first number free for fonts, page nodes, pages and contents. open() refuses a /Kids entry
// below it, and takes a font below it as no font.
constexpr long kFirstAdded = 4;
// Has to reach back over "startxref", the offset and "%%EOF", which update() writes in a few dozen
// bytes.
constexpr std::size_t kTailBytes = 1024;
// The newest update's cross-reference section with its trailer, and the root before it, are
// read back; a book whose tail is larger than this is not one of ours.
constexpr std::size_t kMaxTailSection = 8u << 20;

bool white(char c) {
  return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}
// strchr also finds the NUL that ends its string, so without the last test a zero byte would count
// as a delimiter as well as white space.
bool delimiter(char c) { return std::strchr("()<>[]{}/%", c) != nullptr && c != 0; }
bool regular(char c) { return !white(c) && !delimiter(c); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// A reader of the PDF syntax of a piece of text, enough for numbers, references and keywords.
struct Scanner {
  // Only a view: the text must outlive the scanner. Apart from findKey and the inside of
  // reference, no method skips white space, so callers do it between tokens. A method that returns
  // false leaves the position where it was.
  std::string_view s;
  std::size_t i = 0;

  bool atEnd() const { return i >= s.size(); }
  // A comment counts as white space; it is skipped up to its line end, which the next turn of the
  // loop takes.
  void skipWhite() {
    while (i < s.size()) {
      if (white(s[i])) {
        ++i;
      } else if (s[i] == '%') {
        while (i < s.size() && s[i] != '\n' && s[i] != '\r') ++i;
      } else {
        break;
      }
    }
  }
  // An unsigned integer token (not the start of a real or of any other token).
  bool integer(long& v) {
    // No sign is accepted, so a value read here is never negative. "12]" gives 12, but "12.5" is
    // refused because '.' continues the token, and so is a number too large for a long.
    std::size_t j = i;
    while (j < s.size() && digit(s[j])) ++j;
    if (j == i || (j < s.size() && regular(s[j]))) return false;
    if (std::from_chars(s.data() + i, s.data() + j, v).ec != std::errc()) return false;
    i = j;
    return true;
  }
  bool real(double& v) {
    std::size_t j = i;
    while (j < s.size() && regular(s[j])) ++j;
    if (j == i || std::from_chars(s.data() + i, s.data() + j, v).ec != std::errc()) return false;
    i = j;
    return true;
  }
  bool keyword(std::string_view k) {
    if (s.substr(i, k.size()) != k) return false;
    // The character after the keyword must end the token, so that "n" is not found at the start of
    // a longer word.
    const std::size_t j = i + k.size();
    if (j < s.size() && regular(s[j])) return false;
    i = j;
    return true;
  }
  bool punct(char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  }
  // "N G R": N.
  bool reference(long& n) {
    // Three tokens have to be seen before it is known to be a reference: "7 0 R" gives 7, while at
    // "7 0 5" the scanner returns to the 7. By then n has been overwritten, so it means nothing
    // after a false.
    const std::size_t from = i;
    long g = 0;
    if (integer(n)) {
      skipWhite();
      if (integer(g)) {
        skipWhite();
        if (keyword("R")) return true;
      }
    }
    i = from;
    return false;
  }
  // Goes to just after the name key (as a whole token) in the text; false when it is not there.
  bool findKey(std::string_view key) {
    // A plain text search from the current position that knows nothing of nesting or strings: the
    // first whole token wins. "/Count" passes over "/Counter" and goes on to the next place. The
    // key is given with its slash.
    for (std::size_t at = s.find(key, i); at != std::string_view::npos; at = s.find(key, at + 1)) {
      const std::size_t end = at + key.size();
      if (end == s.size() || !regular(s[end])) {
        i = end;
        skipWhite();
        return true;
      }
    }
    return false;
  }
};

bool refOf(std::string_view dict, std::string_view key, long& n) {
  // Each lookup starts at the beginning of the dictionary, so the order of the keys in it does not
  // matter.
  Scanner sc{dict};
  return sc.findKey(key) && sc.reference(n);
}
bool integerOf(std::string_view dict, std::string_view key, long& n) {
  Scanner sc{dict};
  return sc.findKey(key) && sc.integer(n);
}

// A cross-reference section at `at` of the text (offsets as it states them) and the trailer
// dictionary after it.
bool readXref(std::string_view text, std::size_t at, std::map<long, std::size_t>& offsets,
              std::string_view& trailer) {
  Scanner sc{text, at};
  if (!sc.keyword("xref")) return false;
  for (;;) {
    sc.skipWhite();
    if (sc.keyword("trailer")) break;
    // A subsection header, first number and count: "10 3" is followed by the entries of objects
    // 10, 11 and 12.
    long first = 0, count = 0;
    if (!sc.integer(first)) return false;
    sc.skipWhite();
    if (!sc.integer(count) || count < 0) return false;
    for (long k = 0; k < count; ++k) {
      long offset = 0, gen = 0;
      sc.skipWhite();
      if (!sc.integer(offset)) return false;
      sc.skipWhite();
      if (!sc.integer(gen)) return false;
      sc.skipWhite();
      if (sc.keyword("n")) {
        // Only objects in use are recorded; a free one ("f") is read past, so looking it up later
        // finds nothing.
        offsets[first + k] = static_cast<std::size_t>(offset);
      } else if (!sc.keyword("f")) {
        return false;
      }
    }
  }
  const std::size_t end = text.find("startxref", sc.i);
  if (end == std::string_view::npos) return false;
  // A view into the text given, valid only as long as that text is.
  trailer = text.substr(sc.i, end - sc.i);
  return true;
}

// The offset the last "startxref" of the text names, when the text ends with "%%EOF".
bool startXref(std::string_view text, std::size_t& at) {
  std::size_t end = text.size();
  while (end > 0 && white(text[end - 1])) --end;
  if (!text.substr(0, end).ends_with("%%EOF")) return false;
  // Each update leaves its own "startxref" in the file, and the last is the one in force. The
  // offset it names counts from the start of the file, not of this text, which may be just the
  // tail.
  const std::size_t k = text.rfind("startxref");
  if (k == std::string_view::npos) return false;
  Scanner sc{text, k + 9};
  sc.skipWhite();
  long v = 0;
  if (!sc.integer(v)) return false;
  at = static_cast<std::size_t>(v);
  return true;
}

bool preadAll(int fd, std::size_t at, std::size_t n, std::string& out) {
  out.resize(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    // Zero means the file ended before n bytes were had, which is a failure here as much as an
    // error is.
    if (r <= 0) return false;
    got += static_cast<std::size_t>(r);
  }
  return true;
}

// The body has to end with white space, because "endobj" is put straight after it. One that starts
// with white space gets no further line break.
std::string object(long n, std::string_view body) {
  std::string s = std::to_string(n) + " 0 obj";
  if (body.empty() || !white(body.front())) s += '\n';
  s.append(body);
  s += "endobj\n";
  return s;
}

// The kids are the page nodes, one for each update that added pages, while count is the number of
// pages under them: updates of 3 and then 2 pages give two kids and /Count 5.
std::string rootObject(const std::vector<int>& kids, int count) {
  std::string s = "<< /Type /Pages /Kids [";
  for (int k : kids) s += " " + std::to_string(k) + " 0 R";
  s += " ] /Count " + std::to_string(count) + " >>\n";
  return object(kRoot, "\n" + s);
}

std::string markOf(const PdfMark& m) {
  char buf[96];
  // Seventeen significant digits are enough for a double to be read back as exactly the same
  // value; 0.1 is written as 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "[ %zu %d %.17g ]", m.printed, m.modes.condensed ? 1 : 0,
                m.modes.pitch);
  return buf;
}

// Reads what markOf wrote, and changes m only when all three values are good.
bool readMark(std::string_view trailer, PdfMark& m) {
  Scanner sc{trailer};
  if (!sc.findKey("/DamclubPrinted") || !sc.punct('[')) return false;
  long printed = 0, condensed = 0;
  double pitch = 0;
  sc.skipWhite();
  if (!sc.integer(printed)) return false;
  sc.skipWhite();
  if (!sc.integer(condensed)) return false;
  sc.skipWhite();
  // Put as a negation so that a NaN, which from_chars accepts and which compares false with
  // everything, is refused too.
  if (!sc.real(pitch) || !(pitch > 0)) return false;
  m.printed = static_cast<std::size_t>(printed);
  m.modes.condensed = condensed != 0;
  m.modes.pitch = pitch;
  return true;
}

// The cross-reference section of the objects at their offsets, in runs of consecutive numbers;
// object 0 stands for the head of the free list.
std::string xrefSection(const std::map<long, std::size_t>& at) {
  std::string s = "xref\n";
  for (auto it = at.begin(); it != at.end();) {
    // The map is in ascending order, so a run ends where the number is not the one expected.
    // Objects 2, 10, 11 and 12 give the headers "2 1" and "10 3".
    auto end = it;
    long next = it->first;
    while (end != at.end() && end->first == next) ++end, ++next;
    s += std::to_string(it->first) + " " + std::to_string(next - it->first) + "\n";
    for (; it != end; ++it) {
      // The format wants entries of exactly 20 bytes, since readers may compute an entry's place:
      // ten digits, a space, five digits, a space, the letter, and the space and newline that end
      // the line.
      char line[32];
      if (it->first == 0)
        std::snprintf(line, sizeof line, "0000000000 65535 f \n");
      else
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", it->second);
      s += line;
    }
  }
  return s;
}

std::string fontMark(int object, const std::string& key) {
  static const char* hex = "0123456789abcdef";
  std::string s = "[ " + std::to_string(object) + " 0 R <";
  // Hex keeps a byte such as '>' from ending the string early. The loop takes unsigned chars
  // because a negative value would index outside the digit table.
  for (unsigned char c : key) {
    s += hex[c >> 4];
    s += hex[c & 15];
  }
  return s + "> ]";
}

// The counterpart of fontMark. On failure object and key may be half filled, so the caller has to
// reset them.
bool readFontMark(std::string_view trailer, long& object, std::string& key) {
  Scanner sc{trailer};
  if (!sc.findKey("/DamclubFont") || !sc.punct('[')) return false;
  sc.skipWhite();
  if (!sc.reference(object)) return false;
  sc.skipWhite();
  if (!sc.punct('<')) return false;
  key.clear();
  // The first digit of a pair waits here, -1 when there is none: "4b" gives 4 * 16 + 11 = 75. A
  // digit still waiting at the '>' makes the string invalid.
  int high = -1;
  for (; !sc.atEnd() && sc.s[sc.i] != '>'; ++sc.i) {
    const char c = sc.s[sc.i];
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (v < 0) {
      if (white(c)) continue;
      return false;
    }
    if (high < 0) {
      high = v;
    } else {
      key += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  return sc.punct('>') && high < 0;
}

// A stream object of the text, compressed: quickly, as a page is a few kilobytes of text that
// any level packs to a fraction.
std::string streamObject(long n, std::string_view data, std::string_view keys = {}) {
  // Goes in as the room available, the worst case for this input, and comes back as the bytes
  // used; the buffer is cut to that before its size is written as /Length. `keys` goes into the
  // dictionary as it is, so it brings its own leading space.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                Z_BEST_SPEED) != Z_OK) {
    // Not compressed, then.
    return object(n, "\n<< /Length " + std::to_string(data.size()) + std::string(keys) +
                         " >>\nstream\n" + std::string(data) + "\nendstream\n");
  }
  packed.resize(size);
  return object(n, "\n<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode" +
                       std::string(keys) + " >>\nstream\n" + packed + "\nendstream\n");
}

// The lines "<code> value" of a CMap for the codes of the printed bytes, in blocks of at most
// 100 as a CMap allows, between "N begin<what>" and "end<what>".
std::string cmapBlocks(const char* what, const std::vector<std::string>& entries) {
  std::string s;
  // The 223 codes printable() allows would make blocks of 100, 100 and 23; with no entries the
  // result is empty.
  for (std::size_t from = 0; from < entries.size(); from += 100) {
    const std::size_t n = std::min<std::size_t>(100, entries.size() - from);
    s += std::to_string(n) + " begin" + what + "\n";
    for (std::size_t k = from; k < from + n; ++k) s += entries[k];
    s += std::string("end") + what + "\n";
  }
  return s;
}

// The code space of <00> to <ff> has to agree with the two-digit codes fontObjects writes. Type 1
// maps codes to glyph numbers, type 2 maps them to Unicode.
std::string cmap(const char* name, const char* ordering, int type, const std::string& body) {
  return std::string("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n") +
         "/CIDSystemInfo << /Registry (Adobe) /Ordering (" + ordering +
         ") /Supplement 0 >> def\n/CMapName /" + name + " def\n/CMapType " + std::to_string(type) +
         " def\n1 begincodespacerange\n<00> <ff>\nendcodespacerange\n" + body +
         "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

bool printable(int c) { return (c >= 32 && c < 127) || c >= 128; }

// The font's objects from `first` on (six of them); the first is the font the pages name. The
// printed bytes are the codes of the text: one byte a character, each shown as its glyph
// (the encoding) and read back as its character (ToUnicode).
std::vector<std::pair<long, std::string>> fontObjects(const PrinterFont& font, long first) {
  // The six numbers follow each other from `first`, and update() moves its counter on by the same
  // six: another object here needs a change there.
  const long cid = first + 1, descriptor = first + 2, program = first + 3, toUnicode = first + 4,
             encoding = first + 5;
  char code[8];
  std::vector<std::string> glyphs, chars;
  for (int c = 0; c < 256; ++c) {
    // A code whose glyph is 0 gets no line in either map.
    if (!printable(c) || font.glyph[c] == 0) continue;
    std::snprintf(code, sizeof code, "<%02x>", c);
    // Glyph numbers are decimal and characters hex: code 65 with glyph 36 and character U+0041
    // gives "<41> 36" in one map and "<41> <0041>" in the other.
    glyphs.push_back(std::string(code) + " " + std::to_string(font.glyph[c]) + "\n");
    const char32_t u = printerGlyph(static_cast<unsigned char>(c));
    char text[24];
    std::snprintf(text, sizeof text, " <%04x>\n", static_cast<unsigned>(u));
    chars.push_back(code + std::string(text));
  }
  const std::string name = "/" + font.name;
  const std::string system =
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
      "/Supplement 0 >>";
  std::vector<std::pair<long, std::string>> s;
  s.emplace_back(
      first, object(first, "\n<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding " +
                               std::to_string(encoding) + " 0 R /DescendantFonts [ " +
                               std::to_string(cid) + " 0 R ] /ToUnicode " +
                               std::to_string(toUnicode) + " 0 R >>\n"));
  // /DW is the only width given, so it holds for every glyph; an advance of 0.6 becomes 600. The
  // identity map makes the numbers from the encoding glyph numbers of the font program directly.
  s.emplace_back(
      cid, object(cid, "\n<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name + " " + system +
                           " /FontDescriptor " + std::to_string(descriptor) + " 0 R /DW " +
                           std::to_string(static_cast<int>(std::lround(font.advance * 1000))) +
                           " /CIDToGIDMap /Identity >>\n"));
  s.emplace_back(
      descriptor,
      object(descriptor, "\n<< /Type /FontDescriptor /FontName " + name + " /Flags 5 /FontBBox [ " +
                             std::to_string(font.box[0]) + " " + std::to_string(font.box[1]) + " " +
                             std::to_string(font.box[2]) + " " + std::to_string(font.box[3]) +
                             " ] /ItalicAngle 0 /Ascent " + std::to_string(font.ascent) +
                             " /Descent " + std::to_string(font.descent) + " /CapHeight " +
                             std::to_string(font.capHeight) + " /StemV 80 /FontFile2 " +
                             std::to_string(program) + " 0 R >>\n"));
  // The program is written as it stands under /FlateDecode, so font.program must already be
  // compressed, and font.length must be its length when unpacked.
  s.emplace_back(program, object(program, "\n<< /Length " + std::to_string(font.program.size()) +
                                              " /Length1 " + std::to_string(font.length) +
                                              " /Filter /FlateDecode >>\nstream\n" + font.program +
                                              "\nendstream\n"));
  s.emplace_back(toUnicode, streamObject(toUnicode, cmap("Adobe-Identity-UCS", "UCS", 2,
                                                         cmapBlocks("bfchar", chars))));
  s.emplace_back(encoding, streamObject(encoding,
                                        cmap("DamclubPrinterBytes", "Identity", 1,
                                             cmapBlocks("cidchar", glyphs)),
                                        " /Type /CMap /CMapName /DamclubPrinterBytes " + system));
  return s;
}

// The state of a book, before and after an update.
struct BookState {
  std::size_t size = 0;  // the file's size
  std::size_t xref = 0;  // its newest cross-reference section; 0 in a new book
  // The number the next new object gets; 0 marks a book that does not exist yet, which is how
  // update() tells a new one.
  int next = 0;
  std::vector<int> kids;
  int count = 0;
  // The number of the Type0 font object new pages use, 0 when none is known; fontKey tells which
  // font it is.
  int font = 0;
  std::string fontKey;
};

// The update that adds the pages to a book as it stands (a new one when `before` is empty) and
// the state it leaves.
std::string update(const BookState& before, const std::vector<PrintPage>& pages,
                   const PrinterFont& font, const PdfMark* mark, BookState& after) {
  const bool fresh = before.next == 0;
  after = before;
  if (fresh) after = BookState{0, 0, static_cast<int>(kFirstAdded), {}, 0, 0, {}};
  std::string out;
  std::map<long, std::size_t> at;
  // Must be called immediately before the object's bytes are appended to `out`, since it takes the
  // current end as the object's offset in the file: 120 bytes into an update of a 5000-byte book
  // is 5120.
  auto place = [&](long n) { at[n] = before.size + out.size(); };
  if (fresh) {
    // Binary bytes in the comment tell a transfer that the file is not text.
    out = "%PDF-1.5\n%\xb5\xed\xae\xfb\n";
    at[0] = 0;
    place(kCatalog);
    out += object(kCatalog, "\n<< /Type /Catalog /Pages 2 0 R >>\n");
    place(kInfo);
    out +=
        object(kInfo, "\n<< /Title (damclub printout) /Creator (damclub) /Producer (damclub) >>\n");
  }
  // A new book without pages gets one blank page, so that there is something to show. A book that
  // has pages gets none, but the root, section and trailer are still written, which is how a new
  // mark alone is stored.
  const std::vector<PrintPage> blank(pages.empty() && after.count == 0 ? 1 : 0);
  const std::vector<PrintPage>& shown = pages.empty() ? blank : pages;
  if (!shown.empty()) {
    // The font is embedded once and named again by later updates while its key stays the same.
    // Another key embeds the new font, and earlier pages keep theirs because each page node has
    // its own resources.
    if (after.font == 0 || after.fontKey != font.key) {
      for (const auto& [n, text] : fontObjects(font, after.next)) {
        place(n);
        out += text;
      }
      after.font = after.next;
      after.fontKey = font.key;
      after.next += 6;
    }
    // Taken before the pages' numbers because they name it as their parent. In a new book of two
    // pages the font has 4 to 9, the node 10, the pages 11 and 13 and their contents 12 and 14,
    // which leaves 15 as the next number.
    const long node = after.next++;
    std::string kids;
    std::vector<std::pair<long, std::string>> objects;
    for (const PrintPage& page : shown) {
      const long pageObject = after.next++;
      const long content = after.next++;
      kids += " " + std::to_string(pageObject) + " 0 R";
      objects.emplace_back(
          pageObject,
          object(pageObject, "\n<< /Type /Page /Parent " + std::to_string(node) +
                                 " 0 R /Contents " + std::to_string(content) + " 0 R >>\n"));
      objects.emplace_back(content, streamObject(content, pdfPageContent(page, font)));
    }
    char box[64];
    std::snprintf(box, sizeof box, "[ 0 0 %.3f %.3f ]", kA4Width, kA4Height);
    place(node);
    // The pages inherit /MediaBox and /Resources from this node, which is why their own objects
    // hold neither.
    out += object(node, "\n<< /Type /Pages /Parent 2 0 R /Kids [" + kids + " ] /Count " +
                            std::to_string(shown.size()) + " /MediaBox " + box +
                            " /Resources << /Font << /F1 " + std::to_string(after.font) +
                            " 0 R >> >> >>\n");
    for (const auto& [n, text] : objects) {
      place(n);
      out += text;
    }
    after.kids.push_back(static_cast<int>(node));
    after.count += static_cast<int>(shown.size());
  }
  // The root keeps its number, and the entry in the newer section overrides the earlier one. Being
  // the last object before the section, it costs open() only a short read.
  place(kRoot);
  out += rootObject(after.kids, after.count);
  const std::size_t xref = before.size + out.size();
  out += xrefSection(at);
  // /Size is one more than the highest number in use, which is just the next free one. /Prev leads
  // readers to the earlier section, where the objects this update does not repeat are found.
  out += "trailer\n<< /Size " + std::to_string(after.next) + " /Root 1 0 R /Info 3 0 R";
  if (!fresh) out += " /Prev " + std::to_string(before.xref);
  if (mark) out += " /DamclubPrinted " + markOf(*mark);
  if (after.font != 0) out += " /DamclubFont " + fontMark(after.font, after.fontKey);
  out += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  after.size = before.size + out.size();
  after.xref = xref;
  return out;
}
}  // namespace

// The fields are filled only at the end, after every check has passed. A refusal leaves open_
// false, and the next add() then writes a new file instead of appending.
bool PdfBook::open() {
  open_ = false;
  // Without O_NONBLOCK, opening a pipe by this name would wait for a writer before the check for a
  // regular file could turn it away.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  std::string tail;
  const std::size_t tailFrom = size > kTailBytes ? size - kTailBytes : 0;
  std::size_t xref = 0;
  if (!preadAll(fd, tailFrom, size - tailFrom, tail) || !startXref(tail, xref) || xref >= size ||
      size - xref > kMaxTailSection)
    return false;
  std::string section;
  std::map<long, std::size_t> offsets;
  // Points into `section`, which therefore has to stay alive and unchanged until the font mark has
  // been read below.
  std::string_view trailer;
  long next = 0, catalog = 0;
  PdfMark mark;
  // The order counts: readXref sets the trailer the later tests look into. A PDF without the print
  // mark is refused here, even if it is otherwise well formed.
  if (!preadAll(fd, xref, size - xref, section) || !readXref(section, 0, offsets, trailer) ||
      !integerOf(trailer, "/Size", next) || next < kFirstAdded ||
      !refOf(trailer, "/Root", catalog) || catalog != kCatalog || !readMark(trailer, mark))
    return false;
  // The section before this one need not be followed, because every update writes the root again
  // and so lists it in the newest section.
  const auto root = offsets.find(kRoot);
  if (root == offsets.end() || root->second >= xref || xref - root->second > kMaxTailSection)
    return false;
  std::string text;
  if (!preadAll(fd, root->second, xref - root->second, text)) return false;
  Scanner sc{text};
  // Makes sure the offset really leads to "2 G obj" before the dictionary behind it is believed.
  long num = 0, gen = 0, count = 0;
  if (!sc.integer(num) || num != kRoot) return false;
  sc.skipWhite();
  if (!sc.integer(gen)) return false;
  sc.skipWhite();
  if (!sc.keyword("obj")) return false;
  const std::size_t close = text.find("endobj", sc.i);
  if (close == std::string::npos) return false;
  const std::string_view body = std::string_view(text).substr(sc.i, close - sc.i);
  if (!integerOf(body, "/Count", count) || count < 0) return false;
  Scanner kids{body};
  if (!kids.findKey("/Kids") || !kids.punct('[')) return false;
  std::vector<int> list;
  for (;;) {
    kids.skipWhite();
    if (kids.punct(']')) break;
    long k = 0;
    // These numbers are written back into the next root, so each must be one that an update could
    // have given out: at least kFirstAdded and below /Size.
    if (!kids.reference(k) || k < kFirstAdded || k >= next) return false;
    list.push_back(static_cast<int>(k));
  }
  long font = 0;
  std::string fontKey;
  if (!readFontMark(trailer, font, fontKey) || font < kFirstAdded || font >= next) {
    font = 0;  // a book of an earlier version: the next pages embed the font
    fontKey.clear();
  }
  fileSize_ = size;
  lastXref_ = xref;
  nextObject_ = static_cast<int>(next);
  font_ = static_cast<int>(font);
  fontKey_ = std::move(fontKey);
  kids_ = std::move(list);
  count_ = static_cast<int>(count);
  mark_ = mark;
  open_ = true;
  return true;
}

// The PDF carries no print mark, so open() would not accept it as a book to add to.
std::string PdfBook::document(const std::vector<PrintPage>& pages, const PrinterFont& font) {
  BookState after;
  return update(BookState{}, pages, font, nullptr, after);
}

bool PdfBook::add(const std::vector<PrintPage>& pages, const PrinterFont& font, const PdfMark& mark,
                  std::string& error) {
  const bool fresh = !open_;
  BookState before;
  // A copy, so that a failed write leaves the fields describing the file as it was.
  if (!fresh) before = {fileSize_, lastXref_, nextObject_, kids_, count_, font_, fontKey_};
  BookState after;
  const std::string out = update(before, pages, font, &mark, after);

  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(out.data()), out.size());
  if (fresh) {
    if (!replaceFile(path_, bytes)) {
      error = path_ + ": cannot be written";
      return false;
    }
  } else {
    // The update goes after the end open() found, and nowhere else: a file changed meanwhile
    // is not added to. A failed write is cut off again, so the file stays a whole PDF. The PDF
    // can always be drawn again from its print file, so it is not flushed to disk here.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) != fileSize_) {
      if (fd >= 0) ::close(fd);
      error = path_ + ": changed while it was written";
      open_ = false;
      return false;
    }
    std::size_t done = 0;
    // pwrite may take only part of the bytes; the rest follows at the matching offset, and an
    // interrupted call is simply repeated.
    while (done < out.size()) {
      const ssize_t w =
          ::pwrite(fd, out.data() + done, out.size() - done, static_cast<off_t>(fileSize_ + done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
    }
    // Kept now because the ftruncate and close below may overwrite errno.
    const int why = errno;
    if (done < out.size()) {
      // Once cut back, the file fits the fields again and add() can be tried once more. If the cut
      // fails, its end is unknown and the book no longer counts as open.
      if (::ftruncate(fd, static_cast<off_t>(fileSize_)) != 0) open_ = false;
      ::close(fd);
      error = path_ + ": " + std::strerror(why ? why : EIO);
      return false;
    }
    if (::close(fd) != 0) {
      error = path_ + ": " + std::strerror(errno);
      // After a failed close it is not certain what reached the file, so the fields can no longer
      // be relied on to describe it.
      open_ = false;
      return false;
    }
  }
  open_ = true;
  // Taken over only after the whole update is written. fileSize_ has to be the exact size on disk,
  // because the next add() compares the two and appends there.
  fileSize_ = after.size;
  lastXref_ = after.xref;
  nextObject_ = after.next;
  kids_ = std::move(after.kids);
  count_ = after.count;
  font_ = after.font;
  fontKey_ = std::move(after.fontKey);
  mark_ = mark;
  return true;
}

}  // namespace dam::platform
