// The tile animation's VRAM access windows, observed on both paths: every
// VRAM access follows a STAT read of mode 0 or 1; the rotations and the slot
// copies wait for a fresh window (a mode 2 or 3 read just before) and change
// 8 or 4 bytes in it; the downward shift reads two bytes in a plain window,
// moves 4, 4, 4 and 2 in fresh ones and writes 2 in a last plain one; the
// block copies write 2 bytes a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_tiles.h"
#include "guest_code.h"
#include "field/field_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

struct Window {
    int reads = 0, writes = 0;
    bool fresh = false;  // the STAT read before the last showed mode 2 or 3
};

// The call's VRAM accesses in windows: a window starts at the first VRAM
// access after a STAT read.
std::vector<Window> vram_windows(const GuestMachine& m) {
    std::vector<Window> windows;
    int last = -1, before = -1;
    bool open = false;
    for (const BusAccess& a : m.bus_accesses()) {
        if (a.address == STAT && !a.write) {
            before = last, last = a.value, open = false;
            continue;
        }
        if (a.address < 0x8000 || a.address >= 0xA000) continue;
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
    std::string want;  // F or P (fresh or possibly plain), reads/writes, per window
};

class TileAnimationWindows : public testing::TestWithParam<ObservedCase> {};

TEST_P(TileAnimationWindows, Shapes) {
    const ObservedCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, TILE_ANIMATION, [&](GuestMachine& m) {
        prepare_effects(m, c.group, 0);
        m.write8(TILE_ANIM_TIMER, c.timer);
        ASSERT_TRUE(run_until_mode(m, 3));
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

INSTANTIATE_TEST_SUITE_P(
    Kinds, TileAnimationWindows,
    testing::Values(ObservedCase{"RotateRight", 0x00, 31, repeat("F8/8 ", 4)},
                    ObservedCase{"ShiftDown", 0x23, 1, repeat("P2/0 F4/4 F4/4 F4/4 F2/2 P0/2 ", 4)},
                    ObservedCase{"SevenSlots", 0x2F, 7, repeat("F4/0 ", 4) + repeat("F4/4 ", 24) + repeat("F0/4 ", 4)},
                    ObservedCase{"BlockCopy", 0x14, 31, repeat("P0/2 ", 32)}),
    [](const testing::TestParamInfo<ObservedCase>& i) { return std::string(i.param.name); });

}  // namespace
