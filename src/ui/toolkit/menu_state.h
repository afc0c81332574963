// The pull-down menu's state: the description of the current menu and the last choice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dam {

struct MENUDESC {
  std::vector<std::string> lines;  // the menu's text lines, main items starting with "\"
};

struct MenuState {
  MENUDESC THEMENU;
  uint8_t PM = 0;
  uint8_t HOOFDKEUZE = 1;
  uint8_t SUBKEUZE = 1;
};

}  // namespace dam
