// The table of language texts, loaded once at start-up: numbers 1..500 from the language file
// MIRADOLE.TXT, and the program's own further texts, numbers 501..1999, from the companion file
// beside it (DAMTEKST.TXT). Both files hold the same 43-byte records; a language file of 500
// texts stays as it always was, and a program that knows only it reads it unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/pascal.h"
#include "texts/text_ids.h"  // the texts by name

namespace dam::platform {
class Os;
}

namespace dam {

constexpr int TOTAALLAN = 500;
// The numbers of the companion file: the texts that did not fit the language file's 500.
constexpr int FIRST_OWN_TEXT = TOTAALLAN + 1;
constexpr int LAST_OWN_TEXT = 1999;
using TEKSTSTRING = PString<40>;

struct Texts {
  Arr<TEKSTSTRING, 1, TOTAALLAN> VT;
  // Texts FIRST_OWN_TEXT.. in number order; shorter when the companion file holds fewer.
  std::vector<std::string> own;
  // Text n as bytes; an unknown number reads as empty.
  std::string operator[](long n) const {
    if (n >= 1 && n <= TOTAALLAN) return VT[n].str();
    if (n >= FIRST_OWN_TEXT && n <= LAST_OWN_TEXT &&
        static_cast<std::size_t>(n - FIRST_OWN_TEXT) < own.size())
      return own[static_cast<std::size_t>(n - FIRST_OWN_TEXT)];
    return std::string();
  }
  // Stores text n (1..LAST_OWN_TEXT, at most 40 characters kept); other numbers are passed over.
  void set(long n, std::string_view text);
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

// The companion file of a language file (a name or a path): the same folder and extension with
// the name DAMTEKST, so MIRADOLE.TXT has DAMTEKST.TXT and MIRADOLE.EN has DAMTEKST.EN.
std::string ownTextsFileName(std::string_view languageFile);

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
  std::string ownPath;       // the companion file read, empty when none was found
  std::size_t ownRecords = 0;
};

// Fills VT from the language file: all texts empty first, then every record numbered 1..500 in
// file order (later ones win), at most 40 characters. The file is LANNAAM in the current folder
// of `os` or, when there is none, in `binaryDir` (skipped when empty). Its companion file is then
// read the same way (beside it first, then in the other places), its records numbered
// FIRST_OWN_TEXT..LAST_OWN_TEXT; without one those texts stay empty.
LanFile LEESLAN(Texts& VT, platform::Os& os, const std::string& binaryDir);

// As LEESLAN, for a chosen language: the language's file is looked up in the current folder,
// then in each of `folders` in turn (beside the program, the installed share folder); when it is
// nowhere, LANNAAM is looked up the same way.
LanFile LEESLAN(Texts& VT, platform::Os& os, std::string_view language,
                const std::vector<std::string>& folders);

// Fills VT from the records in `bytes` as LEESLAN does (every text emptied first, the companion's
// too).
LanFile fillTexts(Texts& VT, std::span<const uint8_t> bytes);

// Adds the companion file's records in `bytes` (numbers FIRST_OWN_TEXT..LAST_OWN_TEXT, later
// ones winning) to VT; the count of records taken.
std::size_t fillOwnTexts(Texts& VT, std::span<const uint8_t> bytes);

// Fills VT from the language file at `path` (a path of the real file system) and its companion
// file beside it, when there is one.
LanFile loadLanguageFile(Texts& VT, const std::string& path);

// The folder holding the running program (from /proc/self/exe); empty when unknown.
std::string ownBinaryFolder();

// The folder where an installed program keeps its language files (empty in a plain build).
std::string installedShareFolder();

}  // namespace dam
