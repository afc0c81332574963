// damclub-tool import COMPETITION SUBNR FILE.csv: adds the players of a spreadsheet (name or its
// parts, place, short code; see import_sheet.h) at the end of a sub-competition of a competition
// in the current folder. The whole file is checked first: a bad row, or more players than the
// group can take, refuses it and nothing is written. Results are never touched. The competition
// must not be open in the program meanwhile.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/players.h"
#include "commands.h"
#include "publish_after.h"
#include "import_sheet.h"
#include "input_file.h"
#include "platform/os.h"
#include "store/store.h"

namespace dam::tool {
namespace {

constexpr const char* kUsage =
    "import [--encoding NAME] [--name-order last-first|first-last] COMPETITION SUBNR FILE.csv";
// A spreadsheet of players is small; anything much larger is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kNameLength = 20, kPlaceLength = 10, kCodeLength = 2;

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "damclub-tool import: %s\n", message.c_str());
  return 1;
}

int usage() {
  std::fprintf(stderr, "usage: damclub-tool %s\n", kUsage);
  return 2;
}

int importMain(const std::vector<std::string>& all) {
  // The options, before or among the arguments: "--encoding NAME" or "--encoding=NAME".
  std::string encoding;
  NameOrder order = NameOrder::LastFirst;
  std::vector<std::string> args;
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string opt = all[i], value;
    if (!opt.starts_with("--")) {
      args.push_back(opt);
      continue;
    }
    if (const auto eq = opt.find('='); eq != std::string::npos) {
      value = opt.substr(eq + 1);
      opt.resize(eq);
    } else if (i + 1 < all.size()) {
      value = all[++i];
    } else {
      return usage();
    }
    if (opt == "--encoding") {
      encoding = encodingFor(value);
      if (encoding.empty()) {
        std::fprintf(stderr,
                     "damclub-tool import: no encoding '%s' (utf-8, utf-16, windows-1252, cp850, "
                     "cp437, or another that iconv -l lists)\n",
                     value.c_str());
        return 2;
      }
    } else if (opt == "--name-order" && (value == "last-first" || value == "first-last")) {
      order = value == "last-first" ? NameOrder::LastFirst : NameOrder::FirstLast;
    } else {
      return usage();
    }
  }
  if (args.size() != 3) return usage();
  int k = 0;
  const std::string& nr = args[1];
  const auto parsed = std::from_chars(nr.data(), nr.data() + nr.size(), k);
  if (nr.empty() || parsed.ec != std::errc() || parsed.ptr != nr.data() + nr.size() || k < 1 ||
      k > AANTAL_SUB) {
    std::fprintf(stderr, "damclub-tool import: '%s' is not a sub-competition number 1..%d\n",
                 nr.c_str(), AANTAL_SUB);
    return 2;
  }
  // The competition by its name or by its header file's name.
  std::string name = args[0];
  if (name.size() > 4 && lowered(name.substr(name.size() - 4)) == ".k60")
    name.resize(name.size() - 4);
  if (name.size() > 8 || !storableName(name))
    return fail("'" + args[0] + "' is not a competition name");
  const std::string csvName = args[2];

  // The whole file is read and checked before the competition is.
  std::vector<uint8_t> bytes;
  if (!readInputFile("import", csvName, kMaxFileSize, bytes)) return 1;
  const Sheet sheet = readSheet(std::string(bytes.begin(), bytes.end()), encoding, order);
  if (!sheet.encoding.empty()) {
    const std::string sep =
        sheet.separator == '\t' ? "tabs" : "'" + std::string(1, sheet.separator) + "'";
    std::printf("%s: %s, fields separated by %s\n", csvName.c_str(), sheet.encoding.c_str(),
                sep.c_str());
    std::fflush(stdout);  // before the notes on standard error
  }
  for (const auto& w : sheet.warnings)
    std::fprintf(stderr, "damclub-tool import: %s: %s\n", csvName.c_str(), w.c_str());
  if (!sheet.errors.empty()) {
    for (const auto& e : sheet.errors)
      std::fprintf(stderr, "damclub-tool import: %s: %s\n", csvName.c_str(), e.c_str());
    return fail(csvName + ": refused, nothing imported");
  }
  const std::vector<SheetPlayer>& players = sheet.players;
  if (players.empty()) return fail(csvName + ": no players in the file; nothing imported");

  platform::PosixOs os(".");
  // Before anything of it is read: while the program (or another command) has the competition,
  // it would write its own copy over ours.
  const CompetitionLock lock = lockCompetition(os, name);
  if (!lock.held) return fail(describeRefusal(name, lock.refusal) + "; nothing imported");
  const std::string headerFile = headerFileName(name, ".K60");
  if (!os.exists(headerFile)) return fail(headerFile + ": " + describe(StoreStatus::NotFound));

  auto g = std::make_unique<Globals>();
  if (StoreStatus st = openHeader(os, *g, headerFile); st != StoreStatus::Ok)
    return fail(headerFile + ": " + describe(st));
  if (!g->A.SUBKOMP[k].INGEBRUIK)
    return fail("sub-competition " + std::to_string(k) + " of " + name + " is not in use");
  const std::string subFile = subFileName(g->A.NAAM_VELDORAN.str(), k);
  if (StoreStatus st = loadSub(os, *g, k); st != StoreStatus::Ok)
    return fail(subFile + ": " + describe(st));
  DAMKOMP60& b = g->B;
  const int before = b.AANTAL_SPELERS;
  if (before + static_cast<int>(players.size()) > MAXSPEL)
    return fail(csvName + ": sub-competition " + std::to_string(k) + " has " +
                std::to_string(before) + " players, " + std::to_string(players.size()) +
                " more would pass " + std::to_string(MAXSPEL) + "; nothing imported");

  for (const SheetPlayer& np : players) {
    const int p = addPlayerAtEnd(b);
    SPELERREC60& s = b.SPELER[p];
    // Padded with blanks as the name entry's fields store them.
    s.NAAM = padded(np.NAAM, kNameLength);
    s.PLAATS = padded(np.PLAATS, kPlaceLength);
    s.KORT = padded(np.KORT, kCodeLength);
  }
  if (StoreStatus st = saveSub(os, *g); st != StoreStatus::Ok)
    return fail(subFile + ": " + describe(st) + "; nothing imported");
  std::printf("%zu player%s added to sub-competition %d of %s: %d players now\n", players.size(),
              players.size() == 1 ? "" : "s", k, name.c_str(), static_cast<int>(b.AANTAL_SPELERS));
  publishAfterSave(os, "import", g->A.NAAM_VELDORAN.str());
  return 0;
}

static Register reg("import", importMain, kUsage);

}  // namespace
}  // namespace dam::tool
