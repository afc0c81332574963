// Commands run from a test as people run them: the exit status and what the command wrote to
// standard output; damclub-tool from the build folder, in a given folder.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace dam::test {

struct ToolRun {
  int status;
  std::string out;
};

// Runs `cmd` with the shell; the status is -1 when it could not be started or did not exit.
inline ToolRun shell(const std::string& cmd) {
  ToolRun r{-1, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Runs damclub-tool with `args` in `dir`; its error output is dropped.
inline ToolRun tool(const std::string& dir, const std::string& args) {
  return shell("cd '" + dir + "' && '" + std::string(DAM_BINARY_DIR) + "/damclub-tool' " + args +
               " 2>/dev/null");
}

}  // namespace dam::test
