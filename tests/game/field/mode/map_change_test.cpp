// The map change machine (01:41B5) on both paths, from a field with a
// destination written and field_transition set: its four states one per
// call, the checks of state 1 (fallen party, border) and when they are
// skipped, the special sequence's black change, field_hold2, a call during a
// fade, the world map as destination, the opening's picture step, and the
// input-free field frame (01:43D2).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "field/town_field.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// STATE_EXIT is what state 1 raises when it stops short of the map entry; the map entry clears
// DOOR_STEP and MAP_CHANGE_PENDING, so both are seeded with 1.
constexpr uint16_t FIELD_HOLD2 = 0xD196, STATE_EXIT = 0xC876, DOOR_STEP = 0xCB99, MAP_CHANGE_PENDING = 0xC927;
constexpr uint16_t SGB_PALETTE_IDS = 0xC83F, SGB_PACKET_BUFFER = 0xC758;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t PENDING_SCRIPT = 0xCB9C, DMG_PALETTES = 0xC888, FIELD_EFFECT_1 = 0xC91E;
constexpr uint16_t CURRENT_MUSIC = 0xC8A3, JOYPAD_CELLS = 0xC826, BGP = 0xFF47, OBP0 = 0xFF48, OBP1 = 0xFF49;
// BG_MAP is an offset into the VRAM array, not a bus address: $1800 there is $9800 on the bus. The
// map's $400 bytes are 32 rows of 32 tiles.
constexpr uint16_t PLAYER_POS_COPY = 0xCC38, BG_MAP = 0x1800, BG_MAP_BYTES = 0x400;
constexpr uint16_t CAMERA_AT_X = 0x0040, CAMERA_AT_Y = 0x0030;
// Differs from both blanking tiles, $7E and $7F, so an untouched map can be told from a blanked
// one.
constexpr uint8_t LEFTOVER = 0xEE;

// What one case changes in the field that prepare() builds; the defaults are a plain door change
// about to run state 1. Cases name their departures with designated initialisers, which must
// follow the order of declaration, so moving a member here can break the cases below.
struct Change {
    uint8_t state = 1;
    uint8_t field_status = 0x00, field_hold2 = 0;
    uint8_t map_group = 1, map_number = 1;
    bool all_fallen = false;
    bool sgb = false;
    uint8_t fade_state = 0;
    uint8_t field_entry_flag = 0;
};

// A field of the first game in its town, a door just taken to map
// (group, number); the LCD off so that the VRAM waits end at once.
void prepare(GuestMachine& m, const Change& c) {
    // The fill and the general field come first, since every later write replaces part of what
    // they leave. A test's own writes must likewise follow prepare().
    fill_ram(m);
    sane_field(m, 0, c.map_group, c.map_number);
    m.write8(SGB_FLAG, c.sgb);
    m.fill(SCROLL_X, 8, 0x00);
    m.write8(FIELD_FLAGS, 0x21), m.write8(FIELD_STARTED, 0);
    m.write8(FIELD_TRANSITION, c.state);
    m.write8(FIELD_STATUS, c.field_status), m.write8(FIELD_HOLD2, c.field_hold2);
    m.write8(FADE_STATE, c.fade_state), m.write8(FADE_MODE, 0x00);
    // The length is the distance to $C821, so the clearing stops just before that cell.
    m.fill(TEXT_STATE, 0xC821 - TEXT_STATE, 0x00);  // no text running, as the main loop leaves it
    // what the field mode init cleared: mode_work, field_misc, the sequence and menu cells
    m.fill(0xC0D8, 40, 0x00), m.fill(0xC8E1, 8, 0x00), m.fill(0xC8FB, 24, 0x00), m.fill(0xCB59, 8, 0x00);
    m.write8(0xC9DE, 0);  // popup_timer
    // the player standing still: his block, move timer, wait and flash timers, prompt
    m.fill(0xFF8E, 0xFFA7 - 0xFF8E, 0x00);
    m.write8(0xD285, 0), m.write8(0xD286, 0), m.write8(0xC895, 0), m.write8(0xC896, 0), m.write8(0xCC43, 0);
    m.write8(0xC925, 1);  // map_arrival: the town's first door
    m.write8(FIELD_ENTRY_FLAG, c.field_entry_flag);
    m.write8(STATE_EXIT, 0), m.write8(SGB_BORDER_ID, 0);
    m.write8(PALETTE_SCENE, 1), m.write8(SGB_ATTR_FILE, 1);
    m.write8(DOOR_STEP, 1), m.write8(MAP_CHANGE_PENDING, 1);
    // Both values differ from what a border change leaves, 2 in CURRENT_MUSIC and 0 in MUSIC_KEEP,
    // so the song test sees real writes.
    m.write8(MUSIC_KEEP, 1), m.write8(CURRENT_MUSIC, 0x21);
    m.write8(0xD2C1, 0) /* battle_result */, m.write8(0xCB92, 0) /* map_special_flag */;
    if (c.all_fallen) m.write8(PARTY_RECORDS + 0x20, 0x80);
    write16(m, CAMERA_X, CAMERA_AT_X), write16(m, CAMERA_Y, CAMERA_AT_Y);
    // Eleven different values, $10 to $1A, let the input-free frame test tell which bytes were
    // cleared and which kept.
    for (uint16_t i = 0; i < 11; ++i) m.write8(uint16_t(JOYPAD_CELLS + i), uint8_t(0x10 + i));
    m.write8(BGP, 0xE4), m.write8(OBP0, 0xD0), m.write8(OBP1, 0xE0);
    // Only the first byte of the map is marked. That is enough for the cases that expect no
    // drawing; a blanked map is checked over its whole length by bg_map_all().
    m.ctx().vram[BG_MAP] = LEFTOVER;
    m.write8(LCDC, 0x00);
}

// Calls the machine get from the map change.
const std::vector<std::string> CALLS = {"01:4FBC", "01:4E8A", "01:4C51", "01:4B8B", "00:2503", "06:54DC",
                                        "01:4161", "00:0C35", "01:43D2", "01:49D5", "01:61DF", "00:2FD1",
                                        "01:4C11", "04:5527", "04:56A5", "04:57A5", "01:4A47", "02:4001",
                                        "01:49F2", "02:47CA", "01:522A", "01:4A69", "00:0ED1", "00:114F",
                                        "00:118B"};

// True only if all 1024 map bytes hold the tile, so a blanking that stops early fails. The bytes
// come straight from the VRAM array, by offset.
bool bg_map_all(GuestMachine& m, uint8_t tile) {
    for (uint16_t i = 0; i < BG_MAP_BYTES; ++i) {
        if (m.ctx().vram[BG_MAP + i] != tile) return false;
    }
    return true;
}

// A door taken in the first game's town under the main loop: the machine
// runs one state a frame, then the fade in; both machines equal after every
// frame.
TEST(MapChange, FourStatesOneAFrame) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        TownField interpreted(GuestPath::Interpreted, model), translated(GuestPath::Translated, model);
        for (TownField* t : {&interpreted, &translated}) {
            GuestMachine& m = t->m;
            // The seeding waits until the set-up's own fade has ended, because state 1 does
            // nothing while a fade runs. Sixty frames is the limit, and the assertion after the
            // loop catches a fade that outlasts it.
            for (int i = 0; i < 60 && m.read8(FADE_STATE) != 0; ++i) t->frame(PAD_NONE);  // the set-up's fade in
            ASSERT_EQ(m.read8(FADE_STATE), 0);
            // Both machines get the same writes before either runs on; a cell seeded in one alone
            // would show up as a difference in the first compared frame.
            m.write8(MAP_GROUP, 1), m.write8(MAP_NUMBER, 1), m.write8(0xC925, 2);  // the town's second arrival
            m.write8(DOOR_STEP, 1), m.write8(MAP_CHANGE_PENDING, 1);
            m.write8(FIELD_TRANSITION, 1);
        }
        // The cell checks below read the translated machine only. The interpreted one is covered
        // by the comparison after each frame.
        GuestMachine& m = translated.m;
        // Up is held during the whole change and the fade in, so the position checks below also
        // show that held input does not move the player.
        const auto one_frame = [&] {
            interpreted.frame(PAD_UP), translated.frame(PAD_UP);
            return first_difference(interpreted.m, {}, translated.m, {});
        };
        // frames until field_transition changes: with the LCD on, a state's VRAM
        // writes wait for their periods, so one call spans several frames
        const auto frame = [&] {
            // Returns an empty string once the state has moved on with both machines equal. A
            // difference is returned at once, and 32 frames without a change give a message, so
            // one comparison with the empty string covers both failures.
            const uint8_t before = m.read8(FIELD_TRANSITION);
            for (int i = 0; i < 32; ++i) {
                const std::string difference = one_frame();
                if (!difference.empty() || m.read8(FIELD_TRANSITION) != before) return difference;
            }
            return std::string("field_transition stays ") + std::to_string(before);
        };

        ASSERT_EQ(frame(), "");
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 2);
        EXPECT_TRUE(bg_map_all(m, 0x7E)) << "the BG map blanked with tile $7E";
        EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), (std::vector<uint8_t>{4, 0, 5, 0, 6, 0, 7, 0}));
        EXPECT_EQ(m.read(SGB_PACKET_BUFFER, 2), (std::vector<uint8_t>{0xB1, 0x01})) << "ATTR_SET, file 1";
        EXPECT_EQ(m.read(BG_PALETTES_DIRTY, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.read(PENDING_SCRIPT, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.read8(DOOR_STEP), 0) << "the map entry";
        EXPECT_EQ(m.read8(MAP_CHANGE_PENDING), 0);
        // Taken after state 1, whose map entry sets the camera for the arrival, and before state
        // 2, which derives the scroll and the player's position from it.
        const uint16_t camera_x = read16(m, CAMERA_X), camera_y = read16(m, CAMERA_Y);

        ASSERT_EQ(frame(), "");
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 3);
        EXPECT_EQ(read16(m, SCROLL_X), camera_x);
        EXPECT_EQ(read16(m, SCROLL_Y), camera_y);
        // The player stands at a fixed offset from the camera, 88 pixels right and 72 down: a
        // camera at ($40, $40) would put him at ($98, $88), the middle of cell (9, 8).
        EXPECT_EQ(read16(m, PLAYER_X), uint16_t(camera_x + 0x58));
        EXPECT_EQ(read16(m, PLAYER_Y), uint16_t(camera_y + 0x48));
        EXPECT_EQ(read16(m, PLAYER_POS_COPY), uint16_t(camera_x + 0x58));
        EXPECT_EQ(read16(m, PLAYER_POS_COPY + 2), uint16_t(camera_y + 0x48));
        // The group and number of the map just entered, as seeded above; with the world map as
        // destination the pair is 0, 0.
        EXPECT_EQ(m.read(EFFECT_MAP, 2), (std::vector<uint8_t>{1, 1}));
        EXPECT_FALSE(bg_map_all(m, 0x7E)) << "the map drawn";

        ASSERT_EQ(frame(), "");
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 4);
        EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), 5) << "slots handed out anew: the hero and four of the town's people";
        EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), model == GB_MODEL_CGB ? 6 : 0) << "the hero's two and one for each of four people";
        EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 0);

        ASSERT_EQ(frame(), "");
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
        // Two words, x then y, low byte first. They are compared with the camera taken after state
        // 1, so the scroll must not have moved since state 2 set it.
        EXPECT_EQ(m.read(SCROLL_SAVED, 4), (std::vector<uint8_t>{uint8_t(camera_x), uint8_t(camera_x >> 8),
                                                                 uint8_t(camera_y), uint8_t(camera_y >> 8)}));
        // The second three of the six shade bytes hold the fade's goal. The first three are
        // checked only after the fade in has run, when they must have reached the same values.
        EXPECT_EQ(m.read(DMG_PALETTES + 3, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3})) << "dmg_palettes_last";
        EXPECT_NE(m.read8(FADE_STATE), 0) << "a fade in runs";
        // The loop may also end by its limit of 80 frames, so the check after it is what proves
        // that the fade finished.
        for (int i = 0; i < 80 && m.read8(FADE_STATE) != 0; ++i) ASSERT_EQ(one_frame(), "") << "fade-in frame " << i;
        EXPECT_EQ(m.read8(FADE_STATE), 0);
        EXPECT_EQ(m.read(DMG_PALETTES, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3})) << "the standard shades reached";
        EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
    }
}

// The expected calls are those routines of CALLS that the trace shows, in the order they ran and
// with repeats; a routine that is not in CALLS goes unnoticed here.
struct StateOneCase {
    const char* name;
    Change change;
    std::vector<std::string> calls;
    uint8_t transition_after;
    uint8_t state_exit;
    int fill;  // the BG map's tile, or -1 when it is not touched
};

class MapChangeStateOne : public testing::TestWithParam<StateOneCase> {};

TEST_P(MapChangeStateOne, ChecksAndBlanks) {
    const StateOneCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x41B5, [&](GuestMachine& m) {
        prepare(m, c.change);
        // The set-up hangs on the case's name: renaming BorderKept would turn it into a border
        // change. Border 6 belongs to map group 1, the destination, so nothing has to be sent;
        // with 0 the borders differ. The comparison goes through std::string because two char
        // pointers would compare addresses.
        if (c.change.sgb) m.write8(SGB_BORDER_ID, c.name == std::string("BorderKept") ? 6 : 0);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The call order is read from the interpreted machine's trace and the cells from the
    // translated one; the empty difference above ties the two together.
    EXPECT_EQ(reached(r.interpreted, CALLS), c.calls);
    EXPECT_EQ(m.read8(FIELD_TRANSITION), c.transition_after);
    EXPECT_EQ(m.read8(STATE_EXIT), c.state_exit);
    if (c.fill < 0) {
        EXPECT_EQ(m.ctx().vram[BG_MAP], LEFTOVER) << "the BG map untouched";
    } else {
        EXPECT_TRUE(bg_map_all(m, uint8_t(c.fill)));
    }
}

// The calls of a state 1 that goes through to the map entry, in order. The checks, when they run,
// come before these and add 01:4E8A and 01:4B8B, so 01:4E8A then appears twice.
const std::vector<std::string> ENTERED = {"06:54DC", "01:4161", "01:4C51", "01:4E8A", "00:0C35", "01:43D2"};

// Takes the head by value, so the case's own calls are extended in a copy and the shared tail
// stays as it is for the next case.
std::vector<std::string> after(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// States 5 and $FF take the path of state 1 and end at 2. The fallen party and the new border stop
// early: the state stays 1, STATE_EXIT is 1 and the map is untouched. The hold and special
// sequence cases keep sgb set with border 0, which would stop an ordinary change, so reaching
// state 2 proves that the checks were skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapChangeStateOne,
    testing::Values(
        StateOneCase{"FiveActsAsOne", {.state = 5}, after({"01:4E8A", "01:4B8B"}, ENTERED), 2, 0, 0x7E},
        StateOneCase{"AboveFourActsAsOne", {.state = 0xFF}, after({"01:4E8A", "01:4B8B"}, ENTERED), 2, 0, 0x7E},
        StateOneCase{"WaitsForTheFade", {.fade_state = 0xF8}, {}, 1, 0, -1},
        StateOneCase{"AllFallenRestart", {.all_fallen = true}, {"01:4E8A", "01:4C51", "01:4E8A"}, 1, 1, -1},
        StateOneCase{"BorderChange", {.sgb = true}, {"01:4E8A", "01:4B8B", "00:2503"}, 1, 1, -1},
        StateOneCase{"BorderKept", {.sgb = true}, after({"01:4E8A", "01:4B8B"}, ENTERED), 2, 0, 0x7E},
        StateOneCase{"HoldSkipsTheChecks",
                     {.field_hold2 = 1, .sgb = true},
                     ENTERED,
                     2,
                     0,
                     0x7E},
        StateOneCase{"SpecialSequenceSkipsTheChecks",
                     {.field_status = 0x20, .sgb = true},
                     ENTERED,
                     2,
                     0,
                     0x7F}),
    [](const testing::TestParamInfo<StateOneCase>& info) { return std::string(info.param.name); });

// The destination's border is 6 and prepare() leaves 0, so state 1 takes the border change path.
TEST(MapChangeStateOneCells, BorderChangeSilencesTheSong) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x41B5, [](GuestMachine& m) { prepare(m, {.sgb = true}); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(CURRENT_MUSIC), 2);
    EXPECT_EQ(r.translated.read8(MUSIC_KEEP), 0);
    EXPECT_EQ(r.translated.read8(0xDC00), 0xFF) << "the sound driver reset";
}

// BGP goes from $E4 to $FF, the darkest shade for all four colours. The object palettes must keep
// the seeded values, and fade_mode starts at 0, so bit 7 comes from this call.
TEST(MapChangeStateOneCells, SpecialSequenceGoesBlack) {
    GuestCallOnBothPaths r =
        call_on_both_paths(0x01, 0x41B5, [](GuestMachine& m) { prepare(m, {.field_status = 0x20}); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(BGP), 0xFF);
    EXPECT_EQ(m.read8(OBP0), 0xD0) << "the object shades left";
    EXPECT_EQ(m.read8(OBP1), 0xE0);
    EXPECT_EQ(m.read8(FADE_MODE), 0x80) << "fade_mode bit 7";
}

// One machine pair is kept for two calls, so the second continues from the memory the first left:
// state 1 turns map number 5 into 0, then state 2 records the pair. With the LCD off each state
// finishes within its call.
TEST(MapChangeStateOneCells, WorldMapAsDestinationIsMapZero) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) { prepare(m, {.map_group = 0, .map_number = 5}); });
    ASSERT_EQ(pair.call(0x01, 0x41B5).difference, "");
    EXPECT_EQ(pair.translated.read8(MAP_NUMBER), 0);
    ASSERT_EQ(pair.call(0x01, 0x41B5).difference, "");
    EXPECT_EQ(pair.translated.read(EFFECT_MAP, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(pair.translated.read8(FIELD_TRANSITION), 3);
}

// State 3 searches the zone even when field_entry_flag says the init would
// keep it, and clears the flag.
TEST(MapChangeStateThree, SearchesTheZoneWhateverTheEntryFlag) {
    // State 3 is entered at its own address, not through the machine's entry at 01:41B5.
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x431D, [](GuestMachine& m) {
        prepare(m, {.state = 3, .field_entry_flag = 1});
        // The marker $44 fills the eight sprite slots and the two counters, ten bytes in all, and
        // the cell behind them. Zeros or fresh counts show what was cleared, and a surviving $44
        // shows where the clearing stopped.
        m.write(MAP_SPRITE_SLOTS, std::vector<uint8_t>(8, 0x44));
        m.write8(SPRITE_TILE_SLOT, 0x44), m.write8(OBJ_PALETTE_SLOT, 0x44);
        m.write8(0xCB57, 0x44);  // special_sprite_slot, after the ten bytes cleared
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, {"04:5527"}), std::vector<std::string>{"04:5527"});
    EXPECT_EQ(r.translated.read8(FIELD_ENTRY_FLAG), 0);
    EXPECT_EQ(r.translated.read8(FIELD_TRANSITION), 4);
    EXPECT_EQ(r.translated.read8(SPRITE_TILE_SLOT), 1) << "counted from 0 again: the hero's block, no objects";
    EXPECT_EQ(r.translated.read(MAP_SPRITE_SLOTS, 8), std::vector<uint8_t>(8, 0)) << "the hero's two palettes of id 0";
    EXPECT_EQ(r.translated.read8(0xCB57), 0x44) << "special_sprite_slot kept";
}

// The flags pick the expected values: saved for the copied scroll, faded for a fade in that was
// started, special for the clean-up after the special sequence. The hold case has none of them,
// yet its change still ends in state 0.
struct StateFourCase {
    const char* name;
    Change change;
    bool saved, faded, special;
};

class MapChangeStateFour : public testing::TestWithParam<StateFourCase> {};

TEST_P(MapChangeStateFour, EndsTheChange) {
    const StateFourCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x41B5, [&](GuestMachine& m) {
        prepare(m, c.change);
        // Two scroll words with four different bytes, so a swap of bytes or axes shows: $0123 and
        // $0456 are saved as $23, $01, $56, $04.
        write16(m, SCROLL_X, 0x0123), write16(m, SCROLL_Y, 0x0456);
        // Seeded non-zero, so the special sequence's clearing is visible and the other cases can
        // show that FIELD_EFFECT_1 is left alone.
        m.write8(FIELD_EFFECT_1, 0x33), m.write8(FADE_MODE, 0x80);
        m.write8(BG_PALETTES_DIRTY, 0), m.write8(OBJ_PALETTES_DIRTY, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 0);
    const std::vector<uint8_t> saved = {0x23, 0x01, 0x56, 0x04}, shades = {0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3};
    EXPECT_EQ(m.read(SCROLL_SAVED, 4), c.saved ? saved : std::vector<uint8_t>(4, 0xFF));
    EXPECT_EQ(m.read(DMG_PALETTES, 6), c.faded ? shades : std::vector<uint8_t>(6, 0xFF));
    EXPECT_EQ(m.read8(FADE_STATE), c.faded ? 0xFD : 0x00);
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), c.faded ? 0x7F : 0x00);
    // The special sequence marks the object palettes for an update but not the background ones; a
    // fade in marks both.
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), c.faded || c.special ? 0x7F : 0x00);
    EXPECT_EQ(m.read8(FIELD_EFFECT_1), c.special ? 0x00 : 0x33);
    if (!c.faded) {  // a fade in resets the fade mode
        EXPECT_EQ(m.read8(FADE_MODE), c.special ? 0x00 : 0x80) << "fade_mode bit 7 cleared after the special sequence";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapChangeStateFour,
    testing::Values(StateFourCase{"FadesIn", {.state = 4}, true, true, false},
                    StateFourCase{"HoldEndsAtOnce", {.state = 4, .field_hold2 = 1}, false, false, false},
                    StateFourCase{"SpecialSequenceShowsItself", {.state = 4, .field_status = 0x20}, true, false, true}),
    [](const testing::TestParamInfo<StateFourCase>& info) { return std::string(info.param.name); });

// The opening's pictures: only the picture step runs, whatever the state.
TEST(MapChangeOpening, RunsOnlyThePictureStep) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x41B5, [](GuestMachine& m) {
        prepare(m, {.state = 3, .fade_state = 0x08});
        // These replace the flags prepare() wrote and are what leads the machine to the picture
        // step. FIELD_TRANSITION is 3, yet it must stay 3 and none of the state's own calls may
        // appear.
        m.write8(GAME_SELECT, 1), m.write8(FIELD_FLAGS, 0x00), m.write8(FIELD_STARTED, 0);
        m.write8(PICTURE_STEP, 0), m.write8(PICTURE_ID, 1);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, CALLS), std::vector<std::string>{"01:4FBC"});
    EXPECT_EQ(r.translated.read8(FIELD_TRANSITION), 3);
    EXPECT_EQ(r.translated.read8(PICTURE_STEP), 0) << "the fade out still runs";
}

// The input-free frame clears pad 1's held, pressed and repeat bytes and its
// auto-repeat timer; pad 2's held bytes and the rest of the repeat state stay.
TEST(InputFreeFieldFrame, ClearsPadOneOnly) {
    // The frame is called directly, without the machine around it. Of the seeded bytes $10 to $1A,
    // numbers 0, 1 and 4 to 7 become 0; $12, $13 and $18 to $1A stay.
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x43D2, [](GuestMachine& m) {
        prepare(m, {});
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read(JOYPAD_CELLS, 11),
              (std::vector<uint8_t>{0, 0, 0x12, 0x13, 0, 0, 0, 0, 0x18, 0x19, 0x1A}));
    // Shows that the frame still runs 01:53F0, exactly once, after the pad has been cleared or
    // not: dropping the input does not drop the work.
    EXPECT_EQ(reached(r.interpreted, {"01:53F0"}), std::vector<std::string>{"01:53F0"});
}

}  // namespace
