// The field's read-outs on both paths: the experience the first member record
// still needs (0A:4A0E, 4A24, 4A42: the table word, the 16-bit difference, its
// digits without leading zeros) and the position read-out of item $1E
// (0A:4AAB: the message by place and level, the direction words and the cell
// distances from the middle of the 2,048-pixel span).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect_tiles.h"
#include "field/field_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The level and the experience sit at offsets 8 and 9 of a member record. Records are 42 bytes
// apart, so these two constants point into record 0.
constexpr uint16_t TEXT_ARGS = 0xC200, MENU_ARG = 0xC906, LEVEL = PARTY_RECORDS + 8, EXPERIENCE = PARTY_RECORDS + 9;
constexpr uint16_t FIRST_TABLE_GROUPS = 0x402B;
// Digits are stored as the values 0 to 9, not as character codes; only the padding and the
// terminator have codes of their own.
constexpr uint8_t END = 0xF0, SPACE = 0xB0;

// Fills RAM with zero first, so call it before any other setup: cells written earlier would be
// lost.
void member(GuestMachine& m, uint8_t level, uint32_t experience) {
    fill_ram(m, 0);
    m.write8(LEVEL, level);
    // Three bytes, low byte first: 0x10000 + 35 is stored as 35, 0, 1.
    m.write(EXPERIENCE, std::vector<uint8_t>{uint8_t(experience), uint8_t(experience >> 8), uint8_t(experience >> 16)});
    // another member first in the party order: the read-outs take record 0
    m.write8(PARTY_ORDER, 1), m.write8(PARTY_RECORDS + 42 + 8, 5);
}

// The result includes the end code. Without one, reading stops after 16 bytes and the last element
// is not END, which the callers' comparisons then show.
std::vector<uint8_t> string_at(GuestMachine& m, uint16_t address) {
    std::vector<uint8_t> s;
    for (uint8_t b = 0; b != END && s.size() < 16; address++) s.push_back(b = m.read8(address));
    return s;
}

// Indexed directly by the level byte, 0 to 29. The last two entries are the largest value a 16-bit
// word can hold.
const uint16_t TABLE[30] = {7,     23,    47,    110,   220,   450,   800,   1300,  2000,  2900,
                            4000,  5500,  7500,  10000, 13000, 17000, 21000, 25000, 29000, 33000,
                            37000, 41000, 45000, 49000, 53000, 57000, 61000, 65000, 65535, 65535};

TEST(NextLevelExperience, TableAndAddress) {
    for (uint8_t level = 0; level < 30; ++level) {
        // Ties TABLE to the ROM, since the difference test below takes its expected BC from TABLE.
        // Level 29 reads 0x49D2 + 58 = 0x4A0C, the last word before the routine at 0x4A0E.
        EXPECT_EQ(rom_word(EFFECTS_BANK, uint16_t(0x49D2 + 2 * level)), TABLE[level]) << int(level);
        GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4A0E, [&](GuestMachine& m) {
            member(m, level, 0);
            // Marker values, so that a routine that overwrites BC or DE is noticed.
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        // An empty difference means that both paths agree, so the checks after it look at the
        // translated side alone.
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), 0x49D2 + 2 * level);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234) << "only A, H and L change";
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

struct ExperienceCase {
    const char* name;
    uint8_t level;
    uint32_t experience;
    uint16_t needed;
    std::vector<uint8_t> text;
};

class ExperienceText : public testing::TestWithParam<ExperienceCase> {};

TEST_P(ExperienceText, DifferenceAndDigits) {
    const ExperienceCase& c = GetParam();
    // The two entry points run from separately prepared machines: this one leaves the difference
    // in HL and the table word in BC, while 4A42 below writes the digits to memory.
    GuestCallOnBothPaths d = call_on_both_paths(EFFECTS_BANK, 0x4A24, [&](GuestMachine& m) { member(m, c.level, c.experience); });
    ASSERT_EQ(d.difference, "");
    EXPECT_EQ(d.translated_call.regs.hl(), c.needed);
    EXPECT_EQ(d.translated_call.regs.bc(), TABLE[c.level]);
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4A42, [&](GuestMachine& m) { member(m, c.level, c.experience); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(string_at(r.translated, TEXT_ARGS + 0x23), c.text);
    // Works because member() cleared RAM: a byte written beyond the terminator would show as
    // nonzero.
    EXPECT_EQ(r.translated.read8(TEXT_ARGS + 0x23 + c.text.size()), 0) << "nothing past the end code";
}

// A difference of zero gives an empty string, not a "0". Only the low 16 bits of the experience
// count: 0x10000 + 35 acts as 35, and 65535 - 35 = 65500. Experience above the table word wraps:
// 47 - 50 gives 65533.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExperienceText,
    testing::Values(ExperienceCase{"FirstLevel", 0, 0, 7, {7, END}},
                    ExperienceCase{"Level3", 3, 100, 10, {1, 0, END}},
                    ExperienceCase{"Level13", 13, 9999, 1, {1, END}},
                    ExperienceCase{"Reached", 0, 7, 0, {END}},
                    ExperienceCase{"Level27", 27, 0, 65000, {6, 5, 0, 0, 0, END}},
                    ExperienceCase{"Level29Zero", 29, 0, 65535, {6, 5, 5, 3, 5, END}},
                    ExperienceCase{"Bit16Ignored", 29, 0x10000 + 35, 65500, {6, 5, 5, 0, 0, END}},
                    ExperienceCase{"Wraps", 2, 50, uint16_t(47 - 50), {6, 5, 5, 3, 3, END}},
                    ExperienceCase{"InnerZeros", 12, 7500 - 1009, 1009, {1, 0, 0, 9, END}}),
    [](const testing::TestParamInfo<ExperienceCase>& i) { return std::string(i.param.name); });

// The bytes of message `index` of the direction words with its end code.
std::vector<uint8_t> direction_word(int index) {
    // Two lookups: entry 7 of the group table, at 0x402B + 14 = 0x4039, gives the group's pointer
    // list, and that list gives the address of the word's bytes.
    const uint16_t group = rom_word(0x0E, uint16_t(FIRST_TABLE_GROUPS + 2 * 7));
    std::vector<uint8_t> s;
    // The empty check keeps back() from being called on an empty vector. There is no length limit,
    // so the index must name a message that ends with END.
    for (uint16_t at = rom_word(0x0E, uint16_t(group + 2 * index)); s.empty() || s.back() != END; ++at) {
        s.push_back(rom_byte(0x0E, at));
    }
    return s;
}

// The word fields are indices for direction_word(): the cases use 7 and 8 for the vertical word, 9
// and 10 for the horizontal one.
struct PositionCase {
    const char* name;
    uint8_t group, level;
    uint16_t x, y;
    uint8_t message;
    std::vector<uint8_t> vertical_distance, horizontal_distance;
    int vertical_word, horizontal_word;
};

class PositionReadOut : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionReadOut, MessageWordsAndDistances) {
    const PositionCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(EFFECTS_BANK, 0x4AAB, [&](GuestMachine& m) {
        // Must come before the group and position writes, because it clears RAM.
        member(m, c.level, 3);
        m.write8(MAP_GROUP, c.group);
        write16(m, PLAYER_X, c.x), write16(m, PLAYER_Y, c.y);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    // The strings share one buffer with little room between them: a three-byte distance at 0x30
    // ends right before the horizontal word at 0x33.
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x30), c.vertical_distance);
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x3A), c.horizontal_distance);
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x29), direction_word(c.vertical_word));
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x33), direction_word(c.horizontal_word));
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x23).back(), END) << "the experience string is written too";
    // With 3 experience, level 0 needs 7 - 3 = 4, one digit and END; levels 28 and 29 need 65535 -
    // 3 = 65532, five digits and END.
    EXPECT_EQ(string_at(m, TEXT_ARGS + 0x23).size(), c.level >= 28 ? 6u : 2u);
}

// Distances count from 712 in whole cells of 16, rounded toward zero: 2047 - 712 = 1335 gives 83,
// and 707 gives 0. The word still follows the side: 712 itself takes 7 and 10, 711 takes 8 and 9.
// Only the low 11 bits of a position count. The message changes between levels 0x1C and 0x1D, with
// one pair for groups 0x00 and 0x34 and another for the other groups tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionReadOut,
    testing::Values(
        PositionCase{"Middle", 0x01, 0, 712, 712, 0x25, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"OneBefore", 0x01, 0, 711, 711, 0x25, {SPACE, 0, END}, {SPACE, 0, END}, 8, 9},
        PositionCase{"WithinTheFirstCellBothWays", 0x01, 0, 716, 707, 0x25, {SPACE, 0, END}, {SPACE, 0, END}, 8, 10},
        PositionCase{"OneCellOn", 0x01, 0, 728, 728, 0x25, {SPACE, 1, END}, {SPACE, 1, END}, 7, 10},
        PositionCase{"Farthest", 0x01, 0, 0x07FF, 0x0000, 0x25, {4, 4, END}, {8, 3, END}, 8, 10},
        PositionCase{"HighBitsMasked", 0x01, 0, 0xF800 + 712 - 160, 0x3800 + 712 + 330, 0x25, {2, 0, END},
                     {1, 0, END}, 7, 9},
        PositionCase{"WorldLow", 0x00, 0x1C, 712, 712, 0x24, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"WorldHigh", 0x00, 0x1D, 712, 712, 0x23, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"SecondWorldHigh", 0x34, 0x1D, 712, 712, 0x23, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"SecondWorldLow", 0x34, 0, 712, 712, 0x24, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"PlaceHigh", 0x05, 0x1D, 712, 712, 0x26, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10},
        PositionCase{"PlaceLowJustBelow", 0x05, 0x1C, 712, 712, 0x25, {SPACE, 0, END}, {SPACE, 0, END}, 7, 10}),
    [](const testing::TestParamInfo<PositionCase>& i) { return std::string(i.param.name); });

// Checks the helper's own output, since the position test takes its expected words from it. The
// sizes include END, so these words fit their slots at 0x29 and 0x33.
TEST(PositionReadOut, DirectionWords) {
    EXPECT_EQ(direction_word(7).size(), 6u);
    EXPECT_EQ(direction_word(8).size(), 6u);
    EXPECT_EQ(direction_word(9).size(), 5u);
    EXPECT_EQ(direction_word(10).size(), 5u);
}

}  // namespace
