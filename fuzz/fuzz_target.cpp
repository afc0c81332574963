// One libFuzzer target per file kind: the bytes are the file that DAM_FUZZ_REPLAY loads and
// checks, drawing nothing from it (replay.h).
#include <cstddef>
#include <cstdint>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dam::fuzz::Bytes bytes(data, size);
  (void)DAM_FUZZ_REPLAY(bytes, dam::fuzz::kDrawNone);
  return 0;
}
