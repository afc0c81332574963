// damclub-tool import COMPETITION SUBNR FILE.csv: adds the players of a spreadsheet (name,
// place, short code) at the end of a sub-competition of a competition in the current folder.
// The whole file is checked first: a bad row, or more players than the group can take, refuses
// it and nothing is written. Results are never touched. The competition must not be open in the
// program meanwhile.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "admin/players.h"
#include "base/cp437.h"
#include "base/utf8.h"
#include "commands.h"
#include "input_file.h"
#include "platform/os.h"
#include "store/store.h"

namespace dam::tool {
namespace {

constexpr const char* kUsage = "import COMPETITION SUBNR FILE.csv";
// A spreadsheet of players is small; anything much larger is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kNameLength = 20, kPlaceLength = 10, kCodeLength = 2;

// One record of the file: its fields as bytes and the line it starts on.
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// The field separator: of ";", "," and tab the one the header line holds most often outside
// quotes (a spreadsheet of one column has none: ",").
char separatorOf(const std::string& text) {
  int semicolons = 0, commas = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    semicolons += c == ';';
    commas += c == ',';
    tabs += c == '\t';
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas) return '\t';
  return ',';
}

// Splits the text into records: fields between separators, a field in double quotes may hold
// separators, line ends and doubled quotes. False with `error` set for a quote left open.
bool splitCsv(const std::string& text, char sep, std::vector<CsvRecord>& out, std::string& error) {
  CsvRecord rec{1, {""}};
  int line = 1;
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rec.fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        rec.fields.back() += c;
      }
      continue;
    }
    if (c == '"' && (rec.fields.back().find_first_not_of(' ') == std::string::npos) && !wasQuoted) {
      rec.fields.back().clear();
      quoted = wasQuoted = true;
    } else if (c == sep) {
      rec.fields.emplace_back();
      wasQuoted = false;
    } else if (c == '\n') {
      out.push_back(std::move(rec));
      rec = CsvRecord{++line, {""}};
      wasQuoted = false;
    } else if (c != '\r') {
      rec.fields.back() += c;
    }
  }
  if (quoted) {
    error = "line " + std::to_string(rec.line) + ": a quote is not closed";
    return false;
  }
  if (rec.fields.size() > 1 || !rec.fields.front().empty()) out.push_back(std::move(rec));
  return true;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Which field of the player a header names: 0 the name, 1 the place, 2 the code, -1 none.
int columnKind(const std::string& head) {
  const std::string h = lowered(trimmed(head));
  for (const char* n : {"naam", "name", "speler", "player"})
    if (h == n) return 0;
  for (const char* n : {"plaats", "woonplaats", "place", "town", "city"})
    if (h == n) return 1;
  for (const char* n : {"code", "kort", "afkorting", "short", "short code"})
    if (h == n) return 2;
  return -1;
}

// The text as code page 437 bytes: UTF-8 letters the code page lacks become their nearest letter
// there, as the name entry makes them. Nothing, with `bad` the character, when one has none.
std::optional<std::string> toCp437(const std::string& field, bool utf8, std::string& bad) {
  if (!utf8) return field;
  std::string out;
  std::string_view rest(field);
  while (!rest.empty()) {
    const Utf8Step step = decodeUtf8(rest);
    if (step.status != Utf8Step::Status::Ok) {
      bad = "broken UTF-8";
      return std::nullopt;
    }
    const std::optional<uint8_t> c = cp437Letter(step.cp);
    if (!c) {
      bad = std::string(rest.substr(0, step.used));
      return std::nullopt;
    }
    out += static_cast<char>(*c);
    rest.remove_prefix(step.used);
  }
  return out;
}

// The file is UTF-8 when it says so (a byte order mark) or when all of it decodes as UTF-8;
// otherwise its bytes are code page 437 as they stand.
bool isUtf8(std::string& text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.erase(0, 3);
    return true;
  }
  std::string_view rest(text);
  while (!rest.empty()) {
    const Utf8Step step = decodeUtf8(rest);
    if (step.status != Utf8Step::Status::Ok) return false;
    rest.remove_prefix(step.used);
  }
  return true;
}

struct NewPlayer {
  std::string NAAM, PLAATS, KORT;  // code page 437, trimmed, cut to their fields
};

// The players of the records after the header; false with the reasons in `errors` (each naming
// its line) when a row is bad. Cut names and places are told in `warnings`.
bool readPlayers(const std::vector<CsvRecord>& recs, bool utf8, std::vector<NewPlayer>& players,
                 std::vector<std::string>& errors, std::vector<std::string>& warnings) {
  if (recs.empty()) {
    errors.push_back("the file is empty: a header row names the columns (naam, plaats, code)");
    return false;
  }
  const CsvRecord& head = recs.front();
  int column[3] = {-1, -1, -1};
  for (std::size_t i = 0; i < head.fields.size(); ++i) {
    const int kind = columnKind(head.fields[i]);
    if (kind < 0) {
      if (!trimmed(head.fields[i]).empty())
        warnings.push_back("line " + std::to_string(head.line) + ": column '" +
                           trimmed(head.fields[i]) + "' is not read");
      continue;
    }
    if (column[kind] >= 0) {
      errors.push_back("line " + std::to_string(head.line) + ": two columns for the " +
                       (kind == 0   ? "name"
                        : kind == 1 ? "place"
                                    : "code"));
      continue;
    }
    column[kind] = static_cast<int>(i);
  }
  if (column[0] < 0)
    errors.push_back("line " + std::to_string(head.line) +
                     ": the header row names no column for the name (naam)");
  if (!errors.empty()) return false;

  for (std::size_t r = 1; r < recs.size(); ++r) {
    const CsvRecord& rec = recs[r];
    const std::string at = "line " + std::to_string(rec.line) + ": ";
    bool blank = true;
    for (const auto& f : rec.fields) blank = blank && trimmed(f).empty();
    if (blank) continue;
    if (rec.fields.size() > head.fields.size()) {
      errors.push_back(at + std::to_string(rec.fields.size()) + " fields, the header row has " +
                       std::to_string(head.fields.size()));
      continue;
    }
    std::string value[3];
    bool good = true;
    const char* what[3] = {"name", "place", "code"};
    for (int k = 0; k < 3; ++k) {
      if (column[k] < 0 || static_cast<std::size_t>(column[k]) >= rec.fields.size()) continue;
      const std::string text = trimmed(rec.fields[static_cast<std::size_t>(column[k])]);
      std::string bad;
      const std::optional<std::string> cp = toCp437(text, utf8, bad);
      if (!cp) {
        errors.push_back(at + "the " + what[k] + " '" + text + "' holds '" + bad +
                         "', which code page 437 cannot show");
        good = false;
        continue;
      }
      bool control = false;
      for (char c : *cp) control = control || static_cast<unsigned char>(c) < 32;
      if (control) {
        errors.push_back(at + "the " + what[k] + " holds a control character");
        good = false;
        continue;
      }
      value[k] = *cp;
    }
    if (!good) continue;
    if (value[0].empty()) {
      errors.push_back(at + "no name");
      continue;
    }
    if (value[2].size() > kCodeLength) {
      errors.push_back(at + "the code '" + cp437ToUtf8(value[2]) + "' is longer than " +
                       std::to_string(kCodeLength) + " characters");
      continue;
    }
    const std::size_t limits[2] = {kNameLength, kPlaceLength};
    for (int k = 0; k < 2; ++k)
      if (value[k].size() > limits[k]) {
        value[k].resize(limits[k]);
        warnings.push_back(at + "the " + what[k] + " is cut to " + std::to_string(limits[k]) +
                           " characters: '" + cp437ToUtf8(trimmed(value[k])) + "'");
        value[k] = trimmed(value[k]);
      }
    players.push_back({value[0], value[1], value[2]});
  }
  return errors.empty();
}

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "damclub-tool import: %s\n", message.c_str());
  return 1;
}

int importMain(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: damclub-tool %s\n", kUsage);
    return 2;
  }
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
  std::string text(bytes.begin(), bytes.end());
  const bool utf8 = isUtf8(text);
  std::vector<CsvRecord> recs;
  std::string error;
  if (!splitCsv(text, separatorOf(text), recs, error))
    return fail(csvName + ": " + error + "; nothing imported");
  std::vector<NewPlayer> players;
  std::vector<std::string> errors, warnings;
  const bool good = readPlayers(recs, utf8, players, errors, warnings);
  for (const auto& w : warnings)
    std::fprintf(stderr, "damclub-tool import: %s: %s\n", csvName.c_str(), w.c_str());
  if (!good) {
    for (const auto& e : errors)
      std::fprintf(stderr, "damclub-tool import: %s: %s\n", csvName.c_str(), e.c_str());
    return fail(csvName + ": refused, nothing imported");
  }
  if (players.empty()) return fail(csvName + ": no players in the file; nothing imported");

  platform::PosixOs os(".");
  const std::string headerFile = headerFileName(name, ".K60");
  if (!os.exists(headerFile)) return fail(headerFile + ": " + describe(StoreStatus::NotFound));
  // While the program has the competition open it would write its own copy over ours.
  const auto lock = os.lockFile(lockFileName(name));
  if (!lock) return fail(name + " is open in damclub: close it there first; nothing imported");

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

  for (const NewPlayer& np : players) {
    const int p = addPlayerAtEnd(b);
    SPELERREC60& s = b.SPELER[p];
    // Padded with blanks as the name entry's fields store them.
    s.NAAM = padded(np.NAAM, kNameLength);
    s.PLAATS = padded(np.PLAATS, kPlaceLength);
    s.KORT = padded(np.KORT, kCodeLength);
  }
  if (StoreStatus st = saveSub(os, *g); st != StoreStatus::Ok)
    return fail(subFile + ": " + describe(st) + "; nothing imported");
  std::printf("%zu players added to sub-competition %d of %s: %d players now\n", players.size(), k,
              name.c_str(), static_cast<int>(b.AANTAL_SPELERS));
  return 0;
}

static Register reg("import", importMain, kUsage);

}  // namespace
}  // namespace dam::tool
