// The command menu's list and party window blocks and tables in the built
// image: each block's size and its end at the next pinned address, the list
// windows' rule (entries, closing line, bottom edge, blank rows below), the
// party windows' rows (title, names, cursor and mark cells), and the tables
// of bank $03 that index them, and the windows the menu draws, stated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// One block's expected place and size. The address after it is stated separately, so a wrong size
// shows up as a block that ends in the wrong place.
struct Placed {
    const char* name;
    uint16_t address;
    int width, height;
    uint16_t next;  // the next pinned address
    // False where bytes that belong to no block follow, so the end may fall short of the next
    // address but not pass it.
    bool back_to_back;
};

// An entry can be checked by hand: PartyThree takes 2 + 8 * 9 = 74 bytes, $4A, and $71C5 + $4A is
// $720F, where PartyOne starts. MemberRowsTwo ends at $7772, short of $7792, and WearerTwo at
// $7EA3, short of the end of the bank at $8000; these two are not back to back.
const Placed BLOCKS[] = {
    {"PartyThree", 0x71C5, 8, 9, 0x720F, true},     {"PartyOne", 0x720F, 8, 5, 0x7239, true},
    {"PartyTwo", 0x7239, 8, 7, 0x7273, true},       {"OwnerThree", 0x7560, 8, 9, 0x75AA, true},
    {"ItemNames", 0x75AA, 12, 11, 0x7630, true},    {"OwnerTwo", 0x7630, 8, 7, 0x766A, true},
    {"ActionsThree", 0x766A, 8, 9, 0x76B4, true},   {"ActionsTwo", 0x76B4, 8, 7, 0x76EE, true},
    {"MemberRowsThree", 0x76EE, 8, 9, 0x7738, true}, {"MemberRowsTwo", 0x7738, 8, 7, 0x7792, false},
    {"CasterThree", 0x7792, 8, 9, 0x77DC, true},    {"CasterTwo", 0x77DC, 8, 7, 0x7816, true},
    {"EquippedFour", 0x7999, 10, 9, 0x79F5, true},  {"EquippedThree", 0x79F5, 10, 8, 0x7A47, true},
    {"EquipmentItem", 0x7A47, 10, 7, 0x7A8F, true}, {"List0", 0x7A8F, 10, 15, 0x7B27, true},
    {"List1", 0x7B27, 10, 15, 0x7BBF, true},        {"List2", 0x7BBF, 10, 15, 0x7C57, true},
    {"List3", 0x7C57, 10, 15, 0x7CEF, true},        {"List4", 0x7CEF, 10, 15, 0x7D87, true},
    {"List5", 0x7D87, 10, 15, 0x7E1F, true},        {"WearerThree", 0x7E1F, 8, 9, 0x7E69, true},
    {"WearerTwo", 0x7E69, 8, 7, 0x8000, false},
};

class PlacedBlock : public testing::TestWithParam<Placed> {};

TEST_P(PlacedBlock, SizeAndEnd) {
    const Placed& p = GetParam();
    GuestMachine m(GuestPath::Interpreted);
    const Block b = rom_block(m, p.address);
    EXPECT_EQ(b.width, p.width);
    EXPECT_EQ(b.height, p.height);
    // The 2 stands for the width and height bytes in front of the tiles, which take one byte each.
    // The size is the one read from the image, not the one in the table.
    const int end = p.address + 2 + b.width * b.height;
    if (p.back_to_back) {
        EXPECT_EQ(end, p.next) << "reaches the next block";
    } else {
        EXPECT_LE(end, p.next);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, PlacedBlock, testing::ValuesIn(BLOCKS),
                         [](const testing::TestParamInfo<Placed>& i) { return std::string(i.param.name); });

// Copies one row out of the block's tiles, which lie row after row. The row must be below the
// block's height, since nothing here checks it and a larger one would read past the tiles.
Bytes row_of(const Block& b, int row) {
    return Bytes(b.tiles.begin() + row * b.width, b.tiles.begin() + (row + 1) * b.width);
}

TEST(MenuWindowBlocks, ListWindowsFollowTheirRule) {
    GuestMachine m(GuestPath::Interpreted);
    // The index is also the number of entries the window shows, from none to five. The table at
    // $6511, checked further down, holds the same six addresses in the same order.
    const uint16_t at[6] = {0x7A8F, 0x7B27, 0x7BBF, 0x7C57, 0x7CEF, 0x7D87};
    // An inner row with nothing in it: the side edges $68 and $69 with eight blanks $7E between
    // them. Entry rows and the closing line are made from it by filling seven cells from column 2.
    const Bytes inside = {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69};
    for (int n = 0; n < 6; ++n) {
        const Block b = rom_block(m, at[n]);
        EXPECT_EQ(row_of(b, 0), (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65})) << n;
        EXPECT_EQ(row_of(b, 2), (Bytes{0x6C, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6E})) << n;
        // An entry takes two rows, its own and an empty one, starting at row 3. Its tiles go on
        // from those of the entry before: entry 0 has $9C to $A2, entry 1 $A3 to $A9, and entry 4
        // $B8 to $BE on row 11.
        for (int i = 0; i < n; ++i) {
            Bytes entry = inside;
            for (int k = 0; k < 7; ++k) entry[size_t(2 + k)] = uint8_t(0x9C + 7 * i + k);
            EXPECT_EQ(row_of(b, 3 + 2 * i), entry) << n << " entry " << i;
            EXPECT_EQ(row_of(b, 4 + 2 * i), inside) << n << " below entry " << i;
        }
        Bytes closing = inside;
        for (int k = 0; k < 7; ++k) closing[size_t(2 + k)] = uint8_t(0x10 + k);
        // The closing line follows the last entry and the bottom edge follows that: rows 3 and 4
        // with no entries, rows 13 and 14 with five.
        EXPECT_EQ(row_of(b, 3 + 2 * n), closing) << n;
        EXPECT_EQ(row_of(b, 4 + 2 * n), (Bytes{0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67})) << n;
        // The six blocks share the height of 15, so the shorter windows are filled up with blank
        // rows that have no side edges. With five entries the loop starts at 15 and checks
        // nothing.
        for (int row = 5 + 2 * n; row < 15; ++row) EXPECT_EQ(row_of(b, row), Bytes(10, 0x7E)) << n << " row " << row;
    }
}

TEST(MenuWindowBlocks, PartyWindowsShowTitleAndNames) {
    // Windows of one family share a title and differ in the number of members. The title is four
    // tiles wide, with $7E where a cell is blank.
    struct Family {
        uint16_t address;
        int members;
        Bytes title;
    };
    const Family families[] = {
        {0x720F, 1, {0x00, 0x01, 0x02, 0x03}}, {0x7239, 2, {0x00, 0x01, 0x02, 0x7E}},
        {0x71C5, 3, {0x00, 0x01, 0x02, 0x03}}, {0x77DC, 2, {0x04, 0x05, 0x06, 0x07}},
        {0x7792, 3, {0x04, 0x05, 0x06, 0x07}}, {0x7630, 2, {0x08, 0x09, 0x0A, 0x0B}},
        {0x7560, 3, {0x08, 0x09, 0x0A, 0x0B}}, {0x7E69, 2, {0x0C, 0x0D, 0x0E, 0x0F}},
        {0x7E1F, 3, {0x0C, 0x0D, 0x0E, 0x0F}}, {0x7738, 2, {0x7E, 0x7E, 0x7E, 0x7E}},
        {0x76EE, 3, {0x7E, 0x7E, 0x7E, 0x7E}},
    };
    GuestMachine m(GuestPath::Interpreted);
    for (const Family& f : families) {
        const Block b = rom_block(m, f.address);
        // Frame, title and divider rows come to three, and each member adds two: 5, 7 or 9 rows.
        // It is an ASSERT because the rows read below would lie outside a smaller block.
        ASSERT_EQ(b.height, 3 + 2 * f.members) << std::hex << f.address;
        const Bytes title = {0x68, 0x7E, f.title[0], f.title[1], f.title[2], f.title[3], 0x7E, 0x69};
        EXPECT_EQ(row_of(b, 1), title) << std::hex << f.address;
        for (int p = 0; p < f.members; ++p) {
            // Four name tiles for each position in the window: $54 for the first, $58 for the
            // second, $5C for the third. The blanks at columns 1 and 6 are the cells for the
            // cursor and the mark.
            const uint8_t t = uint8_t(0x54 + 4 * p);
            EXPECT_EQ(row_of(b, 3 + 2 * p), (Bytes{0x68, 0x7E, t, uint8_t(t + 1), uint8_t(t + 2), uint8_t(t + 3), 0x7E, 0x69}))
                << std::hex << f.address << " position " << p;
        }
        EXPECT_EQ(row_of(b, b.height - 1), (Bytes{0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}));
    }
}

// The windows the menu routines draw, each stated: its frame, dividers and
// the label and canvas tiles inside.
struct Stated {
    const char* name;
    uint16_t address;
    Block want;
};

// Builds the expected windows from a plain frame, then writes labels and canvas tiles over it by
// row and column. Later writes win, so the frame has to come first.
std::vector<Stated> stated_windows() {
    std::vector<Stated> all;
    // Takes the block by value, so the caller's copy is left as it was and the one kept in the
    // list is moved, not copied again.
    auto add = [&](const char* name, uint16_t address, Block b) { all.push_back({name, address, std::move(b)}); };
    Block command = framed(12, 5);
    run(command, 1, 2, 0x08, 4), run(command, 1, 7, 0x04, 4), run(command, 3, 2, 0x00, 4), run(command, 3, 7, 0x0C, 4);
    add("Command", 0x7077, command);
    Block gold = framed(8, 3);
    put(gold, 1, 1, {0x50});
    add("Gold", 0x70B5, gold);
    Block message = framed(20, 5);
    run(message, 1, 1, 0x28, 18), run(message, 3, 1, 0x3A, 18);
    add("MessageFrame", 0x417C, message);
    Block status = framed(12, 9);
    put(status, 1, 6, {0x4E, 0x4F}), run(status, 3, 1, 0xC0, 8);
    put(status, 5, 1, {0x4C, 0x1A, 0x4F}), put(status, 5, 7, {0x1B});
    put(status, 7, 1, {0x4D, 0x1A, 0x4F}), put(status, 7, 7, {0x1B});
    add("Status", 0x7273, status);
    for (int rows : {4, 3}) {
        Block equipment = framed(12, 2 * rows + 1);
        // The $6F at column 0 replaces the frame's side edge on the item rows. Each row has seven
        // tiles of its own, starting at $80, $87, $8E and $95.
        for (int i = 0; i < rows; ++i) put(equipment, 1 + 2 * i, 0, {0x6F}), run(equipment, 1 + 2 * i, 2, uint8_t(0x80 + 7 * i), 7);
        add(rows == 4 ? "EquipmentRowsFour" : "EquipmentRowsThree", rows == 4 ? 0x72E1 : 0x734F, equipment);
    }
    Block strength = framed(12, 15);
    // A divider takes the place of the top edge, because this window continues the open one built
    // below as StatusTop.
    divider(strength, 0);
    // The five labels differ in length but all end at column 6, so the $4F in column 7 lines up.
    run(strength, 1, 4, 0xA0, 3), run(strength, 3, 3, 0xA3, 4), run(strength, 5, 2, 0xA7, 5);
    run(strength, 7, 2, 0xAC, 5), run(strength, 9, 3, 0xB1, 4);
    for (int row = 1; row <= 9; row += 2) put(strength, row, 7, {0x4F});
    put(strength, 11, 1, {0xB5, 0x4F}), run(strength, 13, 3, 0xB7, 5);
    add("Strength", 0x73A5, strength);
    Block spells = framed(13, 17);
    run(spells, 1, 2, 0x04, 4), divider(spells, 2);
    // Seven rows of nine tiles from $C1 end exactly at $FF: the last row starts at $F7. Another
    // row would run past the last tile number.
    for (int i = 0; i < 7; ++i) run(spells, 3 + 2 * i, 1, uint8_t(0xC1 + 9 * i), 9);
    add("SpellPage", 0x745B, spells);
    Block top = framed(12, 3);  // open below: the strength window's top edge closes it
    Bytes side(12, 0x7E);
    side.front() = 0x68, side.back() = 0x69;
    // Row 2 of a frame three high would be its bottom edge. Writing side edges and blanks over it
    // leaves the window open.
    put(top, 1, 6, {0x4E, 0x4F}), put(top, 2, 0, side);
    add("StatusTop", 0x753A, top);
    Block names = framed(12, 11);
    for (int i = 0; i < 5; ++i) run(names, 1 + 2 * i, 2, uint8_t(0x9C + 9 * i), 9);
    add("ItemNames", 0x75AA, names);
    Block number = framed(9, 5);
    run(number, 1, 1, 0xD0, 6), put(number, 3, 4, {0x1B});
    add("Number", 0x7816, number);
    for (int rows : {7, 6}) {
        Block list = framed(12, 2 * rows + 1);
        for (int i = 0; i < rows; ++i) run(list, 1 + 2 * i, 2, uint8_t(0x80 + 9 * i), 9);
        add(rows == 7 ? "SpellsParty" : "SpellsOne", rows == 7 ? 0x7845 : 0x78FB, list);
    }
    for (int slots : {4, 3}) {
        // With three slots the height is 8 and not 7, so a blank row stays between the last slot
        // and the bottom edge.
        Block equipped = framed(10, slots == 4 ? 9 : 8);
        for (int i = 0; i < slots; ++i) run(equipped, 1 + 2 * i, 2, uint8_t(0x80 + 7 * i), 7);
        add(slots == 4 ? "EquippedFour" : "EquippedThree", slots == 4 ? 0x7999 : 0x79F5, equipped);
    }
    Block item = framed(10, 7);
    run(item, 1, 2, 0xC0, 7), divider(item, 2), run(item, 3, 2, 0xC7, 5);
    add("EquipmentItem", 0x7A47, item);
    return all;
}

class StatedWindow : public testing::TestWithParam<Stated> {};

TEST_P(StatedWindow, TilesAsStated) {
    const Stated& s = GetParam();
    GuestMachine m(GuestPath::Interpreted);
    const Block b = rom_block(m, s.address);
    // The sizes are settled first, since row_of cuts both blocks by their own width and the loop
    // runs over the height read from the image.
    ASSERT_EQ(b.width, s.want.width);
    ASSERT_EQ(b.height, s.want.height);
    for (int row = 0; row < b.height; ++row) EXPECT_EQ(row_of(b, row), row_of(s.want, row)) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Windows, StatedWindow, testing::ValuesIn(stated_windows()),
                         [](const testing::TestParamInfo<Stated>& i) { return std::string(i.param.name); });

// Words are stored low byte first: the bytes $8F $7A make $7A8F.
uint16_t rom16(const GuestMachine& m, uint16_t address) {
    return uint16_t(rom_byte(m, BANK, address) | rom_byte(m, BANK, uint16_t(address + 1)) << 8);
}

TEST(MenuWindowBlocks, TablesOfTheBank) {
    GuestMachine m(GuestPath::Interpreted);
    auto bytes = [&](uint16_t address, size_t count) {
        Bytes b;
        for (size_t i = 0; i < count; ++i) b.push_back(rom_byte(m, BANK, uint16_t(address + i)));
        return b;
    };
    auto words = [&](uint16_t address, size_t count) {
        std::vector<uint16_t> w;
        for (size_t i = 0; i < count; ++i) w.push_back(rom16(m, uint16_t(address + 2 * i)));
        return w;
    };
    // Entries are three bytes long, an address and then a bank. The bank is checked here against
    // BANK and only the addresses are returned, so the lists below can be compared as plain words.
    auto far_pointers = [&](uint16_t address, size_t count) {
        std::vector<uint16_t> w;
        for (size_t i = 0; i < count; ++i) {
            w.push_back(rom16(m, uint16_t(address + 3 * i)));
            EXPECT_EQ(rom_byte(m, BANK, uint16_t(address + 3 * i + 2)), BANK) << std::hex << address << " " << i;
        }
        return w;
    };
    using Words = std::vector<uint16_t>;
    EXPECT_EQ(bytes(0x65BA, 7), (Bytes{0x00, 0x40, 0x10, 0x20, 0x08, 0x04, 0x00}));
    EXPECT_EQ(bytes(0x65F7, 7), (Bytes{0x00, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x00}));
    EXPECT_EQ(bytes(0x65F0, 7), (Bytes{0x7E, 0xCC, 0xCD, 0xCE, 0xCF, 0x7E, 0x7E}));
    EXPECT_EQ(bytes(0x65B3, 7), (Bytes{0x17, 0x18, 0x19, 0x7E, 0x7E, 0x7E, 0x7E}));
    EXPECT_EQ(words(0x6511, 6), (Words{0x7A8F, 0x7B27, 0x7BBF, 0x7C57, 0x7CEF, 0x7D87}));
    EXPECT_EQ(words(0x6564, 6), (Words{0x9CD1, 0x9D11, 0x9D51, 0x9D91, 0x9DD1, 0x9E11}));
    EXPECT_EQ(words(0x6619, 6), (Words{0x9CAA, 0x9CEA, 0x9D2A, 0x9D6A, 0x9DAA, 0x9DEA}));
    EXPECT_EQ(words(0x65A5, 7), (Words{0xC4E2, 0xC4F6, 0xC50A, 0xC51E, 0xC532, 0xC546, 0xC55A}));
    EXPECT_EQ(words(0x498E, 4), (Words{0x9C61, 0x9CA1, 0x9CE1, 0xFFFF}));
    // This table turns to the window for three members at index 2, while the party tables below do
    // so at their last entry only.
    EXPECT_EQ(far_pointers(0x644F, 4), (Words{0x76B4, 0x76B4, 0x766A, 0x766A}));
    EXPECT_EQ(far_pointers(0x6484, 4), (Words{0x7738, 0x7738, 0x7738, 0x76EE}));
    // Twelve bytes are four entries of three. The two tables have to stay equal, so a change to
    // one must be made in the other.
    EXPECT_EQ(bytes(0x64B1, 12), bytes(0x6484, 12)) << "the target windows' copy";
    // Five entries where its neighbours have four: the window for one member fills the first
    // three, then come those for two and three members.
    EXPECT_EQ(far_pointers(0x5F5B, 5), (Words{0x720F, 0x720F, 0x720F, 0x7239, 0x71C5}));
    EXPECT_EQ(far_pointers(0x5F80, 4), (Words{0x77DC, 0x77DC, 0x77DC, 0x7792}));
    EXPECT_EQ(far_pointers(0x5FB3, 4), (Words{0x7630, 0x7630, 0x7630, 0x7560}));
    EXPECT_EQ(far_pointers(0x5FD5, 4), (Words{0x7E69, 0x7E69, 0x7E69, 0x7E1F}));
}

}  // namespace
