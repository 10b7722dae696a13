// The command menu's party windows (bank $03) on both paths, the LCD on: each
// family's block by game and party count drawn at its cell against the
// built image's block, the status marks of the party positions in party
// order and their priority, the member window's cursor shown at once, the
// gate that keeps the second game's windows off in the first game and for a
// party of one, the far-pointer lookup and the bottom message window.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "guest_code.h"
#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

constexpr uint16_t NONE = 0;

struct FamilyCase {
    const char* name;
    uint16_t routine;
    uint8_t game, count;
    uint16_t block;  // NONE: the routine draws nothing
    uint16_t corner;
    Bytes order, statuses;
};

// The marks of the party positions of a window at `corner`.
Overlay marks(uint16_t corner, uint8_t count, const Bytes& order, const Bytes& statuses) {
    Overlay o;
    for (int p = 0; p < count; ++p)
        o[uint16_t(corner + 0x66 + 0x40 * p)] = mark_of(statuses[order[size_t(p)]]);
    return o;
}

class FamilyWindow : public testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyWindow, BlockAndMarks) {
    const FamilyCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, c.routine, [&](GuestMachine& m) {
        prepare_party(m, c.game, c.count, c.order, c.statuses);
        m.write8(MENU_VALUE, 9);
        m.set_flags(false, false, false, true);  // whatever the flags on entry
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    if (c.block == NONE) {
        EXPECT_EQ(map_difference(m, Block{}, WINDOW_MAP), "") << "nothing drawn";
        EXPECT_EQ(m.read8(MENU_VALUE), 9) << "no cursor drawn";
        return;
    }
    Overlay over = marks(c.corner, c.count, c.order, c.statuses);
    if (c.routine == 0x5F8C) {
        over[0x9C61] = 0x60;  // the cursor on row 0 at once
        EXPECT_EQ(m.read8(MENU_VALUE), 1) << "the blink counter started from 0";
        EXPECT_EQ(m.read8(0xC8C2), c.count) << "the cursor's rows";
    }
    EXPECT_EQ(map_difference(m, rom_block(m, c.block), c.corner, over), "");
    EXPECT_EQ(m.read8(0x4000), BANK) << "bank $03 mapped again";
}

const Bytes IN_ORDER = {0, 1, 2}, TURNED = {1, 2, 0}, SWAPPED = {1, 0, 2};
// Member 0 ailing (bit 4 alone: no mark), 1 fallen with bit 6, 2 bit 6 with bit 2.
const Bytes STATUSES = {0x10, 0xC0, 0x44}, ALL_MARKS = {0x04, 0x80, 0x40}, NO_MARKS = {0x00, 0x38, 0x08};

INSTANTIATE_TEST_SUITE_P(
    Families, FamilyWindow,
    testing::Values(
        FamilyCase{"PartyFirstGame", 0x5F40, 0, 1, 0x720F, 0x9C40, IN_ORDER, ALL_MARKS},
        FamilyCase{"PartySecondGameAlone", 0x5F40, 1, 1, 0x720F, 0x9C40, IN_ORDER, STATUSES},
        FamilyCase{"PartyOfTwo", 0x5F40, 1, 2, 0x7239, 0x9C40, SWAPPED, STATUSES},
        FamilyCase{"PartyOfThree", 0x5F40, 1, 3, 0x71C5, 0x9C40, TURNED, STATUSES},
        FamilyCase{"PartyOfThreeNoMarks", 0x5F40, 1, 3, 0x71C5, 0x9C40, IN_ORDER, NO_MARKS},
        FamilyCase{"CasterFirstGame", 0x5F6A, 0, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"CasterFirstGameOfThree", 0x5F6A, 0, 3, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"CasterAlone", 0x5F6A, 1, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"CasterOfTwo", 0x5F6A, 1, 2, 0x77DC, 0x9CA0, SWAPPED, ALL_MARKS},
        FamilyCase{"CasterOfThree", 0x5F6A, 1, 3, 0x7792, 0x9CA0, TURNED, STATUSES},
        FamilyCase{"OwnerFirstGame", 0x5F8C, 0, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"OwnerAlone", 0x5F8C, 1, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"OwnerOfTwo", 0x5F8C, 1, 2, 0x7630, 0x9C00, IN_ORDER, STATUSES},
        FamilyCase{"OwnerOfThree", 0x5F8C, 1, 3, 0x7560, 0x9C00, TURNED, ALL_MARKS},
        FamilyCase{"WearerFirstGame", 0x5FBF, 0, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"WearerAlone", 0x5FBF, 1, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"WearerOfTwo", 0x5FBF, 1, 2, 0x7E69, 0x9C00, SWAPPED, STATUSES},
        FamilyCase{"WearerOfThree", 0x5FBF, 1, 3, 0x7E1F, 0x9C00, TURNED, STATUSES},
        FamilyCase{"ReceiverFirstGame", 0x645B, 0, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"ReceiverAlone", 0x645B, 1, 1, NONE, 0, IN_ORDER, STATUSES},
        FamilyCase{"ReceiverOfTwo", 0x645B, 1, 2, 0x7738, 0x9D00, SWAPPED, STATUSES},
        FamilyCase{"ReceiverOfThree", 0x645B, 1, 3, 0x76EE, 0x9D00, TURNED, STATUSES},
        FamilyCase{"TargetFirstGame", 0x6490, 0, 1, 0x7738, 0x9CA0, IN_ORDER, ALL_MARKS},
        FamilyCase{"TargetOfTwo", 0x6490, 1, 2, 0x7738, 0x9CA0, SWAPPED, STATUSES},
        FamilyCase{"TargetOfThree", 0x6490, 1, 3, 0x76EE, 0x9CA0, TURNED, STATUSES}),
    [](const testing::TestParamInfo<FamilyCase>& i) { return std::string(i.param.name); });

// The action window of the item command by party count: two choices alone,
// three with another member.
TEST(PartyWindows, ActionWindowByPartyCount) {
    const uint16_t blocks[] = {0x76B4, 0x76B4, 0x766A, 0x766A};
    for (uint8_t count = 0; count <= 3; ++count) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x6434, [&](GuestMachine& m) {
            prepare_party(m, 1, count, IN_ORDER, STATUSES);
        });
        ASSERT_EQ(r.difference, "") << int(count);
        EXPECT_EQ(map_difference(r.translated, rom_block(r.translated, blocks[count]), 0x9C40), "") << int(count);
    }
}

// The marks alone at a corner, for every count: position 2 at row 7, none
// past the party.
TEST(PartyWindows, MarksOfEachPosition) {
    for (uint8_t count = 0; count <= 3; ++count) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5B0C, [&](GuestMachine& m) {
            prepare_party(m, 1, count, TURNED, ALL_MARKS);
            m.set_hl(0x9D0C);
        });
        ASSERT_EQ(r.difference, "") << int(count);
        EXPECT_EQ(map_difference(r.translated, Block{}, WINDOW_MAP, marks(0x9D0C, count, TURNED, ALL_MARKS)), "")
            << int(count);
        EXPECT_EQ(r.translated_call.regs.hl(), 0x9D0C) << "HL kept";
    }
}

TEST(PartyWindows, MarkOfOnePosition) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5B44, [](GuestMachine& m) {
        prepare_party(m, 1, 3, TURNED, ALL_MARKS);
        m.set_a(0x81);  // a cursor byte: the chosen bit ignored
        m.set_hl(0x9E33);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(cell_at(r.translated, 0x9E33), 0x53) << "position 1 is member 2";
    EXPECT_EQ(r.translated_call.regs.hl(), 0x9E33);
}

// The gate returns to its caller only in the second game with two or three;
// otherwise the caller returns at once.
TEST(PartyWindows, GateDropsItsCallersRest) {
    struct Gate {
        uint8_t game, count;
        bool passes;
    };
    for (const Gate g : {Gate{0, 1, false}, Gate{0, 3, false}, Gate{1, 0, false}, Gate{1, 1, false},
                         Gate{1, 2, true}, Gate{1, 3, true}}) {
        GuestCode caller(0xD400);
        caller.call(0x5F23).store_a(0xD800).ld_a(0x77).ret();
        GuestCallOnBothPaths r = call_on_both_paths(0x00, caller.origin(), [&](GuestMachine& m) {
            prepare_party(m, g.game, g.count);
            m.map_bank(BANK);
            caller.put(m);
            m.set_a(0x5A);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(0xD800), g.passes ? g.count : 0) << int(g.game) << " " << int(g.count);
        EXPECT_EQ(r.translated_call.regs.a == 0x77, g.passes) << int(g.game) << " " << int(g.count);
        EXPECT_EQ(r.translated_call.regs.sp, 0xDBFF + 0) << "the stack as before the call";
    }
}

TEST(PartyWindows, FarPointerOfAnEntry) {
    for (uint8_t index = 0; index < 5; ++index) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5F31, [&](GuestMachine& m) {
            prepare_party(m, 1, 1);
            m.set_a(index), m.set_de(0x5F5B);
        });
        ASSERT_EQ(r.difference, "");
        const uint16_t want[] = {0x720F, 0x720F, 0x720F, 0x7239, 0x71C5};
        EXPECT_EQ(r.translated_call.regs.hl(), want[index]) << int(index);
        EXPECT_EQ(r.translated_call.regs.b, BANK) << int(index);
    }
}

TEST(PartyWindows, MessageWindowAtTheBottom) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x5B72, [](GuestMachine& m) {
        prepare_party(m, 1, 1);
        for (uint16_t a = 0x9280; a < 0x9280 + 36 * 16; ++a) m.ctx().vram[a - 0x8000] = 0x3C;
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(map_difference(m, rom_block(m, 0x417C), 0x9DA0), "");
    EXPECT_EQ(field::read16(m, CANVAS_ADDR), 0x9280);
    EXPECT_EQ(m.read(CANVAS_SIZE, 2), (Bytes{2, 18}));
    EXPECT_EQ(canvas_bytes(m, 0x9280, 36), printed(0, -1, 0x9280, 36)) << "the canvas blanked";
}

}  // namespace
