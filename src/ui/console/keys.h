// Key decoding: what a terminal sends (bytes, escape sequences, the key codes of the curses
// library) to the keys of the PC keyboard, and UTF-8 typing to code page 437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/key_codes.h"
#include "ui/console/terminal.h"

namespace dam {

// Key codes of the curses library (its ABI values, checked against the library where it is
// included). Values below 256 are bytes.
namespace ckey {
constexpr int DOWN = 0402;
constexpr int UP = 0403;
constexpr int LEFT = 0404;
constexpr int RIGHT = 0405;
constexpr int HOME = 0406;
constexpr int BACKSPACE = 0407;
constexpr int F0 = 0410;  // F(n) = F0 + n
constexpr int DC = 0512;  // delete character
constexpr int IC = 0513;  // insert character
constexpr int NPAGE = 0522;
constexpr int PPAGE = 0523;
constexpr int ENTER = 0527;
constexpr int A1 = 0534;  // keypad upper left (Home)
constexpr int A3 = 0535;  // keypad upper right (PgUp)
constexpr int B2 = 0536;  // keypad centre
constexpr int C1 = 0537;  // keypad lower left (End)
constexpr int C3 = 0540;  // keypad lower right (PgDn)
constexpr int BTAB = 0541;
constexpr int END = 0550;
constexpr int FIND = 0552;    // VT220 Find, where Home is
constexpr int SELECT = 0601;  // VT220 Select, where End is
constexpr int MOUSE = 0631;
constexpr int RESIZE = 0632;
constexpr int F(int n) { return F0 + n; }
}  // namespace ckey

struct KeyDecode {
  enum class Status : uint8_t {
    Event,       // `event` was decoded from the first `used` units
    Incomplete,  // the units so far begin a longer sequence: wait for more
    Refused,     // typed character without a code page 437 spelling, or broken UTF-8 (the bell)
    Skipped,     // a known kind of sequence with no key of its own (F11, focus reports...)
  };
  Status status = Status::Skipped;
  InputEvent event{};
  std::size_t used = 0;  // units consumed (0 only when Incomplete or there was nothing)
  // A typed character the code page writes as two letters (Ĳ as I and J): `event` is the first,
  // this the second, to be delivered right after it as a key of its own. 0 when there is none.
  uint8_t then = 0;
};

// Decodes the front of what the terminal sent: units below 256 are bytes, the others curses key
// codes. `complete` says that nothing more is coming for now (the Esc delay has passed), so a
// lone Esc is the Esc key. Never consumes units that belong to the next key.
KeyDecode decodeKey(std::span<const int> units, bool complete);

// A curses key code alone; Skipped for codes that have no PC key.
KeyDecode decodeCursesKey(int code);

}  // namespace dam
