// The drawing target: the first byte picks the kind of file and the one view drawn from it once
// it is loaded, the second the player of the player view, the rest is the file (replay.h,
// drawOne).
#include <cstddef>
#include <cstdint>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dam::fuzz::drawOne(dam::fuzz::Bytes(data, size));
  return 0;
}
