// The facility window kit, every case against each of its three copies (banks
// $1D and $1E at $4001, bank $1F $64 higher), on both paths: geometry and
// wrapping, the rectangle routines, saving and restoring the window area,
// tile blocks, the gold window, the cursor and its blink, facility messages,
// digit strings, item slots and the party's status marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "guest_machine.h"
#include "runtime/sm83_opcodes.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// One instance per kit copy. The shift is added to kit addresses to reach a bank's entries, while
// gold_block is an absolute address within its bank and does not follow the shift, so it is listed
// separately.
struct Copy {
    const char* name;
    uint8_t bank;
    uint16_t shift;       // of its entries from the kit addresses of banks $1D and $1E
    uint16_t gold_block;  // the gold window block of its bank
};
// GoogleTest finds this overload by argument-dependent lookup and prints the copy's name instead
// of the struct's raw bytes.
void PrintTo(const Copy& c, std::ostream* out) { *out << c.name; }
constexpr Copy COPIES[] = {{"Bank1D", 0x1D, 0x00, 0x66C8}, {"Bank1E", 0x1E, 0x00, 0x687A}, {"Bank1F", 0x1F, 0x64, 0x629F}};

// Kit routines by their address in banks $1D and $1E
constexpr uint16_t SNAP = 0x4001, NEXT_COLUMN = 0x400E, ADD_ORIGIN = 0x401D, OFFSET_TO_MAP = 0x4031;
constexpr uint16_t CURSOR_STEP = 0x4048, RESTART_BLINK = 0x407A, CURSOR_MARKS = 0x407F, MESSAGE = 0x40CE;
constexpr uint16_t WRITE_ATTRS = 0x40DC, SAVE_ATTRS = 0x40F7, CLEAR_ATTRS = 0x4112, GOLD_WINDOW = 0x4146;
constexpr uint16_t GOLD_AMOUNT = 0x4158, RESTORE_AREA = 0x4171, COPY_FROM_AREA = 0x4194, COPY_ATTRS = 0x41C5;
constexpr uint16_t ZERO_FILL = 0x41E0, TILE_BLOCK = 0x41EF, PUT_ITEM = 0x41FA, DIGIT_STRING = 0x4210;
constexpr uint16_t SAVE_RECT = 0x4278, MEMBER_AT = 0x42A7, STATUS_MARKS = 0x42B2, OFFSET_AT_DE = 0x4302;
// A half-open range in the addresses of banks $1D and $1E: KIT_END is the first address past the
// code. The comparison of the copies at the end also uses it to tell operands that point into the
// kit from those that point elsewhere.
constexpr uint16_t KIT_START = 0x4001, KIT_END = 0x430D;

// Digit tiles follow ZERO in order, so digit n is tile $70 + n: the gold window shows 1050 as a
// blank and then $71 $70 $75 $70.
constexpr uint8_t BLANK = 0x7E, CURSOR = 0x60, CHOSEN = 0x61, ZERO = 0x70;
constexpr uint16_t WORK = 0xD600;  // lists, blocks and buffers of the cases

// Does no wrapping, so row and column must both be at most 31: cell(31, 31) is $9BFF, while column
// 32 would silently name column 0 of the next row. Positions that may cross an edge go through
// map_cell with an offset.
uint16_t cell(uint8_t row, uint8_t column, uint16_t map = 0x9800) { return uint16_t(map + row * 32 + column); }

class Kit : public testing::TestWithParam<Copy> {
  protected:
    uint8_t bank() const { return GetParam().bank; }
    // For bank $1F, CURSOR_STEP at $4048 becomes $40AC; for the other two banks the address is
    // unchanged.
    uint16_t at(uint16_t kit) const { return uint16_t(kit + GetParam().shift); }

    // One call of kit routine `kit` on both paths over the field picture.
    GuestCallOnBothPaths run(uint16_t kit, const std::function<void(GuestMachine&)>& prepare,
                             uint32_t model = GB_MODEL_CGB) {
        // Each run builds its options and machines anew, so nothing written in one case can leak
        // into the next. Cases that need memory to last across calls use pair() instead.
        GuestOptions options;
        options.model = model;
        // The field picture goes in before the case's own setup, so that a case can overwrite
        // parts of it, such as the colour flag. The lambda must set up a machine from its argument
        // alone, because it prepares more than one.
        GuestCallOnBothPaths r = call_on_both_paths(bank(), at(kit), [&](GuestMachine& m) {
            put_field(m);
            prepare(m);
        }, options);
        // The comparison between the paths is checked here for every run, which is why the cases
        // themselves inspect just the translated machine.
        EXPECT_EQ(r.difference, "");
        EXPECT_TRUE(r.translated_call.returned) << "stopped at " << std::hex << r.translated_call.regs.pc;
        return r;
    }

    // Both machines, set up over the field picture, for cases of several calls.
    struct Pair {
        GuestMachinePair pair;
        // Gives the nested struct the bank and shift of the running test's copy. It is a plain
        // pointer to the fixture, so a Pair must not outlive the test that made it.
        const Kit* kit;
        GuestCallPair call(uint16_t routine, const std::function<void(GuestMachine&)>& prepare = {}) {
            // An empty std::function throws when called, so a call without setup, such as the one
            // to RESTORE_AREA, has to skip this step.
            if (prepare) pair.both(prepare);
            GuestCallPair c = pair.call(kit->bank(), kit->at(routine));
            EXPECT_EQ(c.difference, "");
            EXPECT_TRUE(c.translated.returned) << "stopped at " << std::hex << c.translated.regs.pc;
            return c;
        }
        // For reading results. Writing through it would change one machine of the two and make
        // them differ at the next comparison; setup goes through pair.both.
        GuestMachine& m() { return pair.translated; }
    };
    // Both machines start from the field picture once. Later calls see whatever the earlier ones
    // left in memory.
    Pair pair(uint32_t model = GB_MODEL_CGB) const {
        GuestOptions options;
        options.model = model;
        Pair p{GuestMachinePair(options), this};
        p.pair.both(put_field);
        return p;
    }
};

// GoogleTest appends this to each test's name, so the names must be unique and hold nothing but
// letters, digits and underscores.
std::string copy_name(const testing::TestParamInfo<Copy>& info) { return info.param.name; }

// Geometry

TEST_P(Kit, SnapMovesAValueToTheNearestMultipleOfEightOverSixteenBits) {
    struct Case {
        uint16_t value, snapped;
    };
    // The results fit adding 4 and clearing the low three bits: $0003 gives $0007 and then 0,
    // while the halfway value $0004 rounds up to 8. $00FC needs the carry into the high byte to
    // reach $0100, and $FFFC overflows past $FFFF to 0.
    for (const Case c : {Case{0x0003, 0x0000}, Case{0x0004, 0x0008}, Case{0x00FC, 0x0100}, Case{0xFFFC, 0x0000},
                         Case{0x01F9, 0x01F8}, Case{0x0010, 0x0010}}) {
        GuestCallOnBothPaths r = run(SNAP, [&](GuestMachine& m) {
            // The value is passed in memory and HL holds its address, so the result is read back
            // from the same two bytes.
            write16(m, SCROLL_Y, c.value);
            m.set_hl(SCROLL_Y), m.set_bc(0x1234), m.set_de(0x5678);
        });
        EXPECT_EQ(read16(r.translated, SCROLL_Y), c.snapped) << std::hex << c.value;
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.snapped)) << "A is the new low byte";
        EXPECT_EQ(r.translated_call.regs.hl(), SCROLL_Y);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

TEST_P(Kit, NextColumnWrapsInsideTheRowAndKeepsAfBcDe) {
    struct Case {
        uint16_t from, to;
    };
    // Only the low five bits of the address may change. $9C3F is column 31 of its row, so the step
    // gives $9C20, not $9C40; the case in row 31 shows that the last row gets no special
    // treatment.
    for (const Case c : {Case{cell(3, 31), cell(3, 0)}, Case{cell(31, 5), cell(31, 6)}, Case{0x9C3F, 0x9C20}}) {
        GuestCallOnBothPaths r = run(NEXT_COLUMN, [&](GuestMachine& m) {
            // The flags are a mix of set and clear, so that a routine that sets or clears them all
            // is caught as well as one that recomputes them.
            m.set_hl(c.from), m.set_a(0x5A), m.set_flags(true, false, true, true);
            m.set_bc(0x1234), m.set_de(0x5678);
        });
        const GuestRegisters& regs = r.translated_call.regs;
        EXPECT_EQ(regs.hl(), c.to) << std::hex << c.from;
        EXPECT_EQ(regs.a, 0x5A);
        EXPECT_TRUE(regs.zf && !regs.nf && regs.hf && regs.cf) << "flags kept";
        EXPECT_EQ(regs.bc(), 0x1234);
        EXPECT_EQ(regs.de(), 0x5678);
    }
}

TEST_P(Kit, AddOriginKeepsTheRowInsideTheOriginsMap) {
    struct Case {
        uint16_t origin, value, sum;
    };
    // This is a plain 16-bit sum with the map bit put back. $9BE4 + $0040 is $9C24, which becomes
    // $9824, row 1 column 4. Columns do carry into rows here: $9BFF + 1 runs off the end of row 31
    // and lands at $9800, the start of row 0.
    for (const Case c : {Case{cell(31, 4), 0x0040, cell(1, 4)}, Case{0x9C00, 0x03E0, 0x9FE0},
                         Case{cell(2, 3, 0x9C00), 0x0021, cell(3, 4, 0x9C00)}, Case{0x9BFF, 0x0001, 0x9800}}) {
        GuestCallOnBothPaths r = run(ADD_ORIGIN, [&](GuestMachine& m) {
            // The origin is read from MENU_VALUE, as in the other routines that place things
            // relative to a window; just the value to add comes in HL.
            write16(m, MENU_VALUE, c.origin);
            m.set_hl(c.value), m.set_bc(0x1234), m.set_de(0x5678);
        });
        EXPECT_EQ(r.translated_call.regs.hl(), c.sum) << std::hex << c.origin << " + " << c.value;
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.sum >> 8));
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

// An offset packs a window position as row * 32 + column, so $0182 is row 12, column 2. The
// address is where that position lands once the origin is added.
struct OffsetCase {
    const char* name;
    uint16_t origin, offset, address;
};

TEST_P(Kit, WindowOffsetsBecomeMapAddressesWrappingColumnsAndRows) {
    // Row and column wrap separately, unlike in ADD_ORIGIN. In OriginColumn25LastColumn, 25 + 19 =
    // 44 gives column 12 while row 9 stays. In SecondMapStaysInIt, $01AC is row 13, column 12: 31
    // + 13 gives row 12, 24 + 12 gives column 4, and the address keeps its $9C00 base. $FC22
    // counts as $0022, because ten bits are enough for a position.
    for (const OffsetCase c : {
             OffsetCase{"ColumnZeroTakesNoStep", cell(5, 7), 0x0040, cell(7, 7)},
             OffsetCase{"OriginColumn25", cell(0, 25), 0x000C, cell(0, 5)},
             OffsetCase{"OriginColumn25LastColumn", cell(9, 25), 0x0013, cell(9, 12)},
             OffsetCase{"OriginRow28", cell(28, 0), 0x0080, cell(0, 0)},
             OffsetCase{"OriginRow28LastRow", cell(28, 3), 0x0182, cell(8, 5)},
             OffsetCase{"SecondMapStaysInIt", cell(31, 24, 0x9C00), 0x01AC, cell(12, 4, 0x9C00)},
             OffsetCase{"SecondMapCorner", 0x9FFF, 0x0021, 0x9C00},
             OffsetCase{"CornerOfTheFirstMap", 0x9BFF, 0x0021, 0x9800},
             OffsetCase{"HighBitsIgnored", cell(1, 1), 0xFC22, cell(2, 3)},
         }) {
        GuestCallOnBothPaths r = run(OFFSET_TO_MAP, [&](GuestMachine& m) {
            write16(m, MENU_VALUE, c.origin);
            m.set_hl(c.offset), m.set_bc(0x1234), m.set_de(0x5678);
        });
        EXPECT_EQ(r.translated_call.regs.hl(), c.address) << c.name;
        // A holds the column within the window, before the origin is added, not the column on the
        // map.
        EXPECT_EQ(r.translated_call.regs.a, c.offset & 0x1F) << c.name << ": A is the column";
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234) << c.name;
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678) << c.name;
    }
}

TEST_P(Kit, TheOffsetAtDeIsConvertedAndBcDeKept) {
    GuestCallOnBothPaths r = run(OFFSET_AT_DE, [&](GuestMachine& m) {
        // Both coordinates cross an edge: row 30 + 3 = 33 becomes 1, and column 28 + 5 = 33
        // becomes 1.
        write16(m, MENU_VALUE, cell(30, 28));
        write16(m, WORK, 0x0065);  // row 3, column 5
        m.set_de(WORK), m.set_bc(0x1234);
    });
    EXPECT_EQ(r.translated_call.regs.hl(), cell(1, 1));
    // DE still points at the entry just read, so a caller that walks a list has to advance it by
    // itself.
    EXPECT_EQ(r.translated_call.regs.de(), WORK);
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
}

// Rectangles

TEST_P(Kit, ZeroFillWritesDigitZeroAcrossTheRowEnd) {
    // B is the count of cells and C is not part of the call: $0533 asks for five cells, and $33
    // must come back unchanged.
    GuestCallOnBothPaths r = run(ZERO_FILL, [&](GuestMachine& m) {
        m.set_hl(cell(3, 30)), m.set_bc(0x0533), m.set_de(0x4455);
    });
    GuestMachine& m = r.translated;
    for (uint8_t column : {30, 31, 0, 1, 2}) EXPECT_EQ(vram_byte(m, cell(3, column)), ZERO) << int(column);
    // The neighbours on both sides must keep the field picture, which catches a fill that starts
    // early or runs one cell too far.
    EXPECT_EQ(vram_byte(m, cell(3, 29)), field_tile(cell(3, 29)));
    EXPECT_EQ(vram_byte(m, cell(3, 3)), field_tile(cell(3, 3)));
    // HL ends on the cell after the last one written, with the column already wrapped, so that a
    // caller can go on writing from there.
    EXPECT_EQ(r.translated_call.regs.hl(), cell(3, 3));
    EXPECT_EQ(r.translated_call.regs.b, 0);
    EXPECT_EQ(r.translated_call.regs.c, 0x33);
    EXPECT_EQ(r.translated_call.regs.a, ZERO);
    EXPECT_EQ(r.translated_call.regs.de(), 0x4455);
}

// The 20 x 13 cells from `origin` as the field picture has them.
Bytes field_rectangle(uint16_t origin, uint8_t (*picture)(uint16_t)) {
    // Builds the expected save buffer row by row without gaps, 260 bytes in all. The picture
    // function selects tiles or attributes, and map_cell supplies the wrapping at the map's edges.
    Bytes b;
    for (int r = 0; r < AREA_ROWS; ++r) {
        for (int c = 0; c < AREA_COLUMNS; ++c) b.push_back(picture(map_cell(origin, uint16_t(32 * r + c))));
    }
    return b;
}

TEST_P(Kit, SavingTheAreaAtTheMapsLastCellWrapsAndAdvancesTheBuffer) {
    GuestCallOnBothPaths r = run(SAVE_RECT, [&](GuestMachine& m) {
        // Register roles for saving: DE is the map cell, HL the buffer, B the width and C the
        // height, so $140D means 20 columns by 13 rows.
        m.set_de(0x9BFF), m.set_hl(WINDOW_TILES_SAVE), m.set_bc(0x140D);
    });
    GuestMachine& m = r.translated;
    const Bytes saved = m.read(WINDOW_TILES_SAVE, 260);
    EXPECT_EQ(saved, field_rectangle(0x9BFF, field_tile));
    // The whole buffer has been compared already. These spot checks state the expected order in
    // plain cells, so that the test does not rest on map_cell alone.
    EXPECT_EQ(saved[0], field_tile(0x9BFF)) << "row 31, column 31";
    EXPECT_EQ(saved[1], field_tile(cell(31, 0))) << "then columns 0-18 of row 31";
    EXPECT_EQ(saved[19], field_tile(cell(31, 18)));
    EXPECT_EQ(saved[20], field_tile(cell(0, 31))) << "the next rows are map rows 0-11";
    // Byte 259 is row 12, column 19 of the area: 31 + 12 = 43 wraps to row 11, and 31 + 19 = 50
    // wraps to column 18.
    EXPECT_EQ(saved[259], field_tile(cell(11, 18)));
    EXPECT_EQ(r.translated_call.regs.hl(), WINDOW_TILES_SAVE + 260);
    // DE ends in the starting column of the row below the area, 31 + 13 = 44 and so row 12. C has
    // counted down to 0, while B is back at the full width.
    EXPECT_EQ(r.translated_call.regs.de(), cell(12, 31));
    EXPECT_EQ(r.translated_call.regs.b, 20);
    EXPECT_EQ(r.translated_call.regs.c, 0);
}

TEST_P(Kit, SavingAttributesReadsVramBankOneAndLeavesVbkZero) {
    GuestCallOnBothPaths r = run(SAVE_ATTRS, [&](GuestMachine& m) {
        m.set_de(cell(2, 25)), m.set_hl(WINDOW_ATTRS_SAVE), m.set_bc(0x140D);
    });
    EXPECT_EQ(r.translated.read(WINDOW_ATTRS_SAVE, 260), field_rectangle(cell(2, 25), field_attribute));
    // Only bit 0 of VBK selects the bank and the other bits read as ones, hence the mask. Bank 0
    // must be selected again, or later tile writes would land among the attributes.
    EXPECT_EQ(r.translated.read8(VBK) & 1, 0);
    EXPECT_EQ(r.translated_call.regs.hl(), WINDOW_ATTRS_SAVE + 260);
    // Thirteen rows below row 2 is row 15. This area wraps in its columns but not in its rows.
    EXPECT_EQ(r.translated_call.regs.de(), cell(15, 25));
    EXPECT_EQ(r.translated_call.regs.bc(), 0x1400);
}

TEST_P(Kit, SaveThenRestoreGivesTheAreaBackByteForByte) {
    // The monochrome model runs the same sequence, where the attribute save has to be a no-op and
    // the tiles must still come back.
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        Pair p = pair(model);
        p.pair.both([](GuestMachine& m) {
            write16(m, MENU_VALUE, 0x9BFF);
            // A marker for the monochrome run: if the attribute save wrote anything to the buffer,
            // some of these bytes would change.
            m.fill(WINDOW_ATTRS_SAVE, 260, 0x5A);
        });
        p.call(SAVE_RECT, [](GuestMachine& m) { m.set_de(0x9BFF), m.set_hl(WINDOW_TILES_SAVE), m.set_bc(0x140D); });
        p.call(SAVE_ATTRS, [](GuestMachine& m) { m.set_de(0x9BFF), m.set_hl(WINDOW_ATTRS_SAVE), m.set_bc(0x140D); });
        // This has to come between saving and restoring. With the old contents wiped, cells inside
        // the area can be right only if they came from the buffers, and cells outside it must keep
        // the wipe values.
        p.pair.both([](GuestMachine& m) {  // windows drawn over the whole map
            // Indices into the VRAM array: $1800 is address $9800 in bank 0, and $3800 is the same
            // address in bank 1, one bank of $2000 bytes further on.
            for (int i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = 0x7F, m.ctx().vram[0x3800 + i] = 0x07;
        });
        // Takes no registers: the area's position comes from MENU_VALUE, which was set to the
        // saved origin above.
        p.call(RESTORE_AREA);
        GuestMachine& m = p.m();
        for (int r = 0; r < 32; ++r) {
            for (int c = 0; c < 32; ++c) {
                const uint16_t a = cell(uint8_t(r), uint8_t(c));
                // The area starts at row 31, column 31, so its 13 rows are 31 and 0-11, and its 20
                // columns are 31 and 0-18.
                const bool inside = (r == 31 || r < 12) && (c == 31 || c < 19);
                EXPECT_EQ(vram_byte(m, a), inside ? field_tile(a) : 0x7F) << std::hex << a;
                if (model == GB_MODEL_CGB) {
                    EXPECT_EQ(vram_byte(m, a, 1), inside ? field_attribute(a) : 0x07) << std::hex << a;
                }
            }
        }
        if (model == GB_MODEL_DMG) {
            EXPECT_EQ(m.read(WINDOW_ATTRS_SAVE, 260), Bytes(260, 0x5A)) << "nothing saved";
        }
        if (model == GB_MODEL_CGB) {
            EXPECT_EQ(m.read8(VBK) & 1, 0);
        }
    }
}

// From the second map's last cell every routine that walks rows stays in
// that map: rows wrap from 31 to 0 of $9C00.
TEST_P(Kit, RectanglesInTheSecondMapStayInIt) {
    // The six cells of a 3 x 2 rectangle in the order the routines visit them, so index i is also
    // the position in a packed buffer. The column wraps after the first cell of each row, and the
    // row wraps from $9FFF to $9C1F.
    const uint16_t corner = 0x9FFF, cells[6] = {0x9FFF, 0x9FE0, 0x9FE1, 0x9C1F, 0x9C00, 0x9C01};
    GuestCallOnBothPaths save = run(SAVE_RECT, [&](GuestMachine& m) {
        m.set_de(corner), m.set_hl(WINDOW_TILES_SAVE), m.set_bc(0x0302);
    });
    GuestCallOnBothPaths save_attrs = run(SAVE_ATTRS, [&](GuestMachine& m) {
        m.set_de(corner), m.set_hl(WINDOW_ATTRS_SAVE), m.set_bc(0x0302);
    });
    GuestCallOnBothPaths copy = run(COPY_FROM_AREA, [&](GuestMachine& m) {
        // COPY_FROM_AREA reads from a buffer that is 20 cells wide, so the second row's bytes must
        // start at +20 however narrow the rectangle is.
        m.write(WINDOW_TILES_SAVE, Bytes{1, 2, 3});
        m.write(WINDOW_TILES_SAVE + 20, Bytes{4, 5, 6});
        m.set_de(WINDOW_TILES_SAVE), m.set_hl(corner), m.set_bc(0x0302);
    });
    GuestCallOnBothPaths write = run(WRITE_ATTRS, [&](GuestMachine& m) {
        // WRITE_ATTRS takes its rows packed, so here the six bytes follow one another. The roles
        // of the registers are also swapped against the copy: HL is the source and DE the map
        // cell.
        m.write(WORK, Bytes{1, 2, 3, 4, 5, 6});
        m.set_hl(WORK), m.set_de(corner), m.set_bc(0x0302);
    });
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(save.translated.read8(uint16_t(WINDOW_TILES_SAVE + i)), field_tile(cells[i])) << i;
        EXPECT_EQ(save_attrs.translated.read8(uint16_t(WINDOW_ATTRS_SAVE + i)), field_attribute(cells[i])) << i;
        EXPECT_EQ(vram_byte(copy.translated, cells[i]), i + 1) << i;
        EXPECT_EQ(vram_byte(write.translated, cells[i], 1), i + 1) << i;
    }
    // Two rows below row 31 is row 1, and column 31 of that row in the second map is $9C3F. The
    // map pointer ends there in DE for saving and writing, and in HL for copying.
    EXPECT_EQ(save.translated_call.regs.de(), 0x9C3F);
    EXPECT_EQ(save_attrs.translated_call.regs.de(), 0x9C3F);
    EXPECT_EQ(copy.translated_call.regs.hl(), 0x9C3F);
    EXPECT_EQ(write.translated_call.regs.de(), 0x9C3F);
    EXPECT_EQ(vram_byte(copy.translated, 0x9BFF), field_tile(0x9BFF)) << "the first map untouched";
}

TEST_P(Kit, CopyingFromATwentyWideSourceStepsTheSourceByTwentyARow) {
    // Both routines take the same registers and move the same shape; they differ in the VRAM bank
    // they write.
    for (uint16_t kit : {COPY_FROM_AREA, COPY_ATTRS}) {
        GuestCallOnBothPaths r = run(kit, [&](GuestMachine& m) {
            // The bytes read are all different, so a wrong source step shows up as a wrong value.
            // Row 1, column 0 must hold byte 20, which is $A0 ^ $14 = $B4.
            for (int i = 0; i < 260; ++i) m.write8(uint16_t(WINDOW_TILES_SAVE + i), uint8_t(0xA0 ^ i));
            m.set_de(WINDOW_TILES_SAVE), m.set_hl(cell(30, 28)), m.set_bc(0x0807);
        });
        GuestMachine& m = r.translated;
        const int bank = kit == COPY_ATTRS ? 1 : 0;
        // Looks at two rows and two columns more than the 8 x 7 rectangle, so that a copy that
        // overruns is caught at the right and lower edges.
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 10; ++column) {
                const uint16_t a = map_cell(cell(30, 28), uint16_t(32 * row + column));
                const bool inside = row < 7 && column < 8;
                const uint8_t field = bank ? field_attribute(a) : field_tile(a);
                EXPECT_EQ(vram_byte(m, a, bank), inside ? uint8_t(0xA0 ^ (row * 20 + column)) : field)
                    << std::hex << kit << " " << a;
            }
        }
        // The source moves on by a full 20 bytes for each of the 7 rows, although just 8 are
        // copied from each. The map pointer goes from row 30 to 37, which wraps to row 5.
        EXPECT_EQ(r.translated_call.regs.de(), WINDOW_TILES_SAVE + 7 * 20) << std::hex << kit;
        EXPECT_EQ(r.translated_call.regs.hl(), cell(5, 28)) << std::hex << kit;
        EXPECT_EQ(r.translated_call.regs.bc(), 0x0800) << std::hex << kit;
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
}

TEST_P(Kit, ClearingAttributesZeroesTheRectangleAcrossTheMapsEdges) {
    GuestCallOnBothPaths r = run(CLEAR_ATTRS, [&](GuestMachine& m) {
        // HL is the map cell here, with no source needed. The ten columns are 26-31 and 0-3, and
        // the three rows are 31, 0 and 1.
        m.set_hl(cell(31, 26)), m.set_bc(0x0A03), m.set_de(0x5678);
    });
    GuestMachine& m = r.translated;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 12; ++column) {
            const uint16_t a = map_cell(cell(31, 26), uint16_t(32 * row + column));
            // The tested range is one row and two columns larger than the cleared rectangle, so
            // the cells next to it must still have the field's attributes.
            EXPECT_EQ(vram_byte(m, a, 1), row < 3 && column < 10 ? 0 : field_attribute(a)) << std::hex << a;
            EXPECT_EQ(vram_byte(m, a), field_tile(a)) << "tiles untouched";
        }
    }
    EXPECT_EQ(r.translated_call.regs.hl(), cell(2, 26));
    EXPECT_EQ(r.translated_call.regs.bc(), 0x0A00);
    EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    EXPECT_EQ(m.read8(VBK) & 1, 0);
}

TEST_P(Kit, WritingAttributesCopiesPackedRowsIntoBankOne) {
    GuestCallOnBothPaths r = run(WRITE_ATTRS, [&](GuestMachine& m) {
        m.write(WORK, Bytes{1, 2, 3, 4, 5, 6});
        m.set_hl(WORK), m.set_de(cell(31, 30)), m.set_bc(0x0302);
    });
    GuestMachine& m = r.translated;
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ((Bytes{vram_byte(m, cell(31, 30), 1), vram_byte(m, cell(31, 31), 1), vram_byte(m, cell(31, 0), 1),
                     vram_byte(m, cell(0, 30), 1), vram_byte(m, cell(0, 31), 1), vram_byte(m, cell(0, 0), 1)}),
              (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(vram_byte(m, cell(31, 30)), field_tile(cell(31, 30))) << "tiles untouched";
    // HL has moved by 6, the number of cells, because the source rows are packed; a source 20 wide
    // would have moved by 40.
    EXPECT_EQ(r.translated_call.regs.hl(), WORK + 6);
    EXPECT_EQ(r.translated_call.regs.de(), cell(1, 30));
    EXPECT_EQ(r.translated_call.regs.bc(), 0x0300);
    EXPECT_EQ(m.read8(VBK) & 1, 0);
}

// With cgb_flag 0 (the monochrome machine, or colour hardware running without
// colour) the attribute routines return at once and touch nothing.
TEST_P(Kit, AttributeRoutinesDoNothingWithoutColour) {
    for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) {
        for (uint16_t kit : {WRITE_ATTRS, SAVE_ATTRS, CLEAR_ATTRS, COPY_ATTRS}) {
            GuestCallOnBothPaths r = run(kit, [&](GuestMachine& m) {
                // Overrides the flag after the field picture is in place, so the colour model also
                // runs without colour. The routines must decide by this flag and not by the
                // hardware they find.
                m.write8(CGB_FLAG, 0);
                m.fill(WORK, 0x40, 0x5A);
                // HL and DE mean different things to the four routines, source for one and
                // destination for another. One points at the marked work block and the other at a
                // map cell, so a write through either would show.
                m.set_hl(WORK), m.set_de(cell(4, 4)), m.set_bc(0x0403);
            }, model);
            GuestMachine& m = r.translated;
            EXPECT_EQ(m.read(WORK, 0x40), Bytes(0x40, 0x5A)) << std::hex << kit;
            // Covers both maps, 2048 cells. ASSERT ends the test at the first wrong cell instead
            // of reporting each one.
            for (uint16_t a = 0x9800; a < 0xA000; ++a) {
                if (model == GB_MODEL_CGB) {
                    ASSERT_EQ(vram_byte(m, a, 1), field_attribute(a)) << std::hex << kit;
                }
                ASSERT_EQ(vram_byte(m, a), field_tile(a)) << std::hex << kit;
            }
            EXPECT_EQ(r.translated_call.regs.hl(), WORK) << std::hex << kit;
            EXPECT_EQ(r.translated_call.regs.de(), cell(4, 4)) << std::hex << kit;
            EXPECT_EQ(r.translated_call.regs.bc(), 0x0403) << std::hex << kit;
        }
    }
}

TEST_P(Kit, TileBlocksAreDrawnWithAttributeZero) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        GuestCallOnBothPaths r = run(TILE_BLOCK, [&](GuestMachine& m) {
            // Six tiles in two packed rows of three. The block starts at the corner cell, so its
            // columns are 31, 0 and 1 and its rows 31 and 0.
            m.write(WORK, Bytes{0x64, 0x6A, 0x65, 0x66, 0x6B, 0x67});
            m.set_hl(WORK), m.set_de(cell(31, 31)), m.set_bc(0x0302);
        }, model);
        GuestMachine& m = r.translated;
        const uint16_t cells[6] = {cell(31, 31), cell(31, 0), cell(31, 1), cell(0, 31), cell(0, 0), cell(0, 1)};
        const Bytes tiles = {0x64, 0x6A, 0x65, 0x66, 0x6B, 0x67};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(vram_byte(m, cells[i]), tiles[i]) << i;
            if (model == GB_MODEL_CGB) {
                EXPECT_EQ(vram_byte(m, cells[i], 1), 0) << i;
            }
        }
        EXPECT_EQ(vram_byte(m, cell(31, 2)), field_tile(cell(31, 2)));
        EXPECT_EQ(r.translated_call.regs.de(), cell(1, 31));
        EXPECT_EQ(r.translated_call.regs.b, 3);
        // The final HL and C depend on the model. With colour they are what CLEAR_ATTRS leaves
        // after working through the same rectangle: HL below it and C at 0. Without colour that
        // routine returns at once, so HL is still the starting cell and C still the height.
        if (model == GB_MODEL_CGB) {
            EXPECT_EQ(r.translated_call.regs.hl(), cell(1, 31));
            EXPECT_EQ(r.translated_call.regs.c, 0);
        } else {
            EXPECT_EQ(r.translated_call.regs.hl(), cell(31, 31)) << "the address passed in DE";
            EXPECT_EQ(r.translated_call.regs.c, 2);
        }
    }
}

// Gold window

struct GoldCase {
    // The amount takes three bytes in memory: 99999 is $01869F and would lose its top byte in
    // sixteen bits.
    uint32_t gold;
    Bytes amount;  // the five cells of row 1, columns 14-18
};

TEST_P(Kit, TheGoldWindowShowsTheAmountWithBlankLeadingZeros) {
    // The window starts at offset $000C, so 16 + 12 puts its left edge in column 28, and its eight
    // columns are 28-31 and 0-3.
    const uint16_t origin = cell(6, 16);  // the gold window crosses the row's end
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const GoldCase& g : {GoldCase{0, {BLANK, BLANK, BLANK, BLANK, 0x70}},
                                  GoldCase{1050, {BLANK, 0x71, 0x70, 0x75, 0x70}},
                                  GoldCase{99999, {0x79, 0x79, 0x79, 0x79, 0x79}}}) {
            GuestCallOnBothPaths r = run(GOLD_WINDOW, [&](GuestMachine& m) {
                write16(m, MENU_VALUE, origin);
                // Stored low byte first: 1050 is $041A, so the bytes are $1A, $04 and $00.
                m.write8(GOLD, uint8_t(g.gold)), m.write8(GOLD + 1, uint8_t(g.gold >> 8));
                m.write8(GOLD + 2, uint8_t(g.gold >> 16));
            }, model);
            GuestMachine& m = r.translated;
            // The 24 cells in reading order: eight of the top edge, then the left edge, the gold
            // mark, five digits and the right edge, then eight of the bottom edge. The digits are
            // spliced in because they alone change from case to case.
            Bytes expected = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x50};
            expected.insert(expected.end(), g.amount.begin(), g.amount.end());
            for (uint8_t t : {0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}) expected.push_back(t);
            Bytes tiles, attributes;
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const uint16_t a = map_cell(origin, uint16_t(0x000C + 32 * row + column));
                    tiles.push_back(vram_byte(m, a));
                    attributes.push_back(vram_byte(m, a, 1));
                }
            }
            EXPECT_EQ(tiles, expected) << g.gold;
            if (model == GB_MODEL_CGB) {
                EXPECT_EQ(attributes, Bytes(24, 0)) << g.gold;
                EXPECT_EQ(m.read8(VBK) & 1, 0);
            }
            // One cell left of the window (column 11), one right of it (column 20) and one below
            // it (row 3, column 12).
            for (uint16_t offset : {0x000B, 0x0014, 0x006C}) {
                const uint16_t a = map_cell(origin, offset);
                EXPECT_EQ(vram_byte(m, a), field_tile(a)) << "outside the window";
                if (model == GB_MODEL_CGB) {
                    EXPECT_EQ(vram_byte(m, a, 1), field_attribute(a)) << "outside the window";
                }
            }
        }
    }
}

TEST_P(Kit, EachCopyDrawsItsOwnBanksGoldBlock) {
    GuestCallOnBothPaths r = run(GOLD_WINDOW, [&](GuestMachine& m) {
        write16(m, MENU_VALUE, 0x9800);
        // Each bank's own block gets its bank number in place of the gold mark, so the tile on
        // screen tells which block was read. The position skips 2 bytes ahead of the tiles, the 8
        // tiles of the top row and the left edge.
        for (const Copy& c : COPIES) patch_rom(m, c.bank, uint16_t(c.gold_block + 2 + 8 + 1), {c.bank});
    });
    // The window's row 1 starts at column 12 with its left edge, so the mark stands in column 13.
    EXPECT_EQ(vram_byte(r.translated, cell(1, 13)), bank()) << "the gold mark of this bank's block";
}

TEST_P(Kit, TheAmountAloneLeavesTheWindowAsItIs) {
    GuestCallOnBothPaths r = run(GOLD_AMOUNT, [&](GuestMachine& m) {
        write16(m, MENU_VALUE, cell(1, 1));
        m.write8(GOLD, 0x2D), m.write8(GOLD + 1, 0x01), m.write8(GOLD + 2, 0x00);  // 301
    });
    GuestMachine& m = r.translated;
    Bytes amount;
    // The origin is row 1, column 1, so the amount in window row 1, columns 14-18 lands in map row
    // 2, columns 15-19.
    for (int column = 14; column < 19; ++column) amount.push_back(vram_byte(m, cell(2, uint8_t(1 + column))));
    EXPECT_EQ(amount, (Bytes{BLANK, BLANK, 0x73, 0x70, 0x71}));
    EXPECT_EQ(vram_byte(m, cell(1, 13)), field_tile(cell(1, 13))) << "no frame drawn";
    // Window column 13 is where GOLD_WINDOW would put the mark; with the origin at column 1, that
    // is map column 14.
    EXPECT_EQ(vram_byte(m, cell(2, 14)), field_tile(cell(2, 14))) << "no gold mark drawn";
    // The three bytes of the amount can still be read from MATH_SCRATCH after the call.
    EXPECT_EQ(r.translated.read(MATH_SCRATCH, 3), (Bytes{0x2D, 0x01, 0x00}));
}

// Cursor

constexpr uint16_t LIST = WORK, CURSOR_BYTE = MENU_CURSOR + 2;
// Rows 1 to 4, all in column 1 of the window. A list in these cases can have at most these four
// entries.
constexpr uint16_t LIST_OFFSETS[4] = {0x0021, 0x0041, 0x0061, 0x0081};

void put_list(GuestMachine& m, int entries) {
    for (int i = 0; i < entries; ++i) write16(m, uint16_t(LIST + 2 * i), LIST_OFFSETS[i]);
    // $FFFF ends the list. The entry behind it is a trap: a routine that runs past the end would
    // draw a mark in row 5, column 1, where marks() looks for it.
    write16(m, uint16_t(LIST + 2 * entries), 0xFFFF);
    write16(m, uint16_t(LIST + 2 * entries + 2), 0x00A1);  // after the end: never drawn
}

Bytes marks(GuestMachine& m, int entries) {
    Bytes b;
    // The loop runs one step past the entries on purpose, so the last byte returned is the trap
    // cell. The positions use the origin in MENU_VALUE, which has to be set before this is called.
    for (int i = 0; i <= entries; ++i) b.push_back(vram_byte(m, map_cell(read16(m, MENU_VALUE), i < entries ? LIST_OFFSETS[i] : 0x00A1)));
    return b;
}

struct StepCase {
    const char* name;
    // In before and after, the low seven bits are the entry and bit 7 says that it has been
    // chosen, so $81 is entry 1, chosen.
    uint8_t entries, before, repeat, pressed, after;
    // The count after the call includes the drawing step: a move sets it to 0, and drawing an
    // unchosen cursor then makes it 1.
    uint8_t blink_before, blink_after;
};

void PrintTo(const StepCase& s, std::ostream* out) { *out << s.name; }

// Stands apart from Kit because its parameter pairs a copy with a step case, so its test works out
// the shifted address itself.
class CursorStep : public testing::TestWithParam<std::tuple<Copy, StepCase>> {};

TEST_P(CursorStep, MovesWrapsChoosesAndDrawsTheMarks) {
    const Copy& copy = std::get<0>(GetParam());
    const StepCase& s = std::get<1>(GetParam());
    GuestCallOnBothPaths r = call_on_both_paths(copy.bank, uint16_t(CURSOR_STEP + copy.shift), [&](GuestMachine& m) {
        put_field(m);
        write16(m, MENU_VALUE, cell(0, 2));
        put_list(m, s.entries);
        m.write8(CURSOR_BYTE, s.before);
        m.write8(CURSOR_BLINK, s.blink_before);
        m.write8(JOY_REPEAT, s.repeat), m.write8(JOY_PRESSED, s.pressed);
        // HL points at the cursor byte, B holds the number of entries and DE the list. The cursor
        // is updated in memory, not returned in a register.
        m.set_hl(CURSOR_BYTE), m.set_bc(uint16_t(s.entries << 8)), m.set_de(LIST);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(CURSOR_BYTE), s.after);
    EXPECT_EQ(m.read8(CURSOR_BLINK), s.blink_after);
    Bytes expected;
    for (int i = 0; i < s.entries; ++i) {
        // The expected marks follow from the cursor byte alone: its entry shows the chosen or the
        // plain mark, and the others are blank.
        expected.push_back(i != (s.after & 0x7F) ? BLANK : (s.after & 0x80) ? CHOSEN : CURSOR);
    }
    expected.push_back(field_tile(map_cell(cell(0, 2), 0x00A1)));
    EXPECT_EQ(marks(m, s.entries), expected);
}

// Every step case runs on each copy. Cases with neither a move nor A start with the count at 0,
// because marks for an unchosen cursor are drawn only when the count is a multiple of 16. A chosen
// entry is drawn at any count and leaves it alone: A by itself keeps 9, and A with a move leaves
// the 0 of the restart. With one entry, counts $15 and $1C lie in the hidden half, yet up or down
// brings the cursor back.
INSTANTIATE_TEST_SUITE_P(
    Cases, CursorStep,
    testing::Combine(
        testing::ValuesIn(COPIES),
        testing::Values(StepCase{"UpFromTheFirstWraps", 3, 0, UP, 0, 2, 9, 1},
                        StepCase{"DownFromTheLastWraps", 3, 2, DOWN, 0, 0, 9, 1},
                        StepCase{"UpWinsOverDown", 3, 1, UP | DOWN, 0, 0, 9, 1},
                        StepCase{"Down", 3, 0, DOWN, 0, 1, 9, 1},
                        StepCase{"TheChosenBitIsCleared", 3, 0x81, 0, 0, 1, 0, 1},
                        StepCase{"PastTheListUpGoesToTheLast", 3, 5, UP, 0, 2, 9, 1},
                        StepCase{"PastTheListDownGoesToTheFirst", 3, 5, DOWN, 0, 0, 9, 1},
                        StepCase{"AWithAMoveMarksTheNewEntry", 3, 0, DOWN, A, 0x81, 9, 0},
                        StepCase{"AAloneMarksTheEntry", 3, 1, 0, A, 0x81, 9, 9},
                        StepCase{"OneEntryUpRestartsTheBlink", 1, 0, UP, 0, 0, 0x15, 1},
                        StepCase{"OneEntryDownRestartsTheBlink", 1, 0, DOWN, 0, 0, 0x1C, 1},
                        StepCase{"SideButtonsDoNotMove", 3, 1, LEFT | RIGHT, B | START, 1, 0, 1})),
    [](const auto& info) {
        // Yields names such as Bank1D_Down, so a failure names both the copy and the step.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST_P(Kit, TheBlinkShowsSixteenCallsAndHidesSixteen) {
    Pair p = pair();
    p.pair.both([](GuestMachine& m) {
        write16(m, MENU_VALUE, 0x9800);
        put_list(m, 1);
        // Any value but 0 would do here; it makes the restart below visible.
        m.write8(CURSOR_BLINK, 0x37);
    });
    EXPECT_EQ(p.call(RESTART_BLINK).translated.regs.a, 0);
    EXPECT_EQ(p.m().read8(CURSOR_BLINK), 0);
    const uint16_t mark = map_cell(0x9800, LIST_OFFSETS[0]);
    // One full cycle is 32 calls, and the 33rd shows that it begins again.
    for (int call = 1; call <= 33; ++call) {
        // Puts a foreign tile on the mark before each call, so a call that draws nothing can be
        // told from one that draws the same mark again.
        p.pair.both([&](GuestMachine& m) { m.ctx().vram[mark - 0x8000] = 0xAA; });
        p.call(CURSOR_MARKS, [](GuestMachine& m) { m.set_a(0), m.set_de(LIST); });
        // Drawing happens at the changes alone: call 1 finds the count at 0 and shows the cursor,
        // call 17 finds 16 and blanks it, and call 33 finds 32 and shows it again. In between, the
        // tile is left as it was.
        const uint8_t expected = call == 1 || call == 33 ? CURSOR : call == 17 ? BLANK : 0xAA;
        EXPECT_EQ(vram_byte(p.m(), mark), expected) << "call " << call;
    }
    EXPECT_EQ(p.m().read8(CURSOR_BLINK), 33);
}

TEST_P(Kit, AFourPositionListMarksOnlyTheCursorsEntry) {
    for (uint8_t cursor : {0x02, 0x82}) {
        GuestCallOnBothPaths r = run(CURSOR_MARKS, [&](GuestMachine& m) {
            write16(m, MENU_VALUE, cell(20, 30));
            put_list(m, 4);
            // A multiple of 32 is the start of the shown half, so the unchosen cursor is drawn on
            // this very call.
            m.write8(CURSOR_BLINK, 0x20);
            m.set_a(cursor), m.set_de(LIST);
        });
        const uint8_t shown = cursor & 0x80 ? CHOSEN : CURSOR;
        EXPECT_EQ(marks(r.translated, 4),
                  (Bytes{BLANK, BLANK, shown, BLANK, field_tile(map_cell(cell(20, 30), 0x00A1))}));
        EXPECT_EQ(r.translated.read8(CURSOR_BLINK), cursor & 0x80 ? 0x20 : 0x21) << "a chosen entry keeps the count";
    }
}

// Messages, numbers, items and party

TEST_P(Kit, AFacilityMessageIsTheBasePlusTheIndexWithCarry) {
    GuestCallOnBothPaths r = run(MESSAGE, [&](GuestMachine& m) {
        // The low bytes force the carry: $F0 + $12 is $102, so the high byte must go from $0C to
        // $0D.
        write16(m, FACILITY_MSG_BASE, 0x0CF0);
        m.set_hl(0x0012);  // message $0D02: bank $24, group 7, index 2
    });
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MSG_GROUP), 7);
    EXPECT_EQ(m.read8(MSG_INDEX), 2);
    EXPECT_EQ(m.read8(TEXT_BANK), 0x24);
    EXPECT_NE(m.read8(TEXT_STATE), 0) << "the message prints over the next frames";
    // The bank number is read back from the first byte of the mapped bank, just ahead of the kit's
    // first routine. The text lies in another bank, so the kit could not go on running if its own
    // were not mapped again.
    EXPECT_EQ(m.read8(0x4000), bank()) << "the kit's bank is mapped again";
}

struct DigitCase {
    uint32_t value;
    // Plain digit values, not tiles, with $F0 as the end byte. Zero still gives one digit, and
    // zeros inside or at the end of a number are kept.
    Bytes digits;
};

TEST_P(Kit, ValuesBecomeDigitStringsWithoutLeadingZeros) {
    for (const DigitCase& d : {DigitCase{0, {0x00, 0xF0}}, DigitCase{7, {0x07, 0xF0}}, DigitCase{10, {0x01, 0x00, 0xF0}},
                               DigitCase{105, {0x01, 0x00, 0x05, 0xF0}},
                               DigitCase{65535, {0x06, 0x05, 0x05, 0x03, 0x05, 0xF0}},
                               DigitCase{1000000, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0}},
                               DigitCase{9999999, {0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0xF0}}}) {
        constexpr uint16_t DEST = TEXT_ARGS + 42;
        GuestCallOnBothPaths r = run(DIGIT_STRING, [&](GuestMachine& m) {
            // A filler that is neither a digit nor the end byte, so that any write behind the end
            // byte is noticed.
            m.fill(DEST, 10, 0xEE);
            // The value has 24 bits: BC takes the low sixteen and D the top eight. 1000000 is
            // $0F4240, so BC is $4240 and DE is $0F00.
            m.set_bc(uint16_t(d.value)), m.set_de(uint16_t(d.value >> 16 << 8)), m.set_hl(DEST);
        });
        Bytes expected = d.digits;
        // Pads the expected bytes with the same filler, so the comparison also covers what follows
        // the string.
        expected.resize(10, 0xEE);
        EXPECT_EQ(r.translated.read(DEST, 10), expected) << d.value;
        EXPECT_EQ(r.translated_call.regs.hl(), DEST + d.digits.size() - 1) << d.value << ": HL on the end byte";
    }
}

TEST_P(Kit, AnItemGoesIntoTheFirstEmptySlot) {
    struct Case {
        const char* name;
        Bytes slots;
        int slot;  // written, or -1
    };
    // A slot is empty when it holds 0. The scan must stop at the first such slot, so the gap at
    // slot 1 is used although later ones are free too, and the order of the other items stays the
    // same.
    for (const Case& c : {Case{"IntoTheGap", {0x05, 0x00, 0x87, 0x09}, 1}, Case{"IntoSlotZero", {}, 0},
                          Case{"IntoTheLast", Bytes(9, 0x21), 9}, Case{"FullBagKeepsItsSlots", Bytes(10, 0x21), -1}}) {
        GuestCallOnBothPaths r = run(PUT_ITEM, [&](GuestMachine& m) {
            m.write(uint16_t(record_address(1) + RECORD_ITEMS), c.slots);
            // A zero right behind the tenth slot tempts a scan that does not stop there: with a
            // full bag, it would put the item into the spells.
            m.write8(uint16_t(record_address(1) + RECORD_ITEMS + 10), 0x00);  // the spells after the slots
            m.write8(WORK, 0x0C);
            // A is the member whose record is used, and DE points at the item byte instead of
            // holding the item itself.
            m.set_a(1), m.set_de(WORK);
        });
        Bytes expected = c.slots;
        expected.resize(10, 0);
        if (c.slot >= 0) expected[c.slot] = 0x0C;
        expected.push_back(0x00);
        EXPECT_EQ(r.translated.read(uint16_t(record_address(1) + RECORD_ITEMS), 11), expected) << c.name;
        EXPECT_EQ(r.translated_call.regs.de(), WORK) << c.name;
        // With a full bag, HL and A are left unchecked; the case then rests on the slots and the
        // byte behind them staying unchanged.
        if (c.slot >= 0) {
            EXPECT_EQ(r.translated_call.regs.hl(), record_address(1) + RECORD_ITEMS + c.slot) << c.name;
            EXPECT_EQ(r.translated_call.regs.a, 0x0C) << c.name;
        }
    }
}

TEST_P(Kit, ThePartyOrderGivesTheMemberAtAPosition) {
    for (uint8_t position : {0, 1, 2}) {
        GuestCallOnBothPaths r = run(MEMBER_AT, [&](GuestMachine& m) {
            // No member stands at the position of its own number, so a routine that returned the
            // position unchanged would fail at all three.
            m.write(PARTY_ORDER, Bytes{2, 0, 1});
            m.set_a(position), m.set_bc(0x1234), m.set_de(0x5678);
        });
        EXPECT_EQ(r.translated_call.regs.a, (Bytes{2, 0, 1})[position]);
        // HL is left on the entry in PARTY_ORDER, not on the member's record.
        EXPECT_EQ(r.translated_call.regs.hl(), PARTY_ORDER + position);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

struct MarkCase {
    uint8_t status;
    int tile;  // -1: no mark
};

TEST_P(Kit, StatusMarksByTheStatusBits) {
    // The order of the tests matters when several bits are set. Bit 7 comes first, so $C0 gives
    // $51; bit 6 comes before the low three bits, so $41 gives $53; any of the low three gives
    // $52. Bits 3 to 5 draw nothing, and the cell must then keep the field's tile.
    for (const MarkCase& c : {MarkCase{0xC0, 0x51}, MarkCase{0x80, 0x51}, MarkCase{0x41, 0x53}, MarkCase{0x40, 0x53},
                              MarkCase{0x04, 0x52}, MarkCase{0x02, 0x52}, MarkCase{0x01, 0x52}, MarkCase{0x07, 0x52},
                              MarkCase{0x08, -1}, MarkCase{0x20, -1}, MarkCase{0x38, -1}, MarkCase{0x00, -1}}) {
        GuestCallOnBothPaths r = run(STATUS_MARKS, [&](GuestMachine& m) {
            write16(m, MENU_VALUE, cell(4, 4));
            m.write8(PARTY_ORDER, 1);  // position 0 holds member 1
            // Member 0 has a status of its own, so using position 0 as the member number would
            // draw $51 in every case.
            m.write8(uint16_t(record_address(0) + RECORD_STATUS), 0x80);
            m.write8(uint16_t(record_address(1) + RECORD_STATUS), c.status);
            write16(m, LIST, 0x0045);
            // B is the number of positions to go through. This list has no end marker, so the
            // count alone stops the routine.
            m.set_bc(0x0100), m.set_de(LIST);
        });
        // The entry $0045 is row 2, column 5, and the origin adds 4 to each, giving row 6, column
        // 9.
        const uint16_t a = cell(6, 9);
        EXPECT_EQ(vram_byte(r.translated, a), c.tile < 0 ? field_tile(a) : c.tile) << std::hex << int(c.status);
        EXPECT_EQ(r.translated_call.regs.de(), LIST + 2);
    }
}

TEST_P(Kit, StatusMarksFollowThePartyOrder) {
    GuestCallOnBothPaths r = run(STATUS_MARKS, [&](GuestMachine& m) {
        write16(m, MENU_VALUE, 0x9800);
        m.write(PARTY_ORDER, Bytes{2, 0, 1});
        m.write8(uint16_t(record_address(0) + RECORD_STATUS), 0x80);
        m.write8(uint16_t(record_address(1) + RECORD_STATUS), 0x00);
        m.write8(uint16_t(record_address(2) + RECORD_STATUS), 0x40);
        // One entry for each position in the party, not for each member, so the marks stay in line
        // with the order on screen.
        write16(m, LIST, 0x0021), write16(m, LIST + 2, 0x0041), write16(m, LIST + 4, 0x0061);
        m.set_bc(0x0300), m.set_de(LIST);
    });
    GuestMachine& m = r.translated;
    EXPECT_EQ(vram_byte(m, cell(1, 1)), 0x53) << "position 0: member 2";
    EXPECT_EQ(vram_byte(m, cell(2, 1)), 0x51) << "position 1: member 0";
    EXPECT_EQ(vram_byte(m, cell(3, 1)), field_tile(cell(3, 1))) << "position 2: member 1, no mark";
    // DE has moved on two bytes for each of the three entries, including the one that drew no
    // mark.
    EXPECT_EQ(r.translated_call.regs.de(), LIST + 6);
}

// The three copies are one code: the same instructions, the operands alike
// but for the calls and jumps inside the kit (bank $1F's $64 higher) and
// the address of the bank's own gold block.
TEST_P(Kit, TheCopyIsTheBankOneDCodeShiftedToItsPlace) {
    // No routine is called here; the machine just supplies the ROM image.
    GuestMachine m(GuestPath::Interpreted);
    // The extra $4000 is taken off so that the pointer can be indexed with CPU addresses:
    // model[$4001] is byte 1 of bank $1D.
    const uint8_t* model = m.ctx().rom + 0x1D * 0x4000 - 0x4000;
    const uint8_t* copy = m.ctx().rom + bank() * 0x4000 - 0x4000;
    const uint16_t shift = GetParam().shift;
    int shifted = 0, gold = 0;
    for (uint16_t pc = KIT_START; pc < KIT_END;) {
        const uint8_t op = model[pc];
        // An ASSERT, because after a differing opcode the two walks would no longer be in step and
        // later comparisons would mean nothing.
        ASSERT_EQ(copy[pc + shift], op) << std::hex << "opcode at kit " << pc;
        // An opcode behind the $CB prefix has its own table, looked up by the second byte.
        const GBOpcodeInfo& info = op == 0xCB ? GB_CB_OPCODES[model[pc + 1]] : GB_OPCODES[op];
        if (info.operand == GB_OPERAND_IMM16) {
            const uint16_t a = uint16_t(model[pc + 1] | model[pc + 2] << 8);
            const uint16_t b = uint16_t(copy[pc + shift + 1] | copy[pc + shift + 2] << 8);
            // Sixteen-bit operands fall into three groups: the gold block, which each bank has at
            // its own address; addresses inside the kit, which move with the shift; and everything
            // else, such as RAM addresses and constants, which must be equal.
            if (a == COPIES[0].gold_block) {
                EXPECT_EQ(b, GetParam().gold_block) << std::hex << "at kit " << pc;
                ++gold;
            } else if (a >= KIT_START && a < KIT_END) {
                EXPECT_EQ(b, a + shift) << std::hex << "at kit " << pc;
                ++shifted;
            } else {
                EXPECT_EQ(b, a) << std::hex << "at kit " << pc;
            }
        } else {
            // The other operands must match byte for byte. That includes relative jumps, whose
            // distance does not change when the whole code moves.
            for (int i = 1; i < info.length; ++i) ASSERT_EQ(copy[pc + shift + i], model[pc + i]) << std::hex << pc;
        }
        // Always moves on by at least one byte, so a table entry with length 0 cannot keep the
        // loop in place.
        pc = uint16_t(pc + (info.length ? info.length : 1));
    }
    EXPECT_EQ(gold, 1);
    // Guards against a walk that compares next to nothing. Bank $1D is compared with itself, so
    // for that copy the two counts are the checks that carry weight.
    EXPECT_GT(shifted, 10);
}

// Runs each Kit case once per copy, with names ending in Bank1D, Bank1E or Bank1F.
INSTANTIATE_TEST_SUITE_P(Copies, Kit, testing::ValuesIn(COPIES), copy_name);

}  // namespace
