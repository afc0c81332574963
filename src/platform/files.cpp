#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
#include <string_view>

namespace dam::platform {
namespace {

constexpr std::string_view kTempSuffix = ".tmp~";
constexpr std::size_t kTagLetters = 8;  // the random part of a temporary file's name

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isTagLetters(std::string_view s) {
  if (s.size() != kTagLetters) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// The process id in the name of a temporary file this program makes beside a file that it
// replaces, exactly "TARGET.<pid>-<letters>.tmp~" (TARGET not empty, the letters those of
// freshTag); 0 for any other name.
long temporaryOwner(std::string_view name) {
  if (name.size() <= kTempSuffix.size() || !name.ends_with(kTempSuffix)) return 0;
  name.remove_suffix(kTempSuffix.size());
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return 0;
  const std::string_view tag = name.substr(dot + 1);
  const auto dash = tag.find('-');
  if (dash == std::string_view::npos || dash > 9 || !isDigits(tag.substr(0, dash)) ||
      !isTagLetters(tag.substr(dash + 1)))
    return 0;
  return std::stol(std::string(tag.substr(0, dash)));
}

std::string freshTag() {
  static constexpr char kLetters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  static unsigned counter = 0;
  unsigned char raw[kTagLetters] = {};
  if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
    // Without the kernel's randomness the name is still fresh: the exclusive create retries.
    unsigned long v = static_cast<unsigned long>(::time(nullptr)) * 2654435761u + ++counter;
    for (auto& b : raw) {
      b = static_cast<unsigned char>(v);
      v = v * 6364136223846793005ull + 1442695040888963407ull;
    }
  }
  std::string tag = std::to_string(::getpid()) + "-";
  for (unsigned char b : raw) tag += kLetters[b % 36];
  return tag;
}

ReadStatus classify(const struct stat& st, std::size_t maxBytes) {
  if (S_ISDIR(st.st_mode)) return ReadStatus::Folder;
  if (!S_ISREG(st.st_mode)) return ReadStatus::NotRegular;
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes)
    return ReadStatus::TooLarge;
  return ReadStatus::Ok;
}

}  // namespace

ReadStatus readRegularFile(const std::string& path, std::size_t maxBytes,
                           std::vector<uint8_t>& out) {
  // Looked at before it is opened, so that a device is never opened at all; the open itself
  // does not wait (a pipe renamed into place meanwhile), and what was opened is looked at again.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::NotFound : ReadStatus::ReadError;
  if (ReadStatus s = classify(st, maxBytes); s != ReadStatus::Ok) return s;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadStatus::NotFound : ReadStatus::ReadError;
  ReadStatus result = ::fstat(fd, &st) == 0 ? classify(st, maxBytes) : ReadStatus::ReadError;
  std::vector<uint8_t> data;
  if (result == ReadStatus::Ok) {
    // One byte more than is accepted tells a file that grew since it was looked at.
    const std::size_t limit =
        maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
    data.reserve(static_cast<std::size_t>(st.st_size));
    uint8_t buf[65536];
    while (data.size() < limit) {
      const std::size_t want = std::min(sizeof buf, limit - data.size());
      ssize_t r = ::read(fd, buf, want);
      if (r < 0) {
        if (errno == EINTR) continue;
        result = ReadStatus::ReadError;
        break;
      }
      if (r == 0) break;
      data.insert(data.end(), buf, buf + r);
    }
    if (result == ReadStatus::Ok && data.size() > maxBytes) result = ReadStatus::TooLarge;
  }
  ::close(fd);
  if (result == ReadStatus::Ok) out = std::move(data);
  return result;
}

std::string readFailure(ReadStatus status, std::size_t maxBytes) {
  switch (status) {
    case ReadStatus::Ok:
      return "";
    case ReadStatus::NotFound:
      return "not found";
    case ReadStatus::Folder:
      return "is a folder, not a file";
    case ReadStatus::NotRegular:
      return "is not a regular file (a device or a pipe)";
    case ReadStatus::TooLarge:
      return "is larger than " + std::to_string(maxBytes) + " bytes";
    case ReadStatus::ReadError:
      break;
  }
  return "cannot be read";
}

TempFile::TempFile(const std::string& targetPath) : target(targetPath) {
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = freshTemporaryName(target);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) tmp.clear();
}

TempFile::~TempFile() {
  if (fd >= 0) ::close(fd);
  if (!tmp.empty()) ::unlink(tmp.c_str());
}

bool TempFile::write(std::span<const uint8_t> bytes) {
  if (fd < 0 || failed) return false;
  if (!writeFully(fd, bytes)) failed = true;
  return !failed;
}

bool TempFile::commit() {
  if (fd < 0 || failed) return false;
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  fd = -1;
  if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) return false;
  tmp.clear();
  // The rename itself is durable only once the folder is on disk.
  return syncFolder(folderOf(target));
}

bool syncFolder(int folderFd) {
  int r;
  while ((r = ::fsync(folderFd)) != 0 && errno == EINTR) {
  }
  return r == 0 || errno == EINVAL;
}

bool syncFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = syncFolder(fd);
  ::close(fd);
  return ok;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string freshTemporaryName(const std::string& target) {
  return target + "." + freshTag() + std::string(kTempSuffix);
}

bool writeFully(int fd, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

bool writeFully(int fd, std::string_view bytes) {
  return writeFully(fd, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool replaceFile(const std::string& path, std::span<const uint8_t> data) {
  TempFile t(path);
  return t.write(data) && t.commit();
}

bool isTemporaryName(const std::string& name) {
  return name.size() > kTempSuffix.size() && name.ends_with(kTempSuffix);
}

namespace {

std::vector<FolderEntry> readEntries(DIR* d) {
  std::vector<FolderEntry> out;
  while (dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n != "." && n != "..") out.push_back({std::string(n), e->d_type});
  }
  ::closedir(d);
  return out;
}

}  // namespace

std::vector<FolderEntry> folderEntries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  return d ? readEntries(d) : std::vector<FolderEntry>{};
}

std::vector<FolderEntry> folderEntries(int folderFd) {
  // A copy of the descriptor shares its position: the listing starts from the beginning.
  const int fd = ::dup(folderFd);
  if (fd < 0) return {};
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return {};
  }
  ::rewinddir(d);
  return readEntries(d);
}

int removeStaleTemporaries(const std::string& dir) {
  return removeStaleTemporaries(dir, folderEntries(dir));
}

int removeStaleTemporaries(const std::string& dir, const std::vector<FolderEntry>& entries) {
  int removed = 0;
  for (const FolderEntry& e : entries) {
    // Only what this program makes: anything else by a temporary-looking name is not ours.
    const long owner = temporaryOwner(e.name);
    if (owner <= 0) continue;
    // A file of a program that still runs is its save in progress.
    if (owner == ::getpid() || ::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH)
      continue;
    struct stat st {};
    const std::string path = dir + "/" + e.name;
    // The program makes plain files only: a link, a folder or a pipe by such a name is not ours.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace dam::platform
