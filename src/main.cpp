// damclub: builds the App on the real terminal and runs the program shell.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app.h"
#include "platform/os.h"
#include "publish/publish_on_save.h"
#include "shell/session_guard.h"
#include "shell/shell.h"
#include "texts/texts.h"
#include "ui/console/console.h"
#include "ui/console/curses_terminal.h"

namespace {

// Set by the hang-up and termination signals to the signal's number; the key waits look at it.
volatile std::sig_atomic_t sessionGone = 0;

extern "C" void onSessionSignal(int sig) { sessionGone = sig; }

void catchSessionSignals() {
  struct sigaction sa {};
  sa.sa_handler = onSessionSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a blocked key read returns so that the flag is seen
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  dam::StartOptions opt;
  if (argc > 1) opt.arg = argv[1];
  opt.binaryDir = dam::ownBinaryFolder();
  opt.shareDir = dam::installedShareFolder();
  if (const char* lang = std::getenv(dam::LANGUAGE_VARIABLE)) opt.language = lang;

  dam::ShellExit result;
  try {
    dam::platform::PosixOs os;
    dam::CursesOptions look;
    look.forceMonochrome = opt.arg == "M";
    look.interrupted = &sessionGone;  // a key wait returns at once once the session has gone
    auto terminal = dam::makeCursesTerminal(look);
    catchSessionSignals();
    dam::SessionGuard guarded(*terminal, sessionGone);
    dam::Console con(guarded);
    auto app = std::make_unique<dam::App>(con, os);
    // DAMCLUB_PUBLISH: the pages brought up to date after every save.
    std::shared_ptr<dam::PublishOnSave> publisher = dam::PublishOnSave::fromEnvironment(os);
    if (publisher)
      app->afterSave = [publisher](dam::platform::Os& o, const std::string& name, bool loting) {
        return publisher->afterSave(o, name, loting);
      };
    result = dam::runProgram(*app, opt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "damclub: %s\n", e.what());
    return 1;
  }

  // The terminal is restored here; what ended the program is told on the plain terminal.
  if (!result.fatal.empty()) {
    std::fprintf(stderr, "damclub: %s\n", result.fatal.c_str());
    if (result.noLanguageFile)
      std::fprintf(stderr,
                   "damclub: %s was not found in the current folder, beside the program%s%s%s "
                   "nor in %s\n",
                   dam::languageFileName(opt.language).c_str(), opt.binaryDir.empty() ? "" : " (",
                   opt.binaryDir.c_str(), opt.binaryDir.empty() ? "" : ")",
                   opt.shareDir.empty() ? "the installed share folder" : opt.shareDir.c_str());
    else
      std::fprintf(stderr, "damclub: the menu texts come from the language file %s\n",
                   result.languageFile.c_str());
  }
  if (!result.notWritten.empty()) {
    std::string files;
    for (const auto& f : result.notWritten) files += (files.empty() ? "" : ", ") + f;
    std::fprintf(stderr, "damclub: not written: %s\n", files.c_str());
  }
  if (sessionGone != 0) return 128 + sessionGone;
  return result.status;
}
