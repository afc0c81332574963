// Placeholders for the operations of operations.h: each returns at once, leaving every record
// and the key code of the last field input as they were.
#include "shell/operations.h"

namespace dam::pending {

void MAAKROOSTER(App&) {}

}  // namespace dam::pending
