// The battle start's tile writer with the LCD on: each VRAM write and each
// VRAM bank switch follows a STAT read showing mode 0 or 1; on colour
// hardware the attribute goes to bank 1 between a switch to 1 and back to 0.
// A ring of the concentric wipe writes twice its width and height.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Checks the wipe's writes through the recorded bus accesses instead of the resulting memory,
// which shows order, timing and repetition. The first test runs the tile writer alone and walks
// the logs of both paths, holding each video write against the latest STAT value read before it.
// The second starts the transition in the middle of the ring wipe with the LCD off and counts the
// map writes of one frame.
constexpr uint16_t STAT = 0xFF41, VBK = 0xFF4F, MENU_STATE = 0xC903, MENU_TEMP = 0xC909;

struct Write {
    uint16_t address;
    uint8_t value;
    bool operator==(const Write&) const = default;
};

std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "Colour" : "Monochrome"; }

class TileWriterWaits : public testing::TestWithParam<uint32_t> {};

TEST_P(TileWriterWaits, WritesAndSwitchesAfterAnAccessibleStat) {
    const uint32_t model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x04, 0x5377,
        [&](GuestMachine& m) {
            // Starting in mode 3, when VRAM cannot be accessed, forces the routine to wait.
            // Otherwise a version without a wait could pass by luck.
            ASSERT_TRUE(run_until_mode(m, 3));
            m.write8(CGB_FLAG, model == GB_MODEL_CGB);
            write16(m, MENU_TEMP, 0x9BDC);
            m.set_hl(0x0025);
            // Recording is switched on last, which keeps the setup's own writes out of the log.
            m.record_bus_accesses(true);
        },
        {.model = model});
    ASSERT_EQ(r.difference, "");
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        int last_stat = -1;
        std::vector<Write> writes;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.address == STAT && !a.write) last_stat = a.value;
            const bool vram = a.address >= 0x8000 && a.address < 0xA000;
            if (!a.write || !(vram || a.address == VBK)) continue;
            EXPECT_NE(last_stat, -1);
            // Bit 1 of STAT is clear in modes 0 and 1 and set in modes 2 and 3, so this single bit
            // tells whether the write was allowed.
            EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
            writes.push_back({a.address, a.value});
        }
        // The vectors are compared whole, so order and number count too. Offset 0x25 from origin
        // $9BDC wraps to row 31, column 1, at $9BE1.
        const std::vector<Write> colour = {{0x9BE1, 0x7F}, {VBK, 1}, {0x9BE1, 0x00}, {VBK, 0}};
        const std::vector<Write> monochrome = {{0x9BE1, 0x7F}};
        EXPECT_TRUE(writes == (model == GB_MODEL_CGB ? colour : monochrome));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, TileWriterWaits, testing::Values(uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

TEST(RingWrites, TwiceWidthAndHeightPerRing) {
    for (uint32_t model : {uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)}) {
        for (uint8_t r = 0; r < 9; ++r) {
            SCOPED_TRACE(model_name(model) + " ring " + std::to_string(r));
            GuestCallOnBothPaths call = call_on_both_paths(
                0x04, 0x4F34,
                [&](GuestMachine& m) {
                    fill_ram(m, 0x00);
                    m.write8(CGB_FLAG, model == GB_MODEL_CGB);
                    m.write8(LCDC, 0x00);
                    // Enters state 1 directly with pattern 2 at step 0. The ring number and its
                    // corner offset have to agree: ring 2 goes with 0x42.
                    m.write8(MENU_STATE, 1), m.write8(MENU_STATE + 1, 2), m.write8(MENU_STATE + 2, 0);
                    m.write8(MENU_STATE + 3, r), write16(m, MENU_STATE + 4, uint16_t(0x21 * r));
                    write16(m, MENU_TEMP, 0x9800);
                    m.record_bus_accesses(true);
                },
                {.model = model});
            ASSERT_EQ(call.difference, "");
            size_t tiles = 0, attributes = 0;
            for (const BusAccess& a : call.translated.bus_accesses()) {
                // Both banks appear at the same addresses, so the value tells a tile (0x7F) from
                // an attribute (0).
                if (a.write && a.address >= 0x9800 && a.address < 0x9C00) (a.value == 0x7F ? tiles : attributes) += 1;
            }
            // The four corners belong to two sides and are written twice: ring 0 takes 40 + 36 =
            // 76 writes for its 72 cells, ring 8 takes 12 for 8.
            const size_t ring_writes = 2 * (20 - 2 * r) + 2 * (18 - 2 * r);
            EXPECT_EQ(tiles, ring_writes);
            EXPECT_EQ(attributes, model == GB_MODEL_CGB ? ring_writes : 0);
        }
    }
}

}  // namespace
