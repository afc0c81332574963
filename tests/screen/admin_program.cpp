// The first session through the program's own menus: a new competition from the small menu,
// its first sub-competition and a player, leaving with the exit prompt; then opening it again
// from the menu and the file picker.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "unit/admin_fixture.h"

namespace dam {
namespace {

using test::Bytes;
using test::pad;

bool runProgramOnce(test::AdminFixture& f, ShellExit& out) {
  return f.run([&] { out = runProgram(f.app, {"", DAM_BINARY_DIR}); });
}

TEST(AdminProgram, NewCompetitionThroughTheMenuAndOpenedAgain) {
  test::AdminFixture f;
  ShellExit out;
  f.term.type("x");             // the start screen
  f.term.type("\r").type("N");  // main item 1, its line "new competition"
  f.term.type("n").type("1\r").type("CLUB92\r");
  f.term.type("1\r");  // the settings as they are
  f.term.type("Jansen\r").type("Utrecht\r").type("JA\r").esc();
  f.term.esc().type("j");  // Esc in the menu bar, then yes at the exit prompt
  ASSERT_TRUE(runProgramOnce(f, out));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(f.g.SUBNR, 0);

  const Bytes h = f.get("CLUB92.K60");
  ASSERT_EQ(h.size(), 2586u);
  EXPECT_EQ(h[0], 1);
  EXPECT_EQ(h[31], 1);    // entry 1 in use
  EXPECT_EQ(h[2585], 1);  // LSUB
  const Bytes b = f.get("CLUB92.1");
  ASSERT_EQ(b.size(), 10981u);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 21), pad("Jansen", 20));
  EXPECT_EQ(b[6166], 1);

  // Again: open it from the small menu; the picker lists its one header file.
  f.term.type("x").type("\r").type("O").type("1");
  ASSERT_FALSE(runProgramOnce(f, out));  // the full menu waits
  EXPECT_EQ(f.g.SUBNR, 1);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 1);
  // The status screen of the sub-competition, still under its placeholder name.
  EXPECT_EQ(f.cells(1, 11, f.VT[txt::STATUS_SUB].size() + f.VT[txt::PLACEHOLDER_NAME].size()),
            f.VT[txt::STATUS_SUB] + f.VT[txt::PLACEHOLDER_NAME]);
}

}  // namespace
}  // namespace dam
