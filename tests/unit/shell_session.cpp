// The end of the session (hang-up, termination) while the program waits for a key.
#include <gtest/gtest.h>

#include <csignal>

#include "shell/session_guard.h"
#include "shell/shell.h"
#include "support/test_app.h"

namespace dam {
namespace {

struct Guarded {
  ScriptTerminal term;
  volatile std::sig_atomic_t gone = 0;
  SessionGuard guard{term, gone};
  Console con{guard};
  test::TestOs os;
  App app{con, os};
};

TEST(ShellSession, KeysPassWhileTheSessionLasts) {
  Guarded g;
  g.term.type("x").esc().type("j");
  ShellExit r = runProgram(g.app, {"", DAM_BINARY_DIR});
  EXPECT_EQ(r.status, 0);
}

TEST(ShellSession, AGoneSessionEndsTheWaitAndTheRun) {
  Guarded g;
  g.term.type("x");
  g.gone = SIGHUP;
  ShellExit r = runProgram(g.app, {"", DAM_BINARY_DIR});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.fatal.empty());
  EXPECT_EQ(g.term.pending(), 1u);  // the start screen's key was never read
}

}  // namespace
}  // namespace dam
