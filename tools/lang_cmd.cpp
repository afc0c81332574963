// damclub-tool lang compile IN.txt OUT [OWN]: the text form of the language texts into
// MIRADOLE.TXT (numbers 1..500) and its companion file OWN (numbers above 500; by default
// DAMTEKST beside OUT with OUT's extension, written when the text form has such numbers or OWN is
// named).
// damclub-tool lang decompile IN OUT.txt [OWN]: a language file, and its companion file when
// there is one, back into the text form.
#include <cstdio>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "commands.h"
#include "input_file.h"
#include "platform/files.h"
#include "texts/lang_file.h"
#include "texts/texts.h"

namespace dam::tool {
namespace {

// The text form of every text with a comment line each is a few tens of kilobytes.
constexpr std::size_t kMaxTextForm = 1u << 20;
// A language file holds each of its text numbers once, and so does its companion file.
constexpr std::size_t kMaxLanguageFile = TOTAALLAN * lang::kRecordSize;
constexpr std::size_t kMaxOwnTexts = (LAST_OWN_TEXT - TOTAALLAN) * lang::kRecordSize;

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

bool writeRecords(const std::string& path, const std::vector<lang::Entry>& entries) {
  std::vector<uint8_t> bytes = lang::encodeBinary(entries);
  return writeAll(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The records of a language or companion file; false (with a message) when it is not one.
bool readRecords(const std::string& path, std::size_t maxBytes, std::vector<lang::Entry>& entries) {
  std::string raw;
  if (!readAll(path, maxBytes, raw)) return false;
  std::size_t trailing = 0;
  auto bytes = std::span(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  entries = lang::decodeBinary(bytes, &trailing);
  if (!trailing) return true;
  std::fprintf(stderr,
               "damclub-tool lang: %s is not a language file: %zu bytes is not a whole number "
               "of %zu-byte records\n",
               path.c_str(), raw.size(), lang::kRecordSize);
  return false;
}

int compile(const std::string& in, const std::string& out, const std::string& ownOut) {
  std::string text;
  if (!readAll(in, kMaxTextForm, text)) return 1;
  std::vector<lang::Entry> entries;
  try {
    entries = lang::parseText(text);
  } catch (const lang::ParseError& e) {
    std::fprintf(stderr, "%s:%d: %s\n", in.c_str(), e.line(), e.message().c_str());
    return 1;
  }
  const lang::SplitEntries split = lang::splitByFile(entries);
  if (!writeRecords(out, split.language)) return 1;
  if (split.own.empty() && ownOut.empty()) return 0;
  return writeRecords(ownOut.empty() ? ownTextsFileName(out) : ownOut, split.own) ? 0 : 1;
}

int decompile(const std::string& in, const std::string& out, std::string ownIn) {
  std::vector<lang::Entry> entries;
  if (!readRecords(in, kMaxLanguageFile, entries)) return 1;
  std::error_code ec;
  if (ownIn.empty() && std::filesystem::is_regular_file(ownTextsFileName(in), ec))
    ownIn = ownTextsFileName(in);
  if (!ownIn.empty()) {
    std::vector<lang::Entry> own;
    if (!readRecords(ownIn, kMaxOwnTexts, own)) return 1;
    entries.insert(entries.end(), own.begin(), own.end());
  }
  std::set<int> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string why = lang::checkEntry(entries[i]);
    if (why.empty() && !seen.insert(entries[i].number).second)
      why = "text number " + std::to_string(entries[i].number) + " appears twice";
    if (!why.empty()) {
      std::fprintf(stderr, "damclub-tool lang: %s, record %zu: %s\n", in.c_str(), i + 1,
                   why.c_str());
      return 1;
    }
  }
  if (!writeAll(out, lang::formatText(entries))) return 1;
  return 0;
}

int langMain(const std::vector<std::string>& args) {
  const bool sized = args.size() == 3 || args.size() == 4;
  const std::string own = args.size() == 4 ? args[3] : "";
  if (sized && args[0] == "compile") return compile(args[1], args[2], own);
  if (sized && args[0] == "decompile") return decompile(args[1], args[2], own);
  std::fprintf(stderr,
               "usage: damclub-tool lang compile IN.txt OUT [OWN] | lang decompile IN OUT.txt "
               "[OWN]\n");
  return 2;
}

static Register reg("lang", langMain, "lang compile|decompile IN OUT [OWN]");

}  // namespace
}  // namespace dam::tool
