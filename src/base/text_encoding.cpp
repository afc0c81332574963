#include "base/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace dam {

Utf8Converter::Utf8Converter(const std::string& from) {
  iconv_t c = ::iconv_open("UTF-8", from.c_str());
  if (c != reinterpret_cast<iconv_t>(-1)) cd = c;
}

Utf8Converter::~Utf8Converter() {
  if (cd) ::iconv_close(static_cast<iconv_t>(cd));
}

Utf8Text Utf8Converter::convert(std::string_view bytes) {
  Utf8Text out;
  if (!cd) return out;
  const iconv_t c = static_cast<iconv_t>(cd);
  ::iconv(c, nullptr, nullptr, nullptr, nullptr);  // a fresh start, whatever came before
  // iconv takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[4096];
  for (;;) {
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    // A last call without input flushes a stateful encoding's ending.
    const std::size_t r = inLeft > 0 ? ::iconv(c, &in, &inLeft, &o, &oLeft)
                                     : ::iconv(c, nullptr, nullptr, &o, &oLeft);
    const int err = errno;
    out.text.append(buffer, static_cast<std::size_t>(o - buffer));
    if (r != static_cast<std::size_t>(-1)) {
      if (inLeft == 0 && o == buffer) break;
      continue;
    }
    if (err == E2BIG) continue;
    out.badAt = bytes.size() - inLeft;
    out.cutOff = err == EINVAL;
    return out;
  }
  out.ok = true;
  return out;
}

std::optional<Utf8Text> toUtf8(std::string_view bytes, const std::string& from) {
  Utf8Converter c(from);
  if (!c.known()) return std::nullopt;
  return c.convert(bytes);
}

}  // namespace dam
