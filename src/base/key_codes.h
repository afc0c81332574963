// The codes of the keyboard and the mouse: PC scan codes of the extended keys, and the one-byte
// codes of the key reader (a character itself, 128 + scan code for an extended key, a mouse
// action code).
#pragma once

#include <cstdint>

namespace dam {

// PC scan codes of the extended keys.
namespace scan {
constexpr uint8_t SHIFT_TAB = 15;
constexpr uint8_t F1 = 59;  // F1..F10 = 59..68
constexpr uint8_t F10 = 68;
constexpr uint8_t HOME = 71;
constexpr uint8_t UP = 72;
constexpr uint8_t PGUP = 73;
constexpr uint8_t LEFT = 75;
constexpr uint8_t RIGHT = 77;
constexpr uint8_t END = 79;
constexpr uint8_t DOWN = 80;
constexpr uint8_t PGDN = 81;
constexpr uint8_t INS = 82;
constexpr uint8_t DEL = 83;
}  // namespace scan

// Mouse action codes as the key reader returns them.
constexpr uint8_t MOUSE_LEFT = 233;
constexpr uint8_t MOUSE_RIGHT = 232;
constexpr uint8_t MOUSE_UP = 228;
constexpr uint8_t MOUSE_DOWN = 229;
constexpr uint8_t MOUSE_LEFTWARD = 230;
constexpr uint8_t MOUSE_RIGHTWARD = 231;

// Codes of the key reader.
namespace key {
constexpr uint8_t BACKSPACE = 8;
constexpr uint8_t ENTER = 13;
constexpr uint8_t ESC = 27;
constexpr uint8_t extended(uint8_t scanCode) { return static_cast<uint8_t>(128 + scanCode); }
constexpr uint8_t F1 = extended(scan::F1);  // F1..F10 = 187..196
constexpr uint8_t F10 = extended(scan::F10);
constexpr uint8_t HOME = extended(scan::HOME);
constexpr uint8_t UP = extended(scan::UP);
constexpr uint8_t PGUP = extended(scan::PGUP);
constexpr uint8_t LEFT = extended(scan::LEFT);
constexpr uint8_t RIGHT = extended(scan::RIGHT);
constexpr uint8_t END = extended(scan::END);
constexpr uint8_t DOWN = extended(scan::DOWN);
constexpr uint8_t PGDN = extended(scan::PGDN);
constexpr uint8_t INS = extended(scan::INS);
constexpr uint8_t DEL = extended(scan::DEL);
}  // namespace key

}  // namespace dam
