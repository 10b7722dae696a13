// The field's stand-ins with a result, on both paths: each answers "nothing
// here" in the cells its callers read.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t MATH_SCRATCH = 0xFFCD, OBJECT_INDEX = 0xFFCF;

GuestCallOnBothPaths call_stand_in(uint8_t bank, uint16_t address) {
    return call_on_both_paths(bank, address, [](GuestMachine& m) {
        fill_ram(m, 0x5A);
        m.set_de(0x1234);
    });
}

TEST(InterimStandIns, NoObjectAtTheProbePoint) {
    GuestCallOnBothPaths r = call_stand_in(0x02, 0x56FA);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), 0xFF);
    EXPECT_EQ(r.translated.read8(OBJECT_INDEX), 0x00);
}

}  // namespace
