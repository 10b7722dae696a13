// The shade remap shows the stored colours through the BGP and OBP0 shadows
// when a shadow changed, the start-up palettes fill both palette 0s, and the
// loaders copy palettes into the RAM copies; on monochrome hardware none of
// them does anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour_memory.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t REMAP = 0x61EC, STARTUP = 0x6650, LOAD_BG = 0x6616, LOAD_OBJ = 0x6633;
// The three shadows are consecutive bytes, and their last values follow in the same order;
// prepare_colour() relies on this when it indexes both groups.
constexpr uint16_t BGP_SHADOW = 0xC888, OBP0_SHADOW = 0xC889, OBP1_SHADOW = 0xC88A;
constexpr uint16_t BGP_LAST = 0xC88B, OBP0_LAST = 0xC88C;
constexpr uint16_t BEFORE = 0x1234;  // in palette memory before a call

// Stored colour number shown by each slot for a monochrome palette value.
std::vector<int> shown_colours(uint8_t shadow) {
    // Byte offsets into a palette of two-byte colours, hence the division by 2. For 0x1B the slots
    // hold 3, 2, 1, 0, giving offsets 6, 0, 4, 2 and so the stored colours 3, 0, 2, 1.
    const int offsets[4] = {2, 4, 0, 6};
    std::vector<int> shown;
    for (int slot = 0; slot < 4; ++slot) shown.push_back(offsets[(shadow >> (2 * slot)) & 3] / 2);
    return shown;
}

// `shown` must have four entries; the same choice is repeated in each of the eight palettes.
std::vector<uint16_t> remapped(const std::vector<uint16_t>& stored, const std::vector<int>& shown) {
    std::vector<uint16_t> colours(COLOURS);
    for (int i = 0; i < COLOURS; ++i) colours[i] = stored[(i / 4) * 4 + shown[i % 4]];
    return colours;
}

// A colour machine with both palette memories at BEFORE, distinct RAM
// colours, the LCD off and the three shadows equal to their last values.
void prepare_colour(GuestMachine& m) {
    // With the LCD off the palette memory can be written at any time. A test that wants the LCD on
    // must switch it on after this function.
    m.write8(LCDC, 0x00);
    m.write8(CGB_FLAG, 1);
    fill_colour_memory(m, BCPS, BEFORE);
    fill_colour_memory(m, OCPS, BEFORE);
    put_ram_colours(m, BG_PALETTES, sample_colours(1));
    put_ram_colours(m, OBJ_PALETTES, sample_colours(2));
    // In the order BGP, OBP0, OBP1. Since shadows and last values agree, a remap does nothing
    // until a test changes one of them.
    const uint8_t shadows[] = {0xD2, 0xE3, 0xD3};
    for (int i = 0; i < 3; ++i)
        m.write8(uint16_t(BGP_SHADOW + i), shadows[i]), m.write8(uint16_t(BGP_LAST + i), shadows[i]);
}

struct RemapCase {
    const char* name;
    uint8_t shadow;
    std::vector<int> shown;  // stored colour of slots 0-3
};

// 0xD2 is the value that leaves the stored order alone. 0xE4, despite its name here, does not: its
// slots hold 0, 1, 2, 3, which show the stored colours 1, 2, 0, 3.
const RemapCase REMAP_CASES[] = {
    {"Normal", 0xD2, {0, 1, 2, 3}},    {"Black", 0xFF, {3, 3, 3, 3}},     {"White", 0x00, {1, 1, 1, 1}},
    {"Exchanged", 0x2D, {2, 3, 0, 1}}, {"SetUpObp0", 0xE3, {3, 1, 0, 3}}, {"Identity", 0xE4, {1, 2, 0, 3}},
    {"Mixed", 0x1B, {3, 0, 2, 1}},
};

class ShadeRemap : public testing::TestWithParam<RemapCase> {};

TEST_P(ShadeRemap, ShowsTheStoredColoursThroughTheBgpShadow) {
    const RemapCase& rc = GetParam();
    // Checks the helper against the hand-written table first, because later tests use
    // shown_colours() for their expectations.
    ASSERT_EQ(shown_colours(rc.shadow), rc.shown);
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [&](GuestMachine& m) {
        prepare_colour(m);
        m.write8(BGP_SHADOW, rc.shadow);
        // The complement differs from the shadow in every bit, so the remap is due in each case,
        // even for 0xD2, which prepare_colour() had stored as the last value.
        m.write8(BGP_LAST, uint8_t(~rc.shadow));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    GuestMachine& m = r.translated;
    EXPECT_EQ(colour_memory(m, BCPS), remapped(sample_colours(1), rc.shown));
    EXPECT_EQ(colour_memory(m, OCPS), std::vector<uint16_t>(COLOURS, BEFORE)) << "OBP0 unchanged";
    // The new value must be recorded, or the next call would take the same shadow for a change and
    // upload again.
    EXPECT_EQ(m.read8(BGP_LAST), rc.shadow);
    EXPECT_EQ(ram_colours(m, BG_PALETTES), sample_colours(1)) << "RAM colours kept";
}

TEST_P(ShadeRemap, ShowsTheStoredColoursThroughTheObp0Shadow) {
    const RemapCase& rc = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [&](GuestMachine& m) {
        prepare_colour(m);
        m.write8(OBP0_SHADOW, rc.shadow);
        // As for BGP, the complement forces a remap, here also for 0xE3, the value already
        // prepared for OBP0.
        m.write8(OBP0_LAST, uint8_t(~rc.shadow));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(colour_memory(m, OCPS), remapped(sample_colours(2), rc.shown));
    EXPECT_EQ(colour_memory(m, BCPS), std::vector<uint16_t>(COLOURS, BEFORE)) << "BGP unchanged";
    EXPECT_EQ(m.read8(OBP0_LAST), rc.shadow);
    EXPECT_EQ(ram_colours(m, OBJ_PALETTES), sample_colours(2));
}

INSTANTIATE_TEST_SUITE_P(Shadows, ShadeRemap, testing::ValuesIn(REMAP_CASES),
                         [](const testing::TestParamInfo<RemapCase>& info) { return std::string(info.param.name); });

TEST(ShadeRemapState, NothingWhileTheShadowsEqualTheirLastValues) {
    // Changed RAM colours and a changed OBP1 shadow alone cause no remap.
    for (uint8_t obp1 : {uint8_t(0xD3), uint8_t(0x00), uint8_t(0xFF)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [&](GuestMachine& m) {
            prepare_colour(m);
            m.write8(OBP1_SHADOW, obp1);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(colour_memory(r.translated, BCPS), std::vector<uint16_t>(COLOURS, BEFORE)) << int(obp1);
        EXPECT_EQ(colour_memory(r.translated, OCPS), std::vector<uint16_t>(COLOURS, BEFORE)) << int(obp1);
    }
}

TEST(ShadeRemapState, BlackAndBackRestoresTheStoredColours) {
    // One pair of machines serves all three calls, because each call depends on the last value the
    // previous one recorded.
    GuestMachinePair pair;
    pair.both(prepare_colour);
    pair.both([](GuestMachine& m) { m.write8(BGP_SHADOW, 0xFF); });
    GuestCallPair c = pair.call(0x0F, REMAP);
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(colour_memory(pair.translated, BCPS), remapped(sample_colours(1), {3, 3, 3, 3}));
    c = pair.call(0x0F, REMAP);  // unchanged: nothing
    ASSERT_EQ(c.difference, "");
    EXPECT_EQ(colour_memory(pair.translated, BCPS), remapped(sample_colours(1), {3, 3, 3, 3}));
    pair.both([](GuestMachine& m) { m.write8(BGP_SHADOW, 0xD2); });
    c = pair.call(0x0F, REMAP);
    ASSERT_EQ(c.difference, "");
    // The way back works because black changed only the palette memory: the RAM colours were kept,
    // and 0xD2 shows them in their stored order.
    EXPECT_EQ(colour_memory(pair.translated, BCPS), sample_colours(1));
}

TEST(ShadeRemapState, BothShadowsChangedRemapsBoth) {
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [](GuestMachine& m) {
        prepare_colour(m);
        m.write8(BGP_SHADOW, 0x2D);
        m.write8(OBP0_SHADOW, 0x00);
        m.write8(OBP0_LAST, 0xE3);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(colour_memory(r.translated, BCPS), remapped(sample_colours(1), {2, 3, 0, 1}));
    EXPECT_EQ(colour_memory(r.translated, OCPS), remapped(sample_colours(2), {1, 1, 1, 1}));
}

// With the LCD on and the call begun in the drawing mode, every colour still
// arrives: each waits for palette access.
TEST(ShadeRemapState, WaitsForPaletteAccess) {
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, REMAP, [](GuestMachine& m) {
        prepare_colour(m);
        m.write8(BGP_SHADOW, 0x1B);
        m.write8(BGP_LAST, 0xD2);
        m.write8(OBP0_SHADOW, 0x2D);
        m.write8(OBP0_LAST, 0xE3);
        m.write8(LCDC, 0x91);
        ASSERT_TRUE(run_until_line(m, 20));
        ASSERT_TRUE(run_until_mode(m, 3));
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The LCD goes off again before reading back, since colour_memory() needs access too.
    r.translated.write8(LCDC, 0x00);
    EXPECT_EQ(colour_memory(r.translated, BCPS), remapped(sample_colours(1), {3, 0, 2, 1}));
    EXPECT_EQ(colour_memory(r.translated, OCPS), remapped(sample_colours(2), {2, 3, 0, 1}));
}

// One palette through its shadow: DE advances by 8, B and C are kept. A
// palette that crosses a 256-byte page is read at its 16-bit addresses.
TEST(ShadeRemapPalette, OnePaletteToThePortInC) {
    struct Case {
        uint16_t routine, shadow, index_register;
        uint16_t palette;  // where the stored colours of BG palette 2 are
    };
    // The eight bytes run from 0xD0FC to 0xD103, so the page changes after the second colour.
    // Advancing only the low byte of the address would wrap to 0xD000 and read the wrong colours.
    constexpr uint16_t ACROSS_A_PAGE = 0xD0FC;
    for (const Case& c : {Case{0x625C, BGP_SHADOW, BCPS, uint16_t(BG_PALETTES + 16)},
                          Case{0x62CF, OBP0_SHADOW, OCPS, uint16_t(BG_PALETTES + 16)},
                          Case{0x625C, BGP_SHADOW, BCPS, ACROSS_A_PAGE},
                          Case{0x62CF, OBP0_SHADOW, OCPS, ACROSS_A_PAGE}}) {
        SCOPED_TRACE(std::to_string(c.routine) + " palette at " + std::to_string(c.palette));
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, c.routine, [&](GuestMachine& m) {
            prepare_colour(m);
            // Puts BG palette 2 at the address under test; in the first two cases that copies it
            // onto itself. The OBP0 routine gets the same colours, as it reads from DE whatever
            // memory that points to.
            m.write(c.palette, m.read(BG_PALETTES + 16, 8));
            m.write8(c.shadow, 0x1B);
            // Bit 7 makes the index advance after each data write, and byte 8 is where palette 1
            // begins.
            m.write8(c.index_register, 0x80 | 8);  // palette 1
            // C holds the low byte of the data register, 0x69 or 0x6B, one above the index
            // register. B is 3 only so that a change to it can be seen.
            m.set_de(c.palette), m.set_bc(uint16_t(0x0300 | ((c.index_register + 1) & 0xFF)));
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_EQ(r.translated_call.regs.de(), uint16_t(c.palette + 8)) << c.routine;
        EXPECT_EQ(r.translated_call.regs.bc(), uint16_t(0x0300 | ((c.index_register + 1) & 0xFF))) << c.routine;
        std::vector<uint16_t> expected(COLOURS, BEFORE);
        const std::vector<uint16_t> stored = sample_colours(1);
        // Source and destination differ: colours 8 to 11 are stored palette 2, slots 4 to 7 are
        // palette 1. With 0x1B, slots 4 to 7 take the stored colours 11, 8, 10, 9, and the other
        // 28 slots keep BEFORE.
        for (int slot = 0; slot < 4; ++slot) expected[4 + slot] = stored[8 + shown_colours(0x1B)[slot]];
        EXPECT_EQ(colour_memory(r.translated, c.index_register), expected) << c.routine;
    }
}

TEST(StartupPalettes, FillBothPalette0sAndMarkEveryPalette) {
    const std::vector<uint8_t> startup = {0x00, 0x7C, 0xFF, 0x7F, 0xE0, 0x01, 0x00, 0x00};
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, STARTUP, [](GuestMachine& m) {
        m.write8(CGB_FLAG, 1);
        // 128 bytes cover both RAM copies, because the OBJ palettes begin 64 bytes after the BG
        // palettes. The zeros let the checks below show that only palette 0 of each is written.
        m.fill(BG_PALETTES, 128, 0x00);
        m.write8(BG_PALETTES_DIRTY, 0), m.write8(OBJ_PALETTES_DIRTY, 0);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(BG_PALETTES, 8), startup);
    EXPECT_EQ(m.read(OBJ_PALETTES, 8), startup);
    EXPECT_EQ(m.read(BG_PALETTES + 8, 56), std::vector<uint8_t>(56, 0x00));
    EXPECT_EQ(m.read(OBJ_PALETTES + 8, 56), std::vector<uint8_t>(56, 0x00));
    EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0x7F);
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    // The start-up palette's bytes and the routine's length as the ROM holds them.
    m.map_bank(0x0F);
    // The table is expected 40 bytes after the routine's start at 0x6650, so this read fixes both
    // its contents and its place.
    EXPECT_EQ(m.read(0x6678, 8), startup);
}

TEST(PaletteLoaders, CopyWholePalettesFromPaletteC) {
    struct Load {
        uint16_t routine, copy;
        uint8_t count, first;
    };
    // The loaders take the source in HL, the number of palettes in B and the first palette in C.
    // The cases are a middle range, the last palette alone, all eight, and a count of 0, which
    // must copy nothing. First plus count stays within 8, the size of a RAM copy.
    for (const Load& l : {Load{LOAD_BG, BG_PALETTES, 2, 3}, Load{LOAD_OBJ, OBJ_PALETTES, 1, 7},
                          Load{LOAD_BG, BG_PALETTES, 8, 0}, Load{LOAD_OBJ, OBJ_PALETTES, 0, 2}}) {
        SCOPED_TRACE(std::to_string(l.routine) + " " + std::to_string(l.count) + " " + std::to_string(l.first));
        constexpr uint16_t SOURCE = 0xD100;
        std::vector<uint8_t> source(64);
        // The bytes 0xA0 to 0xDF are all different and none is the 0x11 background, so a shifted
        // or short copy shows.
        for (int i = 0; i < 64; ++i) source[i] = uint8_t(0xA0 + i);
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, l.routine, [&](GuestMachine& m) {
            m.write8(CGB_FLAG, 1);
            m.fill(BG_PALETTES, 128, 0x11);
            m.write8(BG_PALETTES_DIRTY, 0), m.write8(OBJ_PALETTES_DIRTY, 0);
            m.write(SOURCE, source);
            m.set_bc(uint16_t(l.count << 8 | l.first));
            m.set_hl(SOURCE);
            // DE is no input: the loader must work out the destination itself, so it starts with a
            // value that fits neither copy.
            m.set_de(0x5555);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        std::vector<uint8_t> expected(64, 0x11);
        // Eight bytes per palette. Loading 2 palettes from number 3 writes bytes 24 to 39 of the
        // copy.
        const int n = 8 * l.count;
        for (int i = 0; i < n; ++i) expected[8 * l.first + i] = source[i];
        EXPECT_EQ(m.read(l.copy, 64), expected);
        const uint16_t other = l.copy == BG_PALETTES ? OBJ_PALETTES : BG_PALETTES;
        EXPECT_EQ(m.read(other, 64), std::vector<uint8_t>(64, 0x11));
        EXPECT_EQ(r.translated_call.regs.hl(), uint16_t(SOURCE + n));
        // DE is checked only when something was copied; it then points just past the last byte
        // written, as at 0xC7A0 for two BG palettes from number 3. HL is checked for a count of 0
        // too, where it must not move.
        if (n) {
            EXPECT_EQ(r.translated_call.regs.de(), uint16_t(l.copy + 8 * l.first + n));
        }
        EXPECT_EQ(r.translated_call.regs.b, 0);
        // The loaders set no dirty mark, unlike the start-up palettes; a load alone leaves both
        // marks as they were.
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0);
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0);
    }
}

// On monochrome hardware (cgb_flag 0) every routine returns at once.
TEST(ColourPalettesMonochrome, NoRoutineWritesAnything) {
    for (uint16_t routine : {REMAP, STARTUP, LOAD_BG, LOAD_OBJ}) {
        // The colour model is run with the flag at 0 as well, which shows that the routines go by
        // the flag in RAM and not by the hardware.
        for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) {
            GuestOptions options;
            options.model = model;
            GuestCallOnBothPaths r = call_on_both_paths(
                0x0F, routine,
                [](GuestMachine& m) {
                    m.fill(BG_PALETTES, 128, 0x33);
                    m.write8(CGB_FLAG, 0);
                    // The shadows differ from their last values, and the registers below ask for
                    // two palettes, so both the remap and the loaders would have work to do if
                    // they passed the flag check.
                    m.write8(BGP_SHADOW, 0xFF), m.write8(OBP0_SHADOW, 0xFF);
                    m.write8(BGP_LAST, 0xD2), m.write8(OBP0_LAST, 0xE3);
                    m.write8(BG_PALETTES_DIRTY, 0), m.write8(OBJ_PALETTES_DIRTY, 0);
                    m.set_bc(0x0200), m.set_hl(0xD100);
                },
                options);
            ASSERT_EQ(r.difference, "");
            ASSERT_TRUE(r.translated_call.returned);
            // The same 40 cycles for all four routines and both models; any work done before the
            // return would raise the count.
            EXPECT_EQ(r.translated_call.cycles, 16u + 4u + 20u) << routine;
            GuestMachine& m = r.translated;
            EXPECT_EQ(m.read(BG_PALETTES, 128), std::vector<uint8_t>(128, 0x33)) << routine;
            EXPECT_EQ(m.read8(BGP_LAST), 0xD2) << routine;
            EXPECT_EQ(m.read8(OBP0_LAST), 0xE3) << routine;
            EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), 0) << routine;
        }
    }
}

}  // namespace
