// The two main menus, built from the language texts, and what each of their choices runs.
#pragma once

#include <span>

#include "app.h"

namespace dam {

// One line of a main menu: a main item of the bar (no command), or a choice in the pull-down of
// the main item above it with the operation it runs. The menu is drawn from these lines and a
// choice runs the command of its own line, so the two cannot drift apart.
using MenuCommand = void (*)(App& app, char& ANTWOORD);
struct MenuLine {
  int text;                       // the language text of the line
  MenuCommand command = nullptr;  // nullptr: a main item
};

// The full menu (a sub-competition is loaded) and the small one (nothing loaded).
std::span<const MenuLine> fullMenu();
std::span<const MenuLine> smallMenu();
// The command of choice `sub` under main item `main` (both from 1); nullptr when there is none.
MenuCommand menuCommand(std::span<const MenuLine> menu, int main, int sub);

void DEFINEMENU(App& app);
void DEFINEKLEINMENU(App& app);

// Runs the operation of the choice in HOOFDKEUZE/SUBKEUZE. ANTWOORD becomes "S" when the
// competition was closed.
void dispatchFull(App& app, char& ANTWOORD);
void dispatchSmall(App& app);

}  // namespace dam
