// The two main menus, built from the language texts, and what each of their choices runs.
#pragma once

#include "app.h"

namespace dam {

// The full menu (a sub-competition is loaded) and the small one (nothing loaded).
void DEFINEMENU(App& app);
void DEFINEKLEINMENU(App& app);

// Runs the operation of the choice in HOOFDKEUZE/SUBKEUZE. ANTWOORD becomes "S" when the
// competition was closed.
void dispatchFull(App& app, char& ANTWOORD);
void dispatchSmall(App& app);

}  // namespace dam
