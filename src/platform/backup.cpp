#include "platform/backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <limits>

#include "platform/files.h"

namespace dam::platform {
namespace {

constexpr std::string_view kAbsentSuffix = ".new";
constexpr std::size_t kStampLength = 19;  // YYYYMMDD-HHMMSS-NNN
constexpr int kLastSequence = 999;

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

// The version an entry of backup/ names; false for anything else (a temporary, a stray file).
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

std::vector<Version> versionsIn(int folderFd) {
  std::vector<Version> out;
  const int fd = ::dup(folderFd);
  if (fd < 0) return out;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return out;
  }
  while (dirent* e = ::readdir(d)) {
    Version v;
    if (parseEntry(e->d_name, v)) out.push_back(std::move(v));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const Version& a, const Version& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.file < b.file;
  });
  return out;
}

// The stamp of a version made now: that of the clock, or, when the clock says no later than the
// newest stamp of the folder (two saves in one second, a clock set back), the one after it.
std::string nextStamp(const std::vector<Version>& kept, const DateTime& now) {
  std::string stamp;
  {
    std::tm tm{};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    tm.tm_min = now.minute;
    tm.tm_sec = now.second;
    stamp = stampOfTm(tm, 1);
  }
  std::string newest;
  for (const Version& v : kept) newest = std::max(newest, v.stamp);
  if (newest.empty() || stamp > newest) return stamp;
  const int seq = numberAt(newest, 16, 3);
  std::tm tm = timeOf(newest);
  if (seq < kLastSequence) return stampOfTm(tm, seq + 1);
  // A thousand versions in one second: the next second begins.
  tm.tm_sec += 1;
  const std::time_t t = ::timegm(&tm);
  std::tm next{};
  ::gmtime_r(&t, &next);
  return stampOfTm(next, 1);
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
  if (ok) ::fsync(folderFd);
  errno = ok ? 0 : why;
  return ok;
}

}  // namespace

std::string Version::entry() const {
  return file + "." + stamp + (absent ? std::string(kAbsentSuffix) : std::string());
}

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

std::vector<Version> listVersions(const std::string& dir) {
  Folder f;
  if (openBackup(dir, false, f) != BackupStatus::Ok) return {};
  return versionsIn(f.fd);
}

bool readVersion(const std::string& dir, const Version& v, std::vector<uint8_t>& out) {
  if (v.absent) {
    out.clear();
    return true;
  }
  Folder f;
  if (openBackup(dir, false, f) != BackupStatus::Ok) return false;
  const int fd = ::openat(f.fd, v.entry().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // Read through the descriptor's own path, which names the file opened and no link.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const bool ok =
      readRegularFile(path, std::numeric_limits<std::size_t>::max(), out) == ReadStatus::Ok;
  ::close(fd);
  return ok;
}

BackupStatus keepVersion(const std::string& dir, const std::string& name, const DateTime& now,
                         std::optional<std::span<const uint8_t>> replacement,
                         std::string* stampOut) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == ".." ||
      isTemporaryName(name))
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
  if (stampOut) stampOut->clear();
  if (!absent && replacement &&
      std::equal(content.begin(), content.end(), replacement->begin(), replacement->end()))
    return BackupStatus::Ok;
  Folder f;
  if (const BackupStatus st = openBackup(dir, true, f); st != BackupStatus::Ok) return st;
  std::vector<Version> kept = versionsIn(f.fd);
  Version v{name, nextStamp(kept, now), absent};
  // Another save of the folder may take the stamp meanwhile: the next one is tried.
  for (int attempt = 0;; ++attempt) {
    if (writeEntry(f.fd, v.entry(), content)) break;
    if (errno != EEXIST || attempt >= 100) return BackupStatus::WriteError;
    kept.push_back(v);
    v.stamp = nextStamp(kept, now);
  }
  kept.push_back(v);
  if (stampOut) *stampOut = v.stamp;
  // The oldest versions of this file beyond the ones kept go.
  std::vector<const Version*> mine;
  for (const Version& k : kept)
    if (k.file == name) mine.push_back(&k);
  std::sort(mine.begin(), mine.end(),
            [](const Version* a, const Version* b) { return a->stamp < b->stamp; });
  for (std::size_t i = 0; i + kKeptVersions < mine.size(); ++i)
    ::unlinkat(f.fd, mine[i]->entry().c_str(), 0);
  return BackupStatus::Ok;
}

BackupStatus backupFolderStatus(const std::string& dir) {
  struct stat st {};
  if (::lstat(backupPath(dir).c_str(), &st) != 0) return BackupStatus::Ok;
  return S_ISDIR(st.st_mode) ? BackupStatus::Ok : BackupStatus::Refused;
}

void removeStaleBackupTemporaries(const std::string& dir) {
  struct stat st {};
  const std::string path = backupPath(dir);
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) removeStaleTemporaries(path);
}

}  // namespace dam::platform
