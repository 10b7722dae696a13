// The picture screen (state 7): the sheet of all 256 tiles drawn from the tile
// data VRAM holds, frame by frame on both models and both paths, and its
// hook's way back to the saved state record.
#include <gtest/gtest.h>

#include <string>

#include "message_list_screen.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::screens;

// Checks the picture screen on a pair of machines, one translated and one interpreted, against
// values worked out here. fill_tiles gives VRAM known patterns, enter() switches to the state and
// waits for the LCD, and sheet_colour predicts the pixels from the same patterns. The button tests
// then look at when the state is left. The last two tests run no frames: one calls the hook at
// HOOK directly, the other reads the map at SHEET out of bank 8.
constexpr uint16_t HOOK = 0x49FF, SHEET = 0x4A20;

// A tile pattern that tells every tile and row apart.
uint8_t pattern(int tile, int row, int plane) { return uint8_t(tile * 7 + row * 29 + plane * 101 + 3); }

// Writes the VRAM array itself, so no bus access is involved. The addresses follow the signed tile
// numbering that LCDC 0xC3 selects (bit 4 clear): tile 0x7F is at 0x97F0, tile 0x80 at 0x8800 and
// tile 0xFF at 0x8FF0.
void fill_tiles(GuestMachine& m) {
    for (int tile = 0; tile < 256; ++tile) {
        const uint16_t base = uint16_t(tile < 0x80 ? 0x9000 + 16 * tile : 0x8800 + 16 * (tile - 0x80));
        for (int row = 0; row < 8; ++row) {
            m.ctx().vram[base - 0x8000 + 2 * row] = pattern(tile, row, 0);
            m.ctx().vram[base - 0x8000 + 2 * row + 1] = pattern(tile, row, 1);
        }
    }
}

// The colour number of pixel (x, y) of the sheet.
uint8_t sheet_colour(int x, int y) {
    // Must stay in step with the map rule the first test checks. Pixel (9, 17) is row 2, column 1,
    // so tile 33, and its bit is 6 because bit 7 is the leftmost pixel. Screen columns 16 to 19
    // and rows 16 and 17 lie outside the 16 by 16 sheet and show tile 0xFF.
    const int r = y / 8, c = x / 8;
    const int tile = r < 16 && c < 16 ? 16 * r + c : 0xFF;
    const int bit = 7 - x % 8;
    return uint8_t((pattern(tile, y % 8, 0) >> bit & 1) | (pattern(tile, y % 8, 1) >> bit & 1) << 1);
}

class PictureScreen : public testing::TestWithParam<uint32_t> {
  protected:
    PictureScreen() : p(GetParam()) {}

    // Raises the exit byte along with the new state number. LCDC reading 0xC3 is the sign that the
    // screen is set up; a count of 10 frames means it did not come on.
    void enter() {
        p.both([](GuestMachine& m) {
            fill_tiles(m);
            m.write8(GAME_STATE, PICTURE);
            m.write8(STATE_EXIT, uint8_t(m.read8(STATE_EXIT) + 1));
        });
        ASSERT_LT(p.frames_until([](GuestMachine& m) { return m.read8(0xFF40) == 0xC3; }, 10), 10);
    }

    ScreenPair p;
};

TEST_P(PictureScreen, TheSheetShowsTheTilesVramHolds) {
    enter();
    p.frames(2);
    GuestMachine& m = p.translated;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            const uint8_t want = row < 16 && column < 16 ? uint8_t(16 * row + column) : 0xFF;
            ASSERT_EQ(vram(m, uint16_t(0x9800 + 32 * row + column)), want) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(m.read8(LCDC_SHADOW), 0xC3);
    EXPECT_EQ(m.read8(0xFF40), 0xC3);
    // Only the VBlank interrupt is enabled.
    EXPECT_EQ(m.read8(0xFFFF), 0x01);
    const bool colour = GetParam() == GB_MODEL_CGB;
    const uint8_t bgp = m.read8(0xFF47);
    const GBPpu* ppu = m.ctx().ppu;
    for (int y = 0; y < GB_SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < GB_SCREEN_WIDTH; ++x) {
            const uint8_t c = sheet_colour(x, y);
            // On the monochrome model the framebuffer holds shades, so the colour number goes
            // through BGP, two bits a colour. With BGP 0x1B, colour 0 becomes shade 3 and colour 3
            // becomes shade 0. On the colour model the number is expected as it is.
            const uint8_t want = colour ? c : uint8_t(bgp >> (2 * c) & 3);
            ASSERT_EQ(ppu->framebuffer[y * GB_SCREEN_WIDTH + x], want) << "pixel " << x << ", " << y;
        }
    }
    // The state changes no tile data: the picture holds.
    const uint64_t shown = picture_hash(m);
    p.frames(3);
    EXPECT_EQ(picture_hash(m), shown);
    EXPECT_EQ(m.read8(GAME_STATE), PICTURE);
    // The checks above read the translated machine alone; this one ties the interpreted machine to
    // it.
    EXPECT_EQ(p.difference(), "");
}

TEST_P(PictureScreen, AHeldReturnsToTheSavedStateTheTitle) {
    enter();
    p.hold(B | START | SELECT | RIGHT);
    p.frames(4);
    ASSERT_EQ(p.translated.read8(GAME_STATE), PICTURE) << "only A leaves";
    p.hold(A);
    p.frame();
    EXPECT_EQ(p.translated.read8(GAME_STATE), 0);
    EXPECT_EQ(p.interpreted.read8(GAME_STATE), 0);
}

TEST_P(PictureScreen, AHeldOnTheFirstFrameLeavesAtOnce) {
    p.hold(A);
    enter();
    // A was already down during the set-up, yet the state must still be current here, which shows
    // that the set-up does not read the button.
    ASSERT_EQ(p.translated.read8(GAME_STATE), PICTURE);
    // The first VBlank after the LCD came on runs the hook.
    p.frames(2);
    EXPECT_EQ(p.translated.read8(GAME_STATE), 0);
    EXPECT_EQ(p.interpreted.read8(GAME_STATE), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, PictureScreen, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return std::string(info.param == GB_MODEL_CGB ? "Cgb" : "Dmg"); });

TEST(PictureScreenHook, CopiesTheSavedRecordWhileAIsHeld) {
    struct Case {
        uint8_t held;
        bool leaves;
    };
    // Bit 0 alone decides: 0xFE has the other seven bits set and must stay, 0xFF must leave.
    for (const Case c : {Case{0x00, false}, Case{0x01, true}, Case{0xFE, false}, Case{0xFF, true}}) {
        SCOPED_TRACE(int(c.held));
        GuestCallOnBothPaths r = call_on_both_paths(0x08, HOOK, [&](GuestMachine& m) {
            m.write8(0xC826, c.held);
            const uint8_t saved[] = {4, 1, 2, 3, 7};  // and the byte after the record
            m.write(SAVED_GAME_STATE, saved);
            const uint8_t record[] = {PICTURE, 9, 9, 9, 0};
            m.write(GAME_STATE, record);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(ran_translated(r.translated_call));
        // The fifth byte tells a copy of four from a copy of five: it must end as 1, not as the 7
        // that follows the saved record.
        const std::vector<uint8_t> want =
            c.leaves ? std::vector<uint8_t>{4, 1, 2, 3, 1} : std::vector<uint8_t>{PICTURE, 9, 9, 9, 0};
        EXPECT_EQ(r.translated.read(GAME_STATE, 5), want);
    }
}

TEST(PictureScreenSheet, TheMapFollowsItsRuleAndEndsAtTheMessageStubs) {
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(0x08);
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            ASSERT_EQ(m.read8(uint16_t(SHEET + 32 * r + c)), r < 16 && c < 16 ? 16 * r + c : 0xFF) << r << ", " << c;
        }
    }
    // The map takes 32 * 32 = 0x400 bytes from 0x4A20, so 0x4E20 is the first byte past it.
    EXPECT_EQ(m.read8(0x4E20), 0x11) << "the show stub's ld de follows at once";
}

}  // namespace
