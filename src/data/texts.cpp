/*
 * Finds the language file, reads it whole and spreads its records over the text table. The search
 * settles the file name first, then tries it through the Os object and after that in the given
 * folders of the real file system. Both routes end in the same fill step, which empties the table
 * before storing, so texts of an earlier load do not linger.
 */
#include "data/texts.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/text.h"
#include "data/lang_file.h"
#include "platform/files.h"
#include "platform/os.h"

namespace dam {
namespace {

// The file `file` in `dir`: the exact spelling first, else one spelled in another case.
std::string findInFolder(const std::string& dir, const std::string& file) {
  namespace fs = std::filesystem;
  // File system errors land in ec instead of being thrown, so a folder that does not exist simply
  // yields an empty result.
  std::error_code ec;
  fs::path exact = fs::path(dir) / file;
  if (fs::is_regular_file(exact, ec)) return exact.string();
  std::string found;
  // Directory order is unspecified, so the smallest matching name is kept: of Miradole.txt and
  // miradole.txt the first wins, whichever is met first.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (sameIgnoringCase(name, file) && it->is_regular_file(ec) && (found.empty() || name < found))
      found = name;
  }
  return found.empty() ? std::string() : (fs::path(dir) / found).string();
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  return platform::readRegularFile(path, std::numeric_limits<std::size_t>::max(), out) ==
         platform::ReadStatus::Ok;
}

}  // namespace

LanFile fillTexts(Texts& VT, std::span<const uint8_t> bytes) {
  for (auto& t : VT.VT) t = TEKSTSTRING();
  LanFile info;
  std::vector<lang::Entry> records = lang::decodeBinary(bytes, &info.trailing);
  for (const lang::Entry& e : records)
    if (e.number >= 1 && e.number <= TOTAALLAN) VT.VT[e.number].assign(e.text);
  info.records = records.size();
  // 100 bytes, for example, give 2 records of 43 and 14 trailing bytes: OddSize, with both records
  // still stored.
  info.status = info.trailing ? LanFile::Status::OddSize : LanFile::Status::Loaded;
  return info;
}

LanFile loadLanguageFile(Texts& VT, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!readWhole(path, bytes)) {
    for (auto& t : VT.VT) t = TEKSTSTRING();
    return LanFile{};
  }
  LanFile info = fillTexts(VT, bytes);
  info.path = path;
  return info;
}

std::string languageFileName(std::string_view language) {
  if (language.size() < 2 || language.size() > 3) return LANNAAM;
  std::string name = "MIRADOLE.";
  for (char c : language) {
    // Letters only, so a code cannot bring a dot or a path separator into the file name.
    if (upcase(c) < 'A' || upcase(c) > 'Z') return LANNAAM;
    name += upcase(c);
  }
  return name == "MIRADOLE.NL" ? std::string(LANNAAM) : name;
}

LanFile LEESLAN(Texts& VT, platform::Os& os, std::string_view language,
                const std::vector<std::string>& folders) {
  std::vector<std::string> names = {languageFileName(language)};
  // For "en" every place is tried for MIRADOLE.EN before any is tried for MIRADOLE.TXT; for the
  // program's own language one round is enough.
  if (names.front() != LANNAAM) names.push_back(LANNAAM);
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes;
    if (os.readFile(name, bytes) == platform::FileStatus::Ok) {
      LanFile info = fillTexts(VT, bytes);
      info.path = name;
      return info;
    }
    for (const std::string& dir : folders) {
      if (dir.empty()) continue;
      if (std::string path = findInFolder(dir, name); !path.empty())
        return loadLanguageFile(VT, path);
    }
  }
  for (auto& t : VT.VT) t = TEKSTSTRING();
  return LanFile{};
}

LanFile LEESLAN(Texts& VT, platform::Os& os, const std::string& binaryDir) {
  return LEESLAN(VT, os, "", {binaryDir});
}

std::string installedShareFolder() {
#ifdef DAMCLUB_SHARE_DIR
  return DAMCLUB_SHARE_DIR;
#else
  return "";
#endif
}

std::string ownBinaryFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return exe.parent_path().string();
}

}  // namespace dam
