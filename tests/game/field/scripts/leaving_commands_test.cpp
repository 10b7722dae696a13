// The commands that fade the field and hand it over to a change of place, and
// the script's colour fades, on both paths, each run from a script of the
// test's own (script_words.h): the leaves of the top state, the map changes
// and whether the words after them run, the destinations and their counters,
// the screen wave, the two fades, and the colour commands on each hardware
// kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"
#include "runtime/ppu.h"
#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Each case loads a short script into a field set up for it, runs it on the interpreted and the
// translated path, and checks the RAM and palettes it leaves. Cases that need one call go through
// run, which appends a marker write to WORK. Cases that span frames use ScriptFrames, list their
// own marker words and clear the fade or transition state by hand between frames. WORK starts at
// 0, so WENT_ON there shows that the words after the tested command ran, and 0 shows that the
// script ended or is waiting. Starting values are mostly nonzero patterns, so a missing or stray
// write shows up.
constexpr uint16_t WORK = 0xC100;
constexpr uint16_t STEPS_ON_MAP = 0xCAF3, ENCOUNTER_COUNTER = 0xC9D8, MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904;
constexpr uint16_t SFX_REQUEST = 0xC8A6, DMG_PALETTES = 0xC888, PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9;
constexpr uint16_t SGB_PALETTE_IDS = 0xC83F, SGB_PACKET_BUFFER = 0xC758, RETURN_MAP_GROUP = 0xCB12;
constexpr uint16_t ENTRY_X = 0xC92A, ENTRY_Y = 0xC92C, FIELD_EFFECT_1 = 0xC91E, WARP_FROM = 0xC928;
// During a colour fade SCRIPT_WAIT holds the mode: $01 while darkening, $81 while brightening, and
// 0 once the fade is over. SCRIPT_FADE_LEVEL runs from 0 to 31, the amount taken from each colour
// component.
constexpr uint16_t SCRIPT_WAIT = 0xD18E, SCRIPT_FADE_LEVEL = 0xD18F, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint8_t WENT_ON = 1;

// `words`, then a tail that writes WENT_ON to WORK and ends.
std::vector<uint16_t> with_tail(std::vector<uint16_t> words) {
    // Command $0A stores a value at an address. A tested command that ends the script or waits
    // leaves WORK at 0, so callers can tell going on from stopping by this one byte.
    words.insert(words.end(), {cmd(0x0A), WORK, WENT_ON, END});
    return words;
}

// A quiet field of the first game in group 1, map 1, with `words` started.
GuestCallOnBothPaths run(const std::vector<uint16_t>& words, const std::function<void(GuestMachine&)>& more = {},
                         const GuestOptions& options = {}) {
    // The order of the setup matters: clearing RAM comes first, since it would wipe the rest, and
    // `more` comes last, so that a test's own values stand over those of the quiet field and the
    // script loader.
    return call_on_both_paths(
        INTERPRETER, START,
        [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            sane_field(m, 0, 1, 1);
            load_script(m, with_tail(words));
            if (more) more(m);
        },
        options);
}

// With no difference reported between the paths, callers can read their detailed expectations from
// the translated machine alone.
void agreed(const GuestCallOnBothPaths& r) {
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
}

// ---- Leaving the top state ------------------------------------------------

struct Leave {
    const char* name;
    uint8_t command;
    // Starting from $FF, $9F means bits 5 and 6 ($20 and $40) were cleared, $BF that bit 6 alone
    // was, and $FF that the command left the byte as it was.
    uint8_t field_flags_after;  // from $FF
};

class LeaveTopState : public testing::TestWithParam<Leave> {};

TEST_P(LeaveTopState, CountsTheExitFadesOutAndEndsTheScript) {
    const Leave& c = GetParam();
    // The exit count starts at 2, so the 3 expected below shows an increment and not a fixed value
    // being stored.
    GuestCallOnBothPaths r = run({cmd(c.command)}, [](GuestMachine& m) {
        m.write8(STATE_EXIT, 2), m.write8(FIELD_FLAGS, 0xFF);
    });
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(STATE_EXIT), 3);
    EXPECT_EQ(m.read8(FADE_STATE), 4) << "a fade-out of code 4";
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0);
    EXPECT_EQ(m.read8(FIELD_FLAGS), c.field_flags_after);
    EXPECT_EQ(m.read8(WORK), 0) << "no word after it runs";
}

INSTANTIATE_TEST_SUITE_P(Commands, LeaveTopState,
                         testing::Values(Leave{"LeaveStateKeepsThePlace", 0x4A, 0xFF},
                                         Leave{"ReenterAtArrivalClearsBits5And6", 0x50, 0x9F},
                                         Leave{"ReenterRebuildObjectsClearsBit6", 0x53, 0xBF}),
                         [](const testing::TestParamInfo<Leave>& info) { return std::string(info.param.name); });

// ---- Map changes inside the field -----------------------------------------

TEST(MapChangeCommands, ChangeWithFadeGoesOnInTheNewMap) {
    // The words are listed in full, marker included, because ScriptFrames is not given the tail
    // that run adds. The checks before the first frame call show that starting the script already
    // carries out the command.
    ScriptFrames s({cmd(0x57), cmd(0x0A), WORK, WENT_ON, END}, [](GuestMachine& m) { m.write8(FIELD_FLAGS, 0xFF); });
    GuestMachine& m = s.t();
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 1);
    EXPECT_EQ(m.read8(FADE_STATE), 3) << "a fade-out of code 3";
    EXPECT_EQ(s.flags() & RUNNING, RUNNING) << "the script keeps running";
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0xFF);
    s.frame(1);
    EXPECT_EQ(m.read8(WORK), 0) << "nothing runs during the change";
    // Nothing in this test carries the map change through, so its end is imitated by clearing both
    // bytes. It is done on both machines, or the two paths would go on from different states.
    s.pair.both([](GuestMachine& g) { g.write8(FIELD_TRANSITION, 0), g.write8(FADE_STATE, 0); });
    s.frame(2);
    EXPECT_EQ(m.read8(WORK), WENT_ON) << "the next word after the change";
}

TEST(MapChangeCommands, ChangeWithFadeAndEndNeverRunsTheWordsAfterIt) {
    ScriptFrames s({cmd(0x58), cmd(0x0A), WORK, WENT_ON, END}, [](GuestMachine& m) { m.write8(FIELD_FLAGS, 0xFF); });
    GuestMachine& m = s.t();
    EXPECT_EQ(m.read8(FIELD_TRANSITION), 1);
    EXPECT_EQ(m.read8(FADE_STATE), 3);
    EXPECT_EQ(s.flags(), 0);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x9F) << "arrival point and objects anew";
    // Clearing the transition and running one more frame tells an ended script from a waiting one:
    // with command $57 the marker is written at this point, with $58 it must stay 0.
    s.pair.both([](GuestMachine& g) { g.write8(FIELD_TRANSITION, 0), g.write8(FADE_STATE, 0); });
    s.frame(1);
    EXPECT_EQ(m.read8(WORK), 0);
}

// ---- Destinations and the screen wave --------------------------------------

TEST(DestinationCommands, ReturnPointWarpRestartsBothCountersAndGoesOn) {
    // Both bytes of the step count start nonzero, so a command that cleared just one half of the
    // 16-bit value would fail the check.
    GuestCallOnBothPaths r = run({cmd(0x49)}, [](GuestMachine& m) {
        write16(m, STEPS_ON_MAP, 0x1234), m.write8(ENCOUNTER_COUNTER, 9), m.write8(RETURN_MAP_GROUP, 1);
        m.write8(FIELD_FLAGS, 0xFF), m.write8(FIELD_EFFECT_1, 5);
    });
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
    EXPECT_EQ(m.read8(ENCOUNTER_COUNTER), 0);
    EXPECT_EQ(m.read8(MAP_GROUP), 0) << "the return point of group 1 is on the world map";
    // Positions are a cell number times 16 plus 8, halfway into the cell: $2C gives $2C8 across
    // and $2D gives $2D8 down.
    EXPECT_EQ(read16(m, ENTRY_X), 0x2C * 16 + 8);
    EXPECT_EQ(read16(m, ENTRY_Y), 0x2D * 16 + 8);
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x9F);
    EXPECT_EQ(m.read8(FIELD_EFFECT_1), 0);
    EXPECT_EQ(m.read8(WORK), WENT_ON);
}

TEST(DestinationCommands, SpecialAreaExitRestartsBothCountersAndGoesOn) {
    GuestCallOnBothPaths r = run({cmd(0x4E)}, [](GuestMachine& m) {
        // The map group starts at $26, so the 0 expected below has to come from the command and
        // not from cleared RAM.
        write16(m, STEPS_ON_MAP, 0x0101), m.write8(ENCOUNTER_COUNTER, 3), m.write8(WARP_FROM, 0);
        m.write8(MAP_GROUP, 0x26), m.write8(0xCB18, 2), m.write8(FIELD_FLAGS, 0xFF);
    });
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
    EXPECT_EQ(m.read8(ENCOUNTER_COUNTER), 0);
    EXPECT_EQ(m.read8(MAP_GROUP), 0);
    // The same cell arithmetic as for the return point: $90 gives $908 and $1C gives $1C8.
    EXPECT_EQ(read16(m, ENTRY_X), 0x90 * 16 + 8);
    EXPECT_EQ(read16(m, ENTRY_Y), 0x1C * 16 + 8);
    EXPECT_EQ(m.read8(WORK), WENT_ON);
}

TEST(DestinationCommands, ScreenWaveKeepsTheEncounterCounterAndEndsTheScript) {
    GuestCallOnBothPaths r = run({cmd(0x52)}, [](GuestMachine& m) {
        write16(m, STEPS_ON_MAP, 0x1234), m.write8(ENCOUNTER_COUNTER, 9), m.write8(FIELD_FLAGS, 0xFF);
        m.write8(MENU_STATE, 7), m.write8(MENU_SUBSTATE, 7), m.write8(SCRIPT_FLAGS2, 0xFF);
    });
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FIELD_FLAGS), 0x9F);
    EXPECT_EQ(read16(m, STEPS_ON_MAP), 0);
    // Unlike the two destination commands above, this one restarts the step count but leaves the
    // encounter counter at its 9.
    EXPECT_EQ(m.read8(ENCOUNTER_COUNTER), 9);
    EXPECT_EQ(m.read8(MENU_STATE), 0);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0x2E);
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x20);
    // Both flag bytes are 0 although the second was set to $FF, so the script has ended and is not
    // merely paused. That is why the marker below stays unwritten.
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS2), 0);
    EXPECT_EQ(m.read8(WORK), 0);
}

// ---- Fades -------------------------------------------------------------

struct FadeCase {
    const char* name;
    // The operand is a whole script word, but just its low byte reaches the fade state: $12FD
    // starts fade $FD.
    uint16_t operand;
    uint8_t fade_state;
};

class StartFade : public testing::TestWithParam<FadeCase> {};

TEST_P(StartFade, UsesTheLowByteAndWaitsForTheFade) {
    const FadeCase& c = GetParam();
    ScriptFrames s({cmd(0x4C), c.operand, cmd(0x0A), WORK, WENT_ON, END});
    EXPECT_EQ(s.t().read8(FADE_STATE), c.fade_state);
    EXPECT_EQ(s.t().read8(WORK), 0) << "paused while the fade runs";
    // A fade state of 0 is what the script waits for. The test sets it by hand on both machines,
    // so no real fade has to run its course.
    s.pair.both([](GuestMachine& g) { g.write8(FADE_STATE, 0); });
    s.frame(1);
    EXPECT_EQ(s.t().read8(WORK), WENT_ON);
}

INSTANTIATE_TEST_SUITE_P(Codes, StartFade,
                         testing::Values(FadeCase{"Out", 0x0004, 0x04}, FadeCase{"InFrom80", 0x0080, 0x80},
                                         FadeCase{"HighByteIgnored", 0x12FD, 0xFD}),
                         [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

struct ResetCase {
    const char* name;
    // The Super Game Boy case uses the monochrome model with the flag set, so the model alone does
    // not tell the three kinds apart.
    uint32_t model;
    bool sgb;
};

class ResetPalettes : public testing::TestWithParam<ResetCase> {};

TEST_P(ResetPalettes, FieldShadesThenAFadeInOfTheComplement) {
    const ResetCase& c = GetParam();
    GuestOptions options;
    options.model = c.model;
    std::vector<uint8_t> sent[2];  // the packet buffer when the packet is sent, per path
    GuestCallOnBothPaths r = run(
        {cmd(0x4D), 0x0001},
        [&](GuestMachine& m) {
            m.write8(SGB_FLAG, c.sgb);
            m.write8(PALETTE_SCENE, 3), m.write8(SGB_ATTR_FILE, 0x15);
            m.fill(SGB_PALETTE_IDS, 8, 0xEE), m.fill(SGB_PACKET_BUFFER, 2, 0xEE);
            m.fill(DMG_PALETTES, 6, 0x11);
            // The comparison serves as the index: 0 for the interpreted path, 1 for the translated
            // one. The hook keeps a pointer into `sent`, which is declared outside the call and so
            // outlives both runs.
            std::vector<uint8_t>* out = &sent[m.path() == GuestPath::Translated];
            // The buffer is copied at the moment execution reaches this address, so the check does
            // not depend on what the buffer holds once the call is over.
            m.on_reaching(0x0F, 0x4001, [out](GuestMachine& g) { *out = g.read(SGB_PACKET_BUFFER, 2); });
        },
        options);
    agreed(r);
    GuestMachine& m = r.translated;
    // The six bytes start at $11. The second three receive the field shades on each kind, while
    // the first three are checked on colour alone, where they take the same shades at once.
    EXPECT_EQ(m.read(uint16_t(DMG_PALETTES + 3), 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3}));
    if (c.model == GB_MODEL_CGB) {
        EXPECT_EQ(m.read(DMG_PALETTES, 3), (std::vector<uint8_t>{0xD2, 0xE3, 0xD3})) << "no fade of the shades";
    }
    // The operand's low byte $01 is inverted to $FE before it becomes the fade state.
    EXPECT_EQ(m.read8(FADE_STATE), 0xFE) << "NOT 1: a fade in";
    if (c.sgb) {
        // The eight bytes are four 16-bit ids, low byte first. The 12 they start from is 4 times
        // the palette scene 3 set above. The packet's second byte is the attribute file number
        // $15.
        EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), (std::vector<uint8_t>{12, 0, 13, 0, 14, 0, 15, 0}));
        for (const std::vector<uint8_t>& packet : sent) EXPECT_EQ(packet, (std::vector<uint8_t>{0xB1, 0x15}));
    } else {
        EXPECT_EQ(m.read(SGB_PALETTE_IDS, 8), std::vector<uint8_t>(8, 0xEE)) << "no packet";
        EXPECT_EQ(m.read(SGB_PACKET_BUFFER, 2), std::vector<uint8_t>(2, 0xEE));
        // Empty vectors on both paths mean the hook was never reached, which is stronger than
        // finding the buffer unchanged.
        EXPECT_TRUE(sent[0].empty() && sent[1].empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResetPalettes,
                         testing::Values(ResetCase{"Colour", GB_MODEL_CGB, false},
                                         ResetCase{"Monochrome", GB_MODEL_DMG, false},
                                         ResetCase{"SuperGameBoy", GB_MODEL_DMG, true}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// ---- The script's colour fade ------------------------------------------------

// The colour of palette RAM entry i (4 per palette) as the picture processor holds it.
uint16_t bg_colour(GuestMachine& m, int i) { return m.ctx().ppu->bg_palette_ram[i]; }
// This is the colour the picture processor holds. The colours at BG_PALETTES and OBJ_PALETTES are
// the copies in RAM that a fade starts from, and the two must be checked apart.
uint16_t obj_colour(GuestMachine& m, int i) { return m.ctx().ppu->obj_palette_ram[i]; }

// 64 colours of 2 bytes cover 128 bytes, the 8 background and 8 object palettes in one run. The
// two special colours must be written after the loop, which would overwrite them with white.
void white_copies(GuestMachine& m) {
    for (int i = 0; i < 64; ++i) write16(m, uint16_t(BG_PALETTES + 2 * i), 0x7FFF);
    write16(m, uint16_t(BG_PALETTES + 2 * 4), 0x0421);  // palette 1 colour 0: each component 1
    // White with bit 15 set in object colour 1 lets the tests see that the unused top bit passes
    // through a fade.
    write16(m, uint16_t(OBJ_PALETTES + 2), 0x8000 | 0x7FFF);
}

struct FadeRun {
    const char* name;
    uint8_t prepare;
    std::vector<uint8_t> levels;  // after each frame
};

class ColourFade : public testing::TestWithParam<FadeRun> {};

TEST_P(ColourFade, SevenStepsThenTheNextWord) {
    const FadeRun& c = GetParam();
    ScriptFrames s({cmd(c.prepare), cmd(0x6B), cmd(0x0A), WORK, WENT_ON, END}, [](GuestMachine& m) {
        white_copies(m);
        // Background palette 0 in the picture processor gets four colours that differ from the
        // white copies in RAM, so a fade that uploaded palette 0 as well would be seen.
        for (int i = 0; i < 4; ++i) m.ctx().ppu->bg_palette_ram[i] = uint16_t(0x1111 * (i + 1));
    });
    GuestMachine& m = s.t();
    // Starting the script already runs the prepare command and the first fade step, so the first
    // level is read before any frame. Up to six frames then give the other levels, seven in all.
    std::vector<uint8_t> levels{m.read8(SCRIPT_FADE_LEVEL)};
    for (int frame = 1; frame < 7 && !m.read8(WORK); ++frame) {
        s.frame(uint16_t(frame));
        levels.push_back(m.read8(SCRIPT_FADE_LEVEL));
    }
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(m.read8(WORK), WENT_ON) << "the last step goes on in the same frame";
    EXPECT_EQ(m.read8(SCRIPT_WAIT), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bg_colour(m, i), 0x1111 * (i + 1)) << "palette 0 untouched, colour " << i;
    const uint8_t last = c.levels.back();
    // At level 31 the whole of a 5-bit component is taken away, which leaves black. At level 0
    // nothing is, which leaves the white of the copies.
    const uint16_t faded = last == 31 ? 0x0000 : 0x7FFF;
    EXPECT_EQ(bg_colour(m, 5), faded);
    EXPECT_EQ(obj_colour(m, 0), faded);
    EXPECT_EQ(obj_colour(m, 1), 0x8000 | faded) << "bit 15 kept";
    // Byte offset 10 is colour 5, the one checked above. The steps must leave the copies alone,
    // because each level is taken from the full colour and not from the last faded one.
    EXPECT_EQ(read16(m, uint16_t(BG_PALETTES + 10)), 0x7FFF) << "the copies keep their colours";
}

// Levels move by 5 and are held at the ends: darkening goes from 30 to 31 and not 35, brightening
// from 1 to 0 and not below it.
INSTANTIATE_TEST_SUITE_P(
    Directions, ColourFade,
    testing::Values(FadeRun{"ToBlack", 0x69, {5, 10, 15, 20, 25, 30, 31}},
                    FadeRun{"FromBlack", 0x6A, {26, 21, 16, 11, 6, 1, 0}}),
    [](const testing::TestParamInfo<FadeRun>& info) { return std::string(info.param.name); });

TEST(ColourFadeStep, LevelFiveGivesEachComponentLessFive) {
    ScriptFrames s({cmd(0x69), cmd(0x6B), END}, [](GuestMachine& m) { white_copies(m); });
    GuestMachine& m = s.t();
    EXPECT_EQ(m.read8(SCRIPT_FADE_LEVEL), 5);
    // Each component of $7FFF is 31, and 31 less 5 is 26 ($1A). Packed as blue, green and red that
    // makes $6800 + $0340 + $001A = $6B5A. In $0421 each component is 1, which stops at 0.
    EXPECT_EQ(bg_colour(m, 5), 0x6B5A) << "$7FFF";
    EXPECT_EQ(bg_colour(m, 4), 0x0000) << "$0421";
    EXPECT_EQ(obj_colour(m, 1), 0x8000 | 0x6B5A);
    EXPECT_EQ(read16(m, SCRIPT_PC), 0) << "back on the command's word";
}

// Each component apart: red bits 0-4, green 5-9 (across the two bytes), blue
// 10-14, bit 15 kept; each less 5 at level 5, at least 0.
TEST(ColourFadeStep, LevelFiveTakesFiveFromEachComponentApart) {
    struct Colour {
        uint16_t before, after;
    };
    // green with bits 13-15 beside it in the high byte: those bits stay out of it
    const Colour bg[7] = {{0x001F, 0x001A}, {0x03E0, 0x0340}, {0x7C00, 0x6800}, {0x1234, 0x018F},
                          {0x8100, 0x8060}, {0x4100, 0x2C60}, {0x2100, 0x0C60}};
    // $83E0 and $8800 check that bit 15 is neither lost nor counted into blue: $8800 has blue 2,
    // which drops to 0 and leaves $8000.
    const Colour obj[7] = {{0x0010, 0x000B}, {0x83E0, 0x8340}, {0x0200, 0x0160}, {0x8800, 0x8000},
                           {0x7FFF, 0x6B5A}, {0x0421, 0x0000}, {0xFFFF, 0xEB5A}};
    ScriptFrames s({cmd(0x69), cmd(0x6B), END}, [&](GuestMachine& m) {
        for (int i = 0; i < 7; ++i) {
            // The 8 bytes skipped are background palette 0, which the fade does not touch. Hence
            // the background checks below start at colour 4 and the object checks at colour 0. For
            // $1234, red 20, green 17 and blue 4 become 15, 12 and 0, which is $018F.
            write16(m, uint16_t(BG_PALETTES + 8 + 2 * i), bg[i].before);
            write16(m, uint16_t(OBJ_PALETTES + 2 * i), obj[i].before);
        }
    });
    GuestMachine& m = s.t();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bg_colour(m, 4 + i), bg[i].after) << std::hex << bg[i].before;
        EXPECT_EQ(obj_colour(m, i), obj[i].after) << std::hex << obj[i].before;
    }
}

// Darkening from 27 stops at 31, not 32.
TEST(ColourFadeStep, DarkeningFrom27StopsAt31) {
    // No prepare command runs here. The setup writes the darkening mode $01 and the level
    // directly, since the usual steps of 5 from 0 never land on 27.
    ScriptFrames s({cmd(0x6B), cmd(0x0A), WORK, WENT_ON, END}, [](GuestMachine& m) {
        white_copies(m), m.write8(SCRIPT_FADE_LEVEL, 27), m.write8(SCRIPT_WAIT, 0x01);
    });
    EXPECT_EQ(s.t().read8(SCRIPT_FADE_LEVEL), 31);
    EXPECT_EQ(s.t().read8(WORK), WENT_ON);
    EXPECT_EQ(bg_colour(s.t(), 5), 0x0000);
}

// The test sets level 31, where a darkening ends, and writes no mode. The marker is there before
// any frame is run, so the step command does its one write without waiting.
TEST(ColourFadeStep, AfterAFinishedDarkeningWritesBlackOnceAndGoesOn) {
    ScriptFrames s({cmd(0x6B), cmd(0x0A), WORK, WENT_ON, END}, [](GuestMachine& m) {
        white_copies(m), m.write8(SCRIPT_FADE_LEVEL, 31);
    });
    EXPECT_EQ(s.t().read8(WORK), WENT_ON);
    EXPECT_EQ(bg_colour(s.t(), 5), 0x0000);
}

TEST(ColourCommands, InertOnMonochrome) {
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = run(
        {cmd(0x69), cmd(0x6A), cmd(0x6B), cmd(0x6C)},
        [](GuestMachine& m) {
            // Each area the colour commands write on colour hardware is given a recognisable
            // value, including the six work bytes at $D190 and all 128 bytes of palette copies.
            // SCRIPT_WAIT starts at 0, so a mode set by mistake would show.
            m.write8(SCRIPT_WAIT, 0x00), m.write8(SCRIPT_FADE_LEVEL, 0x44), m.fill(0xD190, 6, 0x55);
            m.fill(BG_PALETTES, 128, 0x66);
        },
        options);
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WORK), WENT_ON) << "straight on";
    EXPECT_EQ(m.read8(SCRIPT_WAIT), 0);
    EXPECT_EQ(m.read8(SCRIPT_FADE_LEVEL), 0x44);
    EXPECT_EQ(m.read(0xD190, 6), std::vector<uint8_t>(6, 0x55));
    EXPECT_EQ(m.read(BG_PALETTES, 128), std::vector<uint8_t>(128, 0x66));
}

TEST(ColourCommands, PreparingSetsTheModeLevelAndClearsTheWorkBytes) {
    for (uint8_t command : {uint8_t(0x69), uint8_t(0x6A)}) {
        SCOPED_TRACE(command);
        // Seven bytes are filled but six are expected to be cleared. The seventh is a guard
        // against clearing too far.
        GuestCallOnBothPaths r = run({cmd(command)}, [](GuestMachine& m) { m.fill(0xD190, 7, 0x55); });
        agreed(r);
        GuestMachine& m = r.translated;
        // Bit 7 of the mode gives the direction. The level starts at the end the fade leaves from:
        // 0, so the first darkening step gives 5, or 31, so the first brightening step gives 26.
        EXPECT_EQ(m.read8(SCRIPT_WAIT), command == 0x69 ? 0x01 : 0x81);
        EXPECT_EQ(m.read8(SCRIPT_FADE_LEVEL), command == 0x69 ? 0 : 31);
        EXPECT_EQ(m.read(0xD190, 7), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x55}));
    }
}

TEST(ColourCommands, BlackenClearsAllButBackgroundPalette0WithoutAnUpload) {
    GuestCallOnBothPaths r = run({cmd(0x6C)}, [](GuestMachine& m) {
        // The fill runs 2 bytes past the 128 of the palettes, to catch a clear that goes too far.
        // Both dirty bytes start at 0, so a request for an upload would be seen.
        m.fill(BG_PALETTES, 130, 0x66), m.write8(OBJ_PALETTES_DIRTY, 0), m.write8(BG_PALETTES_DIRTY, 0);
    });
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(BG_PALETTES, 8), std::vector<uint8_t>(8, 0x66));
    // 120 bytes are the 15 palettes after background palette 0, each of 4 colours of 2 bytes.
    EXPECT_EQ(m.read(uint16_t(BG_PALETTES + 8), 120), std::vector<uint8_t>(120, 0x00));
    EXPECT_EQ(m.read(uint16_t(BG_PALETTES + 128), 2), std::vector<uint8_t>(2, 0x66));
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0);
}

struct BlackFade {
    const char* name;
    uint8_t command, fade_state;
    uint32_t model;
};

class BlackFadeCommand : public testing::TestWithParam<BlackFade> {};

TEST_P(BlackFadeCommand, SetsTheBlackTargetAndWaits) {
    const BlackFade& c = GetParam();
    GuestOptions options;
    options.model = c.model;
    // The mode starts at $01, with bit 7 clear, so the bit checked below has to be set by the
    // command. The other bits are not checked.
    GuestCallOnBothPaths r = run({cmd(c.command)}, [](GuestMachine& m) { m.write8(FADE_MODE, 0x01); }, options);
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FADE_MODE) & 0x80, 0x80);
    EXPECT_EQ(m.read8(FADE_STATE), c.fade_state);
    EXPECT_EQ(m.read8(WORK), 0) << "paused";
}

// Unlike the colour commands $69 to $6C, which do nothing on monochrome, these two must act alike
// on both models.
INSTANTIATE_TEST_SUITE_P(Commands, BlackFadeCommand,
                         testing::Values(BlackFade{"InColour", 0x6D, 0xFD, GB_MODEL_CGB},
                                         BlackFade{"OutColour", 0x6E, 0x03, GB_MODEL_CGB},
                                         BlackFade{"InMonochrome", 0x6D, 0xFD, GB_MODEL_DMG},
                                         BlackFade{"OutMonochrome", 0x6E, 0x03, GB_MODEL_DMG}),
                         [](const testing::TestParamInfo<BlackFade>& info) { return std::string(info.param.name); });

// ---- The extra sprite graphics ------------------------------------------------

std::vector<uint8_t> content(const std::string& name) {
    return built_content("field/" + name);
}

class ExtraSprites : public testing::TestWithParam<uint32_t> {};

TEST_P(ExtraSprites, TilesOnEveryKindPalettesOnColour) {
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = run(
        {cmd(0x68)},
        [](GuestMachine& m) {
            // With LCDC at 0 the screen is off, so video RAM can be written at any time. The fill
            // covers the 16 tiles of 16 bytes from tile $20 to $2F, and one more as a guard.
            m.write8(LCDC, 0x00), m.fill(0x8200, 256 + 16, 0xAA);
            m.fill(OBJ_PALETTES, 64, 0x44), m.write8(OBJ_PALETTES_DIRTY, 0);
            m.write8(PALETTE_SCENE, 0x5C);
        },
        options);
    agreed(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WORK), WENT_ON);
    const std::vector<uint8_t> tiles = content("extra_sprites.2bpp"), palettes = content("extra_sprites.pal.bin");
    // The sizes are asserted first, so that a wrong content file stops the test here. 256 bytes
    // are 16 tiles, and 32 bytes are 4 palettes of 4 colours.
    ASSERT_EQ(tiles.size(), 256u);
    ASSERT_EQ(palettes.size(), 32u);
    EXPECT_EQ(m.read(0x8200, 256), tiles) << "the 16 tiles unpacked";
    EXPECT_EQ(m.read(0x8300, 16), std::vector<uint8_t>(16, 0xAA)) << "nothing past tile $2F";
    const bool colour = GetParam() == GB_MODEL_CGB;
    EXPECT_EQ(m.read(OBJ_PALETTES, 32), std::vector<uint8_t>(32, 0x44)) << "palettes 0-3 kept";
    EXPECT_EQ(m.read8(PALETTE_SCENE), 0x5C) << "nothing past palette 7";
    if (colour) {
        EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 32), 32), palettes);
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    } else {
        // On monochrome the tiles are still unpacked, but object palettes 4 to 7 keep their fill
        // and the dirty byte stays 0.
        EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 32), 32), std::vector<uint8_t>(32, 0x44));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExtraSprites, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
