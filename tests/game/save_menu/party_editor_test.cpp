// The save-record menu's party editor run frame by frame: its fourteen rows,
// the item names and equipped marks, and the apply step that B runs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "built_content.h"
#include "guest_machine.h"
#include "home/text/text_fixture.h"
#include "record_menu_fixture.h"

namespace {

using namespace quillfire_test;
using namespace record_menu_fixture;

// Drives the party editor frame by frame and checks the party records, work bytes and video RAM it
// leaves. open() writes the game and a hero name, enters the editor and runs the first frame;
// tests then set rows directly and send buttons. Item rows edit the records at once, whereas
// composition and levels are only held until B runs the apply step, which
// PartyEditorApply::apply() wraps. The first frame clears the level values, so levels must be set
// after open(), not in its callback.
constexpr uint8_t PARTY_EDITOR = 8;
// ITEM_STACKS packs two counts into one byte: the high half belongs to item $12 and the low half
// to item $16.
constexpr uint16_t GAME_SELECT = 0xC8EA, RECORDS = 0xC9E0, RECORD_SIZE = 42, ITEM_STACKS = 0xCAF5;
// LEVELS holds one value for each of three members. The byte after them, LEVELS + 3, is the
// editor's change flag.
constexpr uint16_t PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, LEVELS = 0xC0B0, NAME_CANVAS = 0x8A00;
constexpr uint16_t LEVEL = 0x08, EXPERIENCE = 0x09, HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E, MAX_MP = 0x0F;
// The ten item slots take offsets $15-$1E. Offset $1F already lies outside them, and several tests
// put an item there to catch a loop that runs one too far. The four equipment bytes start at $21.
constexpr uint16_t ITEMS = 0x15, EQUIPMENT = 0x21;
// One name takes seven tiles of 16 bytes, $70 in all, so slot 1's name starts at $8A70.
constexpr uint16_t NAME_TILES = 7 * 16, WINDOW_TILES = 0x94C0;

// Records follow each other without gaps: member 1 is at $C9E0 + 42 = $CA0A. Index 3 gives the
// record past the three the editor handles.
uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }

class PartyEditor : public RecordMenu {
  protected:
    // The editor entered for `game` and its first frame run.
    void open(uint8_t game, const std::function<void(GuestMachine&)>& before = {}) {
        // The callback runs last, so a test can override the game or name written here, and its
        // values are in place before the editor's first frame.
        ASSERT_NO_FATAL_FAILURE(enter(PARTY_EDITOR, [&](GuestMachine& g) {
            g.write8(GAME_SELECT, game);
            const uint8_t name[5] = {0x27, 0x39, 0x2B, 0x30, 0xF0};
            g.write(record(0), name);
            if (before) before(g);
        }));
        ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    }
    uint8_t slot(int member, int s) { return m().read8(uint16_t(record(member) + ITEMS + s)); }
};

TEST_F(PartyEditor, TheFirstFrameTakesTheGameAndPrintsNamesButNoValues) {
    // The $55 fill makes each map cell that the editor draws stand out, and the 9s in the levels
    // prove that the first frame clears them.
    ASSERT_NO_FATAL_FAILURE(enter(PARTY_EDITOR, [](GuestMachine& g) {
        g.write8(GAME_SELECT, 1);
        g.fill(0x9800, 0x400, 0x55);
        g.fill(LEVELS, 3, 9);
        g.write8(record(0) + ITEMS, 0x12);
        g.write8(record(0) + ITEMS + 1, 0x16);
        g.write8(ITEM_STACKS, 0x11);
    }));
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(m().read(WORK, 3), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(m().read(LEVELS, 3), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1);
    EXPECT_EQ(m().read8(ITEM_STACKS), 0x66) << "both stackable items filled to 6";
    EXPECT_NE(vram(m(), NAME_CANVAS, 0x70), std::vector<uint8_t>(0x70, 0)) << "slot 0's name";
    // Names come one frame before values: the cells of row 4 still hold the fill now and get their
    // digits on the next frame.
    EXPECT_EQ(vram(m(), 0x98A0, 2), (std::vector<uint8_t>{0x55, 0x55})) << "no value drawn yet";
    // Tile $A0 is the one at $8A00, where the first name is printed, so the map points at the name
    // canvas.
    EXPECT_EQ(vram(m(), 0x98A3, 1)[0], 0xA0) << "the name block";
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    // Each half of the byte is drawn as the tile one above it, so $12 becomes $02 $03.
    EXPECT_EQ(vram(m(), 0x98A0, 2), (std::vector<uint8_t>{0x02, 0x03})) << "slot 0 holds $12";
    EXPECT_EQ(vram(m(), 0x9820, 2), (std::vector<uint8_t>{0x01, 0x02})) << "game 1";
}

TEST_F(PartyEditor, TheSetUpUnpacksTheWindowTiles) {
    ASSERT_NO_FATAL_FAILURE(enter(PARTY_EDITOR));
    const std::vector<uint8_t> window = built_content("window_tiles.bin");
    // $340 bytes are 52 tiles, from $94C0 to $97FF.
    ASSERT_EQ(window.size(), 0x340u);
    EXPECT_EQ(vram(m(), WINDOW_TILES, window.size()), window) << "tiles $4C-$7F";
}

// Each name has its own seven tiles: the tile after the tenth canvas, and the
// next slot's first tile when one name is printed again, keep theirs.
TEST_F(PartyEditor, EachNameKeepsToItsSevenTiles) {
    // Ten names of $70 bytes end at $8A00 + $460 = $8E60, the first byte that no name may touch.
    constexpr uint16_t AFTER_THE_NAMES = NAME_CANVAS + 10 * NAME_TILES;
    ASSERT_NO_FATAL_FAILURE(enter(PARTY_EDITOR, [](GuestMachine& g) {
        g.fill(uint16_t(record(0) + ITEMS), 10, 0x01);
    }));
    // The pattern goes in after the set-up and before the first frame, because that frame is the
    // one that prints the names.
    pair.both([](GuestMachine& g) { g.fill(AFTER_THE_NAMES, 16, 0x5A); });
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(vram(m(), AFTER_THE_NAMES, 16), std::vector<uint8_t>(16, 0x5A));
    const std::vector<uint8_t> slot_1 = vram(m(), NAME_CANVAS + NAME_TILES, 16);
    // If this tile were blank, the comparison at the end could not tell a kept tile from a cleared
    // one.
    ASSERT_NE(slot_1, std::vector<uint8_t>(16, 0)) << "slot 1's name starts with a glyph";
    set(CURSOR, 4);
    // Row 4 is slot 0, so Right turns item $01 into $02 and prints only that name again.
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    ASSERT_EQ(slot(0, 0), 0x02);
    EXPECT_EQ(vram(m(), NAME_CANVAS + NAME_TILES, 16), slot_1) << "slot 0 printed again";
}

// Rows 4-13 show copies of the ten slots; the work byte after them is no row.
TEST_F(PartyEditor, TheRowsCopyTheTenSlotsOnly) {
    ASSERT_NO_FATAL_FAILURE(open(0, [](GuestMachine& g) {
        // An eleventh byte, $2A, is written after the slots. A copy loop that ran one too far
        // would carry it over the $5A placed in WORK + 14.
        for (int s = 0; s < 11; ++s) g.write8(uint16_t(record(0) + ITEMS + s), uint8_t(0x20 + s));
    }));
    set(WORK + 14, 0x5A);
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    for (int s = 0; s < 10; ++s) EXPECT_EQ(m().read8(uint16_t(WORK + 4 + s)), 0x20 + s) << "row " << 4 + s;
    EXPECT_EQ(m().read8(WORK + 14), 0x5A);
}

TEST_F(PartyEditor, AnEquippedStackableItemDoesNotFillItsCount) {
    ASSERT_NO_FATAL_FAILURE(open(0, [](GuestMachine& g) {
        // $92 is item $12 with bit 7, the equipped mark, set. The marked value does not count as a
        // stackable item.
        g.write8(record(0) + ITEMS, 0x92);
        g.write8(ITEM_STACKS, 0x11);
    }));
    EXPECT_EQ(m().read8(ITEM_STACKS), 0x11);
}

// Puts one item in one slot and gives the packed counts before and after the names are printed.
struct StackCase {
    const char* name;
    uint8_t slot, item, before, after;
};

class PartyEditorStacks : public PartyEditor, public testing::WithParamInterface<StackCase> {};

// Showing a stackable item fills its own count to 6 and keeps the other one.
TEST_P(PartyEditorStacks, ShowingAStackableItemFillsItsCount) {
    const StackCase& sc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(0, [&](GuestMachine& g) {
        // Eleven bytes are cleared, including the one after the slots, so the item under test is
        // the only one that can change a count.
        g.fill(uint16_t(record(0) + ITEMS), 11, 0);
        g.write8(uint16_t(record(0) + ITEMS + sc.slot), sc.item);
        g.write8(ITEM_STACKS, sc.before);
    }));
    EXPECT_EQ(m().read8(ITEM_STACKS), sc.after);
}

// A fill replaces one half of the byte and leaves the other: $12 turns $03 into $63, and $16 turns
// $40 into $46. Slots 0 and 9 cover both ends, and index 10 must change nothing.
INSTANTIATE_TEST_SUITE_P(Counts, PartyEditorStacks,
                         testing::Values(StackCase{"HerbsKeepDewdropsThree", 0, 0x12, 0x03, 0x63},
                                         StackCase{"HerbsKeepDewdropsFive", 9, 0x12, 0x25, 0x65},
                                         StackCase{"HerbsKeepDewdropsSix", 5, 0x12, 0x06, 0x66},
                                         StackCase{"DewdropsKeepHerbsFour", 4, 0x16, 0x40, 0x46},
                                         StackCase{"TheByteAfterTheSlotsIsNoSlot", 10, 0x12, 0x11, 0x11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyEditor, RowsWrapAtBothEnds) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    EXPECT_EQ(m().read8(CURSOR), 13);
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(frame(0, UP | DOWN));
    EXPECT_EQ(m().read8(CURSOR), 13) << "Up wins";
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    set(CURSOR, 12);
    // Down from 12 must still reach 13, which shows that the wrap comes after the last row and not
    // one early.
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 13);
}

TEST_F(PartyEditor, OnlyLeftAndRightStepAValue) {
    ASSERT_NO_FATAL_FAILURE(open(0, [](GuestMachine& g) {
        for (int s = 0; s < 10; ++s) g.write8(uint16_t(record(0) + ITEMS + s), uint8_t(0x20 + s));
    }));
    set(CURSOR, 5);
    // Down and Up do move the cursor, to row 6 and back to 5, but neither they nor Start and
    // Select may change an item or raise the change flag.
    for (uint8_t repeat : {DOWN, UP, START, SELECT}) {
        ASSERT_NO_FATAL_FAILURE(frame(0, repeat));
        for (int s = 0; s < 10; ++s) EXPECT_EQ(slot(0, s), 0x20 + s) << "slot " << s << " after " << int(repeat);
        EXPECT_EQ(m().read8(LEVELS + 3), 0) << "no change after " << int(repeat);
    }
}

TEST_F(PartyEditor, SteppingAnItemReprintsItsName) {
    ASSERT_NO_FATAL_FAILURE(open(0, [](GuestMachine& g) {
        g.write8(uint16_t(record(0) + ITEMS), 0x11);
        g.write8(ITEM_STACKS, 0x11);
    }));
    set(CURSOR, 4);
    // Printing the name of item $12 fills its count, so the count going from $11 to $61 is the
    // sign that slot 0 was printed again.
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(slot(0, 0), 0x12);
    EXPECT_EQ(m().read8(ITEM_STACKS), 0x61) << "slot 0 now shows a stackable item";
}

// One step of one row: the game and member that decide the limits, the value before, the repeated
// buttons and the value after.
struct StepCase {
    const char* name;
    uint8_t game, member, row, before, repeat, after;
};

class PartyEditorStep : public PartyEditor, public testing::WithParamInterface<StepCase> {
  protected:
    uint16_t target(const StepCase& sc) {
        // Finds the byte a row really edits. Rows 0-2 are work bytes, row 3 is the chosen member's
        // level value and rows 4-13 are that member's item slots, so row 13 of member 1 is
        // record(1) + $15 + 9 = $CA28.
        if (sc.row < 3) return uint16_t(WORK + sc.row);
        if (sc.row == 3) return uint16_t(LEVELS + sc.member);
        return uint16_t(record(sc.member) + ITEMS + sc.row - 4);
    }
};

TEST_P(PartyEditorStep, StepsTheRowsValueWithWrap) {
    const StepCase& sc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(sc.game));
    set(WORK + 2, sc.member);
    set(CURSOR, sc.row);
    set(target(sc), sc.before);
    ASSERT_NO_FATAL_FAILURE(frame(0, sc.repeat));
    EXPECT_EQ(m().read8(target(sc)), sc.after);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    EXPECT_EQ(m().read8(LEVELS + 3), 1) << "change flag";
}

// The upper limit depends on the row: 1 for the game, 4 for the composition, 2 for the member, $65
// for an item, and a level limit that varies with game and member. A level above its limit still
// counts down by one (50 to 49), but Right sends it to 0. Stepping an equipped item drops its
// mark, so $92 becomes $13, not $93.
INSTANTIATE_TEST_SUITE_P(
    Rows, PartyEditorStep,
    testing::Values(StepCase{"GameLeft", 0, 0, 0, 0, LEFT, 1}, StepCase{"GameRight", 0, 0, 0, 1, RIGHT, 0},
                    StepCase{"CompositionLeft", 0, 0, 1, 0, LEFT, 4}, StepCase{"CompositionRight", 0, 0, 1, 4, RIGHT, 0},
                    StepCase{"MemberLeft", 0, 0, 2, 0, LEFT, 2}, StepCase{"MemberRight", 0, 0, 2, 2, RIGHT, 0},
                    StepCase{"FirstGameHeroLevelLeft", 0, 0, 3, 0, LEFT, 30},
                    StepCase{"FirstGameHeroLevelRight", 0, 0, 3, 30, RIGHT, 0},
                    StepCase{"SecondGameMember0LevelLeft", 1, 0, 3, 0, LEFT, 50},
                    StepCase{"SecondGameMember1LevelLeft", 1, 1, 3, 0, LEFT, 45},
                    StepCase{"SecondGameMember2LevelLeft", 1, 2, 3, 0, LEFT, 35},
                    StepCase{"LevelPastTheTableCountsDown", 0, 0, 3, 50, LEFT, 49},
                    StepCase{"LevelPastTheTableRightGivesZero", 0, 0, 3, 50, RIGHT, 0},
                    StepCase{"ItemLeft", 0, 0, 4, 0, LEFT, 0x65}, StepCase{"ItemRight", 0, 1, 13, 0x65, RIGHT, 0},
                    StepCase{"EquippedItemRightUnequips", 0, 0, 7, 0x92, RIGHT, 0x13},
                    StepCase{"LeftWinsOverRight", 0, 0, 5, 0x20, LEFT | RIGHT, 0x1F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyEditor, AMarksAnItemRowOnlyAndTheValueShowsTheMark) {
    ASSERT_NO_FATAL_FAILURE(open(0, [](GuestMachine& g) { g.write8(record(0) + ITEMS + 2, 0x05); }));
    // The sound request is cleared before each press, so a leftover MOVE from an earlier frame
    // cannot hide or fake a reaction on rows 0-3.
    for (uint8_t row = 0; row < 4; ++row) {
        set(CURSOR, row);
        set(SFX_REQUEST, 0);
        ASSERT_NO_FATAL_FAILURE(frame(A, A));
        EXPECT_EQ(m().read8(SFX_REQUEST), 0) << "row " << int(row);
    }
    EXPECT_EQ(m().read(WORK, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    set(CURSOR, 6);
    // A takes precedence over the directions pressed with it: only bit 7 is set, $05 to $85, with
    // no step down to $04 and no move to row 7.
    ASSERT_NO_FATAL_FAILURE(frame(A, A | LEFT | DOWN));
    EXPECT_EQ(slot(0, 2), 0x85);
    EXPECT_EQ(m().read8(CURSOR), 6) << "no row move with the mark";
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
    // The row's work byte and its digits are checked one frame after the record changed. Row 6 is
    // drawn two map rows below row 4, at $98A0 + 2 * $20 = $98E0.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(m().read8(WORK + 6), 0x85);
    EXPECT_EQ(vram(m(), 0x98E0, 2), (std::vector<uint8_t>{0x09, 0x06}));
    ASSERT_NO_FATAL_FAILURE(frame(A, A));
    EXPECT_EQ(slot(0, 2), 0x05);
}

TEST_F(PartyEditor, AMemberChangeReprintsTheNamesAndShowsItsLevel) {
    ASSERT_NO_FATAL_FAILURE(open(1, [](GuestMachine& g) {
        // The stackable item sits in the new member's last slot, so its count rising from $11 to
        // $16 shows that printing ran through slot 9 of member 1.
        g.write8(record(1) + ITEMS + 9, 0x16);
        g.write8(ITEM_STACKS, 0x11);
    }));
    set(LEVELS + 1, 7);
    set(CURSOR, 2);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(WORK + 2), 1);
    EXPECT_EQ(m().read8(WORK + 3), 7);
    EXPECT_EQ(m().read8(ITEM_STACKS), 0x16) << "slot 9 of member 1 printed";
    set(ITEM_STACKS, 0x11);
    set(CURSOR, 3);
    // The item still lies in slot 9, so printing the names again would have filled the reset count
    // once more.
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(ITEM_STACKS), 0x11) << "the level row prints no name";
}

// The apply step.

struct Member {
    std::array<uint8_t, 10> items{};
    std::array<uint8_t, 4> equipment{0x77, 0x77, 0x77, 0x77};
};

class PartyEditorApply : public PartyEditor {
  protected:
    // The editor opened on `game`, the rows set, and B pressed.
    void apply(uint8_t game, uint8_t code, std::array<uint8_t, 3> levels,
               const std::function<void(GuestMachine&)>& before = {}) {
        // The starting values are chosen to be recognised later: a reversed order shows whether
        // the party was kept, and level 12 with 1 of 40 hit points shows whether a member was set
        // up or left alone.
        ASSERT_NO_FATAL_FAILURE(open(game, [&](GuestMachine& g) {
            const uint8_t order[3] = {2, 1, 0};
            g.write(PARTY_ORDER, order);
            g.write8(PARTY_COUNT, 3);
            for (int c = 0; c < 3; ++c) {
                g.write8(uint16_t(record(c) + LEVEL), 12);
                g.write8(uint16_t(record(c) + HP), 1);
                g.write8(uint16_t(record(c) + MAX_HP), 40);
            }
            if (before) before(g);
        }));
        set(WORK + 1, code);
        // These have to be written after open(), whose first frame would zero them, and before the
        // B frame that reads them.
        for (int c = 0; c < 3; ++c) set(uint16_t(LEVELS + c), levels[c]);
        ASSERT_NO_FATAL_FAILURE(frame(B, B));
        EXPECT_EQ(m().read8(MODE_STATE), 0);
        EXPECT_EQ(m().read8(STATE_EXIT), 1);
        EXPECT_EQ(m().read8(GAME_SELECT), game);
    }
    // Experience is three bytes, lowest first: 2000 is stored as $D0 $07 $00, and 1000000 as $40
    // $42 $0F.
    uint32_t experience(int member) {
        const std::vector<uint8_t> e = m().read(uint16_t(record(member) + EXPERIENCE), 3);
        return uint32_t(e[0] | e[1] << 8 | e[2] << 16);
    }
    uint8_t at(int member, uint16_t offset) { return m().read8(uint16_t(record(member) + offset)); }
};

// The expected array joins the three order bytes and the party count, so one comparison covers
// both.
struct CompositionCase {
    const char* name;
    uint8_t code;
    std::array<uint8_t, 4> order_and_count;
};

class PartyEditorComposition : public PartyEditorApply, public testing::WithParamInterface<CompositionCase> {};

TEST_P(PartyEditorComposition, SetsThePartyOrder) {
    const CompositionCase& cc = GetParam();
    ASSERT_NO_FATAL_FAILURE(apply(1, cc.code, {0, 0, 0}));
    const std::vector<uint8_t> got = m().read(PARTY_ORDER, 3);
    EXPECT_EQ((std::array<uint8_t, 4>{got[0], got[1], got[2], m().read8(PARTY_COUNT)}), cc.order_and_count);
}

// Code 0 leaves the old order and count. The others write their members from the front and fill
// unused places with $FF, so code 4 gives 0, 2, $FF with a count of 2.
INSTANTIATE_TEST_SUITE_P(Codes, PartyEditorComposition,
                         testing::Values(CompositionCase{"Kept", 0, {2, 1, 0, 3}},
                                         CompositionCase{"HeroAlone", 1, {0, 0xFF, 0xFF, 1}},
                                         CompositionCase{"TwoMembers", 2, {0, 1, 0xFF, 2}},
                                         CompositionCase{"AllThree", 3, {0, 1, 2, 3}},
                                         CompositionCase{"MembersZeroAndTwo", 4, {0, 2, 0xFF, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyEditorApply, LevelOneSetsTheMemberUpAtLevelByteZeroWithFullPoints) {
    // Stale experience and zero magic points are planted in member 1, so the checks pass only if
    // the set-up rewrites them.
    ASSERT_NO_FATAL_FAILURE(apply(1, 0, {0, 1, 0}, [](GuestMachine& g) {
        g.write8(uint16_t(record(1) + EXPERIENCE), 0x99);
        g.write8(uint16_t(record(1) + MP), 0);
    }));
    // The editor's level value counts from 1 and the record's level byte from 0, which leaves
    // value 0 free to mean that the member is not touched.
    EXPECT_EQ(at(1, LEVEL), 0);
    EXPECT_EQ(experience(1), 0u);
    EXPECT_NE(at(1, MAX_HP), 0);
    EXPECT_EQ(at(1, HP), at(1, MAX_HP));
    EXPECT_EQ(at(1, MP), at(1, MAX_MP));
    EXPECT_EQ(at(0, LEVEL), 12) << "level value 0 keeps the member";
    EXPECT_EQ(at(0, HP), 1);
    EXPECT_EQ(at(2, LEVEL), 12);
}

// Pairs an editor level value with the zero-based level byte and the experience that must result.
struct LevelCase {
    const char* name;
    uint8_t game, member, value, level_byte;
    uint32_t experience;
};

class PartyEditorLevel : public PartyEditorApply, public testing::WithParamInterface<LevelCase> {};

TEST_P(PartyEditorLevel, LevelsUpToTheTargetWithItsExperience) {
    const LevelCase& lc = GetParam();
    std::array<uint8_t, 3> levels{};
    levels[lc.member] = lc.value;
    ASSERT_NO_FATAL_FAILURE(apply(lc.game, 0, levels));
    EXPECT_EQ(at(lc.member, LEVEL), lc.level_byte);
    EXPECT_EQ(experience(lc.member), lc.experience);
    EXPECT_EQ(at(lc.member, HP), at(lc.member, MAX_HP));
    EXPECT_EQ(at(lc.member, MP), at(lc.member, MAX_MP));
}

// The level byte is the value minus one, so 10 gives 9. A value past the member's last level is
// cut to it: 40 gives byte 29 in the first game, and 48 gives 34 for member 2 of the second.
INSTANTIATE_TEST_SUITE_P(Levels, PartyEditorLevel,
                         testing::Values(LevelCase{"FirstGameHeroLevel10", 0, 0, 10, 9, 2000},
                                         LevelCase{"FirstGameHeroLastLevel", 0, 0, 30, 29, 65535},
                                         LevelCase{"FirstGameHeroPastTheTable", 0, 0, 40, 29, 65535},
                                         LevelCase{"SecondGameMember0Level4", 1, 0, 4, 3, 72},
                                         LevelCase{"SecondGameMember1Level5", 1, 1, 5, 4, 200},
                                         LevelCase{"SecondGameMember2Level3", 1, 2, 3, 2, 300},
                                         LevelCase{"SecondGameMember2PastTheTable", 1, 2, 48, 34, 1000000},
                                         LevelCase{"SecondGameMember0LastLevel", 1, 0, 50, 49, 1000000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartyEditorApply, TheFirstGameSetsUpTheHeroOnly) {
    // All three levels are set, so only the choice of game keeps members 1 and 2 at level byte 12.
    ASSERT_NO_FATAL_FAILURE(apply(0, 0, {5, 5, 5}));
    EXPECT_EQ(at(0, LEVEL), 4);
    EXPECT_EQ(at(1, LEVEL), 12);
    EXPECT_EQ(at(2, LEVEL), 12);
    EXPECT_EQ(at(1, HP), 1);
}

TEST_F(PartyEditorApply, TheSameNameGivesTheSameHero) {
    ASSERT_NO_FATAL_FAILURE(apply(0, 0, {6, 0, 0}));
    // The whole 42-byte record is kept and compared, so any byte that varied between two set-ups
    // with the same name and level would show.
    const std::vector<uint8_t> first = m().read(record(0), RECORD_SIZE);
    ASSERT_NO_FATAL_FAILURE(apply(0, 0, {6, 0, 0}));
    EXPECT_EQ(m().read(record(0), RECORD_SIZE), first);
}

TEST_F(PartyEditorApply, EquippedItemsSetTheirKindsAndAreSortedFirst) {
    ASSERT_NO_FATAL_FAILURE(apply(0, 0, {0, 0, 0}, [](GuestMachine& g) {
        // weapon $01, a stack $12, weapon $02 (later), armour $08, no kind $13,
        // an accessory $44 not equipped
        const uint8_t items[10] = {0x81, 0x12, 0x82, 0x88, 0x93, 0x44, 0, 0, 0, 0};
        g.write(uint16_t(record(2) + ITEMS), items);
        g.fill(uint16_t(record(2) + EQUIPMENT), 4, 0x77);
    }));
    // The mark is stripped before an item goes into the equipment byte of its kind, and a later
    // item of the same kind replaces an earlier one, so $81 then $82 leaves $02. Kinds with no
    // equipped item keep the $77.
    EXPECT_EQ(m().read(uint16_t(record(2) + EQUIPMENT), 4), (std::vector<uint8_t>{0x02, 0x08, 0x77, 0x77}));
    // Marked items move to the front and each group keeps its own order: $81, $82, $88, $93, then
    // $12 and $44.
    EXPECT_EQ(m().read(uint16_t(record(2) + ITEMS), 10),
              (std::vector<uint8_t>{0x81, 0x82, 0x88, 0x93, 0x12, 0x44, 0, 0, 0, 0}));
}

TEST_F(PartyEditorApply, EachRecordTakesItsOwnTenSlotsOnly) {
    ASSERT_NO_FATAL_FAILURE(apply(0, 0, {0, 0, 0}, [](GuestMachine& g) {
        for (int c = 0; c < 3; ++c) g.fill(uint16_t(record(c) + ITEMS), 10, 0);
        g.write8(uint16_t(record(1) + ITEMS + 9), 0x81);   // a weapon in the last slot
        // If the byte after the slots were read as an eleventh slot, this marked item would put
        // $08 in the second equipment byte, which must stay $77.
        g.write8(uint16_t(record(1) + ITEMS + 10), 0x88);  // the byte after the slots
        for (int c = 0; c < 3; ++c) g.fill(uint16_t(record(c) + EQUIPMENT), 4, 0x77);
    }));
    EXPECT_EQ(m().read(uint16_t(record(1) + EQUIPMENT), 4), (std::vector<uint8_t>{0x01, 0x77, 0x77, 0x77}));
    // The neighbouring record has no equipped items, so its untouched fill shows that member 1's
    // weapon was not credited to it.
    EXPECT_EQ(m().read(uint16_t(record(0) + EQUIPMENT), 4), std::vector<uint8_t>(4, 0x77));
}

TEST_F(PartyEditorApply, TheSecondGameSetsUpItsThreeMembersOnly) {
    std::vector<uint8_t> after;
    // Record 3 is copied before the first frame. The change flag lies where a fourth level value
    // would be, so a loop over four members would read its 1 as a level and set that record up.
    ASSERT_NO_FATAL_FAILURE(open(1, [&](GuestMachine& g) { after = g.read(record(3), RECORD_SIZE); }));
    set(LEVELS + 3, 1);  // the change flag after the three levels
    for (int c = 0; c < 3; ++c) set(uint16_t(LEVELS + c), 2);
    ASSERT_NO_FATAL_FAILURE(frame(B, B));
    for (int c = 0; c < 3; ++c) EXPECT_EQ(at(c, LEVEL), 1) << "member " << c;
    EXPECT_EQ(m().read(record(3), RECORD_SIZE), after);
}

TEST_F(PartyEditorApply, HigherLevelsHaveMoreHitPoints) {
    // Starting below zero lets the first level pass with any hit point value; each later level
    // must then exceed the one before it.
    int last = -1;
    for (uint8_t value : {1, 2, 10, 30}) {
        ASSERT_NO_FATAL_FAILURE(apply(0, 0, {value, 0, 0}));
        EXPECT_GT(int(at(0, MAX_HP)), last) << "level " << int(value);
        last = at(0, MAX_HP);
    }
}

}  // namespace
