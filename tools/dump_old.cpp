/*
 * Recognises files of the previous format and prints them as JSON. dumpOldFormat picks the kind
 * from the name, and for NAME.N from the size too, then hands the bytes to show, which checks the
 * size, decodes the record and calls the matching formatter. The formatters only build text; show
 * does the printing and gives the exit status, which travels back through `status`.
 */
#include "dump_old.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "file_name.h"
#include "json_text.h"
#include "store/store.h"

namespace dam::tool {
namespace {

std::string num(long v) { return std::to_string(v); }

std::string header(const DAMHOOFD& a, bool all) {
  std::vector<std::string> titles;
  // This format has no in-use flag per title, so the stored count decides how many are shown,
  // empty ones included. It is capped at OUD_AANTAL_SUB to stay inside NAAM_SUBKOMP.
  const long shown = all ? OUD_AANTAL_SUB : std::min<long>(a.AANTAL_VELDORANS, OUD_AANTAL_SUB);
  for (long k = 1; k <= shown; ++k) titles.push_back(jsonString(a.NAAM_SUBKOMP[k]));
  return JsonObject(0)
      .f("kind", "\"old header\"")
      .f("AANTAL_VELDORANS", num(a.AANTAL_VELDORANS))
      .f("NAAM_VELDORAN", jsonString(a.NAAM_VELDORAN))
      .f("NAAM_SUBKOMP", jsonArray(titles, true, 0))
      .f("WEDSTRIJDHOOFD", jsonPairs(a.WEDSTRIJDHOOFD, all))
      .f("LSUB", num(a.LSUB))
      .str();
}

// As in the current format, `cells` limits RESULT to the columns of the players shown, and must
// not pass MAXSPEL.
std::string player(const SPELERREC& s, long cells) {
  std::vector<std::string> res;
  for (long j = 1; j <= cells; ++j) res.push_back(num(s.RESULT[j]));
  return JsonObject(4)
      .f("NAAM", jsonString(s.NAAM))
      .f("PLAATS", jsonString(s.PLAATS))
      .f("KORT", jsonString(s.KORT))
      .f("RESULT", jsonArray(res, false))
      .f("WEDSTR", num(s.WEDSTR))
      .f("GEW", num(s.GEW))
      .f("REM", num(s.REM))
      .f("VERL", num(s.VERL))
      .f("WEDSTRPNT", num(s.WEDSTRPNT))
      .f("SB", num(s.SB))
      .f("WP", num(s.WP))
      .f("KEIZERTOT", jsonReal(s.KEIZERTOT))
      .f("KEIZERPNT", num(s.KEIZERPNT))
      .f("VOR_PLAATS", num(s.VOR_PLAATS))
      .f("KLEURVERH", num(s.KLEURVERH))
      .f("BARRAGE", num(s.BARRAGE))
      .str();
}

// Sub-competitions and totals share one record layout; `totals` changes nothing but the "kind"
// label.
std::string sub(const DAMKOMP& b, bool totals, bool all) {
  const long n = all ? MAXSPEL : std::min<long>(b.AANTAL_SPELERS, MAXSPEL);
  std::vector<std::string> players, keys, nrs;
  for (long p = 1; p <= n; ++p) players.push_back(player(b.SPELER[p], n));
  for (long i = 0; i <= MAXSPEL; ++i) keys.push_back(jsonReal(b.SORTGET[i]));
  for (long i = 0; i <= MAXSPEL; ++i) nrs.push_back(num(b.SORTNR[i]));
  return JsonObject(0)
      .f("kind", totals ? "\"old totals\"" : "\"old sub-competition\"")
      .f("SPELER", jsonArray(players, true, 0))
      .f("SOORTKOMP", num(b.SOORTKOMP))
      .f("KEIZERBASIS", num(b.KEIZERBASIS))
      .f("GESORTEERD", jsonBool(b.GESORTEERD))
      .f("KEIZERREKENFAKTOR", num(b.KEIZERREKENFAKTOR))
      .f("AANTAL_SPELERS", num(b.AANTAL_SPELERS))
      .f("SORTGET", jsonArray(keys, false))
      .f("SORTNR", jsonArray(nrs, false))
      .f("WEDSTRIJDSUB", jsonPairs(b.WEDSTRIJDSUB, all))
      .f("DRUKPLAATS", jsonBool(b.DRUKPLAATS))
      .f("DRUKVORNOT", jsonBool(b.DRUKVORNOT))
      .f("AFRONDING", jsonBool(b.AFRONDING))
      .f("ONDRES", jsonBool(b.ONDRES))
      .str();
}

// `shown` takes only the record, so the callers' lambdas capture `all` and `totals` for it. The
// size is compared first, which lets the message give both numbers.
template <typename T, typename Show>
int show(const std::string& path, const std::vector<uint8_t>& bytes, const char* what,
         std::size_t size, Show shown) {
  if (bytes.size() != size) {
    std::fprintf(stderr, "damclub-tool dump: %s: %s holds %zu bytes, this one %zu\n", path.c_str(),
                 what, size, bytes.size());
    return 1;
  }
  auto r = std::make_unique<T>();
  if (const StoreStatus st = decodeRecord(bytes, *r); st != StoreStatus::Ok) {
    std::fprintf(stderr, "damclub-tool dump: %s: %s\n", path.c_str(), describe(st));
    return 1;
  }
  std::printf("%s\n", shown(*r).c_str());
  return 0;
}

}  // namespace

// On false, `status` is left untouched and nothing has been printed, so the caller can go on to
// the current kinds. On true the file is settled, even when it was refused.
bool dumpOldFormat(const std::string& path, const std::vector<uint8_t>& bytes, bool all,
                   int& status) {
  const auto name = splitFileName(path);
  if (!name) return false;
  const std::string& ext = name->ext;
  if (ext == "khf") {
    status = show<DAMHOOFD>(path, bytes, "an old header file", SIZE_DAMHOOFD,
                            [all](const DAMHOOFD& a) { return header(a, all); });
    return true;
  }
  // A .kon or .khf file is claimed whatever its size, and a wrong size is then an error in show.
  // CLUB.3 is claimed only at SIZE_DAMKOMP bytes; at any other size it is left to the caller as a
  // current sub-competition.
  const bool totals = ext == "kon";
  // NAME.N is an old sub-competition only by its size; a round file NAME@R.N never is.
  const bool oldSub =
      allDigits(ext) && bytes.size() == SIZE_DAMKOMP && name->stem.find('@') == std::string::npos;
  if (!totals && !oldSub) return false;
  status =
      show<DAMKOMP>(path, bytes, totals ? "an old totals file" : "an old sub-competition",
                    SIZE_DAMKOMP, [all, totals](const DAMKOMP& b) { return sub(b, totals, all); });
  return true;
}

}  // namespace dam::tool
