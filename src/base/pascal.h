// Fixed-range arrays and length-prefixed strings, the building blocks of the stored records.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text.h"

namespace dam {

[[noreturn]] inline void indexFault(long i, long lo, long hi) {
  std::fprintf(stderr, "damclub: index %ld outside %ld..%ld\n", i, lo, hi);
  std::abort();
}

// An array indexed Lo..Hi, as the records number their elements. Out-of-range access aborts.
template <typename T, long Lo, long Hi>
struct Arr {
  static_assert(Hi >= Lo);
  static constexpr long lo = Lo;
  static constexpr long hi = Hi;
  static constexpr std::size_t count = static_cast<std::size_t>(Hi - Lo + 1);
  std::array<T, count> v{};

  T& operator[](long i) {
    if (i < Lo || i > Hi) indexFault(i, Lo, Hi);
    return v[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator[](long i) const {
    if (i < Lo || i > Hi) indexFault(i, Lo, Hi);
    return v[static_cast<std::size_t>(i - Lo)];
  }
  void fill(const T& x) { v.fill(x); }
  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }
  bool operator==(const Arr&) const = default;
};

// string[N]: a length byte and N character bytes (code page 437). The bytes behind the length are
// kept as read so that a record read and written back is byte-identical.
template <std::size_t N>
struct PString {
  static_assert(N >= 1 && N <= 255);
  static constexpr std::size_t capacity = N;
  uint8_t len = 0;
  std::array<uint8_t, N> ch{};

  PString() = default;
  PString(std::string_view s) { assign(s); }  // NOLINT: a string literal converts as in Pascal

  // Assigning cuts the text to N characters; the unused positions are cleared.
  void assign(std::string_view s) {
    const std::size_t n = s.size() < N ? s.size() : N;
    len = static_cast<uint8_t>(n);
    std::copy_n(s.begin(), n, ch.begin());
    std::fill(ch.begin() + static_cast<std::ptrdiff_t>(n), ch.end(), uint8_t{0});
  }
  PString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  // The current text (length clamped to N for a damaged length byte).
  std::string str() const {
    std::size_t n = len <= N ? len : N;
    return std::string(reinterpret_cast<const char*>(ch.data()), n);
  }
  std::size_t size() const { return len <= N ? len : N; }
  bool empty() const { return size() == 0; }
  // Character i, 1-based as in the records; positions behind the length read as stored.
  uint8_t at(std::size_t i) const { return (i >= 1 && i <= N) ? ch[i - 1] : 0; }
  bool operator==(std::string_view s) const { return str() == s; }
  // Two strings compare by their text only, not the bytes behind the length.
  template <std::size_t M>
  bool operator==(const PString<M>& o) const {
    return str() == o.str();
  }
};

}  // namespace dam
