// The differential runner's comparison of two machines. Each function stops
// at the first difference and writes it into `message` (first machine's value
// first); `message` is left alone when they are equal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

constexpr size_t GB_DIFF_MESSAGE_SIZE = 256;

// Two byte regions of `length` (at least 1) bytes: equal when both are
// present and equal, or both absent.
bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t length, char* message,
                            size_t message_size);

// The picture processors: presence, registers and state, and with
// `compare_memory` their frame buffers and palette memories.
bool gb_diff_compare_ppu(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                         size_t message_size);

// The whole comparison: the context's fields, the picture processors, the
// sound units' last samples and, with `compare_memory`, every memory.
bool gb_diff_compare_machines(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                              size_t message_size);
