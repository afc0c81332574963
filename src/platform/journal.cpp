#include "platform/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/files.h"

namespace dam::platform {
namespace {

constexpr std::string_view kCommitted = ".jnl";
constexpr std::string_view kPending = ".jnl~";
constexpr const char* kList = ".list";

bool plainName(std::string_view n) {
  return !n.empty() && n[0] != '.' && n.find('/') == std::string_view::npos &&
         n.find('\n') == std::string_view::npos && n.find('\0') == std::string_view::npos;
}

bool validKey(std::string_view k) {
  return k.size() > 1 && k[0] == '.' && plainName(k.substr(1));
}

int openFolder(int at, const std::string& name) {
  return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Writes bytes as `name` inside the folder of fd, whole and flushed, over an earlier one.
bool writeInto(int fd, const std::string& name, std::span<const uint8_t> bytes) {
  std::string tmp;
  int out = -1;
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    tmp = freshTemporaryName(name);
    out = ::openat(fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0 && errno != EEXIST) return false;
  }
  if (out < 0) return false;
  bool ok = writeFully(out, bytes) && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  ok = ok && ::renameat(fd, tmp.c_str(), fd, name.c_str()) == 0;
  if (!ok) ::unlinkat(fd, tmp.c_str(), 0);
  return ok;
}

// Removes everything inside a journal folder (files only: it holds no folders).
void emptyFolder(int fd) {
  for (const FolderEntry& e : folderEntries(fd)) ::unlinkat(fd, e.name.c_str(), 0);
}

// Puts the changes of a committed journal folder in place: a file still in the journal is
// renamed over its file, a removal removes the file if it is there. Done again after a cut-off
// run it changes nothing that was done.
bool apply(int dirFd, int fd, const std::vector<std::pair<char, std::string>>& steps) {
  bool ok = true;
  for (const auto& [what, name] : steps) {
    if (what == 'W') {
      if (::renameat(fd, name.c_str(), dirFd, name.c_str()) != 0 && errno != ENOENT) ok = false;
    } else if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno != ENOENT) {
      ok = false;
    }
  }
  return ::fsync(dirFd) == 0 && ok;
}

bool readList(int fd, std::vector<std::pair<char, std::string>>& steps) {
  const int in = ::openat(fd, kList, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  std::string text;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(in);
      if (n < 0) return false;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  // Every line "W NAME" or "R NAME"; the list ends with a line "end", so that a list cut short
  // is never taken for a whole one.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) return false;
    const std::string_view line(text.data() + pos, eol - pos);
    pos = eol + 1;
    if (line == "end") return pos == text.size();
    if (line.size() < 3 || (line[0] != 'W' && line[0] != 'R') || line[1] != ' ' ||
        !plainName(line.substr(2)))
      return false;
    steps.emplace_back(line[0], std::string(line.substr(2)));
  }
  return false;
}

void removeJournal(int dirFd, int fd, const std::string& name) {
  emptyFolder(fd);
  ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
  ::fsync(dirFd);
}

// A committed journal whose changes are all in place: first given back its uncommitted name, so
// that a program killed while it is being removed leaves one that is thrown away, never one
// whose list is gone.
void removeFinished(int dirFd, int fd, const std::string& key) {
  const std::string pending = key + std::string(kPending);
  if (::renameat(dirFd, (key + std::string(kCommitted)).c_str(), dirFd, pending.c_str()) == 0)
    removeJournal(dirFd, fd, pending);
}

}  // namespace

Changes::Changes(std::string d, std::string k) : dir(std::move(d)), key(std::move(k)) {
  if (!validKey(key)) {
    failed = true;
    return;
  }
  dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    failed = true;
    return;
  }
  const Recovery r = recoverChanges(dir, key);
  if (r == Recovery::Busy || r == Recovery::Failed) {
    failed = true;
    return;
  }
  const std::string pending = key + std::string(kPending);
  if (::mkdirat(dirFd, pending.c_str(), 0755) != 0) {
    failed = true;
    return;
  }
  fd = openFolder(dirFd, pending);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) failed = true;
}

Changes::~Changes() {
  // A set that was not committed is thrown away; one committed but not finished stays under its
  // committed name for the next start.
  const std::string pending = key + std::string(kPending);
  struct stat st {};
  if (fd >= 0 && !done && ::fstatat(dirFd, pending.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    removeJournal(dirFd, fd, pending);
  if (fd >= 0) ::close(fd);
  if (dirFd >= 0) ::close(dirFd);
}

bool Changes::replace(const std::string& name, std::span<const uint8_t> bytes) {
  if (!ok() || !plainName(name) || isTemporaryName(name) || name == kList) {
    failed = true;
    return false;
  }
  if (!writeInto(fd, name, bytes)) {
    failed = true;
    return false;
  }
  std::erase_if(steps, [&](const Step& s) { return s.name == name; });
  steps.push_back({false, name});
  return true;
}

bool Changes::remove(const std::string& name) {
  if (!ok() || !plainName(name)) {
    failed = true;
    return false;
  }
  if (std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.name == name; }))
    ::unlinkat(fd, name.c_str(), 0);
  std::erase_if(steps, [&](const Step& s) { return s.name == name; });
  steps.push_back({true, name});
  return true;
}

bool Changes::commit() {
  if (!ok()) return false;
  std::string list;
  std::vector<std::pair<char, std::string>> plan;
  for (const Step& s : steps) {
    list += (s.removal ? "R " : "W ") + s.name + "\n";
    plan.emplace_back(s.removal ? 'R' : 'W', s.name);
  }
  list += "end\n";
  const std::string pending = key + std::string(kPending);
  const std::string journal = key + std::string(kCommitted);
  if (!writeInto(fd, kList,
                 std::span(reinterpret_cast<const uint8_t*>(list.data()), list.size())) ||
      ::fsync(fd) != 0) {
    failed = true;
    return false;
  }
  // The point of no return.
  if (::renameat2(dirFd, pending.c_str(), dirFd, journal.c_str(), RENAME_NOREPLACE) != 0) {
    failed = true;
    return false;
  }
  if (::fsync(dirFd) != 0 || !apply(dirFd, fd, plan)) {
    // In the journal now: the next start finishes it.
    failed = true;
    return false;
  }
  removeFinished(dirFd, fd, key);
  done = true;
  return true;
}

namespace {

Recovery recover(const std::string& dir, const std::string& key, bool undoPending) {
  if (!validKey(key)) return Recovery::Failed;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return Recovery::Failed;
  Recovery result = Recovery::None;
  for (const std::string_view suffix : {kCommitted, kPending}) {
    if (suffix == kPending && !undoPending) continue;
    const std::string name = key + std::string(suffix);
    const int fd = openFolder(dirFd, name);
    if (fd < 0) {
      // Something by the journal's name that is no folder is no journal of ours.
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      result = Recovery::Busy;
      continue;
    }
    if (suffix == kCommitted) {
      std::vector<std::pair<char, std::string>> steps;
      if (readList(fd, steps) && apply(dirFd, fd, steps)) {
        removeFinished(dirFd, fd, key);
        result = Recovery::Finished;
      } else {
        result = Recovery::Failed;
      }
    } else {
      removeJournal(dirFd, fd, name);
      if (result == Recovery::None) result = Recovery::Undone;
    }
    ::close(fd);
  }
  ::close(dirFd);
  return result;
}

}  // namespace

std::string changesKeyOfLock(const std::string& lockName) {
  constexpr std::string_view kLock = ".lck";
  if (lockName.size() <= kLock.size() + 1 || lockName[0] != '.' || !lockName.ends_with(kLock))
    return {};
  std::string key = lockName.substr(0, lockName.size() - kLock.size());
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return validKey(key) ? key : std::string();
}

Recovery recoverChanges(const std::string& dir, const std::string& key) {
  return recover(dir, key, true);
}

void finishCommittedChanges(const std::string& dir) {
  finishCommittedChanges(dir, folderEntries(dir));
}

void finishCommittedChanges(const std::string& dir, const std::vector<FolderEntry>& entries) {
  std::vector<std::string> keys;
  for (const FolderEntry& e : entries) {
    const std::string_view n = e.name;
    if (n.size() > kCommitted.size() && n[0] == '.' && n.ends_with(kCommitted))
      keys.emplace_back(n.substr(0, n.size() - kCommitted.size()));
  }
  // Only committed journals: an uncommitted one may be a set another program is still making
  // under its lock, and is thrown away by the next that takes its key.
  for (const std::string& k : keys) recover(dir, k, false);
}

}  // namespace dam::platform
