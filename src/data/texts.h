// The table of 500 language texts, loaded once at start-up from MIRADOLE.TXT.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/pascal.h"
#include "data/text_ids.h"  // the texts by name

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
  // The yes text or the no text for a boolean.
  std::string yesNo(bool b) const { return (*this)[b ? txt::YES : txt::NO]; }
  // The end of a yes/no question: " (J/N)? " with the yes and no letters.
  std::string yesNoSuffix() const {
    return " (" + (*this)[txt::YES_LETTER] + "/" + (*this)[txt::NO_LETTER] + ")? ";
  }
  // Text n, or `otherwise` when the language file has none: the texts the program wrote
  // itself before they came into the language file.
  std::string orDefault(long n, std::string_view otherwise) const {
    std::string t = (*this)[n];
    return t.empty() ? std::string(otherwise) : t;
  }
};

// The name of the language file, looked up in the current folder.
inline constexpr const char* LANNAAM = "MIRADOLE.TXT";

// The environment variable that chooses another language: a code of two or three letters
// ("en") names the file MIRADOLE.EN; unset, empty or "nl" keeps the program's own MIRADOLE.TXT.
inline constexpr const char* LANGUAGE_VARIABLE = "DAMCLUB_LANG";

// The file name of the language file for a language code; LANNAAM for the program's own
// language and for anything that is not two or three letters.
std::string languageFileName(std::string_view language);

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

// As LEESLAN, for a chosen language: the language's file is looked up in the current folder,
// then in each of `folders` in turn (beside the program, the installed share folder); when it is
// nowhere, LANNAAM is looked up the same way.
LanFile LEESLAN(Texts& VT, platform::Os& os, std::string_view language,
                const std::vector<std::string>& folders);

// Fills VT from the records in `bytes` as LEESLAN does.
LanFile fillTexts(Texts& VT, std::span<const uint8_t> bytes);

// Fills VT from the language file at `path` (a path of the real file system).
LanFile loadLanguageFile(Texts& VT, const std::string& path);

// The folder holding the running program (from /proc/self/exe); empty when unknown.
std::string ownBinaryFolder();

// The folder where an installed program keeps its language files (empty in a plain build).
std::string installedShareFolder();

}  // namespace dam
