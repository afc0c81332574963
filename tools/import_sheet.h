// The players of a spreadsheet saved as CSV, as spreadsheet programs save it: the encoding told
// from the bytes (or chosen), a first line "sep=X" naming the separator, the columns named by
// the header row, first name, infix and last name joined into the one name of the group's list.
// Every field comes out in code page 437, cut to its record field.
#pragma once

#include <string>
#include <vector>

namespace dam::tool {

// How first name, infix and last name columns are joined: "Vries, Jan de" or "Jan de Vries".
enum class NameOrder { LastFirst, FirstLast };

struct SheetPlayer {
  std::string NAAM, PLAATS, KORT;  // code page 437, trimmed, at most 20, 10 and 2 characters
};

struct Sheet {
  std::string encoding;  // how the bytes were read, as told to the user ("Windows-1252")
  char separator = ',';
  std::vector<SheetPlayer> players;
  std::vector<std::string> errors;    // each naming its line: the file is refused
  std::vector<std::string> warnings;  // each naming its line: a name cut, a column passed over
};

// The encoding for iconv that a name given with --encoding stands for ("cp1252" WINDOWS-1252);
// empty when iconv knows no such encoding.
std::string encodingFor(const std::string& name);

// Reads the whole file. `encoding` empty: told from the bytes (a byte order mark, valid UTF-8,
// otherwise the code page among Windows-1252, 437 and 850 whose letters the bytes make);
// otherwise an encoding as encodingFor gives it.
Sheet readSheet(const std::string& bytes, const std::string& encoding, NameOrder order);

}  // namespace dam::tool
