// The title fills and marks as the bus sees them: every VRAM write comes
// right after a STAT read that found mode 0 or 1, the attribute pass runs
// with VBK 1 and ends with VBK 0; on a Super Game Boy the scene palettes
// send the attribute file on P1.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"
#include "save_menu/sgb_packet_decoder.h"

namespace {

using namespace quillfire_test;

// Runs three of the title's guest routines with bus recording on and checks the order of what
// reached the bus, which the memory left behind can't show. Each test seeds the guest's variables,
// starts the recording last, calls the routine on the interpreted and the translated path and then
// checks the recordings of both machines. The fill and mark tests pass theirs through vram_writes,
// which ties a VRAM write to the STAT read before it. Without the observed runtime the tests skip
// themselves.
constexpr uint8_t BANK = 0x06;
constexpr uint16_t SCENE_PALETTES = 0x54DC, BLANK_FILL = 0x5527, MARKS = 0x5573;
constexpr uint16_t STAT = 0xFF41, VBK = 0xFF4F, LCDC = 0xFF40, CGB_FLAG = 0xC7FE, BLINK = 0xC8AF, CURSOR = 0xC8B0;
constexpr uint16_t P1 = 0xFF00, SGB_FLAG = 0xC7FD, PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9;
constexpr uint16_t SGB_PACKET_BUFFER = 0xC758;

// The VRAM writes of the run, each with whether a STAT read comes between
// it and the write before it.
struct VramWrite {
    uint16_t address;
    bool waited;
};

// One pass in bus order: a STAT read sets the flag and the next VRAM write uses it up, so two
// writes after a single read come out as waited, then not waited.
std::vector<VramWrite> vram_writes(const std::vector<BusAccess>& all) {
    std::vector<VramWrite> writes;
    bool stat_read = false;
    for (const BusAccess& a : all) {
        if (!a.write && a.address == STAT) stat_read = true;
        if (a.write && a.address >= 0x8000 && a.address < 0xA000) {
            writes.push_back({a.address, stat_read});
            stat_read = false;
        }
    }
    return writes;
}

TEST(TitleScenePalettesObserved, SendTheAttributeFileOnASuperGameBoy) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SCENE_PALETTES, [](GuestMachine& m) {
        m.write8(SGB_FLAG, 1);
        m.write8(PALETTE_SCENE, 1), m.write8(SGB_ATTR_FILE, 2);
        // A different filler in each byte shows which ones the routine leaves alone: byte 2 must
        // be sent as 0xA2, byte 15 as 0xAF.
        for (int i = 0; i < 16; ++i) m.write8(uint16_t(SGB_PACKET_BUFFER + i), uint8_t(0xA0 + i));
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    std::vector<uint8_t> packet = {0xB1, 0x02};  // ATTR_SET, one packet, file 2
    for (int i = 2; i < 16; ++i) packet.push_back(uint8_t(0xA0 + i));
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        EXPECT_EQ(one_packet(accesses_to(m->bus_accesses(), P1, P1, true)), packet) << guest_path_name(m->path());
    }
}

TEST(TitleFillObserved, WaitsBeforeEveryWriteAndClearsTheAttributesInBankOne) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    GuestCallOnBothPaths r = call_on_both_paths(BANK, BLANK_FILL, [](GuestMachine& m) {
        // With the LCD off STAT reports mode 0, so a wait for an open mode ends at its first read.
        m.write8(LCDC, 0x00);
        m.write8(CGB_FLAG, 1);
        // Comes last so that the setup's own writes stay out of the recording.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        const std::vector<VramWrite> writes = vram_writes(m->bus_accesses());
        ASSERT_EQ(writes.size(), 2u * 576) << guest_path_name(m->path());
        for (size_t i = 0; i < writes.size(); ++i) {
            // 576 cells are 18 rows of 32. Writes 0 to 575 are the tiles at $9800-$9A3F; at i =
            // 576 the remainder is 0 again and the attributes start over at $9800.
            EXPECT_EQ(writes[i].address, uint16_t(0x9800 + i % 576)) << i;
            ASSERT_TRUE(writes[i].waited) << "write " << i;
        }
        const std::vector<Access> banks = without_cycles(accesses_to(m->bus_accesses(), VBK, VBK, true));
        EXPECT_EQ(banks, (std::vector<Access>{{VBK, 1}, {VBK, 0}})) << guest_path_name(m->path());
    }
}

TEST(TitleMarksObserved, WaitBeforeEveryCell) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MARKS, [](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        // Two cells, low byte first (0xA2, 0x99 is $99A2), then the end word.
        const uint8_t table[] = {0xA2, 0x99, 0xE2, 0x99, 0xFF, 0xFF};
        m.write(0xD000, table);
        // Counter 0 is a redraw; with any of its low four bits set the call would write no cell to
        // observe.
        m.write8(BLINK, 0), m.write8(CURSOR, 1);
        m.set_hl(CURSOR), m.set_de(0xD000), m.set_bc(0x0200);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        const std::vector<VramWrite> writes = vram_writes(m->bus_accesses());
        ASSERT_EQ(writes.size(), 2u) << guest_path_name(m->path());
        EXPECT_EQ(writes[0].address, 0x99A2);
        EXPECT_EQ(writes[1].address, 0x99E2);
        EXPECT_TRUE(writes[0].waited && writes[1].waited);
    }
}

}  // namespace
