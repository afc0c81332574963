// Key decoding: terminal bytes and curses key codes to PC keys, UTF-8 typing to code page 437.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/console/keys.h"

namespace dam {
namespace {

using Status = KeyDecode::Status;

// Each char goes through uint8_t because char may be signed: the byte 0xC3 must reach the decoder
// as 195, not as -61. The units are int since the same decoder also takes curses key codes.
std::vector<int> bytes(std::string_view s) {
  std::vector<int> u;
  for (char c : s) u.push_back(static_cast<uint8_t>(c));
  return u;
}

// What a person sees from the decoder: one entry per key, "bell" for a refused character;
// skipped sequences leave nothing.
struct Seen {
  std::vector<InputEvent> events;
  // Only a count: where a bell fell between the events is not recorded, so a case cannot check
  // that.
  int bells = 0;
  bool operator==(const Seen&) const = default;
};

// Feeds the whole input through decodeKey, cutting off the units each call used, until nothing is
// left. The vector is taken by value and stays alive while rest points into it. For Esc and "j",
// the first round uses one unit and gives 27, the second gives 'j'.
Seen decodeAll(std::vector<int> u) {
  Seen seen;
  std::span<const int> rest(u);
  while (!rest.empty()) {
    // With true no further input is to be expected, so the decoder must settle on something for
    // every prefix; Incomplete here is a failure.
    KeyDecode d = decodeKey(rest, true);
    EXPECT_NE(d.status, Status::Incomplete);
    EXPECT_GT(d.used, 0u);
    // EXPECT_GT reports but does not stop, and with nothing used rest would never shrink: the loop
    // would run forever.
    if (d.used == 0) break;
    if (d.status == Status::Event) seen.events.push_back(d.event);
    // One typed letter can stand for two characters: for œ the event carries 'o' and then carries
    // 'e'. Zero means there is no second one.
    if (d.status == Status::Event && d.then != 0) seen.events.push_back(InputEvent::chr(d.then));
    if (d.status == Status::Refused) ++seen.bells;
    rest = rest.subspan(d.used);
  }
  return seen;
}

// Lets gtest print a readable difference when a case fails. The code is cast to int because a
// uint8_t would be written as a raw character, control codes included.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  for (const auto& e : s.events)
    os << (e.kind == InputEvent::Kind::Extended ? "ext " : "chr ") << int(e.code) << "; ";
  return os << s.bells << " bells";
}

InputEvent X(uint8_t s) { return InputEvent::ext(s); }
InputEvent C(uint8_t c) { return InputEvent::chr(c); }

TEST(KeyDecode, EscapeSequencesOfTheCommonTerminals) {
  struct Case {
    const char* what;
    std::string in;
    std::vector<InputEvent> out;
  };
  // The sequences of a case stand back to back, so a wrong length for one also spoils the keys
  // after it. In the mouse report "\x1b[M !!" the blank and both exclamation marks belong to the
  // report and must not show up as typed text.
  const std::vector<Case> cases = {
      // xterm and its kin (VT100 forms for F1-F4, VT220 forms above)
      {"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {X(59), X(60), X(61), X(62)}},
      {"xterm F5-F10",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {X(63), X(64), X(65), X(66), X(67), X(68)}},
      {"xterm cursor keys", "\x1b[A\x1b[B\x1b[C\x1b[D", {X(72), X(80), X(77), X(75)}},
      {"application cursor keys", "\x1bOA\x1bOB\x1bOC\x1bOD", {X(72), X(80), X(77), X(75)}},
      {"xterm Home End", "\x1b[H\x1b[F\x1bOH\x1bOF", {X(71), X(79), X(71), X(79)}},
      {"shifted and controlled keys count as the keys",
       "\x1b[1;2A\x1b[1;5D\x1b[1;2P\x1b[3;5~",
       {X(72), X(75), X(59), X(83)}},
      // VT220 and the linux console
      {"VT220 editing keys",
       "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {X(71), X(82), X(83), X(79), X(73), X(81)}},
      {"VT220/rxvt F1-F5",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {X(59), X(60), X(61), X(62), X(63)}},
      {"linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {X(59), X(60), X(61), X(62), X(63)}},
      // rxvt
      {"rxvt Home End", "\x1b[7~\x1b[8~", {X(71), X(79)}},
      {"rxvt shifted and controlled", "\x1b[2$\x1b[3^\x1b[a\x1bOd", {X(82), X(83), X(72), X(75)}},
      // keypad in application mode
      {"keypad Enter and digits",
       "\x1bOM\x1bOp\x1bOy\x1bOk\x1bOm",
       {C(13), C('0'), C('9'), C('+'), C('-')}},
      // sequences without a key of their own leave nothing behind them
      {"F11, F12, focus, mouse reports",
       "\x1b[23~\x1b[24~\x1b[I\x1b[O\x1b[<0;10;5M\x1b[M !!\x1b[E",
       {}},
      // a broken sequence: Esc and what follows as typed
      {"Esc before a control character", std::string("\x1b[\x01", 3), {C(27), C('['), C(1)}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(bytes(c.in)), (Seen{c.out, 0})) << c.what;
}

TEST(KeyDecode, ControlKeysAndEsc) {
  struct Case {
    const char* what;
    std::string in;
    std::vector<InputEvent> out;
  };
  // CR and LF are not joined: "\r\n" gives two Enters. The NUL case passes its length, 2, because
  // a string built from the bare literal would end at the NUL and be empty.
  const std::vector<Case> cases = {
      {"Backspace as DEL or BS", "\x7f\x08", {C(8), C(8)}},
      {"Enter as CR or LF", "\r\n", {C(13), C(13)}},
      {"Tab", "\t", {C(9)}},
      {"Esc alone", "\x1b", {C(27)}},
      {"Esc twice", "\x1b\x1b", {C(27), C(27)}},
      {"Esc then a letter stays two keys", "\x1bj", {C(27), C('j')}},
      {"Esc then an unfinished CSI", "\x1b[", {C(27), C('[')}},
      {"plain text", "Ab 1", {C('A'), C('b'), C(' '), C('1')}},
      {"NUL is dropped", std::string("\0a", 2), {C('a')}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(bytes(c.in)), (Seen{c.out, 0})) << c.what;
}

TEST(KeyDecode, CursesKeyCodes) {
  struct Case {
    int code;
    InputEvent out;
  };
  const Case cases[] = {
      {ckey::F(1), X(59)},   {ckey::F(10), X(68)}, {ckey::HOME, X(71)},     {ckey::A1, X(71)},
      {ckey::FIND, X(71)},   {ckey::UP, X(72)},    {ckey::PPAGE, X(73)},    {ckey::A3, X(73)},
      {ckey::LEFT, X(75)},   {ckey::RIGHT, X(77)}, {ckey::END, X(79)},      {ckey::C1, X(79)},
      {ckey::SELECT, X(79)}, {ckey::DOWN, X(80)},  {ckey::NPAGE, X(81)},    {ckey::C3, X(81)},
      {ckey::IC, X(82)},     {ckey::DC, X(83)},    {ckey::BACKSPACE, C(8)}, {ckey::ENTER, C(13)},
  };
  for (const auto& c : cases) {
    // The 'x' behind the code shows that a curses key takes exactly one unit and leaves the next
    // alone. Decoding with false also shows that such a key is complete by itself and never waits.
    const std::vector<int> u{c.code, 'x'};
    KeyDecode d = decodeKey(u, false);
    EXPECT_EQ(d.status, Status::Event) << c.code;
    EXPECT_EQ(d.event, c.out) << c.code;
    EXPECT_EQ(d.used, 1u) << c.code;
  }
  // Skipped, not Refused: keys without a meaning here pass silently, without a bell.
  for (int code : {ckey::F(11), ckey::F(12), ckey::B2})
    EXPECT_EQ(decodeCursesKey(code).status, Status::Skipped) << code;
}

TEST(KeyDecode, Utf8TypingToCodePage437) {
  struct Case {
    const char* what;
    std::string in;
    Seen out;
  };
  // The bytes C3 A9 make 3 * 64 + 41 = 233, é, which is 0x82 in the code page. A refused character
  // rings once however many bytes it has: the euro sign's three give one bell. A lead byte without
  // its continuation is refused alone, so the 'z' after it is still typed.
  const std::vector<Case> cases = {
      {"accented letters", "\xc3\xa9\xc3\xab\xc3\x87", {{C(0x82), C(0x89), C(0x80)}, 0}},
      {"sharp s, pound, one half", "\xc3\x9f\xc2\xa3\xc2\xbd", {{C(0xE1), C(0x9C), C(0xAB)}, 0}},
      {"box drawing", "\xe2\x95\x90\xe2\x95\x94", {{C(205), C(201)}, 0}},
      {"letters the code page lacks: the nearest letter",
       "\xc3\x98\xc4\xb1\xc5\x81\xc5\x91\xc5\xa0",
       {{C('O'), C('i'), C('L'), C(0x94), C('S')}, 0}},
      {"a letter spelled with two letters types both: Ĳ œ Þ ǈ",
       "\xc4\xb2\xc5\x93\xc3\x9e\xc7\x88",
       {{C('I'), C('J'), C('o'), C('e'), C('T'), C('h'), C('L'), C('j')}, 0}},
      {"euro sign has no form", "\xe2\x82\xac", {{}, 1}},
      {"emoji has no form", "\xf0\x9f\x98\x80x", {{C('x')}, 1}},
      {"a smiley is a control code, not typed", "\xe2\x98\xba", {{}, 1}},
      {"C1 control", "\xc2\x85", {{}, 1}},
      {"stray continuation byte", "\x80z", {{C('z')}, 1}},
      {"lead byte without its continuation", "\xc3z", {{C('z')}, 1}},
      {"overlong form of a slash", "\xc0\xaf", {{}, 1}},
      {"surrogate", "\xed\xa0\x80", {{}, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(bytes(c.in)), c.out) << c.what;
}

TEST(KeyDecode, WaitsForTheRestOfASequence) {
  // Before the Esc delay has passed, a prefix is neither Esc nor text.
  for (std::string prefix :
       {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;5", "\x1b[[", "\xe2\x95"}) {
    const auto u = bytes(prefix);
    EXPECT_EQ(decodeKey(u, false).status, Status::Incomplete) << prefix.size();
  }
  // Once complete, a cut-off escape sequence gives Esc first and keeps the rest.
  const auto u = bytes("\x1b[1");
  // The remaining "[1" is left for later calls, which deliver it as ordinary characters.
  KeyDecode d = decodeKey(u, true);
  EXPECT_EQ(d.event, C(27));
  EXPECT_EQ(d.used, 1u);
  // A complete key is taken even when more follows, and only its own units.
  const auto v = bytes("\x1b[Ax");
  d = decodeKey(v, false);
  EXPECT_EQ(d.event, X(72));
  EXPECT_EQ(d.used, 3u);
}

// Even with false the decoder must give up on a number that never ends, or all later keys would be
// held up behind it. The tests fix only the outer bounds: the 5 units of "\x1b[1;5" still wait,
// these 42 no longer do.
TEST(KeyDecode, EndlessSequenceIsNotWaitedFor) {
  std::string s = "\x1b[";
  s += std::string(40, '1');
  const auto u = bytes(s);
  KeyDecode d = decodeKey(u, false);
  EXPECT_EQ(d.status, Status::Event);
  EXPECT_EQ(d.event, C(27));
}

}  // namespace
}  // namespace dam
