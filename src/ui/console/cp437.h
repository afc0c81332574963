// Code page 437, the character set of the screen and of all stored text, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dam {

// The Unicode character shown for a code page 437 byte (0 shows as a blank, the control range
// 1..31 and 127 as the PC's graphic characters).
char32_t cp437ToUnicode(uint8_t c);
std::string cp437ToUtf8(uint8_t c);
std::string cp437ToUtf8(std::string_view bytes);
// The code page 437 byte of a Unicode character; none when the code page has no such character.
std::optional<uint8_t> unicodeToCp437(char32_t u);
// Converts UTF-8 text to code page 437; characters without a form there become '?'.
std::string utf8ToCp437(std::string_view utf8);
// Appends the UTF-8 form of u.
void appendUtf8(std::string& out, char32_t u);

}  // namespace dam
