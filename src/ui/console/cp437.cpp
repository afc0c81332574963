/*
 * Converts between code page 437 bytes and Unicode, with UTF-8 as the outer form. Two tables and
 * the plain ASCII range give the character of each byte; the reverse map is built from that same
 * function, so the two directions cannot drift apart. Control characters are the exception: going
 * out they become graphic symbols, coming in they pass unchanged.
 */
#include "ui/console/cp437.h"

#include <array>
#include <unordered_map>

namespace dam {
namespace {

constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte - 128, so the order is the meaning: 0xE1 is entry 97, 0x00DF. A missing entry
// would still compile and leave a 0 at the end.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Built once, on first use. It starts at 32, so the symbols shown for bytes 1..31 have no way back
// and utf8ToCp437 turns them into '?'.
const std::unordered_map<char32_t, uint8_t>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, uint8_t> m;
    for (int c = 255; c >= 32; --c)
      m[cp437ToUnicode(static_cast<uint8_t>(c))] = static_cast<uint8_t>(c);
    // Extra ways in, not out: 0xE1 still converts to 0x00DF and 0xEA to 0x03A9.
    m[0x03B2] = 0xE1;  // Greek beta is typed for the sharp s
    m[0x2126] = 0xEA;  // ohm sign
    return m;
  }();
  return table;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t c) {
  if (c < 32) return kLow[c];
  if (c == 127) return 0x2302;
  if (c < 128) return c;
  return kHigh[c - 128];
}

// Splits u into groups of 6 bits behind a lead byte: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
// 0xA9. The value itself is not checked, so the caller must pass a real code point.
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

std::string cp437ToUtf8(uint8_t c) {
  std::string s;
  appendUtf8(s, cp437ToUnicode(c));
  return s;
}

// Meant for text to be shown: a line feed in bytes comes out as its graphic symbol, not as a line
// end.
std::string cp437ToUtf8(std::string_view bytes) {
  std::string s;
  for (char c : bytes) appendUtf8(s, cp437ToUnicode(static_cast<uint8_t>(c)));
  return s;
}

std::optional<uint8_t> unicodeToCp437(char32_t u) {
  // 127 is left out, as that byte shows a graphic character; a control character gets nullopt
  // here.
  if (u >= 32 && u < 127) return static_cast<uint8_t>(u);
  const auto& m = reverseTable();
  auto it = m.find(u);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

// The lead byte gives the length and the first bits, each further byte adds 6: C3 A9 gives 3, then
// (3 << 6) | 0x29 = 0xE9, stored as byte 0x82.
std::string utf8ToCp437(std::string_view s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    uint8_t b = static_cast<uint8_t>(s[i]);
    char32_t u;
    int extra;
    if (b < 0x80) {
      u = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      u = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      u = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      u = b & 0x07;
      extra = 3;
    } else {
      // A stray continuation byte or an impossible lead byte: skip just this one and try again at
      // the next.
      out += '?';
      ++i;
      continue;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut off in the middle
      out += '?';
      break;
    }
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      uint8_t cb = static_cast<uint8_t>(s[i + static_cast<std::size_t>(k)]);
      if ((cb & 0xC0) != 0x80) bad = true;
      u = (u << 6) | (cb & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // One '?' stands for the whole sequence, at the length its lead byte announced.
    if (bad) {
      out += '?';
      continue;
    }
    if (u < 32 || u == 127) {
      out += static_cast<char>(u);  // control characters pass as they are
      continue;
    }
    auto c = unicodeToCp437(u);
    out += c ? static_cast<char>(*c) : '?';
  }
  return out;
}

}  // namespace dam
