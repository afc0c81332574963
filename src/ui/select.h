// The selection list: a framed list of items with tags, chosen by tag or with the cursor.
#pragma once

#include <cstdint>

#include "ui/ui.h"

namespace dam {

uint8_t DUWMENU(Ui& ui, uint8_t X, uint8_t Y, uint8_t BREEDTE, uint8_t HOOGTE);

}  // namespace dam
