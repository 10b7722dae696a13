// The random generator $0D61 and the two ranges built on it, on both paths:
// the sequences from the zero state, the step's fixed cost, the range 0..N
// and the averaged range, checked against the step as the game defines it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t NEXT_RANDOM = 0x0D61;
constexpr uint16_t RANDOM_UP_TO = 0x0D12;
constexpr uint16_t RANDOM_AVERAGED = 0x0D24;

// RANGE_LOW and RANGE_HIGH are inputs and survive the call. DRAWS_LEFT and RANGE are working cells
// that the averaged routine fills itself.
constexpr uint16_t RANGE_LOW = 0xFFCD;
constexpr uint16_t RANGE_HIGH = 0xFFCE;
constexpr uint16_t DRAWS_LEFT = 0xFFCF;
constexpr uint16_t RANGE = 0xFFD0;

constexpr uint64_t STEP_CYCLES = 568;

using State = RngState;

// `returns` lists A after each of the six calls, which is byte s2 of the new state.
struct SequenceCase {
    const char* name;
    uint16_t frame_counter;
    std::array<uint8_t, 6> returns;
    int checked_call;  // after this call (1-6) the state is `checked_state`
    State checked_state;
};

class RandomSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(RandomSequence, SixCallsFromTheZeroState) {
    const SequenceCase& c = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        set_rng_state(m, {0, 0, 0, 0}, c.frame_counter);
        m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
    });
    // Advanced by rng_step beside the guest. The pair keeps its memory from call to call, so an
    // error in one step would carry into the ones after it.
    State expected = {0, 0, 0, 0};
    for (int call = 1; call <= 6; ++call) {
        const GuestCallPair r = pair.call(0x00, NEXT_RANDOM);
        ASSERT_EQ(r.difference, "") << "call " << call;
        ASSERT_TRUE(r.translated.returned);
        EXPECT_EQ(r.translated.cycles, STEP_CYCLES);
        const GuestRegisters& regs = r.translated.regs;
        EXPECT_EQ(regs.a, c.returns[call - 1]) << "call " << call;
        EXPECT_EQ(regs.bc(), 0x1122);
        EXPECT_EQ(regs.de(), 0x3344);
        EXPECT_EQ(regs.hl(), 0x5566);
        EXPECT_EQ(regs.sp, GuestOptions{}.stack);
        expected = rng_step(expected, c.frame_counter);
        EXPECT_EQ(rng_state_of(pair.translated), expected) << "call " << call;
        // One state per case is compared with literal bytes, so the check does not rest on
        // rng_step alone.
        if (call == c.checked_call) {
            EXPECT_EQ(rng_state_of(pair.translated), c.checked_state);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    FromZero, RandomSequence,
    testing::Values(
        SequenceCase{"FrameCounter0", 0x0000, {0x00, 0x00, 0x00, 0x01, 0x04, 0x0E}, 4, {0x3D, 0xB1, 0x01, 0x00}},
        SequenceCase{"FrameCounter1234", 0x1234, {0x00, 0x01, 0x04, 0x0E, 0x2B, 0x81}, 1, {0x7D, 0x47, 0x00, 0x00}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// The step has no branch that depends on the state: every state and frame
// counter costs the same, which sets how often the idle loop advances it.
TEST(RandomStep, CostsTheSameForEveryState) {
    // The states include all bits clear and all bits set, the values at which carries between the
    // bytes differ most.
    const std::vector<std::pair<State, uint16_t>> cases = {{{0x00, 0x00, 0x00, 0x00}, 0x0000},
                                                           {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF},
                                                           {{0xFF, 0xFF, 0x80, 0x80}, 0x0001},
                                                           {{0x11, 0x22, 0x33, 0x44}, 0x0005},
                                                           {{0x00, 0xC0, 0xFF, 0x7F}, 0xCAB7}};
    for (const auto& entry : cases) {
        const State& state = entry.first;
        const uint16_t frame_counter = entry.second;
        GuestCallOnBothPaths r =
            call_on_both_paths(0x00, NEXT_RANDOM, [&](GuestMachine& m) { set_rng_state(m, state, frame_counter); });
        ASSERT_EQ(r.difference, "");
        // The cost is checked on the interpreted path as well, so STEP_CYCLES is tied to the guest
        // code itself and not only to the translation's own count.
        EXPECT_EQ(r.interpreted_call.cycles, STEP_CYCLES);
        EXPECT_EQ(r.translated_call.cycles, STEP_CYCLES);
        const State next = rng_step(state, frame_counter);
        EXPECT_EQ(rng_state_of(r.translated), next);
        EXPECT_EQ(r.translated_call.regs.a, next[2]);
    }
}

struct UpToCase {
    const char* name;
    State state;
    uint16_t frame_counter;
    uint8_t n;
};

class RandomUpTo : public testing::TestWithParam<UpToCase> {};

// One step, then the high word s3:s2 divided by N + 1: the remainder in A, the
// quotient in HL, D = 0, E = N + 1, BC kept. N = $FF divides by 0, which
// gives A = s2 and HL = $FFFF.
TEST_P(RandomUpTo, DividesTheHighWordByNPlusOne) {
    const UpToCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, RANDOM_UP_TO, [&](GuestMachine& m) {
        set_rng_state(m, c.state, c.frame_counter);
        // A carries N in. BC is expected back unchanged, while DE and HL start with values that
        // the results must replace.
        m.set_a(c.n), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const State next = rng_step(c.state, c.frame_counter);
    EXPECT_EQ(rng_state_of(r.translated), next);
    // s3 is the high byte and s2 the low one.
    const uint16_t high = uint16_t(next[3] << 8 | next[2]);
    // Computed in 8 bits like the guest's, so N = $FF wraps to 0 and selects the second value in
    // the two checks below.
    const uint8_t divisor = uint8_t(c.n + 1);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.a, divisor ? high % divisor : next[2]);
    EXPECT_EQ(regs.hl(), divisor ? high / divisor : 0xFFFF);
    EXPECT_EQ(regs.d, 0);
    EXPECT_EQ(regs.e, divisor);
    EXPECT_EQ(regs.bc(), 0x1122);
    EXPECT_EQ(regs.sp, GuestOptions{}.stack);
}

// N = 0 divides by 1, so A is 0 and HL is the whole high word. The cases with larger state bytes
// repeat the two ends of the range on another state and frame counter.
INSTANTIATE_TEST_SUITE_P(Cases, RandomUpTo,
                         testing::Values(UpToCase{"ZeroFromZero", {0, 0, 0, 0}, 0, 0x00},
                                         UpToCase{"Zero", {0x11, 0x22, 0x33, 0x44}, 5, 0x00},
                                         UpToCase{"ZeroWithAHighWord", {0x9A, 0xBC, 0xDE, 0xF0}, 0x4321, 0x00},
                                         UpToCase{"FF", {0x11, 0x22, 0x33, 0x44}, 5, 0xFF},
                                         UpToCase{"FFWithAHighWord", {0x9A, 0xBC, 0xDE, 0xF0}, 0x4321, 0xFF},
                                         UpToCase{"Sixty", {0x9A, 0xBC, 0xDE, 0xF0}, 0x4321, 59},
                                         UpToCase{"Hundred", {0x11, 0x22, 0x33, 0x44}, 5, 0x63}),
                         [](const testing::TestParamInfo<UpToCase>& info) { return std::string(info.param.name); });

// The same input as the case Hundred, but against literal results: 349 * 100 + 69 = 34969 = $8899,
// so HL is $015D and A is $45.
TEST(RandomUpTo, TheGamesRow) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, RANDOM_UP_TO, [](GuestMachine& m) {
        set_rng_state(m, {0x11, 0x22, 0x33, 0x44}, 5);
        m.set_a(0x63);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.a, 0x45);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x015D);
}

struct AveragedCase {
    const char* name;
    uint16_t frame_counter;
    uint8_t low, high;
    State state;
};

class RandomAveraged : public testing::TestWithParam<AveragedCase> {};

// 1 << (frame_counter & 3) draws of (low + r) & $FF, r from the range routine
// with N = (high - low) & $FF, summed in BC and divided by the draw count.
TEST_P(RandomAveraged, AveragesTheDraws) {
    const AveragedCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, RANDOM_AVERAGED, [&](GuestMachine& m) {
        // The frame counter serves twice: the generator takes it as an input, and its low two bits
        // set the number of draws.
        set_rng_state(m, c.state, c.frame_counter);
        m.write8(RANGE_LOW, c.low), m.write8(RANGE_HIGH, c.high);
        // $EE is a value that neither cell may keep: the draw counter has to end at 0 and the
        // range cell at high - low.
        m.write8(DRAWS_LEFT, 0xEE), m.write8(RANGE, 0xEE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);

    const unsigned draws = 1u << (c.frame_counter & 3);
    // Wraps in 8 bits when low is above high: 4 - 250 gives 10, which stands for the 11 values
    // 250-255 and 0-4.
    const uint8_t range = uint8_t(c.high - c.low);
    State state = c.state;
    unsigned sum = 0;
    for (unsigned i = 0; i < draws; ++i) {
        state = rng_step(state, c.frame_counter);
        const uint16_t high_word = uint16_t(state[3] << 8 | state[2]);
        const uint8_t divisor = uint8_t(range + 1);
        // For the whole range 0-255 the divisor wraps to 0, and the draw is s2 itself, already a
        // value from 0 to 255.
        const uint8_t draw = divisor ? uint8_t(high_word % divisor) : state[2];
        ASSERT_LE(draw, range);
        // Each draw wraps on its own before it is added: 250 + 8 counts as 2. The sum is wider and
        // at most 8 * 255 = 2040, so it fits in BC.
        sum += uint8_t(c.low + draw);
    }
    // The division drops the remainder, so the average is rounded down.
    const unsigned average = sum / draws;

    GuestMachine& m = r.translated;
    const GuestRegisters& regs = r.translated_call.regs;
    // Equal states mean that the routine took exactly one generator step for each draw.
    EXPECT_EQ(rng_state_of(m), state);
    EXPECT_EQ(regs.a, average);
    EXPECT_EQ(regs.l, average);
    EXPECT_EQ(regs.h, 0);
    EXPECT_EQ(regs.bc(), sum);
    EXPECT_EQ(regs.d, 0);
    EXPECT_EQ(regs.e, draws);
    EXPECT_EQ(regs.sp, GuestOptions{}.stack);
    EXPECT_EQ(m.read8(RANGE_LOW), c.low);
    EXPECT_EQ(m.read8(RANGE_HIGH), c.high);
    EXPECT_EQ(m.read8(DRAWS_LEFT), 0);
    EXPECT_EQ(m.read8(RANGE), range);
    // The bounds hold for an average only when the range does not wrap. With 250 to 4, draws of
    // 250 and 4 average 127, which lies outside the range.
    if (c.low <= c.high) {
        EXPECT_GE(regs.a, c.low);
        EXPECT_LE(regs.a, c.high);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RandomAveraged,
    testing::Values(AveragedCase{"OneDraw", 0x0000, 6, 12, {0x11, 0x22, 0x33, 0x44}},
                    AveragedCase{"TwoDraws", 0x0001, 6, 12, {0x11, 0x22, 0x33, 0x44}},
                    AveragedCase{"FourDraws", 0x0002, 6, 12, {0x11, 0x22, 0x33, 0x44}},
                    AveragedCase{"EightDraws", 0x0003, 6, 12, {0x11, 0x22, 0x33, 0x44}},
                    AveragedCase{"EightDrawsOnAnotherState", 0x5A07, 6, 12, {0xDE, 0xAD, 0xBE, 0xEF}},
                    AveragedCase{"OneDrawWithBits2To7Set", 0x00FC, 6, 12, {0xDE, 0xAD, 0xBE, 0xEF}},
                    AveragedCase{"OneValue", 0x0002, 200, 200, {0xDE, 0xAD, 0xBE, 0xEF}},
                    AveragedCase{"WholeRange", 0x0003, 0, 255, {0x01, 0x02, 0x03, 0x04}},
                    // A low bound above the high one: values wrap through 255 to 0.
                    AveragedCase{"LowAboveHighOneDraw", 0x0000, 250, 4, {0x11, 0x22, 0x33, 0x44}},
                    AveragedCase{"LowAboveHighEightDraws", 0x0003, 250, 4, {0xDE, 0xAD, 0xBE, 0xEF}}),
    [](const testing::TestParamInfo<AveragedCase>& info) { return std::string(info.param.name); });

// With the low bound above the high one, single draws land on both sides of
// the wrap: (250 + r) & $FF with r in 0..10.
TEST(RandomAveraged, LowAboveHighWrapsThroughZero) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        // The two range cells are written once, since the routine leaves them as they are, and the
        // state runs on from call to call, so the 64 calls give a sequence of draws.
        set_rng_state(m, {0x11, 0x22, 0x33, 0x44}, 4);  // frame_counter & 3 = 0: one draw
        m.write8(RANGE_LOW, 250), m.write8(RANGE_HIGH, 4);
    });
    bool below_wrap = false, above_wrap = false;
    for (int i = 0; i < 64; ++i) {
        const GuestCallPair r = pair.call(0x00, RANDOM_AVERAGED);
        ASSERT_EQ(r.difference, "");
        const uint8_t a = r.translated.regs.a;
        // A single draw is its own average, so here the wrapped range can be checked directly,
        // which an average of several draws would not allow.
        ASSERT_TRUE(a >= 250 || a <= 4) << int(a);
        below_wrap |= a >= 250;
        above_wrap |= a <= 4;
    }
    EXPECT_TRUE(below_wrap);
    EXPECT_TRUE(above_wrap);
}

}  // namespace
