// What a restored savestate may hold: the values each unit can reach. A file
// outside them is rejected before anything of the machine changes.
#include <cstring>

#include "runtime/audio.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"

namespace {

inline bool is_flag(uint8_t value) { return value <= 1; }

template <typename... Bytes>
bool all_flags(Bytes... values) {
    return (is_flag(values) && ...);
}

bool terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

// 0 idle, 4-1 counting down to the reload, $84-$81 after it.
bool tima_state_valid(uint8_t state) { return state <= 4 || (state >= 0x81 && state <= 0x84); }

// Idle (0 after reset) or a 16-byte step inside $8000-$9FFF, or just past it.
bool hdma_dest_valid(uint16_t dest) { return dest == 0 || (dest >= 0x8000 && dest <= 0xA000 && (dest & 0x0F) == 0); }

constexpr uint32_t OAM_DMA_CYCLES = 640;
constexpr uint8_t OAM_DMA_START_DELAY = 8;
constexpr uint8_t OAM_BYTES = 160;
constexpr uint32_t SERIAL_SLOW_CYCLES = 4096;
constexpr uint8_t HDMA_MAX_BLOCKS = 128;

}  // namespace

bool gbrt_savestate_core_valid(const GBSavestateCore& s, const GBContext* ctx) {
    if (!all_flags(s.f_z, s.f_n, s.f_h, s.f_c, s.ime, s.ime_pending, s.halted, s.stopped, s.stop_mode_active,
                   s.halt_bug, s.single_step, s.cgb_double_speed, s.cgb_system_cycle_remainder)) {
        return false;
    }
    if (s.f & 0x0F) return false;

    // The configuration: the context's invariant and terminated texts.
    if (s.config.model != GB_MODEL_CGB && s.config.cgb_compatibility_mode != 0) return false;
    if (!terminated(s.config.host_config_policy_id, sizeof s.config.host_config_policy_id) ||
        !terminated(s.config.host_config_sha256, sizeof s.config.host_config_sha256) ||
        !terminated(s.save_id, sizeof s.save_id)) {
        return false;
    }

    // Banks index the memories directly.
    if (s.wram_bank < 1 || s.wram_bank > 7 || s.vram_bank > 1 || s.ram_bank > 0x0F || s.rom_bank > 0x1FF) return false;

    // The bank controller belongs to the loaded image.
    if (ctx && (s.mbc_type != ctx->mbc_type || s.mbc1_multicart != ctx->mbc1_multicart)) return false;
    if (!all_flags(s.ram_enabled, s.mbc_mode, s.mbc1_multicart, s.rtc_mode) || s.rom_bank_upper > 3) return false;
    if (s.rtc_reg != 0 && (s.rtc_reg < 0x08 || s.rtc_reg > 0x0C)) return false;

    if (!all_flags(s.fallback_taken, s.coverage_gap_flag)) return false;
    if (!tima_state_valid(s.tima_reload_state)) return false;

    if (!all_flags(s.dma_active, s.dma_start_pending) || s.dma_progress > OAM_BYTES ||
        s.dma_cycles_remaining > OAM_DMA_CYCLES || s.dma_start_delay > OAM_DMA_START_DELAY) {
        return false;
    }
    // A transfer ends with its last byte and its last cycle.
    if (s.dma_active && (s.dma_progress == OAM_BYTES || s.dma_cycles_remaining == 0)) return false;
    if (!all_flags(s.hdma_active, s.hdma_hblank_mode) || s.hdma_blocks_remaining > HDMA_MAX_BLOCKS ||
        (s.hdma_source & 0x0F) != 0 || !hdma_dest_valid(s.hdma_dest)) {
        return false;
    }
    // The writer catches the picture processor and any deferred charge up
    // first; a file that is behind would replay that stretch at load.
    if (s.last_sync_cycles != s.cycles || s.pending_ticks != 0 || s.tick_in_progress != 0) return false;
    if (!all_flags(s.serial_active, s.serial_fast_clock) || s.serial_cycles_remaining > SERIAL_SLOW_CYCLES) {
        return false;
    }

    if (s.rtc_last_time >= GB_RTC_CYCLES_PER_SECOND || !is_flag(s.rtc_active)) return false;
    if (!all_flags(s.frame_done, s.lcd_off)) return false;
    for (const GBSavestateHotspot& hotspot : s.hotspots) {
        if (!is_flag(hotspot.used)) return false;
    }
    return true;
}

bool gbrt_savestate_ppu_valid(const GBPpu& p) {
    if (p.mode > PPU_MODE_DRAW || p.visible_mode > PPU_MODE_DRAW || p.irq_mode > PPU_MODE_DRAW) return false;
    if (p.line > 153 || p.ly > 153 || p.lcd_startup > 3) return false;
    if (!all_flags(p.stat_irq_state, p.vblank_oam_source, p.window_triggered, p.window_y_reached, p.window_active,
                   p.window_used, p.frame_ready, p.opri)) {
        return false;
    }
    // Mode 3 lasts at most a start delay, a window start and ten sprite
    // stalls beyond its 160 pixels; the other modes end within one line.
    const uint32_t mode_limit = p.mode == PPU_MODE_DRAW ? 1024 : (p.mode == PPU_MODE_OAM ? 80 : 456);
    if (p.mode_cycles > mode_limit || p.hblank_dots > 376) return false;
    // Mode 3 ends at the dot that draws the line's last pixel.
    const uint16_t pixel_limit = p.mode == PPU_MODE_DRAW ? GB_SCREEN_WIDTH - 1 : GB_SCREEN_WIDTH;
    if (p.pixel_x > pixel_limit || p.start_delay > 12 + 7) return false;
    if (p.sprite_count > 10 || (p.sprite_height != 8 && p.sprite_height != 16)) return false;
    for (int i = 0; i < p.sprite_count; ++i) {
        if (p.sprite_oam_index[i] >= 40) return false;
    }
    if (p.sprite_fetched >> 10) return false;
    for (uint8_t value : p.framebuffer) {
        if (value > 3) return false;
    }
    return true;
}

bool gbrt_savestate_apu_valid(const GBApu& a) {
    if (!all_flags(a.ch1_enabled, a.ch2_enabled, a.ch3_enabled, a.ch4_enabled, a.ch1_length_enable, a.ch2_length_enable,
                   a.ch3_length_enable, a.ch4_length_enable, a.sweep_enabled)) {
        return false;
    }
    if (a.ch1_duty_position > 7 || a.ch2_duty_position > 7 || a.ch3_wave_position > 31) return false;
    if (a.frame_sequencer_step > 7) return false;
    auto in = [](int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; };
    if (!in(a.ch1_length, 0, 64) || !in(a.ch2_length, 0, 64) || !in(a.ch3_length, 0, 256) || !in(a.ch4_length, 0, 64)) {
        return false;
    }
    if (!in(a.ch1_volume, 0, 15) || !in(a.ch2_volume, 0, 15) || !in(a.ch4_volume, 0, 15)) return false;
    if (!in(a.ch1_envelope_timer, 0, 8) || !in(a.ch2_envelope_timer, 0, 8) || !in(a.ch4_envelope_timer, 0, 8) ||
        !in(a.sweep_timer, 0, 8)) {
        return false;
    }
    if (a.sweep_shadow > 0x7FF || a.noise_register > 0x7FFF) return false;
    // A frequency timer stays below the longest period of its channel.
    if (a.ch1_frequency_timer >= 2048 * 4 || a.ch2_frequency_timer >= 2048 * 4 || a.ch3_frequency_timer >= 2048 * 2 ||
        a.ch4_frequency_timer >= (NOISE_DIVISORS[7] << 15)) {
        return false;
    }
    return a.sample_accumulator < GB_AUDIO_CLOCK_HZ;
}
