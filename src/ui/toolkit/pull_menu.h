// The pull-down menu: a bar of main items with a pull-down list of sub-items under each, chosen
// with the cursor keys, hot-key letters, Enter, Esc and the mouse.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/toolkit/menu_state.h"
#include "ui/toolkit/toolkit.h"

namespace dam {

// A menu description that breaks the format rules ends the program: the message has been
// written on the screen on a new line; whoever runs the program ends it with this message.
struct MenuFatal : std::runtime_error {
  explicit MenuFatal(const std::string& message) : std::runtime_error(message) {}
};

// The component's own settings for a colour or a monochrome screen.
MENUDISPLAY defaultMenuDisplay(bool colour);

// The description read into main items and their sub-items.
struct MenuItem {
  std::string title;
  std::vector<std::string> subs;
};
// Checks the description against the format rules; throws MenuFatal (without writing) on a
// broken one.
std::vector<MenuItem> readMenu(const MENUDESC& desc, const MENUDISPLAY& pm);

// The hot key of an item: its first capital letter A-Z, or 0 when it has none.
char hotKey(const std::string& text);

// Shows the bar with main item `main` selected (its pull-down open when `sub` is not 0), lets
// the user choose and returns the choice in main and sub: main 0 when left with Esc, sub 0 for a
// main item without sub-items.
void PULL_MENU(Toolkit& kit, const MENUDESC& desc, MENUDISPLAY& pm, uint8_t& main, uint8_t& sub);

}  // namespace dam
