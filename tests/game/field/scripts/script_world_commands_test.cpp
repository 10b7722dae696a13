// The map-bit, field-entry, item-use, display, party and party-service
// commands of the event scripts on both paths, each run from a script of the
// test's own (script_words.h): the command's case, then a tail that writes 1
// to $C100 when the script went on after the command and 2 when the command
// jumped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// WORK holds the outcome byte. The case scripts also use WORK + 1 for a decrement and a trace
// mark, WORK + 3 for a saved copy of the marks, and WORK + 8 to WORK + 13 for the copied bytes, so
// a new scratch byte must stay clear of these.
constexpr uint16_t WORK = 0xC100;
constexpr uint16_t MAP_BITS = 0xD293, MAP_SPECIAL_FLAG = 0xCB92, STEPS_ON_MAP = 0xCAF3, ENCOUNTER_COUNTER = 0xC9D8;
// The trail takes 33 records of 5 bytes, 165 in all, from $C932 to $C9D6. TRAIL_INDEX at $C9D7
// follows directly, so a fill of the trail that is one byte too long would overwrite the index.
constexpr uint16_t FOLLOWER_TRAIL = 0xC932, PLAYER_POS_SAVED = 0xFF99;
constexpr uint16_t RESTORE_LIGHT_SKIP = 0xCB8C, MAP_ENTRY_FLAG = 0xC8EF, ITEM_TARGET = 0xCB9C;
// The item cases in case_words spell $CB13 and $C21B out as numbers, so a change to
// COLLECTED_MARKS or MARK_NAME has to be made there too.
constexpr uint16_t COLLECTED_MARKS = 0xCB13, MARK_NAME = 0xC21B, MAP_OVERLAY = 0xCB27, MAP_OVERLAY_X = 0xCB29;
// NAME_BUFFER and NUMBER_TEXT also appear as plain numbers, $C0C8 and $C22A, in service case 5.
constexpr uint16_t NAME_BUFFER = 0xC0C8, TEXT_CANVAS = 0xC80A, TEXT_ARGS = 0xC200, NUMBER_TEXT = 0xC22A;
constexpr uint16_t GOLD = 0xCA88;
// ITEM_STORE is indexed by item number: the count of item $5A is read at ITEM_STORE + $5A, that is
// $CAE7.
constexpr uint16_t EQUIP_TEST_RESULT = 0xD282, ITEM_STORE = 0xCA8D, ITEM_STACKS = 0xCAF5, MEMBER_INDEX = 0xC9DF;
// Neither value is 0, because run() clears the memory first: an outcome of 0 then means that the
// script reached neither tail.
constexpr uint8_t WENT_ON = 1, JUMPED = 2;
// Offsets within a 42-byte party record: ten item slots at $15 to $1E, one byte at $1F, the status
// byte at $20. The slots are thus directly followed by bytes that are no items, which the tests of
// full lists rely on.
constexpr int RECORD = 42, ITEMS = 0x15, STATUS = 0x20, TRAIL_RECORDS = 33;

// n is a record number, not a position in the party. record(3) lies just past the three records in
// use, and PartyItemTest writes there on purpose.
uint16_t record(int n) { return uint16_t(PARTY_RECORDS + RECORD * n); }
uint16_t slots(int n) { return uint16_t(record(n) + ITEMS); }
uint16_t status(int n) { return uint16_t(record(n) + STATUS); }

// Placeholders in a case's words: the tail that writes WENT_ON or JUMPED,
// and AT + k, the address of the case's word k.
constexpr uint16_t WENT = 0xFA11, TAKEN = 0xFA22, AT = 0xFA30;
// These numbers only keep the selectors of the groups apart as keys of the case table. They never
// reach the script, so they need only differ from each other.
constexpr uint8_t MAP_BIT_CASES = 20, ITEM_CASES = 21, DISPLAY_CASES = 22, PARTY_CASES = 23, SERVICE_CASES = 24;

// The words of case `selector` of a group of cases, without the tail.
std::vector<uint16_t> case_words(uint8_t cases, uint8_t selector) {
    using Words = std::vector<uint16_t>;
    // Built once, at the first call. Each entry is a command word followed by its operands. Of two
    // entries with the same key the map would keep just one, without a warning, so a new case
    // needs a selector that its group doesn't use yet.
    static const std::map<std::pair<int, int>, Words> kCases = {
        {{MAP_BIT_CASES, 1}, {cmd(0x65), 5, TAKEN}},
        {{MAP_BIT_CASES, 2}, {cmd(0x64), 5, TAKEN}},
        {{MAP_BIT_CASES, 3}, {cmd(0x67), 5, cmd(0x64), 5, WENT, cmd(0x65), 5, TAKEN}},
        {{MAP_BIT_CASES, 4}, {cmd(0x67), 0x0100}},
        {{MAP_BIT_CASES, 5}, {cmd(0x67), 0x0027}},
        {{MAP_BIT_CASES, 6}, {cmd(0x66), 0x003F}},
        {{MAP_BIT_CASES, 7},
         {cmd(0x54), AT + 4, cmd(0x0C), WENT, cmd(0x54), TAKEN, cmd(0x0A), WORK + 1, 0x54, cmd(0x0C), TAKEN}},
        {{MAP_BIT_CASES, 8}, {cmd(0x55), TAKEN}},
        {{MAP_BIT_CASES, 9}, {cmd(0x5F), TAKEN}},
        {{MAP_BIT_CASES, 10}, {cmd(0x5B), WORK + 1}},
        {{MAP_BIT_CASES, 11}, {cmd(0x67), 0x00C7}},
        {{ITEM_CASES, 1}, {cmd(0x40), TAKEN}},
        {{ITEM_CASES, 2}, {cmd(0x41), TAKEN}},
        {{ITEM_CASES, 3}, {cmd(0x42), TAKEN}},
        {{ITEM_CASES, 4}, {cmd(0x45), TAKEN}},
        {{ITEM_CASES, 5}, {cmd(0x46), 2, cmd(0x73), 0xCB13, WORK + 3, 1, cmd(0x0A), 0xC21B, 0xEE, cmd(0x46), 2}},
        {{ITEM_CASES, 6}, {cmd(0x46), 8}},
        {{ITEM_CASES, 7}, {cmd(0x46), 7}},
        {{DISPLAY_CASES, 1}, {cmd(0x38), 0, 7}},
        {{DISPLAY_CASES, 2}, {cmd(0x38), 1, 0}},
        {{DISPLAY_CASES, 3}, {cmd(0x3B), 1}},
        {{DISPLAY_CASES, 4}, {cmd(0x3B), 0x0105}},
        {{DISPLAY_CASES, 5}, {cmd(0x3C), 1, 0x1280}},
        {{DISPLAY_CASES, 6}, {cmd(0x43)}},
        {{DISPLAY_CASES, 7}, {cmd(0x44)}},
        {{PARTY_CASES, 1}, {cmd(0x4B)}},
        {{PARTY_CASES, 2}, {cmd(0x4F)}},
        {{PARTY_CASES, 3}, {cmd(0x51)}},
        {{PARTY_CASES, 4}, {cmd(0x56)}},
        {{PARTY_CASES, 5}, {cmd(0x59)}},
        {{PARTY_CASES, 6}, {cmd(0x5A), TAKEN}},
        {{PARTY_CASES, 7}, {cmd(0x5C), 2, TAKEN}},
        {{PARTY_CASES, 8}, {cmd(0x5D), TAKEN}},
        {{PARTY_CASES, 9}, {cmd(0x5E), TAKEN}},
        {{PARTY_CASES, 10}, {cmd(0x60)}},
        {{SERVICE_CASES, 1}, {cmd(0x6F), 2}},
        {{SERVICE_CASES, 2}, {cmd(0x6F), 0x0100}},
        {{SERVICE_CASES, 3}, {cmd(0x70), TAKEN}},
        {{SERVICE_CASES, 4}, {cmd(0x71), TAKEN}},
        {{SERVICE_CASES, 5}, {cmd(0x73), 0xC0C8, 0xC22A, 9, cmd(0x72)}},
        {{SERVICE_CASES, 6}, {cmd(0x73), WORK + 8, WORK + 9, 1}},
        {{SERVICE_CASES, 7}, {cmd(0x73), WORK + 8, WORK + 9, 0}},
        {{SERVICE_CASES, 8}, {cmd(0x73), WORK + 8, WORK + 9, 4}},
        {{SERVICE_CASES, 9}, {cmd(0x74)}},
        {{SERVICE_CASES, 10}, {cmd(0x75)}},
        {{SERVICE_CASES, 11}, {cmd(0x63), 500, 4}},
        {{SERVICE_CASES, 12}, {cmd(0x63), 500, 0x0100}},
    };
    // at() throws for a pair that isn't in the table, so a wrong selector fails the test instead
    // of running an empty script.
    return kCases.at({cases, selector});
}

// The case's words and the tail, the placeholders resolved.
std::vector<uint16_t> case_script(uint8_t cases, uint8_t selector) {
    // A copy, so that resolving the placeholders leaves the static table as it was for the next
    // run.
    std::vector<uint16_t> words = case_words(cases, selector);
    // The tail follows the case's last word, two bytes to a word, and its first half is four
    // words, or 8 bytes. With the three words of map-bit case 1, went is $7E00 + 6 = $7E06 and
    // taken is $7E0E.
    const uint16_t went = uint16_t(OWN_SCRIPT_AT + 2 * words.size()), taken = uint16_t(went + 8);
    // Every word is compared, operands included, so no case may use $FA11, $FA22 or $FA30 to $FA3F
    // as a plain value. The replacements are addresses from $7E00 on, which match none of the
    // later tests in the loop.
    for (uint16_t& w : words) {
        if (w == WENT) w = went;
        if (w == TAKEN) w = taken;
        // AT + 4 becomes $7E08, the address of the case's fifth word. Only the first sixteen words
        // can be named this way.
        if (w >= AT && w < AT + 16) w = uint16_t(OWN_SCRIPT_AT + 2 * (w - AT));
    }
    // Both halves end with END, so the half for WENT_ON can't run on into the one for JUMPED. If
    // the order or length of the first half changes, the 8 in taken must change with it.
    words.insert(words.end(), {cmd(0x0A), WORK, WENT_ON, END, cmd(0x0A), WORK, JUMPED, END});
    return words;
}

// Case `selector` of a group of cases, on a quiet field of the first game.
GuestCallOnBothPaths run(uint8_t cases, uint8_t selector, const std::function<void(GuestMachine&)>& more = {}) {
    // The script starts and is expected to end within this one call, with no runner frames after
    // it, so a case may only hold commands that don't wait.
    return call_on_both_paths(INTERPRETER, START, [&](GuestMachine& m) {
        // The memory is cleared before the field and the script are set up, since clearing it
        // afterwards would wipe the script's group and index.
        fill_ram(m, 0x00);
        sane_field(m, 0, 1, 1);
        load_script(m, case_script(cases, selector));
        // The case's own preparation comes last, so it can override anything the field setup
        // wrote.
        if (more) more(m);
    });
}

// The case ran to its end word on both paths: the outcome byte.
uint8_t outcome(GuestCallOnBothPaths& r) {
    // EXPECT rather than ASSERT: the function returns a value, and the caller's checks still run
    // after a failure, which shows more of what went wrong.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x00) << "the script ended";
    return r.translated.read8(WORK);
}

void write_items(GuestMachine& m, int member, std::vector<uint8_t> items) {
    // Shorter lists are filled up with 0, the empty slot, and longer ones are cut at ten, so a
    // write never reaches the byte after the list.
    items.resize(10, 0x00);
    m.write(slots(member), items);
}

// A fully equipped caster with an ailment: none of the bytes from
// spells_known to the battle defence is 0, so a scan of a full list that
// went past the tenth slot would read them all, up to `battle_defence`.
void past_a_full_list(GuestMachine& m, int member, uint8_t battle_defence) {
    // Seven bytes from offset $1F to $25, the last being the battle defence. The second one lands
    // on the status byte and sets it to $40, so a test that needs another status has to write it
    // after this call.
    m.write(uint16_t(record(member) + 0x1F), std::vector<uint8_t>{3, 0x40, 0x01, 0x08, 0x0F, 0x44, battle_defence});
}

void party(GuestMachine& m, std::vector<uint8_t> order) {
    // The order holds record numbers: {1, 0} puts record 1 at position 0. Records that aren't
    // listed keep their contents but stand outside the party.
    m.write8(PARTY_COUNT, uint8_t(order.size()));
    m.write(PARTY_ORDER, order);
}

// ---- Map bits -------------------------------------------------------------

struct MapBit {
    const char* name;
    uint8_t selector;
    // Bits count from the top of each byte: bit n lies in byte n / 8 under the mask $80 >> (n %
    // 8). Bit 5 is therefore $04 in the first byte.
    uint8_t before[4];
    uint8_t after[4];
    uint8_t outcome;
};

class MapBitCommand : public testing::TestWithParam<MapBit> {};

// One body serves the tests, which jump, and the commands that set or clear, which go on. Case 3
// joins them: it sets bit 5, would leave for WENT if the test for a clear bit jumped, and reaches
// TAKEN only when the test for a set bit jumps.
TEST_P(MapBitCommand, TestsClearsOrSetsItsBit) {
    const MapBit& c = GetParam();
    GuestCallOnBothPaths r = run(MAP_BIT_CASES, c.selector, [&](GuestMachine& m) { m.write(MAP_BITS, c.before); });
    EXPECT_EQ(outcome(r), c.outcome);
    // All four bytes are compared, so a command that touched a neighbouring byte or bit would fail
    // as well.
    EXPECT_EQ(r.translated.read(MAP_BITS, 4), std::vector<uint8_t>(c.after, c.after + 4));
}

// Only the low five bits of the operand count. $27 and $C7 both come down to 7, mask $01 of the
// first byte; $3F comes down to 31, mask $01 of the last; $0100 comes down to 0, mask $80 of the
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapBitCommand,
    testing::Values(MapBit{"SetBit5Jumps", 1, {0x04, 0, 0, 0}, {0x04, 0, 0, 0}, JUMPED},
                    MapBit{"SetOnClearBit5GoesOn", 1, {0xFB, 0xFF, 0xFF, 0xFF}, {0xFB, 0xFF, 0xFF, 0xFF}, WENT_ON},
                    MapBit{"ClearOnClearBit5Jumps", 2, {0xFB, 0, 0, 0}, {0xFB, 0, 0, 0}, JUMPED},
                    MapBit{"ClearOnSetBit5GoesOn", 2, {0x04, 0, 0, 0}, {0x04, 0, 0, 0}, WENT_ON},
                    MapBit{"SetThenTested", 3, {0, 0, 0, 0}, {0x04, 0, 0, 0}, JUMPED},
                    MapBit{"HighByteIgnored", 4, {0, 0, 0, 0}, {0x80, 0, 0, 0}, WENT_ON},
                    MapBit{"Bit0020IsBit7OfTheFirstByte", 5, {0, 0, 0, 0}, {0x01, 0, 0, 0}, WENT_ON},
                    MapBit{"LowByteBits5To7Ignored", 11, {0, 0, 0, 0}, {0x01, 0, 0, 0}, WENT_ON},
                    MapBit{"Bit003FIsBit0OfTheLastByte", 6, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFE},
                           WENT_ON}),
    [](const testing::TestParamInfo<MapBit>& info) { return std::string(info.param.name); });

// ---- Field-entry tests ----------------------------------------------------

void player_at(GuestMachine& m, uint16_t x, uint16_t y, uint8_t facing) {
    // Positions are 16-bit words and the facing is one byte. The trail tests expect these same
    // three values, in this order, in the records.
    write16(m, PLAYER_X, x), write16(m, PLAYER_Y, y);
    m.write8(PLAYER_FACING, facing);
}

void expect_trail_on(GuestMachine& m, uint16_t x, uint16_t y, uint8_t facing) {
    // A record is x at +0, y at +2 and the facing at +4. Record 32, the last, starts at $C932 +
    // 160 = $C9D2.
    for (int i = 0; i < TRAIL_RECORDS; ++i) {
        const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * i);
        EXPECT_EQ(read16(m, at), x) << i;
        EXPECT_EQ(read16(m, uint16_t(at + 2)), y) << i;
        EXPECT_EQ(m.read8(uint16_t(at + 4)), facing) << i;
    }
    EXPECT_EQ(m.read8(TRAIL_INDEX), 0);
}

// The script runs command $54 twice. The first is expected to jump to word 4, the second $54, and
// to clear the flag. The second then finds the flag at 0, goes on, leaves $54 in WORK + 1 and
// joins the tail for JUMPED.
TEST(FieldEntryCommands, RestartedAfterDefeatJumpsOnceWithTheFollowersOnThePlayer) {
    GuestCallOnBothPaths r = run(MAP_BIT_CASES, 7, [](GuestMachine& m) {
        m.write8(MAP_SPECIAL_FLAG, 1), write16(m, STEPS_ON_MAP, 0x1234), m.write8(ENCOUNTER_COUNTER, 9);
        // The trail is filled with $EE and the index set to 7, so that records or an index left
        // unwritten show up.
        m.fill(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS, 0xEE), m.write8(TRAIL_INDEX, 7);
        player_at(m, 0x0123, 0x0456, 3);
    });
    EXPECT_EQ(outcome(r), JUMPED);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WORK + 1), 0x54) << "the second test went on";
    EXPECT_EQ(m.read8(MAP_SPECIAL_FLAG), 0);
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
    EXPECT_EQ(m.read8(ENCOUNTER_COUNTER), 0);
    expect_trail_on(m, 0x0123, 0x0456, 3);
}

// With the flag at 0 the first $54 goes on to the jump to WENT. The step count and the trail
// index, which the other branch resets, must keep their values.
TEST(FieldEntryCommands, NotRestartedGoesOnAndChangesNothing) {
    GuestCallOnBothPaths r = run(MAP_BIT_CASES, 7, [](GuestMachine& m) {
        write16(m, STEPS_ON_MAP, 0x1234), m.write8(TRAIL_INDEX, 7);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(read16(r.translated, STEPS_ON_MAP), 0x1234);
    EXPECT_EQ(r.translated.read8(TRAIL_INDEX), 7);
}

struct Loaded {
    const char* name;
    // The jump needs $81 in field_flags, a light_skip other than 0 and an entry_flag of 0. Each of
    // the cases that go on breaks just one of these.
    uint8_t field_flags, light_skip, entry_flag, flags_65_66;
    uint8_t outcome, flags_after;
};

class LoadedFromRecord : public testing::TestWithParam<Loaded> {};

// Event flags $065 and $066: byte $D242, masks $04 and $02.
TEST_P(LoadedFromRecord, JumpsOnlyInTheFirstRunAfterALoad) {
    // flags_65_66 is the whole byte of event flags around $065. The division 0x65 / 8 gives byte
    // 12, and counting from the top bit, flag 5 of that byte is $04 and flag 6 is $02.
    const Loaded& c = GetParam();
    constexpr uint16_t FLAGS_65_66 = EVENT_FLAGS + 0x65 / 8;
    GuestCallOnBothPaths r = run(MAP_BIT_CASES, 8, [&](GuestMachine& m) {
        m.write8(FIELD_FLAGS, c.field_flags), m.write8(RESTORE_LIGHT_SKIP, c.light_skip);
        m.write8(MAP_ENTRY_FLAG, c.entry_flag), m.write8(FLAGS_65_66, c.flags_65_66);
    });
    EXPECT_EQ(outcome(r), c.outcome);
    EXPECT_EQ(r.translated.read8(FLAGS_65_66), c.flags_after);
    if (c.outcome == JUMPED) {
        EXPECT_EQ(r.translated.read8(TEXT_ARGS), r.translated.read8(PARTY_RECORDS)) << "the names filled";
    }
}

// When the jump is taken, a set flag $065 also sets $066, so $04 becomes $06, while $066 alone
// stays as it is. In the cases that go on, $04 must stay $04, which shows that the flags are
// changed only with the jump.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedFromRecord,
    testing::Values(Loaded{"LoadedJumps", 0x81, 1, 0, 0x00, JUMPED, 0x00},
                    Loaded{"Flag65SetsFlag66", 0x81, 1, 0, 0x04, JUMPED, 0x06},
                    Loaded{"Flag66AloneStays", 0x81, 1, 0, 0x02, JUMPED, 0x02},
                    Loaded{"NewGame", 0x01, 1, 0, 0x04, WENT_ON, 0x04},
                    Loaded{"NotSetUpBefore", 0x80, 1, 0, 0x04, WENT_ON, 0x04},
                    Loaded{"SuspendSlot", 0x81, 0, 0, 0x04, WENT_ON, 0x04},
                    Loaded{"MapEntryFlag", 0x81, 1, 1, 0x04, WENT_ON, 0x04}),
    [](const testing::TestParamInfo<Loaded>& info) { return std::string(info.param.name); });

TEST(FieldEntryCommands, WorldStateJumpsWhileSet) {
    // $80 is tried beside 1 to show that any bit counts, not just bit 0.
    for (uint8_t state : {uint8_t(0), uint8_t(1), uint8_t(0x80)}) {
        GuestCallOnBothPaths r = run(MAP_BIT_CASES, 9, [&](GuestMachine& m) { m.write8(WORLD_STATE_FLAG, state); });
        EXPECT_EQ(outcome(r), state ? JUMPED : WENT_ON) << int(state);
    }
}

TEST(FieldEntryCommands, DecrementByteWrapsFrom0) {
    for (auto [before, after] : {std::pair<uint8_t, uint8_t>{0, 0xFF}, {5, 4}}) {
        // The init-capture gives the structured binding a name of its own in the lambda, as a
        // binding can't be captured directly before C++20.
        GuestCallOnBothPaths r = run(MAP_BIT_CASES, 10, [b = before](GuestMachine& m) { m.write8(WORK + 1, b); });
        EXPECT_EQ(outcome(r), WENT_ON);
        EXPECT_EQ(r.translated.read8(WORK + 1), after) << int(before);
    }
}

// ---- Item use, equipment, marks ---------------------------------------------

constexpr uint8_t ITEM_55 = 1, ITEM_54 = 2, ITEM_56 = 3, EQUIP_EFFECT = 4, MARK_TWICE = 5, MARK_EIGHT = 6,
                  MARK_SEVEN = 7;

struct ItemUse {
    const char* name;
    // The low four bits name an item just used, and if one of them is set, it alone decides. With
    // all four at 0 the commands look through the party's items, whatever the upper four bits
    // hold.
    uint8_t target_flags;
    std::vector<uint8_t> second_items;  // of the member at position 1 (record 1)
    uint8_t outcomes[3];                // of $40, $41, $42
};

class ItemUseTest : public testing::TestWithParam<ItemUse> {};

TEST_P(ItemUseTest, AnItemUseDecidesElseThePartysItems) {
    const ItemUse& c = GetParam();
    // The order follows the command numbers $40, $41 and $42, which ask for items $55, $54 and
    // $56. It must match the order of outcomes in ItemUse.
    const uint8_t selectors[3] = {ITEM_55, ITEM_54, ITEM_56};
    for (int i = 0; i < 3; ++i) {
        GuestCallOnBothPaths r = run(ITEM_CASES, selectors[i], [&](GuestMachine& m) {
            party(m, {0, 1});
            write_items(m, 0, {0x01, 0x02});
            write_items(m, 1, c.second_items);
            m.write8(ITEM_TARGET, c.target_flags);
        });
        EXPECT_EQ(outcome(r), c.outcomes[i]) << "command $" << std::hex << 0x40 + i;
    }
}

// An item in use wins over the lists: with $81 only the test for $54 jumps, though $55 and $56 are
// carried. $88 stands for an item that none of the three asks for, so nothing jumps. $F0 and $80
// have an empty low half and lead to the search, which passes over empty slots and doesn't match
// an equipped copy such as $D5, item $55 with bit 7 set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemUseTest,
    testing::Values(
        ItemUse{"Item54UsedOnTheObject", 0x81, {0x55, 0x56}, {WENT_ON, JUMPED, WENT_ON}},
        ItemUse{"Item16UsedSearchesNothing", 0x88, {0x54, 0x55, 0x56}, {WENT_ON, WENT_ON, WENT_ON}},
        ItemUse{"AllFourBits", 0x0F, {}, {JUMPED, JUMPED, JUMPED}},
        ItemUse{"KindBitsWithoutAnItemSearch", 0xF0, {0x55}, {JUMPED, WENT_ON, WENT_ON}},
        ItemUse{"CarriedAfterAnEmptySlot", 0x80, {0x03, 0x00, 0x56, 0x00, 0x55, 0x54}, {JUMPED, JUMPED, JUMPED}},
        ItemUse{"LastSlotCounts", 0x00, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x56}, {WENT_ON, WENT_ON, JUMPED}},
        ItemUse{"EquippedCopiesDoNotCount", 0x00, {0xD5, 0xD4, 0xD6}, {WENT_ON, WENT_ON, WENT_ON}}),
    [](const testing::TestParamInfo<ItemUse>& info) { return std::string(info.param.name); });

// Only the members in the party are searched, each in its own ten slots,
// from position 0 on.
TEST(ItemUseCommands, OnlyThePartysMembersAreSearched) {
    struct Case {
        const char* name;
        std::vector<uint8_t> order;
        int holder;  // the record holding item $55
        uint8_t outcome;
    };
    // The holder is outside the party in the first two cases, once as the record before the member
    // and once as the one after. A search by record number instead of party order would jump in
    // one of them.
    for (const Case& c : {Case{"before the party's member", {1}, 0, WENT_ON},
                          Case{"after the party's member", {0}, 1, WENT_ON},
                          Case{"at position 0 of two", {0, 1}, 0, JUMPED}}) {
        GuestCallOnBothPaths r = run(ITEM_CASES, ITEM_55, [&](GuestMachine& m) {
            party(m, c.order);
            write_items(m, c.holder, {0x55});
        });
        EXPECT_EQ(outcome(r), c.outcome) << c.name;
    }
}

// The second member wears nothing, so the jump can only come from the status bit that was already
// there. Record 2 stands at position 1, which also shows that the status is found by record and
// not by position.
TEST(EquipEffect, BitsAlreadySetOnTheSecondMemberJump) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {0, 2});
        write_items(m, 0, {0x21, 0xB0});  // $21 unequipped, an equipped item of no effect
        m.write8(status(2), 0x01);
    });
    EXPECT_EQ(outcome(r), JUMPED);
    EXPECT_EQ(r.translated.read8(status(0)), 0x00);
    EXPECT_EQ(r.translated.read8(status(2)), 0x01);
}

TEST(EquipEffect, TheFirstMemberWearingItem5EJumpsAndOthersStayAsTheyWere) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {0, 1});
        write_items(m, 0, {0x00, 0xDE});
        write_items(m, 1, {0xA1, 0xC3});
        // The $80 already in the status has to survive: $80 with item $5E's bit $02 gives $82. The
        // empty first slot doesn't end the scan.
        m.write8(status(0), 0x80);
    });
    EXPECT_EQ(outcome(r), JUMPED);
    EXPECT_EQ(r.translated.read8(status(0)), 0x82);
    // Record 1 wears $A1 and $C3, worth $04 and $01, so its status would be $05 if the command
    // didn't stop at the first member that jumps.
    EXPECT_EQ(r.translated.read8(status(1)), 0x00) << "not reached";
}

TEST(EquipEffect, EveryItemOfTheSetSetsItsBit) {
    struct Wear {
        uint8_t item, bits;
    };
    // Bit 7 of an item byte means equipped, so $A1 is item $21 worn. The unequipped $21 in the
    // first slot adds nothing; otherwise $B3 would give $05 instead of $01.
    for (Wear w : {Wear{0xA1, 0x04}, Wear{0xA2, 0x04}, Wear{0xB3, 0x01}, Wear{0xBE, 0x01}, Wear{0xC3, 0x01},
                   Wear{0xDE, 0x02}}) {
        GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [&](GuestMachine& m) {
            party(m, {0, 1});
            write_items(m, 1, {0x21, 0x00, w.item});
        });
        EXPECT_EQ(outcome(r), JUMPED) << int(w.item);
        EXPECT_EQ(r.translated.read8(status(1)), w.bits) << int(w.item);
    }
}

TEST(EquipEffect, NoBitsGoesOn) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {0, 1, 2});
        // Items of the set, but not worn: $5E and $33 without bit 7. Record 2's status $78 has
        // bits 3 to 6 set and none of the three that jump.
        write_items(m, 1, {0x21, 0x5E, 0x33});
        m.write8(status(2), 0x78);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(status(2)), 0x78);
}

// Only bits 0-2 of the status jump: a fallen member wearing nothing of the
// set goes on.
TEST(EquipEffect, AFallenMemberAloneGoesOn) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {0});
        write_items(m, 0, {0xB0, 0x21});
        m.write8(status(0), 0x80);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(status(0)), 0x80);
}

TEST(EquipEffect, TheTenthSlotCounts) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {0});
        // Nine items of no effect and then $A1 in the last slot, so a scan that stopped after nine
        // would go on with the status at 0.
        write_items(m, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xA1});
    });
    EXPECT_EQ(outcome(r), JUMPED);
    EXPECT_EQ(r.translated.read8(status(0)), 0x04);
}

// Record 0 outside the party, its bound status bits set: not asked.
TEST(EquipEffect, AMemberOutsideThePartyIsNotAsked) {
    GuestCallOnBothPaths r = run(ITEM_CASES, EQUIP_EFFECT, [](GuestMachine& m) {
        party(m, {1});
        m.write8(status(0), 0x01);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(status(0)), 0x01);
}

// The script gives mark 2 twice. Between the two it copies the marks byte to WORK + 3 and
// overwrites the name's first byte with $EE. $11 with mask $04 is $15 both times, and the $EE can
// only vanish if the second command copies the name again.
TEST(CollectMark, TwiceLeavesTheBitsAndCopiesTheNameBothTimes) {
    GuestCallOnBothPaths r = run(ITEM_CASES, MARK_TWICE, [](GuestMachine& m) { m.write8(COLLECTED_MARKS, 0x11); });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(COLLECTED_MARKS), 0x15);
    EXPECT_EQ(m.read8(WORK + 3), 0x15) << "after the first";
    EXPECT_NE(m.read8(MARK_NAME), 0xEE) << "copied again";
    const std::vector<uint8_t> name = m.read(MARK_NAME, 11);
    EXPECT_EQ(name[10], 0xF0) << "a name of ten characters and its end";
}

// Mark 7 has mask $80, and $01 with $80 gives $81. Unlike the map bits, the marks count from the
// low bit up.
TEST(CollectMark, TheLastOfTheEightIsBit7) {
    GuestCallOnBothPaths r = run(ITEM_CASES, MARK_SEVEN, [](GuestMachine& m) {
        m.write8(COLLECTED_MARKS, 0x01);
        m.fill(MARK_NAME, 4, 0xEE);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(COLLECTED_MARKS), 0x81);
    EXPECT_NE(r.translated.read8(MARK_NAME), 0xEE) << "its name copied";
}

TEST(CollectMark, TheMaskTableAndTheFiveMarkNames) {
    GuestMachine rom(GuestPath::Interpreted);
    rom.map_bank(INTERPRETER);
    // The table is read straight from the interpreter's bank, one mask for each of the marks 0 to
    // 7.
    EXPECT_EQ(rom.read(0x59AD, 8), (std::vector<uint8_t>{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}));
    std::vector<std::vector<uint8_t>> names;
    for (uint8_t mark = 0; mark < 5; ++mark) {
        // The copy routine is called on its own, without a script, with the mark in L, $0A in H
        // and the destination in DE.
        GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0903, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            // The buffer holds no $F0 before the call, so an end found below must have been
            // written by the routine.
            m.fill(MARK_NAME, 20, 0xEE);
            m.set_hl(uint16_t(0x0A00 | mark)), m.set_de(MARK_NAME);
        });
        ASSERT_EQ(r.difference, "");
        std::vector<uint8_t> name = r.translated.read(MARK_NAME, 20);
        const auto end = std::find(name.begin(), name.end(), 0xF0);
        // ASSERT stops here if there is no end, because the length check and the erase below need
        // a real one.
        ASSERT_NE(end, name.end()) << int(mark);
        EXPECT_GT(end - name.begin(), 3) << int(mark);
        name.erase(end, name.end());
        names.push_back(name);
    }
    // Each name is compared with the one before it, which would catch an index that doesn't move
    // on from mark to mark.
    for (size_t i = 1; i < names.size(); ++i) EXPECT_NE(names[i], names[i - 1]) << i;
}

// 8 is the first number past the mask table. Neither the marks byte nor the first byte of the name
// may change.
TEST(CollectMark, AMarkOfEightChangesNothing) {
    GuestCallOnBothPaths r = run(ITEM_CASES, MARK_EIGHT, [](GuestMachine& m) {
        m.write8(COLLECTED_MARKS, 0x11), m.write8(MARK_NAME, 0xEE);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(COLLECTED_MARKS), 0x11);
    EXPECT_EQ(r.translated.read8(MARK_NAME), 0xEE);
}

// ---- Objects, the overlay sprite, the party's display ----------------------

TEST(DisplayCommands, OverlaySpriteAtThePlayer) {
    // The first operand, 0, selects the player and the second, 7, is the sprite. The bytes 1 to 4
    // in the first object record are a decoy: they would turn up in the overlay's position if the
    // object were used.
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 1, [](GuestMachine& m) {
        player_at(m, 0x0234, 0x0567, 0);
        m.write(uint16_t(OBJECT_LIST + 0x18), std::vector<uint8_t>{1, 2, 3, 4});
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    // Both words are stored low byte first, so x = $0234 reads as $34, $02.
    EXPECT_EQ(r.translated.read(MAP_OVERLAY_X, 4), (std::vector<uint8_t>{0x34, 0x02, 0x67, 0x05}));
    EXPECT_EQ(r.translated.read8(MAP_OVERLAY), 7);
}

// Here the operand counts from 1, so object 1 is the record at OBJECT_LIST itself. Command $3C
// counts differently: its operand 1 means the second record.
TEST(DisplayCommands, OverlaySpriteAtObject1TakesRecord0AndSprite0ShowsNone) {
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 2, [](GuestMachine& m) {
        player_at(m, 0x0234, 0x0567, 0);
        m.write(uint16_t(OBJECT_LIST + 0x18), std::vector<uint8_t>{1, 2, 3, 4, 5, 6});
        // Set to 9 first, so the 0 expected at the end must have been written by the command.
        m.write8(MAP_OVERLAY, 9);
        m.fill(uint16_t(MAP_OVERLAY_X + 4), 4, 0xEE);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read(MAP_OVERLAY_X, 4), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(r.translated.read(uint16_t(MAP_OVERLAY_X + 4), 4), std::vector<uint8_t>(4, 0xEE)) << "only x and y copied";
    EXPECT_EQ(r.translated.read8(MAP_OVERLAY), 0);
}

// Gives each record a name that tells its owner: the first byte is $10, $20 or $30 for records 0,
// 1 and 2. No byte reaches $F0, so all eight characters are copied before the end mark.
void names(GuestMachine& m) {
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < 8; ++i) m.write8(uint16_t(record(n) + i), uint8_t(0x10 * (n + 1) + i));
}

TEST(DisplayCommands, NameFromMemberNumberOrTheLastRecord) {
    // Operand 1 names record 1. Operand $0105 is past the three records and gives the last, record
    // 2.
    for (auto [selector, member] : {std::pair<uint8_t, int>{3, 1}, {4, 2}}) {
        GuestCallOnBothPaths r = run(DISPLAY_CASES, selector, names);
        EXPECT_EQ(outcome(r), WENT_ON);
        std::vector<uint8_t> expected = r.translated.read(record(member), 8);
        expected.push_back(0xF0);
        EXPECT_EQ(r.translated.read(NAME_BUFFER, 9), expected) << member;
    }
}

TEST(DisplayCommands, ObjectKindWritesByte0OfTheRecordOnly) {
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 5, [](GuestMachine& m) {
        // Two whole records are filled with $11, so the checks can tell the one changed byte from
        // its neighbour and from the record before it. Of the operand $1280 only $80 may arrive.
        m.fill(OBJECT_LIST, 64, 0x11);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + 32)), 0x80) << "record 1, the value's low byte";
    EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + 33)), 0x11);
    EXPECT_EQ(m.read8(OBJECT_LIST), 0x11);
}

TEST(DisplayCommands, PartyGraphicsKeepTheCanvasAndLeaveRecord0sName) {
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 6, [](GuestMachine& m) {
        names(m);
        // Four bytes that the command must hand back unchanged, though it writes a name to
        // NAME_BUFFER on the way.
        m.write(TEXT_CANVAS, std::vector<uint8_t>{0x12, 0x9C, 0x05, 0x02});
        m.write8(MAP_OVERLAY, 9);
        m.write8(LCDC, 0x00);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(TEXT_CANVAS, 4), (std::vector<uint8_t>{0x12, 0x9C, 0x05, 0x02}));
    std::vector<uint8_t> name = m.read(PARTY_RECORDS, 8);
    name.push_back(0xF0);
    EXPECT_EQ(m.read(NAME_BUFFER, 9), name);
    EXPECT_EQ(m.read8(MAP_OVERLAY), 0) << "the map's own choice: none in the town";
}

// The party's sprites, the objects' sprites, the map's overlay sprite and its
// extra sprite graphics are loaded in that order.
TEST(DisplayCommands, PartyGraphicsLoadTheSpritesInOrder) {
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 6, [](GuestMachine& m) {
        names(m);
        m.write8(LCDC, 0x00);
        m.record_entry_trace(true);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    // Bank and address of each loader's entry, in the order expected. The comparison below is
    // exact, so a loader run again after another one would fail the test.
    const std::vector<GuestEntry> loads = {{0x02, 0x4001}, {0x02, 0x4A44}, {0x01, 0x522A}, {0x01, 0x4A69}};
    // An entry may be recorded several times in a row, and such a run counts once.
    std::vector<GuestEntry> seen;
    for (const GuestEntry& e : r.interpreted.entry_trace())
        if (std::find(loads.begin(), loads.end(), e) != loads.end() && (seen.empty() || !(seen.back() == e)))
            seen.push_back(e);
    EXPECT_EQ(seen, loads);
}

TEST(DisplayCommands, FollowerTrailOnThePlayer) {
    GuestCallOnBothPaths r = run(DISPLAY_CASES, 7, [](GuestMachine& m) {
        m.fill(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS, 0xEE), m.write8(TRAIL_INDEX, 12);
        player_at(m, 0x0A18, 0x0B28, 2);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    expect_trail_on(r.translated, 0x0A18, 0x0B28, 2);
}

// ---- Party records ----------------------------------------------------------

TEST(PartyCommands, HealPartyHealsTheMembersInPartyOrderOnly) {
    // out is the record left out of the party. Both orders start with record 2, so healing by
    // record number up to the party's size would miss it.
    for (const auto& [order, out] : {std::pair<std::vector<uint8_t>, int>{{2, 0}, 1}, {{2, 1}, 0}}) {
        GuestCallOnBothPaths r = run(PARTY_CASES, 1, [&](GuestMachine& m) {
            party(m, order);
            for (int n = 0; n < 3; ++n) {
                // Two pairs of a current value and its maximum. Healing is expected to raise 3 to
                // 40 and 1 to 20.
                m.write(uint16_t(record(n) + 0x0C), std::vector<uint8_t>{3, 40, 1, 20});
                m.write8(status(n), 0xFF);
            }
        });
        EXPECT_EQ(outcome(r), WENT_ON);
        GuestMachine& m = r.translated;
        for (int n : order) {
            EXPECT_EQ(m.read(uint16_t(record(n) + 0x0C), 4), (std::vector<uint8_t>{40, 40, 20, 20})) << n;
            // $FF becomes $3F: bits 6 and 7 are cleared and the other six stay.
            EXPECT_EQ(m.read8(status(n)), 0x3F) << n;
        }
        EXPECT_EQ(m.read(uint16_t(record(out) + 0x0C), 4), (std::vector<uint8_t>{3, 40, 1, 20})) << out;
        EXPECT_EQ(m.read8(status(out)), 0xFF) << out;
    }
}

TEST(PartyCommands, MarkFirstStandingMemberAtPositionZero) {
    // The party order puts record 1 first, so a search by record number would mark record 0. The
    // name's first byte, $20, confirms the choice.
    GuestCallOnBothPaths r = run(PARTY_CASES, 2, [](GuestMachine& m) {
        names(m);
        party(m, {1, 0});
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(status(1)), 0x40);
    EXPECT_EQ(r.translated.read8(status(0)), 0x00);
    EXPECT_EQ(r.translated.read8(NAME_BUFFER), 0x20);
}

TEST(PartyCommands, MarkFirstStandingMemberPassesTheFallen) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 2, [](GuestMachine& m) {
        names(m);
        party(m, {1, 2, 0});
        // Bit 7 rules record 1 out. The $01 of record 2 doesn't, and it stays beside the new bit:
        // $01 with $40 gives $41.
        m.write8(status(1), 0x80), m.write8(status(2), 0x01);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(status(2)), 0x41);
    EXPECT_EQ(m.read8(status(1)), 0x80);
    EXPECT_EQ(m.read8(status(0)), 0x00);
    EXPECT_EQ(m.read8(NAME_BUFFER), 0x30);
}

TEST(PartyCommands, MarkFirstStandingMemberWithEveryoneDownChangesNothing) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 2, [](GuestMachine& m) {
        names(m);
        party(m, {0, 1});
        m.write8(status(0), 0x80), m.write8(status(1), 0x80);
        // The name buffer is marked as well, since the command must not copy a name when it finds
        // nobody to mark.
        m.fill(NAME_BUFFER, 9, 0xEE);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(status(0)), 0x80);
    EXPECT_EQ(r.translated.read8(status(1)), 0x80);
    EXPECT_EQ(r.translated.read8(NAME_BUFFER), 0xEE);
}

TEST(PartyCommands, FirstRecordEquipmentTestAlwaysWritesItsResult) {
    // The whole byte is compared with 7: $87 has the same low bits but gives 0. The result starts
    // as 5, so a 0 must really have been written.
    for (auto [value, result] : {std::pair<uint8_t, uint8_t>{7, 1}, {6, 0}, {0x87, 0}}) {
        GuestCallOnBothPaths r = run(PARTY_CASES, 3, [v = value](GuestMachine& m) {
            m.write8(uint16_t(PARTY_RECORDS + 0x21), v);
            m.write8(EQUIP_TEST_RESULT, 5);
        });
        EXPECT_EQ(outcome(r), WENT_ON);
        EXPECT_EQ(r.translated.read8(EQUIP_TEST_RESULT), result) << int(value);
    }
}

struct Experience {
    const char* name;
    uint8_t level;
    uint32_t points;
    // One byte to a digit, without leading zeros; the test adds the end mark $F0.
    std::vector<uint8_t> digits;
};

class ExperienceToNextLevel : public testing::TestWithParam<Experience> {};

TEST_P(ExperienceToNextLevel, PrintsTheRowAfterTheLevelMinusThePoints) {
    const Experience& c = GetParam();
    GuestCallOnBothPaths r = run(PARTY_CASES, 4, [&](GuestMachine& m) {
        // The level is at offset 8 and the points follow at 9 to 11 as 24 bits, low byte first.
        m.write8(uint16_t(PARTY_RECORDS + 8), c.level);
        m.write(uint16_t(PARTY_RECORDS + 9),
                std::vector<uint8_t>{uint8_t(c.points), uint8_t(c.points >> 8), uint8_t(c.points >> 16)});
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    std::vector<uint8_t> expected = c.digits;
    expected.push_back(0xF0);
    EXPECT_EQ(r.translated.read(NUMBER_TEXT, expected.size()), expected);
}

// Each result is a row's total less the points held: 5 points at level 0 leave 2, so that row is
// 7, and 65,000 points at level 28 leave 535, from a row of 65,535. Points that equal the total
// print a single 0.
INSTANTIATE_TEST_SUITE_P(Cases, ExperienceToNextLevel,
                         testing::Values(Experience{"Level0", 0, 5, {2}},
                                         Experience{"Level28ToTheLastRow", 28, 65000, {5, 3, 5}},
                                         Experience{"Level1Reached", 1, 23, {0}},
                                         Experience{"Level10", 10, 3000, {1, 0, 0, 0}}),
                         [](const testing::TestParamInfo<Experience>& info) { return std::string(info.param.name); });

TEST(PartyCommands, ClearFirstRecordStatusStopsAtTheFirstEmptySlot) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 5, [](GuestMachine& m) {
        m.write8(status(0), 0xFF), m.write8(status(1), 0x07);
        // $A2 and $A1 lose bit 7 and become $22 and $21, while $A3 and $A0 aren't of the set and
        // stay worn. The last $A1 stays too, because it lies behind the empty slot.
        write_items(m, 0, {0xA2, 0xA3, 0x21, 0xA0, 0xA1, 0x00, 0xA1});
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(status(0)), 0xF8) << "bits 0-2 only";
    EXPECT_EQ(m.read8(status(1)), 0x07);
    EXPECT_EQ(m.read(slots(0), 7), (std::vector<uint8_t>{0x22, 0xA3, 0x21, 0xA0, 0x21, 0x00, 0xA1}));
}

TEST(PartyCommands, ClearFirstRecordStatusTakesOffInTheTenthSlot) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 5, [](GuestMachine& m) {
        write_items(m, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xA1});
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read(slots(0), 10),
              (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x21}));
}

TEST(PartyCommands, ClearFirstRecordStatusStopsAfterTheTenthSlot) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 5, [](GuestMachine& m) {
        write_items(m, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xA1});
        // With no empty slot in the list, only the count of ten can end the scan. The $A1 at
        // offset $25 would turn into $21 if it ran on.
        past_a_full_list(m, 0, 0xA1);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read8(uint16_t(slots(0) + 9)), 0x21);
    EXPECT_EQ(r.translated.read8(uint16_t(record(0) + 0x25)), 0xA1) << "the battle defence kept";
}

struct ItemTest {
    const char* name;
    uint8_t selector;
    std::vector<uint8_t> first, second;
    // The count of item $5A in the store, which the command asks about beside the records.
    uint8_t store_5a;
    uint8_t outcome;
    std::vector<uint8_t> third = {};
    uint8_t past_the_records = 0;  // at the slots of a fourth record
    uint8_t past_the_list = 0;     // nonzero: record 0's battle defence, after its full equipment
};

class PartyItemTest : public testing::TestWithParam<ItemTest> {};

TEST_P(PartyItemTest, JumpsOnTheItemsFound) {
    const ItemTest& c = GetParam();
    GuestCallOnBothPaths r = run(PARTY_CASES, c.selector, [&](GuestMachine& m) {
        party(m, {0});
        write_items(m, 0, c.first), write_items(m, 1, c.second), write_items(m, 2, c.third);
        m.write8(uint16_t(ITEM_STORE + 0x5A), c.store_5a);
        // Written in every case, as 0 by default. Where it is $5A, a search through a fourth
        // record would find the item and jump.
        m.write8(slots(3), c.past_the_records);
        // This has to follow write_items, which sets up the full list that these bytes come after.
        if (c.past_the_list) past_a_full_list(m, 0, c.past_the_list);
    });
    EXPECT_EQ(outcome(r), c.outcome);
}

// The two commands differ. $5A (selector 6) jumps on item $23 only when it is equipped, as $A3.
// $5D (selector 8) jumps on item $5A only when it isn't, in any of the three records or in the
// store, though the party is record 0 alone. Both stop a list at its first empty slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyItemTest,
    testing::Values(ItemTest{"Item23Equipped", 6, {0x01, 0xA3}, {}, 0, JUMPED},
                    ItemTest{"Item23Unequipped", 6, {0x23}, {}, 0, WENT_ON},
                    ItemTest{"Item23AfterAnEmptySlot", 6, {0x01, 0x00, 0xA3}, {}, 0, WENT_ON},
                    ItemTest{"Item23InTheTenthSlot", 6, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xA3}, {},
                             0, JUMPED},
                    ItemTest{"Item5AInTheSecondRecordOutsideTheParty", 8, {0x01}, {0x02, 0x5A}, 0, JUMPED},
                    ItemTest{"Item5AInTheStore", 8, {}, {}, 1, JUMPED},
                    ItemTest{"Item5AInTheThirdRecord", 8, {0x01}, {0x02}, 0, JUMPED, {0x03, 0x5A}},
                    ItemTest{"Item5AInTheTenthSlot", 8, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x5A}, {},
                             0, JUMPED},
                    ItemTest{"Item5APastTheThreeRecords", 8, {}, {}, 0, WENT_ON, {}, 0x5A},
                    ItemTest{"Item5AEquippedOrAfterAnEmptySlot", 8, {0xDA, 0x00, 0x5A}, {}, 0, WENT_ON},
                    // A full list and the record's bytes after it, which are no items.
                    ItemTest{"Item23NotLookedForPastTheTenthSlot", 6, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
                             {}, 0, WENT_ON, {}, 0, 0xA3},
                    ItemTest{"Item5ANotLookedForPastTheTenthSlot", 8, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A},
                             {}, 0, WENT_ON, {}, 0, 0x5A}),
    [](const testing::TestParamInfo<ItemTest>& info) { return std::string(info.param.name); });

TEST(PartyCommands, MemberStandingNamesARecordNotAPosition) {
    // Only bit 7 counts as fallen: $80 goes on, and $7F, with all the other bits set, still jumps.
    // Record 2 isn't in the party of one, so its number can't be a position.
    for (auto [fallen, result] : {std::pair<uint8_t, uint8_t>{0x80, WENT_ON}, {0x7F, JUMPED}}) {
        GuestCallOnBothPaths r = run(PARTY_CASES, 7, [f = fallen](GuestMachine& m) {
            party(m, {0});
            m.write8(status(2), f);
        });
        EXPECT_EQ(outcome(r), result) << int(fallen);
    }
}

TEST(PartyCommands, Items5BAnd5CInTwoListsAreTakenAndTheListsPacked) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 9, [](GuestMachine& m) {
        party(m, {0, 1});
        write_items(m, 0, {0x5B, 0x01, 0xDC});
        // Two copies of $5B are held, one in each list, and both go. The worn $DC is item $5C with
        // bit 7 set and stays.
        write_items(m, 1, {0x02, 0x5C, 0x03, 0x5B});
    });
    EXPECT_EQ(outcome(r), JUMPED);
    GuestMachine& m = r.translated;
    // Packing doesn't simply close the gaps: what is left of $5B, $01, $DC comes out as $DC, $01.
    EXPECT_EQ(m.read(slots(0), 10), (std::vector<uint8_t>{0xDC, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.read(slots(1), 10), (std::vector<uint8_t>{0x02, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.read8(MEMBER_INDEX), 1) << "the last list sorted";
}

// Both items looked for and taken in every member's ten slots, in party
// order; only the lists that lost a copy are packed.
TEST(PartyCommands, Items5BAnd5CTakenFromEveryPosition) {
    using Lists = std::vector<std::vector<uint8_t>>;
    struct Case {
        const char* name;
        std::vector<uint8_t> order;
        Lists before, after;  // records 0 and 1
        uint8_t member_index;
    };
    const std::vector<uint8_t> nine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    std::vector<uint8_t> nine_5b = nine, nine_5c = nine;
    nine_5b.push_back(0x5B), nine_5c.push_back(0x5C);
    // MEMBER_INDEX takes a record number. With the order {1, 0} record 0 is packed last and the
    // index ends at 0, not at position 1. In the third case only record 0 loses items, so it ends
    // at 0 again, and the other list has to keep $07, $85 in that order.
    for (const Case& c : {Case{"one at each position", {1, 0}, {{0x5C, 0x03}, {0x5B}}, {{0x03}, {}}, 0},
                          Case{"in the tenth slots", {0, 1}, {nine_5b, nine_5c}, {nine, nine}, 1},
                          Case{"one list untouched", {0, 1}, {{0x5B, 0x5C, 0x03}, {0x07, 0x85}}, {{0x03}, {0x07, 0x85}}, 0}}) {
        GuestCallOnBothPaths r = run(PARTY_CASES, 9, [&](GuestMachine& m) {
            party(m, c.order);
            write_items(m, 0, c.before[0]), write_items(m, 1, c.before[1]);
            // 7 is no record's number, so the value found afterwards must come from the packing.
            m.write8(MEMBER_INDEX, 7);
        });
        EXPECT_EQ(outcome(r), JUMPED) << c.name;
        for (int i = 0; i < 2; ++i) {
            std::vector<uint8_t> want = c.after[i];
            want.resize(10, 0);
            EXPECT_EQ(r.translated.read(slots(i), 10), want) << c.name << " record " << i;
        }
        EXPECT_EQ(r.translated.read8(MEMBER_INDEX), c.member_index) << c.name << ": the last list packed";
    }
}

// Only the ten slots of the members in the party: not a record outside it
// (record 0, here), nor the bytes after a full list.
TEST(PartyCommands, Items5BAnd5COnlyInThePartysLists) {
    const std::vector<uint8_t> nine = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
    std::vector<uint8_t> nine_5b = nine;
    nine_5b.push_back(0x5B);
    {
        SCOPED_TRACE("both outside the party");
        GuestCallOnBothPaths r = run(PARTY_CASES, 9, [](GuestMachine& m) {
            party(m, {1});
            write_items(m, 0, {0x5B, 0x5C}), write_items(m, 1, {0x01});
        });
        // The party's member holds neither item, so the command goes on and leaves record 0 alone.
        EXPECT_EQ(outcome(r), WENT_ON);
        EXPECT_EQ(r.translated.read(slots(0), 2), (std::vector<uint8_t>{0x5B, 0x5C}));
    }
    {
        SCOPED_TRACE("a copy outside the party kept");
        GuestCallOnBothPaths r = run(PARTY_CASES, 9, [](GuestMachine& m) {
            party(m, {1});
            write_items(m, 0, {0x5B}), write_items(m, 1, {0x5B, 0x5C});
        });
        EXPECT_EQ(outcome(r), JUMPED);
        // Record 0's $5B is neither needed nor taken, as the member holds both items itself.
        EXPECT_EQ(r.translated.read8(slots(0)), 0x5B);
        EXPECT_EQ(r.translated.read8(slots(1)), 0x00);
    }
    {
        SCOPED_TRACE("$5C only past a full list");
        GuestCallOnBothPaths r = run(PARTY_CASES, 9, [&](GuestMachine& m) {
            party(m, {0});
            write_items(m, 0, nine_5b), past_a_full_list(m, 0, 0x5C);
        });
        // $5B is in the tenth slot but $5C only at offset $25. Nothing may be taken until both are
        // found, so the list has to stay whole.
        EXPECT_EQ(outcome(r), WENT_ON);
        EXPECT_EQ(r.translated.read(slots(0), 10), nine_5b);
    }
    {
        SCOPED_TRACE("nothing taken past a full list");
        // Both items sit in the last two slots, so this run does take them. The third byte of
        // interest, $5B at offset $25, must survive the removal.
        std::vector<uint8_t> full = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x5B, 0x5C};
        GuestCallOnBothPaths r = run(PARTY_CASES, 9, [&](GuestMachine& m) {
            party(m, {0});
            write_items(m, 0, full), past_a_full_list(m, 0, 0x5B);
        });
        EXPECT_EQ(outcome(r), JUMPED);
        EXPECT_EQ(r.translated.read(slots(0), 10), (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0, 0}));
        EXPECT_EQ(r.translated.read8(uint16_t(record(0) + 0x25)), 0x5B) << "the battle defence kept";
    }
}

TEST(PartyCommands, Item5BAloneChangesNothing) {
    GuestCallOnBothPaths r = run(PARTY_CASES, 9, [](GuestMachine& m) {
        party(m, {0, 1});
        // The $5C in this list comes after an empty slot and the other member's is worn, so
        // neither counts and $5B has to stay. MEMBER_INDEX still at 7 shows that no list was
        // packed.
        write_items(m, 0, {0x5B, 0x00, 0x5C});
        write_items(m, 1, {0xDC});
        m.write8(MEMBER_INDEX, 7);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read(slots(0), 3), (std::vector<uint8_t>{0x5B, 0x00, 0x5C}));
    EXPECT_EQ(r.translated.read8(MEMBER_INDEX), 7);
}

struct Prefix {
    const char* name;
    std::vector<uint8_t> record_name, text;
};

class NamePrefix : public testing::TestWithParam<Prefix> {};

TEST_P(NamePrefix, CopiesTwoCharactersWithTheirMarks) {
    const Prefix& c = GetParam();
    GuestCallOnBothPaths r = run(PARTY_CASES, 10, [&](GuestMachine& m) {
        std::vector<uint8_t> name = c.record_name;
        // The name is filled up to its eight bytes with the end mark $F0.
        name.resize(8, 0xF0);
        m.write(PARTY_RECORDS, name);
        m.fill(TEXT_ARGS, 8, 0xEE);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    std::vector<uint8_t> expected = c.text;
    // The byte after the end must still be the $EE from the preparation, so the check also covers
    // writing too far.
    expected.push_back(0xEE);
    EXPECT_EQ(r.translated.read(TEXT_ARGS, expected.size()), expected);
}

// $92 and $93 are marks that belong to the character before them and don't count as one of the
// two. The copy is also limited to five bytes: $0A and four marks fill it, and the $0B is never
// reached. An end mark in the name stops it early.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamePrefix,
    testing::Values(Prefix{"Plain", {0x0A, 0x0B, 0x0C, 0x0D}, {0x0A, 0x0B, 0xF0}},
                    Prefix{"MarkAfterTheFirst", {0x0A, 0x92, 0x0B, 0x0C}, {0x0A, 0x92, 0x0B, 0xF0}},
                    Prefix{"MarkAfterTheSecond", {0x0A, 0x0B, 0x93, 0x0C}, {0x0A, 0x0B, 0x93, 0xF0}},
                    Prefix{"MarksAfterBoth", {0x0A, 0x92, 0x0B, 0x93, 0x0C}, {0x0A, 0x92, 0x0B, 0x93, 0xF0}},
                    Prefix{"FiveBytesAtMost", {0x0A, 0x92, 0x92, 0x92, 0x92, 0x92, 0x0B}, {0x0A, 0x92, 0x92, 0x92, 0x92, 0xF0}},
                    Prefix{"OneCharacter", {0x0A, 0xF0}, {0x0A, 0xF0}},
                    Prefix{"LeadingEnd", {0xF0, 0x0A}, {0xF0}}),
    [](const testing::TestParamInfo<Prefix>& info) { return std::string(info.param.name); });

// ---- Party services ---------------------------------------------------------

TEST(PartyServiceCommands, LineUpRightPutsTheTrailLeftOfThePlayer) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 1, [](GuestMachine& m) {
        // The fill starts one record before the trail to catch a write below it, and it ends just
        // short of TRAIL_INDEX.
        m.fill(uint16_t(FOLLOWER_TRAIL - 5), 5 * (TRAIL_RECORDS + 1), 0xEE), m.write8(TRAIL_INDEX, 12);
        player_at(m, 20, 0x0140, 0);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(uint16_t(FOLLOWER_TRAIL - 5), 5), std::vector<uint8_t>(5, 0xEE)) << "nothing before the trail";
    for (int i = 0; i < TRAIL_RECORDS; ++i) {
        const uint16_t at = uint16_t(FOLLOWER_TRAIL + 5 * i);
        // The records step one pixel at a time towards the player: with x = 20, record 32 is at 19
        // and record 0 at 20 - 33 = -13, which wraps to $FFF3.
        EXPECT_EQ(read16(m, at), uint16_t(20 - (TRAIL_RECORDS - i))) << i;
        EXPECT_EQ(read16(m, uint16_t(at + 2)), 0x0140) << i;
        // The facing is 2 although the player faces 0, so it comes from the line-up and not from
        // the player.
        EXPECT_EQ(m.read8(uint16_t(at + 4)), 2) << i;
    }
    EXPECT_EQ(read16(m, FOLLOWER_TRAIL), 0xFFF3);
    EXPECT_EQ(m.read8(TRAIL_INDEX), 0);
    EXPECT_EQ(m.read(PLAYER_POS_SAVED, 4), (std::vector<uint8_t>{20, 0, 0x40, 0x01}));
}

// The operand is $0100, whose low byte isn't the 2 that lines the party up. Trail, index and saved
// position all keep their fill.
TEST(PartyServiceCommands, LineUpOtherDirectionsChangeNothing) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 2, [](GuestMachine& m) {
        m.fill(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS, 0xEE), m.write8(TRAIL_INDEX, 12);
        m.fill(PLAYER_POS_SAVED, 4, 0x77);
        player_at(m, 20, 0x0140, 0);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read(FOLLOWER_TRAIL, 5 * TRAIL_RECORDS), std::vector<uint8_t>(5 * TRAIL_RECORDS, 0xEE));
    EXPECT_EQ(r.translated.read8(TRAIL_INDEX), 12);
    EXPECT_EQ(r.translated.read(PLAYER_POS_SAVED, 4), std::vector<uint8_t>(4, 0x77));
}

struct FirstRecordItem {
    const char* name;
    uint8_t selector;
    std::vector<uint8_t> items;
    // stacks counts two items in one byte: $10, $20 and $40 belong to item $12, while the low bits
    // count another item and mustn't make it jump.
    uint8_t stacks, outcome;
};

class FirstRecordItemTest : public testing::TestWithParam<FirstRecordItem> {};

TEST_P(FirstRecordItemTest, SearchesTheTenSlots) {
    const FirstRecordItem& c = GetParam();
    GuestCallOnBothPaths r = run(SERVICE_CASES, c.selector, [&](GuestMachine& m) {
        write_items(m, 0, c.items);
        m.write8(ITEM_STACKS, c.stacks);
    });
    EXPECT_EQ(outcome(r), c.outcome);
}

// The two commands jump on opposite answers. Selector 3 jumps when no unequipped $1F is held;
// selector 4 jumps when an unequipped $12 is held and also counted in stacks. $1F is found behind
// an empty slot, so this search doesn't stop there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRecordItemTest,
    testing::Values(FirstRecordItem{"Item1FHeld", 3, {0x01, 0x00, 0x1F}, 0, WENT_ON},
                    FirstRecordItem{"Item1FOnlyEquipped", 3, {0x9F}, 0, JUMPED},
                    FirstRecordItem{"Item12CountedNone", 4, {0x12}, 0x05, WENT_ON},
                    FirstRecordItem{"Item12Counted", 4, {0x00, 0x12}, 0x15, JUMPED},
                    FirstRecordItem{"Item12CountedTwice", 4, {0x12}, 0x20, JUMPED},
                    FirstRecordItem{"Item12CountedFourTimes", 4, {0x12}, 0x40, JUMPED},
                    FirstRecordItem{"Item12CountedNoneBesideTwoSixteens", 4, {0x12}, 0x02, WENT_ON},
                    FirstRecordItem{"Item12Missing", 4, {0x13}, 0x15, WENT_ON},
                    FirstRecordItem{"Item12OnlyEquipped", 4, {0x92}, 0x15, WENT_ON}),
    [](const testing::TestParamInfo<FirstRecordItem>& info) { return std::string(info.param.name); });

TEST(PartyServiceCommands, ANameKeptAcrossTheNameRefill) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 5, [](GuestMachine& m) {
        // Eight characters and the end mark make the nine bytes that the script copies to
        // NUMBER_TEXT before the next command refills the buffer.
        const uint8_t kept[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0xF0};
        m.write(NAME_BUFFER, kept);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    EXPECT_EQ(r.translated.read(NUMBER_TEXT, 9), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0xF0}));
    EXPECT_EQ(r.translated.read8(NAME_BUFFER), r.translated.read8(PARTY_RECORDS)) << "refilled";
}

TEST(PartyServiceCommands, CopyBytesCountsOneNoneAndOverlapsUpward) {
    struct Copy {
        uint8_t selector;
        std::vector<uint8_t> after;
    };
    // The operands are source, destination and count, here with the destination one byte above the
    // source. Copying upward, each byte read has just been written, so a count of 4 spreads $11
    // over the next four bytes and leaves $66. A count of 0 copies nothing.
    for (const Copy& c : {Copy{6, {0x11, 0x11, 0x33, 0x44, 0x55, 0x66}}, Copy{7, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
                          Copy{8, {0x11, 0x11, 0x11, 0x11, 0x11, 0x66}}}) {
        GuestCallOnBothPaths r = run(SERVICE_CASES, c.selector, [](GuestMachine& m) {
            m.write(uint16_t(WORK + 8), std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        });
        EXPECT_EQ(outcome(r), WENT_ON);
        EXPECT_EQ(r.translated.read(uint16_t(WORK + 8), 6), c.after) << int(c.selector);
    }
}

TEST(PartyServiceCommands, AilmentBitClearedInAllThreeRecords) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 9, [](GuestMachine& m) {
        party(m, {0});
        for (int n = 0; n < 3; ++n) m.write8(status(n), 0xFF);
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    // $FF becomes $BF: only bit 6 is cleared, in records 1 and 2 as well, though the party is
    // record 0 alone.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(r.translated.read8(status(n)), 0xBF) << n;
}

TEST(PartyServiceCommands, WalkerSpritesReloadAndGoOn) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 10, [](GuestMachine& m) { m.record_entry_trace(true); });
    EXPECT_EQ(outcome(r), WENT_ON);
    const std::vector<GuestEntry>& trace = r.interpreted.entry_trace();
    // Only the entry itself is asked for, not its place among the others.
    EXPECT_NE(std::find(trace.begin(), trace.end(), GuestEntry{0x02, 0x46CD}), trace.end())
        << "the walking party's sprite tiles";
}

uint32_t read24(GuestMachine& m, uint16_t at) {
    // Low byte first: $E8, $03, $00 is 1000.
    return uint32_t(m.read8(at) | m.read8(uint16_t(at + 1)) << 8 | m.read8(uint16_t(at + 2)) << 16);
}

std::vector<uint8_t> digits(uint32_t n) {
    std::vector<uint8_t> d;
    // The same form as the number text: 503 gives 5, 0, 3 and $F0, and 0 gives a single 0 before
    // the end.
    for (const char c : std::to_string(n)) d.push_back(uint8_t(c - '0'));
    d.push_back(0xF0);
    return d;
}

// The amount given for generator states 0..31: gold before 1000.
std::set<uint32_t> random_amounts(uint8_t selector) {
    std::set<uint32_t> amounts;
    for (int seed = 0; seed < 32; ++seed) {
        GuestCallOnBothPaths r = run(SERVICE_CASES, selector, [&](GuestMachine& m) {
            m.write(GOLD, std::vector<uint8_t>{0xE8, 0x03, 0x00});
            // The four bytes of the generator's state come from the seed alone, so each run gives
            // the same draws while the 32 states differ.
            m.write(RNG_STATE, std::vector<uint8_t>{uint8_t(seed * 37), uint8_t(seed), uint8_t(seed * 91 + 5),
                                                    uint8_t(seed ^ 0x5A)});
        });
        EXPECT_EQ(outcome(r), WENT_ON) << seed;
        // Gold starts at 1000, far below the cap, so the gain is the amount drawn, and the digits
        // must show that same number.
        const uint32_t amount = read24(r.translated, GOLD) - 1000;
        EXPECT_EQ(r.translated.read(NUMBER_TEXT, digits(amount).size()), digits(amount)) << seed;
        amounts.insert(amount);
    }
    return amounts;
}

TEST(GiveRandomGold, BasePlusARandomBelowTheRange) {
    const std::set<uint32_t> amounts = random_amounts(11);
    // The operands are 500 and 4, so the draw adds 0 to 3.
    for (uint32_t a : amounts) EXPECT_TRUE(a >= 500 && a <= 503) << a;
    EXPECT_GE(amounts.size(), 3u) << "the draws vary";
}

TEST(GiveRandomGold, ARangeWithLowByte0DrawsUpTo255) {
    const std::set<uint32_t> amounts = random_amounts(12);
    for (uint32_t a : amounts) EXPECT_TRUE(a >= 500 && a <= 755) << a;
    // The operand $0100 has a low byte of 0. One amount above 503 is enough to show that the draw
    // isn't held to a small range as in the case before.
    EXPECT_GT(*amounts.rbegin(), 503u);
}

TEST(GiveRandomGold, TheSumIsCappedTheDigitsAreTheAmounts) {
    GuestCallOnBothPaths r = run(SERVICE_CASES, 11, [](GuestMachine& m) {
        m.write(GOLD, std::vector<uint8_t>{0xBC, 0x86, 0x01});  // 99,900
    });
    EXPECT_EQ(outcome(r), WENT_ON);
    // 99,900 and at least 500 would pass 99,999, so the sum stops there. The gain is then only 99,
    // and the digits must still show the amount drawn.
    EXPECT_EQ(read24(r.translated, GOLD), 99999u);
    // The third digit is left out because it depends on the draw.
    EXPECT_EQ(r.translated.read8(NUMBER_TEXT), 5);
    EXPECT_EQ(r.translated.read8(NUMBER_TEXT + 1), 0);
    EXPECT_EQ(r.translated.read8(NUMBER_TEXT + 3), 0xF0) << "three digits: 500-503";
}

}  // namespace
