#include "base/text_encoding.h"

#include <iconv.h>

#include <cerrno>

namespace dam {

std::optional<Utf8Text> toUtf8(std::string_view bytes, const std::string& from) {
  iconv_t cd = ::iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  Utf8Text out;
  // iconv takes a non-const input pointer but does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[4096];
  for (;;) {
    char* o = buffer;
    std::size_t oLeft = sizeof buffer;
    // A last call without input flushes a stateful encoding's ending.
    const std::size_t r =
        inLeft > 0 ? ::iconv(cd, &in, &inLeft, &o, &oLeft) : ::iconv(cd, nullptr, nullptr, &o, &oLeft);
    const int err = errno;
    out.text.append(buffer, static_cast<std::size_t>(o - buffer));
    if (r != static_cast<std::size_t>(-1)) {
      if (inLeft == 0 && o == buffer) break;
      continue;
    }
    if (err == E2BIG) continue;
    out.badAt = bytes.size() - inLeft;
    out.cutOff = err == EINVAL;
    ::iconv_close(cd);
    return out;
  }
  ::iconv_close(cd);
  out.ok = true;
  return out;
}

}  // namespace dam
