// The whole wave transition under the main loop in the first game's town,
// from the field status bit as a script would set it back to walking: both
// machines equal after every frame, each state's first frame, the ripple
// drawn from the scroll table line pair by line pair (monochrome frames
// checked against the BG map at each line's scroll), the in-place reload in
// the dark without a fade in, and the end's shades, ripple cells and song.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "field/town_field.h"
#include "guest_machine.h"
#include "runtime/ppu.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t MENU_STATE = 0xC903, MENU_STEP = 0xC905, FIELD_FREEZE = 0xC8ED, RASTER_EFFECT_ON = 0xC87A;
constexpr uint16_t DMG_PALETTES = 0xC888, SCROLL_TABLE = 0xC100;
constexpr uint8_t STATUS_WAVE = 0x20;
constexpr int WAVE_FRAME_LIMIT = 1200;

// The BG pixels of screen line `y` at horizontal scroll `scx`, as shades.
std::vector<uint8_t> bg_line(const GBContext& ctx, int y, uint8_t scx) {
    const GBPpu& p = *ctx.ppu;
    const uint8_t* map = ctx.vram + ((p.lcdc & 0x08) ? 0x1C00 : 0x1800);
    const int by = (y + p.scy) & 0xFF;
    std::vector<uint8_t> line(GB_SCREEN_WIDTH);
    for (int x = 0; x < GB_SCREEN_WIDTH; ++x) {
        const int bx = (x + scx) & 0xFF;
        const uint8_t tile = map[(by / 8) * 32 + bx / 8];
        const int base = (p.lcdc & 0x10) ? tile * 16 : 0x1000 + int8_t(tile) * 16;
        const uint8_t low = ctx.vram[base + (by & 7) * 2], high = ctx.vram[base + (by & 7) * 2 + 1];
        const int bit = 7 - (bx & 7);
        const int colour = ((low >> bit) & 1) | (((high >> bit) & 1) << 1);
        line[size_t(x)] = uint8_t((p.bgp >> (2 * colour)) & 3);
    }
    return line;
}

bool line_shows(const GBContext& ctx, int y, uint8_t scx) {
    const std::vector<uint8_t> want = bg_line(ctx, y, scx);
    return std::equal(want.begin(), want.end(), ctx.ppu->framebuffer + y * GB_SCREEN_WIDTH);
}

using ScrollTable = std::vector<uint8_t>;

// The scroll an odd line of a frame shows: the STAT handler, at the match on
// the even line above it, loads SCX from that line's table byte (the pair's
// value) while the even line is drawn, so the odd line is the pair's first
// whole line; after line 142 SCX is scroll_x again, so line 143 shows it.
// The frame hook repaints a quarter of the table while the frame is drawn,
// so a line shows the byte as it is after the frame or as it was before.
uint8_t expected_scx(const ScrollTable& table, uint8_t centre, int y) {
    if (y == GB_SCREEN_HEIGHT - 1) return centre;
    return table[size_t(y - 1)];
}
uint8_t expected_scx(GuestMachine& m, int y) { return expected_scx(m.read(SCROLL_TABLE, 160), m.read8(SCROLL_X), y); }

struct WaveRun {
    std::vector<int> state_frames = std::vector<int>(10, -1);  // each state's first frame
    int frames = 0, ripple_frames_checked = 0;
    bool fade_seen = false, black_reload = false;
};

void start_wave(TownField& t) {
    GuestMachine& m = t.m;
    for (int i = 0; i < 60 && m.read8(FADE_STATE) != 0; ++i) t.frame(PAD_NONE);
    m.write8(FIELD_STATUS, STATUS_WAVE);
    m.write8(MENU_STATE, 0);
}

TEST(WaveFrames, TheWholeWaveInTheTownAndBackToWalking) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        TownField interpreted(GuestPath::Interpreted, model), translated(GuestPath::Translated, model);
        start_wave(interpreted), start_wave(translated);
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "");
        GuestMachine& m = translated.m;
        WaveRun run;
        for (int frame = 0; frame < WAVE_FRAME_LIMIT && (m.read8(FIELD_STATUS) & STATUS_WAVE); ++frame) {
            const uint8_t state = m.read8(MENU_STATE);
            if (state < 10 && run.state_frames[state] < 0) run.state_frames[state] = frame;
            const bool ripple_before = m.read8(RASTER_EFFECT_ON) == 1 && m.read8(FIELD_TRANSITION) == 0;
            const ScrollTable table_before = m.read(SCROLL_TABLE, 160);
            interpreted.frame(PAD_NONE), translated.frame(PAD_NONE);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame;
            run.frames = frame + 1;
            if (m.read8(FADE_STATE) != 0) run.fade_seen = true;
            if (m.read8(FIELD_TRANSITION) != 0 && m.read8(DMG_PALETTES) == 0xFF) run.black_reload = true;
            // a whole frame drawn with the ripple on: each line at its scroll
            if (model == GB_MODEL_DMG && ripple_before && m.read8(RASTER_EFFECT_ON) == 1 && m.read8(MENU_STEP) > 8 &&
                (m.ctx().ppu->lcdc & 0x20) == 0) {
                for (int y = 1; y < GB_SCREEN_HEIGHT; y += 2) {
                    const uint8_t now = expected_scx(m, y), before = expected_scx(table_before, m.read8(SCROLL_X), y);
                    ASSERT_TRUE(line_shows(m.ctx(), y, now) || line_shows(m.ctx(), y, before))
                        << "frame " << frame << " line " << y << " scroll " << int(now) << " or " << int(before);
                }
                ++run.ripple_frames_checked;
            }
        }
        ASSERT_EQ(m.read8(FIELD_STATUS) & STATUS_WAVE, 0) << "the wave ended within " << WAVE_FRAME_LIMIT;
        for (int s = 0; s < 10; ++s) EXPECT_GE(run.state_frames[size_t(s)], 0) << "state " << s << " ran";
        EXPECT_EQ(run.state_frames[2] - run.state_frames[1], 30) << "the 30-frame blink";
        EXPECT_GE(run.state_frames[3] - run.state_frames[2], 30 * 8) << "31 steps of growth";
        EXPECT_EQ(run.frames - run.state_frames[9], 60) << "the 60-frame blink";
        if (model == GB_MODEL_DMG) {
            EXPECT_GT(run.ripple_frames_checked, 100);
        }
        EXPECT_TRUE(run.black_reload) << "the reload in the dark";
        EXPECT_FALSE(run.fade_seen) << "no fade in after the reload";
        EXPECT_EQ(m.read8(RASTER_EFFECT_ON), 0);
        EXPECT_EQ(m.read8(LYC), 0x7F);
        EXPECT_EQ(m.read(DMG_PALETTES, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3}));
        EXPECT_EQ(m.read8(FIELD_FREEZE), 0);
        EXPECT_EQ(m.read8(MUSIC_KEEP), 0);
        EXPECT_EQ(m.read8(MENU_STATE), 0);
        EXPECT_EQ(m.read8(MAP_GROUP), 1);
        EXPECT_EQ(m.read8(MAP_NUMBER), 1);

        // walking again: a step right
        const uint16_t x = read16(m, PLAYER_X);
        for (int frame = 0; frame < 28; ++frame) {
            const uint8_t pad = frame < 8 ? PAD_RIGHT : PAD_NONE;
            interpreted.frame(pad), translated.frame(pad);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "walk frame " << frame;
        }
        EXPECT_EQ(read16(m, PLAYER_X), uint16_t(x + 16)) << "one step on";
    }
}

}  // namespace
