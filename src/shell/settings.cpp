/*
 * Replaces KON as a whole with what the settings reader returns.
 */
#include "shell/settings.h"

namespace dam {

void LEES_INSTELLING(App& app) { app.g.KON = readSettingsFile(app.ui.os, app.VT); }

}  // namespace dam
