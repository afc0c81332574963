#include "import_sheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/cp437.h"
#include "base/text_encoding.h"
#include "base/utf8.h"

namespace dam::tool {
namespace {

constexpr std::size_t kNameLength = 20, kPlaceLength = 10, kCodeLength = 2;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string at(int line) { return "line " + std::to_string(line) + ": "; }

std::string lowered(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The line of the text that the offset lies on.
int lineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool validUtf8(std::string_view text, std::size_t& badAt) {
  std::string_view rest = text;
  while (!rest.empty()) {
    const Utf8Step step = decodeUtf8(rest);
    if (step.status != Utf8Step::Status::Ok) {
      badAt = text.size() - rest.size();
      return false;
    }
    rest.remove_prefix(step.used);
  }
  return true;
}

// ---- The encoding -------------------------------------------------------------------------

struct CodePage {
  const char* iconv;
  const char* shown;
};
// The code pages a spreadsheet without a byte order mark may be in, in the order one is named
// when several give the same names.
constexpr CodePage kCodePages[] = {
    {"WINDOWS-1252", "Windows-1252"}, {"IBM437", "code page 437"}, {"IBM850", "code page 850"}};
constexpr std::size_t kPages = std::size(kCodePages);

// The case of a letter as a code page gives it: 'U', 'L', or 0 for no Latin letter.
char latinCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? 'U' : c >= 'a' && c <= 'z' ? 'L' : 0;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return 'U';
  if (c >= 0xDF && c <= 0xFF && c != 0xF7) return 'L';
  switch (c) {
    case U'Š':
    case U'Œ':
    case U'Ž':
    case U'Ÿ':
      return 'U';
    case U'š':
    case U'œ':
    case U'ž':
    case U'ı':
      return 'L';
    default:
      return 0;
  }
}

// Letters that names of the clubs' countries seldom hold, so that a reading full of them is the
// less likely one.
bool rareLetter(char32_t c) {
  return std::u32string_view(U"ãõÃÕæÆþÞðÐýÝÿŸıŠšŽžŒœ").find(c) != std::u32string_view::npos;
}

bool smallVowel(char32_t c) {
  return std::u32string_view(U"aeiouyäöü").find(c) != std::u32string_view::npos;
}

// How much a text read in some code page looks like a name, a place or a short code: nothing when
// it holds a character no such text holds (a box line, a Greek letter, a sign, a control), or a
// capital straight after a small letter where one of the two is not ASCII; otherwise a score of
// its letters beyond ASCII (2 for the accented letters most names have, 1 for rarer ones).
std::optional<int> nameLikeness(std::string_view utf8) {
  int score = 0;
  char32_t prev = ' ';
  while (!utf8.empty()) {
    const Utf8Step d = decodeUtf8(utf8);
    if (d.status != Utf8Step::Status::Ok) return std::nullopt;
    utf8.remove_prefix(d.used);
    const char32_t c = d.cp;
    const char kind = latinCase(c);
    if (c >= 0x80) {
      if (kind != 0)
        score += rareLetter(c) ? 1 : c == U'ß' && !smallVowel(prev) ? 0 : 2;
      else if (c == U'’' || c == U'‘')
        score += 2;  // the apostrophe as a word processor types it: 's-Hertogenbosch
      else if (c != 0xA0 && c != U'´' && c != U'–')
        return std::nullopt;
    } else if (c < 0x20) {
      return std::nullopt;
    }
    if (latinCase(prev) == 'L' && kind == 'U' && (c >= 0x80 || prev >= 0x80)) return std::nullopt;
    prev = c;
  }
  return score;
}

// A field that is read (a name part, the place, the code) with its line.
struct ReadField {
  int line;
  std::string* text;  // the bytes in the file, replaced by their UTF-8 once the code page is told
};

struct Reading {
  bool fits = true;
  int score = 0;
  std::vector<std::optional<std::string>> texts;  // per field; nothing where a byte is no character
};

Reading readAs(const CodePage& page, const std::vector<ReadField>& fields,
               std::vector<bool>& lineFits, int lines) {
  Reading r;
  lineFits.assign(static_cast<std::size_t>(lines) + 1, true);
  Utf8Converter from(page.iconv);
  for (const ReadField& f : fields) {
    const Utf8Text t = from.convert(*f.text);
    std::optional<int> likeness;
    if (t.ok) {
      r.texts.push_back(t.text);
      likeness = nameLikeness(t.text);
    } else {
      r.texts.push_back(std::nullopt);
    }
    if (!likeness) {
      r.fits = false;
      lineFits[static_cast<std::size_t>(f.line)] = false;
    } else {
      r.score += *likeness;
    }
  }
  return r;
}

std::string pageList(const std::vector<std::size_t>& pages, const char* conjunction) {
  std::string s;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) s += i + 1 == pages.size() ? conjunction : ", ";
    s += kCodePages[pages[i]].shown;
  }
  return s;
}

// Tells the code page of fields that are no UTF-8: the one whose reading gives names (see
// nameLikeness) and the likeliest of those. Gives it, with `shown` the encoding as told to the
// user, and puts the fields' UTF-8 in place; nothing, with errors naming the lines, where the
// code page cannot be told.
std::optional<std::size_t> tellCodePage(const std::vector<ReadField>& fields, int lines,
                                        std::string& shown, std::vector<std::string>& errors) {
  std::vector<Reading> readings;
  std::vector<std::vector<bool>> lineFits(kPages);
  for (std::size_t p = 0; p < kPages; ++p)
    readings.push_back(readAs(kCodePages[p], fields, lineFits[p], lines));

  std::vector<std::size_t> fitting;
  for (std::size_t p = 0; p < kPages; ++p)
    if (readings[p].fits) fitting.push_back(p);
  const std::string choose = "; choose the encoding with --encoding";
  if (fitting.empty()) {
    // Lines that no code page reads as names, or else lines that only other code pages read so.
    std::vector<int> none;
    std::vector<std::string> some;
    for (int line = 1; line <= lines; ++line) {
      std::vector<std::size_t> pages;
      for (std::size_t p = 0; p < kPages; ++p)
        if (lineFits[p][static_cast<std::size_t>(line)]) pages.push_back(p);
      if (pages.empty()) none.push_back(line);
      if (!pages.empty() && pages.size() < kPages)
        some.push_back("line " + std::to_string(line) + " only as " + pageList(pages, " or "));
    }
    for (int line : none)
      errors.push_back(at(line) + "no letters of a name in " + pageList({0, 1, 2}, " or ") +
                       ", nor in UTF-8" + choose);
    if (none.empty()) {
      std::string s = "the lines read as names in no one code page: ";
      for (std::size_t i = 0; i < some.size(); ++i) s += (i ? ", " : "") + some[i];
      errors.push_back(s + choose);
    }
    return std::nullopt;
  }
  int best = 0;
  for (std::size_t p : fitting) best = std::max(best, readings[p].score);
  std::vector<std::size_t> likeliest;
  for (std::size_t p : fitting)
    if (readings[p].score == best) likeliest.push_back(p);
  const std::size_t chosen = likeliest.front();
  // The likeliest readings must give the same names, or the lines where they differ are named.
  std::vector<std::size_t> same{chosen};
  for (std::size_t k = 1; k < likeliest.size(); ++k) {
    const std::size_t p = likeliest[k];
    bool differ = false;
    int lastLine = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (readings[p].texts[f] == readings[chosen].texts[f]) continue;
      differ = true;
      if (fields[f].line == lastLine) continue;
      lastLine = fields[f].line;
      errors.push_back(at(fields[f].line) + "'" + *readings[chosen].texts[f] + "' in " +
                       kCodePages[chosen].shown + " or '" + *readings[p].texts[f] + "' in " +
                       kCodePages[p].shown + ": which one cannot be told" + choose);
    }
    if (!differ) same.push_back(p);
  }
  if (!errors.empty()) return std::nullopt;
  for (std::size_t f = 0; f < fields.size(); ++f) *fields[f].text = *readings[chosen].texts[f];
  shown = kCodePages[chosen].shown;
  if (same.size() > 1)
    shown += " (the same names in " +
             pageList(std::vector<std::size_t>(same.begin() + 1, same.end()), " and ") + ")";
  return chosen;
}

// An encoding for iconv as the user is told it.
std::string shownEncoding(const std::string& iconvName) {
  for (const CodePage& p : kCodePages)
    if (iconvName == p.iconv) return p.shown;
  return iconvName;
}

// ---- The records ---------------------------------------------------------------------------

struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// The field separator: of ";", "," and tab the one the header line holds most often outside
// quotes (a spreadsheet of one column has none: ",").
char separatorOf(std::string_view text) {
  int semicolons = 0, commas = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n') break;
    semicolons += c == ';';
    commas += c == ',';
    tabs += c == '\t';
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas) return '\t';
  return ',';
}

// A first line "sep=X" (as some spreadsheet programs write it, also in quotes) names the
// separator X; it is taken off the text.
std::optional<char> takeSeparatorLine(std::string_view& text) {
  std::string_view s = text;
  const bool quoted = s.starts_with('"');
  if (quoted) s.remove_prefix(1);
  if (s.size() < 5 || lowered(std::string(s.substr(0, 4))) != "sep=") return std::nullopt;
  const char sep = s[4];
  if (sep == '\r' || sep == '\n') return std::nullopt;
  s.remove_prefix(5);
  if (quoted && s.starts_with('"')) s.remove_prefix(1);
  if (s.starts_with('\r')) s.remove_prefix(1);
  if (!s.empty() && !s.starts_with('\n')) return std::nullopt;
  if (!s.empty()) s.remove_prefix(1);
  text = s;
  return sep;
}

// Splits the text into records: fields between separators, a field in double quotes may hold
// separators, line ends and doubled quotes. False with `error` set for a quote left open.
bool splitCsv(std::string_view text, char sep, int firstLine, std::vector<CsvRecord>& out,
              std::string& error) {
  int line = firstLine;
  CsvRecord rec{line, {""}};
  bool quoted = false, wasQuoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rec.fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line;
        rec.fields.back() += c;
      }
      continue;
    }
    if (c == '"' && (rec.fields.back().find_first_not_of(' ') == std::string::npos) && !wasQuoted) {
      rec.fields.back().clear();
      quoted = wasQuoted = true;
    } else if (c == sep) {
      rec.fields.emplace_back();
      wasQuoted = false;
    } else if (c == '\n') {
      out.push_back(std::move(rec));
      rec = CsvRecord{++line, {""}};
      wasQuoted = false;
    } else if (c != '\r') {
      rec.fields.back() += c;
    }
  }
  if (quoted) {
    error = at(rec.line) + "a quote is not closed";
    return false;
  }
  if (rec.fields.size() > 1 || !rec.fields.front().empty()) out.push_back(std::move(rec));
  return true;
}

// ---- The columns ---------------------------------------------------------------------------

enum Kind { kFull, kFirst, kInfix, kLast, kPlace, kCode, kKinds };
const char* const kKindName[kKinds] = {"name", "first name", "infix", "last name", "place", "code"};

struct Heading {
  const char* key;
  Kind kind;
};
// Header names, lower case without blanks, dots, dashes and underscores ("First name",
// "first_name", "Tussenv." all match).
constexpr Heading kHeadings[] = {
    {"naam", kFull},
    {"name", kFull},
    {"speler", kFull},
    {"player", kFull},
    {"volledigenaam", kFull},
    {"fullname", kFull},
    {"voornaam", kFirst},
    {"roepnaam", kFirst},
    {"firstname", kFirst},
    {"givenname", kFirst},
    {"forename", kFirst},
    {"tussenvoegsel", kInfix},
    {"tussenvoegsels", kInfix},
    {"tussenv", kInfix},
    {"voorvoegsel", kInfix},
    {"infix", kInfix},
    {"achternaam", kLast},
    {"familienaam", kLast},
    {"lastname", kLast},
    {"surname", kLast},
    {"familyname", kLast},
    {"plaats", kPlace},
    {"woonplaats", kPlace},
    {"place", kPlace},
    {"town", kPlace},
    {"city", kPlace},
    {"code", kCode},
    {"kort", kCode},
    {"afkorting", kCode},
    {"short", kCode},
    {"shortcode", kCode},
};

int columnKind(const std::string& head) {
  std::string key;
  for (char c : lowered(trimmed(head)))
    if (c != ' ' && c != '.' && c != '-' && c != '_') key += c;
  for (const Heading& h : kHeadings)
    if (key == h.key) return h.kind;
  return -1;
}

// ---- The players ---------------------------------------------------------------------------

// The UTF-8 text in code page 437, each character as its letters there; nothing, with `bad` the
// character, when one has none.
std::optional<std::string> toCp437(std::string_view utf8, std::string& bad) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Step step = decodeUtf8(utf8);
    // A no-break space, as spreadsheets keep one, is a space.
    const char32_t c = step.status == Utf8Step::Status::Ok && step.cp == 0xA0 ? U' ' : step.cp;
    const std::string letters =
        step.status == Utf8Step::Status::Ok ? cp437Spelling(c) : std::string();
    if (letters.empty()) {
      bad = step.status == Utf8Step::Status::Ok ? std::string(utf8.substr(0, step.used))
                                                : "broken UTF-8";
      return std::nullopt;
    }
    out += letters;
    utf8.remove_prefix(step.used);
  }
  return out;
}

std::string joinedWords(std::initializer_list<const std::string*> words) {
  std::string s;
  for (const std::string* w : words)
    if (!w->empty()) s += (s.empty() ? "" : " ") + *w;
  return s;
}

// The name of first name, infix and last name as the club writes it: "Vries, Jan de" or
// "Jan de Vries"; without a first name "de Vries".
std::string joinedName(const std::string& first, const std::string& infix, const std::string& last,
                       NameOrder order) {
  if (last.empty() || first.empty() || order == NameOrder::FirstLast)
    return joinedWords({&first, &infix, &last});
  return last + ", " + joinedWords({&first, &infix});
}

// The initials of a first name: "Jan Willem" J.W., "Anne-Marie" A.M.
std::string initials(const std::string& first) {
  std::string s;
  bool start = true;
  for (char c : first) {
    if (c == ' ' || c == '-' || c == '.') {
      start = true;
    } else if (start) {
      s += c;
      s += '.';
      start = false;
    }
  }
  return s;
}

std::string cut(std::string s, std::size_t n) {
  if (s.size() > n) s = trimmed(s.substr(0, n));
  return s;
}

}  // namespace

std::string encodingFor(const std::string& name) {
  struct Alias {
    const char* name;
    const char* iconv;
  };
  static constexpr Alias kAliases[] = {
      {"utf8", "UTF-8"},          {"utf-8", "UTF-8"},
      {"utf16", "UTF-16"},        {"utf-16", "UTF-16"},
      {"utf-16le", "UTF-16LE"},   {"utf-16be", "UTF-16BE"},
      {"cp1252", "WINDOWS-1252"}, {"windows-1252", "WINDOWS-1252"},
      {"ansi", "WINDOWS-1252"},   {"cp437", "IBM437"},
      {"ibm437", "IBM437"},       {"437", "IBM437"},
      {"cp850", "IBM850"},        {"ibm850", "IBM850"},
      {"850", "IBM850"},
  };
  const std::string key = lowered(name);
  for (const Alias& a : kAliases)
    if (key == a.name) return a.iconv;
  return !name.empty() && toUtf8("", name) ? name : std::string();
}

Sheet readSheet(const std::string& bytes, const std::string& encoding, NameOrder order) {
  Sheet sheet;
  std::string text;  // UTF-8, or bytes of a code page still to be told
  bool utf8 = true;
  // A byte order mark names the encoding; a chosen one goes before it.
  std::string from = encoding;
  if (from.empty() && (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")))
    from = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
  std::size_t badAt = 0;
  if (!from.empty()) {
    const std::optional<Utf8Text> t = toUtf8(bytes, from);
    sheet.encoding = shownEncoding(from);
    if (!t) {
      sheet.errors.push_back("iconv knows no encoding " + from);
      return sheet;
    }
    if (!t->ok) {
      sheet.errors.push_back(
          at(lineAt(t->text, t->text.size())) +
          (t->cutOff ? "the file ends inside a character of " : "a byte that is no character in ") +
          sheet.encoding);
      return sheet;
    }
    text = t->text;
  } else if (bytes.starts_with(kUtf8Bom)) {
    sheet.encoding = "UTF-8";
    text = bytes;
    if (!validUtf8(text, badAt)) {
      sheet.errors.push_back(at(lineAt(text, badAt)) +
                             "no UTF-8, though the file begins with UTF-8's byte order mark");
      return sheet;
    }
  } else if (bytes.find('\0') != std::string::npos) {
    sheet.errors.push_back(at(lineAt(bytes, bytes.find('\0'))) +
                           "a zero byte: UTF-16 without its byte order mark? choose the encoding "
                           "with --encoding (utf-16le, utf-16be)");
    return sheet;
  } else {
    text = bytes;
    utf8 = validUtf8(text, badAt);
    if (utf8) sheet.encoding = "UTF-8";
  }
  std::string_view rest(text);
  if (utf8 && rest.starts_with(kUtf8Bom)) rest.remove_prefix(kUtf8Bom.size());

  int firstLine = 1;
  std::optional<char> sep = takeSeparatorLine(rest);
  if (sep) firstLine = 2;
  sheet.separator = sep ? *sep : separatorOf(rest);
  std::vector<CsvRecord> recs;
  std::string error;
  if (!splitCsv(rest, sheet.separator, firstLine, recs, error)) {
    sheet.errors.push_back(error);
    return sheet;
  }
  if (recs.empty()) {
    sheet.errors.push_back(
        "the file is empty: a header row names the columns (naam, plaats, code)");
    return sheet;
  }

  // The columns by the header row.
  const CsvRecord& head = recs.front();
  const std::string atHead = at(head.line);
  int column[kKinds];
  std::fill(std::begin(column), std::end(column), -1);
  std::vector<std::size_t> unknown;
  for (std::size_t i = 0; i < head.fields.size(); ++i) {
    const int kind = columnKind(head.fields[i]);
    if (kind < 0) {
      if (!trimmed(head.fields[i]).empty()) unknown.push_back(i);
      continue;
    }
    if (column[kind] >= 0) {
      sheet.errors.push_back(atHead + "two columns for the " + kKindName[kind]);
      continue;
    }
    column[kind] = static_cast<int>(i);
  }
  if (column[kFull] < 0 && column[kFirst] < 0 && column[kLast] < 0)
    sheet.errors.push_back(atHead +
                           "the header row names no column for the name (naam, or voornaam, "
                           "tussenvoegsel and achternaam)");
  if (!sheet.errors.empty()) return sheet;
  if (column[kFull] >= 0) {
    // A whole name goes before its parts.
    for (Kind k : {kFirst, kInfix, kLast})
      if (column[k] >= 0) {
        sheet.warnings.push_back(
            atHead + "column '" + trimmed(head.fields[static_cast<std::size_t>(column[k])]) +
            "' is not read: the names are those of column '" +
            trimmed(head.fields[static_cast<std::size_t>(column[kFull])]) + "'");
        column[k] = -1;
      }
  }

  // The code page of a file that is no UTF-8, from the fields that are read.
  if (!utf8) {
    std::vector<ReadField> fields;
    for (std::size_t r = 1; r < recs.size(); ++r)
      for (int k = 0; k < kKinds; ++k)
        if (column[k] >= 0 && static_cast<std::size_t>(column[k]) < recs[r].fields.size())
          fields.push_back({recs[r].line, &recs[r].fields[static_cast<std::size_t>(column[k])]});
    const int lines = recs.back().line + 1;
    const std::optional<std::size_t> page =
        tellCodePage(fields, lines, sheet.encoding, sheet.errors);
    if (!page) return sheet;
    // The header's other names, for the notes below, in the same code page.
    for (std::size_t i : unknown) {
      const std::optional<Utf8Text> t = toUtf8(head.fields[i], kCodePages[*page].iconv);
      recs.front().fields[i] = t && t->ok ? t->text : "?";
    }
  }
  for (std::size_t i : unknown)
    sheet.warnings.push_back(atHead + "column '" + trimmed(head.fields[i]) + "' is not read");

  for (std::size_t r = 1; r < recs.size(); ++r) {
    const CsvRecord& rec = recs[r];
    const std::string where = at(rec.line);
    bool blank = true;
    for (const auto& f : rec.fields) blank = blank && trimmed(f).empty();
    if (blank) continue;
    if (rec.fields.size() > head.fields.size()) {
      sheet.errors.push_back(where + std::to_string(rec.fields.size()) +
                             " fields, the header row has " + std::to_string(head.fields.size()));
      continue;
    }
    std::string value[kKinds];
    bool good = true;
    for (int k = 0; k < kKinds; ++k) {
      if (column[k] < 0 || static_cast<std::size_t>(column[k]) >= rec.fields.size()) continue;
      const std::string field = trimmed(rec.fields[static_cast<std::size_t>(column[k])]);
      std::string bad;
      const std::optional<std::string> cp = toCp437(field, bad);
      if (!cp) {
        sheet.errors.push_back(where + "the " + kKindName[k] + " '" + field + "' holds '" + bad +
                               "', which code page 437 cannot show");
        good = false;
        continue;
      }
      if (std::any_of(cp->begin(), cp->end(),
                      [](char c) { return static_cast<uint8_t>(c) < 32; })) {
        sheet.errors.push_back(where + "the " + kKindName[k] + " holds a control character");
        good = false;
        continue;
      }
      value[k] = *cp;
    }
    if (!good) continue;
    std::string name = value[kFull];
    bool shortened = false;
    if (column[kFull] < 0) {
      name = joinedName(value[kFirst], value[kInfix], value[kLast], order);
      if (name.size() > kNameLength && !value[kFirst].empty()) {
        name = joinedName(initials(value[kFirst]), value[kInfix], value[kLast], order);
        shortened = true;
      }
    }
    if (name.empty()) {
      sheet.errors.push_back(where + "no name");
      continue;
    }
    if (value[kCode].size() > kCodeLength) {
      sheet.errors.push_back(where + "the code '" + cp437ToUtf8(value[kCode]) +
                             "' is longer than " + std::to_string(kCodeLength) + " characters");
      continue;
    }
    if (name.size() > kNameLength) {
      name = cut(name, kNameLength);
      sheet.warnings.push_back(where + "the name is cut to " + std::to_string(kNameLength) +
                               " characters: '" + cp437ToUtf8(name) + "'");
    } else if (shortened) {
      sheet.warnings.push_back(where + "the first name is shortened to its initials, for " +
                               std::to_string(kNameLength) + " characters: '" + cp437ToUtf8(name) +
                               "'");
    }
    std::string place = value[kPlace];
    if (place.size() > kPlaceLength) {
      place = cut(place, kPlaceLength);
      sheet.warnings.push_back(where + "the place is cut to " + std::to_string(kPlaceLength) +
                               " characters: '" + cp437ToUtf8(place) + "'");
    }
    sheet.players.push_back({name, place, value[kCode]});
  }
  return sheet;
}

}  // namespace dam::tool
