#include "dump_old.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "data/old_format.h"
#include "ui/console/cp437.h"

namespace dam::tool {
namespace {

std::string str(std::string_view cp437) {
  std::string out = "\"";
  for (char c : cp437ToUtf8(cp437)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}
template <std::size_t N>
std::string str(const PString<N>& s) {
  return str(s.str());
}
std::string real(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
std::string boolean(bool b) { return b ? "true" : "false"; }
std::string num(long v) { return std::to_string(v); }

// "name": value lines of one object at the given indent.
class Fields {
 public:
  explicit Fields(int indent)
      : pad(static_cast<std::size_t>(indent) + 2, ' '),
        end(static_cast<std::size_t>(indent), ' ') {}
  Fields& f(std::string_view name, const std::string& json) {
    body += (body.empty() ? "" : ",\n") + pad + "\"" + std::string(name) + "\": " + json;
    return *this;
  }
  std::string str() const { return "{\n" + body + "\n" + end + "}"; }

 private:
  std::string pad, end, body;
};

std::string list(const std::vector<std::string>& items, int indent = -1) {
  if (items.empty()) return "[]";
  std::string out = "[";
  const std::string pad =
      indent < 0 ? "" : "\n" + std::string(static_cast<std::size_t>(indent) + 4, ' ');
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + pad + items[i];
  if (indent >= 0) out += "\n" + std::string(static_cast<std::size_t>(indent) + 2, ' ');
  return out + "]";
}

std::string pairs(const Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL>& p, bool all) {
  std::vector<std::string> items;
  for (long i = 1; i <= MAXSPEL; ++i) {
    if (!all && p[i][1] == 0) break;
    items.push_back("[" + num(p[i][1]) + ", " + num(p[i][2]) + "]");
  }
  return list(items);
}

std::string header(const DAMHOOFD& a, bool all) {
  std::vector<std::string> titles;
  const long shown = all ? OUD_AANTAL_SUB : std::min<long>(a.AANTAL_VELDORANS, OUD_AANTAL_SUB);
  for (long k = 1; k <= shown; ++k) titles.push_back(str(a.NAAM_SUBKOMP[k]));
  return Fields(0)
      .f("kind", "\"old header\"")
      .f("AANTAL_VELDORANS", num(a.AANTAL_VELDORANS))
      .f("NAAM_VELDORAN", str(a.NAAM_VELDORAN))
      .f("NAAM_SUBKOMP", list(titles, 0))
      .f("WEDSTRIJDHOOFD", pairs(a.WEDSTRIJDHOOFD, all))
      .f("LSUB", num(a.LSUB))
      .str();
}

std::string player(const SPELERREC& s, long cells) {
  std::vector<std::string> res;
  for (long j = 1; j <= cells; ++j) res.push_back(num(s.RESULT[j]));
  return Fields(4)
      .f("NAAM", str(s.NAAM))
      .f("PLAATS", str(s.PLAATS))
      .f("KORT", str(s.KORT))
      .f("RESULT", list(res))
      .f("WEDSTR", num(s.WEDSTR))
      .f("GEW", num(s.GEW))
      .f("REM", num(s.REM))
      .f("VERL", num(s.VERL))
      .f("WEDSTRPNT", num(s.WEDSTRPNT))
      .f("SB", num(s.SB))
      .f("WP", num(s.WP))
      .f("KEIZERTOT", real(s.KEIZERTOT))
      .f("KEIZERPNT", num(s.KEIZERPNT))
      .f("VOR_PLAATS", num(s.VOR_PLAATS))
      .f("KLEURVERH", num(s.KLEURVERH))
      .f("BARRAGE", num(s.BARRAGE))
      .str();
}

std::string sub(const DAMKOMP& b, bool totals, bool all) {
  const long n = all ? MAXSPEL : std::min<long>(b.AANTAL_SPELERS, MAXSPEL);
  std::vector<std::string> players, keys, nrs;
  for (long p = 1; p <= n; ++p) players.push_back(player(b.SPELER[p], n));
  for (long i = 0; i <= MAXSPEL; ++i) keys.push_back(real(b.SORTGET[i]));
  for (long i = 0; i <= MAXSPEL; ++i) nrs.push_back(num(b.SORTNR[i]));
  return Fields(0)
      .f("kind", totals ? "\"old totals\"" : "\"old sub-competition\"")
      .f("SPELER", list(players, 0))
      .f("SOORTKOMP", num(b.SOORTKOMP))
      .f("KEIZERBASIS", num(b.KEIZERBASIS))
      .f("GESORTEERD", boolean(b.GESORTEERD))
      .f("KEIZERREKENFAKTOR", num(b.KEIZERREKENFAKTOR))
      .f("AANTAL_SPELERS", num(b.AANTAL_SPELERS))
      .f("SORTGET", list(keys))
      .f("SORTNR", list(nrs))
      .f("WEDSTRIJDSUB", pairs(b.WEDSTRIJDSUB, all))
      .f("DRUKPLAATS", boolean(b.DRUKPLAATS))
      .f("DRUKVORNOT", boolean(b.DRUKVORNOT))
      .f("AFRONDING", boolean(b.AFRONDING))
      .f("ONDRES", boolean(b.ONDRES))
      .str();
}

std::string lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

template <typename T, typename Show>
int show(const std::string& path, const std::vector<uint8_t>& bytes, const char* what,
         std::size_t size, Show shown) {
  if (bytes.size() != size) {
    std::fprintf(stderr, "damclub-tool dump: %s: %s holds %zu bytes, this one %zu\n", path.c_str(),
                 what, size, bytes.size());
    return 1;
  }
  auto r = std::make_unique<T>();
  decode(bytes, *r);
  std::printf("%s\n", shown(*r).c_str());
  return 0;
}

}  // namespace

bool dumpOldFormat(const std::string& path, const std::vector<uint8_t>& bytes, bool all,
                   int& status) {
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string ext = lower(base.substr(dot + 1));
  if (ext == "khf") {
    status = show<DAMHOOFD>(path, bytes, "an old header file", SIZE_DAMHOOFD,
                            [all](const DAMHOOFD& a) { return header(a, all); });
    return true;
  }
  const bool totals = ext == "kon";
  // NAME.N is an old sub-competition only by its size; a round file NAME@R.N never is.
  const bool oldSub = digits(ext) && bytes.size() == SIZE_DAMKOMP &&
                      base.substr(0, dot).find('@') == std::string::npos;
  if (!totals && !oldSub) return false;
  status =
      show<DAMKOMP>(path, bytes, totals ? "an old totals file" : "an old sub-competition",
                    SIZE_DAMKOMP, [all, totals](const DAMKOMP& b) { return sub(b, totals, all); });
  return true;
}

}  // namespace dam::tool
