// The ending's step machine, run frame by frame from the frame after the
// script's byte writes to the closing screen and the soft reset, on both
// paths, both games and the three hardware kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "built_content.h"
#include "ending_frames.h"
#include "ending_support.h"
#include "key_frames.h"

namespace quillfire_test::ending {
namespace {

constexpr uint8_t CLOSING_BANK = 0x05, PALETTE_BANK = 0x3C;
constexpr uint16_t CLOSING_MAP = 0x4440, CLOSING_ATTRS = 0x45AA, CLOSING_PALETTE = 0x4714, TEXT_PALETTES = 0x522C;
constexpr uint16_t CLOSING_TILES = 0x8800, FONT_TILES = 0x9500, WINDOW_TILES = 0x94C0;

struct SequenceCase {
    Hardware hardware;
    uint8_t game;
};

std::string case_name(const SequenceCase& c) {
    return std::string(c.game ? "SecondGame" : "FirstGame") + hardware_name(c.hardware);
}

// The slots of the second game that hold a picture.
const std::set<int> PICTURE_SLOTS = {0, 1, 2, 3, 5, 6, 7, 11, 12, 13, 14};

std::vector<Screen> expected_screens(uint8_t game) {
    std::vector<Screen> s;
    for (int k = 0; k <= 18; ++k) {
        if (game && PICTURE_SLOTS.count(k)) s.push_back({ScreenKind::Picture, k, 0, 0});
        if (k != 16 && k != 17) s.push_back({ScreenKind::Page, k, 0, 0});
    }
    s.push_back({ScreenKind::Closing, 0, 0, 0});
    return s;
}

std::string names(const std::vector<Screen>& screens) {
    std::string text;
    for (const Screen& s : screens) text += screen_name(s) + ", ";
    return text;
}

int page_hold(const SequenceCase& c) {
    const bool sgb = c.hardware == Hardware::SuperGameBoy;
    return c.game ? (sgb ? 310 : 370) : (sgb ? 340 : 410);
}
int picture_hold(const SequenceCase& c) { return c.hardware == Hardware::SuperGameBoy ? 400 : 480; }
// Frames from the one that starts a fade to the one that completes it.
int fade_out_frames(const SequenceCase& c) { return c.hardware == Hardware::Monochrome ? 28 : 14; }
int fade_in_frames(const SequenceCase& c) { return c.hardware == Hardware::Monochrome ? 30 : 7; }

bool rows_hold(GuestMachine& m, uint8_t bank, int first_row, int rows, uint8_t value) {
    const std::vector<uint8_t> bytes = vram(m, bank, uint16_t(BG_MAP + ROW_CELLS * first_row), size_t(rows * ROW_CELLS));
    return std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == value; });
}

class EndingSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(EndingSequence, PlaysEveryScreenToTheClosingScreenAndResets) {
    const SequenceCase& c = GetParam();
    EndingFrames e(c.hardware, c.game);
    const bool colour = c.hardware == Hardware::Colour;

    // Step 0 in the first frame: the fade-out of the field's screen.
    ASSERT_NO_FATAL_FAILURE(e.steps(1));
    EXPECT_TRUE(fading_out(e.log()[0].fade));
    EXPECT_EQ(e.log()[0].substate, 1);
    // The Super Game Boy refresh's cells, on every kind.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.m().read8(uint16_t(SGB_PALETTE_IDS + 2 * i)), 4 * SCENE + i) << "palette id " << i;
        EXPECT_EQ(e.m().read8(uint16_t(SGB_PALETTE_IDS + 2 * i + 1)), 0) << "palette id " << i;
    }
    if (!e.super()) {
        EXPECT_EQ(e.m().read8(SGB_PACKET_BUFFER), 0xB1);
        EXPECT_EQ(e.m().read8(SGB_PACKET_BUFFER + 1), ATTR_FILE);
        EXPECT_EQ(e.m().read8(SGB_PACKET_NUMBER), 0xFF);
        EXPECT_EQ(e.m().read(OBJ_PALETTES, 32), std::vector<uint8_t>(32, FIELD_OBJ_PALETTE_BYTE))
            << "no Super Game Boy colours";
    }

    // Step 1 once the fade is over: the font, the window tiles, the text
    // palettes, scroll 0, the song of the second game.
    const std::vector<uint8_t> palettes_after_text = e.m().read(BG_PALETTES + 16, 8);
    ASSERT_NO_FATAL_FAILURE(e.frames_until([](const EndingFrame& f) { return f.substate != 1; }, 60));
    const size_t set_up = e.log().size() - 1;
    EXPECT_EQ(set_up, size_t(fade_out_frames(c))) << "step 1 in the frame after the fade-out";
    EXPECT_EQ(e.log()[set_up].substate, c.game ? 2 : 5);
    EXPECT_EQ(e.log()[set_up].music, c.game ? ENDING_SONG : NO_SOUND);
    EXPECT_EQ(e.m().read(SCROLL_X, 2), std::vector<uint8_t>(2, 0));
    EXPECT_EQ(e.m().read(SCROLL_Y, 2), std::vector<uint8_t>(2, 0));
    EXPECT_EQ(e.m().read(BG_PALETTES, 16), rom_bytes(PALETTE_BANK, TEXT_PALETTES, 16)) << "on every kind";
    EXPECT_EQ(e.m().read(BG_PALETTES + 16, 8), palettes_after_text) << "palettes 0 and 1 only";
    EXPECT_EQ(vram(e.m(), 0, FONT_TILES, 0x2F0), built_content("ending/credit_font.2bpp"));
    const std::vector<uint8_t> window_tiles = built_content("window_tiles.bin");
    ASSERT_GE(window_tiles.size(), size_t(0x340));
    EXPECT_EQ(vram(e.m(), 0, WINDOW_TILES, 0x40), std::vector<uint8_t>(window_tiles.begin(), window_tiles.begin() + 0x40))
        << "tiles $4C-$4F";
    EXPECT_EQ(vram(e.m(), 0, 0x97F0, 0x10), std::vector<uint8_t>(window_tiles.begin() + 0x330, window_tiles.begin() + 0x340))
        << "tile $7F";
    // The screen clear: rows 0-17 the plain tile, attributes 0; rows 18-31 kept.
    EXPECT_TRUE(rows_hold(e.m(), 0, 0, MAP_ROWS, SPACE_TILE));
    EXPECT_TRUE(rows_hold(e.m(), 0, MAP_ROWS, 32 - MAP_ROWS, FIELD_TILE));
    if (colour) {
        EXPECT_TRUE(rows_hold(e.m(), 1, 0, MAP_ROWS, 0));
        EXPECT_TRUE(rows_hold(e.m(), 1, MAP_ROWS, 32 - MAP_ROWS, 0x02));
    }
    EXPECT_EQ(e.m().read8(MATH_SCRATCH), SPACE_TILE);

    // The first page's palettes: copied again on colour hardware only.
    if (!c.game) {
        e.both([](GuestMachine& g) { g.fill(BG_PALETTES, 16, 0x77); });
        ASSERT_NO_FATAL_FAILURE(e.steps(1));
        EXPECT_EQ(e.log().back().substate, STEP_PAGE_HOLD);
        EXPECT_EQ(e.m().read(BG_PALETTES, 16),
                  colour ? rom_bytes(PALETTE_BANK, TEXT_PALETTES, 16) : std::vector<uint8_t>(16, 0x77));
    }

    ASSERT_NO_FATAL_FAILURE(e.frames_until_closed());
    const std::vector<EndingFrame>& log = e.log();
    const std::vector<Screen> screens = e.screens();
    ASSERT_EQ(names(screens), names(expected_screens(c.game)));

    std::set<uint8_t> requests;
    for (const EndingFrame& f : log) requests.insert(f.music);
    const std::set<uint8_t> expected_requests =
        c.game ? std::set<uint8_t>{NO_SOUND, ENDING_SONG} : std::set<uint8_t>{NO_SOUND};
    EXPECT_EQ(requests, expected_requests);
    if (!c.game) {
        for (size_t i = set_up; i < log.size(); ++i) ASSERT_EQ(log[i].picture, 0) << "no picture slot, frame " << i;
        EXPECT_EQ(vram(e.m(), 0, 0x8000, 0x800), std::vector<uint8_t>(0x800, 0x11)) << "no sprite tiles";
    } else {
        EXPECT_EQ(e.m().read8(PICTURE_INDEX), 19) << "slot 19 never tried";
    }
    EXPECT_EQ(e.m().read8(CURRENT_MUSIC), c.game ? ENDING_SONG : FIELD_SONG);

    for (size_t n = 0; n < screens.size(); ++n) {
        const Screen& s = screens[n];
        SCOPED_TRACE(screen_name(s));
        // The fade-in: started in the frame that drew the screen.
        EXPECT_EQ(int(s.shown - s.fade_in_start + 1), fade_in_frames(c));
        const uint8_t shift = s.kind == ScreenKind::Page && s.index == 2 ? 0xFC : 0x00;
        EXPECT_EQ(log[s.shown].scx, shift);
        if (s.kind == ScreenKind::Closing) continue;
        // The hold, from the first frame after the fade-in, ends in the
        // frame that starts the fade-out.
        const size_t out = e.fade_out_start(s.shown);
        EXPECT_EQ(int(out - s.shown), s.kind == ScreenKind::Picture ? picture_hold(c) : page_hold(c));
        for (size_t i = s.shown; i < out; ++i) ASSERT_EQ(log[i].scx, shift) << "frame " << i;
        const size_t over = e.fade_over(out);
        EXPECT_EQ(int(over - out + 1), fade_out_frames(c));
        const size_t next_start = n + 1 < screens.size() ? screens[n + 1].fade_in_start : log.size();
        if (s.kind == ScreenKind::Picture) {
            for (size_t i = s.fade_in_start; i < out; ++i) {
                ASSERT_GT(log[i].oam_used, 0) << "figures drawn in frame " << i;
            }
            // Four frames without the figures, then the page in the next.
            EXPECT_EQ(int(next_start - over), 5) << e.log_text(over, next_start + 1);
            for (size_t i = over + 1; i < over + 5; ++i) {
                EXPECT_EQ(log[i].substate, i < over + 4 ? STEP_PICTURE_PAUSE : STEP_PAGE) << "frame " << i;
                EXPECT_EQ(log[i].sprites_shown, 0) << "frame " << i;
            }
        } else {
            // The clear in the frame after the fade-out, then the next screen
            // (a null page entry or an empty slot costing a frame each).
            const Screen& next = screens[n + 1];
            const int between = next.index - s.index - 1;
            const int gap = next.kind == ScreenKind::Closing   ? 1
                            : !c.game                          ? 2 + between
                            : next.kind == ScreenKind::Picture ? 2
                                                               : 3 + 2 * between;
            EXPECT_EQ(int(next_start - over), gap) << e.log_text(over, next_start + 1);
            for (size_t i = over + 1; i < next_start; ++i) ASSERT_EQ(log[i].sprites_shown, 0) << "frame " << i;
        }
    }

    // The null entries and empty slots before the final page: in the first
    // game the two null entries, in the second three empty slots and two
    // null entries, a frame each.
    const Screen& last_page = screens[screens.size() - 2];
    ASSERT_EQ(last_page.index, 18);
    std::vector<int> quiet;
    for (size_t i = last_page.fade_in_start; i-- > 0 && log[i].fade == 0;) quiet.insert(quiet.begin(), log[i].substate);
    EXPECT_EQ(quiet, c.game ? (std::vector<int>{7, 2, 5, 2, 5, 2, 5}) : (std::vector<int>{7, 5, 5, 5})) << e.log_text(
        last_page.fade_in_start - 8, last_page.fade_in_start + 1);

    // The closing screen.
    EXPECT_EQ(vram(e.m(), 0, CLOSING_TILES, 0x300), built_content("ending/closing_screen.2bpp"));
    expect_screen_blocks(e.m(), CLOSING_BANK, CLOSING_MAP, CLOSING_ATTRS, colour);
    EXPECT_TRUE(rows_hold(e.m(), 0, MAP_ROWS, 32 - MAP_ROWS, FIELD_TILE)) << "rows 18-31 never touched";
    if (colour) {
        EXPECT_EQ(e.m().read(BG_PALETTES, 8), rom_bytes(CLOSING_BANK, CLOSING_PALETTE, 8));
        EXPECT_EQ(e.m().read(BG_PALETTES + 8, 8), rom_bytes(PALETTE_BANK, TEXT_PALETTES + 8, 8))
            << "palette 1 as the last page left it";
        EXPECT_EQ(rom_bytes(CLOSING_BANK, CLOSING_PALETTE, 8),
                  (std::vector<uint8_t>{0x20, 0x59, 0xFF, 0x7F, 0xA0, 0x7E, 0x44, 0x00}));
    }
    EXPECT_EQ(e.m().read8(MODE_SUBSTATE), STEP_DONE);
    EXPECT_EQ(e.m().read8(GAME_STATE), ENDING);
    EXPECT_EQ(e.m().read8(STATE_EXIT), 0);
    // The refresh's cells again, as the last refresh left them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.m().read8(uint16_t(SGB_PALETTE_IDS + 2 * i)), 4 * SCENE + i);

    // Step 9: nothing changes in later frames (from the one that shows the
    // fade's last step).
    ASSERT_NO_FATAL_FAILURE(e.steps(1));
    const uint64_t picture = log.back().picture_hash;
    std::vector<uint8_t> screen_before = vram(e.m(), 0, 0x8000, 0x2000);
    if (colour) {
        const std::vector<uint8_t> attrs = vram(e.m(), 1, 0x8000, 0x2000);
        screen_before.insert(screen_before.end(), attrs.begin(), attrs.end());
    }
    const std::vector<uint8_t> work_before = e.m().read(0xC0D8, 4), palettes_before = e.m().read(BG_PALETTES, 128);
    ASSERT_NO_FATAL_FAILURE(e.steps(120));
    for (size_t i = log.size() - 120; i < log.size(); ++i) {
        ASSERT_EQ(log[i].picture_hash, picture) << "frame " << i;
        ASSERT_EQ(log[i].substate, STEP_DONE) << "frame " << i;
    }
    std::vector<uint8_t> screen_after = vram(e.m(), 0, 0x8000, 0x2000);
    if (colour) {
        const std::vector<uint8_t> attrs = vram(e.m(), 1, 0x8000, 0x2000);
        screen_after.insert(screen_after.end(), attrs.begin(), attrs.end());
    }
    EXPECT_TRUE(screen_after == screen_before) << "VRAM unchanged";
    EXPECT_EQ(e.m().read(0xC0D8, 4), work_before);
    EXPECT_EQ(e.m().read(BG_PALETTES, 128), palettes_before);

    key_frames::expect_checked_in_list("ending/key_frames_" + case_name(c) + ".txt", e.key_frames());

    // The soft reset leaves for the title.
    e.hold_buttons(BUTTONS_RESET);
    ASSERT_NO_FATAL_FAILURE(e.unlogged_frames(2));
    e.hold_buttons(0);
    ASSERT_NO_FATAL_FAILURE(e.unlogged_frames(e.super() ? 400 : 60));
    EXPECT_EQ(e.m().read8(GAME_STATE), 0);
    EXPECT_EQ(e.m().read8(PALETTE_SCENE), 1) << "the title has set up";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EndingSequence,
    testing::Values(SequenceCase{Hardware::Colour, 0}, SequenceCase{Hardware::Monochrome, 0},
                    SequenceCase{Hardware::SuperGameBoy, 0}, SequenceCase{Hardware::Colour, 1},
                    SequenceCase{Hardware::Monochrome, 1}, SequenceCase{Hardware::SuperGameBoy, 1}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return case_name(info.param); });

// The screen clear on its own: rows 0-17 the plain tile, their attributes 0
// on colour, everything else kept, VBK 0 again.
class ScreenClear : public testing::TestWithParam<Hardware> {};

TEST_P(ScreenClear, ClearsTheVisibleRowsOnly) {
    const Hardware h = GetParam();
    const bool colour = h == Hardware::Colour;
    GuestCallOnBothPaths r = call_on_both_paths(
        ENDING_BANK, 0x4210,
        [&](GuestMachine& m) {
            cleared_screen(m, h, 0);
            for (uint8_t bank = 0; bank < (colour ? 2 : 1); ++bank) {
                select_vram_bank(m, bank);
                m.fill(BG_MAP, 0x800, AROUND);
            }
            if (colour) select_vram_bank(m, 0);
            m.write8(MATH_SCRATCH, 0);
        },
        options_for(h));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    if (colour) {
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
    EXPECT_EQ(m.read8(MATH_SCRATCH), SPACE_TILE);
    EXPECT_TRUE(rows_hold(m, 0, 0, MAP_ROWS, SPACE_TILE));
    EXPECT_TRUE(rows_hold(m, 0, MAP_ROWS, 32 - MAP_ROWS, AROUND));
    EXPECT_EQ(vram(m, 0, 0x9C00, 0x400), std::vector<uint8_t>(0x400, AROUND)) << "the second map";
    EXPECT_EQ(vram(m, 0, 0x8000, 0x1800), std::vector<uint8_t>(0x1800, AROUND)) << "tiles";
    if (colour) {
        EXPECT_TRUE(rows_hold(m, 1, 0, MAP_ROWS, 0));
        EXPECT_TRUE(rows_hold(m, 1, MAP_ROWS, 32 - MAP_ROWS, AROUND));
    }
}

// The refresh's cells on every kind: the four palette ids of the scene,
// ATTR_SET with the attribute file, the packet number of the buffer.
TEST_P(ScreenClear, RefreshWritesItsCellsOnEveryKind) {
    const Hardware h = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        ENDING_BANK, 0x4247,
        [&](GuestMachine& m) {
            cleared_screen(m, h, 0);
            m.write8(PALETTE_SCENE, 0x41), m.write8(SGB_ATTR_FILE, 0x2C);
            m.fill(SGB_PALETTE_IDS, 8, AROUND), m.fill(SGB_PACKET_BUFFER, 16, AROUND);
        },
        options_for(h));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), (std::vector<uint8_t>{0x04, 0x01, 0x05, 0x01, 0x06, 0x01, 0x07, 0x01}))
        << "4 x the scene, 16-bit";
    std::vector<uint8_t> buffer(16, AROUND);
    buffer[0] = 0xB1, buffer[1] = 0x2C;
    EXPECT_EQ(m.read(SGB_PACKET_BUFFER, 16), buffer);
    EXPECT_EQ(m.read8(SGB_PACKET_NUMBER), 0xFF);
    EXPECT_EQ(m.read8(PALETTE_SCENE), 0x41);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreenClear,
                         testing::Values(Hardware::Colour, Hardware::Monochrome, Hardware::SuperGameBoy),
                         [](const testing::TestParamInfo<Hardware>& info) { return std::string(hardware_name(info.param)); });

}  // namespace
}  // namespace quillfire_test::ending
