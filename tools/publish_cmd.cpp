// damclub-tool publish [--lang XX] [--names full|initials|codes] COMPETITION [SUBNR...] OUTDIR:
// the standings, cross tables and stored
// rounds of a competition in the current folder as web pages, JSON and CSV files in OUTDIR.
// Only the files of OUTDIR are written; the competition files are read and left as they are.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "core/settings_file.h"
#include "platform/os.h"
#include "publish/publish.h"
#include "texts/texts.h"

namespace dam::tool {
namespace {

constexpr const char* kUsage =
    "publish [--lang XX] [--names full|initials|codes] COMPETITION [SUBNR...] OUTDIR";

int publishMain(const std::vector<std::string>& given) {
  std::vector<std::string> args = given;
  std::string language, error;
  PublishOptions options;
  if (!takePublishOptions(args, language, options.names, error)) {
    std::fprintf(stderr, "damclub-tool publish: %s\n", error.c_str());
    return 2;
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: damclub-tool %s\n", kUsage);
    return 2;
  }
  std::vector<int> subnrs;
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    const std::string& a = args[i];
    int v = 0;
    auto r = std::from_chars(a.data(), a.data() + a.size(), v);
    if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size() || v < 1 ||
        v > AANTAL_SUB) {
      std::fprintf(stderr, "damclub-tool publish: '%s' is not a sub-competition number 1..%d\n",
                   a.c_str(), AANTAL_SUB);
      return 2;
    }
    subnrs.push_back(v);
  }
  platform::PosixOs os(".");
  PublishInput in;
  const bool loaded = loadForPublishing(os, args.front(), subnrs, in, error);
  for (const auto& w : in.warnings) std::fprintf(stderr, "damclub-tool publish: %s\n", w.c_str());
  if (!loaded) {
    std::fprintf(stderr, "damclub-tool publish: %s\n", error.c_str());
    return 1;
  }
  Texts VT;
  if (!loadPublishTexts(os, language, VT, options.lang, error)) {
    std::fprintf(stderr, "damclub-tool publish: %s\n", error.c_str());
    return 1;
  }
  // The settings file of the folder decides, as in the program, whether Swiss standings show
  // the player numbers.
  in.loting = readSettingsFile(os, VT).LOTING;
  const auto files = publishFiles(in, VT, os.now(), options);
  if (!writePublished(args.back(), files, error)) {
    std::fprintf(stderr, "damclub-tool publish: %s\n", error.c_str());
    return 1;
  }
  // The folder as given, once with its separator: "out" and "out/" both list out/index.html.
  std::string dir = args.back();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir != "/") dir += '/';
  for (const auto& f : files) std::printf("%s%s\n", dir.c_str(), f.name.c_str());
  // The pages are written, but without the files named on standard error.
  return in.warnings.empty() ? 0 : 1;
}

static Register reg("publish", publishMain, kUsage);

}  // namespace
}  // namespace dam::tool
