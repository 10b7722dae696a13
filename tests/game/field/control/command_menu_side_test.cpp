// The command menu's side routines on both paths: the field coordinates
// wrapped (04:4458), the status pop-up taken down (04:44A1), the party's
// rejoin places (04:4845, party_rejoin_cells) and the status bits of
// equipped items (04:4AEB with 04:4B07).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Exercises four independent routines of the command menu, each called directly by address on both
// execution paths with RAM filled in for the case. After the paths are found to agree, the
// translated machine's memory is checked. Where a routine has a limit, such as a record count, a
// timer threshold or an end mark, the inputs lie on both sides of it. The party tests share a
// layout in which the order list maps a position to a member's record.
constexpr uint16_t FOLLOWER_TRAIL = 0xC932, POPUP_TIMER = 0xC9DE, BG_SAVE = 0xC100, ATTR_SAVE = 0xC180;
constexpr uint16_t PLAYER_FACING = 0xFF8E;

// The player and the trail are wrapped in both groups; only the extra object depends on group 0.
TEST(WrapFieldCoordinates, WorldMapWrapsEverythingToTwelveBits) {
    for (uint8_t group : {uint8_t(0), uint8_t(1)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4458, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(MAP_GROUP, group);
            // In group 1 the player stands left of $58: both scroll words borrow.
            write16(m, PLAYER_X, group ? 0x1030 : 0x1234), write16(m, PLAYER_Y, 0xF030);
            for (unsigned i = 0; i < 33; ++i) {
                // A trail record takes 5 bytes: two position words, which lose their top four
                // bits, and a byte that must survive unchanged.
                const uint16_t e = uint16_t(FOLLOWER_TRAIL + 5 * i);
                write16(m, e, uint16_t(0xA000 + 0x111 * i)), write16(m, uint16_t(e + 2), uint16_t(0xFF00 + i));
                m.write8(uint16_t(e + 4), 0xF3);
            }
            // This word right behind the 33 records would turn into 0x0FFF if the loop ran once
            // too often.
            write16(m, uint16_t(FOLLOWER_TRAIL + 5 * 33), 0xFFFF);
            write16(m, 0xCB0D, 0xFF87), write16(m, 0xCB10, 0xFF54);
            // These bytes stand directly before the two words of the extra object and must be left
            // alone.
            m.write8(0xCB0C, 0xAA), m.write8(0xCB0F, 0xBB);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        SCOPED_TRACE("group " + std::to_string(group));
        EXPECT_EQ(read16(m, PLAYER_X), group ? 0x0030 : 0x0234);
        EXPECT_EQ(read16(m, PLAYER_Y), 0x0030);
        EXPECT_EQ(read16(m, SCROLL_X), group ? 0xFFD8 : 0x01DC);
        EXPECT_EQ(read16(m, SCROLL_Y), 0xFFE8) << "above $48: the high byte $FF";
        for (unsigned i = 0; i < 33; ++i) {
            const uint16_t e = uint16_t(FOLLOWER_TRAIL + 5 * i);
            EXPECT_EQ(read16(m, e), uint16_t((0xA000 + 0x111 * i) & 0x0FFF)) << i;
            EXPECT_EQ(read16(m, uint16_t(e + 2)), uint16_t((0xFF00 + i) & 0x0FFF)) << i;
            EXPECT_EQ(m.read8(uint16_t(e + 4)), 0xF3);
        }
        EXPECT_EQ(read16(m, uint16_t(FOLLOWER_TRAIL + 5 * 33)), 0xFFFF) << "33 records, not one more";
        EXPECT_EQ(read16(m, 0xCB0D), group == 0 ? 0x0F87 : 0xFF87) << "the extra object on the world map only";
        EXPECT_EQ(read16(m, 0xCB10), group == 0 ? 0x0F54 : 0xFF54);
        EXPECT_EQ(m.read8(0xCB0C), 0xAA);
        EXPECT_EQ(m.read8(0xCB0F), 0xBB);
    }
}

TEST(RemovePopup, RestoresOnlyAShownPopup) {
    // The threshold is 0xB5: at 0xB4 and below nothing is put back, but the timer is cleared in
    // either case.
    for (uint8_t timer : {uint8_t(0xB3), uint8_t(0xB4), uint8_t(0xB5), uint8_t(0xFF)})
        for (uint32_t model : {uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)}) {
            GuestCallOnBothPaths r = call_on_both_paths(
                0x04, 0x44A1,
                [&](GuestMachine& m) {
                    fill_ram(m, 0x00);
                    m.write8(CGB_FLAG, model == GB_MODEL_CGB);
                    m.write8(LCDC, 0);
                    m.write8(POPUP_TIMER, timer);
                    // A save area begins with the map address, followed by 120 cells. From $9BE8,
                    // row 31 and column 8, a block of 20 by 6 wraps below the map's end, so its
                    // last cell is row 4, column 27, at offset 0x09B.
                    write16(m, BG_SAVE, 0x9BE8), write16(m, ATTR_SAVE, 0x9BE8);
                    for (unsigned i = 0; i < 120; ++i) m.write8(uint16_t(BG_SAVE + 2 + i), 0x11), m.write8(uint16_t(ATTR_SAVE + 2 + i), 0x05);
                },
                {.model = model});
            ASSERT_EQ(r.difference, "");
            GuestMachine& m = r.translated;
            const bool shown = timer >= 0xB5;
            SCOPED_TRACE(testing::Message() << "timer " << std::hex << int(timer) << (model == GB_MODEL_CGB ? " colour" : " mono"));
            EXPECT_EQ(m.read8(POPUP_TIMER), 0);
            EXPECT_EQ(m.ctx().vram[0x1800 + 0x3E8], shown ? 0x11 : 0x00);
            EXPECT_EQ(m.ctx().vram[0x1800 + 0x09B], shown ? 0x11 : 0x00) << "the last cell, wrapped to the map's top";
            // The attributes are restored on colour hardware only; on monochrome, bank 1 stays at
            // 0.
            EXPECT_EQ(m.ctx().vram[0x3800 + 0x3E8], shown && model == GB_MODEL_CGB ? 0x05 : 0x00);
        }
}

// One player position with the conditions around it, and whether the absent member comes back.
struct RejoinCase {
    const char* name;
    uint8_t world_state, walk_mode, group;
    uint16_t x, y;
    uint8_t facing;
    bool rejoins;
};

class PartyRejoin : public testing::TestWithParam<RejoinCase> {};

TEST_P(PartyRejoin, TheThreeWalkAgainAtTheirPlaces) {
    const RejoinCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4845, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.write8(WORLD_STATE_FLAG, c.world_state), m.write8(PARTY_WALK_MODE, c.walk_mode), m.write8(MAP_GROUP, c.group);
        write16(m, PLAYER_X, c.x), write16(m, PLAYER_Y, c.y), m.write8(PLAYER_FACING, c.facing);
        m.write8(PARTY_COUNT, 2);
        // Member 1 is missing and 0xFF ends the list. Rejoining writes 1 over that mark and raises
        // the count to 3, so the order becomes 0, 2, 1 and not 0, 1, 2.
        const uint8_t order[] = {0, 2, 0xFF};
        m.write(PARTY_ORDER, order);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(PARTY_COUNT), c.rejoins ? 3 : 2);
    EXPECT_EQ(m.read(PARTY_ORDER, 3), c.rejoins ? (std::vector<uint8_t>{0, 2, 1}) : (std::vector<uint8_t>{0, 2, 0xFF}));
    EXPECT_EQ(m.read8(PARTY_WALK_MODE), c.walk_mode);
}

// A cell is the position shifted right by 4, cut to its low byte: 0x0098 gives 0x09 and 0x01E8
// gives 0x1E. For that reason 0x1098 still matches, while 0x0898 gives 0x89 and does not. Group
// 0x10, walk mode 1 and a clear world state flag are needed as well.
INSTANTIATE_TEST_SUITE_P(
    Places, PartyRejoin,
    testing::Values(RejoinCase{"FirstPlaceFacingDown", 0, 1, 0x10, 0x0098, 0x01E8, 0, true},
                    RejoinCase{"FirstPlaceFacingUp", 0, 1, 0x10, 0x0098, 0x01E8, 1, false},
                    RejoinCase{"SecondPlaceFacingLeft", 0, 1, 0x10, 0x00A8, 0x01F8, 3, true},
                    RejoinCase{"SecondPlaceFacingDown", 0, 1, 0x10, 0x00A8, 0x01F8, 0, false},
                    RejoinCase{"AnywhereInTheCell", 0, 1, 0x10, 0x0090, 0x01EF, 0, true},
                    RejoinCase{"CellsOfTheLowByte", 0, 1, 0x10, 0x1098, 0x11E8, 0, true},
                    RejoinCase{"LastPixelsOfTheCell", 0, 1, 0x10, 0x009F, 0x01EF, 0, true},
                    // Cells whose bits 4-11 differ from a row's only in a bit past the
                    // cell's low nibble or in a bit of the position above the cell.
                    RejoinCase{"CellBitSevenX", 0, 1, 0x10, 0x0898, 0x01E8, 0, false},
                    RejoinCase{"CellBitSixX", 0, 1, 0x10, 0x0498, 0x01E8, 0, false},
                    RejoinCase{"CellBitFiveX", 0, 1, 0x10, 0x0298, 0x01E8, 0, false},
                    RejoinCase{"HighBitsAboveCell1AY", 0, 1, 0x10, 0x0098, 0xF1A8, 0, false},
                    RejoinCase{"HighBitsAboveCell1CY", 0, 1, 0x10, 0x0098, 0xF1C8, 0, false},
                    RejoinCase{"HighBitsAboveCell16Y", 0, 1, 0x10, 0x0098, 0xF168, 0, false},
                    RejoinCase{"NotPastTheEndMark", 0, 1, 0x10, 0x05D8, 0x0E18, 1, false},
                    RejoinCase{"NextCell", 0, 1, 0x10, 0x00A8, 0x01E8, 0, false},
                    RejoinCase{"OtherGroup", 0, 1, 0x11, 0x0098, 0x01E8, 0, false},
                    RejoinCase{"ThreeWalking", 0, 3, 0x10, 0x0098, 0x01E8, 0, false},
                    RejoinCase{"WorldStateFlag", 1, 1, 0x10, 0x0098, 0x01E8, 0, false}),
    [](const testing::TestParamInfo<RejoinCase>& info) { return std::string(info.param.name); });

TEST(PartyRejoin, TheCellTable) {
    GuestMachine m(GuestPath::Interpreted);
    m.map_bank(0x04);
    // Each record holds the cell across, the cell down and the facing, and 0xFF ends the table.
    // The cases above depend on these two records.
    EXPECT_EQ(m.read(0x4AE4, 7), (std::vector<uint8_t>{0x09, 0x1E, 0x00, 0x0A, 0x1F, 0x03, 0xFF}));
}

// The equipment status bits: one member's slots, then the gates.
struct ItemCase {
    const char* name;
    std::vector<uint8_t> slots;
    uint8_t status_before, status_after;
};

class EquipmentStatusBits : public testing::TestWithParam<ItemCase> {};

// Clearing the RAM also zeroes the fade and field status, so the routine is not held back unless a
// test sets them. It has to come before the party is written.
void party_of(GuestMachine& m, uint8_t count, uint8_t game = 1) {
    fill_ram(m, 0x00);
    m.write8(GAME_SELECT, game);
    m.write8(PARTY_COUNT, count);
    const uint8_t order[] = {0, 2, 1};
    m.write(PARTY_ORDER, order);
}

TEST_P(EquipmentStatusBits, SetsTheBitsOfEquippedItems) {
    const ItemCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4AEB, [&](GuestMachine& m) {
        party_of(m, 1);
        // The list starts at 0x15 in the record and the status byte is at 0x20. Ten slots end at
        // 0x1E, so an eleventh entry lands at 0x1F, between the two.
        m.write(PARTY_RECORDS + 0x15, c.slots);
        m.write8(PARTY_RECORDS + 0x20, c.status_before);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(PARTY_RECORDS + 0x20), c.status_after);
}

// Bit 7 of a slot marks the item as equipped: 0xA1 is item 0x21 in use, and plain 0x21 has no
// effect. Bits are only ever added, so 0x47 stays when the items are no longer equipped, and 0x40
// with items 0x21, 0x33 and 0x5E becomes 0x40 + 4 + 1 + 2 = 0x47.
INSTANTIATE_TEST_SUITE_P(
    Items, EquipmentStatusBits,
    testing::Values(ItemCase{"Item21Unequipped", {0x21}, 0x00, 0x00}, ItemCase{"Item21", {0xA1}, 0x00, 0x04},
                    ItemCase{"Item22", {0xA2}, 0x00, 0x04}, ItemCase{"Item33", {0xB3}, 0x00, 0x01},
                    ItemCase{"Item3E", {0xBE}, 0x00, 0x01}, ItemCase{"Item43", {0xC3}, 0x00, 0x01},
                    ItemCase{"Item5E", {0xDE}, 0x00, 0x02}, ItemCase{"OtherItems", {0xA0, 0xA3, 0xDF, 0xFF}, 0x00, 0x00},
                    ItemCase{"AllInTheLastSlot", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xDE}, 0x80, 0x82},
                    ItemCase{"NothingPastTheLastSlot", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xDE}, 0x00, 0x00},
                    ItemCase{"BitsKeptAfterUnequipping", {0x21, 0x5E}, 0x47, 0x47},
                    ItemCase{"Several", {0xA1, 0xB3, 0xDE}, 0x40, 0x47}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(EquipmentStatusBits, EachPositionOfThePartyByItsOrder) {
    for (uint8_t count : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4AEB, [&](GuestMachine& m) {
            party_of(m, count);
            // All three records, 0x2A bytes apart, carry the item, so the status bits show which
            // members the routine visited. With a count of 2 these are members 0 and 2.
            for (uint16_t record : {uint16_t(0xC9E0), uint16_t(0xCA0A), uint16_t(0xCA34)}) m.write8(uint16_t(record + 0x15), 0xA1);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        // order 0, 2, 1: member 2 is position 1
        EXPECT_EQ(m.read8(0xC9E0 + 0x20), 0x04) << count;
        EXPECT_EQ(m.read8(0xCA34 + 0x20), count >= 2 ? 0x04 : 0x00) << count;
        EXPECT_EQ(m.read8(0xCA0A + 0x20), count >= 3 ? 0x04 : 0x00) << count;
    }
}

TEST(EquipmentStatusBits, HeldBackByAFadeOrAnotherActivity) {
    struct Hold {
        uint8_t fade, status;
        bool sets;
    };
    // A fade state of 4 holds the routine back even with status 0x02, which on its own lets it
    // run. Status bits 0, 2, 5, 6 and 7 each hold it back alone, whereas 0x1A, bits 1, 3 and 4
    // together, does not.
    for (const Hold& h : {Hold{0x04, 0x02, false}, Hold{0, 0x01, false}, Hold{0, 0x04, false}, Hold{0, 0x20, false},
                          Hold{0, 0x40, false}, Hold{0, 0x80, false}, Hold{0, 0x02, true}, Hold{0, 0x1A, true}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4AEB, [&](GuestMachine& m) {
            party_of(m, 1);
            m.write8(PARTY_RECORDS + 0x15, 0xA1);
            m.write8(FADE_STATE, h.fade), m.write8(FIELD_STATUS, h.status);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(PARTY_RECORDS + 0x20), h.sets ? 0x04 : 0x00)
            << "fade " << int(h.fade) << " field_status " << int(h.status);
    }
}

}  // namespace
