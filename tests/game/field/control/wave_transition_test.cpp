// The wave transition's states (04:4C77-04:4EAD) on both paths, one call a
// field frame as the field control makes them: the set-up (silence, the
// effect, the aligned scroll, the blanked columns, the flat table), the
// blinks, the amplitude's growth and decay every eighth frame, the shades
// every sixteenth, the in-place reload, the ripple switched on and off, the
// painter's quarters against a model of its formula, and the end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Drives the wave's state routines one call at a time and compares the two paths after each call.
// prepare puts a machine in a chosen state; tests of one-frame states make a single call, while
// those of longer states keep one pair of machines and feed the frame counter by hand, so the
// state's progress carries over between calls. paint is an independent model of the scroll table,
// run beside the routine from the same starting bytes and compared with the whole table.
constexpr uint16_t MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904, MENU_STEP = 0xC905, MENU_ARG = 0xC906;
constexpr uint16_t MENU_TEMP = 0xC909, MENU_CURSOR = 0xC8B0, FIELD_FREEZE = 0xC8ED;
constexpr uint16_t RASTER_EFFECT_ON = 0xC87A, DMG_PALETTES = 0xC888, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t FIELD_FRAME_COUNTER = 0xC893, PLAYER_FLAGS = 0xFF90, CURRENT_MUSIC = 0xC8A3;
constexpr uint16_t SFX_REQUEST = 0xC8A6, SCROLL_TABLE = 0xC100;
constexpr size_t SCROLL_TABLE_BYTES = 160;
// $EE in the request bytes means nothing was asked for, which lets a test tell a request from
// none.
constexpr uint8_t NO_REQUEST = 0xEE, SONG_SILENCE = 2, SFX_WAVE = 0x2E, WAVE_BLANK = 0xE0;
constexpr uint8_t STATUS_WAVE = 0x20, TOWN_SONG = 0x06;

// Both halves are equal because the table holds magnitudes; paint takes the sign from bit 3 of the
// phase.
constexpr std::array<uint8_t, 16> SINE = {0x00, 0x60, 0xB6, 0xEC, 0xFF, 0xEC, 0xB6, 0x60,
                                          0x00, 0x60, 0xB6, 0xEC, 0xFF, 0xEC, 0xB6, 0x60};
// Indices 3 and 4 are both $FF, so the five indices show four distinct shades.
constexpr std::array<uint8_t, 5> FADE = {0xD2, 0xE7, 0xFB, 0xFF, 0xFF};

using ScrollTable = std::array<uint8_t, SCROLL_TABLE_BYTES>;

// The painter's formula: the quarter of the frame's counter, each pair's
// phase one on from the last, the centre plus or minus amplitude x sine / 256.
void paint(ScrollTable& table, uint8_t amplitude, uint8_t counter, uint8_t centre) {
    // Dropping the low two bits gives four frames in a row the same starting phase; the wave moves
    // on by one phase for the next four.
    int phase = (counter >> 2) & 15;
    auto run = [&](size_t first) {
        // 32 bytes are 16 pairs, one full turn of the phase, so a run ends on the phase it began
        // with, and neighbouring runs painted in different frames join up.
        for (size_t i = first; i < first + 32; i += 2) {
            phase = (phase + 1) & 15;
            // Amplitude 58 at phase 2: 58 x $B6 / 256 = 41, so a centre of $20 gives $49; phase 10
            // takes the same 41 away and wraps to $F7. The largest offset, 255 x 255 / 256 = 254,
            // still fits a byte.
            const uint8_t offset = uint8_t((amplitude * SINE[size_t(phase)]) >> 8);
            table[i] = table[i + 1] = uint8_t((phase & 8) ? centre - offset : centre + offset);
        }
    };
    // The table is five runs of 32 bytes but the low two bits have four values, so a multiple of 4
    // paints the last run and the first; the values 1, 2 and 3 paint the runs at $20, $40 and $60.
    if ((counter & 3) == 0) {
        run(0x80);
        run(0x00);
    } else {
        run(size_t(counter & 3) * 0x20);
    }
}

ScrollTable read_table(GuestMachine& m) {
    ScrollTable t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = m.read8(uint16_t(SCROLL_TABLE + i));
    return t;
}

// The field in the town with the wave's bit set and the state at `state`.
void prepare(GuestMachine& m, uint8_t state) {
    // The fill and the general field state come first so that the wave's own values below stand.
    fill_ram(m);
    sane_field(m, 0, 1, 1);
    m.write8(LCDC, 0x91);
    m.write8(FIELD_STATUS, STATUS_WAVE);
    m.write8(MENU_STATE, state);
    m.write8(MUSIC_REQUEST, NO_REQUEST), m.write8(SFX_REQUEST, NO_REQUEST);
    m.write8(FADE_STATE, 0), m.write8(FIELD_TRANSITION, 0);
    // $55 is neither the 1 nor the $7F that the wave's states write to LYC, so a test can tell
    // when a state leaves it alone.
    m.write8(LYC, 0x55), m.write8(RASTER_EFFECT_ON, 0);
    // The low byte of scroll_x, $20, is the painter's centre in the tests that don't set another.
    write16(m, SCROLL_X, 0x0120), write16(m, SCROLL_Y, 0x0058);
}

// --- State 0 ---

constexpr uint16_t ORIGIN = 0x9800 + 0x58 * 4 + 0x20 / 8;  // map row 11, column 4

TEST(WaveSetUp, SoundScrollOriginColumnsAndTable) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        GuestOptions options;
        options.model = model;
        GuestCallOnBothPaths r = call_on_both_paths(
            0x04, 0x4C77,
            [&](GuestMachine& m) {
                prepare(m, 0);
                // Both scrolls go to the nearest multiple of 8: $0123 down to $0120, $0055 up to
                // $0058.
                write16(m, SCROLL_X, 0x0123), write16(m, SCROLL_Y, 0x0055);
                m.fill(0x9800, 0x400, 0x11);
                m.record_entry_trace(true);
            },
            options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MUSIC_REQUEST), SONG_SILENCE);
        EXPECT_EQ(m.read8(SFX_REQUEST), SFX_WAVE);
        // The call order comes from the interpreted run's trace, while the memory checks around it
        // read the translated machine.
        EXPECT_EQ(reached(r.interpreted, {"00:15CE", "00:2503", "00:1630"}),
                  (std::vector<std::string>{"00:15CE", "00:2503", "00:1630"}))
            << "song 2, the driver reset, then the effect";
        EXPECT_EQ(m.read8(MUSIC_KEEP), 1);
        EXPECT_EQ(read16(m, SCROLL_X), 0x0120);
        EXPECT_EQ(read16(m, SCROLL_Y), 0x0058);
        EXPECT_EQ(m.read(MENU_CURSOR, 8), std::vector<uint8_t>(8, 0));
        EXPECT_EQ(read16(m, MENU_TEMP), ORIGIN);
        EXPECT_EQ(m.read8(MENU_STATE), 1);
        EXPECT_EQ(m.read8(MENU_SUBSTATE), 30);
        EXPECT_EQ(m.read(SCROLL_TABLE, SCROLL_TABLE_BYTES), std::vector<uint8_t>(SCROLL_TABLE_BYTES, 0x20))
            << "flat at scroll_x's low byte";
        // The flat fill must stop at 160 bytes; one more would put $20 here.
        EXPECT_EQ(m.read8(SCROLL_TABLE + SCROLL_TABLE_BYTES), 0xFF);
        // rows 0-15, columns 20-31 from the origin, wrapping in the map
        int blanks = 0;
        for (int row = 0; row < 32; ++row) {
            for (int column = 0; column < 32; ++column) {
                // Map cells become cells relative to the origin, modulo 32: map row 26 is row 15
                // and blank, row 27 is row 16 and kept, and map columns 24-31 and 0-3 become
                // 20-31. The screen is 20 columns wide, so the blanked ones start just past its
                // right edge.
                const int screen_row = (row - 11 + 32) % 32, screen_column = (column - 4 + 32) % 32;
                const bool blank = screen_row < 16 && screen_column >= 20;
                const uint8_t tile = m.ctx().vram[0x1800 + row * 32 + column];
                ASSERT_EQ(tile, blank ? WAVE_BLANK : 0x11) << "map row " << row << " column " << column;
                blanks += blank;
            }
        }
        EXPECT_EQ(blanks, 192);
    }
}

// The origin's high byte stays in $98-$9B whatever the scroll; every column
// bit and an even row page reach it.
TEST(WaveSetUp, OriginInTheFirstMap) {
    struct Origin {
        uint16_t scroll_x, scroll_y, aligned_x, origin;
    };
    // $07FC rounds up to $0800, which makes the column 0, and $0082 rounds down to $0080. The low
    // byte of y times 4 is the row times 32: $80 x 4 = $200, row 16, and with $78 / 8 = 15 the
    // last origin is $9A0F.
    for (const Origin& c :
         {Origin{0x07FC, 0x0AF8, 0x0800, 0x9800 + 0xF8 * 4 + 0}, Origin{0x00F8, 0x0010, 0x00F8, 0x9800 + 0x10 * 4 + 31},
          Origin{0x0178, 0x0082, 0x0178, 0x9800 + 0x80 * 4 + 15}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4C77, [&](GuestMachine& m) {
            prepare(m, 0);
            write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(read16(r.translated, SCROLL_X), c.aligned_x);
        EXPECT_EQ(read16(r.translated, MENU_TEMP), c.origin) << std::hex << c.scroll_x << " " << c.scroll_y;
    }
}

// --- Blinks ---

TEST(WaveBlinkOut, ThirtyFramesThenTheRippleOn) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 1);
        m.write8(MENU_SUBSTATE, 30);
    });
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        GuestCallPair r = pair.call(0x04, 0x4CF6);
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read8(FIELD_FREEZE), frame % 2) << "0, 1, 0, ..., 1";
        const bool last = frame == 29;
        EXPECT_EQ(m.read8(MENU_STATE), last ? 2 : 1);
        EXPECT_EQ(m.read8(RASTER_EFFECT_ON), last ? 1 : 0);
        EXPECT_EQ(m.read8(LYC), last ? 1 : 0x55) << "LYC with the effect";
        if (last) {
            // 1 is the amplitude from which the growth in state 2 starts.
            EXPECT_EQ(m.read8(MENU_STEP), 1);
        }
    }
}

TEST(WaveBlinkIn, WaitsForAFadeThenSixtyFramesAndTheEnd) {
    struct Case {
        const char* name;
        uint8_t current_music;
        uint8_t request;
    };
    for (const Case& c : {Case{"SongOfTheLocation", 0x2A, TOWN_SONG}, Case{"SongKept", TOWN_SONG, NO_REQUEST}}) {
        SCOPED_TRACE(c.name);
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare(m, 9);
            // A second status bit is set so that clearing the whole byte at the end would fail.
            m.write8(FIELD_STATUS, STATUS_WAVE | 0x02);
            m.write8(MENU_SUBSTATE, 60), m.write8(MUSIC_KEEP, 1), m.write8(FIELD_FREEZE, 1);
            // A song is requested when the one playing differs from the town's: $2A leads to a
            // request for $06, while $06 itself leads to none.
            m.write8(CURRENT_MUSIC, c.current_music);
            m.write8(FADE_STATE, 0x84);
        });
        for (int frame = 0; frame < 3; ++frame) {
            GuestCallPair r = pair.call(0x04, 0x4EAD);
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(pair.translated.read8(MENU_SUBSTATE), 60) << "no count during a fade";
            EXPECT_EQ(pair.translated.read8(FIELD_FREEZE), 1);
        }
        pair.both([](GuestMachine& m) { m.write8(FADE_STATE, 0); });
        for (int frame = 0; frame < 60; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            GuestCallPair r = pair.call(0x04, 0x4EAD);
            ASSERT_EQ(r.difference, "");
            GuestMachine& m = pair.translated;
            const bool last = frame == 59;
            // Frame 59 would give 1 by the alternation, but the end clears the freeze.
            EXPECT_EQ(m.read8(FIELD_FREEZE), last ? 0 : frame % 2);
            EXPECT_EQ(m.read8(MENU_STATE), last ? 0 : 9);
            EXPECT_EQ(m.read8(FIELD_STATUS), last ? 0x02 : STATUS_WAVE | 0x02) << "bit 5 alone cleared";
            EXPECT_EQ(m.read8(MUSIC_KEEP), last ? 0 : 1);
            EXPECT_EQ(m.read8(MUSIC_REQUEST), last ? c.request : NO_REQUEST);
        }
    }
}

// --- Amplitude and the painter ---

struct AmplitudeRun {
    // The starting amplitude isn't listed; entry i came on the frame in entry i of change_frames.
    std::vector<int> amplitudes;  // after each change
    std::vector<int> change_frames;
    // Stays 0 if the state doesn't end within the 400 frames, which the tests of the full growth
    // and decay then reject.
    int frames = 0;
};

// Runs state `state` a frame at a time from `counter` until it leaves, the
// table checked against the painter's model after every frame.
AmplitudeRun run_amplitude(uint8_t state, uint8_t amplitude, uint8_t counter) {
    AmplitudeRun run;
    GuestMachinePair pair;
    ScrollTable model{};
    // Model and machine start from the same $44, so runs not yet painted compare equal during the
    // first frames.
    model.fill(0x44);
    pair.both([&](GuestMachine& m) {
        prepare(m, state);
        m.write8(MENU_STEP, amplitude);
        m.fill(SCROLL_TABLE, SCROLL_TABLE_BYTES, 0x44);
        m.write8(FIELD_FRAME_COUNTER, counter);
    });
    uint8_t last = amplitude;
    for (int frame = 0; frame < 400; ++frame) {
        // The counter is a byte and wraps: from $08, frame 248 gives 256, which is 0 and still a
        // multiple of 8.
        const uint8_t c = uint8_t(counter + frame);
        pair.both([&](GuestMachine& m) { m.write8(FIELD_FRAME_COUNTER, c); });
        GuestCallPair r = pair.call(0x04, state == 2 ? 0x4D1B : 0x4E66);
        EXPECT_EQ(r.difference, "");
        // EXPECT doesn't stop the function, and ASSERT can't be used in one that returns a value,
        // so a mismatch leaves the loop by hand.
        if (!r.difference.empty()) break;
        GuestMachine& m = pair.translated;
        const uint8_t now = m.read8(MENU_STEP);
        if (now != last) run.amplitudes.push_back(now), run.change_frames.push_back(frame);
        last = now;
        // The model takes the amplitude read after the call, since a frame changes the amplitude
        // first and paints with the new one.
        paint(model, now, c, 0x20);
        EXPECT_EQ(read_table(m), model) << "frame " << frame;
        EXPECT_EQ(m.read8(FIELD_FREEZE), state == 2 ? 1 : 0xFF);
        if (m.read8(MENU_STATE) != state) {
            run.frames = frame + 1;
            break;
        }
    }
    return run;
}

// Each expected step adds amplitude / 16 + 1, rounded down: 15 + 1 = 16, 16 + 2 = 18, 32 + 3 = 35,
// 50 + 4 = 54.
TEST(WaveAmplitude, GrowsToFiftyEightInThirtyOneSteps) {
    const AmplitudeRun run = run_amplitude(2, 1, 0x03);
    const std::vector<int> expected = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18,
                                       20, 22, 24, 26, 28, 30, 32, 35, 38, 41, 44, 47, 50, 54, 58};
    EXPECT_EQ(run.amplitudes, expected);
    for (size_t i = 0; i < run.change_frames.size(); ++i) {
        EXPECT_EQ((0x03 + run.change_frames[i]) % 8, 0) << "on a multiple of 8";
    }
    // From $03 the first multiple of 8 comes on frame 5; 30 more steps bring frame 245, the 246th
    // call.
    EXPECT_EQ(run.frames, 5 + 30 * 8 + 1) << "the state changes on the frame of the last step";
}

// A counter already on a multiple of 8 steps at once, with no wait for a full period.
TEST(WaveAmplitude, FirstStepOnTheStatesFirstFrame) {
    const AmplitudeRun run = run_amplitude(2, 1, 0x10);
    ASSERT_FALSE(run.change_frames.empty());
    EXPECT_EQ(run.change_frames.front(), 0);
}

// The decay takes away what the growth rule would add: 58 - 4 = 54, 46 - 3 = 43, 31 - 2 = 29.
TEST(WaveAmplitude, ShrinksToZeroWithTheBorrowOnTheThirtySecond) {
    const AmplitudeRun run = run_amplitude(7, 58, 0x08);
    const std::vector<int> expected = {54, 50, 46, 43, 40, 37, 34, 31, 29, 27, 25, 23, 21, 19, 17, 15,
                                       14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0};
    EXPECT_EQ(run.amplitudes, expected) << "the 32nd step borrows and leaves 0";
    // Amplitude 0 is reached on frame 240 and lasts one more period; the borrow on frame 248 ends
    // the state, on the 249th call.
    EXPECT_EQ(run.frames, 31 * 8 + 1);
}

TEST(WaveAmplitude, BorrowEndsTheStateWithSixtyFrames) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4E66, [](GuestMachine& m) {
        prepare(m, 7);
        // Amplitude 0 with the counter on a multiple of 8 is the last step by itself, so this one
        // call borrows.
        m.write8(MENU_STEP, 0), m.write8(FIELD_FRAME_COUNTER, 0x18);
        m.fill(SCROLL_TABLE, SCROLL_TABLE_BYTES, 0x44);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 8);
    EXPECT_EQ(m.read8(MENU_STEP), 0);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 60);
    ScrollTable model{};
    model.fill(0x44);
    // $18 is a multiple of 4, so the runs at $80 and $00 turn to the centre $20, and bytes $20-$7F
    // keep $44.
    paint(model, 0, 0x18, 0x20);
    EXPECT_EQ(read_table(m), model) << "one quarter flat at amplitude 0, the rest kept";
}

// Every quarter and phase at a few amplitudes and centres.
TEST(WavePainter, QuartersAndPhasesMatchTheFormula) {
    // 255 at centre $F8 tests the wrap: phase 4 adds 254 and gives $F6.
    for (uint8_t amplitude : {1, 23, 58, 255}) {
        for (uint8_t centre : {0x00, 0x20, 0xF8}) {
            // Steps of 5 take the low two bits through 0, 1, 2, 3 in turn while the starting phase
            // moves on too.
            for (int counter = 0; counter < 64; counter += 5) {
                SCOPED_TRACE("amplitude " + std::to_string(amplitude) + " centre " + std::to_string(centre) +
                             " counter " + std::to_string(counter));
                GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4D43, [&](GuestMachine& m) {
                    prepare(m, 2);
                    m.write8(MENU_STEP, amplitude), m.write8(FIELD_FRAME_COUNTER, uint8_t(counter));
                    m.write8(SCROLL_X, centre);
                    m.fill(SCROLL_TABLE, SCROLL_TABLE_BYTES, 0x44);
                });
                ASSERT_EQ(r.difference, "");
                ScrollTable model{};
                model.fill(0x44);
                paint(model, amplitude, uint8_t(counter), centre);
                EXPECT_EQ(read_table(r.translated), model);
                EXPECT_EQ(r.translated.read8(SCROLL_TABLE + SCROLL_TABLE_BYTES), 0xFF) << "nothing past the table";
            }
        }
    }
}

// --- Shades ---

TEST(WaveShades, DarkenOneStepEverySixteenFramesThenTheRippleOff) {
    // Counters from $05 and from $75: the steps on $10-$40 and on $80-$B0.
    for (uint8_t start : {uint8_t(0x05), uint8_t(0x75)}) {
        SCOPED_TRACE(int(start));
        GuestMachinePair pair;
        pair.both([](GuestMachine& m) {
            prepare(m, 3);
            m.write8(MENU_ARG, 0), m.write8(MENU_STEP, 58);
            m.write8(RASTER_EFFECT_ON, 1), m.write8(LYC, 0x21);
        });
        std::vector<uint8_t> shades;
        int frame = 0;
        for (; frame < 80; ++frame) {
            const uint8_t c = uint8_t(start + frame);
            pair.both([&](GuestMachine& m) { m.write8(FIELD_FRAME_COUNTER, c); });
            GuestCallPair r = pair.call(0x04, 0x4DC9);
            ASSERT_EQ(r.difference, "");
            GuestMachine& m = pair.translated;
            const uint8_t bgp = m.read8(DMG_PALETTES);
            if (shades.empty() || shades.back() != bgp) shades.push_back(bgp);
            EXPECT_EQ(bgp, FADE[m.read8(MENU_ARG)]);
            // The loop is left before the check below, as the last step turns the effect off in
            // the same call.
            if (m.read8(MENU_STATE) == 4) break;
            EXPECT_EQ(m.read8(RASTER_EFFECT_ON), 1);
        }
        // $05 + 11 = $10 and $75 + 11 = $80, the first multiple of 16 for each start; three more
        // steps bring frame 59.
        EXPECT_EQ(frame, 11 + 3 * 16) << "the fourth step on the fourth multiple of 16";
        EXPECT_EQ(shades, (std::vector<uint8_t>{0xD2, 0xE7, 0xFB, 0xFF}));
        EXPECT_EQ(pair.translated.read8(MENU_ARG), 4);
        EXPECT_EQ(pair.translated.read8(RASTER_EFFECT_ON), 0);
        EXPECT_EQ(pair.translated.read8(LYC), 0x21) << "LYC left";
    }
}

TEST(WaveShades, BrightenBackWithTheSpriteShades) {
    for (uint8_t start : {uint8_t(0x10), uint8_t(0x90)}) {
        SCOPED_TRACE(int(start));
        GuestMachinePair pair;
        pair.both([](GuestMachine& m) {
            prepare(m, 6);
            // Index 4 steps to 3 on frame 0, which changes no shade; $FB, $E7 and $D2 then follow
            // on frames 16, 32 and 48.
            m.write8(MENU_ARG, 4), m.write8(MENU_STEP, 58);
            m.fill(DMG_PALETTES, 3, 0xFF);
        });
        std::vector<uint8_t> shades;
        int frame = 0;
        for (; frame < 80; ++frame) {
            pair.both([&](GuestMachine& m) { m.write8(FIELD_FRAME_COUNTER, uint8_t(start + frame)); });
            GuestCallPair r = pair.call(0x04, 0x4E33);
            ASSERT_EQ(r.difference, "");
            GuestMachine& m = pair.translated;
            const uint8_t bgp = m.read8(DMG_PALETTES);
            if (shades.empty() || shades.back() != bgp) shades.push_back(bgp);
            if (m.read8(MENU_STATE) == 7) break;
            // The sprite shades stay dark while the background brightens and return with the last
            // step.
            EXPECT_EQ(m.read8(DMG_PALETTES + 1), 0xFF);
        }
        EXPECT_EQ(frame, 3 * 16);
        EXPECT_EQ(shades, (std::vector<uint8_t>{0xFF, 0xFB, 0xE7, 0xD2})) << "$FF for indices 4 and 3";
        EXPECT_EQ(pair.translated.read8(DMG_PALETTES + 1), 0xE3);
        EXPECT_EQ(pair.translated.read8(DMG_PALETTES + 2), 0xD3);
    }
}

// --- One-frame states ---

TEST(WaveReload, DarkAndTheInPlaceMapChange) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4DFC, [](GuestMachine& m) {
        prepare(m, 4);
        // Cleared first, so the 1 checked below must come from the state.
        m.write8(FIELD_FREEZE, 0);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 5);
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 1);
    EXPECT_EQ(m.read(DMG_PALETTES, 3), std::vector<uint8_t>(3, 0xFF));
    EXPECT_EQ(m.read8(FIELD_FREEZE), 1);
}

TEST(WaveRippleOn, DarkWithLycAndTheEffect) {
    // prepare leaves LYC at $55 and the effect off, so both values checked below come from this
    // call.
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4E1E, [](GuestMachine& m) { prepare(m, 5); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(DMG_PALETTES), 0xFF);
    EXPECT_EQ(m.read8(LYC), 1);
    EXPECT_EQ(m.read8(RASTER_EFFECT_ON), 1);
    EXPECT_EQ(m.read8(MENU_STATE), 6);
}

TEST(WaveRippleOff, PlayerFlagsByMapNumber) {
    for (uint8_t map_number : {0, 1}) {
        SCOPED_TRACE("map " + std::to_string(map_number));
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4E8F, [&](GuestMachine& m) {
            prepare(m, 8);
            m.write8(MAP_NUMBER, map_number);
            // $5A shows either result: the flags survive on map 0 and are cleared on map 1.
            m.write8(PLAYER_FLAGS, 0x5A);
            m.write8(RASTER_EFFECT_ON, 1), m.write8(LYC, 0x21);
            m.write8(OBJ_PALETTES_DIRTY, 0);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(LYC), 0x7F);
        EXPECT_EQ(m.read8(RASTER_EFFECT_ON), 0);
        EXPECT_EQ(m.read8(PLAYER_FLAGS), map_number == 0 ? 0x5A : 0x00);
        EXPECT_EQ(m.read8(MENU_STATE), 9);
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    }
}

// The field control's table: states 10-18 do nothing.
TEST(WaveDispatch, StatesPastNineDoNothing) {
    // These are the two ends of the idle range; the call enters at the table's dispatch, 04:4C4C,
    // instead of at a state's own routine.
    for (uint8_t state : {10, 18}) {
        SCOPED_TRACE(state);
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4C4C, [&](GuestMachine& m) { prepare(m, state); });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MENU_STATE), state);
        EXPECT_EQ(r.translated.read8(FIELD_STATUS), STATUS_WAVE);
    }
}

}  // namespace
