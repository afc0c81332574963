/*
 * Finds the language file and its companion, and fills the Texts table from their records. LEESLAN
 * walks the candidate names and folders, hands the first readable file to fillTexts, and then
 * looks for the matching companion. The order matters: fillTexts empties the whole table,
 * companion texts included, so fillOwnTexts has to run after it. The current folder is read
 * through the Os object, the other folders directly from the real file system. A failed search
 * leaves an empty table and the NoFile status.
 */
#include "texts/texts.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/text.h"
#include "platform/files.h"
#include "platform/os.h"
#include "texts/lang_file.h"

namespace dam {
namespace {

// The file `file` in `dir`: the exact spelling first, else one spelled in another case.
std::string findInFolder(const std::string& dir, const std::string& file) {
  namespace fs = std::filesystem;
  // The error_code overloads make a missing or unreadable folder count as "not found" instead of
  // throwing.
  std::error_code ec;
  fs::path exact = fs::path(dir) / file;
  if (fs::is_regular_file(exact, ec)) return exact.string();
  std::string found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Directory order is unspecified, so among several matching spellings the smallest in byte
    // order wins: Damtekst.txt goes before damtekst.txt.
    if (sameIgnoringCase(name, file) && it->is_regular_file(ec) && (found.empty() || name < found))
      found = name;
  }
  return found.empty() ? std::string() : (fs::path(dir) / found).string();
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  return platform::readRegularFile(path, std::numeric_limits<std::size_t>::max(), out) ==
         platform::ReadStatus::Ok;
}

// Both parts are emptied together, so no text of an earlier language survives a new load.
void clearTexts(Texts& VT) {
  for (auto& t : VT.VT) t = TEKSTSTRING();
  VT.own.clear();
}

// The companion file of `languageFile` read into VT from the first place that has it: the
// folder `first` (the language file's own; "" for the current folder of `os`), then the current
// folder, then `folders`.
void loadOwnTexts(Texts& VT, LanFile& info, platform::Os& os, const std::string& languageFile,
                  const std::string& first, const std::vector<std::string>& folders) {
  const std::string name = ownTextsFileName(languageFile);
  std::vector<std::string> places;
  if (!first.empty()) places.push_back(first);
  places.push_back("");
  // Empty folder names are dropped because "" in this list means the current folder, which is
  // already there.
  for (const std::string& dir : folders)
    if (!dir.empty()) places.push_back(dir);
  for (const std::string& dir : places) {
    std::vector<uint8_t> bytes;
    std::string path;
    if (dir.empty()) {
      if (os.readFile(name, bytes) != platform::FileStatus::Ok) continue;
      path = name;
    } else {
      path = findInFolder(dir, name);
      if (path.empty() || !readWhole(path, bytes)) continue;
    }
    // The first readable companion ends the search, even if none of its records has a usable
    // number.
    info.ownRecords = fillOwnTexts(VT, bytes);
    info.ownPath = path;
    return;
  }
}

}  // namespace

void Texts::set(long n, std::string_view text) {
  if (n >= 1 && n <= TOTAALLAN) {
    VT[n].assign(text);
  } else if (n >= FIRST_OWN_TEXT && n <= LAST_OWN_TEXT) {
    auto i = static_cast<std::size_t>(n - FIRST_OWN_TEXT);
    // The vector grows only as far as needed: storing text 510 in an empty one makes ten elements,
    // with 501 to 509 left empty.
    if (own.size() <= i) own.resize(i + 1);
    own[i] = std::string(text.substr(0, TEKSTSTRING::capacity));
  }
}

std::string ownTextsFileName(std::string_view languageFile) {
  const std::size_t slash = languageFile.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  // Searching from the start of the file name ignores dots in folder names: a.b/MIRADOLE.EN gives
  // a.b/DAMTEKST.EN. A name without a dot gets no extension.
  const std::size_t dot = languageFile.find('.', start);
  std::string out(languageFile.substr(0, start));
  out += "DAMTEKST";
  if (dot != std::string_view::npos) out += languageFile.substr(dot);
  return out;
}

// Nothing is cleared here, and records numbered 1 to 500 are skipped, so a companion cannot
// overwrite language texts. Repeated numbers are each counted.
std::size_t fillOwnTexts(Texts& VT, std::span<const uint8_t> bytes) {
  std::size_t taken = 0;
  for (const lang::Entry& e : lang::decodeBinary(bytes))
    if (e.number >= FIRST_OWN_TEXT && e.number <= LAST_OWN_TEXT) {
      VT.set(e.number, e.text);
      ++taken;
    }
  return taken;
}

LanFile fillTexts(Texts& VT, std::span<const uint8_t> bytes) {
  clearTexts(VT);
  LanFile info;
  std::vector<lang::Entry> records = lang::decodeBinary(bytes, &info.trailing);
  for (const lang::Entry& e : records)
    if (e.number >= 1 && e.number <= TOTAALLAN) VT.VT[e.number].assign(e.text);
  // Counts every whole record, including those whose number was passed over. Empty input has no
  // trailing bytes and so ends as Loaded with 0 records.
  info.records = records.size();
  info.status = info.trailing ? LanFile::Status::OddSize : LanFile::Status::Loaded;
  return info;
}

LanFile loadLanguageFile(Texts& VT, const std::string& path) {
  std::vector<uint8_t> bytes;
  // The path is taken exactly as given, without the search for other spellings that LEESLAN does
  // in its folders.
  if (!readWhole(path, bytes)) {
    clearTexts(VT);
    return LanFile{};
  }
  LanFile info = fillTexts(VT, bytes);
  info.path = path;
  const std::string companion = ownTextsFileName(path);
  if (std::vector<uint8_t> own; readWhole(companion, own)) {
    info.ownRecords = fillOwnTexts(VT, own);
    info.ownPath = companion;
  }
  return info;
}

std::string languageFileName(std::string_view language) {
  if (language.size() < 2 || language.size() > 3) return LANNAAM;
  std::string name = "MIRADOLE.";
  for (char c : language) {
    // Accepting only letters also keeps separators and dots out of the file name. "en" gives
    // MIRADOLE.EN, while "e1" falls back to LANNAAM.
    if (upcase(c) < 'A' || upcase(c) > 'Z') return LANNAAM;
    name += upcase(c);
  }
  return name == "MIRADOLE.NL" ? std::string(LANNAAM) : name;
}

LanFile LEESLAN(Texts& VT, platform::Os& os, std::string_view language,
                const std::vector<std::string>& folders) {
  std::vector<std::string> names = {languageFileName(language)};
  if (names.front() != LANNAAM) names.push_back(LANNAAM);
  // Names form the outer loop, so the chosen language found in the last folder still wins over
  // LANNAAM in the current one.
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes;
    if (os.readFile(name, bytes) == platform::FileStatus::Ok) {
      LanFile info = fillTexts(VT, bytes);
      info.path = name;
      // The companion's name comes from the file actually found, so a fallback to MIRADOLE.TXT
      // looks for DAMTEKST.TXT, not the companion of the requested language.
      loadOwnTexts(VT, info, os, name, "", folders);
      return info;
    }
    for (const std::string& dir : folders) {
      if (dir.empty()) continue;
      if (std::string path = findInFolder(dir, name); !path.empty()) {
        std::vector<uint8_t> found;
        // An unreadable file does not end the search; the next folder is tried.
        if (!readWhole(path, found)) continue;
        LanFile info = fillTexts(VT, found);
        info.path = path;
        loadOwnTexts(VT, info, os, name, dir, folders);
        return info;
      }
    }
  }
  clearTexts(VT);
  return LanFile{};
}

LanFile LEESLAN(Texts& VT, platform::Os& os, const std::string& binaryDir) {
  // An empty language code is too short for languageFileName, so only LANNAAM is looked up.
  return LEESLAN(VT, os, "", {binaryDir});
}

std::string installedShareFolder() {
#ifdef DAMCLUB_SHARE_DIR
  // The folder is fixed at build time by this macro; without it the empty result is skipped by
  // LEESLAN as a folder.
  return DAMCLUB_SHARE_DIR;
#else
  return "";
#endif
}

std::string ownBinaryFolder() {
  std::error_code ec;
  // On Linux this link points to the running executable; where it cannot be read, the error code
  // leads to an empty result instead of an exception.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path().string();
}

}  // namespace dam
