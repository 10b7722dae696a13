// libFuzzer entry of the savestate loader target.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_savestate_input(data, size); }
