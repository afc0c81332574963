// The settings file TORVELIN.INI: lines key=value switching the trace of the Swiss pairing and
// the printing of player numbers on or off.
#pragma once

#include "app.h"
#include "core/settings_file.h"  // reading the file, without a screen

namespace dam {

// Sets KON from the settings file of the current folder; no file leaves both off.
void LEES_INSTELLING(App& app);

}  // namespace dam
