// damclub-tool: helpers for people and tests (language file, file dumps, demo data).
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: damclub-tool lang compile|decompile IN OUT | dump FILE | seed\n");
    return 2;
  }
  std::fprintf(stderr, "damclub-tool: unknown command %s\n", argv[1]);
  return 2;
}
