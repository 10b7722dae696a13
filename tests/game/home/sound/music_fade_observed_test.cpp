// The music fade start's memory accesses, in order, on every path through it:
// the cells and registers it reads and writes, with nothing else between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t MUSIC_FADE = 0xC87C, MUSIC_FADE_TIMER = 0xC87D, MUSIC_FADE_STEPS = 0xC87E,
                   MUSIC_FADE_VOLUME = 0xC87F;
constexpr uint16_t FIELD_TRANSITION = 0xC877, STATE_EXIT = 0xC876, SGB_FLAG = 0xC7FD;
constexpr uint16_t NR50 = 0xFF24, NR52 = 0xFF26;

// One bus access in the form the cases list it. The defaulted comparison covers address, value and
// direction, so a read of the right cell with a wrong value fails just as a missing access does.
struct Step {
    uint16_t address;
    uint8_t value;
    bool write;
    bool operator==(const Step&) const = default;
};

// Makes a failed list comparison readable: wr(MUSIC_FADE, 4) prints as "W $c87c=$4".
void PrintTo(const Step& s, std::ostream* os) {
    *os << (s.write ? "W $" : "R $") << std::hex << s.address << "=$" << int(s.value);
}

Step rd(uint16_t address, uint8_t value) { return {address, value, false}; }
Step wr(uint16_t address, uint8_t value) { return {address, value, true}; }

// The inputs of one path through the start, with the complete access list they must give. An
// access added, dropped or moved within the routine changes the list and fails the case.
struct OrderCase {
    const char* name;
    uint8_t speed, state_exit, field_transition, sgb, nr50;
    std::vector<Step> expected;
};

// FullWithoutSuperGameBoy shows the longest path: speed 4 is stored, the flag reads 0, so the cell
// is read back and stored as 2, and that 2 is what reaches the timer. NR50 is read twice, first
// for the test and again for the volume cell. The exits stop at the first test that fails, so
// FieldTransitionExit has no read of STATE_EXIT. The Nr50 exits write MUSIC_FADE twice, because
// the speed is already stored when NR50 is tested.
const OrderCase CASES[] = {
    {"FullOnSuperGameBoy",
     4,
     1,
     0,
     1,
     0x77,
     {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 1), wr(MUSIC_FADE, 4), rd(SGB_FLAG, 1), rd(NR50, 0x77), rd(MUSIC_FADE, 4),
      wr(MUSIC_FADE_TIMER, 4), wr(MUSIC_FADE_STEPS, 8), rd(NR50, 0x77), wr(MUSIC_FADE_VOLUME, 0x77)}},
    {"FullWithoutSuperGameBoy",
     4,
     1,
     0,
     0,
     0x77,
     {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 1), wr(MUSIC_FADE, 4), rd(SGB_FLAG, 0), rd(MUSIC_FADE, 4),
      wr(MUSIC_FADE, 2), rd(NR50, 0x77), rd(MUSIC_FADE, 2), wr(MUSIC_FADE_TIMER, 2), wr(MUSIC_FADE_STEPS, 8),
      rd(NR50, 0x77), wr(MUSIC_FADE_VOLUME, 0x77)}},
    {"FieldTransitionExit", 4, 1, 2, 1, 0x77, {rd(FIELD_TRANSITION, 2), wr(MUSIC_FADE, 0)}},
    {"StateExitExit", 4, 0, 0, 1, 0x77, {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 0), wr(MUSIC_FADE, 0)}},
    {"StateExitBit7Exit", 4, 0x81, 0, 1, 0x77, {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 0x81), wr(MUSIC_FADE, 0)}},
    {"SpeedExit", 0x90, 1, 0, 1, 0x77, {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 1), wr(MUSIC_FADE, 0)}},
    {"Nr50ExitOnSuperGameBoy",
     4,
     1,
     0,
     1,
     0xF7,
     {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 1), wr(MUSIC_FADE, 4), rd(SGB_FLAG, 1), rd(NR50, 0xF7),
      wr(MUSIC_FADE, 0)}},
    {"Nr50ExitWithoutSuperGameBoy",
     6,
     1,
     0,
     0,
     0x00,
     {rd(FIELD_TRANSITION, 0), rd(STATE_EXIT, 1), wr(MUSIC_FADE, 6), rd(SGB_FLAG, 0), rd(MUSIC_FADE, 6),
      wr(MUSIC_FADE, 3), rd(NR50, 0x00), wr(MUSIC_FADE, 0)}},
};

class MusicFadeStartObserved : public testing::TestWithParam<OrderCase> {};

TEST_P(MusicFadeStartObserved, AccessesComeInTheirOrder) {
    // Without observation of the bus the recorded lists would say nothing about the routine, so
    // the test stops here instead of comparing them.
    ASSERT_TRUE(GuestMachine::bus_observed());
    const OrderCase& c = GetParam();
    GuestOptions options;
    options.audio = true;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x16A4,
        [&](GuestMachine& m) {
            // NR52 comes first: while the sound hardware is off, a Game Boy ignores writes to
            // NR50, and the routine would then read another volume than the case gives.
            m.write8(NR52, 0x80), m.write8(NR50, c.nr50);
            m.write8(STATE_EXIT, c.state_exit), m.write8(FIELD_TRANSITION, c.field_transition);
            m.write8(SGB_FLAG, c.sgb);
            m.set_a(c.speed);
            // Recording starts as the last step of the set-up, so the writes above stay out of the
            // compared list.
            m.record_bus_accesses(true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    // Both paths are held to the list separately, so a failure names the path whose order differs.
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        std::vector<Step> data;
        for (const BusAccess& a : m->bus_accesses()) {
            // Everything but the code and the return: the routine uses no stack.
            const bool ram = a.address >= 0x8000 && a.address < GuestOptions{}.stack - 2;
            // Keeps RAM below the return address and everything from $FF00 up, which takes in the
            // sound registers. Code fetches below $8000 and the two stack bytes popped by the
            // return drop out. The bound uses the default stack, which holds here because the
            // options change only the audio.
            if (ram || a.address >= 0xFF00) data.push_back({a.address, a.value, a.write});
        }
        EXPECT_EQ(data, c.expected) << guest_path_name(m->path());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MusicFadeStartObserved, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
