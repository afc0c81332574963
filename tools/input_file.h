// The files a damclub-tool command reads: regular files only, and no larger than the command
// can use, so that a folder, a device or a huge file is answered with a message, not a hang.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"

namespace dam::tool {

// Reads the regular file at path of at most maxBytes into out. When it cannot, standard error
// gets "damclub-tool COMMAND: cannot read PATH: why" and the result is false (the command exits with 1).
inline bool readInputFile(const char* command, const std::string& path, std::size_t maxBytes,
                          std::vector<uint8_t>& out) {
  const platform::ReadStatus st = platform::readRegularFile(path, maxBytes, out);
  if (st == platform::ReadStatus::Ok) return true;
  std::fprintf(stderr, "damclub-tool %s: cannot read %s: %s\n", command, path.c_str(),
               platform::readFailure(st, maxBytes).c_str());
  return false;
}

// Why a command must not replace the file at path, or empty: only a regular file (or a name not
// yet taken) is replaced, never a folder or a device.
inline std::string outputRefused(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return platform::readFailure(platform::ReadStatus::Folder, 0);
  if (!S_ISREG(st.st_mode)) return platform::readFailure(platform::ReadStatus::NotRegular, 0);
  return {};
}

}  // namespace dam::tool
