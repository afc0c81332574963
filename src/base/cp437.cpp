/*
 * Translates text between code page 437 bytes and Unicode. Bytes go out through two fixed tables,
 * and the map for the way back is built from the same tables, so both directions agree from byte
 * 32 up. UTF-8 text comes in through utf8ToCp437, which decodes one character at a time and tries
 * ever looser matches: the exact byte, the nearest letter, a two-letter spelling and at last a
 * question mark. The tables are constant and the map is filled on first use, so the calls need no
 * set order.
 */
#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/utf8.h"

namespace dam {
namespace {

// Indexed by the byte itself, 0..31, so the position of an entry is its meaning.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by the byte minus 128: byte 0x82 reads entry 2, U+00E9 (é).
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

// Built from cp437ToUnicode on the first call and then kept, so a change to the tables above
// carries over to this direction by itself.
const std::unordered_map<char32_t, uint8_t>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, uint8_t> m;
    // Bytes 0..31 stay out: byte 0 also shows as a blank and, coming last, would take U+0020 from
    // byte 32. A character found only in that range, such as § (byte 21), therefore has no byte
    // here and ends as a question mark in utf8ToCp437.
    for (int c = 255; c >= 32; --c)
      m[cp437ToUnicode(static_cast<uint8_t>(c))] = static_cast<uint8_t>(c);
    m[0x03B2] = 0xE1;  // Greek beta is typed for the sharp s
    m[0x2126] = 0xEA;  // ohm sign
    return m;
  }();
  return table;
}

// Latin letters the code page lacks, each with the letter that stands in for it: the letter as
// it decomposes without its accent, except where the code page has a letter closer to it (the
// Hungarian double acute as the diaeresis); and the typographic quotes and dashes, as the plain
// ones. Sorted by the first column.
struct Nearest {
  char32_t from;
  // Must itself have a byte in the code page: cp437Letter looks it up once and does not search
  // this table again, so an entry pointing to another missing letter would give nothing.
  char32_t to;
};
constexpr Nearest kNearest[] = {
    // Latin-1: the acute accent alone is the apostrophe it stands for in names (D´Hondt)
    {U'´', U'\''},
    {U'À', U'A'},
    {U'Á', U'A'},
    {U'Â', U'A'},
    {U'Ã', U'A'},
    {U'È', U'E'},
    {U'Ê', U'E'},
    {U'Ë', U'E'},
    {U'Ì', U'I'},
    {U'Í', U'I'},
    {U'Î', U'I'},
    {U'Ï', U'I'},
    {U'Ð', U'D'},
    {U'Ò', U'O'},
    {U'Ó', U'O'},
    {U'Ô', U'O'},
    {U'Õ', U'O'},
    {U'Ø', U'O'},
    {U'Ù', U'U'},
    {U'Ú', U'U'},
    {U'Û', U'U'},
    {U'Ý', U'Y'},
    {U'ã', U'a'},
    {U'ð', U'd'},
    {U'õ', U'o'},
    {U'ø', U'o'},
    {U'ý', U'y'},
    // Latin Extended-A
    {U'Ā', U'A'},
    {U'ā', U'a'},
    {U'Ă', U'A'},
    {U'ă', U'a'},
    {U'Ą', U'A'},
    {U'ą', U'a'},
    {U'Ć', U'C'},
    {U'ć', U'c'},
    {U'Ĉ', U'C'},
    {U'ĉ', U'c'},
    {U'Ċ', U'C'},
    {U'ċ', U'c'},
    {U'Č', U'C'},
    {U'č', U'c'},
    {U'Ď', U'D'},
    {U'ď', U'd'},
    {U'Đ', U'D'},
    {U'đ', U'd'},
    {U'Ē', U'E'},
    {U'ē', U'e'},
    {U'Ĕ', U'E'},
    {U'ĕ', U'e'},
    {U'Ė', U'E'},
    {U'ė', U'e'},
    {U'Ę', U'E'},
    {U'ę', U'e'},
    {U'Ě', U'E'},
    {U'ě', U'e'},
    {U'Ĝ', U'G'},
    {U'ĝ', U'g'},
    {U'Ğ', U'G'},
    {U'ğ', U'g'},
    {U'Ġ', U'G'},
    {U'ġ', U'g'},
    {U'Ģ', U'G'},
    {U'ģ', U'g'},
    {U'Ĥ', U'H'},
    {U'ĥ', U'h'},
    {U'Ħ', U'H'},
    {U'ħ', U'h'},
    {U'Ĩ', U'I'},
    {U'ĩ', U'i'},
    {U'Ī', U'I'},
    {U'ī', U'i'},
    {U'Ĭ', U'I'},
    {U'ĭ', U'i'},
    {U'Į', U'I'},
    {U'į', U'i'},
    {U'İ', U'I'},
    {U'ı', U'i'},
    {U'Ĵ', U'J'},
    {U'ĵ', U'j'},
    {U'Ķ', U'K'},
    {U'ķ', U'k'},
    {U'ĸ', U'k'},
    {U'Ĺ', U'L'},
    {U'ĺ', U'l'},
    {U'Ļ', U'L'},
    {U'ļ', U'l'},
    {U'Ľ', U'L'},
    {U'ľ', U'l'},
    {U'Ŀ', U'L'},
    {U'ŀ', U'l'},
    {U'Ł', U'L'},
    {U'ł', U'l'},
    {U'Ń', U'N'},
    {U'ń', U'n'},
    {U'Ņ', U'N'},
    {U'ņ', U'n'},
    {U'Ň', U'N'},
    {U'ň', U'n'},
    {U'ŉ', U'n'},
    {U'Ŋ', U'N'},
    {U'ŋ', U'n'},
    {U'Ō', U'O'},
    {U'ō', U'o'},
    {U'Ŏ', U'O'},
    {U'ŏ', U'o'},
    {U'Ő', U'Ö'},
    {U'ő', U'ö'},
    {U'Ŕ', U'R'},
    {U'ŕ', U'r'},
    {U'Ŗ', U'R'},
    {U'ŗ', U'r'},
    {U'Ř', U'R'},
    {U'ř', U'r'},
    {U'Ś', U'S'},
    {U'ś', U's'},
    {U'Ŝ', U'S'},
    {U'ŝ', U's'},
    {U'Ş', U'S'},
    {U'ş', U's'},
    {U'Š', U'S'},
    {U'š', U's'},
    {U'Ţ', U'T'},
    {U'ţ', U't'},
    {U'Ť', U'T'},
    {U'ť', U't'},
    {U'Ŧ', U'T'},
    {U'ŧ', U't'},
    {U'Ũ', U'U'},
    {U'ũ', U'u'},
    {U'Ū', U'U'},
    {U'ū', U'u'},
    {U'Ŭ', U'U'},
    {U'ŭ', U'u'},
    {U'Ů', U'U'},
    {U'ů', U'u'},
    {U'Ű', U'Ü'},
    {U'ű', U'ü'},
    {U'Ų', U'U'},
    {U'ų', U'u'},
    {U'Ŵ', U'W'},
    {U'ŵ', U'w'},
    {U'Ŷ', U'Y'},
    {U'ŷ', U'y'},
    {U'Ÿ', U'Y'},
    {U'Ź', U'Z'},
    {U'ź', U'z'},
    {U'Ż', U'Z'},
    {U'ż', U'z'},
    {U'Ž', U'Z'},
    {U'ž', U'z'},
    {U'ſ', U's'},
    // Latin Extended-B
    {U'Ơ', U'O'},
    {U'ơ', U'o'},
    {U'Ư', U'U'},
    {U'ư', U'u'},
    {U'Ǎ', U'A'},
    {U'ǎ', U'a'},
    {U'Ǐ', U'I'},
    {U'ǐ', U'i'},
    {U'Ǒ', U'O'},
    {U'ǒ', U'o'},
    {U'Ǔ', U'U'},
    {U'ǔ', U'u'},
    {U'Ǖ', U'Ü'},
    {U'ǖ', U'ü'},
    {U'Ǘ', U'Ü'},
    {U'ǘ', U'ü'},
    {U'Ǚ', U'Ü'},
    {U'ǚ', U'ü'},
    {U'Ǜ', U'Ü'},
    {U'ǜ', U'ü'},
    {U'Ǧ', U'G'},
    {U'ǧ', U'g'},
    {U'Ǩ', U'K'},
    {U'ǩ', U'k'},
    {U'Ǫ', U'O'},
    {U'ǫ', U'o'},
    {U'Ș', U'S'},
    {U'ș', U's'},
    {U'Ț', U'T'},
    {U'ț', U't'},
    // Latin Extended Additional: the capital sharp s
    {U'ẞ', U'ß'},
    // The dashes and quotes of a word processor, as names and places are typed with them
    {U'–', U'-'},
    {U'—', U'-'},
    {U'‘', U'\''},
    {U'’', U'\''},
    {U'“', U'"'},
    {U'”', U'"'},
};
// cp437Letter finds its entry by binary search, so a row added out of order would make letters
// unfindable; this stops the build instead. Two rows with the same `from` would pass, and the
// first would be used.
static_assert(std::is_sorted(std::begin(kNearest), std::end(kNearest),
                             [](const Nearest& a, const Nearest& b) { return a.from < b.from; }));

// Letters the code page has no form or near letter for, written as two letters: ligatures and the
// thorn as they are usually spelled.
struct Spelled {
  char32_t from;
  // Copied to the output without conversion, so it has to be plain ASCII, which is the same in the
  // code page.
  const char* to;
};
// The order is free, as cp437Spelling searches from front to back; Þ (U+00DE) already stands
// behind œ (U+0153).
constexpr Spelled kSpelled[] = {{U'Ĳ', "IJ"}, {U'ĳ', "ij"}, {U'Œ', "OE"}, {U'œ', "oe"},
                                {U'Þ', "Th"}, {U'þ', "th"}, {U'Ǆ', "DZ"}, {U'ǅ', "Dz"},
                                {U'ǆ', "dz"}, {U'Ǉ', "LJ"}, {U'ǈ', "Lj"}, {U'ǉ', "lj"},
                                {U'Ǌ', "NJ"}, {U'ǋ', "Nj"}, {U'ǌ', "nj"}};

}  // namespace

char32_t cp437ToUnicode(uint8_t c) {
  if (c < 32) return kLow[c];
  if (c == 127) return 0x2302;
  if (c < 128) return c;
  return kHigh[c - 128];
}

std::string cp437ToUtf8(uint8_t c) { return utf8Of(cp437ToUnicode(c)); }

// Every byte becomes a visible character, control bytes included: a line feed (10) comes out as
// U+25D9, not as a line break. Text with line breaks has to be split before it comes here.
std::string cp437ToUtf8(std::string_view bytes) {
  std::string s;
  // The cast keeps bytes above 127 positive where char is signed, as they are used to index kHigh.
  for (char c : bytes) appendUtf8(s, cp437ToUnicode(static_cast<uint8_t>(c)));
  return s;
}

std::optional<uint8_t> unicodeToCp437(char32_t u) {
  // Printable ASCII is its own byte and skips the map. 127 is left out because that byte shows as
  // U+2302, so U+007F has no byte.
  if (u >= 32 && u < 127) return static_cast<uint8_t>(u);
  const auto& m = reverseTable();
  auto it = m.find(u);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

std::optional<uint8_t> cp437Letter(char32_t u) {
  // The exact byte goes first, so é keeps its accent and only letters the code page lacks are
  // replaced.
  if (auto c = unicodeToCp437(u)) return c;
  const auto* end = std::end(kNearest);
  // lower_bound gives the first entry not below u, which may be the next letter or the end; hence
  // the test for equality after it.
  const auto* it = std::lower_bound(std::begin(kNearest), end, u,
                                    [](const Nearest& n, char32_t v) { return n.from < v; });
  if (it == end || it->from != u) return std::nullopt;
  // For ő the table gives ö, which is byte 0x94.
  return unicodeToCp437(it->to);
}

std::string cp437Spelling(char32_t u) {
  if (auto c = cp437Letter(u)) return std::string(1, static_cast<char>(*c));
  const auto* sp = std::find_if(std::begin(kSpelled), std::end(kSpelled),
                                [&](const Spelled& x) { return x.from == u; });
  return sp != std::end(kSpelled) ? sp->to : "";
}

// The result can be shorter or longer in bytes than it has characters: Łódź, seven bytes of UTF-8,
// becomes the four bytes of L, ó, d and z, while Œ becomes two letters.
std::string utf8ToCp437(std::string_view s) {
  std::string out;
  while (!s.empty()) {
    const Utf8Step d = decodeUtf8(s);
    // `used` is at least 1 for input that is not empty, broken or not, so the loop always ends.
    s.remove_prefix(d.used);
    // One question mark stands for each step the decoder skips, not for each byte: a text ending
    // in E2 82 gets a single one.
    if (d.status != Utf8Step::Status::Ok) {
      out += '?';
      continue;
    }
    // Tested before the spelling, which has no form for control characters and would turn line
    // breaks and tabs into question marks.
    if (d.cp < 32 || d.cp == 127) {
      out += static_cast<char>(d.cp);  // control characters pass as they are
      continue;
    }
    const std::string letters = cp437Spelling(d.cp);
    out += letters.empty() ? "?" : letters;
  }
  return out;
}

}  // namespace dam
