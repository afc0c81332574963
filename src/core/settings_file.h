// The settings file TORVELIN.INI: lines key=value switching the trace of the Swiss pairing and
// the printing of player numbers on or off. Read without a screen, by the program and the tool.
#pragma once

#include <string>
#include <string_view>

#include "platform/os.h"
#include "store/records.h"
#include "texts/texts.h"

namespace dam {

constexpr const char* SETTINGSFILE = "TORVELIN.INI";

void TOTAAL_UPCASE(std::string& s);
// Leading and trailing blanks off; blanks only become one blank.
void TRIM(std::string& s);

// The switches the text of a settings file sets (both off unless a line switches them on).
KONSTANTTYPE readSettings(std::string_view text, const Texts& VT);
// The switches of the settings file of the current folder; no file leaves both off.
KONSTANTTYPE readSettingsFile(platform::Os& os, const Texts& VT);

}  // namespace dam
