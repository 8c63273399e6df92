// libFuzzer program "content": the content loader, through its entry point in FuzzTargets.h.
// The program keeps one engine for all inputs (each input still gets a fresh Content), as
// making an engine for each would spend most of the run on that.
#include "FuzzTargets.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Engine engine;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzContentLoader({data, size});
  return 0;
}
