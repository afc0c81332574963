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
#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "commands.h"
#include "dump_old.h"
#include "file_name.h"
#include "input_file.h"
#include "json_text.h"
#include "store/store.h"

namespace dam::tool {
namespace {

// Builds the JSON in one chain; only the sub-competition slots and the WEDSTRIJDHOOFD pairs depend
// on `all`, the other fields are shown either way.
std::string dumpHeader(const DAMHOOFD60& a, bool all) {
  std::vector<std::string> subs;
  for (long k = 1; k <= AANTAL_SUB; ++k) {
    const auto& s = a.SUBKOMP[k];
    // A slot is left out only when it is both out of use and unnamed, so a name left in an unused
    // slot still shows. Because slots can be skipped, each entry carries its own number: with
    // slots 1 and 3 filled the list holds nr 1 and nr 3, not 1 and 2.
    if (!all && !s.INGEBRUIK && s.NAAM.empty()) continue;
    subs.push_back("{\"nr\": " + std::to_string(k) + ", \"NAAM\": " + jsonString(s.NAAM) +
                   ", \"INGEBRUIK\": " + jsonBool(s.INGEBRUIK) + ", \"TELKOMP\": " +
                   jsonBool(s.TELKOMP) + ", \"TELVAN\": " + std::to_string(s.TELVAN) +
                   ", \"TELTOT\": " + std::to_string(s.TELTOT) + "}");
  }
  return JsonObject()
      .f("kind", "\"header\"")
      .f("AANTAL_VELDORANS", a.AANTAL_VELDORANS)
      .f("NAAM_VELDORAN", jsonString(a.NAAM_VELDORAN))
      .f("SUBKOMP", jsonArray(subs, true))
      .f("WEDSTRIJDHOOFD", jsonPairs(a.WEDSTRIJDHOOFD, all))
      .f("LSUB", a.LSUB)
      .str();
}

// `cells` is the number of RESULT columns to print, counted from 1. dumpSub passes the same number
// it uses for the players, so the printed results form a square: 12 players give 12 rows of 12
// cells. It must not exceed MAXSPEL, which dumpSub sees to.
std::string dumpPlayer(const SPELERREC60& s, long cells) {
  std::vector<std::string> res;
  for (long j = 1; j <= cells; ++j) res.push_back(std::to_string(s.RESULT[j]));
  return JsonObject(4)
      .f("NAAM", jsonString(s.NAAM))
      .f("PLAATS", jsonString(s.PLAATS))
      .f("KORT", jsonString(s.KORT))
      .f("RESULT", jsonArray(res, false))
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
  // The stored count is capped before use, because it indexes both SPELER and each player's
  // RESULT; a larger number in the file would otherwise read past the arrays. AANTAL_SPELERS
  // itself is printed further down as it was stored.
  const long n = all ? MAXSPEL : (b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL);
  std::vector<std::string> players, keys, nrs, table;
  for (long p = 1; p <= n; ++p) players.push_back(dumpPlayer(b.SPELER[p], n));
  // The two sort arrays start at index 0, unlike the players, and are printed in full whatever
  // `all` says, so position i in the JSON is index i of the array.
  for (long i = 0; i <= MAXSPEL; ++i) keys.push_back(jsonReal(b.SORTGET[i]));
  for (long i = 0; i <= MAXSPEL; ++i) nrs.push_back(std::to_string(b.SORTNR[i]));
  // The object is kept in a variable instead of returned from one chain, so that TABEL can be put
  // in conditionally and still come before TABELTELLER.
  JsonObject o;
  o.f("kind", "\"sub-competition\"")
      .f("SPELER", jsonArray(players, true))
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
      .f("SORTGET", jsonArray(keys, false))
      .f("SORTNR", jsonArray(nrs, false))
      .f("WEDSTRIJDSUB", jsonPairs(b.WEDSTRIJDSUB, all))
      .f("DRUKPLAATS", jsonBool(b.DRUKPLAATS))
      .f("DRUKVORNOT", jsonBool(b.DRUKVORNOT))
      .f("AFRONDING", jsonBool(b.AFRONDING))
      .f("ONDRES", jsonBool(b.ONDRES));
  // TABEL has DUBMAXSPEL rows and is printed only on request; without `all` the key is missing
  // altogether, not an empty array.
  if (all) {
    for (long k = 1; k <= DUBMAXSPEL; ++k) {
      const auto& t = b.TABEL[k];
      table.push_back("{\"WIT\": " + jsonString(t.WIT) + ", \"ZWART\": " + jsonString(t.ZWART) +
                      ", \"RES\": " + std::to_string(t.RES) + "}");
    }
    o.f("TABEL", jsonArray(table, true));
  }
  o.f("TABELTELLER", b.TABELTELLER);
  return o.str();
}

// Only the empty tail of each list is cut. Empty entries in between stay, because an entry is
// known by its position: names in slots 1 and 3 alone give three items, the second an empty
// string.
std::string dumpExport(const WEDSTRIJDREC& c, bool all) {
  auto names = [all](const Arr<PString<20>, 1, 255>& list) {
    // NAAM and KLUB are cut separately, so the two arrays can differ in length. A list with
    // nothing filled in runs down to 0 and gives an empty array.
    long last = 255;
    if (!all)
      while (last > 0 && list[last].empty()) --last;
    std::vector<std::string> items;
    for (long i = 1; i <= last; ++i) items.push_back(jsonString(list[i]));
    return jsonArray(items, true);
  };
  // A game slot counts as empty only when both numbers and the result are 0; one value other than
  // 0 keeps it and all slots before it.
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
  return JsonObject()
      .f("kind", "\"export\"")
      .f("NAAM", names(c.NAAM))
      .f("KLUB", names(c.KLUB))
      .f("WEDSTRIJD", jsonArray(games, true))
      .str();
}

// A round has no record type to decode: its bytes are taken two by two, so 5 7 2 9 becomes [5, 7],
// [2, 9]. The i + 1 test keeps the second index inside the data; dumpMain has refused odd sizes
// before this runs.
std::string dumpRound(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    items.push_back("[" + std::to_string(bytes[i]) + ", " + std::to_string(bytes[i + 1]) + "]");
  return JsonObject().f("kind", "\"round\"").f("pairs", jsonArray(items, false)).str();
}

enum class Kind { Header, Sub, Round, Export, Unknown };

// Judges by the name alone; sizes are checked later by dumpRecord or dumpMain. The extension comes
// in lower case, so NAME.K60 and name.k60 are the same kind.
Kind kindOf(const std::string& path) {
  const auto name = splitFileName(path);
  if (!name) return Kind::Unknown;
  const std::string& ext = name->ext;
  const std::string& stem = name->stem;
  if (ext == "k60") return Kind::Header;
  if (ext == "wds") return Kind::Export;
  if (allDigits(ext)) {
    const auto at = stem.rfind('@');
    if (at != std::string::npos && at > 0 && allDigits(stem.substr(at + 1))) return Kind::Round;
    return Kind::Sub;
  }
  return Kind::Unknown;
}

// The shared path for the fixed-size kinds: check the size, decode, then print through `show`. T
// is named at the call and must match the record that `show` takes. Nothing goes to standard
// output until decoding has succeeded, so a refused file leaves no partial JSON there.
template <typename T>
int dumpRecord(const std::string& path, const std::vector<uint8_t>& bytes, const char* what,
               bool all, std::string (*show)(const T&, bool)) {
  if (bytes.size() != recordSize<T>) {
    std::fprintf(stderr, "damclub-tool dump: %s: a %s file holds %zu bytes, this one %zu\n",
                 path.c_str(), what, recordSize<T>, bytes.size());
    return 1;
  }
  // The record is held on the heap, as these types carry large fixed arrays.
  auto r = std::make_unique<T>();
  // The plausibility rule of the program: what it would refuse to load is not shown either.
  if (const StoreStatus st = decodeRecord(bytes, *r); st != StoreStatus::Ok) {
    std::fprintf(stderr, "damclub-tool dump: %s: %s\n", path.c_str(), describe(st));
    return 1;
  }
  std::printf("%s\n", show(*r, all).c_str());
  return 0;
}

// Returns 2 for a wrong command line and 1 for a file that cannot be shown. --all may stand before
// or after the file name.
int dumpMain(const std::vector<std::string>& args) {
  std::string path;
  bool all = false;
  for (const auto& a : args) {
    if (a == "--all") {
      all = true;
    } else if (path.empty()) {
      path = a;
    } else {
      // A second file name clears the first, so the check after the loop prints the usage instead
      // of dumping one of the two.
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: damclub-tool dump FILE [--all]\n");
    return 2;
  }
  // The largest record kind is the rating export; no file it shows is larger.
  std::vector<uint8_t> bytes;
  if (!readInputFile("dump", path, SIZE_WEDSTRIJDREC, bytes)) return 1;
  // The files of the previous format (dump_old.cpp).
  if (int status = 0; dumpOldFormat(path, bytes, all, status)) return status;
  // Reached only when dumpOldFormat declined the file. The order matters: a NAME.N of 5767 bytes
  // is also Kind::Sub by its name, and would be refused here for its size.
  switch (kindOf(path)) {
    case Kind::Header:
      return dumpRecord<DAMHOOFD60>(path, bytes, "header", all, dumpHeader);
    case Kind::Sub:
      return dumpRecord<DAMKOMP60>(path, bytes, "sub-competition", all, dumpSub);
    case Kind::Export:
      return dumpRecord<WEDSTRIJDREC>(path, bytes, "rating export", all, dumpExport);
    case Kind::Round:
      // Rounds have no single right size, so evenness is the test here; an empty file passes and
      // gives an empty list of pairs.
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
