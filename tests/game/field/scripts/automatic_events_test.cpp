// The automatic events of bank $10 on both paths: the markers in their fixed
// order, each with the markers as it leaves them; the start of the chosen
// script (an end first, a message first, a wait first) and the check's start
// in the interpreter. The map group's scripts that the cases start are the
// test's own (script_words.h), each naming itself in $C100.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t ITEM_SPOT_1 = 0xD280, ITEM_SPOT_2 = 0xD284, ITEM_SPOT_3 = 0xD288, ITEM_SPOT_4 = 0xD28C;
constexpr uint16_t ITEM_SPOT_5 = 0xD28D, ITEM_SPOT_6 = 0xD28E, ITEM_SPOT_7 = 0xD28F, ITEM_SPOT_8 = 0xD290;
constexpr uint16_t FIELD_EFFECT_3 = 0xC920, FIELD_EFFECT_4 = 0xC921, ITEM_TARGET = 0xCB9C, PENDING_INDEX = 0xCB9D;
constexpr uint16_t MENU_STATE = 0xC903, FIELD_MSG_STATE = 0xC913, FIELD_MSG = 0xC915, FIRST_STATUS = 0xCA00;
constexpr uint16_t WORK = 0xC100;
// A map group of bank $11 with indexes up to $13, its scripts the test's own.
constexpr uint8_t TEST_GROUP = 0x0B, COMMON = 0x36, NONE = 0xEE;
constexpr uint16_t CHECK = 0x6602, OWN_SCRIPTS_AT = 0x7F00;  // free in bank $11, after script_words.h's

// Index `index` of the test group as `words`, in the own scripts' slot `slot`.
void own_script(GuestMachine& m, uint8_t index, int slot, const std::vector<uint16_t>& words) {
    // A slot is 8 bytes, room for four words, which the self-naming scripts fill exactly: slot 4
    // runs from 0x7F20 to 0x7F27. A longer script spills into the next slot, so it can only go in
    // the last one used.
    const uint16_t at = uint16_t(OWN_SCRIPTS_AT + 8 * slot);
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) bytes.push_back(uint8_t(w)), bytes.push_back(uint8_t(w >> 8));
    write_rom(m, OWN_SCRIPT_BANK, at, bytes);
    // Entry `index` of the group's pointer table is redirected to the slot, low byte first: index
    // 0x13 in slot 4 changes the two bytes at offset 0x26 to 20 7F.
    write_rom(m, OWN_SCRIPT_BANK, uint16_t(label_address("script_group_0b") + 2 * index),
              {uint8_t(at), uint8_t(at >> 8)});
}

using Writes = std::vector<std::pair<uint16_t, uint8_t>>;

// One run of the check: the markers set before it, the script it must start and the markers it
// must leave. NONE in both started fields means that nothing may start.
struct Order {
    const char* name;
    uint8_t group, number;
    Writes markers;
    uint8_t started_group, started_index;  // NONE: no script
    // Only the addresses listed here are compared; a marker that is set in the case but left out
    // of this list is not checked.
    Writes after;                          // the markers as the check leaves them
};

// A quiet field in map `group`/`number`, no script running; script_group
// and script_index hold NONE until a script starts.
// The test group's scripts 2, 3, 5, $10 and $13 name themselves in $C100;
// 6 is an end, 7 a message, 8 a wait.
void quiet(GuestMachine& m, uint8_t group, uint8_t number) {
    m.call(0x00, 0x15AE);  // func_15ae returns at once while the LCD is off: ROM writes land
    int slot = 0;
    for (uint8_t index : {0x02, 0x03, 0x05, 0x10, 0x13}) own_script(m, index, slot++, {cmd(0x0A), WORK, index, END});
    own_script(m, 6, slot++, {END});
    own_script(m, 7, slot++, {0x2120, END});
    own_script(m, 8, slot++, {cmd(0x09), 1, END});
    // RAM is cleared before the field is set up, since a later fill would wipe out the field, the
    // NONE marks and the menu state.
    fill_ram(m, 0x00);
    sane_field(m, 0, group, number);
    // No case uses 0xEE as a group or index, so finding it afterwards shows that no script was
    // started.
    m.write8(SCRIPT_GROUP, NONE), m.write8(SCRIPT_INDEX, NONE);
    // A value other than 0 lets Spot2StartsTheFieldSequence see the check reset it.
    m.write8(MENU_STATE, 0x05);
}

GuestCallOnBothPaths check(uint8_t group, uint8_t number, const Writes& markers) {
    return call_on_both_paths(INTERPRETER, CHECK, [&](GuestMachine& m) {
        quiet(m, group, number);
        // The markers go in after quiet, whose RAM fill would erase them.
        for (const auto& w : markers) m.write8(w.first, w.second);
    });
}

class AutomaticEventOrder : public testing::TestWithParam<Order> {};

TEST_P(AutomaticEventOrder, TheFirstMarkerStartsItsScript) {
    const Order& o = GetParam();
    GuestCallOnBothPaths r = check(o.group, o.number, o.markers);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCRIPT_GROUP), o.started_group);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), o.started_index);
    // The check also answers in MATH_SCRATCH: the started index, or 0xFF when it started nothing.
    // Spot4 gives 0x13.
    EXPECT_EQ(m.read8(MATH_SCRATCH), o.started_group == NONE ? 0xFF : o.started_index);
    // Only the test group's scripts write their index to WORK; for starts in COMMON or group 1 the
    // group and index bytes have to suffice. WORK was cleared by quiet and no index here is 0, so
    // a match cannot be left over.
    if (o.started_group == TEST_GROUP) {
        EXPECT_EQ(m.read8(WORK), o.started_index) << "the script ran at once";
    }
    for (const auto& w : o.after) {
        char at[8];
        std::snprintf(at, sizeof at, "$%04X", w.first);
        EXPECT_EQ(m.read8(w.first), w.second) << at;
    }
}

// Rows with two markers fix their rank: spot 3 goes before spot 4, spot 6 before effect 3, effect
// 3 before effect 2, spot 8 before spot 7. Effect 2 at 1 starts common script 1 and becomes 2 in
// the rows for groups 0x14 and 0x33 and for map 1 of group 0x30; in the other maps tried it is
// cleared and nothing starts, even with spot 8 at 2. ITEM_TARGET needs one of its low four bits:
// 0x82 starts the pending index, while 0xF0 is just cleared.
const Order kOrders[] = {
    {"Spot3BeforeSpot4", TEST_GROUP, 0, {{ITEM_SPOT_3, 2}, {ITEM_SPOT_4, 2}}, TEST_GROUP, 0x10,
     {{ITEM_SPOT_3, 2}, {ITEM_SPOT_4, 2}}},
    {"Spot4", TEST_GROUP, 0, {{ITEM_SPOT_3, 1}, {ITEM_SPOT_4, 2}}, TEST_GROUP, 0x13, {{ITEM_SPOT_4, 2}}},
    {"Spot5", TEST_GROUP, 0, {{ITEM_SPOT_5, 2}, {ITEM_SPOT_1, 2}}, TEST_GROUP, 0x03, {{ITEM_SPOT_5, 2}}},
    {"Spot1", TEST_GROUP, 0, {{ITEM_SPOT_1, 2}}, TEST_GROUP, 0x03, {{ITEM_SPOT_1, 2}}},
    {"Spot6", TEST_GROUP, 0, {{ITEM_SPOT_6, 2}, {FIELD_EFFECT_3, 1}}, TEST_GROUP, 0x02, {{ITEM_SPOT_6, 2}}},
    {"Effect3Is1", TEST_GROUP, 0, {{FIELD_EFFECT_3, 1}}, COMMON, 0x07, {{FIELD_EFFECT_3, 1}}},
    {"Effect3Is2", TEST_GROUP, 0, {{FIELD_EFFECT_3, 2}, {FIELD_EFFECT_2, 1}}, COMMON, 0x06,
     {{FIELD_EFFECT_3, 2}, {FIELD_EFFECT_2, 1}}},
    {"Effect3Is3StopsTheCheck", TEST_GROUP, 0, {{FIELD_EFFECT_3, 3}, {ITEM_SPOT_8, 5}, {ITEM_TARGET, 0x81}}, NONE,
     NONE, {{FIELD_EFFECT_3, 3}, {ITEM_SPOT_8, 5}, {ITEM_TARGET, 0x81}}},
    {"Effect2InGroup14", 0x14, 0, {{FIELD_EFFECT_2, 1}}, COMMON, 0x01, {{FIELD_EFFECT_2, 2}}},
    {"Effect2InGroup33", 0x33, 2, {{FIELD_EFFECT_2, 1}}, COMMON, 0x01, {{FIELD_EFFECT_2, 2}}},
    {"Effect2InGroup30Map1", 0x30, 1, {{FIELD_EFFECT_2, 1}}, COMMON, 0x01, {{FIELD_EFFECT_2, 2}}},
    {"Effect2InGroup30Map0", 0x30, 0, {{FIELD_EFFECT_2, 1}, {ITEM_SPOT_8, 2}}, NONE, NONE,
     {{FIELD_EFFECT_2, 0}, {ITEM_SPOT_8, 2}}},
    {"Effect2InGroup13", 0x13, 0, {{FIELD_EFFECT_2, 1}}, NONE, NONE, {{FIELD_EFFECT_2, 0}}},
    {"Effect2InGroup34", 0x34, 0, {{FIELD_EFFECT_2, 1}}, NONE, NONE, {{FIELD_EFFECT_2, 0}}},
    {"Effect2StartedStopsTheCheck", 0x14, 0, {{FIELD_EFFECT_2, 2}, {ITEM_SPOT_8, 5}, {ITEM_TARGET, 0x80}}, NONE,
     NONE, {{FIELD_EFFECT_2, 2}, {ITEM_SPOT_8, 5}, {ITEM_TARGET, 0x80}}},
    {"Spot8", TEST_GROUP, 0, {{ITEM_SPOT_8, 2}, {ITEM_SPOT_7, 2}}, COMMON, 0x02, {{ITEM_SPOT_8, 2}, {ITEM_SPOT_7, 2}}},
    {"Spot7AndSpot8Cleared", TEST_GROUP, 0, {{ITEM_SPOT_8, 1}, {ITEM_SPOT_7, 2}}, COMMON, 0x03,
     {{ITEM_SPOT_8, 0}, {ITEM_SPOT_7, 2}}},
    {"Spot2StartsTheFieldSequence", TEST_GROUP, 0,
     {{ITEM_SPOT_8, 1}, {ITEM_SPOT_7, 1}, {ITEM_SPOT_2, 2}, {ITEM_TARGET, 0x81}}, NONE, NONE,
     {{ITEM_SPOT_8, 0}, {ITEM_SPOT_7, 0}, {ITEM_SPOT_2, 0}, {FIELD_STATUS, 0x40}, {MENU_STATE, 0},
      {ITEM_TARGET, 0x81}}},
    {"Effect4UsesEveryItem", TEST_GROUP, 0, {{FIELD_EFFECT_4, 2}, {PENDING_INDEX, 5}}, TEST_GROUP, 0x05,
     {{FIELD_EFFECT_4, 0}, {ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"ItemUsedOnTheObjectAhead", TEST_GROUP, 0, {{ITEM_TARGET, 0x82}, {PENDING_INDEX, 0x13}}, TEST_GROUP, 0x13,
     {{ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"ItemTargetWithoutAnItemIsCleared", TEST_GROUP, 0, {{ITEM_TARGET, 0x80}, {PENDING_INDEX, 5}}, NONE, NONE,
     {{ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"KindBitsWithoutAnItemAreCleared", TEST_GROUP, 0, {{ITEM_TARGET, 0xF0}, {PENDING_INDEX, 5}}, NONE, NONE,
     {{ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"Item16UsedOnTheObjectAhead", TEST_GROUP, 0, {{ITEM_TARGET, 0x88}, {PENDING_INDEX, 0x13}}, TEST_GROUP, 0x13,
     {{ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"Item56UsedOnTheObjectAhead", TEST_GROUP, 0, {{ITEM_TARGET, 0x84}, {PENDING_INDEX, 0x10}}, TEST_GROUP, 0x10,
     {{ITEM_TARGET, 0}, {PENDING_INDEX, 0}}},
    {"StatusEventOfGroup1", 0x01, 1, {{FIRST_STATUS, 0x04}}, 0x01, 0x2E, {{FIRST_STATUS, 0x04}}},
    {"StatusEventNeedsItsBit", 0x01, 1, {{FIRST_STATUS, 0xFB}}, NONE, NONE, {}},
    {"StatusEventOnlyInGroup1", 0x02, 0, {{FIRST_STATUS, 0x04}}, NONE, NONE, {}},
    {"ScriptRunning", TEST_GROUP, 0, {{SCRIPT_FLAGS, 0x01}, {ITEM_SPOT_3, 2}, {ITEM_TARGET, 0x80}}, NONE, NONE,
     {{ITEM_TARGET, 0x80}}},
    {"FieldStatusSet", TEST_GROUP, 0, {{FIELD_STATUS, 0x02}, {ITEM_SPOT_3, 2}, {ITEM_SPOT_8, 1}}, NONE, NONE,
     {{ITEM_SPOT_8, 1}}},
    {"NoMarker", TEST_GROUP, 0, {{ITEM_SPOT_8, 1}, {ITEM_SPOT_7, 3}}, NONE, NONE, {{ITEM_SPOT_8, 0}, {ITEM_SPOT_7, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Markers, AutomaticEventOrder, testing::ValuesIn(kOrders),
                         [](const testing::TestParamInfo<Order>& info) { return std::string(info.param.name); });

// ---- The start ------------------------------------------------------------

GuestCallOnBothPaths start_item_target(uint8_t index) {
    // An item target with bit 0 set starts the test group's script `index`. SCRIPT_FLAGS2 begins
    // at 0x07 so that a start which clears bits 0 and 1 leaves 0x04, showing that bit 2 survives.
    return check(TEST_GROUP, 0, {{ITEM_TARGET, 0x01}, {PENDING_INDEX, index}, {SCRIPT_FLAGS2, 0x07}});
}

TEST(AutomaticEventStart, AnEndFirstArmsNoWindow) {
    GuestCallOnBothPaths r = start_item_target(6);  // an index without a script
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 6);
    // The script ended within the check, so its running bit is already gone; SCRIPT_INDEX is what
    // still shows that it was started.
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x00);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2), 0x04) << "bits 0 and 1 cleared";
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00);
}

TEST(AutomaticEventStart, AMessageFirstArmsTheWindow) {
    GuestCallOnBothPaths r = start_item_target(7);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // Bit 0 marks a running script, the same bit that makes the check return early in the
    // ScriptRunning case; the message adds bit 1.
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x01);
    EXPECT_EQ(read16(m, FIELD_MSG), 0xFFFF);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0x00);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE + 1), 0x00);
    EXPECT_EQ(m.read8(PARTY_RECORDS), m.read8(0xC200)) << "the party names filled first";
}

TEST(AutomaticEventStart, AWaitFirstArmsNoWindow) {
    GuestCallOnBothPaths r = start_item_target(8);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The wait leaves the script running with bit 2 set in place of bit 1: 0x05 here, 0x03 after a
    // message.
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x05);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00);
}

// The effect's script sees all four item bits in its first run.
TEST(AutomaticEventStart, Effect4ScriptSeesEveryItemBit) {
    GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER, CHECK, [](GuestMachine& m) {
        quiet(m, TEST_GROUP, 0);
        // This must follow quiet, which fills slots 0 to 7. The five words take 10 bytes, 2 more
        // than a slot, which works because slot 8 is the last. The script copies ITEM_TARGET to
        // WORK + 1, since the check clears the target before it returns.
        own_script(m, 9, 8, {cmd(0x73), ITEM_TARGET, uint16_t(WORK + 1), 1, END});
        // No item target is set here, so the 0x0F that the script sees has to come from the
        // check's handling of the effect.
        m.write8(FIELD_EFFECT_4, 2), m.write8(PENDING_INDEX, 9);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SCRIPT_INDEX), 9);
    EXPECT_EQ(r.translated.read8(uint16_t(WORK + 1)), 0x0F);
    EXPECT_EQ(r.translated.read8(ITEM_TARGET), 0) << "cleared after the first run";
}

TEST(AutomaticEventStart, TheCheckStartsInTheInterpreterAndGoesOnTranslated) {
    GuestCallOnBothPaths r = check(TEST_GROUP, 0, {{ITEM_SPOT_3, 2}});
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(WORK), 0x10);
    EXPECT_GT(r.translated_call.interpreted_instructions, 0u);
    if (!guest_image_replaced()) {
        // Both runs count interpreted instructions, and the translated path must need fewer of
        // them. With a replaced image only the count above 0 is required.
        EXPECT_LT(r.translated_call.interpreted_instructions, r.interpreted_call.interpreted_instructions)
            << "the rest runs translated";
    }
}

}  // namespace
