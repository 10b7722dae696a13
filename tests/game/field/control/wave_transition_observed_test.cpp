// The wave transition's ripple switched on and off, observed: LYC and
// raster_effect_on are written together, one right after the other, so the
// STAT handler never sees one without the other (states 1, 5 and 8).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Calls the three routines that switch the ripple and checks the order of their bus writes, which
// the final memory alone can't show. For each path a fresh machine is put in the case's state,
// recording starts, and the recorded writes are searched for the two addresses: LYC must come
// first and the effect byte directly after it.
constexpr uint16_t MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904, RASTER_EFFECT_ON = 0xC87A;

struct SwitchCase {
    const char* name;
    uint16_t routine;
    uint8_t state, lyc, effect;
};

class WaveRippleSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(WaveRippleSwitch, LycAndTheEffectWrittenTogether) {
    const SwitchCase& c = GetParam();
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        SCOPED_TRACE(guest_path_name(path));
        GuestMachine m(path);
        fill_ram(m);
        sane_field(m, 0, 1, 1);
        // A substate of 1 leaves one frame of the blink, so state 1 switches the ripple on in this
        // single call.
        m.write8(FIELD_STATUS, 0x20), m.write8(MENU_STATE, c.state), m.write8(MENU_SUBSTATE, 1);
        m.write8(LYC, 0x55), m.write8(RASTER_EFFECT_ON, 0x55);
        // Recording starts after the set-up, whose own writes to LYC and the effect byte would
        // otherwise be counted.
        m.record_bus_accesses(true);
        ASSERT_TRUE(m.call(0x04, c.routine).returned);
        const std::vector<BusAccess> writes = m.bus_writes();
        std::vector<size_t> at;
        for (size_t i = 0; i < writes.size(); ++i) {
            if (writes[i].address == LYC || writes[i].address == RASTER_EFFECT_ON) at.push_back(i);
        }
        // A wrong count stops the test here, as at[0] and at[1] are read below.
        ASSERT_EQ(at.size(), 2u) << "each written once";
        EXPECT_EQ(at[1], at[0] + 1) << "nothing written between them";
        EXPECT_EQ(writes[at[0]].address, LYC);
        EXPECT_EQ(writes[at[0]].value, c.lyc);
        EXPECT_EQ(writes[at[1]].value, c.effect);
    }
}

INSTANTIATE_TEST_SUITE_P(States, WaveRippleSwitch,
                         testing::Values(SwitchCase{"BlinkEnds", 0x4CF6, 1, 0x01, 1},
                                         SwitchCase{"AfterTheReload", 0x4E1E, 5, 0x01, 1},
                                         SwitchCase{"Off", 0x4E8F, 8, 0x7F, 0}),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

}  // namespace
