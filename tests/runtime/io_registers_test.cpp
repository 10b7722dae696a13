/*
 * Writes I/O registers through gb_write8 and reads them back through gb_read8, to pin down which
 * bits each hardware mode exposes, how joypad lines are selected, what sound registers give
 * without a sound unit and how VRAM banks switch. Each test builds its own machines, but the host
 * joypad bytes are globals, so the test that changes them sets them back to $FF.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/host_interface.h"

using namespace testing_support;

namespace {

struct MaskCase {
    const char* name;
    uint16_t address;
    uint8_t written;
    uint8_t dmg, cgb, compat;  // values read back per mode
};

// Each register is written once and read back on the monochrome model, the
// colour model and the colour model in compatibility mode.
TEST(IoRegisters, ReadMasksPerMode) {
    // Bits that a mode does not implement read as 1. SC written with $01 gives $7F on monochrome
    // but $7D on colour, where bit 1 is readable as well. Some registers appear twice because
    // writing $FF alone cannot tell a stored bit from a forced one: FF75 written with $00 gives
    // $8F, so only bits 4 to 6 are stored.
    const MaskCase cases[] = {
        {"IF", 0xFF0F, 0xFF, 0xFF, 0xFF, 0xFF},
        {"IF_low", 0xFF0F, 0x05, 0xE5, 0xE5, 0xE5},
        {"SC", 0xFF02, 0x01, 0x7F, 0x7D, 0x7D},
        {"KEY1", 0xFF4D, 0xFF, 0xFF, 0x7F, 0xFF},
        {"VBK", 0xFF4F, 0x01, 0xFF, 0xFF, 0xFF},
        {"VBK0", 0xFF4F, 0x00, 0xFF, 0xFE, 0xFF},
        {"HDMA1", 0xFF51, 0x12, 0xFF, 0x12, 0xFF},
        {"HDMA2", 0xFF52, 0x3F, 0xFF, 0x30, 0xFF},
        {"HDMA3", 0xFF53, 0xFF, 0xFF, 0x1F, 0xFF},
        {"HDMA4", 0xFF54, 0xFF, 0xFF, 0xF0, 0xFF},
        {"RP", 0xFF56, 0x01, 0xFF, 0x3E, 0xFF},
        {"OPRI", 0xFF6C, 0x00, 0xFF, 0xFE, 0xFF},
        {"SVBK", 0xFF70, 0x03, 0xFF, 0xFB, 0xFF},
        {"FF72", 0xFF72, 0x5A, 0xFF, 0x5A, 0x5A},
        {"FF73", 0xFF73, 0xA5, 0xFF, 0xA5, 0xA5},
        {"FF74", 0xFF74, 0x5A, 0xFF, 0x5A, 0xFF},
        {"FF75", 0xFF75, 0xFF, 0xFF, 0xFF, 0xFF},
        {"FF75_low", 0xFF75, 0x00, 0xFF, 0x8F, 0x8F},
        {"PCM12", 0xFF76, 0x55, 0xFF, 0x00, 0x00},
        {"unassigned", 0xFF03, 0x42, 0x42, 0x42, 0x42},
        {"TMA", 0xFF06, 0x42, 0x42, 0x42, 0x42},
        {"IE", 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New machines for each row keep an earlier write, such as a bank select, from affecting
        // later rows.
        ContextPtr dmg = make_machine(make_cartridge({}), GB_MODEL_DMG);
        ContextPtr cgb = make_machine(make_cartridge({}), GB_MODEL_CGB);
        ContextPtr compat = make_machine(make_cartridge({}), GB_MODEL_CGB, 1);
        for (GBContext* ctx : {dmg.get(), cgb.get(), compat.get()}) gb_write8(ctx, c.address, c.written);
        EXPECT_EQ(gb_read8(dmg.get(), c.address), c.dmg);
        EXPECT_EQ(gb_read8(cgb.get(), c.address), c.cgb);
        EXPECT_EQ(gb_read8(compat.get(), c.address), c.compat);
    }
}

TEST(IoRegisters, JoypadSelectsLinesFromTheHostBytes) {
    ContextPtr ctx = make_machine(make_cartridge({}));
    GBContext* c = ctx.get();
    // A pressed button is a 0 bit in the host bytes.
    g_joypad_dpad = 0xFF & ~0x04;     // Up
    g_joypad_buttons = 0xFF & ~0x09;  // A and Start
    struct Case {
        uint8_t select, expected;
    } cases[] = {{0x30, 0xFF}, {0x20, 0xEB}, {0x10, 0xD6}, {0x00, 0xC2}};
    for (const Case& k : cases) {
        gb_write8(c, 0xFF00, k.select);
        EXPECT_EQ(gb_read8(c, 0xFF00), k.expected) << int(k.select);
    }
    const uint8_t own[2] = {0xFE, 0xFF};  // Right pressed
    // The context's own bytes take precedence over the globals, which still hold Up and would give
    // $EB here.
    c->joypad_state = own;
    gb_write8(c, 0xFF00, 0x20);
    EXPECT_EQ(gb_read8(c, 0xFF00), 0xEE);
    g_joypad_dpad = 0xFF;
    g_joypad_buttons = 0xFF;
}

TEST(IoRegisters, WithoutSoundUnitSoundRegistersReadFF) {
    ContextPtr ctx = make_machine(make_cartridge({}), GB_MODEL_CGB, 0, false);
    // An ASSERT, because the reads below only mean something when there is no sound unit.
    ASSERT_EQ(ctx->apu, nullptr);
    gb_write8(ctx.get(), 0xFF24, 0x00);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF24), 0xFF);
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF30), 0xFF);
    // $FF76 differs from the other sound addresses: it reads 0 on a colour machine even without
    // the unit.
    EXPECT_EQ(gb_read8(ctx.get(), 0xFF76), 0x00);
}

TEST(IoRegisters, VramBankSwitchOnColourOnly) {
    ContextPtr ctx = make_machine(make_cartridge({}), GB_MODEL_CGB);
    GBContext* c = ctx.get();
    gb_write8(c, 0xFF40, 0x00);  // LCD off: VRAM always accessible
    gb_write8(c, 0x8000, 0x11);
    gb_write8(c, 0xFF4F, 0x01);
    gb_write8(c, 0x8000, 0x22);
    EXPECT_EQ(c->vram[0x0000], 0x11);
    // Bank 1 follows bank 0 in the flat array, so the same bus address $8000 lands at offset
    // $2000.
    EXPECT_EQ(c->vram[0x2000], 0x22);
    EXPECT_EQ(gb_read8(c, 0x8000), 0x22);
}

}  // namespace
