// damclub-tool: helpers for people and tests (language file, file dumps, demo data).
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  auto& all = dam::tool::commands();
  // Asked for: the commands on standard output, and success.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf("usage:\n");
    for (const auto& [name, c] : all) std::printf("  damclub-tool %s\n", c.usage.c_str());
    std::printf("See damclub(1).\n");
    return 0;
  }
  if (argc >= 2) {
    auto it = all.find(argv[1]);
    if (it != all.end()) return it->second.run(std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "damclub-tool: unknown command '%s'\n", argv[1]);
  }
  std::fprintf(stderr, "usage:\n");
  for (const auto& [name, c] : all) std::fprintf(stderr, "  damclub-tool %s\n", c.usage.c_str());
  return 2;
}
