// The round number question of the round printouts, asked at the cursor.
#pragma once

#include <string>

#include "ui/ui.h"

namespace dam {

// A round number of up to 3 digits with `deflt` as its default; false (the default cleared)
// when it was left with another key than Enter.
bool askRoundNumber(Ui& ui, const std::string& deflt, int& value);

}  // namespace dam
