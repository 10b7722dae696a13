// The battle's message helpers of bank $30 on both paths: a battle message
// opened in the message window, enemy names with their same-type numbers,
// member names, action and item words, numbers of up to three and five
// digits, and the digit store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "guest_machine.h"

// Runs the text routines of bank $30 through one helper that executes each on both paths, requires
// the paths to agree and the call to return, and hands back the machine whose memory the test then
// reads. Before each call the page at 0xC200 is filled with 0xAA, so an untouched byte behind a
// result shows where the routine stopped writing. Expected names, words and messages are read from
// the image's own pointer tables in bank $0E. The last part calls no guest code: it measures the
// stored messages against the size of the window.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t BANK = 0x30;
constexpr uint16_t SHOW_MESSAGE = 0x6AEF, ACTOR_ENEMY_NAME = 0x6B08, TARGET_ENEMY_NAME = 0x6B12,
                   SLOT_ENEMY_NAME = 0x6B1A, ACTION_WORD = 0x6B41, NUMBER_AT_30 = 0x6B4E, NUMBER = 0x6B51,
                   ACTOR_MEMBER_NAME = 0x6B7A, TARGET_MEMBER_NAME = 0x6B84, COPY_NAME = 0x6B8C, ITEM_WORD = 0x6B98,
                   LONG_NUMBER = 0x6BA0, DIGIT_STORE = 0x6BCB;
constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_STATE = 0xC808, TEXT_WINDOW_ORIGIN = 0xC821,
                   TEXT_CANVAS_ADDR = 0xC80A, TEXT_CANVAS_SIZE = 0xC80C, TEXT_ARGS = 0xC200, BCD_INPUT = 0xC885;
constexpr uint16_t ACTOR_PTR = 0xD31B, TARGET_PTR = 0xD31E, EFFECT_VALUE = 0xD321, BATTLE_ACTION = 0xD327,
                   BATTLE_ITEM = 0xD326, SLOTS = 0xD331, RECORDS = 0xC9E0, LCDC = 0xFF40;
constexpr uint16_t SECOND_TABLE = 0x525C, FIRST_TABLE = 0x402B;  // bank $0E
constexpr uint8_t END = 0xF0, FILL = 0xAA;

// Takes an address in the switchable window, 0x4000 to 0x7FFF, and turns it into an offset in the
// image: bank 0x0E, 0x525C gives 0x38000 + 0x125C = 0x3925C. The word is stored low byte first.
uint16_t rom_word(uint8_t bank, uint16_t address) {
    const uint8_t* p = rom_data + bank * 0x4000 + (address - 0x4000);
    return uint16_t(p[0] | p[1] << 8);
}
// Message (group, index) of a bank-$0E table with its end byte, as the image holds it.
Bytes table_message(uint16_t table, int group, int index) {
    // Two levels of pointers: the table lists the groups, each group lists its texts. Group 2 of
    // 0x525C is read at 0x5260, and its message 0x35 at that list + 0x6A. Neither number is
    // range-checked, so callers must stay within the table.
    const uint16_t messages = rom_word(0x0E, uint16_t(table + 2 * group));
    const uint16_t text = rom_word(0x0E, uint16_t(messages + 2 * index));
    Bytes bytes;
    for (const uint8_t* p = rom_data + 0x0E * 0x4000 + (text - 0x4000);; ++p) {
        bytes.push_back(*p);
        if (*p == END) return bytes;
    }
}
Bytes enemy_name(int type) { return table_message(SECOND_TABLE, 0, type); }

void write16(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value)), m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

// A call on both paths that must agree and return.
GuestCallOnBothPaths call(uint16_t address, const std::function<void(GuestMachine&)>& prepare) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, address, [&](GuestMachine& m) {
        // Filled before prepare runs, so that bytes a test places in this page itself survive.
        m.fill(0xC200, 0x100, FILL);
        prepare(m);
    });
    // An empty difference means both paths ended alike, which is why the tests go on to read only
    // the translated machine.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    return r;
}

TEST(BattleMessage, OpensGroupTwoAtTheBattleWindow) {
    // 0x8D is 141, the last of the 142 messages that the fit test below walks.
    for (uint8_t index : {0x00, 0x35, 0x8D}) {
        SCOPED_TRACE(int(index));
        GuestCallOnBothPaths r = call(SHOW_MESSAGE, [&](GuestMachine& m) {
            m.write8(LCDC, 0);
            write16(m, TEXT_CANVAS_ADDR, 0x9280);
            m.write8(TEXT_CANVAS_SIZE, 2), m.write8(TEXT_CANVAS_SIZE + 1, 18);
            // Group, index and origin start at values the routine must replace, so a store it left
            // out would show.
            m.write8(MSG_GROUP, 7), m.write8(MSG_INDEX, 0x44);
            write16(m, TEXT_WINDOW_ORIGIN, 0x9C21);  // another window's origin
            m.write8(TEXT_STATE, 0);
            m.set_a(index);
        });
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MSG_GROUP), 2);
        EXPECT_EQ(m.read8(MSG_INDEX), index);
        // Low byte first, the origin is 0x99C1: 0x1C1 into the map at 0x9800, which is row 14,
        // column 1.
        EXPECT_EQ(m.read8(TEXT_WINDOW_ORIGIN), 0xC1);
        EXPECT_EQ(m.read8(TEXT_WINDOW_ORIGIN + 1), 0x99);
        EXPECT_NE(m.read8(TEXT_STATE), 0) << "opened";
    }
}

// Enemy names by slot, with the same-type number as n + 9 before the end.
TEST(BattleEnemyName, NumbersAndTheSearchFromTheSecondByte) {
    // The group byte holds the group in its low two bits and the same-type number above them: 0x04
    // | 2 is number 1, shown as 0x0A, and 16 << 2 is number 16, shown as 0x19. Number 0 leaves the
    // name plain.
    struct Case {
        const char* name;
        uint16_t routine;
        uint8_t type, group_byte;
        Bytes expected;
    };
    // Drops the name's end byte, so the tail has to bring its own after the number.
    const auto named = [](int type, std::initializer_list<uint8_t> tail) {
        Bytes b = enemy_name(type);
        b.pop_back();
        b.insert(b.end(), tail);
        return b;
    };
    const Case cases[] = {
        {"NumberZero", SLOT_ENEMY_NAME, 0x30, 0x01, enemy_name(0x30)},
        {"NumberOne", SLOT_ENEMY_NAME, 0x30, 0x04 | 2, named(0x30, {0x0A, END})},
        {"NumberTwo", SLOT_ENEMY_NAME, 0x05, 0x08 | 3, named(0x05, {0x0B, END})},
        {"NumberSixteen", SLOT_ENEMY_NAME, 0x7A, 16 << 2, named(0x7A, {0x19, END})},
        {"DefeatedSlotType", SLOT_ENEMY_NAME, 0x80 | 0x12, 0x04, named(0x12, {0x0A, END})},
        {"ThroughTheActor", ACTOR_ENEMY_NAME, 0x41, 0x08, named(0x41, {0x0B, END})},
        {"ThroughTheTarget", TARGET_ENEMY_NAME, 0x2A, 0x04, named(0x2A, {0x0A, END})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 5 at 18 bytes a slot, 0xD38B. The pointer that a case does not use is aimed at slot
        // 0 or 1 instead, so following the wrong one leads to another slot.
        const uint16_t slot = uint16_t(SLOTS + 18 * 5), destination = 0xC210;
        GuestCallOnBothPaths r = call(c.routine, [&](GuestMachine& m) {
            m.write8(slot, c.type), m.write8(uint16_t(slot + 1), c.group_byte);
            write16(m, ACTOR_PTR, c.routine == ACTOR_ENEMY_NAME ? slot : 0xD331);
            write16(m, TARGET_PTR, c.routine == TARGET_ENEMY_NAME ? slot : 0xD343);
            m.set_hl(slot), m.set_de(destination);
        });
        Bytes expected = c.expected;
        expected.push_back(FILL);
        EXPECT_EQ(r.translated.read(destination, expected.size()), expected);
        EXPECT_EQ(r.translated.read(TEXT_ARGS, 0x10), Bytes(0x10, FILL)) << "nothing before the destination";
    }
    // Type 0's name is its end byte alone: the search passes it and numbers
    // the next end byte in the buffer.
    GuestCallOnBothPaths r = call(SLOT_ENEMY_NAME, [](GuestMachine& m) {
        // Type 0x80 is type 0 with the top bit set, and 0x0C is number 3, shown as 3 + 9 = 0x0C.
        // The name puts its end byte over 0x11; the search starts at 0x22, finds the end byte at
        // 0xC222, writes the number there and a new end byte over 0x33.
        m.write8(SLOTS, 0x80), m.write8(SLOTS + 1, 0x0C);
        m.write(0xC220, Bytes{0x11, 0x22, END, 0x33});
        m.set_hl(SLOTS), m.set_de(0xC220);
    });
    EXPECT_EQ(r.translated.read(0xC220, 5), (Bytes{END, 0x22, 0x0C, END, FILL}));
}

// Member names: the 8 bytes of the name field whatever they hold, then $F0.
TEST(BattleMemberName, EightBytesWhole) {
    // An end byte in second place, and 0x00 and 0xFF further on, show that the copy counts bytes
    // and does not stop at a value.
    const Bytes field = {0x0A, END, 0x99, 0x00, 0xB0, 0xE5, 0xFF, 0x3D};
    for (uint16_t routine : {COPY_NAME, ACTOR_MEMBER_NAME, TARGET_MEMBER_NAME}) {
        SCOPED_TRACE(routine);
        const uint16_t record = uint16_t(RECORDS + 42 * 2), destination = 0xC200;
        GuestCallOnBothPaths r = call(routine, [&](GuestMachine& m) {
            m.write(record, field);
            // The byte after the name field is neither an end byte nor the fill, so a ninth byte
            // copied would be noticed.
            m.write8(uint16_t(record + 8), 0x77);
            write16(m, ACTOR_PTR, routine == ACTOR_MEMBER_NAME ? record : RECORDS);
            write16(m, TARGET_PTR, routine == TARGET_MEMBER_NAME ? record : RECORDS);
            m.set_hl(record), m.set_de(destination);
        });
        Bytes expected = field;
        expected.push_back(END);
        expected.push_back(FILL);
        EXPECT_EQ(r.translated.read(destination, 10), expected);
    }
}

// Words of the first bank-$0E table into text_args + $20.
TEST(BattleWord, ActionAndItemWords) {
    for (uint8_t action : {0x00, 0x0A, 0x20}) {
        GuestCallOnBothPaths r = call(ACTION_WORD, [&](GuestMachine& m) { m.write8(BATTLE_ACTION, action); });
        const Bytes word = table_message(FIRST_TABLE, 5, action);
        // The size includes the end byte, so the address at 0xC220 + size is the first one the
        // copy must leave alone.
        EXPECT_EQ(r.translated.read(0xC220, word.size()), word) << int(action);
        EXPECT_EQ(r.translated.read8(uint16_t(0xC220 + word.size())), FILL);
    }
    for (uint8_t item : {0x01, 0x31, 0x72}) {
        GuestCallOnBothPaths r = call(ITEM_WORD, [&](GuestMachine& m) { m.write8(BATTLE_ITEM, item); });
        const Bytes word = table_message(FIRST_TABLE, 2, item);
        EXPECT_EQ(r.translated.read(0xC220, word.size()), word) << int(item);
    }
}

TEST(BattleNumber, UpToThreeDigits) {
    struct Case {
        uint8_t value;
        Bytes digits;
    };
    const Case cases[] = {{0, {0, END}},        {7, {7, END}},          {10, {1, 0, END}},      {99, {9, 9, END}},
                          {100, {1, 0, 0, END}}, {105, {1, 0, 5, END}}, {255, {2, 5, 5, END}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.value));
        // Both entries get HL = 0xC238, but NUMBER_AT_30 writes to 0xC230 regardless, while NUMBER
        // writes where HL points.
        for (bool own_place : {false, true}) {
            GuestCallOnBothPaths r = call(own_place ? NUMBER : NUMBER_AT_30, [&](GuestMachine& m) {
                m.write8(EFFECT_VALUE, c.value);
                m.set_hl(0xC238);
            });
            Bytes expected = c.digits;
            expected.push_back(FILL);
            EXPECT_EQ(r.translated.read(own_place ? 0xC238 : 0xC230, expected.size()), expected);
        }
    }
}

TEST(BattleNumber, UpToFiveDigits) {
    struct Case {
        uint32_t value;
        Bytes digits;
    };
    // Only five digits are produced, so the value counts modulo 100000: 100000 gives a single 0
    // and 123456 gives 23456. Leading zeros are dropped, inner ones kept, as in 1005.
    const Case cases[] = {{0, {0, END}},
                          {10, {1, 0, END}},
                          {100, {1, 0, 0, END}},
                          {1005, {1, 0, 0, 5, END}},
                          {65535, {6, 5, 5, 3, 5, END}},
                          {99999, {9, 9, 9, 9, 9, END}},
                          {100000, {0, END}},
                          {123456, {2, 3, 4, 5, 6, END}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        GuestCallOnBothPaths r = call(LONG_NUMBER, [&](GuestMachine& m) {
            // A 24-bit value, low byte first: 123456 goes in as 0x40, 0xE2, 0x01.
            m.write(BCD_INPUT, Bytes{uint8_t(c.value), uint8_t(c.value >> 8), uint8_t(c.value >> 16)});
            m.set_de(0xC220);
        });
        Bytes expected = c.digits;
        expected.push_back(FILL);
        EXPECT_EQ(r.translated.read(0xC220, expected.size()), expected);
        // The input is worked down in place and its low byte ends as the ones digit, 5 for 65535,
        // so a caller can't use the value again afterwards.
        EXPECT_EQ(r.translated.read8(BCD_INPUT), c.value % 10) << "consumed";
    }
}

TEST(BattleNumber, DigitStore) {
    // The flag, passed in C, tells whether a digit has been stored already. A zero is skipped
    // while it is 0; any stored digit advances HL and leaves C at 1. So in 105 the 1 sets the flag
    // and the 0 after it is kept.
    struct Case {
        uint8_t digit, flag;
        bool stored;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 1, true}, Case{4, 0, true}, Case{9, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.digit) + " " + std::to_string(c.flag));
        GuestCallOnBothPaths r = call(DIGIT_STORE, [&](GuestMachine& m) {
            m.set_a(c.digit), m.set_hl(0xC240), m.set_bc(c.flag);
        });
        EXPECT_EQ(r.translated.read8(0xC240), c.stored ? c.digit : FILL);
        EXPECT_EQ(r.translated_call.regs.hl(), c.stored ? 0xC241 : 0xC240);
        EXPECT_EQ(r.translated_call.regs.c, c.stored ? 1 : 0);
    }
}

}  // namespace

namespace {

// Tiles a text takes on its longest line, with each inserted string as long
// as the longest that its place can hold; and its lines.
struct Measure {
    int longest = 0, lines = 1;
};
Measure measure(const Bytes& text, int actor, int target, int word, int number) {
    Measure m;
    int line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = text[i];
        // 0xF9 takes the next byte as the place to insert from, and that byte must be skipped or
        // it would count as a tile. With actor 9, the bytes F9 00 41 EF 42 F0 measure 10 tiles on
        // the longest of 2 lines.
        if (c == 0xF9 && i + 1 < text.size()) {
            const uint8_t place = text[++i];
            line += place == 0x00 ? actor : place == 0x10 ? target : place == 0x20 ? word : number;
        } else if (c == 0xF1 || c == 0xEF) {
            m.longest = std::max(m.longest, line), line = 0, ++m.lines;
        } else if (c < 0xE0 && c != 0x92 && c != 0x93) {
            // Codes from 0xE0 up, and 0x92 and 0x93, add no tile.
            ++line;
        }
    }
    // The last line ends with the text and not with a break, so it is compared here.
    m.longest = std::max(m.longest, line);
    return m;
}

int longest_entry(uint16_t table, int group, int count) {
    int longest = 0;
    // Less one for the end byte, which takes no tile.
    for (int i = 0; i < count; ++i) longest = std::max(longest, int(table_message(table, group, i).size()) - 1);
    return longest;
}

// Every battle message fits the window's two lines of 18 tiles with the
// longest name (an enemy's with its number, or a member's 8 bytes), word or
// five-digit number, and three digits, inserted.
TEST(BattleMessages, FitTheWindowWithTheLongestStrings) {
    // One tile more for the same-type number; a member's name is always 8 bytes. Types run from 0
    // to 0x7A, hence 123.
    const int name = std::max(longest_entry(SECOND_TABLE, 0, 123) + 1, 8);
    const int word = std::max({longest_entry(FIRST_TABLE, 2, 115), longest_entry(FIRST_TABLE, 5, 33), 5});
    // At 9 tiles at most, two names side by side just fill a line of 18.
    EXPECT_LE(name, 9);
    EXPECT_LE(word, 9);
    for (int index = 0; index < 142; ++index) {
        SCOPED_TRACE(index);
        const Bytes text = table_message(SECOND_TABLE, 2, index);
        const Measure m = measure(text, name, name, word, 3);
        EXPECT_LE(m.longest, 18);
        EXPECT_LE(m.lines, 2);
        // A size of 1 would be the end byte alone.
        EXPECT_GT(text.size(), 1u) << "a text of its own";
    }
    // the spell command's word fills the four tiles of its canvas
    const Bytes label = table_message(SECOND_TABLE, 1, 0);
    EXPECT_EQ(measure(label, 0, 0, 0, 0).longest, 4);
}

}  // namespace
