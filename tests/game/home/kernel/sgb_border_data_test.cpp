// The seven border banks of the built image: each holds its own number, a
// border of its own in the layout the border selection sends, with the
// picture's place left blank, and $FF elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

// The image and its size are linked in from elsewhere. The tests index rom_data directly, so each
// address goes through bank_at, which does no bounds check of its own.
extern const uint8_t rom_data[];
extern const size_t rom_size;

namespace {

constexpr uint8_t BORDER_BANKS[] = {0x7D, 0x7E, 0x7C, 0x7B, 0x7A, 0x79, 0x7F};

// The address must lie in $4000-$7FFF, the window where a switchable bank appears. Bank $79,
// address $4001 gives offset 0x1E4000 + 1; a lower address would land in the bank before.
const uint8_t* bank_at(uint8_t bank, uint16_t address) { return rom_data + bank * 0x4000 + (address - 0x4000); }

uint16_t map_entry(uint8_t bank, int column, int row) {
    const uint8_t* e = bank_at(bank, uint16_t(0x6001 + (row * 32 + column) * 2));
    return uint16_t(e[0] | e[1] << 8);
}

TEST(SgbBorderBanks, HoldABorderInTheLayout) {
    // This has to stop the test on failure: 0x200000 bytes are 128 banks of 0x4000, so bank $7F is
    // the last one that can be read.
    ASSERT_EQ(rom_size, 0x200000u);
    for (uint8_t bank : BORDER_BANKS) {
        SCOPED_TRACE(testing::Message() << "bank " << std::hex << int(bank));
        EXPECT_EQ(*bank_at(bank, 0x4000), bank);
        for (uint16_t a = 0x6701; a <= 0x6800; ++a) ASSERT_EQ(*bank_at(bank, a), 0xFF) << std::hex << a;
        for (uint32_t a = 0x6881; a <= 0x7FFF; ++a) ASSERT_EQ(*bank_at(bank, uint16_t(a)), 0xFF) << std::hex << a;
        std::set<int> tiles;
        for (int row = 0; row < 28; ++row) {
            for (int column = 0; column < 32; ++column) {
                const uint16_t e = map_entry(bank, column, row);
                // The Game Boy picture is 20 by 18 tiles, centred in the 32 by 28 border: columns
                // 6 to 25 and rows 5 to 22.
                const bool picture = column >= 6 && column < 26 && row >= 5 && row < 23;
                if (picture) {
                    ASSERT_EQ(e & 0x3FF, 0) << "the picture's place shows tile 0, col " << column << " row " << row;
                }
                // The low ten bits are the tile number. The tile data at $4001-$6000 is 0x2000
                // bytes at 32 bytes a tile, so 0xFF is the last tile there is.
                ASSERT_LE(e & 0x3FF, 0xFF);
                ASSERT_GE((e >> 10) & 7, 4) << "palettes 4-7";
                ASSERT_EQ(e & 0x2000, 0);
                tiles.insert(e & 0x3FF);
            }
        }
        EXPECT_GE(tiles.size(), 4u) << "a drawn frame";
        EXPECT_EQ(std::vector<uint8_t>(bank_at(bank, 0x4001), bank_at(bank, 0x4021)), std::vector<uint8_t>(32, 0))
            << "tile 0 is blank";
        bool coloured = false;
        for (int i = 0; i < 0x80; i += 2) coloured |= *bank_at(bank, uint16_t(0x6801 + i)) != 0;
        EXPECT_TRUE(coloured) << "palettes given";
    }
}

TEST(SgbBorderBanks, AreAllDifferent) {
    std::set<std::vector<uint8_t>> borders;
    for (uint8_t bank : BORDER_BANKS)
        borders.insert(std::vector<uint8_t>(bank_at(bank, 0x4001), bank_at(bank, 0x6881)));
    EXPECT_EQ(borders.size(), 7u);
}

}  // namespace
