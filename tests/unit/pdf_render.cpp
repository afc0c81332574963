// Printer streams drawn as PDF and read back with poppler's tools: pages, the text in order,
// the width of each print, code page 437 characters, a standings printout of 30 players that
// must fit the sheet, the font lookup and damclub-tool pdf.
#include "platform/pdf_render.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <string>

#include "core/init.h"
#include "pdf_tools.h"
#include "results/standings_report.h"
#include "shell/printer_codes.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

using test::capture;
using test::pdfBoxes;
using test::pdfPageLines;
using test::pdfPages;
using Lines = std::vector<std::string>;
using test::shellQuote;

// One set of printer codes and the pitches, in characters per inch, at which text printed with it
// must appear in the PDF. A word of n characters is then n * 72 / pitch points wide.
struct PrinterSet {
  const char* name;
  bool alternative;
  double condensedPitch;
  double widePitch;
};
// The two condensed pitches are close but can be told apart: "Condensed" is 37.8 points wide at
// 120/7 and 38.9 at 16.67, further apart than the tolerance of 0.5.
const PrinterSet kSets[] = {{"dot-matrix", false, 120.0 / 7.0, 5.0},
                            {"page-description", true, 16.67, 5.0}};

// EXPECT, not ASSERT, because ASSERT needs a function returning void. After a failed drawing the
// calling test goes on, and its own checks of the PDF fail as well.
std::string render(const std::string& stream, const std::string& pdf) {
  std::string error;
  EXPECT_TRUE(platform::printStreamToPdf(stream, pdf, error)) << error;
  return error;
}

// Gives the first word that matches exactly, or null. The pointer points into b.words, so the
// boxes must outlive it; callers keep them in a local variable.
const test::PdfWord* findWord(const test::PdfBoxes& b, const std::string& text) {
  for (const auto& w : b.words)
    if (w.text == text) return &w;
  return nullptr;
}

TEST(PdfRender, NormalCondensedWideAndCodePage437Lines) {
  REQUIRE_POPPLER();
  for (const PrinterSet& set : kSets) {
    SCOPED_TRACE(set.name);
    Globals g;
    setPrinterStrings(g, set.alternative);
    const std::string N = g.P_NORM.str(), C = g.P_COMPR.str(), B = g.P_BREED.str();
    // Müller ╔══╗ café ½ in code page 437.
    const std::string cp437 = "M\x81ller \xc9\xcd\xcd\xbb caf\x82 \xab";
    // N comes before B to end the condensed print, so that "Wide" is measured at 5 per inch. No
    // code follows the form feed: "Müller" at 10 per inch also shows that normal print carries
    // over to the next page.
    const std::string stream = N + "Normal line\r\n" + C + "Condensed line\r\n" + N + B +
                               "Wide\r\n" + N + "Last line\r\n\f" + cp437 + "\r\n";
    test::TempDir dir;
    render(stream, dir / "out.pdf");
    EXPECT_EQ(pdfPages(dir / "out.pdf"), 2);
    auto pages = pdfPageLines(dir / "out.pdf");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Lines{"Normal line", "Condensed line", "Wide", "Last line"}));
    EXPECT_EQ(pages[1], (Lines{"Müller ╔══╗ café ½"}));

    // Each word is as wide as its characters at their pitch: 10, about 17 and 5 per inch.
    auto boxes = pdfBoxes(dir / "out.pdf");
    struct Width {
      const char* word;
      double pitch;
    };
    for (Width w : {Width{"Normal", 10}, Width{"Condensed", set.condensedPitch},
                    Width{"Wide", set.widePitch}, Width{"Müller", 10}}) {
      const test::PdfWord* found = findWord(boxes, w.word);
      ASSERT_NE(found, nullptr) << w.word;
      // "Müller" takes 7 bytes in UTF-8 but 6 places on the line. Counting bytes would expect 50.4
      // points instead of 43.2.
      const double chars = std::string(w.word) == "Müller" ? 6 : std::string(w.word).size();
      EXPECT_NEAR(found->xMax - found->xMin, chars * 72 / w.pitch, 0.5) << w.word;
    }
    // Lines stand 1/6 inch apart.
    const test::PdfWord* normal = findWord(boxes, "Normal");
    const test::PdfWord* last = findWord(boxes, "Last");
    ASSERT_TRUE(normal && last);
    // "Last" stands three lines below "Normal", so 36 points. Both are in normal print, which
    // makes their upper edges comparable.
    EXPECT_NEAR(last->yMin - normal->yMin, 3 * 12.0, 0.5);
  }
}

// The dark pixels of the first page as pdftoppm draws it in grey at 100 dots per inch.
long inkOf(const std::string& pdf) {
  const std::string image = capture("pdftoppm -gray -r 100 -f 1 -l 1 " + shellQuote(pdf) + " 2>&1");
  // A binary PGM: "P5", width, height, the largest value, one white space, then the pixels.
  std::size_t at = 0;
  for (int field = 0; field < 4 && at < image.size(); ++field) {
    while (at < image.size() && std::isspace(static_cast<unsigned char>(image[at]))) ++at;
    while (at < image.size() && !std::isspace(static_cast<unsigned char>(image[at]))) ++at;
  }
  if (image.rfind("P5", 0) != 0 || at >= image.size()) return -1;
  long dark = 0;
  for (std::size_t i = at + 1; i < image.size(); ++i)
    if (static_cast<unsigned char>(image[i]) < 128) ++dark;
  return dark;
}

// The font in the PDF is cut down to the printed characters; each still has its whole outline,
// also those that the font builds of others (a letter with its accent, a fraction).
TEST(PdfRender, EveryPrintedCharacterIsDrawnWhole) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  struct Pair {
    const char* plain;
    const char* built;  // the same with more to it: an accent, a cedilla, a line more
  };
  for (Pair p : {Pair{"u", "\x81"}, Pair{"e", "\x82"}, Pair{"a", "\x84"}, Pair{"c", "\x87"},
                 Pair{"\xc4", "\xc5"}, Pair{"n", "\xa4"}}) {
    SCOPED_TRACE(p.built);
    render(std::string(40, p.plain[0]) + "\r\n", dir / "plain.pdf");
    render(std::string(40, p.built[0]) + "\r\n", dir / "built.pdf");
    const long plain = inkOf(dir / "plain.pdf"), built = inkOf(dir / "built.pdf");
    EXPECT_GT(plain, 40 * 5);
    EXPECT_GT(built, plain);
  }
}

// 30 players who all met; the names in a fixed pattern so that the printout reads back.
void thirtyPlayers(App& app, bool town, uint8_t system) {
  Globals& g = app.g;
  g.SUBNR = 1;
  g.A.SUBKOMP[1].NAAM = "Hoofdgroep";
  g.A.SUBKOMP[1].INGEBRUIK = true;
  DAMKOMP60& b = g.B;
  INIT(b, g.PASVORNOTAAN);
  b.AANTAL_SPELERS = 30;
  b.SOORTKOMP = system;
  b.DRUKPLAATS = town;
  b.DRUKVORNOT = town;
  for (int p = 1; p <= 30; ++p) {
    std::string name = "Speler" + std::to_string(p);
    // Pads the name with spaces to 20 characters; the longest, "Speler30", has 8, so the count
    // cannot go below zero.
    b.SPELER[p].NAAM = name + std::string(20 - name.size(), ' ');
    b.SPELER[p].PLAATS = "Dorp      ";
  }
  for (int p = 1; p <= 30; ++p)
    for (int q = p + 1; q <= 30; ++q) {
      // 7p + 3q leaves the same remainder as p, so the lower number alone decides: player 1 scores
      // 1 against all later players, player 2 scores 2 and player 3 scores 0. The two results of a
      // game add up to 2.
      uint8_t r = static_cast<uint8_t>((p * 7 + q * 3) % 3);
      b.SPELER[p].RESULT[q] = r;
      b.SPELER[q].RESULT[p] = static_cast<uint8_t>(2 - r);
    }
  recountGames(b, false);
}

TEST(PdfRender, FullStandingsOfThirtyPlayersFitTheSheet) {
  REQUIRE_POPPLER();
  struct Layout {
    const char* what;
    bool town;
    uint8_t system;
  };
  // One compressed narrow table of 106 positions; two tables, the cross table compressed.
  for (Layout layout : {Layout{"one table", false, 0}, Layout{"two tables", true, 3}}) {
    for (const PrinterSet& set : kSets) {
      SCOPED_TRACE(std::string(layout.what) + ", " + set.name);
      // A new application for each combination, so that the printer's memory holds the bytes of
      // this printout only.
      test::TestApp t;
      t.loadTexts();
      initIolib(t.app.ui);
      setPrinterStrings(t.app.g, set.alternative);
      thirtyPlayers(t.app, layout.town, layout.system);
      // The answer must be waiting before PRINTERSTAND runs; it is typed for the layout with towns
      // only.
      if (layout.town) t.term.type("N");  // keep no previous places
      PRINTERSTAND(t.app, 1, 80);
      const std::string& stream = t.os.memPrinter().bytes;
      // At 10 per inch, 106 positions would need 763 points, more than the A4 sheet has. The
      // condensed code is what lets the table fit.
      ASSERT_NE(stream.find(t.app.g.P_COMPR.str()), std::string::npos);

      test::TempDir dir;
      render(stream, dir / "standings.pdf");
      auto boxes = pdfBoxes(dir / "standings.pdf");
      ASSERT_NEAR(boxes.pageWidth, platform::kA4Width, 0.01);
      // Without words the loop below would check nothing and pass.
      ASSERT_FALSE(boxes.words.empty());
      int names = 0;
      const test::PdfWord* rule = nullptr;
      for (const auto& w : boxes.words) {
        EXPECT_GE(w.xMin, 0) << w.text;
        EXPECT_LE(w.xMax, boxes.pageWidth) << w.text;
        EXPECT_LE(w.yMax, boxes.pageHeight) << w.text;
        if (w.text.starts_with("Speler")) ++names;
        if (!rule && w.text.starts_with("===")) rule = &w;
      }
      // With two tables each player is named in both, hence 60.
      EXPECT_EQ(names, layout.town ? 60 : 30);
      // The rule under the head of the compressed table is drawn at the condensed pitch, not
      // shrunk to fit.
      ASSERT_NE(rule, nullptr);
      // The expected length is taken from the first rule in the stream, matching the first one
      // kept from the PDF. A rule of 106 signs at 120/7 per inch would be 445 points; a page drawn
      // smaller would miss that.
      const std::size_t from = stream.find("===");
      const std::size_t length = stream.find_first_not_of('=', from) - from;
      EXPECT_EQ(rule->text.size(), length);
      EXPECT_NEAR(rule->xMax - rule->xMin, length * 72 / set.condensedPitch, 0.5);
    }
  }
}

TEST(PdfRender, APageWiderThanTheLineIsDrawnSmaller) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  // 80 normal characters fill the 8-inch line; 120 do not fit and the page is drawn at 80/120.
  render(std::string(80, 'a') + "\r\n", dir / "80.pdf");
  // The short second line is there to measure the line distance: the scale holds for the whole
  // page, not just for the line that is too long.
  render(std::string(120, 'b') + "\r\n" + "c\r\n", dir / "120.pdf");
  auto fits = pdfBoxes(dir / "80.pdf");
  ASSERT_EQ(fits.words.size(), 1u);
  EXPECT_NEAR(fits.words[0].xMax - fits.words[0].xMin, 576, 0.5);
  auto wide = pdfBoxes(dir / "120.pdf");
  ASSERT_EQ(wide.words.size(), 2u);
  EXPECT_NEAR(wide.words[0].xMax - wide.words[0].xMin, 576, 0.5);
  EXPECT_LE(wide.words[0].xMax, wide.pageWidth);
  // 120 characters need 864 points and are brought down to 576, a factor of 2/3, so lines of 12
  // points come to stand 8 apart.
  EXPECT_NEAR(wide.words[1].yMin - wide.words[0].yMin, 12.0 * 80 / 120, 0.5);
}

// The monospaced font as a collection of two faces (both the same): a font file that cannot be
// embedded whole as one font.
std::string collectionOf(const std::string& ttf) {
  const std::string header = std::string("ttcf\0\1\0\0\0\0\0\2", 12) +
                             std::string("\0\0\0\x14", 4) + std::string("\0\0\0\x14", 4);
  std::string font = ttf;
  // The offsets of its tables count from the start of the file, which moves by the header.
  const int tables =
      (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
  for (int t = 0; t < tables; ++t) {
    unsigned char* at = reinterpret_cast<unsigned char*>(font.data()) + 12 + 16 * t + 8;
    uint32_t v = (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
    v += static_cast<uint32_t>(header.size());
    for (int k = 0; k < 4; ++k) at[k] = static_cast<unsigned char>(v >> (24 - 8 * k));
  }
  return header + font;
}

TEST(PdfRender, FontLookup) {
  std::string error;
  EXPECT_NE(platform::findPrinterFont(error), "") << error;

  test::TempDir dir;
  test::writeAllBytes(dir / "old.pdf", "earlier");
  test::writeAllBytes(dir / "text.ttf", "no font in here\n");
  test::writeAllBytes(
      dir / "mono.ttc",
      collectionOf(test::readAll("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")));
  struct Case {
    std::string font;
    const char* why;
  };
  const Case cases[] = {
      {"/nonexistent/font.ttf", "not found"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "not a monospaced font"},
      {dir / "text.ttf", "not a font file"},
      {dir / "mono.ttc", "not a TrueType font file of one face"},
  };
  for (const Case& c : cases) {
    test::ScopedEnv font("DAMCLUB_PDF_FONT", c.font);
    error.clear();
    EXPECT_EQ(platform::findPrinterFont(error), "") << c.font;
    EXPECT_NE(error.find(c.font), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // No PDF can be made; the earlier one stays.
    EXPECT_FALSE(platform::printStreamToPdf("x\r\n", dir / "old.pdf", error));
    EXPECT_EQ(test::readAll(dir / "old.pdf"), "earlier");
  }
}

TEST(PdfRender, ToolCommand) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  const std::string tool = std::string(DAM_BINARY_DIR) + "/damclub-tool";
  test::writeAllBytes(dir / "LPT1.PRN",
                      "\x0e"
                      "TITEL\r\nregel\r\n\fpagina 2\r\n");
  // Starts at a value that neither success (0) nor the expected failure (1) uses.
  int rc = -1;
  std::string out = capture(
      tool + " pdf " + shellQuote(dir / "LPT1.PRN") + " " + shellQuote(dir / "LPT1.pdf") + " 2>&1",
      &rc);
  EXPECT_EQ(rc, 0) << out;
  auto pages = pdfPageLines(dir / "LPT1.pdf");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (Lines{"TITEL", "regel"}));
  EXPECT_EQ(pages[1], (Lines{"pagina 2"}));

  // The tool's error stream is joined to its output, so the message can be searched for in out.
  out = capture(
      tool + " pdf " + shellQuote(dir / "none.prn") + " " + shellQuote(dir / "x.pdf") + " 2>&1",
      &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.find("cannot read"), std::string::npos) << out;
  // The input is the file that was drawn successfully above, which leaves the missing output
  // folder as the cause of the failure.
  out = capture(tool + " pdf " + shellQuote(dir / "LPT1.PRN") + " " +
                    shellQuote(dir / "no/such/folder/x.pdf") + " 2>&1",
                &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(out.find("no/such/folder/x.pdf"), std::string::npos) << out;
}

}  // namespace
}  // namespace dam
