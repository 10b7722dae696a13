// The differential runner's comparison of two machines. Each function stops
// at the first difference and writes it into `message` (first machine's value
// first); `message` is left alone when they are equal.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

struct GBWriteLog;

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

// What one step of both machines can have changed beyond their fields: the
// work, video and cartridge RAM its writes reached (each machine's write log,
// null or incomplete for "anything"), and the rows its picture processors drew
// on (from the line and mode before the step to those after it).
struct GBDiffStepChanges {
    const GBWriteLog* writes[2];
    uint8_t lines_before[2];
    uint8_t modes_before[2];
};

// The comparison of one step of two machines that were equal before it:
// everything gb_diff_compare_machines compares that the step can have
// changed, with the same message for the first difference: the fields, the
// picture processors' registers and palette memories and the frame-buffer
// rows of the step's lines, the sound samples and, with `compare_memory`,
// the memories at the step's writes and OAM, HRAM and the I/O registers whole.
// The 32-bit frame, converted only where a frame ends, is left to the whole
// comparison there.
bool gb_diff_compare_step(const GBContext* first, const GBContext* second, bool compare_memory,
                          const GBDiffStepChanges& changes, char* message, size_t message_size);
