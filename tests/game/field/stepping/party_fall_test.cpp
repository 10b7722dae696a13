// The party's condition after a step (01:5FD3 with 01:607C and 01:60C4) on
// both paths: the members whose hit points reached 0 fall and are named in
// text_args in party order, the message by the number who fell, the party's
// size and the game, and the wipe-out's song, restart flag and cancelled map
// change.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// Runs guest ROM routines through call_on_both_paths and checks the memory and registers they
// leave. Each fall case goes through party_field, which fills RAM and then lays a small party and
// marker values over it. The expected statuses are worked out in the test body, while the names,
// message, song and flag come from the case. Once the two paths are known to agree, the translated
// machine alone is examined. Plain tests read the ROM bytes and message texts behind these
// expectations, and a second parameterised suite enters the two subroutines directly for one party
// position.
constexpr uint16_t TEXT_ARGS = 0xC200, MAP_SPECIAL_FLAG = 0xCB92, MAP_CHANGE_PENDING = 0xC927, DOOR_STEP = 0xCB99;
constexpr uint16_t RECORD_SIZE = 42;
// HP and STATUS are offsets inside a member's record, FALLEN and AILMENT are bits of the status
// byte, and NO_REQUEST is what the music request holds while no song is asked for.
constexpr uint8_t HP = 0x0C, STATUS = 0x20, FALLEN = 0x80, AILMENT = 0x40, NO_REQUEST = 0xFF;
constexpr uint8_t FIRST_GAME_SONG = 0x0B, SECOND_GAME_SONG = 0xA8;

// Records lie 42 bytes apart and are indexed by member, not by place in the party: member 2 starts
// at PARTY_RECORDS + 84.
uint16_t record(uint8_t member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }
// Four of the eight bytes depend on the member, so a name copied from the wrong record cannot
// compare equal. Member 1 gives 0B 25 31 01 02 03 04 06.
std::vector<uint8_t> name_of(uint8_t member) {
    return {uint8_t(0x0A + member), uint8_t(0x24 + member), uint8_t(0x30 + member), 0x01, 0x02, 0x03, 0x04,
            uint8_t(0x05 + member)};
}
// A text slot is the eight name bytes closed by 0xF0, nine bytes in all, which is why the slots
// are read at a stride of 9.
std::vector<uint8_t> slot_of(uint8_t member) {
    std::vector<uint8_t> slot = name_of(member);
    slot.push_back(0xF0);
    return slot;
}

struct Member {
    uint8_t hp = 20, status = 0;
};

// The defaults describe three standing members in the first game, with no message and no song, so
// a case lists just what differs. Designated initialisers must follow the declaration order, so a
// moved field breaks the cases below.
struct FallCase {
    const char* name;
    uint8_t game = 0, count = 3;
    // Maps a party position to a member number, whereas members below is indexed by the member
    // number itself. With order {2, 0, 1}, the first position reads members[2].
    std::array<uint8_t, 3> order{0, 1, 2};
    std::array<Member, 3> members{};
    uint8_t special_flag = 0;
    std::vector<uint8_t> named{};  // members in text_args slots 0, 1, 2
    uint16_t message = 0;          // 0: no message
    uint8_t song = NO_REQUEST;
    // The flag expected after the call. It also tells the test whether the map change should have
    // been cancelled, so it must be 1 for a wipe-out and for a fall with the flag already set.
    uint8_t special_after = 0;
};

void party_field(GuestMachine& m, const FallCase& c) {
    // The fill has to come first, since everything after it overwrites parts of it. Nothing below
    // writes text_args, and the tests expect slots that received no name to read 0xFF.
    fill_ram(m);
    sane_field(m, c.game, 1, 1);
    m.write8(PARTY_COUNT, c.count);
    m.write(PARTY_ORDER, c.order);
    // All three records are written even when the count is smaller, so that a member with no hit
    // points can stand just past the party and be seen to stay untouched.
    for (uint8_t i = 0; i < 3; ++i) {
        m.write(record(i), name_of(i));
        m.write8(uint16_t(record(i) + HP), c.members[i].hp);
        m.write8(uint16_t(record(i) + STATUS), c.members[i].status);
    }
    m.write8(MAP_SPECIAL_FLAG, c.special_flag);
    m.write8(MUSIC_REQUEST, NO_REQUEST);
    // Bit 0 is clear and bits 1, 6 and 7 are set, so the result shows both the bit that a message
    // adds and the bits that a cancelled map change removes.
    m.write8(FIELD_STATUS, 0xC2);
    // Nonzero markers: a message must reset both bytes to 0, and a step without one must leave
    // them as they are.
    m.write8(FIELD_MSG_STATE, 0x33), m.write8(FIELD_MSG_SUBSTATE, 0x44);
    put16(m, FIELD_MSG, 0x1234);
    // All three start nonzero because cancelling is expected to clear them; a start at 0 would
    // hide a missing write.
    m.write8(MAP_CHANGE_PENDING, 1), m.write8(DOOR_STEP, 1), m.write8(ARRIVAL_KIND, 2);
}

// GoogleTest runs the parameterised cases as Cases/PartyFall, apart from the plain TESTs further
// down that use the same suite name and have no parameter.
class PartyFall : public testing::TestWithParam<FallCase> {};

TEST_P(PartyFall, AfterAStep) {
    const FallCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5FD3, [&](GuestMachine& m) { party_field(m, c); });
    // An empty difference means both paths ended alike, so checking the translated machine below
    // covers the interpreted one too. A mismatch stops the test here.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (uint8_t i = 0; i < 3; ++i) {
        const Member& before = c.members[i];
        bool in_party = false;
        // Looks just at the positions below count. With count 2 and order {0, 1, 2}, member 2 is
        // outside the party; with count 0 the loop never runs and nobody can fall.
        for (uint8_t p = 0; p < c.count; ++p) in_party |= c.order[p] == i;
        const bool falls = in_party && before.hp == 0 && !(before.status & FALLEN);
        // A fall sets bit 7, clears bit 6 and keeps the rest: 0x45 becomes 0xC5 and then 0x85.
        // Members who do not fall must keep their status byte exactly.
        EXPECT_EQ(m.read8(uint16_t(record(i) + STATUS)),
                  falls ? uint8_t((before.status | FALLEN) & ~AILMENT) : before.status)
            << "member " << int(i);
        EXPECT_EQ(m.read8(uint16_t(record(i) + HP)), before.hp) << "member " << int(i);
    }
    // Slot k starts at 0xC200 + 9k, so a second name is at 0xC209 and a third at 0xC212. The index
    // k follows the party order given by the case, not the member number.
    for (size_t k = 0; k < c.named.size(); ++k) {
        EXPECT_EQ(m.read(uint16_t(TEXT_ARGS + 9 * k), 9), slot_of(c.named[k])) << "slot " << k;
    }
    // Catches a name too many. With no names this is slot 0 itself; with three it is 0xC21B.
    EXPECT_EQ(m.read8(uint16_t(TEXT_ARGS + 9 * c.named.size())), 0xFF) << "the slot after the names";
    EXPECT_EQ(m.read8(MUSIC_REQUEST), c.song);
    EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), c.special_after);
    // Without a new fall the markers from party_field must survive. NobodyFallsFlagNotLookedAt
    // shows that a flag already set does not cancel the map change on this path.
    if (!c.message) {
        EXPECT_EQ(get16(m, FIELD_MSG), 0x1234);
        EXPECT_EQ(m.read8(FIELD_STATUS), 0xC2);
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0x33);
        EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0x44);
        EXPECT_EQ(m.read8(MAP_CHANGE_PENDING), 1);
        return;
    }
    EXPECT_EQ(get16(m, FIELD_MSG), c.message);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
    EXPECT_EQ(m.read8(FIELD_MSG_SUBSTATE), 0);
    // Holds for a wipe-out and equally for a single fall with the flag set beforehand, as in
    // EarlierRestartFlagCancelsMapChange.
    const bool cancelled = c.special_after != 0;
    // A message sets bit 0, giving 0xC2 | 0x01 = 0xC3. Cancelling also drops bits 6 and 7, which
    // leaves 0x03.
    EXPECT_EQ(m.read8(FIELD_STATUS), cancelled ? 0x03 : 0xC3);
    EXPECT_EQ(m.read8(MAP_CHANGE_PENDING), cancelled ? 0 : 1);
    EXPECT_EQ(m.read8(DOOR_STEP), cancelled ? 0 : 1);
    EXPECT_EQ(m.read8(ARRIVAL_KIND), cancelled ? 0 : 2);
}

// The values are hit points, then status. FALLEN_BEFORE also has 0 hit points, so it is bit 7
// alone that keeps such a member from falling and being named a second time.
constexpr Member DOWN{0, 0}, DOWN_AILING{0, AILMENT | 0x05}, FALLEN_BEFORE{0, FALLEN}, STANDS{20, 0};

// Messages count those who fall in this step, not all who are down: LastOfThreeFirstGame expects
// the message for one. For a wipe-out the game matters too: two falling together give 0x1134 in
// the first game and 0x1102 in the second, while two of three give 0x1101.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyFall,
    testing::Values(FallCase{.name = "NobodyFalls"},
                    FallCase{.name = "NobodyFallsFlagNotLookedAt", .special_flag = 1, .special_after = 1},
                    FallCase{
                        .name = "OneOfThreeFalls", .members = {STANDS, DOWN, STANDS}, .named = {1}, .message = 0x1100},
                    FallCase{.name = "FallingClearsBit6KeepsTheRest",
                             .members = {DOWN_AILING, STANDS, STANDS},
                             .named = {0},
                             .message = 0x1100},
                    FallCase{.name = "TwoOfThreeFallNamedInPartyOrder",
                             .order = {2, 0, 1},
                             .members = {DOWN, STANDS, DOWN},
                             .named = {2, 0},
                             .message = 0x1101},
                    FallCase{.name = "AlreadyFallenNotNamedAgain",
                             .members = {FALLEN_BEFORE, DOWN, STANDS},
                             .named = {1},
                             .message = 0x1100},
                    FallCase{.name = "AlreadyFallenAloneNothingHappens", .members = {FALLEN_BEFORE, STANDS, STANDS}},
                    FallCase{.name = "EarlierRestartFlagCancelsMapChange",
                             .members = {STANDS, DOWN, STANDS},
                             .special_flag = 1,
                             .named = {1},
                             .message = 0x1100,
                             .special_after = 1},
                    FallCase{.name = "PastThePartyNotTested", .count = 2, .members = {STANDS, STANDS, DOWN}},
                    FallCase{.name = "PartyCountZero", .count = 0, .members = {DOWN, DOWN, DOWN}},
                    // wipe-outs
                    FallCase{.name = "OneMemberFirstGame",
                             .count = 1,
                             .members = {DOWN, STANDS, STANDS},
                             .named = {0},
                             .message = 0x1100,
                             .song = FIRST_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "OneMemberSecondGame",
                             .game = 1,
                             .count = 1,
                             .members = {DOWN, STANDS, STANDS},
                             .named = {0},
                             .message = 0x1100,
                             .song = SECOND_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "LastOfTwoSecondGame",
                             .game = 1,
                             .count = 2,
                             .members = {FALLEN_BEFORE, DOWN, STANDS},
                             .named = {1},
                             .message = 0x1134,
                             .song = SECOND_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "LastOfTwoFirstGame",
                             .count = 2,
                             .members = {DOWN, FALLEN_BEFORE, STANDS},
                             .named = {0},
                             .message = 0x1100,
                             .song = FIRST_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "TwoOfTwoSecondGame",
                             .game = 1,
                             .count = 2,
                             .order = {1, 0, 2},
                             .members = {DOWN, DOWN, STANDS},
                             .named = {1, 0},
                             .message = 0x1102,
                             .song = SECOND_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "TwoOfTwoFirstGame",
                             .count = 2,
                             .members = {DOWN, DOWN, STANDS},
                             .named = {0, 1},
                             .message = 0x1134,
                             .song = FIRST_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "ThreeOfThreeSecondGame",
                             .game = 1,
                             .members = {DOWN, DOWN, DOWN},
                             .named = {0, 1, 2},
                             .message = 0x1103,
                             .song = SECOND_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "ThreeOfThreeFirstGame",
                             .order = {1, 2, 0},
                             .members = {DOWN, DOWN, DOWN},
                             .named = {1, 2, 0},
                             .message = 0x1102,
                             .song = FIRST_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "LastOfThreeFirstGame",
                             .members = {FALLEN_BEFORE, DOWN, FALLEN_BEFORE},
                             .named = {1},
                             .message = 0x1100,
                             .song = FIRST_GAME_SONG,
                             .special_after = 1},
                    FallCase{.name = "LastTwoOfThreeSecondGame",
                             .game = 1,
                             .members = {DOWN, FALLEN_BEFORE, DOWN},
                             .named = {0, 2},
                             .message = 0x1102,
                             .song = SECOND_GAME_SONG,
                             .special_after = 1}),
    [](const testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

// The byte tables behind the choice, as the image holds them.
TEST(PartyFall, WipeOutTables) {
    EXPECT_EQ(rom_byte(0x01, 0x606F), FIRST_GAME_SONG);
    EXPECT_EQ(rom_byte(0x01, 0x6070), SECOND_GAME_SONG);
    // These eleven bytes follow the two song bytes directly and run from 0x6071 to 0x607B, ending
    // just before the fall test's entry at 0x607C.
    const std::vector<uint8_t> rest{0x75, 0x60, 0x76, 0x60, 0x00, 0x34, 0x02, 0x03, 0x00, 0x01, 0x03};
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(rom_byte(0x01, uint16_t(0x6071 + i)), rest[i]) << i;
}

// The messages of the falls: two lines ending without a wait, naming the
// slots that their situations fill.
TEST(PartyFall, MessagesNameTheirSlots) {
    // Each index is the low byte of a message value expected by the cases above. The slots are
    // byte offsets into text_args, so 0x00, 0x09 and 0x12 are the first, second and third name.
    const struct {
        uint8_t index;
        std::vector<uint8_t> slots;
    } messages[] = {
        {0x00, {0x00}}, {0x01, {0x00, 0x09}}, {0x02, {0x00, 0x09}}, {0x03, {0x00, 0x09, 0x12}}, {0x34, {0x00}}};
    for (const auto& message : messages) {
        SCOPED_TRACE(int(message.index));
        // Two lookups: the word at 0x4051 gives the start of a pointer table, and the word at 2 *
        // index in it gives the text's address. Index 0x34 reads 0x68 bytes into the table.
        uint16_t at = rom_word(0x25, uint16_t(rom_word(0x25, 0x404F + 2) + 2 * message.index));
        int lines = 1;
        std::vector<uint8_t> slots;
        // b starts at 0 so that the loop is entered, and the limit 0x8000 keeps a text without an
        // end mark from running past the ROM window.
        for (uint8_t b = 0; b != 0xF0 && at < 0x8000; ++at) {
            b = rom_byte(0x25, at);
            if (b == 0xF1) ++lines;
            // The byte after 0xF9 is its argument. Stepping over it here keeps it from being read
            // as a control byte in the next round.
            if (b == 0xF9) slots.push_back(rom_byte(0x25, ++at));
            EXPECT_NE(b, 0xF7) << "no button wait";
        }
        // The loop increments at once more after the last byte, hence the - 1. This tells a text
        // that really ended from one cut off by the address limit.
        EXPECT_EQ(rom_byte(0x25, uint16_t(at - 1)), 0xF0);
        EXPECT_EQ(lines, 2);
        EXPECT_EQ(slots, message.slots);
    }
}

struct PositionCase {
    const char* name;
    uint8_t routine_low;  // 0x7C: the fall test, 0xC4: the fallen count
    // status and hp are given to the member at this position; the rest of the party keeps the
    // defaults.
    uint8_t position, count, status, hp;
    // Register C enters as 1, so a c_after of 2 means that the member fell or was counted, and 1
    // means that he was not.
    uint8_t c_after, status_after;
};

class OnePosition : public testing::TestWithParam<PositionCase> {};

TEST_P(OnePosition, RegistersKept) {
    const PositionCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, uint16_t(0x6000 + c.routine_low), [&](GuestMachine& m) {
        // The reversed order makes position p hold member 2 - p, so at positions 0 and 2 a routine
        // that took the position for the member number would reach the wrong record.
        FallCase party{.name = c.name, .count = c.count, .order = {2, 1, 0}};
        party_field(m, party);
        // Must follow party_field, which writes default values into the same record.
        m.write8(uint16_t(record(uint8_t(2 - c.position)) + STATUS), c.status);
        m.write8(uint16_t(record(uint8_t(2 - c.position)) + HP), c.hp);
        // B carries the position and C the running count: position 2 gives 0x0201. DE points at
        // the same position's byte in the party order.
        m.set_bc(uint16_t(c.position << 8 | 1));
        m.set_de(uint16_t(PARTY_ORDER + c.position));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.b, c.position);
    EXPECT_EQ(regs.c, c.c_after);
    EXPECT_EQ(regs.de(), PARTY_ORDER + c.position);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(uint16_t(record(uint8_t(2 - c.position)) + STATUS)), c.status_after);
    // The name goes to the slot numbered by C on entry. C was 1, so slot 1 at 0xC209 is filled, C
    // moves on to 2 and slot 0 stays as it was.
    if (c.routine_low == 0x7C && c.c_after == 2) {
        EXPECT_EQ(m.read(uint16_t(TEXT_ARGS + 9), 9), slot_of(uint8_t(2 - c.position)));
        EXPECT_EQ(m.read8(TEXT_ARGS), 0xFF) << "slot 0 untouched";
    }
    // Positions count from 0, so position 1 in a party of one is already past its end.
    if (c.routine_low == 0x7C && c.position >= c.count) {
        EXPECT_EQ(regs.a, 0) << "past the party";
    }
}

// The count goes by status bit 7 and not by hit points: CountFallen has 5 hit points and is
// counted, while CountStanding has status 0x7F with none and is not.
INSTANTIATE_TEST_SUITE_P(Cases, OnePosition,
                         testing::Values(PositionCase{"FallTestFallsIntoSlotC", 0x7C, 1, 3, 0x41, 0, 2, 0x81},
                                         PositionCase{"FallTestStanding", 0x7C, 1, 3, 0x41, 1, 1, 0x41},
                                         PositionCase{"FallTestFallenBefore", 0x7C, 2, 3, 0x80, 0, 1, 0x80},
                                         PositionCase{"FallTestLastPosition", 0x7C, 2, 3, 0x00, 0, 2, 0x80},
                                         PositionCase{"FallTestPastTheParty", 0x7C, 2, 2, 0x00, 0, 1, 0x00},
                                         PositionCase{"FallTestAtPartyCount", 0x7C, 1, 1, 0x00, 0, 1, 0x00},
                                         PositionCase{"CountFallen", 0xC4, 0, 3, 0x80, 5, 2, 0x80},
                                         PositionCase{"CountStanding", 0xC4, 0, 3, 0x7F, 0, 1, 0x7F},
                                         PositionCase{"CountLastPosition", 0xC4, 2, 3, 0x80, 0, 2, 0x80},
                                         PositionCase{"CountPastTheParty", 0xC4, 2, 2, 0x80, 0, 1, 0x80}),
                         [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

}  // namespace
