// The tile animation under the main loop, frame by frame with the LCD on, in
// the first game's town with effect_map set to another group: each kind of
// routine over its period (toggle, cycles to $8800, $8840 and $8870, the
// sideways rotation, the downward shift, the seven-slot rotation, the second
// world map with flag $6D clear and set), the phase kept across a change of
// map, group $28's blocks 1, 0, 2, 1; both machines alike every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "effect_tiles.h"
#include "field/town_field.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The tiles the animation changes: $8800-$88BF and $8B30-$8B6F.
std::vector<uint8_t> animated_tiles(const std::vector<uint8_t>& vram) {
    std::vector<uint8_t> out;
    for (size_t i = 0x800; i < 0x8C0; ++i) out.push_back(vram[i]);
    for (size_t i = 0xB30; i < 0xB70; ++i) out.push_back(vram[i]);
    return out;
}

struct Town {
    TownField interpreted{GuestPath::Interpreted}, translated{GuestPath::Translated};
    TileAnimationModel model;
    uint8_t group = 0, map = 0, game = 0;
    bool patch_flag = false;

    void both(const std::function<void(GuestMachine&)>& step) { step(interpreted.m), step(translated.m); }
    void enter(uint8_t g, uint8_t n, uint8_t game_select = 0, bool flag = false) {
        group = g, map = n, game = game_select, patch_flag = flag;
        both([&](GuestMachine& m) {
            m.write8(EFFECT_MAP, g), m.write8(EFFECT_MAP + 1, n), m.write8(GAME_SELECT, game_select);
            m.write8(WORLD_PATCH_FLAG_CELL, flag ? WORLD_PATCH_FLAG_MASK : 0);
        });
        // a pattern in the animated tiles, so that every change shows
        both([](GuestMachine& m) {
            for (size_t i = 0x800; i < 0xB70; ++i) m.ctx().vram[i] = uint8_t(i * 5 + (i >> 4));
        });
        model.vram = vram_bank_0(translated.m);
        model.phase = translated.m.read8(TILE_ANIM_PHASE);
    }
    // One frame; the model follows each step of the timer. Returns "" when
    // the machines and the model agree.
    std::string frame() {
        const uint8_t before = translated.m.read8(TILE_ANIM_TIMER);
        interpreted.frame(PAD_NONE), translated.frame(PAD_NONE);
        const uint8_t t = translated.m.read8(TILE_ANIM_TIMER);
        if (t != before) model.frame(group, map, game, patch_flag, t);
        const std::vector<uint8_t> a = animated_tiles(vram_bank_0(interpreted.m));
        const std::vector<uint8_t> b = animated_tiles(vram_bank_0(translated.m));
        if (a != b) return "the machines' tiles differ";
        if (interpreted.m.read8(TILE_ANIM_PHASE) != translated.m.read8(TILE_ANIM_PHASE)) return "phases differ";
        if (t != interpreted.m.read8(TILE_ANIM_TIMER)) return "timers differ";
        const std::vector<uint8_t> want = animated_tiles(model.vram);
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i] != want[i]) {
                return "the tiles are not the model's at timer " + std::to_string(t) + ", byte " + std::to_string(i) +
                       ": $" + std::to_string(b[i]) + " for $" + std::to_string(want[i]);
            }
        }
        return "";
    }
};

struct KindCase {
    const char* name;
    uint8_t group, map, game;
    bool patch_flag;
    int frames;
};

class TileAnimationFrames : public testing::TestWithParam<KindCase> {};

TEST_P(TileAnimationFrames, OverThePeriod) {
    const KindCase& c = GetParam();
    Town town;
    town.enter(c.group, c.map, c.game, c.patch_flag);
    const std::vector<uint8_t> start = animated_tiles(town.model.vram);
    int changes = 0;
    std::vector<uint8_t> last = start;
    for (int frame = 1; frame <= c.frames; ++frame) {
        ASSERT_EQ(town.frame(), "") << "frame " << frame;
        const std::vector<uint8_t> now = animated_tiles(vram_bank_0(town.translated.m));
        changes += now != last;
        last = now;
    }
    EXPECT_GT(changes, 0) << "the tiles changed";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TileAnimationFrames,
    testing::Values(KindCase{"Toggle", 0x10, 0, 0, false, 130}, KindCase{"CycleTo8800", 0x14, 0, 0, false, 100},
                    KindCase{"ToggleAndCycleTo8840", 0x1A, 0, 0, false, 100},
                    KindCase{"SevenSlotsAndCycleTo8870", 0x2F, 0, 0, false, 100},
                    KindCase{"RotateRightFirstWorld", 0x00, 0, 0, false, 260},
                    KindCase{"ShiftDown", 0x23, 0, 0, false, 20}),
    [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// The second game's world map, its field not under the main loop (the town
// is the first game's): the routine called at the start of each frame, the
// frames run between, with event flag $6D clear (four tiles rotate) and set
// (two rotate, two blocks alternate).
class SecondWorldFrames : public testing::TestWithParam<bool> {};

TEST_P(SecondWorldFrames, OverThePeriod) {
    const bool flag = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        prepare_effects(m, 0x00, 0, 1, flag);
        m.idle_with_interrupts(0x00);
    });
    TileAnimationModel model{vram_bank_0(pair.translated)};
    for (int frame = 1; frame <= 140; ++frame) {
        ASSERT_EQ(pair.call(EFFECTS_BANK, TILE_ANIMATION).difference, "") << "frame " << frame;
        pair.both([](GuestMachine& m) { m.run_frames(1); });
        model.frame(0x00, 0, 1, flag, uint8_t(frame));
        ASSERT_EQ(animated_tiles(vram_bank_0(pair.translated)), animated_tiles(model.vram)) << "frame " << frame;
        ASSERT_EQ(vram_bank_0(pair.interpreted), vram_bank_0(pair.translated)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Flag6D, SecondWorldFrames, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "Set" : "Clear"); });

// Group $14 for 40 frames, then group $15: its first block is the entry after
// the phase $14 left.
TEST(TileAnimationFramesPhase, KeptAcrossAChangeOfMap) {
    Town town;
    town.enter(0x14, 0);
    for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(town.frame(), "") << "frame " << frame;
    const uint8_t phase = town.translated.m.read8(TILE_ANIM_PHASE);
    town.enter(0x15, 0);
    for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(town.frame(), "") << "frame " << frame;
    EXPECT_EQ(town.translated.m.read8(TILE_ANIM_PHASE), (phase + 1) % 3);
}

// Group $28 map 1: both tables step the phase, the tiles show 1, 0, 2, 1.
TEST(TileAnimationFramesPhase, Group28ShowsOneZeroTwoOne) {
    Town town;
    town.both([](GuestMachine& m) { m.write8(TILE_ANIM_TIMER, 0), m.write8(TILE_ANIM_PHASE, 0); });
    town.enter(0x28, 1);
    std::vector<int> shown;
    for (int frame = 0; frame < 140 && shown.size() < 4; ++frame) {
        const uint8_t before = town.translated.m.read8(TILE_ANIM_TIMER);
        town.interpreted.frame(PAD_NONE), town.translated.frame(PAD_NONE);
        const uint8_t t = town.translated.m.read8(TILE_ANIM_TIMER);
        ASSERT_EQ(animated_tiles(vram_bank_0(town.interpreted.m)), animated_tiles(vram_bank_0(town.translated.m)));
        if (t == before || (t & 0x1F)) continue;
        for (int entry = 0; entry < 3; ++entry) {
            const std::vector<uint8_t> block = block_bytes(frame_entry(0x41DF, entry));
            if (std::equal(block.begin(), block.end(), town.translated.m.ctx().vram + 0x800)) shown.push_back(entry);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 2, 1}));
}

}  // namespace
