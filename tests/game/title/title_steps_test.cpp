// Title routines called alone on both paths: the frame hook, which while a
// fade-in runs lets only title state 7 and step 1 of title state 2 go on to
// their handlers; and the cards' blank screen, whose palette goes up with
// the other seven in the next VBlank.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/text/message_tables.h"

namespace {

using namespace quillfire_test;

constexpr uint8_t BANK = 0x06;
constexpr uint16_t FRAME_HOOK = 0x40B9;
constexpr uint16_t TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9, DELAY_COUNTER = 0xC8AB, MAIN_TITLE_WAIT = 0xC8AE;
constexpr uint16_t FADE_STATE = 0xC834, CGB_FLAG = 0xC7FE, OAM_USED = 0xFFC3, JOY_PRESSED = 0xC82A;
constexpr uint16_t FIGURE_A_FRAMES = 0xC0D9;  // frames left of the opening scene's first figure entry
constexpr uint8_t FADE_IN = 0xFC;
constexpr uint16_t CARD_BLANK = 0x4186, CARD_PALETTE = 0x78E8, PALETTE_UPLOAD = 0x0C66;
constexpr uint16_t LCDC = 0xFF40, BCPS = 0xFF68, BCPD = 0xFF69, BG_PALETTES = 0xC778;

// A handler that runs changes `watched`: the notice's delay counter, the
// sprites of the colour emblem that title state 2 composes before its step,
// or the opening scene's figure frames.
struct HookCase {
    const char* name;
    uint8_t state, step, fade;
    uint16_t watched;
    uint8_t before;
    bool runs;
};

class TitleFrameHook : public testing::TestWithParam<HookCase> {};

TEST_P(TitleFrameHook, RunsTheStateOnlyWhenItMayRunDuringTheFade) {
    const HookCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FRAME_HOOK, [&](GuestMachine& m) {
        m.write8(TITLE_STATE, k.state), m.write8(TITLE_STEP, k.step);
        m.write8(FADE_STATE, k.fade);
        m.write8(CGB_FLAG, 1);
        m.write8(OAM_USED, 0);
        m.write8(JOY_PRESSED, 0);
        m.write8(k.watched, k.before);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(k.watched) != k.before, k.runs);
    EXPECT_EQ(m.read8(TITLE_STATE), k.state);
    if (!k.runs) {
        EXPECT_EQ(m.read8(MAIN_TITLE_WAIT), 0) << "no step ran";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, TitleFrameHook,
    testing::Values(HookCase{"NoticeOnceTheFadeHasEnded", 0, 0, 0x00, DELAY_COUNTER, 5, true},
                    HookCase{"NoticeWaitsForTheFadeIn", 0, 0, FADE_IN, DELAY_COUNTER, 5, false},
                    HookCase{"MainTitleFadeInStepRunsDuringIt", 2, 1, FADE_IN, OAM_USED, 0, true},
                    HookCase{"MainTitleFirstStepWaits", 2, 0, FADE_IN, OAM_USED, 0, false},
                    HookCase{"MainTitleWaitStepWaits", 2, 2, FADE_IN, OAM_USED, 0, false},
                    HookCase{"OpeningSceneRunsDuringTheFadeIn", 7, 4, FADE_IN, FIGURE_A_FRAMES, 3, true}),
    [](const testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// Step 3 of the opening screens on colour hardware: the card palette in BG
// palette 0 and all eight palettes marked for the upload.
TEST(TitleCardBlank, LoadsTheCardPaletteAndAllEightGoUp) {
    GuestOptions colour;
    colour.model = GB_MODEL_CGB;
    GuestMachinePair pair(colour);
    std::vector<uint8_t> palettes(64);
    for (int i = 0; i < 64; ++i) palettes[i] = uint8_t(0x40 + i);
    pair.both([&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        m.write8(CGB_FLAG, 1);
        m.write(BG_PALETTES, palettes);
    });
    GuestCallPair c = pair.call(BANK, CARD_BLANK);
    ASSERT_EQ(c.difference, "");
    ASSERT_TRUE(c.translated.returned);
    EXPECT_EQ(pair.translated.read8(TITLE_STEP), 1) << "on to the next step";
    c = pair.call(0x00, PALETTE_UPLOAD);
    ASSERT_EQ(c.difference, "");
    ASSERT_TRUE(c.translated.returned);
    for (int i = 0; i < 8; ++i) palettes[i] = rom_byte(BANK, uint16_t(CARD_PALETTE + i));
    GuestMachine& m = pair.translated;
    for (int i = 0; i < 64; ++i) {
        m.write8(BCPS, uint8_t(i));
        EXPECT_EQ(m.read8(BCPD), palettes[i]) << "colour memory byte " << i;
    }
}

}  // namespace
