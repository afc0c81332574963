// How damclub-tool dump tells file kinds apart: by the extension of the file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dam::tool {

struct FileName {
  std::string stem;  // the name without folder and extension
  std::string ext;   // the extension in lower case (ASCII letters only)
};

// The stem and extension of the last part of `path`; none when it has no extension or starts
// with its dot.
inline std::optional<FileName> splitFileName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  FileName n{base.substr(0, dot), base.substr(dot + 1)};
  for (auto& c : n.ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return n;
}

// True for a non-empty text of digits 0..9 only.
inline bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace dam::tool
