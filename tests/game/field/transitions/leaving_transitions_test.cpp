// The ways out of bank $78 besides the step checks of map_checks_test.cpp,
// on both paths against the image's tables: the flagged passages of group
// $32, the second game's warp cells (all rows) and the passage of group $28,
// the return-point warp, the special-area exits and the map-entry hook.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "transition_cells.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Guest RAM addresses for cells the tests seed or inspect directly. The three joypad cells are not
// contiguous, which is why they are written and read one at a time and not as a block.
constexpr uint16_t MAP_EFFECT_FLAG = 0xCB58;
constexpr uint16_t JOY_HELD = 0xC826, JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B, SFX_REQUEST = 0xC8A6;
constexpr uint16_t RETURN_MAP_GROUP = 0xCB12, FIELD_EFFECT_1 = 0xC91E, FIELD_EFFECT_3 = 0xC920;
constexpr uint16_t PLAYER_FACING = 0xFF8E, NAME_BUFFER = 0xC0C8;
constexpr uint8_t BANK = 0x78;
// Entry addresses of the routines inside bank $78. Each is called directly, so a case sees the
// writes of that one check and not the result of a whole step.
constexpr uint16_t PASSAGES = 0x43BA, SECOND_WARPS = 0x4561, PASSAGE_28 = 0x4612;
constexpr uint16_t RETURN_WARP = 0x4A65, SPECIAL_EXIT = 0x4B3D, ENTRY_HOOK = 0x4ACA;

// Flags are numbered from the top bit of each byte. Flag 0x43 is 67, so it lies in byte 8 under
// mask 0x80 >> 3 = 0x10. The byte is read and written back so that its other seven flags survive,
// which matters for neighbours such as 0x1F8 and 0x1F9.
void flag(GuestMachine& m, int n, bool on) {
    const uint16_t at = uint16_t(EVENT_FLAGS + n / 8);
    const uint8_t mask = uint8_t(0x80 >> (n % 8));
    m.write8(at, on ? uint8_t(m.read8(at) | mask) : uint8_t(m.read8(at) & ~mask));
}
// Must use the same numbering as flag(). Flag 0x1FF is 511, so it is byte 63 with mask 0x01; a
// nonzero masked byte converts to true.
bool flag_set(GuestMachine& m, int n) { return m.read8(uint16_t(EVENT_FLAGS + n / 8)) & (0x80 >> (n % 8)); }

// The player at rest on a cell, no change pending, the request cells holding
// MARK, field_flags all set, song `music`.
void rest_on(GuestMachine& m, uint8_t game, uint8_t group, uint8_t number, uint8_t x, uint8_t y, uint8_t music = 0x09) {
    // The fill has to come first because it wipes RAM, event flags included. For the same reason
    // callers set their flags and special cells after rest_on, not before it.
    fill_ram(m, 0x00);
    sane_field(m, game, group, number);
    // MARK lets a test tell a cell the routine left alone from one it wrote, even when it wrote 0.
    // Pending stays 0 because the checks tested here stand down while a change is pending.
    m.write8(MAP_ARRIVAL, MARK), m.write8(PENDING, 0);
    // 0x7777 plays the part of MARK for the entry words. The step count starts at 5 so that both a
    // reset to 0 and a count left alone can be seen.
    write16(m, ENTRY_X, 0x7777), write16(m, ENTRY_Y, 0x7777), write16(m, STEPS_ON_MAP, 5);
    // With all bits set, each bit the routine clears becomes visible: 0x9F afterwards means that
    // bits 5 and 6 were cleared and the rest kept.
    m.write8(FIELD_FLAGS, 0xFF), m.write8(DOOR_STEP, MARK), m.write8(MUSIC_KEEP, MARK), m.write8(ARRIVAL_KIND, MARK);
    // The counter starts at 3 and the map bits at 0xFF for the same purpose: a clear to zero shows
    // up, and so does a value that was kept.
    m.fill(RETURN_MAP, 3, MARK), m.write8(WARP_COUNTER, 3), m.write8(LIGHT_MODE, MARK), m.fill(MAP_BITS, 4, 0xFF);
    m.write8(WARP_BUSY, 0), m.write8(MAP_EFFECT_FLAG, 0);
    // Both words have bits above the low twelve, so a reduction to 12 bits shows on each axis:
    // 0x1234 becomes 0x0234 and 0xF080 becomes 0x0080.
    write16(m, EXTRA_X, 0x1234), write16(m, EXTRA_Y, 0xF080);
    // The joypad cells get three different nonzero values, so a cleared cell cannot be confused
    // with one that was never filled.
    m.write8(CURRENT_MUSIC, music), m.write8(JOY_HELD, 0x11), m.write8(JOY_PRESSED, 0x22), m.write8(JOY_REPEAT, 0x33);
    // The tests take 0xFF here as the sign that no script was started; the scripts expected in
    // this suite belong to groups 0x32 and 0x36.
    m.write8(SCRIPT_GROUP, 0xFF);
    // The pixel position is the middle of the cell, cell * 16 + 8: x = 0x47 gives 0x478. It must
    // agree with the cell bytes written next, as both describe the same place.
    write16(m, PLAYER_X, uint16_t(x * 16 + 8)), write16(m, PLAYER_Y, uint16_t(y * 16 + 8));
    m.write8(PLAYER_CELL, x), m.write8(PLAYER_CELL + 1, y);
}

// Shared by the tests here, so each of them also compares the two paths. It uses EXPECT and not
// ASSERT because a gtest ASSERT can only stand in a function returning void; after a failure the
// caller therefore still goes on to its own checks.
GuestCallOnBothPaths call(uint16_t routine, const std::function<void(GuestMachine&)>& prepare) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, prepare);
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    return r;
}

// Compares against the values seeded by rest_on, so a change to those seeds has to be repeated
// here. It demands a clear pending cell and thus does not suit the cases that start with a change
// pending.
void expect_untouched(GuestMachine& m, uint8_t group, uint8_t number) {
    EXPECT_EQ(m.read8(PENDING), 0);
    EXPECT_EQ(m.read8(MAP_GROUP), group);
    EXPECT_EQ(m.read8(MAP_NUMBER), number);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), MARK);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0xFF);
    EXPECT_EQ(m.read8(SCRIPT_GROUP), 0xFF) << "no script started";
    EXPECT_EQ(m.read(RETURN_MAP, 3), std::vector<uint8_t>(3, MARK));
}

// ---- Flagged passages ------------------------------------------------------------

struct PassageCase {
    // Becomes the last part of the gtest name, so it must be unique within the table and a valid
    // test name, without spaces.
    const char* name;
    uint8_t number, x, y;
    // The event flag the passage is expected to set. Its state before the call comes from
    // flag_before, since the passage must work whether or not it was already set.
    int flag;
    uint8_t to_map, arrival;
    bool flag_before;
};

// Only the TEST_P cases use this fixture. The plain TEST of the same name below is registered
// without the instantiation prefix, so the two sets stay apart in the test list.
class FlaggedPassage : public testing::TestWithParam<PassageCase> {};

// Runs one row of the passage table and checks the whole request: the flag, the destination, the
// reset step count and counter, the cleared joypad and the started script. Cells still holding
// their seed prove what this kind of change leaves alone.
TEST_P(FlaggedPassage, SetsItsFlagStartsScript0AndChangesTheMap) {
    const PassageCase& c = GetParam();
    GuestCallOnBothPaths r = call(PASSAGES, [&](GuestMachine& m) {
        rest_on(m, 0, 0x32, c.number, c.x, c.y);
        flag(m, c.flag, c.flag_before);
    });
    // Only the translated machine is examined, because call() has already reported any difference
    // between the two paths.
    GuestMachine& m = r.translated;
    EXPECT_TRUE(flag_set(m, c.flag));
    EXPECT_EQ(m.read8(MAP_GROUP), 0x32);
    EXPECT_EQ(m.read8(MAP_NUMBER), c.to_map);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), c.arrival);
    // The destination is expected twice, once as the current map and once as the return point, in
    // the order group, map, arrival.
    EXPECT_EQ(m.read(RETURN_MAP, 3), (std::vector<uint8_t>{0x32, c.to_map, c.arrival}));
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x9F);
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
    EXPECT_EQ(m.read8(PENDING), 1);
    EXPECT_EQ(m.read8(WARP_COUNTER), 0);
    // The three cells are joined with OR, so the result is 0 only if every one of the seeds 0x11,
    // 0x22 and 0x33 was cleared.
    EXPECT_EQ(m.read(JOY_HELD, 1)[0] | m.read8(JOY_PRESSED) | m.read8(JOY_REPEAT), 0);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x80);
    EXPECT_EQ(m.read8(ARRIVAL_KIND), 2);
    EXPECT_EQ(m.read8(MUSIC_KEEP), 1) << "the group's maps share their song";
    EXPECT_EQ(m.read8(DOOR_STEP), MARK) << "no door sound";
    EXPECT_EQ(m.read8(LIGHT_MODE), MARK);
    // The map bits survive because the passage stays within group 0x32. The second game's warps
    // below show them cleared when the group changes.
    EXPECT_EQ(m.read(MAP_BITS, 4), std::vector<uint8_t>(4, 0xFF));
    EXPECT_EQ(m.read8(SCRIPT_GROUP), 0x32);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 0);
    // Script 0's first words ran while map_number named the map left: its
    // passage sound is map 0's.
    EXPECT_EQ(m.read8(SFX_REQUEST), c.number == 0 ? 0x2D : 0x00);
}

// The first two rows differ only in the flag's state beforehand and expect the same outcome. The
// two rows of map 2 lead to the same map and arrival, so only the flag tells them apart: 0x1F9 is
// mask 0x40 and 0x1F8 is mask 0x80 of the same byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, FlaggedPassage,
    testing::Values(PassageCase{"Map0IntoMap1", 0, 0x0C, 0x06, 0x1FF, 1, 4, false},
                    PassageCase{"FlagNoGate", 0, 0x0C, 0x06, 0x1FF, 1, 4, true},
                    PassageCase{"Map2FirstRow", 2, 0x47, 0x1C, 0x1F9, 0, 8, false},
                    PassageCase{"Map2SecondRow", 2, 0x47, 0x2A, 0x1F8, 0, 8, false},
                    PassageCase{"Map6IntoMap5", 6, 0x14, 0x0C, 0x1DB, 5, 13, false},
                    PassageCase{"Map8IntoMap6", 8, 0x35, 0x27, 0x1DA, 6, 3, false}),
    [](const testing::TestParamInfo<PassageCase>& info) { return std::string(info.param.name); });

TEST(FlaggedPassage, NothingElsewhereOrWhenAChangeIsPending) {
    struct Place {
        const char* name;
        uint8_t group, number, x, y;
        bool pending;
    };
    // Each place departs in one point from the first row of the table above: the group, the cell
    // (y 8 instead of 6) or the pending change. A failure therefore points to a single condition.
    for (const Place& p : {Place{"OtherGroup", 0x31, 0, 0x0C, 0x06, false}, Place{"OtherCell", 0x32, 0, 0x0C, 0x08, false},
                           Place{"Pending", 0x32, 0, 0x0C, 0x06, true}}) {
        SCOPED_TRACE(p.name);
        GuestCallOnBothPaths r = call(PASSAGES, [&](GuestMachine& m) {
            rest_on(m, 0, p.group, p.number, p.x, p.y);
            // Has to follow rest_on, which sets the pending cell to 0.
            m.write8(PENDING, p.pending);
        });
        // The pending case cannot go through expect_untouched, which wants the pending cell at 0.
        // It checks instead that the map stayed, that no script started and that the passage's
        // flag remained clear.
        if (p.pending) {
            EXPECT_EQ(r.translated.read8(MAP_NUMBER), p.number);
            EXPECT_EQ(r.translated.read8(SCRIPT_GROUP), 0xFF);
            EXPECT_FALSE(flag_set(r.translated, 0x1FF));
        } else {
            expect_untouched(r.translated, p.group, p.number);
            EXPECT_EQ(r.translated.read8(JOY_HELD), 0x11);
        }
    }
}

// ---- Second-game warp cells -----------------------------------------------------

struct WarpRow {
    // The first four fields are the place the player stands on and the next three the destination.
    // The first four also form the test name, so no two rows may share them.
    uint8_t group, number, x, y, to_group, to_map, arrival;
    uint8_t cell_x, cell_y;  // the destination group's world cell
};

class SecondGameWarp : public testing::TestWithParam<WarpRow> {};

// Checks one row of the warp table: destination, return point, started script and the entry point
// on the world map. The second half pins down the cells that the other kinds of change write and
// this one does not.
TEST_P(SecondGameWarp, FillsTheRequestAndStartsTheWarpScript) {
    const WarpRow& c = GetParam();
    GuestCallOnBothPaths r = call(SECOND_WARPS, [&](GuestMachine& m) {
        rest_on(m, 1, c.group, c.number, c.x, c.y);
        // Seeded with all bits set so that the clearing of bits 0 and 1 can be seen; after the
        // zero fill alone that check would pass without any write.
        m.write8(SCRIPT_FLAGS2, 0xFF);
    });
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MAP_GROUP), c.to_group);
    EXPECT_EQ(m.read8(MAP_NUMBER), c.to_map);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), c.arrival);
    EXPECT_EQ(m.read(RETURN_MAP, 3), (std::vector<uint8_t>{c.to_group, c.to_map, c.arrival}));
    // The map bits are dropped only when the warp changes group. The last row, from group 0x35
    // into group 0x35, is the one that covers the kept case.
    const bool same = c.group == c.to_group;
    EXPECT_EQ(m.read(MAP_BITS, 4), std::vector<uint8_t>(4, same ? 0xFF : 0x00));
    EXPECT_EQ(m.read8(SCRIPT_GROUP), 0x36);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 4);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS) & 0x01, 0x01) << "script $36/4 runs";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2) & 0x03, 0x00) << "bits 0 and 1 cleared before the start";
    EXPECT_EQ(m.read(NAME_BUFFER, 5), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0xF0})) << "names filled";
    EXPECT_EQ(m.read8(PENDING), 1);
    EXPECT_EQ(m.read8(MAP_EFFECT_FLAG), 1);
    // The cell is widened to int before the multiplication, so cells past 15 do not overflow a
    // byte: 0xEE gives 0xEE8, and G2X, 94, gives 0x5E8.
    EXPECT_EQ(read16(m, ENTRY_X), c.cell_x * 16 + 8);
    EXPECT_EQ(read16(m, ENTRY_Y), c.cell_y * 16 + 8);
    EXPECT_EQ(read16(m, EXTRA_X), 0x0234);
    EXPECT_EQ(read16(m, EXTRA_Y), 0x0080);
    // Not touched by this check.
    EXPECT_EQ(m.read8(DOOR_STEP), MARK);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0xFF);
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 5);
    EXPECT_EQ(m.read8(WARP_COUNTER), 3);
    EXPECT_EQ(m.read8(LIGHT_MODE), MARK);
    EXPECT_EQ(m.read8(MUSIC_KEEP), MARK);
}

// Builds the test name from the source cell, such as From1F_0_At9_21. Several rows start from
// groups 0x1F and 0x20, so the coordinates are needed to keep the names unique, as gtest demands.
std::string warp_name(const testing::TestParamInfo<WarpRow>& info) {
    // The longest name four bytes can give, FromFF_255_At255_255, has 20 characters and fits with
    // room to spare.
    char text[48];
    std::snprintf(text, sizeof text, "From%02X_%d_At%d_%d", info.param.group, info.param.number, info.param.x,
                  info.param.y);
    return text;
}

// Shared by the rows whose destination group has no world cell of its own in this table. Groups
// 0x08, 0x10, 0x1C, 0x26 and 0x35 do have one, and their rows spell it out.
constexpr uint8_t G2X = 94, G2Y = 110;  // the second game's start entrance
INSTANTIATE_TEST_SUITE_P(
    AllRows, SecondGameWarp,
    testing::Values(WarpRow{0x08, 0, 13, 16, 0x1C, 0, 1, 0xEE, 0xEA}, WarpRow{0x10, 0, 19, 10, 0x22, 1, 2, G2X, G2Y},
                    WarpRow{0x11, 3, 6, 30, 0x1A, 0, 1, G2X, G2Y}, WarpRow{0x1A, 0, 6, 8, 0x11, 3, 1, G2X, G2Y},
                    WarpRow{0x1B, 0, 5, 5, 0x1F, 0, 3, G2X, G2Y}, WarpRow{0x1C, 0, 7, 6, 0x08, 0, 3, 0xD7, 0x3A},
                    WarpRow{0x1D, 1, 10, 7, 0x20, 0, 1, G2X, G2Y}, WarpRow{0x1E, 1, 9, 5, 0x20, 0, 3, G2X, G2Y},
                    WarpRow{0x1F, 0, 9, 21, 0x26, 0, 2, 0x90, 0x17}, WarpRow{0x1F, 0, 11, 21, 0x20, 0, 2, G2X, G2Y},
                    WarpRow{0x1F, 0, 13, 21, 0x1B, 0, 2, G2X, G2Y}, WarpRow{0x20, 0, 8, 7, 0x1D, 1, 1, G2X, G2Y},
                    WarpRow{0x20, 0, 10, 7, 0x1F, 0, 2, G2X, G2Y}, WarpRow{0x20, 0, 12, 7, 0x1E, 1, 1, G2X, G2Y},
                    WarpRow{0x22, 1, 7, 6, 0x10, 0, 1, 0x25, 0xC0}, WarpRow{0x24, 0, 10, 9, 0x22, 1, 2, G2X, G2Y},
                    WarpRow{0x26, 0, 9, 15, 0x1F, 0, 1, G2X, G2Y}, WarpRow{0x35, 0, 13, 16, 0x35, 0, 3, 0x11, 0x18}),
    warp_name);

TEST(SecondGameWarp, NeverInTheFirstGameOnTheWorldMapOrWhenPending) {
    struct Place {
        const char* name;
        uint8_t game, group, number, x, y;
        bool pending;
    };
    // Three of the places use the cell of the table's first row, (13, 16), and spoil the game, the
    // group or the pending state. The fourth keeps these right and moves one cell down.
    for (const Place& p : {Place{"FirstGame", 0, 0x08, 0, 13, 16, false}, Place{"WorldMap", 1, 0, 0, 13, 16, false},
                           Place{"OtherCell", 1, 0x08, 0, 13, 17, false}, Place{"Pending", 1, 0x08, 0, 13, 16, true}}) {
        SCOPED_TRACE(p.name);
        GuestCallOnBothPaths r = call(SECOND_WARPS, [&](GuestMachine& m) {
            rest_on(m, p.game, p.group, p.number, p.x, p.y);
            m.write8(PENDING, p.pending);
        });
        // The real row would move group 0x08 to 0x1C, start a script and clear the map bits, so
        // these three cells are enough to show that nothing happened, with or without a change
        // pending.
        EXPECT_EQ(r.translated.read8(MAP_GROUP), p.group);
        EXPECT_EQ(r.translated.read8(SCRIPT_GROUP), 0xFF);
        EXPECT_EQ(r.translated.read(MAP_BITS, 4), std::vector<uint8_t>(4, 0xFF));
    }
}

// ---- The group $28 passage --------------------------------------------------------

TEST(Group28Passage, OnceFlag43IsSetTheCellLeadsIntoMap1) {
    // One song equals the destination's and one does not, which covers both outcomes of the music
    // decision: 0xE5 gives 1 and 0x06 gives 0.
    for (uint8_t music : {uint8_t(0xE5), uint8_t(0x06)}) {
        SCOPED_TRACE(music);
        GuestCallOnBothPaths r = call(PASSAGE_28, [&](GuestMachine& m) {
            rest_on(m, 1, 0x28, 0, 17, 4, music);
            flag(m, 0x43, true);
        });
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MAP_GROUP), 0x28);
        EXPECT_EQ(m.read8(MAP_NUMBER), 1);
        EXPECT_EQ(m.read8(MAP_ARRIVAL), 0);
        EXPECT_EQ(m.read(RETURN_MAP, 3), (std::vector<uint8_t>{0x28, 1, 0}));
        EXPECT_EQ(m.read8(FIELD_FLAGS), 0x9F);
        EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
        EXPECT_EQ(m.read8(PENDING), 1);
        // Unlike the flagged passages, this one does start the door sequence and mark the warp as
        // busy, although it also stays within its group.
        EXPECT_EQ(m.read8(DOOR_STEP), 1);
        EXPECT_EQ(m.read8(WARP_BUSY), 1);
        EXPECT_EQ(m.read8(WARP_COUNTER), 0);
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x80);
        EXPECT_EQ(m.read8(LIGHT_MODE), 0);
        EXPECT_EQ(m.read8(MUSIC_KEEP), music == 0xE5 ? 1 : 0) << "map 1 plays map 0's song";
        EXPECT_EQ(m.read(MAP_BITS, 4), std::vector<uint8_t>(4, 0xFF));
        // The entry words still hold their seed: a change between two maps of the group has no use
        // for a world position.
        EXPECT_EQ(read16(m, ENTRY_X), 0x7777);
    }
}

TEST(Group28Passage, NothingBeforeTheFlagElsewhereOrWhenPending) {
    struct Place {
        const char* name;
        uint8_t group, number, x, y;
        bool flag, pending;
    };
    // Starting from the working case of the test above, each place breaks one condition: flag,
    // cell, map, group or pending state.
    for (const Place& p : {Place{"FlagClear", 0x28, 0, 17, 4, false, false}, Place{"OtherCell", 0x28, 0, 17, 5, true, false},
                           Place{"OtherMap", 0x28, 1, 17, 4, true, false}, Place{"OtherGroup", 0x29, 0, 17, 4, true, false},
                           Place{"Pending", 0x28, 0, 17, 4, true, true}}) {
        SCOPED_TRACE(p.name);
        GuestCallOnBothPaths r = call(PASSAGE_28, [&](GuestMachine& m) {
            rest_on(m, 1, p.group, p.number, p.x, p.y);
            flag(m, 0x43, p.flag);
            m.write8(PENDING, p.pending);
        });
        EXPECT_EQ(r.translated.read8(MAP_NUMBER), p.number);
        // A passage that is taken sets both of these cells to 1, so a kept MARK and 0 show that it
        // stood down. This holds for the pending case as well.
        EXPECT_EQ(r.translated.read8(DOOR_STEP), MARK);
        EXPECT_EQ(r.translated.read8(WARP_BUSY), 0);
    }
}

// ---- Return-point warp and special-area exits ---------------------------------------

struct Destination {
    const char* name;
    uint16_t routine;
    // The starting state: the group the player is in, the group of the return point, and the
    // variant and origin noted on the way in. Which of them decides depends on the routine called.
    uint8_t group, return_group, variant, warp_from;
    // An arrival of MARK means that the routine must not write the cell; only the row leading back
    // into group 0x34 by its origin expects a real arrival.
    uint8_t to_group, to_arrival;
    bool world;              // entry_x/entry_y at the cell, bit 5 cleared
    uint8_t cell_x, cell_y;  // the cell of the destination
    uint8_t field_flags, field_effect_1;
    // Used only as a switch. At 0 the seeded entry words must survive whole; otherwise they must
    // be cut to twelve bits, so 0xF123 becomes 0x0123 and 0xFF56 becomes 0x0F56.
    uint16_t entry_high;  // entry words when they are not rewritten
};

class WarpDestination : public testing::TestWithParam<Destination> {};

TEST_P(WarpDestination, WritesOnlyTheDestination) {
    const Destination& c = GetParam();
    GuestCallOnBothPaths r = call(c.routine, [&](GuestMachine& m) {
        // The player starts on map 3 so that the expected map 0 can only come from a write by the
        // routine.
        rest_on(m, 0, c.group, 3, 5, 5);
        m.write8(RETURN_MAP_GROUP, c.return_group), m.write8(WARP_VARIANT, c.variant), m.write8(WARP_FROM, c.warp_from);
        m.write8(FIELD_EFFECT_1, 9);
        write16(m, ENTRY_X, 0xF123), write16(m, ENTRY_Y, 0xFF56);
        write16(m, CAMERA_X, 0xAAAA), write16(m, CAMERA_Y, 0xBBBB);
    });
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MAP_GROUP), c.to_group);
    EXPECT_EQ(m.read8(MAP_NUMBER), 0);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), c.to_arrival);
    EXPECT_EQ(m.read8(FIELD_FLAGS), c.field_flags);
    EXPECT_EQ(m.read8(FIELD_EFFECT_1), c.field_effect_1);
    // A world destination is given as an entry position and leaves the camera alone. Group 0x34 is
    // given through the camera, and its entry words are at most trimmed.
    if (c.world) {
        EXPECT_EQ(read16(m, ENTRY_X), c.cell_x * 16 + 8);
        EXPECT_EQ(read16(m, ENTRY_Y), c.cell_y * 16 + 8);
        EXPECT_EQ(read16(m, CAMERA_X), 0xAAAA);
    } else {
        // The camera stands 5 cells left of and 4 cells above the destination. For cell (0x11,
        // 0x18) this gives 0x00C0 and 0x0140. The difference is taken in 8 bits before it is
        // turned into pixels.
        EXPECT_EQ(read16(m, CAMERA_X), uint16_t(uint8_t(c.cell_x - 5) * 16));
        EXPECT_EQ(read16(m, CAMERA_Y), uint16_t(uint8_t(c.cell_y - 4) * 16));
        EXPECT_EQ(read16(m, ENTRY_X), c.entry_high == 0 ? 0xF123 : 0x0123);
        EXPECT_EQ(read16(m, ENTRY_Y), c.entry_high == 0 ? 0xFF56 : 0x0F56);
    }
    // Neither sets a change in motion.
    EXPECT_EQ(m.read8(PENDING), 0);
    EXPECT_EQ(m.read8(DOOR_STEP), MARK);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0);
    EXPECT_EQ(m.read(RETURN_MAP, 3), std::vector<uint8_t>(3, MARK));
}

// The variant picks among several exits of one area and matches the one noted on entry in
// map_checks_test.cpp: the entrance at (0x69, 0x32) into group 0x16 notes variant 1, and leaving
// with variant 1 leads back to that cell. An origin of 0x10 selects a row by the player's own
// group instead, and an origin of 0x34 leads back into group 0x34.
INSTANTIATE_TEST_SUITE_P(
    Cases, WarpDestination,
    testing::Values(
        Destination{"ReturnPointNewGame", RETURN_WARP, 5, 1, 0, 0, 0, MARK, true, 0x2C, 0x2D, 0x9F, 0, 0},
        Destination{"ReturnPointInto34", RETURN_WARP, 5, 0x30, 0, 0, 0x34, MARK, false, 0x11, 0x18, 0xBF, 9, 0},
        Destination{"ReturnPointRow0", RETURN_WARP, 5, 0, 0, 0, 0, MARK, true, 0x00, 0x00, 0x9F, 0, 0},
        Destination{"ReturnPointGroup10", RETURN_WARP, 5, 0x10, 0, 0, 0, MARK, true, 0x24, 0xBF, 0x9F, 0, 0},
        Destination{"Exit26Variant2", SPECIAL_EXIT, 0x26, 1, 2, 0, 0, MARK, true, 0x90, 0x1C, 0x9F, 0, 0},
        Destination{"Exit16Variant1", SPECIAL_EXIT, 0x16, 1, 1, 0, 0, MARK, true, 0x69, 0x32, 0x9F, 0, 0},
        Destination{"Exit27Variant0", SPECIAL_EXIT, 0x27, 1, 0, 0, 0, MARK, true, 0x51, 0x2C, 0x9F, 0, 0},
        Destination{"Exit32Variant1Into34", SPECIAL_EXIT, 0x32, 1, 1, 0, 0x34, MARK, false, 0x1E, 0x2C, 0xBF, 0, 1},
        Destination{"ExitByTheOwnReturnRow", SPECIAL_EXIT, 0x24, 1, 0, 0x10, 0x34, MARK, false, 0x3B, 0x0E, 0xBF, 0, 1},
        Destination{"ExitOwnRowOfGroup35", SPECIAL_EXIT, 0x35, 1, 0, 0x10, 0x34, MARK, false, 0x11, 0x18, 0xBF, 0, 1},
        Destination{"ExitOwnRowOnTheWorldMap", SPECIAL_EXIT, 0x01, 5, 0, 0x10, 0, MARK, true, 0x2C, 0x2D, 0x9F, 0, 0},
        Destination{"ExitBackInto34", SPECIAL_EXIT, 0x30, 1, 0, 0x34, 0x34, 2, false, 0x11, 0x18, 0x9F, 0, 0}),
    [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });

// Needs no destination of its own: the seeds of rest_on already have bits above the low twelve on
// both axes.
TEST(SpecialAreaExit, MasksTheExtraObjectsPosition) {
    GuestCallOnBothPaths r = call(SPECIAL_EXIT, [](GuestMachine& m) { rest_on(m, 0, 0x26, 0, 5, 5); });
    EXPECT_EQ(read16(r.translated, EXTRA_X), 0x0234);
    EXPECT_EQ(read16(r.translated, EXTRA_Y), 0x0080);
}

// ---- The map-entry hook --------------------------------------------------------------

struct HookCase {
    const char* name;
    // At 0 the hook must do nothing at all, and the test then skips the position and facing fields
    // of the row.
    uint8_t effect;
    bool flag;
    uint8_t return_group, group;
    uint8_t state_after;
    uint16_t x, y;
    uint8_t facing;
};

class EntryHook : public testing::TestWithParam<HookCase> {};

// Covers the three stages of the hook: without an effect nothing happens, with one the player is
// turned and a step counted, and only with flag 0x25 set is the extra object moved as well.
TEST_P(EntryHook, FacesDownCountsAStepAndPlacesTheExtraObject) {
    const HookCase& c = GetParam();
    GuestCallOnBothPaths r = call(ENTRY_HOOK, [&](GuestMachine& m) {
        rest_on(m, 0, c.group, 0, 5, 5);
        // The step count 0x00FF is one short of a carry, so an increment of the low byte alone
        // would be caught.
        m.write8(FIELD_EFFECT_3, c.effect), m.write8(PLAYER_FACING, 3), write16(m, STEPS_ON_MAP, 0x00FF);
        flag(m, 0x25, c.flag);
        m.write8(RETURN_MAP_GROUP, c.return_group);
        // Facing 7 is neither of the values 0 and 1 that a placement writes, so it shows whether
        // the object was placed.
        m.write8(EXTRA_OBJECT_STATE, 0x81), m.write8(EXTRA_OBJECT + 1, 7);
    });
    GuestMachine& m = r.translated;
    if (!c.effect) {
        EXPECT_EQ(m.read8(PLAYER_FACING), 3);
        EXPECT_EQ(read16(m, STEPS_ON_MAP), 0x00FF);
        EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), 0x81);
        return;
    }
    EXPECT_EQ(m.read8(FIELD_EFFECT_3), 0);
    EXPECT_EQ(m.read8(PLAYER_FACING), 0);
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0x0100) << "the carry into the high byte";
    EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), c.state_after);
    EXPECT_EQ(read16(m, EXTRA_X), c.x);
    EXPECT_EQ(read16(m, EXTRA_Y), c.y);
    EXPECT_EQ(m.read8(EXTRA_OBJECT + 1), c.facing);
}

// The return group selects the object's place. Groups 0x01 and 0x05 have no entry, so the state is
// cleared while position and facing stay. Group 0x0D depends on where the player is as well:
// inside that group the state becomes 0x80, elsewhere 0x00 with a place on the world map.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryHook,
    testing::Values(HookCase{"NoEffectNothing", 0, true, 0x10, 5, 0x81, 0x1234, 0xF080, 7},
                    HookCase{"FlagClearFacesAndCounts", 3, false, 0x10, 5, 0x81, 0x1234, 0xF080, 7},
                    HookCase{"VehicleAreaHome", 3, true, 0x0D, 0x0D, 0x80, 0x19 * 16 + 8, 0x0B * 16 + 8, 0},
                    HookCase{"VehicleReturnElsewhere", 3, true, 0x0D, 5, 0x00, 0x20 * 16 + 8, 0x37 * 16 + 8, 1},
                    HookCase{"ReturnGroup10", 3, true, 0x10, 5, 0x00, 0x21 * 16 + 8, 0xC4 * 16 + 8, 1},
                    HookCase{"LastRow24", 3, true, 0x24, 5, 0x00, 0x21 * 16 + 8, 0xC4 * 16 + 8, 1},
                    HookCase{"NewGameReturnPointNotInTheTable", 3, true, 0x01, 5, 0x00, 0x1234, 0xF080, 7},
                    HookCase{"NotInTheTableKeepsThePlace", 3, true, 0x05, 5, 0x00, 0x1234, 0xF080, 7}),
    [](const testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

}  // namespace
