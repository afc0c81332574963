// Editing a round's stored pairing by hand: pairs on the left, unpaired players on the right;
// pairs are broken up and formed, and the result is written back to the round file on request.
#pragma once

#include "app.h"

namespace dam {

void MUTEERROOSTER(App& app);

}  // namespace dam
