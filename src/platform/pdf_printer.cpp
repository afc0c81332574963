#include "platform/pdf_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "platform/pdf_book.h"
#include "platform/pdf_render.h"

namespace dam::platform {

std::string streamPathFor(const std::string& pdfPath) {
  const std::size_t n = pdfPath.size();
  if (n >= 4 && pdfPath[n - 4] == '.' && (pdfPath[n - 3] | 0x20) == 'p' &&
      (pdfPath[n - 2] | 0x20) == 'd' && (pdfPath[n - 1] | 0x20) == 'f')
    return pdfPath.substr(0, n - 3) + "prn";
  return pdfPath + ".prn";
}

std::string jobsPathFor(const std::string& pdfPath) {
  const std::string s = streamPathFor(pdfPath);
  return s.substr(0, s.size() - 4) + ".jobs";
}

namespace {

// The offsets of the jobs file that can be where a printout of the print file begins: inside
// the file, in increasing order. A jobs file left from an earlier print file gives none of its.
std::vector<std::size_t> jobStarts(const std::string& jobsFile, std::size_t streamSize) {
  std::vector<uint8_t> text;
  std::vector<std::size_t> starts;
  if (readRegularFile(jobsFile, 1u << 20, text) != ReadStatus::Ok) return starts;
  std::size_t v = 0;
  bool digits = false;
  for (uint8_t c : text) {
    if (c >= '0' && c <= '9' && v < streamSize) {
      v = v * 10 + (c - '0');
      digits = true;
      continue;
    }
    if (digits && v < streamSize && (starts.empty() || v > starts.back())) starts.push_back(v);
    v = 0;
    digits = false;
  }
  return starts;
}

}  // namespace

PdfPrinter::PdfPrinter(std::string pdfPath)
    : pdf(pdfPath.empty() ? "LPT1.PDF" : std::move(pdfPath)),
      stream(streamPathFor(pdf)),
      jobs(jobsPathFor(pdf)) {}

PdfPrinter::~PdfPrinter() {
  if (pending) render();
}

bool PdfPrinter::ready() {
  int fd = ::open(stream.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) {
    error = stream + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  // A printout that ended without its pages drawn is drawn now; one still being printed (the
  // program checks the printer before each step of it) is drawn when it ends.
  if (pending && !inJob) return render();
  // The font is looked for once; later checks (one before every printing step) only see that
  // it is still there.
  struct stat st {};
  if (font.empty() || ::stat(font.c_str(), &st) != 0) {
    std::string why;
    font = findPrinterFont(why);
    if (font.empty()) {
      error = why;
      return false;
    }
  }
  error.clear();
  return true;
}

bool PdfPrinter::write(std::string_view b) {
  int fd = ::open(stream.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) {
    error = stream + ": " + std::strerror(errno);
    return false;
  }
  if (!inJob) {
    // Where this printout begins, noted before its first byte; a fresh print file starts a
    // fresh list.
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (st.st_size == 0 ? O_TRUNC : O_APPEND);
      int jf = ::open(jobs.c_str(), flags, 0644);
      if (jf >= 0) {
        writeFully(jf, std::to_string(st.st_size) + "\n");
        ::close(jf);
      }
      if (!pending) undrawn.clear();
      undrawn.push_back(static_cast<std::size_t>(st.st_size));
    }
    inJob = true;
  }
  const char* p = b.data();
  std::size_t left = b.size();
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      error = stream + ": " + std::strerror(errno);
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  if (::close(fd) != 0 && ok) {
    error = stream + ": " + std::strerror(errno);
    ok = false;
  }
  // Whatever reached the file is printed, so the PDF must show it too.
  if (left < b.size()) pending = true;
  return ok;
}

bool PdfPrinter::endJob() {
  inJob = false;
  return !pending || render();
}

bool PdfPrinter::render() {
  std::string why;
  const std::string fontFile = findPrinterFont(why);
  const auto font = fontFile.empty() ? nullptr : loadPrinterFont(fontFile, why);
  if (!font) {
    error = why;
    return false;
  }
  struct stat st {};
  if (::stat(stream.c_str(), &st) != 0) {
    error = stream + ": cannot be read";
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // The printouts not yet drawn are added to the PDF when it shows the print file up to the
  // first of them; only they are read and drawn.
  const std::size_t from = undrawn.empty() ? size : undrawn.front();
  PdfBook book(pdf);
  if (from > 0 && from <= size && book.open() && book.mark().printed == from) {
    std::string part(size - from, '\0');
    std::ifstream in(stream, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    in.read(part.data(), static_cast<std::streamsize>(part.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == part.size()) {
      std::vector<std::size_t> starts;
      for (std::size_t u : undrawn)
        if (u > from && u < size) starts.push_back(u - from);
      PdfMark mark{size, book.mark().modes};
      // Printouts that print nothing add no page, unless the PDF has none yet.
      if (book.add(parsePrinterStream(part, starts, mark.modes, true), *font, mark, error)) {
        pending = false;
        undrawn.clear();
        error.clear();
        return true;
      }
    }
  }
  return redraw(*font);
}

bool PdfPrinter::redraw(const PrinterFont& font) {
  std::ifstream in(stream, std::ios::binary);
  if (!in) {
    error = stream + ": cannot be read";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PdfMark mark{bytes.size(), {}};
  const auto pages = parsePrinterStream(bytes, jobStarts(jobs, bytes.size()), mark.modes, false);
  PdfBook book(pdf);
  book.startAfresh();
  if (!book.add(pages, font, mark, error)) return false;
  pending = false;
  undrawn.clear();
  error.clear();
  return true;
}

}  // namespace dam::platform
