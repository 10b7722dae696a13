// Background objects in the BG map on both paths with the LCD on: the
// objects that came into view drawn once and marked (02:4B2F, and 02:4B29
// unless the zone change runs), the redraw of one object (02:4BF3) inside
// its window round the screen, attributes only for an object out of the
// light of a dark map, and the cycle of the view and drawn bits over
// visibility passes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "guest_code.h"
#include "object_blocks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Both are bits of the flag byte at offset 5 of a record. The visibility pass at 02:4C91 sets and
// clears OUT, the pass at 02:4B2F sets DRAWN, and it skips a record that has either bit.
constexpr uint8_t CLOSED_CHEST = 0x85, OPEN_CHEST = 0x86, OUT = 0x10, DRAWN = 0x08;
// The one status bit that stops 02:4B29 from drawing. StatusTestPasses sets the other seven bits
// (0xFB) to show that none of them does.
constexpr uint16_t ZONE_CHANGE_STATUS = 0x04;

GuestOptions model(uint32_t kind) {
    GuestOptions o;
    o.model = kind;
    return o;
}

// Suffix for the test names. Each case runs on both models and gtest needs unique names made of
// letters, digits and underscores.
std::string model_name(uint32_t kind) { return kind == GB_MODEL_CGB ? "_Colour" : "_Monochrome"; }

// An aggregate with a default for the flags, so a table row may end after y.
struct BgRecord {
    uint8_t kind, block, x, y, flags = 0;
};

// The records, each standing at its block's centre.
void set_records(GuestMachine& m, const std::vector<BgRecord>& records) {
    // Starts from zeroes so that the record bytes not set below have a known value on both
    // machines.
    Bytes list(OBJECT_LIST_BYTES, 0);
    for (size_t n = 0; n < records.size(); ++n) {
        uint8_t* rec = &list[n * RECORD_SIZE];
        rec[0] = records[n].kind, rec[1] = records[n].block, rec[2] = records[n].x, rec[3] = records[n].y;
        rec[5] = records[n].flags;
        // The centre takes 16 bits, stored low byte first: block 20 gives 16 * 20 + 8 = 0x0148, so
        // 0x48 goes to offset 0x18 and 0x01 to 0x19.
        const uint16_t x = uint16_t(16 * records[n].x + 8), y = uint16_t(16 * records[n].y + 8);
        rec[0x18] = uint8_t(x), rec[0x19] = uint8_t(x >> 8), rec[0x1A] = uint8_t(y), rec[0x1B] = uint8_t(y >> 8);
    }
    // A kind byte of 0xFF ends the list. It goes right after the last record, so the buffer needs
    // at least one byte beyond the records passed in.
    list[records.size() * RECORD_SIZE] = 0xFF;
    m.write(OBJECT_LIST_START, list);
}

uint8_t flags_of(GuestMachine& m, size_t n) { return m.read8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n + 5)); }

// Common ground for a test, to be called first in a setup: the status and light mode set to 0 here
// are defaults that some tests then overwrite.
void prepare(GuestMachine& m, bool colour, uint16_t scroll_x, uint16_t scroll_y) {
    fill_ram(m);
    m.write8(CGB_FLAG, colour);
    write16(m, SCROLL_X, scroll_x), write16(m, SCROLL_Y, scroll_y);
    set_test_map_blocks(m);
    m.write8(FIELD_STATUS, 0), m.write8(LIGHT_MODE, 0);
}

// Called last in a setup, so that the routine starts in mode 3, when the CPU cannot reach video
// RAM and a write to the map has to wait. 0x91 turns on the LCD and the background, with the map
// at 0x9800.
void lcd_on(GuestMachine& m) {
    m.write8(LCDC, 0x91);
    ASSERT_TRUE(run_until_mode(m, 3));
}

// ---- The objects that came into view ---------------------------------------

struct PassCase {
    const char* name;
    std::vector<BgRecord> records;
    // One expected flag byte per record, in the order of the records, including those that are not
    // drawn.
    std::vector<uint8_t> flags_after;
    std::vector<size_t> drawn;  // the records drawn
    // The number of the record at which the scan starts; those before it stay unmarked even if
    // their kind could be drawn.
    uint8_t first_bg_object = 0, status = 0;
    uint16_t entry = 0x4B2F;
};

class NewBgObjects : public testing::TestWithParam<std::tuple<PassCase, uint32_t>> {};

// The screen's first block is (4, 3).
constexpr uint16_t VIEW_X = 0x0045, VIEW_Y = 0x0035;

// Runs the pass on both machines, demands equal results, then checks the translated one against a
// map built here from the records listed as drawn. A block drawn in excess shows up as well as a
// missing one, since the whole map is compared.
TEST_P(NewBgObjects, DrawsAndMarksThem) {
    const PassCase& c = std::get<0>(GetParam());
    const bool colour = std::get<1>(GetParam()) == GB_MODEL_CGB;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, c.entry, [&](GuestMachine& m) {
        prepare(m, colour, VIEW_X, VIEW_Y);
        m.write8(FIELD_STATUS, c.status);
        set_records(m, c.records);
        m.write8(FIRST_BG_OBJECT, c.first_bg_object);
        lcd_on(m);
    }, model(std::get<1>(GetParam())));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    if (c.entry == 0x4B29) {
        EXPECT_GT(r.translated_call.interpreted_instructions, 0u) << "02:4B29 starts in the interpreter";
    }
    BgMaps want;
    const uint16_t origin = block_origin(uint8_t(VIEW_X), uint8_t(VIEW_Y));
    for (size_t n : c.drawn) {
        const BgRecord& d = c.records[n];
        // The 4 and 3 are VIEW_X >> 4 and VIEW_Y >> 4 and must change with them. The casts keep
        // the 8-bit wrap: column 3 gives 3 - 4 = 0xFF.
        want.draw(origin, d.block, uint8_t(d.x - 4), uint8_t(d.y - 3), colour);
    }
    EXPECT_EQ(bg_map(m, 0), want.tiles);
    // Attributes lie in the second video RAM bank, which the monochrome model does not have.
    if (colour) {
        EXPECT_EQ(bg_map(m, 1), want.attrs);
    }
    for (size_t n = 0; n < c.records.size(); ++n) EXPECT_EQ(flags_of(m, n), c.flags_after[n]) << "record " << n;
    // Drawing leaves the low scroll byte at a multiple of 8, here 0x45 & 0xF8 = 0x40; with nothing
    // drawn it stays 0x45.
    EXPECT_EQ(m.read8(SCROLL_X), c.drawn.empty() ? VIEW_X : (VIEW_X & 0xF8)) << "rounded when a block is drawn";
}

// This pass and the single redraw differ on two kinds: 0xA0 is drawn here but not by 02:4BF3, and
// 0x60 is skipped here but drawn there. Marking keeps the other flag bits, so 0x47 becomes 0x4F
// and 0xA0 becomes 0xA8.
const PassCase kPassCases[] = {
    {"KindsAndFlags",
     {{0x20, CLOSED_CHEST, 6, 5}, {0x28, OPEN_CHEST, 7, 5}, {0x21, CLOSED_CHEST, 8, 5}, {0x60, CLOSED_CHEST, 9, 5},
      {0xA0, OPEN_CHEST, 10, 5}, {0x00, CLOSED_CHEST, 11, 5}, {0x20, CLOSED_CHEST, 6, 6, OUT},
      {0x20, OPEN_CHEST, 7, 6, DRAWN}, {0x24, OPEN_CHEST, 8, 6}, {0x30, OPEN_CHEST, 9, 6, 0x47}},
     {DRAWN, DRAWN, 0, 0, DRAWN, 0, OUT, DRAWN, 0, 0x4F},
     {0, 1, 4, 9}},
    // kind bit 1 is a low kind bit; flag bits 7 and 5 are neither mark
    {"KindBit1AndFlagBits7And5", {{0x22, OPEN_CHEST, 7, 5}, {0x20, CLOSED_CHEST, 6, 5, 0xA0}}, {0, 0xA8}, {1}},
    {"FromTheFirstBackgroundRecord",
     {{0x20, CLOSED_CHEST, 6, 5}, {0x20, CLOSED_CHEST, 7, 5}, {0x20, OPEN_CHEST, 8, 5}},
     {0, 0, DRAWN},
     {2},
     2},
    // E = block_x - 4 and D = block_y - 3 in 8 bits: one before the screen
    // wraps to block column 15 of the map
    {"BeforeTheScreen", {{0x20, OPEN_CHEST, 3, 2}, {0x20, CLOSED_CHEST, 0x14, 0x13}, {0x20, OPEN_CHEST, 3, 4}},
     {DRAWN, DRAWN, DRAWN}, {0, 1, 2}},
    {"NoBackgroundRecords", {{0x00, 0x0C, 5, 5}, {0x01, 0x0D, 6, 5}}, {0, 0}, {}},
    {"StatusTestPasses", {{0x20, CLOSED_CHEST, 6, 5}}, {DRAWN}, {0}, 0, 0xFB, 0x4B29},
    {"ZoneChangeDrawsNothing", {{0x20, CLOSED_CHEST, 6, 5}}, {0}, {}, 0, ZONE_CHANGE_STATUS, 0x4B29},
};

INSTANTIATE_TEST_SUITE_P(Cases, NewBgObjects,
                         testing::Combine(testing::ValuesIn(kPassCases), testing::Values(GB_MODEL_CGB, GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<std::tuple<PassCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) + model_name(std::get<1>(info.param));
                         });

// 32 background records, $D077 no end mark: the scan stops after the last.
TEST(NewBgObjects, StopsAfterTheLastRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4B2F, [&](GuestMachine& m) {
        prepare(m, true, VIEW_X, VIEW_Y);
        // All records but the last are out of view, so the scan has to pass over them and reach
        // the end of the list before it finds one to draw.
        std::vector<BgRecord> records(RECORDS, BgRecord{0x20, CLOSED_CHEST, 6, 5, OUT});
        records.back().flags = 0;
        set_records(m, records);
        // Replaces the end mark that set_records has just put there, so this must follow it. With
        // a drawable kind and clear flags, a scan that ran one record too far would mark it, which
        // the last check would catch.
        m.write8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS), 0x20);
        m.fill(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS + 1), RECORD_SIZE - 1, 0x00);
        m.write8(FIRST_BG_OBJECT, 0);
        lcd_on(m);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(flags_of(m, RECORDS - 1), DRAWN);
    EXPECT_EQ(flags_of(m, RECORDS), 0) << "past the list: not marked";
}

// ---- One object drawn again -------------------------------------------------

struct RedrawCase {
    const char* name;
    BgRecord record;
    uint8_t light_mode = 0;
    // What the routine is expected to write: nothing, tiles with their attributes, or the
    // attributes alone.
    enum { Nothing, Block, Attributes } drawn = Block;
    uint16_t scroll_x = VIEW_X, scroll_y = VIEW_Y;
};

class BgObjectRedraw : public testing::TestWithParam<std::tuple<RedrawCase, uint32_t>> {};

// It goes to the routine in DE. The records before it include two open chests in view, so drawing
// the wrong record would change the map.
constexpr size_t REDRAWN = 3;  // the record number given

TEST_P(BgObjectRedraw, DrawsItInItsWindow) {
    const RedrawCase& c = std::get<0>(GetParam());
    const bool colour = std::get<1>(GetParam()) == GB_MODEL_CGB;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4BF3, [&](GuestMachine& m) {
        prepare(m, colour, c.scroll_x, c.scroll_y);
        m.write8(LIGHT_MODE, c.light_mode);
        set_records(m, {{0x20, OPEN_CHEST, 6, 5}, {0x20, OPEN_CHEST, 7, 5}, {0x00, 0x0C, 8, 5}, c.record});
        m.write8(FIRST_BG_OBJECT, 0);
        m.set_de(REDRAWN);
        lcd_on(m);
    }, model(std::get<1>(GetParam())));
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_GT(r.translated_call.interpreted_instructions, 0u) << "02:4BF3 starts in the interpreter";
    GuestMachine& m = r.translated;
    BgMaps block;
    // Block coordinates of the screen's corner, cut to 8 bits like those in the records. In
    // HighScrollBytes 0x1E8C gives column 0xE8, so the record at 0xE9 is drawn at column 1; 0x3A13
    // gives row 0xA1, and 0xA2 lands on row 1.
    const uint8_t sc = uint8_t((c.scroll_x & 0x0FFF) >> 4), sr = uint8_t((c.scroll_y & 0x0FFF) >> 4);
    block.draw(block_origin(uint8_t(c.scroll_x), uint8_t(c.scroll_y)), c.record.block, uint8_t(c.record.x - sc),
               uint8_t(c.record.y - sr), colour);
    const Bytes none(0x400, 0);
    EXPECT_EQ(bg_map(m, 0), c.drawn == RedrawCase::Block ? block.tiles : none);
    // Both Block and Attributes expect the attributes; the tiles above are expected for Block
    // alone.
    EXPECT_EQ(bg_map(m, 1), c.drawn == RedrawCase::Nothing ? none : block.attrs);
    EXPECT_EQ(flags_of(m, REDRAWN), c.record.flags) << "the flags are left as they are";
    EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * REDRAWN + 1)), c.record.block);
}

// The screen's first block (4, 3): columns 3-17 and rows 2-15 are redrawn.
const RedrawCase kRedrawCases[] = {
    {"InView", {0x20, CLOSED_CHEST, 6, 5}},
    {"ColumnBeforeTheScreen", {0x20, CLOSED_CHEST, 3, 5}},
    {"TwoColumnsBefore", {0x20, CLOSED_CHEST, 2, 5}, 0, RedrawCase::Nothing},
    {"Column13Past", {0x20, CLOSED_CHEST, 17, 5}},
    {"Column14Past", {0x20, CLOSED_CHEST, 18, 5}, 0, RedrawCase::Nothing},
    {"RowBeforeTheScreen", {0x20, OPEN_CHEST, 6, 2}},
    {"TwoRowsBefore", {0x20, OPEN_CHEST, 6, 1}, 0, RedrawCase::Nothing},
    {"Row12Past", {0x20, OPEN_CHEST, 6, 15}},
    {"Row13Past", {0x20, OPEN_CHEST, 6, 16}, 0, RedrawCase::Nothing},
    // taken in 8 bits: with the screen at block column 0, column $FF lies past it
    {"ColumnFFWithTheScreenAtZero", {0x20, CLOSED_CHEST, 0xFF, 5}, 0, RedrawCase::Nothing, 0x0008},
    {"HighScrollBytes", {0x20, CLOSED_CHEST, 0xE9, 0xA2}, 0, RedrawCase::Block, 0x1E8C, 0x3A13},
    {"DrawnBitLeftSet", {0x20, CLOSED_CHEST, 6, 5, DRAWN}},
    {"LitOutOfViewStillDrawn", {0x28, CLOSED_CHEST, 6, 5, OUT}},
    {"ZoneHiddenDrawn", {0x60, CLOSED_CHEST, 6, 5}},
    {"DarkInTheLight", {0x20, CLOSED_CHEST, 6, 5, DRAWN}, 1},
    {"DarkOutOfTheLightAttributesOnly", {0x20, CLOSED_CHEST, 6, 5, OUT}, 1, RedrawCase::Attributes},
    {"DarkInTheLightWhateverTheOtherFlags", {0x20, CLOSED_CHEST, 6, 5, 0xEF}, 1},
    {"Disabled", {0xA0, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
    {"SpriteRecord", {0x00, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
    {"LowKindBits", {0x21, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
    {"KindBit1", {0x22, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
    {"KindBit2", {0x24, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
    {"KindBit4Drawn", {0x30, CLOSED_CHEST, 6, 5}},
    {"EndMark", {0xFF, CLOSED_CHEST, 6, 5}, 0, RedrawCase::Nothing},
};

// Pairs the cases with the models by hand instead of with Combine, because the expected result of
// a case can depend on the model.
std::vector<std::tuple<RedrawCase, uint32_t>> redraw_cases() {
    std::vector<std::tuple<RedrawCase, uint32_t>> out;
    for (const RedrawCase& c : kRedrawCases) {
        out.emplace_back(c, GB_MODEL_CGB);
        // A copy, since the table is const and the colour entry keeps its own expectation.
        RedrawCase mono = c;
        if (mono.drawn == RedrawCase::Attributes) mono.drawn = RedrawCase::Nothing;  // no attributes there
        out.emplace_back(mono, GB_MODEL_DMG);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, BgObjectRedraw, testing::ValuesIn(redraw_cases()),
                         [](const testing::TestParamInfo<std::tuple<RedrawCase, uint32_t>>& info) {
                             return std::string(std::get<0>(info.param).name) + model_name(std::get<1>(info.param));
                         });

// ---- The view and drawn bits over visibility passes --------------------------

TEST(BgObjectCycle, DrawnOnceEachTimeItComesIntoView) {
    // The pair keeps its memory from call to call, so the flags left by one pass are the input of
    // the next.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, true, VIEW_X, VIEW_Y);
        // With the LCD off video RAM can be reached at any time, so the map can be wiped between
        // the steps.
        m.write8(LCDC, 0);
        set_records(m, {{0x00, 0x0C, 4, 4}, {0x20, CLOSED_CHEST, 20, 5}});
        m.write8(FIRST_BG_OBJECT, 1);
    });
    GuestMachine& m = pair.translated;
    // Sets the scroll on both machines, runs one routine and returns the flags of record 1. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    auto step = [&](uint16_t scroll_x, uint16_t routine) {
        pair.both([&](GuestMachine& g) { write16(g, SCROLL_X, scroll_x); });
        const GuestCallPair r = pair.call(0x02, routine);
        EXPECT_EQ(r.difference, "");
        return flags_of(m, 1);
    };
    // The chest's centre is at x 0x0148. The 160 pixels from 0x0045 end before 0x00E5, while those
    // from 0x0100 reach to 0x019F.
    const uint16_t away = VIEW_X, near = 0x0100;  // block 20 is out of view, then in
    EXPECT_EQ(step(away, 0x4C91), OUT);
    EXPECT_EQ(step(away, 0x4B2F), OUT) << "out of view: not drawn";
    EXPECT_EQ(bg_map(m, 0), Bytes(0x400, 0));
    EXPECT_EQ(step(near, 0x4C91), 0) << "in view, not drawn";
    EXPECT_EQ(step(near, 0x4B2F), DRAWN);
    const Bytes drawn = bg_map(m, 0);
    EXPECT_NE(drawn, Bytes(0x400, 0));
    // Wipes the map but not the drawn bit, so that a second drawing would be seen.
    pair.both([](GuestMachine& g) { g.fill(0x9800, 0x400, 0x00); });
    EXPECT_EQ(step(near, 0x4B2F), DRAWN);
    EXPECT_EQ(bg_map(m, 0), Bytes(0x400, 0)) << "drawn once";
    EXPECT_EQ(step(near, 0x4C91), DRAWN) << "the drawn mark stays while in view";
    EXPECT_EQ(step(away, 0x4C91), OUT) << "leaving the view clears it";
    EXPECT_EQ(step(near, 0x4C91), 0);
    EXPECT_EQ(step(near, 0x4B2F), DRAWN);
    // The map was still blank from the wipe, so equality with the first picture means that the
    // whole block was written again.
    EXPECT_EQ(bg_map(m, 0), drawn) << "drawn again on coming back";
}

}  // namespace
