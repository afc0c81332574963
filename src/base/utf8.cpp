/*
 * Decodes and encodes UTF-8 one character at a time and writes JSON strings and numbers. Both
 * forms of decodeUtf8 run the same template, which reports a status and how many units to drop, so
 * a caller can step over bad input and go on. Nothing is kept between calls.
 */
#include "base/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace dam {
namespace {

template <typename Unit>
int unitAt(const Unit* p, std::size_t i) {
  // A plain char may be signed, so a byte such as 0xC3 is made unsigned first; an int passes
  // unchanged, which lets decode refuse key codes above 255.
  if constexpr (sizeof(Unit) == 1)
    return static_cast<uint8_t>(p[i]);
  else
    return p[i];
}

template <typename Unit>
Utf8Step decode(const Unit* p, std::size_t n) {
  using Status = Utf8Step::Status;
  if (n == 0) return {Status::Incomplete, 0, 0};
  const int b = unitAt(p, 0);
  if (b < 0 || b > 255) return {Status::Invalid, 0, 1};
  if (b < 0x80) return {Status::Ok, static_cast<char32_t>(b), 1};
  std::size_t extra;
  char32_t cp;
  if ((b & 0xE0) == 0xC0) {
    extra = 1;
    cp = static_cast<char32_t>(b & 0x1F);
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    cp = static_cast<char32_t>(b & 0x0F);
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    cp = static_cast<char32_t>(b & 0x07);
  } else {
    return {Status::Invalid, 0, 1};  // a continuation byte, or no UTF-8 at all
  }
  for (std::size_t k = 1; k <= extra; ++k) {
    if (k >= n) return {Status::Incomplete, 0, n};
    const int c = unitAt(p, k);
    // The offending unit is not counted in `used`: after C3 41 only C3 is skipped, and the A is
    // decoded next.
    if (c < 0 || c > 255 || (c & 0xC0) != 0x80) return {Status::Invalid, 0, k};
    // Each step adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC (€).
    cp = (cp << 6) | static_cast<char32_t>(c & 0x3F);
  }
  // The smallest value that needs each length, indexed by `extra`: C0 80 yields 0, below 0x80, and
  // is refused as overlong.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  const std::size_t used = extra + 1;
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return {Status::Invalid, 0, used};
  return {Status::Ok, cp, used};
}

}  // namespace

Utf8Step decodeUtf8(std::span<const int> units) { return decode(units.data(), units.size()); }
Utf8Step decodeUtf8(std::string_view bytes) { return decode(bytes.data(), bytes.size()); }

// Does no range check, so u must be a valid code point; é (0xE9) becomes C3 A9.
void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::string utf8Of(char32_t u) {
  std::string s;
  appendUtf8(s, u);
  return s;
}

std::string jsonQuote(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20 and be escaped, breaking
    // up multi-byte characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonReal(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the length has to come from r.ptr.
  return std::string(buf, r.ptr);
}

}  // namespace dam
