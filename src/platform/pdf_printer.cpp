#include "platform/pdf_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/pdf_render.h"

namespace dam::platform {

std::string streamPathFor(const std::string& pdfPath) {
  const std::size_t n = pdfPath.size();
  if (n >= 4 && pdfPath[n - 4] == '.' && (pdfPath[n - 3] | 0x20) == 'p' &&
      (pdfPath[n - 2] | 0x20) == 'd' && (pdfPath[n - 1] | 0x20) == 'f')
    return pdfPath.substr(0, n - 3) + "prn";
  return pdfPath + ".prn";
}

PdfPrinter::PdfPrinter(std::string pdfPath)
    : pdf(pdfPath.empty() ? "LPT1.PDF" : std::move(pdfPath)), stream(streamPathFor(pdf)) {}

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
  if (pending) return render();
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

bool PdfPrinter::endJob() { return !pending || render(); }

bool PdfPrinter::render() {
  std::ifstream in(stream, std::ios::binary);
  if (!in) {
    error = stream + ": cannot be read";
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!printStreamToPdf(bytes, pdf, error)) return false;
  pending = false;
  error.clear();
  return true;
}

}  // namespace dam::platform
