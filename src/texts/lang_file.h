// The language file in its two forms: the editable text form (lang/nl.txt, UTF-8, one
// `NNN "text"` per line) and the binary form MIRADOLE.TXT (43-byte records OMSCHRTEKST).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dam::lang {

constexpr std::size_t kRecordSize = 43;  // INTEGER TNR + string[40]
constexpr std::size_t kMaxText = 40;

// One text: its number and its code page 437 bytes.
struct Entry {
  int number = 0;
  std::string text;
  bool operator==(const Entry&) const = default;
};

// A fault in the text form, with the 1-based line it was found on.
class ParseError : public std::runtime_error {
 public:
  ParseError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line), msg_(what) {}
  int line() const { return line_; }
  const std::string& message() const { return msg_; }  // without the line number

 private:
  int line_;
  std::string msg_;
};

// Reads the text form. Blank lines and lines starting with '#' are comments; every other line
// is a number 1..1999 (1..500 for the language file, the rest for its companion), blanks, and the
// text in double quotes (a quote inside doubled), with nothing but blanks after it. Texts are
// converted from UTF-8 to code page 437 and must fit 40 characters; a number may appear only once.
// Throws ParseError.
std::vector<Entry> parseText(std::string_view utf8);

// Writes the text form, one line per entry in the given order. Throws std::invalid_argument for
// an entry that the text form cannot hold (see checkEntry).
std::string formatText(const std::vector<Entry>& entries);

// The entries of the language file (numbers up to 500) and of its companion file (above 500),
// each in the given order.
struct SplitEntries {
  std::vector<Entry> language;
  std::vector<Entry> own;
};
SplitEntries splitByFile(const std::vector<Entry>& entries);

// Why an entry cannot be written as text and read back identically ("" when it can): a number
// outside 1..1999, a text longer than 40 characters, or a byte with no printable form.
std::string checkEntry(const Entry& e);

// The binary form: one 43-byte record per entry, in order; TNR low byte first, then the length
// byte and 40 character positions, the unused ones 0. Texts longer than 40 are cut.
std::vector<uint8_t> encodeBinary(const std::vector<Entry>& entries);

// The records of a binary file as stored (any number, the length byte cut to 40). Bytes after
// the last whole record are left out; `trailing` receives their count when given.
std::vector<Entry> decodeBinary(std::span<const uint8_t> bytes, std::size_t* trailing = nullptr);

}  // namespace dam::lang
