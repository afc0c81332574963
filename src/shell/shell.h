// The program itself: module start, the start screen, the settings, and the main loop that offers
// the menu, runs the chosen operation and asks whether to leave.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app.h"

namespace dam {

struct StartOptions {
  StartOptions() = default;
  StartOptions(std::string a, std::string binary = {})
      : arg(std::move(a)), binaryDir(std::move(binary)) {}
  std::string arg;        // the first command-line argument, empty when there is none
  std::string binaryDir;  // the folder of the program binary, where the language file also lives
  std::string language;   // the chosen language (DAMCLUB_LANG), empty for the program's own
  std::string shareDir;   // the installed share folder, looked in after the binary's folder
};

struct ShellExit {
  int status = 0;
  std::string fatal;            // the menu component's message when it ended the program
  bool noLanguageFile = false;  // no language file was found in either place
  std::string languageFile;     // the language file that was read
  // Files whose last write failed when the program ended (their newest state is not on disk).
  std::vector<std::string> notWritten;
};

// Thrown out of a key wait when the session has gone (hang-up, termination): the shell then
// saves what is loaded and ends.
struct SessionGone {};

// Start-up, start screen, settings and the main loop; ends when the operator leaves, when a
// menu description is broken, or when the session goes.
ShellExit runProgram(App& app, const StartOptions& opt);

// The parts of the run, for tests and for the loop itself.
// Loads the language texts and brings the modules into their start state; returns the language
// file read, empty when none was found.
std::string startModules(App& app, const StartOptions& opt);
// Gives the screen kit and the terminal the loaded language's own texts and answer letters.
void applyLanguage(App& app);
void OPSTARTSCHERM(App& app, std::string_view arg);
void statusScreen(App& app);
// One pass of the inner loop: heading, status, menu, operation, exit prompt. ANTWOORD becomes
// "S" when the competition was closed.
void menuPass(App& app, char& ANTWOORD);
void mainLoop(App& app);
// What is done when the session goes: the loaded sub-competition and header are written.
void saveOnSessionEnd(App& app);

}  // namespace dam
