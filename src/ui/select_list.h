// The item list that callers fill before calling the selection list DUWMENU.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pascal.h"

namespace dam {

// Entry after the last item of SELEKTRIJ.
inline constexpr std::string_view SELEKT_EINDE = "//";
// SELEKTTEKEN[1] values that make the list number its items or tag them by their first letters.
inline constexpr std::string_view SELEKT_NUMMERS = "-1";
inline constexpr std::string_view SELEKT_LETTERS = "-2";
// The most items a list holds: one entry stays free for the terminator.
inline constexpr int SELEKT_MAX = 99;

struct SelectList {
  Arr<PString<80>, 1, 100> SELEKTRIJ;
  Arr<PString<3>, 1, 100> SELEKTTEKEN;
  uint8_t SELEKTTELLER = 0;
  int TOPPOSSCHERM = 0;
  int CURPOSSCHERM = 1;
  uint8_t TEKENLEN = 1;
  int TEMP = 0;
  // The help of an item (its first language text, Toolkit::helpText) while it is highlighted;
  // none: the help of what asked the list. The caller sets it for one list and clears it.
  std::function<int(int item)> itemHelp;
};

// Fills the list with the texts (at most SELEKT_MAX; the rest is left out), ends it with the
// terminator and sets the tag mode: SELEKT_NUMMERS, SELEKT_LETTERS.
void setItems(SelectList& sel, const std::vector<std::string>& texts,
              std::string_view tagMode = SELEKT_NUMMERS);
// The same with a tag of the caller's for every item.
void setItems(SelectList& sel, const std::vector<std::string>& texts,
              const std::vector<std::string>& tags);

}  // namespace dam
