// Paid palette effect (facility 7): visits run frame by frame with the
// facility-frame fixture on both paths: the windows and the opening's
// pop-up and clipping steps; the price against the whole gold amount; the
// fade on colour hardware frame by frame (the levels from any leftover
// menu_step, each written colour against the stored one, BG palette 0 and
// the RAM palettes untouched, the colours exactly back at the end); the
// payment and message without the fade elsewhere; the declines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "facilities/facility_visit.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t EFFECT = 7;
constexpr MessagePlace MESSAGES = {0x040B, 0x23, 1, 0x0B};
constexpr int DECLINED = 0, SHORT_OF_GOLD = 1, SHOW = 2;
constexpr uint16_t BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8, POPUP_TIMER = 0xC9DE;
constexpr uint16_t BCPS = 0xFF68, BG_SAVE_BUFFER = 0xC100, ATTR_SAVE_BUFFER = 0xC180;

// The scene's colours: every one different, with bit 15 set in some and
// components from 0 to 31.
uint16_t scene_colour(int i) { return uint16_t((i * 0x2F1B + 0x0421 * (i % 7)) ^ (i % 3 ? 0 : 0x8000)); }

// A colour with `level` taken off each component (0 at least), bit 15 kept.
uint16_t faded(uint16_t colour, int level) {
    uint16_t out = colour & 0x8000;
    for (int shift : {0, 5, 10}) {
        const int c = (colour >> shift) & 31;
        out |= uint16_t((c > level ? c - level : 0) << shift);
    }
    return out;
}

using Palettes = std::array<uint16_t, 64>;  // the 32 BG colours, then the 32 OBJ colours

class EffectVisit : public FacilityVisit {
  public:
    explicit EffectVisit(uint32_t model) : FacilityVisit(model, EFFECT, MESSAGES) {
        f.both([](GuestMachine& m) {
            for (int i = 0; i < 64; ++i) write16(m, uint16_t(BG_PALETTES + 2 * i), scene_colour(i));
            // the hardware holds what was last uploaded: the scene's colours
            if (gb_is_cgb(&m.ctx())) {
                for (int i = 0; i < 32; ++i) {
                    m.ctx().ppu->bg_palette_ram[i] = scene_colour(i);
                    m.ctx().ppu->obj_palette_ram[i] = scene_colour(32 + i);
                }
            }
        });
    }
    static Palettes hardware(GuestMachine& m) {
        Palettes p{};
        for (int i = 0; i < 32; ++i) {
            p[i] = m.ctx().ppu->bg_palette_ram[i];
            p[32 + i] = m.ctx().ppu->obj_palette_ram[i];
        }
        return p;
    }
    // The hardware colours on both machines, which must agree.
    Palettes hardware() {
        const Palettes p = hardware(f.pair.translated);
        EXPECT_EQ(hardware(f.pair.interpreted), p) << "the paths' palettes";
        return p;
    }
    static Palettes scene_at(int level) {
        Palettes p{};
        for (int i = 0; i < 64; ++i) p[i] = i < 4 ? scene_colour(i) : faded(scene_colour(i), level);
        return p;
    }
    void expect_ram_palettes_kept() {
        for (int i = 0; i < 64; ++i) {
            EXPECT_EQ(read16(m(), uint16_t(BG_PALETTES + 2 * i)), scene_colour(i)) << "RAM colour " << i;
        }
    }
    // Open, then A on the first entry: the frame after it pays.
    void pay() {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_EQ(read(MENU_STATE), 2);
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(MENU_CURSOR), 0x80);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // Frames of one fade direction until menu_substate moves on: the level
    // after each.
    std::vector<int> fade_levels(int limit = 12) {
        std::vector<int> levels;
        const uint8_t substate = read(MENU_SUBSTATE);
        for (int i = 0; i < limit && read(MENU_SUBSTATE) == substate; ++i) {
            EXPECT_NO_FATAL_FAILURE(frame());
            levels.push_back(read(MENU_STEP));
            EXPECT_EQ(hardware(), scene_at(levels.back())) << "the colours at level " << levels.back();
        }
        return levels;
    }
};

class PaletteEffect : public testing::TestWithParam<uint32_t> {};

// The opening: the window area saved, sprite clipping by the BG tiles, the
// pop-up rectangle put back when it shows; then the gold and choice windows.
TEST_P(PaletteEffect, OpensItsWindows) {
    EffectVisit v(GetParam());
    v.f.set_gold(1234);
    v.f.set(POPUP_TIMER, 0xB5);
    // the pop-up's saved rectangle (20 x 6 cells, after its map address), in
    // the other map
    v.f.both([](GuestMachine& m) {
        m.write(BG_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(BG_SAVE_BUFFER + 2, 120, 0x33);
        m.write(ATTR_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(ATTR_SAVE_BUFFER + 2, 120, 0x05);
    });
    v.f.both([](GuestMachine& m) { m.fill(LABEL_TILES, 32, 0); });
    v.f.open(EFFECT, MESSAGES.base);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    EXPECT_EQ(v.read(POPUP_TIMER), 0);
    EXPECT_EQ(v.read(MENU_STATE), 1);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 20; ++column) {
            const uint16_t cell = uint16_t(0x9C00 + 32 * row + column);
            EXPECT_EQ(vram_byte(v.m(), cell), 0x33) << "the pop-up put back";
            if (v.f.colour()) {
                EXPECT_EQ(vram_byte(v.m(), cell, 1), 0x05);
            }
        }
    }
    EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), v.f.field_area_tiles());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    v.expect_choice_window();
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW + 0x20, 8, 1), (Bytes{0x68, 0x50, BLANK, 0x71, 0x72, 0x73, 0x74, 0x69}));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
    EXPECT_EQ(v.read(MENU_CURSOR), 1) << "up from the first entry wraps";
    EXPECT_EQ(v.cursor_marks(), (Bytes{BLANK, CURSOR}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), 0) << "down from the second entry wraps";
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK}));
    for (uint8_t key : {SELECT, RIGHT, LEFT, UP, DOWN}) {
        ASSERT_NO_FATAL_FAILURE(v.frame(key));
        EXPECT_EQ(v.read(MENU_STATE), 2) << "newly pressed " << int(key) << " does nothing";
        EXPECT_EQ(v.read(MENU_CURSOR), 0) << int(key);
    }
}

// A pop-up timer below $B5 leaves the screen alone and is cleared as well.
TEST_P(PaletteEffect, APopupNotShowingIsLeftAlone) {
    EffectVisit v(GetParam());
    v.f.set(POPUP_TIMER, 0xB4);
    v.f.set(SPRITE_CLIP_MODE, 0);
    v.f.both([](GuestMachine& m) { m.write(BG_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(BG_SAVE_BUFFER + 2, 120, 0x33); });
    v.f.open(EFFECT, MESSAGES.base);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(POPUP_TIMER), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    EXPECT_EQ(vram_byte(v.m(), 0x9C00), field_tile(0x9C00));
    EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), v.f.field_area_tiles());
}

// The whole effect from level 0 on colour hardware: paid, seven frames down
// to black, the message in the dark, seven frames back, then the close.
TEST(PaletteEffectColour, FadesOutAndBack) {
    EffectVisit v(GB_MODEL_CGB);
    v.f.set_gold(20);
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.pay());
    EXPECT_EQ(v.gold(), 0u);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW + 0x20, 8, 1), (Bytes{0x68, 0x50, BLANK, BLANK, BLANK, BLANK, 0x70, 0x69}))
        << "the gold window shows what is left";
    EXPECT_EQ(v.hardware(), EffectVisit::scene_at(0));

    EXPECT_EQ(v.fade_levels(), (std::vector<int>{5, 10, 15, 20, 25, 30, 31}));
    v.expect_field_picture("every call of state 3 restores the area");
    for (int i = 4; i < 64; ++i) EXPECT_EQ(v.hardware()[i] & 0x7FFF, 0) << "black at 31: colour " << i;
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SHOW);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 3);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 31) << "the lightening waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    EXPECT_EQ(v.fade_levels(), (std::vector<int>{26, 21, 16, 11, 6, 1, 0}));
    EXPECT_EQ(v.hardware(), EffectVisit::scene_at(0)) << "the scene's colours again";
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_TRUE(v.f.visiting());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4) << "kept";
    EXPECT_EQ(v.read(MENU_STEP), 0);
    v.expect_ram_palettes_kept();
    EXPECT_EQ(v.messages, std::vector<int>{SHOW});

    // the entry starts in the interpreter; everything after it is translated
    expect_rom_fallback_sites(v.m().ctx(), std::vector<std::string>{"1E:492F"});
}

// Single colours: a component of 3 at level 5 is 0; white at level 26 is
// (5, 5, 5); bit 15 stays.
TEST(PaletteEffectColour, FadedColours) {
    EffectVisit v(GB_MODEL_CGB);
    v.f.set_gold(20);
    v.f.set(MENU_STEP, 21);  // the first step is level 26
    v.f.both([](GuestMachine& m) {
        write16(m, BG_PALETTES + 8, 0x7FFF);
        write16(m, BG_PALETTES + 10, 0x8C63);  // bit 15, components 3
        write16(m, OBJ_PALETTES + 62, 0xFFFF);
    });
    ASSERT_NO_FATAL_FAILURE(v.pay());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.read(MENU_STEP), 26);
    EXPECT_EQ(v.f.pair.translated.ctx().ppu->bg_palette_ram[4], 0x14A5);
    EXPECT_EQ(v.f.pair.translated.ctx().ppu->bg_palette_ram[5], 0x8000);
    EXPECT_EQ(v.f.pair.translated.ctx().ppu->obj_palette_ram[31], 0x94A5);
    EXPECT_EQ(v.f.pair.interpreted.ctx().ppu->obj_palette_ram[31], 0x94A5);

    EffectVisit w(GB_MODEL_CGB);
    w.f.set_gold(20);
    w.f.both([](GuestMachine& m) { write16(m, BG_PALETTES + 8, 0x0C63 | 0x0018); });  // red 27, green 3, blue 3
    ASSERT_NO_FATAL_FAILURE(w.pay());
    ASSERT_NO_FATAL_FAILURE(w.frame());
    ASSERT_EQ(w.read(MENU_STEP), 5);
    EXPECT_EQ(w.f.pair.translated.ctx().ppu->bg_palette_ram[4], 27 - 5);
}

// The darkening starts from whatever level menu_step holds (an 8-bit sum).
struct Leftover {
    int step;
    std::vector<int> levels;
};
class FadeLeftover : public testing::TestWithParam<Leftover> {};
TEST_P(FadeLeftover, Darkens) {
    EffectVisit v(GB_MODEL_CGB);
    v.f.set_gold(100);
    v.f.set(MENU_STEP, uint8_t(GetParam().step));
    ASSERT_NO_FATAL_FAILURE(v.pay());
    EXPECT_EQ(v.fade_levels(), GetParam().levels);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.gold(), 80u);
}
const Leftover LEFTOVERS[] = {
    {0, {5, 10, 15, 20, 25, 30, 31}}, {10, {15, 20, 25, 30, 31}}, {26, {31}}, {250, {31}},
    {251, {0, 5, 10, 15, 20, 25, 30, 31}}, {252, {1, 6, 11, 16, 21, 26, 31}}, {255, {4, 9, 14, 19, 24, 29, 31}}};

// The price against the whole amount: 20 and 256 pay, 19 does not.
struct Price {
    uint32_t gold;
    bool pays;
};
class EffectPrice : public testing::TestWithParam<std::tuple<uint32_t, Price>> {};
TEST_P(EffectPrice, PaysOrNot) {
    const auto& [model, price] = GetParam();
    EffectVisit v(model);
    v.f.set_gold(price.gold);
    ASSERT_NO_FATAL_FAILURE(v.pay());
    if (price.pays) {
        EXPECT_EQ(v.gold(), price.gold - 20);
        EXPECT_EQ(v.read(MENU_STATE), v.f.colour() ? 3 : 4);
    } else {
        EXPECT_EQ(v.gold(), price.gold);
        EXPECT_EQ(v.last_message(), SHORT_OF_GOLD);
        EXPECT_EQ(v.read(MENU_STATE), 4);
        EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        ASSERT_NO_FATAL_FAILURE(v.frame());
        v.expect_closed();
    }
}
const Price PRICES[] = {{20, true}, {19, false}, {256, true}, {0x010000, true}};

// Without colour hardware (the monochrome model, also with sgb_flag set, and
// a colour machine that the game runs as monochrome): paid, message 2 at once
// and no colour write.
struct Plain {
    const char* name;
    uint32_t model;
    uint8_t sgb;
};
class PlainHardware : public testing::TestWithParam<Plain> {};
TEST_P(PlainHardware, PaysAndShowsTheMessageWithoutFading) {
    EffectVisit v(GetParam().model);
    v.f.set(SGB_FLAG, GetParam().sgb);
    v.f.set(CGB_FLAG, 0);
    v.f.set_gold(20);
    const Palettes before = v.hardware();
    ASSERT_NO_FATAL_FAILURE(v.pay());
    EXPECT_EQ(v.gold(), 0u);
    EXPECT_EQ(v.last_message(), SHOW);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.hardware(), before);
    EXPECT_EQ(v.read(BCPS), v.f.pair.interpreted.read8(BCPS));
}
const Plain PLAIN[] = {
    {"Monochrome", GB_MODEL_DMG, 0}, {"MonochromeWithSgbFlag", GB_MODEL_DMG, 1}, {"ColourRunAsMonochrome", GB_MODEL_CGB, 0}};

// B or Start declines at once without a sound; A on the second entry with
// the confirm sound; B or Start wins over A. One visit opens at a scroll far
// from the others'.
struct Decline {
    const char* name;
    uint8_t pressed;
    bool down_first;
    bool far_scroll = false;
};
class EffectDecline : public testing::TestWithParam<std::tuple<uint32_t, Decline>> {};
TEST_P(EffectDecline, Declines) {
    const auto& [model, decline] = GetParam();
    EffectVisit v(model);
    v.f.set_gold(100);
    v.f.set(MENU_STEP, 9);
    ASSERT_NO_FATAL_FAILURE(v.open(1, decline.far_scroll ? FAR_SCROLL : DEFAULT_SCROLL));
    if (decline.down_first) {
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    }
    ASSERT_NO_FATAL_FAILURE(v.frame(decline.pressed));
    EXPECT_EQ(v.f.frames().back().sfx, decline.pressed == A ? SFX_CONFIRM : NO_SOUND);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    v.expect_field_picture("the windows go with the message");
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.gold(), 100u);
    EXPECT_EQ(v.read(MENU_STEP), 9) << "left alone";
}
const Decline DECLINES[] = {
    {"B", B, false}, {"Start", START, false}, {"AWithB", A | B, false}, {"AWithStart", A | START, false},
    {"AOnTheSecondEntry", A, true}, {"BAtAFarScroll", B, false, true}};

const auto MODELS = testing::Values(GB_MODEL_CGB, GB_MODEL_DMG);
INSTANTIATE_TEST_SUITE_P(Models, PaletteEffect, MODELS,
                         [](const testing::TestParamInfo<uint32_t>& i) { return model_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Levels, FadeLeftover, testing::ValuesIn(LEFTOVERS),
                         [](const testing::TestParamInfo<Leftover>& i) { return "From" + std::to_string(i.param.step); });
INSTANTIATE_TEST_SUITE_P(Models, EffectPrice, testing::Combine(MODELS, testing::ValuesIn(PRICES)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, Price>>& i) {
                             return model_name(std::get<0>(i.param)) + "Gold" +
                                    std::to_string(std::get<1>(i.param).gold);
                         });
INSTANTIATE_TEST_SUITE_P(Hardware, PlainHardware, testing::ValuesIn(PLAIN),
                         [](const testing::TestParamInfo<Plain>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Models, EffectDecline, testing::Combine(MODELS, testing::ValuesIn(DECLINES)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, Decline>>& i) {
                             return model_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });

}  // namespace
