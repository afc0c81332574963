#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>

#include "base/text.h"
#include "platform/backup.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/os.h"
#include "platform/pdf_printer.h"

namespace dam::platform {
namespace {

// A regular file (the default LPT1.PRN) appended to.
class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(std::string path) : path(std::move(path)) {}
  bool ready() override {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }
  bool write(std::string_view b) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return false;
    bool ok = writeFully(fd, b);
    ok = (::close(fd) == 0) && ok;
    return ok;
  }
  std::string describe() const override { return path; }

 private:
  std::string path;
};

// While it lives, SIGPIPE is held back from this thread: a write to a command that has gone away
// fails with EPIPE instead of ending the program. A SIGPIPE raised meanwhile is taken away.
class SigpipeHold {
 public:
  SigpipeHold() {
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  }
  ~SigpipeHold() {
    if (!sigismember(&old, SIGPIPE)) {
      timespec zero{};
      while (sigtimedwait(&pipeSet, nullptr, &zero) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  SigpipeHold(const SigpipeHold&) = delete;
  SigpipeHold& operator=(const SigpipeHold&) = delete;

 private:
  sigset_t pipeSet{}, old{};
};

// A command that takes the printout on its standard input (the system's spooler); one job per
// report. The command's own output (a spooler's request number, its complaints) would land on
// the program's screen, so it goes nowhere. A command that stops reading fails the printout.
class PipePrinter : public PrinterPort {
 public:
  explicit PipePrinter(std::string cmd) : cmd(std::move(cmd)) {}
  ~PipePrinter() override { endJob(); }
  bool ready() override { return !cmd.empty(); }
  bool write(std::string_view b) override {
    if (fd < 0 && !start()) return false;
    bool ok;
    {
      SigpipeHold hold;
      ok = writeFully(fd, b);
    }
    if (!ok) endJob();
    return ok;
  }
  // The printout is done when the command has taken it and ended well: a command that could
  // not be started or ended with a non-zero status failed it.
  bool endJob() override {
    if (fd < 0) return true;
    ::close(fd);
    fd = -1;
    int status = 0;
    pid_t done;
    while ((done = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    child = -1;
    return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::string describe() const override { return "| " + cmd; }

 private:
  // Started outside the hold, so that the command gets the signal mask of the program.
  bool start() {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return false;
    pid_t pid = ::fork();
    if (pid < 0) {
      ::close(p[0]);
      ::close(p[1]);
      return false;
    }
    if (pid == 0) {
      int devnull = ::open("/dev/null", O_WRONLY);
      if (::dup2(p[0], 0) < 0 || devnull < 0 || ::dup2(devnull, 1) < 0 || ::dup2(devnull, 2) < 0)
        ::_exit(127);
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(p[0]);
    fd = p[1];
    child = pid;
    return true;
  }

  std::string cmd;
  int fd = -1;
  pid_t child = -1;
};

}  // namespace

std::unique_ptr<PrinterPort> makePrinter(std::string_view setting) {
  if (setting.starts_with("pipe:"))
    return std::make_unique<PipePrinter>(std::string(setting.substr(5)));
  if (setting.starts_with("pdf:"))
    return std::make_unique<PdfPrinter>(std::string(setting.substr(4)));
  if (setting.starts_with("file:"))
    return std::make_unique<FilePrinter>(std::string(setting.substr(5)));
  if (!setting.empty()) return std::make_unique<FilePrinter>(std::string(setting));
  return std::make_unique<FilePrinter>("LPT1.PRN");
}

bool matchMask(std::string_view mask, std::string_view name) {
  // Iterative wildcard match with backtracking on the last '*'.
  std::size_t m = 0, n = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || upcase(mask[m]) == upcase(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

PosixOs::PosixOs(std::string d, std::unique_ptr<PrinterPort> p)
    : dir(std::move(d)), prn(std::move(p)) {
  // Changes of several files that a killed program had committed are finished first; a save
  // that was cut off (the program killed half-way) left its temporary file behind. One listing
  // of the folder serves both: finishing puts files in place, but makes no temporary there.
  const std::vector<FolderEntry> entries = folderEntries(dir);
  finishCommittedChanges(dir, entries);
  removeStaleTemporaries(dir, entries);
  removeStaleBackupTemporaries(dir);
  if (!prn) {
    const char* env = std::getenv("DAMCLUB_PRINTER");
    prn = makePrinter(env ? env : "");
  }
}

DateTime PosixOs::now() {
  auto tp = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm tm{};
  localtime_r(&t, &tm);
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()).count() % 1000;
  return DateTime{
      tm.tm_year + 1900,         tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
      static_cast<int>(ms / 10), tm.tm_wday};
}

void PosixOs::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string PosixOs::resolve(const std::string& name) const {
  std::string exact = dir + "/" + name;
  struct stat st {};
  if (::stat(exact.c_str(), &st) == 0) return exact;
  // A file made meanwhile by another program is found as well: the listing follows the folder.
  if (!names) names = std::make_unique<FolderNames>(dir);
  const std::string onDisk = names->match(name);
  return onDisk.empty() ? exact : dir + "/" + onDisk;
}

const std::vector<uint8_t>* PosixOs::held(const std::string& name) const {
  if (!changes) return nullptr;
  const std::vector<uint8_t>* found = nullptr;
  for (const auto& [file, bytes] : changes->files) {
    if (file == name) return &bytes;
    if (!found && sameIgnoringCase(file, name)) found = &bytes;
  }
  return found;
}

void PosixOs::beginChanges(const std::string& lockName) {
  changes = std::make_unique<Held>();
  changes->lockName = lockName;
}

FileStatus PosixOs::endChanges(bool keep) {
  std::unique_ptr<Held> held = std::move(changes);
  if (!held || !keep || held->files.empty()) return FileStatus::Ok;
  if (!held->set) return FileStatus::WriteError;
  // Each file's previous content is kept first, as a single save keeps it.
  for (const auto& [file, bytes] : held->files)
    if (keepVersion(dir, file, now(), bytes) != BackupStatus::Ok) return FileStatus::WriteError;
  if (!held->set->commit()) return FileStatus::WriteError;
  for (const auto& f : held->files) changed(f.first);
  return FileStatus::Ok;
}

void PosixOs::changed(const std::string& name) {
  // A program that never asks keeps no more than this.
  constexpr std::size_t kKept = 4096;
  if (tooMany) return;
  if (changedNames.size() >= kKept) {
    tooMany = true;
    changedNames.clear();
    return;
  }
  changedNames.push_back(name);
}

std::optional<std::vector<std::string>> PosixOs::takeChangedNames() {
  const bool all = tooMany;
  tooMany = false;
  std::vector<std::string> names = std::move(changedNames);
  changedNames.clear();
  if (all) return std::nullopt;
  return names;
}

std::vector<std::string> PosixOs::heldChanges() const {
  std::vector<std::string> out;
  if (changes)
    for (const auto& held : changes->files) out.push_back(held.first);
  return out;
}

FileStatus PosixOs::readFile(const std::string& name, std::vector<uint8_t>& out) {
  if (const auto* bytes = held(name)) {
    out = *bytes;
    return FileStatus::Ok;
  }
  // Only a regular file is read: a pipe or a device by a competition file's name would keep the
  // program waiting, and is a read failure like a damaged file.
  switch (readRegularFile(resolve(name), std::numeric_limits<std::size_t>::max(), out)) {
    case ReadStatus::Ok:
      return FileStatus::Ok;
    case ReadStatus::NotFound:
      return FileStatus::NotFound;
    default:
      return FileStatus::ReadError;
  }
}

FileStatus PosixOs::writeFile(const std::string& name, std::span<const uint8_t> data) {
  // Noted before the write: a write that fails may still have changed the file.
  changed(name);
  return replaceFile(resolve(name), data) ? FileStatus::Ok : FileStatus::WriteError;
}

FileStatus PosixOs::writeFileWithBackup(const std::string& name, std::span<const uint8_t> data) {
  // The version is whole on disk before the file is touched: a save cut off at any moment leaves
  // the file as it was or as it is meant to be, and its previous content in backup/.
  const std::string path = resolve(name);
  if (changes) {
    // Held back until endChanges, but written and flushed into the journal now, so that a write
    // that cannot be done fails here as a single save does; a later write of the same file goes
    // last. The previous contents are kept when the set is put in place.
    std::string onDisk = path.substr(dir.size() + 1);
    auto earlier = std::find_if(changes->files.begin(), changes->files.end(),
                                [&](const auto& f) { return sameIgnoringCase(f.first, onDisk); });
    if (earlier != changes->files.end()) onDisk = earlier->first;
    if (!changes->set)
      changes->set = std::make_unique<Changes>(dir, changesKeyOfLock(changes->lockName));
    if (!changes->set->replace(onDisk, data)) return FileStatus::WriteError;
    if (earlier != changes->files.end()) changes->files.erase(earlier);
    changes->files.emplace_back(onDisk, std::vector<uint8_t>(data.begin(), data.end()));
    return FileStatus::Ok;
  }
  if (keepVersion(dir, path.substr(dir.size() + 1), now(), data) != BackupStatus::Ok)
    return FileStatus::WriteError;
  return writeFile(name, data);
}

FileStatus PosixOs::appendFile(const std::string& name, std::string_view data) {
  changed(name);
  int fd = ::open(resolve(name).c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) return FileStatus::WriteError;
  bool ok = writeFully(fd, data);
  ok = (::close(fd) == 0) && ok;
  return ok ? FileStatus::Ok : FileStatus::WriteError;
}

bool PosixOs::exists(const std::string& name) {
  if (held(name)) return true;
  struct stat st {};
  return ::stat(resolve(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

class PosixFileLock : public FileLock {
 public:
  PosixFileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFileLock() override {
    ::unlink(path_.c_str());  // still ours: another process can only have it once we let go
    ::close(fd_);
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace

namespace {

// The holder's line in its lock file: "PID PROGRAM".
void readHolder(int fd, LockRefusal& why) {
  char buf[96] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return;
  const std::string line(buf, static_cast<std::size_t>(n));
  std::size_t i = 0;
  long pid = 0;
  while (i < line.size() && i < 10 && line[i] >= '0' && line[i] <= '9')
    pid = pid * 10 + (line[i++] - '0');
  if (i == 0 || (i < line.size() && line[i] != ' ' && line[i] != '\n')) return;
  why.holder = pid;
  if (i < line.size() && line[i] == ' ') {
    std::string prog;
    for (++i; i < line.size() && line[i] != '\n' && prog.size() < 32; ++i)
      if (line[i] > ' ' && line[i] < 127) prog += line[i];
    why.program = prog;
  }
}

bool plainFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

}  // namespace

std::unique_ptr<FileLock> PosixOs::lockFile(const std::string& name, LockRefusal* refusal) {
  LockRefusal local;
  LockRefusal& why = refusal ? *refusal : local;
  why = LockRefusal{};
  const std::string path = resolve(name);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Looked at before it is opened: a device or a pipe is never opened, a link never followed.
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) == 0 && !plainFile(seen)) {
      why.why = LockRefusal::Why::NotRegular;
      return nullptr;
    }
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
      why.why = errno == ELOOP || errno == EISDIR || errno == ENXIO ? LockRefusal::Why::NotRegular
                                                                    : LockRefusal::Why::Error;
      return nullptr;
    }
    struct stat locked {};
    if (::fstat(fd, &locked) != 0 || !plainFile(locked)) {
      ::close(fd);
      why.why = LockRefusal::Why::NotRegular;
      return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      why.why = errno == EWOULDBLOCK ? LockRefusal::Why::Held : LockRefusal::Why::Error;
      if (why.why == LockRefusal::Why::Held) readHolder(fd, why);
      ::close(fd);
      return nullptr;
    }
    // The holder before us removes the file as it lets go: the lock counts only when the file
    // locked is still the one of that name.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      const std::string line =
          std::to_string(::getpid()) + " " + program_invocation_short_name + "\n";
      if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line.data(), line.size(), 0) < 0) {
        // Without the holder's line the lock still holds; a refused one is only told less.
      }
      // Changes of several files of the lock's set that a killed holder left are finished or
      // undone before the new holder reads any of them.
      if (const std::string key = changesKeyOfLock(name); !key.empty()) recoverChanges(dir, key);
      return std::make_unique<PosixFileLock>(fd, path);
    }
    ::close(fd);
  }
  why.why = LockRefusal::Why::Held;
  return nullptr;
}

bool PosixOs::removeFile(const std::string& name) {
  changed(name);
  return ::unlink(resolve(name).c_str()) == 0;
}

bool PosixOs::renameFile(const std::string& from, const std::string& to) {
  changed(from);
  changed(to);
  return ::rename(resolve(from).c_str(), resolve(to).c_str()) == 0;
}

namespace {

// Calls f(name, st, found) for each entry of the folder matching the mask, temporary files left
// out; found is false when the entry could not be looked at (a link to nothing).
template <typename F>
void forEachMatching(const std::string& dir, std::string_view mask, F f) {
  for (FolderEntry& e : folderEntries(dir)) {
    if (isTemporaryName(e.name) || !matchMask(mask, e.name)) continue;
    struct stat st {};
    const bool found = ::stat((dir + "/" + e.name).c_str(), &st) == 0;
    f(std::move(e.name), st, found);
  }
}

}  // namespace

std::vector<DirEntry> PosixOs::findFiles(std::string_view mask) {
  std::vector<DirEntry> out;
  forEachMatching(dir, mask, [&](std::string n, const struct stat& st, bool found) {
    if (!found || !S_ISREG(st.st_mode)) return;
    std::tm tm{};
    localtime_r(&st.st_mtime, &tm);
    DirEntry de;
    de.name = std::move(n);
    de.size = static_cast<uint32_t>(st.st_size);
    int y = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
    de.dosDate = static_cast<uint16_t>((y << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    de.dosTime = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    out.push_back(de);
  });
  std::sort(out.begin(), out.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return out;
}

std::vector<std::string> PosixOs::findOthers(std::string_view mask) {
  std::vector<std::string> out;
  forEachMatching(dir, mask, [&](std::string n, const struct stat& st, bool found) {
    if (!found || !S_ISREG(st.st_mode)) out.push_back(std::move(n));
  });
  std::sort(out.begin(), out.end());
  return out;
}

ShellResult PosixOs::runShell() {
  const char* sh = std::getenv("SHELL");
  std::string shell = (sh && *sh) ? sh : "/bin/sh";
  // Whether the shell could be started at all is told by the child through a pipe that its
  // start closes; the shell's own exit status is that of the user's last command, which says
  // nothing about the start.
  int started[2];
  if (::pipe2(started, O_CLOEXEC) != 0) return ShellResult::NoMemory;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(started[0]);
    ::close(started[1]);
    return ShellResult::NoMemory;
  }
  if (pid == 0) {
    ::close(started[0]);
    if (dir != ".") (void)::chdir(dir.c_str());
    ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    const int why = errno;
    (void)!::write(started[1], &why, sizeof why);
    ::_exit(127);
  }
  ::close(started[1]);
  int why = 0;
  ssize_t n;
  while ((n = ::read(started[0], &why, sizeof why)) < 0 && errno == EINTR) {
  }
  ::close(started[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return ShellResult::Other;
  if (n != static_cast<ssize_t>(sizeof why)) return ShellResult::Ok;
  switch (why) {
    case ENOMEM:
    case E2BIG:
      return ShellResult::NoMemory;
    case ENOEXEC:
      return ShellResult::Failed;
    default:
      return ShellResult::NotFound;
  }
}

}  // namespace dam::platform
