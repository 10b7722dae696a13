// The BG-map update queue through its gate: row runs wrap within their row,
// column runs within the map; attribute runs reach VRAM bank 1 on the colour
// model only; the light edge of a dark map goes first, lit tiles and then
// the dark edge. Every case checks the whole BG map area in both banks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

// Builds a guest state with a queued run, a pending light edge, or both, calls the gate on both
// paths and compares the resulting BG maps cell by cell. Every cell first gets a filler value, and
// a case lists just the cells that should differ, so a stray write fails as surely as a missing
// one. The queue's address and direction and the light edge's count are then read back to see what
// was consumed. The cases are built in one function, where the expected maps are shared between
// several of them.
constexpr uint8_t DARK_TILE = 0x7F;

// Gives $40-$5F in bank 0 and $60-$7F in bank 1, by column. New test bytes should stay outside
// these ranges, as the present ones do: a byte equal to its cell's filler would hide a skipped
// write.
uint8_t map_filler(int bank, uint16_t address) { return uint8_t(0x40 + bank * 0x20 + (address & 0x1F)); }

// In dir, bit 0 selects a column instead of a row and bit 7 marks attributes: $81 is an attribute
// column.
struct Run {
    uint16_t address = 0;
    uint8_t dir = 0;
    std::vector<uint8_t> bytes;
};

// The lit run takes its bytes from tiles; the dark run has the same length but is filled with
// DARK_TILE. The two start addresses are independent, so each run wraps on its own.
struct LightEdge {
    uint8_t dir = 0;
    uint16_t lit = 0, dark = 0;
    std::vector<uint8_t> tiles;  // empty: none pending
};

struct QueueCase {
    const char* name;
    uint32_t model;
    uint8_t cgb_flag;
    uint8_t queue_on;
    Run run;
    LightEdge light;
    // A cell in neither map must still hold its filler. On the monochrome model bank1 is not
    // looked at.
    std::map<uint16_t, uint8_t> bank0, bank1;  // the map bytes that change
    bool emptied;                              // vram_queue reads 0 afterwards
    // Bit 7 of the direction is gone after an attribute run while bit 0 stays, so $81 becomes $01.
    uint8_t dir_after;
};

class BgMapQueue : public testing::TestWithParam<QueueCase> {};

TEST_P(BgMapQueue, WritesTheRunAndEmptiesTheQueue) {
    const QueueCase& q = GetParam();
    GuestOptions options;
    options.model = q.model;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, QUEUE_GATE,
        [&](GuestMachine& m) {
            // With the LCD off, VRAM takes writes at any moment, so the filler reaches every cell.
            m.write8(LCDC, 0x00);
            for (int bank = 0; bank < (q.model == GB_MODEL_CGB ? 2 : 1); ++bank) {
                if (q.model == GB_MODEL_CGB) m.write8(VBK, uint8_t(bank));
                for (uint16_t a = 0x9800; a < 0x9C00; ++a) m.write8(a, map_filler(bank, a));
            }
            // The loop leaves bank 1 selected; the gate has to start with bank 0.
            if (q.model == GB_MODEL_CGB) m.write8(VBK, 0);
            m.write8(CGB_FLAG, q.cgb_flag);
            m.write8(VRAM_QUEUE_ON, q.queue_on);
            m.write8(VRAM_QUEUE, uint8_t(q.run.address)), m.write8(VRAM_QUEUE + 1, uint8_t(q.run.address >> 8));
            m.write8(VRAM_QUEUE_DIR, q.run.dir);
            m.write8(VRAM_QUEUE_COUNT, uint8_t(q.run.bytes.size()));
            m.write(VRAM_QUEUE_DATA, q.run.bytes);
            // Clears the count at LIGHT_VARS + 1 too, and a count of 0 means that no light edge is
            // pending.
            m.fill(LIGHT_VARS, 20, 0);
            if (!q.light.tiles.empty()) {
                const uint8_t n = uint8_t(q.light.tiles.size());
                m.write8(LIGHT_VARS, q.light.dir), m.write8(LIGHT_VARS + 1, n);
                m.write8(LIGHT_VARS + 2, uint8_t(q.light.lit)), m.write8(LIGHT_VARS + 3, uint8_t(q.light.lit >> 8));
                m.write(LIGHT_VARS + 4, q.light.tiles);
                // The dark address comes right after the tiles, so its place depends on their
                // number: with four tiles it is at offsets 8 and 9, with three at 7 and 8.
                m.write8(uint16_t(LIGHT_VARS + 4 + n), uint8_t(q.light.dark));
                m.write8(uint16_t(LIGHT_VARS + 5 + n), uint8_t(q.light.dark >> 8));
            }
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    // Reading the context's VRAM array reaches both banks without touching VBK, whose final value
    // is checked below.
    const GBContext& ctx = r.translated.ctx();
    for (int bank = 0; bank < (q.model == GB_MODEL_CGB ? 2 : 1); ++bank) {
        const std::map<uint16_t, uint8_t>& changed = bank == 0 ? q.bank0 : q.bank1;
        for (uint16_t a = 0x9800; a < 0x9C00; ++a) {
            const auto it = changed.find(a);
            const uint8_t expected = it != changed.end() ? it->second : map_filler(bank, a);
            // Bank 1 follows bank 0 in the array: $9B80 in bank 1 is index 0x2000 + 0x1B80 =
            // 0x3B80.
            ASSERT_EQ(ctx.vram[bank * 0x2000 + (a - 0x8000)], expected) << "bank " << bank << " $" << std::hex << a;
        }
    }
    if (q.model == GB_MODEL_CGB) {
        // Only bit 0 of VBK selects the bank, so the other bits are masked off.
        EXPECT_EQ(r.translated.read8(VBK) & 1, 0);
    }
    const uint16_t queued = uint16_t(r.translated.read8(VRAM_QUEUE) | r.translated.read8(VRAM_QUEUE + 1) << 8);
    // An address of 0 is what marks the queue empty; with the gate closed the address must survive
    // unchanged.
    EXPECT_EQ(queued, q.emptied ? 0 : q.run.address);
    EXPECT_EQ(r.translated.read8(VRAM_QUEUE_DIR), q.dir_after);
    if (!q.light.tiles.empty()) {
        // An open gate uses up the light edge and zeroes its count; a closed one leaves the count
        // as it was, 4 in GateClosed.
        EXPECT_EQ(r.translated.read8(LIGHT_VARS + 1), q.queue_on ? 0 : q.light.tiles.size()) << "light-edge count";
    }
}

const LightEdge NO_LIGHT{};

// The expected maps are written out by hand instead of computed, so that the wrapping rules are
// not taken from a second implementation of them.
std::vector<QueueCase> queue_cases() {
    const std::vector<uint8_t> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> five = {0x11, 0x12, 0x13, 0x14, 0x15};
    // A row keeps its upper address bits and wraps the low five: after $99FF comes $99E0, not
    // $9A00.
    const std::map<uint16_t, uint8_t> row = {{0x99FC, 1}, {0x99FD, 2}, {0x99FE, 3}, {0x99FF, 4},
                                             {0x99E0, 5}, {0x99E1, 6}, {0x99E2, 7}, {0x99E3, 8}};
    // A column steps by $20 and wraps at the end of the map: $9BE0 + $20 would be $9C00, so the
    // fifth byte lands at $9800.
    const std::map<uint16_t, uint8_t> column = {
        {0x9B80, 0x11}, {0x9BA0, 0x12}, {0x9BC0, 0x13}, {0x9BE0, 0x14}, {0x9800, 0x15}};
    const LightEdge light_row{0x00, 0x983E, 0x985E, {0xA1, 0xA2, 0xA3, 0xA4}};
    const std::map<uint16_t, uint8_t> light_row_bytes = {{0x983E, 0xA1},      {0x983F, 0xA2},      {0x9820, 0xA3},
                                                         {0x9821, 0xA4},      {0x985E, DARK_TILE}, {0x985F, DARK_TILE},
                                                         {0x9840, DARK_TILE}, {0x9841, DARK_TILE}};
    // Both runs wrap at the bottom: the third lit tile goes from $9BE5 to $9805 and the third dark
    // one from $9BE6 to $9806.
    const LightEdge light_column{0x01, 0x9BC5, 0x9BC6, {0xB1, 0xB2, 0xB3}};
    const std::map<uint16_t, uint8_t> light_column_bytes = {
        {0x9BC5, 0xB1}, {0x9BE5, 0xB2}, {0x9805, 0xB3}, {0x9BC6, DARK_TILE}, {0x9BE6, DARK_TILE}, {0x9806, DARK_TILE}};
    // The light edge and the column share no cell, so merging the maps loses no expected byte.
    std::map<uint16_t, uint8_t> light_then_row = light_row_bytes;
    for (const auto& [a, v] : column) light_then_row[a] = v;
    const std::map<uint16_t, uint8_t> odd_row = {
        {0x981D, 0x21}, {0x981E, 0x22}, {0x981F, 0x23}, {0x9800, 0x24}, {0x9801, 0x25}};
    const std::map<uint16_t, uint8_t> row_three = {{0x987E, 0x31}, {0x987F, 0x32}, {0x9860, 0x33}, {0x9861, 0x34}};
    // Dark runs that start where the row bits 5-7 and the column's bit 0 are set.
    const LightEdge light_lower_half{0x00, 0x989E, 0x98BF, {0xC1, 0xC2, 0xC3}};
    const std::map<uint16_t, uint8_t> light_lower_half_bytes = {
        {0x989E, 0xC1},      {0x989F, 0xC2},      {0x9880, 0xC3},
        {0x98BF, DARK_TILE}, {0x98A0, DARK_TILE}, {0x98A1, DARK_TILE}};
    // The dark run starts in the last column, so it wraps after a single tile, from $987F to
    // $9860, while the lit run does not wrap at all.
    const LightEdge light_row_three{0x00, 0x985E, 0x987F, {0xD1, 0xD2}};
    const std::map<uint16_t, uint8_t> light_row_three_bytes = {
        {0x985E, 0xD1}, {0x985F, 0xD2}, {0x987F, DARK_TILE}, {0x9860, DARK_TILE}};
    // Both columns cross a page before their last tile.
    const LightEdge light_column_page{0x01, 0x98C5, 0x98C6, {0xE1, 0xE2, 0xE3, 0xE4}};
    const std::map<uint16_t, uint8_t> light_column_page_bytes = {
        {0x98C5, 0xE1},      {0x98E5, 0xE2},      {0x9905, 0xE3},      {0x9925, 0xE4},
        {0x98C6, DARK_TILE}, {0x98E6, DARK_TILE}, {0x9906, DARK_TILE}, {0x9926, DARK_TILE}};
    // Address 0 leaves the queue empty, so the light-edge cases that use it show the edge being
    // handled without a run.
    const Run none{0x0000, 0x00, {}};
    // EmptyQueue still has a count of 8 and eight bytes: the zero address alone must stop the
    // write. The two dropped attribute cases expect no changed cell, yet an emptied queue and a
    // cleared bit 7, so a dropped run is consumed and not left for a later call.
    return {
        {"RowFromAnOddColumn", GB_MODEL_CGB, 1, 1, {0x981D, 0x00, {0x21, 0x22, 0x23, 0x24, 0x25}}, NO_LIGHT, odd_row,
         {}, true, 0x00},
        {"RowWrapsInRowThree", GB_MODEL_CGB, 1, 1, {0x987E, 0x00, {0x31, 0x32, 0x33, 0x34}}, NO_LIGHT, row_three, {},
         true, 0x00},
        {"LightEdgeRowsInTheLowerRows", GB_MODEL_DMG, 0, 1, none, light_lower_half, light_lower_half_bytes, {}, true,
         0x00},
        {"LightEdgeDarkRowWrapsInRowThree", GB_MODEL_DMG, 0, 1, none, light_row_three, light_row_three_bytes, {},
         true, 0x00},
        {"LightEdgeColumnsCrossAPage", GB_MODEL_DMG, 0, 1, none, light_column_page, light_column_page_bytes, {}, true,
         0x00},
        {"Row", GB_MODEL_CGB, 1, 1, {0x99FC, 0x00, eight}, NO_LIGHT, row, {}, true, 0x00},
        {"RowMonochrome", GB_MODEL_DMG, 0, 1, {0x99FC, 0x00, eight}, NO_LIGHT, row, {}, true, 0x00},
        {"Column", GB_MODEL_CGB, 1, 1, {0x9B80, 0x01, five}, NO_LIGHT, column, {}, true, 0x01},
        {"AttributeColumn", GB_MODEL_CGB, 1, 1, {0x9B80, 0x81, five}, NO_LIGHT, {}, column, true, 0x01},
        {"AttributeRow", GB_MODEL_CGB, 1, 1, {0x99FC, 0x80, eight}, NO_LIGHT, {}, row, true, 0x00},
        {"AttributeDroppedOnMonochrome", GB_MODEL_DMG, 0, 1, {0x9B80, 0x81, five}, NO_LIGHT, {}, {}, true, 0x01},
        {"AttributeDroppedWithoutColourFlag", GB_MODEL_CGB, 0, 1, {0x9B80, 0x81, five}, NO_LIGHT, {}, {}, true, 0x01},
        {"EmptyQueue", GB_MODEL_CGB, 1, 1, {0x0000, 0x00, eight}, NO_LIGHT, {}, {}, true, 0x00},
        {"GateClosed", GB_MODEL_CGB, 1, 0, {0x99FC, 0x00, eight}, light_row, {}, {}, false, 0x00},
        {"LightEdgeRowThenQueue", GB_MODEL_CGB, 1, 1, {0x9B80, 0x01, five}, light_row, light_then_row, {}, true, 0x01},
        {"LightEdgeColumnAlone",
         GB_MODEL_DMG,
         0,
         1,
         {0x0000, 0x00, {}},
         light_column,
         light_column_bytes,
         {},
         true,
         0x00},
    };
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Runs, BgMapQueue, testing::ValuesIn(queue_cases()),
                         [](const testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

}  // namespace
