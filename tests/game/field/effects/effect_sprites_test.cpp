// The field's effect sprites (0A:42F1) on both paths, with oam_buffer
// against the frame table: the dispatcher's transition stages; the flame
// figures of groups $13, $28 and $30 with their phase step; the rising figure
// of group $0F (its bob, its sounds, the change of map it starts); both world
// maps' effects (the first game's set-up, place and end; the second game's
// random start, places, switch off and on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_tiles.h"
#include "field/field_support.h"
#include "field/objects/field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The tests that run guest code prepare a machine, call the sprite dispatcher, and compare the
// sprite entries and a few cells it leaves with values built by drawn(). effect_field has to come
// first in a preparation because it clears RAM; timer, counter or stage are then written over
// that. Single-frame tests get fresh machines through effects_call, while those that follow
// several frames keep one GuestMachinePair whose cells carry over from call to call. Later checks
// read the translated machine alone, so the empty difference is asserted before them.
constexpr uint16_t SFX_REQUEST = 0xC8A6, MAP_ARRIVAL = 0xC925, RETURN_MAP = 0xD29E;
constexpr uint8_t RISING = 0x49, FLAME = 0x4A;
constexpr uint8_t FIGURE_SLOT = 3, FIGURE_PALETTE = 2;

// x and y are map pixels, not screen positions; drawn() takes the scroll off.
struct Figure {
    uint8_t metasprite, frame;
    int x, y;
};

// What the composer adds for `figures` after `used` entries, the screen at
// (scroll_x, scroll_y), the tiles and palette of the map's effect slot.
std::vector<OamEntry> drawn(const std::vector<Figure>& figures, int scroll_x, int scroll_y, int used = 0,
                            uint8_t tile = FIGURE_SLOT * 8, uint8_t palette = FIGURE_PALETTE) {
    // The growing size of `out` is added to `used`, so a second figure counts on from the entries
    // of the first. The order of `figures` must therefore be the order of drawing.
    std::vector<OamEntry> out;
    for (const Figure& f : figures) {
        // 8 and 16 are the hardware's sprite offsets: an entry at (8, 16) shows in the top left
        // corner. A figure at ($016C, $0180) under scroll ($0100, $0120) lands at $6C + 8 = $74
        // and $60 + 16 = $70.
        const std::vector<OamEntry> e =
            composed(f.metasprite, f.frame, f.x - scroll_x + 8, f.y - scroll_y + 16, tile, palette,
                     used + int(out.size()), false);
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

// Phase, counter and transition stage start at 0 from the cleared RAM unless the caller writes
// them afterwards. Slot 3 is what makes tile 3 * 8 = $18 the default in drawn().
void effect_field(GuestMachine& m, uint8_t group, uint8_t map, int scroll_x, int scroll_y) {
    prepare_effects(m, group, map);
    m.write8(SPECIAL_SPRITE_SLOT, FIGURE_SLOT), m.write8(OBJ_PALETTE_SLOT, FIGURE_PALETTE);
    write16(m, SCROLL_X, uint16_t(scroll_x)), write16(m, SCROLL_Y, uint16_t(scroll_y));
}

// OAM_USED is the end of the range, so bytes beyond the count are ignored; `from` skips entries
// that stood there before the call.
std::vector<OamEntry> entries_drawn(GuestMachine& m, int from = 0) {
    return oam_entries(m, from, m.read8(OAM_USED));
}

// Enters at the dispatcher rather than at a group's routine, so the choice by group and stage is
// exercised too.
GuestCallOnBothPaths effects_call(const std::function<void(GuestMachine&)>& prepare) {
    return call_on_both_paths(EFFECTS_BANK, EFFECT_SPRITES, prepare);
}

// An empty `places` does not imply an unchanged phase: group $28 on map 0 steps from 1 to 2 and
// draws nothing, while group $13 on map 1 does neither.
struct FlameCase {
    const char* name;
    uint8_t group, map, timer, phase;
    int scroll_x, scroll_y, used;
    uint8_t phase_after;
    std::vector<std::pair<int, int>> places;  // the figures drawn
};

class FlameFigures : public testing::TestWithParam<FlameCase> {};

TEST_P(FlameFigures, PhaseAndPlaces) {
    const FlameCase& c = GetParam();
    GuestCallOnBothPaths r = effects_call([&](GuestMachine& m) {
        effect_field(m, c.group, c.map, c.scroll_x, c.scroll_y);
        m.write8(TILE_ANIM_TIMER, c.timer), m.write8(TILE_ANIM_PHASE, c.phase);
        m.write8(OAM_USED, uint8_t(c.used));
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(TILE_ANIM_PHASE), c.phase_after);
    size_t composer_calls = 0;
    // The trace shows calls that entry counts cannot: with 39 entries already used, the figure
    // must still be handed to the composer once.
    for (const std::string& at : reached(r.interpreted, {"0D:4001", "0A:42F1"})) composer_calls += at == "0D:4001";
    EXPECT_EQ(composer_calls, c.places.size()) << "one composer call a figure";
    std::vector<Figure> figures;
    // The frame is the phase after the call, because the step comes before the drawing.
    for (auto [x, y] : c.places) figures.push_back({FLAME, c.phase_after, x, y});
    EXPECT_EQ(entries_drawn(m, c.used), drawn(figures, c.scroll_x, c.scroll_y, c.used));
    // Two empty lists would pass the comparison above, so growth is required as well. With 39 of
    // the hardware's 40 entries taken a figure may not fit, and that case is exempt.
    if (!c.places.empty() && c.used < 39) {
        EXPECT_GT(m.read8(OAM_USED), c.used) << "something drawn";
    }
}

// The phase steps only when the timer is a multiple of 32, and it counts 0, 1, 2, 0. Group28Map7
// at 96 goes from 2 to 0, while Group13Map0 at 5 keeps its 1. The last two cases start with 33 and
// 39 entries used to bring the sprite limit into play.
INSTANTIATE_TEST_SUITE_P(
    Groups, FlameFigures,
    testing::Values(
        FlameCase{"Group13Map0", 0x13, 0, 5, 1, 0x0100, 0x0120, 0, 1, {{0x016C, 0x0180}}},
        FlameCase{"Group13Map0OnTheGrid", 0x13, 0, 64, 2, 0x0100, 0x0120, 0, 0, {{0x016C, 0x0180}}},
        FlameCase{"Group13Map1NoStep", 0x13, 1, 32, 0, 0x0100, 0x0120, 0, 0, {}},
        FlameCase{"Group13Map2NoStep", 0x13, 2, 32, 1, 0x0100, 0x0120, 0, 1, {}},
        FlameCase{"Group28Map1", 0x28, 1, 32, 0, 0x0160, 0x0080, 0, 1, {{0x01BC, 0x00C8}}},
        FlameCase{"Group28Map2Square", 0x28, 2, 7, 2, 0x00F0, 0x01C0, 0, 2,
                  {{0x013C, 0x0208}, {0x013C, 0x0238}, {0x016C, 0x0208}, {0x016C, 0x0238}}},
        FlameCase{"Group28Map7", 0x28, 7, 96, 2, 0x0060, 0x0060, 0, 0,
                  {{0x00AC, 0x0078}, {0x00AC, 0x0128}, {0x015C, 0x0078}, {0x015C, 0x0128}}},
        FlameCase{"Group28Map0StepsOnly", 0x28, 0, 32, 1, 0x0000, 0x0000, 0, 2, {}},
        FlameCase{"Group28Map3StepsOnly", 0x28, 3, 32, 1, 0x0000, 0x0000, 0, 2, {}},
        FlameCase{"Group28Map6StepsOnly", 0x28, 6, 32, 0, 0x0000, 0x0000, 0, 1, {}},
        FlameCase{"Group28Map8StepsOnly", 0x28, 8, 160, 2, 0x0000, 0x0000, 0, 0, {}},
        FlameCase{"Group30Map6", 0x30, 6, 224, 0, 0x0080, 0x0060, 0, 1, {{0x00CC, 0x00B9}, {0x010C, 0x00B9}}},
        FlameCase{"Group30Map5NoStep", 0x30, 5, 32, 0, 0x0080, 0x0060, 0, 0, {}},
        FlameCase{"Group28Map2AfterObjects", 0x28, 2, 7, 0, 0x00F0, 0x01C0, 33, 0,
                  {{0x013C, 0x0208}, {0x013C, 0x0238}, {0x016C, 0x0208}, {0x016C, 0x0238}}},
        FlameCase{"Group13Full39", 0x13, 0, 32, 0, 0x0100, 0x0120, 39, 1, {{0x016C, 0x0180}}}),
    [](const testing::TestParamInfo<FlameCase>& i) { return std::string(i.param.name); });

// Frames of the dispatcher without a timer step (the first table refused):
// a timer on the grid steps the phase every frame.
TEST(FlameFigures, HeldTimerOnTheGridStepsEveryFrame) {
    // Memory persists between these calls and nothing here advances the timer, so 64 stays on the
    // grid: phase 0 becomes 1, 2, wraps to 0, then 1.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        effect_field(m, 0x13, 0, 0x0100, 0x0120);
        m.write8(TILE_ANIM_TIMER, 64);
    });
    std::vector<int> phases;
    for (int frame = 0; frame < 4; ++frame) {
        // Otherwise the entries of earlier frames would still count as used.
        pair.both([](GuestMachine& m) { m.write8(OAM_USED, 0); });
        ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
        phases.push_back(pair.translated.read8(TILE_ANIM_PHASE));
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 0, 1}));
}

// Every case has map 0 and timer 32, with which group $13 draws a figure and steps the phase from
// 0 to 1. `runs` false expects neither of the two.
struct StageCase {
    const char* name;
    uint8_t group, transition;
    bool runs;
};

class EffectDispatch : public testing::TestWithParam<StageCase> {};

TEST_P(EffectDispatch, StagesAndGroups) {
    const StageCase& c = GetParam();
    GuestCallOnBothPaths r = effects_call([&](GuestMachine& m) {
        effect_field(m, c.group, 0, 0x0100, 0x0120);
        m.write8(FIELD_TRANSITION, c.transition);
        m.write8(TILE_ANIM_TIMER, 32);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED) > 0, c.runs);
    EXPECT_EQ(r.translated.read8(TILE_ANIM_PHASE), c.runs ? 1 : 0);
}

// Stage 1 is the last one at which the effects run. Group $35 is the last entry of the table.
INSTANTIATE_TEST_SUITE_P(Cases, EffectDispatch,
                         testing::Values(StageCase{"Stage0", 0x13, 0, true}, StageCase{"Stage1", 0x13, 1, true},
                                         StageCase{"Stage2", 0x13, 2, false}, StageCase{"Stage3", 0x13, 3, false},
                                         StageCase{"Stage4", 0x13, 4, false}, StageCase{"Group01", 0x01, 0, false},
                                         StageCase{"Group10", 0x10, 0, false}, StageCase{"Group35", 0x35, 0, false}),
                         [](const testing::TestParamInfo<StageCase>& i) { return std::string(i.param.name); });

TEST(EffectTables, EveryGroupHasItsRoutine) {
    for (int g = 0; g < 0x36; ++g) {
        // One word a group: that of group $13 is at $42FB + $26 = $4321. The $36 words end at
        // $4367, exactly where group 0's routine starts, so the table cannot grow in place. Groups
        // without an effect share $4371.
        const uint16_t want = g == 0x00 ? 0x4367 : g == 0x0F ? 0x4372 : g == 0x13 ? 0x440F
                              : g == 0x28 ? 0x4459 : g == 0x30 ? 0x44EB : 0x4371;
        EXPECT_EQ(rom_word(EFFECTS_BANK, uint16_t(MAP_EFFECT_TABLE_2 + 2 * g)), want) << "group " << g;
    }
    EXPECT_EQ(rom_byte(EFFECTS_BANK, 0x42F0), 0x4F) << "the last frame list's bank byte";
}

// The rising figure: drawn at (x $90, y) with the sound at every 8th count.
struct RiseCase {
    // The count on entry: 0 is the figure at rest, 1 to 255 a rise under way.
    uint8_t state;
    // The heights listed fit a climb of one pixel per 16 counts, and one pixel more while bit 2 of
    // the count is clear: 16 gives $60 - 1 - 1 = $5E, 255 gives $60 - 15 = $51. Count 0 has
    // neither.
    int y;
    bool sound;
};

class RisingFigure : public testing::TestWithParam<RiseCase> {};

TEST_P(RisingFigure, HeightAndSound) {
    const RiseCase& c = GetParam();
    GuestCallOnBothPaths r = effects_call([&](GuestMachine& m) {
        effect_field(m, 0x0F, 2, 0x0040, 0x0010);
        m.write8(EFFECT_STATE, c.state);
        m.write8(MAP_NUMBER, 2);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(entries_drawn(m), drawn({{RISING, 0, 0x0090, c.y}}, 0x0040, 0x0010));
    EXPECT_EQ(m.read8(SFX_REQUEST), c.sound ? 0x32 : 0x00);
    // Count 0 stays 0, so a figure at rest does not start by itself. 255 overflows to 0, and that
    // same call sets the transition stage to 1.
    EXPECT_EQ(m.read8(EFFECT_STATE), uint8_t(c.state + (c.state != 0)));
    EXPECT_EQ(m.read8(FIELD_TRANSITION), c.state == 255 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, RisingFigure,
                         testing::Values(RiseCase{0, 0x60, false}, RiseCase{1, 0x5F, false}, RiseCase{4, 0x60, false},
                                         RiseCase{8, 0x5F, true}, RiseCase{16, 0x5E, true},
                                         RiseCase{255, 0x51, false}),
                         [](const testing::TestParamInfo<RiseCase>& i) { return "Count" + std::to_string(i.param.state); });

TEST(RisingFigure, OtherMapsDrawNothing) {
    for (uint8_t map : {0, 1, 3, 4}) {
        GuestCallOnBothPaths r = effects_call([&](GuestMachine& m) {
            effect_field(m, 0x0F, map, 0x0040, 0x0010);
            // On map 2 a count of 8 would draw and advance to 9, so an untouched 8 shows that the
            // routine did nothing.
            m.write8(EFFECT_STATE, 8);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(OAM_USED), 0) << "map " << int(map);
        EXPECT_EQ(r.translated.read8(EFFECT_STATE), 8) << "map " << int(map);
    }
}

// A whole rise from count 1: 31 sounds, then the change to map 3 at arrival 2,
// the view a cell right (into the next page), a fade out started; the next
// pass draws it at rest.
TEST(RisingFigure, WholeRiseChangesTheMap) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        effect_field(m, 0x0F, 2, 0x0040, 0x0010);
        m.write8(MAP_GROUP, 0x0F), m.write8(MAP_NUMBER, 2), m.write8(MAP_ARRIVAL, 0);
        // $01F0 + $10 = $0200 makes the low byte overflow, so the carry into the high byte is
        // checked.
        write16(m, CAMERA_X, 0x01F0);
        m.write8(EFFECT_STATE, 1);
    });
    int sounds = 0;
    for (int count = 1; count <= 255; ++count) {
        // A request left from an earlier count would be counted again below.
        pair.both([](GuestMachine& m) { m.write8(SFX_REQUEST, 0), m.write8(OAM_USED, 0); });
        ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "") << "count " << count;
        // Counts 8, 16 and so on to 248 ask for the sound: 248 / 8 = 31.
        sounds += pair.translated.read8(SFX_REQUEST) == 0x32;
        if (count < 255) {
            ASSERT_EQ(pair.translated.read8(FIELD_TRANSITION), 0) << "count " << count;
        }
    }
    // A reference into the pair, so the reads after the extra pass at the end see that pass.
    GuestMachine& m = pair.translated;
    EXPECT_EQ(sounds, 31);
    EXPECT_EQ(m.read8(EFFECT_STATE), 0);
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 1);
    EXPECT_EQ(m.read8(MAP_NUMBER), 3);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), 2);
    // Map and arrival are stored here a second time and must agree with the two cells above.
    EXPECT_EQ(m.read8(RETURN_MAP + 1), 3);
    EXPECT_EQ(m.read8(RETURN_MAP + 2), 2);
    EXPECT_EQ(read16(m, CAMERA_X), 0x0200);
    EXPECT_EQ(m.read8(FADE_STATE), 0x04) << "fade out, one frame a step";
    // The last call draws at the count it entered with, 255, although it leaves the counter at 0.
    EXPECT_EQ(entries_drawn(m), drawn({{RISING, 0, 0x0090, 0x51}}, 0x0040, 0x0010));
    // the stage-1 pass: effect_map still map 2, the counter 0
    pair.both([](GuestMachine& mm) { mm.write8(OAM_USED, 0); });
    // MAP_NUMBER is already 3, a map without the figure; it still appears because the choice
    // follows EFFECT_MAP.
    ASSERT_EQ(pair.call(EFFECTS_BANK, EFFECT_SPRITES).difference, "");
    EXPECT_EQ(entries_drawn(m), drawn({{RISING, 0, 0x0090, 0x60}}, 0x0040, 0x0010));
}

}  // namespace
