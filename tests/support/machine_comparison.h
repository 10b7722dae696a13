// Compares two machines field by field and names the first difference in
// words, for tests that run the same program two ways.
#pragma once

#include <string>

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
};

// The first difference between a and b, as "name: <a> vs <b>"; empty when the
// parts compared are equal.
std::string first_machine_difference(const GBContext& a, const GBContext& b, unsigned parts = MACHINE_ALL);

// The registers, flags and timing of one machine on one line.
std::string describe_machine(const GBContext& ctx);

}  // namespace quillfire_test
