// A member's item and equipping in battle, shown frame by frame on both
// paths from the result cells the handlers leave: every item result kind
// along its row (steps, messages, the song requested again), the damaging
// items with their figures, and the attack shown after equipping.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "member_turn_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

using Steps = std::vector<uint8_t>;
using Messages = std::vector<int>;
using Songs = std::vector<uint8_t>;

// Filler for the eight-entry results array, distinct from 0, which is itself an outcome:
// Kind09Heals puts 0 in the first entry and expects MSG_HEALED, while Kind09NotATarget leaves the
// filler there and expects MSG_NOTHING.
constexpr uint8_t F = 0xFF;
constexpr uint8_t USE_ITEM = 4, EQUIP = 5;
constexpr uint8_t SFX_HIT = 0x48;
// These cells are preset before a run. EQUIP_MESSAGE stands for what the equip handler left, while
// the two text cells start out empty so that a name or number found there afterwards was written
// by the steps.
constexpr uint16_t EQUIP_MESSAGE = 0xD325, TARGET_NAME = 0xC210, NUMBER = 0xC230;
constexpr uint8_t HUSKBUG = 0x30;
constexpr uint8_t ITEM_LANTERN = 0x13, ITEM_AEGIS = 0x14, ITEM_HALBERD = 0x2A, ITEM_REAPER = 0x33, ITEM_SPEAR = 0x05,
                  ITEM_MINT = 0x61, ITEM_BERRY = 0x62;
constexpr uint8_t MSG_ATTACKS = 0x0C, MSG_HEAVY_BLOW = 0x32, MSG_DAMAGE = 0x35, MSG_HEALED = 0x37,
                  MSG_NO_DAMAGE = 0x57, MSG_NOTHING = 0x5C, MSG_DODGES = 0x62, MSG_DEFEATED = 0x6C,
                  MSG_UNAFFECTED = 0x59, MSG_HALF_BLIND = 0x40;
constexpr uint8_t MSG_PUT_ON = 0x2F, MSG_WONT_LET_GO = 0x65, MSG_GRIPS = 0x84;
// Put in FIGURE_REQUEST before an item turn. Figure 0 is a real expectation (the OnTheGroup case),
// so a start value of 0 could not tell a request for it from no request at all.
constexpr uint8_t UNSEEN_FIGURE = 0xEE;

// Names in the game's own character codes, closed by 0xF0. The text_arg comparisons include that
// closing byte, so a name that is too long or too short fails as well.
const Bytes ALDA = {0x0A, 0x2F, 0x27, 0x24, 0xF0}, BREN = {0x0B, 0x35, 0x28, 0x31, 0xF0};
const Bytes HUSK = {0x11, 0x1E, 0x1C, 0x14, 0x0B, 0x1E, 0x10, 0xF0};  // the one enemy of type $30

// Member 0 used `item` with the result kind `kind` (and the handler's
// message `msg`) at the enemy in slot 0, or at member `member` when it
// names one.
MemberTurn item_turn(uint8_t kind, uint8_t item, uint8_t msg = 0, int member = -1) {
    // A member target is marked by member >= 0 rather than by a nonzero value, because 0 is a
    // valid party position: Kind07HealsTheUser passes it. With the default -1, target and
    // target_is_member keep what MemberTurn gives them.
    MemberTurn t;
    // The meaning of msg depends on the kind. For kinds such as 0x00 or 0x11 it is the message to
    // show, but for others it is a flag: 1 is a miss for 0x0B, a success for 0x0C, a broken item
    // for 0x0D and a target already standing for 0x08.
    t.kind = USE_ITEM, t.outcome = kind, t.item = item, t.msg = msg;
    // Two members, so that position 1 exists as a target for the healing, reviving and curing
    // kinds.
    t.party_count = 2;
    t.enemies = {{HUSKBUG, 0}};
    if (member >= 0) t.target = uint8_t(member), t.target_is_member = true;
    // A lone 0xF0 makes each text cell an empty string. LulledEnemyNamed relies on this: after a
    // failed lull the target name must still read as just 0xF0.
    t.cells = {{TEXT_ARGS, 0xF0}, {TARGET_NAME, 0xF0}, {NUMBER, 0xF0}, {FIGURE_REQUEST, UNSEEN_FIGURE}};
    return t;
}
// Takes the turn by value and returns the changed copy, so calls can be nested. It overwrites
// value, action and results together, so a second call would reset whatever it does not name. For
// kinds 0x04 and 0x05 a first result of 0 means unaffected; 4 for kind 0x05 brings the damage
// message.
MemberTurn with(MemberTurn t, uint8_t value, uint8_t action = 0, std::array<uint8_t, 8> results = {F, F, F, F, F, F, F, F}) {
    t.value = value, t.action = action, t.results = results;
    return t;
}
// Sets the hit points left after the handler has taken the damage off, not those before it.
// Kind0BHits shows 12 damage with 5 points left and the enemy stands; Kind0BDefeats has 0 left,
// which adds step 10 and MSG_DEFEATED.
MemberTurn with_hp(MemberTurn t, int slot, uint16_t hp) {
    t.hit_points.push_back({slot, hp});
    return t;
}

// The last three fields have defaults that are expectations too: no song, no panel drawn and an
// undecided battle. They are filled by position, so a row that names panels must also spell out
// song.
struct ItemCase {
    const char* name;
    MemberTurn turn;
    Steps steps;
    Messages messages;
    bool song = false;             // the battle's song requested again
    std::vector<int> panels = {};  // the party positions whose panels were drawn
    uint8_t result = 0;            // battle_result afterwards
};

// The list is a local static, built on the first call and then shared, so it does not depend on
// the order in which file-level objects are initialised.
const std::vector<ItemCase>& item_cases() {
    // In these rows the steps begin with 36, go on to the step that RowsInTheImage lists for the
    // kind, and end with TURN_OVER. The first message is that table's too, unless it holds 0xFF.
    // Kind 0x03, for example, has {0x2C, 15} there and runs 36, 15 and so on, opening with message
    // 0x2C. Kind0BMissWins sets both a miss and zero damage to fix which of the two is reported.
    static const std::vector<ItemCase> cases = {
        {"Kind00NoEffect", item_turn(0x00, 0x40, MSG_NOTHING), {36, 37, 2, 3, TURN_OVER}, {0x24, MSG_NOTHING}, false, {0}},
        {"Kind01CannotHelp", item_turn(0x01, 0x40, MSG_NOTHING), {36, 37, 2, 3, TURN_OVER}, {0x18, MSG_NOTHING}, false, {0}},
        {"Kind02NoEffect", item_turn(0x02, 0x40, MSG_NOTHING), {36, 37, 2, 3, TURN_OVER}, {0x24, MSG_NOTHING}, false, {0}},
        {"Kind03AsSpell", with_hp(with(item_turn(0x03, 0x40), 0, 0x0A, {9, F, F, F, F, F, F, F}), 0, 4),
         {36, 15, 16, 7, 8, 9, TURN_OVER}, {0x2C, MSG_DAMAGE}},
        {"Kind04AsSpellNoEffect", with(item_turn(0x04, 0x40), 0, 0x0A, {0, F, F, F, F, F, F, F}),
         {36, 15, 16, 7, 3, TURN_OVER}, {0x2B, MSG_UNAFFECTED}},
        {"Kind05OnTheGroup", with(item_turn(0x05, 0x40), 0, 0x0D, {4, F, F, F, F, F, F, F}),
         {36, 49, 50, 20, 21, 22, 23, TURN_OVER}, {0x2A, MSG_DAMAGE}},
        {"Kind05HalberdNone", with(item_turn(0x05, ITEM_HALBERD), 0, 0x0D, {0, F, F, F, F, F, F, F}),
         {36, 49, 50, 20, 21, 23, TURN_OVER}, {0x2D, MSG_UNAFFECTED}},
        {"Kind06AsStateSpell", with(item_turn(0x06, 0x40), 0, 0x11, {1, F, F, F, F, F, F, F}),
         {36, 15, 27, 28, 29, TURN_OVER}, {0x2E, MSG_HALF_BLIND}},
        {"Kind07HealsTheUser", with(item_turn(0x07, 0x40, 0, 0), 0, 0x16, {0, F, F, F, F, F, F, F}),
         {36, 44, 3, TURN_OVER}, {0x1B, MSG_HEALED}, false, {0}},
        {"Kind08Revives", item_turn(0x08, 0x40, 0, 1), {36, 45, 46, 3, TURN_OVER}, {0x1A, 0x4E}, false, {1}},
        {"Kind08OnTheStanding", item_turn(0x08, 0x40, 1, 1), {36, 45, 46, 3, TURN_OVER}, {0x1A, MSG_NOTHING}, false, {1}},
        {"Kind09Heals", with(item_turn(0x09, 0x40, 0, 1), 0, 0, {0, F, F, F, F, F, F, F}), {36, 44, 3, TURN_OVER},
         {0x18, MSG_HEALED}, false, {1}},
        {"Kind09NotATarget", item_turn(0x09, 0x40, 0, 1), {36, 44, 3, TURN_OVER}, {0x18, MSG_NOTHING}, false, {1}},
        {"Kind0ALanternHits", with_hp(with(item_turn(0x0A, ITEM_LANTERN), 12), 0, 5), {36, 48, 53, 8, 9, TURN_OVER},
         {0x29, MSG_DAMAGE}},
        {"Kind0BHits", with_hp(with(item_turn(0x0B, 0x40), 12), 0, 5), {36, 48, 53, 8, 9, TURN_OVER},
         {0x27, MSG_DAMAGE}},
        {"Kind0BDefeats", with_hp(with(item_turn(0x0B, 0x40), 12), 0, 0), {36, 48, 53, 8, 9, 10, TURN_OVER},
         {0x27, MSG_DAMAGE, MSG_DEFEATED}, false, {}, 1},
        {"Kind0BMisses", with(item_turn(0x0B, 0x40, 1), 12), {36, 48, 53, 10, TURN_OVER}, {0x27, MSG_DODGES}},
        {"Kind0BNoDamage", with(item_turn(0x0B, 0x40), 0), {36, 48, 53, 10, TURN_OVER}, {0x27, MSG_NO_DAMAGE}},
        {"Kind0BMissWins", with(item_turn(0x0B, 0x40, 1), 0), {36, 48, 53, 10, TURN_OVER}, {0x27, MSG_DODGES}},
        {"Kind0CLulls", item_turn(0x0C, 0x40, 1), {36, 41, 42, 3, TURN_OVER}, {0x1D, 0x55}, true},
        {"Kind0CFails", item_turn(0x0C, 0x40, 0), {36, 41, 42, 3, TURN_OVER}, {0x1D, MSG_NOTHING}, true},
        {"Kind0DMagicBack", item_turn(0x0D, 0x40, 0), {36, 47, 3, TURN_OVER}, {0x19, 0x4C}},
        {"Kind0DItemBroke", item_turn(0x0D, 0x40, 1), {36, 47, 3, TURN_OVER}, {0x19, 0x4D}},
        {"Kind0ETakenOff", item_turn(0x0E, ITEM_AEGIS, 0x20), {36, 51, 3, TURN_OVER}, {0x20}},
        {"Kind0EAegisPutOn", item_turn(0x0E, ITEM_AEGIS, 0x21), {36, 51, 59, 3, TURN_OVER}, {0x21, 0x4F}},
        {"Kind0EAegisRefused", item_turn(0x0E, ITEM_AEGIS, 0x83), {36, 51, 3, TURN_OVER}, {0x83}},
        {"Kind0EOtherPutOn", item_turn(0x0E, 0x40, 0x21), {36, 51, 3, TURN_OVER}, {0x21}},
        {"Kind0FPutOn", item_turn(0x0F, 0x40, 0x64), {36, 52, 57, 58, TURN_OVER}, {0x64}, true},
        {"Kind0FAlreadyOn", item_turn(0x0F, 0x40, 0x65), {36, 52, 57, 58, TURN_OVER}, {0x65}, true},
        {"Kind10Cured", item_turn(0x10, 0x40, 0, 1), {36, 43, 3, TURN_OVER}, {0x18, 0x41}, false, {1}},
        {"Kind11", item_turn(0x11, 0x40, 0x56), {36, 37, 2, 3, TURN_OVER}, {0x28, 0x56}, false, {0}},
        {"Kind12Call", item_turn(0x12, 0x40), {36, 39, 40, 3, TURN_OVER}, {0x23, 0x54}, true},
        {"Kind13", item_turn(0x13, 0x40, 0x52), {36, 37, 2, 3, TURN_OVER}, {0x22, 0x52}, false, {0}},
        {"Kind14", item_turn(0x14, 0x40, 0x79), {36, 37, 2, 3, TURN_OVER}, {0x1B, 0x79}, false, {0}},
        {"Kind15", item_turn(0x15, 0x40, 0x5E), {36, 37, 2, 3, TURN_OVER}, {0x1E, 0x5E}, false, {0}},
        {"Kind16Tune", item_turn(0x16, 0x40, 1), {36, 41, 42, 3, TURN_OVER}, {0x8D, MSG_NOTHING}, true},
        {"Kind17", item_turn(0x17, 0x40, 0x5F), {36, 37, 2, 3, TURN_OVER}, {0x1F, 0x5F}, false, {0}},
        {"Kind18Mint", with(item_turn(0x18, ITEM_MINT, 0, 1), 3), {36, 38, 3, TURN_OVER}, {0x18, 0x45}},
        {"Kind18LastItem", with(item_turn(0x18, 0x65, 0, 1), 3), {36, 38, 3, TURN_OVER}, {0x18, 0x49}},
        {"Kind18BerryAdds", with(item_turn(0x18, ITEM_BERRY, 0, 1), 2), {36, 38, 3, TURN_OVER}, {0x18, 0x46}},
        {"Kind18BerryAddsNothing", with(item_turn(0x18, ITEM_BERRY, 0, 1), 0), {36, 38, 3, TURN_OVER}, {0x18, 0x85}},
        {"Kind18MintAddsNothing", with(item_turn(0x18, ITEM_MINT, 0, 1), 0), {36, 38, 3, TURN_OVER}, {0x18, 0x45}},
        {"Kind19", item_turn(0x19, 0x40, MSG_NOTHING), {36, 37, 2, 3, TURN_OVER}, {0x25, MSG_NOTHING}, false, {0}},
        {"Kind1A", item_turn(0x1A, 0x40, 0x5D), {36, 37, 2, 3, TURN_OVER}, {0x1C, 0x5D}, false, {0}},
        {"Kind1B", item_turn(0x1B, 0x40, MSG_NOTHING), {36, 37, 2, 3, TURN_OVER}, {0x8C, MSG_NOTHING}, false, {0}},
    };
    return cases;
}

bool contains(const std::vector<uint8_t>& v, uint8_t x) {
    for (uint8_t y : v) {
        if (y == x) return true;
    }
    return false;
}

class ItemResult : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemResult, AlongItsRow) {
    const ItemCase& c = GetParam();
    MemberTurnFrames run(c.turn);
    // A fatal failure inside a helper only leaves that helper, not the test, so it has to be
    // checked here before anything is read from a run that may not have finished.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.steps(), c.steps) << run.b.log();
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    // The expected song is read from the machine instead of being written in the rows, so a row
    // only says whether it was requested again.
    const uint8_t song = run.m().read8(BATTLE_MUSIC);
    Songs songs = c.song ? Songs{song} : Songs{};
    if (c.result != 0) songs.push_back(0x02);  // the turn end silences the music of a decided battle
    EXPECT_EQ(run.songs(), songs);
    // Rows that name no panels expect an empty list, so an extra redraw fails just as a missing
    // one does.
    EXPECT_EQ(run.panels(), c.panels);
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), c.result);
    // Compared as two truth values, so the hit sound must be heard when step 8 or 22 is expected
    // and must be absent otherwise. Kind0BMisses goes 36, 48, 53, 10 and has to stay without it.
    EXPECT_EQ(contains(run.sounds(), SFX_HIT), contains(c.steps, 8) || contains(c.steps, 22));
    EXPECT_EQ(run.b.text_arg(0x00), ALDA) << "the user";
    EXPECT_TRUE(run.messages_wait_their_turn()) << run.b.log();
}

// The case name becomes part of the test name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, ItemResult, testing::ValuesIn(item_cases()),
                         [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

TEST(ItemResultTable, RowsInTheImage) {
    GuestMachine m(GuestPath::Translated);
    // Indexed by result kind: the opening message, then the step that follows step 36. 0xFF marks
    // kinds whose opening message is not in the table. For kind 0x05 it varies with the item: 0x2A
    // for item 0x40 but 0x2D for ITEM_HALBERD.
    const uint8_t rows[28][2] = {{0x24, 37}, {0x18, 37}, {0x24, 37}, {0x2C, 15}, {0x2B, 15}, {0xFF, 49}, {0x2E, 15},
                                 {0x1B, 44}, {0xFF, 45}, {0x18, 44}, {0x29, 48}, {0x27, 48}, {0xFF, 41}, {0x19, 47},
                                 {0xFF, 51}, {0xFF, 52}, {0x18, 43}, {0x28, 37}, {0xFF, 39}, {0x22, 37}, {0x1B, 37},
                                 {0x1E, 37}, {0xFF, 41}, {0x1F, 37}, {0x18, 38}, {0x25, 37}, {0x1C, 37}, {0x8C, 37}};
    for (int kind = 0; kind < 28; ++kind) {
        // Two bytes a row, so kind 5 has its message at 0x612D + 10 = 0x6137 and its step, 49, at
        // 0x6138.
        EXPECT_EQ(rom_byte(m, BATTLE_BANK, uint16_t(0x612D + 2 * kind)), rows[kind][0]) << "kind " << kind;
        EXPECT_EQ(rom_byte(m, BATTLE_BANK, uint16_t(0x612D + 2 * kind + 1)), rows[kind][1]) << "kind " << kind;
    }
    const uint8_t random_steps[8] = {0x19, 0x8F, 0x92, 0x93, 0x19, 0x8E, 0x21, 0x1F};
    for (int effect = 0; effect < 8; ++effect) {
        EXPECT_EQ(rom_byte(m, BATTLE_BANK, uint16_t(0x6021 + effect)), random_steps[effect]) << "effect " << effect;
    }
}

// --- what the item steps leave ---

TEST(ItemUse, NamesAndWordsInPlace) {
    // 123 has three different digits, so the check below also catches a wrong digit order. The
    // number is stored one digit to a byte, highest first.
    MemberTurnFrames run(with(item_turn(0x18, ITEM_MINT, 0, 1), 123));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x10), BREN) << "the target member";
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x02, 0x03, 0xF0})) << "the points added";
    EXPECT_EQ(run.b.text_arg(0x20), (Bytes{0x16, 0x2C, 0x31, 0x37, 0xF0})) << "the item's word";
}

// Zero is special for this item only: the berry's message changes from 0x46 to 0x85 and no number
// is written, while the mint keeps message 0x45 with a value of 0.
TEST(ItemUse, BerryAddingNothingShowsNoNumber) {
    MemberTurnFrames run(with(item_turn(0x18, ITEM_BERRY, 0, 1), 0));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x30), Bytes{0xF0});
    EXPECT_EQ(run.b.text_arg(0x10), BREN);
}

TEST(ItemUse, AegisPutOnShowsFive) {
    // Three things must come together for this path: kind 0x0E, ITEM_AEGIS and message 0x21. With
    // 0x20 or 0x83, or with another item, the rows above show neither step 59 nor message 0x4F.
    MemberTurnFrames run(item_turn(0x0E, ITEM_AEGIS, 0x21));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x05, 0xF0}));
    // item_turn sets no value for this case; the 5 is expected in the effect cell as well as in
    // the text.
    EXPECT_EQ(run.m().read8(EFFECT_VALUE), 5);
}

TEST(ItemUse, LulledEnemyNamed) {
    MemberTurnFrames lulled(item_turn(0x0C, 0x40, 1));
    MemberTurnFrames failed(item_turn(0x0C, 0x40, 0));
    // Checked once after both runs, since a fatal failure in either would make the comparisons
    // meaningless.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(lulled.b.text_arg(0x10), HUSK);
    EXPECT_EQ(failed.b.text_arg(0x10), Bytes{0xF0}) << "no enemy named";
    EXPECT_EQ(failed.b.text_arg(0x00), ALDA);
}

TEST(ItemUse, CallNamesTheFirstSlotsEnemy) {
    MemberTurn t = item_turn(0x12, 0x40);
    // The two slots hold different enemy types and the target is the second, so taking the name
    // from the target instead of slot 0 would give HUSK and fail.
    t.enemies = {{0x31, 0}, {HUSKBUG, 1}}, t.groups = {0x31, HUSKBUG};
    t.target = 1;
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // SHARDLIN, the enemy in slot 0, not the target
    EXPECT_EQ(run.b.text_arg(0x10), (Bytes{0x1C, 0x11, 0x0A, 0x1B, 0x0D, 0x15, 0x12, 0x17, 0xF0}));
}

TEST(ItemUse, MagicBackNamesTheUserAsTarget) {
    // No member is passed as the target, yet the target name must be the user's own.
    MemberTurnFrames run(item_turn(0x0D, 0x40, 1));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x10), ALDA);
}

TEST(ItemUse, RevivalRedrawsTheTargetsPanel) {
    MemberTurnFrames run(item_turn(0x08, 0x40, 0, 1));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Only the name is compared here; the redrawn panel at position 1 is part of the Kind08Revives
    // row.
    EXPECT_EQ(run.b.text_arg(0x10), BREN);
}

struct FigureCase {
    const char* name;
    MemberTurn turn;
    uint8_t figure;
};

class DamagingItemFigure : public testing::TestWithParam<FigureCase> {};

TEST_P(DamagingItemFigure, StartedAndRunToItsEnd) {
    const FigureCase& c = GetParam();
    MemberTurnFrames run(c.turn);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.m().read8(FIGURE_REQUEST), c.figure);
    // The figure runs in a different step by kind: 21 for the group kind 0x05, 53 for the
    // single-target kinds 0x0A and 0x0B. More than one frame there means the step waits for the
    // figure instead of passing straight on.
    EXPECT_GT(run.frames_in_step(c.turn.outcome == 5 ? 21 : 53), 1) << "the figure runs frame by frame";
}

// The cases cross item and kind: the lantern expects figure 1 under both 0x0A and 0x0B, and item
// 0x40 expects 2 under both, so for one target the item decides, not the kind. A miss still shows
// its figure.
INSTANTIATE_TEST_SUITE_P(
    Items, DamagingItemFigure,
    testing::Values(FigureCase{"Lantern", with_hp(with(item_turn(0x0A, ITEM_LANTERN), 12), 0, 5), 1},
                    FigureCase{"LanternMisses", with(item_turn(0x0B, ITEM_LANTERN, 1), 12), 1},
                    FigureCase{"OtherItem", with_hp(with(item_turn(0x0A, 0x40), 12), 0, 5), 2},
                    FigureCase{"OtherMisses", with(item_turn(0x0B, 0x40, 1), 0), 2},
                    FigureCase{"OnTheGroup", with(item_turn(0x05, 0x40), 0, 0x0D, {4, F, F, F, F, F, F, F}), 0}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST(DamagingItem, MissNamesTheTarget) {
    MemberTurnFrames run(with(item_turn(0x0B, 0x40, 1), 0));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x10), HUSK);
    EXPECT_FALSE(contains(run.sounds(), SFX_HIT));
    EXPECT_EQ(run.frames_in_step(8), 0) << "no blink";
}

TEST(DamagingItem, HitBlinksWithTheDamage) {
    // The enemy keeps 5 points although 123 is shown, because the showing steps report the damage
    // and do not subtract it again.
    MemberTurnFrames run(with_hp(with(item_turn(0x0A, ITEM_LANTERN), 123), 0, 5));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_GE(run.frames_in_step(8), 45) << "the blink";
    EXPECT_EQ(run.b.text_arg(0x30), (Bytes{0x01, 0x02, 0x03, 0xF0}));
    EXPECT_EQ(run.b.text_arg(0x10), HUSK);
}

// --- equipping ---

struct EquipCase {
    const char* name;
    // blow is stored as the turn's outcome: 7 is a heavy blow, 0 a plain one. message goes into
    // the EQUIP_MESSAGE cell and tells whether the weapon was put on or the old one would not let
    // go.
    uint8_t item, message, blow;
    uint8_t value, msg;
    Messages messages;
    bool song;
    // Matches blow in the cases below: the effect kind must end as that of the blow, no longer
    // EQUIP.
    uint8_t kind_after;
};

class Equipping : public testing::TestWithParam<EquipCase> {};

TEST_P(Equipping, MessageThenTheAttack) {
    const EquipCase& c = GetParam();
    MemberTurn t;
    t.kind = EQUIP, t.item = c.item, t.outcome = c.blow, t.value = c.value, t.msg = c.msg;
    t.enemies = {{HUSKBUG, 0}};
    // Starts as the equip command, so the 1 read back from the member's record after the run shows
    // that it was changed on the way.
    t.command = EQUIP;
    t.hit_points = {{0, 5}};
    t.cells = {{EQUIP_MESSAGE, c.message}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), c.messages) << run.b.log();
    const uint8_t song = run.m().read8(BATTLE_MUSIC);
    EXPECT_EQ(run.songs(), c.song ? Songs{song} : Songs{});
    EXPECT_EQ(run.m().read8(EFFECT_KIND), c.kind_after);
    EXPECT_EQ(run.m().read8(uint16_t(record_address(0) + RECORD_COMMAND)), 1) << "now an attack";
    const Steps steps = run.steps();
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 54);
    EXPECT_TRUE(contains(steps, 4));
    // Step 5 belongs to the heavy blow and step 57 to requesting the song again. Both are compared
    // as truth values, so a plain blow or a spear must not pass through them.
    EXPECT_EQ(contains(steps, 5), c.blow == 7);
    EXPECT_EQ(contains(steps, 57), c.song);
    EXPECT_TRUE(run.messages_wait_their_turn()) << run.b.log();
}

// The reaper brings the song back whether it is put on or refuses to let go, but MSG_GRIPS follows
// only when it is put on. In DodgedAfter the value is 0xFF with msg 1, and no damage message may
// appear.
INSTANTIATE_TEST_SUITE_P(
    Weapons, Equipping,
    testing::Values(
        EquipCase{"PutOn", ITEM_SPEAR, MSG_PUT_ON, 0, 9, 0, {MSG_PUT_ON, MSG_ATTACKS, MSG_DAMAGE}, false, 0},
        EquipCase{"ReaperPutOn", ITEM_REAPER, MSG_PUT_ON, 0, 9, 0, {MSG_PUT_ON, MSG_GRIPS, MSG_ATTACKS, MSG_DAMAGE}, true, 0},
        EquipCase{"ReaperWillNotLetGo", ITEM_REAPER, MSG_WONT_LET_GO, 0, 9, 0,
                  {MSG_WONT_LET_GO, MSG_ATTACKS, MSG_DAMAGE}, true, 0},
        EquipCase{"HeavyBlowAfter", ITEM_SPEAR, MSG_PUT_ON, 7, 40, 0,
                  {MSG_PUT_ON, MSG_ATTACKS, MSG_HEAVY_BLOW, MSG_DAMAGE}, false, 7},
        EquipCase{"RefusedThenHeavyBlow", ITEM_REAPER, MSG_WONT_LET_GO, 7, 40, 0,
                  {MSG_WONT_LET_GO, MSG_ATTACKS, MSG_HEAVY_BLOW, MSG_DAMAGE}, true, 7},
        EquipCase{"DodgedAfter", ITEM_SPEAR, MSG_PUT_ON, 0, 0xFF, 1, {MSG_PUT_ON, MSG_ATTACKS, MSG_DODGES}, false, 0}),
    [](const testing::TestParamInfo<EquipCase>& info) { return std::string(info.param.name); });

TEST(EquippingWords, TheItemsWordAndTheActor) {
    MemberTurn t;
    t.kind = EQUIP, t.item = ITEM_REAPER, t.value = 9;
    t.enemies = {{HUSKBUG, 0}};
    t.hit_points = {{0, 5}};
    t.cells = {{EQUIP_MESSAGE, MSG_WONT_LET_GO}};
    MemberTurnFrames run(t);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.b.text_arg(0x20), (Bytes{0x1B, 0x28, 0x24, 0x33, 0x28, 0x35, 0xF0})) << "the reaper's word";
    EXPECT_EQ(run.b.text_arg(0x00), ALDA);
    // Offset 7 is the low byte of the enemy's hit points. The 9 points of damage are already
    // accounted for in the 5 set above, so subtracting them again during the showing would change
    // this byte.
    EXPECT_EQ(run.m().read8(uint16_t(slot_address(0) + 7)), 5) << "the attack was carried out before";
}

}  // namespace
