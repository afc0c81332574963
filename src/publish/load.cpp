#include <algorithm>

#include "core/init.h"
#include "publish/publish.h"
#include "standings/standings.h"
#include "store/store.h"

namespace dam {

namespace {

// The tables index SPELER with SORTNR[i] directly, so a number outside 1..AANTAL_SPELERS has to be
// caught here; it makes the loader compute a new order.
bool orderUsable(const DAMKOMP60& b) {
  for (int i = 1; i <= b.AANTAL_SPELERS; ++i)
    if (b.SORTNR[i] < 1 || b.SORTNR[i] > b.AANTAL_SPELERS) return false;
  return true;
}

// The stored rounds of sub-competition k, in round order; odd-sized files are left out.
std::vector<StoredRound> readRounds(platform::Os& os, const std::string& name, int k,
                                    std::vector<std::string>& warnings) {
  std::vector<StoredRound> rounds;
  for (const auto& e : os.findFiles(roundFileStem(name) + "@*." + std::to_string(k))) {
    const auto round = roundOfFileName(e.name, name, k);
    if (!round) continue;
    std::vector<uint8_t> bytes;
    if (readRoundFile(os, e.name, bytes) != StoreStatus::Ok) {
      warnings.push_back(e.name + ": cannot be read, left out");
      continue;
    }
    if (bytes.size() % 2 != 0) {
      warnings.push_back(e.name + ": odd size, left out");
      continue;
    }
    StoredRound r;
    r.round = *round;
    for (std::size_t i = 0; i + 1 < bytes.size() && bytes[i] != 0; i += 2)
      r.pairs.push_back({bytes[i], bytes[i + 1]});
    rounds.push_back(std::move(r));
  }
  // A pipe, a folder or a device by a round file's name is a round that cannot be read.
  for (const auto& n : os.findOthers(roundFileStem(name) + "@*." + std::to_string(k)))
    if (roundOfFileName(n, name, k)) warnings.push_back(n + ": not a regular file, left out");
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

std::string competitionStem(std::string_view competition) {
  std::string name(competition);
  if (name.size() >= 4 && upcase(name.substr(name.size() - 4)) == ".K60")
    name.resize(name.size() - 4);
  return name;
}

bool loadPublishedHeader(platform::Os& os, std::string_view competition, PublishInput& in,
                         std::string& error) {
  const std::string name = competitionStem(competition);
  if (name.size() > 8 || !storableName(name)) {
    error = "'" + std::string(competition) + "' is not a competition name";
    return false;
  }
  in.name = name;
  const std::string headerFile = headerFileName(name, ".K60");
  const StoreStatus st = readRecord(os, headerFile, *in.a);
  if (st == StoreStatus::NotFound) {
    error = headerFile + ": not found";
    return false;
  }
  if (st != StoreStatus::Ok) {
    error = headerFile + ": not a competition header";
    return false;
  }
  return true;
}

bool loadPublishedGroup(platform::Os& os, PublishInput& in, int k) {
  const std::string file = subFileName(in.name, k);
  PublishedGroup g;
  g.nr = k;
  g.title = in.a->SUBKOMP[k].NAAM.str();
  g.totals = in.a->SUBKOMP[k].TELKOMP;
  g.b = std::make_unique<DAMKOMP60>();
  // A group whose file cannot be used is named and left out; the others are still published.
  const StoreStatus sst = readRecord(os, file, *g.b);
  if (sst == StoreStatus::NotFound) {
    in.warnings.push_back(file + ": not found, left out");
    return false;
  }
  if (sst != StoreStatus::Ok) {
    in.warnings.push_back(file + ": not a sub-competition file (" + describe(sst) + "), left out");
    in.damagedGroup = true;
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
  g.rounds = readRounds(os, in.name, k, in.warnings);
  in.groups.push_back(std::move(g));
  return true;
}

bool loadForPublishing(platform::Os& os, std::string_view competition,
                       const std::vector<int>& subnrs, PublishInput& in, std::string& error) {
  if (!loadPublishedHeader(os, competition, in, error)) return false;
  const std::string headerFile = headerFileName(in.name, ".K60");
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
    loadPublishedGroup(os, in, k);
  }
  if (in.groups.empty()) {
    error = headerFile + ": no sub-competition to publish";
    return false;
  }
  return true;
}

}  // namespace dam
