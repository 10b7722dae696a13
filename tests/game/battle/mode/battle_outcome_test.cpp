// The battle's last states frame by frame on both paths: a battle opened up
// to the command round, then the cells a deciding turn leaves, and states
// 12-19 run until the battle hands back to the field: the outcome messages,
// the experience, every level gained with its jingle, the item found, the
// gold, the sounds, and the return. The turn end of states 10 and 11 is
// called through the frame hook.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;

using Messages = std::vector<int>;
using Songs = std::vector<uint8_t>;

// Checks what a battle does between its deciding turn and the return to the field. An Outcome
// holds the memory such a turn leaves. OutcomeRun opens a battle, writes those cells over it on
// both machines, sets state 12 and records frames until the exit cell is set; the tests then
// compare the messages, states and sounds taken from these frames with the expected ones and read
// the final memory. The cells must be written after the opening has reached state 3. The waiting
// and turn-end tests skip the battle and call single routines with a few cells set.
constexpr uint16_t DEFEATED_COUNT = 0xD2BF, LAST_TYPE = 0xD2C0, GOLD_REWARD = 0xD2BB, EXP_REWARD = 0xD2BD,
                   BATTLE_MEMBER = 0xD2BA, GOLD = 0xCA88, FIELD_STATUS = 0xC8EC, NAME_BITS = 0xCAF6,
                   FIXED_ITEM = 0xD2B6, ACTOR_PTR = 0xD31B, TURN_ORDER_POS = 0xD2B3;
// Offsets into a member's record, added to record_address(). The experience takes three bytes, low
// byte first, at 0x09 to 0x0B.
constexpr uint8_t RECORD_LEVEL = 0x08, RECORD_EXPERIENCE = 0x09, RECORD_STATUS = 0x20, RECORD_SPELLS = 0x1F;
// FALLEN is a value of a member's status byte. NO_REWARD is a value of last_type, with which the
// cases expect one message and no pass through states 14 to 17.
constexpr uint8_t FALLEN = 0x80, NO_REWARD = 0xFF;
constexpr uint8_t SONG_SILENCE = 0x02, SONG_LEVEL_UP = 0x1B, SONG_DEFEAT = 0x0B, SONG_DEFEAT_SECOND = 0xA8;

// What the deciding turn left, and the party around it.
struct Outcome {
    uint8_t game = 0;
    uint8_t party_count = 1;
    // Holds member numbers, while member_experience and status are indexed by the member number
    // itself, not by the place in this order.
    std::array<uint8_t, 3> party_order = {0, 1, 2};
    std::vector<std::pair<uint8_t, uint8_t>> enemies = {{0x01, 0}};
    std::vector<uint8_t> groups = {0x01};
    // With result 1 or 0x81 it is the defeated count that decides: the cases expect 0x81
    // afterwards when it is 0, and 1 when it is not.
    uint8_t result = 1, defeated = 1, last_type = 0x01;
    uint16_t gold = 12, experience = 5;
    uint32_t gold_before = 100;
    std::array<uint32_t, 3> member_experience = {0, 0, 0};
    std::array<uint8_t, 3> status = {0, 0, 0};
    // The member that a defeat message names.
    uint8_t fallen_member = 0;
    uint8_t fixed_item = 0;
    int actor_slot = -1;  // battle_actor_ptr at this enemy slot, else at member 0
    bool first_slot_emptied = false;  // bit 7 set in slot 0's type byte
};

// The whole battle runs in the constructor, so a test only has to look at the recorded frames and
// the final memory afterwards.
class OutcomeRun {
  public:
    explicit OutcomeRun(const Outcome& o, uint32_t model = GB_MODEL_CGB) : b(start_for(o, model)) {
        // A fatal failure in a helper ends only that helper, so it has to be asked for here before
        // the run goes on.
        if (testing::Test::HasFatalFailure()) return;
        b.set_rng(rng_seed_for({random_byte(0x08, 0xFF), random_byte(0x08, 0xFF)}));
        b.frames_until_fade_over();
        b.frames_until_state({3});
        if (testing::Test::HasFatalFailure()) return;
        // Marks where the opening's frames end; frames() starts here, which keeps the opening's
        // own messages and sounds out of the results.
        opening = b.frames().size();
        // Both machines get the same cells, otherwise the two paths would differ from the next
        // frame on.
        b.both([&](GuestMachine& m) { prepare(m, o); });
        // The normal way out is the return below, once the exit cell is set. Running through 3000
        // frames, or a fatal failure in a frame, ends in the failure after the loop.
        for (int i = 0; i < 3000 && !testing::Test::HasFatalFailure(); ++i) {
            b.frame();
            // The arguments are copied in the frame in which the message opens, as a later message
            // may overwrite them. There is one copy for each opened message, so args[n] belongs to
            // messages()[n].
            if (b.frames().back().message >= 0) args.push_back(m().read(TEXT_ARGS, 0x40));
            if (m().read8(STATE_EXIT) != 0) return;
        }
        ADD_FAILURE() << "no return to the field\n" << b.log();
    }

    BattleFrames b;
    size_t opening = 0;
    std::vector<Bytes> args;  // text_args as each message opened

    GuestMachine& m() { return b.m(); }
    std::vector<BattleFrame> frames() const { return {b.frames().begin() + long(opening), b.frames().end()}; }
    Messages messages() const {
        Messages opened;
        for (const BattleFrame& f : frames()) {
            // A negative number means that no message opened. It has to be dropped before the
            // mask, which would turn -1 into 0xFF.
            if (f.message >= 0) opened.push_back(f.message & 0xFF);
        }
        return opened;
    }
    // Neighbouring frames with the same state count once: 12, 12, 13 gives 12, 13. A state that is
    // entered and left within one frame does not show.
    std::vector<uint8_t> states() const {
        std::vector<uint8_t> seen;
        for (const BattleFrame& f : frames()) {
            if (seen.empty() || seen.back() != f.mode_state) seen.push_back(f.mode_state);
        }
        return seen;
    }
    Songs songs() const { return requests(frames(), &BattleFrame::music); }
    Songs effects() const { return requests(frames(), &BattleFrame::sfx); }
    // The $F0-ended string at `offset` as the n-th message opened.
    Bytes arg(size_t n, uint16_t offset) const {
        // A message that never opened gives an empty string. Otherwise the end byte is included,
        // so a size above 1 means at least one character.
        Bytes s;
        if (n >= args.size()) return s;
        for (uint16_t i = offset; i < args[n].size(); ++i) {
            s.push_back(args[n][i]);
            if (s.back() == 0xF0) break;
        }
        return s;
    }
    uint32_t experience(int member) {
        const uint16_t r = uint16_t(record_address(member) + RECORD_EXPERIENCE);
        return uint32_t(m().read8(r) | m().read8(uint16_t(r + 1)) << 8 | m().read8(uint16_t(r + 2)) << 16);
    }

  private:
    // Takes only what is needed to open the battle; the other cells wait for prepare(). It is
    // static because it runs while the first member is still being built.
    static BattleStart start_for(const Outcome& o, uint32_t model) {
        BattleStart s;
        s.model = model;
        s.game = o.game;
        s.party_count = o.party_count;
        s.party_order = o.party_order;
        s.enemies = o.enemies;
        s.groups = o.groups;
        return s;
    }
    static void prepare(GuestMachine& m, const Outcome& o) {
        // All three records are written whatever party_count is.
        for (int member = 0; member < 3; ++member) {
            const uint16_t r = record_address(member);
            const uint32_t e = o.member_experience[size_t(member)];
            m.write(uint16_t(r + RECORD_EXPERIENCE), Bytes{uint8_t(e), uint8_t(e >> 8), uint8_t(e >> 16)});
            m.write8(uint16_t(r + RECORD_STATUS), o.status[size_t(member)]);
        }
        // Three bytes, low byte first: 99950 is 0x01866E and is stored as 6E 86 01.
        m.write(GOLD, Bytes{uint8_t(o.gold_before), uint8_t(o.gold_before >> 8), uint8_t(o.gold_before >> 16)});
        m.write8(GOLD_REWARD, uint8_t(o.gold)), m.write8(GOLD_REWARD + 1, uint8_t(o.gold >> 8));
        m.write8(EXP_REWARD, uint8_t(o.experience)), m.write8(EXP_REWARD + 1, uint8_t(o.experience >> 8));
        m.write8(BATTLE_RESULT, o.result), m.write8(DEFEATED_COUNT, o.defeated), m.write8(LAST_TYPE, o.last_type);
        m.write8(BATTLE_MEMBER, o.fallen_member);
        m.write8(FIXED_ITEM, o.fixed_item);
        // A fixed value keeps the gains at a level-up predictable; the level-up test relies on it
        // for the number 4.
        m.write8(NAME_BITS, 0x05);
        // Tells whose action ended the battle: an enemy's slot, or member 0's record when
        // actor_slot is negative.
        const uint16_t actor = o.actor_slot >= 0 ? slot_address(o.actor_slot) : record_address(0);
        m.write8(ACTOR_PTR, uint8_t(actor)), m.write8(ACTOR_PTR + 1, uint8_t(actor >> 8));
        // Setting bit 7 by reading the byte first keeps the enemy's type in the lower bits.
        if (o.first_slot_emptied) m.write8(slot_address(0), uint8_t(m.read8(slot_address(0)) | 0x80));
        // A value other than 0, so that the 0 expected after the return shows that the battle
        // cleared it.
        m.write8(FIELD_STATUS, 0x40);
        // From here the next frame runs state 12 instead of the command round.
        m.write8(MODE_STATE, 12), m.write8(MODE_SUBSTATE, 0xFF);
    }
};

Bytes name_of_member(int member) {
    const uint8_t names[3][4] = {{0x0A, 0x2F, 0x27, 0x24}, {0x0B, 0x35, 0x28, 0x31}, {0x0C, 0x32, 0x35, 0x24}};
    Bytes n(names[member], names[member] + 4);
    n.push_back(0xF0);  // the name field's padding ends the string
    return n;
}
// A digit's character code is its value, so "56" becomes 05 06 F0. The string may hold digits
// only.
Bytes digits(const std::string& s) {
    Bytes d;
    for (char c : s) d.push_back(uint8_t(c - '0'));
    d.push_back(0xF0);
    return d;
}

// Without a reward the battle goes from state 13 straight to 18; the list below is the way through
// the reward states.
const std::vector<uint8_t> TO_THE_FIELD = {12, 13, 18, 19};
const std::vector<uint8_t> REWARDED = {12, 13, 14, 15, 16, 17, 18, 19};

// --- the outcomes, from state 12 to the field ---

struct OutcomeCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Outcome outcome;
    Messages messages;
    std::vector<uint8_t> states;
    uint8_t result_after;
    Songs songs;
};

// Its tests are registered with the prefix Paths/, which keeps them apart from the plain tests
// named Outcomes below.
class Outcomes : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcomes, MessagesStatesAndSounds) {
    const OutcomeCase& k = GetParam();
    OutcomeRun run(k.outcome);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.messages(), k.messages) << run.b.log();
    EXPECT_EQ(run.states(), k.states);
    EXPECT_EQ(run.m().read8(BATTLE_RESULT), k.result_after);
    EXPECT_EQ(run.songs(), k.songs);
    EXPECT_EQ(run.effects(), (Songs{0x00})) << "the closing step's effect";
    EXPECT_EQ(run.m().read8(GAME_STATE), 1);
    EXPECT_EQ(run.m().read8(STATE_EXIT), 1);
    EXPECT_EQ(run.m().read8(0xC8EC), 0) << "field_status";
}

// enemies must not be empty, as the first one's type becomes the last defeated type. It is read
// from o because the parameter has been moved from.
Outcome victory_over(std::vector<std::pair<uint8_t, uint8_t>> enemies, std::vector<uint8_t> groups) {
    Outcome o;
    o.enemies = std::move(enemies), o.groups = std::move(groups);
    o.last_type = o.enemies.front().first;
    return o;
}
// Works on a copy, so the shared constants below stay as they are.
Outcome with(Outcome o, uint8_t result, uint8_t defeated, uint8_t last_type) {
    o.result = result, o.defeated = defeated, o.last_type = last_type;
    return o;
}
// The last member in number is the one named as fallen: with count 2 that is member 1. The second
// game needs enemies of its own, so the default type 0x01 is replaced by 0x30.
Outcome defeat(uint8_t game, uint8_t count) {
    Outcome o;
    o.game = game, o.party_count = count, o.result = 2, o.fallen_member = uint8_t(count - 1);
    if (game == 1) o.enemies = {{0x30, 0}}, o.groups = {0x30};
    o.status = {FALLEN, FALLEN, FALLEN};
    return o;
}
// Moves types, groups and last_type together by 0x30, so 0x49 becomes 0x79. NO_REWARD must not be
// set before this call: 0xFF would wrap to 0x2F.
Outcome second_game(Outcome o) {
    o.game = 1;
    for (auto& [type, group] : o.enemies) type = uint8_t(type + 0x30);
    for (uint8_t& g : o.groups) g = uint8_t(g + 0x30);
    o.last_type = uint8_t(o.last_type + 0x30);
    return o;
}

Outcome emptied(Outcome o) {
    o.first_slot_emptied = true;
    return o;
}

const Outcome ONE = victory_over({{0x01, 0}}, {0x01});
// Two enemies of one type in one group, against one enemy in each of two groups below; the
// messages tell these cases apart.
const Outcome ONE_GROUP = victory_over({{0x02, 0}, {0x02, 0}}, {0x02});
const Outcome TWO_GROUPS = victory_over({{0x02, 0}, {0x03, 1}}, {0x02, 0x03});

// The message number depends on the enemies faced: one, several in one group, or several groups
// give 0x72 to 0x74 for a victory, 0x75 to 0x77 when none was defeated and 0x88 to 0x8A without a
// reward. Types 0x27, 0x28, 0x79 and 0x7A pay nothing although last_type holds their own number,
// while the neighbouring 0x26 pays. Flight opens no message and is first seen in state 18.
INSTANTIATE_TEST_SUITE_P(
    Paths, Outcomes,
    testing::Values(
        OutcomeCase{"VictoryOne", ONE, {0x72, 0x7A, 0x82}, REWARDED, 1, {SONG_SILENCE}},
        OutcomeCase{"VictoryOneGroup", ONE_GROUP, {0x73, 0x7A, 0x82}, REWARDED, 1, {SONG_SILENCE}},
        OutcomeCase{"VictoryGroups", TWO_GROUPS, {0x74, 0x7A, 0x82}, REWARDED, 1, {SONG_SILENCE}},
        OutcomeCase{"LeftAfterADefeat", with(ONE, 0x81, 1, 0x01), {0x72, 0x7A, 0x82}, REWARDED, 1, {SONG_SILENCE}},
        OutcomeCase{"NoneDefeatedOne", with(ONE, 0x81, 0, 0x01), {0x75}, TO_THE_FIELD, 0x81, {SONG_SILENCE}},
        OutcomeCase{"NoneDefeatedOneGroup", with(ONE_GROUP, 1, 0, 0x02), {0x76}, TO_THE_FIELD, 0x81, {SONG_SILENCE}},
        OutcomeCase{"NoneDefeatedGroups", with(TWO_GROUPS, 0x81, 0, 0x02), {0x77}, TO_THE_FIELD, 0x81,
                    {SONG_SILENCE}},
        OutcomeCase{"LastByTheActionWithoutReward", with(ONE, 1, 2, NO_REWARD), {0x88}, TO_THE_FIELD, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"NoRewardOneGroup", with(ONE_GROUP, 1, 1, NO_REWARD), {0x89}, TO_THE_FIELD, 1, {SONG_SILENCE}},
        OutcomeCase{"NoRewardGroups", with(TWO_GROUPS, 0x81, 2, NO_REWARD), {0x8A}, TO_THE_FIELD, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"NoRewardType27", victory_over({{0x27, 0}}, {0x27}), {0x88}, TO_THE_FIELD, 1, {SONG_SILENCE}},
        OutcomeCase{"NoRewardType28", emptied(victory_over({{0x28, 0}}, {0x28})), {0x88}, TO_THE_FIELD, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"EmptiedFirstSlotPays", emptied(ONE), {0x72, 0x7A, 0x82}, REWARDED, 1, {SONG_SILENCE}},
        OutcomeCase{"NoRewardType79", second_game(victory_over({{0x49, 0}}, {0x49})), {0x88}, TO_THE_FIELD, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"NoRewardType7A", second_game(victory_over({{0x4A, 0}}, {0x4A})), {0x88}, TO_THE_FIELD, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"Type26Pays", victory_over({{0x26, 0}}, {0x26}), {0x72, 0x7A, 0x82}, REWARDED, 1,
                    {SONG_SILENCE}},
        OutcomeCase{"DefeatFirstGame", defeat(0, 1), {0x71}, TO_THE_FIELD, 2, {SONG_DEFEAT, SONG_SILENCE}},
        OutcomeCase{"DefeatSecondGameAlone", defeat(1, 1), {0x6F}, TO_THE_FIELD, 2, {SONG_DEFEAT_SECOND, SONG_SILENCE}},
        OutcomeCase{"DefeatSecondGameTwo", defeat(1, 2), {0x70}, TO_THE_FIELD, 2, {SONG_DEFEAT_SECOND, SONG_SILENCE}},
        OutcomeCase{"DefeatSecondGameThree", defeat(1, 3), {0x70}, TO_THE_FIELD, 2,
                    {SONG_DEFEAT_SECOND, SONG_SILENCE}},
        OutcomeCase{"Flight", with(ONE, 0x82, 1, 0x01), {}, {18, 19}, 0x82, {SONG_SILENCE}}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// The names and numbers the outcome messages insert.
TEST(Outcomes, NamesAndAmounts) {
    Outcome o = ONE;
    // 99950 and 1234 make 101184, which is over the limit, so the gold is expected to stop at
    // 99999.
    o.gold = 1234, o.experience = 56, o.gold_before = 99950;
    OutcomeRun run(o);
    ASSERT_EQ(run.messages(), (Messages{0x72, 0x7A, 0x82}));
    // The name comes from the image, so only its presence is checked: more than the end byte
    // alone.
    EXPECT_GT(run.arg(0, 0x10).size(), 1u) << "the enemy's name";
    EXPECT_EQ(run.arg(1, 0x00), name_of_member(0));
    EXPECT_EQ(run.arg(1, 0x20), digits("56"));
    EXPECT_EQ(run.arg(2, 0x20), digits("1234"));
    EXPECT_EQ(run.experience(0), 56u);
    EXPECT_EQ(run.m().read(GOLD, 3), (Bytes{0x9F, 0x86, 0x01})) << "99,999";

    OutcomeRun fallen(defeat(1, 2));
    EXPECT_EQ(fallen.arg(0, 0x00), name_of_member(1));
}

// A reward of 0 is announced, as 0.
TEST(Outcomes, NothingIsStillAnnounced) {
    Outcome o = ONE;
    // Zero still prints one digit, so the expected string is 00 F0 and not an empty one.
    o.gold = 0, o.experience = 0;
    OutcomeRun run(o);
    ASSERT_EQ(run.messages(), (Messages{0x72, 0x7A, 0x82}));
    EXPECT_EQ(run.arg(1, 0x20), digits("0"));
    EXPECT_EQ(run.arg(2, 0x20), digits("0"));
}

// Several members paid: message $7B; one living member of three is named by
// $7A even when an enemy's own action ended the battle.
TEST(Outcomes, WhoIsNamed) {
    Outcome all = second_game(ONE);
    all.party_count = 3;
    OutcomeRun several(all);
    EXPECT_EQ(several.messages(), (Messages{0x72, 0x7B, 0x82}));
    // The experience is not shared out: each of the three members gets the full 5.
    EXPECT_EQ(several.experience(0), 5u);
    EXPECT_EQ(several.experience(1), 5u);
    EXPECT_EQ(several.experience(2), 5u);

    Outcome one_living = all;
    // The living member 0 stands second in the order, so naming the first entry would give the
    // wrong member.
    one_living.party_order = {2, 0, 1};
    one_living.status = {0, FALLEN, FALLEN};
    // Points the actor at an enemy's slot, so the name cannot come from the actor.
    one_living.actor_slot = 0;
    OutcomeRun named(one_living);
    ASSERT_EQ(named.messages(), (Messages{0x72, 0x7A, 0x82}));
    EXPECT_EQ(named.arg(1, 0x00), name_of_member(0));
    EXPECT_EQ(named.experience(0), 5u);
    // Fallen members gain nothing.
    EXPECT_EQ(named.experience(1), 0u);
    EXPECT_EQ(named.experience(2), 0u);
}

// No item found: the gold message opens in the call in which the level-up
// machine finishes (a call that opens a message takes as many frames as
// state 12's); an item found is announced first, naming the member, the
// enemy and the item.
TEST(Outcomes, ItemFoundOrTheGoldAtOnce) {
    OutcomeRun none(ONE);
    const auto frames_in = [](const OutcomeRun& run, uint8_t state) {
        int n = 0;
        for (const BattleFrame& f : run.frames()) n += f.mode_state == state;
        return n;
    };
    const std::vector<BattleFrame> f = none.frames();
    // 0 stands for not found. That works because a paid run begins in state 12, so its first frame
    // cannot be in state 17.
    size_t gold = 0;
    for (size_t i = 0; i < f.size() && gold == 0; ++i) {
        if (f[i].mode_state == 17) gold = i;
    }
    ASSERT_GT(gold, 0u);
    EXPECT_EQ(f[gold].message & 0xFF, 0x82) << "the gold message as state 17 begins";
    EXPECT_EQ(frames_in(none, 16), frames_in(none, 12)) << "no frame waits in state 16\n" << none.b.log();

    Outcome found = second_game(ONE);
    // With this cell at 0 the run above finds no item; a number here makes the item found a
    // certain one.
    found.fixed_item = 0x05;
    OutcomeRun item(found);
    ASSERT_EQ(item.messages(), (Messages{0x72, 0x7A, 0x81, 0x82}));
    EXPECT_EQ(item.arg(2, 0x00), name_of_member(0));
    EXPECT_EQ(item.arg(2, 0x10), item.arg(0, 0x10)) << "the enemy's name";
    EXPECT_GT(item.arg(2, 0x20).size(), 1u) << "the item's word";
    EXPECT_EQ(item.m().read8(uint16_t(record_address(0) + 0x15)), 0x05) << "stored with the member";
    EXPECT_GT(frames_in(item, 16), frames_in(item, 12)) << "state 16 waits for the item's message";
}

// States 13, 14, 16 and 17 wait while a message prints: their step changes
// no state and opens no message.
TEST(Outcomes, StatesWaitWhileAMessagePrints) {
    // step is the address of the state's own routine, which is called directly instead of through
    // the frame hook.
    struct Case {
        uint8_t state;
        uint16_t step;
    };
    for (const Case& k : {Case{13, 0x4B8B}, Case{14, 0x4BEF}, Case{16, 0x4C3C}, Case{17, 0x4C65}}) {
        SCOPED_TRACE("state " + std::to_string(k.state));
        GuestCallOnBothPaths r = call_on_both_paths(BATTLE_BANK, k.step, [&](GuestMachine& m) {
            // 0x5A here and 0x77 below are marks: if the step wrote to these cells, the checks
            // would see them change.
            m.write8(MODE_STATE, k.state), m.write8(MODE_SUBSTATE, 0x5A);
            m.write8(TEXT_STATE, 1), m.write8(MSG_GROUP, 0x77), m.write8(MSG_INDEX, 0x77);
            // A victory with a reward gives the step something to go on with, so standing still is
            // due to the message.
            m.write8(BATTLE_RESULT, 1), m.write8(LAST_TYPE, 0x01);
            m.write8(EXP_REWARD, 5), m.write8(EXP_REWARD + 1, 0);
            m.write8(MUSIC_REQUEST, NO_SOUND), m.write8(SFX_REQUEST, NO_SOUND);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        // Reading one machine is enough, since the empty difference above has shown that both
        // paths agree.
        EXPECT_EQ(r.translated.read8(MODE_STATE), k.state);
        EXPECT_EQ(r.translated.read8(MODE_SUBSTATE), 0x5A);
        EXPECT_EQ(r.translated.read(MSG_GROUP, 2), (Bytes{0x77, 0x77})) << "no message opened";
        EXPECT_EQ(r.translated.read8(SFX_REQUEST), NO_SOUND);
    }
}

// --- level-ups ---

// One level: $7C with the jingle, then the gains; two levels at once: two
// complete sequences, the second with the spell of level 7.
TEST(LevelUps, OneAndTwoLevels) {
    Outcome one = ONE;  // level byte 4 (level 5), 200 experience
    // Member 0 fills all three places, yet its level-up is expected to be announced once.
    one.party_order = {0, 0, 0};
    one.member_experience = {200, 0, 0};
    one.experience = 30;  // 230: level 6
    OutcomeRun run(one);
    EXPECT_EQ(run.messages(), (Messages{0x72, 0x7A, 0x7C, 0x7D, 0x7E, 0x7F, 0x82})) << run.b.log();
    EXPECT_EQ(run.songs(), (Songs{SONG_LEVEL_UP, SONG_SILENCE}));
    // The level byte is one below the level shown: 5 here, while the message prints 6.
    EXPECT_EQ(run.m().read8(uint16_t(record_address(0) + RECORD_LEVEL)), 5);
    EXPECT_EQ(run.arg(2, 0x00), name_of_member(0));
    EXPECT_EQ(run.arg(2, 0x30), digits("6"));
    EXPECT_EQ(run.arg(3, 0x30), digits("4"));  // name bits $05: hit points variant 1, level byte 5
    EXPECT_EQ(run.states(), REWARDED);

    Outcome two = one;
    two.experience = 300;  // 500: level 7
    OutcomeRun twice(two);
    // The second sequence starts at index 6, after six earlier messages. Only this one ends with
    // 0x80, for the new spell.
    EXPECT_EQ(twice.messages(), (Messages{0x72, 0x7A, 0x7C, 0x7D, 0x7E, 0x7F, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x82}))
        << twice.b.log();
    // The jingle is requested for each level, the silence once at the end.
    EXPECT_EQ(twice.songs(), (Songs{SONG_LEVEL_UP, SONG_LEVEL_UP, SONG_SILENCE}));
    EXPECT_EQ(twice.m().read8(uint16_t(record_address(0) + RECORD_LEVEL)), 6);
    EXPECT_EQ(twice.m().read8(uint16_t(record_address(0) + RECORD_SPELLS)), 1);
    EXPECT_EQ(twice.arg(2, 0x30), digits("6"));
    EXPECT_EQ(twice.arg(6, 0x30), digits("7"));
}

// Only members named in party_order are examined: with 0, 0, 0 member 1's
// experience raises nothing.
TEST(LevelUps, OnlyMembersInTheOrder) {
    Outcome o = second_game(ONE);
    o.party_order = {0, 0, 0};
    o.party_count = 1;
    o.member_experience = {0, 5000, 0};  // member 1 far above its level
    OutcomeRun run(o);
    EXPECT_EQ(run.messages(), (Messages{0x72, 0x7A, 0x82}));
    // The level byte is unchanged in spite of 5000 experience, because member 1 is not in the
    // order.
    EXPECT_EQ(run.m().read8(uint16_t(record_address(1) + RECORD_LEVEL)), 5);
}

// --- the turn end of states 10 and 11 ---

TEST(TurnEnd, NextActorOrTheOutcome) {
    struct Case {
        uint8_t state, result, state_after, pos_after;
        uint8_t music;
    };
    // With result 0 the turn passes on: state 9 and position 3 raised to 4. With any of the other
    // results here the position stays, song 2 is requested and the state goes up by one, from 10
    // to 11 or from 11 to 12.
    for (const Case& k : {Case{10, 0, 9, 4, NO_SOUND}, Case{11, 0, 9, 4, NO_SOUND}, Case{10, 1, 11, 3, SONG_SILENCE},
                          Case{11, 2, 12, 3, SONG_SILENCE}, Case{11, 0x82, 12, 3, SONG_SILENCE}}) {
        SCOPED_TRACE("state " + std::to_string(k.state) + " result " + std::to_string(k.result));
        GuestCallOnBothPaths r = call_on_both_paths(BATTLE_BANK, FRAME_HOOK, [&](GuestMachine& m) {
            m.write8(MODE_STATE, k.state), m.write8(MODE_SUBSTATE, 0xFF);
            m.write8(BATTLE_RESULT, k.result), m.write8(TURN_ORDER_POS, 3);
            m.write8(MUSIC_REQUEST, NO_SOUND);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated.read8(MODE_STATE), k.state_after);
        EXPECT_EQ(r.translated.read8(TURN_ORDER_POS), k.pos_after);
        EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), k.music);
    }
}

// After a member's deciding turn the enemies' machine returns at once and
// state 11 requests song 2 again in the next frame.
TEST(TurnEnd, MembersDecidingTurnTakesAnExtraFrame) {
    // One pair serves both calls, so the second frame goes on from the memory that the first one
    // left.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        m.write8(MODE_STATE, 10), m.write8(MODE_SUBSTATE, 0xFF), m.write8(BATTLE_RESULT, 1);
        m.write8(MUSIC_REQUEST, NO_SOUND);
    });
    ASSERT_EQ(pair.call(BATTLE_BANK, FRAME_HOOK).difference, "");
    EXPECT_EQ(pair.translated.read8(MODE_STATE), 11);
    EXPECT_EQ(pair.translated.read8(MUSIC_REQUEST), SONG_SILENCE);
    // Clearing the request between the frames shows that the second song 2 is a new request and
    // not left over from the first.
    pair.both([](GuestMachine& m) { m.write8(MUSIC_REQUEST, NO_SOUND); });
    ASSERT_EQ(pair.call(BATTLE_BANK, FRAME_HOOK).difference, "");
    EXPECT_EQ(pair.translated.read8(MODE_STATE), 12);
    EXPECT_EQ(pair.translated.read8(MUSIC_REQUEST), SONG_SILENCE);
}

}  // namespace
