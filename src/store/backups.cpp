#include "store/backups.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>

#include "base/cp437.h"
#include "platform/journal.h"
#include "store/globals.h"
#include "store/store.h"

namespace dam {
namespace {

using platform::Version;

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// The versions of each file, oldest first.
std::map<std::string, std::vector<const Version*>> byFile(const std::vector<Version>& versions) {
  std::map<std::string, std::vector<const Version*>> out;
  // The lists point into versions, so that vector must outlive the map and stay unchanged.
  for (const Version& v : versions) out[v.file].push_back(&v);
  for (auto& [file, list] : out)
    std::sort(list.begin(), list.end(),
              [](const Version* a, const Version* b) { return a->stamp < b->stamp; });
  return out;
}

// Older versions of a file may have gone: it has as many as are kept and the oldest does not
// say that the file was made then.
bool mayHaveLostVersions(const std::vector<const Version*>& list) {
  // front() needs a non-empty list with the oldest first, which byFile provides.
  return static_cast<int>(list.size()) >= platform::kKeptVersions && !list.front()->absent;
}

// The store's rule for the bytes of one file of competition `name`: the record of its kind, or
// for a round file whole pairs of player numbers, at most one per player.
StoreStatus checkBytes(std::string_view fileName, std::string_view name, std::string_view ext,
                       std::span<const uint8_t> bytes) {
  const std::string file = upper(fileName), n = upper(name);
  if (file == n + upper(ext)) {
    auto a = std::make_unique<DAMHOOFD60>();
    return decodeRecord(bytes, *a);
  }
  if (file == n + ".WDS") {
    auto w = std::make_unique<WEDSTRIJDREC>();
    return decodeRecord(bytes, *w);
  }
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    if (file != upper(subFileName(n, k))) continue;
    // A group file replaced by a conversion held a group of the old format.
    auto b = std::make_unique<DAMKOMP60>();
    if (bytes.size() != storedSize<DAMKOMP60> && bytes.size() == storedSize<DAMKOMP>) {
      auto old = std::make_unique<DAMKOMP>();
      return decodeRecord(bytes, *old);
    }
    return decodeRecord(bytes, *b);
  }
  if (bytes.size() % 2 != 0 || bytes.size() > 2 * static_cast<std::size_t>(MAXSPEL))
    return StoreStatus::WrongSize;
  for (uint8_t p : bytes)
    if (p > MAXSPEL) return StoreStatus::Implausible;
  return StoreStatus::Ok;
}

// --- What a save changed -------------------------------------------------------------------

// A name of a record as the operator reads it: its code page 437 bytes in UTF-8, without the
// blanks that pad it.
std::string shown(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return cp437ToUtf8(s);
}

std::string quoted(std::string_view s) { return "'" + shown(s) + "'"; }

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The header: groups added, removed and renamed.
void headerChanges(const DAMHOOFD60& a, const DAMHOOFD60& b, std::vector<std::string>& out) {
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    const SUBHOOFD60 &was = a.SUBKOMP[k], &now = b.SUBKOMP[k];
    const bool before = was.INGEBRUIK && k <= a.AANTAL_VELDORANS;
    const bool after = now.INGEBRUIK && k <= b.AANTAL_VELDORANS;
    if (!before && after)
      out.push_back("group " + std::to_string(k) + " " + quoted(now.NAAM.str()) + " added");
    else if (before && !after)
      out.push_back("group " + std::to_string(k) + " " + quoted(was.NAAM.str()) + " removed");
    else if (before && was.NAAM.str() != now.NAAM.str())
      out.push_back("group " + std::to_string(k) + " renamed to " + quoted(now.NAAM.str()));
  }
}

bool sameSettings(const DAMKOMP60& a, const DAMKOMP60& b) {
  return a.SOORTKOMP == b.SOORTKOMP && a.MINWED == b.MINWED && a.PUNTWINST == b.PUNTWINST &&
         a.PUNTREMISE == b.PUNTREMISE && a.PUNTVERLIES == b.PUNTVERLIES &&
         a.KEIZERBASIS == b.KEIZERBASIS && a.KEIZERREKENFAKTOR == b.KEIZERREKENFAKTOR &&
         a.KEIZERDAAL == b.KEIZERDAAL && a.KEIZERWRDWINST == b.KEIZERWRDWINST &&
         a.KEIZERWRDREMISE == b.KEIZERWRDREMISE && a.KEIZERWRDVERLIES == b.KEIZERWRDVERLIES &&
         a.KEIZERWRDNIETSPEEL == b.KEIZERWRDNIETSPEEL && a.MOYWRDEIGEN == b.MOYWRDEIGEN &&
         a.MOYWRDTEG == b.MOYWRDTEG && a.MOYTEGWEGEN == b.MOYTEGWEGEN &&
         a.DRUKPLAATS == b.DRUKPLAATS && a.DRUKVORNOT == b.DRUKVORNOT &&
         a.AFRONDING == b.AFRONDING && a.ONDRES == b.ONDRES;
}

// A group: players added and removed (by name), the results between players in both, settings.
void groupChanges(const DAMKOMP60& a, const DAMKOMP60& b, const std::string& group,
                  std::vector<std::string>& out) {
  const int na = std::min<int>(a.AANTAL_SPELERS, MAXSPEL);
  const int nb = std::min<int>(b.AANTAL_SPELERS, MAXSPEL);
  // Each player of the group before, by name, found among the players after.
  std::vector<int> to(static_cast<std::size_t>(na) + 1, 0);
  std::vector<bool> taken(static_cast<std::size_t>(nb) + 1, false);
  std::vector<std::string> gone, added;
  for (int p = 1; p <= na; ++p) {
    for (int q = 1; q <= nb && !to[p]; ++q)
      if (!taken[q] && b.SPELER[q].NAAM.str() == a.SPELER[p].NAAM.str()) {
        to[p] = q;
        taken[q] = true;
      }
    if (!to[p]) gone.push_back(shown(a.SPELER[p].NAAM.str()));
  }
  for (int q = 1; q <= nb; ++q)
    if (!taken[q]) added.push_back(shown(b.SPELER[q].NAAM.str()));
  std::size_t entered = 0, changed = 0, cleared = 0;
  for (int p = 1; p <= na; ++p)
    for (int r = p + 1; r <= na; ++r) {
      if (!to[p] || !to[r]) continue;
      const uint8_t was = a.SPELER[p].RESULT[r], now = b.SPELER[to[p]].RESULT[to[r]];
      if (was == now) continue;
      if (was == RES_GEEN)
        ++entered;
      else if (now == RES_GEEN)
        ++cleared;
      else
        ++changed;
    }
  std::vector<std::string> parts;
  if (!added.empty())
    parts.push_back(counted(added.size(), "player", "players") + " added (" + listed(added) + ")");
  if (!gone.empty())
    parts.push_back(counted(gone.size(), "player", "players") + " removed (" + listed(gone) + ")");
  if (entered) parts.push_back(counted(entered, "result", "results") + " entered");
  if (changed) parts.push_back(counted(changed, "result", "results") + " changed");
  if (cleared) parts.push_back(counted(cleared, "result", "results") + " cleared");
  if (!sameSettings(a, b)) parts.push_back("settings changed");
  std::string line;
  for (const auto& part : parts) line += (line.empty() ? "" : "; ") + part;
  if (!line.empty()) out.push_back(group + ": " + line);
}

// What one save of `file` changed: `before` its content then (nothing: the file was made),
// `after` what the save put there.
void fileChanges(std::string_view file, std::string_view name, std::string_view ext,
                 const std::optional<std::vector<uint8_t>>& before,
                 const std::vector<uint8_t>& after, std::vector<std::string>& out) {
  const std::string f = upper(file), n = upper(name);
  if (f == n + upper(ext)) {
    auto a = std::make_unique<DAMHOOFD60>(), b = std::make_unique<DAMHOOFD60>();
    if (decodeRecord(after, *b) != StoreStatus::Ok) return;
    if (!before) {
      std::vector<std::string> groups;
      for (int k = 1; k <= std::min<int>(b->AANTAL_VELDORANS, AANTAL_SUB); ++k)
        if (b->SUBKOMP[k].INGEBRUIK)
          groups.push_back("group " + std::to_string(k) + " " + quoted(b->SUBKOMP[k].NAAM.str()));
      out.push_back("competition made" + (groups.empty() ? "" : " (" + listed(groups) + ")"));
      return;
    }
    if (decodeRecord(*before, *a) == StoreStatus::Ok) headerChanges(*a, *b, out);
    return;
  }
  if (f == n + ".WDS") {
    out.push_back("rating export written");
    return;
  }
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    if (f != upper(subFileName(n, k))) continue;
    const std::string group = "group " + std::to_string(k);
    auto a = std::make_unique<DAMKOMP60>(), b = std::make_unique<DAMKOMP60>();
    if (decodeRecord(after, *b) != StoreStatus::Ok) return;
    if (!before) {
      out.push_back(group + " made with " +
                    counted(std::min<std::size_t>(b->AANTAL_SPELERS, MAXSPEL), "player", "players"));
      return;
    }
    if (decodeRecord(*before, *a) != StoreStatus::Ok) {
      // The old format's group, converted.
      if (before->size() == storedSize<DAMKOMP>) out.push_back(group + " converted");
      return;
    }
    groupChanges(*a, *b, group, out);
    return;
  }
  const auto dot = f.rfind('.');
  if (dot == std::string::npos) return;
  const int k = std::atoi(f.c_str() + dot + 1);
  const auto round = k >= 1 && k <= AANTAL_SUB ? roundOfFileName(f, n, k) : std::nullopt;
  if (!round) return;
  const std::string what = "round " + std::to_string(*round) + " of group " + std::to_string(k);
  if (!before)
    out.push_back(what + " paired");
  else if (*before != after)
    out.push_back(what + " changed");
}

}  // namespace

std::map<std::string, std::vector<std::string>> momentChanges(
    const std::string& dir, std::string_view name, std::string_view ext,
    const std::vector<Version>& versions) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& [file, list] : byFile(versions)) {
    // Each version read once: it is the "before" of its own save and the "after" of the one
    // before it; the newest save put in place what the file holds now.
    std::optional<std::vector<uint8_t>> next;
    for (std::size_t i = list.size(); i-- > 0;) {
      const Version& v = *list[i];
      std::optional<std::vector<uint8_t>> before;
      if (!v.absent) {
        std::vector<uint8_t> bytes;
        if (platform::readVersionStatus(dir, v, bytes) == platform::ReadStatus::Ok)
          before = std::move(bytes);
      }
      std::optional<std::vector<uint8_t>> after = next;
      if (i + 1 == list.size()) {
        std::vector<uint8_t> present;
        if (platform::readRegularFile(dir + "/" + v.file, platform::kMaxVersionBytes, present) ==
            platform::ReadStatus::Ok)
          after = std::move(present);
      }
      const bool readable = v.absent || before.has_value();
      if (readable && after) fileChanges(v.file, name, ext, before, *after, out[v.stamp]);
      next = readable ? before : std::nullopt;
      // A version that said the file was not there: before it, nothing to compare with.
      if (v.absent) next.reset();
    }
  }
  return out;
}

std::string versionFault(const std::string& dir, const Version& v, std::string_view name,
                         std::string_view ext, std::vector<uint8_t>* content) {
  std::vector<uint8_t> bytes;
  const platform::ReadStatus rs = platform::readVersionStatus(dir, v, bytes);
  if (rs != platform::ReadStatus::Ok) {
    if (rs == platform::ReadStatus::NotFound) return "is gone";
    return platform::readFailure(rs, platform::kMaxVersionBytes);
  }
  if (!v.absent) {
    const StoreStatus st = checkBytes(v.file, name, ext, bytes);
    if (st == StoreStatus::WrongSize)
      return "has the wrong size (" + std::to_string(bytes.size()) + " bytes)";
    if (st != StoreStatus::Ok) return describe(st);
  }
  if (content) *content = std::move(bytes);
  return {};
}

bool competitionFile(std::string_view fileName, std::string_view name, std::string_view ext) {
  const std::string file = upper(fileName), n = upper(name);
  // An empty name would otherwise match on the extension alone.
  if (n.empty()) return false;
  if (file == n + upper(ext) || file == n + ".WDS") return true;
  for (int k = 1; k <= AANTAL_SUB; ++k)
    if (file == upper(subFileName(n, k))) return true;
  const auto dot = file.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string_view sub = std::string_view(file).substr(dot + 1);
  // Requiring one or two digits keeps std::stoi from throwing; the range test below still turns
  // away 0.
  if (sub.empty() || sub.size() > 2 ||
      !std::all_of(sub.begin(), sub.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int k = std::stoi(std::string(sub));
  return k >= 1 && k <= AANTAL_SUB && roundOfFileName(file, n, k).has_value();
}

std::vector<Version> competitionVersions(const std::string& dir, std::string_view name,
                                         std::string_view ext) {
  // Only the folders of the competition's own files are read.
  return platform::listVersions(
      dir, [&](std::string_view file) { return competitionFile(file, name, ext); });
}

std::optional<RestoreLimit> restoreLimit(const std::vector<Version>& versions) {
  std::optional<RestoreLimit> limit;
  // Every file must reach back far enough, so the latest of these oldest stamps decides. Files
  // that still have their full history set no limit.
  for (const auto& [file, list] : byFile(versions))
    if (mayHaveLostVersions(list) && (!limit || list.front()->stamp > limit->stamp))
      limit = RestoreLimit{list.front()->stamp, file};
  return limit;
}

std::optional<std::string> restoreMoment(std::string_view text) {
  if (platform::validStamp(text)) return std::string(text);
  // The start of a second: before the first sequence number of it.
  const std::string full = std::string(text) + "-001";
  if (text.size() == 15 && platform::validStamp(full)) return std::string(text) + "-000";
  return std::nullopt;
}

RestoreOutcome restoreCompetition(platform::PosixOs& os, std::string_view name,
                                  std::string_view ext, const std::string& moment,
                                  const RestoreProgress& progress) {
  RestoreOutcome out;
  const std::string dir = os.folder();
  // While the program has the competition open it would write its own state over ours. Taking
  // the lock also finishes or undoes a restore or conversion that was cut off.
  const CompetitionLock lock = lockCompetition(os, name);
  if (!lock.held) {
    out.status = RestoreStatus::Locked;
    out.failed = describeRefusal(name, lock.refusal);
    return out;
  }
  const std::vector<Version> versions = competitionVersions(dir, name, ext);
  const std::string header = upper(std::string(name) + std::string(ext));
  // What each file is to hold: its oldest version from the moment on.
  std::vector<const Version*> steps;
  for (const auto& [file, list] : byFile(versions)) {
    const auto first = std::find_if(list.begin(), list.end(),
                                    [&](const Version* v) { return v->stamp >= moment; });
    if (first == list.end()) continue;
    if (mayHaveLostVersions(list) && list.front()->stamp > moment) {
      out.status = RestoreStatus::TooOld;
      out.limit = restoreLimit(versions);
      return out;
    }
    steps.push_back(*first);
  }
  std::stable_partition(steps.begin(), steps.end(),
                        [&](const Version* v) { return upper(v->file) != header; });

  // All files change together or none does (platform/journal.h): the contents of that moment are
  // first written aside, each version read and checked as the store reads its file, and nothing
  // is changed before every one of them has passed.
  platform::Changes set(dir, platform::changesKeyOfLock(lockFileName(name)));
  if (!set.ok()) {
    out.status = RestoreStatus::WriteError;
    out.failed = platform::changesKeyOfLock(lockFileName(name)) + ".jnl";
    return out;
  }
  struct Change {
    const Version* v;
    std::string onDisk;
  };
  std::vector<Change> changes;
  std::size_t done = 0;
  const std::size_t total = 2 * steps.size();
  for (const Version* v : steps) {
    std::vector<uint8_t> then, now;
    const std::string fault = versionFault(dir, *v, name, ext, &then);
    if (!fault.empty()) {
      out.status = RestoreStatus::Damaged;
      out.failed = v->file;
      out.failedStamp = v->stamp;
      out.failedEntry = v->entry();
      out.reason = fault;
      return out;
    }
    const platform::FileStatus present = os.readFile(v->file, now);
    if (present == platform::FileStatus::ReadError) {
      out.status = RestoreStatus::ReadError;
      out.failed = v->file;
      return out;
    }
    if (progress.count) progress.count(++done, total);
    const bool exists = present == platform::FileStatus::Ok;
    if (v->absent ? !exists : (exists && now == then)) continue;
    const std::string onDisk = os.resolve(v->file).substr(dir.size() + 1);
    if (!(v->absent ? set.remove(onDisk) : set.replace(onDisk, then))) {
      out.status = RestoreStatus::WriteError;
      out.failed = v->file;
      return out;
    }
    changes.push_back({v, onDisk});
    if (progress.file) progress.file(onDisk, v->stamp, v->absent);
  }
  // The present content of each file is kept first, under a stamp of its own.
  for (const Change& c : changes) {
    std::string stamp;
    if (platform::keepVersion(dir, c.onDisk, os.now(), std::nullopt, &stamp) !=
        platform::BackupStatus::Ok) {
      out.status = RestoreStatus::WriteError;
      out.failed = c.onDisk;
      return out;
    }
    if (out.keptAs.empty()) out.keptAs = stamp;
    if (progress.count) progress.count(++done, total);
  }
  if (!set.commit()) {
    out.status = RestoreStatus::WriteError;
    out.failed = changes.empty() ? std::string(name) : changes.back().onDisk;
    out.unfinished = set.committed() || !set.ok();
    return out;
  }
  for (const Change& c : changes) (c.v->absent ? out.removed : out.written).push_back(c.onDisk);
  return out;
}

}  // namespace dam
