// Text as the program handles it: code page 437 bytes, upper-cased the way the program always
// has (ASCII letters only), compared without regard to case, padded and trimmed in columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dam {

// ASCII letters only: a locale's case mapping would change code page 437 bytes above 127.
inline char upcase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline uint8_t upcase(uint8_t c) {
  return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c;
}
inline std::string upcase(std::string s) {
  for (auto& c : s) c = upcase(c);
  return s;
}
inline char lowcase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
inline std::string lowcase(std::string s) {
  for (auto& c : s) c = lowcase(c);
  return s;
}

// Equal but for the case of ASCII letters (file names found on a disk written elsewhere).
inline bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upcase(a[i]) != upcase(b[i])) return false;
  return true;
}

// Blanks added behind a shorter text, up to `width`; a longer text stays as it is.
inline std::string padRight(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}
// Exactly `width` positions: padded with blanks, or cut.
inline std::string fitted(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}
// Trailing blanks off.
inline std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace dam
