// damclub: builds the App on the real terminal and runs the program shell.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("damclub: the program shell is being built");
  return 0;
}
