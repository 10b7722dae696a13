// Super Game Boy palette scenes: the PAL_SET packet of the scene as it goes
// out on P1, the palette numbers and colours it leaves in RAM, and nothing
// at all without sgb_flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "colour_memory.h"
#include "guest_machine.h"
#include "sgb_packet_decoder.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;

// Runs the palette scene routines of bank 0x0F on the interpreter and in translated form and
// compares what both leave behind. The parameterized test goes the whole way from a scene number
// to the packet on P1, the palette words in RAM and the colours in the store; later tests enter
// the same chain halfway, at the colour load and at the copy of one palette. Filler bytes laid
// before a call tell untouched memory from written memory. The last test reads the ROM tables
// behind the expected numbers and colours.
constexpr uint16_t P1 = 0xFF00;
constexpr uint16_t SELECT_SCENE = 0x5ECC, LOAD_SCENE_COLOURS = 0x5F14, COPY_PALETTE = 0x5F52;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, ATTR_FILE = 0xC7F9, PALETTE_IDS = 0xC83F;
constexpr uint16_t PACKET_NUMBER = 0xC755, PACKET_BUFFER = 0xC758, WORK_BUFFER = 0xC0A0;
constexpr uint16_t PALETTE_STORE = 0xC7B8;  // the first 32 bytes of obj_palettes

// Palettes 0 to 3 share these four colours and 4 to 7 the next four, so the colours tell the two
// groups apart and the palette numbers tell the members.
const std::vector<uint16_t> PALETTES_0_TO_3 = {0x6FDE, 0x331F, 0x123C, 0x0000};
const std::vector<uint16_t> PALETTES_4_TO_7 = {0x437F, 0x0E77, 0x3620, 0x0044};

struct SceneCase {
    const char* name;
    uint8_t scene, attr_file;
    // The attr_file value with bit 7 set: 0x01 gives 0x81, and 0x41 gives 0xC1 because bit 6
    // passes through.
    uint8_t byte9;
    const std::vector<uint16_t>* colours;
};

const SceneCase SCENE_CASES[] = {
    {"Scene0File0", 0, 0, 0x80, &PALETTES_0_TO_3},         {"Scene0File1", 0, 1, 0x81, &PALETTES_0_TO_3},
    {"Scene1File0", 1, 0, 0x80, &PALETTES_4_TO_7},         {"Scene1File1", 1, 1, 0x81, &PALETTES_4_TO_7},
    {"Scene1Bit6Passed", 1, 0x41, 0xC1, &PALETTES_4_TO_7},
};

class PaletteScene : public testing::TestWithParam<SceneCase> {};

TEST_P(PaletteScene, SendsPalSetAndLoadsTheColours) {
    const SceneCase& s = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, SELECT_SCENE, [&](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        m.write8(PALETTE_SCENE, s.scene), m.write8(ATTR_FILE, s.attr_file);
        m.fill(PACKET_BUFFER, 16, 0xEE);  // the previous packet's bytes
        m.fill(WORK_BUFFER, 16, 0xAA);
        // Twice the store's 32 bytes, so that the upper half shows a copy that runs too far.
        m.fill(OBJ_PALETTES, 64, 0x99);
        m.write8(PACKET_NUMBER, 0x00);
        // Switched on last, so that the log starts with the call and not with this set-up.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Bytes 10 to 15 stay zero here, so the routine has to clear the 0xEE filler there too.
    std::vector<uint8_t> packet(16, 0x00);
    // PAL_SET is command 0x0A with a length of one packet: 0x0A * 8 + 1 = 0x51.
    packet[0] = 0x51;
    // Each number is a little-endian word whose high byte stays 0. Scene 1 gives 04 00 05 00 06 00
    // 07 00 in bytes 1 to 8.
    for (int j = 0; j < 4; ++j) packet[1 + 2 * j] = uint8_t(4 * s.scene + j);
    packet[9] = s.byte9;
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        EXPECT_EQ(one_packet(accesses_to(m->bus_accesses(), P1, P1, true)), packet);
        EXPECT_EQ(m->read(PACKET_BUFFER, 16), packet);
        EXPECT_EQ(m->read(PALETTE_IDS, 8), std::vector<uint8_t>(packet.begin() + 1, packet.begin() + 9));
        std::vector<uint16_t> store;
        for (int j = 0; j < 4; ++j) store.insert(store.end(), s.colours->begin(), s.colours->end());
        const std::vector<uint16_t> colours = ram_colours(*m, PALETTE_STORE);
        // ram_colours reads on past the store into the filler, so only the first 16 entries count.
        EXPECT_EQ(std::vector<uint16_t>(colours.begin(), colours.begin() + 16), store);
        EXPECT_EQ(m->read(OBJ_PALETTES + 32, 32), std::vector<uint8_t>(32, 0x99)) << "past the store";
        EXPECT_EQ(m->read8(WORK_BUFFER), 0x00);
        EXPECT_EQ(m->read(WORK_BUFFER + 1, 15), std::vector<uint8_t>(15, 0xAA));
        EXPECT_EQ(m->read8(PACKET_NUMBER), 0xFF);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PaletteScene, testing::ValuesIn(SCENE_CASES),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST(PaletteSceneColours, LoadTheFourPalettesThatTheCallerNamed) {
    // The words 7, 0, 4 and 3, in an order that no scene row has, which shows that the load
    // follows PALETTE_IDS and not the scene.
    const uint8_t ids[] = {7, 0, 0, 0, 4, 0, 3, 0};
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, LOAD_SCENE_COLOURS, [&](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        m.write(PALETTE_IDS, ids);
        m.fill(OBJ_PALETTES, 64, 0x99);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    std::vector<uint16_t> expected;
    for (const std::vector<uint16_t>* p : {&PALETTES_4_TO_7, &PALETTES_0_TO_3, &PALETTES_4_TO_7, &PALETTES_0_TO_3}) {
        expected.insert(expected.end(), p->begin(), p->end());
    }
    const std::vector<uint16_t> store = ram_colours(r.translated, PALETTE_STORE);
    EXPECT_EQ(std::vector<uint16_t>(store.begin(), store.begin() + 16), expected);
    EXPECT_EQ(r.translated.read(OBJ_PALETTES + 32, 32), std::vector<uint8_t>(32, 0x99));
}

TEST(PaletteSceneColours, CopyOnePaletteAdvancesBothPointers) {
    GuestCallOnBothPaths r =
        call_on_both_paths(0x0F, COPY_PALETTE, [](GuestMachine& m) { m.set_hl(5), m.set_de(0xD100); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(ram_colours(r.translated, 0xD100)[0], PALETTES_4_TO_7[0]);
    // Low byte first: 0x437F lies in memory as 7F 43.
    EXPECT_EQ(r.translated.read(0xD100, 8), (std::vector<uint8_t>{0x7F, 0x43, 0x77, 0x0E, 0x20, 0x36, 0x44, 0x00}));
    EXPECT_EQ(r.translated_call.regs.de(), 0xD108);
    // The source starts at 0x6172 + 5 * 8 = 0x619A, and HL ends 8 bytes on, at the start of
    // palette 6.
    EXPECT_EQ(r.translated_call.regs.hl(), 0x6172 + 6 * 8);
    EXPECT_EQ(r.translated_call.regs.c, 0);
}

TEST(PaletteSceneColours, NothingWithoutTheFlag) {
    for (uint16_t routine : {SELECT_SCENE, LOAD_SCENE_COLOURS}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, routine, [](GuestMachine& m) {
            m.write8(SGB_FLAG, 0);
            // Scene 1 is a valid request, so the flag alone accounts for the missing writes.
            m.write8(PALETTE_SCENE, 1);
            m.record_bus_accesses(true);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        EXPECT_TRUE(r.translated.bus_writes().empty()) << routine;
        EXPECT_TRUE(r.interpreted.bus_writes().empty()) << routine;
    }
}

TEST(PaletteSceneTables, SceneNSelectsPalettes4NTo4NPlus3) {
    GuestMachine m(GuestPath::Interpreted);
    // The tables are read through the switchable window, so their bank has to be mapped before the
    // first read.
    m.map_bank(0x0F);
    for (int n = 0; n < 64; ++n) {
        // Scene 5 has its row at 0x5F66 + 40 = 0x5F8E, with 20, 21, 22 and 23 as words. Scene 63
        // ends at 255, the last number whose high byte is 0.
        std::vector<uint8_t> row;
        for (int j = 0; j < 4; ++j) row.push_back(uint8_t(4 * n + j)), row.push_back(0);
        EXPECT_EQ(m.read(uint16_t(0x5F66 + 8 * n), 8), row) << "scene " << n;
    }
    std::vector<uint16_t> palettes;
    for (int p = 0; p < 8; ++p) {
        const std::vector<uint16_t>& colours = p < 4 ? PALETTES_0_TO_3 : PALETTES_4_TO_7;
        palettes.insert(palettes.end(), colours.begin(), colours.end());
    }
    EXPECT_EQ(ram_colours(m, 0x6172), palettes);
}

}  // namespace
