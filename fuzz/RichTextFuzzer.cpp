// libFuzzer program "richtext": the rich-text parser (ParseRichText, ParseColor), through its entry point in FuzzTargets.h.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRichText({data, size});
  return 0;
}
