// Text in encodings other than UTF-8 and code page 437 (the files of other programs, such as a
// spreadsheet's CSV), turned into UTF-8 by the C library's iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dam {

struct Utf8Text {
  bool ok = false;
  std::string text;       // UTF-8: all of the input when ok, otherwise what came before the fault
  std::size_t badAt = 0;  // not ok: the input offset of the first byte that begins no character
  bool cutOff = false;    // not ok: the input ends inside a character (at badAt)
};

// A conversion from one encoding, a name iconv knows ("WINDOWS-1252", "IBM850", "UTF-16LE"),
// into UTF-8, opened once for many texts.
class Utf8Converter {
 public:
  explicit Utf8Converter(const std::string& from);
  ~Utf8Converter();
  Utf8Converter(const Utf8Converter&) = delete;
  Utf8Converter& operator=(const Utf8Converter&) = delete;
  // False when iconv has no such encoding; nothing converts then.
  bool known() const { return cd != nullptr; }
  // `bytes` as UTF-8; input that ends inside a character is not ok.
  Utf8Text convert(std::string_view bytes);

 private:
  void* cd = nullptr;
};

// One text converted: nothing when iconv has no such encoding.
std::optional<Utf8Text> toUtf8(std::string_view bytes, const std::string& from);

}  // namespace dam
