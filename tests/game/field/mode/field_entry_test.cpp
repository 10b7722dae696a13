// The field mode init (01:4001) and the map-entry sequence (01:4161) on both
// paths, from RAM filled with $FF: the cells each path writes and leaves, the
// choice of path, the LCD and interrupts it ends with, and the order of its
// calls by the entry trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Runs the field mode's init, and the map-entry sequence by itself, from dirty RAM and checks what
// is written, what is left alone and in which order the routines are reached. Entry describes the
// state before the call, prepare writes it, and run_init makes the call on the translated and the
// interpreted machine. The init then goes one of two ways: the normal path, which enters the map,
// or the opening path, which shows a picture. expect_both_paths holds the checks common to these
// two ways. Register and memory checks read the translated machine, while call orders come from
// the interpreted one's trace.
constexpr uint16_t CAMERA_AT_X = 0x0123, CAMERA_AT_Y = 0x00F0;

// The defaults lead to the normal path on colour hardware; a test changes just the members its
// case is about.
struct Entry {
    uint8_t game = 0;
    uint8_t field_flags = 0x21;  // back from a battle: the field set up, the position kept
    uint8_t field_started = 0;
    // When set, the init skips the zone search at 04:5527 and clears the flag, so it holds for one
    // entry.
    uint8_t field_entry_flag = 0;
    uint8_t map_group = 1, map_number = 1;
    uint32_t model = GB_MODEL_CGB;
};

// RAM as other modes leave it, the main loop's clears before the init (the
// scroll bytes), and the entry's cells.
void prepare(GuestMachine& m, const Entry& e) {
    // The fill has to come first, as everything after it replaces $FF in chosen cells. What still
    // reads $FF after the call shows a byte the init did not touch.
    fill_ram(m);
    sane_field(m, e.game, e.map_group, e.map_number);
    // These zeros come back in the normal path's test: scroll_x_prev and scroll_y_prev must be 0,
    // the scroll from before the camera position is copied into it.
    m.fill(SCROLL_X, 8, 0x00);
    m.write8(FIELD_FLAGS, e.field_flags);
    m.write8(FIELD_STARTED, e.field_started);
    m.write8(PICTURE_ID, 0);  // as the title's set-up leaves it
    m.write8(FIELD_ENTRY_FLAG, e.field_entry_flag);
    // Camera x is above $FF, so a routine that handled just the low byte would give a wrong scroll
    // or player position.
    write16(m, CAMERA_X, CAMERA_AT_X), write16(m, CAMERA_Y, CAMERA_AT_Y);
    // Interrupts start masked, so the 3 found in IE at the end must come from the init.
    m.write8(IE, 0x00);
}

// Tracing is off unless asked for, since just the order tests read the trace.
GuestCallOnBothPaths run_init(const Entry& e, bool trace = false) {
    GuestOptions options;
    options.model = e.model;
    return call_on_both_paths(
        0x01, 0x4001,
        [&](GuestMachine& m) {
            prepare(m, e);
            m.record_entry_trace(trace);
        },
        options);
}

void expect_all(GuestMachine& m, uint16_t address, size_t count, uint8_t value, const char* what) {
    EXPECT_EQ(m.read(address, count), std::vector<uint8_t>(count, value)) << what;
}

// What both paths write: the mode cells, the palette scene, the cleared
// blocks (and their neighbours kept), the raster, LYC, STAT, the LCD on; the
// normal path also loads the hero's figure (one tile slot, and its two
// palettes on colour hardware).
void expect_both_paths(GuestMachine& m, bool hero_loaded) {
    // `hero_loaded` is true for the normal path and false for the opening, where the sprite and
    // palette slots must stay at 0.
    expect_all(m, MODE_STATE, 2, 0, "mode_state, mode_substate");
    EXPECT_EQ(m.read(0xC7F8, 2), (std::vector<uint8_t>{1, 1})) << "palette_scene, sgb_attr_file";
    expect_all(m, 0xCB9C, 2, 0, "pending_script_group, pending_script_index");
    EXPECT_EQ(m.read8(0xD196), 0) << "field_hold2";
    // the town's people of set 0 after the hero: types $07, $0D, $09 and $08
    // take palette ids 7, 5, $0A and 8
    const bool colour = m.ctx().config.model == GB_MODEL_CGB;
    // Both counters also give the next free slot: one tile slot for the hero and four for the
    // people make 5, and two palettes plus four make 6.
    EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), hero_loaded ? 5 : 0) << "the hero's tiles in slot 0, four people's after";
    EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), hero_loaded && colour ? 6 : 0)
        << "the hero's two palettes and the people's four on colour only";
    EXPECT_EQ(m.read8(0xCC43), 0) << "active flag of sprite_anim_state";
    // The bytes on either side of the cleared flag at $CC43 keep the fill value, which shows that
    // a single byte was cleared. The single $FF checks after the cleared blocks below work the
    // same way.
    EXPECT_EQ(m.read8(0xCC42), 0xFF);
    EXPECT_EQ(m.read8(0xCC44), 0xFF);
    // Entries 0 and 1 are the hero's two palettes and read 0; the people's ids follow in entries 2
    // to 5, and the last two are free.
    const std::vector<uint8_t> ids_taken = {0, 0, 7, 5, 0x0A, 8, 0, 0};
    EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), hero_loaded && colour ? ids_taken : std::vector<uint8_t>(8, 0))
        << "map_sprite_slots";
    expect_all(m, 0xCB59, 8, 0, "tile_anim_timer, tile_anim_vars");
    EXPECT_EQ(m.read8(0xCB61), 0xFF);
    expect_all(m, 0xC8FB, 24, 0, "field_seq_state .. cmd_menu_vars");
    EXPECT_EQ(m.read8(0xC8FA), 0xFF);
    // Forty bytes from $C0D8 end at $C0FF, so $C0D7 and $C100 are the neighbours on each side.
    expect_all(m, 0xC0D8, 40, 0, "mode_work");
    EXPECT_EQ(m.read8(0xC0D7), 0xFF);
    EXPECT_EQ(m.read8(0xC100), 0xFF) << "the byte after mode_work";
    expect_all(m, 0xC8E1, 8, 0, "field_misc");
    EXPECT_EQ(m.read8(0xC8E9), 0xFF);
    EXPECT_EQ(m.read8(0xCC52), 0) << "object_misc";
    EXPECT_EQ(m.read8(0xFF90), 0) << "player_flags";
    EXPECT_EQ(m.read8(0xC9DE), 0) << "popup_timer";
    EXPECT_EQ(m.read8(0xCBA2), 0) << "field_seq_active";
    EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 0);
    EXPECT_EQ(m.read8(0xC87A), 0) << "raster_effect_on";
    EXPECT_EQ(m.read8(LYC), 2);
    EXPECT_TRUE(m.read8(STAT) & 0x40) << "LY = LYC interrupt source";
    EXPECT_EQ(m.read8(LCDC_SHADOW), 0x83) << "3, and bit 7 from the LCD-on routine";
    EXPECT_EQ(m.read8(LCDC), 0x83);
    // Bits 0 and 1, the VBlank and LCD STAT interrupts.
    EXPECT_EQ(m.read8(IE), 3);
    EXPECT_TRUE(m.ctx().ime) << "interrupts enabled";
    EXPECT_EQ(m.read8(FADE_STATE), 0xFC) << "a fade in without frames between steps";
    EXPECT_EQ(m.read8(SGB_BORDER_ID), 0) << "no Super Game Boy: border 0";
    EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 0xFF);
}

// Runs on both hardware models because the palette slots are filled on colour alone; the remaining
// values must be the same on each.
TEST(FieldEntry, NormalPathSetsTheFieldUpAroundTheCamera) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        Entry e;
        e.model = model;
        GuestCallOnBothPaths r = run_init(e);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        expect_both_paths(m, true);
        EXPECT_EQ(read16(m, SCROLL_X), CAMERA_AT_X);
        EXPECT_EQ(read16(m, SCROLL_Y), CAMERA_AT_Y);
        EXPECT_EQ(read16(m, PLAYER_X), CAMERA_AT_X + 0x58);
        EXPECT_EQ(read16(m, PLAYER_Y), CAMERA_AT_Y + 0x48);
        // The player's position, x then y, low byte first: $0123 + $58 = $017B and $00F0 + $48 =
        // $0138.
        EXPECT_EQ(m.read(0xCC38, 4), (std::vector<uint8_t>{0x7B, 0x01, 0x38, 0x01})) << "player_pos_copy";
        // The scroll registers take the low byte of the 16-bit scroll, so $0123 becomes $23.
        EXPECT_EQ(m.read8(SCX), 0x23);
        EXPECT_EQ(m.read8(SCY), 0xF0);
        EXPECT_EQ(m.read(SCROLL_SAVED, 4), (std::vector<uint8_t>{0x23, 0x01, 0xF0, 0x00}));
        // the map-entry sequence
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0x61) << "bits 0 and 5 kept, the object list built";
        EXPECT_EQ(m.read8(0xC913), 0x00) << "field_msg_state: the map entry closes the window";
        // The fill leaves $FF here and the map entry stores the current group, which is why other
        // tests use this cell to tell whether the sequence ran.
        EXPECT_EQ(m.read8(PREV_MAP_GROUP), 1);
        EXPECT_EQ(m.read8(MAP_NUMBER), 1);
        EXPECT_EQ(m.read8(0xC895), 0) << "flash_timer";
        EXPECT_EQ(m.read8(0xC927), 0) << "map_change_pending";
        EXPECT_EQ(m.read8(0xCB99), 0) << "door_step";
        // The third byte keeps its $FF: emptying the queue resets the first two bytes and leaves
        // the data behind them.
        EXPECT_EQ(m.read(0xC700, 3), (std::vector<uint8_t>{0, 0, 0xFF})) << "vram_queue empty, nothing queued";
        EXPECT_EQ(m.read(0xFFB5, 2), std::vector<uint8_t>(2, 0))
            << "scroll_x_prev: the scroll before the camera gives it";
        EXPECT_EQ(m.read(0xFFB9, 2), std::vector<uint8_t>(2, 0)) << "scroll_y_prev";
        EXPECT_EQ(m.read8(0xCB58), 0) << "map_effect_flag";
        EXPECT_EQ(m.read(EFFECT_MAP, 2), (std::vector<uint8_t>{1, 1}));
        EXPECT_EQ(m.read8(0xC8A5), 0xFF) << "no song requested";
    }
}

struct CameraCase {
    const char* name;
    uint16_t camera_x, camera_y, player_x, player_y;
};

class FieldEntryCamera : public testing::TestWithParam<CameraCase> {};

// The player at the view's pixel (88, 72): 16-bit sums, each on its own.
TEST_P(FieldEntryCamera, PutsThePlayerAtPixel88_72OfTheView) {
    const CameraCase& c = GetParam();
    Entry e;
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4001, [&](GuestMachine& m) {
        // prepare writes its own camera position, so the case's values have to be written after
        // it.
        prepare(m, e);
        write16(m, CAMERA_X, c.camera_x), write16(m, CAMERA_Y, c.camera_y);
    });
    ASSERT_EQ(r.difference, "");
    // The sums are compared as stored bytes, low first. In the wrapping case $FFB0 + $58 = $10008,
    // of which 16 bits remain, giving {$08, $00}.
    const std::vector<uint8_t> x = {uint8_t(c.player_x), uint8_t(c.player_x >> 8)};
    const std::vector<uint8_t> y = {uint8_t(c.player_y), uint8_t(c.player_y >> 8)};
    EXPECT_EQ(r.translated.read(0xCC38, 4), (std::vector<uint8_t>{x[0], x[1], y[0], y[1]}));
    EXPECT_EQ(r.translated.read(PLAYER_X, 2), x);
    EXPECT_EQ(r.translated.read(PLAYER_Y, 2), y);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldEntryCamera,
                         testing::Values(CameraCase{"AtTheOrigin", 0x0000, 0x0000, 88, 72},
                                         // x wraps to 8: its carry out does not reach y
                                         CameraCase{"LeftOfTheOrigin", 0xFFB0, 0x0000, 0x0008, 72}),
                         [](const testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

// Game 1 with clear field flags and field_started at 0 selects the opening. Many checks here look
// for $FF, the fill value, as proof that the map entry and the player's placement were skipped.
TEST(FieldEntry, OpeningPathShowsThePictureAndLeavesTheFieldUnset) {
    Entry e;
    e.game = 1;
    e.field_flags = 0x00;
    GuestCallOnBothPaths r = run_init(e);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    expect_both_paths(m, false);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), 0x9A);
    EXPECT_EQ(m.read8(PICTURE_STEP), 0);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x00) << "bit 0 stays clear";
    EXPECT_EQ(m.read8(0xC913), 0xFF) << "field_msg_state: no map entry";
    EXPECT_EQ(m.read(SCROLL_SAVED, 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(m.read(PLAYER_X, 2), (std::vector<uint8_t>{0xFF, 0xFF})) << "no player placed";
    EXPECT_EQ(m.read8(PREV_MAP_GROUP), 0xFF) << "no map entry";
    EXPECT_EQ(m.read(EFFECT_MAP, 2), (std::vector<uint8_t>{0x01, 0x00})) << "no map graphics: as it was";
    EXPECT_EQ(m.read8(0xC8E0), 0xFF) << "no map set up";
}

// The three inputs that decide the path, and whether the opening is expected.
struct PathCase {
    const char* name;
    uint8_t game, field_flags, field_started;
    bool opening;
};

class FieldEntryPath : public testing::TestWithParam<PathCase> {};

TEST_P(FieldEntryPath, OpeningOnlyForANewSecondGame) {
    const PathCase& c = GetParam();
    Entry e;
    e.game = c.game, e.field_flags = c.field_flags, e.field_started = c.field_started;
    GuestCallOnBothPaths r = run_init(e);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // Music request $9A marks the opening and the stored map group marks the map entry. Testing
    // both in every case shows that exactly one of the two ways was taken.
    EXPECT_EQ(m.read8(MUSIC_REQUEST) == 0x9A, c.opening);
    EXPECT_EQ(m.read8(PREV_MAP_GROUP) == 1, !c.opening) << "the map-entry sequence ran";
    // Starting from $00, the normal path sets bit 0 itself; the opening leaves it clear.
    EXPECT_EQ(m.read8(FIELD_FLAGS) & 1, c.opening ? 0 : 1);
}

// The first row meets all conditions for the opening. Each other row changes one of them, the
// game, the field flags or field_started, and that alone must lead to the normal path.
INSTANTIATE_TEST_SUITE_P(Cases, FieldEntryPath,
                         testing::Values(PathCase{"NewSecondGame", 1, 0x00, 0, true},
                                         PathCase{"FirstGame", 0, 0x00, 0, false},
                                         PathCase{"ResumedSecondGame", 1, 0x81, 0, false},
                                         PathCase{"SecondGameAfterItsOpening", 1, 0x00, 1, false}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The init's calls in order, from the interpreted path's entry trace.
const std::vector<std::string> INIT_CALLS = {
    "0F:5ECC", "01:4E8A", "01:4C51", "01:4B8B", "00:1763", "00:118B", "01:4161", "01:43E2",
    "01:4674", "01:46E1", "01:535C", "04:4804", "01:4931", "01:49D5", "01:61DF", "00:2FD1",
    "01:4C11", "04:5527", "04:56A5", "04:57A5", "01:4A47", "02:4001", "01:49F2", "02:47CA",
    "01:522A", "01:4A69", "01:4FC9", "00:15CE", "01:4139", "00:0CC0", "00:0BE8"};

// INIT_CALLS works as a filter: reached gives back the listed routines in the order they ran,
// repeats included. 01:4E8A therefore shows up twice, once from the init and once after 01:4C51
// within the map entry. 01:4FC9 and 00:15CE are on the filter but must not appear, as they belong
// to the opening.
TEST(FieldEntryOrder, NormalPath) {
    GuestCallOnBothPaths r = run_init(Entry{}, true);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, INIT_CALLS),
              (std::vector<std::string>{"0F:5ECC", "01:4E8A", "01:4B8B", "00:1763", "00:118B", "01:4161",
                                        "01:4C51", "01:4E8A", "01:43E2", "01:4674", "01:46E1", "01:535C",
                                        "04:4804", "01:4931", "01:49D5", "01:61DF", "00:2FD1", "01:4C11",
                                        "04:5527", "04:56A5", "04:57A5", "01:4A47", "02:4001", "01:49F2",
                                        "02:47CA", "01:522A", "01:4A69", "01:4139", "00:0CC0", "00:0BE8"}));
}

// A filter of four routines around the zone search is enough: 04:5527 must be missing between
// 01:4C11 and 04:56A5, while its neighbours still run in order.
TEST(FieldEntryOrder, KeptZoneStateSkipsOnlyTheZoneSearch) {
    Entry e;
    e.field_entry_flag = 1;
    GuestCallOnBothPaths r = run_init(e, true);
    ASSERT_EQ(r.difference, "");
    const std::vector<std::string> calls = reached(r.interpreted, {"01:4C11", "04:5527", "04:56A5", "04:57A5"});
    EXPECT_EQ(calls, (std::vector<std::string>{"01:4C11", "04:56A5", "04:57A5"}));
    EXPECT_EQ(r.translated.read8(FIELD_ENTRY_FLAG), 0) << "honoured once";
}

// The start, up to 00:118B, and the end, from 01:4139, are shared with the normal path. Between
// them 01:4FC9 and 00:15CE take the place of the map entry and all the map's set-up.
TEST(FieldEntryOrder, OpeningPath) {
    Entry e;
    e.game = 1, e.field_flags = 0;
    GuestCallOnBothPaths r = run_init(e, true);
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, INIT_CALLS),
              (std::vector<std::string>{"0F:5ECC", "01:4E8A", "01:4B8B", "00:1763", "00:118B", "01:4FC9", "00:15CE",
                                        "01:4139", "00:0CC0", "00:0BE8"}));
}

// The map-entry sequence alone, for a party of one who stands (the restart
// check finds nothing to do).
void stand_one_member(GuestMachine& m) {
    // Has to follow fill_ram, which would put $FF back into the party count, the order and the
    // member's record.
    m.write8(PARTY_COUNT, 1), m.write8(PARTY_ORDER, 0), m.write8(PARTY_RECORDS + 0x20, 0);
}

// State before and after one map entry. The flags in all three rows fit one rule, bit 7 cleared
// and $61 set: $FF gives $7F, $80 gives $61 and $40 gives $61.
struct ChainCase {
    const char* name;
    uint8_t group, number, field_flags;
    uint8_t number_after, flags_after;
};

class MapEntrySequence : public testing::TestWithParam<ChainCase> {};

TEST_P(MapEntrySequence, KeepsTheGroupAndMakesTheWorldMapMapZero) {
    const ChainCase& c = GetParam();
    // Calls the sequence directly, without prepare, so cells not written here still hold the fill
    // value.
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4161, [&](GuestMachine& m) {
        fill_ram(m);
        stand_one_member(m);
        m.write8(MAP_GROUP, c.group), m.write8(MAP_NUMBER, c.number);
        m.write8(FIELD_FLAGS, c.field_flags);
        // Distinct bytes in all four places, so swapped axes or swapped halves would show in the
        // copies at $FFB5 and $FFB9.
        write16(m, SCROLL_X, 0x0456), write16(m, SCROLL_Y, 0x0789);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MAP_GROUP), c.group);
    EXPECT_EQ(m.read8(MAP_NUMBER), c.number_after);
    EXPECT_EQ(m.read8(PREV_MAP_GROUP), c.group);
    EXPECT_EQ(m.read8(FIELD_FLAGS), c.flags_after);
    EXPECT_EQ(m.read(0xFFB5, 2), (std::vector<uint8_t>{0x56, 0x04}));
    EXPECT_EQ(m.read(0xFFB9, 2), (std::vector<uint8_t>{0x89, 0x07}));
    EXPECT_EQ(m.read8(0xC702), 0xFF);
}

// In group 0 map number 5 becomes 0, while group 1 keeps its number 2. The group 5 row starts on
// map 0 already and shows that the group itself is kept.
INSTANTIATE_TEST_SUITE_P(Cases, MapEntrySequence,
                         testing::Values(ChainCase{"WorldMap", 0, 5, 0xFF, 0, 0x7F},
                                         ChainCase{"TownMap", 1, 2, 0x80, 2, 0x61},
                                         ChainCase{"GroupFiveOnMapZero", 5, 0, 0x40, 0, 0x61}),
                         [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// FIELD_FLAGS is not set here and keeps the fill's $FF, bit 7 included, which makes this entry
// count as a resumed one. The zone search 04:5527 then runs inside the sequence, right after
// 01:46E1, whereas the normal init reaches it later, after 01:4C11.
TEST(MapEntrySequenceOrder, CallsThenCellsThenTheEntryScript) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x4161, [](GuestMachine& m) {
        fill_ram(m);
        stand_one_member(m);
        m.write8(MAP_GROUP, 1), m.write8(MAP_NUMBER, 1);
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(reached(r.interpreted, INIT_CALLS),
              (std::vector<std::string>{"01:4161", "01:4C51", "01:4E8A", "01:43E2", "01:4674", "01:46E1", "04:5527",
                                        "01:535C", "04:4804", "01:4931"}))
        << "a resumed suspend slot on group 1: to the arrival point, with the zone search";
}

}  // namespace
