// Damaging floors under the walking party (01:5EA8 with 01:5D9E, 01:5ED9 and
// 01:5FAF) on both paths, on the test map of group 2 (block b at cell
// (b AND 15, b >> 4)): the kinds and their damage, the equipment that
// protects, map group $2F, the steps on a map, the followers' trail records,
// the walking order with the fallen last, and what stops the damage.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::player;

// Each FloorCase is written into guest RAM as a field state, the routine at 01:5EA8 runs once on
// both paths, and the hit points, sound request, flash, palette, map group and walking order are
// then compared with the case. The expected walking order is not stored in a case: walk_order_of
// derives it from party order and status. trail_record finds the record where a follower's
// position must be planted before the call. cases() starts with floors under the leader alone and
// goes on to followers, map changes and the states that stop the damage.
constexpr uint16_t STEP_NUMBER = 0xCC3D, WALK_ORDER = 0xCB1B, WARP_BUSY = 0xCC40, FIELD_EFFECT_1 = 0xC91E;
constexpr uint16_t RECORD_SIZE = 42;
constexpr uint8_t HP = 0x0C, STATUS = 0x20, SECOND_EQUIPMENT = 0x22;
// Block numbers of the test map. In TEST_GROUP an unprotected member loses 0 on FLOOR, 1 on MILD,
// 7 on HARSH and 15 on SEVERE; groups $2F and $34 judge the same numbers differently.
constexpr uint8_t FLOOR = 0xD0, MILD = 0xC0, HARSH = 0xC1, SEVERE = 0xC2;

struct Member {
    uint8_t status = 0, hp = 20, item = 0;
};

// The defaults hurt nobody: plain floor under every slot and a step number high enough for all
// three slots to count, so a case states just what differs. blocks is indexed by walking slot, but
// members and hp_after by member number. The designated initialisers in cases() must follow the
// order of these fields, so moving a field breaks the build.
struct FloorCase {
    const char* name;
    uint8_t prev_group = TEST_GROUP, group = TEST_GROUP, count = 3;
    std::array<uint8_t, 3> blocks{FLOOR, FLOOR, FLOOR};  // under walking slots 0-2
    std::array<Member, 3> members{};
    std::array<uint8_t, 3> order{0, 1, 2};
    uint16_t step_number = 3;
    uint8_t trail_index = 20;
    uint8_t field_effect = 0, world_state = 0, field_status = 0, warp_busy = 0;
    std::array<uint8_t, 3> hp_after{20, 20, 20};
    bool flash = false;
};

uint16_t record(uint8_t member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

// The first pass takes the living in party order, the second the fallen with bit 7 set. Party
// order 0, 1, 2 with member 0 fallen gives 01 02 80. A member number above 2 takes its status from
// the third record.
std::vector<uint8_t> walk_order_of(const FloorCase& c) {
    std::vector<uint8_t> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (uint8_t p = 0; p < c.count; ++p) {
            const uint8_t member = c.order[p];
            const bool fallen = (c.members[member < 3 ? member : 2].status & 0x80) != 0;
            if (fallen == (pass == 1)) order.push_back(uint8_t(member | (fallen ? 0x80 : 0)));
        }
    }
    return order;
}

// Slot n stands 16 records behind the trail index in a ring. Index 20 puts slot 1 at record 4;
// index 5 puts slot 2 at 5 - 32 = -27, which wraps to record 6. One wrap is enough because slots
// stop at 2.
int trail_record(uint8_t trail_index, int slot) {
    const int n = trail_index - 16 * slot;
    return n < 0 ? n + TRAIL_RECORDS : n;
}

class FloorDamage : public testing::TestWithParam<FloorCase> {};

TEST_P(FloorDamage, WalkingPartyOnItsBlocks) {
    const FloorCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5EA8, [&](GuestMachine& m) {
        fill_ram(m);
        set_up_map(m, 0, TEST_GROUP, 0);
        // Written after set_up_map, so the case's groups stand over whatever that helper stored;
        // the two differ only in the map change cases.
        m.write8(PREV_MAP_GROUP, c.prev_group), m.write8(MAP_GROUP, c.group);
        m.write8(FIELD_EFFECT_1, c.field_effect), m.write8(WORLD_STATE_FLAG, c.world_state);
        m.write8(FIELD_STATUS, c.field_status), m.write8(WARP_BUSY, c.warp_busy);
        put16(m, STEP_NUMBER, c.step_number);
        m.write8(PARTY_COUNT, c.count);
        m.write(PARTY_ORDER, c.order);
        for (uint8_t i = 0; i < 3; ++i) {
            m.write8(uint16_t(record(i) + HP), c.members[i].hp), m.write8(uint16_t(record(i) + 0x0D), 40);
            m.write8(uint16_t(record(i) + STATUS), c.members[i].status);
            m.write8(uint16_t(record(i) + SECOND_EQUIPMENT), c.members[i].item);
        }
        // Every trail record first points at plain floor. Only the two records planted below lead
        // to the case's blocks, so a routine that picks a wrong record finds no damage and the
        // case fails.
        const auto [fx, fy] = test_map_centre_of(FLOOR);
        for (int e = 0; e < TRAIL_RECORDS; ++e) {
            const uint16_t at = uint16_t(TRAIL + 5 * e);
            put16(m, at, fx), put16(m, uint16_t(at + 2), fy), m.write8(uint16_t(at + 4), 0);
        }
        m.write8(TRAIL_INDEX, c.trail_index);
        for (int slot = 1; slot < 3; ++slot) {
            const auto [x, y] = test_map_centre_of(c.blocks[slot]);
            const uint16_t at = uint16_t(TRAIL + 5 * trail_record(c.trail_index, slot));
            put16(m, at, x), put16(m, uint16_t(at + 2), y);
        }
        // Slot 0 takes its floor from the player's own position, not from the trail.
        const auto [px, py] = test_map_centre_of(c.blocks[0]);
        set_player(m, px, py);
        // Start values that differ from what a hit leaves, so an untouched byte can be told from a
        // written one. A hit inverts the palette: 0xD2 becomes 0x2D.
        m.write8(FLASH_TIMER, 0), m.write8(DMG_PALETTES, 0xD2), m.write8(SFX_REQUEST, 0xFF);
        m.fill(WALK_ORDER, 3, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    for (uint8_t i = 0; i < 3; ++i) EXPECT_EQ(m.read8(uint16_t(record(i) + HP)), c.hp_after[i]) << "member " << int(i);
    EXPECT_EQ(m.read8(SFX_REQUEST), c.flash ? 0x32 : 0xFF);
    EXPECT_EQ(m.read8(FLASH_TIMER), c.flash ? 5 : 0);
    EXPECT_EQ(m.read8(DMG_PALETTES), c.flash ? 0x2D : 0xD2);
    EXPECT_EQ(m.read8(MAP_GROUP), c.group) << "the current group put back";
    // With any of these set the routine must stop before it writes the walking order, so all three
    // bytes keep 0x5A. Of field_status only bit 0 counts. Step number 0 is no gate: nobody is
    // hurt, yet the order is written. A party of two leaves the third byte at 0x5A.
    const bool gated = c.field_effect || c.world_state || (c.field_status & 1) || c.warp_busy;
    std::vector<uint8_t> order = gated ? std::vector<uint8_t>{} : walk_order_of(c);
    order.resize(3, 0x5A);
    EXPECT_EQ(m.read(WALK_ORDER, 3), order);
}

// The flash is derived from the default 20 hit points, so a caller that lowers the leader's hit
// points afterwards must pass an hp_after other than 20 if a flash is due.
FloorCase leader_on(const char* name, uint8_t block, uint8_t item, uint8_t hp_after, uint8_t group = TEST_GROUP) {
    FloorCase c{.name = name, .prev_group = group, .group = group};
    c.blocks[0] = block;
    c.members[0].item = item;
    c.hp_after[0] = hp_after;
    c.flash = hp_after != 20;
    return c;
}

std::vector<FloorCase> cases() {
    std::vector<FloorCase> v = {
        leader_on("MildFloor", MILD, 0, 19),
        leader_on("MildFloorLastBlock", 0xCF, 0, 19),
        leader_on("MildFloorFirstBlock", 0xB0, 0, 19),
        leader_on("HarshFloor", HARSH, 0, 13),
        leader_on("SevereFloor", SEVERE, 0, 5),
        leader_on("PlainFloor", FLOOR, 0, 20),
        leader_on("Wall", 0x80, 0, 20),
        leader_on("OpenBlock04WithBit2", 0x04, 0, 20),
        leader_on("Item0EOnSevere", SEVERE, 0x0E, 20),
        leader_on("Item3DOnHarsh", HARSH, 0x3D, 20),
        leader_on("Item3DOnMild", MILD, 0x3D, 20),
        leader_on("Item3COnMild", 0xB0, 0x3C, 20),
        leader_on("Item3COnHarsh", HARSH, 0x3C, 13),
        leader_on("Item3COnSevere", SEVERE, 0x3C, 5),
        leader_on("OtherItemOnMild", MILD, 0x3B, 19),
        leader_on("OtherItemOnSevere", SEVERE, 0x0D, 5),
        leader_on("Group2FSevereIsMild", SEVERE, 0, 19, 0x2F),
        leader_on("Group2FHarshIsMild", HARSH, 0x01, 19, 0x2F),
        leader_on("Group2FItem3C", SEVERE, 0x3C, 20, 0x2F),
        leader_on("Group2FItem0E", HARSH, 0x0E, 20, 0x2F),
        leader_on("Group2FItem3D", MILD, 0x3D, 20, 0x2F),
        leader_on("WorldTableBlock30", 0x30, 0, 19, 0x34),
        leader_on("WorldTableBlockC2IsMild", SEVERE, 0, 19, 0x34),
        leader_on("WorldTableBlockC1Plain", HARSH, 0, 20, 0x34),
        leader_on("WorldTableItem3COnBlock74", 0x74, 0x3C, 20, 0x34),
    };
    FloorCase c;
    // Damage stops at zero: 10 - 15 would wrap in a byte, while 7 - 7 in the next case lands on
    // zero exactly.
    c = leader_on("TenHitPointsOnSevere", SEVERE, 0, 0), c.members[0].hp = 10, v.push_back(c);
    c = leader_on("SevenOnHarshLeavesZero", HARSH, 0, 0), c.members[0].hp = 7, v.push_back(c);

    const std::array<uint8_t, 3> all{MILD, HARSH, SEVERE};
    // A follower counts only once the party has taken enough steps on the map: slot n needs a step
    // number above n, so step 1 reaches slot 0 alone and step 2 slots 0 and 1.
    c = FloorCase{.name = "FirstStepOnlyTheLeader", .blocks = all, .step_number = 1}, c.hp_after = {19, 20, 20};
    c.flash = true, v.push_back(c);
    c = FloorCase{.name = "SecondStepTwoSlots", .blocks = all, .step_number = 2}, c.hp_after = {19, 13, 20};
    c.flash = true, v.push_back(c);
    c = FloorCase{.name = "ThirdStepAllThree", .blocks = all, .step_number = 3}, c.hp_after = {19, 13, 5};
    c.flash = true, v.push_back(c);
    // The low byte is 0 here, so a routine that looked at it alone would hurt nobody.
    c = FloorCase{.name = "StepHighByte", .blocks = all, .step_number = 0x0100}, c.hp_after = {19, 13, 5};
    c.flash = true, v.push_back(c);
    c = FloorCase{.name = "StepZeroNobody", .blocks = all, .step_number = 0}, v.push_back(c);
    c = FloorCase{.name = "PartyOfTwo", .count = 2, .blocks = all}, c.hp_after = {19, 13, 20}, c.flash = true;
    v.push_back(c);
    c = FloorCase{.name = "Slot2FromRecord6", .blocks = {FLOOR, FLOOR, SEVERE}, .trail_index = 5};
    c.hp_after = {20, 20, 5}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "Slot1FromRecord16Back", .blocks = {FLOOR, HARSH, FLOOR}, .trail_index = 3};
    c.hp_after = {20, 13, 20}, c.flash = true, v.push_back(c);
    // The wrap's boundary: 16 - 16 is record 0 and must not wrap.
    c = FloorCase{.name = "Slot1AtTrailIndex16", .blocks = {FLOOR, HARSH, FLOOR}, .trail_index = 16};
    c.hp_after = {20, 13, 20}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "FollowersProtectedByTheirOwnItems", .blocks = all};
    c.members[1].item = 0x0E, c.members[2].item = 0x3D, c.hp_after = {19, 20, 20}, c.flash = true, v.push_back(c);
    // Member 2 leads on MILD (19), member 0 follows on HARSH (13) and member 1 comes last on
    // SEVERE (5).
    c = FloorCase{.name = "SlotsByPartyOrder", .blocks = all, .order = {2, 0, 1}}, c.hp_after = {13, 5, 19};
    c.flash = true, v.push_back(c);
    // Members 1 and 2 move up to slots 0 and 1, so they take 1 and 7, and the SEVERE block falls
    // to the fallen member, who loses nothing.
    c = FloorCase{.name = "FallenMemberWalksLast", .blocks = {MILD, HARSH, SEVERE}};
    c.members[0] = Member{.status = 0x80, .hp = 0}, c.hp_after = {0, 19, 13}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "FallenMemberNeverHurt", .blocks = {FLOOR, FLOOR, SEVERE}};
    c.members[1] = Member{.status = 0x80, .hp = 0}, c.hp_after = {20, 0, 20}, v.push_back(c);
    c = FloorCase{.name = "PoisonedStillHurt", .blocks = {HARSH, FLOOR, FLOOR}};
    c.members[0].status = 0x40, c.hp_after = {13, 20, 20}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "EveryAilmentButFallenStillHurt", .blocks = {HARSH, FLOOR, FLOOR}};
    c.members[0].status = 0x7F, c.hp_after = {13, 20, 20}, c.flash = true, v.push_back(c);
    // When the two groups differ, the previous one decides the floor. The two group $2F cases
    // below show it from both sides: item $3C protects on SEVERE when leaving $2F, where that
    // block is mild, but not when entering it.
    c = FloorCase{.name = "MapChangeReadsTheMapOnScreen", .prev_group = TEST_GROUP, .group = 0x05};
    c.blocks[0] = HARSH, c.hp_after = {13, 20, 20}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "MapChangeToTheWorld", .prev_group = TEST_GROUP, .group = 0x00};
    c.blocks[0] = SEVERE, c.hp_after = {5, 20, 20}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "LeavingGroup2FItem3CProtected", .prev_group = 0x2F, .group = 0x05};
    c.blocks[0] = SEVERE, c.members[0].item = 0x3C, v.push_back(c);
    c = FloorCase{.name = "EnteringGroup2FItem3CHurt", .prev_group = TEST_GROUP, .group = 0x2F};
    c.blocks[0] = SEVERE, c.members[0].item = 0x3C, c.hp_after = {5, 20, 20}, c.flash = true, v.push_back(c);
    c = FloorCase{.name = "WarpBusy", .blocks = all, .warp_busy = 1}, v.push_back(c);
    c = FloorCase{.name = "FloorGuard", .blocks = all, .field_effect = 3}, v.push_back(c);
    c = FloorCase{.name = "WorldState", .blocks = all, .world_state = 1}, v.push_back(c);
    c = FloorCase{.name = "MessageOpen", .blocks = all, .field_status = 0x01}, v.push_back(c);
    c = FloorCase{.name = "BattlePendingStillHurts", .blocks = all, .field_status = 0x40};
    c.hp_after = {19, 13, 5}, c.flash = true, v.push_back(c);
    return v;
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FloorDamage, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<FloorCase>& info) { return std::string(info.param.name); });

}  // namespace
