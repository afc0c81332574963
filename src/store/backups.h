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

enum class RestoreStatus {
  Ok,
  Locked,      // the competition is open in the program
  TooOld,      // a file's versions of that moment are no longer kept (limit says which)
  ReadError,   // a version or a present file could not be read
  WriteError,  // a file could not be put back (or its present content kept first)
};

struct RestoreOutcome {
  RestoreStatus status = RestoreStatus::Ok;
  std::vector<std::string> written;  // files given their content of that moment
  std::vector<std::string> removed;  // files that did not exist then
  std::string keptAs;                // the stamp of the state before the restore (first version)
  std::string failed;                // the file a ReadError or WriteError is about
  std::optional<RestoreLimit> limit;
};

// Puts competition `name` of the folder back as it was at `moment` (a full stamp, see
// restoreMoment), holding its lock meanwhile. Each file is replaced whole and keeps its present
// content as a version first, so the state before the restore is itself a moment to go back to.
// The header is put back last.
RestoreOutcome restoreCompetition(platform::PosixOs& os, std::string_view name,
                                  std::string_view ext, const std::string& moment);

}  // namespace dam
