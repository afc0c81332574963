// The table of 500 language texts, loaded once at start-up from MIRADOLE.TXT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/pascal.h"

namespace dam::platform {
class Os;
}

namespace dam {

constexpr int TOTAALLAN = 500;
using TEKSTSTRING = PString<40>;

struct Texts {
  Arr<TEKSTSTRING, 1, TOTAALLAN> VT;
  // Text n as bytes; an unknown number reads as empty.
  std::string operator[](long n) const {
    return (n >= 1 && n <= TOTAALLAN) ? VT[n].str() : std::string();
  }
};

// The name of the language file, looked up in the current folder.
inline constexpr const char* LANNAAM = "MIRADOLE.TXT";

// What LEESLAN found, so that the caller can tell the user why texts are missing.
struct LanFile {
  enum class Status {
    Loaded,   // a file was read whole
    NoFile,   // no language file in the current folder nor beside the program: all texts empty
    OddSize,  // the file does not hold whole records; the incomplete last one was left out
  };
  Status status = Status::NoFile;
  std::string path;          // the file read, empty when none
  std::size_t records = 0;   // whole records read
  std::size_t trailing = 0;  // bytes after the last whole record
};

// Fills VT from the language file: all texts empty first, then every record numbered 1..500 in
// file order (later ones win), at most 40 characters. The file is LANNAAM in the current folder
// of `os` or, when there is none, in `binaryDir` (skipped when empty).
LanFile LEESLAN(Texts& VT, platform::Os& os, const std::string& binaryDir);

// Fills VT from the records in `bytes` as LEESLAN does.
LanFile fillTexts(Texts& VT, std::span<const uint8_t> bytes);

// Fills VT from the language file at `path` (a path of the real file system).
LanFile loadLanguageFile(Texts& VT, const std::string& path);

// The folder holding the running program (from /proc/self/exe); empty when unknown.
std::string ownBinaryFolder();

}  // namespace dam
