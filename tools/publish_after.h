// The tool's writing commands publish after their save as the program does (DAMCLUB_PUBLISH).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "platform/os.h"
#include "publish/publish_on_save.h"
#include "shell/settings.h"

namespace dam::tool {

// After `command` has saved files of `competition`: the pages brought up to date when asked
// for; what failed goes to standard error, and the command's own result stays as it is.
inline void publishAfterSave(platform::Os& os, const char* command,
                             const std::string& competition) {
  const auto publisher = PublishOnSave::fromEnvironment(os);
  if (!publisher) return;
  Texts VT;
  bool loting = false;
  if (std::vector<uint8_t> ini; os.readFile(SETTINGSFILE, ini) == platform::FileStatus::Ok)
    loting = readSettings(std::string(ini.begin(), ini.end()), VT).LOTING;
  const std::string note = publisher->afterSave(os, competition, loting);
  if (!note.empty())
    std::fprintf(stderr, "damclub-tool %s: %s\n", command, cp437ToUtf8(note).c_str());
}

}  // namespace dam::tool
