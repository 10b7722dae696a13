// The save-record menu run frame by frame through its hook: the entry list,
// the SELECT exit, and each tool's set-up and frames, on both paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_content.h"
#include "guest_machine.h"
#include "home/map_engine/save_slots.h"
#include "home/text/text_fixture.h"
#include "record_menu_fixture.h"

namespace {

using namespace quillfire_test;
using namespace record_menu_fixture;
using record_menu_fixture::TEXT_SPEED;

// Drives the menu's tools one hook call at a time and checks working bytes, requests and VRAM
// after it. A test calls enter() to run the init, pokes bytes on both machines with set() or
// pair.both(), calls frame() with the pressed and repeat buttons, and reads the translated machine
// through m(). Pokes come after enter(), because the init sets up the working bytes; values that
// the init itself must see go in its callback. enter() also clears the sound request. The main
// loop does not run here, so a mode change is seen only as bytes, and a test that needs the next
// mode calls enter() again. Both helpers assert that the paths agree, and the
// ASSERT_NO_FATAL_FAILURE wrappers stop the test when they fail.
struct MoveCase {
    const char* name;
    uint8_t from, repeat, to;
};

// RecordMenu already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class EntryListMove : public RecordMenu, public testing::WithParamInterface<MoveCase> {};

TEST_P(EntryListMove, WrapsAndDrawsTheEntrysLabel) {
    const MoveCase& mc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(0));
    set(WORK, mc.from);
    // Moves are taken from the repeat byte, so the pressed byte stays 0.
    ASSERT_NO_FATAL_FAILURE(frame(0, mc.repeat));
    EXPECT_EQ(m().read8(WORK), mc.to);
    // The sound goes with a real move; a frame that leaves the entry where it was must stay
    // silent.
    EXPECT_EQ(m().read8(SFX_REQUEST), mc.from == mc.to ? 0 : MOVE);
    std::vector<uint8_t> label(16);
    // An entry's label is 16 consecutive tiles from 0xA0 + 16 * entry, cut to a byte. Entry 5
    // starts at 0xF0, entry 6 wraps to 0x00 and entry 9 starts at 0x30.
    for (int i = 0; i < 16; ++i) label[i] = uint8_t(mc.to * 16 + 0xA0 + i);
    EXPECT_EQ(vram(m(), 0x9922, 16), label);
    EXPECT_EQ(vram(m(), 0x9932, 1)[0], 0x00) << "the label is 16 tiles";
}

// Ten entries, 0 to 9, wrap at both ends. DOWN held together with UP counts as DOWN, 4 to 5.
INSTANTIATE_TEST_SUITE_P(Moves, EntryListMove,
                         testing::Values(MoveCase{"DownOnLast", 9, DOWN, 0}, MoveCase{"RightOnLast", 9, RIGHT, 0},
                                         MoveCase{"UpOnFirst", 0, UP, 9}, MoveCase{"LeftOnFirst", 0, LEFT, 9},
                                         MoveCase{"DownAndUp", 4, DOWN | UP, 5}, MoveCase{"ToFive", 4, RIGHT, 5},
                                         MoveCase{"ToSix", 7, UP, 6}, MoveCase{"DownToLast", 8, DOWN, 9},
                                         MoveCase{"Still", 3, 0, 3}, MoveCase{"ButtonsDoNotMove", 3, A | B | SELECT | START, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plain numbers check the two labels on either side of the tile wrap, apart from the formula the
// move test uses.
TEST_F(RecordMenu, LabelsFiveAndSixUseTilesF0And00) {
    ASSERT_NO_FATAL_FAILURE(enter(0));
    set(WORK, 5);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(vram(m(), 0x9922, 1)[0], 0xF0);
    set(WORK, 6);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(vram(m(), 0x9922, 16)[15], 0x0F);
}

TEST_F(RecordMenu, AOnEntryThreeOpensModeStateFourAndAToolsBComesBackOnEntryZero) {
    ASSERT_NO_FATAL_FAILURE(enter(0));
    set(WORK, 2);
    // DOWN and A arrive in one frame and the move is applied first: entry 2 becomes 3, and an
    // entry opens the mode state one above its index, so 4.
    ASSERT_NO_FATAL_FAILURE(frame(A, DOWN));
    EXPECT_EQ(m().read8(MODE_STATE), 4);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    // The game state stays 4, since a tool is another mode of the same menu; the exit request
    // makes the change take effect.
    EXPECT_EQ(m().read8(GAME_STATE), 4);

    ASSERT_NO_FATAL_FAILURE(enter(1));
    ASSERT_NO_FATAL_FAILURE(frame(B, 0));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    // enter() stands in for the init that would follow the exit request. The list starts again on
    // entry 0 and not on the tool just left.
    ASSERT_NO_FATAL_FAILURE(enter(0));
    EXPECT_EQ(m().read8(WORK), 0);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(vram(m(), 0x9922, 1)[0], 0xA0);
}

TEST_F(RecordMenu, EntryNineReturnsToTheTitle) {
    // Substate and extra are made nonzero before the init, so the four zeros expected below cannot
    // be leftovers of a machine that started at zero.
    ASSERT_NO_FATAL_FAILURE(enter(0, [](GuestMachine& g) {
        g.write8(MODE_SUBSTATE, 7);
        g.write8(STATE_EXTRA, 9);
    }));
    set(WORK, 9);
    set(FIELD_FLAGS, 0x5A);
    set(0xC89F, 0x40);  // the byte after the saved four, which must not reach state_exit
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read(GAME_STATE, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(m().read8(FIELD_FLAGS), 0x5A) << "nothing past the four bytes";
    EXPECT_EQ(m().read8(STATE_EXIT), 1) << "four bytes restored, then the exit";
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

TEST_F(RecordMenu, InitRequestsTheSilentSong) {
    // The callback runs before the init, so 0x77 has to be replaced by it. enter() clears only the
    // sound request afterwards, and the music request is still there to read.
    ASSERT_NO_FATAL_FAILURE(enter(7, [](GuestMachine& g) { g.write8(MUSIC_REQUEST, 0x77); }));
    EXPECT_EQ(m().read8(MUSIC_REQUEST), 0x02);
}

class SelectInTool : public RecordMenu, public testing::WithParamInterface<int> {};

TEST_P(SelectInTool, OpensTheMessageListBeforeTheToolsFrame) {
    ASSERT_NO_FATAL_FAILURE(enter(uint8_t(GetParam())));
    // The pattern shows exactly which of the 13 bytes the exit clears: the first four and the last
    // two, with the seven between them untouched.
    pair.both([](GuestMachine& g) { g.fill(TEXT_SCREEN_VARS, 13, 0x55); });
    // The other buttons are held as well, in both bytes, to show that SELECT wins over START, A
    // and B.
    ASSERT_NO_FATAL_FAILURE(frame(SELECT | START | A | B, SELECT | START | A | B));
    EXPECT_EQ(m().read8(GAME_STATE), 6);
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(SFX_REQUEST), 0) << "the tool's frame did not run";
    EXPECT_EQ(m().read(TEXT_SCREEN_VARS, 13),
              (std::vector<uint8_t>{0, 0, 0, 0, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0, 0}));
}

// Mode 0 is the entry list itself; the rest are tools, so the exit is tried from both kinds of
// screen.
INSTANTIATE_TEST_SUITE_P(Tools, SelectInTool, testing::Values(0, 1, 2, 6, 7, 9),
                         [](const testing::TestParamInfo<int>& info) { return "tool" + std::to_string(info.param); });

// State jump.

TEST_F(RecordMenu, StateJumpStartsFromTheSavedRecordAndWrapsFieldZero) {
    ASSERT_NO_FATAL_FAILURE(enter(1));
    EXPECT_EQ(m().read(WORK, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    // Field 0 has the four values 0 to 3, so LEFT from 0 gives 3 and RIGHT from 3 gives 0.
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    EXPECT_EQ(m().read8(WORK), 3);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK), 0);
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 2);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // Field 2 uses the whole byte, and LEFT from 0 borrows to 0xFF, unlike field 0.
    EXPECT_EQ(m().read8(WORK + 2), 0xFF);
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read8(WORK + 2), 0x00);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    ASSERT_NO_FATAL_FAILURE(frame(0, UP, 0x08));
    ASSERT_NO_FATAL_FAILURE(frame(0, UP, 0x08));
    ASSERT_NO_FATAL_FAILURE(frame(0, UP, 0x08));
    // Three UPs from field 2 pass 1 and 0 and wrap to 3, the last of the four fields.
    EXPECT_EQ(m().read8(CURSOR), 3);
    set(WORK, 2);
    // With bit 3 of the counter clear the field under the cursor is blanked; the other fields stay
    // drawn, which lets one frame check both.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x00));
    std::vector<uint8_t> screen = vram(m(), 0x98C4, 0x80);
    EXPECT_EQ(screen[0], 0x90) << "label of state 2";
    // Digits are drawn as tile value + 1, so the value 2 reads 0x01, 0x03. Fields are one map row
    // apart, which puts field 3 at 3 * 0x20 + 9 = 0x69.
    EXPECT_EQ(screen[9], 0x01) << "field 0 shown";
    EXPECT_EQ(screen[10], 0x03);
    EXPECT_EQ(screen[0x69], 0x00) << "cursor field blank";
}

// With field false the game, group, map, x and y columns are not read; the test then expects its
// own preset values to survive.
struct JumpCase {
    const char* name;
    uint8_t index, mode;
    bool field;
    uint8_t game, group, map;
    uint16_t x, y;
};

class StateJump : public RecordMenu, public testing::WithParamInterface<JumpCase> {};

TEST_P(StateJump, WritesTheRecordAndForTheFieldTheGamesStart) {
    const JumpCase& jc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(1, [](GuestMachine& g) {
        // Each byte gets a value that no expected start uses, so both a missing write and an
        // unwanted one can be seen.
        g.write8(MAP_GROUP, 0x22), g.write8(MAP_NUMBER, 0x33), g.write8(FIELD_FLAGS, 0xFF);
        g.write8(0xC8EA, 0x44), g.write8(ENTRY_X, 0x55), g.write8(FIELD_STATUS, 0x66);
    }));
    pair.both([&](GuestMachine& g) {
        g.write8(WORK, jc.index), g.write8(WORK + 1, jc.mode), g.write8(WORK + 2, 0x12), g.write8(WORK + 3, 0x34);
    });
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    // The four working bytes land in order on game state, mode state, substate and extra.
    EXPECT_EQ(m().read(GAME_STATE, 4), (std::vector<uint8_t>{jc.index, jc.mode, 0x12, 0x34}));
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    if (jc.field) {
        EXPECT_EQ(m().read8(0xC8EA), jc.game);
        EXPECT_EQ(m().read8(MAP_GROUP), jc.group);
        EXPECT_EQ(m().read8(MAP_NUMBER), jc.map);
        // Entry positions are in pixels at the middle of a 16-pixel cell: cell 99 gives 99 * 16 +
        // 8 = 1592.
        EXPECT_EQ(word(m(), ENTRY_X), jc.x);
        EXPECT_EQ(word(m(), ENTRY_Y), jc.y);
        EXPECT_EQ(m().read8(FIELD_FLAGS), 0);
        EXPECT_EQ(m().read8(FIELD_STATUS), 0);
    } else {
        EXPECT_EQ(m().read8(0xC8EA), 0x44);
        EXPECT_EQ(m().read8(MAP_GROUP), 0x22);
        EXPECT_EQ(m().read8(MAP_NUMBER), 0x33);
        EXPECT_EQ(m().read8(ENTRY_X), 0x55);
        EXPECT_EQ(m().read8(FIELD_FLAGS), 0xFF);
        EXPECT_EQ(m().read8(FIELD_STATUS), 0x66);
    }
}

// Only index 1 is the field and gets a start place. Its mode also picks the game: 3 gives game 1
// and 2 gives game 0.
INSTANTIATE_TEST_SUITE_P(Records, StateJump,
                         testing::Values(JumpCase{"SecondGameField", 1, 3, true, 1, 0x31, 0, 99 * 16 + 8, 110 * 16 + 8},
                                         JumpCase{"FirstGameField", 1, 2, true, 0, 1, 1, 44 * 16 + 8, 44 * 16 + 8},
                                         JumpCase{"Title", 0, 5, false, 0, 0, 0, 0, 0},
                                         JumpCase{"StateTwo", 2, 1, false, 0, 0, 0, 0, 0},
                                         JumpCase{"Battle", 3, 7, false, 0, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Warp.

TEST_F(RecordMenu, WarpPresetTwelvePlacesTheSecondGameOnTheWorldMap) {
    ASSERT_NO_FATAL_FAILURE(enter(2, [](GuestMachine& g) { g.write8(MAP_GROUP, 4), g.write8(MAP_NUMBER, 2); }));
    // The working bytes are game, group, map, x, y and preset. Group and map begin at the current
    // place, while the coordinates begin at 0.
    EXPECT_EQ(m().read(WORK, 6), (std::vector<uint8_t>{0, 4, 2, 0, 0, 0}));
    set(CURSOR, 5);
    set(WORK + 5, 12);
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    // A on the preset row copies the preset over the first five bytes and leaves the preset number
    // itself at 12.
    EXPECT_EQ(m().read(WORK, 6), (std::vector<uint8_t>{1, 0, 0, 99, 110, 12}));
    std::vector<uint8_t> screen = vram(m(), 0x992B, 0x22);
    // Coordinates are shown in hex with x one row above y: 99 is 0x63, tiles 0x07 and 0x04; 110 is
    // 0x6E, tiles 0x07 and 0x0F.
    EXPECT_EQ(screen[0], 0x07);
    EXPECT_EQ(screen[1], 0x04);
    EXPECT_EQ(screen[0x20], 0x07);
    EXPECT_EQ(screen[0x21], 0x0F);
}

TEST_F(RecordMenu, WarpGroupWrapsAtZeroAnd53AndRedrawsItsLabel) {
    ASSERT_NO_FATAL_FAILURE(enter(2, [](GuestMachine& g) { g.write8(MAP_GROUP, 1); }));
    // Nine tiles of label graphics are kept from group 1, to be compared once the group has
    // changed.
    const std::vector<uint8_t> first_label = vram(m(), 0x96C0, 0x90);
    set(CURSOR, 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // Two LEFTs take the group from 1 through 0 to 53, so there are 54 groups. The presets, tested
    // further down, end one lower, at 52.
    EXPECT_EQ(m().read8(WORK + 1), 53);
    EXPECT_NE(vram(m(), 0x96C0, 0x90), first_label);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK + 1), 0);
    set(CURSOR, 5);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    EXPECT_EQ(m().read8(WORK + 5), 52);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK + 5), 0);
    set(CURSOR, 2);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // LEFT on the map field wraps from 0 to 8, a fixed range here, even though some groups have
    // fewer maps; the clamp to the group comes when START is pressed.
    EXPECT_EQ(m().read8(WORK + 2), 8);
    set(CURSOR, 3);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    EXPECT_EQ(m().read8(WORK + 3), 0xFF);
    set(SFX_REQUEST, 0);
    // The moves before this asked for sounds, so the request is cleared first. A is given only in
    // the repeat byte, which is enough to bring the field from 0xFF to 0.
    ASSERT_NO_FATAL_FAILURE(frame(0, A));
    EXPECT_EQ(m().read8(WORK + 3), 0);
    EXPECT_EQ(m().read8(SFX_REQUEST), 0) << "A on a number field is silent";
}

// The first five values are what the user picks; the _after values are what the field gets once
// map and cell have been limited.
struct WarpCase {
    const char* name;
    uint8_t game, group, map, x, y;
    uint8_t map_after, x_after, y_after;
};

class Warp : public RecordMenu, public testing::WithParamInterface<WarpCase> {};

TEST_P(Warp, StartsTheFieldAtTheCell) {
    const WarpCase& wc = GetParam();
    // Map number 7 is planted so the world cases can show that it is left alone. FIELD_FLAGS
    // starts full, so the 0x01 expected below means a plain store and not a bit set in the old
    // value.
    ASSERT_NO_FATAL_FAILURE(enter(2, [](GuestMachine& g) { g.write8(MAP_NUMBER, 7), g.write8(FIELD_FLAGS, 0xFF); }));
    pair.both([&](GuestMachine& g) {
        const uint8_t fields[] = {wc.game, wc.group, wc.map, wc.x, wc.y};
        // Writes five bytes in the order of the working area; the preset byte after them is left
        // as the init set it.
        g.write(WORK, fields);
    });
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    // The chosen game doubles as the field's mode state, and its low bit goes to the game select
    // byte.
    EXPECT_EQ(m().read(GAME_STATE, 4), (std::vector<uint8_t>{1, wc.game, 0, 0}));
    EXPECT_EQ(m().read8(0xC8EA), wc.game & 1);
    EXPECT_EQ(m().read8(MAP_GROUP), wc.group);
    EXPECT_EQ(m().read8(MAP_NUMBER), wc.map_after);
    EXPECT_EQ(word(m(), ENTRY_X), wc.x_after * 16 + 8);
    EXPECT_EQ(word(m(), ENTRY_Y), wc.y_after * 16 + 8);
    EXPECT_EQ(m().read8(FIELD_FLAGS), 0x01);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
}

// In group 0 the requested map is ignored: 3 is asked for and 7 stays. The first game's world
// stops x at 127, the second takes all of 0 to 255. In other groups the map is limited first and
// then the cell: map 8 of group 1 becomes 2, whose last cell is 15, so 0xFF becomes 15.
INSTANTIATE_TEST_SUITE_P(Places, Warp,
                         testing::Values(WarpCase{"WorldKeepsMapNumber", 1, 0, 3, 99, 110, 7, 99, 110},
                                         WarpCase{"FirstWorldClampsTo127", 0, 0, 0, 200, 5, 7, 127, 5},
                                         WarpCase{"SecondWorldTakes255", 1, 0, 0, 255, 254, 7, 255, 254},
                                         WarpCase{"GroupWritesMapNumber", 0, 1, 1, 40, 10, 1, 40, 10},
                                         WarpCase{"MapNumberClampedToTheGroup", 0, 1, 8, 0xFF, 0xFF, 2, 15, 15},
                                         WarpCase{"CellsClampedToTheMap", 0, 1, 1, 0xFF, 0xFF, 1, 47, 47},
                                         WarpCase{"OneSectorMap", 1, 5, 2, 0xFF, 0x10, 0, 15, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sound test.

TEST_F(RecordMenu, SoundTestPositionsWrapAtTheirListsEnds) {
    ASSERT_NO_FATAL_FAILURE(enter(7));
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // The song list has 64 positions, so LEFT from 0 gives 0x3F; the effect list below has 96 and
    // gives 0x5F.
    EXPECT_EQ(m().read8(WORK), 0x3F);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK), 0x00);
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    // UP from the song row wraps to the effect row, as there are just two rows.
    EXPECT_EQ(m().read8(CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    EXPECT_EQ(m().read8(WORK + 1), 0x5F);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK + 1), 0x00);
    set(WORK + 1, 0x07);
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    // A puts the position back to 0; from 7 a single step would have given 8 or 6.
    EXPECT_EQ(m().read8(WORK + 1), 0x00);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    set(WORK, 0x02);
    set(WORK + 1, 0x08);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    std::vector<uint8_t> screen = vram(m(), 0x98CA, 0x25);
    // A row shows the list position and, three cells on, the number found there. Position 2 is
    // tiles 0x01, 0x03, and the effect row lies one map row, 0x20, further down.
    EXPECT_EQ(std::vector<uint8_t>(screen.begin(), screen.begin() + 2), (std::vector<uint8_t>{0x01, 0x03}));
    EXPECT_EQ(std::vector<uint8_t>(screen.begin() + 3, screen.begin() + 5), (std::vector<uint8_t>{0x01, 0x0A}))
        << "song $09";
    EXPECT_EQ(std::vector<uint8_t>(screen.begin() + 0x23, screen.begin() + 0x25), (std::vector<uint8_t>{0x04, 0x06}))
        << "effect $35";
}

TEST_F(RecordMenu, SoundTestStartPlaysTheSongOrResetsTheDriverBeforeTheEffect) {
    ASSERT_NO_FATAL_FAILURE(enter(7));
    set(WORK, 1);
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    EXPECT_EQ(m().read8(MUSIC_REQUEST), 0x06);
    set(CURSOR, 1);
    set(WORK + 1, 0x35);
    set(NR51_SHADOW, 0xFF);
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    // The reset and the effect request belong to the same frame. The request has to be standing
    // when the frame ends, so it must not be lost to the reset.
    EXPECT_EQ(m().read8(NR51_SHADOW), 0x00) << "the driver was reset";
    EXPECT_EQ(m().read8(SFX_REQUEST), 0xD7);
}

struct SoundRowCase {
    const char* name;
    uint8_t from, repeat, to;
};

// Starts from a poked cursor so that each move is checked alone; the repeat buttons are the only
// input.
class SoundTestRow : public RecordMenu, public testing::WithParamInterface<SoundRowCase> {};

TEST_P(SoundTestRow, MovesBetweenTheTwoRowsWithTheMoveSound) {
    const SoundRowCase& rc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(7));
    set(CURSOR, rc.from);
    ASSERT_NO_FATAL_FAILURE(frame(0, rc.repeat));
    EXPECT_EQ(m().read8(CURSOR), rc.to);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    // Row moves must leave both list positions at the 0 they had after the init.
    EXPECT_EQ(m().read(WORK, 2), (std::vector<uint8_t>{0, 0})) << "no position moved";
}

// The fourth move, UP from the song row, is covered by SoundTestPositionsWrapAtTheirListsEnds.
INSTANTIATE_TEST_SUITE_P(Rows, SoundTestRow,
                         testing::Values(SoundRowCase{"DownFromSong", 0, DOWN, 1},
                                         SoundRowCase{"DownFromEffect", 1, DOWN, 0},
                                         SoundRowCase{"UpFromEffect", 1, UP, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMenu, SoundTestBlanksOnlyTheEffectPositionWhileItsRowBlinks) {
    ASSERT_NO_FATAL_FAILURE(enter(7));
    set(CURSOR, 1);
    set(WORK, 0x02);
    set(WORK + 1, 0x08);
    // Counter 0 has bit 3 clear, the phase in which the cursor row's position is blank. The number
    // beside it and the song row have to stay on screen.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x00));
    EXPECT_EQ(vram(m(), 0x98CA, 2), (std::vector<uint8_t>{0x01, 0x03})) << "song position shown";
    EXPECT_EQ(vram(m(), 0x98EA, 2), (std::vector<uint8_t>{0x00, 0x00})) << "effect position blank";
    EXPECT_EQ(vram(m(), 0x98ED, 2), (std::vector<uint8_t>{0x04, 0x06})) << "effect $35 never blinks";
}

struct SoundPlayCase {
    const char* name;
    uint8_t row, position, sound;
};

class SoundTestPlays : public RecordMenu, public testing::WithParamInterface<SoundPlayCase> {};

// Both requests are preset to 0x77, so an expected 0x00 or 0x02 proves that START wrote it.
TEST_P(SoundTestPlays, StartRequestsTheListsNumberAtThePosition) {
    const SoundPlayCase& pc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(7));
    set(CURSOR, pc.row);
    set(WORK + pc.row, pc.position);
    set(MUSIC_REQUEST, 0x77);
    set(SFX_REQUEST, 0x77);
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    // The row decides which request byte is looked at: music for row 0, sound effect for row 1.
    EXPECT_EQ(m().read8(pc.row == 0 ? MUSIC_REQUEST : SFX_REQUEST), pc.sound);
}

// Positions are indexes into the lists and not sound numbers: song position 21 asks for 0x88. The
// last position of each list is included, 63 for songs and 95 for effects.
INSTANTIATE_TEST_SUITE_P(Lists, SoundTestPlays,
                         testing::Values(SoundPlayCase{"Song21", 0, 21, 0x88}, SoundPlayCase{"Song42", 0, 42, 0xCF},
                                         SoundPlayCase{"LastSongIsSilence", 0, 63, 0x02},
                                         SoundPlayCase{"Effect32", 1, 32, 0x54}, SoundPlayCase{"Effect64", 1, 64, 0x00},
                                         SoundPlayCase{"LastEffect", 1, 95, 0x00}),
                         [](const auto& info) { return std::string(info.param.name); });

// Message viewer.

TEST_F(RecordMenu, MessageViewerOpensRunsAndReturnsToEditing) {
    ASSERT_NO_FATAL_FAILURE(enter(6));
    EXPECT_EQ(m().read(PARTY_NAME, 5), (std::vector<uint8_t>{0x27, 0x39, 0x2B, 0x30, 0xF0}));
    EXPECT_EQ(m().read(TEXT_ARGS, 64), std::vector<uint8_t>(64, 0xF0));
    // The bytes are the address 0x99C1, low byte first: 0x9800 + 14 * 0x20 + 1.
    EXPECT_EQ(m().read(0xC821, 2), (std::vector<uint8_t>{0xC1, 0x99})) << "text starts at row 14, column 1";
    // Tiles 0x4C to 0x7F are 52 tiles of 16 bytes, 0x340 in all. Counted from 0x9000, tile 0x4C
    // begins at 0x94C0.
    EXPECT_EQ(vram(m(), 0x94C0, 0x340), built_content("window_tiles.bin")) << "the window tiles $4C-$7F";
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // The high byte of the message number runs from 0 to 0x24 and wraps.
    EXPECT_EQ(m().read8(WORK), 0x24);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    EXPECT_EQ(m().read8(CURSOR), 2);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // The third row is the text speed, 0 to 7; it must reach TEXT_SPEED once the message runs.
    EXPECT_EQ(m().read8(WORK + 2), 7);
    ASSERT_NO_FATAL_FAILURE(frame(0, A));
    // WORK + 3 is the viewer's phase: 0 while editing, 1 after A has opened the window, 2 while
    // the message runs. Each change takes one frame, so the frames here cannot be merged.
    EXPECT_EQ(m().read8(WORK + 3), 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(m().read8(WORK + 3), 2);
    EXPECT_EQ(m().read8(TEXT_SPEED), 7);
    EXPECT_NE(m().read8(TEXT_STATE), 0);
    // LEFT would change the speed and B would leave the tool, so both are held to show that
    // neither is acted on in phase 2.
    ASSERT_NO_FATAL_FAILURE(frame(B, B | LEFT));
    EXPECT_EQ(m().read8(MODE_STATE), 6) << "buttons wait while the message runs";
    EXPECT_EQ(m().read8(WORK + 2), 7);
    set(TEXT_STATE, 0);
    // The line above clears TEXT_STATE by hand to stand for a finished message. The next frame
    // sees it and goes back to editing.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(m().read8(WORK + 3), 0);
}

struct ViewRowCase {
    const char* name;
    uint8_t from, repeat, to;
};

// The three rows are high byte, low byte and speed. The phase byte after them is not a row, so
// DOWN from 2 goes to 0.
class MessageViewerRow : public RecordMenu, public testing::WithParamInterface<ViewRowCase> {};

TEST_P(MessageViewerRow, MovesOverThreeRowsWithTheMoveSound) {
    const ViewRowCase& rc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(6));
    set(CURSOR, rc.from);
    ASSERT_NO_FATAL_FAILURE(frame(0, rc.repeat));
    EXPECT_EQ(m().read8(CURSOR), rc.to);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    // Only the first three bytes are compared, the ones a row move could have changed by mistake.
    EXPECT_EQ(m().read(WORK, 3), (std::vector<uint8_t>{0, 0, 0})) << "no value moved";
}

INSTANTIATE_TEST_SUITE_P(Rows, MessageViewerRow,
                         testing::Values(ViewRowCase{"DownFromFirst", 0, DOWN, 1}, ViewRowCase{"DownToLast", 1, DOWN, 2},
                                         ViewRowCase{"DownFromLast", 2, DOWN, 0}, ViewRowCase{"UpFromLast", 2, UP, 1},
                                         ViewRowCase{"UpFromFirst", 0, UP, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMenu, MessageViewerLowByteWrapsAtItsLimit) {
    ASSERT_NO_FATAL_FAILURE(enter(6));
    set(CURSOR, 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
    // The low byte wraps at 0x6A, which is 106, the last message of group 0, and not at 0xFF.
    EXPECT_EQ(m().read8(WORK + 1), 0x6A);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK + 1), 0x00);
}

TEST_F(RecordMenu, MessageViewerBLeavesForTheList) {
    ASSERT_NO_FATAL_FAILURE(enter(6));
    // B is given in the repeat byte alone; this tool acts on it there, as it does on A.
    ASSERT_NO_FATAL_FAILURE(frame(0, B));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
}

TEST_F(RecordMenu, MessageViewerAOpensTheWindowAroundTheCanvas) {
    ASSERT_NO_FATAL_FAILURE(enter(6));
    ASSERT_NO_FATAL_FAILURE(frame(0, A));
    std::vector<uint8_t> first(18), second(18);
    // The text canvas is two lines of 18 consecutive tiles, 0x28 to 0x39 and 0x3A to 0x4B, which
    // end right below the window tiles at 0x4C.
    for (int i = 0; i < 18; ++i) first[i] = uint8_t(0x28 + i), second[i] = uint8_t(0x3A + i);
    EXPECT_EQ(vram(m(), 0x99A0 + 0x20 + 1, 18), first);
    // 0x99A0 is the window's top row at column 0. Inside the frame the canvas lines are on the
    // first and third rows, with a row of tile 0x7E between them.
    EXPECT_EQ(vram(m(), 0x99A0 + 0x40 + 1, 18), std::vector<uint8_t>(18, 0x7E));
    EXPECT_EQ(vram(m(), 0x99A0 + 0x60 + 1, 18), second);
}

struct RefusalCase {
    const char* name;
    uint8_t high, low;
    bool opens;
};

class MessageViewerNumber : public RecordMenu, public testing::WithParamInterface<RefusalCase> {};

// The number fields can be set to messages that do not exist, so A has to check before it opens. A
// refused number stays in phase 0 with the refusal sound; an accepted one moves to phase 1 without
// a sound.
TEST_P(MessageViewerNumber, OpensOnlyMessagesInTheTables) {
    const RefusalCase& rc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(6));
    set(WORK, rc.high);
    set(WORK + 1, rc.low);
    ASSERT_NO_FATAL_FAILURE(frame(0, A));
    EXPECT_EQ(m().read8(WORK + 3), rc.opens ? 1 : 0);
    EXPECT_EQ(m().read8(SFX_REQUEST), rc.opens ? 0 : REFUSED);
}

// Group counts from data/home/text/messages: bank $22 groups 0 and 1, bank $22
// group 2 running on into bank $2C group 0, bank $29 group 4 as bank $2D group 1.
INSTANTIATE_TEST_SUITE_P(Numbers, MessageViewerNumber,
                         testing::Values(RefusalCase{"FirstMessage", 0x00, 0x00, true},
                                         RefusalCase{"LastOfGroup", 0x00, 106, true},
                                         RefusalCase{"PastFirstGroup", 0x00, 107, false},
                                         RefusalCase{"PastGroupTwelve", 0x0C, 6, false},
                                         RefusalCase{"LastOfGroup24", 0x18, 0x37, true},
                                         RefusalCase{"PastGroup24", 0x18, 0x38, false},
                                         RefusalCase{"PastGroup", 0x01, 3, false},
                                         RefusalCase{"HandedOn", 0x02, 0x18 + 20, true},
                                         RefusalCase{"PastHandedOn", 0x02, 0x18 + 21, false},
                                         RefusalCase{"SecondOverflowBank", 0x24, 1, true},
                                         RefusalCase{"PastSecondOverflowBank", 0x24, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Save-slot tool.

constexpr size_t HERO_NAME = 0x116, HERO_LEVEL = 0x11E;

// Builds a used slot for the save-slot tests out of a zero-filled one. The level is stored one
// below what the tool shows, and positions are stored low byte first: 0x0230 becomes 0x30, 0x02.
// sealed() takes the slot last, after all fields are in place, so a new field belongs above that
// return.
Slot hero_slot(uint8_t level, uint8_t flags = 0x00, uint16_t player_x = 0x0230, uint16_t player_y = 0x0020) {
    Slot s = filled_slot(0);
    s[SLOT_USED] = 1;
    const uint8_t name[8] = {0x10, 0x11, 0x12, 0x13, 0xF0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) s[HERO_NAME + i] = name[i];
    s[HERO_LEVEL] = level;
    s[SLOT_BLOCK1 + 1] = flags;  // field_flags
    s[SLOT_HRAM + 8] = uint8_t(player_x), s[SLOT_HRAM + 9] = uint8_t(player_x >> 8);
    s[SLOT_HRAM + 11] = uint8_t(player_y), s[SLOT_HRAM + 12] = uint8_t(player_y >> 8);
    return sealed(s);
}

// level is the stored byte, while tens and units are the text codes expected on the line; 0xB0
// takes the place of a zero tens digit.
struct LevelCase {
    uint8_t level, tens, units;
};

class SaveSlotLevel : public RecordMenu, public testing::WithParamInterface<LevelCase> {};

TEST_P(SaveSlotLevel, ShowsTheLevelWithoutItsHundreds) {
    const LevelCase& lc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(9, [&](GuestMachine& g) {
        put_slot(g, 0, 0, hero_slot(lc.level));
        // The selection is put on game 1, slot 3, away from the slot being listed, so the last two
        // checks can tell whether the tool restores it after reading the slots.
        select_slot(g, 1, 3);
    }));
    // The text is the 8 name bytes, 0xF0, tens, units and 0xF0.
    EXPECT_EQ(m().read(TEXT_ARGS + 0x30, 12),
              (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0xF0, 0, 0, 0, 0xF0, lc.tens, lc.units, 0xF0}));
    EXPECT_EQ(m().read8(0xC8EA), 1);
    EXPECT_EQ(m().read8(0xCB19), 3);
}

// The stored level plus one is shown without its hundreds: 9 gives 10, 99 gives 100 and so 0xB0,
// 0, and 122 gives 123 and so 2, 3.
INSTANTIATE_TEST_SUITE_P(Levels, SaveSlotLevel,
                         testing::Values(LevelCase{8, 0xB0, 9}, LevelCase{9, 1, 0}, LevelCase{99, 0xB0, 0},
                                         LevelCase{122, 2, 3}),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

TEST_F(RecordMenu, SaveSlotLinesTellValidFromEmptySlots) {
    // Game 1, slot 1 is row 1 * 3 + 1 = 4, so row 5 is the empty line straight after the valid
    // one.
    ASSERT_NO_FATAL_FAILURE(enter(9, [](GuestMachine& g) { put_slot(g, 1, 1, hero_slot(4)); }));
    // Each row's line is nine tiles, 0x90 bytes, so row 4 begins at 0x9390 + 0x240 = 0x95D0.
    auto line = [&](int row) { return vram(m(), uint16_t(0x9390 + 0x90 * row), 0x90); };
    EXPECT_EQ(line(0), line(1));
    EXPECT_EQ(line(0), line(5)) << "the valid line stays within its own tiles";
    EXPECT_NE(line(0), line(4));
    for (uint8_t row = 0; row < 6; ++row) {
        // The label counts games and slots from 1, and digit tiles are digit + 1. Row 4 is game 2,
        // slot 2, so both tiles are 0x03.
        EXPECT_EQ(vram(m(), uint16_t(0x98E2 + 0x20 * row), 6),
                  (std::vector<uint8_t>{0x00, 0x70, 0x71, uint8_t(2 + row / 3), 0x00, uint8_t(2 + row % 3)}))
            << "label of row " << int(row);
    }
    EXPECT_EQ(vram(m(), 0x99A2, 6), std::vector<uint8_t>(6, 0x00)) << "no seventh row";
}

// Draws each hero alone on row 0 first and keeps the graphics as a reference, then fills all slots
// and compares row by row. The levels 3 to 8 make the six lines differ, so a line on the wrong row
// is caught.
TEST_F(RecordMenu, SaveSlotRowsAreTheFirstThreeSlotsOfEachGame) {
    auto line = [&](int row) { return vram(m(), uint16_t(0x9390 + 0x90 * row), 0x90); };
    std::vector<std::vector<uint8_t>> alone;  // each row's hero shown on row 0
    for (uint8_t row = 0; row < 6; ++row) {
        ASSERT_NO_FATAL_FAILURE(enter(9, [&](GuestMachine& g) { put_slot(g, 0, 0, hero_slot(uint8_t(3 + row))); }));
        alone.push_back(line(0));
    }
    ASSERT_NO_FATAL_FAILURE(enter(9, [](GuestMachine& g) {
        for (int row = 0; row < 6; ++row) put_slot(g, row / 3, row % 3, hero_slot(uint8_t(3 + row)));
        put_slot(g, 0, 3, hero_slot(20));  // the suspend slots are not listed
        put_slot(g, 1, 3, hero_slot(21));
    }));
    // Levels 20 and 21 in the suspend slots match none of the references, so a suspend slot shown
    // on a row would fail here.
    for (int row = 0; row < 6; ++row) EXPECT_EQ(line(row), alone[row]) << "row " << row;
}

struct LoadCase {
    const char* name;
    uint8_t flags;
    uint16_t player_x, player_y;
    uint8_t flags_after;
};

class SaveSlotLoad : public RecordMenu, public testing::WithParamInterface<LoadCase> {};

TEST_P(SaveSlotLoad, AOnAValidSlotLoadsItIntoTheField) {
    const LoadCase& lc = GetParam();
    // Must be set before enter(), which writes the colour flag from the model only when this is
    // true.
    model_flag = true;
    ASSERT_NO_FATAL_FAILURE(enter(9, [&](GuestMachine& g) {
        // Game 1, slot 2 is row 5, the row the cursor is put on after the init.
        put_slot(g, 1, 2, hero_slot(4, lc.flags, lc.player_x, lc.player_y));
        g.write8(FIELD_MSG_STATE, 9), g.write8(SCRIPT_FLAGS, 9), g.write8(SCRIPT_FLAGS + 1, 9);
    }));
    set(CURSOR, 5);
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read8(GAME_STATE), 1);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    EXPECT_EQ(m().read8(0xC834), 4) << "the fade-out";
    // Of the saved flags only bits 5 and 0 survive, and bit 7 is set: 0x7E gives 0x20 + 0x80 =
    // 0xA0, 0x5F gives 0x01 + 0x80 = 0x81.
    EXPECT_EQ(m().read8(FIELD_FLAGS), lc.flags_after);
    EXPECT_EQ(m().read8(FIELD_STATUS), 0);
    EXPECT_EQ(m().read8(FIELD_MSG_STATE), 0);
    EXPECT_EQ(m().read(SCRIPT_FLAGS, 2), (std::vector<uint8_t>{0, 0}));
    // The camera is the player's position less 0x58 across and 0x48 down, kept in 16 bits with no
    // stop at zero: x 0x0020 gives 0xFFC8. The two cases go below zero once on each axis.
    EXPECT_EQ(word(m(), CAMERA_X), uint16_t(lc.player_x - 0x58));
    EXPECT_EQ(word(m(), CAMERA_Y), uint16_t(lc.player_y - 0x48));
    EXPECT_EQ(m().read8(0xCB19), 2);
}

INSTANTIATE_TEST_SUITE_P(Slots, SaveSlotLoad,
                         testing::Values(LoadCase{"FlagBitFiveKept", 0x7E, 0x0230, 0x0020, 0xA0},
                                         LoadCase{"FlagBitZeroKeptCameraXBelowZero", 0x5F, 0x0020, 0x0230, 0x81}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMenu, SaveSlotAOnAnEmptySlotIsRefused) {
    ASSERT_NO_FATAL_FAILURE(enter(9, [](GuestMachine& g) {
        select_slot(g, 1, 3);
        // Row 3 is game 1, slot 0, which is empty. Using the row directly as a slot number would
        // find this valid slot of game 0 and load it.
        put_slot(g, 0, 3, hero_slot(4));  // the first game's suspend slot is not row 3
    }));
    set(CURSOR, 3);
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read8(SFX_REQUEST), REFUSED);
    EXPECT_EQ(m().read8(GAME_STATE), 4);
    EXPECT_EQ(m().read8(STATE_EXIT), 0);
    // A refusal must also leave the earlier selection, game 1 and slot 3, as it was.
    EXPECT_EQ(m().read8(0xC8EA), 1);
    EXPECT_EQ(m().read8(0xCB19), 3);
}

TEST_F(RecordMenu, SaveSlotStartErasesAndSetsTheToolUpAgain) {
    ASSERT_NO_FATAL_FAILURE(enter(9, [](GuestMachine& g) {
        put_slot(g, 0, 1, hero_slot(4));
        select_slot(g, 1, 3);
    }));
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 1);
    set(SFX_REQUEST, 0);
    ASSERT_NO_FATAL_FAILURE(frame(START, 0));
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    // The erased slot is all zeros, the same as one never used, and not merely marked as unused.
    EXPECT_EQ(slot_in(m(), 0, 1), filled_slot(0));
    // An exit request with the mode state still 9 means the same tool is set up afresh, so its
    // lines are drawn again without the erased slot.
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(MODE_STATE), 9);
    EXPECT_EQ(m().read8(0xC8EA), 1);
    EXPECT_EQ(m().read8(0xCB19), 3);
    // Plays the part of that new set-up, which puts the cursor back from row 1 to row 0.
    ASSERT_NO_FATAL_FAILURE(enter(9));
    EXPECT_EQ(m().read8(CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(frame(0, UP, 0x00));
    EXPECT_EQ(m().read8(CURSOR), 5);
    // UP from row 0 wraps to row 5, whose first cell is 0x98E2 + 5 * 0x20 = 0x9982. The mark is
    // there in the same frame, and row 0 has none.
    EXPECT_EQ(vram(m(), 0x9982, 1)[0], 0x6F);
    EXPECT_EQ(vram(m(), 0x98E2, 1)[0], 0x00);
}

// Uses the entry list's MoveCase again, but on CURSOR with six rows; every case here is a real
// move, so the sound is always expected.
class SaveSlotRow : public RecordMenu, public testing::WithParamInterface<MoveCase> {};

TEST_P(SaveSlotRow, MovesAndWraps) {
    const MoveCase& mc = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter(9));
    set(CURSOR, mc.from);
    ASSERT_NO_FATAL_FAILURE(frame(0, mc.repeat));
    EXPECT_EQ(m().read8(CURSOR), mc.to);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveSlotRow,
                         testing::Values(MoveCase{"UpFromZero", 0, UP, 5}, MoveCase{"UpFromOne", 1, UP, 0},
                                         MoveCase{"DownFromFour", 4, DOWN, 5}, MoveCase{"DownFromFive", 5, DOWN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordMenu, SaveSlotBGoesBackToTheList) {
    ASSERT_NO_FATAL_FAILURE(enter(9));
    ASSERT_NO_FATAL_FAILURE(frame(B, 0));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

TEST_F(RecordMenu, SaveSlotCursorMarksItsRowForSixteenFrames) {
    ASSERT_NO_FATAL_FAILURE(enter(9));
    for (uint8_t row = 0; row < 6; ++row) {
        set(CURSOR, row);
        // In 0x2F bit 4 is clear and bit 3 is set, so the mark has to follow bit 4, unlike the
        // fields that blink on bit 3.
        ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x2F));
        for (int r = 0; r < 6; ++r) {
            // All six rows are read for each cursor place, which also shows that the mark left by
            // the previous place has been wiped. The second cell, 0x70, is the start of the label
            // and must not be overwritten.
            EXPECT_EQ(vram(m(), uint16_t(0x98E2 + 0x20 * r), 2), (std::vector<uint8_t>{uint8_t(r == row ? 0x6F : 0), 0x70}))
                << "cursor on row " << int(row) << ", cell of row " << r;
        }
    }
    // The cursor is still on row 5 from the loop, so 0x9982 is the cell that must now go blank.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0, 0x10));
    EXPECT_EQ(vram(m(), 0x9982, 1)[0], 0x00) << "blank while bit 4 is set";
}

}  // namespace
