#include "platform/pdf_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/utf8.h"
#include "platform/files.h"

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

constexpr double kPointsPerInch = 72.0;
constexpr double kLineHeight = kPointsPerInch / 6;  // 6 lines per inch
constexpr double kGlyphHeight = 11.0;               // em size in points, at every pitch
constexpr double kBaseline = 9.0;                   // from the top of a line
// The 8-inch line and the 11-inch form in the middle of the sheet.
constexpr double kLeft = (kA4Width - kLineWidthInches * kPointsPerInch) / 2;
constexpr double kTop = (kA4Height - kLinesPerPage * kLineHeight) / 2;

// Why a font file cannot serve, or empty when it can: a monospaced face that holds every
// character the printer prints.
std::string unsuitable(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "not found";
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

struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
template <class T>
using CairoPtr = std::unique_ptr<T, CairoDeleter>;

// The glyph of each printed byte in the font, looked up once per drawing (the glyph is the same
// at every size): the text of a run then needs no lookup of its own.
struct GlyphTable {
  unsigned long index[256] = {};
  bool single[256] = {};  // the byte's character is one glyph of the font
  std::string utf8[256];

  explicit GlyphTable(cairo_scaled_font_t* sf) {
    for (int c = 0; c < 256; ++c) {
      utf8[c] = utf8Of(printerGlyph(static_cast<unsigned char>(c)));
      cairo_glyph_t* glyphs = nullptr;
      int n = 0;
      if (cairo_scaled_font_text_to_glyphs(sf, 0, 0, utf8[c].data(),
                                           static_cast<int>(utf8[c].size()), &glyphs, &n, nullptr,
                                           nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
          n == 1) {
        index[c] = glyphs[0].index;
        single[c] = true;
      }
      cairo_glyph_free(glyphs);
    }
  }
};

// One run of text at its pitch; every glyph on its own cell of the pitch, and the characters
// kept with the glyphs so that the PDF's text reads back.
void drawRun(cairo_t* cr, const PrintRun& run, double y, double advanceRatio,
             const GlyphTable& table) {
  if (run.text.find_first_not_of(' ') == std::string::npos) return;
  const double cell = kPointsPerInch / run.pitch;
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, cell / advanceRatio, kGlyphHeight);
  cairo_set_font_matrix(cr, &m);
  const double x0 = run.x * kPointsPerInch;
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  glyphs.reserve(run.text.size());
  clusters.reserve(run.text.size());
  bool whole = true;
  for (std::size_t i = 0; i < run.text.size(); ++i) {
    const auto c = static_cast<unsigned char>(run.text[i]);
    whole = whole && table.single[c];
    text += table.utf8[c];
    glyphs.push_back({table.index[c], x0 + static_cast<double>(i) * cell, y});
    clusters.push_back({static_cast<int>(table.utf8[c].size()), 1});
  }
  if (whole) {
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(),
                           static_cast<int>(glyphs.size()), clusters.data(),
                           static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
    return;
  }
  // A character the font draws otherwise than as one glyph: the font's own layout.
  cairo_glyph_t* laid = nullptr;
  int nGlyphs = 0;
  cairo_text_cluster_t* laidClusters = nullptr;
  int nClusters = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x0, y, text.data(),
                                       static_cast<int>(text.size()), &laid, &nGlyphs,
                                       &laidClusters, &nClusters, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), laid, nGlyphs,
                         laidClusters, nClusters, flags);
  cairo_glyph_free(laid);
  cairo_text_cluster_free(laidClusters);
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

namespace {

cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool renderPdf(const std::vector<PrintPage>& pages, const std::string& fontPath,
               const std::string& path, std::string& error) {
  // Drawn in memory and then put in place as one file, so that no half-drawn PDF is left.
  std::string bytes;
  if (!renderPdfBytes(pages, fontPath, bytes, path, error)) return false;
  if (!replaceFile(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

bool renderPdfBytes(const std::vector<PrintPage>& pages, const std::string& fontPath,
                    std::string& out, const std::string& path, std::string& error) {
  out.clear();
  CairoPtr<cairo_surface_t> surface(
      cairo_pdf_surface_create_for_stream(collect, &out, kA4Width, kA4Height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(cairo_surface_status(surface.get()));
    return false;
  }
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "damclub printout");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "damclub");
  CairoPtr<cairo_t> cr(cairo_create(surface.get()));

  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FILE, reinterpret_cast<const FcChar8*>(fontPath.c_str()));
  FcPatternAddInteger(pat, FC_INDEX, 0);
  CairoPtr<cairo_font_face_t> face(cairo_ft_font_face_create_for_pattern(pat));
  FcPatternDestroy(pat);
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    error = fontPath + ": " + cairo_status_to_string(cairo_font_face_status(face.get()));
    cairo_surface_finish(surface.get());
    return false;
  }
  cairo_set_font_face(cr.get(), face.get());
  CairoPtr<cairo_font_options_t> options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr.get(), options.get());

  // The advance of one character of the font at an em of one point.
  cairo_set_font_size(cr.get(), 100);
  cairo_text_extents_t ext;
  cairo_text_extents(cr.get(), "0", &ext);
  const double advanceRatio = ext.x_advance > 0 ? ext.x_advance / 100 : 0.6;
  const GlyphTable table(cairo_get_scaled_font(cr.get()));

  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  for (const PrintPage& page : pages) {
    cairo_save(cr.get());
    cairo_translate(cr.get(), kLeft, kTop);
    const double w = page.width();
    if (w > kLineWidthInches) {
      const double s = kLineWidthInches / w;
      cairo_scale(cr.get(), s, s);
    }
    for (std::size_t row = 0; row < page.lines.size(); ++row)
      for (const PrintRun& run : page.lines[row].runs)
        drawRun(cr.get(), run, static_cast<double>(row) * kLineHeight + kBaseline, advanceRatio,
                table);
    cairo_restore(cr.get());
    cairo_show_page(cr.get());
  }
  if (pages.empty()) cairo_show_page(cr.get());
  cairo_status_t drawn = cairo_status(cr.get());
  cr.reset();
  face.reset();
  cairo_surface_finish(surface.get());
  cairo_status_t written = cairo_surface_status(surface.get());
  if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
    error = path + ": " + cairo_status_to_string(drawn != CAIRO_STATUS_SUCCESS ? drawn : written);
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
