// The field's tile animation (0A:4001) with the LCD on, on both paths: every
// map group's routine over a whole turn of the timer against a model of VRAM
// (toggles, three-step cycles, rotations, the downward shift, the seven-slot
// rotation, the world maps with event flag $6D clear and set); the guard; the
// phase carried across a change of map; group $28's phase moved by both effect
// tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "effect_tiles.h"
#include "field/field_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

std::string first_vram_difference(const std::vector<uint8_t>& want, const std::vector<uint8_t>& got) {
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != got[i]) {
            char text[64];
            std::snprintf(text, sizeof text, "$%04zX: want $%02X, got $%02X", 0x8000 + i, want[i], got[i]);
            return text;
        }
    }
    return "";
}

struct GroupCase {
    const char* name;
    uint8_t group, map, game;
    bool patch_flag;
};

class TileAnimationTurn : public testing::TestWithParam<GroupCase> {};

// 256 guarded frames from a cleared timer: VRAM after every frame as the model
// has it, the timer back at 0, the phase as the model's.
TEST_P(TileAnimationTurn, VramFollowsTheModel) {
    const GroupCase& c = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare_effects(m, c.group, c.map, c.game, c.patch_flag); });
    TileAnimationModel model{vram_bank_0(pair.translated)};
    for (int frame = 1; frame <= 256; ++frame) {
        const GuestCallPair r = pair.call(EFFECTS_BANK, TILE_ANIMATION);
        ASSERT_EQ(r.difference, "") << "frame " << frame;
        ASSERT_TRUE(r.translated.returned);
        model.frame(c.group, c.map, c.game, c.patch_flag, uint8_t(frame));
        ASSERT_EQ(first_vram_difference(model.vram, vram_bank_0(pair.translated)), "") << "frame " << frame;
    }
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_TIMER), 0);
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_PHASE), model.phase);
}

std::vector<GroupCase> group_cases() {
    std::vector<GroupCase> cases = {
        {"FirstWorld", 0x00, 0, 0, false},       {"FirstWorldFlagSet", 0x00, 0, 0, true},
        {"SecondWorldFlagClear", 0x00, 0, 1, false}, {"SecondWorldFlagSet", 0x00, 0, 1, true},
        {"Group34SecondGame", 0x34, 0, 1, false}, {"Group08Map1", 0x08, 1, 0, false},
        {"Group0BMap1", 0x0B, 1, 0, false},
        {"Group28Map1", 0x28, 1, 0, false},       {"Group28Map8", 0x28, 8, 0, false},
        {"Group2DMap6", 0x2D, 6, 0, false},
        {"Group2DMap7", 0x2D, 7, 0, false},       {"Group30Map4", 0x30, 4, 0, false},
        {"Group30Map5", 0x30, 5, 0, false},       {"Group32Map6", 0x32, 6, 0, false},
        {"Group32Map8", 0x32, 8, 0, false},       {"Group32Map1", 0x32, 1, 0, false},
        {"Group33Map1", 0x33, 1, 0, false},       {"Group33Map8", 0x33, 8, 0, false},
    };
    static char names[54][16];
    for (uint8_t g = 0x01; g < 0x36; ++g) {
        if (g == 0x34) continue;
        std::snprintf(names[g], sizeof names[g], "Group%02XMap0", g);
        cases.push_back({names[g], g, 0, 0, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Groups, TileAnimationTurn, testing::ValuesIn(group_cases()),
                         [](const testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

struct GuardCase {
    const char* name;
    uint16_t cell;
    uint8_t value;
    bool runs;
};

class TileAnimationGuard : public testing::TestWithParam<GuardCase> {};

// At timer 31 on group $14: a refused frame leaves the timer and VRAM; an
// allowed one reaches the grid and shows the list's entry 1.
TEST_P(TileAnimationGuard, TimerAndTilesStandOrRun) {
    const GuardCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, TILE_ANIMATION, [&](GuestMachine& m) {
        prepare_effects(m, 0x14, 0);
        m.write8(TILE_ANIM_TIMER, 31);
        m.write8(c.cell, c.value);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    TileAnimationModel model{vram_bank_0(m)};
    if (c.runs) model.frame(0x14, 0, 0, false, 32);
    EXPECT_EQ(m.read8(TILE_ANIM_TIMER), c.runs ? 32 : 31);
    EXPECT_EQ(m.read8(TILE_ANIM_PHASE), c.runs ? 1 : 0);
    if (!c.runs) {
        GuestMachine fresh(GuestPath::Translated);
        prepare_effects(fresh, 0x14, 0);
        EXPECT_EQ(first_vram_difference(vram_bank_0(fresh), vram_bank_0(m)), "");
    } else {
        const std::vector<uint8_t> block = block_bytes(frame_entry(0x4130, 1));
        EXPECT_EQ(std::vector<uint8_t>(m.ctx().vram + 0x800, m.ctx().vram + 0x800 + block.size()), block);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TileAnimationGuard,
    testing::Values(GuardCase{"Open", FIELD_STATUS, 0x00, true}, GuardCase{"MessageBit0", FIELD_STATUS, 0x01, true},
                    GuardCase{"MenuBit1", FIELD_STATUS, 0x02, false}, GuardCase{"Bit2", FIELD_STATUS, 0x04, false},
                    GuardCase{"Bit3", FIELD_STATUS, 0x08, false}, GuardCase{"FacilityBit4", FIELD_STATUS, 0x10, true},
                    GuardCase{"Bit5", FIELD_STATUS, 0x20, false}, GuardCase{"Bit6", FIELD_STATUS, 0x40, false},
                    GuardCase{"Bit7", FIELD_STATUS, 0x80, false}, GuardCase{"BothFreeBits", FIELD_STATUS, 0x11, true},
                    GuardCase{"Fade", FADE_STATE, 0x04, false}, GuardCase{"Transition", FIELD_TRANSITION, 1, false},
                    GuardCase{"MapEffectFlag", MAP_EFFECT_FLAG, 1, false}),
    [](const testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.name); });

// Half a period after the grid only T mod 32 = 16 toggles: from a timer
// just before another frame of the second half, the tiles stay as they are
// (a toggle there would write the block of T = 16).
class TileAnimationHalfPeriod : public testing::TestWithParam<std::pair<uint8_t, uint8_t>> {};

TEST_P(TileAnimationHalfPeriod, NoToggleOnOtherFrames) {
    const auto [group, t] = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, TILE_ANIMATION, [&](GuestMachine& m) {
        prepare_effects(m, group, 0);
        m.write8(TILE_ANIM_TIMER, uint8_t(t - 1));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine fresh(GuestPath::Translated);
    prepare_effects(fresh, group, 0);
    EXPECT_EQ(first_vram_difference(vram_bank_0(fresh), vram_bank_0(r.translated)), "");
    EXPECT_EQ(r.translated.read8(TILE_ANIM_PHASE), 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, TileAnimationHalfPeriod,
                         testing::Values(std::pair<uint8_t, uint8_t>{0x11, 17}, std::pair<uint8_t, uint8_t>{0x11, 18},
                                         std::pair<uint8_t, uint8_t>{0x11, 20}, std::pair<uint8_t, uint8_t>{0x11, 24},
                                         std::pair<uint8_t, uint8_t>{0x1A, 17}, std::pair<uint8_t, uint8_t>{0x1A, 18},
                                         std::pair<uint8_t, uint8_t>{0x1A, 20}, std::pair<uint8_t, uint8_t>{0x1A, 24},
                                         std::pair<uint8_t, uint8_t>{0x20, 17}, std::pair<uint8_t, uint8_t>{0x20, 18},
                                         std::pair<uint8_t, uint8_t>{0x20, 20}, std::pair<uint8_t, uint8_t>{0x20, 24}),
                         [](const testing::TestParamInfo<std::pair<uint8_t, uint8_t>>& i) {
                             char name[24];
                             std::snprintf(name, sizeof name, "Group%02XTimer%d", i.param.first, i.param.second);
                             return std::string(name);
                         });

// Refused frames shift the grid: three frames under map_effect_flag put the
// next block three frames later.
TEST(TileAnimationGuardShift, RefusedFramesDelayTheGrid) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare_effects(m, 0x14, 0);
        m.write8(TILE_ANIM_TIMER, 28);
    });
    for (int frame = 0; frame < 6; ++frame) {
        const bool refused = frame >= 1 && frame <= 3;
        pair.both([&](GuestMachine& m) { m.write8(MAP_EFFECT_FLAG, refused); });
        ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "");
    }
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_TIMER), 31) << "three of six frames counted";
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_PHASE), 0) << "no block yet";
    ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "");
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_PHASE), 1) << "the block on the seventh frame";
}

// A change of map keeps timer and phase: the next map's cycle goes on from
// the phase the last one left.
TEST(TileAnimationPhase, KeptAcrossAChangeOfMap) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare_effects(m, 0x14, 0);
        m.write8(TILE_ANIM_TIMER, 31);
    });
    ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "");
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_PHASE), 1);
    pair.both([](GuestMachine& m) {
        m.write8(EFFECT_MAP, 0x15);
        m.write8(TILE_ANIM_TIMER, 63);
    });
    ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "");
    EXPECT_EQ(pair.translated.read8(TILE_ANIM_PHASE), 2);
    const std::vector<uint8_t> block = block_bytes(frame_entry(0x4146, 2));
    EXPECT_EQ(std::vector<uint8_t>(pair.translated.ctx().vram + 0x800, pair.translated.ctx().vram + 0x800 + 64),
              block);
}

// Group $28 on map 1: both effect tables step the phase on the grid, so the
// tiles show entries 1, 0, 2, 1 of their list.
TEST(TileAnimationPhase, Group28MovesTwiceAGrid) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare_effects(m, 0x28, 1); });
    std::vector<int> shown;
    for (int frame = 1; frame <= 128; ++frame) {
        ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "");
        pair.both([](GuestMachine& m) { m.write8(OAM_USED, 0); });
        ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
        if (frame % 32) continue;
        for (int entry = 0; entry < 3; ++entry) {
            const std::vector<uint8_t> block = block_bytes(frame_entry(0x41DF, entry));
            if (std::equal(block.begin(), block.end(), pair.translated.ctx().vram + 0x800)) shown.push_back(entry);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 2, 1}));
}

}  // namespace
