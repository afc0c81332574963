// The published files of a competition kept up to date from one save to the next: a group whose
// files are as they were at the last update is neither read nor drawn again, so that an update
// costs what changed, not what the competition holds. The index is drawn anew each time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "publish/publish.h"
#include "texts/texts.h"

namespace dam {

class PublishedSite {
 public:
  // refuseDamaged: an update that finds a group's file damaged fails, rather than leaving the
  // group out as loadForPublishing does.
  PublishedSite(const Texts& VT, PublishOptions options, bool refuseDamaged = false)
      : VT(VT), options(std::move(options)), refuseDamaged(refuseDamaged) {}

  // The files that are to be written for the competition as its files in `os` are now, into
  // `out`: every file of a group that may have changed, and the index. `changed` names the
  // files changed since the last update (nothing: any may have); a group is looked at again
  // when one of its files is among them, or its title changed, or (with `dir` not empty) its
  // page is missing from `dir`, and drawn again when what it is drawn from differs. `gone`
  // gets the files of groups no longer published and of players no longer in a group. The
  // first update gives every file. False, with `error` set, when nothing can be published (as
  // loadForPublishing); `out` and `gone` are then empty, and the next update gives every file.
  bool update(platform::Os& os, std::string_view competition, bool loting,
              const platform::DateTime& now, const std::string& dir,
              const std::optional<std::vector<std::string>>& changed, std::vector<OutFile>& out,
              std::vector<std::string>& gone, std::string& error);

  // Forgets what was drawn (when the files given by an update could not be put out): the next
  // update gives every file.
  void forget() {
    groups.clear();
    key.clear();
  }

  // The competition as the last update found it: its header and every group published (the
  // names as stored), for pages made of all groups at once.
  PublishInput input() const;

 private:
  struct Group {
    std::uint64_t print = 0;  // of the group's title, file and round files at the last update
    PublishedGroup real;      // as loaded
    std::vector<std::string> files;  // the files drawn of it
  };
  const Texts& VT;
  PublishOptions options;
  bool refuseDamaged;
  std::string key;  // the competition and the LOTING switch the groups were drawn for
  std::unique_ptr<DAMHOOFD60> header;
  std::map<int, Group> groups;
};

}  // namespace dam
