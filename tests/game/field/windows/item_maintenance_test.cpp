// The command menu's inventory changes (bank $03) on both paths: items used
// up (the stacking items by their counts, equipped items off their place),
// the work list written back, hand-overs to another member, to one holding
// the stacking item and to the same member, the append into a full
// inventory, the entry moved to the list's end, the counts, the sort with the
// values recomputed; the item table reads and the throw-away test; the
// tables' listed bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

constexpr uint16_t MENU_STEP = 0xC905, CURSOR_BLINK = 0xC90A, MEMBER_INDEX = 0xC9DF, EVENT_FLAGS = 0xD236;
constexpr uint16_t USE_UP = 0x4F9D, HAND_OVER = 0x4F1E, APPEND = 0x4F77, MOVE_TO_END = 0x4F49, COPY = 0x4F6D;
constexpr uint16_t MARK = 0x506A, UNMARK = 0x5072, COUNT = 0x507A, SORT = 0x4F11;
constexpr uint8_t ITEM_BANK = 0x30;
constexpr uint16_t ATTRIBUTE_TABLE = 0x7BE5, VALUE_TABLE = 0x7CB1, PRICE_TABLE = 0x7D17;
constexpr uint16_t SALE_VALUES = PRICE_TABLE + 2;  // the second word of each item's four bytes
constexpr int ITEMS = 0x66, RECORD_EQUIPMENT = 0x21, RECORD_ATTACK = 0x10, RECORD_BASE_ATTACK = 0x13;

Bytes padded(Bytes b, size_t n = 10) {
    b.resize(n, 0);
    return b;
}
Bytes items_of(GuestMachine& m, int member) { return m.read(uint16_t(record(member) + RECORD_ITEMS), 10); }
Bytes equipment_of(GuestMachine& m, int member) { return m.read(uint16_t(record(member) + RECORD_EQUIPMENT), 4); }

// A second-game party of three; the owner's inventory and the work list both
// hold `owner_items` (as the item command builds them), entry `index` chosen.
void prepare_owner(GuestMachine& m, int owner, int receiver, const Bytes& owner_items, int index) {
    prepare_party(m, 1, 3);
    m.write8(MENU_SUBSTATE, uint8_t(owner)), m.write8(MENU_STEP, uint8_t(receiver));
    m.write(uint16_t(record(owner) + RECORD_ITEMS), padded(owner_items));
    m.write(WORK_LIST, padded(owner_items, 11));
    m.write8(CURSOR_BLINK, uint8_t(index));
    m.write8(CHOSEN_ITEM, owner_items[size_t(index)]);
}

// ---- use up

struct UseUpCase {
    const char* name;
    Bytes items;
    int index;
    uint8_t stacks;
    Bytes equipment, after, equipment_after;
    uint8_t stacks_after;
    uint8_t beside = 0;  // the record byte after the four places, kept
};

class UseUp : public testing::TestWithParam<UseUpCase> {};

TEST_P(UseUp, InventoryStacksAndEquipment) {
    const UseUpCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, USE_UP, [&](GuestMachine& m) {
        prepare_owner(m, 1, 1, c.items, c.index);
        m.write8(ITEM_STACKS, c.stacks);
        m.write(uint16_t(record(1) + RECORD_EQUIPMENT), c.equipment);
        m.write8(uint16_t(record(1) + RECORD_EQUIPMENT + 4), c.beside);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(items_of(m, 1), padded(c.after));
    EXPECT_EQ(m.read8(uint16_t(record(1) + RECORD_EQUIPMENT + 4)), c.beside);
    EXPECT_EQ(m.read8(ITEM_STACKS), c.stacks_after);
    EXPECT_EQ(equipment_of(m, 1), c.equipment_after);
    EXPECT_EQ(items_of(m, 0), Bytes(10, 0)) << "another member untouched";
}

const Bytes NO_EQUIPMENT = {0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Items, UseUp,
    testing::Values(
        UseUpCase{"LowStackKeepsItsSlot", {0x16, 0x05}, 0, 0x23, NO_EQUIPMENT, {0x16, 0x05}, NO_EQUIPMENT, 0x22},
        UseUpCase{"LowStacksLastCopyLeaves", {0x16, 0x05}, 0, 0x21, NO_EQUIPMENT, {0x05}, NO_EQUIPMENT, 0x20},
        UseUpCase{"HighStackKeepsItsSlot", {0x03, 0x12}, 1, 0x32, NO_EQUIPMENT, {0x03, 0x12}, NO_EQUIPMENT, 0x22},
        UseUpCase{"HighStacksLastCopyLeaves", {0x12, 0x03}, 0, 0x13, NO_EQUIPMENT, {0x03}, NO_EQUIPMENT, 0x03},
        UseUpCase{"HighStackAtNoneStays", {0x12, 0x03}, 0, 0x05, NO_EQUIPMENT, {0x12, 0x03}, NO_EQUIPMENT, 0x05},
        UseUpCase{"LowStackAtNoneStays", {0x16}, 0, 0x50, NO_EQUIPMENT, {0x16}, NO_EQUIPMENT, 0x50},
        UseUpCase{"LowStackAtNoneBesideAHighStackOfTwo", {0x16}, 0, 0x20, NO_EQUIPMENT, {0x16}, NO_EQUIPMENT, 0x20},
        UseUpCase{"LowStackOfTwoKeepsItsSlot", {0x16, 0x05}, 0, 0x02, NO_EQUIPMENT, {0x16, 0x05}, NO_EQUIPMENT, 0x01},
        UseUpCase{"LowStackOfFourKeepsItsSlot", {0x16}, 0, 0x04, NO_EQUIPMENT, {0x16}, NO_EQUIPMENT, 0x03},
        UseUpCase{"LowStackOfFiveKeepsItsSlot", {0x16}, 0, 0x05, NO_EQUIPMENT, {0x16}, NO_EQUIPMENT, 0x04},
        UseUpCase{"LowStacksLastCopyBesideAHighStackOfThree", {0x16, 0x05}, 0, 0x31, NO_EQUIPMENT, {0x05}, NO_EQUIPMENT,
                  0x30},
        UseUpCase{"LowStacksLastCopyBesideAHighStackOfFour", {0x16, 0x05}, 0, 0x41, NO_EQUIPMENT, {0x05}, NO_EQUIPMENT,
                  0x40},
        UseUpCase{"HighStackOfFiveKeepsItsSlot", {0x12}, 0, 0x50, NO_EQUIPMENT, {0x12}, NO_EQUIPMENT, 0x40},
        UseUpCase{"HighStacksLastCopyBesideALowStackOfFour", {0x12, 0x03}, 0, 0x14, NO_EQUIPMENT, {0x03}, NO_EQUIPMENT,
                  0x04},
        UseUpCase{"EquippedWeaponLeavesItsPlace", {0x85, 0x03}, 0, 0, {0x05, 0x08, 0, 0}, {0x03}, {0, 0x08, 0, 0}, 0},
        UseUpCase{"EquippedArmourLeavesItsPlace", {0x88}, 0, 0, {0x05, 0x08, 0, 0}, {}, {0x05, 0, 0, 0}, 0},
        UseUpCase{"EquippedShieldLeavesItsPlace", {0xC2}, 0, 0, {0, 0, 0x42, 0}, {}, NO_EQUIPMENT, 0},
        UseUpCase{"EquippedAccessoryLeavesItsPlace", {0xC4}, 0, 0, {0, 0, 0, 0x44}, {}, NO_EQUIPMENT, 0},
        UseUpCase{"EquippedWeaponFortyNineLeavesItsPlace", {0xB1}, 0, 0, {0x31, 0, 0, 0}, {}, NO_EQUIPMENT, 0},
        UseUpCase{"FirstMatchingPlaceOnly", {0x83}, 0, 0, {0x01, 0x03, 0x03, 0}, {}, {0x01, 0, 0x03, 0}, 0},
        UseUpCase{"WornItemWithoutPlace", {0x94, 0x03}, 0, 0, {0x05, 0x08, 0, 0}, {0x03}, {0x05, 0x08, 0, 0}, 0},
        UseUpCase{"WornItemWithItsNumberAfterThePlaces", {0x94, 0x03}, 0, 0, {0x05, 0x08, 0, 0}, {0x03},
                  {0x05, 0x08, 0, 0}, 0, 0x14},
        UseUpCase{"FirstOfTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A}, 0, 0, NO_EQUIPMENT, {2, 3, 4, 5, 6, 7, 8, 9, 0x0A},
                  NO_EQUIPMENT, 0},
        UseUpCase{"UnequippedLeavesPlacesAlone", {0x05}, 0, 0, {0x05, 0, 0, 0}, {}, {0x05, 0, 0, 0}, 0},
        UseUpCase{"WriteBackPutsEquippedFirst", {0x05, 0x81, 0x07, 0xC2}, 0, 0, NO_EQUIPMENT, {0x81, 0xC2, 0x07},
                  NO_EQUIPMENT, 0},
        UseUpCase{"LastOfTen", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A}, 9, 0, NO_EQUIPMENT, {1, 2, 3, 4, 5, 6, 7, 8, 9},
                  NO_EQUIPMENT, 0}),
    [](const testing::TestParamInfo<UseUpCase>& i) { return std::string(i.param.name); });

// ---- hand-over

struct HandOverCase {
    const char* name;
    int owner, receiver;
    Bytes owner_items;
    int index;
    Bytes receiver_items;
    uint8_t stacks;
    Bytes equipment, owner_after, receiver_after, equipment_after;
};

class HandOver : public testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, BothInventoriesAndTheCounts) {
    const HandOverCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, HAND_OVER, [&](GuestMachine& m) {
        prepare_owner(m, c.owner, c.receiver, c.owner_items, c.index);
        if (c.receiver != c.owner) m.write(uint16_t(record(c.receiver) + RECORD_ITEMS), padded(c.receiver_items));
        m.write8(ITEM_STACKS, c.stacks);
        m.write(uint16_t(record(c.owner) + RECORD_EQUIPMENT), c.equipment);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(items_of(m, c.owner), padded(c.owner_after)) << "the giver";
    if (c.receiver != c.owner) {
        EXPECT_EQ(items_of(m, c.receiver), padded(c.receiver_after)) << "the receiver";
    }
    EXPECT_EQ(m.read8(ITEM_STACKS), c.stacks) << "the party's counts never change";
    EXPECT_EQ(equipment_of(m, c.owner), c.equipment_after);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HandOver,
    testing::Values(
        HandOverCase{"SameMemberUnequippedToTheEnd", 0, 0, {0x84, 0x03, 0x05}, 1, {}, 0, NO_EQUIPMENT,
                     {0x84, 0x05, 0x03}, {}, NO_EQUIPMENT},
        HandOverCase{"SameMemberEquippedLastOfTheEquipped", 0, 0, {0x84, 0x86, 0x05}, 0, {}, 0, {0x04, 0, 0, 0},
                     {0x86, 0x84, 0x05}, {}, {0x04, 0, 0, 0}},
        HandOverCase{"EquippedToAnotherArrivesUnequipped", 0, 2, {0x84, 0x02}, 0, {1, 2, 3, 7}, 0, {0x04, 0, 0, 0},
                     {0x02}, {1, 2, 3, 7, 4}, NO_EQUIPMENT},
        HandOverCase{"PlainToAnother", 1, 0, {0x02, 0x08, 0x09}, 1, {}, 0, NO_EQUIPMENT, {0x02, 0x09}, {0x08},
                     NO_EQUIPMENT},
        HandOverCase{"HighNumberedToAnother", 1, 0, {0x02, 0x62, 0x09}, 1, {0x01}, 0, NO_EQUIPMENT, {0x02, 0x09},
                     {0x01, 0x62}, NO_EQUIPMENT},
        HandOverCase{"LowStackMovesItsSlot", 0, 1, {0x16, 0x05}, 0, {0x01}, 0x23, NO_EQUIPMENT, {0x05}, {0x01, 0x16},
                     NO_EQUIPMENT},
        HandOverCase{"LowStackAtOneMovesItsSlot", 0, 1, {0x05, 0x16}, 1, {}, 0x21, NO_EQUIPMENT, {0x05}, {0x16},
                     NO_EQUIPMENT},
        HandOverCase{"HighStackMovesItsSlot", 2, 1, {0x12}, 0, {0x03}, 0x10, NO_EQUIPMENT, {}, {0x03, 0x12},
                     NO_EQUIPMENT},
        HandOverCase{"HighStackToOneHoldingIt", 0, 1, {0x12, 0x05}, 0, {0x01, 0x12}, 0x20, NO_EQUIPMENT, {0x05},
                     {0x01, 0x12}, NO_EQUIPMENT},
        HandOverCase{"HighStackToItself", 1, 1, {0x12, 0x05}, 0, {}, 0x20, NO_EQUIPMENT, {0x05, 0x12}, {},
                     NO_EQUIPMENT},
        HandOverCase{"LowStackToItself", 1, 1, {0x16, 0x05, 0x12}, 0, {}, 0x33, NO_EQUIPMENT, {0x05, 0x12, 0x16}, {},
                     NO_EQUIPMENT}),
    [](const testing::TestParamInfo<HandOverCase>& i) { return std::string(i.param.name); });

// ---- the other list steps

TEST(ItemAppend, FullInventoryRefusedWithCarry) {
    const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, APPEND, [&](GuestMachine& m) {
        prepare_owner(m, 0, 2, {0x84}, 0);
        m.write(uint16_t(record(2) + RECORD_ITEMS), ten);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.regs.cf);
    EXPECT_EQ(items_of(r.translated, 2), ten);
}

TEST(ItemAppend, FirstFreeSlotUnequippedWithHlThere) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, APPEND, [&](GuestMachine& m) {
        prepare_owner(m, 0, 2, {0x84}, 0);
        m.write(uint16_t(record(2) + RECORD_ITEMS), Bytes{1, 2, 3});
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_FALSE(r.translated_call.regs.cf);
    EXPECT_EQ(r.translated_call.regs.hl(), record(2) + RECORD_ITEMS + 3);
    EXPECT_EQ(items_of(r.translated, 2), padded({1, 2, 3, 4}));
}

TEST(ItemMoveToEnd, EntriesBehindMoveUpAndTheSpareKeepsACopy) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MOVE_TO_END, [&](GuestMachine& m) {
        prepare_owner(m, 0, 0, {0x81, 0x82, 0x03, 0x04}, 1);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(WORK_LIST, 11), (Bytes{0x81, 0x03, 0x04, 0, 0, 0, 0, 0, 0, 0x82, 0x82}));
}

TEST(ItemCopy, NoBytesCopiesNothing) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, COPY, [&](GuestMachine& m) {
        fill_ram(m, 0);
        m.write(0xD600, Bytes{1, 2, 3}), m.set_hl(0xD600), m.set_de(0xD700), m.set_bc(0x0000);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(0xD700, 3), Bytes(3, 0));
    EXPECT_EQ(r.translated_call.regs.hl(), 0xD600);
}

TEST(ItemCopy, BytesUpwardPointersBehind) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, COPY, [&](GuestMachine& m) {
        fill_ram(m, 0);
        m.write(0xD600, Bytes{1, 2, 3}), m.set_hl(0xD600), m.set_de(0xD700), m.set_bc(0x0200);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(0xD700, 3), (Bytes{1, 2, 0}));
    EXPECT_EQ(r.translated_call.regs.hl(), 0xD602);
    EXPECT_EQ(r.translated_call.regs.de(), 0xD702);
}

TEST(ItemMarks, EquipAndTakeOffWriteTheListBackOnce) {
    for (const auto& [address, after] :
         {std::pair<uint16_t, Bytes>{MARK, {0x81, 0x83, 0x02}}, std::pair<uint16_t, Bytes>{UNMARK, {0x02, 0x03}}}) {
        const uint16_t routine = address;
        const Bytes start = routine == MARK ? Bytes{0x81, 0x02, 0x03} : Bytes{0x82, 0x03};
        GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&](GuestMachine& m) {
            prepare_owner(m, 2, 2, start, routine == MARK ? 2 : 0);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(items_of(r.translated, 2), padded(after)) << std::hex << routine;
    }
}

TEST(ItemCount, CountsEveryNonzeroSlot) {
    struct Case {
        Bytes slots;
        uint8_t count;
    };
    for (const Case& c : {Case{{0x01, 0, 0x03}, 2}, Case{{}, 0}, Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 0x8A}, 10},
                          Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05}, 1}}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, COUNT, [&](GuestMachine& m) {
            prepare_party(m, 1, 3);
            m.write(uint16_t(record(1) + RECORD_ITEMS), padded(c.slots));
            m.set_a(1);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, c.count);
        EXPECT_EQ(r.translated_call.regs.zf, c.count == 0);
    }
}

TEST(ItemSort, SortsAndRecomputesTheMember) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SORT, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        m.write(uint16_t(record(2) + RECORD_ITEMS), padded({0x03, 0x16, 0, 0x85, 0x12}));
        m.write(uint16_t(record(2) + RECORD_EQUIPMENT), Bytes{0x05, 0, 0, 0});
        m.write8(uint16_t(record(2) + RECORD_BASE_ATTACK), 10);
        m.set_a(2);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MEMBER_INDEX), 2);
    EXPECT_EQ(items_of(m, 2), padded({0x85, 0x12, 0x16, 0x03}));
    EXPECT_EQ(m.read8(uint16_t(record(2) + RECORD_ATTACK)), 10 + rom_byte(m, ITEM_BANK, uint16_t(VALUE_TABLE + 5)));
}

TEST(ItemSort, RecomputeAloneKeepsBcDeHl) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x4F17, [&](GuestMachine& m) {
        prepare_party(m, 1, 3);
        m.write8(MEMBER_INDEX, 1);
        m.write(uint16_t(record(1) + RECORD_EQUIPMENT), Bytes{0x03, 0, 0, 0});
        m.write8(uint16_t(record(1) + RECORD_BASE_ATTACK), 7);
        m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& g = r.translated_call.regs;
    EXPECT_EQ(g.bc(), 0x1234);
    EXPECT_EQ(g.de(), 0x5678);
    EXPECT_EQ(g.hl(), 0x9ABC);
    EXPECT_EQ(r.translated.read8(uint16_t(record(1) + RECORD_ATTACK)),
              7 + rom_byte(r.translated, ITEM_BANK, uint16_t(VALUE_TABLE + 3)));
}

// ---- attribute reads and the throw-away test

uint16_t attribute_word(const GuestMachine& m, int item) {
    return uint16_t(rom_byte(m, ITEM_BANK, uint16_t(ATTRIBUTE_TABLE + 2 * item)) |
                    rom_byte(m, ITEM_BANK, uint16_t(ATTRIBUTE_TABLE + 2 * item + 1)) << 8);
}
uint16_t sale_word(const GuestMachine& m, int item) {
    return uint16_t(rom_byte(m, ITEM_BANK, uint16_t(PRICE_TABLE + 4 * item + 2)) |
                    rom_byte(m, ITEM_BANK, uint16_t(PRICE_TABLE + 4 * item + 3)) << 8);
}

TEST(ItemAttributeReads, WordOfTheItemWithoutItsEquippedBit) {
    for (uint8_t item : {0x85, 0x00, 0x21, 0x65, 0x06}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x508F, [&](GuestMachine& m) {
            fill_ram(m, 0);
            m.set_a(item);
        });
        ASSERT_EQ(r.difference, "");
        const uint16_t word = attribute_word(r.translated, item & 0x7F);
        EXPECT_EQ(r.translated_call.regs.hl(), word) << int(item);
        EXPECT_EQ(r.translated.read8(0xFFCD) | r.translated.read8(0xFFCE) << 8, word) << "left in math_scratch";
    }
    EXPECT_EQ(attribute_word(GuestMachine(GuestPath::Translated), 0), 0);
}

TEST(ItemAttributeReads, ChosenItemsWord) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x508C, [&](GuestMachine& m) {
        fill_ram(m, 0);
        m.write8(CHOSEN_ITEM, 0xA1);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.hl(), attribute_word(r.translated, 0x21));
}

TEST(ItemAttributeReads, KeepingEntriesKeepRegistersAndFlags) {
    for (bool z : {false, true}) {
        for (uint16_t routine : {0x50A9, 0x50B3, 0x50C0}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&](GuestMachine& m) {
                fill_ram(m, 0);
                m.set_a(0x21), m.set_bc(0x1234), m.set_de(0x5678), m.set_hl(0x9ABC);
                m.set_flags(z, true, !z, z);
            });
            ASSERT_EQ(r.difference, "");
            const GuestRegisters& g = r.translated_call.regs;
            const uint16_t word = attribute_word(r.translated, 0x21);
            EXPECT_EQ(g.bc(), 0x1234);
            EXPECT_EQ(g.de(), 0x5678);
            EXPECT_EQ(g.zf, z);
            EXPECT_EQ(g.nf, true);
            EXPECT_EQ(g.hf, !z);
            EXPECT_EQ(g.cf, z);
            if (routine == 0x50A9) {
                EXPECT_EQ(g.hl(), word);
                EXPECT_EQ(g.a, 0x21);
            } else {
                EXPECT_EQ(g.hl(), 0x9ABC);
                EXPECT_EQ(g.a, routine == 0x50B3 ? word & 0xFF : word >> 8);
            }
        }
    }
}

struct DiscardCase {
    const char* name;
    uint8_t item;
    bool flag, allowed;
};

class DiscardTest : public testing::TestWithParam<DiscardCase> {};

TEST_P(DiscardTest, AnswersInZ) {
    const DiscardCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x50CD, [&](GuestMachine& m) {
        fill_ram(m, 0);
        m.write8(CHOSEN_ITEM, c.item);
        if (c.flag) m.write8(EVENT_FLAGS, 0x08);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(!r.translated_call.regs.zf, c.allowed);
    if (c.allowed) {
        // A = the sale word's bytes ORed together.
        const uint16_t word = uint16_t(SALE_VALUES + 4 * (c.item & 0x7F));
        EXPECT_EQ(r.translated_call.regs.a,
                  rom_byte(r.translated, ITEM_BANK, word) | rom_byte(r.translated, ITEM_BANK, uint16_t(word + 1)));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, DiscardTest,
                         testing::Values(DiscardCase{"DewBeforeItsFlag", 0x16, false, false},
                                         DiscardCase{"DewAfterItsFlag", 0x16, true, true},
                                         DiscardCase{"NoSaleWord", 0x4F, true, false},
                                         DiscardCase{"NoSaleWordOfItem2F", 0x2F, false, false},
                                         DiscardCase{"SaleWordFive", 0x01, false, true},
                                         DiscardCase{"EquippedCopyUsesItsNumber", 0x85, false, true},
                                         DiscardCase{"EquippedCopyRefused", 0x87, false, false},
                                         DiscardCase{"CursedPassesTheTest", 0xA1, false, true}),
                         [](const testing::TestParamInfo<DiscardCase>& i) { return std::string(i.param.name); });

// ---- the tables

std::set<int> items_where(const std::function<bool(int)>& test) {
    std::set<int> s;
    for (int item = 0; item < ITEMS; ++item)
        if (test(item)) s.insert(item);
    return s;
}
std::set<int> range(std::initializer_list<std::pair<int, int>> spans) {
    std::set<int> s;
    for (auto [from, to] : spans)
        for (int i = from; i <= to; ++i) s.insert(i);
    return s;
}

TEST(ItemTables, ListedBitsAndWords) {
    GuestMachine m(GuestPath::Translated);
    auto low = [&](int item) { return attribute_word(m, item) & 0xFF; };
    auto high = [&](int item) { return attribute_word(m, item) >> 8; };
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x40; }), range({{0x01, 0x07}, {0x24, 0x33}}));
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x10; }), range({{0x08, 0x0E}, {0x34, 0x3E}}));
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x20; }), range({{0x0F, 0x11}, {0x3F, 0x43}}));
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x08; }), range({{0x44, 0x46}}));
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x04; }), (std::set<int>{0x14, 0x21, 0x22, 0x23, 0x4B, 0x50, 0x5E}));
    EXPECT_EQ(items_where([&](int i) { return low(i) & 0x02; }), range({{0x12, 0x12}, {0x47, 0x48}, {0x5A, 0x5A}, {0x61, 0x65}}));
    EXPECT_EQ(items_where([&](int i) { return high(i) & 0x01; }), (std::set<int>{0x21, 0x22, 0x33, 0x3E, 0x43, 0x5E}));
    EXPECT_EQ(attribute_word(m, 0), 0);
    // the battle's telling rows
    EXPECT_EQ(low(0x06), 0xC1);
    EXPECT_EQ(high(0x06), 0xC0);
    EXPECT_EQ(low(0x49), 0x81);
    EXPECT_EQ(low(0x12), 0x02);
    EXPECT_EQ(low(0x2C), 0x40);
    EXPECT_EQ(items_where([&](int i) { return sale_word(m, i) == 0; }),
              range({{0x00, 0x00}, {0x07, 0x07}, {0x0E, 0x0E}, {0x18, 0x20}, {0x2F, 0x2F}, {0x3D, 0x3D}, {0x42, 0x42},
                     {0x45, 0x45}, {0x4F, 0x55}, {0x57, 0x59}, {0x5B, 0x5D}, {0x60, 0x60}}));
    EXPECT_EQ(sale_word(m, 0x16), 26);
    EXPECT_EQ(sale_word(m, 0x01), 5);
}

}  // namespace
