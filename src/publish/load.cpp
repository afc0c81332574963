#include <algorithm>
#include <charconv>

#include "data/codec.h"
#include "data/comp_files.h"
#include "data/init.h"
#include "publish/publish.h"
#include "standings/standings.h"

namespace dam {

namespace {

using platform::FileStatus;

bool endsWithK60(std::string_view s) {
  if (s.size() < 4) return false;
  std::string ext(s.substr(s.size() - 4));
  ext = upcase(ext);
  return ext == ".K60";
}

bool orderUsable(const DAMKOMP60& b) {
  for (int i = 1; i <= b.AANTAL_SPELERS; ++i)
    if (b.SORTNR[i] < 1 || b.SORTNR[i] > b.AANTAL_SPELERS) return false;
  return true;
}

// A number made of digits only, within [lo, hi].
bool parseNumber(std::string_view s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 4) return false;
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// The stored rounds of sub-competition k, in round order; odd-sized files are left out.
std::vector<StoredRound> readRounds(platform::Os& os, const std::string& name, int k,
                                    std::vector<std::string>& warnings) {
  const std::string stem = name.substr(0, 5) + "@";
  const std::string ext = "." + std::to_string(k);
  std::vector<StoredRound> rounds;
  for (const auto& e : os.findFiles(stem + "*" + ext)) {
    // stem + round + "." + k, the round in digits only.
    const std::string_view f = e.name;
    if (f.size() <= stem.size() + ext.size() ||
        upcase(std::string(f.substr(0, stem.size()))) != upcase(stem))
      continue;
    int round = 0;
    if (!parseNumber(f.substr(stem.size(), f.size() - stem.size() - ext.size()), 1, 255, round))
      continue;
    std::vector<uint8_t> bytes;
    if (os.readFile(e.name, bytes) != FileStatus::Ok) {
      warnings.push_back(e.name + ": cannot be read, left out");
      continue;
    }
    if (bytes.size() % 2 != 0) {
      warnings.push_back(e.name + ": odd size, left out");
      continue;
    }
    StoredRound r;
    r.round = round;
    for (std::size_t i = 0; i + 1 < bytes.size() && bytes[i] != 0; i += 2)
      r.pairs.push_back({bytes[i], bytes[i + 1]});
    rounds.push_back(std::move(r));
  }
  std::sort(rounds.begin(), rounds.end(),
            [](const StoredRound& x, const StoredRound& y) { return x.round < y.round; });
  // Two spellings of one round (a file copied from a DOS disk beside its own): the first wins.
  rounds.erase(
      std::unique(rounds.begin(), rounds.end(),
                  [](const StoredRound& x, const StoredRound& y) { return x.round == y.round; }),
      rounds.end());
  return rounds;
}

}  // namespace

bool loadForPublishing(platform::Os& os, std::string_view competition,
                       const std::vector<int>& subnrs, PublishInput& in, std::string& error) {
  std::string name(competition);
  if (endsWithK60(name)) name.resize(name.size() - 4);
  if (name.empty() || name.size() > 8 || name.front() == ' ' || !safeFileStem(name)) {
    error = "'" + std::string(competition) + "' is not a competition name";
    return false;
  }
  in.name = name;
  const std::string headerFile = name + ".K60";
  std::vector<uint8_t> bytes;
  const FileStatus st = os.readFile(headerFile, bytes);
  if (st == FileStatus::NotFound) {
    error = headerFile + ": not found";
    return false;
  }
  if (st != FileStatus::Ok || !decode(bytes, *in.a) || in.a->AANTAL_VELDORANS > AANTAL_SUB) {
    error = headerFile + ": not a competition header";
    return false;
  }

  std::vector<int> wanted = subnrs;
  const bool all = wanted.empty();
  if (all)
    for (int k = 1; k <= AANTAL_SUB; ++k)
      if (in.a->SUBKOMP[k].INGEBRUIK) wanted.push_back(k);
  for (int k : wanted) {
    if (k < 1 || k > AANTAL_SUB || !in.a->SUBKOMP[k].INGEBRUIK) {
      error = "sub-competition " + std::to_string(k) + " is not in use in " + headerFile;
      return false;
    }
    const std::string file = name + "." + std::to_string(k);
    PublishedGroup g;
    g.nr = k;
    g.title = in.a->SUBKOMP[k].NAAM.str();
    g.totals = in.a->SUBKOMP[k].TELKOMP;
    g.b = std::make_unique<DAMKOMP60>();
    const FileStatus sst = os.readFile(file, bytes);
    if (sst == FileStatus::NotFound && all) {
      in.warnings.push_back(file + ": not found, left out");
      continue;
    }
    if (sst == FileStatus::NotFound) {
      error = file + ": not found";
      return false;
    }
    if (sst != FileStatus::Ok || !decode(bytes, *g.b) || g.b->AANTAL_SPELERS > MAXSPEL) {
      error = file + ": not a sub-competition file";
      return false;
    }
    if (!g.b->GESORTEERD || !orderUsable(*g.b)) {
      // The program's own computation, without its questions: the previous places stay as
      // stored, the Keizer passes go on while the totals move.
      StandingsPolicy policy;
      policy.recordPrevious = false;
      int16_t deleted = 0;
      computeStandings(*g.b, g.totals, deleted, policy);
      g.computed = true;
    }
    // Stored standings are as old as their file.
    for (const auto& e : os.findFiles(file)) {
      g.dated = true;
      g.saved.year = 1980 + (e.dosDate >> 9);
      g.saved.month = (e.dosDate >> 5) & 15;
      g.saved.day = e.dosDate & 31;
      g.saved.hour = e.dosTime >> 11;
      g.saved.minute = (e.dosTime >> 5) & 63;
      break;
    }
    g.rounds = readRounds(os, name, k, in.warnings);
    in.groups.push_back(std::move(g));
  }
  if (in.groups.empty()) {
    error = headerFile + ": no sub-competition to publish";
    return false;
  }
  return true;
}

}  // namespace dam
