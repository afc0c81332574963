// UTF-8: the one decoder and encoder of the program (terminal input, the language file's text
// form, conversions to code page 437).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace dam {

struct Utf8Step {
  enum class Status : uint8_t {
    Ok,          // `cp` was decoded from the first `used` units
    Incomplete,  // the units end inside a character: `used` is all of them
    Invalid,     // no character: skip `used` units (at least one) and go on
  };
  Status status = Status::Invalid;
  char32_t cp = 0;
  std::size_t used = 0;
};

// Decodes the character at the front of `units`, each a byte value; a unit outside 0..255 (a
// terminal's key code) is never part of a character. Overlong forms, surrogates and values past
// U+10FFFF are invalid. An empty input is Incomplete with nothing used.
Utf8Step decodeUtf8(std::span<const int> units);
Utf8Step decodeUtf8(std::string_view bytes);

// Appends the UTF-8 form of u.
void appendUtf8(std::string& out, char32_t u);
std::string utf8Of(char32_t u);

// A UTF-8 text as a JSON string: quotes and backslashes escaped, control characters as \u00XX.
std::string jsonQuote(std::string_view utf8);
// A number as JSON: the shortest text that reads back as the same double; null when it is not
// finite.
std::string jsonReal(double v);

}  // namespace dam
