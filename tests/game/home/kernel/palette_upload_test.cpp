// The colour palette uploads: all eight palettes for the dirty byte $7F, one
// palette for $80 | palette * 8, read back from palette memory; every register
// and flag kept.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40;

struct Palettes {
    const char* name;
    uint16_t routine;
    uint16_t index_register;  // BCPS or OCPS; its data register follows
    uint16_t source;          // bg_palettes or obj_palettes
    uint16_t dirty;           // bg_palettes_dirty or obj_palettes_dirty
};

const Palettes BG = {"Bg", 0x0C66, 0xFF68, 0xC778, 0xC803};
const Palettes OBJ = {"Obj", 0x0C8F, 0xFF6A, 0xC7B8, 0xC804};

struct Upload {
    const char* name;
    uint8_t dirty;
    int first_byte;  // of the 64 bytes of palette memory that are written
    int count;
    int source = -1;  // the first byte taken from the palettes, when not first_byte
};

const Upload UPLOADS[] = {
    {"All", 0x7F, 0, 64},      {"AllFromAnyValueWithBit7Clear", 0x00, 0, 64},
    {"Palette0", 0x80, 0, 8},  {"Palette2", 0x90, 16, 8},
    {"Palette7", 0xB8, 56, 8},
    // The index register takes the byte itself; the palette is its bits 3-5.
    {"Palette5WithBit6Set", 0xE8, 40, 8},
    {"Palette1FromIndex15", 0x8F, 15, 8, 8},
};

std::vector<uint8_t> palette_memory(GuestMachine& m, uint16_t index_register) {
    std::vector<uint8_t> bytes(64);
    for (int i = 0; i < 64; ++i) {
        m.write8(index_register, uint8_t(i));
        bytes[i] = m.read8(uint16_t(index_register + 1));
    }
    return bytes;
}

class PaletteUpload : public testing::TestWithParam<std::tuple<Palettes, Upload>> {};

TEST_P(PaletteUpload, WritesThePalettesThatTheDirtyByteNames) {
    const Palettes& p = std::get<0>(GetParam());
    const Upload& u = std::get<1>(GetParam());
    constexpr uint8_t BEFORE = 0x5A;  // what palette memory holds before the call
    GuestCallOnBothPaths r = call_on_both_paths(0x00, p.routine, [&](GuestMachine& m) {
        m.write8(LCDC, 0x00);  // palette memory readable at any time for the check
        m.write8(p.index_register, 0x80);
        for (int i = 0; i < 64; ++i) m.write8(uint16_t(p.index_register + 1), BEFORE);
        for (int i = 0; i < 64; ++i) m.write8(uint16_t(p.source + i), uint8_t(0x81 + i));
        m.write8(p.dirty, u.dirty);
        m.set_a(0x9C), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
        m.set_flags(true, false, true, false);
    });
    ASSERT_EQ(r.difference, "");
    const GuestCall& c = r.translated_call;
    ASSERT_TRUE(c.returned);
    EXPECT_TRUE(ran_translated(c));
    std::vector<uint8_t> expected(64, BEFORE);
    const int source = u.source >= 0 ? u.source : u.first_byte;
    for (int i = 0; i < u.count; ++i) expected[u.first_byte + i] = uint8_t(0x81 + source + i);
    EXPECT_EQ(palette_memory(r.translated, p.index_register), expected);
    EXPECT_EQ(c.regs.a, 0x9C);
    EXPECT_EQ(c.regs.bc(), 0x1122);
    EXPECT_EQ(c.regs.de(), 0x3344);
    EXPECT_EQ(c.regs.hl(), 0x5566);
    EXPECT_TRUE(c.regs.zf);
    EXPECT_FALSE(c.regs.nf);
    EXPECT_TRUE(c.regs.hf);
    EXPECT_FALSE(c.regs.cf);
    EXPECT_EQ(r.translated.read8(p.dirty), u.dirty) << "the caller clears the dirty byte";
}

INSTANTIATE_TEST_SUITE_P(Uploads, PaletteUpload, testing::Combine(testing::Values(BG, OBJ), testing::ValuesIn(UPLOADS)),
                         [](const testing::TestParamInfo<std::tuple<Palettes, Upload>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
