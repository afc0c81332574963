// damclub-tool serve started in a folder on its competition DEMO, listening on a free port of
// 127.0.0.1, for the tests and benchmarks that speak to it over loopback. The server is given a
// time after which it stops by itself, so that none outlives its test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace dam::test {

struct ServeProcess {
  pid_t pid = -1;         // -1: not started
  int port = 0;           // 0: the server named no address
  std::string firstLine;  // the first line it wrote, which names the address it listens on
};

// Starts `damclub-tool serve DEMO --port 0 --stop-after SECONDS` with `options` after it in
// `dir`, and reads the port from its first line (waiting 10 seconds at the most). With `quiet`
// the server's error output goes to /dev/null.
inline ServeProcess startServe(const std::string& dir, int stopAfter,
                               std::vector<std::string> options = {}, bool quiet = false) {
  ServeProcess s;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return s;
  const std::string tool = std::string(DAM_BINARY_DIR) + "/damclub-tool";
  std::vector<std::string> args = {tool,   "serve",        "DEMO",
                                   "--port", "0", "--stop-after", std::to_string(stopAfter)};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  s.pid = ::fork();
  if (s.pid == 0) {
    ::dup2(out[1], 1);
    if (quiet) {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 2);
    }
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execv(tool.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (s.pid > 0) {
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (::poll(&p, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') s.firstLine += c;
    const auto at = s.firstLine.find("http://127.0.0.1:");
    if (at != std::string::npos) s.port = std::atoi(s.firstLine.c_str() + at + 17);
  }
  ::close(out[0]);
  return s;
}

// Stops the server with `signal` (SIGINT as Ctrl-C does) and waits for it; its exit status, -1
// when there was none or it did not exit by itself.
inline int stopServe(pid_t& pid, int signal = SIGINT) {
  if (pid <= 0) return -1;
  ::kill(pid, signal);
  int st = 0;
  ::waitpid(pid, &st, 0);
  pid = -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace dam::test
