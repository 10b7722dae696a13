// The zone change (04:53CD, one state a call) and the camera target it
// applies (04:54A5 with 04:54EF) on both paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// One past the ten slot bytes, which run from $CB4D to $CB56. The fill for state 3 takes in this
// address too, eleven bytes in all, so that a clear running one byte too far would show.
constexpr uint16_t SPRITE_SLOTS_END = 0xCB57;

// A field at rest on map (group, map) with the zone change at `state`.
void prepare(GuestMachine& m, uint8_t group, uint8_t map, uint8_t state) {
    // This has to come first: the writes below put known values over whatever it leaves in RAM,
    // and a test's own values then go over those.
    fill_ram(m);
    sane_field(m, 0, group, map);
    m.write8(FIELD_STATUS, 0x04);
    m.write8(MENU_STATE, state);
    m.write8(FLASH_TIMER, 0);
    // Four zero words stand for "no target", so the view stays where it is unless a test writes a
    // target of its own.
    m.fill(CAMERA_TARGET, 8, 0x00);
    // The player stands $58 right of and $48 below the view's corner. The targets further down
    // keep this distance, except in the case whose scroll words are zero.
    write16(m, SCROLL_X, 0x0100), write16(m, SCROLL_Y, 0x0080);
    write16(m, PLAYER_X, 0x0158), write16(m, PLAYER_Y, 0x00C8);
    // The current zone (4) and the scanned one (0) differ, so a copy from one to the other can be
    // seen.
    m.write8(ZONE_INSIDE, 0), m.write8(ZONE_CURRENT, 4), m.write8(ZONE_SCAN, 0);
    m.write8(BGP_SHADOW, 0xE4);
    // An index in the middle of the trail: a walk over the 33 records has to wrap from 32 to 0 to
    // come back to 5.
    m.write8(TRAIL_INDEX, 5);
}

// Runs one call of 04:53CD on freshly prepared machines, so a test sees the effect of a single
// state. `more` runs after prepare and can replace its values.
GuestCallOnBothPaths step(uint8_t group, uint8_t map, uint8_t state,
                          const std::function<void(GuestMachine&)>& more = [](GuestMachine&) {}) {
    return call_on_both_paths(ZONE_BANK, 0x53CD, [&](GuestMachine& m) {
        prepare(m, group, map, state);
        more(m);
        // Switched on last, after the set-up, because reached() reads this trace to tell which
        // routines the call went through.
        m.record_entry_trace(true);
    });
}

TEST(ZoneChange, StateZeroInvertsTheInsideFlag) {
    // Both values are tried because the flag is toggled and not set: 0 becomes 1 on entering and 1
    // becomes 0 on leaving.
    for (uint8_t before : {0, 1}) {
        GuestCallOnBothPaths r = step(2, 0, 0, [&](GuestMachine& m) { m.write8(ZONE_INSIDE, before); });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MENU_STATE), 1);
        EXPECT_EQ(m.read8(ZONE_INSIDE), before ^ 1);
        EXPECT_EQ(m.read8(BGP_SHADOW), 0xE4) << "not group $32";
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x04);
    }
}

TEST(ZoneChange, AFlashWaits) {
    for (uint8_t state : {0, 1, 2, 3, 4}) {
        // A timer that is not zero holds the change back whatever the state. The checks cover the
        // first effect of state 0 (the inside flag) and the last of state 4 (the status bit), so
        // neither may slip through early.
        GuestCallOnBothPaths r = step(2, 0, state, [&](GuestMachine& m) { m.write8(FLASH_TIMER, 3); });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MENU_STATE), state);
        EXPECT_EQ(r.translated.read8(ZONE_INSIDE), 0);
        EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0x04);
        EXPECT_EQ(reached(r.interpreted, {"04:54A5", "00:2FD1", "04:57A5", "04:56A5"}), std::vector<std::string>{})
            << "nothing called, state " << int(state);
    }
}

TEST(ZoneChange, StateOneDropsTheRunsAndRedrawsTheMap) {
    // The queue, the held run and the patch half all start out non-zero, so that each zero
    // expected below is the work of this call. A run left over from the old view would otherwise
    // be drawn into the new map.
    GuestCallOnBothPaths r = step(2, 0, 1, [](GuestMachine& m) {
        m.write8(VRAM_QUEUE_ON, 1), write16(m, VRAM_QUEUE, 0x9A40);
        write16(m, HELD_QUEUE_ADDR, 0x9B00), m.write8(PATCH_HALF, 1);
        m.write8(BG_PALETTES_DIRTY, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 2);
    EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 0);
    EXPECT_EQ(read16(m, VRAM_QUEUE), 0);
    EXPECT_EQ(read16(m, HELD_QUEUE_ADDR), 0);
    EXPECT_EQ(m.read8(PATCH_HALF), 0);
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0) << "the map set-up's upload not done";
    EXPECT_EQ(m.read(CAMERA_TARGET, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(read16(m, SCROLL_X), 0x0100) << "no target: the view stays";
    // 04:54A5 is entered even without a target. It finds the zero scroll words itself and leaves
    // the view alone, and the map set-up at 00:2FD1 runs in either case.
    EXPECT_EQ(reached(r.interpreted, {"04:54A5", "00:2FD1"}), (std::vector<std::string>{"04:54A5", "00:2FD1"}));
}

TEST(ZoneChange, StateOneAppliesTheTargetThenClearsIt) {
    GuestCallOnBothPaths r = step(2, 0, 1, [](GuestMachine& m) {
        // Little-endian words in the order scroll x, scroll y, player x, player y: $0200, $0140,
        // $0258, $0188. They must be zero again afterwards, or a later change would apply the same
        // target once more.
        const uint8_t target[] = {0x00, 0x02, 0x40, 0x01, 0x58, 0x02, 0x88, 0x01};
        m.write(CAMERA_TARGET, target);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(read16(m, PLAYER_X), 0x0258);
    EXPECT_EQ(read16(m, PLAYER_Y), 0x0188);
    EXPECT_EQ(m.read(CAMERA_TARGET, 8), std::vector<uint8_t>(8, 0));
}

TEST(ZoneChange, StateTwoMakesTheNewZoneCurrentAndDrawsTheCovers) {
    // The scan index 1 must replace the 4 that prepare left as the current zone. This comes before
    // the covers matter, since inside a zone they depend on which zone is current.
    GuestCallOnBothPaths r = step(2, 0, 2, [](GuestMachine& m) { m.write8(ZONE_SCAN, 1), m.write8(ZONE_INSIDE, 1); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 3);
    EXPECT_EQ(m.read8(ZONE_CURRENT), 1);
    EXPECT_EQ(reached(r.interpreted, {"04:57A5"}), (std::vector<std::string>{"04:57A5"}));
}

TEST(ZoneChange, StateThreeMarksTheObjectsAndReloadsTheSprites) {
    GuestCallOnBothPaths r = step(2, 0, 3, [](GuestMachine& m) { m.fill(0xCB4D, SPRITE_SLOTS_END - 0xCB4D + 1, 0x33); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 4);
    EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 0x33) << "only the ten slot bytes";
    EXPECT_EQ(reached(r.interpreted, {"04:56A5", "02:4001", "02:47CA", "01:522A", "01:4A69"}),
              (std::vector<std::string>{"04:56A5", "02:4001", "02:47CA", "01:522A", "01:4A69"}));
}

TEST(ZoneChange, StateThreeEmptiesTheSlotsBeforeTheReload) {
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x53CD, [](GuestMachine& m) {
        prepare(m, 2, 0, 3);
        m.fill(0xCB4D, 10, 0x33);
        // The slots are looked at on entry to 02:4001 because the order is the point here: their
        // contents after the whole call could not tell whether they were emptied before the reload
        // or after it.
        m.on_reaching(0x02, 0x4001, [](GuestMachine& at) {
            EXPECT_EQ(at.read(0xCB4D, 10), std::vector<uint8_t>(10, 0x00));
        });
    });
    ASSERT_EQ(r.difference, "");
}

TEST(ZoneChange, StateFourEnds) {
    // State 4 and anything above it end the change, so a stray state such as $FF also returns to
    // 0.
    for (uint8_t state : {4, 5, 0xFF}) {
        GuestCallOnBothPaths r = step(2, 0, state, [](GuestMachine& m) { m.write8(FIELD_STATUS, 0xFF); });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MENU_STATE), 0);
        // With all bits set beforehand, $FF becoming $FB shows that bit 2 alone is cleared and the
        // other status bits survive.
        EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0xFB);
        EXPECT_EQ(r.translated.read8(BGP_SHADOW), 0xE4);
    }
}

TEST(ZoneChange, GroupThirtyTwoIsBlackUntilTheLastState) {
    // The pair keeps its two machines between calls, so five calls walk states 0 to 4 in a row,
    // each starting from what the last one left. The number in the test's name is hexadecimal.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 0x32, 2, 0);
        m.write8(ZONE_INSIDE, 0), m.write8(ZONE_CURRENT, 0), m.write8(ZONE_SCAN, 1);
    });
    for (int state = 0; state < 5; ++state) {
        const GuestCallPair c = pair.call(ZONE_BANK, 0x53CD);
        ASSERT_EQ(c.difference, "") << "state " << state;
        ASSERT_TRUE(c.translated.returned);
        // $FF turns all four shades black. It has to hold after each of the first four calls,
        // while the map and covers are redrawn, and gives way to $D2 in the fifth.
        EXPECT_EQ(pair.translated.read8(BGP_SHADOW), state < 4 ? 0xFF : 0xD2) << "state " << state;
    }
    EXPECT_EQ(pair.translated.read8(ZONE_INSIDE), 1);
    EXPECT_EQ(pair.translated.read8(ZONE_CURRENT), 1);
    EXPECT_EQ(pair.translated.read8(MENU_STATE), 0);
    EXPECT_EQ(pair.translated.read8(FIELD_STATUS), 0x00);
}

// --- the camera target ----------------------------------------------------

void fill_trail(GuestMachine& m) {
    // 33 records of five bytes: x word, y word and one more byte. Record 0 lies on the player and
    // each next one is 16 pixels further left and one lower. From record 22 on x falls below zero
    // ($0158 - $0160 = $FFF8), which exercises the 16-bit wrap.
    for (int i = 0; i < 33; ++i) {
        const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * i);
        write16(m, at, uint16_t(0x0158 - 16 * i)), write16(m, uint16_t(at + 2), uint16_t(0x00C8 + i));
        m.write8(uint16_t(at + 4), uint8_t(i & 3));
    }
}

struct TargetCase {
    const char* name;
    uint16_t scroll_x, scroll_y, player_x, player_y;
};

class CameraTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(CameraTarget, MovesViewPlayerAndTrail) {
    const TargetCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x54A5, [&](GuestMachine& m) {
        prepare(m, 0x32, 2, 1);
        fill_trail(m);
        write16(m, CAMERA_TARGET, c.scroll_x), write16(m, CAMERA_TARGET + 2, c.scroll_y);
        write16(m, CAMERA_TARGET + 4, c.player_x), write16(m, CAMERA_TARGET + 6, c.player_y);
        m.write8(0xFF91, 0x12), m.write8(0xFF94, 0x34);
        m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The scroll words alone decide whether there is a target; the player words have no say, even
    // when they are set.
    const bool set = c.scroll_x || c.scroll_y;
    const uint16_t px = set ? c.player_x : 0x0158, py = set ? c.player_y : 0x00C8;
    EXPECT_EQ(read16(m, SCROLL_X), set ? c.scroll_x : 0x0100);
    EXPECT_EQ(read16(m, SCROLL_Y), set ? c.scroll_y : 0x0080);
    EXPECT_EQ(read16(m, PLAYER_X), px);
    EXPECT_EQ(read16(m, PLAYER_Y), py);
    EXPECT_EQ(m.read8(0xFF91), 0x12) << "fractions untouched";
    EXPECT_EQ(m.read8(0xFF94), 0x34);
    // One step per record for 33 records brings the index round to where it began.
    EXPECT_EQ(m.read8(TRAIL_INDEX), 5);
    EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    for (int i = 0; i < 33; ++i) {
        const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * i);
        // The trail must keep its shape around the player. Record 1 is 16 pixels to the left
        // before and after, so the difference is $FFF0 in both, whatever the target.
        EXPECT_EQ(uint16_t(read16(m, at) - px), uint16_t(0x0158 - 16 * i - 0x0158)) << "record " << i;
        EXPECT_EQ(uint16_t(read16(m, uint16_t(at + 2)) - py), uint16_t(i)) << "record " << i;
        EXPECT_EQ(m.read8(uint16_t(at + 4)), i & 3);
    }
    if (set) {
        // The shift is new position minus old, modulo $10000: $04E8 - $0158 = $0390 going forward,
        // $00A8 - $0158 = $FF50 going back.
        EXPECT_EQ(read16(m, TRAIL_SHIFT), uint16_t(c.player_x - 0x0158));
        EXPECT_EQ(read16(m, TRAIL_SHIFT + 2), uint16_t(c.player_y - 0x00C8));
    }
}

// The three "Only" cases leave a single scroll byte non-zero, so a test that skips one of those
// bytes would miss the target. "BelowZero" has the view at -16 with the player at $0048, still $58
// apart.
INSTANTIATE_TEST_SUITE_P(
    Targets, CameraTarget,
    testing::Values(TargetCase{"NoTargetThoughPositionsGiven", 0x0000, 0x0000, 0x0400, 0x0400},
                    TargetCase{"OnlyScrollXSet", 0x0001, 0x0000, 0x0059, 0x0048},
                    TargetCase{"OnlyScrollYLowByteSet", 0x0000, 0x0008, 0x0058, 0x0050},
                    TargetCase{"OnlyScrollYHighByteSet", 0x0000, 0x0100, 0x0058, 0x0148},
                    TargetCase{"Further", 0x0490, 0x0148, 0x04E8, 0x0190},
                    TargetCase{"BackWrapping", 0x0050, 0x0000, 0x00A8, 0x0048},
                    TargetCase{"BelowZero", 0xFFF0, 0x0010, 0x0048, 0x0058}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST(TrailShift, OneRecordAndTheIndexWrapping) {
    // 31 must go on to 32, and 32 back to 0: the ring has 33 records, so wrapping at 32 would lose
    // the last.
    for (uint8_t index : {0, 17, 31, 32}) {
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x54EF, [&](GuestMachine& m) {
            fill_ram(m);
            fill_trail(m);
            m.write8(TRAIL_INDEX, index);
            // The shift is -16 in x and +$120 in y. At index 32, y goes from $00E8 to $0208, so
            // the carry out of the low byte has to reach the high one.
            write16(m, TRAIL_SHIFT, 0xFFF0), write16(m, TRAIL_SHIFT + 2, 0x0120);
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * index);
        EXPECT_EQ(read16(m, at), uint16_t(0x0158 - 16 * index - 0x10));
        EXPECT_EQ(read16(m, uint16_t(at + 2)), uint16_t(0x00C8 + index + 0x120));
        EXPECT_EQ(m.read8(uint16_t(at + 4)), index & 3);
        EXPECT_EQ(m.read8(TRAIL_INDEX), index == 32 ? 0 : index + 1);
        EXPECT_EQ(r.translated_call.regs.b, 0x12);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

}  // namespace
