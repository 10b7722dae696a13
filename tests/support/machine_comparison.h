// Compares two machines field by field and names the first difference in
// words, for tests that run the same program two ways.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/audio.h"
#include "runtime/context.h"

namespace quillfire_test {

// The parts of a machine a comparison looks at.
enum MachineParts : unsigned {
    // Registers, flags, interrupt and halt state, banks, cycle counters,
    // timer, DMA, clock and picture-processor state: the differential
    // runner's fields and a few more.
    MACHINE_FIELDS = 1,
    MACHINE_MEMORY = 2,  // work, video, object, high and cartridge RAM, I/O registers, frame buffers
    MACHINE_ALL = 3,
    // Every byte of the machine record (as the savestate core block holds
    // it), the picture-processor record and the sound unit's state, beyond
    // the named fields above. The sound units' deferred cycles must have
    // been handed over (gbrt_audio_sync) first.
    MACHINE_RECORDS = 4,
    MACHINE_EVERYTHING = 7,
};

// The first difference between a and b, as "name: <a> vs <b>"; empty when the
// parts compared are equal.
std::string first_machine_difference(const GBContext& a, const GBContext& b, unsigned parts = MACHINE_ALL);

// The registers, flags and timing of one machine on one line.
std::string describe_machine(const GBContext& ctx);

// Asserts that two machines are the same in everything they hold. The sound
// units' deferred cycles are handed over first: two machines may hand them
// over at different ticks.
inline void expect_same_machine(GBContext* x, GBContext* y) {
    gbrt_audio_sync(x);
    gbrt_audio_sync(y);
    const std::string difference = first_machine_difference(*x, *y, MACHINE_EVERYTHING);
    ASSERT_TRUE(difference.empty()) << difference << "\n  " << describe_machine(*x) << "\n  " << describe_machine(*y);
}

}  // namespace quillfire_test
