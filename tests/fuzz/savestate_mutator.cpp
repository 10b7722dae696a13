// The savestate fuzzer mutates one block of a file at a time
// (fuzz_savestate_mutate), with libFuzzer's own mutation inside the block.
#include "fuzz_support.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
    return fuzz_savestate_mutate(data, size, max_size, seed, LLVMFuzzerMutate);
}
