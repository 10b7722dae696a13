// The world maps' effect sprites (0A:4847, 0A:48E4 through 0A:42F1) on both
// paths: the first game's set-up (tiles into the next free slot, the slot
// counter, its colours on colour only), its place in the scroll's span, its
// frames to the end; the second game's random start, its places, the switch
// off and on, the frames without a sprite between animations; the slot
// helpers 49AD and 49C0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "built_content.h"
#include "effect_tiles.h"
#include "guest_code.h"
#include "field/field_support.h"
#include "field/objects/field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint8_t FIRST_WORLD = 0x4B, SECOND_WORLD = 0x4C;

struct Params {
    int x, y;
    uint8_t metasprite, frame, tile, palette;
    bool operator==(const Params&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Params& p) {
    return os << std::hex << "{x $" << p.x << " y $" << p.y << " metasprite $" << int(p.metasprite) << " frame $"
              << int(p.frame) << " tile $" << int(p.tile) << " palette " << int(p.palette) << "}";
}
Params params(GuestMachine& m) {
    const std::vector<uint8_t> p = m.read(SPRITE_PARAMS, 8);
    return {p[0] | p[1] << 8, p[2] | p[3] << 8, p[4], p[5], p[6], p[7]};
}

void world(GuestMachine& m, uint8_t game, int scroll_x, int scroll_y) {
    prepare_effects(m, 0x00, 0, game);
    write16(m, SCROLL_X, uint16_t(scroll_x)), write16(m, SCROLL_Y, uint16_t(scroll_y));
    m.write8(SPRITE_TILE_SLOT, 5), m.write8(OBJ_PALETTE_SLOT, 3), m.write8(SPECIAL_SPRITE_SLOT, 1);
}

TEST(FirstWorldEffect, IdleDrawsAndLoadsNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, EFFECT_SPRITES, [](GuestMachine& m) {
        world(m, 0, 0x0812, 0x0123);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine fresh(GuestPath::Translated);
    world(fresh, 0, 0x0812, 0x0123);
    EXPECT_EQ(vram_bank_0(r.translated), vram_bank_0(fresh));
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
    EXPECT_EQ(r.translated.read8(SPRITE_TILE_SLOT), 5);
}

class FirstWorldEffectStart : public testing::TestWithParam<uint32_t> {};

// The first frame after the script's 1: the tiles unpacked into slot 5, the
// slot counter one on, the record running animation 1, the colours into OBJ
// palette 3 on colour, and the figure already placed in the scroll's span.
TEST_P(FirstWorldEffectStart, SetUpAndDrawnAtOnce) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions o;
    o.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        EFFECTS_BANK, EFFECT_SPRITES,
        [](GuestMachine& m) {
            world(m, 0, 0x0812, 0x0123);
            m.write8(EFFECT_STATE, 1);
            m.write(EFFECT_ANIM_RECORD, std::vector<uint8_t>{0x00, 0x05, 0x05, 0x05, 0x1E, 0x00});
        },
        o);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const std::vector<uint8_t> tiles = built_content("field/world_effect.2bpp");
    ASSERT_EQ(tiles.size(), 256u);
    EXPECT_EQ(std::vector<uint8_t>(m.ctx().vram + 5 * 0x80, m.ctx().vram + 5 * 0x80 + 256), tiles);
    GuestMachine fresh(GuestPath::Translated, o);
    world(fresh, 0, 0x0812, 0x0123);
    EXPECT_EQ(m.ctx().vram[5 * 0x80 + 256], fresh.ctx().vram[5 * 0x80 + 256]) << "the byte after the tiles kept";
    EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 5);
    EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), 6);
    EXPECT_EQ(m.read8(EFFECT_STATE), 2);
    const std::vector<uint8_t> record = m.read(EFFECT_ANIM_RECORD, 6);
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 3), (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(record[3], 1) << "a timer of 0 goes straight to entry 1";
    EXPECT_EQ(params(m), (Params{0x0C18, 0x0328, FIRST_WORLD, record[4], 5 * 8, 3}));
    const std::vector<uint8_t> palettes = m.read(OBJ_PALETTES + 3 * 8, 16);
    std::vector<uint8_t> want;
    for (uint16_t i = 0; i < 16; ++i) want.push_back(rom_byte(0x4F, uint16_t(0x60E4 + i)));
    EXPECT_EQ(m.read8(OBJ_PALETTES + 5 * 8), 0) << "palette 5 untouched";
    if (colour) {
        EXPECT_EQ(palettes, want);
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    } else {
        EXPECT_EQ(palettes, std::vector<uint8_t>(16, 0));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, FirstWorldEffectStart, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) {
                             return std::string(i.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

// The span is the scroll's bits 11-15 in both coordinates.
TEST(FirstWorldEffectStart, HighScrollBitsGiveTheSpan) {
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, EFFECT_SPRITES, [](GuestMachine& m) {
        world(m, 0, 0xF812, 0xFD23);
        m.write8(EFFECT_STATE, 1);
        m.write(EFFECT_ANIM_RECORD, std::vector<uint8_t>{0x00, 0x05, 0x05, 0x05, 0x1E, 0x00});
    });
    ASSERT_EQ(r.difference, "");
    const Params p = params(r.translated);
    EXPECT_EQ(p.x, 0xFC18);
    EXPECT_EQ(p.y, 0xFB28);
}

// From the start to the end: the frames of animation 1 in order, each frame's
// pieces in oam_buffer, the last one drawn in the frame that ends it, then
// nothing; a second start takes the next tile slot.
TEST(FirstWorldEffect, RunsToItsEnd) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        world(m, 0, 0x03A0, 0x02A0);
        m.write8(EFFECT_STATE, 1);
    });
    std::vector<int> frames;
    int calls = 0;
    while (calls < 600) {
        pair.both([](GuestMachine& m) { m.write8(OAM_USED, 0); });
        ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "") << "call " << calls;
        ++calls;
        GuestMachine& m = pair.translated;
        const Params p = params(m);
        ASSERT_EQ(oam_entries(m, 0, m.read8(OAM_USED)),
                  composed(FIRST_WORLD, p.frame, 0x0418 - 0x03A0 + 8, 0x0328 - 0x02A0 + 16, 5 * 8, 3, 0, false))
            << "call " << calls;
        if (frames.empty() || frames.back() != p.frame) frames.push_back(p.frame);
        if (m.read8(EFFECT_STATE) == 0) break;
    }
    EXPECT_EQ(frames, (std::vector<int>{0x1F, 0x1E, 0x1F, 0x1E, 0x1F, 0x1E, 0x00, 0x1E, 0x01, 0x1E, 0x02, 0x1E,
                                        0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x1F, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                        0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14}));
    EXPECT_EQ(pair.translated.read8(EFFECT_ANIM_RECORD), 0);
    pair.both([](GuestMachine& m) { m.write8(OAM_USED, 0); });
    ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
    EXPECT_EQ(pair.translated.read8(OAM_USED), 0) << "idle again";
    pair.both([](GuestMachine& m) { m.write8(EFFECT_STATE, 1); });
    ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
    EXPECT_EQ(pair.translated.read8(SPECIAL_SPRITE_SLOT), 6) << "a repeated start takes another slot";
    EXPECT_EQ(pair.translated.read8(SPRITE_TILE_SLOT), 7);
}

TEST(FirstWorldEffect, NothingWhenTheBufferIsFull) {
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, EFFECT_SPRITES, [](GuestMachine& m) {
        world(m, 0, 0x03A0, 0x02A0);
        m.write8(EFFECT_STATE, 2);
        m.write(EFFECT_ANIM_RECORD, std::vector<uint8_t>{1, 0, 1, 8, 0x02, 0});
        m.write8(OAM_USED, 39);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 39);
    EXPECT_EQ(r.translated.read8(EFFECT_ANIM_RECORD + 3), 9) << "the animation still advances";
}

// The second game's start from the random byte r: animation 7 + bit 0, x
// index from bits 1-5, y index from bits 6-7; nothing drawn in that frame,
// the next one at the place.
struct StartCase {
    uint8_t random, animation, x_index, y_index;
    int x, y;
    uint8_t first_frame;
};

class SecondWorldEffectStart : public testing::TestWithParam<StartCase> {};

TEST_P(SecondWorldEffectStart, RandomAnimationAndPlace) {
    const StartCase& c = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        world(m, 1, 0x0D00, 0x0300);
        m.write8(WORLD_EFFECT_ENABLE, 1);
        m.on_reaching(EFFECTS_BANK, label_address("func_0a_48e4.random_drawn"),
                      [&](GuestMachine& mm) { mm.set_a(c.random); });
    });
    ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read(EFFECT_ANIM_RECORD, 4), (std::vector<uint8_t>{1, 0, c.animation, 0}));
    EXPECT_EQ(m.read8(EFFECT_STATE), c.x_index);
    EXPECT_EQ(m.read8(EFFECT_Y_INDEX), c.y_index);
    EXPECT_EQ(m.read8(OAM_USED), 0);
    ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
    const Params p = params(m);
    EXPECT_EQ(p, (Params{c.x, c.y, SECOND_WORLD, m.read8(EFFECT_ANIM_RECORD + 4), 0x20, 4}));
    EXPECT_EQ(p.frame, c.first_frame);
    EXPECT_EQ(oam_entries(m, 0, m.read8(OAM_USED)),
              composed(SECOND_WORLD, c.first_frame, c.x - 0x0D00 + 8, c.y - 0x0300 + 16, 0x20, 4, 0, false));
}

INSTANTIATE_TEST_SUITE_P(Bytes, SecondWorldEffectStart,
                         testing::Values(StartCase{0xC5, 8, 2, 3, 0x0D80, 0x037C, 0x10},
                                         StartCase{0x7A, 7, 29, 1, 0x0DBC, 0x0384, 0x00},
                                         StartCase{0x00, 7, 0, 0, 0x0D88, 0x0388, 0x00}),
                         [](const testing::TestParamInfo<StartCase>& i) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Random%02X", i.param.random);
                             return std::string(name);
                         });

// The tables as a machine reads them (the image it runs).
TEST(SecondWorldEffect, PlaceTables) {
    GuestMachine m(GuestPath::Interpreted);
    const auto word = [&](uint16_t at) {
        return rom_byte(m, EFFECTS_BANK, at) | rom_byte(m, EFFECTS_BANK, uint16_t(at + 1)) << 8;
    };
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(word(uint16_t(0x4965 + 2 * i)), i < 16 ? 0x0D88 - 4 * i : 0x0D88 + 4 * (i - 16)) << "x " << i;
    }
    const int ys[] = {0x0388, 0x0384, 0x0380, 0x037C};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(word(uint16_t(0x49A5 + 2 * i)), ys[i]) << "y " << i;
}

// Off in the middle of an animation: hidden at once, the record kept; on
// again: the same entry goes on. Between two animations two frames show
// nothing.
TEST(SecondWorldEffect, SwitchOffAndOnAndTheGaps) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        world(m, 1, 0x0D00, 0x0300);
        m.write8(WORLD_EFFECT_ENABLE, 1);
        m.write8(EFFECT_STATE, 5), m.write8(EFFECT_Y_INDEX, 1);
        m.write(EFFECT_ANIM_RECORD, std::vector<uint8_t>{1, 0, 7, 3, 0x01, 2});
    });
    auto frame = [&](uint8_t enable) {
        pair.both([&](GuestMachine& m) { m.write8(WORLD_EFFECT_ENABLE, enable), m.write8(OAM_USED, 0); });
        EXPECT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
        return pair.translated.read8(OAM_USED);
    };
    EXPECT_GT(frame(1), 0);
    const std::vector<uint8_t> before = pair.translated.read(EFFECT_ANIM_RECORD, 6);
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(pair.translated.read(EFFECT_ANIM_RECORD, 6), before) << "kept while off";
    EXPECT_GT(frame(1), 0);
    EXPECT_EQ(params(pair.translated).x, 0x0D88 - 4 * 5);
    EXPECT_EQ(params(pair.translated).y, 0x0384);
    // to the end: the frame that ends it and the one that starts the next draw nothing
    int last = -1, calls = 0;
    while (pair.translated.read8(EFFECT_ANIM_RECORD) != 0 && calls++ < 100) last = frame(1);
    EXPECT_EQ(last, 0) << "the frame that ends it";
    EXPECT_EQ(frame(1), 0) << "the frame that starts the next";
    EXPECT_EQ(pair.translated.read8(EFFECT_ANIM_RECORD), 1);
    EXPECT_GT(frame(1), 0);
}

TEST(EffectSlots, TileSlotAndPaletteAddresses) {
    for (uint8_t slot : {0, 1, 5, 8, 15}) {
        GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x49AD, [&](GuestMachine& m) {
            m.write8(SPRITE_TILE_SLOT, slot);
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), 0x8000 + slot * 0x80) << int(slot);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
    for (uint8_t slot = 0; slot < 8; ++slot) {
        GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x49C0, [&](GuestMachine& m) {
            m.write8(OBJ_PALETTE_SLOT, slot);
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), 0xC7B8 + 8 * slot) << int(slot);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

}  // namespace
