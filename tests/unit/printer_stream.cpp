// The printer stream read back as paper: print widths of both printer kinds, positions on the
// line, page breaks by form feed and by a full form, and the printed characters.
#include "platform/printer_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp437.h"

namespace dam::platform {
namespace {

constexpr double kCond = 120.0 / 7.0;

struct Piece {
  std::string text;
  double pitch;
  double x;  // inches
};

void expectRuns(const PrintLine& line, const std::vector<Piece>& want, const std::string& what) {
  ASSERT_EQ(line.runs.size(), want.size()) << what << ": " << line.text();
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(line.runs[i].text, want[i].text) << what << ", run " << i;
    EXPECT_NEAR(line.runs[i].pitch, want[i].pitch, 1e-9) << what << ", run " << i;
    EXPECT_NEAR(line.runs[i].x, want[i].x, 1e-9) << what << ", run " << i;
  }
}

TEST(PrinterStream, PrintWidthsOfTheDotMatrixCodes) {
  // Condensed (15) stays until 18; wide (14) lasts to the end of its line or to 20.
  const std::string s =
      "ab\x0f"
      "cd\r\n"
      "ef\x12\x14"
      "g\r\n"
      "\x0eWW\x14n\r\n"
      "\x0eWIDE\r\n"
      "x\x0f\x0eY\r\n";
  auto pages = parsePrinterStream(s);
  ASSERT_EQ(pages.size(), 1u);
  const auto& l = pages[0].lines;
  ASSERT_EQ(l.size(), 5u);
  expectRuns(l[0], {{"ab", 10, 0}, {"cd", kCond, 0.2}}, "condensed on");
  expectRuns(l[1], {{"ef", kCond, 0}, {"g", 10, 2 / kCond}}, "condensed into the next line");
  expectRuns(l[2], {{"WW", 5, 0}, {"n", 10, 0.4}}, "wide ended by 20");
  expectRuns(l[3], {{"WIDE", 5, 0}}, "wide to the line end");
  expectRuns(l[4], {{"x", 10, 0}, {"Y", kCond / 2, 0.1}},
             "wide ends at the line end; condensed wide");
}

TEST(PrinterStream, PitchesOfThePageDescriptionCodes) {
  // The pitch stays over line ends until changed; other escape sequences print nothing.
  const std::string s =
      "\x1b(s16.67H"
      "cc\r\n"
      "dd\x1b(s5HW\r\n"
      "W\x1b(s10Hn\x1b&l0Oo\r\n"
      "\x1b(s0p12h8V"
      "t\x1b"
      "E"
      "u\r\n";
  auto pages = parsePrinterStream(s);
  ASSERT_EQ(pages.size(), 1u);
  const auto& l = pages[0].lines;
  ASSERT_EQ(l.size(), 4u);
  expectRuns(l[0], {{"cc", 16.67, 0}}, "condensed");
  expectRuns(l[1], {{"dd", 16.67, 0}, {"W", 5, 2 / 16.67}}, "still condensed, then wide");
  expectRuns(l[2], {{"W", 5, 0}, {"no", 10, 0.2}}, "wide over the line end, then normal");
  expectRuns(l[3], {{"t", 12, 0}, {"u", 10, 1 / 12.0}}, "combined sequence, then reset");
}

TEST(PrinterStream, PositionsOnTheLine) {
  struct Case {
    std::string bytes;
    std::vector<Piece> runs;
  };
  const Case cases[] = {
      {"abc\rx", {{"abc", 10, 0}, {"x", 10, 0}}},  // carriage return: over the same line
      {"ab\bc", {{"ab", 10, 0}, {"c", 10, 0.1}}},  // backspace
      {"a\tb", {{"a", 10, 0}, {"b", 10, 0.8}}},    // tab stops every 8 characters
      {"\x0f"
       "a\tb",
       {{"a", kCond, 0}, {"b", kCond, 8 / kCond}}},
      {"a\x07\x01\x7f"
       "b",
       {{"ab", 10, 0}}},  // other control bytes print nothing
      {"\x1b", {}},       // a stream cut in an escape
  };
  for (const Case& c : cases) {
    auto pages = parsePrinterStream(c.bytes);
    if (c.runs.empty()) {
      EXPECT_TRUE(pages.empty());
      continue;
    }
    ASSERT_EQ(pages.size(), 1u);
    expectRuns(pages[0].lines.at(0), c.runs, "bytes of length " + std::to_string(c.bytes.size()));
  }
}

std::string lines(int n, const std::string& prefix = "L") {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

TEST(PrinterStream, PageBreaks) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> firstLines;  // the first line of each page ("" for a blank page)
  };
  const Case cases[] = {
      {"nothing printed", "", {}},
      {"blank lines only", "\r\n\r\n", {}},
      {"one page", "A\r\nB\r\n", {"A"}},
      {"form feed", "A\r\n\fB\r\n", {"A", "B"}},
      {"form feed at the end", "A\r\n\f", {"A"}},
      {"form feed and a line end after it", "A\r\n\f\r\n", {"A"}},
      {"two form feeds: a blank page", "A\f\fB", {"A", "", "B"}},
      {"67 lines", lines(67), {"L1", "L67"}},
      {"66 lines, then a form feed", lines(66) + "\fX", {"L1", "X"}},
      {"70 lines, then a form feed", lines(70) + "\fX", {"L1", "L67", "X"}},
  };
  for (const Case& c : cases) {
    auto pages = parsePrinterStream(c.bytes);
    ASSERT_EQ(pages.size(), c.firstLines.size()) << c.what;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      std::string first = pages[i].lines.empty() ? "" : pages[i].lines[0].text();
      EXPECT_EQ(first, c.firstLines[i]) << c.what << ", page " << i + 1;
      EXPECT_LE(pages[i].lines.size(), 66u) << c.what;
    }
  }
  auto full = parsePrinterStream(lines(67));
  EXPECT_EQ(full[0].lines.size(), 66u);
  EXPECT_EQ(full[0].lines[65].text(), "L66");
}

TEST(PrinterStream, WidthIsTheLastPrintedCharacter) {
  auto pages = parsePrinterStream(
      "12345     \r\n\x0e"
      "ab \r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width(), 0.5, 1e-9);
  pages = parsePrinterStream(std::string(100, 'x'));
  EXPECT_NEAR(pages[0].width(), 10.0, 1e-9);
}

TEST(PrinterStream, AnyBytesGivePagesOfAtMost66LinesOfPrintableText) {
  // Random streams, heavy in control bytes and escape sequences: every page fits its form, and
  // runs hold only printable characters, at a sane pitch, from the line's start or right of it.
  std::mt19937 rng(1992);
  const std::string alphabet =
      std::string("\r\n\f\b\t\x0e\x0f\x12\x14\x1b\x1b\x1b(s&lEH0123456789.-+phv") +
      "ab \x81\xc9\xcd\xff\x7f\x00";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int n = static_cast<int>(rng() % 600);
    for (int i = 0; i < n; ++i)
      bytes +=
          (rng() % 8 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    for (const PrintPage& page : parsePrinterStream(bytes)) {
      ASSERT_LE(page.lines.size(), 66u);
      for (const PrintLine& line : page.lines)
        for (const PrintRun& run : line.runs) {
          ASSERT_GE(run.x, 0);
          ASSERT_GE(run.pitch, 0.5);
          ASSERT_LE(run.pitch, 100);
          for (char c : run.text) {
            const auto u = static_cast<unsigned char>(c);
            ASSERT_TRUE(u >= 32 && u != 127) << "byte " << int{u} << " in round " << round;
          }
        }
    }
  }
}

TEST(PrinterStream, CharactersAreThoseOfTheScreen) {
  for (int c = 32; c < 256; ++c) {
    if (c == 127) continue;
    EXPECT_EQ(printerGlyph(static_cast<unsigned char>(c)), cp437ToUnicode(static_cast<uint8_t>(c)))
        << "byte " << c;
  }
}

}  // namespace
}  // namespace dam::platform

namespace dam::platform {
namespace {

std::string paper(const std::vector<PrintPage>& pages) {
  std::string s;
  for (const PrintPage& page : pages) {
    s += "--page\n";
    for (const PrintLine& line : page.lines) {
      for (const PrintRun& r : line.runs)
        s += "[" + std::to_string(r.x) + "@" + std::to_string(r.pitch) + "]" + r.text;
      s += "\n";
    }
  }
  return s;
}

TEST(PrinterStream, PrintoutByPrintoutGivesThePagesOfTheWholeStream) {
  // The PDF printer draws each printout on its own, from the modes the ones before left. Random
  // streams cut into printouts after line ends: the pages of the parts, one after the other, are
  // those of the whole stream with the printouts' starts.
  std::mt19937 rng(2027);
  const std::string alphabet =
      std::string("\r\n\n\n\f\f\t\x0e\x0f\x12\x14\x1b\x1b(s&lEH0123456789.-+phv") + "ab \x81\xcd";
  for (int round = 0; round < 500; ++round) {
    std::string bytes;
    const int n = static_cast<int>(rng() % 400);
    for (int i = 0; i < n; ++i) bytes += alphabet[rng() % alphabet.size()];
    std::vector<std::size_t> starts;
    for (std::size_t i = 1; i < bytes.size(); ++i)
      if (bytes[i - 1] == '\n' && rng() % 4 == 0) starts.push_back(i);
    std::vector<PrintPage> parts;
    PrinterModes modes;
    std::size_t from = 0;
    for (std::size_t k = 0; k <= starts.size(); ++k) {
      const std::size_t to = k < starts.size() ? starts[k] : bytes.size();
      for (PrintPage& p :
           parsePrinterStream(std::string_view(bytes).substr(from, to - from), {}, modes, from > 0))
        parts.push_back(std::move(p));
      from = to;
    }
    ASSERT_EQ(paper(parts), paper(parsePrinterStream(bytes, starts))) << "round " << round;
  }
}

}  // namespace
}  // namespace dam::platform
