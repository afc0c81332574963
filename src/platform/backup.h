// Earlier versions of the files of a folder, kept in its backup/ folder. Before a file is
// replaced its content is copied into the file's own folder in backup/, under the file's name
// and the moment of the save, "CLUB.K60/CLUB.K60.20261226-101500-001"; a save that makes a file
// that did not exist leaves an empty "CLUB@3.1/CLUB@3.1.20261226-101500-002.new" to say so. The
// moment is the date and time with a sequence number that makes every stamp of the folder
// unique and later than the ones before it; backup/.stamp holds the newest one given out, so
// that a save reads only its own file's folder however many versions other files have. The
// newest kKeptVersions versions of each file are kept, older ones removed.
//
// Versions of the earlier layout, lying in backup/ itself ("CLUB.K60.20261226-101500-001"), are
// read as well and moved into their files' folders by the first save (which makes .stamp).
//
// backup/ is made when missing; a backup/ that is a link or no folder is refused, and every
// version is created exclusively inside it (written to a temporary name, flushed, then given its
// name), so that a version is either whole or not there.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/os.h"

namespace dam::platform {

inline constexpr int kKeptVersions = 20;
inline constexpr const char* kBackupFolder = "backup";

struct Version {
  std::string file;           // the file's name in the folder, as spelled on disk when it was kept
  std::string stamp;          // YYYYMMDD-HHMMSS-NNN
  bool absent = false;        // the file did not exist before this moment
  bool inFolder = true;       // in the file's own folder (false: in backup/ itself, as before)
  std::string name() const;   // "FILE.STAMP" (".new" behind it when absent)
  std::string entry() const;  // the path in backup/: "FILE/FILE.STAMP"
};

// True for a full stamp "YYYYMMDD-HHMMSS-NNN" of a real date and time.
bool validStamp(std::string_view stamp);
// "26-12-2026 10:15:00" of a stamp.
std::string stampTime(std::string_view stamp);

// The versions kept in dir/backup, oldest first (by stamp, then file), of every file or of the
// files `wanted` says yes to (only their folders are read). Nothing when there is no backup
// folder (or it is refused).
std::vector<Version> listVersions(const std::string& dir,
                                  const std::function<bool(std::string_view)>& wanted = {});

// No competition file is larger; a bigger version is no file the program kept.
inline constexpr std::size_t kMaxVersionBytes = 1 << 20;

// The content of a version (empty for one that says the file was absent). Only a regular file of
// at most kMaxVersionBytes is read, and a pipe or a device is refused without waiting on it.
ReadStatus readVersionStatus(const std::string& dir, const Version& v, std::vector<uint8_t>& out);
// As readVersionStatus, true when it read the version.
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
