// The printer settings "pdf:PATH" and "pipe:COMMAND": the print file beside the PDF keeps every
// byte, the PDF shows all printouts so far after each one (each drawn once, the file growing by
// its pages), a PDF that could not be drawn is drawn at the next printer check; a command that
// stops reading fails the printout and leaves the program running.
#include "platform/pdf_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "core/init.h"
#include "pdf_tools.h"
#include "platform/os.h"
#include "platform/pdf_render.h"
#include "platform/printer_stream.h"
#include "shell/printer_codes.h"
#include "shell/shell.h"
#include "support/test_app.h"

namespace dam::platform {
namespace {

using Lines = std::vector<std::string>;

TEST(PdfPrinter, StreamFileBesideThePdf) {
  struct Case {
    const char* pdf;
    const char* stream;
  };
  for (Case c : {Case{"club.pdf", "club.prn"}, Case{"out/CLUB.PDF", "out/CLUB.prn"},
                 Case{"club", "club.prn"}, Case{"club.prn", "club.prn.prn"}})
    EXPECT_EQ(streamPathFor(c.pdf), c.stream) << c.pdf;
}

TEST(PdfPrinter, EachPrintoutIsAddedToThePdf) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  const std::string pdf = dir / "uitslag.pdf";
  auto prn = makePrinter("pdf:" + pdf);
  EXPECT_EQ(prn->describe(), pdf);
  ASSERT_TRUE(prn->ready());

  const std::string first =
      "\x0e"
      "Ronde 1\r\n\x12\x14"
      "1. Jansen - De Vries\r\n";
  ASSERT_TRUE(prn->write(first.substr(0, 9)));
  ASSERT_TRUE(prn->write(first.substr(9)));
  EXPECT_FALSE(std::filesystem::exists(pdf));  // drawn when the printout is done
  prn->endJob();
  EXPECT_EQ(test::readAll(dir / "uitslag.prn"), first);
  EXPECT_EQ(test::pdfPageLines(pdf), (std::vector<Lines>{{"Ronde 1", "1. Jansen - De Vries"}}));

  // The next printout starts on a new page; its own form feed moves no further paper.
  const std::string second =
      "\f\x0f"
      "Stand na ronde 1\r\n";
  ASSERT_TRUE(prn->ready());
  ASSERT_TRUE(prn->write(second));
  prn->endJob();
  EXPECT_EQ(test::readAll(dir / "uitslag.prn"), first + second);
  EXPECT_EQ(test::pdfPageLines(pdf),
            (std::vector<Lines>{{"Ronde 1", "1. Jansen - De Vries"}, {"Stand na ronde 1"}}));

  // A printout still open when the printer goes away is drawn then.
  ASSERT_TRUE(prn->write("Slot\r\n"));
  prn.reset();
  EXPECT_EQ(test::pdfPageLines(pdf).back(), (Lines{"Slot"}));
}

TEST(PdfPrinter, EachReportStartsOnAPageOfItsOwnWhileThePrintFileStaysAsPrinted) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  const std::string pdf = dir / "club.pdf";
  // Two reports one after the other, neither ending its page: on paper the second goes on below
  // the first, condensed as the first left the printer.
  const std::string standings =
      "Stand\r\n\x0f"
      "1. Jansen\r\n";
  const std::string results =
      "Uitslagen\r\n"
      "Jansen - De Vries 2-0\r\n";
  {
    PdfPrinter prn(pdf);
    ASSERT_TRUE(prn.ready());
    ASSERT_TRUE(prn.write(standings));
    ASSERT_TRUE(prn.endJob());
    ASSERT_TRUE(prn.write(results));
    ASSERT_TRUE(prn.endJob());
  }
  EXPECT_EQ(test::readAll(dir / "club.prn"), standings + results);
  const std::vector<Lines> pages{{"Stand", "1. Jansen"}, {"Uitslagen", "Jansen - De Vries 2-0"}};
  EXPECT_EQ(test::pdfPageLines(pdf), pages);
  const auto paper = parsePrinterStream(standings + results);
  ASSERT_EQ(paper.size(), 1u);  // the stream itself prints them on one page

  // The next run of the program adds a third report on a page of its own, the first two as
  // they were.
  {
    PdfPrinter prn(pdf);
    ASSERT_TRUE(prn.write("Ronde 2\r\n"));
    ASSERT_TRUE(prn.endJob());
  }
  std::vector<Lines> three = pages;
  three.push_back({"Ronde 2"});
  EXPECT_EQ(test::pdfPageLines(pdf), three);

  // A fresh print file starts a fresh PDF, whatever the old list of reports said.
  std::filesystem::remove(dir / "club.prn");
  {
    PdfPrinter prn(pdf);
    ASSERT_TRUE(prn.write(results));
    ASSERT_TRUE(prn.endJob());
  }
  EXPECT_EQ(test::pdfPageLines(pdf), (std::vector<Lines>{pages[1]}));
}

// A report of one line printed to the PDF by a run of the program of its own.
void printInARunOfItsOwn(const std::string& pdf, const std::string& report) {
  PdfPrinter prn(pdf);
  ASSERT_TRUE(prn.ready());
  ASSERT_TRUE(prn.write(report + "\r\n"));
  ASSERT_TRUE(prn.endJob()) << prn.lastError();
}

TEST(PdfPrinter, AReportIsDrawnOnceAndThePdfGrowsByItsPages) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  const std::string pdf = dir / "club.pdf";
  auto print = [&](const std::string& report) { printInARunOfItsOwn(pdf, report); };
  print("Stand");
  const std::string one = test::readAll(pdf);
  print("Ronde 1");
  print("Ronde 2");
  // The pages drawn before stay as they are in the file; the new ones come after them.
  const std::string three = test::readAll(pdf);
  EXPECT_EQ(three.substr(0, one.size()), one);
  EXPECT_EQ(test::pdfPageLines(pdf), (std::vector<Lines>{{"Stand"}, {"Ronde 1"}, {"Ronde 2"}}));
  EXPECT_EQ(test::readAll(dir / "club.prn"), "Stand\r\nRonde 1\r\nRonde 2\r\n");

  // A PDF cut off (a full disk, a kill while it was written) or one made otherwise is drawn
  // again from the whole print file, and grows from there.
  test::writeAllBytes(pdf, three.substr(0, three.size() - 20));
  print("Ronde 3");
  EXPECT_EQ(test::pdfPageLines(pdf),
            (std::vector<Lines>{{"Stand"}, {"Ronde 1"}, {"Ronde 2"}, {"Ronde 3"}}));
  std::string error;
  ASSERT_TRUE(printStreamToPdf("Iets anders\r\n", pdf, error)) << error;
  print("Ronde 4");
  EXPECT_EQ(test::pdfPageLines(pdf),
            (std::vector<Lines>{{"Stand"}, {"Ronde 1"}, {"Ronde 2"}, {"Ronde 3"}, {"Ronde 4"}}));
  const std::string five = test::readAll(pdf);
  print("Ronde 5");
  EXPECT_EQ(test::readAll(pdf).substr(0, five.size()), five);
  EXPECT_EQ(test::pdfPages(pdf), 6);
}

// The fonts a PDF embeds, as pdffonts lists them: one line each.
std::vector<std::string> embeddedFonts(const std::string& pdf) {
  std::vector<std::string> fonts;
  const std::string list = test::capture("pdffonts " + test::shellQuote(pdf) + " 2>&1");
  std::size_t at = list.find("\n---");
  if (at == std::string::npos) return {list};
  at = list.find('\n', at + 1);
  for (std::size_t nl;
       at != std::string::npos && (nl = list.find('\n', at + 1)) != std::string::npos; at = nl)
    fonts.push_back(list.substr(at + 1, nl - at - 1));
  return fonts;
}

TEST(PdfPrinter, TheFontIsEmbeddedOnceAndLaterReportsUseIt) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  const std::string pdf = dir / "club.pdf";
  const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  const std::string copy = dir / "copy.ttf";
  test::writeAllBytes(copy, test::readAll(font));
  test::ScopedEnv useFont("DAMCLUB_PDF_FONT", font);
  auto print = [&](const std::string& report) { printInARunOfItsOwn(pdf, report); };
  print("Stand");
  const auto first = std::filesystem::file_size(pdf);
  // The font is in it, cut down to the printed characters.
  ASSERT_EQ(embeddedFonts(pdf).size(), 1u);
  EXPECT_NE(embeddedFonts(pdf)[0].find(" yes yes yes "), std::string::npos)
      << embeddedFonts(pdf)[0];  // embedded, a subset, read back as characters
  EXPECT_LT(first, std::filesystem::file_size(font) / 4);
  print("Ronde 1");
  print("Ronde 2");
  // Each later report adds its page, not the font again.
  EXPECT_LT(std::filesystem::file_size(pdf) - first, 8000u);
  EXPECT_EQ(embeddedFonts(pdf).size(), 1u) << test::capture("pdffonts " + pdf);

  // Another font file (or the same one changed) is embedded by the next report, which shows in
  // it; the pages before keep theirs.
  {
    test::ScopedEnv other("DAMCLUB_PDF_FONT", copy);
    print("Ronde 3");
  }
  print("Ronde 4");
  EXPECT_EQ(embeddedFonts(pdf).size(), 3u) << test::capture("pdffonts " + pdf);
  EXPECT_EQ(test::pdfPageLines(pdf),
            (std::vector<Lines>{{"Stand"}, {"Ronde 1"}, {"Ronde 2"}, {"Ronde 3"}, {"Ronde 4"}}));

  // A PDF whose trailer names no font (an earlier version of the program drew it, with a font of
  // its own in each report) gets the font with its next report.
  std::string text = test::readAll(pdf);
  const std::size_t key = text.rfind("/DamclubFont");
  ASSERT_NE(key, std::string::npos);
  const std::size_t end = text.find(']', key);
  text.replace(key, end + 1 - key, std::string(end + 1 - key, ' '));
  test::writeAllBytes(pdf, text);
  print("Ronde 5");
  EXPECT_EQ(embeddedFonts(pdf).size(), 4u) << test::capture("pdffonts " + pdf);
  EXPECT_EQ(test::pdfPageLines(pdf).back(), (Lines{"Ronde 5"}));
  EXPECT_EQ(test::pdfPages(pdf), 6);
}

TEST(PdfPrinter, APdfThatCouldNotBeDrawnIsDrawnAtTheNextCheck) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  PdfPrinter prn(dir / "stand.pdf");
  ASSERT_TRUE(prn.ready());
  ASSERT_TRUE(prn.write("Stand\r\n"));

  {
    test::ScopedEnv font("DAMCLUB_PDF_FONT", "/nonexistent/mono.ttf");
    prn.endJob();
    EXPECT_FALSE(std::filesystem::exists(dir / "stand.pdf"));
    EXPECT_FALSE(prn.ready());
    EXPECT_NE(prn.lastError().find("/nonexistent/mono.ttf"), std::string::npos) << prn.lastError();
    EXPECT_EQ(test::readAll(dir / "stand.prn"), "Stand\r\n");  // the bytes are kept
  }

  EXPECT_TRUE(prn.ready());
  EXPECT_EQ(prn.lastError(), "");
  EXPECT_EQ(test::pdfPageLines(dir / "stand.pdf"), (std::vector<Lines>{{"Stand"}}));
}

TEST(PdfPrinter, AReportFromTheMenuIsInThePdfWhenTheMenuComesBack) {
  REQUIRE_POPPLER();
  test::TempDir dir;
  struct PdfOs : test::TestOs {
    explicit PdfOs(const std::string& pdf) : pdfPrinter(pdf) {}
    PdfPrinter pdfPrinter;
    PrinterPort& printer() override { return pdfPrinter; }
  } os(dir / "club.pdf");
  test::TestApp t;
  App app(t.con, os);
  startModules(app, {"", DAM_BINARY_DIR});
  setPrinterStrings(app.g, false);
  Globals& g = app.g;
  emptyState(app);
  INIT(g.B, g.PASVORNOTAAN);
  g.A.NAAM_VELDORAN = "CLUB";
  g.A.AANTAL_VELDORANS = 1;
  g.A.SUBKOMP[1].NAAM = "Groep A";
  g.A.SUBKOMP[1].INGEBRUIK = true;
  g.SUBNR = 1;
  g.B.AANTAL_SPELERS = 2;
  g.B.SPELER[1].NAAM = "Jansen              ";
  g.B.SPELER[2].NAAM = "De Vries            ";

  // The standings item of the print menu (fifth main item, second line), its two heading lines
  // and the question about the previous places.
  for (int i = 1; i < 5; ++i) t.term.ext(77);
  t.term.enter().ext(80).enter();
  t.term.type("Clubkampioenschap").enter().type("Ronde 7").enter().type("n");
  char ANTWOORD = ' ';
  menuPass(app, ANTWOORD);

  auto pages = test::pdfPageLines(dir / "club.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const Lines& l = pages[0];
  auto at = [&](const std::string& start) {
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].starts_with(start)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_EQ(at("Clubkampioenschap"), 0);
  EXPECT_EQ(at("Ronde 7"), 1);
  EXPECT_GT(at("Groep A"), 1);
  EXPECT_NE(test::readAll(dir / "club.prn").find("Jansen"), std::string::npos);
  for (const char* name : {"Jansen", "De Vries"}) {
    int lines = 0;
    for (const std::string& line : l) lines += line.find(name) != std::string::npos;
    EXPECT_EQ(lines, 1) << name;
  }
}

TEST(PdfPrinter, NotReadyWhenThePrintFileCannotBeWritten) {
  PdfPrinter prn("/nonexistent/folder/x.pdf");
  EXPECT_FALSE(prn.ready());
  EXPECT_NE(prn.lastError().find("/nonexistent/folder/x.prn"), std::string::npos);
  EXPECT_FALSE(prn.write("x"));
}

TEST(PipePrinter, EachPrintoutIsOneRunOfTheCommand) {
  test::TempDir dir;
  auto prn = makePrinter("pipe:cat >> " + test::shellQuote(dir / "spool") + "; echo job >> " +
                         test::shellQuote(dir / "jobs"));
  ASSERT_TRUE(prn->ready());
  ASSERT_TRUE(prn->write("Stand\r\n"));
  ASSERT_TRUE(
      prn->write("\x0f"
                 "klein\r\n\f"));
  prn->endJob();  // waits for the command
  EXPECT_EQ(test::readAll(dir / "spool"),
            "Stand\r\n\x0f"
            "klein\r\n\f");
  ASSERT_TRUE(prn->write("Ronde\r\n"));
  prn->endJob();
  EXPECT_EQ(test::readAll(dir / "jobs"), "job\njob\n");
}

TEST(PipePrinter, TheCommandsOwnOutputStaysOffTheScreen) {
  // A spooler answers with a request number; on the program's terminal it would spoil the screen.
  test::TempDir dir;
  std::fflush(stdout);
  int saved = ::dup(1);
  int file = ::open((dir / "screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ::dup2(file, 1);
  ::dup2(file, 2);
  auto prn = makePrinter("pipe:cat > " + test::shellQuote(dir / "spool") +
                         "; echo request id is 1; echo complaint >&2");
  bool ok = prn->write("Stand\r\n");
  prn->endJob();
  ::dup2(saved, 1);
  ::dup2(saved, 2);
  ::close(saved);
  ::close(file);
  EXPECT_TRUE(ok);
  EXPECT_EQ(test::readAll(dir / "spool"), "Stand\r\n");
  EXPECT_EQ(test::readAll(dir / "screen"), "");
}

TEST(PipePrinter, TheCommandsExitStatusTellsWhetherThePrintoutWasDone) {
  test::TempDir dir;
  struct Case {
    std::string command;
    bool done;
  };
  const Case cases[] = {
      {"cat > " + test::shellQuote(dir / "out"), true},
      {"false", false},  // ends before it reads: the report still fits in the pipe
      {"cat > /dev/null; exit 3", false},
      {"no-such-command-for-printing", false},  // the shell cannot start it
  };
  for (const Case& c : cases) {
    auto prn = makePrinter("pipe:" + c.command);
    EXPECT_TRUE(prn->endJob()) << c.command;  // nothing printed, nothing to fail
    bool written = prn->write("Uitslagen\r\n");
    EXPECT_EQ(written && prn->endJob(), c.done) << c.command;
  }
  EXPECT_EQ(test::readAll(dir / "out"), "Uitslagen\r\n");
}

TEST(PipePrinter, ACommandThatStopsReadingFailsThePrintout) {
  // The command stops after ten bytes: later writes meet a closed pipe. The program must go on
  // (no SIGPIPE) and the printout must fail.
  test::TempDir dir;
  auto prn = makePrinter("pipe:head -c 10 > " + test::shellQuote(dir / "out"));
  ASSERT_TRUE(prn->ready());
  const std::string block(64 * 1024, 'x');
  bool failed = false;
  for (int i = 0; i < 64 && !failed; ++i) failed = !prn->write(block);
  EXPECT_TRUE(failed);
  prn->endJob();
  EXPECT_EQ(test::readAll(dir / "out"), std::string(10, 'x'));

  // The next printout starts the command again.
  ASSERT_TRUE(prn->write("weer\r\n"));
  prn->endJob();
  EXPECT_EQ(test::readAll(dir / "out"), "weer\r\n");
}

}  // namespace
}  // namespace dam::platform
