// The map content in the built image: the group table and its telling rows,
// every map header's fields and pointers inside their bank, every field cell
// as its source has it, start cells on open floor, world banks and the world
// graphics blocks in their places.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "map_model.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;

// Entries are three bytes, an address and then a bank, and are indexed by the group number itself.
// Group 1 therefore starts at $3AA0, after an entry of zeros.
constexpr uint16_t GROUP_TABLE = 0x3A9D;
constexpr int GROUPS = 53;

// Group table entry, then the group's entry of the map: the header's place.
HeaderPlace image_header(uint8_t group, uint8_t number) {
    // Two lookups of the same shape. Group 13 has its entry at $3A9D + 39 = $3AC4, which gives
    // bank $54 and address $4E6B; map n of the group then has its three bytes at $4E6B + 3 * n in
    // that bank. The header's bank is read from there and may differ from the group's.
    const uint16_t entry = uint16_t(GROUP_TABLE + 3 * group);
    const uint16_t header_entry = uint16_t(image_word(0, entry) + 3 * number);
    const uint8_t group_bank = image_byte(0, uint16_t(entry + 2));
    return {image_byte(group_bank, uint16_t(header_entry + 2)), image_word(group_bank, header_entry)};
}

// The sum is formed in size_t and cannot wrap at 16 bits. The end is exclusive: 11 bytes at $7FF5
// end exactly at $8000 and fit, at $7FF6 they do not.
bool in_bank_window(uint16_t address, size_t size) { return address >= 0x4000 && address + size <= 0x8000; }

TEST(MapGroupTable, ShapeAndTellingRows) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(image_byte(0, uint16_t(GROUP_TABLE + i)), 0);
    for (int g = 1; g <= GROUPS; ++g) {
        const uint16_t entry = uint16_t(GROUP_TABLE + 3 * g);
        const uint8_t bank = image_byte(0, uint16_t(entry + 2));
        EXPECT_GE(bank, 0x50) << "group " << g;
        EXPECT_LE(bank, 0x6A) << "group " << g;
        EXPECT_TRUE(in_bank_window(image_word(0, entry), 3)) << "group " << g;
    }
    // The end mark stands right after group 53, at $3A9D + 162 = $3B3F.
    EXPECT_EQ(image_byte(0, uint16_t(GROUP_TABLE + 3 * (GROUPS + 1))), 0xFF);
    struct Row {
        int group;
        uint8_t bank;
        uint16_t address;
    };
    // Groups 8 and 53 must give the same bank and address, as they share one list of maps.
    for (const Row& row : {Row{1, 0x50, 0x4001}, Row{13, 0x54, 0x4E6B}, Row{53, 0x52, 0x60DD}, Row{8, 0x52, 0x60DD}}) {
        const uint16_t entry = uint16_t(GROUP_TABLE + 3 * row.group);
        EXPECT_EQ(image_byte(0, uint16_t(entry + 2)), row.bank) << "group " << row.group;
        EXPECT_EQ(image_word(0, entry), row.address) << "group " << row.group;
    }
}

struct MapOfGroup {
    uint8_t group, number;
    std::string source;
};

std::vector<MapOfGroup> maps_of_groups() {
    sm83maps::MapGroups groups;
    std::string error;
    // A parse error yields an empty list, which the size check in the header test turns into a
    // failure instead of a loop over nothing.
    if (!sm83maps::parse_groups(map_source_text("groups.txt"), &groups, &error)) return {};
    std::vector<MapOfGroup> maps;
    for (int g = 1; g <= groups.last; ++g) {
        const auto found = groups.groups.find(g);
        // A group without an entry of its own takes the common one, and same_as is followed a
        // single step. The number g stays that of the asking group, so shared maps are checked
        // through each group's own table entry.
        const sm83maps::MapGroup* group = found == groups.groups.end() ? &*groups.others : &found->second;
        if (group->same_as) group = &groups.groups.at(group->same_as);
        for (size_t n = 0; n < group->maps.size(); ++n) maps.push_back({uint8_t(g), uint8_t(n), group->maps[n]});
    }
    return maps;
}

TEST(MapHeaders, FieldsPointersAndEveryCell) {
    const std::vector<MapOfGroup> maps = maps_of_groups();
    ASSERT_GE(maps.size(), size_t(GROUPS));
    for (const MapOfGroup& m : maps) {
        SCOPED_TRACE("group " + std::to_string(m.group) + " map " + std::to_string(m.number) + " (" + m.source + ")");
        const HeaderPlace h = image_header(m.group, m.number);
        ASSERT_GE(h.bank, 0x50);
        ASSERT_LE(h.bank, 0x6A);
        // The header is 11 bytes: width and height in sectors, the tileset's address and bank,
        // then three more addresses. The list of sector addresses follows at once, two bytes for
        // each sector.
        ASSERT_TRUE(in_bank_window(h.address, 11));
        const uint8_t width = image_byte(h.bank, h.address), height = image_byte(h.bank, uint16_t(h.address + 1));
        const sm83maps::MapSource source = map_source(m.source);
        ASSERT_EQ(source.world, 0) << source.name;
        EXPECT_EQ(width, source.width);
        EXPECT_EQ(height, source.height);
        EXPECT_LE(width, 7);
        EXPECT_LE(height, 7);
        EXPECT_LT(2 * width * (height - 1), 128) << "the sector-row offset stays within 8 bits";
        const uint8_t tileset_bank = image_byte(h.bank, uint16_t(h.address + 4));
        EXPECT_TRUE((tileset_bank >= 0x46 && tileset_bank <= 0x4C) || tileset_bank == 0x4F);
        const uint16_t tileset = image_word(h.bank, uint16_t(h.address + 2));
        ASSERT_TRUE(in_bank_window(tileset, 3));
        // The tileset begins with its unpacked size in bytes, at 16 bytes a tile.
        EXPECT_LE(image_word(tileset_bank, tileset), 144 * 16) << "at most 144 tiles";
        EXPECT_TRUE(in_bank_window(image_word(h.bank, uint16_t(h.address + 5)), 1024));
        EXPECT_TRUE(in_bank_window(image_word(h.bank, uint16_t(h.address + 7)), 1024));
        EXPECT_TRUE(in_bank_window(image_word(h.bank, uint16_t(h.address + 9)), 64));
        ASSERT_TRUE(in_bank_window(uint16_t(h.address + 11), 2 * width * height));
        int wrong = 0;
        for (int y = 0; y < 16 * height; ++y) {
            for (int x = 0; x < 16 * width; ++x) {
                // For width 3, cell (20, 35) lies in sector (1, 2): the entry is at 11 + 2 * 1 + 2
                // * (3 * 2) = 25 from the header. Inside the sector the cell is at 16 * 3 + 4 =
                // 52. The casts keep the row offset to 8 bits, which the check on width and height
                // above makes lossless.
                const uint16_t entry = uint16_t(h.address + 11 + 2 * (x >> 4) + uint8_t(2 * uint8_t(width * (y >> 4))));
                const uint16_t sector = image_word(h.bank, entry);
                ASSERT_TRUE(in_bank_window(sector, 256));
                const uint8_t cell = image_byte(h.bank, uint16_t(sector + 16 * (y & 15) + (x & 15)));
                // The count limits the output to three cells a map; the first wrong cell already
                // fails the test.
                if (cell != source.cell(x, y) && wrong++ < 3) ADD_FAILURE() << "cell (" << x << ", " << y << ")";
            }
        }
    }
}

// The cell has to lie inside the map, since neither coordinate is compared with the size: a larger
// x would run on into the next sector row.
uint8_t field_cell(uint8_t group, uint8_t number, int x, int y) {
    const HeaderPlace h = image_header(group, number);
    const uint8_t width = image_byte(h.bank, h.address);
    const uint16_t entry = uint16_t(h.address + 11 + 2 * (x >> 4) + uint8_t(2 * uint8_t(width * (y >> 4))));
    return image_byte(h.bank, uint16_t(image_word(h.bank, entry) + 16 * (y & 15) + (x & 15)));
}

TEST(StartCells, OnOpenFloor) {
    EXPECT_GE(field_cell(1, 1, 9, 8), 0xD0) << "first game's start town, the fixed start view's cell";
    EXPECT_EQ(field_cell(1, 1, 9, 7), 0xD3) << "facing a door";
    // Cell (99, 110) is in sector (6, 6), the last one of a 7 x 7 map, so the size checks below
    // also confirm that the cell exists.
    EXPECT_GE(field_cell(0x31, 0, 99, 110), 0xD0) << "second game's start map";
    const HeaderPlace start2 = image_header(0x31, 0);
    EXPECT_EQ(image_byte(start2.bank, start2.address), 7);
    EXPECT_EQ(image_byte(start2.bank, uint16_t(start2.address + 1)), 7);
    const HeaderPlace town = image_header(1, 1);
    EXPECT_EQ(image_byte(town.bank, town.address), 3);
    EXPECT_EQ(image_byte(town.bank, uint16_t(town.address + 1)), 3);
}

TEST(WorldMaps, BankNumbersAndCellsOfTheSources) {
    // The first byte of each world bank is its own number and takes the place of a map cell, which
    // is why the loops below leave those cells out.
    for (uint8_t bank = 0x41; bank <= 0x45; ++bank) EXPECT_EQ(image_byte(bank, 0x4000), bank);
    const sm83maps::MapSource first = map_source("world1"), second = map_source("world2");
    ASSERT_EQ(first.world, 1) << first.name;
    ASSERT_EQ(second.world, 2) << second.name;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (x == 0 && y == 0) continue;
            // The 8 x 8 sectors of 256 bytes fill one bank. Cell (17, 33) is in sector 8 * 2 + 1 =
            // 17, so its address is $4000 + $1100 + 16 + 1 = $5111.
            const uint16_t address = uint16_t(0x4000 + 256 * (8 * (y >> 4) + (x >> 4)) + 16 * (y & 15) + (x & 15));
            ASSERT_EQ(image_byte(0x41, address), first.cell(x, y)) << "first game (" << x << ", " << y << ")";
        }
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (x == 0 && y % 64 == 0) continue;
            // Each bank holds 64 cell rows, four rows of 16 sectors. Cell (0, 70) is in bank $42 +
            // 1 = $43, and its sector row 4 & 3 = 0 starts the bank anew: $4000 + 16 * 6 = $4060.
            const uint16_t address =
                uint16_t(0x4000 + 256 * (16 * ((y >> 4) & 3) + (x >> 4)) + 16 * (y & 15) + (x & 15));
            ASSERT_EQ(image_byte(uint8_t(0x42 + y / 64), address), second.cell(x, y))
                << "second game (" << x << ", " << y << ")";
        }
    }
    // The sources carry 7 in the cells whose bytes hold the bank numbers, so the built image
    // differs from them there on purpose.
    EXPECT_EQ(first.cell(0, 0), 7);
    for (int y : {0, 64, 128, 192}) EXPECT_EQ(second.cell(0, y), 7);
}

TEST(WorldGraphics, BlocksInTheirPlaces) {
    EXPECT_EQ(image_word(0x4E, 0x4001), 2080) << "first game's world tileset unpacks to 130 tiles";
    EXPECT_EQ(image_word(0x4E, 0x46A3), 2080) << "second game's world tileset";
    // The blocks stand $22 bytes apart, which is the size word and the $20 bytes it announces.
    for (uint16_t block : {0x4E1F, 0x4E41, 0x4E63}) EXPECT_EQ(image_word(0x4E, block), 0x0020);
    EXPECT_EQ(image_word(0x4E, 0x4E85), 32) << "two tiles packed";
    // Three tile tables of 1024 bytes lie back to back, and their attribute tables follow in the
    // same order. Hence the attributes are $C00 further on, $4EA8 + $C00 = $5AA8 for the first,
    // and the last table ends at $66A8, where the palettes begin.
    const std::pair<uint16_t, const char*> tables[] = {
        {0x4EA8, "world1"}, {0x52A8, "world2_flag_set"}, {0x56A8, "world2_flag_clear"}};
    for (size_t t = 0; t < 3; ++t) {
        const MetatileSet set = metatile_set(tables[t].second);
        for (int i = 0; i < 1024; ++i) {
            ASSERT_EQ(image_byte(0x4E, uint16_t(tables[t].first + i)), set.tiles[size_t(i)]) << tables[t].second;
            ASSERT_EQ(image_byte(0x4E, uint16_t(tables[t].first + 0xC00 + i)), set.attributes[size_t(i)])
                << tables[t].second;
        }
    }
    std::vector<uint8_t> palettes;
    std::string error;
    ASSERT_TRUE(sm83maps::convert_palettes(map_source_text("world.pal"), &palettes, &error)) << error;
    // Checked before the loop indexes the bytes. 64 bytes are eight palettes of four colours at
    // two bytes each.
    ASSERT_EQ(palettes.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(image_byte(0x4E, uint16_t(0x66A8 + i)), palettes[size_t(i)]);
}

}  // namespace
