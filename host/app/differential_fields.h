// The machine's fields that a differential comparison looks at, in the order
// it looks at them: X(name shown, member). The differential runner compares
// exactly these; the tests' machine comparison compares them and a few more.
#pragma once

// clang-format off

// Members of GBContext. Register F is left out: the four flag bytes hold the
// flags, and F is rebuilt from them only when it is pushed or stored.
#define GB_DIFF_CONTEXT_FIELDS(X)                                                                              \
    X("a", a) X("b", b) X("c", c) X("d", d) X("e", e) X("h", h) X("l", l)                                      \
    X("sp", sp) X("pc", pc)                                                                                    \
    X("f_z", f_z) X("f_n", f_n) X("f_h", f_h) X("f_c", f_c)                                                    \
    X("ime", ime) X("ime_pending", ime_pending) X("halted", halted) X("stopped", stopped)                      \
    X("stop_mode_active", stop_mode_active) X("halt_bug", halt_bug) X("cgb_double_speed", cgb_double_speed)    \
    X("cgb_system_cycle_remainder", cgb_system_cycle_remainder)                                                \
    X("rom_bank", rom_bank) X("ram_bank", ram_bank) X("wram_bank", wram_bank) X("vram_bank", vram_bank)        \
    X("config.model", config.model) X("config.cgb_compatibility_mode", config.cgb_compatibility_mode)          \
    X("mbc_type", mbc_type) X("ram_enabled", ram_enabled) X("mbc_mode", mbc_mode)                              \
    X("rom_bank_upper", rom_bank_upper) X("rtc_mode", rtc_mode) X("rtc_reg", rtc_reg)                          \
    X("cycles", cycles) X("frame_cycles", frame_cycles) X("last_sync_cycles", last_sync_cycles)                \
    X("frame_done", frame_done) X("div_counter", div_counter) X("last_joypad", last_joypad)                    \
    X("dma.active", dma.active) X("dma.source_high", dma.source_high)                                          \
    X("dma.active_source_high", dma.active_source_high) X("dma.progress", dma.progress)                        \
    X("dma.cycles_remaining", dma.cycles_remaining)                                                            \
    X("hdma.source", hdma.source) X("hdma.dest", hdma.dest) X("hdma.blocks_remaining", hdma.blocks_remaining)  \
    X("hdma.active", hdma.active) X("hdma.hblank_mode", hdma.hblank_mode)                                      \
    X("rtc.s", rtc.s) X("rtc.m", rtc.m) X("rtc.h", rtc.h) X("rtc.dl", rtc.dl) X("rtc.dh", rtc.dh)              \
    X("rtc.latched_s", rtc.latched_s) X("rtc.latched_m", rtc.latched_m) X("rtc.latched_h", rtc.latched_h)      \
    X("rtc.latched_dl", rtc.latched_dl) X("rtc.latched_dh", rtc.latched_dh)                                    \
    X("rtc.latch_state", rtc.latch_state) X("rtc.last_time", rtc.last_time) X("rtc.active", rtc.active)

// Members of GBPpu: its registers and its line, mode and window state.
#define GB_DIFF_PPU_FIELDS(X)                                                                                  \
    X("lcdc", lcdc) X("stat", stat) X("scy", scy) X("scx", scx) X("ly", ly) X("lyc", lyc) X("dma", dma)        \
    X("bgp", bgp) X("obp0", obp0) X("obp1", obp1) X("wy", wy) X("wx", wx)                                      \
    X("bgpi", bgpi) X("obpi", obpi) X("opri", opri)                                                            \
    X("stat_irq_state", stat_irq_state) X("mode", mode) X("mode_cycles", mode_cycles)                          \
    X("window_line", window_line) X("window_triggered", window_triggered) X("frame_ready", frame_ready)

// The picture processor's buffers, compared byte by byte with the memories.
#define GB_DIFF_PPU_BUFFERS(X)                                                                                 \
    X("PPU framebuffer", framebuffer) X("PPU color framebuffer", color_framebuffer)                            \
    X("PPU BG palette RAM", bg_palette_ram) X("PPU OBJ palette RAM", obj_palette_ram)                          \
    X("PPU RGB framebuffer", rgb_framebuffer)

// clang-format on
