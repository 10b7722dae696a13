// Palette fades on both paths: the reset on each hardware kind, the start and
// the steps of monochrome and Super Game Boy fades run by calling the step
// once per frame, what a restart snapshots, and when a fade out arms the
// music fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t RESET = 0x114F, START = 0x118B, STEP = 0x12F1;
// FADE_DMG_START covers three bytes, $C837-$C839, in the order BGP, OBP0, OBP1, so FADE_LEVEL
// follows it directly. The cells from FADE_STATE to FADE_WORK span 11 bytes.
constexpr uint16_t FADE_STATE = 0xC834, FADE_MODE = 0xC835, FADE_SGB_MASK = 0xC836, FADE_DMG_START = 0xC837,
                   FADE_LEVEL = 0xC83A, FADE_STEP_DELAY = 0xC83B, FADE_STEP_TIMER = 0xC83C, FADE_WORK = 0xC83E;
// The colour blocks are adjacent: 32 bytes at $C7B8 end at FADE_SGB_START, and its 32 bytes end at
// PALETTE_SCENE. A copy that runs one byte too far therefore lands in PALETTE_SCENE, which the
// reset test watches.
constexpr uint16_t SGB_COLOURS = 0xC7B8, FADE_SGB_START = 0xC7D8, PALETTE_SCENE = 0xC7F8, DMG_PALETTES = 0xC888;
constexpr uint16_t SGB_FLAG = 0xC7FD, CGB_FLAG = 0xC7FE;
constexpr uint16_t STATE_EXIT = 0xC876, FIELD_TRANSITION = 0xC877, MUSIC_FADE = 0xC87C, MUSIC_FADE_TIMER = 0xC87D;
constexpr uint16_t NR50 = 0xFF24, NR52 = 0xFF26;

// SuperGameBoy and Monochrome run on the same DMG model and differ only in SGB_FLAG; Colour alone
// changes the model.
enum class Kind { Colour, SuperGameBoy, Monochrome };

GuestOptions options_for(Kind kind) {
    GuestOptions o;
    o.model = kind == Kind::Colour ? GB_MODEL_CGB : GB_MODEL_DMG;
    o.audio = true;
    return o;
}

// Both flags are written for each kind, so Monochrome is the case with both at 0. This has to
// happen before RESET runs, because the reset picks which palettes to snapshot by kind.
void set_kind(GuestMachine& m, Kind kind) {
    m.write8(CGB_FLAG, kind == Kind::Colour);
    m.write8(SGB_FLAG, kind == Kind::SuperGameBoy);
    // Sound is switched on through bit 7 of NR52 first, since the hardware ignores writes to NR50
    // while sound is off. $77 then sets both master volumes to 7.
    m.write8(NR52, 0x80), m.write8(NR50, 0x77);
}

// Components must be 0-31: nothing is masked, so a larger value would spill into its neighbour.
// Bit 15 stays clear. Example: rgb(10, 3, 28) is $0A | $60 | $7000 = $706A.
uint16_t rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// The 16 colours of the four adapter palettes as bytes.
std::vector<uint8_t> colour_bytes(const std::vector<uint16_t>& colours) {
    std::vector<uint8_t> bytes;
    // Low byte first, as the guest stores a colour: $706A becomes $6A, $70.
    for (uint16_t c : colours) bytes.push_back(uint8_t(c)), bytes.push_back(uint8_t(c >> 8));
    return bytes;
}

// A pair of machines of one kind, reset with `prepare` before the reset.
struct Fade {
    GuestMachinePair pair;
    // The order matters: the flags and `prepare` come first, so the snapshot that RESET takes
    // already holds the prepared palettes. Whatever RESET itself sets, such as FADE_MODE or
    // FADE_SGB_MASK, has to be changed after construction instead.
    explicit Fade(Kind kind, const std::function<void(GuestMachine&)>& prepare = {}) : pair(options_for(kind)) {
        pair.both([&](GuestMachine& m) {
            set_kind(m, kind);
            if (prepare) prepare(m);
        });
        call(RESET);
    }
    // Runs one routine on both machines with the same A, which for START is the fade code. The
    // function returns void because ASSERT_ needs that, and a failed ASSERT_ leaves only this
    // function: the calling test goes on.
    void call(uint16_t routine, uint8_t a = 0) {
        pair.both([&](GuestMachine& m) { m.set_a(a); });
        const GuestCallPair c = pair.call(0x00, routine);
        // An empty difference means that both paths agreed, which is why the tests afterwards read
        // results from the translated machine alone.
        ASSERT_EQ(c.difference, "") << std::hex << routine;
        ASSERT_TRUE(c.translated.returned) << std::hex << routine;
        EXPECT_TRUE(ran_translated(c.translated));
    }
    // Meant for reading. A write through it would reach one machine of the two and make the next
    // call report a difference, so set-up goes through pair.both.
    GuestMachine& m() { return pair.translated; }
    uint8_t at(uint16_t address) { return m().read8(address); }
};

// --- reset -----------------------------------------------------------------

struct ResetCase {
    const char* name;
    Kind kind;
};

class FadeReset : public testing::TestWithParam<ResetCase> {};

TEST_P(FadeReset, SnapshotsThePalettesAndClearsTheFade) {
    const Kind kind = GetParam().kind;
    std::vector<uint8_t> colours(32);
    // The bytes run from $40 to $5F without a repeat, so a snapshot that is shifted or out of
    // order cannot compare equal.
    for (int i = 0; i < 32; ++i) colours[i] = uint8_t(0x40 + i);
    Fade f(kind, [&](GuestMachine& m) {
        m.write(SGB_COLOURS, colours);
        m.write(DMG_PALETTES, std::vector<uint8_t>{0xD2, 0xE3, 0xD3});
        m.fill(FADE_STATE, 11, 0xA5);  // $C834-$C83E
        m.write8(PALETTE_SCENE, 0x5C);  // the byte after fade_sgb_start
    });
    EXPECT_EQ(f.at(PALETTE_SCENE), 0x5C);
    EXPECT_EQ(f.at(FADE_STATE), 0);
    // Bits 0-2 select BGP, OBP0 and OBP1, so 7 fades all three, and with bit 7 clear the fade goes
    // towards white.
    EXPECT_EQ(f.at(FADE_MODE), 7);
    // Bits 0-3 select the four palettes, so the reset leaves all of them selected.
    EXPECT_EQ(f.at(FADE_SGB_MASK), 0x1F);
    // Five bytes from the level to FADE_WORK, $C83A-$C83E. They held $A5 before the reset, so the
    // zeros are its own writes.
    EXPECT_EQ(f.m().read(FADE_LEVEL, 5), std::vector<uint8_t>(5, 0));
    // The reset fills just one of the two snapshots. The Super Game Boy takes the colours and
    // leaves the three shade bytes at the $A5 of the set-up; the other two kinds take the shades,
    // and the colour snapshot keeps the zeros it had.
    if (kind == Kind::SuperGameBoy) {
        EXPECT_EQ(f.m().read(FADE_SGB_START, 32), colours);
        EXPECT_EQ(f.m().read(FADE_DMG_START, 3), std::vector<uint8_t>(3, 0xA5)) << "kept";
    } else {
        EXPECT_EQ(f.m().read(FADE_DMG_START, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3}));
        EXPECT_EQ(f.m().read(FADE_SGB_START, 32), std::vector<uint8_t>(32, 0)) << "kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FadeReset,
                         testing::Values(ResetCase{"Colour", Kind::Colour},
                                         ResetCase{"SuperGameBoy", Kind::SuperGameBoy},
                                         ResetCase{"Monochrome", Kind::Monochrome}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// --- monochrome ------------------------------------------------------------

// Runs the step `runs` times and lists (run, shadows) whenever a shadow
// changes.
struct Change {
    int run;
    uint8_t bgp, obp0, obp1;
    // EXPECT_EQ on vectors of Change needs this comparison.
    bool operator==(const Change&) const = default;
};

// GoogleTest finds this printer by the argument's namespace, so it has to stay in the same
// namespace as Change. The casts to int keep the bytes from printing as characters.
void PrintTo(const Change& c, std::ostream* os) {
    *os << "run " << c.run << std::hex << ": " << int(c.bgp) << " " << int(c.obp0) << " " << int(c.obp1);
}

// Runs are counted from 1 within this call, not from the start of the fade. A step that writes the
// value already present leaves no entry, so an absent run does not prove that nothing was written.
std::vector<Change> run_steps(Fade& f, int runs) {
    std::vector<Change> changes;
    std::vector<uint8_t> last = f.m().read(DMG_PALETTES, 3);
    for (int run = 1; run <= runs; ++run) {
        f.call(STEP);
        std::vector<uint8_t> now = f.m().read(DMG_PALETTES, 3);
        if (now != last) changes.push_back({run, now[0], now[1], now[2]});
        last = now;
    }
    return changes;
}

// A delay of 6 means six runs that count down and a seventh that acts, so steps fall on runs 7,
// 14, 21 and 28. A step writes with the current level and then raises it, so those runs use levels
// 0 to 3 and leave 4. Each 2-bit shade loses the level and stops at 0: $D2 is 3,1,0,2, level 1
// gives 2,0,0,1 = $81, and level 2 gives 1,0,0,0 = $40.
TEST(MonochromeFade, OutToWhiteStepsEverySeventhRun) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write(DMG_PALETTES, std::vector<uint8_t>{0xD2, 0xE4, 0x1B}); });
    f.call(START, 0x04);
    EXPECT_EQ(f.at(FADE_STATE), 0x04);
    EXPECT_EQ(f.at(FADE_STEP_DELAY), 6);
    EXPECT_EQ(f.at(FADE_STEP_TIMER), 6);
    EXPECT_EQ(f.at(FADE_LEVEL), 0);
    // Level 0 writes the start shades back, so the first step changes nothing.
    EXPECT_EQ(run_steps(f, 28), (std::vector<Change>{{14, 0x81, 0x90, 0x06}, {21, 0x40, 0x40, 0x01}, {28, 0, 0, 0}}));
    EXPECT_EQ(f.at(FADE_STATE), 0);
    EXPECT_EQ(f.at(FADE_LEVEL), 4);
    EXPECT_EQ(run_steps(f, 8), std::vector<Change>{}) << "the fade has ended";
}

TEST(MonochromeFade, OutWritesEachLevelOnItsRun) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write8(DMG_PALETTES, 0xD2); });
    f.call(START, 0x04);
    std::vector<uint8_t> written;
    for (int run = 1; run <= 28; ++run) {
        // The marker is put back before each run, so any other value afterwards is a write, even
        // one that equals the start shade. It also shows that a level is computed from the
        // snapshot: had the step worked from the shadow, $99 would enter the results.
        f.pair.both([](GuestMachine& m) { m.write8(DMG_PALETTES, 0x99); });  // shows every write
        f.call(STEP);
        if (f.at(DMG_PALETTES) != 0x99) {
            EXPECT_EQ(run % 7, 0) << "run " << run;
            written.push_back(f.at(DMG_PALETTES));
        }
    }
    EXPECT_EQ(written, (std::vector<uint8_t>{0xD2, 0x81, 0x40, 0x00}));
    EXPECT_EQ(f.at(FADE_STATE), 0);
    EXPECT_EQ(f.at(FADE_LEVEL), 4);
}

TEST(MonochromeFade, InFromBlackStepsEverySixthRun) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write(DMG_PALETTES, std::vector<uint8_t>{0xD2, 0xE4, 0x00}); });
    f.pair.both([](GuestMachine& m) {
        // Set after the reset, which would put 7 back. Bits 0-2 select all three registers, and
        // bit 7 makes black the far end of the fade.
        m.write8(FADE_MODE, 0x87);
        m.fill(DMG_PALETTES + 3, 5, 0x5A);  // up to vblank_busy
    });
    f.call(START, 0xFC);
    // START takes its snapshot before it blackens the shadows. In the other order the shades to
    // return to would be lost, and the last step could not end on $D2, $E4, $00.
    EXPECT_EQ(f.m().read(DMG_PALETTES, 3), std::vector<uint8_t>(3, 0xFF));
    EXPECT_EQ(f.at(FADE_LEVEL), 4);
    EXPECT_EQ(f.at(FADE_STEP_DELAY), 5);
    std::vector<uint8_t> written;
    for (int run = 1; run <= 30; ++run) {
        f.pair.both([](GuestMachine& m) { m.write8(DMG_PALETTES, 0x99); });
        f.call(STEP);
        if (f.at(DMG_PALETTES) != 0x99) {
            EXPECT_EQ(run % 6, 0) << "run " << run;
            written.push_back(f.at(DMG_PALETTES));
        }
    }
    // The level falls from 4 to 0 over runs 6, 12, 18, 24 and 30, and is added to each shade up to
    // 3. $D2 is 3,1,0,2: levels 4 and 3 give $FF, level 2 gives 3,3,2,3 = $FB, level 1 gives
    // 3,2,1,3 = $E7, and level 0 gives $D2 itself.
    EXPECT_EQ(written, (std::vector<uint8_t>{0xFF, 0xFF, 0xFB, 0xE7, 0xD2}));
    EXPECT_EQ(f.m().read(DMG_PALETTES, 3), (std::vector<uint8_t>{0xD2, 0xE4, 0x00}));
    EXPECT_EQ(f.m().read(DMG_PALETTES + 3, 5), std::vector<uint8_t>(5, 0x5A)) << "no shadow past OBP1";
    EXPECT_EQ(f.at(FADE_STATE), 0);
    // The step lowers the level after writing, so the write at level 0 leaves it at $FF.
    EXPECT_EQ(f.at(FADE_LEVEL), 0xFF);
}

TEST(MonochromeFade, ModeSelectsTheRegisters) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write(DMG_PALETTES, std::vector<uint8_t>{0xFF, 0xFF, 0xFF}); });
    f.pair.both([](GuestMachine& m) { m.write8(FADE_MODE, 0x05); });  // BGP and OBP1, towards white
    f.call(START, 0xFC);
    EXPECT_EQ(f.m().read(DMG_PALETTES, 3), std::vector<uint8_t>(3, 0x00)) << "the start sets all three";
    // Mode 5 has bit 1 clear, so OBP0 stays at the 0 that START wrote. For the other two, levels 4
    // and 3 on runs 6 and 12 still give 0 from $FF and so make no entry; levels 2, 1 and 0 give
    // $55, $AA and $FF.
    EXPECT_EQ(run_steps(f, 30),
              (std::vector<Change>{{18, 0x55, 0x00, 0x55}, {24, 0xAA, 0x00, 0xAA}, {30, 0xFF, 0x00, 0xFF}}));
}

TEST(MonochromeFade, CodeZeroRunsNoStep) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write8(DMG_PALETTES, 0xE4); });
    // The values differ from those the reset left, $E4 in the snapshot and 0 in the level, so the
    // checks below can only pass through START's own writes.
    f.pair.both([](GuestMachine& m) {
        m.write8(DMG_PALETTES, 0x1B);
        m.write8(FADE_LEVEL, 3);
    });
    f.call(START, 0x00);
    EXPECT_EQ(f.at(FADE_STATE), 0);
    EXPECT_EQ(f.at(FADE_DMG_START), 0x1B) << "snapshot taken";
    EXPECT_EQ(f.at(FADE_LEVEL), 0);
    EXPECT_EQ(f.at(FADE_STEP_DELAY), 2);
    EXPECT_EQ(f.at(FADE_STEP_TIMER), 2);
    EXPECT_EQ(run_steps(f, 10), std::vector<Change>{});
    // A state of 0 ends the step before it reaches the timer, so the delay that START set is never
    // used up.
    EXPECT_EQ(f.at(FADE_STEP_TIMER), 2) << "no step counts down";
}

TEST(MonochromeFade, AFadeOutSnapshotsAllThreeRegisters) {
    Fade f(Kind::Monochrome);
    f.pair.both([](GuestMachine& m) {
        m.write(DMG_PALETTES, std::vector<uint8_t>{0xE4, 0xD2, 0x1B});
        // The reset has already taken a snapshot. Clearing it makes sure that the bytes compared
        // below come from START.
        m.write(FADE_DMG_START, std::vector<uint8_t>{0x00, 0x00, 0x00});
    });
    f.call(START, 0x04);
    EXPECT_EQ(f.m().read(FADE_DMG_START, 3), (std::vector<uint8_t>{0xE4, 0xD2, 0x1B}));
}

TEST(MonochromeFade, ARestartSnapshotsThePartlyFadedShades) {
    Fade f(Kind::Monochrome, [](GuestMachine& m) { m.write8(DMG_PALETTES, 0xD2); });
    f.call(START, 0x04);
    run_steps(f, 14);
    ASSERT_EQ(f.at(DMG_PALETTES), 0x81);
    f.call(START, 0x04);
    EXPECT_EQ(f.at(FADE_DMG_START), 0x81);
    EXPECT_EQ(f.at(FADE_LEVEL), 0);
    // The second fade starts from $81, shades 2,0,0,1. Level 1 gives $40 on run 14 and level 2
    // gives 0 on run 21; level 3 on run 28 writes 0 again, so two changes are listed, not three.
    std::vector<Change> changes = run_steps(f, 28);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].run, 14);
    EXPECT_EQ(changes[0].bgp, 0x40);
    EXPECT_EQ(changes[1].run, 21);
    EXPECT_EQ(changes[1].bgp, 0x00);
}

// --- Super Game Boy --------------------------------------------------------

// Red 10, green 3, blue 28 in every colour, the last colour of each palette
// with bit 15 set.
std::vector<uint16_t> sgb_start_colours() {
    std::vector<uint16_t> colours(16, rgb(10, 3, 28));
    // Bit 15 is no part of a colour component. It makes a colour that was faded, which comes out
    // with the bit clear, differ from one that was left alone, which keeps it.
    for (int p = 0; p < 4; ++p) colours[p * 4 + 3] |= 0x8000;
    return colours;
}

// Adds the level to each component and stops at 31; bit 15 of the input is dropped. Example: (10,
// 3, 28) at level 5 becomes (15, 8, 31).
uint16_t towards_white(uint16_t c, int level) {
    auto up = [&](int v) { return std::min(v + level, 31); };
    return rgb(up(c & 31), up(c >> 5 & 31), up(c >> 10 & 31));
}

// The delay of 1 makes steps fall on even runs, so seven steps take 14 runs and runs 15 and 16
// show that the fade has ended. Unlike the monochrome step, this one moves the level first and
// then writes, so the first step already shows level 5.
TEST(SuperGameBoyFade, OutToWhiteStepsEverySecondRun) {
    const std::vector<uint16_t> start = sgb_start_colours();
    Fade f(Kind::SuperGameBoy, [&](GuestMachine& m) { m.write(SGB_COLOURS, colour_bytes(start)); });
    f.call(START, 0x04);
    EXPECT_EQ(f.at(FADE_STEP_DELAY), 1);
    EXPECT_EQ(f.at(FADE_LEVEL), 0);
    std::vector<int> levels, reds;
    for (int run = 1; run <= 16; ++run) {
        const uint8_t level_before = f.at(FADE_LEVEL);
        f.call(STEP);
        if (f.at(FADE_LEVEL) == level_before) continue;
        EXPECT_EQ(run % 2, 0) << "run " << run;
        levels.push_back(f.at(FADE_LEVEL));
        std::vector<uint16_t> expected;
        // Expected colours come from the start colours, not from the previous step, because the
        // routine works from its snapshot too.
        for (uint16_t c : start) expected.push_back(towards_white(c, f.at(FADE_LEVEL)));
        EXPECT_EQ(f.m().read(SGB_COLOURS, 32), colour_bytes(expected)) << "run " << run;
        reds.push_back(f.at(SGB_COLOURS) & 31);
    }
    // The level rises by 5 and is held at 31 after 30. That last level is needed for full white: a
    // component that starts at 0 would stop at 30 without it.
    EXPECT_EQ(levels, (std::vector<int>{5, 10, 15, 20, 25, 30, 31}));
    EXPECT_EQ(reds, (std::vector<int>{15, 20, 25, 30, 31, 31, 31}));
    EXPECT_EQ(f.at(FADE_STATE), 0);
    EXPECT_EQ(f.m().read(FADE_SGB_START, 32), colour_bytes(start)) << "the start's snapshot stays";
}

TEST(SuperGameBoyFade, InFromBlackEndsOnTheStartColoursExactly) {
    std::vector<uint16_t> start;
    for (int i = 0; i < 16; ++i) start.push_back(rgb(i * 2, 31 - i, (i * 7) % 32));
    Fade f(Kind::SuperGameBoy);
    // The colours are written after the reset, so the snapshot checked below is the one START
    // takes. Mode $87 makes black the far end.
    f.pair.both([&](GuestMachine& m) {
        m.write(SGB_COLOURS, colour_bytes(start));
        m.write8(FADE_MODE, 0x87);
    });
    f.call(START, 0xFC);
    EXPECT_EQ(f.at(FADE_STATE), 0xFC);
    // $20 is one more than the largest component, so subtracting it gives 0 throughout. With a
    // delay of 0 each run then steps.
    EXPECT_EQ(f.at(FADE_LEVEL), 0x20);
    EXPECT_EQ(f.at(FADE_STEP_DELAY), 0);
    EXPECT_EQ(f.m().read(SGB_COLOURS, 32), std::vector<uint8_t>(32, 0x00)) << "all black at once";
    EXPECT_EQ(f.m().read(FADE_SGB_START, 32), colour_bytes(start));
    std::vector<int> levels;
    for (int run = 1; run <= 7; ++run) {
        f.call(STEP);
        levels.push_back(f.at(FADE_LEVEL));
        const int level = levels.back();
        std::vector<uint16_t> expected;
        for (uint16_t c : start) {
            auto down = [&](int v) { return std::max(v - level, 0); };
            expected.push_back(rgb(down(c & 31), down(c >> 5 & 31), down(c >> 10 & 31)));
        }
        EXPECT_EQ(f.m().read(SGB_COLOURS, 32), colour_bytes(expected)) << "run " << run;
    }
    // The level drops by 5 from 32, and 2 - 5 is held at 0 rather than wrapping. Level 0 subtracts
    // nothing, which is why the fade ends exactly on the start colours.
    EXPECT_EQ(levels, (std::vector<int>{27, 22, 17, 12, 7, 2, 0}));
    EXPECT_EQ(f.at(FADE_STATE), 0);
    EXPECT_EQ(f.m().read(SGB_COLOURS, 32), colour_bytes(start));
}

TEST(SuperGameBoyFade, MaskSelectsThePalettes) {
    const std::vector<uint16_t> start = sgb_start_colours();
    Fade f(Kind::SuperGameBoy, [&](GuestMachine& m) { m.write(SGB_COLOURS, colour_bytes(start)); });
    // Bits 1 and 3 select the two palettes. The mask is written after the reset, which would set
    // it back to $1F.
    f.pair.both([](GuestMachine& m) { m.write8(FADE_SGB_MASK, 0x1A); });  // palettes 1 and 3
    f.call(START, 0x01);                                                  // delay 0: every run steps
    f.call(STEP);
    for (int p = 0; p < 4; ++p) {
        const bool faded = p == 1 || p == 3;
        for (int i = 0; i < 4; ++i) {
            const uint16_t c = start[p * 4 + i];
            // Palettes 0 and 2 must keep their last colour with bit 15 set, so a write of an
            // unfaded but rebuilt colour would show as well.
            const uint16_t expected = faded ? towards_white(c, 5) : c;
            const uint16_t got = uint16_t(f.at(uint16_t(SGB_COLOURS + p * 8 + i * 2)) |
                                          f.at(uint16_t(SGB_COLOURS + p * 8 + i * 2 + 1)) << 8);
            EXPECT_EQ(got, expected) << "palette " << p << " colour " << i;
        }
    }
    EXPECT_EQ(f.at(FADE_WORK), 0x1E) << "the last colour computed";
}

// Odd reds beside greens with bit 3 clear, and blues that stay below 31, so
// that each component is faded apart from its neighbours.
TEST(SuperGameBoyFade, EachComponentFadesApart) {
    const std::vector<uint16_t> start = {
        rgb(1, 0, 0),  rgb(31, 4, 3), rgb(3, 7, 1),  rgb(0, 0, 0),  rgb(17, 2, 20), rgb(9, 16, 5),
        rgb(27, 1, 9), rgb(5, 0, 26), rgb(0, 31, 0), rgb(1, 1, 1),  rgb(15, 6, 15), rgb(29, 3, 2),
        rgb(7, 8, 7),  rgb(0, 3, 30), rgb(19, 0, 4), rgb(31, 31, 31)};
    Fade f(Kind::SuperGameBoy, [&](GuestMachine& m) { m.write(SGB_COLOURS, colour_bytes(start)); });
    f.call(START, 0x01);  // delay 0: every run steps
    // Seven steps take the level to 31, where all 16 colours are white and the state returns to 0.
    // The level is read back from the machine here; its sequence is checked in the test of the
    // fade out above.
    for (int run = 1; run <= 7; ++run) {
        f.call(STEP);
        std::vector<uint16_t> expected;
        for (uint16_t c : start) expected.push_back(towards_white(c, f.at(FADE_LEVEL)));
        EXPECT_EQ(f.m().read(SGB_COLOURS, 32), colour_bytes(expected)) << "level " << int(f.at(FADE_LEVEL));
    }
    EXPECT_EQ(f.at(FADE_STATE), 0);
}

// --- the music fade --------------------------------------------------------

struct MusicCase {
    const char* name;
    Kind kind;
    uint8_t code, state_exit;
    uint8_t music_fade;  // after the start
};

// Set before the call so that a start that writes 0 to the music fade can be told from one that
// does not write it at all.
constexpr uint8_t UNTOUCHED = 0xA5;

// A fade out without a state exit still writes the cell, with 0. Where it arms, the value depends
// on kind and code: code $04 gives 3 on monochrome but 1 on the Super Game Boy, where $03 already
// gives 0. Codes with bit 7 set leave the cell alone, whatever bit 6 holds.
const MusicCase MUSIC_CASES[] = {
    {"MonochromeWithStateExit", Kind::Monochrome, 0x04, 1, 3},
    {"MonochromeWithoutStateExit", Kind::Monochrome, 0x04, 0, 0},
    {"MonochromeFadeIn", Kind::Monochrome, 0xFC, 1, UNTOUCHED},
    {"SuperGameBoyWithStateExit", Kind::SuperGameBoy, 0x04, 1, 1},
    {"SuperGameBoyCode03ArmsNothing", Kind::SuperGameBoy, 0x03, 1, 0},
    {"SuperGameBoyWithoutStateExit", Kind::SuperGameBoy, 0x08, 0, 0},
    {"SuperGameBoyFadeIn", Kind::SuperGameBoy, 0xFC, 1, UNTOUCHED},
    {"MonochromeFadeInWithBit6Clear", Kind::Monochrome, 0xBC, 1, UNTOUCHED},
    {"SuperGameBoyFadeInWithBit6Clear", Kind::SuperGameBoy, 0xBC, 1, UNTOUCHED},
    {"ColourNeverCallsIt", Kind::Colour, 0x04, 1, UNTOUCHED},
};

class FadeMusic : public testing::TestWithParam<MusicCase> {};

TEST_P(FadeMusic, AFadeOutArmsTheMusicFadeOnlyWithAStateExit) {
    const MusicCase& c = GetParam();
    Fade f(c.kind, [&](GuestMachine& m) {
        // FIELD_TRANSITION is held at 0 in each case, so it cannot account for a difference
        // between them. These writes precede the reset, so an UNTOUCHED result also shows that the
        // reset leaves the music fade alone.
        m.write8(STATE_EXIT, c.state_exit), m.write8(FIELD_TRANSITION, 0);
        m.write8(MUSIC_FADE, UNTOUCHED);
    });
    f.call(START, c.code);
    EXPECT_EQ(f.at(FADE_STATE), c.code);
    EXPECT_EQ(f.at(MUSIC_FADE), c.music_fade);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeMusic, testing::ValuesIn(MUSIC_CASES),
                         [](const testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

// One step after each start, with the step timer run out and the music fade
// counting: bit 7 of the code alone says in or out, for the level and for
// the music fade step, which only a fade out runs.
struct StepCase {
    const char* name;
    Kind kind;
    uint8_t code;
    int level;  // after the step; -1 on the colour model, whose step is bank $0F's
    bool music_step;
};

// The level moves from where START put it: monochrome goes 0 to 1 or 4 to 3, the Super Game Boy 0
// to 5 or $20 to 27. Codes $44 and $BC have bits 6 and 7 opposed, so a test of bit 6 would turn
// the direction round.
const StepCase STEP_CASES[] = {
    {"MonochromeOut", Kind::Monochrome, 0x04, 1, true},
    {"MonochromeOutWithBit6", Kind::Monochrome, 0x44, 1, true},
    {"MonochromeIn", Kind::Monochrome, 0xFC, 3, false},
    {"MonochromeInWithBit6Clear", Kind::Monochrome, 0xBC, 3, false},
    {"SuperGameBoyOutWithBit6", Kind::SuperGameBoy, 0x44, 5, true},
    {"SuperGameBoyInWithBit6Clear", Kind::SuperGameBoy, 0xBC, 27, false},
    {"ColourOut", Kind::Colour, 0x04, -1, true},
    {"ColourIn", Kind::Colour, 0xFC, -1, false},
};

class FadeStep : public testing::TestWithParam<StepCase> {};

TEST_P(FadeStep, BitSevenOfTheCodeGivesTheDirection) {
    const StepCase& c = GetParam();
    Fade f(c.kind);
    f.call(START, c.code);
    // Set after START, because a fade out overwrites the music fade cell. A music timer of 2
    // leaves room for one count without running out.
    f.pair.both([](GuestMachine& m) {
        m.write8(STATE_EXIT, 0), m.write8(FIELD_TRANSITION, 0);
        m.write8(MUSIC_FADE, 3), m.write8(MUSIC_FADE_TIMER, 2);
        // With the timer at 0 the very next run acts, instead of the seventh for a delay of 6. The
        // colour model keeps the value it has.
        if (m.read8(CGB_FLAG) == 0) m.write8(FADE_STEP_TIMER, 0);
    });
    f.call(STEP);
    EXPECT_EQ(f.at(MUSIC_FADE_TIMER), c.music_step ? 1 : 2) << "the music fade step counts its timer down";
    if (c.level >= 0) {
        EXPECT_EQ(f.at(FADE_LEVEL), c.level);
    }
    // One step is too few to finish any of these fades, so the code is still in place.
    EXPECT_EQ(f.at(FADE_STATE), c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, FadeStep, testing::ValuesIn(STEP_CASES),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

}  // namespace
