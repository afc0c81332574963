// Code page 437, the character set of the screen, the printer and all stored text, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dam {

// The box-drawing characters of the screens and printouts.
namespace box {
constexpr char BAR = '\xB3';                // │
constexpr char DOUBLE_BAR = '\xBA';         // ║
constexpr char RULE = '\xC4';               // ─
constexpr char DOUBLE_RULE = '\xCD';        // ═
constexpr char DOUBLE_TOP_LEFT = '\xC9';    // ╔
constexpr char DOUBLE_TOP_RIGHT = '\xBB';   // ╗
constexpr char DOUBLE_FOOT_LEFT = '\xC8';   // ╚
constexpr char DOUBLE_FOOT_RIGHT = '\xBC';  // ╝
constexpr char DOUBLE_TOP_TEE = '\xCB';     // ╦
constexpr char DOUBLE_FOOT_TEE = '\xCA';    // ╩
constexpr char TOP_TEE = '\xD1';            // ╤ a bar down from a double rule
constexpr char FOOT_TEE = '\xCF';           // ╧ a bar up to a double rule
constexpr char RULED_TOP_LEFT = '\xD5';     // ╒ corners of a bar under a double rule
constexpr char RULED_TOP_RIGHT = '\xB8';    // ╕
constexpr char RULED_FOOT_LEFT = '\xD4';    // ╘
constexpr char RULED_FOOT_RIGHT = '\xBE';   // ╛
constexpr char HALF_BLOCK = '\xDD';         // ▌
}  // namespace box

// The Unicode character shown for a code page 437 byte (0 shows as a blank, the control range
// 1..31 and 127 as the PC's graphic characters).
char32_t cp437ToUnicode(uint8_t c);
std::string cp437ToUtf8(uint8_t c);
std::string cp437ToUtf8(std::string_view bytes);
// The code page 437 byte of a Unicode character; none when the code page has no such character.
std::optional<uint8_t> unicodeToCp437(char32_t u);
// A letter the code page lacks as its nearest letter there: the letter without its accent
// (Ø O, Ł L, ı i, Š S, ã a), or with the accent the code page has for it (ő ö, ű ü); a typographic
// quote or dash as the plain one (’ ', – -); every other character as unicodeToCp437 gives it.
// None for a character with no such letter (€, Þ).
std::optional<uint8_t> cp437Letter(char32_t u);
// The code page 437 letters a character is written with: its own byte or nearest letter
// (cp437Letter), or the two letters of its usual spelling where it has none (Ĳ IJ, ĳ ij, Œ OE,
// Þ Th, þ th, ǈ Lj). Empty for a character with no such form (€).
std::string cp437Spelling(char32_t u);
// UTF-8 text (typed, imported) in code page 437: every character as cp437Spelling writes it;
// characters without any form become '?' and so does broken UTF-8. Control characters pass as
// they are.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace dam
