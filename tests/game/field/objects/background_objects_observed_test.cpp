// The background objects' drawing with the LCD on, observed: 02:4B2F and
// 02:4BF3 write VRAM and VBK only after a STAT read of mode 0 or 1; on
// colour VBK is 1 around each block's attributes and 0 after them, on
// monochrome never written; the redraw of an object out of the light of a
// dark map writes the attributes alone (nothing on monochrome).
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "guest_code.h"
#include "object_blocks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t VBK = 0xFF4F;

struct Written {
    size_t tiles = 0, attrs = 0;
    std::string vbk;
};

// The VRAM and VBK writes of the last call, each checked to follow a wait.
Written observed_writes(const GuestMachine& m) {
    Written w;
    int last_stat = -1, vbk = 0;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) last_stat = a.value;
        const bool vram = a.address >= 0x8000 && a.address < 0xA000;
        if (!a.write || !(vram || a.address == VBK)) continue;
        EXPECT_NE(last_stat, -1) << "a write without a wait";
        EXPECT_EQ(last_stat & 0x02, 0) << "write to $" << std::hex << a.address << " after STAT $" << last_stat;
        last_stat = -1;
        if (a.address == VBK) {
            vbk = a.value & 1;
            w.vbk += char('0' + vbk);
        } else {
            (vbk ? w.attrs : w.tiles) += 1;
        }
    }
    return w;
}

struct WaitCase {
    const char* name;
    uint16_t routine;
    uint8_t light_mode, flags;
    size_t tiles, attrs;  // on colour
};

class BgObjectWaits : public testing::TestWithParam<std::tuple<WaitCase, uint32_t>> {};

TEST_P(BgObjectWaits, EveryVramWriteInAWait) {
    const WaitCase& c = std::get<0>(GetParam());
    const bool colour = std::get<1>(GetParam()) == GB_MODEL_CGB;
    GuestOptions o;
    o.model = std::get<1>(GetParam());
    GuestCallOnBothPaths r = call_on_both_paths(0x02, c.routine, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, colour), m.write8(FIELD_STATUS, 0), m.write8(LIGHT_MODE, c.light_mode);
        Bytes list(OBJECT_LIST_BYTES, 0);
        const uint8_t rows[][4] = {{0x00, 0x0C, 5, 4}, {0x20, 0x85, 6, 4}, {0x20, 0x86, 8, 5}};
        for (size_t n = 0; n < 3; ++n) {
            uint8_t* rec = &list[n * RECORD_SIZE];
            rec[0] = rows[n][0], rec[1] = rows[n][1], rec[2] = rows[n][2], rec[3] = rows[n][3], rec[5] = c.flags;
        }
        list[3 * RECORD_SIZE] = 0xFF;
        m.write(OBJECT_LIST_START, list);
        m.write8(FIRST_BG_OBJECT, 0);
        write16(m, SCROLL_X, 0x0040), write16(m, SCROLL_Y, 0x0030);
        set_test_map_blocks(m);
        m.set_de(2);
        m.write8(LCDC, 0x91);
        ASSERT_TRUE(run_until_mode(m, 3));
        m.record_bus_accesses(true);
    }, o);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        const Written w = observed_writes(*m);
        const size_t blocks = c.attrs / 4;
        EXPECT_EQ(w.tiles, c.tiles);
        EXPECT_EQ(w.attrs, colour ? c.attrs : 0u);
        std::string vbk;
        for (size_t b = 0; colour && b < blocks; ++b) vbk += "10";
        EXPECT_EQ(w.vbk, vbk);
    }
}

const WaitCase kWaitCases[] = {
    {"NewObjects", 0x4B2F, 0, 0x00, 8, 8},
    {"Redraw", 0x4BF3, 0, 0x00, 4, 4},
    {"RedrawDarkInTheLight", 0x4BF3, 1, 0x00, 4, 4},
    {"RedrawDarkOutOfTheLight", 0x4BF3, 1, 0x10, 0, 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, BgObjectWaits,
                         testing::Combine(testing::ValuesIn(kWaitCases), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<std::tuple<WaitCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == GB_MODEL_CGB ? "_Colour" : "_Monochrome");
                         });

}  // namespace
