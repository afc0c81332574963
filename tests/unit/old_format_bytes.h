// Old-format files laid out by hand, byte by byte at the offsets of the old layouts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dam::test {

using OldBytes = std::vector<uint8_t>;

// A string[n] at off: the length byte, the characters, then `fill` behind them.
inline void putOldStr(OldBytes& b, std::size_t off, const std::string& s, std::size_t n,
                      uint8_t fill = 0) {
  b[off] = static_cast<uint8_t>(s.size());
  for (std::size_t i = 0; i < n; ++i)
    b[off + 1 + i] = i < s.size() ? static_cast<uint8_t>(s[i]) : fill;
}
inline void putOldInt(OldBytes& b, std::size_t off, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  b[off] = static_cast<uint8_t>(u & 0xFF);
  b[off + 1] = static_cast<uint8_t>(u >> 8);
}
inline void putOldBytes(OldBytes& b, std::size_t off, const OldBytes& v) {
  for (std::size_t i = 0; i < v.size(); ++i) b[off + i] = v[i];
}

// Six-byte reals: 1000 and -2.5.
inline const OldBytes REAL_1000 = {0x8A, 0, 0, 0, 0, 0x7A};
inline const OldBytes REAL_MIN_2_5 = {0x82, 0, 0, 0, 0, 0xA0};

// An old header (300 bytes): count at 0, name string[8] at 1, titles string[20] from 10, 21
// bytes apart, the pairing list at 199 and LSUB at 299.
inline OldBytes oldHeaderBytes(uint8_t count, const std::string& name,
                               const std::vector<std::string>& titles) {
  OldBytes b(300, 0);
  b[0] = count;
  putOldStr(b, 1, name, 8);
  for (std::size_t k = 0; k < titles.size(); ++k) putOldStr(b, 10 + 21 * k, titles[k], 20, ' ');
  b[199] = 1, b[200] = 2;  // a pairing, which is not converted
  b[299] = 2;
  return b;
}

// The offset of old player p (105 bytes each).
inline std::size_t oldPlayer(int p) { return 105 * static_cast<std::size_t>(p - 1); }

// An old sub-competition (5767 bytes) of the given players, every cell 99; the settings at 5250
// onwards: system, Keizer base, sorted, calculation setting, players; SORTGET at 5255 (6 bytes
// each), SORTNR at 5561 (2 each), the pairing at 5663, the four switches at 5763.
inline OldBytes oldSubBytes(const std::vector<std::string>& names) {
  OldBytes b(5767, 0);
  for (int p = 1; p <= 50; ++p) {
    const std::size_t o = oldPlayer(p);
    const bool used = p <= static_cast<int>(names.size());
    putOldStr(b, o, used ? names[static_cast<std::size_t>(p - 1)] : "", 20, ' ');
    putOldStr(b, o + 21, "", 10, ' ');
    putOldStr(b, o + 32, "", 2, ' ');
    for (int j = 1; j <= 50; ++j) b[o + 35 + static_cast<std::size_t>(j - 1)] = 99;
  }
  b[5254] = static_cast<uint8_t>(names.size());
  for (int i = 0; i <= 50; ++i)
    putOldInt(b, 5561 + 2 * static_cast<std::size_t>(i), static_cast<int16_t>(i));
  return b;
}

// Cells of a game between p and q.
inline void oldGame(OldBytes& b, int p, int q, uint8_t rp, uint8_t rq) {
  b[oldPlayer(p) + 35 + static_cast<std::size_t>(q - 1)] = rp;
  b[oldPlayer(q) + 35 + static_cast<std::size_t>(p - 1)] = rq;
}

}  // namespace dam::test
