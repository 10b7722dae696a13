// The map load's object pass (02:47CA) with the LCD on, observed: every
// write to VRAM and to VBK follows a STAT read of mode 0 or 1; on colour VBK
// is 1 around each block's attribute writes and 0 again after them, on
// monochrome it is never written.
#include <gtest/gtest.h>

#include <string>

#include "guest_code.h"
#include "object_blocks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t VBK = 0xFF4F;

class ObjectPassWaits : public testing::TestWithParam<uint32_t> {};

TEST_P(ObjectPassWaits, EveryVramWriteInAWait) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions o;
    o.model = GetParam();
    // The LCD goes on only after the RAM, the list and the map tables are in place. The pass then
    // starts in mode 3, when VRAM is closed to the CPU, so a first write made without a wait shows
    // up. Recording begins last and leaves the set-up's own accesses out.
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x47CA, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, colour);
        Bytes list(OBJECT_LIST_BYTES, 0);
        // Bit 5 of the first byte marks a background object, so the second and fourth rows are
        // drawn as blocks and the other two load sprite tiles.
        const uint8_t rows[][4] = {{0x00, 0x0C, 5, 4}, {0x20, 0x85, 6, 4}, {0x01, 0x0D, 7, 4}, {0x60, 0x86, 8, 5}};
        for (size_t n = 0; n < 4; ++n) {
            uint8_t* rec = &list[n * RECORD_SIZE];
            rec[0] = rows[n][0], rec[1] = rows[n][1], rec[2] = rows[n][2], rec[3] = rows[n][3];
        }
        list[4 * RECORD_SIZE] = 0xFF;
        m.write(OBJECT_LIST_START, list);
        m.write8(SPRITE_TILE_SLOT, 0), m.write8(OBJ_PALETTE_SLOT, 0), m.fill(MAP_SPRITE_SLOTS, 8, 0);
        write16(m, SCROLL_X, 0x0040), write16(m, SCROLL_Y, 0x0030);
        set_test_map_blocks(m);
        m.write8(LCDC, 0x91);
        ASSERT_TRUE(run_until_mode(m, 3));
        m.record_bus_accesses(true);
    }, o);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        // -1 means that no STAT read is at hand; vbk follows the bank, so that a map write can be
        // counted as tile or attribute.
        int last_stat = -1, vbk = 0;
        size_t tile_data = 0, map_tiles = 0, map_attrs = 0;
        std::string vbk_writes;
        for (const BusAccess& a : m->bus_accesses()) {
            if (a.address == STAT && !a.write) last_stat = a.value;
            const bool vram = a.address >= 0x8000 && a.address < 0xA000;
            if (!a.write || !(vram || a.address == VBK)) continue;
            ASSERT_NE(last_stat, -1);
            // Modes 2 and 3 both have bit 1 set, so a clear bit leaves mode 0 or 1.
            EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
            // Using up the read makes the next write fail the check above unless STAT was read
            // again; tile data leaves it standing for the second byte of a pair.
            if (a.address >= 0x9800) last_stat = -1;  // a map byte or VBK: a wait each (tiles go in pairs)
            if (a.address == VBK) {
                vbk = a.value & 1;
                vbk_writes += char('0' + vbk);
            } else if (a.address < 0x9800) {
                ++tile_data;
            } else {
                (vbk ? map_attrs : map_tiles) += 1;
            }
        }
        EXPECT_EQ(tile_data, 2 * 0x80u) << "two sprite objects' slots";
        EXPECT_EQ(map_tiles, 8u) << "two blocks of four tiles";
        EXPECT_EQ(map_attrs, colour ? 8u : 0u);
        // Two blocks each switch to bank 1 and back, which gives 10 twice.
        EXPECT_EQ(vbk_writes, colour ? "1010" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ObjectPassWaits, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
