// damclub-tool pdf PRINTFILE OUT.pdf: a printer stream (LPT1.PRN, say) drawn as a PDF, page for
// page as the printer would print it.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "input_file.h"
#include "platform/pdf_render.h"

namespace dam::tool {
namespace {

// A season of printouts is a few megabytes; a file many times that is no print file.
constexpr std::size_t kMaxPrintFile = 64u << 20;

int pdfMain(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: damclub-tool pdf PRINTFILE OUT.pdf\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!readInputFile("pdf", args[0], kMaxPrintFile, bytes)) return 1;
  if (std::string why = outputRefused(args[1]); !why.empty()) {
    std::fprintf(stderr, "damclub-tool pdf: %s: %s\n", args[1].c_str(), why.c_str());
    return 1;
  }
  std::string error;
  if (!platform::printStreamToPdf(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), args[1],
          error)) {
    std::fprintf(stderr, "damclub-tool pdf: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

static Register reg("pdf", pdfMain, "pdf PRINTFILE OUT.pdf");

}  // namespace
}  // namespace dam::tool
