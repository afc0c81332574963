#include "platform/backup.h"

#include <dirent.h>  // DT_DIR, DT_UNKNOWN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>

#include "platform/files.h"

namespace dam::platform {
namespace {

constexpr std::string_view kAbsentSuffix = ".new";
constexpr std::size_t kStampLength = 19;  // YYYYMMDD-HHMMSS-NNN
constexpr int kLastSequence = 999;
constexpr const char* kStampFile = ".stamp";

// A descriptor of dir/backup that closes itself.
struct Folder {
  int fd = -1;
  Folder() = default;
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
};

std::string backupPath(const std::string& dir) { return dir + "/" + kBackupFolder; }

// Opens dir/backup itself, never through a link; made first when `make` and missing.
BackupStatus openBackup(const std::string& dir, bool make, Folder& f) {
  const std::string path = backupPath(dir);
  if (make && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return BackupStatus::WriteError;
  f.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (f.fd >= 0) return BackupStatus::Ok;
  if (errno == ELOOP || errno == ENOTDIR) return BackupStatus::Refused;
  return BackupStatus::WriteError;
}

bool digitsAt(std::string_view s, std::size_t from, std::size_t n) {
  for (std::size_t i = from; i < from + n; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

int numberAt(std::string_view s, std::size_t from, std::size_t n) {
  int v = 0;
  for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

std::tm timeOf(std::string_view stamp) {
  std::tm tm{};
  tm.tm_year = numberAt(stamp, 0, 4) - 1900;
  tm.tm_mon = numberAt(stamp, 4, 2) - 1;
  tm.tm_mday = numberAt(stamp, 6, 2);
  tm.tm_hour = numberAt(stamp, 9, 2);
  tm.tm_min = numberAt(stamp, 11, 2);
  tm.tm_sec = numberAt(stamp, 13, 2);
  return tm;
}

std::string stampOfTm(const std::tm& tm, int sequence) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, sequence);
  return buf;
}

// The version an entry names ("CLUB.1.20261226-101500-001", ".new" behind it for a file that
// was made then); false for anything else (a temporary, a stray file).
bool parseEntry(std::string_view entry, Version& v) {
  v.absent = entry.ends_with(kAbsentSuffix);
  if (v.absent) entry.remove_suffix(kAbsentSuffix.size());
  if (entry.size() < kStampLength + 2 || entry[entry.size() - kStampLength - 1] != '.')
    return false;
  const std::string_view stamp = entry.substr(entry.size() - kStampLength);
  if (!validStamp(stamp)) return false;
  v.stamp = std::string(stamp);
  v.file = std::string(entry.substr(0, entry.size() - kStampLength - 1));
  return true;
}

// A file's own folder in backup/ carries the file's name; nothing else is one.
bool fileFolderName(std::string_view name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string_view::npos;
}

// The names in a folder (of a descriptor, which stays open).
std::vector<std::string> namesIn(int folderFd) {
  std::vector<std::string> out;
  for (FolderEntry& e : folderEntries(folderFd)) out.push_back(std::move(e.name));
  return out;
}

// Opens the folder `name` inside the folder of `at`, never through a link; -1 when it is not
// there or no folder.
int openFolderIn(int at, const std::string& name) {
  return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The versions of one file in its own folder, oldest first.
std::vector<Version> versionsInFileFolder(int fileFd, const std::string& file) {
  std::vector<Version> out;
  for (const std::string& n : namesIn(fileFd)) {
    Version v;
    if (parseEntry(n, v) && v.file == file) out.push_back(std::move(v));
  }
  std::sort(out.begin(), out.end(),
            [](const Version& a, const Version& b) { return a.stamp < b.stamp; });
  return out;
}

bool isFolderAt(int at, const std::string& name, unsigned char type) {
  if (type == DT_DIR) return true;
  if (type != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// Every version of backup/: those of the folder of each file wanted and, of the earlier layout,
// those lying in backup/ itself. Oldest first (by stamp, then file).
std::vector<Version> versionsIn(int backupFd, const std::function<bool(std::string_view)>& wanted) {
  std::vector<Version> out;
  std::vector<std::string> folders;
  for (const FolderEntry& e : folderEntries(backupFd)) {
    Version v;
    if (parseEntry(e.name, v)) {
      v.inFolder = false;
      if (!wanted || wanted(v.file)) out.push_back(std::move(v));
    } else if (fileFolderName(e.name) && (!wanted || wanted(e.name)) &&
               isFolderAt(backupFd, e.name, e.type)) {
      folders.push_back(e.name);
    }
  }
  for (const std::string& file : folders) {
    const int ffd = openFolderIn(backupFd, file);
    if (ffd < 0) continue;
    for (Version& v : versionsInFileFolder(ffd, file)) out.push_back(std::move(v));
    ::close(ffd);
  }
  std::sort(out.begin(), out.end(), [](const Version& a, const Version& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.file < b.file;
  });
  return out;
}

std::string stampOfClock(const DateTime& now) {
  std::tm tm{};
  tm.tm_year = now.year - 1900;
  tm.tm_mon = now.month - 1;
  tm.tm_mday = now.day;
  tm.tm_hour = now.hour;
  tm.tm_min = now.minute;
  tm.tm_sec = now.second;
  return stampOfTm(tm, 1);
}

// The stamp after `newest`: its next sequence number, or after a thousand versions in one
// second the next second.
std::string stampAfter(const std::string& newest) {
  const int seq = numberAt(newest, 16, 3);
  std::tm tm = timeOf(newest);
  if (seq < kLastSequence) return stampOfTm(tm, seq + 1);
  tm.tm_sec += 1;
  const std::time_t t = ::timegm(&tm);
  std::tm next{};
  ::gmtime_r(&t, &next);
  return stampOfTm(next, 1);
}

// The stamp of a version made now: that of the clock, or, when the clock says no later than the
// newest stamp given out (two saves in one second, a clock set back), the one after it.
std::string nextStamp(const std::string& newest, const DateTime& now) {
  const std::string stamp = stampOfClock(now);
  return newest.empty() || stamp > newest ? stamp : stampAfter(newest);
}

// Moves the versions of the earlier layout, lying in backup/ itself, into the folders of their
// files, and removes what cut-off saves of that layout left there. The newest stamp found in
// all of backup/ comes back.
std::string moveToFileFolders(int backupFd, const std::string& backupDir) {
  std::string newest;
  std::vector<std::string> touched;
  bool leftovers = false;
  for (const std::string& n : namesIn(backupFd)) {
    Version v;
    if (!parseEntry(n, v)) {
      leftovers = leftovers || isTemporaryName(n);
      continue;
    }
    newest = std::max(newest, v.stamp);
    if (::mkdirat(backupFd, v.file.c_str(), 0755) != 0 && errno != EEXIST) continue;
    const int ffd = openFolderIn(backupFd, v.file);
    if (ffd < 0) continue;
    if (::renameat2(backupFd, n.c_str(), ffd, n.c_str(), RENAME_NOREPLACE) == 0 ||
        (errno == EINVAL && ::linkat(backupFd, n.c_str(), ffd, n.c_str(), 0) == 0 &&
         ::unlinkat(backupFd, n.c_str(), 0) == 0))
      touched.push_back(v.file);
    ::close(ffd);
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (const std::string& file : touched)
    if (const int ffd = openFolderIn(backupFd, file); ffd >= 0) {
      ::fsync(ffd);
      ::close(ffd);
    }
  if (leftovers) removeStaleTemporaries(backupDir);
  // The newest stamp of the files' folders (an earlier move cut off, versions kept since).
  for (const std::string& n : namesIn(backupFd)) {
    if (!fileFolderName(n)) continue;
    const int ffd = openFolderIn(backupFd, n);
    if (ffd < 0) continue;
    const auto kept = versionsInFileFolder(ffd, n);
    if (!kept.empty()) newest = std::max(newest, kept.back().stamp);
    ::close(ffd);
  }
  ::fsync(backupFd);
  return newest;
}

// The stamp file backup/.stamp: the newest stamp given out in the folder, so that a save finds
// the next one without looking at the versions of other files. It is held locked while a stamp
// is taken, so that two programs saving at once get stamps of their own. A stamp file that is
// missing or holds no stamp (a backup/ of the earlier layout, or damaged) is made again from the
// versions themselves, once.
class StampFile {
 public:
  explicit StampFile(int backupFd) {
    fd_ = ::openat(backupFd, kStampFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                   0644);
    // Only a file of its own: a link, a pipe or a device by its name refuses the save.
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~StampFile() {
    if (fd_ >= 0) ::close(fd_);  // lets go of the lock
  }
  StampFile(const StampFile&) = delete;
  StampFile& operator=(const StampFile&) = delete;
  bool ok() const { return fd_ >= 0; }

  // The newest stamp given out; empty when the file holds none.
  std::string read() const {
    char buf[kStampLength + 1] = {};
    const ssize_t n = ::pread(fd_, buf, sizeof buf, 0);
    if (n < static_cast<ssize_t>(kStampLength)) return {};
    const std::string stamp(buf, kStampLength);
    return validStamp(stamp) ? stamp : std::string();
  }
  // Records a stamp as given out, on disk before any version carries it.
  bool write(const std::string& stamp) const {
    const std::string line = stamp + "\n";
    return ::pwrite(fd_, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size()) &&
           ::ftruncate(fd_, static_cast<off_t>(line.size())) == 0 && ::fdatasync(fd_) == 0;
  }

 private:
  int fd_ = -1;
};

// Gives out the stamp of a version made now, later than every stamp given out before in the
// folder and than `atLeast`. Empty when backup/ cannot be written.
std::string takeStamp(int backupFd, const std::string& backupDir, const DateTime& now,
                      const std::string& atLeast) {
  StampFile sf(backupFd);
  if (!sf.ok()) return {};
  std::string newest = sf.read();
  if (newest.empty()) newest = moveToFileFolders(backupFd, backupDir);
  newest = std::max(newest, atLeast);
  const std::string stamp = nextStamp(newest, now);
  return sf.write(stamp) ? stamp : std::string();
}

// Writes bytes as the entry `entry` of the folder, whole or not at all, never over an entry
// that is there. False with errno EEXIST when the name is taken.
bool writeEntry(int folderFd, const std::string& entry, const std::vector<uint8_t>& bytes) {
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = freshTemporaryName(entry);
    fd =
        ::openat(folderFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  int why = 0;
  if (ok) {
    ok = ::renameat2(folderFd, tmp.c_str(), folderFd, entry.c_str(), RENAME_NOREPLACE) == 0;
    why = errno;
    if (!ok && (why == EINVAL || why == ENOSYS)) {
      // A file system without the exclusive rename: a hard link is just as exclusive.
      ok = ::linkat(folderFd, tmp.c_str(), folderFd, entry.c_str(), 0) == 0;
      why = errno;
    }
  }
  ::unlinkat(folderFd, tmp.c_str(), 0);
  // The version counts as kept once its name is on disk.
  if (ok && !syncFolder(folderFd)) {
    ok = false;
    why = errno;
  }
  errno = ok ? 0 : why;
  return ok;
}

}  // namespace

std::string Version::name() const {
  return file + "." + stamp + (absent ? std::string(kAbsentSuffix) : std::string());
}

std::string Version::entry() const { return inFolder ? file + "/" + name() : name(); }

bool validStamp(std::string_view s) {
  if (s.size() != kStampLength || s[8] != '-' || s[15] != '-' || !digitsAt(s, 0, 8) ||
      !digitsAt(s, 9, 6) || !digitsAt(s, 16, 3))
    return false;
  const std::tm tm = timeOf(s);
  std::tm check = tm;
  const std::time_t t = ::timegm(&check);
  std::tm back{};
  ::gmtime_r(&t, &back);
  return back.tm_year == tm.tm_year && back.tm_mon == tm.tm_mon && back.tm_mday == tm.tm_mday &&
         back.tm_hour == tm.tm_hour && back.tm_min == tm.tm_min && back.tm_sec == tm.tm_sec &&
         numberAt(s, 16, 3) >= 1;
}

std::string stampTime(std::string_view s) {
  if (s.size() < 15) return std::string(s);
  std::string out;
  out.append(s.substr(6, 2)).append("-").append(s.substr(4, 2)).append("-").append(s.substr(0, 4));
  out.append(" ").append(s.substr(9, 2)).append(":").append(s.substr(11, 2)).append(":");
  out.append(s.substr(13, 2));
  return out;
}

std::vector<Version> listVersions(const std::string& dir,
                                  const std::function<bool(std::string_view)>& wanted) {
  Folder f;
  if (openBackup(dir, false, f) != BackupStatus::Ok) return {};
  return versionsIn(f.fd, wanted);
}

ReadStatus readVersionStatus(const std::string& dir, const Version& v, std::vector<uint8_t>& out) {
  if (v.absent) {
    out.clear();
    return ReadStatus::Ok;
  }
  Folder f;
  if (openBackup(dir, false, f) != BackupStatus::Ok) return ReadStatus::ReadError;
  Folder file;
  if (v.inFolder) {
    file.fd = openFolderIn(f.fd, v.file);
    if (file.fd < 0) return errno == ENOENT ? ReadStatus::NotFound : ReadStatus::ReadError;
  }
  // Never through a link, and without waiting: a pipe or a device under a version's name is
  // opened without blocking and refused by what the descriptor says it is.
  const int fd = ::openat(v.inFolder ? file.fd : f.fd, v.name().c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadStatus::NotFound;
    return errno == ELOOP ? ReadStatus::NotRegular : ReadStatus::ReadError;
  }
  struct stat st {};
  ReadStatus result = ReadStatus::ReadError;
  if (::fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode))
      result = ReadStatus::Folder;
    else if (!S_ISREG(st.st_mode))
      result = ReadStatus::NotRegular;
    else
      // Read through the descriptor's own path, which names the file opened and no link.
      result = readRegularFile("/proc/self/fd/" + std::to_string(fd), kMaxVersionBytes, out);
  }
  ::close(fd);
  return result;
}

bool readVersion(const std::string& dir, const Version& v, std::vector<uint8_t>& out) {
  return readVersionStatus(dir, v, out) == ReadStatus::Ok;
}

BackupStatus keepVersion(const std::string& dir, const std::string& name, const DateTime& now,
                         std::optional<std::span<const uint8_t>> replacement,
                         std::string* stampOut) {
  if (stampOut) stampOut->clear();
  if (!fileFolderName(name) || name == "." || name == ".." || isTemporaryName(name))
    return BackupStatus::WriteError;
  std::vector<uint8_t> content;
  bool absent = false;
  switch (readRegularFile(dir + "/" + name, std::numeric_limits<std::size_t>::max(), content)) {
    case ReadStatus::Ok:
      break;
    case ReadStatus::NotFound:
      absent = true;
      break;
    default:
      return BackupStatus::WriteError;
  }
  if (!absent && replacement &&
      std::equal(content.begin(), content.end(), replacement->begin(), replacement->end()))
    return BackupStatus::Ok;
  Folder f;
  if (const BackupStatus st = openBackup(dir, true, f); st != BackupStatus::Ok) return st;
  // The file's own folder: only its versions are looked at.
  bool made = ::mkdirat(f.fd, name.c_str(), 0755) == 0;
  if (!made && errno != EEXIST) return BackupStatus::WriteError;
  Folder own;
  own.fd = openFolderIn(f.fd, name);
  if (own.fd < 0) return BackupStatus::WriteError;  // a link or a file by the file's name
  if (made && !syncFolder(f.fd)) return BackupStatus::WriteError;
  const std::string ownPath = backupPath(dir) + "/" + name;
  bool leftovers = false;
  std::vector<Version> kept;
  for (const std::string& n : namesIn(own.fd)) {
    Version v;
    if (parseEntry(n, v) && v.file == name)
      kept.push_back(std::move(v));
    else
      leftovers = leftovers || isTemporaryName(n);
  }
  // What a cut-off save of this file left goes now.
  if (leftovers) removeStaleTemporaries(ownPath);
  std::string newestOwn;
  for (const Version& k : kept) newestOwn = std::max(newestOwn, k.stamp);
  const std::string backupDir = backupPath(dir);
  Version v{name, takeStamp(f.fd, backupDir, now, newestOwn), absent};
  if (v.stamp.empty()) return BackupStatus::WriteError;
  // A save of the earlier layout may take the stamp meanwhile: the next one is tried.
  for (int attempt = 0;; ++attempt) {
    if (writeEntry(own.fd, v.name(), content)) break;
    if (errno != EEXIST || attempt >= 100) return BackupStatus::WriteError;
    v.stamp = takeStamp(f.fd, backupDir, now, v.stamp);
    if (v.stamp.empty()) return BackupStatus::WriteError;
  }
  if (stampOut) *stampOut = v.stamp;
  // The oldest versions of this file beyond the ones kept go (with any the move to the file's
  // folder has just brought in).
  kept = versionsInFileFolder(own.fd, name);
  for (std::size_t i = 0; i + kKeptVersions < kept.size(); ++i)
    ::unlinkat(own.fd, kept[i].name().c_str(), 0);
  return BackupStatus::Ok;
}

BackupStatus backupFolderStatus(const std::string& dir) {
  struct stat st {};
  if (::lstat(backupPath(dir).c_str(), &st) != 0) return BackupStatus::Ok;
  return S_ISDIR(st.st_mode) ? BackupStatus::Ok : BackupStatus::Refused;
}

void removeStaleBackupTemporaries(const std::string& dir) {
  // The versions' own folders are cleaned when their file is next saved: only the earlier
  // layout, which has no stamp file yet, has a cut-off save's leftovers in backup/ itself.
  Folder f;
  if (openBackup(dir, false, f) != BackupStatus::Ok) return;
  const int fd = ::openat(f.fd, kStampFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    char buf[kStampLength] = {};
    const bool stamped = ::pread(fd, buf, sizeof buf, 0) == static_cast<ssize_t>(sizeof buf) &&
                         validStamp(std::string_view(buf, sizeof buf));
    ::close(fd);
    if (stamped) return;
  }
  removeStaleTemporaries(backupPath(dir));
}

}  // namespace dam::platform
