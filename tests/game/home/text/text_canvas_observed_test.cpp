// The VRAM discipline of the glyph, mark, canvas and scroll routines, from the
// observed bus: every group of VRAM accesses (two bytes of a glyph row, one
// read and write of a mark byte, one byte otherwise) follows a STAT read
// that found mode 0 or 1, on both paths, with the LCD on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_code.h"
#include "text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::text;

// Checks from recorded bus traffic that the text routines wait for the PPU before they touch VRAM.
// vram_groups cuts a recording into runs of VRAM accesses, a new run starting at the first access
// after a STAT read, and the tests compare the number and size of the runs with what a routine
// should need. The recording is switched on as the last step of the set-up, so it holds the
// routine's own accesses. The box tests apply the same idea to writes of the VRAM bank register.
constexpr uint16_t STAT = 0xFF41;

// The VRAM accesses in groups, each after the STAT read before it; fails
// when a group does not follow a STAT read of mode 0 or 1.
std::vector<std::vector<BusAccess>> vram_groups(const std::vector<BusAccess>& all) {
    // The last STAT read before an access decides. Reads of mode 3 and then mode 0, followed by
    // writes to 0x9280 and 0x9281, give one group of two and no failure. A group that grows too
    // long is not reported here; the callers see it in the sizes.
    std::vector<std::vector<BusAccess>> groups;
    bool after_stat = false, stat_free = false;
    for (const BusAccess& a : all) {
        if (a.address == STAT && !a.write) {
            // Bit 1 of the mode is set in modes 2 and 3 and clear in modes 0 and 1, so one bit
            // answers the question.
            after_stat = true, stat_free = (a.value & 0x02) == 0;
        } else if (a.address >= 0x8000 && a.address < 0xA000) {
            if (after_stat) {
                EXPECT_TRUE(stat_free) << "an access after a STAT read of mode 2 or 3";
                groups.emplace_back();
            }
            if (groups.empty()) {
                ADD_FAILURE() << "a VRAM access before any wait";
                // Opens a group even after the failure, because back() on an empty vector is
                // undefined.
                groups.emplace_back();
            }
            groups.back().push_back(a);
            after_stat = false;
        }
    }
    return groups;
}

struct Case {
    const char* name;
    uint16_t routine;
    size_t groups;
    size_t group_size;
    // Runs after the common canvas set-up and can override it; it sets the registers the routine
    // takes.
    std::function<void(GuestMachine&)> prepare;
};

class TextVramDiscipline : public testing::TestWithParam<Case> {};

TEST_P(TextVramDiscipline, EachAccessGroupFollowsAWait) {
    const Case& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, c.routine, [&](GuestMachine& m) {
        write16(m, CANVAS_ADDR, CANVAS);
        m.write8(CANVAS_SIZE, LINES), m.write8(CANVAS_SIZE + 1, WIDTH);
        write16(m, WINDOW_ORIGIN, ORIGIN);
        // One tile into the canvas, because the mark routine works on the tile before the cursor.
        write16(m, CURSOR, CANVAS + 16);
        m.write8(TEXT_FLAGS, 0);
        c.prepare(m);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Both recordings have to follow the rule by themselves.
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        const auto groups = vram_groups(m->bus_accesses());
        ASSERT_EQ(groups.size(), c.groups) << guest_path_name(m->path());
        for (const auto& g : groups) ASSERT_EQ(g.size(), c.group_size) << guest_path_name(m->path());
    }
}

// The counts come from the data: a glyph is 8 rows of 2 bytes, a mark reads and writes 16 bytes,
// the canvas has 36 tiles of 16 bytes, B = 5 blanks five cells, and an area is 13 * 20 = 260
// cells.
INSTANTIATE_TEST_SUITE_P(
    Routines, TextVramDiscipline,
    testing::Values(Case{"Glyph", 0x07BE, 8, 2, [](GuestMachine& m) { m.set_a(ch('W')); }},
                    Case{"Mark", 0x07EF, 16, 2, [](GuestMachine& m) { m.set_a(0x93); }},
                    Case{"CanvasClear", 0x0856, 36 * 16, 1, [](GuestMachine&) {}},
                    Case{"BlankRun", 0x09D5, 5, 1, [](GuestMachine& m) { m.set_hl(0x99C1), m.set_bc(0x0500); }},
                    Case{"AreaSave", 0x0898, 260, 1, [](GuestMachine& m) { m.set_hl(0x9800), m.set_de(0xD000); }},
                    Case{"AreaRestore", 0x078A, 260, 1, [](GuestMachine& m) { m.set_hl(0x9800), m.set_de(0xD000); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextVramDiscipline, TheScrollCopyReadsEachByteAfterAWait) {
    GuestCallOnBothPaths r = call_on_both_paths(0x08, 0x424B, [](GuestMachine& m) {
        write16(m, CANVAS_ADDR, CANVAS);
        m.write8(CANVAS_SIZE, LINES), m.write8(CANVAS_SIZE + 1, WIDTH);
        write16(m, WINDOW_ORIGIN, ORIGIN);
        // The start of the second line, since a line takes 16 bytes for each of its WIDTH tiles.
        write16(m, LINE_START, CANVAS + 16 * WIDTH);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const auto groups = vram_groups(r.translated.bus_accesses());
    ASSERT_EQ(groups.size(), 3u * WIDTH + 16u * WIDTH);
    // The copy of one line of tiles, 16 * WIDTH bytes, comes after 3 * WIDTH other groups, which
    // are only counted. A read and its write share one wait.
    for (size_t i = 3 * WIDTH; i < groups.size(); ++i) {
        ASSERT_EQ(groups[i].size(), 2u) << "a read, then its write";
        EXPECT_FALSE(groups[i][0].write);
        EXPECT_TRUE(groups[i][1].write);
    }
}

struct BoxCase {
    const char* name;
    uint16_t handler;
};

class BoxVbkSwitches : public testing::TestWithParam<BoxCase> {};

TEST_P(BoxVbkSwitches, EachFollowsAWaitAndTheBankEndsAtZero) {
    GuestCallOnBothPaths r = call_on_both_paths(0x08, GetParam().handler, [](GuestMachine& m) {
        m.write8(CGB_FLAG, 1);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    std::vector<uint8_t> banks;
    bool stat_free = false;
    for (const BusAccess& a : r.translated.bus_accesses()) {
        // Stays true until VRAM is next accessed, so a bank switch right after map writes needs a
        // wait of its own, while a switch and the access following it may share one.
        if (a.address == STAT && !a.write) stat_free = (a.value & 0x02) == 0;
        if (a.address == 0xFF4F && a.write) {
            EXPECT_TRUE(stat_free) << "VBK written after a wait";
            banks.push_back(a.value & 1);
        }
        if (a.address >= 0x8000 && a.address < 0xA000) stat_free = false;
    }
    // Bank 1 is entered and left twice. Ending at 0 matters because later tile writes go to
    // whichever bank is selected.
    EXPECT_EQ(banks, (std::vector<uint8_t>{1, 0, 1, 0}));
    EXPECT_EQ(r.translated.ctx().vram_bank, 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxVbkSwitches, testing::Values(BoxCase{"WindowMap", 0x4064}, BoxCase{"BgMap", 0x443C}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
