// The options of publishing: the language of the pages and how members' names are shown.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/text.h"
#include "publish/publish.h"

namespace dam {

namespace {

std::string lowercase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool sameName(std::string_view a, std::string_view b) { return lowercase(a) == lowercase(b); }

bool isLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 128;
}
bool isLower(unsigned char c) { return c >= 'a' && c <= 'z'; }

// The blank-separated words of a text.
std::vector<std::string> wordsOf(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t end = std::min(s.find(' ', i), s.size());
    if (end > i) out.emplace_back(s.substr(i, end - i));
    i = end;
  }
  return out;
}

// The first letter of a word ("K" of "\"K\""), or 0 when it has none.
char firstLetter(std::string_view w) {
  for (char c : w)
    if (isLetter(static_cast<unsigned char>(c))) return c;
  return 0;
}

// "Jansen, P." and "Piet Jansen" both give "P. J."; the small words before a last name
// ("de", "van der") are left out, so "de Vries, K." and "Kees de Vries" give "K. V.".
std::string initialsOf(std::string_view name) {
  std::vector<std::string> given, last;
  if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
    last = wordsOf(name.substr(0, comma));
    given = wordsOf(name.substr(comma + 1));
  } else {
    given = wordsOf(name);
    if (!given.empty()) {
      last.push_back(given.back());
      given.pop_back();
    }
  }
  std::string out;
  for (const std::string& w : given)
    if (const char c = firstLetter(w); c && !isLower(static_cast<unsigned char>(c)))
      out += std::string(1, c) + ".";
  // The last name's own word: the first one that is not a small word before it.
  char l = 0;
  for (const std::string& w : last)
    if ((l = firstLetter(w)) && !isLower(static_cast<unsigned char>(l))) break;
  if ((!l || isLower(static_cast<unsigned char>(l))) && !last.empty()) l = firstLetter(last.back());
  if (l) out += std::string(out.empty() ? "" : " ") + l + ".";
  return out;
}

}  // namespace

std::string shownName(const SPELERREC60& s, int p, NamesShown names) {
  switch (names) {
    case NamesShown::Initials:
      return initialsOf(trimRight(s.NAAM.str()));
    case NamesShown::Codes: {
      const std::string code = trimRight(s.KORT.str());
      return code.find_first_not_of(' ') == std::string::npos ? std::to_string(p) : code;
    }
    case NamesShown::Full:
    default:
      return trimRight(s.NAAM.str());
  }
}

std::optional<NamesShown> namesShownFrom(std::string_view text) {
  if (text == "full") return NamesShown::Full;
  if (text == "initials") return NamesShown::Initials;
  if (text == "codes") return NamesShown::Codes;
  return std::nullopt;
}

bool takePublishOptions(std::vector<std::string>& args, std::string& language, NamesShown& names,
                        std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string option, value;
    for (const char* o : {"--lang", "--names"}) {
      if (a == o) {
        if (i + 1 == args.size()) {
          error = a + " needs a value";
          return false;
        }
        option = o;
        value = args[++i];
      } else if (a.starts_with(std::string(o) + "=")) {
        option = o;
        value = a.substr(std::string(o).size() + 1);
      }
    }
    if (option.empty()) {
      rest.push_back(a);
    } else if (option == "--lang") {
      if (lowercase(value) != "nl" && languageFileName(value) == LANNAAM) {
        error = "--lang: '" + value + "' is not a language code of two or three letters";
        return false;
      }
      language = value;
    } else if (const auto n = namesShownFrom(value)) {
      names = *n;
    } else {
      error = "--names: '" + value + "' is not one of full, initials, codes";
      return false;
    }
  }
  args = std::move(rest);
  return true;
}

bool loadPublishTexts(platform::Os& os, std::string_view language, Texts& VT, std::string& lang,
                      std::string& error) {
  const bool asked = !language.empty();
  std::string code(language);
  if (!asked)
    if (const char* env = std::getenv(LANGUAGE_VARIABLE)) code = env;
  const LanFile f = LEESLAN(VT, os, code, {ownBinaryFolder(), installedShareFolder()});
  const std::string want = languageFileName(code);
  if (want == LANNAAM) {
    lang = "nl";
    return true;
  }
  const bool found = f.status != LanFile::Status::NoFile &&
                     sameName(std::filesystem::path(f.path).filename().string(), want);
  if (!found && asked) {
    error = want + ": not found (the texts of language '" + code + "')";
    return false;
  }
  // The program's language whose file is nowhere: Dutch, as the program itself falls back.
  lang = found ? lowercase(code) : "nl";
  return true;
}

}  // namespace dam
