// The JSON that damclub-tool dump prints: texts from code page 437, numbers, objects with one
// field a line, and arrays.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/pascal.h"
#include "base/utf8.h"

namespace dam::tool {

// A code page 437 text as a JSON string in UTF-8.
inline std::string jsonString(std::string_view cp437) { return jsonQuote(cp437ToUtf8(cp437)); }
template <std::size_t N>
std::string jsonString(const PString<N>& s) {
  return jsonString(s.str());
}
inline std::string jsonBool(bool b) { return b ? "true" : "false"; }

// Builds one JSON object: fields in order, each on a line of its own at the given indent.
class JsonObject {
 public:
  explicit JsonObject(int indent = 0) : pad(static_cast<std::size_t>(indent), ' ') {}
  JsonObject& f(std::string_view name, const std::string& json) {
    body += (body.empty() ? "" : ",\n") + pad + "  \"" + std::string(name) + "\": " + json;
    return *this;
  }
  JsonObject& f(std::string_view name, long v) { return f(name, std::to_string(v)); }
  std::string str() const { return "{\n" + body + "\n" + pad + "}"; }

 private:
  std::string pad;
  std::string body;
};

// A JSON array of already formatted items; `multiline` puts each on its own line, for an array
// that is a field of an object at `indent`.
inline std::string jsonArray(const std::vector<std::string>& items, bool multiline,
                             int indent = 0) {
  if (items.empty()) return "[]";
  const std::string pad(static_cast<std::size_t>(indent) + 4, ' ');
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ",";
    if (multiline) out += "\n" + pad;
    out += items[i];
  }
  if (multiline) out += "\n" + std::string(static_cast<std::size_t>(indent) + 2, ' ');
  return out + "]";
}

// A list of pairs of player numbers as [[a, b], ...], up to the first empty pair unless `all`.
template <long Lo, long Hi>
std::string jsonPairs(const Arr<Arr<uint8_t, 1, 2>, Lo, Hi>& list, bool all) {
  std::vector<std::string> items;
  for (long i = Lo; i <= Hi; ++i) {
    if (!all && list[i][1] == 0) break;
    items.push_back("[" + std::to_string(list[i][1]) + ", " + std::to_string(list[i][2]) + "]");
  }
  return jsonArray(items, false);
}

}  // namespace dam::tool
