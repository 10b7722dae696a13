// Objects marked by zone (04:56A5 with 04:5751 and 04:5777) on both paths:
// hidden on the far side of the zone borders from the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zone_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::zone;

// Runs 04:56A5 over a list of 32-byte object records built in guest RAM and reads bit 6 of each
// record's byte 0 to see which objects it hid. A MarkCase goes through put_objects into the
// machine of each path; once call_on_both_paths reports no difference, the assertions read the
// translated machine alone. With zone_inside 0 a record is judged by its home cell, with 1 by the
// cell of its position words. The later tests call the helper routines directly, first on a single
// record and then on bare position words.
constexpr uint16_t RECORD = 32;

// One record as a case describes it: what put_objects writes, plus the outcome expected. Home cell
// and current cell differ in several cases, so that judging by the wrong one flips the result.
struct Object {
    uint8_t kind;        // byte 0 before the call
    uint8_t home_x, home_y;
    uint8_t x, y;        // the cell it stands on now
    bool hidden;         // bit 6 after the call
};

struct MarkCase {
    const char* name;
    // Group and map pick the zone list. Inside and current go into ZONE_INSIDE and ZONE_CURRENT
    // before the call; current 4 on the test map is the index of the list's end word, since that
    // map has zones 0 to 3.
    uint8_t group, map, inside, current;
    std::vector<Object> objects;
};

void put_objects(GuestMachine& m, const std::vector<Object>& objects) {
    for (size_t i = 0; i < objects.size(); ++i) {
        const uint16_t at = uint16_t(OBJECT_LIST + RECORD * i);
        const Object& o = objects[i];
        m.write8(at, o.kind);
        m.write8(uint16_t(at + 2), o.home_x), m.write8(uint16_t(at + 3), o.home_y);
        // All bits start set, so that the later 0xE7 proves exactly bits 3 and 4 were cleared.
        m.write8(uint16_t(at + 5), 0xFF);
        // A position word holds the cell in bits 4-11; the 8 puts the object in the middle of its
        // cell. Cell 5 gives 5 * 16 + 8 = 0x58, which reads back as cell 5.
        write16(m, uint16_t(at + 0x18), uint16_t(o.x * 16 + 8));
        write16(m, uint16_t(at + 0x1A), uint16_t(o.y * 16 + 8));
    }
    // A list shorter than 32 records needs an end record with 0xFF in byte 0. A full list gets
    // none, because that record would lie past the list's last slot.
    if (objects.size() < 32) {
        m.write8(uint16_t(OBJECT_LIST + RECORD * objects.size()), 0xFF);
        m.write8(uint16_t(OBJECT_LIST + RECORD * objects.size() + 5), 0xFF);
    }
}

class ObjectMarking : public testing::TestWithParam<MarkCase> {};

TEST_P(ObjectMarking, HidesTheFarSide) {
    const MarkCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x56A5, [&](GuestMachine& m) {
        // The fill has to come first, as it would otherwise overwrite the map, the zone state and
        // the records set after it.
        fill_ram(m);
        set_map(m, c.group, c.map);
        m.write8(ZONE_INSIDE, c.inside), m.write8(ZONE_CURRENT, c.current), m.write8(ZONE_SCAN, 0x55);
        put_objects(m, c.objects);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (size_t i = 0; i < c.objects.size(); ++i) {
        const uint16_t at = uint16_t(OBJECT_LIST + RECORD * i);
        const Object& o = c.objects[i];
        // Bit 6 is decided afresh whatever it held before, and the other seven bits stay. A shown
        // object of kind 0x41 ends as 0x01, a hidden one of kind 0x01 as 0x41.
        EXPECT_EQ(m.read8(at), uint8_t((o.kind & ~0x40) | (o.hidden ? 0x40 : 0))) << "object " << i;
        EXPECT_EQ(m.read8(uint16_t(at + 5)), 0xE7) << "bits 3 and 4 cleared, object " << i;
    }
    // The 0x55 written before the call survives when inside, while the outside branch leaves 0 in
    // the scan cell.
    EXPECT_EQ(m.read8(ZONE_SCAN), c.inside ? 0x55 : 0x00);
    if (c.objects.size() < 32) {
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + RECORD * c.objects.size() + 5)), 0xFF) << "the end record left alone";
    }
}

// Group 2 map 0: zone 0 = (4-7, 4-7) and (8-9, 4-5); zone 1 = (8-11, 6-9);
// zone 2 = an empty rectangle and (16-18, 10-11); zone 3 = (16-18, 11-13).
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectMarking,
    testing::Values(
        MarkCase{"OutsideByHomeCell", 2, 0, 0, 4,
                 {{0x01, 5, 5, 2, 2, true}, {0x01, 2, 2, 5, 5, false}, {0x41, 2, 2, 2, 2, false}}},
        MarkCase{"OutsideKindBitsKept", 2, 0, 0, 4, {{0x1E, 2, 2, 2, 2, false}}},
        MarkCase{"OutsideTwoZonesHide", 2, 0, 0, 4, {{0x00, 0x11, 0x0B, 0, 0, true}}},
        MarkCase{"OutsideLastRowBackgroundShown", 2, 0, 0, 4,
                 {{0x20, 5, 7, 0, 0, false}, {0x00, 5, 7, 0, 0, true}, {0x20, 5, 6, 0, 0, true}}},
        MarkCase{"OutsideLastRowOfTheSecondRectangle", 2, 0, 0, 4, {{0x20, 9, 5, 0, 0, false}, {0x20, 9, 4, 0, 0, true}}},
        MarkCase{"OutsideLaterRectangleNotLooked", 0x11, 3, 0, 2, {{0x20, 5, 0x20, 0, 0, false}, {0x20, 5, 0x21, 0, 0, true}}},
        MarkCase{"OutsideLastRowInAnotherZoneHides", 2, 0, 0, 4, {{0x20, 0x11, 0x0B, 0, 0, true}}},
        MarkCase{"OutsideGroupThirtyHidesTheLastRow", 0x30, 0, 0, 1,
                 {{0x20, 3, 4, 0, 0, true}, {0x20, 3, 0x0A, 0, 0, false}}},
        MarkCase{"OutsideSkippedRecordMarked", 2, 0, 0, 4, {{0x80, 5, 5, 0, 0, true}}},
        MarkCase{"NoZonesEveryObjectShown", 0x14, 0, 0, 0, {{0x40, 5, 5, 5, 5, false}, {0xC0, 1, 1, 1, 1, false}}},
        MarkCase{"InsideByCurrentCell", 2, 0, 1, 0,
                 {{0x00, 2, 2, 5, 5, false}, {0x00, 5, 5, 2, 2, true}, {0x20, 5, 5, 9, 5, false}}},
        MarkCase{"InsideKindBitsKept", 2, 0, 1, 0, {{0x9E, 0, 0, 5, 5, false}, {0x9E, 0, 0, 2, 2, true}}},
        MarkCase{"InsideCellOfTwoZones", 2, 0, 1, 3, {{0x00, 0, 0, 0x11, 0x0B, false}, {0x00, 0, 0, 0x11, 0x0A, true}}},
        MarkCase{"InsideTheListsEndWordAllHidden", 2, 0, 1, 4, {{0x00, 5, 5, 5, 5, true}, {0x00, 2, 2, 2, 2, true}}},
        MarkCase{"InsideTheListsEndWordFarCellsHidden", 2, 0, 1, 4, {{0x00, 0, 0, 0x30, 0x70, true}}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(ObjectMarking, StopsAfterTheLastRecord) {
    for (uint8_t inside : {0, 1}) {
        // Cell (5, 5) lies in zone 0 of the test map. Seen from outside such an object is hidden;
        // with the player inside zone 0 it is shown. Home and current cell are equal, so one
        // record serves both rounds.
        std::vector<Object> full(32, Object{0x01, 5, 5, 5, 5, inside == 0});
        GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x56A5, [&](GuestMachine& m) {
            fill_ram(m);
            set_map(m, 2, 0);
            m.write8(ZONE_INSIDE, inside), m.write8(ZONE_CURRENT, 0);
            put_objects(m, full);
            // This is written after put_objects and looks like an ordinary record, not an end
            // mark. Only a count of 32 can therefore stop the routine here, and one step too far
            // would show in byte 0 or byte 5.
            m.write8(uint16_t(OBJECT_LIST + RECORD * 32), 0x01);
            m.write8(uint16_t(OBJECT_LIST + RECORD * 32 + 5), 0xFF);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + RECORD * 31)), inside ? 0x01 : 0x41);
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + RECORD * 32)), 0x01) << "past the list";
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + RECORD * 32 + 5)), 0xFF);
        if (!inside) {
            EXPECT_EQ(m.read8(ZONE_SCAN), 0);
        }
    }
}

TEST(ObjectMarking, OneObjectAgainstAZone) {
    // 04:5751 with HL $FFFF does nothing; 04:5777 keeps BC and DE.
    GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, 0x5751, [](GuestMachine& m) {
        fill_ram(m);
        m.write8(OBJECT_LIST, 0x41);
        // 0xFFFF is the end word of a zone list, passed here where the address of a zone's
        // rectangles belongs. The record starts with bit 6 set, so a routine that cleared it would
        // be noticed.
        m.set_hl(0xFFFF), m.set_bc(0x0505), m.set_de(OBJECT_LIST);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OBJECT_LIST), 0x41);
    GuestCallOnBothPaths h = call_on_both_paths(ZONE_BANK, 0x5777, [](GuestMachine& m) {
        fill_ram(m);
        set_map(m, 2, 0);
        m.write8(OBJECT_LIST, 0x01);
        // set_map must run before this line, since it lays the test map over the image and the
        // list address is read from there. The first word of the list points at zone 0's
        // rectangles, which hold cell (5, 5), so the kind goes from 0x01 to 0x41.
        m.set_hl(rom16(m, zone_list_address(m, 2, 0))), m.set_bc(0x0505), m.set_de(OBJECT_LIST);
    });
    ASSERT_EQ(h.difference, "");
    EXPECT_EQ(h.translated.read8(OBJECT_LIST), 0x41);
    EXPECT_EQ(h.translated_call.regs.bc(), 0x0505);
    EXPECT_EQ(h.translated_call.regs.de(), OBJECT_LIST);
}

// The cell of a position word is its bits 4-11, whatever its other bits: the
// four routines that take it (04:571E from a word at HL, 04:488C likewise,
// 04:59B5 from the high-RAM word at $FF00 + C, 04:46C5 from player_x and
// player_y into D and E).
TEST(CellOfAWord, BitsFourToEleven) {
    struct Word {
        uint16_t word;
        uint8_t cell;
    };
    // Each word has stray bits outside 4-11 or extreme values within them. For 0x1E87, dropping
    // the low four bits gives 0x1E8, and keeping eight bits of that gives 0xE8.
    const Word words[] = {{0x0123, 0x12}, {0xF00F, 0x00}, {0x0EF0, 0xEF}, {0xFFFF, 0xFF}, {0x1E87, 0xE8}};
    constexpr uint16_t WORD_AT = 0xC300, HRAM_WORD = 0xFFB3;
    for (size_t i = 0; i < std::size(words); ++i) {
        const Word& w = words[i];
        // The next word in the table, wrapping at the end, serves as player_y. Neighbouring words
        // have different cells, so swapped D and E results would fail.
        const Word& other = words[(i + 1) % std::size(words)];
        SCOPED_TRACE(testing::Message() << std::hex << "word " << w.word);
        for (uint16_t routine : {uint16_t(0x571E), uint16_t(0x488C)}) {
            GuestCallOnBothPaths r = call_on_both_paths(ZONE_BANK, routine, [&](GuestMachine& m) {
                write16(m, WORD_AT, w.word);
                m.set_hl(WORD_AT);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(r.translated_call.regs.a, w.cell) << std::hex << routine;
        }
        GuestCallOnBothPaths h = call_on_both_paths(ZONE_BANK, 0x59B5, [&](GuestMachine& m) {
            write16(m, HRAM_WORD, w.word);
            // C = 0xB3 makes $FF00 + C equal HRAM_WORD. Afterwards C is expected at 0xB4, on the
            // word's high byte.
            m.set_bc(0x00B3);
        });
        ASSERT_EQ(h.difference, "");
        EXPECT_EQ(h.translated_call.regs.a, w.cell) << "04:59B5";
        EXPECT_EQ(h.translated_call.regs.c, 0xB4);
        GuestCallOnBothPaths p = call_on_both_paths(ZONE_BANK, 0x46C5, [&](GuestMachine& m) {
            write16(m, PLAYER_X, w.word), write16(m, PLAYER_Y, other.word);
        });
        ASSERT_EQ(p.difference, "");
        EXPECT_EQ(p.translated_call.regs.d, w.cell) << "04:46C5 from player_x";
        EXPECT_EQ(p.translated_call.regs.e, other.cell) << "04:46C5 from player_y";
    }
}

}  // namespace
