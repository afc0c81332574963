// The names in one folder, for finding a file by its name whatever its case: the competition's
// files come from a system that did not tell upper and lower case apart, so CLUB.K60 is also
// club.k60 on disk. The folder is read once and then kept up to date by a watch on it (inotify),
// which sees every change made through this machine, the program's own and any other program's,
// at the moment it is made. Where a watch could miss changes (a network share, which other
// machines change too) or cannot be had, the folder is read again at every question.
#pragma once

#include <sys/types.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace dam::platform {

class FolderNames {
 public:
  explicit FolderNames(std::string dir);
  ~FolderNames();
  FolderNames(const FolderNames&) = delete;
  FolderNames& operator=(const FolderNames&) = delete;

  // The name on disk that is `name` ignoring case, the first in byte order when several are;
  // empty when none is (or the folder cannot be read).
  std::string match(std::string_view name);

 private:
  bool watched();  // the listing is that of the folder now
  bool startWatch();
  void stopWatch();
  bool takeEvents();  // false when the watch has lost track

  std::string dir;
  int watch = -1;  // the inotify descriptor
  dev_t device = 0;
  ino_t inode = 0;
  bool unwatchable = false;  // a file system that others may change unseen
  // The names by their upper-case spelling.
  std::map<std::string, std::set<std::string>> names;
};

}  // namespace dam::platform
