// World-map cell lookup on both paths against the world map sources: the
// bank-number cells read 7, coordinates wrap at 128 (first game) and 256
// (second game), the second game's row banks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"
#include "map_model.h"

namespace {

using namespace quillfire_test;

// The world lookup is checked in three stages: $3407 turns the cell in QUERY into an address and,
// in the second game, maps its row bank; $3465 reads the cell; $339C starts from a pixel position
// and puts the caller's bank back. GAME_SELECT picks the world in each test. Probe results are
// compared with the parsed map source, while addresses and banks are compared with fixed values.
constexpr uint16_t GAME_SELECT = 0xC8EA, MAP_GROUP = 0xC923, QUERY = 0xFF86, PROBE = 0xFFA1, PROBE_TILE = 0xFFA6;
constexpr uint8_t CALLER_BANK = 0x23;

struct WorldProbe {
    const char* name;
    uint8_t game;
    uint16_t x, y;
};

class WorldLookup : public testing::TestWithParam<WorldProbe> {};

// The first world is 128 cells wide and high, so bit 7 of each coordinate is dropped: cell ($A5,
// $D6) is read at ($25, $56). The second uses all 8 bits, where uint8_t already gives the wrap at
// 256.
uint8_t source_cell(const sm83maps::MapSource& world, uint8_t game, uint8_t x, uint8_t y) {
    return game == 0 ? world.cell(x & 127, y & 127) : world.cell(x, y);
}

TEST_P(WorldLookup, ProbeReadsTheSourceCellAndRestoresTheBank) {
    const WorldProbe& p = GetParam();
    const sm83maps::MapSource world = map_source(p.game == 0 ? "world1" : "world2");
    // A source that fails to parse carries the error text in its name, so printing the name
    // explains a failure here.
    ASSERT_EQ(world.world, p.game + 1) << world.name;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x339C, [&](GuestMachine& m) {
        // Map group 0 selects the world path; the field probes set a nonzero group.
        m.write8(GAME_SELECT, p.game), m.write8(MAP_GROUP, 0);
        m.write(PROBE, std::vector<uint8_t>{uint8_t(p.x), uint8_t(p.x >> 8), uint8_t(p.y), uint8_t(p.y >> 8)});
        m.map_bank(CALLER_BANK);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    const uint8_t x = uint8_t(p.x >> 4), y = uint8_t(p.y >> 4);
    EXPECT_EQ(r.translated.read8(PROBE_TILE), source_cell(world, p.game, x, y));
    // QUERY keeps the cell coordinates before the first world's wrap, so FirstX128IsX0 leaves 128
    // here although the tile comes from column 0.
    EXPECT_EQ(r.translated.read8(QUERY), x);
    EXPECT_EQ(r.translated.read8(QUERY + 2), y);
    EXPECT_EQ(r.translated.read8(0x4000), CALLER_BANK);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, WorldLookup,
    testing::Values(WorldProbe{"FirstOrigin", 0, 8, 8}, WorldProbe{"FirstX128IsX0", 0, 2056, 8},
                    WorldProbe{"FirstWrapsBothWays", 0, 0x0A58, 0x0D68}, WorldProbe{"FirstIsland", 0, 0x0258, 0x0348},
                    WorldProbe{"FirstHill", 0, 0x0228, 0x0228}, WorldProbe{"SecondOrigin", 1, 8, 8},
                    WorldProbe{"SecondRow64", 1, 15, 1039}, WorldProbe{"SecondRow128", 1, 0, 2048},
                    WorldProbe{"SecondRow192", 1, 8, 3080}, WorldProbe{"SecondBridge", 1, 0x07F8, 0x06E8},
                    WorldProbe{"SecondLastCell", 1, 0x0FF8, 0x0FF8}, WorldProbe{"SecondIsland", 1, 0x0A08, 0x0908}),
    [](const testing::TestParamInfo<WorldProbe>& info) { return std::string(info.param.name); });

// In the first game the bank is simply the one mapped before the call, which must still be there.
struct WorldCell {
    const char* name;
    uint8_t game, x, y;
    uint16_t address;
    uint8_t bank;  // second game: the row bank mapped afterwards
};

class WorldCellAddress : public testing::TestWithParam<WorldCell> {};

TEST_P(WorldCellAddress, AddressAndRowBank) {
    const WorldCell& w = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3407, [&](GuestMachine& m) {
        m.write8(GAME_SELECT, w.game);
        m.write8(QUERY, w.x), m.write8(QUERY + 2, w.y);
        // The first game's routine leaves the bank alone, so its map bank is mapped beforehand.
        // The second game starts from an unrelated bank, which shows that the routine does the
        // switch itself.
        m.map_bank(w.game == 0 ? 0x41 : CALLER_BANK);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.de(), w.address);
    EXPECT_EQ(r.translated.read8(0x4000), w.bank);
    if (w.game == 1) {
        EXPECT_EQ(r.translated_call.regs.b, w.bank);
    }
}

// The first world is stored in 16 x 16 blocks, eight to a row: ($1F, $12) is block 9, offset $900,
// plus $2F inside it, giving $492F. The second is stored in rows of 256 bytes, 64 rows to a bank
// from $42 on, so row $40 starts again at $4000 in bank $43.
INSTANTIATE_TEST_SUITE_P(Cells, WorldCellAddress,
                         testing::Values(WorldCell{"FirstOrigin", 0, 0, 0, 0x4000, 0x41},
                                         WorldCell{"FirstBlock11", 0, 0x1F, 0x12, 0x492F, 0x41},
                                         WorldCell{"FirstLast", 0, 0x7F, 0x7F, 0x7FFF, 0x41},
                                         WorldCell{"FirstWraps", 0, 0x85, 0x93, 0x4835, 0x41},
                                         WorldCell{"SecondOrigin", 1, 0, 0, 0x4000, 0x42},
                                         WorldCell{"SecondRow63", 1, 0xF4, 0x3F, 0x7FF4, 0x42},
                                         WorldCell{"SecondRow64", 1, 0, 0x40, 0x4000, 0x43},
                                         WorldCell{"SecondLast", 1, 0xFF, 0xFF, 0x7FFF, 0x45}),
                         [](const testing::TestParamInfo<WorldCell>& info) { return std::string(info.param.name); });

// Column 0 of rows 0, 64, 128 and 192 lies at $4000 of its row bank, where the bank's own number
// is stored. A plain read would return $42 to $45; the lookup must give 7 and leave the row bank
// mapped.
TEST(WorldCellRead, BankNumberCellsReadSeven) {
    for (uint8_t y : {0, 64, 128, 192}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3465, [&](GuestMachine& m) {
            m.write8(GAME_SELECT, 1);
            m.write8(QUERY, 0), m.write8(QUERY + 2, y);
            m.map_bank(CALLER_BANK);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.c, 7) << "row " << int(y);
        EXPECT_EQ(r.translated.read8(0x4000), 0x42 + y / 64) << "the bank's number is at $4000";
    }
}

}  // namespace
