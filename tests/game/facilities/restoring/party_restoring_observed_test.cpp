// Restoring the party for a fee (facility 2), seen on the bus: the frame that
// restores the party sends one ATTR_SET packet through P1 and copies the
// scene's four palettes into obj_palettes before the fade in starts, on a
// Super Game Boy only; on the other kinds P1 is not written and the palettes
// stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "restoring_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint16_t P1 = 0xFF00, OBJ_PALETTES = 0xC7B8, SGB_PALETTE_TABLE = 0x6172;
constexpr size_t WRITES_PER_PACKET = 260;

class RestoringOnTheBus : public testing::TestWithParam<Hardware> {};

TEST_P(RestoringOnTheBus, SendsTheScenesPalettesOnASuperGameBoyOnly) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const Hardware& hw = GetParam();
    RestoringVisit v(hw.model, 0, hw.sgb);
    v.f.set(PALETTE_SCENE, 1), v.f.set(SGB_ATTR_FILE, 0x05);
    v.f.both([](GuestMachine& m) { m.fill(OBJ_PALETTES, 32, 0x11); });
    ASSERT_NO_FATAL_FAILURE(v.accept());
    ASSERT_NO_FATAL_FAILURE(v.read_it());
    ASSERT_NO_FATAL_FAILURE(v.step());
    ASSERT_NO_FATAL_FAILURE(v.step());
    ASSERT_NO_FATAL_FAILURE(v.steps(30));  // the fade out is over
    ASSERT_EQ(v.read(FADE_STATE), 0);
    v.f.both([](GuestMachine& m) { m.fill(OBJ_PALETTES, 32, 0x11); });
    v.f.free_channel_slots({0, 1});
    Bytes at_fade_in;  // obj_palettes when the fade in starts
    std::vector<BusAccess> before_fade_in;  // the fade in sends packets of its own
    v.m().on_reaching(0x00, 0x118B, [&](GuestMachine& m) {
        at_fade_in = m.read(OBJ_PALETTES, 32);
        before_fade_in = m.bus_accesses();
    });
    v.m().record_bus_accesses(true);
    const GuestCallPair step = v.f.pair.call(0x1F, 0x4001);  // the facility's step of the frame
    v.m().record_bus_accesses(false);
    ASSERT_EQ(step.difference, "");
    ASSERT_EQ(v.read(MENU_SUBSTATE), 4);
    const size_t p1_writes = accesses_to(before_fade_in, P1, P1, true).size();
    if (hw.sgb) {
        EXPECT_EQ(p1_writes, WRITES_PER_PACKET) << "one packet";
        Bytes colours;
        for (int id = 4; id < 8; ++id) {
            for (int i = 0; i < 8; ++i) colours.push_back(rom_byte(v.m(), 0x0F, uint16_t(SGB_PALETTE_TABLE + 8 * id + i)));
        }
        EXPECT_EQ(at_fade_in, colours) << "palettes 4-7";
    } else {
        EXPECT_EQ(p1_writes, 0u);
        EXPECT_EQ(at_fade_in, Bytes(32, 0x11));
    }
}

INSTANTIATE_TEST_SUITE_P(Hardware, RestoringOnTheBus, testing::ValuesIn(HARDWARE),
                         [](const testing::TestParamInfo<Hardware>& info) { return std::string(info.param.name); });

}  // namespace
