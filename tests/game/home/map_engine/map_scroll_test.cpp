// The scrolling step frame by frame on both paths: 16-pixel steps from a saved
// scroll in each direction, one call a frame with the scroll moved one pixel,
// the queue record at the run phases against the map sources, and the frames
// that queue nothing; then, with the VBlank flush, the BG map after a step.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "map_scroll_model.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t SCROLL_STEP = 0x34BF;

enum class Move { Down, Up, Right, Left };

bool vertical(Move move) { return move == Move::Down || move == Move::Up; }

// One frame of a step at which a run is queued: the scroll's offset from the
// saved one on the moving axis, the kind of run, and the queried position on
// that axis relative to the saved scroll.
struct Phase {
    int offset;
    bool attributes;
    int query;
};

std::vector<Phase> run_phases(Move move) {
    switch (move) {
        case Move::Down: return {{2, true, 166}, {6, false, 170}, {10, true, 174}, {14, false, 178}};
        case Move::Right: return {{2, true, 182}, {6, false, 186}, {10, true, 190}, {14, false, 194}};
        case Move::Up:
        case Move::Left: break;
    }
    return {{-2, false, -30}, {-6, true, -34}, {-10, false, -38}, {-14, true, -42}};
}

struct QueueRecord {
    uint16_t address;
    uint8_t direction, count;
    std::vector<uint8_t> data;
    bool operator==(const QueueRecord&) const = default;
};

QueueRecord queue_record(GuestMachine& m) {
    return {word_at(m, VRAM_QUEUE), m.read8(VRAM_QUEUE + 2), m.read8(VRAM_QUEUE + 3), m.read(VRAM_QUEUE + 4, 28)};
}

std::string describe(const QueueRecord& r) {
    char text[64];
    std::snprintf(text, sizeof text, "address $%04X, direction $%02X, count %d, data", r.address, r.direction, r.count);
    std::string s = text;
    for (uint8_t b : r.data) std::snprintf(text, sizeof text, " %02X", b), s += text;
    return s;
}

// The run the sources give for a query at `query` on the moving axis, the
// other axis starting 32 pixels before the view.
QueueRecord model_run(const MapUnderTest& map, Move move, uint16_t scroll_x, uint16_t scroll_y, uint16_t query,
                      bool attributes) {
    const bool row = vertical(move);
    const uint16_t x = row ? uint16_t(scroll_x - 32) : query, y = row ? query : uint16_t(scroll_y - 32);
    QueueRecord r{bg_address(x, y), uint8_t((row ? 0 : 1) | (attributes ? 0x80 : 0)), 28, {}};
    for (int i = 0; i < 14; ++i) {
        const uint8_t cx = uint8_t((x >> 4) + (row ? i : 0)), cy = uint8_t((y >> 4) + (row ? 0 : i));
        if (map.dark() && !attributes) {
            r.data.insert(r.data.end(), {0x7F, 0x7F});
            continue;
        }
        const std::vector<uint8_t> half = half_cell(map, map.cell(cx, cy), uint16_t(cx << 4 | (x & 15)),
                                                    uint16_t(cy << 4 | (y & 15)), row, attributes);
        r.data.insert(r.data.end(), half.begin(), half.end());
    }
    return r;
}

// An empty record, as the flush leaves it, with data that no run holds.
void clear_queue(GuestMachine& m) {
    m.write(VRAM_QUEUE, std::vector<uint8_t>{0, 0, 0xFF, 0x00});
    m.fill(VRAM_QUEUE + 4, 72, 0xEE);
}

struct StepCase {
    const char* name;
    MapKind map;
    Move move;
    uint16_t saved_x, saved_y;
    bool colour = true;
};

class ScrollStep : public testing::TestWithParam<StepCase> {};

TEST_P(ScrollStep, RunsAtTheirPhasesAndNothingElse) {
    const StepCase& c = GetParam();
    const MapUnderTest map = map_under_test(c.map);
    GuestOptions options;
    options.model = c.colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    GuestMachinePair pair(options);
    pair.both([&](GuestMachine& m) {
        prepare_map(m, c.map, c.colour);
        set_word(m, SCROLL_SAVED, c.saved_x), set_word(m, SCROLL_SAVED + 2, c.saved_y);
        m.write8(VRAM_QUEUE_ON, 0);
    });
    const std::vector<Phase> phases = run_phases(c.move);
    const int sign = c.move == Move::Down || c.move == Move::Right ? 1 : -1;
    int runs = 0;
    for (int k = 1; k <= 16; ++k) {
        const int offset = sign * k;
        const uint16_t x = vertical(c.move) ? c.saved_x : uint16_t(c.saved_x + offset);
        const uint16_t y = vertical(c.move) ? uint16_t(c.saved_y + offset) : c.saved_y;
        pair.both([&](GuestMachine& m) {
            set_scroll(m, x, y);
            clear_queue(m);
        });
        const GuestCallPair r = pair.call(0x00, SCROLL_STEP);
        ASSERT_EQ(r.difference, "") << "frame " << k;
        ASSERT_TRUE(r.translated.returned);
        GuestMachine& m = pair.translated;
        ASSERT_EQ(m.read8(0x4000), CALLER_BANK) << "frame " << k;
        const Phase* phase = nullptr;
        for (const Phase& p : phases)
            if (p.offset == offset && (c.colour || !p.attributes)) phase = &p;
        if (!phase) {
            EXPECT_EQ(word_at(m, VRAM_QUEUE), 0) << "frame " << k << " queues nothing";
            EXPECT_EQ(m.read8(VRAM_QUEUE + 2), 0xFF) << "frame " << k;
            continue;
        }
        ++runs;
        const uint16_t saved = vertical(c.move) ? c.saved_y : c.saved_x;
        const QueueRecord expected = model_run(map, c.move, x, y, uint16_t(saved + phase->query), phase->attributes);
        const QueueRecord got = queue_record(m);
        EXPECT_EQ(got, expected) << "frame " << k << "\n got:   " << describe(got)
                                 << "\n model: " << describe(expected);
        EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 1);
        EXPECT_EQ(m.read(VRAM_QUEUE + 4 + 28, 44), std::vector<uint8_t>(44, 0xEE)) << "only 28 data bytes";
    }
    EXPECT_EQ(runs, c.colour ? 4 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScrollStep,
    testing::Values(StepCase{"TownDown", MapKind::Town, Move::Down, 0x0100, 0x0100},
                    StepCase{"TownUp", MapKind::Town, Move::Up, 0x0100, 0x0100},
                    StepCase{"TownRight", MapKind::Town, Move::Right, 0x0100, 0x0100},
                    StepCase{"TownLeft", MapKind::Town, Move::Left, 0x0100, 0x0100},
                    StepCase{"TownRowWrapsInTheBgMap", MapKind::Town, Move::Down, 0x00C0, 0x0120},
                    StepCase{"TownColumnWrapsInTheBgMap", MapKind::Town, Move::Right, 0x0110, 0x00B0},
                    StepCase{"FirstWorldDown", MapKind::FirstWorld, Move::Down, 0x0340, 0x0280},
                    StepCase{"FirstWorldLeft", MapKind::FirstWorld, Move::Left, 0x0340, 0x0280},
                    StepCase{"FirstWorldUpAtTheOrigin", MapKind::FirstWorld, Move::Up, 0x0000, 0x0000},
                    StepCase{"SecondWorldRightAcrossRowBanks", MapKind::SecondWorld, Move::Right, 0x0720, 0x0400},
                    StepCase{"SecondWorldUpIntoTheRowBankAbove", MapKind::SecondWorld, Move::Up, 0x0720, 0x0400},
                    StepCase{"DarkDown", MapKind::Dark, Move::Down, 0x0080, 0x0080},
                    StepCase{"DarkLeft", MapKind::Dark, Move::Left, 0x0080, 0x0080},
                    StepCase{"MonochromeTownRight", MapKind::Town, Move::Right, 0x0100, 0x0100, false},
                    StepCase{"MonochromeWorldUp", MapKind::FirstWorld, Move::Up, 0x0340, 0x0280, false}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Both differences zero: nothing is queued and the flag is left alone, even at
// a run phase.
TEST(ScrollStep, StandingStillQueuesNothing) {
    for (uint16_t at : {0x0100, 0x0102, 0x0106, 0x0105}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, SCROLL_STEP, [&](GuestMachine& m) {
            prepare_map(m, MapKind::Town);
            set_word(m, SCROLL_SAVED, at), set_word(m, SCROLL_SAVED + 2, 0x0100);
            set_scroll(m, at, 0x0100);
            clear_queue(m);
            m.write8(VRAM_QUEUE_ON, 0);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(word_at(m, VRAM_QUEUE), 0) << std::hex << at;
        EXPECT_EQ(m.read8(VRAM_QUEUE_ON), 0);
        EXPECT_EQ(m.read8(0x4000), CALLER_BANK);
    }
}

// Both differences nonzero: the vertical one decides.
TEST(ScrollStep, TwoDifferencesQueueARow) {
    const MapUnderTest map = map_under_test(MapKind::Town);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, SCROLL_STEP, [&](GuestMachine& m) {
        prepare_map(m, MapKind::Town);
        set_word(m, SCROLL_SAVED, 0x0100), set_word(m, SCROLL_SAVED + 2, 0x0100);
        set_scroll(m, 0x0116, 0x0110);
        clear_queue(m);
    });
    ASSERT_EQ(r.difference, "");
    const QueueRecord expected = model_run(map, Move::Down, 0x0116, 0x0110, 0x0110 + 164, false);
    EXPECT_EQ(queue_record(r.translated), expected);
}

// Light mode 1 shrinks the lit square to the player's cell at every phase but
// the run phases; mode 2 keeps it.
TEST(ScrollStep, DarkMapWithoutALightForcesSizeZero) {
    for (uint8_t mode : {1, 2}) {
        for (int f = 0; f < 8; ++f) {
            GuestCallOnBothPaths r = call_on_both_paths(0x00, SCROLL_STEP, [&](GuestMachine& m) {
                prepare_map(m, MapKind::Dark);
                m.write8(LIGHT_MODE, mode);
                m.write8(LIGHT_RADIUS + 3, 4);
                set_word(m, SCROLL_SAVED, 0x0080), set_word(m, SCROLL_SAVED + 2, 0x0080);
                set_scroll(m, uint16_t(0x0080 + f), 0x0080);
                clear_queue(m);
            });
            ASSERT_EQ(r.difference, "") << "mode " << int(mode) << " f " << f;
            const bool forced = mode == 1 && f != 2 && f != 6;
            EXPECT_EQ(r.translated.read8(LIGHT_RADIUS + 3), forced ? 0 : 4) << "mode " << int(mode) << " f " << f;
            EXPECT_EQ(r.translated.read8(0x4000), CALLER_BANK);
        }
    }
}

// A lit map at a phase other than 2 and 6 returns at once.
TEST(ScrollStep, LitMapOtherPhasesReturnAtOnce) {
    for (int f : {0, 1, 3, 4, 5, 7}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, SCROLL_STEP, [&](GuestMachine& m) {
            prepare_map(m, MapKind::Town);
            m.write8(LIGHT_RADIUS + 3, 4);
            set_word(m, SCROLL_SAVED, 0x0100), set_word(m, SCROLL_SAVED + 2, 0x0100);
            set_scroll(m, uint16_t(0x0100 + f), 0x0100);
            clear_queue(m);
            m.write8(VRAM_QUEUE_ON, 0);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(word_at(r.translated, VRAM_QUEUE), 0);
        EXPECT_EQ(r.translated.read8(VRAM_QUEUE_ON), 0);
        EXPECT_EQ(r.translated.read8(LIGHT_RADIUS + 3), 4);
    }
}

// The exits, jumped to with a bank number pushed: func_3571 sets the flag,
// both map that bank again and return to the caller.
TEST(ScrollExits, FlagAndBank) {
    for (uint16_t exit : {0x3571, 0x3576}) {
        GuestCode caller(0xD900);
        caller.ld_a(0x31).push_af().op({0xC3}).word(exit);  // jp: the exits return to the step's caller
        GuestCallOnBothPaths r = call_on_both_paths(0x00, caller.origin(), [&](GuestMachine& m) {
            caller.put(m);
            m.write8(VRAM_QUEUE_ON, 0);
            m.map_bank(CALLER_BANK);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(0x4000), 0x31);
        EXPECT_EQ(r.translated.read8(VRAM_QUEUE_ON), exit == 0x3571 ? 1 : 0);
    }
}

// End to end: steps of 16 pixels with the VBlank flush after every frame
// leave the visible BG map as the first draw at the new scroll makes it; in a
// dark map without a light the lit cell moves with the view.

uint8_t vram_at(const GuestMachine& m, int bank, int offset) { return m.ctx().vram[bank * 0x2000 + 0x1800 + offset]; }

struct FlushCase {
    const char* name;
    MapKind map;
    Move move;
    uint16_t saved_x, saved_y;
};

class ScrollWithFlush : public testing::TestWithParam<FlushCase> {};

TEST_P(ScrollWithFlush, VisibleBgMapAfterSteps) {
    const FlushCase& c = GetParam();
    const MapUnderTest map = map_under_test(c.map);
    const HeaderPlace header =
        map.world() ? HeaderPlace{0, 0} : map_header(c.map == MapKind::Town ? 1 : 20, c.map == MapKind::Town ? 1 : 0);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(0xFF40, 0x11);  // LCD off: VRAM always open
        prepare_map(m, c.map);
        set_scroll(m, c.saved_x, c.saved_y);
        set_word(m, SCROLL_SAVED, c.saved_x), set_word(m, SCROLL_SAVED + 2, c.saved_y);
        // the first draw with the caller's bank on the stack
        GuestCode first_draw(0xD900);
        first_draw.load_a(0x4000)
            .push_af()
            .ld_a(map.world() ? 0x41 : header.bank)
            .store_a(0x2100)
            .op({0xC3})
            .word(0x3054);
        first_draw.put(m);
        m.call(0x00, first_draw.origin());
        clear_queue(m);
    });
    // Eight steps, so that the view leaves the area the first draw covered;
    // the field saves the scroll after each.
    const int sign = c.move == Move::Down || c.move == Move::Right ? 1 : -1;
    uint16_t x = c.saved_x, y = c.saved_y;
    for (int frame = 1; frame <= 8 * 16; ++frame) {
        (vertical(c.move) ? y : x) = uint16_t((vertical(c.move) ? y : x) + sign);
        pair.both([&](GuestMachine& m) { set_scroll(m, x, y); });
        ASSERT_EQ(pair.call(0x00, SCROLL_STEP).difference, "") << "frame " << frame;
        ASSERT_EQ(pair.call(0x00, 0x0F4A).difference, "") << "flush " << frame;
        if (frame % 16 == 0)
            pair.both([&](GuestMachine& m) { set_word(m, SCROLL_SAVED, x), set_word(m, SCROLL_SAVED + 2, y); });
    }
    const BgModel model = first_draw_model(
        x, y, map.set,
        [&](uint8_t cx, uint8_t cy) -> std::optional<uint8_t> {
            if (!map.world() && (cx >= map.source.cells_wide || cy >= map.source.cells_high)) return std::nullopt;
            return map.cell(cx, cy);
        },
        map.dark() ? std::optional<int>(0) : std::nullopt);
    // The view's 21 x 19 tiles (a partly shown tile on each far side).
    GuestMachine& m = pair.translated;
    int wrong = 0;
    for (int row = 0; row < 19; ++row) {
        for (int column = 0; column < 21; ++column) {
            const int at = 32 * (((y >> 3) + row) & 31) + (((x >> 3) + column) & 31);
            for (int bank = 0; bank < 2; ++bank) {
                const auto& expected = bank ? model.attributes[size_t(at)] : model.tiles[size_t(at)];
                if (expected && vram_at(m, bank, at) != *expected && wrong++ < 4) {
                    ADD_FAILURE() << "bank " << bank << " at $" << std::hex << 0x9800 + at << ": $"
                                  << int(vram_at(m, bank, at)) << ", model $" << int(*expected);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, ScrollWithFlush,
                         testing::Values(FlushCase{"TownDown", MapKind::Town, Move::Down, 0x0100, 0x0100},
                                         FlushCase{"TownUp", MapKind::Town, Move::Up, 0x0100, 0x0100},
                                         FlushCase{"TownRight", MapKind::Town, Move::Right, 0x0100, 0x0100},
                                         FlushCase{"TownLeft", MapKind::Town, Move::Left, 0x0100, 0x0100},
                                         FlushCase{"WorldRight", MapKind::FirstWorld, Move::Right, 0x0340, 0x0280},
                                         FlushCase{"WorldUp", MapKind::SecondWorld, Move::Up, 0x0720, 0x0400},
                                         FlushCase{"DarkRight", MapKind::Dark, Move::Right, 0x0080, 0x0080},
                                         FlushCase{"DarkDown", MapKind::Dark, Move::Down, 0x0080, 0x0080}),
                         [](const testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

}  // namespace
