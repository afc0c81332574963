// The key reader: one code per key or mouse action, the clock kept current while it waits.
#include <gtest/gtest.h>

#include "support/test_app.h"
#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

TEST(Getkey, CodesForEachKind) {
  struct Case {
    InputEvent in;
    uint8_t code;
  };
  const Case cases[] = {
      {InputEvent::chr('a'), 'a'},   {InputEvent::chr(13), 13},     {InputEvent::chr(27), 27},
      {InputEvent::chr(8), 8},       {InputEvent::chr(9), 9},       {InputEvent::chr(0x82), 0x82},
      {InputEvent::ext(59), 187},    {InputEvent::ext(68), 196},    {InputEvent::ext(71), 199},
      {InputEvent::ext(72), 200},    {InputEvent::ext(73), 201},    {InputEvent::ext(75), 203},
      {InputEvent::ext(77), 205},    {InputEvent::ext(79), 207},    {InputEvent::ext(80), 208},
      {InputEvent::ext(81), 209},    {InputEvent::ext(82), 210},    {InputEvent::ext(83), 211},
      {InputEvent::mouse(233), 233}, {InputEvent::mouse(232), 232}, {InputEvent::mouse(228), 228},
      {InputEvent::mouse(229), 229},
  };
  for (const auto& c : cases) {
    test::TestApp t;
    t.app.ui.kit.MOUSED = true;
    t.term.key(c.in);
    EXPECT_EQ(GETKEY(t.app.ui), c.code) << "event code " << int(c.in.code);
  }
}

TEST(Getkey, DropsWhatHasNoCode) {
  test::TestApp t;
  // An extended key with a scan code of 128 or more, and mouse actions without a mouse driver.
  t.term.ext(128).ext(200).mouse(233).mouse(229).type("x");
  EXPECT_EQ(GETKEY(t.app.ui), 'x');
  EXPECT_EQ(t.term.pending(), 0u);
}

TEST(Getkey, ClockCellsAttributeAndCursor) {
  for (int mode : {3, 7}) {
    test::TestApp t(mode);
    auto& con = t.con;
    con.GOTOXY(10, 5);
    con.TEXTATTR = 0x4F;  // some colour of a window
    t.term.type("q");
    ASSERT_EQ(GETKEY(t.app.ui), 'q');

    // 9:05:07 on the fixed clock of the test.
    EXPECT_EQ(t.term.row(1).substr(70, 8), " 9:05:07") << "mode " << mode;
    const uint8_t inverse = mode == 7 ? 0x70 : 0x71;
    for (int x = 71; x <= 78; ++x) EXPECT_EQ(t.term.attrAt(x, 1), inverse) << x;
    EXPECT_EQ(t.term.attrAt(70, 1), 0x07);  // nothing beside the clock is touched
    EXPECT_EQ(t.term.attrAt(79, 1), 0x07);

    EXPECT_EQ(con.TEXTATTR, mode == 7 ? 0x07 : 0x1E);
    EXPECT_EQ(con.WHEREX(), 10);
    EXPECT_EQ(con.WHEREY(), 5);
    EXPECT_TRUE(con.isCursorVisible());
    EXPECT_EQ(t.term.cursorX(), 10);  // what the terminal was shown while waiting
    EXPECT_EQ(t.term.cursorY(), 5);
    EXPECT_TRUE(t.term.cursorShown());
  }
}

TEST(Getkey, HiddenCursorStaysHiddenAndModeFlagsStay) {
  test::TestApp t;
  t.con.setCursorVisible(false);
  t.app.ui.io.INVERSE = true;
  t.app.ui.io.HOOGVIDEO = true;
  t.term.type("z");
  GETKEY(t.app.ui);
  EXPECT_FALSE(t.con.isCursorVisible());
  EXPECT_TRUE(t.app.ui.io.INVERSE);
  EXPECT_TRUE(t.app.ui.io.HOOGVIDEO);
}

TEST(Getkey, TwoDigitHours) {
  test::TestApp t;
  t.os.clock.hour = 23;
  t.os.clock.minute = 59;
  t.os.clock.second = 0;
  t.term.type("q");
  GETKEY(t.app.ui);
  EXPECT_EQ(t.term.row(1).substr(70, 8), "23:59:00");
}

// A terminal on which nothing happens for a few waits while the clock runs on.
class SlowTerminal : public ScriptTerminal {
 public:
  explicit SlowTerminal(test::TestOs& os) : os(os) {}
  std::optional<InputEvent> poll(int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    clocks.push_back(row(1).substr(70, 8));
    if (idle > 0) {
      --idle;
      ++os.clock.second;
      return std::nullopt;
    }
    return ScriptTerminal::poll(timeoutMs);
  }
  test::TestOs& os;
  int idle = 3;
  std::vector<int> timeouts;
  std::vector<std::string> clocks;
};

TEST(Getkey, RedrawsTheClockBetweenWaits) {
  test::TestOs os;
  SlowTerminal term(os);
  Console con(term);
  Ui ui(con, os);
  term.type("k");
  EXPECT_EQ(GETKEY(ui), 'k');
  EXPECT_EQ(term.clocks,
            (std::vector<std::string>{" 9:05:07", " 9:05:08", " 9:05:09", " 9:05:10"}));
  for (int ms : term.timeouts) {
    EXPECT_GT(ms, 0);
    EXPECT_LE(ms, 500);
  }
}

}  // namespace
}  // namespace dam
