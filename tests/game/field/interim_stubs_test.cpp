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

GuestCallOnBothPaths call_stand_in(uint8_t bank, uint16_t address) {
    return call_on_both_paths(bank, address, [](GuestMachine& m) {
        fill_ram(m, 0x5A);
        m.set_de(0x1234);
    });
}

TEST(InterimStandIns, TheLocationsSongIsTheOnePlaying) {
    GuestCallOnBothPaths r = call_stand_in(0x78, 0x4001);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.e, 0x12) << "E = D";
    EXPECT_EQ(r.translated_call.regs.d, 0x12);
}

}  // namespace
