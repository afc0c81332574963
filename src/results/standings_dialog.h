// The standings computation of the loaded sub-competition as the operator meets it: the
// questions before it and the Keizer progress box.
#pragma once

#include <cstdint>

#include "app.h"

namespace dam {

// The standings of the loaded sub-competition with their dialogue. a != 0 allows the question
// about the previous places.
void SORTVOORB(App& app, uint8_t a);

}  // namespace dam
