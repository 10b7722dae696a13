// The party's per-step effects (01:5DE0 with 01:5E54 and 01:5E7B) on both
// paths: the maps where poison acts, the healing equipment of the first
// game's leader, the poison's hit point, sound and flash, and what stops them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Runs the per-step routine once for each PoisonCase and compares the party's hit points and
// status bytes, the sound request, the flash timer and the palette with what the case expects.
// cases() builds the table, partly through poisoned_leader(), and the suite feeds it to the one
// parameterised test. That test lays a filled RAM, a sane field and the case's own values over one
// another in that order, then reads the results from the translated machine once both paths are
// known to agree.
constexpr uint16_t STEPS_ON_MAP = 0xCAF3, FLASH_TIMER = 0xC895, DMG_BGP = 0xC888, SFX_REQUEST = 0xC8A6;
constexpr uint16_t RECORD_SIZE = 42;
constexpr uint8_t HP = 0x0C, MAX_HP = 0x0D, STATUS = 0x20, SECOND_EQUIPMENT = 0x22;
constexpr uint8_t POISONED = 0x40, FALLEN = 0x80;

// The defaults leave room in both directions: 20 of 30 hit points, no poison and no item, so a
// point gained shows as 21 and a point lost as 19.
struct Member {
    uint8_t status = 0, hp = 20, max = 30, item = 0;
};

struct PoisonCase {
    const char* name;
    uint8_t game = 0, group = 0, number = 0;
    // Step 4 is one on which poison acts. Healing cases take 2 or 3 where the poison step is to be
    // kept out of the result.
    uint16_t steps = 4;
    uint8_t script = 0, field_status = 0, extra = 0, count = 3;
    std::array<Member, 3> members{};
    std::array<uint8_t, 3> order{0, 1, 2};
    std::array<uint8_t, 3> hp_after{20, 20, 20};
    // Stands for three effects expected together: the sound request, the timer at 5 and the
    // changed palette. When false, all three cells must keep the values written before the call.
    bool flash = false;
};

// Records lie one after another by member number, not by party order. Member 2 starts 84 bytes in,
// so its hit points are at offset 84 + 12 = 96.
uint16_t record(uint8_t member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

class StepPoison : public testing::TestWithParam<PoisonCase> {};

TEST_P(StepPoison, HitPointsSoundAndFlash) {
    const PoisonCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5DE0, [&](GuestMachine& m) {
        fill_ram(m);
        sane_field(m, c.game, c.group, c.number);
        m.write8(SCRIPT_FLAGS, c.script), m.write8(FIELD_STATUS, c.field_status);
        m.write8(EXTRA_OBJECT_STATE, c.extra);
        write16(m, STEPS_ON_MAP, c.steps);
        m.write8(PARTY_COUNT, c.count);
        m.write(PARTY_ORDER, c.order);
        // All three records are filled whatever the party count is, so a case with a smaller party
        // can show that a poisoned record outside it is left alone.
        for (uint8_t i = 0; i < 3; ++i) {
            const Member& p = c.members[i];
            m.write8(uint16_t(record(i) + HP), p.hp), m.write8(uint16_t(record(i) + MAX_HP), p.max);
            m.write8(uint16_t(record(i) + STATUS), p.status);
            m.write8(uint16_t(record(i) + SECOND_EQUIPMENT), p.item);
        }
        m.write8(FLASH_TIMER, 0), m.write8(DMG_BGP, 0xD2), m.write8(SFX_REQUEST, 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (uint8_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m.read8(uint16_t(record(i) + HP)), c.hp_after[i]) << "member " << int(i);
        EXPECT_EQ(m.read8(uint16_t(record(i) + STATUS)), c.members[i].status) << "status untouched";
    }
    EXPECT_EQ(m.read8(SFX_REQUEST), c.flash ? 0x32 : 0xFF);
    EXPECT_EQ(m.read8(FLASH_TIMER), c.flash ? 5 : 0);
    // The flash palette is the bitwise complement of the one set up: 0xD2 is 11010010 and 0x2D is
    // 00101101.
    EXPECT_EQ(m.read8(DMG_BGP), c.flash ? 0x2D : 0xD2);
}

constexpr Member SICK{.status = POISONED};
constexpr Member SICK_ONE{.status = POISONED, .hp = 1};

// One flag sets both expectations, so a map where poison acts needs the hit point, the sound and
// the flash together, and a map where it does not needs none of them.
PoisonCase poisoned_leader(const char* name, uint8_t group, uint8_t number, bool acts) {
    PoisonCase c{.name = name, .group = group, .number = number};
    c.members[0] = SICK;
    c.hp_after[0] = acts ? 19 : 20;
    c.flash = acts;
    return c;
}

std::vector<PoisonCase> cases() {
    std::vector<PoisonCase> v = {
        poisoned_leader("WorldMap", 0x00, 0, true),
        poisoned_leader("Group0C", 0x0C, 1, true),
        poisoned_leader("Group01", 0x01, 0, false),
        poisoned_leader("Group0B", 0x0B, 0, false),
        poisoned_leader("Group0D", 0x0D, 0, false),
        poisoned_leader("Group13", 0x13, 0, false),
        poisoned_leader("Group14", 0x14, 0, true),
        poisoned_leader("Group17", 0x17, 3, true),
        poisoned_leader("Group18", 0x18, 0, false),
        poisoned_leader("Group24", 0x24, 0, false),
        poisoned_leader("Group25", 0x25, 0, true),
        poisoned_leader("Group26Map0", 0x26, 0, false),
        poisoned_leader("Group26Map1", 0x26, 1, true),
        poisoned_leader("Group33Map0", 0x33, 0, false),
        poisoned_leader("Group33Map2", 0x33, 2, true),
        poisoned_leader("Group2DMap0", 0x2D, 0, false),
        poisoned_leader("Group2DMap7", 0x2D, 7, false),
        poisoned_leader("Group2DMap6", 0x2D, 6, true),
        poisoned_leader("Group30Map0", 0x30, 0, false),
        poisoned_leader("Group30Map6", 0x30, 6, false),
        poisoned_leader("Group30Map1", 0x30, 1, true),
        poisoned_leader("Group30Map7", 0x30, 7, true),
        poisoned_leader("Group34", 0x34, 0, true),
        poisoned_leader("Group35", 0x35, 0, false),
        poisoned_leader("Group2F", 0x2F, 0, true),
    };
    PoisonCase c;
    // Six is even but no multiple of four, which tells the poison's rhythm apart from a rule of
    // every second step.
    c = poisoned_leader("OnlyEveryFourthStep", 0, 0, false), c.steps = 6, v.push_back(c);
    c = poisoned_leader("EighthStep", 0, 0, true), c.steps = 8, v.push_back(c);
    // 0x0200 has a low byte of zero and is still a multiple of four, so the poison must act.
    c = poisoned_leader("StepFiveHundredAndTwelve", 0, 0, true), c.steps = 0x0200, v.push_back(c);
    c = poisoned_leader("Riding", 0, 0, false), c.extra = 0x01, v.push_back(c);
    c = poisoned_leader("ScriptActive", 0, 0, false), c.script = 1, v.push_back(c);
    c = poisoned_leader("MapChangeBit7", 0, 0, false), c.field_status = 0x80, v.push_back(c);
    c = poisoned_leader("MessageBit0", 0, 0, false), c.field_status = 0x01, v.push_back(c);
    c = poisoned_leader("ZoneChangeBit2", 0, 0, false), c.field_status = 0x04, v.push_back(c);
    c = poisoned_leader("Bit5", 0, 0, false), c.field_status = 0x20, v.push_back(c);
    c = poisoned_leader("BattlePendingBit6", 0, 0, false), c.field_status = 0x40, v.push_back(c);
    c = poisoned_leader("MenuBit1DoesNotStop", 0, 0, true), c.field_status = 0x02, v.push_back(c);
    c = poisoned_leader("FacilityBit4DoesNotStop", 0, 0, true), c.field_status = 0x10, v.push_back(c);
    c = poisoned_leader("SecondGame", 0, 0, true), c.game = 1, v.push_back(c);

    c = PoisonCase{.name = "LastHitPointGoes"}, c.members[0] = SICK_ONE, c.hp_after = {0, 20, 20}, c.flash = true;
    v.push_back(c);
    // Zero must not wrap to 255. The member is poisoned but lacks the fallen bit, so the sound and
    // flash still come although no point is lost.
    c = PoisonCase{.name = "NoHitPointLeftStaysZero"}, c.members[0] = Member{.status = POISONED, .hp = 0};
    c.hp_after = {0, 20, 20}, c.flash = true, v.push_back(c);
    c = PoisonCase{.name = "FallenPoisonedUntouched"}, c.members[1] = Member{.status = POISONED | FALLEN};
    v.push_back(c);
    c = PoisonCase{.name = "EveryPoisonedMember"}, c.members = {SICK, SICK, SICK}, c.hp_after = {19, 19, 19};
    c.flash = true, v.push_back(c);
    c = PoisonCase{.name = "ThirdMemberOutsideAPartyOfTwo"}, c.count = 2, c.members = {Member{}, SICK, SICK};
    c.hp_after = {20, 19, 20}, c.flash = true, v.push_back(c);
    // With a party of one and the order {2, 0, 1}, record 2 is the whole party: it alone drops to
    // 19, though all three records are poisoned.
    c = PoisonCase{.name = "ByPartyOrder"}, c.count = 1, c.order = {2, 0, 1}, c.members = {SICK, SICK, SICK};
    c.hp_after = {20, 20, 19}, c.flash = true, v.push_back(c);
    // 0x3F sets the six bits below the poison bit, so a test for any nonzero status would fail
    // here.
    c = PoisonCase{.name = "OtherStatusBitsDoNotPoison"}, c.members[0] = Member{.status = 0x3F};
    v.push_back(c);

    c = PoisonCase{.name = "ItemEHealsEveryStep", .steps = 3}, c.members[0].item = 0x0E, c.hp_after[0] = 21;
    v.push_back(c);
    c = PoisonCase{.name = "ItemEAtFullHitPoints", .steps = 3}, c.members[0] = Member{.hp = 30, .item = 0x0E};
    c.hp_after[0] = 30, v.push_back(c);
    c = PoisonCase{.name = "ItemDHealsOnEvenSteps", .steps = 2}, c.members[0].item = 0x0D, c.hp_after[0] = 21;
    v.push_back(c);
    c = PoisonCase{.name = "ItemDNotOnOddSteps", .steps = 3}, c.members[0].item = 0x0D, v.push_back(c);
    c = PoisonCase{.name = "OtherItemNoHealing", .steps = 2}, c.members[0].item = 0x0C, v.push_back(c);
    c = PoisonCase{.name = "SecondGameNoHealing", .game = 1, .steps = 2}, c.members[0].item = 0x0E;
    v.push_back(c);
    c = PoisonCase{.name = "OnlyTheLeaderHeals", .steps = 2}, c.members[1].item = 0x0E, v.push_back(c);
    c = PoisonCase{.name = "LeaderByPartyOrder", .steps = 2}, c.order = {1, 0, 2}, c.members[1].item = 0x0E;
    c.hp_after[1] = 21, v.push_back(c);
    c = PoisonCase{.name = "FallenLeaderNotHealed", .steps = 2};
    c.members[0] = Member{.status = FALLEN, .hp = 0, .item = 0x0E}, c.hp_after[0] = 0, v.push_back(c);
    // Riding holds back the poison but not the healing: on step 4 the leader goes from 20 to 21,
    // and the two other poisoned members stay at 20 without a flash.
    c = PoisonCase{.name = "HealingWhileRiding", .steps = 4, .extra = 0x01}, c.members = {SICK, SICK, SICK};
    c.members[0].item = 0x0E, c.hp_after = {21, 20, 20}, v.push_back(c);
    // The gain and the loss cancel out, 20 + 1 - 1 = 20, so only the expected flash shows that the
    // poison acted.
    c = PoisonCase{.name = "HealThenPoisonOnTheFourthStep", .steps = 4}, c.members[0] = SICK;
    c.members[0].item = 0x0E, c.hp_after[0] = 20, c.flash = true, v.push_back(c);
    c = PoisonCase{.name = "NoHealingUnderAScript", .steps = 2, .script = 1}, c.members[0].item = 0x0E;
    v.push_back(c);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Cases, StepPoison, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<PoisonCase>& info) { return std::string(info.param.name); });

}  // namespace
