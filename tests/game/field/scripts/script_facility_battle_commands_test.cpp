// The script commands that open a facility and start a battle, on both
// paths, through the test script 13 of group 9: their writes over the enemy
// slots, the counts 0 and 9 mended to none and eight, the item of enemy $6F
// on group $08, the scripted battle differing only in the flight byte, and
// the runner idle while the facility or the battle holds the field.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script_cases.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The value goes to CASE_BYTE, where test script 13 picks the command to run, so the order here
// has to match the script's cases: FACILITY is 1 and the fixed battles are 2 to 6. Inserting a
// name in the middle would shift the later ones onto other commands.
enum Case : uint8_t { FACILITY = 1, FIXED_ONE, FIXED_ITEM, FIXED_EIGHT, FIXED_NONE, FIXED_NINE };
// Added to a fixed battle's case to reach the scripted battle with the same operands: FIXED_ONE 2
// becomes 7, FIXED_NINE 6 becomes 11.
constexpr uint8_t SCRIPTED = 5;  // the scripted battle's cases follow the fixed ones

constexpr uint16_t FACILITY_ID = 0xC8F0, FACILITY_MSG_BASE = 0xC8F1, MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904;
constexpr uint16_t BATTLE_KIND = 0xD2B4, FLIGHT = 0xD2B5, FIXED_ITEM_BYTE = 0xD2B6, ENEMY_SLOTS = 0xD331;
constexpr uint16_t ENEMY_COUNT = 0xD2F9;
constexpr int SLOT_SIZE = 18, SLOTS = 8;

// Fills the bytes the commands write with values they are not expected to leave, so a missing
// write shows up as 0x33, 0x5A or 0x77 instead of passing on the zeros of the quiet field. It has
// to run after script_case, which clears the RAM.
void busy_field(GuestMachine& m) {
    m.write8(MENU_STATE, 0x33), m.write8(MENU_SUBSTATE, 0x44);
    m.fill(ENEMY_SLOTS, SLOT_SIZE * SLOTS, 0x5A);
    m.write8(FIXED_ITEM_BYTE, 0x77), m.write8(FLIGHT, 0x77);
}

TEST(OpenFacility, WritesTheFacilityAndPauses) {
    // A pair of machines is kept here, not start_case, because the RAM has to live on through
    // several calls. Once the difference is empty both paths agree, so reading the translated
    // machine is enough.
    GuestMachinePair p;
    p.both([](GuestMachine& m) {
        script_case(m, FACILITY_BATTLE_CASES, FACILITY);
        busy_field(m);
    });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    GuestMachine& m = p.translated;
    EXPECT_EQ(m.read8(FACILITY_ID), 4);
    EXPECT_EQ(read16(m, FACILITY_MSG_BASE), 0x0051);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x10);
    EXPECT_EQ(m.read8(MENU_STATE), 0);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "no message pending yet";
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
        EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "the runner idles while the facility is open";
    }
    // Clearing the status by hand stands in for the facility closing. The next runner call then
    // reaches the message word 0x210B and sets flag bit 0x02 for it.
    p.both([](GuestMachine& g) { g.write8(FIELD_STATUS, 0x00); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03);
    EXPECT_EQ(read16(m, SCRIPT_MSG), 0x210B);
}

struct Battle {
    const char* name;
    uint8_t which;  // the fixed battle's case
    uint8_t group, type;
    int filled;
    uint8_t item;
};

// Combine pairs each battle with false and true, so the seven battles give fourteen tests, and
// both commands are held to the same expectations except for the flight byte.
class ScriptBattle : public testing::TestWithParam<std::tuple<Battle, bool>> {};

TEST_P(ScriptBattle, FillsTheSlotsAndAsksForTheBattle) {
    const Battle& b = std::get<0>(GetParam());
    const bool scripted = std::get<1>(GetParam());
    GuestCallOnBothPaths r =
        start_case(FACILITY_BATTLE_CASES, uint8_t(b.which + (scripted ? SCRIPTED : 0)), [&](GuestMachine& m) {
            busy_field(m);
            m.write8(MAP_GROUP, b.group);
        });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The first byte of a slot is the enemy type, and 0xFF marks an empty one. With a count of 1
    // and type 0x19, slot 0 reads 0x19 and slots 1 to 7 read 0xFF, not the 0x5A put there before.
    for (int slot = 0; slot < SLOTS; ++slot) {
        const uint16_t at = uint16_t(ENEMY_SLOTS + SLOT_SIZE * slot);
        EXPECT_EQ(m.read8(at), slot < b.filled ? b.type : 0xFF) << "slot " << slot;
    }
    // Eight slots of 18 bytes end at 0xD3C0, so this reads 0xD3C1, which busy_field leaves at
    // zero. A count of nine taken as it stands would write a ninth type here.
    EXPECT_EQ(m.read8(uint16_t(ENEMY_SLOTS + SLOT_SIZE * SLOTS)), 0x00) << "nothing behind the slots";
    EXPECT_EQ(m.read8(ENEMY_COUNT), b.filled) << "the groups built from the filled slots";
    EXPECT_EQ(m.read8(BATTLE_KIND), 1);
    EXPECT_EQ(m.read8(FLIGHT), scripted ? 0 : 1);
    // The byte starts as 0x77, so the rows expecting 0x00 also prove that it is cleared when no
    // item applies.
    EXPECT_EQ(m.read8(FIXED_ITEM_BYTE), b.item);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x40);
    EXPECT_EQ(m.read8(MENU_STATE), 0);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0x44) << "left alone";
    EXPECT_EQ(m.read8(MARK), 0) << "the script pauses";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptBattle,
    testing::Combine(testing::Values(Battle{"OneEnemy", FIXED_ONE, 0x01, 0x19, 1, 0x00},
                                     Battle{"ItemOnGroup8", FIXED_ITEM, 0x08, 0x6F, 1, 0x2A},
                                     Battle{"SameEnemyElsewhereNoItem", FIXED_ITEM, 0x01, 0x6F, 1, 0x00},
                                     Battle{"OtherEnemyOnGroup8NoItem", FIXED_ONE, 0x08, 0x19, 1, 0x00},
                                     Battle{"EightEnemies", FIXED_EIGHT, 0x01, 0x19, 8, 0x00},
                                     Battle{"CountZeroFillsNone", FIXED_NONE, 0x01, 0x19, 0, 0x00},
                                     Battle{"CountNineFillsEight", FIXED_NINE, 0x01, 0x19, 8, 0x00}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<Battle, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Scripted" : "Fixed");
    });

// For the same operands the two battles leave the same bytes but the flight.
TEST(ScriptBattle, TheScriptedOneDiffersOnlyInTheFlightByte) {
    auto run = [](uint8_t which) {
        return start_case(FACILITY_BATTLE_CASES, which, [](GuestMachine& m) {
            busy_field(m);
            m.write8(MAP_GROUP, 0x08);
        });
    };
    GuestCallOnBothPaths fixed = run(FIXED_ITEM), scripted = run(FIXED_ITEM + SCRIPTED);
    ASSERT_EQ(fixed.difference, "");
    ASSERT_EQ(scripted.difference, "");
    std::vector<uint8_t> a = fixed.translated.read(0xC000, 0x1E00), b = scripted.translated.read(0xC000, 0x1E00);
    std::vector<std::string> differing;
    for (size_t i = 0; i < a.size(); ++i) {
        const uint16_t at = uint16_t(0xC000 + i);
        // These bytes may differ without the commands doing so: the case byte is 3 against 8, the
        // two cases stop at different words, and the last two lie in the stack area. Just the low
        // byte of SCRIPT_PC is left out, so both cases must stop within the same 256 words of the
        // script.
        if (a[i] != b[i] && at != CASE_BYTE && at != SCRIPT_PC && at != 0xDBFE && at != 0xDBFF)
            differing.push_back(place(0, at));
    }
    EXPECT_EQ(differing, std::vector<std::string>{place(0, FLIGHT)});
}

TEST(ScriptBattle, TheScriptGoesOnAfterTheBattle) {
    GuestMachinePair p;
    p.both([](GuestMachine& m) { script_case(m, FACILITY_BATTLE_CASES, FIXED_ONE); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    // This call comes while the status still holds the battle, so MARK has to stay 0. Only after
    // the status is cleared may the next call run the rest of the script, which writes MARK and
    // ends with the flags at zero.
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    EXPECT_EQ(p.translated.read8(MARK), 0) << "idle while the battle holds the field";
    p.both([](GuestMachine& m) { m.write8(FIELD_STATUS, 0x00); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    EXPECT_EQ(p.translated.read8(MARK), 1);
    EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS), 0x00);
}

}  // namespace
