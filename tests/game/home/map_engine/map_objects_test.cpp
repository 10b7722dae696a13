// The map-block object overlay on both paths: which record of the object list
// gives its block number to the queried cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Each case fills the object list, puts the queried cell in QUERY and the value already read in C,
// then calls $3A65. The scan starts at the record numbered in FIRST_BG_OBJECT and ends at a match,
// at a $FF flag byte or after record 31. C returns the matching block number, or keeps READ when
// nothing matches.
constexpr uint16_t OBJECT_LIST = 0xCC77, FIRST_BG_OBJECT = 0xCC56, QUERY = 0xFF86;
constexpr uint8_t CELL_X = 0x14, CELL_Y = 0x22, READ = 0x55;

struct Record {
    int index;
    uint8_t flags, block, x, y;
};

struct Overlay {
    const char* name;
    uint8_t start;
    std::vector<Record> records;
    int end_at;  // index of the record whose flag byte is $FF; -1 for none
    uint8_t result;
};

class ObjectOverlay : public testing::TestWithParam<Overlay> {};

TEST_P(ObjectOverlay, GivesTheFirstMatchingBlock) {
    const Overlay& o = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x3A65, [&](GuestMachine& m) {
        // 1024 bytes are 32 records of 32 bytes. Zero flags are neither a map block nor an end
        // mark, so the scan passes over unused records.
        m.fill(OBJECT_LIST, 1024, 0x00);
        m.write8(OBJECT_LIST + 1024, 0x20);  // past the list: a record that would match
        m.write(OBJECT_LIST + 1025, std::vector<uint8_t>{0xEE, CELL_X, CELL_Y});
        for (const Record& rec : o.records) {
            m.write(uint16_t(OBJECT_LIST + 32 * rec.index), std::vector<uint8_t>{rec.flags, rec.block, rec.x, rec.y});
        }
        // Written after the records, so the mark wins if a case also puts a record at that index.
        if (o.end_at >= 0) m.write8(uint16_t(OBJECT_LIST + 32 * o.end_at), 0xFF);
        m.write8(FIRST_BG_OBJECT, o.start);
        m.write8(QUERY, CELL_X), m.write8(QUERY + 2, CELL_Y);
        // B is 0 and C holds $55, a value no record uses as its block; HL is a marker that must
        // survive.
        m.set_bc(0x00FF & READ), m.set_hl(0x4321);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    EXPECT_EQ(c.regs.c, o.result);
    EXPECT_EQ(c.regs.hl(), 0x4321);
}

const Record MATCH{2, 0x20, 0xA1, CELL_X, CELL_Y};

// A record counts when flag bit 5 is set and bits 0 and 4 are clear, whatever the others hold: $EE
// matches, $21 and $30 do not. With end_at at -1 there is no end mark, so the scan must stop by
// itself after record 31; going further would return $EE from the record past the list.
INSTANTIATE_TEST_SUITE_P(
    Lists, ObjectOverlay,
    testing::Values(Overlay{"EmptyList", 0, {}, 0, READ}, Overlay{"Match", 0, {MATCH}, 5, 0xA1},
                    Overlay{"OtherBitsDoNotMatter", 0, {{2, 0xEE, 0xA2, CELL_X, CELL_Y}}, 5, 0xA2},
                    Overlay{"NotAMapBlock", 0, {{2, 0x00, 0xA1, CELL_X, CELL_Y}}, 5, READ},
                    Overlay{"Bit0TakesItOut", 0, {{2, 0x21, 0xA1, CELL_X, CELL_Y}}, 5, READ},
                    Overlay{"Bit4TakesItOut", 0, {{2, 0x30, 0xA1, CELL_X, CELL_Y}}, 5, READ},
                    Overlay{"XOnly", 0, {{2, 0x20, 0xA1, CELL_X, CELL_Y + 1}}, 5, READ},
                    Overlay{"YOnly", 0, {{2, 0x20, 0xA1, CELL_X + 1, CELL_Y}}, 5, READ},
                    Overlay{"FirstMatchWins", 0, {{1, 0x20, 0xB1, CELL_X, CELL_Y}, MATCH}, 5, 0xB1},
                    Overlay{"EndMarkStopsTheScan", 0, {MATCH}, 1, READ},
                    Overlay{"BeforeTheStartIsNotRead", 2, {{1, 0x20, 0xB1, CELL_X, CELL_Y}, MATCH}, 5, 0xA1},
                    Overlay{"StartOnAMatch", 2, {MATCH}, 5, 0xA1},
                    Overlay{"LastRecordIsRead", 30, {{31, 0x20, 0xC3, CELL_X, CELL_Y}}, -1, 0xC3},
                    Overlay{"StopsAfterTheLastRecord", 3, {}, -1, READ}),
    [](const testing::TestParamInfo<Overlay>& info) { return std::string(info.param.name); });

}  // namespace
