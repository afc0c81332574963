// The operations the menu calls that belong to the other subsystems and are not there yet. Each
// does nothing but return; as a subsystem takes one over, the call in the shell moves to that
// subsystem's own function of the same name and its line here goes.
#pragma once

#include "app.h"

namespace dam::pending {

void MAAKROOSTER(App& app);

}  // namespace dam::pending
