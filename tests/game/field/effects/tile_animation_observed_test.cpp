// The tile animation's VRAM access windows, observed on both paths: every
// VRAM access follows a STAT read of mode 0 or 1; the rotations and the slot
// copies wait for a fresh window (a mode 2 or 3 read just before) and change
// 8 or 4 bytes in it; the downward shift reads two bytes in a plain window,
// moves 4, 4, 4 and 2 in fresh ones and writes 2 in a last plain one; the
// block copies write 2 bytes a window. With the field's STAT (the LY=LYC
// source on) and the LY=LYC flag on the line of one window or another,
// started mid-line, in an HBlank and in VBlank: a fresh window never opens in
// the HBlank or VBlank under way, and the first free STAT read after a busy
// one always opens the window (no HBlank passes unused).
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "effect_tiles.h"
#include "guest_code.h"
#include "field/field_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint8_t STAT_LYC_SOURCE = 0x40;

struct Window {
    int reads = 0, writes = 0;
    bool fresh = false;  // the STAT read before the last showed mode 2 or 3
};

// The call's VRAM accesses in windows: a window starts at the first VRAM
// access after a STAT read.
std::vector<Window> vram_windows(const GuestMachine& m) {
    std::vector<Window> windows;
    int last = -1, before = -1;
    bool open = false, unused = false;  // unused: a free read after a busy one, no access since
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) {
            EXPECT_FALSE(unused) << "an HBlank passed without its window: STAT $" << std::hex << int(a.value)
                                 << " after $" << last << " at cycle " << std::dec << a.cycle;
            unused = last != -1 && (last & 0x02) != 0 && (a.value & 0x02) == 0;
            before = last, last = a.value, open = false;
            continue;
        }
        if (a.address < 0x8000 || a.address >= 0xA000) continue;
        unused = false;
        if (!open) {
            EXPECT_NE(last, -1) << "an access without a wait";
            EXPECT_EQ(last & 0x02, 0) << "an access after STAT $" << std::hex << last;
            windows.push_back({0, 0, before != -1 && (before & 0x02) != 0});
            open = true;
        }
        (a.write ? windows.back().writes : windows.back().reads) += 1;
    }
    return windows;
}

std::string shapes(const std::vector<Window>& windows) {
    std::string s;
    for (const Window& w : windows) {
        s += (w.fresh ? "F" : "P") + std::to_string(w.reads) + "/" + std::to_string(w.writes) + " ";
    }
    return s;
}

struct ObservedCase {
    const char* name;
    uint8_t group, timer;
    uint8_t line, mode;  // where the call starts: the line, then the first read of the mode
    uint8_t lead;        // nops before the call, 4 cycles each
    uint8_t lyc;         // LYC: the line whose HBlank shows the LY=LYC flag
    std::string want;    // F or P (fresh or possibly plain), reads/writes, per window
};

class TileAnimationWindows : public testing::TestWithParam<ObservedCase> {};

TEST_P(TileAnimationWindows, Shapes) {
    const ObservedCase& c = GetParam();
    GuestCode caller(0xD400);
    for (int i = 0; i < c.lead; ++i) caller.op({0x00});
    caller.call(TILE_ANIMATION).ret();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, caller.origin(), [&](GuestMachine& m) {
        prepare_effects(m, c.group, 0);
        m.map_bank(EFFECTS_BANK);
        caller.put(m);
        m.write8(TILE_ANIM_TIMER, c.timer);
        m.write8(STAT, STAT_LYC_SOURCE), m.write8(LYC, c.lyc);
        ASSERT_TRUE(run_until_line(m, c.line));
        ASSERT_TRUE(run_until_mode(m, c.mode));
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        std::string got = shapes(vram_windows(*m));
        if (c.want.find('P') != std::string::npos) {
            // a plain window may happen to follow a busy STAT read
            for (size_t at = 0; (at = c.want.find('P', at)) != std::string::npos; ++at) {
                if (at < got.size()) got[at] = 'P';
            }
        }
        EXPECT_EQ(got, c.want) << guest_path_name(m->path());
    }
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct KindShape {
    const char* name;
    uint8_t group, timer;
    std::string want;
};

std::vector<ObservedCase> observed_cases() {
    const KindShape kinds[] = {
        {"RotateRight", 0x00, 31, repeat("F8/8 ", 4)},
        {"ShiftDown", 0x23, 1, repeat("P2/0 F4/4 F4/4 F4/4 F2/2 P0/2 ", 4)},
        {"SevenSlots", 0x2F, 7, repeat("F4/0 ", 4) + repeat("F4/4 ", 24) + repeat("F0/4 ", 4)},
        {"BlockCopy", 0x14, 31, repeat("P0/2 ", 32)},
    };
    // Mid-line on four lines (the waits' polls fall at other dots of the
    // windows), LYC on the line of the first to sixth window; mid-line on the
    // five lines before VBlank, LYC on the last or on the first of VBlank
    // (from line 142 the first window falls in line 143's HBlank and the
    // second's wait in VBlank under the LY=LYC flag); in an HBlank; in
    // VBlank, as the frame hook calls it.
    struct Start {
        const char* name;
        uint8_t line, mode, lead, lyc;
    };
    const Start starts[] = {
        {"MidLine", 64, 3, 0, 64},       {"MidLineLycOn2", 65, 3, 0, 66}, {"MidLineLycOn3", 66, 3, 0, 68},
        {"MidLineLycOn4", 67, 3, 0, 70}, {"MidLineLycOn5", 64, 3, 0, 68}, {"MidLineLycOn6", 64, 3, 0, 69},
        {"MidLineLate", 64, 3, 1, 64},   {"Line139", 139, 3, 0, 143},     {"Line140", 140, 3, 0, 143},
        {"Line141", 141, 3, 0, 143},     {"Line142", 142, 3, 0, 143},     {"Line143", 143, 3, 0, 143},
        {"Line143LycOn144", 143, 3, 0, 144}, {"InHBlank", 64, 0, 0, 64}, {"InVBlank", 146, 1, 0, 146},
        {"Line142LycOn144", 142, 3, 0, 144},
    };
    static std::vector<std::string> names;
    std::vector<ObservedCase> cases;
    names.reserve(std::size(kinds) * std::size(starts));
    for (const KindShape& k : kinds) {
        for (const Start& st : starts) {
            names.push_back(std::string(k.name) + st.name);
            cases.push_back({names.back().c_str(), k.group, k.timer, st.line, st.mode, st.lead, st.lyc, k.want});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TileAnimationWindows, testing::ValuesIn(observed_cases()),
                         [](const testing::TestParamInfo<ObservedCase>& i) { return std::string(i.param.name); });

}  // namespace
