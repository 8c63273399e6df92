// libFuzzer program "model": the model file reader (ReadModelFile), through its entry point in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzModelFile({data, size});
  return 0;
}
