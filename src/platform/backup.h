// Earlier versions of the files of a folder, kept in its backup/ folder. Before a file is
// replaced its content is copied there under the file's name and the moment of the save,
// "CLUB.K60.20261226-101500-001"; a save that makes a file that did not exist leaves an empty
// "CLUB@3.1.20261226-101500-002.new" to say so. The moment is the date and time with a sequence
// number that makes every stamp of the folder unique and later than the ones before it. The
// newest kKeptVersions versions of each file are kept, older ones removed.
//
// backup/ is made when missing; a backup/ that is a link or no folder is refused, and every
// version is created exclusively inside it (written to a temporary name, flushed, then given its
// name), so that a version is either whole or not there.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

namespace dam::platform {

inline constexpr int kKeptVersions = 20;
inline constexpr const char* kBackupFolder = "backup";

struct Version {
  std::string file;           // the file's name in the folder, as spelled on disk when it was kept
  std::string stamp;          // YYYYMMDD-HHMMSS-NNN
  bool absent = false;        // the file did not exist before this moment
  std::string entry() const;  // the name in backup/
};

// True for a full stamp "YYYYMMDD-HHMMSS-NNN" of a real date and time.
bool validStamp(std::string_view stamp);
// "26-12-2026 10:15:00" of a stamp.
std::string stampTime(std::string_view stamp);

// The versions kept in dir/backup, oldest first (by stamp, then file). Nothing when there is no
// backup folder (or it is refused).
std::vector<Version> listVersions(const std::string& dir);

// The content of a version (empty for one that says the file was absent); false when it cannot
// be read.
bool readVersion(const std::string& dir, const Version& v, std::vector<uint8_t>& out);

enum class BackupStatus {
  Ok,
  Refused,     // backup/ is a link, or something other than a folder
  WriteError,  // the version could not be written whole (or the file not read)
};

// Keeps the present content of the file dir/name (or that it does not exist) as its version of
// a fresh stamp at `now`, then removes the versions of that file beyond kKeptVersions. `stamp`
// gets the stamp used. When the file is about to be replaced by `replacement` and already holds
// exactly that, there is nothing to keep (Ok, no stamp): a save that changes nothing does not
// push an earlier version out.
BackupStatus keepVersion(const std::string& dir, const std::string& name, const DateTime& now,
                         std::optional<std::span<const uint8_t>> replacement = std::nullopt,
                         std::string* stamp = nullptr);

// Whether dir/backup can hold versions: Ok when it is a folder or not there yet, Refused when it is
// a link or something other than a folder.
BackupStatus backupFolderStatus(const std::string& dir);

// Removes the temporary files a cut-off backup left in dir/backup (when it is a real folder).
void removeStaleBackupTemporaries(const std::string& dir);

}  // namespace dam::platform
