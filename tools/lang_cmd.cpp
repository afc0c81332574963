// damclub-tool lang compile IN.txt OUT: the text form of the language texts into MIRADOLE.TXT.
// damclub-tool lang decompile IN OUT.txt: a language file back into the text form.
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "commands.h"
#include "data/lang_file.h"
#include "data/texts.h"
#include "input_file.h"
#include "platform/files.h"

namespace dam::tool {
namespace {

// The text form of every text with a comment line each is a few tens of kilobytes.
constexpr std::size_t kMaxTextForm = 1u << 20;
// A language file holds each text number once.
constexpr std::size_t kMaxLanguageFile = TOTAALLAN * lang::kRecordSize;

// On failure readInputFile has already printed the reason, so the callers only return 1, and out
// keeps what it held. The bytes are copied unchanged into a string, zero bytes included.
bool readAll(const std::string& path, std::size_t maxBytes, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!readInputFile("lang", path, maxBytes, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Prints its own message on either failure, so callers only pass the result on. The refusal test
// comes first, so a folder or device at path gets its specific reason and replaceFile is never
// reached.
bool writeAll(const std::string& path, std::string_view data) {
  if (std::string why = outputRefused(path); !why.empty()) {
    std::fprintf(stderr, "damclub-tool lang: %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  if (platform::replaceFile(path,
                            std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size())))
    return true;
  std::fprintf(stderr, "damclub-tool lang: cannot write %s\n", path.c_str());
  return false;
}

// The whole text is parsed and encoded before writeAll is called, so a mistake in IN leaves an
// existing OUT as it was.
int compile(const std::string& in, const std::string& out) {
  std::string text;
  if (!readAll(in, kMaxTextForm, text)) return 1;
  std::vector<lang::Entry> entries;
  try {
    entries = lang::parseText(text);
  } catch (const lang::ParseError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", in.c_str(), e.line(), e.message().c_str());
    return 1;
  }
  std::vector<uint8_t> bytes = lang::encodeBinary(entries);
  if (!writeAll(out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return 1;
  return 0;
}

// The reverse of compile. Every record is checked before anything is written, and the first bad
// one ends the run with 1 and no output.
int decompile(const std::string& in, const std::string& out) {
  std::string raw;
  if (!readAll(in, kMaxLanguageFile, raw)) return 1;
  std::size_t trailing = 0;
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  // A trailing count other than zero means the size is no multiple of kRecordSize, and the entries
  // are then not used.
  std::vector<lang::Entry> entries = lang::decodeBinary(bytes, &trailing);
  if (trailing) {
    std::fprintf(stderr,
                 "damclub-tool lang: %s is not a language file: %zu bytes is not a whole number "
                 "of %zu-byte records\n",
                 in.c_str(), raw.size(), lang::kRecordSize);
    return 1;
  }
  std::set<int> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string why = lang::checkEntry(entries[i]);
    // A number goes into seen only when its entry passed checkEntry; insert gives second == false
    // for a number already there, which makes the later record the faulty one.
    if (why.empty() && !seen.insert(entries[i].number).second)
      why = "text number " + std::to_string(entries[i].number) + " appears twice";
    if (!why.empty()) {
      // Records are counted from 1 in the message, so index 0 is reported as record 1.
      std::fprintf(stderr, "damclub-tool lang: %s, record %zu: %s\n", in.c_str(), i + 1,
                   why.c_str());
      return 1;
    }
  }
  if (!writeAll(out, lang::formatText(entries))) return 1;
  return 0;
}

// Exit status 2 means wrong arguments, 1 a failed run and 0 success.
int langMain(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "compile") return compile(args[1], args[2]);
  if (args.size() == 3 && args[0] == "decompile") return decompile(args[1], args[2]);
  std::fprintf(stderr, "usage: damclub-tool lang compile IN.txt OUT | lang decompile IN OUT.txt\n");
  return 2;
}

static Register reg("lang", langMain, "lang compile|decompile IN OUT");

}  // namespace
}  // namespace dam::tool
