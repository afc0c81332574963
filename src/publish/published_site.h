// The published files of a competition kept up to date from one save to the next: a group whose
// files are as they were at the last update is neither read nor drawn again, so that an update
// costs what changed, not what the competition holds. The index is drawn anew each time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "publish/publish.h"
#include "texts/texts.h"

namespace dam {

class PublishedSite {
 public:
  PublishedSite(const Texts& VT, PublishOptions options) : VT(VT), options(std::move(options)) {}

  // The files of `dir` that are to be written for the competition as its files in `os` are now:
  // every file of a group that changed (or whose page is missing from `dir`), and the index.
  // The first update gives every file. False, with `error` set, when nothing can be published
  // (as loadForPublishing); the site is then kept as it was.
  bool update(platform::Os& os, std::string_view competition, bool loting,
              const platform::DateTime& now, const std::string& dir, std::vector<OutFile>& out,
              std::string& error);

 private:
  struct Group {
    std::uint64_t print = 0;  // of the group's title, file and round files at the last update
    PublishedGroup shown;     // as the pages show it
  };
  const Texts& VT;
  PublishOptions options;
  std::string key;  // the competition and the LOTING switch the groups were drawn for
  std::map<int, Group> groups;
};

}  // namespace dam
