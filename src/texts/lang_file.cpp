/*
 * Converts numbered texts between the editable text form, the binary record form and the list of
 * Entry values that both share. Parsing cuts its input into lines, checks each one strictly and
 * stops at the first fault, reported with its line number. Writing text passes each entry through
 * checkEntry and throws on the first one refused. The binary functions do not check number ranges;
 * they only cut, pad and split, so their callers have to filter.
 */
#include "texts/lang_file.h"

#include <cstdio>
#include <set>

#include "base/cp437.h"
#include "base/utf8.h"
#include "texts/texts.h"

namespace dam::lang {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string hexOf(char32_t u) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(u));
  return buf;
}

// Parses one non-comment line; throws ParseError.
Entry parseLine(std::string_view line, int lineNo) {
  std::size_t i = 0;
  bool negative = false;
  // The sign is read as part of the number, so "-5" is reported as out of range rather than as a
  // missing number; "+5" reads as 5.
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  std::size_t digitsStart = i;
  long value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    // Once value has six digits, further ones are skipped without being added, so a long run
    // cannot overflow: 1234567 stops at 123456, which the range check still refuses.
    if (value < 100000) value = value * 10 + (line[i] - '0');
    ++i;
  }
  if (i == digitsStart) throw ParseError(lineNo, "expected a text number at the start of the line");
  if (negative) value = -value;
  if (value < 1 || value > LAST_OWN_TEXT)
    throw ParseError(lineNo, "text number " + std::string(line.substr(0, i)) + " is outside 1.." +
                                 std::to_string(LAST_OWN_TEXT));
  // Remembering this position makes at least one blank compulsory: 12"x" is refused, 12 "x" is
  // accepted.
  std::size_t afterNumber = i;
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i == afterNumber || i >= line.size() || line[i] != '"')
    throw ParseError(lineNo, "expected blanks and a text in double quotes after the number");
  ++i;
  std::string utf8;
  bool closed = false;
  while (i < line.size()) {
    if (line[i] == '"') {
      // Two quotes in a row stand for one in the text, so "a""b" gives a"b; a quote followed by
      // anything else closes the text.
      if (i + 1 < line.size() && line[i + 1] == '"') {
        utf8 += '"';
        i += 2;
        continue;
      }
      closed = true;
      ++i;
      break;
    }
    utf8 += line[i++];
  }
  if (!closed) throw ParseError(lineNo, "the text has no closing double quote");
  while (i < line.size() && isBlank(line[i])) ++i;
  if (i != line.size()) throw ParseError(lineNo, "unexpected characters after the closing quote");

  Entry e;
  e.number = static_cast<int>(value);
  // Each code point becomes one byte, so the length check after the loop counts stored characters:
  // é takes two bytes in UTF-8 but only one of the 40.
  for (std::string_view rest = utf8; !rest.empty();) {
    const Utf8Step d = decodeUtf8(rest);
    if (d.status != Utf8Step::Status::Ok) throw ParseError(lineNo, "the text is not valid UTF-8");
    rest.remove_prefix(d.used);
    const char32_t u = d.cp;
    if (u < 0x20 || u == 0x7F) throw ParseError(lineNo, "the text holds a control character");
    auto c = unicodeToCp437(u);
    if (!c) throw ParseError(lineNo, "character " + hexOf(u) + " has no code page 437 form");
    e.text += static_cast<char>(*c);
  }
  if (e.text.size() > kMaxText)
    throw ParseError(lineNo, "text " + std::to_string(e.number) + " has " +
                                 std::to_string(e.text.size()) + " characters, at most " +
                                 std::to_string(kMaxText) + " fit");
  return e;
}

}  // namespace

std::vector<Entry> parseText(std::string_view utf8) {
  // A leading byte order mark is dropped, since it would otherwise stand before the first number
  // or '#' and make that line fail.
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::vector<Entry> out;
  std::set<int> seen;
  int lineNo = 0;
  // The lineNo test lets empty input pass through once as a single blank line, which yields an
  // empty list.
  while (!utf8.empty() || lineNo == 0) {
    ++lineNo;
    std::size_t end = utf8.find('\n');
    // Without a line feed, end is npos and substr takes all that remains, so the last line need
    // not be terminated.
    std::string_view line = utf8.substr(0, end);
    utf8 = end == std::string_view::npos ? std::string_view() : utf8.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    // Blanks may precede a '#', but not a number; the check after this one refuses that.
    if (first == line.size() || line[first] == '#') {
      if (utf8.empty()) break;
      continue;
    }
    if (first != 0) throw ParseError(lineNo, "a text line must start with its number");
    Entry e = parseLine(line, lineNo);
    if (!seen.insert(e.number).second)
      throw ParseError(lineNo, "text number " + std::to_string(e.number) + " appears twice");
    out.push_back(std::move(e));
    if (utf8.empty()) break;
  }
  return out;
}

// Only the first fault is returned: the number, then the length, then the first unsuitable byte.
std::string checkEntry(const Entry& e) {
  if (e.number < 1 || e.number > LAST_OWN_TEXT)
    return "text number " + std::to_string(e.number) + " is outside 1.." +
           std::to_string(LAST_OWN_TEXT);
  if (e.text.size() > kMaxText)
    return "text " + std::to_string(e.number) + " is longer than " + std::to_string(kMaxText) +
           " characters";
  for (char ch : e.text) {
    auto c = static_cast<uint8_t>(ch);
    // The control bytes below 32 show as symbols that do not read back as the same byte.
    if (c < 32 || unicodeToCp437(cp437ToUnicode(c)) != c)
      return "text " + std::to_string(e.number) + " holds byte " + std::to_string(c) +
             ", which has no printable form";
  }
  return "";
}

std::string formatText(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& e : entries) {
    if (std::string why = checkEntry(e); !why.empty()) throw std::invalid_argument(why);
    char num[16];
    // Pads to at least three digits: 7 becomes 007, 1999 stays as it is, and parseLine accepts the
    // leading zeros.
    std::snprintf(num, sizeof num, "%03d", e.number);
    out += num;
    out += " \"";
    for (char c : cp437ToUtf8(e.text)) {
      // In UTF-8 a quote byte does not occur inside a longer sequence, so doubling byte by byte
      // cannot split a character.
      if (c == '"') out += '"';
      out += c;
    }
    out += "\"\n";
  }
  return out;
}

SplitEntries splitByFile(const std::vector<Entry>& entries) {
  SplitEntries out;
  for (const Entry& e : entries) (e.number <= TOTAALLAN ? out.language : out.own).push_back(e);
  return out;
}

std::vector<uint8_t> encodeBinary(const std::vector<Entry>& entries) {
  std::vector<uint8_t> out;
  out.reserve(entries.size() * kRecordSize);
  for (const Entry& e : entries) {
    // Stored as 16-bit two's complement: 501 is 0x01F5 and becomes the bytes F5 01.
    auto tnr = static_cast<uint16_t>(static_cast<int16_t>(e.number));
    out.push_back(static_cast<uint8_t>(tnr & 0xFF));
    out.push_back(static_cast<uint8_t>(tnr >> 8));
    std::size_t n = e.text.size() < kMaxText ? e.text.size() : kMaxText;
    out.push_back(static_cast<uint8_t>(n));
    // All 40 positions are written whatever the length, because decodeBinary finds record r at
    // offset r * 43.
    for (std::size_t k = 0; k < kMaxText; ++k)
      out.push_back(k < n ? static_cast<uint8_t>(e.text[k]) : 0);
  }
  return out;
}

std::vector<Entry> decodeBinary(std::span<const uint8_t> bytes, std::size_t* trailing) {
  std::vector<Entry> out;
  std::size_t whole = bytes.size() / kRecordSize;
  out.reserve(whole);
  for (std::size_t r = 0; r < whole; ++r) {
    const uint8_t* p = bytes.data() + r * kRecordSize;
    Entry e;
    // The step through int16_t restores the sign, so the bytes FF FF read as -1.
    e.number = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    // Cutting the length keeps the text inside its own record even when the length byte says 200.
    std::size_t n = p[2] < kMaxText ? p[2] : kMaxText;
    e.text.assign(reinterpret_cast<const char*>(p + 3), n);
    out.push_back(std::move(e));
  }
  // For example, 100 bytes hold two whole records (86 bytes) and leave 14.
  if (trailing) *trailing = bytes.size() - whole * kRecordSize;
  return out;
}

}  // namespace dam::lang
