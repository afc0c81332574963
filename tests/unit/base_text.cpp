// The text layer: the UTF-8 decoder, letters the code page lacks, UTF-8 text to code page 437,
// comparing without regard to case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/text.h"
#include "base/utf8.h"

namespace dam {
namespace {

using Status = Utf8Step::Status;

TEST(Utf8, DecodesOneCharacterAtTheFront) {
  struct Case {
    const char* what;
    std::string in;
    Status status;
    char32_t cp;
    std::size_t used;
  };
  const Case cases[] = {
      {"ASCII", "ab", Status::Ok, U'a', 1},
      {"two bytes", "\xc3\xa9x", Status::Ok, U'é', 2},
      {"three bytes", "\xe2\x82\xac", Status::Ok, U'€', 3},
      {"four bytes", "\xf0\x9f\x98\x80", Status::Ok, 0x1F600, 4},
      {"last code point", "\xf4\x8f\xbf\xbf", Status::Ok, 0x10FFFF, 4},
      {"past the last code point", "\xf4\x90\x80\x80", Status::Invalid, 0, 4},
      {"cut off", "\xe2\x82", Status::Incomplete, 0, 2},
      {"nothing", "", Status::Incomplete, 0, 0},
      {"continuation byte first", "\x80z", Status::Invalid, 0, 1},
      {"no lead byte of UTF-8", "\xf8\x80", Status::Invalid, 0, 1},
      // A broken sequence gives up only the bytes before the one that breaks it.
      {"lead without its continuation", "\xc3z", Status::Invalid, 0, 1},
      {"second continuation missing", "\xe2\x82z", Status::Invalid, 0, 2},
      {"overlong slash", "\xc0\xaf", Status::Invalid, 0, 2},
      {"overlong three bytes", "\xe0\x80\xaf", Status::Invalid, 0, 3},
      {"surrogate", "\xed\xa0\x80", Status::Invalid, 0, 3},
  };
  for (const auto& c : cases) {
    const Utf8Step d = decodeUtf8(std::string_view(c.in));
    EXPECT_EQ(d.status, c.status) << c.what;
    EXPECT_EQ(d.used, c.used) << c.what;
    if (c.status == Status::Ok) {
      EXPECT_EQ(static_cast<uint32_t>(d.cp), static_cast<uint32_t>(c.cp)) << c.what;
    }
  }
  // A terminal's key code is never part of a character.
  const std::vector<int> units = {0xC3, 0x0402};
  EXPECT_EQ(decodeUtf8(units).status, Status::Invalid);
  EXPECT_EQ(decodeUtf8(units).used, 1u);
  // Encoding and decoding agree at each length's edges.
  for (char32_t u : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
    const std::string s = utf8Of(u);
    const Utf8Step d = decodeUtf8(std::string_view(s));
    EXPECT_EQ(d.status, Status::Ok) << static_cast<uint32_t>(u);
    EXPECT_EQ(static_cast<uint32_t>(d.cp), static_cast<uint32_t>(u));
    EXPECT_EQ(d.used, s.size());
  }
}

TEST(Cp437Letter, LettersTheCodePageLacksBecomeTheirNearestLetter) {
  struct Case {
    char32_t u;
    int cp437;  // -1: no letter
  };
  const Case cases[] = {
      // The code page's own letters stay.
      {U'å', 0x86},
      {U'Ü', 0x9A},
      {U'ö', 0x94},
      {U'é', 0x82},
      {U'ß', 0xE1},
      {U'Æ', 0x92},
      // The accent dropped.
      {U'Ø', 'O'},
      {U'ø', 'o'},
      {U'Ł', 'L'},
      {U'ł', 'l'},
      {U'ı', 'i'},
      {U'İ', 'I'},
      {U'Š', 'S'},
      {U'š', 's'},
      {U'ş', 's'},
      {U'ș', 's'},
      {U'ț', 't'},
      {U'Ž', 'Z'},
      {U'ć', 'c'},
      {U'Č', 'C'},
      {U'ğ', 'g'},
      {U'ñ', 0xA4},
      {U'ń', 'n'},
      {U'ř', 'r'},
      {U'ã', 'a'},
      {U'Ã', 'A'},
      {U'Á', 'A'},
      {U'Ó', 'O'},
      {U'Ý', 'Y'},
      {U'ý', 'y'},
      {U'Ð', 'D'},
      {U'đ', 'd'},
      {U'ę', 'e'},
      {U'Ė', 'E'},
      {U'ů', 'u'},
      {U'Ÿ', 'Y'},
      // The accent the code page has for it.
      {U'ő', 0x94},
      {U'Ő', 0x99},
      {U'ű', 0x81},
      {U'Ű', 0x9A},
      {U'ǘ', 0x81},
      {U'ẞ', 0xE1},
      // No such letter.
      {U'€', -1},
      {U'Þ', -1},
      {U'Œ', -1},
      {U'ж', -1},
      {0x1F600, -1},
      {0x0308, -1},
  };
  for (const auto& c : cases) {
    const auto got = cp437Letter(c.u);
    if (c.cp437 < 0)
      EXPECT_EQ(got, std::nullopt) << static_cast<unsigned>(c.u);
    else
      EXPECT_EQ(got, std::optional<uint8_t>(static_cast<uint8_t>(c.cp437)))
          << static_cast<unsigned>(c.u);
  }
}

TEST(Utf8ToCp437, NamesKeepEveryLetter) {
  struct Case {
    std::string utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"Geertje Ødegård", "Geertje Odeg\x86rd"},
      {"Łukasz", "Lukasz"},
      {"Ümit Yılmaz", "\x9Amit Yilmaz"},
      {"Erdős Pál", "Erd\x94s P\xA0l"},
      {"Œuvray", "OEuvray"},  // a ligature in a text spells its two letters
      {"Þór", "Th\xA2r"},
      {"Ĳsbrand ĳzer", "IJsbrand ijzer"},
      {"Þórsson Ðorđe ðþ", "Th\xA2rsson Dorde dth"},
      {"Ljubo ǈubo ǉ", "Ljubo Ljubo lj"},
      {"50 €", "50 ?"},
      {"a\xc3", "a?"},  // cut off
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Text, CaseIgnoredForAsciiLettersOnly) {
  EXPECT_TRUE(sameIgnoringCase("MIRADOLE.TXT", "miradole.txt"));
  EXPECT_FALSE(sameIgnoringCase("CLUB", "CLUBS"));
  // Code page 437 letters are never folded: é (0x82) and É (0x90) stay different.
  EXPECT_FALSE(sameIgnoringCase("\x82", "\x90"));
  EXPECT_EQ(upcase(std::string("caf\x82")), "CAF\x82");
}

}  // namespace
}  // namespace dam
