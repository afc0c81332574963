#include "platform/pdf_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "base/utf8.h"
#include "platform/files.h"
#include "platform/printer_stream.h"
#include "platform/truetype_subset.h"

namespace dam::platform {
namespace {

// Fonts that Debian's packages put at fixed places: fonts-dejavu-core, fonts-liberation2,
// fonts-liberation, fonts-freefont-ttf.
constexpr const char* kKnownFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeMono.ttf",
};
constexpr std::size_t kMaxFontBytes = 64u << 20;

// The version of a file: its path, size and time of change; empty when it is no regular file.
std::string versionOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + file;
}

// Why a font file cannot be embedded, or empty when it can: the PDF embeds a font file whole as
// a TrueType font program, so it must be one face with TrueType outlines (not an OpenType font
// with PostScript outlines, nor a collection of faces).
std::string embeddable(const std::string& file) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return "the font library cannot start";
  FT_Face face = nullptr;
  std::string why;
  if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
    why = "not a font file";
  } else {
    FT_ULong length = 0;
    if (!FT_IS_SFNT(face) || face->num_faces != 1 ||
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &length) != 0 ||
        length == 0)
      why = "not a TrueType font file of one face";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return why;
}

// Why a font file cannot serve, or empty when it can: a monospaced TrueType face that holds
// every character the printer prints.
std::string examine(const std::string& file) {
  if (std::string why = embeddable(file); !why.empty()) return why;
  int count = 0;
  FcPattern* p =
      FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count);
  if (!p) return "not a font file";
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pat(p, FcPatternDestroy);
  int spacing = FC_PROPORTIONAL;
  FcPatternGetInteger(p, FC_SPACING, 0, &spacing);
  if (spacing != FC_MONO) return "not a monospaced font";
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch) return "no character map";
  for (int c = 33; c < 256; ++c) {
    if (c == 127) continue;
    char32_t u = printerGlyph(static_cast<unsigned char>(c));
    if (u != 0xA0 && !FcCharSetHasChar(cs, u)) return "lacks the character " + utf8Of(u);
  }
  return {};
}

std::mutex cacheLock;

// The verdict on each version of a font file met in this run.
std::string unsuitable(const std::string& file) {
  const std::string version = versionOf(file);
  if (version.empty()) return "not found";
  static std::map<std::string, std::string> verdicts;
  std::lock_guard<std::mutex> hold(cacheLock);
  const auto it = verdicts.find(version);
  if (it != verdicts.end()) return it->second;
  return verdicts[version] = examine(file);
}

// A monospaced font file that fontconfig knows and that holds all printed characters.
std::string fontconfigFont() {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* fs = FcFontList(nullptr, pat, os);
  std::vector<std::string> files;
  if (fs) {
    for (int i = 0; i < fs->nfont; ++i) {
      FcChar8* f = nullptr;
      if (FcPatternGetString(fs->fonts[i], FC_FILE, 0, &f) == FcResultMatch)
        files.emplace_back(reinterpret_cast<const char*>(f));
    }
    FcFontSetDestroy(fs);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  std::sort(files.begin(), files.end());
  for (const std::string& f : files)
    if (unsuitable(f).empty()) return f;
  return {};
}

// A PostScript name as a PDF name holds it: letters, digits and a few signs only.
std::string pdfName(const char* name) {
  std::string s;
  for (const char* p = name; p && *p && s.size() < 63; ++p) {
    const char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '+')
      s += c;
  }
  return s.empty() ? "DamclubPrinterFont" : s;
}

int thousandths(long units, int perEm) {
  return static_cast<int>(std::lround(1000.0 * static_cast<double>(units) / perEm));
}

bool read(const std::string& file, PrinterFont& font, std::string& error) {
  std::vector<uint8_t> bytes;
  if (const ReadStatus st = readRegularFile(file, kMaxFontBytes, bytes); st != ReadStatus::Ok) {
    error = file + ": " + readFailure(st, kMaxFontBytes);
    return false;
  }
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = file + ": the font library cannot start";
    return false;
  }
  struct Done {
    FT_Library lib;
    FT_Face face = nullptr;
    ~Done() {
      if (face) FT_Done_Face(face);
      FT_Done_FreeType(lib);
    }
  } done{lib};
  if (FT_New_Memory_Face(lib, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &done.face) !=
          0 ||
      !FT_IS_SFNT(done.face) || done.face->units_per_EM == 0) {
    error = file + ": not a font file the PDF can embed";
    return false;
  }
  FT_Face face = done.face;
  const int em = face->units_per_EM;
  font.file = file;
  font.name = pdfName(FT_Get_Postscript_Name(face));
  const FT_UInt space = FT_Get_Char_Index(face, ' ');
  for (int c = 0; c < 256; ++c) {
    FT_UInt g = FT_Get_Char_Index(face, printerGlyph(static_cast<unsigned char>(c)));
    if (g == 0 && printerGlyph(static_cast<unsigned char>(c)) == 0xA0) g = space;
    font.glyph[c] = static_cast<std::uint16_t>(g > 0xFFFF ? 0 : g);
  }
  if (FT_Load_Char(face, '0', FT_LOAD_NO_SCALE) == 0 && face->glyph->advance.x > 0)
    // In whole thousandths, as the PDF states the glyphs' width: the pages then place every
    // glyph exactly on its cell.
    font.advance = std::round(1000.0 * static_cast<double>(face->glyph->advance.x) / em) / 1000;
  font.ascent = thousandths(face->ascender, em);
  font.descent = thousandths(face->descender, em);
  font.capHeight = font.ascent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version >= 2 && os2->sCapHeight > 0)
    font.capHeight = thousandths(os2->sCapHeight, em);
  font.box[0] = thousandths(face->bbox.xMin, em);
  font.box[1] = thousandths(face->bbox.yMin, em);
  font.box[2] = thousandths(face->bbox.xMax, em);
  font.box[3] = thousandths(face->bbox.yMax, em);

  // The PDF holds the outlines of the printed characters only (the whole font when it cannot
  // be cut down).
  std::vector<std::uint16_t> used;
  for (int c = 32; c < 256; ++c)
    if (c != 127) used.push_back(font.glyph[c]);
  const std::string subset = subsetTrueType(bytes, used);
  const std::span<const uint8_t> program =
      subset.empty() ? std::span<const uint8_t>(bytes)
                     : std::span(reinterpret_cast<const uint8_t*>(subset.data()), subset.size());
  uLongf size = compressBound(static_cast<uLong>(program.size()));
  font.program.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(font.program.data()), &size, program.data(),
                static_cast<uLong>(program.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    error = file + ": cannot be compressed";
    return false;
  }
  font.program.resize(size);
  font.length = program.size();
  if (!subset.empty()) {
    // A font cut down is named with a tag of six capitals before its name, one of its own for
    // each font file.
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t c : bytes) h = (h ^ c) * 16777619u;
    std::string tag;
    for (int k = 0; k < 6; ++k, h /= 26) tag += static_cast<char>('A' + h % 26);
    font.name = tag + "+" + font.name;
  }
  return true;
}

}  // namespace

std::string findPrinterFont(std::string& error) {
  if (const char* env = std::getenv("DAMCLUB_PDF_FONT"); env && *env) {
    std::string why = unsuitable(env);
    if (why.empty()) return env;
    error = std::string("DAMCLUB_PDF_FONT ") + env + ": " + why;
    return {};
  }
  for (const char* f : kKnownFonts)
    if (unsuitable(f).empty()) return f;
  if (std::string f = fontconfigFont(); !f.empty()) return f;
  error =
      "no monospaced font with the printer's characters found; install fonts-dejavu-core "
      "(or name a font file in DAMCLUB_PDF_FONT)";
  return {};
}

std::shared_ptr<const PrinterFont> loadPrinterFont(const std::string& file, std::string& error) {
  const std::string version = versionOf(file);
  if (version.empty()) {
    error = file + ": not found";
    return nullptr;
  }
  // The font of the last printout: printouts after it are nearly always in the same font.
  static std::shared_ptr<const PrinterFont> last;
  {
    std::lock_guard<std::mutex> hold(cacheLock);
    if (last && last->key == version) return last;
  }
  auto font = std::make_shared<PrinterFont>();
  if (!read(file, *font, error)) return nullptr;
  font->key = version;
  std::lock_guard<std::mutex> hold(cacheLock);
  last = font;
  return font;
}

}  // namespace dam::platform
