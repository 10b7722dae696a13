// The command menu's tables at the head of bank $03, read from the image:
// each member's spell list and field list through the two word tables, the
// costs and kinds by spell number, the line widths, the name-tile rows and
// the frame block. The bytes are read through a machine, so that they are
// those of the image the machines run.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;
using Bytes = std::vector<uint8_t>;

// END closes a list and is not an entry. NOT_IN_FIELD is an entry: it holds the place of a spell
// that the field list leaves out.
constexpr uint8_t END = 0xFF, NOT_IN_FIELD = 0xF0;
// The tables follow one another without a gap, so a change of length in one moves those behind it.
// The 32 costs from 0x413C end where the kinds begin, and the 32 kinds end at the frame block.
constexpr uint16_t LINE_WIDTHS = 0x40B6, NAME_TILE_ROWS = 0x40BD, SPELL_LISTS = 0x40D5, FIELD_SPELL_LISTS = 0x4109,
                   SPELL_COSTS = 0x413C, SPELL_KINDS = 0x415C, FRAME_BLOCK = 0x417C;

uint8_t byte_at(uint16_t address) { return image_byte(0x03, address); }
uint16_t word_at(uint16_t address) { return image_word(0x03, address); }
Bytes bytes_at(uint16_t address, size_t count) {
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(byte_at(uint16_t(address + i)));
    return bytes;
}

// The list of `member` in game `game`, as the readers reach it: the word for
// the game, then the word for the member.
uint16_t list_address(uint16_t table, unsigned game, unsigned member) {
    // Both levels hold words, hence the doubled indices. For game 1 and member 2 in SPELL_LISTS,
    // the word at 0x40D7 is the address of that game's words, and the word 4 bytes into those is
    // 0x40FB.
    return word_at(uint16_t(word_at(uint16_t(table + 2 * game)) + 2 * member));
}

// The entries up to the end byte, which must come within 32.
Bytes list_at(uint16_t address) {
    Bytes list;
    while (byte_at(address) != END) {
        // Without this limit a missing end byte would send the loop on through the bank. The
        // failure is non-fatal, so the 32 entries read so far are still returned and compared.
        if (list.size() == 32) {
            ADD_FAILURE() << "no end byte within 32 entries";
            break;
        }
        list.push_back(byte_at(address++));
    }
    return list;
}

// The addresses are expected values as well as the contents, so a table word that points to an
// equal list elsewhere fails too.
struct MemberLists {
    const char* name;
    unsigned game, member;
    uint16_t spells_at, field_at;
    Bytes spells, field;
};

constexpr uint8_t F = NOT_IN_FIELD;
// Game1Member0 has no spells, so its lists are a lone end byte. Its field list at 0x411F is the
// end byte of Game0Member0's list, ten entries after 0x4115; lengthening that list would move
// both.
const MemberLists MEMBERS[] = {
    {"Game0Member0",
     0,
     0,
     0x40E1,
     0x4115,
     {0x04, 0x00, 0x02, 0x09, 0x03, 0x06, 0x07, 0x08, 0x05, 0x01},
     {0x04, F, F, 0x09, F, 0x06, 0x07, 0x08, 0x05, F}},
    {"Game1Member0", 1, 0, 0x40EC, 0x411F, {}, {}},
    {"Game1Member1",
     1,
     1,
     0x40ED,
     0x4120,
     {0x15, 0x0A, 0x19, 0x10, 0x1B, 0x1A, 0x16, 0x1D, 0x0B, 0x13, 0x0E, 0x1F, 0x14},
     {0x15, F, 0x19, F, 0x1B, 0x1A, 0x16, 0x1D, F, F, F, 0x1F, F}},
    {"Game1Member2",
     1,
     2,
     0x40FB,
     0x412E,
     {0x16, 0x0F, 0x0D, 0x11, 0x1C, 0x12, 0x19, 0x17, 0x1A, 0x0C, 0x1F, 0x18, 0x1E},
     {0x16, F, F, F, 0x1C, F, 0x19, 0x17, 0x1A, F, 0x1F, F, 0x1E}},
};

class SpellLists : public testing::TestWithParam<MemberLists> {};

// The contents are read at the expected addresses and not at those looked up, so a wrong table
// word and a wrong list fail separately.
TEST_P(SpellLists, TheTwoLevelLookupsReachTheMembersLists) {
    const MemberLists& k = GetParam();
    EXPECT_EQ(list_address(SPELL_LISTS, k.game, k.member), k.spells_at);
    EXPECT_EQ(list_address(FIELD_SPELL_LISTS, k.game, k.member), k.field_at);
    EXPECT_EQ(list_at(k.spells_at), k.spells);
    EXPECT_EQ(list_at(k.field_at), k.field);
}

TEST_P(SpellLists, TheFieldListKeepsEveryPositionOfTheSpellList) {
    const MemberLists& k = GetParam();
    const Bytes spells = list_at(list_address(SPELL_LISTS, k.game, k.member));
    const Bytes field = list_at(list_address(FIELD_SPELL_LISTS, k.game, k.member));
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(field.size(), spells.size());
    for (size_t i = 0; i < spells.size(); ++i) {
        // A hole keeps its place, so one position means the same spell in both lists. In
        // Game1Member1, position 2 is 0x19 in either list, with the hole for 0x0A before it.
        if (field[i] != NOT_IN_FIELD) {
            EXPECT_EQ(field[i], spells[i]) << "position " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Members, SpellLists, testing::ValuesIn(MEMBERS),
                         [](const testing::TestParamInfo<MemberLists>& info) { return std::string(info.param.name); });

TEST(SpellLists, TheFirstThreeSpellsOfTheFirstGamesHero) {
    EXPECT_EQ(bytes_at(list_address(SPELL_LISTS, 0, 0), 3), (Bytes{0x04, 0x00, 0x02}));
    EXPECT_EQ(bytes_at(list_address(FIELD_SPELL_LISTS, 0, 0), 3), (Bytes{0x04, F, F}));
}

TEST(SpellLists, TheFieldSpellsOfEachGame) {
    const std::set<uint8_t> expected[2] = {{0x04, 0x05, 0x06, 0x07, 0x08, 0x09},
                                           {0x15, 0x16, 0x17, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F}};
    for (unsigned game = 0; game < 2; ++game) {
        std::set<uint8_t> field;
        // The first game has words for one member only, so the loop must stop there; the second
        // game has three.
        for (unsigned member = 0; member < (game ? 3u : 1u); ++member) {
            for (uint8_t spell : list_at(list_address(FIELD_SPELL_LISTS, game, member))) {
                // The set merges spells that two members share, such as 0x19, which members 1 and
                // 2 of the second game both have.
                if (spell != NOT_IN_FIELD) field.insert(spell);
            }
        }
        EXPECT_EQ(field, expected[game]) << "game " << game;
    }
}

// The index is the spell number itself and not a place in a member's list: spell 0x04 costs 3,
// spell 0x05 costs 8 and spell 0x15 costs 3.
TEST(SpellTables, CostsBySpellNumber) {
    EXPECT_EQ(bytes_at(SPELL_COSTS, 32), (Bytes{2, 5, 2, 2, 3, 8, 6, 8, 2,  2, 2, 4, 8, 4, 4, 2,
                                                3, 2, 2, 2, 1, 3, 5, 8, 15, 3, 6, 6, 2, 1, 2, 15}));
}

TEST(SpellTables, KindsBySpellNumberFollowTheCosts) {
    EXPECT_EQ(bytes_at(SPELL_KINDS, 32),
              (Bytes{0x84, 0x84, 0x84, 0x84, 0xC0, 0xC0, 0x42, 0x42, 0x42, 0x42, 0x84, 0x90, 0x90, 0x88, 0x88, 0x88,
                     0x88, 0x88, 0x88, 0x82, 0x90, 0xC1, 0xC1, 0xC1, 0x90, 0x41, 0x42, 0x42, 0x42, 0x42, 0x42, 0xC1}));
    const std::set<unsigned> without_member_choice = {0x06, 0x07, 0x08, 0x09, 0x13, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E};
    for (unsigned spell = 0; spell < 32; ++spell) {
        // Bit 1 of the kind must be set for exactly the spells listed above. Spell 0x06 has 0x42,
        // with the bit; spell 0x15 has 0xC1, without it, and so asks for a member.
        EXPECT_EQ((byte_at(uint16_t(SPELL_KINDS + spell)) & 0x02) != 0, without_member_choice.count(spell) == 1)
            << "spell " << spell;
    }
}

TEST(MenuTables, SevenLineWidthsOfNine) { EXPECT_EQ(bytes_at(LINE_WIDTHS, 7), Bytes(7, 9)); }

TEST(MenuTables, NameTileRowsByPartyPosition) {
    for (unsigned position = 0; position < 3; ++position) {
        SCOPED_TRACE(position);
        const uint16_t row = word_at(uint16_t(NAME_TILE_ROWS + 2 * position));
        // Three words come first, then the rows of six bytes they point to: 0x40C3, 0x40C9 and
        // 0x40CF.
        EXPECT_EQ(row, 0x40C3 + 6 * position);
        // Each position has four consecutive tiles of its own, from 0x54, 0x58 or 0x5C; the last
        // two bytes of a row are the same for each position.
        const uint8_t first = uint8_t(0x54 + 4 * position);
        EXPECT_EQ(bytes_at(row, 6),
                  (Bytes{first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3), 0x7E, 0x4E}));
    }
}

TEST(MenuTables, FrameBlockIsTwentyByFive) {
    EXPECT_EQ(byte_at(FRAME_BLOCK), 20);
    EXPECT_EQ(byte_at(FRAME_BLOCK + 1), 5);
    Bytes expected;
    // Appends one row of 20: the left edge, 18 inner tiles numbered from 0, and the right edge.
    // The five calls below must stay in order from top to bottom.
    auto row = [&](uint8_t left, uint8_t right, auto inner) {
        expected.push_back(left);
        for (uint8_t i = 0; i < 18; ++i) expected.push_back(inner(i));
        expected.push_back(right);
    };
    row(0x64, 0x65, [](uint8_t) { return uint8_t(0x6A); });
    // The two inner text rows number their tiles without a break, 0x28 to 0x39 here and 0x3A to
    // 0x4B two rows below, with a blank row between them.
    row(0x68, 0x69, [](uint8_t i) { return uint8_t(0x28 + i); });
    row(0x68, 0x69, [](uint8_t) { return uint8_t(0x7E); });
    row(0x68, 0x69, [](uint8_t i) { return uint8_t(0x3A + i); });
    row(0x66, 0x67, [](uint8_t) { return uint8_t(0x6B); });
    // The 100 tiles start behind the two size bytes.
    EXPECT_EQ(bytes_at(FRAME_BLOCK + 2, 100), expected);
}

}  // namespace
