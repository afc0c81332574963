// damclub-tool pdf PRINTFILE OUT.pdf: a printer stream (LPT1.PRN, say) drawn as a PDF, page for
// page as the printer would print it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/pdf_render.h"

namespace dam::tool {
namespace {

int pdfMain(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: damclub-tool pdf PRINTFILE OUT.pdf\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "damclub-tool pdf: cannot read %s\n", args[0].c_str());
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "damclub-tool pdf: cannot read %s\n", args[0].c_str());
    return 1;
  }
  std::string error;
  if (!platform::printStreamToPdf(bytes, args[1], error)) {
    std::fprintf(stderr, "damclub-tool pdf: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

static Register reg("pdf", pdfMain, "pdf PRINTFILE OUT.pdf");

}  // namespace
}  // namespace dam::tool
