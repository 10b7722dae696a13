// The words the battle windows show, as the image holds them: the window
// messages fit their canvases and, laid out by the command, two-entry and
// member-choice layouts, spell their words; the item and spell words fit the
// item and spell windows' rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window_layouts.h"

extern const uint8_t rom_data[];

namespace {

using Bytes = std::vector<uint8_t>;
using battle_windows::layout_specs;
using battle_windows::layout_tiles;

constexpr uint16_t SECOND_TABLE = 0x525C, FIRST_TABLE = 0x402B;  // bank $0E
constexpr uint8_t END = 0xF0, MARK_FIRST = 0x92, MARK_SECOND = 0x93, CONTROL_FIRST = 0xE0;

uint16_t rom_word(uint8_t bank, uint16_t address) {
    const uint8_t* p = rom_data + bank * 0x4000 + (address - 0x4000);
    return uint16_t(p[0] | p[1] << 8);
}

// The message's bytes before its end byte.
Bytes message(uint16_t table, int group, int index) {
    const uint16_t messages = rom_word(0x0E, uint16_t(table + 2 * group));
    const uint16_t text = rom_word(0x0E, uint16_t(messages + 2 * index));
    Bytes bytes;
    for (const uint8_t* p = rom_data + 0x0E * 0x4000 + (text - 0x4000); *p != END; ++p) bytes.push_back(*p);
    return bytes;
}

// The tiles a one-line message takes: a mark draws onto the glyph before it.
// -1 for a message with a control code.
int tiles_of(const Bytes& text) {
    int tiles = 0;
    for (uint8_t c : text) {
        if (c >= CONTROL_FIRST) return -1;
        tiles += c != MARK_FIRST && c != MARK_SECOND;
    }
    return tiles;
}

// A character as a capital, '?' for anything else.
char capital(uint8_t c) { return c >= 0x0A && c <= 0x23 ? char('A' + (c - 0x0A)) : '?'; }

TEST(WindowMessages, FitTheirCanvases) {
    EXPECT_EQ(tiles_of(message(SECOND_TABLE, 1, 0)), 4) << "the spell word, tiles $7A-$7D";
    const int command = tiles_of(message(SECOND_TABLE, 1, 1)), choice = tiles_of(message(SECOND_TABLE, 1, 3));
    EXPECT_GE(command, 0);
    EXPECT_LE(command, 9) << "the command canvas, tiles $F8-$00";
    EXPECT_GE(choice, 0);
    EXPECT_LE(choice, 10) << "the choice canvas, tiles $F8-$01";
}

// The word that layout n shows in block row `row` from column `column`, each
// tile read as the character that the prelude's message printed there.
std::string word_in(int n, int row, int column, int length) {
    const auto& spec = layout_specs()[size_t(n)];
    const Bytes tiles = layout_tiles(spec);
    const int message_index = n >= 12 ? 3 : 1;
    const Bytes spell = message(SECOND_TABLE, 1, 0), letters = message(SECOND_TABLE, 1, message_index);
    std::string word;
    for (int c = column; c < column + length; ++c) {
        const uint8_t tile = tiles[size_t(row * spec.width + c)];
        const size_t from_f8 = size_t(uint8_t(tile - 0xF8));
        if (tile >= 0x7A && tile <= 0x7D) {
            word += capital(spell[size_t(tile - 0x7A)]);
        } else if (from_f8 < letters.size()) {
            word += capital(letters[from_f8]);
        } else {
            word += '_';  // a tile outside the message
        }
    }
    return word;
}

TEST(WindowWords, CommandWindowsSpellTheCommands) {
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(word_in(n, 3, 2, 5), "FIGHT");
        EXPECT_EQ(word_in(n, 3, 8, 4), "ITEM");
    }
    EXPECT_EQ(word_in(3, 5, 2, 4), "CAST");
    EXPECT_EQ(word_in(3, 5, 8, 4), "FLEE");
    EXPECT_EQ(word_in(4, 5, 2, 4), "FLEE");
    EXPECT_EQ(word_in(4, 5, 8, 3), "DEF");
    EXPECT_EQ(word_in(5, 5, 2, 4), "CAST");
    EXPECT_EQ(word_in(5, 5, 8, 3), "DEF");
    EXPECT_EQ(word_in(6, 5, 2, 4), "CAST");
    EXPECT_EQ(word_in(6, 5, 8, 4), "FLEE");
}

TEST(WindowWords, ChoiceWindowsSpellTheirWords) {
    EXPECT_EQ(word_in(12, 1, 2, 3), "USE");
    EXPECT_EQ(word_in(12, 3, 2, 4), "WEAR");
    // The member choice's header: three cells of the message and tile $02.
    EXPECT_EQ(word_in(13, 1, 2, 4), "WHO_");
    EXPECT_EQ(word_in(14, 1, 2, 4), "WHO_");
}

// Every word of a group of the first table within the width of a window row.
void expect_words_within(int group, int count, int width) {
    for (int i = 0; i < count; ++i) {
        const int tiles = tiles_of(message(FIRST_TABLE, group, i));
        EXPECT_GE(tiles, 0) << "word " << i << " holds a control code";
        EXPECT_LE(tiles, width) << "word " << i;
    }
}

TEST(ListWords, ItemWordsFitTheItemWindow) { expect_words_within(2, 115, 11); }

TEST(ListWords, StackedItemWordsHoldTheirCounts) {
    for (int count = 1; count <= 6; ++count) {
        SCOPED_TRACE(count);
        const Bytes herb = message(FIRST_TABLE, 2, 0x65 + count), dewdrop = message(FIRST_TABLE, 2, 0x6B + count);
        ASSERT_FALSE(herb.empty());
        ASSERT_FALSE(dewdrop.empty());
        EXPECT_EQ(herb.back(), count) << "the count's digit last";
        EXPECT_EQ(dewdrop.back(), count);
    }
}

TEST(ListWords, SpellWordsFitTheSpellWindow) { expect_words_within(5, 33, 9); }

}  // namespace
