// A TrueType font cut down to some glyphs: FreeType reads the result as a font of the same
// number of glyphs, the kept glyphs with their outlines and the others empty; a damaged font
// gives nothing rather than a read outside it.
#include "platform/truetype_subset.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <vector>

namespace dam::platform {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::vector<std::uint8_t> fontBytes() {
  std::ifstream in(kFont, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number of outline points of each glyph asked for, and the glyph count, as FreeType reads
// the font; -1 for a glyph it cannot load.
struct Read {
  long glyphs = -1;
  std::vector<int> points;
};
Read readFont(const std::string& bytes, const std::vector<FT_UInt>& which) {
  Read r;
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return r;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) == 0) {
    r.glyphs = face->num_glyphs;
    for (FT_UInt g : which)
      r.points.push_back(FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0
                             ? face->glyph->outline.n_points
                             : -1);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return r;
}

TEST(TrueTypeSubset, KeptGlyphsKeepTheirOutlinesAndNumbers) {
  const auto font = fontBytes();
  ASSERT_FALSE(font.empty()) << kFont;
  const std::string whole(font.begin(), font.end());
  FT_Library lib = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(lib, font.data(), static_cast<FT_Long>(font.size()), 0, &face), 0);
  const FT_UInt a = FT_Get_Char_Index(face, 'a'), uUmlaut = FT_Get_Char_Index(face, U'ü'),
                u = FT_Get_Char_Index(face, 'u'), z = FT_Get_Char_Index(face, 'z');
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  const std::vector<std::uint16_t> keep{static_cast<std::uint16_t>(a),
                                        static_cast<std::uint16_t>(uUmlaut)};
  const std::string subset = subsetTrueType(font, keep);
  ASSERT_FALSE(subset.empty());
  EXPECT_LT(subset.size(), font.size() / 4);
  const Read before = readFont(whole, {a, uUmlaut, u, z});
  const Read after = readFont(subset, {a, uUmlaut, u, z});
  EXPECT_EQ(after.glyphs, before.glyphs);
  ASSERT_EQ(after.points.size(), 4u);
  EXPECT_EQ(after.points[0], before.points[0]);  // a
  EXPECT_EQ(after.points[1], before.points[1]);  // ü, built of u and the dieresis
  EXPECT_EQ(after.points[2], before.points[2]);  // u, kept as a part of ü
  EXPECT_GT(before.points[3], 0);
  EXPECT_EQ(after.points[3], 0);  // z, not asked for: empty
}

TEST(TrueTypeSubset, ADamagedFontGivesNothingOrAFont) {
  const auto font = fontBytes();
  ASSERT_FALSE(font.empty()) << kFont;
  const std::vector<std::uint16_t> keep{36, 68, 200, 65535};
  EXPECT_TRUE(subsetTrueType({}, keep).empty());
  EXPECT_TRUE(subsetTrueType(std::span(font).first(100), keep).empty());
  // Cut off anywhere, or with bytes of its table directory, head, maxp and loca changed.
  std::size_t made = 0;
  for (std::size_t cut = 4; cut < font.size(); cut = cut * 3 / 2 + 1)
    made += subsetTrueType(std::span(font).first(cut), keep).empty() ? 0 : 1;
  for (std::size_t at = 0; at < 4096; at += 7) {
    auto damaged = font;
    damaged[at] ^= 0xFF;
    const std::string subset = subsetTrueType(damaged, keep);
    if (subset.empty()) continue;
    ++made;
    EXPECT_GE(readFont(subset, {0}).glyphs, 0) << at;
  }
  EXPECT_GT(made, 0u);  // some damage is to bytes the subset does not depend on
}

}  // namespace
}  // namespace dam::platform
