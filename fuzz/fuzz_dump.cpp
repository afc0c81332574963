// damclub-tool dump on any file: the command itself, as people run it, on a file named by the
// input's first byte (dump_input.h) in a folder of this process's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "dump_input.h"

namespace {

std::string folder() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-dump-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The JSON the tool prints is of no interest; the sanitizers report on standard error.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string path = folder() + "/" + dam::fuzz::dumpName(data[0]);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  std::vector<std::string> args{path};
  if (data[0] & dam::fuzz::kDumpAll) args.push_back("--all");
  const int status = dam::tool::commands().at("dump").run(args);
  if (status != 0 && status != 1) std::abort();  // a file is shown or refused, nothing else
  std::filesystem::remove(path);
  return 0;
}
