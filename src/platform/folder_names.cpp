#include "platform/folder_names.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "base/text.h"
#include "platform/files.h"

namespace dam::platform {
namespace {

constexpr uint32_t kNameChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t kLostTrack = IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF |
                                IN_UNMOUNT;

// File systems of this machine's own disks and memory: every change of them passes through this
// kernel, so a watch sees it. Any other (a network share) is read at every question.
bool changedOnlyHere(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // also ext2 and ext3
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:  // also vfat
    case EXFAT_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

std::string firstOf(const std::set<std::string>& spellings) {
  return spellings.empty() ? std::string() : *spellings.begin();
}

}  // namespace

FolderNames::FolderNames(std::string d) : dir(std::move(d)) {}

FolderNames::~FolderNames() { stopWatch(); }

std::string FolderNames::match(std::string_view name) {
  if (watched()) {
    const auto it = names.find(upcase(std::string(name)));
    return it == names.end() ? std::string() : firstOf(it->second);
  }
  std::set<std::string> hits;
  for (FolderEntry& e : folderEntries(dir))
    if (sameIgnoringCase(e.name, name)) hits.insert(std::move(e.name));
  return firstOf(hits);
}

bool FolderNames::watched() {
  if (unwatchable) return false;
  // The folder of that name must still be the one watched (not one renamed into its place).
  struct stat st {};
  if (watch >= 0 && (::stat(dir.c_str(), &st) != 0 || st.st_dev != device || st.st_ino != inode))
    stopWatch();
  if (watch >= 0 && takeEvents()) return true;
  stopWatch();
  return startWatch() && takeEvents();
}

bool FolderNames::startWatch() {
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  struct stat st {};
  struct statfs fs {};
  bool ok = ::fstat(folder, &st) == 0 && ::fstatfs(folder, &fs) == 0;
  if (ok && !changedOnlyHere(fs)) {
    unwatchable = true;
    ok = false;
  }
  if (ok) {
    watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // The watch goes on by the folder's name: it must be the folder opened.
    struct stat named {};
    ok = watch >= 0 && ::inotify_add_watch(watch, dir.c_str(), kNameChanges | kLostTrack |
                                                                   IN_ONLYDIR) >= 0 &&
         ::stat(dir.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
         named.st_ino == st.st_ino;
  }
  if (ok) {
    device = st.st_dev;
    inode = st.st_ino;
    // Read after the watch is on: a change made while it is read comes as an event as well,
    // and the events, taken in their order, bring the listing to the folder as it is.
    names.clear();
    for (FolderEntry& e : folderEntries(folder)) {
      std::string key = upcase(e.name);
      names[std::move(key)].insert(std::move(e.name));
    }
  }
  ::close(folder);
  if (!ok) stopWatch();
  return ok;
}

void FolderNames::stopWatch() {
  if (watch >= 0) ::close(watch);
  watch = -1;
  names.clear();
}

bool FolderNames::takeEvents() {
  alignas(inotify_event) char buf[16384];
  for (;;) {
    const ssize_t len = ::read(watch, buf, sizeof buf);
    if (len < 0 && errno == EINTR) continue;
    if (len < 0) return errno == EAGAIN;  // all taken in
    if (len == 0) return false;
    for (const char* p = buf; p < buf + len;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + e->len;
      if (e->mask & kLostTrack) return false;
      if (e->len == 0) continue;
      const std::string name(e->name);  // padded with NULs to its length
      if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
        names[upcase(name)].insert(name);
      } else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
        const auto it = names.find(upcase(name));
        if (it != names.end()) {
          it->second.erase(name);
          if (it->second.empty()) names.erase(it);
        }
      }
    }
  }
}

}  // namespace dam::platform
