// The selection list DUWMENU and the item list it shows.
#pragma once

#include <cstdint>

#include "base/pascal.h"

namespace dam {

struct SelectList {
  Arr<PString<80>, 1, 100> SELEKTRIJ;
  Arr<PString<3>, 1, 100> SELEKTTEKEN;
  uint8_t SELEKTTELLER = 0;
  int TOPPOSSCHERM = 0;
  int CURPOSSCHERM = 1;
  uint8_t TEKENLEN = 1;
  int TEMP = 0;
};

}  // namespace dam
