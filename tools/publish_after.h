// The tool's writing commands publish after their save as the program does (DAMCLUB_PUBLISH).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "core/settings_file.h"
#include "platform/os.h"
#include "publish/publish_on_save.h"

namespace dam::tool {

// After `command` has saved files of `competition`: the pages brought up to date when asked
// for; what failed goes to standard error, and the command's own result stays as it is.
inline void publishAfterSave(platform::Os& os, const char* command,
                             const std::string& competition) {
  const auto publisher = PublishOnSave::fromEnvironment(os);
  if (!publisher) return;
  Texts VT;
  bool loting = false;
  loting = readSettingsFile(os, VT).LOTING;
  const std::string note = publisher->afterSave(os, competition, loting);
  if (!note.empty())
    std::fprintf(stderr, "damclub-tool %s: %s\n", command, cp437ToUtf8(note).c_str());
}

}  // namespace dam::tool
