// The key reader: one code for every key or mouse action, keeping the clock current meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include "ui/toolkit/toolkit.h"

namespace dam {

enum class BUTTON : uint8_t { NOB, LEFTB, RIGHTB, BOTHB };

// Codes: the character itself; 128 + scan code for extended keys (F1 187 .. F10 196, Home 199,
// up 200, PgUp 201, left 203, right 205, End 207, down 208, PgDn 209, Ins 210, Del 211); mouse
// 233 left, 232 right, 228 up, 229 down, 230 left, 231 right.
uint8_t GETKEY(Toolkit& kit);
void GET_MOUSE_ACTION(Toolkit& kit, BUTTON& b, int& x, int& y);
// The help window of `topic`, for a screen that reads its keys itself (F1 seen as a key); nothing
// while no help is set or a help window is open already.
void showHelpOf(Toolkit& kit, HelpTopic topic);

// The clock's text: 8 characters, the hour padded with a blank (" 9:05:07").
std::string clockText(const platform::DateTime& t);
// The clock's text at x, y in the current attribute; the cursor stays where and as it was.
void writeClock(Toolkit& kit, int x, int y);

}  // namespace dam
