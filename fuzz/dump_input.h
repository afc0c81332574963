// The input of the dump fuzz target: one byte that picks the file's name, and so the kind of file
// damclub-tool dump takes it for (its high bit asks for every slot, --all), then the file itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dam::fuzz {

inline constexpr std::array<const char*, 7> kDumpNames = {
    "FUZZ.K60", "FUZZ.1", "FUZZ@1.1", "FUZZ.wds", "FUZZ.khf", "FUZZ.KON", "FUZZ.TXT"};
inline constexpr uint8_t kDumpAll = 0x80;

inline std::string dumpName(uint8_t first) {
  return kDumpNames[(first & 0x7F) % kDumpNames.size()];
}

// The first byte under which a seed of a loader's kind is dumped; -1 for kinds dump does not show.
inline int dumpPrefix(std::string_view kind) {
  if (kind == "header") return 0;
  if (kind == "sub" || kind == "old_sub") return 1;  // the old format by its size
  if (kind == "round") return 2;
  if (kind == "export") return 3;
  if (kind == "old_header") return 4;
  if (kind == "old_totals") return 5;
  return -1;
}

}  // namespace dam::fuzz
