// libFuzzer entry of the data-mod loader target.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_data_mod_input(data, size); }
