// One libFuzzer target: the bytes are the file that DAM_FUZZ_REPLAY loads and draws from.
#include <cstddef>
#include <cstdint>

#include "replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dam::fuzz::Bytes bytes(data, size);
  DAM_FUZZ_REPLAY(bytes);
  return 0;
}
