// The items' field effects (bank $03) on both paths, each entered through the
// item command's dispatcher: the message it leaves, whether the item is used
// up, and the cells it changes (points, status, the wards, the script and
// sequence cells, the close flag, the worn items, the raised values).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu_windows.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// The tests here enter at this one address in BANK, so the item byte alone decides which handler
// runs. A handler's own address appears nowhere, and a case also covers the step that picks the
// handler.
constexpr uint16_t DISPATCH = 0x4E3A;
// MENU_ARG is where a handler leaves its message number. MENU_STATE and MENU_STEP are two apart
// with the menu's substate between them, which lets the $5F test read the three as one run of
// bytes.
constexpr uint16_t MENU_STATE = 0xC903, MENU_STEP = 0xC905, MENU_ARG = 0xC906, CURSOR_BLINK = 0xC90A;
constexpr uint16_t CLOSE_FLAG = 0xCB4C, FIELD_EFFECT_3 = 0xC920, PENDING_SCRIPT = 0xCB9C;
constexpr uint16_t SEQ_ACTIVE = 0xCBA2, SEQ_STATE = 0xC8FB, WORLD_STATE = 0xD276, WALK_MODE = 0xD289;
constexpr uint16_t MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, EVENT_FLAGS = 0xD236;
// WARD_STEPS and AMOUNT_ARG are two-byte cells whose second byte the cases check on its own.
// Setting the ward writes $7F to WARD_STEPS + 1 and leaves the first byte alone, and raising a
// value by 4 leaves 4 and then $F0 at AMOUNT_ARG.
constexpr uint16_t WARD = 0xC9D9, WARD_STEPS = 0xD29C, AMOUNT_ARG = 0xC23B;
// Offsets into a member's record. The first four are consecutive, so one four-byte write at HP
// sets both points and both maximums.
constexpr int HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E, MAX_MP = 0x0F, AGILITY = 0x12, BASE_ATTACK = 0x13,
              BASE_DEFENCE = 0x14;
constexpr uint8_t OTHER_ITEM = 0x05;  // the user's second item: shows the list written back

// The sum is an int, so it is narrowed back to a 16-bit guest address. That also lets it stand
// inside the braces of a Cells entry, where an int that is not constant would be refused.
uint16_t at(int member, int offset) { return uint16_t(record(member) + offset); }

// Three members of game `game`; member `user` holds `item` (bit 7: worn) and
// OTHER_ITEM, the item chosen from list slot 0 for member `target`.
void holding(GuestMachine& m, uint8_t item, int user = 0, int target = 0, uint8_t game = 0) {
    // The party comes first so that the points, items and menu cells written below stand over
    // whatever it put there.
    prepare_party(m, game, 3);
    // The cases count on these numbers: 100 of 200 hit points and 10 of 50 magic points for each
    // member. A tonic that draws 0 gives 100 + 20 = 120, and a letter that draws 2 gives 10 + 20 +
    // 2 = 32. Changing them here changes the expected values of every case that does not write its
    // own.
    for (int member = 0; member < 3; ++member) m.write(at(member, HP), Bytes{100, 200, 10, 50});
    // The same two bytes go into the member's record and into the work list. The two must agree,
    // because the item is chosen from the work list while the tests read the result from the
    // record.
    m.write(at(user, RECORD_ITEMS), Bytes{item, OTHER_ITEM});
    m.write(WORK_LIST, Bytes{item, OTHER_ITEM});
    // The chosen item keeps its bit 7, so a worn $14 arrives as $94 and the handler can tell that
    // it is worn.
    m.write8(CURSOR_BLINK, 0), m.write8(CHOSEN_ITEM, item);
    // The substate cell carries the member who uses the item and the step cell the member it is
    // used on. Swapping them would still pass wherever user and target are the same, so many cases
    // use two different members.
    m.write8(MENU_SUBSTATE, uint8_t(user)), m.write8(MENU_STEP, uint8_t(target));
}

using Cells = std::vector<std::pair<uint16_t, uint8_t>>;

// The cases fill this by position, so a new field belongs at the end with a default. A case that
// needs the second game has to state the close flag before it, as in the trailing 0, 1 of
// OverflowInTheSecondGame.
struct UseCase {
    const char* name;
    uint8_t item;
    int user, target;
    Cells before;  // written after the party is set up
    uint8_t message;
    // True when the slot is emptied, not merely when one item is spent. A herb at count three
    // loses one from its count but keeps its slot, so its case says false.
    bool used_up;
    Cells after;  // cells that must hold these values afterwards
    // The exact byte expected in the close flag, which is more than on or off: the cases expect 0,
    // 1, 2 and values such as $81.
    uint8_t close = 0;
    uint8_t game = 0;
};

// The user's two slots after the call: the item gone (used up) or kept.
Bytes slots_after(const UseCase& c) {
    // When an item goes, the one behind it moves up and a 0 fills the freed slot. That is why
    // holding gives the user a second item: a slot that was merely blanked would leave 0 in front
    // and fail.
    return c.used_up ? Bytes{OTHER_ITEM, 0} : Bytes{c.item, OTHER_ITEM};
}

// Runs one case on both paths and checks message, close flag, slots, cells and random state. With
// no draws given, the handler is expected to leave the generator alone.
void check_use(const UseCase& c, std::vector<RandomDraw> draws = {}) {
    // With draws to give, the seed is searched for so that the generator yields them in order.
    // Without draws the outcome does not depend on the seed, so a fixed one will do.
    const RngSeed seed = draws.empty() ? RngSeed{{1, 2, 3, 4}, 0} : rng_seed_for(draws);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
        holding(m, c.item, c.user, c.target, c.game);
        // Written after holding, so a case can replace the standard points, for example hit points
        // of 0 for a fallen member.
        for (const auto& [cell, value] : c.before) m.write8(cell, value);
        set_rng_state(m, seed);
    });
    // Once the two paths agree, reading one machine is enough, so the checks below look at the
    // translated one only.
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(CLOSE_FLAG), c.close);
    EXPECT_EQ(m.read(at(c.user, RECORD_ITEMS), 2), slots_after(c)) << "used up: " << c.used_up;
    // The casts to int make a failure print numbers, since a uint8_t would be printed as a
    // character.
    for (const auto& [cell, value] : c.after)
        EXPECT_EQ(int(m.read8(cell)), int(value)) << std::hex << "cell $" << cell;
    // Advancing the seed by the number of listed draws must give the state the handler left. One
    // draw too many or too few fails here even when the cells come out right.
    EXPECT_EQ(rng_state_of(m), rng_after(seed, int(draws.size()))) << "random draws";
}

// The names become part of the test names, so they must be unique within one instantiation and
// hold letters, digits and underscores only.
std::string case_name(const testing::TestParamInfo<UseCase>& i) { return i.param.name; }

// Shared by the three groups of cases that list no draws. A handler here that touched the
// generator would fail on its state.
class NoRandom : public testing::TestWithParam<UseCase> {};
TEST_P(NoRandom, MessageItemAndCells) { check_use(GetParam()); }

// These cases keep the item, leave the close flag at 0 and list no cells, so the message is what
// tells them apart. Items $01 and $46 give the same message $0E, and $46 is held by member 1 to
// show that the user's own slots are the ones kept.
INSTANTIATE_TEST_SUITE_P(
    MessagesOnly, NoRandom,
    testing::Values(UseCase{"WeaponWithNoFieldUse", 0x01, 0, 0, {}, 0x0E, false, {}},
                    UseCase{"LastItemOfTheDefaultRange", 0x46, 1, 0, {}, 0x0E, false, {}},
                    UseCase{"Item06", 0x06, 0, 0, {}, 0x0D, false, {}},
                    UseCase{"Item18", 0x18, 0, 0, {}, 0x38, false, {}},
                    UseCase{"Item19", 0x19, 0, 0, {}, 0x38, false, {}},
                    UseCase{"Item1A", 0x1A, 0, 0, {}, 0x1E, false, {}},
                    UseCase{"Item1C", 0x1C, 0, 0, {}, 0x21, false, {}},
                    UseCase{"Item1D", 0x1D, 0, 0, {}, 0x22, false, {}},
                    UseCase{"Item1F", 0x1F, 0, 0, {}, 0x27, false, {}},
                    UseCase{"Item4C", 0x4C, 0, 0, {}, 0x18, false, {}},
                    UseCase{"Item4E", 0x4E, 0, 0, {}, 0x2A, false, {}},
                    UseCase{"Item58", 0x58, 0, 0, {}, 0x32, false, {}},
                    UseCase{"Item5B", 0x5B, 0, 0, {}, 0x34, false, {}},
                    UseCase{"Item5C", 0x5C, 0, 0, {}, 0x34, false, {}},
                    UseCase{"Item5D", 0x5D, 0, 0, {}, 0x35, false, {}}),
    case_name);

// Bit 7 of the pending script cell means that a script waits. Items $54, $55, $56 and $16 then
// join in bits 0, 1, 2 and 3, and the result also goes to the close flag: $83 with the dewdrop's
// $08 gives $8B in both. Without bit 7 the cell stays as it was, here $03, and the message is $15.
// The dewdrop is a counted item, and its count in the low half of ITEM_STACKS stays at 2.
INSTANTIATE_TEST_SUITE_P(
    ScriptsAndMaps, NoRandom,
    testing::Values(
        UseCase{"GemWhereAScriptWaits", 0x54, 1, 0, {{PENDING_SCRIPT, 0x80}}, 0x55, false, {{PENDING_SCRIPT, 0x81}}, 0x81},
        UseCase{"PearlWhereAScriptWaits", 0x55, 0, 0, {{PENDING_SCRIPT, 0x80}}, 0x55, false, {{PENDING_SCRIPT, 0x82}}, 0x82},
        UseCase{"ShellWhereAScriptWaits", 0x56, 0, 0, {{PENDING_SCRIPT, 0x80}}, 0x55, false, {{PENDING_SCRIPT, 0x84}}, 0x84},
        UseCase{"DewdropWhereAScriptWaits", 0x16, 0, 0, {{PENDING_SCRIPT, 0x80}, {ITEM_STACKS, 0x02}}, 0x55, false,
                {{PENDING_SCRIPT, 0x88}, {ITEM_STACKS, 0x02}}, 0x88},
        UseCase{"DewdropJoinsEarlierBits", 0x16, 0, 0, {{PENDING_SCRIPT, 0x83}, {ITEM_STACKS, 0x02}}, 0x55, false,
                {{PENDING_SCRIPT, 0x8B}, {ITEM_STACKS, 0x02}}, 0x8B},
        UseCase{"GemWhereNoScriptWaits", 0x54, 0, 0, {{PENDING_SCRIPT, 0x03}}, 0x15, false, {{PENDING_SCRIPT, 0x03}}},
        UseCase{"DewdropWhereNoScriptWaits", 0x16, 0, 0, {{ITEM_STACKS, 0x02}}, 0x15, false,
                {{PENDING_SCRIPT, 0x00}, {ITEM_STACKS, 0x02}}},
        UseCase{"HornOnTheWorldMap", 0x60, 0, 0, {{MAP_GROUP, 0x00}}, 0x4D, false, {}, 1},
        UseCase{"HornOffTheWorldMap", 0x60, 0, 0, {{MAP_GROUP, 0x34}}, 0x4E, false, {}},
        UseCase{"ChalkAtASpecialPlace", 0x59, 0, 0, {{MAP_GROUP, 0x20}, {MAP_NUMBER, 0}}, 0x56, false, {}},
        UseCase{"ChalkAtAPlaceAlreadyFound", 0x59, 0, 0, {{MAP_GROUP, 0x20}, {MAP_NUMBER, 0}, {EVENT_FLAGS + 5, 0xFF}},
                0x33, false, {}},
        UseCase{"ChalkElsewhere", 0x59, 0, 0, {{MAP_GROUP, 0x20}, {MAP_NUMBER, 1}}, 0x33, false, {}},
        UseCase{"PebbleReadsThePosition", 0x1E, 0, 0, {{MAP_GROUP, 0x05}}, 0x25, false, {}},
        UseCase{"RopeSetsTheItemWard", 0x17, 0, 0, {{WARD_STEPS, 0x06}, {WARD_STEPS + 1, 0x02}}, 0x16, true,
                {{WARD, 0x7F}, {WARD_STEPS, 0x06}, {WARD_STEPS + 1, 0x7F}}},
        UseCase{"SmokeSetsTheItemWardOnAnyMap", 0x49, 2, 0, {{MAP_GROUP, 0x10}, {WARD, 0x01}}, 0x16, true,
                {{WARD, 0x7F}, {WARD_STEPS, 0x00}, {WARD_STEPS + 1, 0x7F}}}),
    case_name);

// Item $5F: the question names members 0, 1 and 2 whoever used it; the field
// sequence starts unless the world is changed.
TEST(GoOnItem, StartsTheFieldSequence) {
    // Both worlds run from the same start, so the sequence cells differ in the end only because of
    // the world state.
    for (const bool changed_world : {false, true}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
            // Member 2 uses the item so that the 0 expected in the substate afterwards cannot be
            // the value written here.
            holding(m, 0x5F, 2, 1);
            // Eight different non-zero bytes, so that both clearing them and leaving them alone
            // can be seen. They fill $C8FB to $C902; a ninth byte would fall on MENU_STATE at
            // $C903.
            m.write(SEQ_STATE, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
            m.write8(SEQ_ACTIVE, 1), m.write8(WORLD_STATE, changed_world ? 0x01 : 0x00);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        SCOPED_TRACE(changed_world ? "world changed" : "world as it was");
        EXPECT_EQ(m.read8(MENU_ARG), 0x3E);
        // The extra parentheses are needed because the preprocessor splits macro arguments at
        // commas inside braces.
        EXPECT_EQ(m.read(MENU_STATE, 3), (Bytes{2, 0, 1})) << "menu_state, menu_substate, menu_step";
        // The cell starts at 1: a started sequence moves it to 2, and a changed world leaves the
        // 1.
        EXPECT_EQ(m.read8(SEQ_ACTIVE), changed_world ? 1 : 2);
        // Bytes(8, 0) with round brackets is eight zeros, while braces would make the two bytes 8
        // and 0.
        EXPECT_EQ(m.read(SEQ_STATE, 8), changed_world ? (Bytes{1, 2, 3, 4, 5, 6, 7, 8}) : Bytes(8, 0));
        EXPECT_EQ(m.read8(CLOSE_FLAG), 0);
        EXPECT_EQ(m.read(at(2, RECORD_ITEMS), 2), (Bytes{0x5F, OTHER_ITEM})) << "never used up";
    }
}

// Rows whose handler draws random numbers: the draws the generator is set
// to give (the test checks that exactly these are drawn).
struct DrawnCase {
    // Holds the plain case and, beside it, the draws its handler makes, in the order it makes
    // them. An empty list states that the handler must not draw at all.
    UseCase use;
    std::vector<RandomDraw> draws;
};
// Uses the same check as the cases without draws, with the draws handed on, so both kinds of case
// are held to the same rules.
class WithDraws : public testing::TestWithParam<DrawnCase> {};
TEST_P(WithDraws, MessageItemAndCells) { check_use(GetParam().use, GetParam().draws); }
std::string drawn_name(const testing::TestParamInfo<DrawnCase>& i) { return i.param.use.name; }

// Item $4D: 20 + (0..7) magic points, then a byte below $19 breaks it.
std::vector<RandomDraw> magic(uint8_t spread, uint8_t byte) {
    // Equal lower and upper bounds pin each draw to one value. The order matters, as the amount is
    // drawn before the byte that decides on breaking: magic(2, 0x19) gives 22 points and a byte
    // just too high to break the item.
    return {random_up_to(7, spread, spread), random_byte(byte, byte)};
}
// Items $61-$64: the low bound + (0..2).
std::vector<RandomDraw> raise_by(uint8_t spread) { return {random_up_to(2, spread, spread)}; }

// The points go to the user; the target is member 0 throughout. Member 0 as user, or a user at or
// above the maximum, gets message $10 with no draw made. Otherwise the sum is held at the maximum:
// 40 + 22 = 62 becomes 50, while 22 + 27 = 49 stands. A sum past 255 must count as too high as
// well: 250 + 20 = 270 would wrap to 14 in eight bits, and 255 is expected.
INSTANTIATE_TEST_SUITE_P(
    Letter, WithDraws,
    testing::Values(
        DrawnCase{{"Member0GetsNothing", 0x4D, 0, 0, {}, 0x10, false, {{at(0, MP), 10}}}, {}},
        DrawnCase{{"FullMagicGetsNothing", 0x4D, 1, 0, {{at(1, MP), 50}}, 0x10, false, {{at(1, MP), 50}}}, {}},
        DrawnCase{{"AboveTheMaximumGetsNothing", 0x4D, 2, 0, {{at(2, MP), 60}}, 0x10, false, {{at(2, MP), 60}}}, {}},
        DrawnCase{{"BreaksAtByte18", 0x4D, 1, 0, {}, 0x1A, true, {{at(1, MP), 30}}}, magic(0, 0x18)},
        DrawnCase{{"StaysAtByte19", 0x4D, 1, 0, {}, 0x19, false, {{at(1, MP), 32}}}, magic(2, 0x19)},
        DrawnCase{{"HeldAtTheMaximum", 0x4D, 2, 0, {{at(2, MP), 40}}, 0x19, false, {{at(2, MP), 50}}}, magic(2, 0xFF)},
        DrawnCase{{"OneBelowTheMaximum", 0x4D, 2, 0, {{at(2, MP), 22}}, 0x19, false, {{at(2, MP), 49}}}, magic(7, 0x80)},
        DrawnCase{{"EightBitOverflowGivesTheMaximum", 0x4D, 1, 0, {{at(1, MP), 250}, {at(1, MAX_MP), 255}}, 0x19, false,
                   {{at(1, MP), 255}}},
                  magic(0, 0x19)},
        DrawnCase{{"OverflowInTheSecondGame", 0x4D, 1, 0, {{at(1, MP), 240}, {at(1, MAX_MP), 252}}, 0x1A, true,
                   {{at(1, MP), 252}}, 0, 1},
                  magic(5, 0x00)}),
    drawn_name);

// Items $61-$65: one byte of the target's record raised by n, held at 255,
// n put out for the message.
INSTANTIATE_TEST_SUITE_P(
    RaisingItems, WithDraws,
    testing::Values(
        DrawnCase{{"AgilityLowestBound", 0x61, 0, 2, {{at(2, AGILITY), 10}}, 0x4F, true,
                   {{at(2, AGILITY), 11}, {AMOUNT_ARG, 1}, {AMOUNT_ARG + 1, 0xF0}}},
                  raise_by(0)},
        DrawnCase{{"AgilityHighestBoundHeld", 0x61, 1, 0, {{at(0, AGILITY), 253}}, 0x4F, true,
                   {{at(0, AGILITY), 255}, {AMOUNT_ARG, 3}, {at(1, AGILITY), 0}}},
                  raise_by(2)},
        DrawnCase{{"MaximumMagicLowest", 0x62, 0, 1, {{at(1, MAX_MP), 30}}, 0x50, true,
                   {{at(1, MAX_MP), 33}, {at(1, MP), 10}, {AMOUNT_ARG, 3}}},
                  raise_by(0)},
        DrawnCase{{"MaximumMagicHighest", 0x62, 0, 1, {{at(1, MAX_MP), 30}}, 0x50, true,
                   {{at(1, MAX_MP), 35}, {AMOUNT_ARG, 5}}},
                  raise_by(2)},
        DrawnCase{{"MaximumMagicZeroStays", 0x62, 0, 2, {{at(2, MAX_MP), 0}, {AMOUNT_ARG, 0x77}}, 0x54, false,
                   {{at(2, MAX_MP), 0}, {AMOUNT_ARG, 0x77}}},
                  {}},
        DrawnCase{{"MaximumHitPointsLowest", 0x63, 0, 0, {}, 0x51, true, {{at(0, MAX_HP), 204}, {at(0, HP), 100}}},
                  raise_by(0)},
        DrawnCase{{"MaximumHitPointsHeldAt255", 0x63, 2, 1, {{at(1, MAX_HP), 250}}, 0x51, true,
                   {{at(1, MAX_HP), 255}, {AMOUNT_ARG, 6}}},
                  raise_by(2)},
        DrawnCase{{"BaseAttackMiddle", 0x64, 1, 2, {{at(2, BASE_ATTACK), 40}}, 0x52, true,
                   {{at(2, BASE_ATTACK), 42}, {AMOUNT_ARG, 2}}},
                  raise_by(1)},
        DrawnCase{{"BaseAttackLowest", 0x64, 0, 0, {{at(0, BASE_ATTACK), 40}}, 0x52, true,
                   {{at(0, BASE_ATTACK), 41}, {AMOUNT_ARG, 1}}},
                  raise_by(0)},
        DrawnCase{{"BaseAttackHighest", 0x64, 2, 1, {{at(1, BASE_ATTACK), 40}}, 0x52, true,
                   {{at(1, BASE_ATTACK), 43}, {AMOUNT_ARG, 3}}},
                  raise_by(2)},
        DrawnCase{{"BaseDefenceByFour", 0x65, 0, 1, {{at(1, BASE_DEFENCE), 100}}, 0x53, true,
                   {{at(1, BASE_DEFENCE), 104}, {AMOUNT_ARG, 4}, {AMOUNT_ARG + 1, 0xF0}}},
                  {}},
        DrawnCase{{"BaseDefenceReaching255", 0x65, 0, 1, {{at(1, BASE_DEFENCE), 251}}, 0x53, true,
                   {{at(1, BASE_DEFENCE), 255}}},
                  {}},
        DrawnCase{{"BaseDefenceHeldAt255", 0x65, 0, 1, {{at(1, BASE_DEFENCE), 252}}, 0x53, true,
                   {{at(1, BASE_DEFENCE), 255}}},
                  {}}),
    drawn_name);

// Items $12 and $47: used up first; a target who has not fallen regains
// 20 + (0..15) hit points, held at its maximum and at an 8-bit overflow.
std::vector<RandomDraw> heal(uint8_t spread) { return {random_up_to(15, spread, spread)}; }

// The high half of ITEM_STACKS counts the herbs: $32 becomes $22 and the slot stays, while $10
// becomes $00 and the slot goes. The low half belongs to another item and must not change. A
// target at its maximum still costs the item and the draw, but a fallen one costs the item without
// a draw. The limits are tried on both sides: 179 + 20 = 199 stands, 180 + 20 = 200 just reaches
// the maximum, and 240 + 35 = 275 overflows and gives the maximum of 250.
INSTANTIATE_TEST_SUITE_P(
    Healing, WithDraws,
    testing::Values(
        DrawnCase{{"TonicOnAnotherMember", 0x47, 0, 1, {}, 0x0F, true, {{at(1, HP), 120}, {at(0, HP), 100}}}, heal(0)},
        DrawnCase{{"TonicHighestDraw", 0x47, 2, 2, {}, 0x0F, true, {{at(2, HP), 135}}}, heal(15)},
        DrawnCase{{"HerbAtCountOneLosesItsSlot", 0x12, 0, 0, {{ITEM_STACKS, 0x10}}, 0x0F, true,
                   {{at(0, HP), 127}, {ITEM_STACKS, 0x00}}},
                  heal(7)},
        DrawnCase{{"HerbAtCountThreeKeepsItsSlot", 0x12, 1, 2, {{ITEM_STACKS, 0x32}}, 0x0F, false,
                   {{at(2, HP), 127}, {ITEM_STACKS, 0x22}}},
                  heal(7)},
        DrawnCase{{"At250Of255", 0x47, 0, 1, {{at(1, HP), 250}, {at(1, MAX_HP), 255}}, 0x0F, true,
                   {{at(1, HP), 255}}},
                  heal(0)},
        DrawnCase{{"AtTheMaximumStaysAndIsUsedUp", 0x47, 0, 1, {{at(1, HP), 200}}, 0x0F, true, {{at(1, HP), 200}}},
                  heal(3)},
        DrawnCase{{"OneBelowTheMaximum", 0x47, 0, 1, {{at(1, HP), 179}}, 0x0F, true, {{at(1, HP), 199}}}, heal(0)},
        DrawnCase{{"ReachingTheMaximum", 0x47, 0, 1, {{at(1, HP), 180}}, 0x0F, true, {{at(1, HP), 200}}}, heal(0)},
        DrawnCase{{"EightBitOverflowBelowTheMaximum", 0x47, 0, 1, {{at(1, HP), 240}, {at(1, MAX_HP), 250}}, 0x0F, true,
                   {{at(1, HP), 250}}},
                  heal(15)},
        DrawnCase{{"FallenTargetUsesTheItemUp", 0x47, 0, 2, {{at(2, HP), 0}}, 0x10, true, {{at(2, HP), 0}}}, {}},
        DrawnCase{{"FallenTargetTakesAHerb", 0x12, 0, 1, {{at(1, HP), 0}, {ITEM_STACKS, 0x23}}, 0x10, false,
                   {{at(1, HP), 0}, {ITEM_STACKS, 0x13}}},
                  {}}),
    drawn_name);

// The elixir clears bit $40 of the status and leaves the rest, so $41 becomes $01 and $C0 becomes
// $80; without that bit the item is kept. The balm gives a fallen member its maximum of 200 and
// clears $80 and $40, so $C1 becomes $01. With walk mode 1 it also brings member 1 back: the mode
// and the close flag become 2, whether or not that member has fallen. For member 2 in that mode,
// or for member 1 in mode 2, it is refused.
INSTANTIATE_TEST_SUITE_P(
    CuresRevivalAndMaps, NoRandom,
    testing::Values(
        UseCase{"ElixirClearsTheCondition", 0x48, 0, 1, {{at(1, RECORD_STATUS), 0x41}}, 0x17, true,
                {{at(1, RECORD_STATUS), 0x01}}},
        UseCase{"ElixirOnAFallenAilingMember", 0x48, 0, 2, {{at(2, RECORD_STATUS), 0xC0}}, 0x17, true,
                {{at(2, RECORD_STATUS), 0x80}}},
        UseCase{"ElixirWithoutTheCondition", 0x48, 0, 1, {{at(1, RECORD_STATUS), 0x81}}, 0x10, false,
                {{at(1, RECORD_STATUS), 0x81}}},
        UseCase{"BalmOnALivingMember", 0x5A, 0, 2, {{at(2, RECORD_STATUS), 0x40}}, 0x1D, false,
                {{at(2, HP), 100}, {at(2, RECORD_STATUS), 0x40}}},
        UseCase{"BalmRevivesAFallenMember", 0x5A, 0, 2, {{at(2, HP), 0}, {at(2, RECORD_STATUS), 0xC1}}, 0x1C, true,
                {{at(2, HP), 200}, {at(2, RECORD_STATUS), 0x01}}},
        UseCase{"BalmBringsBackTheWalker", 0x5A, 0, 1, {{WALK_MODE, 1}}, 0x1B, true,
                {{WALK_MODE, 2}, {at(1, HP), 100}}, 2},
        UseCase{"BalmRevivesTheFallenWalkerWithOneItem", 0x5A, 0, 1, {{WALK_MODE, 1}, {at(1, HP), 0},
                {at(1, RECORD_STATUS), 0x80}}, 0x1C, true, {{WALK_MODE, 2}, {at(1, HP), 200},
                {at(1, RECORD_STATUS), 0x00}}, 2},
        UseCase{"BalmOnMember2WhileTheWalkerIsOut", 0x5A, 0, 2, {{WALK_MODE, 1}}, 0x1D, false, {{WALK_MODE, 1}}},
        UseCase{"BalmOnMember1WalkingWithTheParty", 0x5A, 0, 1, {{WALK_MODE, 2}}, 0x1D, false, {{WALK_MODE, 2}}},
        UseCase{"RemedyWhereTheMapAllowsIt", 0x15, 0, 0, {{MAP_GROUP, 0x30}, {MAP_NUMBER, 0}}, 0x13, true,
                {{FIELD_EFFECT_3, 1}}, 1},
        UseCase{"TorchWhereTheMapAllowsIt", 0x4A, 1, 0, {{MAP_GROUP, 0x30}, {MAP_NUMBER, 0}}, 0x13, true,
                {{FIELD_EFFECT_3, 1}}, 1},
        UseCase{"RemedyWhereTheMapRefusesIt", 0x15, 0, 0, {{MAP_GROUP, 0x30}, {MAP_NUMBER, 1}}, 0x14, false,
                {{FIELD_EFFECT_3, 0}}}),
    case_name);

// Items $21, $22 and $5E put on: the list goes back with the item worn and
// the wearer gets the item's status bit (by game for $21 and $22).
struct StatusCase {
    // The last field is the whole status byte expected afterwards, including the $40 that the test
    // sets beforehand, and not just the bit the item adds.
    const char* name;
    uint8_t item, game, message, status;
};
class EquipStatus : public testing::TestWithParam<StatusCase> {};
TEST_P(EquipStatus, PutOnWithItsBit) {
    const StatusCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
        holding(m, c.item, 2, 0, c.game);
        // A bit that is already set shows that the item's bit is added and the byte not replaced:
        // $40 with $04 gives $44.
        m.write8(at(2, RECORD_STATUS), 0x40);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read8(at(2, RECORD_STATUS)), c.status);
    // Worn is bit 7 of the item's byte. The cast is needed because the | yields an int, which
    // braces will not narrow.
    EXPECT_EQ(m.read(at(2, RECORD_ITEMS), 2), (Bytes{uint8_t(c.item | 0x80), OTHER_ITEM}));
    // Member 0 is the target in this set-up, so a handler that marked the target instead of the
    // user would fail here.
    EXPECT_EQ(m.read8(at(0, RECORD_STATUS)), 0) << "the user's only";
}
// Items $21 and $22 add $04 in the first game, and $21 adds $01 in the second. Item $5E adds $02
// in both and has a message of its own, $57.
INSTANTIATE_TEST_SUITE_P(Worn, EquipStatus,
                         testing::Values(StatusCase{"PledgeFirstGame", 0x21, 0, 0x3D, 0x44},
                                         StatusCase{"PledgeSecondGame", 0x21, 1, 0x3D, 0x41},
                                         StatusCase{"VisorFirstGame", 0x22, 0, 0x3D, 0x44},
                                         StatusCase{"HexbandFirstGame", 0x5E, 0, 0x57, 0x42},
                                         StatusCase{"HexbandSecondGame", 0x5E, 1, 0x57, 0x42}),
                         [](const testing::TestParamInfo<StatusCase>& i) { return std::string(i.param.name); });

// The worn items: taken off when worn, put on otherwise, one item $14 at a
// time; the list goes back to the member worn items first.
struct WornCase {
    const char* name;
    // Bit 7 marks the worn entries, and the first entry also sets the chosen item, so the list
    // must not be empty.
    Bytes list;  // the user's list; slot 0 chosen
    uint8_t message;
    Bytes slots;  // the user's slots afterwards
    uint8_t behind = 0;  // the work list's byte after the ten entries
};
// These items change the list alone, so the test looks at the message, the order and worn bits of
// the slots, and the close flag.
class WornItems : public testing::TestWithParam<WornCase> {};
TEST_P(WornItems, PutOnOrTakenOff) {
    const WornCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
        // Sets the menu cells and the first two slots. The full list has to be written after it,
        // or holding would put OTHER_ITEM back into the second slot.
        holding(m, c.list[0], 1);
        m.write(at(1, RECORD_ITEMS), c.list);
        m.write(WORK_LIST, c.list);
        // One byte past the ten entries. With $94 here the search for a worn $14 must stop at the
        // tenth entry, or the item would be refused as already worn.
        m.write8(WORK_LIST + 10, c.behind);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_ARG), c.message);
    EXPECT_EQ(m.read(at(1, RECORD_ITEMS), uint16_t(c.slots.size())), c.slots);
    EXPECT_EQ(m.read8(CLOSE_FLAG), 0);
}
// One $14 may be worn at a time: a $94 anywhere in the ten entries, even the last, refuses a
// second with $3A and leaves the list alone. Other items are not held back by it, so $4B goes on
// as $CB beside a worn $94. Only the chosen slot changes, and an equal item further down stays
// off. Taking off $D0 shows the new order: the worn $94 moves to the front and $50 follows.
INSTANTIATE_TEST_SUITE_P(
    Worn, WornItems,
    testing::Values(WornCase{"WornAegisTakenOff", {0x94, 0x05}, 0x39, {0x14, 0x05}},
                    WornCase{"AegisPutOn", {0x14, 0x05}, 0x3B, {0x94, 0x05}},
                    WornCase{"SecondAegisWhileOneIsWorn", {0x14, 0x05, 0x94}, 0x3A, {0x14, 0x05, 0x94}},
                    WornCase{"SecondAegisWhileTheOtherIsOff", {0x14, 0x05, 0x14}, 0x3B, {0x94, 0x05, 0x14}},
                    WornCase{"SecondAegisWhileTheLastSlotsIsWorn", {0x14, 2, 3, 4, 5, 6, 7, 8, 9, 0x94}, 0x3A,
                             {0x14, 2, 3, 4, 5, 6, 7, 8, 9, 0x94}},
                    WornCase{"AegisPutOnWithAWornOneOnlyBehindTheTen", {0x14, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0x3B,
                             {0x94, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0x94},
                    WornCase{"CorkPutOn", {0x23, 0x05}, 0x3B, {0xA3, 0x05}},
                    WornCase{"CompassPutOnWhileAnAegisIsWorn", {0x4B, 0x94}, 0x3B, {0xCB, 0x94}},
                    WornCase{"WornLensTakenOff", {0xD0, 0x94}, 0x39, {0x94, 0x50}}),
    [](const testing::TestParamInfo<WornCase>& i) { return std::string(i.param.name); });

// The three items are $21, $22 and $5E with the worn bit set. Unlike the items above, choosing
// them again does not take them off.
TEST(EquipWithStatus, AlreadyWornGetsItsMessageOnly) {
    for (const uint8_t item : {0xA1, 0xA2, 0xDE}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, DISPATCH, [&](GuestMachine& m) {
            holding(m, item, 1);
            // The item's bit is left out of the status on purpose: if the handler ran the
            // putting-on step again, the bit would appear and the check for 0 would fail.
            m.write8(at(1, RECORD_STATUS), 0x00);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MENU_ARG), 0x3C) << int(item);
        EXPECT_EQ(r.translated.read8(at(1, RECORD_STATUS)), 0x00) << int(item);
        EXPECT_EQ(r.translated.read(at(1, RECORD_ITEMS), 2), (Bytes{item, OTHER_ITEM})) << int(item);
    }
}

}  // namespace
