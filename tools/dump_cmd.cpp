// damclub-tool dump FILE [--all]: a competition file as JSON, the fields under their stored
// names and the text as Unicode. The kind of file is told by its name and size:
//   NAME.K60 (2586 bytes)           header
//   NAME.N (N a number, 10981 bytes) sub-competition
//   NAME@R.N (even size)            round
//   NAME.wds (16710 bytes)          rating export
//   NAME.khf, NAME.KON, and NAME.N of 5767 bytes: the previous format (dump_old.cpp)
// Without --all only the slots in use are shown (players 1..AANTAL_SPELERS, pairs up to the
// first white number 0, export entries up to the last filled one); with it every slot and TABEL.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "data/codec.h"
#include "dump_old.h"
#include "ui/console/cp437.h"

namespace dam::tool {
namespace {

std::string jsonString(std::string_view cp437) {
  std::string out = "\"";
  for (char c : cp437ToUtf8(cp437)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
template <std::size_t N>
std::string jsonString(const PString<N>& s) {
  return jsonString(s.str());
}
std::string jsonReal(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
std::string jsonBool(bool b) { return b ? "true" : "false"; }

// Builds one JSON object: fields in order, each on a line of its own at the given indent.
class Obj {
 public:
  explicit Obj(int indent = 0) : pad(static_cast<std::size_t>(indent), ' ') {}
  Obj& f(std::string_view name, const std::string& json) {
    body += (body.empty() ? "" : ",\n") + pad + "  \"" + std::string(name) + "\": " + json;
    return *this;
  }
  Obj& f(std::string_view name, long v) { return f(name, std::to_string(v)); }
  std::string str() const { return "{\n" + body + "\n" + pad + "}"; }

 private:
  std::string pad;
  std::string body;
};

// A JSON array of already formatted items; `multiline` puts each on its own line.
std::string array(const std::vector<std::string>& items, bool multiline, int indent = 0) {
  if (items.empty()) return "[]";
  const std::string pad(static_cast<std::size_t>(indent) + 4, ' ');
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    if (multiline) out += "\n" + pad;
    out += items[i];
  }
  if (multiline) out += "\n" + std::string(static_cast<std::size_t>(indent) + 2, ' ');
  return out + "]";
}

template <long Lo, long Hi>
std::string pairs(const Arr<Arr<uint8_t, 1, 2>, Lo, Hi>& list, bool all) {
  std::vector<std::string> items;
  for (long i = Lo; i <= Hi; ++i) {
    if (!all && list[i][1] == 0) break;
    items.push_back("[" + std::to_string(list[i][1]) + ", " + std::to_string(list[i][2]) + "]");
  }
  return array(items, false);
}

std::string dumpHeader(const DAMHOOFD60& a, bool all) {
  std::vector<std::string> subs;
  for (long k = 1; k <= AANTAL_SUB; ++k) {
    const auto& s = a.SUBKOMP[k];
    if (!all && !s.INGEBRUIK && s.NAAM.empty()) continue;
    subs.push_back("{\"nr\": " + std::to_string(k) + ", \"NAAM\": " + jsonString(s.NAAM) +
                   ", \"INGEBRUIK\": " + jsonBool(s.INGEBRUIK) + ", \"TELKOMP\": " +
                   jsonBool(s.TELKOMP) + ", \"TELVAN\": " + std::to_string(s.TELVAN) +
                   ", \"TELTOT\": " + std::to_string(s.TELTOT) + "}");
  }
  return Obj()
      .f("kind", "\"header\"")
      .f("AANTAL_VELDORANS", a.AANTAL_VELDORANS)
      .f("NAAM_VELDORAN", jsonString(a.NAAM_VELDORAN))
      .f("SUBKOMP", array(subs, true))
      .f("WEDSTRIJDHOOFD", pairs(a.WEDSTRIJDHOOFD, all))
      .f("LSUB", a.LSUB)
      .str();
}

std::string dumpPlayer(const SPELERREC60& s, long cells) {
  std::vector<std::string> res;
  for (long j = 1; j <= cells; ++j) res.push_back(std::to_string(s.RESULT[j]));
  return Obj(4)
      .f("NAAM", jsonString(s.NAAM))
      .f("PLAATS", jsonString(s.PLAATS))
      .f("KORT", jsonString(s.KORT))
      .f("RESULT", array(res, false))
      .f("WEDSTR", s.WEDSTR)
      .f("GEW", s.GEW)
      .f("REM", s.REM)
      .f("VERL", s.VERL)
      .f("WEDSTRPNT", s.WEDSTRPNT)
      .f("SB", s.SB)
      .f("WP", s.WP)
      .f("KEIZERTOT", jsonReal(s.KEIZERTOT))
      .f("KEIZERPNT", s.KEIZERPNT)
      .f("VOR_PLAATS", s.VOR_PLAATS)
      .f("KLEURVERH", s.KLEURVERH)
      .f("BARRAGE", s.BARRAGE)
      .f("MOYENNE", jsonReal(s.MOYENNE))
      .f("TEGMOYENNE", jsonReal(s.TEGMOYENNE))
      .f("RESERVE", jsonReal(s.RESERVE))
      .str();
}

std::string dumpSub(const DAMKOMP60& b, bool all) {
  const long n = all ? MAXSPEL : (b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL);
  std::vector<std::string> players, keys, nrs, table;
  for (long p = 1; p <= n; ++p) players.push_back(dumpPlayer(b.SPELER[p], n));
  for (long i = 0; i <= MAXSPEL; ++i) keys.push_back(jsonReal(b.SORTGET[i]));
  for (long i = 0; i <= MAXSPEL; ++i) nrs.push_back(std::to_string(b.SORTNR[i]));
  Obj o;
  o.f("kind", "\"sub-competition\"")
      .f("SPELER", array(players, true))
      .f("GESORTEERD", jsonBool(b.GESORTEERD))
      .f("SOORTKOMP", b.SOORTKOMP)
      .f("MINWED", b.MINWED)
      .f("PUNTWINST", b.PUNTWINST)
      .f("PUNTREMISE", b.PUNTREMISE)
      .f("PUNTVERLIES", b.PUNTVERLIES)
      .f("KEIZERBASIS", b.KEIZERBASIS)
      .f("KEIZERREKENFAKTOR", b.KEIZERREKENFAKTOR)
      .f("KEIZERDAAL", b.KEIZERDAAL)
      .f("KEIZERWRDWINST", b.KEIZERWRDWINST)
      .f("KEIZERWRDREMISE", b.KEIZERWRDREMISE)
      .f("KEIZERWRDVERLIES", b.KEIZERWRDVERLIES)
      .f("KEIZERWRDNIETSPEEL", b.KEIZERWRDNIETSPEEL)
      .f("MOYWRDEIGEN", b.MOYWRDEIGEN)
      .f("MOYWRDTEG", b.MOYWRDTEG)
      .f("MOYTEGWEGEN", jsonBool(b.MOYTEGWEGEN))
      .f("AANTAL_SPELERS", b.AANTAL_SPELERS)
      .f("SORTGET", array(keys, false))
      .f("SORTNR", array(nrs, false))
      .f("WEDSTRIJDSUB", pairs(b.WEDSTRIJDSUB, all))
      .f("DRUKPLAATS", jsonBool(b.DRUKPLAATS))
      .f("DRUKVORNOT", jsonBool(b.DRUKVORNOT))
      .f("AFRONDING", jsonBool(b.AFRONDING))
      .f("ONDRES", jsonBool(b.ONDRES));
  if (all) {
    for (long k = 1; k <= DUBMAXSPEL; ++k) {
      const auto& t = b.TABEL[k];
      table.push_back("{\"WIT\": " + jsonString(t.WIT) + ", \"ZWART\": " + jsonString(t.ZWART) +
                      ", \"RES\": " + std::to_string(t.RES) + "}");
    }
    o.f("TABEL", array(table, true));
  }
  o.f("TABELTELLER", b.TABELTELLER);
  return o.str();
}

std::string dumpExport(const WEDSTRIJDREC& c, bool all) {
  auto names = [all](const Arr<PString<20>, 1, 255>& list) {
    long last = 255;
    if (!all)
      while (last > 0 && list[last].empty()) --last;
    std::vector<std::string> items;
    for (long i = 1; i <= last; ++i) items.push_back(jsonString(list[i]));
    return array(items, true);
  };
  long last = 2000;
  if (!all)
    while (last > 0 && c.WEDSTRIJD[last].WITNR == 0 && c.WEDSTRIJD[last].ZWARTNR == 0 &&
           c.WEDSTRIJD[last].RES == 0)
      --last;
  std::vector<std::string> games;
  for (long k = 1; k <= last; ++k) {
    const auto& u = c.WEDSTRIJD[k];
    games.push_back("[" + std::to_string(u.WITNR) + ", " + std::to_string(u.ZWARTNR) + ", " +
                    std::to_string(u.RES) + "]");
  }
  return Obj()
      .f("kind", "\"export\"")
      .f("NAAM", names(c.NAAM))
      .f("KLUB", names(c.KLUB))
      .f("WEDSTRIJD", array(games, true))
      .str();
}

std::string dumpRound(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    items.push_back("[" + std::to_string(bytes[i]) + ", " + std::to_string(bytes[i + 1]) + "]");
  return Obj().f("kind", "\"round\"").f("pairs", array(items, false)).str();
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string lower(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

enum class Kind { Header, Sub, Round, Export, Unknown };

Kind kindOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return Kind::Unknown;
  const std::string ext = lower(base.substr(dot + 1));
  const std::string stem = base.substr(0, dot);
  if (ext == "k60") return Kind::Header;
  if (ext == "wds") return Kind::Export;
  if (allDigits(ext)) {
    const auto at = stem.rfind('@');
    if (at != std::string::npos && at > 0 && allDigits(stem.substr(at + 1))) return Kind::Round;
    return Kind::Sub;
  }
  return Kind::Unknown;
}

template <typename T>
int dumpRecord(const std::string& path, const std::vector<uint8_t>& bytes, const char* what,
               bool all, std::string (*show)(const T&, bool)) {
  if (bytes.size() != recordSize<T>) {
    std::fprintf(stderr, "damclub-tool dump: %s: a %s file holds %zu bytes, this one %zu\n",
                 path.c_str(), what, recordSize<T>, bytes.size());
    return 1;
  }
  auto r = std::make_unique<T>();
  decode(bytes, *r);
  std::printf("%s\n", show(*r, all).c_str());
  return 0;
}

int dumpMain(const std::vector<std::string>& args) {
  std::string path;
  bool all = false;
  for (const auto& a : args) {
    if (a == "--all") {
      all = true;
    } else if (path.empty()) {
      path = a;
    } else {
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: damclub-tool dump FILE [--all]\n");
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "damclub-tool dump: %s: cannot open\n", path.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // The files of the previous format (dump_old.cpp).
  if (int status = 0; dumpOldFormat(path, bytes, all, status)) return status;
  switch (kindOf(path)) {
    case Kind::Header:
      return dumpRecord<DAMHOOFD60>(path, bytes, "header", all, dumpHeader);
    case Kind::Sub:
      return dumpRecord<DAMKOMP60>(path, bytes, "sub-competition", all, dumpSub);
    case Kind::Export:
      return dumpRecord<WEDSTRIJDREC>(path, bytes, "rating export", all, dumpExport);
    case Kind::Round:
      if (bytes.size() % 2 != 0) {
        std::fprintf(stderr, "damclub-tool dump: %s: a round file has an even size, this one %zu\n",
                     path.c_str(), bytes.size());
        return 1;
      }
      std::printf("%s\n", dumpRound(bytes).c_str());
      return 0;
    case Kind::Unknown:
      break;
  }
  std::fprintf(stderr, "damclub-tool dump: %s: unknown file kind\n", path.c_str());
  return 1;
}

static Register reg("dump", dumpMain, "dump FILE [--all]");

}  // namespace
}  // namespace dam::tool
