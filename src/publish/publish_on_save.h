// Publishing after each save: with DAMCLUB_PUBLISH=DIR the pages in DIR are brought up to date
// after every save of competition files (by the program and by the tool's writing commands),
// and DAMCLUB_PUBLISH_COMMAND is then started (an rsync to the club's website, say) without being
// waited on. A failure is told to the caller; the save itself stays as it was done.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "publish/publish.h"
#include "publish/published_site.h"
#include "texts/texts.h"

namespace dam {

inline constexpr const char* PUBLISH_DIR_VARIABLE = "DAMCLUB_PUBLISH";
inline constexpr const char* PUBLISH_COMMAND_VARIABLE = "DAMCLUB_PUBLISH_COMMAND";
// What the pages show of the members' names: full, initials or codes (as --names).
inline constexpr const char* PUBLISH_NAMES_VARIABLE = "DAMCLUB_PUBLISH_NAMES";

class PublishOnSave {
 public:
  // From the environment: null when DAMCLUB_PUBLISH is unset or empty. The pages speak the
  // program's language (DAMCLUB_LANG); their texts are read from the folder of `os`, beside the
  // program or from the share folder, as the program's are.
  static std::unique_ptr<PublishOnSave> fromEnvironment(platform::Os& os);

  PublishOnSave(std::string dir, std::string command, Texts texts, PublishOptions options);
  ~PublishOnSave();

  // After a save of files of competition `competition` in the folder of `os`: the pages brought
  // up to date in the folder (those of the groups whose files changed since the last call, and
  // the index), then the command started. Empty when all went well, else what failed
  // (in the language of the texts), for the status row. A command that ended badly since the
  // last call is told here too. `loting`: the settings switch LOTING of the folder.
  std::string afterSave(platform::Os& os, std::string_view competition, bool loting);

 private:
  std::string dir, command;
  Texts VT;
  PublishOptions options;
  PublishedSite site;          // the pages as the last call left them
  std::vector<pid_t> running;  // the commands started and not yet seen ending
};

}  // namespace dam
