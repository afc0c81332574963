// A folder kept in memory for the replays: the files of the current folder as the real file
// layer shows them (a name found without regard to case, the exact spelling first; a write
// keeping the spelling of the file it replaces; the mask search by name), without a single
// system call. A clock that stands still, no waiting, no command shell, a printer that keeps
// its bytes, and locks that are refused while this process holds them, as a second open of the
// same lock file is. A folder in memory keeps no versions and writes a set of changes at once.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "platform/os.h"
#include "support/memory_printer.h"

namespace dam::fuzz {

class MemoryOs : public platform::Os {
 public:
  static constexpr platform::DateTime kNow{1992, 6, 8, 9, 5, 7, 0, 1};

  platform::DateTime now() override { return kNow; }
  void sleepMs(int) override {}

  platform::FileStatus readFile(const std::string& name, std::vector<uint8_t>& out) override {
    const auto it = find(name);
    if (it == files_.end()) return platform::FileStatus::NotFound;
    out = it->second;
    return platform::FileStatus::Ok;
  }
  platform::FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) override {
    files_[spelling(name)].assign(data.begin(), data.end());
    return platform::FileStatus::Ok;
  }
  platform::FileStatus appendFile(const std::string& name, std::string_view data) override {
    files_[spelling(name)].insert(files_[spelling(name)].end(), data.begin(), data.end());
    return platform::FileStatus::Ok;
  }
  bool exists(const std::string& name) override { return find(name) != files_.end(); }
  bool removeFile(const std::string& name) override {
    const auto it = find(name);
    if (it == files_.end()) return false;
    files_.erase(it);
    return true;
  }
  bool renameFile(const std::string& from, const std::string& to) override {
    const auto it = find(from);
    if (it == files_.end()) return false;
    const std::string target = spelling(to);
    if (target == it->first) return true;
    std::vector<uint8_t> bytes = std::move(it->second);
    files_.erase(it);
    files_[target] = std::move(bytes);
    return true;
  }
  std::vector<platform::DirEntry> findFiles(std::string_view mask) override {
    std::vector<platform::DirEntry> out;
    for (const auto& [name, bytes] : files_) {
      if (!platform::matchMask(mask, name)) continue;
      platform::DirEntry e;
      e.name = name;
      e.size = static_cast<uint32_t>(bytes.size());
      e.dosDate = static_cast<uint16_t>((kNow.year - 1980) << 9 | kNow.month << 5 | kNow.day);
      e.dosTime = static_cast<uint16_t>(kNow.hour << 11 | kNow.minute << 5 | kNow.second / 2);
      out.push_back(std::move(e));
    }
    return out;  // by name: the map keeps them so
  }

  platform::PrinterPort& printer() override { return printer_; }
  platform::ShellResult runShell() override { return platform::ShellResult::Ok; }

  std::unique_ptr<platform::FileLock> lockFile(const std::string& name,
                                               platform::LockRefusal* refusal) override {
    if (refusal) *refusal = platform::LockRefusal{};
    const std::string key = upcased(name);
    if (!locks_.insert(key).second) {
      if (refusal) refusal->why = platform::LockRefusal::Why::Held;
      return nullptr;
    }
    return std::make_unique<Lock>(locks_, key);
  }

  // What the printer was sent.
  const std::string& printed() const { return printer_.bytes; }

 private:
  using Files = std::map<std::string, std::vector<uint8_t>>;

  class Lock : public platform::FileLock {
   public:
    Lock(std::set<std::string>& held, std::string key) : held_(held), key_(std::move(key)) {}
    ~Lock() override { held_.erase(key_); }

   private:
    std::set<std::string>& held_;
    std::string key_;
  };

  static std::string upcased(std::string s) {
    for (char& c : s) c = upcase(c);
    return s;
  }

  // The files of the folder only: a name that leads out of it is a fault of the caller.
  static void checkName(const std::string& name) {
    if (!name.empty() && name.find('/') == std::string::npos &&
        name.find('\0') == std::string::npos && name != "." && name != "..")
      return;
    std::fprintf(stderr, "memory folder: \"%s\" is no file of the folder\n", name.c_str());
    std::abort();
  }

  // The file by that name: the exact spelling, else the first by name in another case.
  Files::iterator find(const std::string& name) {
    checkName(name);
    if (auto it = files_.find(name); it != files_.end()) return it;
    for (auto it = files_.begin(); it != files_.end(); ++it)
      if (sameIgnoringCase(it->first, name)) return it;
    return files_.end();
  }
  // The spelling a write of `name` goes to: that of the file it replaces, if there is one.
  std::string spelling(const std::string& name) {
    const auto it = find(name);
    return it == files_.end() ? name : it->first;
  }

  Files files_;
  std::set<std::string> locks_;
  platform::MemoryPrinter printer_;
};

}  // namespace dam::fuzz
