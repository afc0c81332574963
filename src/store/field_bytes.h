// Reading and writing one field of a stored record at its byte offset: bytes and booleans,
// little-endian 16-bit integers, six-byte reals, strings with their length byte and all their
// character bytes, and lists of pairs of bytes. The span must hold the whole field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/pascal.h"
#include "store/real48.h"

namespace dam::field {

using In = std::span<const uint8_t>;
using Out = std::span<uint8_t>;

inline uint8_t getByte(In in, std::size_t off) { return in[off]; }
inline bool getBool(In in, std::size_t off) { return in[off] != 0; }
inline int16_t getInt(In in, std::size_t off) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[off] | (in[off + 1] << 8)));
}
inline double getReal(In in, std::size_t off) { return real48ToDouble(in.subspan(off).first<6>()); }
template <std::size_t N>
void getStr(In in, std::size_t off, PString<N>& s) {
  s.len = in[off];
  for (std::size_t i = 0; i < N; ++i) s.ch[i] = in[off + 1 + i];
}
template <long Lo, long Hi>
void getPairs(In in, std::size_t off, Arr<Arr<uint8_t, 1, 2>, Lo, Hi>& list) {
  for (long i = Lo; i <= Hi; ++i)
    for (long j = 1; j <= 2; ++j) list[i][j] = in[off + 2 * (i - Lo) + (j - 1)];
}

inline void putByte(Out out, std::size_t off, uint8_t v) { out[off] = v; }
inline void putBool(Out out, std::size_t off, bool v) { out[off] = v ? 1 : 0; }
inline void putInt(Out out, std::size_t off, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out[off] = static_cast<uint8_t>(u & 0xFF);
  out[off + 1] = static_cast<uint8_t>(u >> 8);
}
inline void putReal(Out out, std::size_t off, double v) {
  doubleToReal48(v, out.subspan(off).first<6>());
}
template <std::size_t N>
void putStr(Out out, std::size_t off, const PString<N>& s) {
  out[off] = s.len;
  for (std::size_t i = 0; i < N; ++i) out[off + 1 + i] = s.ch[i];
}
template <long Lo, long Hi>
void putPairs(Out out, std::size_t off, const Arr<Arr<uint8_t, 1, 2>, Lo, Hi>& list) {
  for (long i = Lo; i <= Hi; ++i)
    for (long j = 1; j <= 2; ++j) out[off + 2 * (i - Lo) + (j - 1)] = list[i][j];
}

}  // namespace dam::field
