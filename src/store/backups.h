// The kept versions of a competition's files (platform/backup.h: every save keeps the file's
// previous content in backup/) and putting a competition back as it was at one of their moments.
//
// A version stamped S holds what its file held just before the save at S. So the competition as
// it was at moment S (just before the saves stamped S and everything after) is, for each of its
// files, the oldest version stamped at or after S: the content that the first save from S on
// replaced. A file with no version from S on has not been written since and stays as it is; one
// whose version says it did not exist yet is removed. Only the newest versions of a file are
// kept, so a moment before the oldest kept version of a file that has lost older ones cannot be
// told any more: such a restore is refused.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backup.h"
#include "platform/os.h"

namespace dam {

// True when fileName is, without regard to case, one of the files of competition `name`: its
// header (name + ext), a sub-competition (name.1 .. name.99), a round file (the first 5
// characters of the name + "@" + round + "." + sub) or the rating export (name.wds).
bool competitionFile(std::string_view fileName, std::string_view name, std::string_view ext);

// The kept versions of the competition's files in dir/backup, oldest first.
std::vector<platform::Version> competitionVersions(const std::string& dir, std::string_view name,
                                                   std::string_view ext);

// The earliest moment the versions can put the competition back to, and the file whose older
// versions are gone; nothing when every moment kept can be.
struct RestoreLimit {
  std::string stamp;
  std::string file;
};
std::optional<RestoreLimit> restoreLimit(const std::vector<platform::Version>& versions);

// A moment as the operator gives it: a full stamp, or "YYYYMMDD-HHMMSS" for the start of that
// second (before every save stamped in it). Nothing for anything else.
std::optional<std::string> restoreMoment(std::string_view text);

// What is wrong with a version that is not to be put back: it is no regular file, or not what
// the store would read as that file (the record's size, plausible by the store's rule; a round
// file of whole pairs of player numbers). Empty when it can be put back. `content` gets the bytes.
std::string versionFault(const std::string& dir, const platform::Version& v, std::string_view name,
                         std::string_view ext, std::vector<uint8_t>* content = nullptr);

// What the saves of each moment changed in the competition, in words, by stamp: per group the
// players added and removed, the results entered, changed or cleared and the settings changed,
// groups added, removed or renamed in the header, and each round paired or changed. A save's
// change is told from its version (the file before) and the next version of that file (or the
// file as it is now). Versions that cannot be read are passed over.
std::map<std::string, std::vector<std::string>> momentChanges(
    const std::string& dir, std::string_view name, std::string_view ext,
    const std::vector<platform::Version>& versions);

enum class RestoreStatus {
  Ok,
  Damaged,     // a version that would be put back is no file the store reads (failed, reason)
  Locked,      // the competition is in use elsewhere (failed: by whom) or its lock file is bad
  TooOld,      // a file's versions of that moment are no longer kept (limit says which)
  ReadError,   // a version or a present file could not be read
  WriteError,  // a file could not be put back (or its present content kept first)
};

struct RestoreOutcome {
  RestoreStatus status = RestoreStatus::Ok;
  std::vector<std::string> written;  // files given their content of that moment
  std::vector<std::string> removed;  // files that did not exist then
  std::string keptAs;                // the stamp of the state before the restore (first version)
  std::string failed;                // the file a Damaged, ReadError or WriteError is about
  std::string failedStamp;           // the stamp of a Damaged version
  std::string failedEntry;           // and its name in backup/
  std::string reason;                // what is wrong with it
  std::optional<RestoreLimit> limit;
  bool unfinished = false;  // a WriteError past the point where the files change: the next start
                            // finishes it
};

// What a restore tells as it goes: each file it is going to change, once its content of the
// moment is read, checked and written aside (stamp: the version taken; removed: the file did not
// exist then), and the count of its steps (two per file).
struct RestoreProgress {
  std::function<void(const std::string& file, const std::string& stamp, bool removed)> file;
  std::function<void(std::size_t done, std::size_t total)> count;
};

// Puts competition `name` of the folder back as it was at `moment` (a full stamp, see
// restoreMoment), holding its lock meanwhile. The versions are read in one pass, and every file
// changes or none does, also when the restore is killed (platform/journal.h): a version that is
// no file the store would read refuses the whole restore (Damaged), with nothing changed. Each
// file keeps its present content as a version first, so the state before the restore is itself a
// moment to go back to.
RestoreOutcome restoreCompetition(platform::PosixOs& os, std::string_view name,
                                  std::string_view ext, const std::string& moment,
                                  const RestoreProgress& progress = {});

}  // namespace dam
