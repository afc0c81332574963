// Changes of several files of a folder made whole: all of them are put in place, or none.
//
// The new contents are written first into a folder of their own beside the files,
// ".KEY.jnl~" (KEY names the set of files, ".CLUB" for competition CLUB), each flushed, with a
// list of what is to happen to which file (replaced or removed). Renaming that folder to
// ".KEY.jnl" is the moment the changes count as made; then the files are renamed into place and
// the removed ones removed, and the journal folder goes. A program killed before that rename
// leaves the files as they were, one killed after it leaves a journal that finishes them:
// recoverChanges() (run wherever the set of files is about to be used, under its lock) completes a
// ".KEY.jnl" and throws a ".KEY.jnl~" away. A journal still held by a running program is left
// alone: its owner holds it locked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"

namespace dam::platform {

class Changes {
 public:
  // Starts a set of changes of files of `dir` under `key` (a leading "." and no "/"); a journal
  // left of an earlier set under that key is finished or undone first. ok() is false when the
  // journal folder cannot be made (or another program has one under the key).
  Changes(std::string dir, std::string key);
  ~Changes();  // a set neither committed nor finished is thrown away: the files stay as they are
  Changes(const Changes&) = delete;
  Changes& operator=(const Changes&) = delete;

  bool ok() const { return fd >= 0 && !failed; }
  // The file `name` of the folder (as spelled on disk, or to be) is to hold `bytes`: written and
  // flushed now into the journal folder. A second replace of the same name takes its place.
  bool replace(const std::string& name, std::span<const uint8_t> bytes);
  // The file `name` is to be removed.
  bool remove(const std::string& name);
  // Makes every change, in the order given: true once they are all in place. False when the set
  // could not be committed (nothing changed) or, past the commit, not finished (the journal
  // then stays for the next start to finish, and committed() says so).
  bool commit();
  bool committed() const { return done; }

 private:
  struct Step {
    bool removal;
    std::string name;
  };
  std::string dir, key;
  int dirFd = -1;
  int fd = -1;  // the journal folder, locked while this set lives
  bool failed = false, done = false;
  std::vector<Step> steps;
};

// The key of the changes of the files a lock file guards: ".NAME" of ".NAME.lck", in capitals
// (names are found without regard to case). Empty for another name.
std::string changesKeyOfLock(const std::string& lockName);

enum class Recovery { None, Finished, Undone, Busy, Failed };

// Finishes the committed changes of `key` left by a program that stopped half-way, or throws an
// uncommitted set away. Busy when a running program still holds them.
Recovery recoverChanges(const std::string& dir, const std::string& key);
// recoverChanges for every committed journal of the folder (at start-up); uncommitted ones are
// left to whoever next takes their key. The second form finds them in a listing already made.
void finishCommittedChanges(const std::string& dir);
void finishCommittedChanges(const std::string& dir, const std::vector<FolderEntry>& entries);

}  // namespace dam::platform
