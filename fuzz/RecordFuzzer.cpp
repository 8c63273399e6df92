// libFuzzer program "record": the record decoder (DecodePlayerRecord), through its entry point in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRecordDecoder({data, size});
  return 0;
}
