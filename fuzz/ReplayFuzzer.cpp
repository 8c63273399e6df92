// libFuzzer program "replay": the replay reader (InputReplay::Parse), through its entry point in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReplayReader({data, size});
  return 0;
}
