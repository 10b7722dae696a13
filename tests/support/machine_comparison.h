// Compares two machines field by field and names the first difference in
// words, for tests that run the same program two ways.
#pragma once

#include <string>

#include "runtime/context.h"

namespace quillfire_test {

// The parts of a machine a comparison looks at.
enum MachineParts : unsigned {
    MACHINE_CPU = 1,     // registers, flags, interrupt and halt state
    MACHINE_TIMING = 2,  // cycle counters, divider and timer state, DMA, picture processor position
    MACHINE_MEMORY = 4,  // work, video, object, high and cartridge RAM, I/O registers, bank registers
    MACHINE_ALL = 7,
};

// The first difference between a and b, as "name: <a> vs <b>"; empty when the
// parts compared are equal.
std::string first_machine_difference(const GBContext& a, const GBContext& b, unsigned parts = MACHINE_ALL);

// The registers, flags and timing of one machine on one line.
std::string describe_machine(const GBContext& ctx);

}  // namespace quillfire_test
