// Reading a PDF back with poppler's tools (pdfinfo, pdftotext), for the tests of the printouts
// as PDF. The tools come with poppler-utils, which `make test` installs: a test that needs them
// fails, naming the package, when they are missing.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace dam::test {

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The standard output of a command; rc gets its exit status.
inline std::string capture(const std::string& cmd, int* rc = nullptr) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = ::pclose(p);
  if (rc) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

inline bool haveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

#define REQUIRE_POPPLER()                                                               \
  do {                                                                                  \
    for (const char* tool : {"pdftotext", "pdfinfo"})                                   \
      if (!::dam::test::haveTool(tool))                                                 \
        FAIL() << tool << " is missing: install poppler-utils (make test installs it)"; \
  } while (0)

inline int pdfPages(const std::string& pdf) {
  std::string info = capture("pdfinfo " + shellQuote(pdf) + " 2>&1");
  std::smatch m;
  if (!std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)"))) return -1;
  return std::stoi(m[1]);
}

// The lines of text of each page as pdftotext reads them, blank lines left out.
inline std::vector<std::vector<std::string>> pdfPageLines(const std::string& pdf) {
  std::string all = capture("pdftotext -enc UTF-8 " + shellQuote(pdf) + " - 2>&1");
  std::vector<std::vector<std::string>> pages;
  std::size_t from = 0;
  for (std::size_t ff; (ff = all.find('\f', from)) != std::string::npos; from = ff + 1) {
    std::vector<std::string> lines;
    std::string page = all.substr(from, ff - from);
    std::size_t at = 0;
    for (std::size_t nl; (nl = page.find('\n', at)) != std::string::npos; at = nl + 1)
      if (nl > at) lines.push_back(page.substr(at, nl - at));
    if (at < page.size()) lines.push_back(page.substr(at));
    pages.push_back(lines);
  }
  return pages;
}

struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

struct PdfBoxes {
  double pageWidth = 0, pageHeight = 0;
  std::vector<PdfWord> words;
};

// The glyph boxes of every word, in points from the top left of its page.
inline PdfBoxes pdfBoxes(const std::string& pdf) {
  std::string xml = capture("pdftotext -bbox -enc UTF-8 " + shellQuote(pdf) + " - 2>&1");
  PdfBoxes b;
  std::regex page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
  std::regex word(
      "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">"
      "([^<]*)</word>");
  int pageNo = 0;
  std::smatch m;
  const std::regex tags("<page [^>]*>|<word [^>]*>[^<]*</word>");
  for (std::sregex_iterator it(xml.begin(), xml.end(), tags), end; it != end; ++it) {
    std::string tag = it->str();
    if (std::regex_match(tag, m, page)) {
      ++pageNo;
      b.pageWidth = std::stod(m[1]);
      b.pageHeight = std::stod(m[2]);
    } else if (std::regex_match(tag, m, word)) {
      b.words.push_back(
          {pageNo, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
  }
  return b;
}

// A fresh folder, removed at the end.
struct TempDir {
  TempDir() {
    char tmpl[] = "/tmp/damclub-pdf-XXXXXX";
    path = ::mkdtemp(tmpl);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeAllBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An environment variable set while it lives, put back as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* had = std::getenv(name)) had_ = had, set_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (set_)
      ::setenv(name_, had_.c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::string had_;
  bool set_ = false;
};

}  // namespace dam::test
