// The shade remap's writes to the colour palette registers: the index, then
// the 64 bytes of each palette memory whose shadow changed, each colour after
// a wait; the start-up palettes write no register.
#include <gtest/gtest.h>

#include <vector>

#include "colour_memory.h"
#include "guest_machine.h"
#include "palette_writes.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t REMAP = 0x61EC, STARTUP = 0x6650;
// Each LAST byte holds the shadow value that was last applied. The remap compares the two and
// uploads a palette memory only where they differ.
constexpr uint16_t BGP_SHADOW = 0xC888, OBP0_SHADOW = 0xC889, BGP_LAST = 0xC88B, OBP0_LAST = 0xC88C;

// The stored colours as the slots show them through a monochrome palette.
std::vector<uint16_t> remapped(const std::vector<uint16_t>& stored, uint8_t shadow) {
    // The two shadow bits of a slot pick a stored colour through this table. 0xD2 holds 2, 0, 1, 3
    // for slots 0 to 3, which gives colours 0, 1, 2, 3: the palette in its stored order.
    const int shown[4] = {1, 2, 0, 3};  // by shade
    std::vector<uint16_t> colours;
    // (i / 4) * 4 is the first colour of the slot's own palette, so a shadow reorders colours
    // within a palette and never across two.
    for (int i = 0; i < COLOURS; ++i) colours.push_back(stored[(i / 4) * 4 + shown[(shadow >> (2 * (i % 4))) & 3]]);
    return colours;
}

void prepare(GuestMachine& m, uint8_t bgp, uint8_t obp0) {
    m.write8(CGB_FLAG, 1);
    put_ram_colours(m, BG_PALETTES, sample_colours(5));
    put_ram_colours(m, OBJ_PALETTES, sample_colours(6));
    // The last values are fixed at 0xD2 and 0xE3, so a case asks for no change by passing those
    // same values.
    m.write8(BGP_SHADOW, bgp), m.write8(BGP_LAST, 0xD2);
    m.write8(OBP0_SHADOW, obp0), m.write8(OBP0_LAST, 0xE3);
    // Recording begins after the preparation, which keeps these writes out of the comparison.
    m.record_bus_accesses(true);
}

TEST(ShadeRemapObserved, WritesTheChangedPaletteMemoriesInOrder) {
    struct Case {
        uint8_t bgp, obp0;
        bool bg, obj;
    };
    // One case for each combination of changed shadows. 0xD2 counts as unchanged for BGP but as a
    // change for OBP0, whose last value is 0xE3. The last case changes neither, so its expected
    // list stays empty.
    for (const Case& c : {Case{0xFF, 0xE3, true, false}, Case{0xD2, 0x00, false, true}, Case{0x2D, 0xD2, true, true},
                          Case{0xD2, 0xE3, false, false}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [&](GuestMachine& m) { prepare(m, c.bgp, c.obp0); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        std::vector<Access> expected;
        if (c.bg) {
            const std::vector<Access> bg = colour_upload(BCPS, remapped(sample_colours(5), c.bgp));
            expected.insert(expected.end(), bg.begin(), bg.end());
        }
        if (c.obj) {
            const std::vector<Access> obj = colour_upload(OCPS, remapped(sample_colours(6), c.obp0));
            expected.insert(expected.end(), obj.begin(), obj.end());
        }
        // Each path is compared with the expected list, not just with the other path, so an error
        // common to both would still show.
        for (GuestMachine* m : {&r.interpreted, &r.translated}) {
            SCOPED_TRACE(guest_path_name(m->path()));
            EXPECT_EQ(palette_register_writes(*m), expected) << int(c.bgp) << " " << int(c.obp0);
            EXPECT_EQ(unwaited_palette_writes(*m), "");
        }
    }
}

TEST(StartupPalettesObserved, WriteNoRegister) {
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, STARTUP, [](GuestMachine& m) {
        m.write8(CGB_FLAG, 1);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Nothing may reach the hardware registers here, on either path; the start-up colours go to
    // the RAM copies.
    EXPECT_TRUE(hardware_writes(r.translated.bus_accesses()).empty());
    EXPECT_TRUE(hardware_writes(r.interpreted.bus_accesses()).empty());
}

}  // namespace
