/*
 * Checks the OAM transfer, the colour model's VRAM transfers and the OAM corruption of the
 * monochrome model, mostly to the exact cycle. Tests prepare memory, start a transfer by writing
 * its registers over the bus, advance the clock with gb_tick and then look at the machine's state.
 * Memory has to be filled before the transfer starts, because a running one blocks bus accesses.
 * Where the models differ, the same steps are run on both.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "machine_fixture.h"
#include "runtime/bus.h"
#include "runtime/dma.h"
#include "runtime/ppu.h"
#include "runtime/timed_helpers.h"
#include "runtime/timing.h"

using namespace testing_support;

namespace {

ContextPtr machine(uint32_t model) {
    ContextPtr ctx = make_machine(make_cartridge({0x1B, 0x02, 4}), model);
    gb_write8(ctx.get(), 0x0000, 0x0A);  // cartridge RAM on
    return ctx;
}

// Writes a rising sequence that wraps at 256, so a misplaced byte can be told from its neighbours.
// It goes over the bus and needs the destination to be unblocked.
void fill(GBContext* ctx, uint16_t start, int count, uint8_t first) {
    for (int i = 0; i < count; ++i) gb_write8(ctx, uint16_t(start + i), uint8_t(first + i));
}

// Starts a transfer and runs it until it is copying.
void start_oam_dma(GBContext* ctx, uint8_t page) {
    gb_write8(ctx, 0xFF46, page);
    gb_tick(ctx, 8);
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_EQ(ctx->dma.active, 1);
}

TEST(OamDma, CopiesOneByteEveryFourCyclesAfterTheDelay) {
    ContextPtr ctx = machine(GB_MODEL_DMG);
    GBContext* c = ctx.get();
    fill(c, 0xC000, 160, 0x10);
    std::memset(c->oam, 0, GB_OAM_SIZE);
    gb_write8(c, 0xFF46, 0xC0);
    gb_tick(c, 8);  // the start delay
    EXPECT_EQ(c->dma.progress, 0);
    gb_tick(c, 4);
    EXPECT_EQ(c->dma.progress, 1);
    EXPECT_EQ(c->oam[0], 0x10);
    // Together with the 4 cycles above this makes 640, which is 160 bytes at 4 cycles each.
    gb_tick(c, 636);
    EXPECT_EQ(c->dma.active, 0);
    EXPECT_EQ(c->oam[159], uint8_t(0x10 + 159));
}

TEST(OamDma, ColourBlocksOnlyTheSourceBus) {
    ContextPtr ctx = machine(GB_MODEL_CGB);
    GBContext* c = ctx.get();
    c->eram[0] = 0x5A;
    gb_write8(c, 0xC123, 0x77);
    gb_write8(c, 0xFF90, 0x33);
    start_oam_dma(c, 0xC0);
    EXPECT_EQ(gb_read8(c, 0xA000), 0x5A);  // external bus is free
    EXPECT_EQ(gb_read8(c, 0xC123), 0xFF);
    // High RAM is on neither bus, so the colour model can read it throughout the transfer.
    EXPECT_EQ(gb_read8(c, 0xFF90), 0x33);
    gb_write8(c, 0xC124, 0x01);  // dropped
    // Longer than the whole copy, so the read below sees memory itself: still 0, which means the
    // write was lost and not just delayed.
    gb_tick(c, 700);
    EXPECT_EQ(gb_read8(c, 0xC124), 0x00);
}

TEST(OamDma, MonochromeReadsSeeTheByteCopiedLast) {
    ContextPtr ctx = machine(GB_MODEL_DMG);
    GBContext* c = ctx.get();
    fill(c, 0xC100, 160, 0x40);
    start_oam_dma(c, 0xC1);
    gb_tick(c, 12);  // three bytes copied
    EXPECT_EQ(c->dma.progress, 3);
    // The source starts at $40, so the third byte is $42. The blocked read returns that byte and
    // not what $D000 holds.
    EXPECT_EQ(gb_read8(c, 0xD000), 0x42);
    EXPECT_EQ(gb_read8(c, 0x0000), 0x42);  // ROM is blocked too
    EXPECT_EQ(gb_read8(c, 0xFF44), 0xFF);
    EXPECT_EQ(gb_read8(c, 0xFFFF), 0xFF);
    EXPECT_NE(gb_read8(c, 0x8000), 0x42);  // the video bus is free
}

TEST(OamDma, MonochromeBlockingStartsInTheLastFourDelayCycles) {
    ContextPtr ctx = machine(GB_MODEL_DMG);
    GBContext* c = ctx.get();
    // $99 differs from the $FF of a blocked read, so the two reads below can be told apart.
    gb_write8(c, 0xC010, 0x99);
    gb_write8(c, 0xFF46, 0xC1);
    gb_tick(c, 3);  // delay 5 left
    EXPECT_EQ(gb_read8(c, 0xC010), 0x99);
    gb_tick(c, 1);  // delay 4 left: blocked, nothing copied yet
    EXPECT_EQ(gb_read8(c, 0xC010), 0xFF);
}

TEST(OamDma, RestartKeepsCopyingDuringTheNewDelay) {
    ContextPtr ctx = machine(GB_MODEL_DMG);
    GBContext* c = ctx.get();
    fill(c, 0xC000, 160, 0x00);
    fill(c, 0xD000, 160, 0x80);
    start_oam_dma(c, 0xC0);
    gb_tick(c, 40);  // 10 bytes
    // The new start does not halt the copy at once: during its 8-cycle delay the old source
    // supplies bytes 10 and 11. Then progress returns to 0 and the source page changes to $D0.
    gb_write8(c, 0xFF46, 0xD0);
    gb_tick(c, 8);  // the old transfer runs on: two more bytes
    EXPECT_EQ(c->oam[11], 11);
    EXPECT_EQ(c->dma.progress, 0);
    EXPECT_EQ(c->dma.active_source_high, 0xD0);
    gb_tick(c, 640);
    EXPECT_EQ(c->oam[0], 0x80);
    EXPECT_EQ(c->oam[159], uint8_t(0x80 + 159));
}

TEST(OamDma, EchoPagesPerModel) {
    for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) {
        ContextPtr ctx = machine(model);
        GBContext* c = ctx.get();
        fill(c, 0xC000, 160, 0x20);
        gb_write8(c, 0xFF46, 0xE0);
        gb_tick(c, 8 + 640);
        // Page $E0 mirrors $C000 on the monochrome model, so byte 5 is $25. The colour model does
        // not read the mirror here and copies $FF.
        EXPECT_EQ(c->oam[5], model == GB_MODEL_DMG ? 0x25 : 0xFF);
    }
}

TEST(Hdma, GeneralPurposeTransferStopsAtTheEndOfVram) {
    ContextPtr ctx = machine(GB_MODEL_CGB);
    GBContext* c = ctx.get();
    gb_write8(c, 0xFF40, 0x00);  // LCD off
    fill(c, 0xD000, 256, 0x00);
    gb_write8(c, 0xFF51, 0xD0);
    gb_write8(c, 0xFF52, 0x00);
    // The destination registers give offset $1F00, which leaves 256 bytes, or 16 blocks of 16,
    // before the end of video RAM.
    gb_write8(c, 0xFF53, 0x1F);
    gb_write8(c, 0xFF54, 0x00);
    uint32_t start = c->cycles;
    gb_write8(c, 0xFF55, 0x7F);  // 128 blocks asked for
    // The write itself advances the clock: 16 blocks at 32 cycles each. The other 112 requested
    // blocks are neither copied nor charged.
    EXPECT_EQ(c->cycles - start, 16u * 32u);
    EXPECT_EQ(c->vram[0x1F00], 0x00);
    EXPECT_EQ(c->vram[0x1FFF], 0xFF);
    EXPECT_EQ(gb_read8(c, 0xFF55), 0xFF);
    EXPECT_EQ(c->hdma.blocks_remaining, 0);
}

TEST(Hdma, HblankTransferCopiesABlockPerHblankAndCancelKeepsTheCount) {
    ContextPtr ctx = machine(GB_MODEL_CGB);
    GBContext* c = ctx.get();
    fill(c, 0xC200, 128, 0x01);
    gb_write8(c, 0xFF51, 0xC2);
    gb_write8(c, 0xFF52, 0x00);
    gb_write8(c, 0xFF53, 0x00);
    gb_write8(c, 0xFF54, 0x00);
    gb_write8(c, 0xFF55, 0x87);  // 8 blocks, one per HBlank
    // While the transfer is active bit 7 reads 0 and the low bits hold the remaining blocks less
    // one, so 8 blocks read as $07.
    EXPECT_EQ(gb_read8(c, 0xFF55), 0x07);
    // Run until three blocks have been copied.
    while (c->hdma.blocks_remaining > 5) gb_tick(c, 4);
    // Three blocks of 16 bytes fill $0000 to $002F, and the next byte must still be untouched.
    EXPECT_EQ(c->vram[0x002F], uint8_t(0x01 + 0x2F));
    EXPECT_EQ(c->vram[0x0030], 0x00);
    gb_write8(c, 0xFF55, 0x00);  // cancel
    EXPECT_EQ(c->hdma.hblank_mode, 0);
    // Five blocks were left, which reads as 4, and bit 7 is now set because the transfer is no
    // longer active: $84.
    EXPECT_EQ(gb_read8(c, 0xFF55), 0x84);
}

TEST(Hdma, NothingOutsideNativeColour) {
    ContextPtr ctx = machine(GB_MODEL_CGB);
    GBContext* compat = nullptr;
    ContextPtr compat_ctx = make_machine(make_cartridge({}), GB_MODEL_CGB, 1);
    compat = compat_ctx.get();
    gb_write8(compat, 0xFF51, 0xC0);
    gb_write8(compat, 0xFF55, 0x00);
    EXPECT_EQ(compat->hdma.blocks_remaining, 0);
    EXPECT_EQ(gb_read8(compat, 0xFF55), 0xFF);
}

// Runs until the picture processor scans OAM on the given line.
void run_to_oam_scan(GBContext* c, uint8_t line) {
    // The limit of 800000 cycles spans more than eleven frames, so a scan that is never found
    // fails the test and does not hang it.
    for (int guard = 0; guard < 200000; ++guard) {
        // The picture processor has to be brought up to the current cycle before its line, mode
        // and position are read.
        gb_sync(c);
        if (c->ppu->ly == line && c->ppu->mode == PPU_MODE_OAM && c->ppu->mode_cycles >= 8) return;
        gb_tick(c, 4);
    }
    FAIL() << "never reached the OAM scan";
}

TEST(OamCorruption, PushInOamDuringTheScanCorruptsOnMonochromeOnly) {
    for (uint32_t model : {GB_MODEL_DMG, GB_MODEL_CGB}) {
        ContextPtr ctx = machine(model);
        GBContext* c = ctx.get();
        // Neighbouring bytes all differ, so copying or mixing rows shows up as a change.
        for (int i = 0; i < 160; ++i) c->oam[i] = uint8_t(i * 7 + 3);
        uint8_t before[160];
        std::memcpy(before, c->oam, 160);
        run_to_oam_scan(c, 10);
        c->sp = 0xFE20;
        gbrt_timed_push16(c, 0x1234);
        bool changed = std::memcmp(before, c->oam, 160) != 0;
        // The colour model must leave OAM fully unchanged, so the pushed bytes themselves must not
        // be stored during the scan either.
        EXPECT_EQ(changed, model == GB_MODEL_DMG) << "model " << model;
    }
}

TEST(OamCorruption, NoRowOutsideTheScan) {
    ContextPtr ctx = machine(GB_MODEL_DMG);
    GBContext* c = ctx.get();
    size_t row = 0;
    do {
        gb_tick(c, 4);
        gb_sync(c);
    } while (c->ppu->mode != PPU_MODE_VBLANK || c->ppu->ly < 145);
    EXPECT_FALSE(gbrt_dmg_accessed_oam_row(c, &row));
    run_to_oam_scan(c, 20);
    ASSERT_TRUE(gbrt_dmg_accessed_oam_row(c, &row));
    // A row has 8 bytes and the scan moves on one row every 4 cycles. At mode cycle 8 this gives
    // 16 + 8 = 24.
    EXPECT_EQ(row, ((2 * c->ppu->mode_cycles) & 0xF8) + 8);
}

}  // namespace
