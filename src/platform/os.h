// The operating system as the program sees it: clock, files of the current folder, directory
// search, the printer port and the command shell. Tests replace parts of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_names.h"
#include "platform/journal.h"

namespace dam::platform {

struct DateTime {
  int year = 1992, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
  int dayOfWeek = 0;  // 0 = Sunday
};

enum class FileStatus { Ok, NotFound, ReadError, WriteError };

struct DirEntry {
  std::string name;  // as spelled on disk
  uint32_t size = 0;
  uint16_t dosDate = 0;  // packed: (year - 1980) << 9 | month << 5 | day
  uint16_t dosTime = 0;  // packed: hour << 11 | minute << 5 | second / 2
};

// The printer port: a byte sink. ready() tells whether it can take output now; a report's
// output ends with endJob(), which hands a piped job to its command and is false when the
// printout failed after all (the command could not start or ended with a non-zero status).
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual bool ready() = 0;
  virtual bool write(std::string_view bytes) = 0;
  virtual bool endJob() { return true; }
  virtual std::string describe() const = 0;
};

// Makes the printer port from a setting: "file:PATH" (appended to), "pipe:COMMAND", or empty
// for the default file LPT1.PRN in the current folder.
std::unique_ptr<PrinterPort> makePrinter(std::string_view setting);

// An advisory lock on a file of the folder, held while this object lives (and never past the
// process that took it).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Why a lock was not had.
struct LockRefusal {
  enum class Why {
    None,
    Held,        // another holder has it: another process, or another open of this one
    NotRegular,  // the lock file is a link, a folder, a pipe or a device
    Error,       // it could not be made (a read-only folder)
  };
  Why why = Why::None;
  long holder = 0;      // the process holding it, where its lock file tells; 0 when unknown
  std::string program;  // that process's program, where that can be told
};

// Results of the command shell, mapped onto the program's messages.
enum class ShellResult { Ok, NotFound, NoMemory, Failed, Other };

class Os {
 public:
  virtual ~Os() = default;
  virtual DateTime now() = 0;
  virtual void sleepMs(int ms) = 0;

  // Files of the current folder. A name is found without regard to case, the exact spelling
  // winning; a write reuses the spelling of an existing file and replaces it whole.
  virtual FileStatus readFile(const std::string& name, std::vector<uint8_t>& out) = 0;
  virtual FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) = 0;
  // A file of the competition: as writeFile, its previous content (or that there was none) first
  // kept in the folder's backup/ (platform/backup.h). When that cannot be done the file is not
  // replaced: WriteError. A folder in memory keeps no versions.
  virtual FileStatus writeFileWithBackup(const std::string& name, std::span<const uint8_t> data) {
    return writeFile(name, data);
  }
  // The writes of writeFileWithBackup from beginChanges() on are held back and put in place
  // together by endChanges(true): all of them or, when that fails (WriteError), none, also when
  // the program is killed meanwhile (platform/journal.h); endChanges(false) drops them. Until
  // then readFile and exists see the files as written. `lockName` is the lock file of the files
  // changed (".NAME.lck"). A folder in memory writes at once.
  virtual void beginChanges(const std::string& lockName) { (void)lockName; }
  virtual FileStatus endChanges(bool keep) {
    (void)keep;
    return FileStatus::Ok;
  }
  // The files written since beginChanges and not yet put in place, by their names on disk.
  virtual std::vector<std::string> heldChanges() const { return {}; }
  virtual FileStatus appendFile(const std::string& name, std::string_view data) = 0;
  virtual bool exists(const std::string& name) = 0;
  virtual bool removeFile(const std::string& name) = 0;
  virtual bool renameFile(const std::string& from, const std::string& to) = 0;
  // Regular files matching a DOS mask ("*.K60", "CLUB92.*"), without regard to case, by name.
  virtual std::vector<DirEntry> findFiles(std::string_view mask) = 0;
  // The entries matching the mask that findFiles leaves out for being no regular file (a folder,
  // a pipe, a device, a link to nothing), by name: files by those names cannot be read.
  virtual std::vector<std::string> findOthers(std::string_view mask) {
    (void)mask;
    return {};
  }

  // The names of the files written, appended to, renamed or removed through this Os since the
  // last call (also the files a set of changes put in place), as the calls named them; nothing
  // when this Os does not keep them, or kept too many: any file may then have changed.
  virtual std::optional<std::vector<std::string>> takeChangedNames() { return std::nullopt; }

  virtual PrinterPort& printer() = 0;
  // Runs the user's command shell interactively (the terminal has stepped aside).
  virtual ShellResult runShell() = 0;
  // Takes the lock of a file of the folder (made when missing) for this process; null when
  // another process holds it or it cannot be made, and then `refusal` (when given) says why.
  // Folders in memory have no other process.
  virtual std::unique_ptr<FileLock> lockFile(const std::string& name,
                                             LockRefusal* refusal = nullptr) {
    (void)name;
    if (refusal) *refusal = LockRefusal{};
    return std::make_unique<FileLock>();
  }
};

// The real system, working in `dir`.
class PosixOs : public Os {
 public:
  explicit PosixOs(std::string dir = ".", std::unique_ptr<PrinterPort> printer = nullptr);
  DateTime now() override;
  void sleepMs(int ms) override;
  FileStatus readFile(const std::string& name, std::vector<uint8_t>& out) override;
  FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) override;
  FileStatus writeFileWithBackup(const std::string& name, std::span<const uint8_t> data) override;
  void beginChanges(const std::string& lockName) override;
  FileStatus endChanges(bool keep) override;
  std::vector<std::string> heldChanges() const override;
  FileStatus appendFile(const std::string& name, std::string_view data) override;
  bool exists(const std::string& name) override;
  bool removeFile(const std::string& name) override;
  bool renameFile(const std::string& from, const std::string& to) override;
  std::vector<DirEntry> findFiles(std::string_view mask) override;
  std::vector<std::string> findOthers(std::string_view mask) override;
  PrinterPort& printer() override { return *prn; }
  ShellResult runShell() override;
  // An flock on the file, which is removed again when the lock is let go. The holder writes its
  // process id and program into it, so that one who is refused can be told by whom; a lock of a
  // process that has ended is gone with it. A link (also a second hard link), a folder, a pipe
  // or a device by the lock file's name is refused, and never opened for writing.
  std::unique_ptr<FileLock> lockFile(const std::string& name,
                                     LockRefusal* refusal = nullptr) override;

  // The path of an existing file matching name: its exact spelling first, else the first in
  // byte order that matches it ignoring case, else dir/name.
  std::string resolve(const std::string& name) const;
  const std::string& folder() const { return dir; }
  std::optional<std::vector<std::string>> takeChangedNames() override;

 private:
  // The files written since beginChanges, by their names on disk, in the order of their last
  // write.
  struct Held {
    std::string lockName;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    std::unique_ptr<Changes> set;  // the journal the files are written into, from the first on
  };
  const std::vector<uint8_t>* held(const std::string& name) const;

  std::string dir;
  std::unique_ptr<PrinterPort> prn;
  std::unique_ptr<Held> changes;
  // The names changed since takeChangedNames last took them; `tooMany` when more were changed
  // than are kept.
  void changed(const std::string& name);
  std::vector<std::string> changedNames;
  bool tooMany = false;
  // The folder's names, read once and kept up to date, for the names not spelled as on disk.
  mutable std::unique_ptr<FolderNames> names;
};

// True when name matches the DOS mask ('*' any run, '?' one character), ignoring case.
bool matchMask(std::string_view mask, std::string_view name);

}  // namespace dam::platform
