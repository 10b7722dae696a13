// The wave transition's screen-relative addressing of the BG map on both
// paths: the scroll value aligned to a multiple of 8, an offset row x 32 +
// column from the screen origin to its map address (rows wrapping in the
// 1 KiB map, columns in their row, offsets modulo 1024), the column step that
// keeps H, A and the flags, and the blank tile written there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t ALIGN = 0x4EE4, NEXT_COLUMN = 0x4EF1, ORIGIN_PLUS_ROW = 0x4F00, BLANK_TILE = 0x4F14;
constexpr uint16_t OFFSET_TO_ADDRESS = 0x4F1D;
// The two bytes at C909 and C90A together hold the screen origin's map address, low byte first.
// VALUE is a free word for the alignment tests.
constexpr uint16_t MENU_TEMP = 0xC909, CURSOR_BLINK = 0xC90A, VALUE = 0xC100;
constexpr uint8_t WAVE_BLANK = 0xE0;

struct AlignCase {
    const char* name;
    uint16_t value, aligned;
};

class ScrollAlign : public testing::TestWithParam<AlignCase> {};

// The result is (value + 4) with its low three bits cleared, so a remainder of 4 rounds up.
// Running each value with both carry states shows that the carry on entry does not leak into the
// addition.
TEST_P(ScrollAlign, ToTheNearestMultipleOfEight) {
    const AlignCase& c = GetParam();
    for (bool carry : {false, true}) {
        SCOPED_TRACE(carry ? "entered with the carry set" : "entered with the carry clear");
        GuestCallOnBothPaths r = call_on_both_paths(0x04, ALIGN, [&](GuestMachine& m) {
            fill_ram(m);
            write16(m, VALUE, c.value);
            m.set_hl(VALUE), m.set_flags(false, false, false, carry);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(read16(r.translated, VALUE), c.aligned);
        EXPECT_EQ(r.translated_call.regs.hl(), VALUE) << "HL kept";
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.aligned)) << "A = the new low byte";
        EXPECT_EQ(r.translated.read8(VALUE + 2), 0xFF) << "nothing past the word";
    }
}

// 0x0003 + 4 = 7 falls back to 0, and 0x12A7 + 4 = 0x12AB gives 0x12A8. 0x00FC reaches 0x0100
// through the high byte, while 0xFFFC overflows the word and ends at 0.
INSTANTIATE_TEST_SUITE_P(Values, ScrollAlign,
                         testing::Values(AlignCase{"FourUp", 0x0004, 0x0008}, AlignCase{"ThreeDown", 0x0003, 0x0000},
                                         AlignCase{"CarryIntoTheHighByte", 0x00FC, 0x0100},
                                         AlignCase{"CarryOutLost", 0xFFFC, 0x0000},
                                         AlignCase{"AlreadyAligned", 0x1238, 0x1238},
                                         AlignCase{"SevenUp", 0x12A7, 0x12A8}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

// An origin at map row `row`, column `column` of the map at $9800.
uint16_t origin(int row, int column) { return uint16_t(0x9800 + row * 32 + column); }

// Stores the origin where the routines read it, low byte at MENU_TEMP. It must follow fill_ram,
// which would overwrite it.
void set_origin(GuestMachine& m, uint16_t address) {
    m.write8(MENU_TEMP, uint8_t(address)), m.write8(CURSOR_BLINK, uint8_t(address >> 8));
}

// An offset is row * 32 + column counted from the screen's origin; the address is the map cell it
// should land on.
struct OffsetCase {
    const char* name;
    uint16_t origin, offset, address;
};

class OffsetToAddress : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetToAddress, WrapsRowsInTheMapAndColumnsInTheRow) {
    const OffsetCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, OFFSET_TO_ADDRESS, [&](GuestMachine& m) {
        fill_ram(m);
        set_origin(m, c.origin);
        // HL carries the offset in and the address out. BC and DE get recognisable values because
        // callers may rely on them surviving.
        m.set_hl(c.offset), m.set_bc(0x1234), m.set_de(0x5678);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.hl(), c.address);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234) << "BC kept";
    EXPECT_EQ(r.translated_call.regs.de(), 0x5678) << "DE kept";
}

// Row and column wrap separately. From (6, 5) an offset of 31 columns gives 36, so column 4 of the
// same row 6. From (20, 2) 12 rows give 32, so row 0. Offset bits from 0x0400 up drop out, and an
// origin at $9C00 stays in that map. The last three cases carry out of the column from different
// bits, and none may reach the row.
INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetToAddress,
    testing::Values(OffsetCase{"Origin", origin(3, 7), 0x0000, origin(3, 7)},
                    OffsetCase{"ColumnWrapsInsideTheRow", origin(6, 5), 0x001F, origin(6, 4)},
                    OffsetCase{"RowWrapsToTheTop", origin(20, 2), 12 * 32, origin(0, 2)},
                    OffsetCase{"RowAndColumnWrap", origin(31, 31), 1 * 32 + 1, origin(0, 0)},
                    OffsetCase{"ScreenCorner", origin(10, 10), 17 * 32 + 19, origin(27, 29)},
                    OffsetCase{"ModuloTheMap", origin(4, 9), 0x0400 + 5 * 32 + 3, origin(9, 12)},
                    OffsetCase{"HighBitsIgnored", origin(4, 9), 0xFC00 + 5 * 32 + 3, origin(9, 12)},
                    OffsetCase{"SecondMapKeepsItsOwn", 0x9C00 + 30 * 32 + 1, 3 * 32 + 31, 0x9C00 + 1 * 32 + 0},
                    OffsetCase{"ColumnBit1WrapsInsideTheRow", origin(6, 30), 2, origin(6, 0)},
                    OffsetCase{"ColumnBit3WrapsInsideTheRow", origin(6, 24), 8, origin(6, 0)},
                    OffsetCase{"ColumnBit4WrapsInsideTheRow", origin(6, 16), 16, origin(6, 0)}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// Only whole rows are added here, so the column never changes. Row 20 + 12 = 32 wraps to 0, and in
// the map at $9C00 row 31 + 2 = 33 wraps to 1 without leaving that map.
TEST(OriginPlusRow, AddsWholeRowsInsideTheOriginsMap) {
    struct Row {
        uint16_t origin, offset, address;
    };
    for (const Row& row : {Row{origin(20, 3), 12 * 32, origin(0, 3)}, Row{origin(0, 0), 31 * 32, origin(31, 0)},
                           Row{0x9C00 + 31 * 32 + 4, 2 * 32, 0x9C00 + 1 * 32 + 4}}) {
        SCOPED_TRACE(row.offset);
        // The carry on entry must not be added into the address.
        for (bool carry : {false, true}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, ORIGIN_PLUS_ROW, [&](GuestMachine& m) {
                fill_ram(m);
                set_origin(m, row.origin);
                m.set_hl(row.offset), m.set_flags(false, false, false, carry);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(r.translated_call.regs.hl(), row.address) << (carry ? "entered with the carry set" : "");
        }
    }
}

// Only the low five bits of L count up: $985F, the last column, returns to $9840. A row is 32
// bytes and aligned to 32, so it never crosses a 256-byte page and H can stay as it is.
TEST(NextColumn, StepsInsideTheRowKeepingHAndAF) {
    struct Step {
        uint16_t from, to;
    };
    for (const Step& s : {Step{0x9843, 0x9844}, Step{0x985F, 0x9840}, Step{0x9BFF, 0x9BE0}, Step{0x9C00, 0x9C01}}) {
        SCOPED_TRACE(s.from);
        for (bool flags : {false, true}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, NEXT_COLUMN, [&](GuestMachine& m) {
                fill_ram(m);
                m.set_hl(s.from), m.set_a(0xA5);
                // All four flags are tried set and clear, because a flag that merely happened to
                // match one starting value would otherwise pass as kept.
                m.set_flags(flags, flags, flags, flags);
            });
            ASSERT_EQ(r.difference, "");
            const GuestRegisters& regs = r.translated_call.regs;
            EXPECT_EQ(regs.hl(), s.to);
            EXPECT_EQ(regs.a, 0xA5);
            EXPECT_EQ(regs.zf, flags);
            EXPECT_EQ(regs.nf, flags);
            EXPECT_EQ(regs.hf, flags);
            EXPECT_EQ(regs.cf, flags);
        }
    }
}

TEST(BlankTile, WritesTheWavesTileAtTheOffset) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model == GB_MODEL_CGB ? "colour" : "monochrome");
        GuestOptions options;
        options.model = model;
        const uint16_t target = origin(0, 4);
        GuestCallOnBothPaths r = call_on_both_paths(
            0x04, BLANK_TILE,
            [&](GuestMachine& m) {
                fill_ram(m);
                m.write8(LCDC, 0x91);
                m.fill(0x9800, 0x400, 0x11);
                if (model == GB_MODEL_CGB) {
                    // Attributes get their own value in bank 1, then bank 0 is selected again so
                    // that the routine's write goes to the tile numbers.
                    m.write8(0xFF4F, 1), m.fill(0x9800, 0x400, 0x22), m.write8(0xFF4F, 0);
                }
                set_origin(m, origin(6, 5));
                // From origin (6, 5), row 6 + 26 = 32 wraps to 0 and column 5 + 31 = 36 wraps to
                // 4, which is the target $9804. One write thus exercises both wraps.
                m.set_hl(26 * 32 + 31), m.set_bc(0x1234), m.set_de(0x5678);
            },
            options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        const GBContext& ctx = r.translated.ctx();
        EXPECT_EQ(r.translated_call.regs.hl(), target);
        EXPECT_EQ(r.translated_call.regs.a, WAVE_BLANK);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
        // The whole map is scanned, so a tile written at an unwrapped address or a second write
        // elsewhere in this map fails too.
        for (uint16_t a = 0x9800; a < 0x9C00; ++a) {
            ASSERT_EQ(ctx.vram[a - 0x8000], a == target ? WAVE_BLANK : 0x11) << std::hex << a;
        }
        if (model == GB_MODEL_CGB) {
            EXPECT_EQ(ctx.vram[0x2000 + target - 0x8000], 0x22) << "no attribute written";
        }
    }
}

}  // namespace
