// Party names on both paths: which canvases the names are rendered into in
// each game and party size, and the text state left afterwards. The names
// print through the text engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"
#include "message_tables.h"
#include "message_text_machine.h"

namespace {

using namespace quillfire_test;

// Runs the routine at 0x1F40 with three short names in the party records and looks at which
// canvases in tile data changed. The canvases are 64 bytes each and lie back to back from 0x9540.
// A marker fill set before the call tells a rendered canvas from an untouched one.
constexpr uint16_t GAME_SELECT = 0xC8EA, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, PARTY_RECORDS = 0xC9E0;
constexpr uint16_t CANVAS_RECORD_0 = 0x9540, CANVAS_POSITION_1 = 0x9580, CANVAS_POSITION_2 = 0x95C0;
constexpr uint8_t AROUND = 0x5A;

struct Party {
    const char* name;
    uint8_t game, count;
    bool position_1, position_2;  // canvases rendered besides record 0's
};

class PartyNames : public testing::TestWithParam<Party> {};

TEST_P(PartyNames, RendersTheNamesOfTheParty) {
    const Party& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x1F40, [&](GuestMachine& m) {
        prepare_text(m);
        // Covers all three canvases and the tiles before them.
        m.fill(0x9500, 0x100, AROUND);
        m.write8(GAME_SELECT, k.game), m.write8(PARTY_COUNT, k.count);
        // Differs from record order, so position 1 holds record 2.
        const uint8_t order[] = {0, 2, 1};
        m.write(PARTY_ORDER, order);
        const uint8_t names[3][8] = {{0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0, 0, 0},
                                     {0x10, 0x11, 0xF0, 0, 0, 0, 0, 0},
                                     {0x12, 0x13, 0x14, 0xF0, 0, 0, 0, 0}};
        // Records are 42 bytes apart: 0xC9E0, 0xCA0A and 0xCA34.
        for (int i = 0; i < 3; ++i) m.write(uint16_t(PARTY_RECORDS + 42 * i), names[i]);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    GuestMachine& m = r.translated;
    // One changed byte is enough; the shapes of the letters are not checked here.
    auto rendered = [&](uint16_t canvas) { return m.read(canvas, 64) != std::vector<uint8_t>(64, AROUND); };
    EXPECT_TRUE(rendered(CANVAS_RECORD_0));
    EXPECT_EQ(rendered(CANVAS_POSITION_1), k.position_1);
    EXPECT_EQ(rendered(CANVAS_POSITION_2), k.position_2);
    EXPECT_EQ(m.read8(MSG_GROUP), 3);
    EXPECT_EQ(m.read8(MSG_INDEX), 0);
    EXPECT_EQ(m.read8(TEXT_STATE), 0);
    // Address low byte first, then 1 line of 4 tiles: record 0's canvas is the one left set,
    // whatever the party size.
    EXPECT_EQ(m.read(TEXT_CANVAS_ADDR, 4), (std::vector<uint8_t>{0x40, 0x95, 0x01, 0x04}));
}

// The flags do not simply follow the count: in game 1, a count of 1 changes both position
// canvases, but a count of 2 only the first.
INSTANTIATE_TEST_SUITE_P(Parties, PartyNames,
                         testing::Values(Party{"FirstGame", 0, 3, false, false},
                                         Party{"SecondGameOne", 1, 1, true, true},
                                         Party{"SecondGameTwo", 1, 2, true, false},
                                         Party{"SecondGameThree", 1, 3, true, true},
                                         Party{"SecondGameNone", 1, 0, false, false}),
                         [](const testing::TestParamInfo<Party>& info) { return std::string(info.param.name); });

}  // namespace
