// The save at the return point (1E:63E5): the chosen slot holds the return
// point of return_map_group as map, position, facing and entry point, the
// extra object taken from its backup, two members when the party walks as a
// pair; every live value is as it was afterwards. Both paths agree.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/save_slots.h"

// Runs the save routine for a list of cases and inspects the slot it leaves in cartridge RAM, then
// checks the ROM table of return points directly. Each Case carries both the inputs, which
// put_live writes into guest memory, and the expected slot contents as a Place and a member count.
// The parameterised test snapshots the live blocks before the call, compares them afterwards, and
// reads the slot through in_slot, which turns a live address into a slot offset. The table test
// needs no guest machine and reads rom_data alone.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

constexpr uint8_t BANK = 0x1E;
constexpr uint16_t SAVE_AT_RETURN_POINT = 0x63E5;
constexpr uint16_t MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C;
constexpr uint16_t PLAYER_X = 0xFF92, PLAYER_Y = 0xFF95, PLAYER_FACING = 0xFF8E, RETURN_MAP_GROUP = 0xCB12;
constexpr uint16_t EXTRA_STATE = 0xCB0B, EXTRA_BACKUP = 0xCC2F, PARTY_COUNT = 0xCAF7, WALK_MODE = 0xD289;

// Tests the blocks from the highest address down, so the first match is the block that holds the
// cell. The cell must lie in a saved block; nothing here rejects an address between blocks or
// below BLOCK1.
constexpr size_t in_slot(uint16_t cell) {
    if (cell >= HRAM_BLOCK) return SLOT_HRAM + (cell - HRAM_BLOCK);
    if (cell >= BLOCK2) return SLOT_BLOCK2 + (cell - BLOCK2);
    return SLOT_BLOCK1 + (cell - BLOCK1);
}

// What the slot must hold for the place cells: map number, X, Y, facing,
// entry X and Y, the extra object's flags, X and Y.
struct Place {
    uint8_t map = 0;
    uint16_t x = 0, y = 0;
    uint8_t facing = 0;
    uint16_t entry_x = 0, entry_y = 0;
    uint8_t flags = 0;
    uint16_t object_x = 0, object_y = 0;
};

// The live place of every case, and the extra object's backup.
constexpr Place LIVE = {0x07, 0x0123, 0x0456, 3, 0x0789, 0x0ABC, 0x5A, 0x1357, 0x2468};
constexpr uint8_t BACKUP_FLAGS = 0x81;
constexpr uint16_t BACKUP_X = 0x0E0F, BACKUP_Y = 0x0D0C;

// The fields up to slot, apart from the name, are inputs; saved and saved_count are what the slot
// must hold. The cases fill them by position, so reordering fields changes their meaning.
struct Case {
    std::string name;
    uint8_t group = 0;
    uint8_t walk_mode = 0, count = 3;
    int game = 0, slot = 0;
    Place saved;
    uint8_t saved_count = 3;
};

// Builds the expected place for a nonzero return group. The object's position is the backup's in
// each such case, but the flags are passed in because they vary: backup $81 becomes $80 with bit 0
// cleared, or $01 for group $0D, where bit 7 is cleared.
Place returned(uint8_t map, uint16_t x, uint16_t y, uint8_t facing, uint16_t ex, uint16_t ey, uint8_t flags) {
    return {map, x, y, facing, ex, ey, flags, BACKUP_X, BACKUP_Y};
}

// With return group 0 the position, facing, entry point and object stay live and just the map
// number becomes 0. LIVE.map is 7, so a map number left unchanged would fail.
Place live_with_map_0() {
    Place p = LIVE;
    p.map = 0;
    return p;
}

// The walk-mode cases show that mode 1 alone changes the count, and that it stores a fixed 2: a
// live count of 3 and a live count of 1 both end as 2.
std::vector<Case> cases() {
    return {
        {"WorldMapKeepsTheLivePlace", 0x00, 0, 3, 0, 0, live_with_map_0(), 3},
        {"GroupWithoutARecordSavesZeros", 0x05, 0, 3, 0, 1, returned(0, 0, 0, 0, 0, 0, 0x80), 3},
        {"Group12WithoutARecordSavesZeros", 0x12, 0, 3, 1, 0, returned(0, 0, 0, 0, 0, 0, 0x80), 3},
        {"LastGroup35WithoutARecordSavesZeros", 0x35, 0, 3, 0, 2, returned(0, 0, 0, 0, 0, 0, 0x80), 3},
        {"GroupOneFromItsRecord", 0x01, 0, 3, 1, 2, returned(1, 0x0098, 0x0088, 1, 0x02C8, 0x02C8, 0x80), 3},
        {"Group0DClearsBit7Instead", 0x0D, 0, 3, 0, 0, returned(0, 0x00C8, 0x0198, 0, 0x01E8, 0x0368, 0x01), 3},
        {"Group24FromItsRecord", 0x24, 0, 3, 1, 0, returned(0, 0x00A8, 0x0058, 1, 0x0758, 0x0C48, 0x80), 3},
        {"Group1BFacesLeft", 0x1B, 0, 3, 0, 2, returned(0, 0x0098, 0x0088, 2, 0x0638, 0x06E8, 0x80), 3},
        {"PairWalkRecordsTwoOfThree", 0x00, 1, 3, 0, 0, live_with_map_0(), 2},
        {"WalkMode2KeepsTheCount", 0x00, 2, 3, 0, 0, live_with_map_0(), 3},
        {"WalkMode3KeepsTheCount", 0x00, 3, 3, 0, 0, live_with_map_0(), 3},
        {"PairWalkWithOneMember", 0x08, 1, 1, 1, 1, returned(1, 0x0148, 0x0148, 1, 0x0D78, 0x03A8, 0x80), 2},
    };
}

void put16(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value)), m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}
// Low byte first, as put16 stores it. Both bytes must lie in the same saved block, since the
// second is taken at the next slot offset.
uint16_t slot16(const Slot& s, uint16_t cell) { return uint16_t(s[in_slot(cell)] | s[in_slot(cell) + 1] << 8); }

void put_live(GuestMachine& m, const Case& c) {
    // Filling the whole cartridge RAM with $FF lets the test recognise untouched slots later by
    // comparing them with filled_slot(0xFF).
    std::memset(m.ctx().eram, 0xFF, size_t(m.ctx().eram_size));
    m.write8(GAME_SELECT, uint8_t(c.game));
    m.write8(SAVE_SLOT, uint8_t(c.slot));
    // No case uses $11 as its return group, so the group found in the slot can't be the live one
    // by coincidence.
    m.write8(MAP_GROUP, 0x11);
    m.write8(MAP_NUMBER, LIVE.map);
    m.write8(RETURN_MAP_GROUP, c.group);
    put16(m, PLAYER_X, LIVE.x), put16(m, PLAYER_Y, LIVE.y);
    m.write8(PLAYER_FACING, LIVE.facing);
    put16(m, ENTRY_X, LIVE.entry_x), put16(m, ENTRY_Y, LIVE.entry_y);
    // Flags at +0, X at +2 and Y at +5, low bytes first. The fillers $33 and $44 differ from the
    // backup's $66 and $77, so copying all seven backup bytes would be noticed.
    const uint8_t state[7] = {LIVE.flags, 0x33, uint8_t(LIVE.object_x), uint8_t(LIVE.object_x >> 8),
                              0x44,       uint8_t(LIVE.object_y), uint8_t(LIVE.object_y >> 8)};
    m.write(EXTRA_STATE, state);
    const uint8_t backup[7] = {BACKUP_FLAGS, 0x66, uint8_t(BACKUP_X), uint8_t(BACKUP_X >> 8),
                               0x77,         uint8_t(BACKUP_Y), uint8_t(BACKUP_Y >> 8)};
    m.write(EXTRA_BACKUP, backup);
    m.write8(PARTY_COUNT, c.count);
    m.write8(WALK_MODE, c.walk_mode);
}

class ReturnPointSave : public testing::TestWithParam<Case> {};

TEST_P(ReturnPointSave, SavesTheReturnPointAndPutsTheLiveValuesBack) {
    const Case& c = GetParam();
    std::vector<uint8_t> live_hram, live_block1, live_block2;
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SAVE_AT_RETURN_POINT, [&](GuestMachine& m) {
        put_live(m, c);
        // The snapshots are taken after put_live and before the routine runs, so they hold the
        // case's own values.
        live_hram = m.read(HRAM_BLOCK, HRAM_SIZE);
        live_block1 = m.read(BLOCK1, BLOCK1_SIZE);
        live_block2 = m.read(BLOCK2, BLOCK2_SIZE);
    });
    // Agreement is asserted first; the checks below then need to look at the translated machine
    // alone.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(HRAM_BLOCK, HRAM_SIZE), live_hram) << "the live HRAM block";
    EXPECT_EQ(m.read(BLOCK1, BLOCK1_SIZE), live_block1) << "the live work-RAM block";
    EXPECT_EQ(m.read(BLOCK2, BLOCK2_SIZE), live_block2);
    EXPECT_EQ(m.read(EXTRA_BACKUP, 7), (std::vector<uint8_t>{BACKUP_FLAGS, 0x66, uint8_t(BACKUP_X), uint8_t(BACKUP_X >> 8),
                                                             0x77, uint8_t(BACKUP_Y), uint8_t(BACKUP_Y >> 8)}));

    const Slot s = slot_in(m, c.game, c.slot);
    EXPECT_EQ(s[SLOT_USED], 1);
    // Sealing the slot again must change nothing, which holds only if the stored checksum already
    // fits the contents.
    EXPECT_EQ(sealed(s), s) << "the checksum matches";
    EXPECT_EQ(s[in_slot(MAP_GROUP)], c.group);
    EXPECT_EQ(s[in_slot(MAP_NUMBER)], c.saved.map);
    EXPECT_EQ(slot16(s, PLAYER_X), c.saved.x);
    EXPECT_EQ(slot16(s, PLAYER_Y), c.saved.y);
    EXPECT_EQ(s[in_slot(PLAYER_FACING)], c.saved.facing);
    EXPECT_EQ(slot16(s, ENTRY_X), c.saved.entry_x);
    EXPECT_EQ(slot16(s, ENTRY_Y), c.saved.entry_y);
    EXPECT_EQ(s[in_slot(EXTRA_STATE)], c.saved.flags);
    EXPECT_EQ(s[in_slot(EXTRA_STATE + 1)], 0x33) << "byte +1 untouched";
    EXPECT_EQ(slot16(s, EXTRA_STATE + 2), c.saved.object_x);
    EXPECT_EQ(s[in_slot(EXTRA_STATE + 4)], 0x44) << "byte +4 untouched";
    EXPECT_EQ(slot16(s, EXTRA_STATE + 5), c.saved.object_y);
    EXPECT_EQ(s[in_slot(PARTY_COUNT)], c.saved_count);
    // everything else as live
    for (size_t i = 0; i < BLOCK1_SIZE; ++i) {
        const uint16_t cell = uint16_t(BLOCK1 + i);
        // Leaves out the cells checked one by one above. The entry point covers four bytes, $C92A
        // to $C92D, and the extra object seven, $CB0B to $CB11.
        const bool placed = cell == MAP_GROUP || cell == MAP_NUMBER || (cell >= ENTRY_X && cell < ENTRY_Y + 2) ||
                            (cell >= EXTRA_STATE && cell < EXTRA_STATE + 7) || cell == PARTY_COUNT;
        if (!placed) {
            EXPECT_EQ(s[SLOT_BLOCK1 + i], live_block1[i]) << std::hex << cell;
        }
    }
    // the other slots untouched
    for (int slot = 0; slot < 4; ++slot) {
        if (slot != c.slot) {
            EXPECT_EQ(slot_in(m, c.game, slot), filled_slot(0xFF)) << "slot " << slot;
        }
        // Stands outside the condition because the other game's slot of the same number must stay
        // untouched too.
        EXPECT_EQ(slot_in(m, 1 - c.game, slot), filled_slot(0xFF)) << "the other game's slot " << slot;
    }
}

// The case name becomes part of the test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ReturnPointSave, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& i) { return i.param.name; });

// The table: a word per map group 0-53, the ten groups with a record of
// their own pointing at it, every other one at the zero record.
TEST(ReturnPointTable, TenRecordsAndTheZeroRecord) {
    // Turns a banked address from $4000 to $7FFF into a ROM offset: $6377 in bank $1E is $78000 +
    // $2377 = $7A377.
    auto rom = [](uint16_t address) { return rom_data[size_t(BANK) * 0x4000 + (address - 0x4000)]; };
    const std::array<std::pair<uint8_t, uint16_t>, 10> own = {{{0x01, 0x6381}, {0x08, 0x638B}, {0x0A, 0x6395},
                                                             {0x0B, 0x639F}, {0x0D, 0x63A9}, {0x0E, 0x63B3},
                                                             {0x10, 0x63BD}, {0x11, 0x63C7}, {0x1B, 0x63D1},
                                                             {0x24, 0x63DB}}};
    // The 54 words fill $630B to $6376, so the zero record starts right behind them at $6377.
    // Ten-byte records follow from $6381, and the last, at $63DB, ends just before the routine at
    // $63E5.
    for (int group = 0; group < 54; ++group) {
        uint16_t expected = 0x6377;
        for (auto [g, record] : own)
            if (g == group) expected = record;
        const uint16_t word = uint16_t(rom(uint16_t(0x630B + 2 * group)) | rom(uint16_t(0x630C + 2 * group)) << 8);
        EXPECT_EQ(word, expected) << "group " << group;
    }
    // These ten zero bytes are why a group without its own record saves map, position, facing and
    // entry point as 0.
    for (uint16_t a = 0x6377; a < 0x6381; ++a) EXPECT_EQ(rom(a), 0) << std::hex << a;
    // group $0E's record in full
    const std::vector<uint8_t> record_0e = {0x00, 0x38, 0x02, 0xD8, 0x00, 0x01, 0xB8, 0x03, 0xC8, 0x02};
    for (size_t i = 0; i < record_0e.size(); ++i) EXPECT_EQ(rom(uint16_t(0x63B3 + i)), record_0e[i]) << i;
}

}  // namespace
