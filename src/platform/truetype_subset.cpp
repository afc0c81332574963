/*
 * Reads the table directory of a font, works out which glyphs must stay, and writes a new font
 * file around them. Composite glyphs are followed through a work list until no new component turns
 * up; then glyf and loca are rebuilt together, since loca holds the offsets into glyf. The other
 * tables in kKept are copied, with small changes to head and post. Checksums come last, because
 * they depend on the final bytes. A read outside the font or an offset out of order ends in an
 * empty string.
 */
#include "platform/truetype_subset.h"

#include <algorithm>
#include <map>
#include <vector>

namespace dam::platform {
namespace {

using Tag = std::uint32_t;

// Packs four characters with the first in the highest byte, as the file stores them: "head"
// becomes 0x68656164. Numeric order is therefore byte order, so a std::map keyed by Tag iterates
// in directory order.
constexpr Tag tag(const char (&s)[5]) {
  return (Tag{static_cast<unsigned char>(s[0])} << 24) |
         (Tag{static_cast<unsigned char>(s[1])} << 16) |
         (Tag{static_cast<unsigned char>(s[2])} << 8) | Tag{static_cast<unsigned char>(s[3])};
}

// The tables the subset keeps; the others are of no use to a glyph drawn by its number.
constexpr Tag kKept[] = {tag("cmap"), tag("cvt "), tag("fpgm"), tag("gasp"), tag("glyf"),
                         tag("head"), tag("hhea"), tag("hmtx"), tag("loca"), tag("maxp"),
                         tag("name"), tag("OS/2"), tag("post"), tag("prep")};

// Big-endian reads that say when they fall outside the bytes.
struct Bytes {
  std::span<const std::uint8_t> s;
  // Stays false once a read has failed, so a run of reads can be checked once at its end; until
  // then a failed read counts as 0.
  bool ok = true;

  std::uint32_t u16(std::size_t at) {
    if (at + 2 > s.size()) return ok = false, 0;
    return (std::uint32_t{s[at]} << 8) | s[at + 1];
  }
  std::uint32_t u32(std::size_t at) {
    if (at + 4 > s.size()) return ok = false, 0;
    return (std::uint32_t{s[at]} << 24) | (std::uint32_t{s[at + 1]} << 16) |
           (std::uint32_t{s[at + 2]} << 8) | s[at + 3];
  }
};

void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>(v & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}
// Overwrites four bytes in place; the string must already reach at + 4.
void set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
}
void pad4(std::string& out) {
  while (out.size() % 4) out += '\0';
}

// Sums big-endian 32-bit words, wrapping on overflow. A short last word is filled with zeros on
// the right (01 02 03 counts as 0x01020300), so a table gives the same sum before and after pad4.
std::uint32_t checksum(std::string_view data) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = (word << 8) | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0);
    sum += word;
  }
  return sum;
}

struct Table {
  std::size_t offset = 0, length = 0;
};

}  // namespace

std::string subsetTrueType(std::span<const std::uint8_t> font,
                           std::span<const std::uint16_t> keep) {
  Bytes b{font};
  const std::uint32_t version = b.u32(0);
  if (!b.ok || (version != 0x00010000 && version != tag("true"))) return {};
  const std::uint32_t count = b.u16(4);
  std::map<Tag, Table> tables;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The directory follows a 12-byte header, 16 bytes an entry: tag, checksum, offset, length.
    // The old checksum is skipped.
    const std::size_t at = 12 + 16 * std::size_t{i};
    const Tag t = b.u32(at);
    const Table table{b.u32(at + 8), b.u32(at + 12)};
    // The offset is tested first, so that the subtraction cannot wrap below zero.
    if (!b.ok || table.offset > font.size() || table.length > font.size() - table.offset) return {};
    tables[t] = table;
  }
  for (const Tag need :
       {tag("head"), tag("maxp"), tag("loca"), tag("glyf"), tag("hhea"), tag("hmtx")})
    if (!tables.contains(need)) return {};
  const Table head = tables[tag("head")], maxp = tables[tag("maxp")], loca = tables[tag("loca")],
              glyf = tables[tag("glyf")];
  if (head.length < 54 || maxp.length < 6) return {};
  const bool longOffsets = b.u16(head.offset + 50) != 0;
  const std::uint32_t glyphs = b.u16(maxp.offset + 4);
  // loca has one entry more than there are glyphs, the last marking the end of the final outline.
  if (loca.length < (glyphs + 1) * std::size_t{longOffsets ? 4u : 2u}) return {};

  // Where each glyph's outline lies in glyf.
  std::vector<std::size_t> starts(glyphs + 1);
  for (std::uint32_t g = 0; g <= glyphs; ++g) {
    // Short entries hold half the offset: a stored 50 means byte 100.
    starts[g] = longOffsets ? b.u32(loca.offset + 4 * std::size_t{g})
                            : 2 * std::size_t{b.u16(loca.offset + 2 * std::size_t{g})};
    // Offsets that never fall and stay inside glyf keep the later lengths and subspans valid.
    if (starts[g] > glyf.length || (g > 0 && starts[g] < starts[g - 1])) return {};
  }
  if (!b.ok) return {};

  // The glyphs kept: those asked for, glyph 0 (shown for a missing one) and every glyph a kept
  // composite glyph is built of.
  std::vector<bool> kept(glyphs, false);
  std::vector<std::uint32_t> work{0};
  for (const std::uint16_t g : keep) work.push_back(g);
  while (!work.empty()) {
    const std::uint32_t g = work.back();
    work.pop_back();
    // Skipping glyphs already kept also ends the loop for composites that refer to each other in a
    // circle. Numbers past the last glyph are ignored.
    if (g >= glyphs || kept[g]) continue;
    kept[g] = true;
    const std::size_t from = glyf.offset + starts[g], to = glyf.offset + starts[g + 1];
    // The first word is a signed contour count; 0x8000 and up is negative, which marks a
    // composite.
    if (to - from < 10 || b.u16(from) < 0x8000) continue;  // a simple glyph, or none
    // A composite: its components, each with flags, the glyph and its placement.
    std::size_t at = from + 10;
    for (;;) {
      const std::uint32_t flags = b.u16(at);
      work.push_back(b.u16(at + 2));
      // Flag 0x0001 means two 16-bit placement values instead of two bytes; the next three flags
      // add one, two or four 16-bit scale values. Flags 0x0029 make 4 + 4 + 2 = 10 bytes, with
      // another component following because of 0x0020.
      at += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008)
        at += 2;
      else if (flags & 0x0040)
        at += 4;
      else if (flags & 0x0080)
        at += 8;
      if (!b.ok || at > to) return {};
      if (!(flags & 0x0020)) break;
    }
  }

  std::string newGlyf, newLoca;
  for (std::uint32_t g = 0; g < glyphs; ++g) {
    // A dropped glyph gets an entry too, equal to the next one, which reads as an empty outline
    // and leaves the numbering unchanged. If only glyph 0 of three is kept, with 20 bytes, loca
    // holds 0, 20, 20, 20.
    put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
    if (!kept[g]) continue;
    const auto outline = font.subspan(glyf.offset + starts[g], starts[g + 1] - starts[g]);
    newGlyf.append(reinterpret_cast<const char*>(outline.data()), outline.size());
    pad4(newGlyf);
  }
  put32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

  // The tables of the subset, by tag as a font file lists them.
  std::map<Tag, std::string> out;
  for (const Tag t : kKept) {
    const auto it = tables.find(t);
    if (it == tables.end()) continue;
    const auto data = font.subspan(it->second.offset, it->second.length);
    out[t].assign(reinterpret_cast<const char*>(data.data()), data.size());
  }
  out[tag("glyf")] = std::move(newGlyf);
  out[tag("loca")] = std::move(newLoca);
  std::string& newHead = out[tag("head")];
  // Must be zero while the checksums of head and of the whole file are taken.
  set32(newHead, 8, 0);              // checkSumAdjustment, set below
  // newLoca is written with put32, whatever form the source used.
  newHead[50] = 0, newHead[51] = 1;  // long offsets in loca
  if (auto post = out.find(tag("post")); post != out.end() && post->second.size() >= 32) {
    post->second.resize(32);  // no glyph names
    set32(post->second, 0, 0x00030000);
  }

  const auto n = static_cast<std::uint32_t>(out.size());
  // Finds the largest power of two not above n for the header's search fields: 14 tables give
  // selector 3, range 128 and remainder 14 * 16 - 128 = 96.
  std::uint32_t selector = 0;
  while ((2u << selector) <= n) ++selector;
  std::string file;
  put32(file, 0x00010000);
  put16(file, n);
  put16(file, 16u << selector);
  put16(file, selector);
  put16(file, n * 16 - (16u << selector));
  std::size_t offset = 12 + 16 * std::size_t{n};
  std::size_t headAt = 0;
  for (const auto& [t, data] : out) {
    put32(file, t);
    put32(file, checksum(data));
    put32(file, static_cast<std::uint32_t>(offset));
    put32(file, static_cast<std::uint32_t>(data.size()));
    if (t == tag("head")) headAt = offset;
    // Rounds up just as pad4 does below, so the offsets in the directory match where the data
    // lands; the recorded length stays unpadded.
    offset += (data.size() + 3) / 4 * 4;
  }
  for (const auto& [t, data] : out) {
    file += data;
    pad4(file);
  }
  // The checksum is taken before the field is written, so the finished file sums to 0xB1B0AFBA.
  set32(file, headAt + 8, 0xB1B0AFBAu - checksum(file));
  return file;
}

}  // namespace dam::platform
