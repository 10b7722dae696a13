// The objects' behaviour on both paths: the runner (02:4EA0) that gives one
// record its turn and passes it on, the dispatch by kind, the standing
// kinds, the random walker (its waits, its home box, a refused step), the
// pattern walkers round their circuits, the pausing walker of kind 9, the
// animated kinds and the kinds that hold the turn for good.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "object_world.h"
#include "test_content.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::objects;

constexpr uint16_t RUNNER = 0x4EA0;

// --- the runner -------------------------------------------------------------

struct RunnerCase {
    const char* name;
    std::vector<Object> objects;
    uint8_t turn, field_status;
    uint8_t turn_after;
    bool served;          // the record of the turn saved its standing position
    uint8_t flags_after;  // object_turn_flags
};

class Runner : public testing::TestWithParam<RunnerCase> {};

TEST_P(Runner, GivesOneTurn) {
    const RunnerCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, RUNNER, [&](GuestMachine& m) {
        set_up_objects(m, c.objects);
        m.write8(OBJECT_TURN, c.turn), m.write8(FIELD_STATUS, c.field_status);
        m.write8(OBJECT_TURN_FLAGS, 0x02);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(OBJECT_TURN), c.turn_after);
    EXPECT_EQ(m.read8(OBJECT_TURN_FLAGS), c.flags_after);
    for (size_t n = 0; n < c.objects.size(); ++n) {
        const bool saved = c.served && n == c.turn;
        EXPECT_EQ(obj16(m, int(n), STAND_X), saved ? centre(c.objects[n].cell_x) : 0) << "record " << n;
    }
}

const Object STANDING{0x00, 8, 8}, SECOND{0x01, 10, 8}, THIRD{0x00, 12, 8};
const Object NO_SPRITE{0x00, 8, 8, 0, 0xFF}, HOLDER{0x0C, 8, 8};

const RunnerCase kRunnerCases[] = {
    {"EmptyList", {}, 0, 0, 0, false, 0},
    {"SpriteFFIsNotServedAndKeepsTheTurn", {NO_SPRITE, SECOND}, 0, 0, 0, false, 0},
    {"KindCHoldsTheTurn", {HOLDER, SECOND}, 0, 0, 0, false, 0},
    {"OneObjectKeepsTurnZero", {STANDING}, 0, 0, 0, true, 0},
    {"FieldMessageStopsIt", {STANDING, SECOND}, 0, 0x01, 0, false, 0x02},
    {"FieldStatusBit5StopsIt", {STANDING, SECOND}, 0, 0x20, 0, false, 0x02},
    {"OtherFieldStatusBitsDoNot", {STANDING, SECOND}, 0, 0xDE, 1, true, 0},
    {"BackgroundKind21RunsKindZero", {STANDING, {0x21, 10, 8}, THIRD}, 1, 0, 2, true, 0},
    {"DisabledRecordTakesItsTurn", {STANDING, {0x80, 10, 8}, THIRD}, 1, 0, 2, true, 0},
    // bits 7, 6 and 4 leave the kind as it is: a kind-$C holder holds on
    {"DisabledHolderHoldsTheTurn", {STANDING, {0x8C, 10, 8}, THIRD}, 1, 0, 1, false, 0},
    {"HiddenHolderHoldsTheTurn", {STANDING, {0x4C, 10, 8}, THIRD}, 1, 0, 1, false, 0},
    {"Bit4HolderHoldsTheTurn", {STANDING, {0x1C, 10, 8}, THIRD}, 1, 0, 1, false, 0},
    {"KindFEIsServed", {STANDING, {0xFE, 10, 8}}, 1, 0, 0, true, 0},
    {"KindFHoldsTheTurn", {STANDING, {0x0F, 10, 8}, THIRD}, 1, 0, 1, false, 0},
    {"WrapsAtTheCount", {STANDING, SECOND, THIRD}, 2, 0, 0, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Runner, testing::ValuesIn(kRunnerCases),
                         [](const testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });

// What a kind routine is given: its record in math_scratch, B = the kind,
// DE = object_list; a background record goes to kind 0's routine.
TEST(Runner, TheKindRoutineGetsItsRecord) {
    struct Seen {
        uint16_t record = 0, de = 0;
        uint8_t b = 0;
    };
    auto seen = std::make_shared<std::vector<Seen>>();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, RUNNER, [&](GuestMachine& m) {
        set_up_objects(m, {STANDING, {0x21, 10, 8}});
        m.write8(OBJECT_TURN, 1);
        m.on_reaching(0x02, 0x4F18, [seen](GuestMachine& at) {
            const GuestRegisters regs = at.registers();
            seen->push_back({read16(at, MATH_SCRATCH), regs.de(), regs.b});
        });
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_EQ(seen->size(), 2u) << "once on each path";
    for (const Seen& s : *seen) {
        EXPECT_EQ(s.record, record_address(1));
        EXPECT_EQ(s.de, OBJECT_LIST);
        EXPECT_EQ(s.b, 0x21);
    }
}

// The behaviour table in the image the machines load: 16 words, kinds $C-$F
// each a bare return.
TEST(Runner, TheBehaviourTable) {
    const uint16_t want[16] = {0x4F18, 0x4F21, 0x4F2A, 0x5094, 0x5129, 0x518F, 0x51DD, 0x5229,
                               0x5297, 0x530D, 0x537E, 0x5398, 0x53B2, 0x53B3, 0x53B4, 0x53B5};
    for (int k = 0; k < 16; ++k) EXPECT_EQ(image_word(2, uint16_t(0x4EF8 + 2 * k)), want[k]) << "kind " << k;
    for (uint16_t a = 0x53B2; a <= 0x53B5; ++a) EXPECT_EQ(image_byte(2, a), 0xC9);
    EXPECT_EQ(rom_bytes(2, 0x537E, 26), rom_bytes(2, 0x5398, 26)) << "kinds $A and $B alike";
}

// --- sequences of turns -------------------------------------------------------

// A pair of machines with `objects`, and a count of runner calls.
struct Turns {
    GuestMachinePair pair;
    explicit Turns(const std::vector<Object>& objects) {
        pair.both([&](GuestMachine& m) { set_up_objects(m, objects); });
    }
    GuestMachine& m() { return pair.translated; }
    void call() {
        const GuestCallPair c = pair.call(0x02, RUNNER);
        ASSERT_EQ(c.difference, "");
        ASSERT_TRUE(c.translated.returned);
    }
    // Calls until object_turn leaves `turn`; the number of calls (0: not
    // within `limit`).
    int turn_length(uint8_t turn, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            call();
            if (testing::Test::HasFatalFailure()) return 0;
            if (m().read8(OBJECT_TURN) != turn) return n;
        }
        return 0;
    }
    std::pair<uint16_t, uint16_t> position(int n) { return {obj16(m(), n, POS_X), obj16(m(), n, POS_Y)}; }
};

// The random walker at its home: the first turn waits 256 calls, each later
// one 32, and 16 more when it moves; it stays in the 3 x 3 cells round home.
TEST(RandomWalker, WaitsThenMovesWithinItsBox) {
    Turns t({{0x02, 8, 8}, STANDING});
    bool moved_seen = false, still_seen = false;
    for (int turn = 0; turn < 12; ++turn) {
        const auto before = t.position(0);
        const int length = t.turn_length(0);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const auto after = t.position(0);
        const bool moved = before != after;
        (moved ? moved_seen : still_seen) = true;
        const int wait = turn == 0 ? 256 : 32;
        EXPECT_EQ(length, wait + (moved ? 16 : 0)) << "turn " << turn;
        EXPECT_EQ(obj8(t.m(), 0, WAIT), 32);
        EXPECT_EQ(obj8(t.m(), 0, FLAGS) & 1, 0);
        EXPECT_EQ(obj8(t.m(), 0, POS_FRAC), 0);
        EXPECT_EQ(obj16(t.m(), 0, SPEED), 0);
        EXPECT_EQ(after.first & 0x0F, 8);
        EXPECT_EQ(after.second & 0x0F, 8);
        EXPECT_LE(std::abs(int(after.first / 16) - 8), 1) << "turn " << turn;
        EXPECT_LE(std::abs(int(after.second / 16) - 8), 1) << "turn " << turn;
        if (moved) {
            EXPECT_EQ((std::pair<uint16_t, uint16_t>{obj16(t.m(), 0, STAND_X), obj16(t.m(), 0, STAND_Y)}), before);
        }
        ASSERT_EQ(t.turn_length(1), 1) << "the standing object's turn";
    }
    EXPECT_TRUE(moved_seen);
    EXPECT_TRUE(still_seen);
}

// One deciding call of the random walker (its wait at 1) with the draw
// giving `facing`, standing at home + (dx, dy).
struct BoxCase {
    const char* name;
    int dx, dy;
    uint8_t facing;
    bool steps;
};

class RandomWalkerBox : public testing::TestWithParam<BoxCase> {};

TEST_P(RandomWalkerBox, DecidesByTheHomeBox) {
    const BoxCase& c = GetParam();
    const Bytes seed = seed_for_facing(c.facing);
    const uint16_t x = uint16_t(centre(8) + 16 * c.dx), y = uint16_t(centre(8) + 16 * c.dy);
    GuestCallOnBothPaths r = call_on_both_paths(0x02, RUNNER, [&](GuestMachine& m) {
        set_up_objects(m, {{0x02, 8, 8}, STANDING});
        set_obj16(m, 0, POS_X, x), set_obj16(m, 0, POS_Y, y), set_obj8(m, 0, WAIT, 1);
        m.write(RNG_STATE, seed);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(obj8(m, 0, FACING), c.facing);
    EXPECT_EQ(obj8(m, 0, WAIT), 32);
    EXPECT_EQ(obj16(m, 0, POS_X), x) << "no move in the deciding call";
    EXPECT_EQ(obj16(m, 0, POS_Y), y);
    EXPECT_EQ(obj16(m, 0, STAND_X), x);
    EXPECT_EQ(obj16(m, 0, STAND_Y), y);
    const uint16_t speed = c.facing == 1 || c.facing == 3 ? 0xFF00 : 0x0100;
    EXPECT_EQ(obj8(m, 0, FLAGS), c.steps ? 1 : 0);
    EXPECT_EQ(obj16(m, 0, SPEED), c.steps ? speed : 0);
    EXPECT_EQ(m.read8(OBJECT_TURN), c.steps ? 0 : 1) << "the turn is kept while it steps";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, RandomWalkerBox,
    testing::Values(BoxCase{"HomeDown", 0, 0, 0, true}, BoxCase{"HomeUp", 0, 0, 1, true},
                    BoxCase{"HomeRight", 0, 0, 2, true}, BoxCase{"HomeLeft", 0, 0, 3, true},
                    BoxCase{"BottomEdgeDown", 0, 1, 0, false}, BoxCase{"BottomEdgeUp", 0, 1, 1, true},
                    BoxCase{"TopEdgeUp", 0, -1, 1, false}, BoxCase{"TopEdgeDown", 0, -1, 0, true},
                    BoxCase{"RightEdgeRight", 1, 0, 2, false}, BoxCase{"RightEdgeLeft", 1, 0, 3, true},
                    BoxCase{"LeftEdgeLeft", -1, 0, 3, false}, BoxCase{"LeftEdgeRight", -1, 0, 2, true},
                    BoxCase{"CornerDownRight", 1, 1, 2, false}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// A refused decision: the cell ahead blocks, or the player stands there;
// the walker turns, goes back on its standing position and ends the turn.
TEST(RandomWalker, RefusedStep) {
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player ? "the player's cell" : "a blocking cell");
        const Bytes seed = seed_for_facing(0);
        GuestCallOnBothPaths r = call_on_both_paths(0x02, RUNNER, [&](GuestMachine& m) {
            set_up_objects(m, {{0x02, 8, 8, 2}, STANDING});
            set_obj8(m, 0, WAIT, 1), set_obj8(m, 0, POS_FRAC, 0x77), set_obj16(m, 0, SPEED, 0x1234);
            set_obj16(m, 0, STAND_X, centre(8)), set_obj16(m, 0, STAND_Y, centre(8));
            m.write(RNG_STATE, seed);
            if (player) {
                m.write8(PLAYER_CELL, 8), m.write8(PLAYER_CELL + 1, 9);
            } else {
                set_blocking(m, 8, 9, true);
            }
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(obj8(m, 0, FACING), 0);
        EXPECT_EQ(obj8(m, 0, FLAGS), 0);
        EXPECT_EQ(obj8(m, 0, POS_FRAC), 0);
        EXPECT_EQ(obj16(m, 0, SPEED), 0);
        EXPECT_EQ(obj16(m, 0, POS_Y), centre(8));
        EXPECT_EQ(m.read8(OBJECT_TURN), 1);
    }
}

// A step under way goes on though the player has stepped into its cell.
TEST(RandomWalker, AStartedStepEvenIntoThePlayer) {
    Turns t({{0x02, 8, 8, 0}, STANDING});
    t.pair.both([](GuestMachine& m) {
        set_obj8(m, 0, FLAGS, 1), set_obj16(m, 0, SPEED, 0x0100);
        m.write8(PLAYER_CELL, 8), m.write8(PLAYER_CELL + 1, 9);
    });
    EXPECT_EQ(t.turn_length(0), 16);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(8), centre(9)}));
}

// The fifth record (at $CCF7) steps as the first: its fields beyond +8 lie
// in the next page.
TEST(RandomWalker, TheFifthRecordStepsItsCell) {
    Turns t({{0x00, 2, 2}, {0x00, 3, 2}, {0x00, 4, 2}, {0x00, 5, 2}, {0x02, 8, 8, 0}});
    t.pair.both([](GuestMachine& m) {
        set_obj8(m, 4, FLAGS, 1), set_obj16(m, 4, SPEED, 0x0100);
        m.write8(OBJECT_TURN, 4);
    });
    EXPECT_EQ(t.turn_length(4), 16);
    EXPECT_EQ(t.position(4), (std::pair<uint16_t, uint16_t>{centre(8), centre(9)}));
}

// The random facing: a new facing is set and its tiles loaded; a repeated
// one loads nothing.
TEST(RandomWalker, ARepeatedFacingLoadsNoTiles) {
    const Bytes seed = seed_for_facing(2);
    for (const uint8_t facing : {uint8_t(0), uint8_t(2)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x53B6, [&](GuestMachine& m) {
            set_up_objects(m, {{0x02, 8, 8, facing}});
            make_current(m, 0);
            m.fill(SLOT_TILES, 0x80, 0x5A);
            m.write(RNG_STATE, seed);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(obj8(m, 0, FACING), 2);
        const bool loads = facing != 2;
        EXPECT_EQ(m.read8(OBJECT_TURN_FLAGS), loads ? 0x02 : 0x00);
        EXPECT_EQ(m.read(SLOT_TILES, 0x80), loads ? field::sprite_block(WALKING_TYPE, 2) : Bytes(0x80, 0x5A));
    }
}

// --- the pattern walkers ----------------------------------------------------

struct PatternCase {
    const char* name;
    uint8_t kind;
    std::vector<std::pair<int, int>> cells;  // after each step, from the start cell
};

class PatternWalker : public testing::TestWithParam<PatternCase> {};

// Each step takes 16 calls and ends the turn; after the whole pattern the
// walker is back on its start cell.
TEST_P(PatternWalker, WalksItsCircuit) {
    const PatternCase& c = GetParam();
    Turns t({{c.kind, 10, 8}, STANDING});
    for (int round = 0; round < 2; ++round) {
        for (size_t step = 0; step < c.cells.size(); ++step) {
            SCOPED_TRACE("round " + std::to_string(round) + " step " + std::to_string(step));
            ASSERT_EQ(t.turn_length(0), 16);
            const auto [dx, dy] = c.cells[step];
            EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{uint16_t(centre(10) + 16 * dx),
                                                                     uint16_t(centre(8) + 16 * dy)}));
            EXPECT_EQ(obj8(t.m(), 0, PATTERN), (step + 1) % c.cells.size());
            EXPECT_EQ(obj8(t.m(), 0, FLAGS), 0);
            ASSERT_EQ(t.turn_length(1), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PatternWalker,
    testing::Values(
        PatternCase{"Kind3Ring", 3, {{0, 1}, {-1, 1}, {-2, 1}, {-2, 0}, {-2, -1}, {-1, -1}, {0, -1}, {0, 0}}},
        PatternCase{"Kind4Square", 4, {{1, 0}, {1, -1}, {0, -1}, {0, 0}}},
        PatternCase{"Kind5PacesDownAndUp", 5, {{0, 1}, {0, 0}, {0, -1}, {0, 0}}},
        PatternCase{"Kind6PacesRightAndBack", 6, {{1, 0}, {0, 0}}},
        PatternCase{"Kind7", 7,
                    {{0, 1}, {0, 2}, {-1, 2}, {0, 2}, {0, 1}, {0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -2}, {0, -1}, {0, 0}}},
        PatternCase{"Kind8Rectangle", 8,
                    {{0, 1}, {0, 2}, {0, 3}, {-1, 3}, {-2, 3}, {-3, 3}, {-4, 3}, {-4, 2}, {-4, 1}, {-4, 0},
                     {-4, -1}, {-4, -2}, {-4, -3}, {-3, -3}, {-2, -3}, {-1, -3}, {0, -3}, {0, -2}, {0, -1}, {0, 0}}}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// Kind 3's third step refused: it turns left, stays and ends the turn; its
// next turn tries the same entry again.
TEST(PatternWalker, RefusedStepIsRetried) {
    Turns t({{0x03, 10, 8}, STANDING});
    t.pair.both([](GuestMachine& m) { set_blocking(m, 8, 9, true); });
    for (int step = 0; step < 2; ++step) {
        ASSERT_EQ(t.turn_length(0), 16);
        ASSERT_EQ(t.turn_length(1), 1);
    }
    EXPECT_EQ(t.turn_length(0), 1) << "refused";
    EXPECT_EQ(obj8(t.m(), 0, FACING), 3);
    EXPECT_EQ(obj8(t.m(), 0, PATTERN), 2);
    EXPECT_EQ(obj8(t.m(), 0, FLAGS), 0);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(9), centre(9)}));
    ASSERT_EQ(t.turn_length(1), 1);
    t.pair.both([](GuestMachine& m) { set_blocking(m, 8, 9, false); });
    EXPECT_EQ(t.turn_length(0), 16) << "the same entry again";
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(8), centre(9)}));
    EXPECT_EQ(obj8(t.m(), 0, PATTERN), 3);
}

// Kind 9: 180 calls of waiting, then a step left in 16 calls, facing up;
// after the next wait a step right. A refused try ends its turn after 181.
// Arrival by the low four bits of x alone: cell 5's centre is $58.
TEST(PausingWalker, ArrivesOnCellFive) {
    Turns t({{0x09, 6, 8}, STANDING});
    EXPECT_EQ(t.turn_length(0), 196);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(5), centre(8)}));
    EXPECT_EQ(obj8(t.m(), 0, FACING), 1);
}

TEST(PausingWalker, WaitsStepsAndFacesUp) {
    Turns t({{0x09, 10, 8}, STANDING});
    EXPECT_EQ(t.turn_length(0), 196);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(9), centre(8)}));
    EXPECT_EQ(obj8(t.m(), 0, FACING), 1);
    EXPECT_EQ(obj8(t.m(), 0, WAIT), 0);
    EXPECT_EQ(obj8(t.m(), 0, PATTERN), 1);
    ASSERT_EQ(t.turn_length(1), 1);
    t.pair.both([](GuestMachine& m) { m.write8(PLAYER_CELL, 10), m.write8(PLAYER_CELL + 1, 8); });
    EXPECT_EQ(t.turn_length(0), 181) << "the player on the cell it steps to";
    EXPECT_EQ(obj8(t.m(), 0, FACING), 2);
    EXPECT_EQ(obj8(t.m(), 0, WAIT), 0);
    EXPECT_EQ(obj8(t.m(), 0, PATTERN), 1);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(9), centre(8)}));
    ASSERT_EQ(t.turn_length(1), 1);
    t.pair.both([](GuestMachine& m) { m.write8(PLAYER_CELL, 1), m.write8(PLAYER_CELL + 1, 1); });
    EXPECT_EQ(t.turn_length(0), 196);
    EXPECT_EQ(t.position(0), (std::pair<uint16_t, uint16_t>{centre(10), centre(8)}));
    EXPECT_EQ(obj8(t.m(), 0, FACING), 1);
    EXPECT_EQ(obj8(t.m(), 0, PATTERN), 0);
}

// --- the animated kinds and the holders -------------------------------------

// Kinds $A and $B step their animation record while it runs and never end
// the turn; with the record idle nothing is stepped.
// Also as the fifth record ($CCF7), whose animation record lies in the next
// page.
TEST(AnimatedKinds, StepTheRecordAndHoldTheTurn) {
    for (const int at : {1, 4}) {
        for (const uint8_t kind : {uint8_t(0x0A), uint8_t(0x0B)}) {
            for (const bool running : {false, true}) {
                SCOPED_TRACE("record " + std::to_string(at));
                std::vector<Object> objects = {STANDING, {0x00, 2, 2}, {0x00, 3, 2}, {0x00, 4, 2}, THIRD};
                objects[size_t(at)] = {kind, 10, 8};
                Turns t(objects);
                t.pair.both([&](GuestMachine& m) {
                    m.write8(OBJECT_TURN, uint8_t(at));
                    if (running) m.write(uint16_t(record_address(at) + ANIM), Bytes{1, 0, 2, 0, 0, 0});
                });
                for (int n = 0; n < 3; ++n) t.call();
                GuestMachine& m = t.m();
                EXPECT_EQ(m.read8(OBJECT_TURN), at);
                EXPECT_EQ(read16(m, SPRITE_ANIM_STATE), record_address(at) + ANIM);
                // animation 2 from its step 0: step 1 (frame 0 for 9 calls) at once
                const Bytes want = running ? Bytes{1, 0, 2, 1, 0, 6} : Bytes(6, 0);
                EXPECT_EQ(m.read(uint16_t(record_address(at) + ANIM), 6), want) << "kind " << int(kind);
            }
        }
    }
}

TEST(HoldingKinds, KeepTheTurnForGood) {
    for (const uint8_t kind : {uint8_t(0x0C), uint8_t(0x0D), uint8_t(0x0E), uint8_t(0x0F)}) {
        Turns t({STANDING, {kind, 10, 8}, THIRD});
        EXPECT_EQ(t.turn_length(0), 1);
        EXPECT_EQ(t.turn_length(1, 20), 0) << "kind " << int(kind);
        EXPECT_EQ(obj16(t.m(), 2, STAND_X), 0) << "the third never served";
    }
}

}  // namespace
