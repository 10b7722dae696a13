// The picture processor inside the machine: reached through the bus and
// advanced by the tick.
#include <gtest/gtest.h>

#include "runtime/bus.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"

namespace {

// Drives a whole machine through bus reads and writes and four-clock ticks, and checks what the
// picture processor does to the rest of it: HBlank transfers, the LCD switch, VRAM access and the
// end of a frame. A machine lives for one test and destroys its context at the end. The tests run
// it to a line and internal mode, then compare bus reads with the fields of the context.
struct Machine {
    explicit Machine(uint32_t model) {
        GBConfig config{};
        config.model = model;
        ctx = gb_context_create(&config);
    }
    ~Machine() { gb_context_destroy(ctx); }
    // Machine cycles until the picture processor is at (line, internal mode) for the first time;
    // it runs behind the tick, so each look catches it up first, as every reader does.
    void run_until(uint8_t line, uint32_t mode) {
        for (int guard = 0; guard < 200000; ++guard) {
            gb_sync(ctx);
            if (ctx->ppu->line == line && ctx->ppu->mode == mode) return;
            gb_tick(ctx, 4);
        }
        // FAIL returns only from this helper, so after a timeout (800,000 clocks) the calling test
        // still goes on to its own checks.
        FAIL() << "never reached";
    }
    GBContext* ctx;
};

TEST(PpuInMachine, HBlankTransferCopiesOneBlockPerLine) {
    Machine m(GB_MODEL_CGB);
    GBContext* ctx = m.ctx;
    for (int i = 0; i < 32; ++i) gb_write8(ctx, uint16_t(0xC000 + i), uint8_t(0xA0 + i));
    gb_write8(ctx, 0xFF51, 0xC0);
    gb_write8(ctx, 0xFF52, 0x00);
    // Destination bytes 0x01 and 0x00 give offset 0x0100 in VRAM, hence vram[0x100] below.
    gb_write8(ctx, 0xFF53, 0x01);
    gb_write8(ctx, 0xFF54, 0x00);
    gb_write8(ctx, 0xFF55, 0x81);  // two blocks, one per HBlank
    m.run_until(0, PPU_MODE_DRAW);
    EXPECT_EQ(ctx->vram[0x100], 0);
    m.run_until(0, PPU_MODE_HBLANK);
    gb_sync(ctx);
    EXPECT_EQ(ctx->vram[0x100], 0xA0);
    EXPECT_EQ(ctx->vram[0x10F], 0xAF);
    EXPECT_EQ(ctx->vram[0x110], 0);
    m.run_until(1, PPU_MODE_HBLANK);
    gb_sync(ctx);
    EXPECT_EQ(ctx->vram[0x11F], 0xBF);
    EXPECT_EQ(gb_read8(ctx, 0xFF55), 0xFF);
}

TEST(PpuInMachine, LcdSwitchIsReportedAndStopsLy) {
    Machine m(GB_MODEL_DMG);
    GBContext* ctx = m.ctx;
    m.run_until(60, PPU_MODE_DRAW);
    gb_write8(ctx, 0xFF40, 0x11);
    EXPECT_EQ(ctx->lcd_off, 1);
    EXPECT_EQ(gb_read8(ctx, 0xFF44), 0);
    for (int i = 0; i < 1000; ++i) gb_tick(ctx, 4);
    EXPECT_EQ(gb_read8(ctx, 0xFF44), 0);
    EXPECT_EQ(gb_read8(ctx, 0xFF41) & 3, 0);
    gb_write8(ctx, 0xFF40, 0x91);
    EXPECT_EQ(ctx->lcd_off, 0);
    EXPECT_EQ(ctx->lcd_transitions_total, 2u);
    // The 1000 ticks of 4 clocks between the two LCDC writes.
    EXPECT_EQ(ctx->last_lcd_off_span, 4000u);
    for (int i = 0; i < 113; ++i) gb_tick(ctx, 4);  // 452 dots: the start-up line
    EXPECT_EQ(gb_read8(ctx, 0xFF44), 1);
}

TEST(PpuInMachine, VramIsClosedWhileStatShowsMode3) {
    Machine m(GB_MODEL_CGB);
    GBContext* ctx = m.ctx;
    // Reaching the internal mode is not enough here: the loop then polls STAT until its own mode
    // bits read 3.
    m.run_until(10, PPU_MODE_DRAW);
    while ((gb_read8(ctx, 0xFF41) & 3) != 3) gb_tick(ctx, 4);
    gb_write8(ctx, 0x8000, 0x55);
    EXPECT_EQ(gb_read8(ctx, 0x8000), 0xFF);
    EXPECT_EQ(ctx->vram[0], 0);
    m.run_until(10, PPU_MODE_HBLANK);
    while ((gb_read8(ctx, 0xFF41) & 3) != 0) gb_tick(ctx, 4);
    gb_write8(ctx, 0x8000, 0x55);
    EXPECT_EQ(gb_read8(ctx, 0x8000), 0x55);
}

TEST(PpuInMachine, VBlankEndsTheFrameAndRequestsTheInterrupt) {
    Machine m(GB_MODEL_DMG);
    GBContext* ctx = m.ctx;
    gb_reset_frame(ctx);
    // Cleared so that a set bit 0 below must come from a request made during this run.
    ctx->io[0x0F] = 0;
    m.run_until(144, PPU_MODE_VBLANK);
    EXPECT_EQ(ctx->frame_done, 1);
    EXPECT_EQ(ctx->io[0x0F] & 1, 1);
    EXPECT_EQ(gb_get_framebuffer(ctx), ppu_get_framebuffer(ctx->ppu));
    gb_reset_frame(ctx);
    EXPECT_EQ(ctx->ppu->frame_ready, 0);
}

}  // namespace
