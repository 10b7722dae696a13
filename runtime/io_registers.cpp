// I/O registers $FF00-$FF7F: which unit answers each address.
#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/dma.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"

namespace {

// REG_DMA lies inside the first range, so gb_io_write has to exclude it by hand.
bool is_ppu_register(uint16_t address) {
    return (address >= REG_LCDC && address <= REG_WX) || (address >= REG_BCPS && address <= REG_OCPD);
}

// A select bit of 0 turns its group on, and a pressed key is a 0 bit. With both groups selected
// their bits are ANDed. For select 0x20 and dpad 0xFE the value starts at 0xEF and ends as 0xEE.
// Key states held by the context take the place of the global ones.
uint8_t read_joypad(const GBContext* ctx) {
    uint8_t select = gb_io(ctx, REG_P1);
    uint8_t dpad = ctx->joypad_state ? ctx->joypad_state[0] : g_joypad_dpad;
    uint8_t buttons = ctx->joypad_state ? ctx->joypad_state[1] : g_joypad_buttons;
    uint8_t value = select | 0xCF;
    if (!(select & 0x10)) value &= dpad;
    if (!(select & 0x20)) value &= buttons;
    return value;
}

}  // namespace

uint8_t gb_io_read(GBContext* ctx, uint16_t address) {
    uint8_t reg = uint8_t(address & 0x7F);
    const uint8_t stored = ctx->io[reg];
    // Without an APU this range reads as 0xFF. Otherwise the sync has to come first, so that the
    // read sees the audio state of the present cycle.
    if (address >= REG_NR10 && address <= 0xFF3F) {
        if (!ctx->apu) return 0xFF;
        gbrt_audio_sync(ctx);
        return gb_audio_read(ctx, address);
    }
    if (is_ppu_register(address)) {
        gb_sync(ctx);
        return ctx->ppu ? ppu_read_register(ctx->ppu, address) : stored;
    }
    const bool cgb = gb_is_cgb(ctx);
    // The color registers ask one of two questions: native for those that need color mode, cgb for
    // those that also answer on color hardware outside it. When the test fails they read as 0xFF.
    const bool native = gb_is_cgb_native(ctx);
    switch (address) {
        case REG_P1: return read_joypad(ctx);
        // DIV is the upper byte of the running counter: 0x1234 reads as 0x12.
        case REG_DIV: return uint8_t(ctx->div_counter >> 8);
        case REG_IF: return stored | 0xE0;
        // Bit 7 is the current speed and bit 0 the stored switch request; the bits between read as
        // 1.
        case REG_KEY1: return native ? uint8_t((ctx->cgb_double_speed ? 0xFE : 0x7E) | (stored & 1)) : 0xFF;
        case REG_VBK: return native ? uint8_t(ctx->vram_bank | 0xFE) : 0xFF;
        case REG_HDMA1: case REG_HDMA2: case REG_HDMA3: case REG_HDMA4: return native ? stored : 0xFF;
        case REG_HDMA5: return gb_hdma_status_read(ctx);
        case REG_RP: return native ? 0x3E : 0xFF;
        case REG_OPRI: return native && ctx->ppu ? uint8_t(ctx->ppu->opri | 0xFE) : 0xFF;
        case REG_SVBK: return native ? stored : 0xFF;
        case 0xFF72: case 0xFF73: return cgb ? stored : 0xFF;
        case 0xFF74: return native ? stored : 0xFF;
        case 0xFF75: return cgb ? uint8_t(stored | 0x8F) : 0xFF;
        case REG_PCM12: case REG_PCM34:
            if (!cgb) return 0xFF;
            if (!ctx->apu) return 0;
            gbrt_audio_sync(ctx);
            return address == REG_PCM12 ? gb_audio_read_pcm12(ctx->apu) : gb_audio_read_pcm34(ctx->apu);
        default: return stored;
    }
}

void gb_io_write(GBContext* ctx, uint16_t address, uint8_t value) {
    uint8_t reg = uint8_t(address & 0x7F);
    if (address >= REG_NR10 && address <= 0xFF3F) {
        if (!ctx->apu) return;
        gbrt_audio_sync(ctx);
        gb_audio_write(ctx, address, value);
        gb_reschedule(ctx);
        return;
    }
    // REG_DMA falls through to the switch, where it starts the OAM copy instead of going to the
    // PPU.
    if (is_ppu_register(address) && address != REG_DMA) {
        // The sync comes before the write so that time already passed is drawn with the old value;
        // the next sync is planned after it, from the new state.
        gb_sync(ctx);
        if (ctx->ppu) {
            ppu_write_register(ctx->ppu, ctx, address, value);
            gb_schedule_ppu_sync(ctx);
        } else {
            ctx->io[reg] = value;
        }
        return;
    }
    const bool cgb = gb_is_cgb(ctx);
    const bool native = gb_is_cgb_native(ctx);
    uint8_t* io = ctx->io;
    switch (address) {
        case REG_SC:
            // Bits with no function are stored as 1; color hardware keeps bit 1 as well. The store
            // must come first, since gb_serial_start is not given the value.
            io[reg] = value | (cgb ? 0x7C : 0x7E);
            gb_serial_start(ctx);
            return;
        // The written value is ignored. The four timer cases leave by break and not return, to
        // reach the reschedule at the end.
        case REG_DIV: gb_timer_write_div(ctx); break;
        case REG_TIMA: gb_timer_write_tima(ctx, value); break;
        case REG_TMA: gb_timer_write_tma(ctx, value); break;
        case REG_TAC: gb_timer_write_tac(ctx, value); break;
        case REG_IF: io[reg] = value & 0x1F; return;
        case REG_DMA: gb_oam_dma_write_register(ctx, value); return;
        case REG_KEY1:
            // Only the request is stored; the speed does not change here.
            if (native) io[reg] = value & 1;
            return;
        case REG_VBK:
            if (native) {
                ctx->vram_bank = value & 1;
                io[reg] = value | 0xFE;
            }
            return;
        case REG_HDMA1:
            if (native) {
                io[reg] = value;
                // Each half of the source keeps the other, so the two registers may be written in
                // either order. 0xC1 and then 0x2F give 0xC120, as the low four bits are dropped.
                ctx->hdma.source = uint16_t((value << 8) | (ctx->hdma.source & 0xF0));
            }
            return;
        case REG_HDMA2:
            if (native) {
                io[reg] = value & 0xF0;
                ctx->hdma.source = uint16_t((ctx->hdma.source & 0xFF00) | (value & 0xF0));
            }
            return;
        case REG_HDMA3:
            if (native) {
                io[reg] = value & 0x1F;
                // The destination always stays in 0x8000-0x9FF0. 0x98 here gives 0x9800, and 0x4F
                // in the next register makes it 0x9840.
                ctx->hdma.dest = uint16_t(0x8000 + (value & 0x1F) * 256 + (ctx->hdma.dest & 0xF0));
            }
            return;
        case REG_HDMA4:
            if (native) {
                io[reg] = value & 0xF0;
                // The mask strips the 0x8000 base before it is added again.
                ctx->hdma.dest = uint16_t(0x8000 + (ctx->hdma.dest & 0x1F00) + (value & 0xF0));
            }
            return;
        case REG_HDMA5:
            gb_sync(ctx);
            gb_hdma_start(ctx, value);
            gb_schedule_ppu_sync(ctx);  // an HBlank transfer makes each mode 3 end an event
            return;
        case REG_RP:
            if (native) io[reg] = value | 0x3E;
            return;
        case REG_OPRI:
            if (native && ctx->ppu) {
                ctx->ppu->opri = value & 1;
                io[reg] = value | 0xFE;
            }
            return;
        case REG_SVBK:
            if (native) {
                uint8_t bank = value & 7;
                // Bank 0 can't be chosen here: writing 0 selects bank 1 and reads back as 0xF9.
                if (bank == 0) bank = 1;
                ctx->wram_bank = bank;
                io[reg] = bank | 0xF8;
            }
            return;
        case 0xFF72: case 0xFF73:
            if (cgb) io[reg] = value;
            return;
        case 0xFF74:
            if (native) io[reg] = value;
            return;
        case 0xFF75:
            // Only bits 4 to 6 are kept; the read fills the others with 1.
            if (cgb) io[reg] = value & 0x70;
            return;
        case REG_PCM12: case REG_PCM34:
            return;
        default:
            io[reg] = value;
            return;
    }
    gb_reschedule(ctx);  // the timer's next edge moved
}
