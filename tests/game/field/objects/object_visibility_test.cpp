// The objects' visibility pass (02:4C91) on both paths: the view window of a
// lit map (the screen and 16 pixels round it, positions of the screen modulo
// $1000), the light's square round the player on a dark map, disabled
// records, the drawn bit on the way in and out, the list's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_support.h"
#include "object_tables.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t LIGHT_SIZE = 0xD3C5, OBJECT_SCRATCH = 0xFFD3;
// Bits of the flag byte at record +5. Going out of view sets OUT and clears DRAWN, so $08 turns
// into $10; the other bits pass through, as $E7 turning into $F7 shows.
constexpr uint8_t OUT = 0x10, DRAWN = 0x08;

// One list record as a case describes it. The position is in map pixels, and flags_before and
// flags_after are the byte at +5 on the way in and out.
struct Record {
    uint8_t kind;
    uint16_t x, y;
    uint8_t flags_before, flags_after;
};

struct ViewCase {
    const char* name;
    // Zero selects the lit window; the cases use 1 and 2 for the dark square. Both sets of
    // coordinates are written whichever it is, so the set a case does not use stays 0.
    uint8_t light_mode;
    // Scroll x $0100 gives the origin $00F0, and $00F0 to $01AF is in view. The difference from
    // the origin counts as unsigned 16 bits: with scroll x $0004 the origin is $FFF4, so x $0008
    // lies $14 inside, while $FFF3 gives $FFFF and is out.
    uint16_t scroll_x, scroll_y;  // lit
    uint16_t player_x, player_y;  // dark
    // Both bounds of the dark square are in view: size 2 round x $0058 gives a half width of 24,
    // so $0040 and $0070 are in and $003F and $0071 are out.
    uint8_t light_size;
    std::vector<Record> records;
};

// The $5A filler makes a stray write show, because the test compares all 32 bytes. Positions are
// stored low byte first at +$18 and +$1A.
Bytes record_bytes(const Record& r) {
    Bytes rec(RECORD_SIZE, 0x5A);
    rec[0] = r.kind, rec[5] = r.flags_before;
    rec[0x18] = uint8_t(r.x), rec[0x19] = uint8_t(r.x >> 8), rec[0x1A] = uint8_t(r.y), rec[0x1B] = uint8_t(r.y >> 8);
    return rec;
}

class ObjectVisibility : public testing::TestWithParam<ViewCase> {};

TEST_P(ObjectVisibility, MarksEachRecord) {
    const ViewCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4C91, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(LIGHT_MODE, c.light_mode), m.write8(LIGHT_SIZE, c.light_size);
        write16(m, SCROLL_X, c.scroll_x), write16(m, SCROLL_Y, c.scroll_y);
        write16(m, PLAYER_X, c.player_x), write16(m, PLAYER_Y, c.player_y);
        for (size_t n = 0; n < c.records.size(); ++n) {
            m.write(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n), record_bytes(c.records[n]));
        }
        // The end mark goes where the next record's kind byte would be. With no records it is the
        // first byte of the list, which is the case Empty.
        m.write8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * c.records.size()), 0xFF);
    });
    // The two paths have to agree before anything else is looked at; the checks below then read
    // the translated machine alone.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (size_t n = 0; n < c.records.size(); ++n) {
        Bytes want = record_bytes(c.records[n]);
        // The flag byte is the one byte of a record that the pass may change.
        want[5] = c.records[n].flags_after;
        EXPECT_EQ(m.read(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n), RECORD_SIZE), want) << "record " << n;
    }
    EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * c.records.size() + 5)), 0xFF)
        << "nothing past the end mark";
}

// A lit map's window from ox = (scroll_x mod $1000) - 16: 192 x 176 pixels.
const ViewCase kCases[] = {
    {"Empty", 0, 0x0100, 0, 0, 0, 0, {}},
    {"LitLeftAndRightEdges", 0, 0x0100, 0x0000, 0, 0, 0,
     {{0, 0x00F0, 0x50, OUT, 0}, {0, 0x01AF, 0x50, OUT | DRAWN, DRAWN}, {0, 0x00EF, 0x50, DRAWN, OUT},
      {0, 0x01B0, 0x50, 0, OUT}}},
    {"LitTopAndBottomEdges", 0, 0x0000, 0x0100, 0, 0, 0,
     {{0, 0x50, 0x00F0, 0, 0}, {0, 0x50, 0x019F, 0, 0}, {0, 0x50, 0x00EF, DRAWN, OUT},
      {0, 0x50, 0x01A0, 0, OUT}}},
    {"LitOriginBelowZeroWraps", 0, 0x0004, 0x0000, 0, 0, 0,
     {{0, 0x0008, 0x50, OUT, 0}, {0, 0x00B4, 0x50, 0, OUT}, {0, 0xFFF4, 0x50, OUT, 0}, {0, 0xFFF3, 0x50, 0, OUT}}},
    {"LitScrollTakenModulo1000", 0, 0x3100, 0xF000, 0, 0, 0,
     {{0, 0x00F0, 0x50, OUT, 0}, {0, 0x30F0, 0x50, 0, OUT}, {0, 0x0100, 0xFFF0, 0, 0}}},
    {"LitScrollBit11", 0, 0x0900, 0x0000, 0, 0, 0, {{0, 0x0950, 0x50, OUT, 0}, {0, 0x0150, 0x50, 0, OUT}}},
    {"LitPositionTakenWhole", 0, 0x0010, 0x0000, 0, 0, 0, {{0, 0x1050, 0x50, 0, OUT}, {0, 0x0050, 0x50, OUT, 0}}},
    {"DisabledIsAlwaysOut", 0, 0x0000, 0x0000, 0, 0, 0,
     {{0x80, 0x50, 0x50, DRAWN, OUT}, {0xA0, 0x50, 0x50, 0, OUT}, {0x60, 0x50, 0x50, OUT | DRAWN, DRAWN}}},
    {"OtherFlagBitsKept", 0, 0x0000, 0x0000, 0, 0, 0,
     {{0, 0x50, 0x50, 0xF7, 0xE7}, {0, 0x01F0, 0x50, 0xE7, 0xF7}}},
    // dark: the light's half width 8 x (size + 1) round the player
    {"DarkSize2", 1, 0x0100, 0x0100, 0x0058, 0x0080, 2,
     {{0, 0x0040, 0x0080, OUT, 0}, {0, 0x0070, 0x0080, OUT | DRAWN, 0}, {0, 0x003F, 0x0080, DRAWN, OUT},
      {0, 0x0071, 0x0080, 0, OUT}, {0, 0x0058, 0x0068, 0, 0}, {0, 0x0058, 0x0098, 0, 0},
      {0, 0x0058, 0x0067, 0, OUT}, {0, 0x0058, 0x0099, 0, OUT}}},
    {"DarkLeftBoundBelowZero", 2, 0, 0, 0x0018, 0x0080, 4,
     {{0, 0x0008, 0x0080, OUT, 0}, {0, 0x0000, 0x0080, 0, 0}, {0, 0x0040, 0x0080, 0, 0}, {0, 0x0041, 0x0080, 0, OUT},
      {0, 0xFFF8, 0x0080, 0, OUT}}},
    {"DarkSize0", 1, 0, 0, 0x0100, 0x0100, 0, {{0, 0x0108, 0x00F8, 0, 0}, {0, 0x0109, 0x0100, 0, OUT}}},
    {"DarkSize6", 1, 0, 0, 0x0100, 0x0100, 6, {{0, 0x0138, 0x00C8, 0, 0}, {0, 0x0139, 0x0100, 0, OUT}}},
    {"DarkPlayerTakenModulo1000", 1, 0, 0, 0x2100, 0x7100, 0, {{0, 0x0100, 0x0100, OUT, 0}, {0, 0x2100, 0x7100, 0, OUT}}},
    // in view already: both bits kept; coming into view: both cleared
    {"DarkInViewKeepsTheBits", 1, 0, 0, 0x0100, 0x0100, 2,
     {{0, 0x0100, 0x0100, DRAWN, DRAWN}, {0, 0x0100, 0x0100, OUT | DRAWN, 0}, {0x80, 0x0100, 0x0100, DRAWN, OUT}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObjectVisibility, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

// The window's origin (lit) or the player's position (dark) in object_scratch.
TEST(ObjectVisibility, LeavesItsWorkingValuesInTheScratch) {
    // Lit, scroll $1234 modulo $1000 is $0234, less 16 is $0224, and $5008 gives $0008 - $10 =
    // $FFF8. Dark, the player's $8765 and $4321 are cut to $0765 and $0321 with nothing taken off.
    for (const uint8_t light : {uint8_t(0), uint8_t(1)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4C91, [&](GuestMachine& m) {
            fill_ram(m);
            m.write8(LIGHT_MODE, light), m.write8(LIGHT_SIZE, 0);
            write16(m, SCROLL_X, 0x1234), write16(m, SCROLL_Y, 0x5008);
            write16(m, PLAYER_X, 0x8765), write16(m, PLAYER_Y, 0x4321);
            m.write8(OBJECT_LIST_START, 0);
            m.write8(OBJECT_LIST_START + RECORD_SIZE, 0xFF);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const std::vector<uint16_t> want = light ? std::vector<uint16_t>{0x0765, 0x0321}
                                                 : std::vector<uint16_t>{0x0224, 0xFFF8};
        // The x word comes first, the y word two bytes after it.
        EXPECT_EQ((std::vector<uint16_t>{read16(m, OBJECT_SCRATCH), read16(m, OBJECT_SCRATCH + 2)}), want);
    }
}

// 32 records: the pass stops after the last one though $D077 is no end mark.
TEST(ObjectVisibility, StopsAfterTheLastRecord) {
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4C91, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(LIGHT_MODE, 0);
        write16(m, SCROLL_X, 0), write16(m, SCROLL_Y, 0);
        for (int n = 0; n < RECORDS; ++n) {
            // With scroll 0 the origin is $FFF0, so x $0800 is $0810 away from it and out of view.
            // The flag byte of each record must therefore go from 0 to OUT, which proves that the
            // pass reached it.
            m.write(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n), record_bytes({0, 0x0800, 0x50, 0, 0}));
        }
        // Zeros here look like an enabled record at (0, 0), which is inside the window. A pass
        // that ran on to it would clear OUT in its flag byte and turn the $FF below into $EF.
        m.fill(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS), 0x40, 0x00);
        m.write8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS + 5), 0xFF);  // marks a 33rd would change
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    for (int n = 0; n < RECORDS; ++n) {
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST_START + RECORD_SIZE * n + 5)), OUT) << "record " << n;
    }
    Bytes after(0x40, 0x00);
    after[5] = 0xFF;
    EXPECT_EQ(m.read(uint16_t(OBJECT_LIST_START + RECORD_SIZE * RECORDS), 0x40), after);
}

}  // namespace
