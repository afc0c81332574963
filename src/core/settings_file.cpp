/*
 * Turns the settings text into two switches, line by line: each line is upper-cased, split at its
 * first '=', trimmed and compared with words from the language texts. Lines without '=' and
 * unknown keys are ignored, and a later line for the same key wins.
 */
#include "core/settings_file.h"

#include <vector>

#include "base/text.h"

namespace dam {

void TOTAAL_UPCASE(std::string& s) { s = upcase(std::move(s)); }

// Strips spaces only, not tabs: for "  ON " first is 2 and last is 3, which leaves "ON".
void TRIM(std::string& s) {
  if (s.empty()) return;
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    s = " ";
    return;
  }
  std::size_t last = s.find_last_not_of(' ');
  s = s.substr(first, last - first + 1);
}

KONSTANTTYPE readSettings(std::string_view text, const Texts& VT) {
  KONSTANTTYPE kon;
  // A text file ends at its last byte or at a Ctrl-Z, as files written under DOS may.
  if (auto eof = text.find('\x1a'); eof != std::string_view::npos) text = text.substr(0, eof);
  const std::string on = VT[txt::SETTING_ON], off = VT[txt::SETTING_OFF],
                    debugKey = VT[txt::SETTING_DEBUG], lotingKey = VT[txt::SETTING_LOTING];
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string line(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF, LF or a lone CR end a line.
      std::size_t next = end + 1;
      if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
      text.remove_prefix(next);
    }
    TOTAAL_UPCASE(line);
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    TRIM(key);
    TRIM(value);
    // English OFF and ON are mapped to the language's own words, so either form works; a value
    // other than the on word switches off.
    if (value == "OFF") value = off;
    if (value == "ON") value = on;
    if (key == debugKey)
      kon.DEBUG = value == on;
    else if (key == lotingKey)
      kon.LOTING = value == on;
  }
  return kon;
}

KONSTANTTYPE readSettingsFile(platform::Os& os, const Texts& VT) {
  std::vector<uint8_t> bytes;
  // Any read failure, not just a missing file, gives the defaults.
  if (os.readFile(SETTINGSFILE, bytes) != platform::FileStatus::Ok) return KONSTANTTYPE{};
  return readSettings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      VT);
}

}  // namespace dam
