// Byte codecs of the stored records: every field at its fixed offset, little-endian, no gaps.
// A record decoded and encoded again gives the same bytes (strings keep the bytes behind their
// length; a REAL whose exponent byte is 0 comes back as six zero bytes; a BOOLEAN byte other
// than 0 or 1 comes back as 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "store/records.h"

namespace dam {

constexpr std::size_t SIZE_SUBHOOFD60 = 25;
constexpr std::size_t SIZE_DAMHOOFD60 = 2586;
constexpr std::size_t SIZE_SPELERREC60 = 123;
constexpr std::size_t SIZE_TABELTYPE = 43;
constexpr std::size_t SIZE_DAMKOMP60 = 10981;
constexpr std::size_t SIZE_UITSLAG = 3;
constexpr std::size_t SIZE_WEDSTRIJDREC = 16710;

template <typename T>
constexpr std::size_t recordSize = 0;
template <>
inline constexpr std::size_t recordSize<SUBHOOFD60> = SIZE_SUBHOOFD60;
template <>
inline constexpr std::size_t recordSize<DAMHOOFD60> = SIZE_DAMHOOFD60;
template <>
inline constexpr std::size_t recordSize<SPELERREC60> = SIZE_SPELERREC60;
template <>
inline constexpr std::size_t recordSize<TABELTYPE> = SIZE_TABELTYPE;
template <>
inline constexpr std::size_t recordSize<DAMKOMP60> = SIZE_DAMKOMP60;
template <>
inline constexpr std::size_t recordSize<UITSLAG> = SIZE_UITSLAG;
template <>
inline constexpr std::size_t recordSize<WEDSTRIJDREC> = SIZE_WEDSTRIJDREC;

// decode: false (record untouched) unless the span holds exactly one record.
// encode: false (span untouched) unless the span has exactly the record's size.
bool decode(std::span<const uint8_t> in, SUBHOOFD60& r);
bool decode(std::span<const uint8_t> in, DAMHOOFD60& r);
bool decode(std::span<const uint8_t> in, SPELERREC60& r);
bool decode(std::span<const uint8_t> in, TABELTYPE& r);
bool decode(std::span<const uint8_t> in, DAMKOMP60& r);
bool decode(std::span<const uint8_t> in, UITSLAG& r);
bool decode(std::span<const uint8_t> in, WEDSTRIJDREC& r);

bool encode(const SUBHOOFD60& r, std::span<uint8_t> out);
bool encode(const DAMHOOFD60& r, std::span<uint8_t> out);
bool encode(const SPELERREC60& r, std::span<uint8_t> out);
bool encode(const TABELTYPE& r, std::span<uint8_t> out);
bool encode(const DAMKOMP60& r, std::span<uint8_t> out);
bool encode(const UITSLAG& r, std::span<uint8_t> out);
bool encode(const WEDSTRIJDREC& r, std::span<uint8_t> out);

// The bytes of one record.
template <typename T>
std::vector<uint8_t> encoded(const T& r) {
  std::vector<uint8_t> out(recordSize<T>);
  encode(r, out);
  return out;
}

}  // namespace dam
