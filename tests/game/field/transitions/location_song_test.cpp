// The song of the current location (78:4001) on both paths: each rule in its
// order, the world areas of the second game, the counted warps of group $28;
// D kept and nothing written.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Both cells feed the choice of song: the battle result together with two event flags in the
// second game, the counter only on map 5 of group 0x28.
constexpr uint16_t BATTLE_RESULT = 0xD2C1, WARP_COUNTER = 0xC922;
// Placed in D before the call, to show that the routine hands the register back unchanged.
constexpr uint8_t CALLER_SONG = 0x5D;

// The defaults describe a plain first-game map whose song is 0x20, so a row names only what its
// rule needs. Rows use designated initializers, which must follow the order of the fields here.
struct SongCase {
    const char* name;
    uint8_t game = 0, group = 2, number = 0;
    // Event flags to set before the call. An entry of 0x00 is a real flag, the top bit of the
    // first byte, and differs from an empty list.
    std::vector<uint16_t> flags = {};
    // In the extra object's state the rows tell three bits apart: 0x40 gives song 0xB1 even
    // alongside bit 7, 0x01 gives it too, but 0x81 falls through to the location's own song.
    uint8_t battle_result = 0, extra = 0x00, party = 1, warp_counter = 0;
    uint8_t cell_x = 0x10, cell_y = 0x10;
    uint16_t high_x = 0, high_y = 0;  // added to the pixel x and y past the cell's 8 bits
    uint8_t pixel = 8;                // the pixel within the cell on both axes
    uint8_t song = 0;
};

// Only sets flags, relying on the zero fill for the clear ones. Flag 0x8A is 138, so it is byte 17
// with mask 0x80 >> 2 = 0x20.
void set_flag(GuestMachine& m, uint16_t flag) {
    const uint16_t at = uint16_t(EVENT_FLAGS + flag / 8);
    m.write8(at, uint8_t(m.read8(at) | 0x80 >> (flag & 7)));
}

// Used for the machines under test and for the reference machine alike, so the memory comparison
// starts from equal states.
void prepare_song(GuestMachine& m, const SongCase& c) {
    fill_ram(m, 0x00);
    m.write8(GAME_SELECT, c.game), m.write8(MAP_GROUP, c.group), m.write8(MAP_NUMBER, c.number);
    for (uint16_t flag : c.flags) set_flag(m, flag);
    m.write8(BATTLE_RESULT, c.battle_result), m.write8(EXTRA_OBJECT_STATE, c.extra);
    m.write8(PARTY_COUNT, c.party), m.write8(WARP_COUNTER, c.warp_counter);
    // The sum is cut to 16 bits on purpose. Cell 0x60 with pixel 0x0F and 0xF000 added gives
    // 0xF60F, whose bits 4 to 11 are still 0x60.
    write16(m, PLAYER_X, uint16_t(c.cell_x * 16 + c.pixel + c.high_x));
    write16(m, PLAYER_Y, uint16_t(c.cell_y * 16 + c.pixel + c.high_y));
    // E starts at 0, a value no row expects, so a routine that never wrote its answer would fail.
    m.set_de(uint16_t(CALLER_SONG << 8 | 0x00));
}

class LocationSong : public testing::TestWithParam<SongCase> {};

TEST_P(LocationSong, AnswersInE) {
    const SongCase& c = GetParam();
    // This machine is prepared but never run; it serves as the picture of memory before the call.
    GuestMachine before(GuestPath::Interpreted);
    prepare_song(before, c);
    GuestCallOnBothPaths r = call_on_both_paths(0x78, 0x4001, [&](GuestMachine& m) { prepare_song(m, c); });
    // ASSERT ends the case here, because registers and memory are not worth judging once the paths
    // differ or the call did not return.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.e, c.song);
    EXPECT_EQ(r.translated_call.regs.d, CALLER_SONG) << "D is kept";
    // Nothing written: work RAM below the stack and high RAM as before.
    EXPECT_EQ(r.translated.read(0xC000, 0xDB00 - 0xC000), before.read(0xC000, 0xDB00 - 0xC000));
    // 0x7A bytes from 0xFF85 reach up to and including 0xFFFE, which leaves the interrupt enable
    // register at 0xFFFF out of the comparison.
    EXPECT_EQ(r.translated.read(0xFF85, 0x7A), before.read(0xFF85, 0x7A));
}

// Rows that set several conditions at once show which rule wins: silence over riding, a world area
// over the party size. With flag 0 set, the rows bound two world areas, both starting at column
// 0x22: one reaches cell (0x60, 0x42), the other (0x54, 0x55). Cell (0x58, 0x43) lies below the
// first and right of the second, hence outside. There a party of three gets 0xAB and a smaller one
// 0x27.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocationSong,
    testing::Values(
        SongCase{.name = "SecondGameSilencedEvenRiding", .game = 1, .flags = {0x76}, .extra = 0x01, .song = 0x02},
        SongCase{.name = "FirstGameIgnoresTheSilenceFlag", .game = 0, .group = 0, .flags = {0x76, 0x8A},
                 .battle_result = 1, .song = 0x2A},
        SongCase{.name = "SecondGameBattleWon", .game = 1, .flags = {0x8A}, .battle_result = 1, .song = 0xC6},
        SongCase{.name = "SecondGameBattleNotWon", .game = 1, .flags = {0x8A}, .battle_result = 2, .song = 0x20},
        SongCase{.name = "SecondGameBattleDone", .game = 1, .flags = {0x8A, 0x8B}, .battle_result = 1, .song = 0x20},
        SongCase{.name = "FirstGameBattleFlagsIgnored", .flags = {0x8A}, .battle_result = 1, .song = 0x20},
        SongCase{.name = "ExtraObjectToBePutDown", .extra = 0x40, .song = 0xB1},
        SongCase{.name = "ExtraObjectToBePutDownInGroup0D", .extra = 0xC0, .song = 0xB1},
        SongCase{.name = "RidingOnTheWorld", .group = 0, .extra = 0x01, .song = 0xB1},
        SongCase{.name = "RidingInGroup0DPlaysTheLocation", .extra = 0x81, .song = 0x20},
        SongCase{.name = "FirstGameWorld", .group = 0, .party = 3, .song = 0x2A},
        SongCase{.name = "SecondGameWorldUnopened", .game = 1, .group = 0, .cell_x = 0x30, .cell_y = 0x20,
                 .song = 0xA8},
        SongCase{.name = "SecondGameWorldAreaWinsOverParty", .game = 1, .group = 0, .flags = {0x00}, .party = 3,
                 .cell_x = 0x30, .cell_y = 0x20, .song = 0x2A},
        SongCase{.name = "AreaLeftBorder", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x22, .cell_y = 0x16,
                 .song = 0x2A},
        SongCase{.name = "AreaRightBorder", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x60, .cell_y = 0x42,
                 .song = 0x2A},
        SongCase{.name = "PastTheRightBorder", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x61, .cell_y = 0x20,
                 .song = 0x27},
        SongCase{.name = "SecondAreaCorner", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x54, .cell_y = 0x55,
                 .song = 0x2A},
        SongCase{.name = "PastTheSecondArea", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x55, .cell_y = 0x50,
                 .song = 0x27},
        SongCase{.name = "CellTakenIn8Bits", .game = 1, .group = 0, .flags = {0x00}, .party = 3, .cell_x = 0x30,
                 .cell_y = 0x20, .high_x = 0x1000, .song = 0x2A},
        // The cell is the pixel word's bits 4-11 on both axes: the last pixel of a
        // corner cell far past the 8 bits is still inside, the cells just past
        // a border by a high bit of the cell are not.
        SongCase{.name = "LastPixelOfTheFirstAreasCorner", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x60,
                 .cell_y = 0x42, .high_x = 0xF000, .high_y = 0xF000, .pixel = 0x0F, .song = 0x2A},
        SongCase{.name = "LastPixelOfTheSecondAreasCorner", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x22,
                 .cell_y = 0x55, .high_x = 0xF000, .high_y = 0xF000, .pixel = 0x0F, .song = 0x2A},
        SongCase{.name = "LastPixelOfTheSecondAreasRightColumn", .game = 1, .group = 0, .flags = {0x00},
                 .cell_x = 0x54, .cell_y = 0x50, .pixel = 0x0F, .song = 0x2A},
        SongCase{.name = "LastPixelOfACellAboveTheAreas", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x30,
                 .cell_y = 0x05, .pixel = 0x0F, .song = 0x27},
        SongCase{.name = "LeftOfBothAreas", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x20, .cell_y = 0x30,
                 .song = 0x27},
        SongCase{.name = "XBitSevenOutside", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0xA2, .cell_y = 0x20,
                 .song = 0x27},
        SongCase{.name = "XBitThreeOutside", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x68, .cell_y = 0x20,
                 .song = 0x27},
        SongCase{.name = "YBitSevenOutside", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x30, .cell_y = 0xA0,
                 .song = 0x27},
        SongCase{.name = "YBitThreeOutside", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x58, .cell_y = 0x48,
                 .song = 0x27},
        SongCase{.name = "YBitZeroOutside", .game = 1, .group = 0, .flags = {0x00}, .cell_x = 0x58, .cell_y = 0x43,
                 .song = 0x27},
        SongCase{.name = "SecondGameWorldFullParty", .game = 1, .group = 0, .flags = {0x00}, .party = 3,
                 .cell_x = 0x10, .song = 0xAB},
        SongCase{.name = "SecondGameWorldTwoMembers", .game = 1, .group = 0, .flags = {0x00}, .party = 2,
                 .cell_x = 0x10, .song = 0x27},
        SongCase{.name = "Group07", .group = 7, .song = 0xA8},
        SongCase{.name = "Group06Map1", .group = 6, .number = 1, .song = 0x20},
        SongCase{.name = "Group28Map2", .group = 0x28, .number = 2, .song = 0xE8},
        SongCase{.name = "Group28Map8", .group = 0x28, .number = 8, .song = 0xF1},
        SongCase{.name = "Group28Map5Count0", .group = 0x28, .number = 5, .song = 0xE5},
        SongCase{.name = "Group28Map5Count2", .group = 0x28, .number = 5, .warp_counter = 2, .song = 0xEB},
        SongCase{.name = "Group28Map5Count4", .group = 0x28, .number = 5, .warp_counter = 4, .song = 0xF1},
        SongCase{.name = "Group28Map6NotCounted", .group = 0x28, .number = 6, .warp_counter = 4, .song = 0xEE},
        SongCase{.name = "Group2DMap7", .group = 0x2D, .number = 7, .song = 0xF1},
        SongCase{.name = "Group31", .group = 0x31, .song = 0x9A},
        SongCase{.name = "Group34TwoMembers", .group = 0x34, .party = 2, .song = 0x27},
        SongCase{.name = "Group34ThreeMembers", .group = 0x34, .party = 3, .song = 0xAB},
        SongCase{.name = "Group35TakesGroup08sRow", .group = 0x35, .number = 2, .song = 0x09},
        SongCase{.name = "TownMap2", .group = 1, .number = 2, .song = 0x0D}),
    [](const testing::TestParamInfo<SongCase>& info) { return std::string(info.param.name); });

}  // namespace
