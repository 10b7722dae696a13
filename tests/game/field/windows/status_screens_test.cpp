// The status command's screens (bank $03) on both paths: the status page's
// numbers, own line and equipped names; the strength page's values and
// experience; the window blocks of each game (the first game's strength
// window 13 rows high, three equipment rows).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Runs one menu routine per test on both paths from the same prepared party, requires that the two
// results show no difference, and only then inspects the translated machine. That order matters,
// because the later checks say nothing about the other path by themselves. Expected screens are
// built independently of the routine: digits and name_row produce tile codes for number and name
// cells, while printed and rom_block supply text canvases and window blocks. Tests that check a
// whole map area collect the cells drawn over a block in an Overlay and hand both to
// map_difference.
constexpr uint16_t STATUS_PAGE = 0x5C2E, STRENGTH_PAGE = 0x5D09, STATUS_WINDOWS = 0x5B87, STRENGTH_WINDOW = 0x5BF5;
constexpr uint16_t STATUS_BLOCK = 0x7273, ROWS_FOUR = 0x72E1, ROWS_THREE = 0x734F, STRENGTH_BLOCK = 0x73A5;

// Addresses simply rise by one, with no wrap at the end of a 32-column map row, so a run has to
// fit within its row.
Bytes cells(GuestMachine& m, uint16_t at, int n) {
    Bytes b;
    for (int i = 0; i < n; ++i) b.push_back(cell_at(m, uint16_t(at + i)));
    return b;
}
// Right-aligns the number in n cells, with tile $70 plus the digit and $7E for leading blanks. The
// loop tests for zero after storing a digit, so 0 in three cells gives $7E $7E $70 rather than
// three blanks. The value must not be negative, and digits beyond n cells are dropped from the
// left.
Bytes digits(long value, int n) {
    Bytes b(size_t(n), 0x7E);
    for (int i = n - 1; i >= 0; --i) {
        b[size_t(i)] = uint8_t(0x70 + value % 10);
        value /= 10;
        if (!value) break;
    }
    return b;
}
// The name row of party position `position`: its four name tiles from
// $54 + 4 x position, the blank tile and tile $4E.
Bytes name_row(const GuestMachine&, int position) {
    // Position 1 starts at $54 + 4 = $58, so its name uses tiles $58 to $5B.
    const uint8_t first = uint8_t(0x54 + 4 * position);
    return {first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3), 0x7E, 0x4E};
}

struct StatusCase {
    const char* name;
    uint8_t level, hp, max_hp, mp, max_mp;
    Bytes equipment;
};

class StatusPage : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusPage, NumbersLineAndEquipment) {
    const StatusCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STATUS_PAGE, [&](GuestMachine& m) {
        // The order {2, 0, 1} makes position and member differ: position 1 holds member 0. The
        // name row is therefore expected for 1 but the own line and the record for 0, and a
        // routine mixing up the two would fail.
        prepare_party(m, 1, 3, {2, 0, 1});
        m.write8(MENU_CURSOR + 1, 0x81);  // position 1, chosen: member 0
        const uint16_t rec = record(0);
        m.write8(uint16_t(rec + 0x08), c.level), m.write8(uint16_t(rec + 0x0C), c.hp);
        m.write8(uint16_t(rec + 0x0D), c.max_hp), m.write8(uint16_t(rec + 0x0E), c.mp);
        m.write8(uint16_t(rec + 0x0F), c.max_mp);
        m.write(uint16_t(rec + 0x21), c.equipment);
        // Four canvases of $70 bytes from $8800 end just before $89C0. The $70 bytes filled here
        // are where a fifth name would go, so the last check can notice one being printed.
        for (uint16_t a = 0x89C0; a < 0x8A30; ++a) m.ctx().vram[a - 0x8000] = 0x5A;  // past the fourth name
        m.set_flags(false, false, false, true);  // whatever the flags on entry
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(cells(m, 0x9C29, 6), name_row(m, 1)) << "the name row";
    // The record's level counts from zero. The addition is done in int, so a stored 255 is
    // expected as 256 and does not wrap to 0.
    EXPECT_EQ(cells(m, 0x9C30, 3), digits(c.level + 1, 3)) << "level";
    EXPECT_EQ(cells(m, 0x9CAC, 3), digits(c.hp, 3));
    EXPECT_EQ(cells(m, 0x9CB0, 3), digits(c.max_hp, 3));
    EXPECT_EQ(cells(m, 0x9CEC, 3), digits(c.mp, 3));
    EXPECT_EQ(cells(m, 0x9CF0, 3), digits(c.max_mp, 3));
    // This cell lies between the current value ($9CAC to $9CAE) and the maximum ($9CB0 to $9CB2).
    // Finding the seed still there shows that neither number spills into it.
    EXPECT_EQ(cell_at(m, 0x9CAF), MAP_SEED) << "the slash comes from the block";
    EXPECT_EQ(canvas_bytes(m, 0x8C00, 8), printed(4, 0, 0x8C00, 8)) << "the member's own line";
    for (int slot = 0; slot < 4; ++slot) {
        const uint8_t item = c.equipment[size_t(slot)];
        const uint16_t canvas = uint16_t(0x8800 + 0x70 * slot);
        // An empty place is not left blank: item 0 is expected as entry $72 of the same text
        // group. A canvas is seven tiles of 16 bytes, hence the step of $70.
        EXPECT_EQ(canvas_bytes(m, canvas, 7), printed(2, item ? item : 0x72, canvas, 7)) << "slot " << slot;
    }
    EXPECT_EQ(canvas_bytes(m, 0x89C0, 7), Bytes(7 * 16, 0x5A)) << "four names only: the tiles after them kept";
}

// The equipment window's names: the four places of member menu_substate,
// between its status byte and the byte after the places.
// The name row of each position, the chosen mark set or not; six cells and
// the map around them kept.
class NameRow : public testing::TestWithParam<uint8_t> {};

TEST_P(NameRow, SixCellsOfThePosition) {
    const uint8_t cursor = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5FE1, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        m.write8(MENU_CURSOR + 1, cursor);
    });
    ASSERT_EQ(r.difference, "");
    Overlay over;
    // Only the low two bits select the position, so $82 must give the same row as $02, starting at
    // tile $5C.
    const Bytes want = name_row(r.translated, cursor & 3);
    for (int i = 0; i < 6; ++i) over[uint16_t(0x9C29 + i)] = want[size_t(i)];
    // With an empty block, the overlay's six cells are the only changes expected on the map.
    EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, over), "");
}

INSTANTIATE_TEST_SUITE_P(Positions, NameRow, testing::Values(0x00, 0x81, 0x02, 0x82));

TEST(EquipmentNames, OfTheMemberShown) {
    const Bytes places = {0x02, 0x08, 0x43, 0x4B};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x576C, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        m.write8(MENU_SUBSTATE, 1);
        // The neighbours on either side of the four places hold $05 and $06, values that differ
        // from the places, so a read shifted by one byte would print a wrong name.
        m.write8(uint16_t(record(1) + 0x20), 0x05);
        m.write(uint16_t(record(1) + 0x21), places);
        m.write8(uint16_t(record(1) + 0x25), 0x06);
    });
    ASSERT_EQ(r.difference, "");
    for (int slot = 0; slot < 4; ++slot) {
        const uint16_t canvas = uint16_t(0x8800 + 0x70 * slot);
        EXPECT_EQ(canvas_bytes(r.translated, canvas, 7), printed(2, places[size_t(slot)], canvas, 7)) << "slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Members, StatusPage,
    testing::Values(StatusCase{"LevelZeroShowsOne", 0, 7, 120, 0, 5, {0x01, 0x00, 0x43, 0x14}},
                    StatusCase{"LevelTopShows256", 255, 255, 255, 99, 100, {0x00, 0x00, 0x00, 0x00}},
                    StatusCase{"EveryNameOnItsCanvas", 12, 30, 45, 12, 12, {0x02, 0x08, 0x43, 0x4B}}),
    [](const testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

struct StrengthCase {
    const char* name;
    long experience;
};

class StrengthPage : public testing::TestWithParam<StrengthCase> {};

TEST_P(StrengthPage, ValuesAndExperience) {
    const StrengthCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STRENGTH_PAGE, [&](GuestMachine& m) {
        prepare_party(m, 1, 2, {1, 0, 2});
        m.write8(MENU_CURSOR + 1, 0);
        const uint16_t rec = record(1);
        m.write8(uint16_t(rec + 0x08), 4);
        // Experience is stored in three bytes, lowest first: 1234567 is $12D687, written as $87,
        // $D6, $12.
        m.write(uint16_t(rec + 0x09),
                Bytes{uint8_t(c.experience), uint8_t(c.experience >> 8), uint8_t(c.experience >> 16)});
        // The first two bytes are attack and defence, zeroed so that a stale value cannot pass for
        // a recomputed one. The next three differ from one another because the page shows +$13
        // above +$12, and equal values would hide a swap.
        m.write(uint16_t(rec + 0x10), Bytes{0, 0, 21, 14, 9});
        // The item list marks equipped items with bit 7, so $82 and $88 here agree with the slot
        // bytes $02 and $08 below.
        m.write(uint16_t(rec + 0x15), Bytes{0x82, 0x88});
        m.write(uint16_t(rec + 0x21), Bytes{0x02, 0x08, 0, 0});
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const uint16_t rec = record(1);
    EXPECT_EQ(cells(m, 0x9C29, 6), name_row(m, 0));
    EXPECT_EQ(cells(m, 0x9C30, 3), digits(5, 3));
    EXPECT_EQ(cells(m, 0x9C90, 3), digits(14, 3)) << "+$13";
    EXPECT_EQ(cells(m, 0x9CD0, 3), digits(21, 3)) << "+$12";
    EXPECT_EQ(cells(m, 0x9D10, 3), digits(9, 3)) << "+$14";
    // Read back after the call, so the cells are compared with what the routine stored. The exact
    // bonus is not fixed here, only that each result exceeds the value it builds on.
    const int attack = m.read8(uint16_t(rec + 0x10)), defence = m.read8(uint16_t(rec + 0x11));
    EXPECT_GT(attack, 14) << "recomputed with the weapon";
    EXPECT_GT(defence, 9) << "recomputed with the armour";
    EXPECT_EQ(cells(m, 0x9D50, 3), digits(attack, 3));
    EXPECT_EQ(cells(m, 0x9D90, 3), digits(defence, 3));
    EXPECT_EQ(cells(m, 0x9DCC, 7), digits(c.experience, 7));
}

INSTANTIATE_TEST_SUITE_P(Experience, StrengthPage,
                         testing::Values(StrengthCase{"None", 0}, StrengthCase{"SevenDigits", 1234567},
                                         StrengthCase{"Small", 305}),
                         [](const testing::TestParamInfo<StrengthCase>& i) { return std::string(i.param.name); });

// The window blocks each game draws.
TEST(StatusWindows, FirstGameThreeEquipmentRows) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STATUS_WINDOWS, [](GuestMachine& m) { prepare_party(m, 0, 1); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Block rows = rom_block(m, ROWS_THREE);
    EXPECT_EQ(rows.height, 7);
    // The equipment rows start at $9D28, which is $120 past the block's corner at $9C08: nine map
    // rows of 32 cells down, in the same column.
    Overlay over;
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x)
            over[uint16_t(0x9D28 + 32 * y + x)] = rows.tiles[size_t(y * rows.width + x)];
    EXPECT_EQ(map_difference(m, rom_block(m, STATUS_BLOCK), 0x9C08, over), "");
    EXPECT_EQ(canvas_bytes(m, 0x8A00, 23), printed(1, 1, 0x8A00, 23)) << "the strength labels";
}

TEST(StatusWindows, SecondGameFourEquipmentRows) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STATUS_WINDOWS, [](GuestMachine& m) { prepare_party(m, 1, 3); });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Block rows = rom_block(m, ROWS_FOUR);
    // Two lines taller than the first game's block, for the one extra equipment row.
    EXPECT_EQ(rows.height, 9);
    Overlay over;
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x)
            over[uint16_t(0x9D28 + 32 * y + x)] = rows.tiles[size_t(y * rows.width + x)];
    EXPECT_EQ(map_difference(m, rom_block(m, STATUS_BLOCK), 0x9C08, over), "");
}

class StrengthWindow : public testing::TestWithParam<int> {};

TEST_P(StrengthWindow, HeightByGame) {
    const int game = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, STRENGTH_WINDOW, [&](GuestMachine& m) {
        prepare_party(m, uint8_t(game), 1);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    Block want = rom_block(m, STRENGTH_BLOCK);
    // The cut below uses fixed row numbers and a width of 12 tiles, so the test stops here if the
    // block has another height.
    ASSERT_EQ(want.height, 15);
    if (game == 0) {
        // Drops rows 12 and 13 by moving the last row, 14, up to row 12: tiles 168 to 179 go to
        // 144 to 155, and the resize keeps 156 tiles. The bottom row thus stays the last of the
        // 13.
        std::copy(want.tiles.begin() + 14 * 12, want.tiles.end(), want.tiles.begin() + 12 * 12);
        want.tiles.resize(13 * 12), want.height = 13;
    }
    EXPECT_EQ(map_difference(m, want, 0x9C68), "");
}

INSTANTIATE_TEST_SUITE_P(Games, StrengthWindow, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) { return "Game" + std::to_string(i.param); });

}  // namespace
