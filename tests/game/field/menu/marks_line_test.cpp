// The line of collected marks (03:405A) on both paths, with the LCD on: the
// string of symbols built at text_args for marks 0, single bits, $18, $1F and
// the unread bits 5-7, and the five tiles of the line's canvas at $8B70 (the
// font's glyphs from the left, then blank); the five glyphs themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/text/text_fixture.h"

namespace {

using namespace quillfire_test;
using quillfire_test::field::fill_ram;
using quillfire_test::field::read16;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t COLLECTED_MARKS = 0xCB13, TEXT_ARGS = 0xC200, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806;
constexpr uint16_t CANVAS_ADDR = 0xC80A, CANVAS_SIZE = 0xC80C, LINE = 0x8B70;
// The symbol of each mark, by bit.
constexpr uint8_t SYMBOLS[5] = {0x9E, 0x9F, 0xA0, 0xA2, 0xA1};

class MarksLine : public testing::TestWithParam<uint8_t> {};

TEST_P(MarksLine, ShowsTheSymbolsOfTheCollectedMarksFromTheLeft) {
    const uint8_t marks = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x03, 0x405A, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.fill(TEXT_ARGS, 8, 0x77);
        m.write8(COLLECTED_MARKS, marks);
        for (uint16_t a = LINE - 16; a < LINE + 6 * 16; ++a) m.ctx().vram[a - 0x8000] = 0x55;
        m.fill(0xDC00, 0xA8, 0xFF);  // every sound slot free
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    Bytes symbols;
    for (int bit = 0; bit < 5; ++bit)
        if (marks & (1 << bit)) symbols.push_back(SYMBOLS[bit]);
    Bytes string = symbols;
    string.push_back(0xF0);
    EXPECT_EQ(m.read(TEXT_ARGS, string.size()), string);
    EXPECT_EQ(m.read8(uint16_t(TEXT_ARGS + string.size())), 0x77) << "nothing behind the end code";
    for (size_t t = 0; t < 5; ++t) {
        const Bytes want = t < symbols.size() ? text::glyph(m, symbols[t]) : text::blank_tile();
        EXPECT_EQ(text::vram_bytes(m, uint16_t(LINE + 16 * t), 16), want) << "tile " << t;
    }
    EXPECT_EQ(text::vram_bytes(m, LINE - 16, 16), Bytes(16, 0x55)) << "the tile in front of the line";
    EXPECT_EQ(text::vram_bytes(m, LINE + 5 * 16, 16), Bytes(16, 0x55)) << "the tile behind the line";
    EXPECT_EQ(read16(m, CANVAS_ADDR), LINE);
    EXPECT_EQ(m.read(CANVAS_SIZE, 2), (Bytes{1, 5}));
    EXPECT_EQ(m.read8(MSG_GROUP), 9);
    EXPECT_EQ(m.read8(MSG_INDEX), 7);
    EXPECT_EQ(m.read8(0x4000), 0x03) << "bank $03 mapped again";
}

INSTANTIATE_TEST_SUITE_P(Marks, MarksLine,
                         testing::Values(uint8_t(0x00), uint8_t(0x01), uint8_t(0x02), uint8_t(0x04), uint8_t(0x08),
                                         uint8_t(0x10), uint8_t(0x18), uint8_t(0x15), uint8_t(0x1F), uint8_t(0xE0),
                                         uint8_t(0xF8), uint8_t(0xFF)),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             const char* digits = "0123456789ABCDEF";
                             return std::string("Marks") + digits[info.param >> 4] + digits[info.param & 15];
                         });

TEST(MarksLine, TheFiveSymbolsAreDistinctAndNotBlank) {
    GuestMachine m(GuestPath::Interpreted);
    std::set<Bytes> seen = {text::blank_tile()};
    for (uint8_t code : SYMBOLS) {
        const Bytes g = text::glyph(m, code);
        EXPECT_TRUE(seen.insert(g).second) << "glyph $" << std::hex << int(code);
    }
}

}  // namespace
