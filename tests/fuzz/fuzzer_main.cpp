// libFuzzer's entry for one target, the function QUILLFIRE_FUZZ_ENTRY names.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return QUILLFIRE_FUZZ_ENTRY(data, size); }
