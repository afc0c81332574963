// Files on disk as the program reads and replaces them: only regular files are read, and only
// up to a size the caller accepts; a file is replaced whole through a temporary file of its own
// beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dam::platform {

enum class ReadStatus {
  Ok,
  NotFound,    // nothing by that name
  Folder,      // a folder
  NotRegular,  // a device, a pipe, a socket
  TooLarge,    // larger than the caller accepts
  ReadError,   // found but not read whole
};

// Reads the regular file at path (a link is followed) whole into out, which is left alone unless
// the result is Ok. Never blocks on a pipe or a device: those are refused before a byte is read.
ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes,
                           std::vector<uint8_t>& out);

// The reason in words, for messages on standard error ("is a folder", "is larger than N
// bytes"); empty for Ok.
std::string readFailure(ReadStatus status, std::size_t maxBytes);

// A temporary file beside a file that is to be replaced. It is created exclusively under a
// fresh name in the target's folder, never through a link. commit() flushes it to disk, renames
// it over the target and flushes the folder: once it is true the new file survives a power cut.
// A TempFile that is not committed removes itself.
class TempFile {
 public:
  explicit TempFile(const std::string& target);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  bool ok() const { return fd >= 0; }
  int descriptor() const { return fd; }
  const std::string& path() const { return tmp; }
  bool write(std::span<const uint8_t> bytes);
  bool commit();

 private:
  std::string target;
  std::string tmp;
  int fd = -1;
  bool failed = false;
};

// A fresh name for a temporary file beside target: "TARGET.<process>-<letters>.tmp~".
std::string freshTemporaryName(const std::string& target);

// Flushes a folder's entries to disk (after a rename in it, so that the new name survives a
// power cut): the folder at `dir`, or the one open as `folderFd`. A file system that cannot
// flush a folder (EINVAL) has nothing to flush; true then too.
bool syncFolder(const std::string& dir);
bool syncFolder(int folderFd);
// The folder a path lies in ("." for a bare name).
std::string folderOf(const std::string& path);

// Writes all of bytes to the descriptor, going on after an interrupted write.
bool writeFully(int fd, std::span<const uint8_t> bytes);
bool writeFully(int fd, std::string_view bytes);

// Replaces the file at path with data through a TempFile.
bool replaceFile(const std::string& path, std::span<const uint8_t> data);

// True for the name of a temporary file that TempFile makes (or that an older version of the
// program made), so that folder listings and clean-ups can tell them apart.
bool isTemporaryName(const std::string& name);

// An entry of a folder as its listing gives it: the name and what the listing says it is
// (DT_REG, DT_DIR, DT_LNK, ..., or DT_UNKNOWN where the file system does not say). The type is a
// hint only: whoever acts on an entry looks at it again (lstat, O_NOFOLLOW) first.
struct FolderEntry {
  std::string name;
  unsigned char type;
};

// The entries of a folder, "." and ".." left out, read once from its start: of the folder at
// `dir`, or of the one open as `folderFd` (which stays open). Empty when it cannot be read.
std::vector<FolderEntry> folderEntries(const std::string& dir);
std::vector<FolderEntry> folderEntries(int folderFd);

// Removes the temporary files in dir that a program which was stopped half-way through a save
// left behind: plain files named exactly as a TempFile of a process that no longer runs.
// Anything else stays, whatever its name. Returns how many were removed. The second form takes
// the folder's entries from a listing already made.
int removeStaleTemporaries(const std::string& dir);
int removeStaleTemporaries(const std::string& dir, const std::vector<FolderEntry>& entries);

}  // namespace dam::platform
