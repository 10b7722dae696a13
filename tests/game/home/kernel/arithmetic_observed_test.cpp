// What memory the arithmetic and random routines touch, from the translated
// path's bus accesses (it fetches no opcodes through the bus): the stack and
// their own cells only; no ROM data, no I/O.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Both ends count as inside: 0xFFCD to 0xFFD0 is four cells, and a single cell would have first
// equal to last.
struct Range {
    uint16_t first, last;
};

// The cells allow reads and writes alike; the stack window is added by the test and needs no entry
// here.
struct FootprintCase {
    const char* name;
    uint16_t entry;
    std::function<void(GuestMachine&)> prepare;
    std::vector<Range> cells;  // besides the stack
};

class ArithmeticFootprint : public testing::TestWithParam<FootprintCase> {};

// Runs the routine once on the translated path and holds each recorded access against the stack
// window and the case's ranges. An access passes when at least one of them takes it in.
TEST_P(ArithmeticFootprint, TouchesOnlyTheStackAndItsCells) {
    ASSERT_TRUE(GuestMachine::bus_observed());
    const FootprintCase& c = GetParam();
    GuestMachine m(GuestPath::Translated);
    c.prepare(m);
    // Recording starts only after prepare, so what a case writes to set up its input is not judged
    // as the routine's own.
    m.record_bus_accesses(true);
    ASSERT_TRUE(m.call(0x00, c.entry).returned);
    const uint16_t stack = GuestOptions{}.stack;
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(m.bus_accesses().empty());
    for (const BusAccess& a : m.bus_accesses()) {
        // Room for eight words below the initial stack pointer, the pushed return address among
        // them. The subtraction is done in int, so it can't wrap.
        bool allowed = a.address >= stack - 16 && a.address <= stack;
        allowed |= guest_image_replaced() && !a.write && a.address < 0x4000;  // interpreted: its opcode fetches
        for (const Range& r : c.cells) allowed |= a.address >= r.first && a.address <= r.last;
        // An expectation, not an assertion: the loop goes on and names each stray address.
        EXPECT_TRUE(allowed) << (a.write ? "write $" : "read $") << std::hex << a.address;
    }
}

const Range MATH_SCRATCH{0xFFCD, 0xFFD0};
const Range BCD_INPUT{0xC885, 0xC887};
const Range RNG_STATE{0xC881, 0xC884};
const Range FRAME_COUNTER{0xC891, 0xC892};

INSTANTIATE_TEST_SUITE_P(
    Routines, ArithmeticFootprint,
    testing::Values(
        FootprintCase{"Multiply8x8", 0x18D0, [](GuestMachine& m) { m.set_a(0xA5), m.set_bc(0x00C3); }, {}},
        FootprintCase{"Multiply8x16", 0x18F8, [](GuestMachine& m) { m.set_a(0xA5), m.set_bc(0xC35A); }, {}},
        FootprintCase{"Divide8", 0x190D, [](GuestMachine& m) { m.set_a(0x07), m.set_bc(0xC800); }, {}},
        FootprintCase{"Divide16", 0x191F, [](GuestMachine& m) { m.set_a(0x81), m.set_hl(0xFFFF); }, {}},
        FootprintCase{
            "Divide24", 0x1930, [](GuestMachine& m) { m.set_a(0x81), m.set_de(0x00FF), m.set_hl(0xFFFF); }, {}},
        FootprintCase{"ThreeDigits", 0x1943, [](GuestMachine& m) { m.set_hl(999); }, {MATH_SCRATCH}},
        FootprintCase{"SevenDigits",
                      0x197C,
                      [](GuestMachine& m) {
                          // Low byte first: 0x12D687 is 1,234,567.
                          m.write(0xC885, std::vector<uint8_t>{0x87, 0xD6, 0x12});
                      },
                      {MATH_SCRATCH, BCD_INPUT}},
        FootprintCase{"NextRandom", 0x0D61, [](GuestMachine&) {}, {RNG_STATE, FRAME_COUNTER}},
        FootprintCase{"RandomUpTo", 0x0D12, [](GuestMachine& m) { m.set_a(0x63); }, {RNG_STATE, FRAME_COUNTER}},
        FootprintCase{"RandomAveraged",
                      0x0D24,
                      [](GuestMachine& m) { m.write8(0xC891, 3), m.write8(0xFFCD, 6), m.write8(0xFFCE, 12); },
                      {RNG_STATE, FRAME_COUNTER, MATH_SCRATCH}}),
    [](const testing::TestParamInfo<FootprintCase>& info) { return std::string(info.param.name); });

}  // namespace
