#include "platform/printer_stream.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/cp437.h"

namespace dam::platform {
namespace {

constexpr unsigned char ESC = 27;

class Parser {
 public:
  explicit Parser(const PrinterModes& m) : condensed(m.condensed), pitch(m.pitch) {}
  PrinterModes modes() const { return {condensed, pitch}; }

  std::vector<PrintPage> run(std::string_view b, std::span<const std::size_t> jobStarts,
                             bool midStream = false) {
    std::size_t i = 0, job = 0;
    while (i < b.size()) {
      // A printout that starts here (or inside the control sequence just read) starts a page.
      bool starts = midStream && i == 0;
      for (; job < jobStarts.size() && jobStarts[job] <= i; ++job)
        starts = starts || jobStarts[job] > 0;
      if (starts) newJob();
      unsigned char c = static_cast<unsigned char>(b[i]);
      if (c == ESC) {
        i = escape(b, i);
        continue;
      }
      control(c);
      ++i;
    }
    if (!page.blank()) pages.push_back(std::move(page));
    return std::move(pages);
  }

 private:
  std::vector<PrintPage> pages;
  PrintPage page;
  int row = 0;
  double x = 0;
  bool condensed = false;       // dot-matrix condensed face, until switched off
  bool wide = false;            // dot-matrix wide print, for the rest of the line
  double pitch = kNormalPitch;  // set by the page-description pitch sequence, until changed
  bool fromOverflow = false;    // this page began because the last one was full
  bool moved = false;           // a line feed since this page began

  double currentPitch() const {
    double p = condensed ? kCondensedPitch : pitch;
    return wide ? p / 2 : p;
  }

  void control(unsigned char c) {
    switch (c) {
      case '\n':
      case '\v':
        lineFeed();
        break;
      case '\f':
        formFeed();
        break;
      case '\r':
        x = 0;
        break;
      case '\b':
        x = std::max(0.0, x - 1 / currentPitch());
        break;
      case '\t': {
        // Tab stops every eight characters of the current pitch.
        double col = std::floor(x * currentPitch() / 8 + 1e-9) + 1;
        x = col * 8 / currentPitch();
        break;
      }
      case 14:
        wide = true;
        break;
      case 20:
        wide = false;
        break;
      case 15:
        condensed = true;
        break;
      case 18:
        condensed = false;
        break;
      default:
        if (c >= 32 && c != 127) put(static_cast<char>(c));
        break;  // other control bytes do nothing on paper
    }
  }

  void put(char c) {
    if (page.lines.size() <= static_cast<std::size_t>(row)) page.lines.resize(row + 1);
    std::vector<PrintRun>& runs = page.lines[row].runs;
    const double p = currentPitch();
    if (runs.empty() || runs.back().pitch != p || std::abs(runs.back().end() - x) > 1e-9)
      runs.push_back(PrintRun{x, p, {}});
    runs.back().text += c;
    x += 1 / p;
  }

  void lineFeed() {
    wide = false;
    x = 0;
    moved = true;
    if (++row < kLinesPerPage) return;
    pages.push_back(std::move(page));
    page = {};
    row = 0;
    fromOverflow = true;
    moved = false;
  }

  void formFeed() {
    wide = false;
    x = 0;
    // Paper that has just moved on to a fresh form stays where it is.
    if (!(fromOverflow && !moved && page.blank())) pages.push_back(std::move(page));
    page = {};
    row = 0;
    fromOverflow = false;
    moved = false;
  }

  // A printout of its own starts at the top of a fresh page, whatever the one before left on
  // the paper; a form feed it begins with then moves no paper.
  void newJob() {
    if (!page.blank()) pages.push_back(std::move(page));
    page = {};
    row = 0;
    x = 0;
    wide = false;
    fromOverflow = true;
    moved = false;
  }

  // An escape sequence starting at b[i]; returns where the next byte to read is. The
  // page-description form is ESC, a parameter byte (33..47), a group byte (96..126), then values
  // each followed by a parameter letter, lower case while more follow, upper case at the end.
  std::size_t escape(std::string_view b, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    if (i + 1 >= b.size()) return i + 1;
    unsigned char c1 = at(i + 1);
    if (c1 >= 48 && c1 <= 126) {
      if (c1 == 'E') reset();
      return i + 2;
    }
    if (c1 < 33 || c1 > 47) return i + 1;  // a lone ESC: the next byte is read as usual
    if (i + 2 >= b.size() || at(i + 2) < 96 || at(i + 2) > 126) return i + 2;
    unsigned char c2 = at(i + 2);
    std::size_t j = i + 3;
    while (j < b.size()) {
      std::size_t start = j;
      while (j < b.size() && (std::isdigit(at(j)) || at(j) == '.' || at(j) == '-' || at(j) == '+'))
        ++j;
      if (j >= b.size()) break;
      unsigned char p = at(j);
      bool more = p >= 96 && p <= 126;
      if (!more && (p < 64 || p > 94)) break;  // not a parameter letter: read it as usual
      std::string_view v = b.substr(start, j - start);
      if (!v.empty() && v.front() == '+') v.remove_prefix(1);
      double value = 0;
      std::from_chars(v.data(), v.data() + v.size(), value);
      parameter(c1, c2, static_cast<unsigned char>(more ? p : p + 32), value);
      ++j;
      if (!more) break;
    }
    return j;
  }

  void parameter(unsigned char c1, unsigned char c2, unsigned char letter, double value) {
    // "(s" pitch "h": characters per inch of the primary font.
    if (c1 == '(' && c2 == 's' && letter == 'h' && value >= 1 && value <= 100) pitch = value;
  }

  void reset() {
    condensed = wide = false;
    pitch = kNormalPitch;
  }
};

}  // namespace

std::string PrintLine::text() const {
  std::string s;
  for (const PrintRun& r : runs) s += r.text;
  return s;
}

double PrintPage::width() const {
  double w = 0;
  for (const PrintLine& l : lines)
    for (const PrintRun& r : l.runs) {
      std::size_t last = r.text.find_last_not_of(' ');
      if (last != std::string::npos) w = std::max(w, r.x + static_cast<double>(last + 1) / r.pitch);
    }
  return w;
}

bool PrintPage::blank() const {
  for (const PrintLine& l : lines)
    for (const PrintRun& r : l.runs)
      if (r.text.find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

std::vector<PrintPage> parsePrinterStream(std::string_view bytes,
                                          std::span<const std::size_t> jobStarts) {
  PrinterModes modes;
  return Parser(modes).run(bytes, jobStarts);
}

std::vector<PrintPage> parsePrinterStream(std::string_view part,
                                          std::span<const std::size_t> jobStarts,
                                          PrinterModes& modes, bool midStream) {
  Parser p(modes);
  std::vector<PrintPage> pages = p.run(part, jobStarts, midStream);
  modes = p.modes();
  return pages;
}

char32_t printerGlyph(unsigned char c) {
  if (c < 32 || c == 127) return U' ';
  return cp437ToUnicode(c);
}

}  // namespace dam::platform
