// A TrueType font cut down to the glyphs a PDF shows, each glyph keeping its number: the
// outlines of the other glyphs are left empty, and the tables that drawing a glyph by its number
// does not use (substitution, positioning, kerning, glyph names) are left out.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dam::platform {

// The font file with the outlines of the glyphs `keep` (and of the glyphs they are built of)
// only; empty when it is no TrueType font this can read, or holds something out of place.
std::string subsetTrueType(std::span<const std::uint8_t> font, std::span<const std::uint16_t> keep);

}  // namespace dam::platform
