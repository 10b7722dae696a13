// The map overlay set-up (01:522A) with its six fixed overlays and their
// event flags, and the object display reset (01:5344), on both paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// Ten bytes in this order: the overlay chosen, the overlay loaded, x and y as little-endian words,
// and four bytes for a move under way. The tests compare the block as a whole, so a change of
// layout must be made in the expected bytes too.
constexpr uint16_t MAP_OVERLAY = 0xCB27;  // the block $CB27-$CB30

// Flag 0 is the top bit of the first byte. For $3B that is byte 7 with mask $80 >> 3 = $10. The
// byte is read back and changed in one bit because flags share it: $3A lies beside it with mask
// $20.
void set_flag(GuestMachine& m, unsigned flag, bool on) {
    const uint16_t at = uint16_t(EVENT_FLAGS + flag / 8);
    const uint8_t mask = uint8_t(0x80 >> (flag & 7));
    m.write8(at, on ? uint8_t(m.read8(at) | mask) : uint8_t(m.read8(at) & ~mask));
}

struct OverlayCase {
    const char* name;
    uint8_t group, number;
    // Flags set or cleared on top of the RAM fill. One that is not listed has the fill's value, so
    // it counts as set with $FF and as clear with a fill of $00.
    std::vector<std::pair<unsigned, bool>> flags;
    uint8_t overlay;
    uint16_t x, y;  // 0: the position words kept
    uint8_t ram = 0xFF;  // what the rest of RAM holds
};

class OverlaySetUp : public testing::TestWithParam<OverlayCase> {};

TEST_P(OverlaySetUp, FixedOverlayOfTheMapWhileItsFlagsAgree) {
    const OverlayCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x522A, [&](GuestMachine& m) {
        fill_ram(m, c.ram);
        m.write8(MAP_GROUP, c.group), m.write8(MAP_NUMBER, c.number);
        // The block starts with another overlay chosen and loaded, distinct position bytes and a
        // move under way. Each part that must be reset or kept can therefore be told from one that
        // was never handled.
        m.write(MAP_OVERLAY, Bytes{0x06, 0x06, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
        for (const auto& [flag, on] : c.flags) set_flag(m, flag, on);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // An x of 0 stands for no overlay, where the old position words stay even though the overlay
    // number becomes 0. A row with a real position must therefore have a nonzero x.
    const Bytes position = c.x ? Bytes{uint8_t(c.x), uint8_t(c.x >> 8), uint8_t(c.y), uint8_t(c.y >> 8)}
                               : Bytes{0x11, 0x22, 0x33, 0x44};
    Bytes expected = {c.overlay, 0x00};
    expected.insert(expected.end(), position.begin(), position.end());
    expected.insert(expected.end(), 4, 0x00);
    EXPECT_EQ(r.translated.read(MAP_OVERLAY, 10), expected)
        << "overlay, nothing loaded, the position, no move under way";
}

// Group $19 needs flag $3B clear and $3A set; the other five maps need a single flag clear. The
// last rows break the match of group and number while the flags would allow an overlay, so both
// numbers have to be compared.
INSTANTIATE_TEST_SUITE_P(
    Rows, OverlaySetUp,
    testing::Values(OverlayCase{"Group19", 0x19, 1, {{0x3B, false}, {0x3A, true}}, 0x09, 0x0178, 0x0168},
                    OverlayCase{"Group19Flag3BSet", 0x19, 1, {{0x3B, true}, {0x3A, true}}, 0x00, 0, 0},
                    OverlayCase{"Group19Flag3AClear", 0x19, 1, {{0x3B, false}, {0x3A, false}}, 0x00, 0, 0},
                    OverlayCase{"Group1E", 0x1E, 1, {{0x69, false}}, 0x19, 0x0098, 0x0088},
                    OverlayCase{"Group1EFlagSet", 0x1E, 1, {{0x69, true}}, 0x00, 0, 0},
                    // a row without a second flag tests no other flag
                    OverlayCase{"Group1EEveryFlagClear", 0x1E, 1, {}, 0x19, 0x0098, 0x0088, 0x00},
                    OverlayCase{"Group25", 0x25, 1, {{0x17, false}}, 0x18, 0x0288, 0x0428},
                    OverlayCase{"Group25FlagSet", 0x25, 1, {{0x17, true}}, 0x00, 0, 0},
                    OverlayCase{"Group2F", 0x2F, 7, {{0x41, false}}, 0x0D, 0x0168, 0x0078},
                    OverlayCase{"Group2FFlagSet", 0x2F, 7, {{0x41, true}}, 0x00, 0, 0},
                    OverlayCase{"Group32", 0x32, 4, {{0x56, false}}, 0x0B, 0x0208, 0x0368},
                    OverlayCase{"Group32FlagSet", 0x32, 4, {{0x56, true}}, 0x00, 0, 0},
                    OverlayCase{"Group2E", 0x2E, 1, {{0x22, false}}, 0x03, 0x00A8, 0x00B8},
                    OverlayCase{"Group2EFlagSet", 0x2E, 1, {{0x22, true}}, 0x00, 0, 0},
                    OverlayCase{"AnotherMapOfTheGroup", 0x19, 0, {{0x3B, false}, {0x3A, true}}, 0x00, 0, 0},
                    OverlayCase{"TheMapNumberOfAnotherRow", 0x1E, 7, {{0x69, false}, {0x41, false}}, 0x00, 0, 0},
                    OverlayCase{"AnyOtherMap", 0x17, 2, {}, 0x00, 0, 0}),
    [](const testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// The overlay already chosen and loaded: still marked as not loaded, so its
// graphics load again.
TEST(OverlayReload, TheSameOverlayLoadsAgain) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x522A, [](GuestMachine& m) {
        fill_ram(m);
        m.write8(MAP_GROUP, 0x1E), m.write8(MAP_NUMBER, 1);
        // The fill has set this flag along with the rest, and group $1E shows its overlay only
        // while it is clear. Without this line the result would be overlay 0 and the reload would
        // not be tested.
        set_flag(m, 0x69, false);
        m.write(MAP_OVERLAY, Bytes{0x19, 0x19});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(MAP_OVERLAY, 2), (Bytes{0x19, 0x00}));
}

struct ResetCase {
    const char* name;
    int records;    // records before the end mark; 32 = none
    uint8_t first;  // byte 0 of the records
    // Equal to the number of records before the end mark in each row; the record that carries the
    // mark is not reset itself.
    int reset;      // records whose marks are cleared
};

class ObjectDisplayReset : public testing::TestWithParam<ResetCase> {};

TEST_P(ObjectDisplayReset, MarksClearedUpToTheEnd) {
    const ResetCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5344, [&](GuestMachine& m) {
        fill_ram(m);
        m.fill(OBJECT_LIST, 32 * 32, 0x00);
        for (int i = 0; i < 32; ++i) {
            m.write8(uint16_t(OBJECT_LIST + 32 * i), c.first);
            m.write8(uint16_t(OBJECT_LIST + 32 * i + 5), 0xFF);
        }
        // With 32 records there is no room for a mark inside the list: offset 32 * 32 = $400 is
        // already the byte behind it, at $D077.
        if (c.records < 32) m.write8(uint16_t(OBJECT_LIST + 32 * c.records), 0xFF);
        // Left at $FF by the fill, this byte would stop a loop that ran one record too far. With 0
        // such a loop would go on and change $D07C, which is checked below.
        m.write8(0xD077, 0x00);  // no end mark behind the list either
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (int i = 0; i < 32; ++i) {
        // The reset clears bits 3 and 4, turning $FF into $E7. With three records, numbers 0 to 2
        // read $E7 and 3 to 31 keep $FF.
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + 32 * i + 5)), i < c.reset ? 0xE7 : 0xFF) << "record " << i;
    }
    EXPECT_EQ(m.read8(0xD077 + 5), 0xFF) << "where a 33rd record's marks would lie (script_flags)";
    if (c.records < 32) {
        EXPECT_EQ(r.translated_call.regs.a, 0xFF) << "A: the end mark";
    }
}

// Byte 0 takes the values $00, $01, $21 and $80 to show that just $FF ends the walk. The last two
// rows lie on either side of the limit: a mark in record 31, and no mark, where the count of 32
// has to stop it.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectDisplayReset,
                         testing::Values(ResetCase{"EmptyList", 0, 0x00, 0},
                                         ResetCase{"StopsAtTheEndMark", 3, 0x21, 3},
                                         ResetCase{"InactiveRecordsToo", 5, 0x80, 5},
                                         ResetCase{"LastRecordIsTheEnd", 31, 0x01, 31},
                                         ResetCase{"NoEndMarkStopsAfterRecord31", 32, 0x01, 32}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
