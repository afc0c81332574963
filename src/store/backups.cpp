/*
 * Picks out the kept versions belonging to one competition, works out how far back they reach, and
 * rolls its files back to a chosen moment. A restore takes the lock, plans one version per file,
 * and starts changing files only after the whole plan is accepted. Stamps are compared as text, so
 * their fixed layout is what gives them time order.
 */
#include "store/backups.h"

#include <unistd.h>

#include <algorithm>
#include <map>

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

}  // namespace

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
  std::vector<Version> out;
  for (Version& v : platform::listVersions(dir))
    if (competitionFile(v.file, name, ext)) out.push_back(std::move(v));
  return out;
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
                                  std::string_view ext, const std::string& moment) {
  RestoreOutcome out;
  const std::string dir = os.folder();
  // While the program has the competition open it would write its own state over ours.
  const auto lock = os.lockFile(lockFileName(name));
  if (!lock) {
    out.status = RestoreStatus::Locked;
    return out;
  }
  const std::vector<Version> versions = competitionVersions(dir, name, ext);
  const std::string header = upper(std::string(name) + std::string(ext));
  // What each file is to hold: its oldest version from the moment on.
  std::vector<const Version*> steps;
  for (const auto& [file, list] : byFile(versions)) {
    // With stamps 10, 20 and 30, moment 15 picks 20, while moment 31 finds nothing and leaves the
    // file alone.
    const auto first = std::find_if(list.begin(), list.end(),
                                    [&](const Version* v) { return v->stamp >= moment; });
    if (first == list.end()) continue;
    // A moment equal to the oldest stamp is still accepted, because that version holds the content
    // from just before it.
    if (mayHaveLostVersions(list) && list.front()->stamp > moment) {
      out.status = RestoreStatus::TooOld;
      out.limit = restoreLimit(versions);
      return out;
    }
    steps.push_back(*first);
  }
  // The header moves to the end, so a failure on an earlier file returns before the header is
  // touched.
  std::stable_partition(steps.begin(), steps.end(),
                        [&](const Version* v) { return upper(v->file) != header; });

  // An error return leaves the files already handled in their restored state; written and removed
  // name them.
  for (const Version* v : steps) {
    std::vector<uint8_t> then, now;
    if (!platform::readVersion(dir, *v, then)) {
      out.status = RestoreStatus::ReadError;
      out.failed = v->entry();
      return out;
    }
    const platform::FileStatus present = os.readFile(v->file, now);
    if (present == platform::FileStatus::ReadError) {
      out.status = RestoreStatus::ReadError;
      out.failed = v->file;
      return out;
    }
    const bool exists = present == platform::FileStatus::Ok;
    // Files already in the wanted state are skipped and gain no needless version.
    if (v->absent ? !exists : (exists && now == then)) continue;
    // The present content is kept first, under a stamp of its own.
    const std::string path = os.resolve(v->file);
    // This needs path to begin with dir and one separator, which the + 1 drops.
    const std::string onDisk = path.substr(dir.size() + 1);
    std::string stamp;
    bool ok = platform::keepVersion(dir, onDisk, os.now(), std::nullopt, &stamp) ==
              platform::BackupStatus::Ok;
    // Only the first stamp is reported, as the files changed later in this run are kept after it.
    if (ok && out.keptAs.empty()) out.keptAs = stamp;
    if (ok && v->absent)
      ok = ::unlink(path.c_str()) == 0;
    else if (ok)
      ok = os.writeFile(v->file, then) == platform::FileStatus::Ok;
    if (!ok) {
      out.status = RestoreStatus::WriteError;
      out.failed = v->file;
      return out;
    }
    (v->absent ? out.removed : out.written).push_back(onDisk);
  }
  return out;
}

}  // namespace dam
