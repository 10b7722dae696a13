// The machine record's fields in one list: the savestate core block captures
// and restores them, and a reset gives each its power-on value or keeps it. A
// field added to the machine goes here once.
#pragma once

// RESET(core member, context field, value after a reset)
// KEPT(core member, context field): a reset leaves it (the hard reset's
// power-on registers, the configuration, the clocks and the cartridge clock
// are set elsewhere).
#define GB_MACHINE_FIELDS(RESET, KEPT)                                        \
    KEPT(f, f) KEPT(a, a) KEPT(c, c) KEPT(b, b)                               \
    KEPT(e, e) KEPT(d, d) KEPT(l, l) KEPT(h, h)                               \
    KEPT(sp, sp) KEPT(pc, pc)                                                 \
    KEPT(f_z, f_z) KEPT(f_n, f_n) KEPT(f_h, f_h) KEPT(f_c, f_c)               \
    RESET(ime, ime, 0) RESET(ime_pending, ime_pending, 0)                     \
    RESET(halted, halted, 0) RESET(stopped, stopped, 0)                       \
    RESET(stop_mode_active, stop_mode_active, 0) RESET(halt_bug, halt_bug, 0) \
    RESET(single_step, single_step, 0)                                        \
    RESET(cgb_double_speed, cgb_double_speed, 0)                              \
    RESET(cgb_system_cycle_remainder, cgb_system_cycle_remainder, 0)          \
    KEPT(config, config)                                                      \
    RESET(rom_bank, rom_bank, 1) RESET(ram_bank, ram_bank, 0)                 \
    RESET(wram_bank, wram_bank, 1) RESET(vram_bank, vram_bank, 0)             \
    KEPT(mbc_type, mbc_type) RESET(ram_enabled, ram_enabled, 0)               \
    RESET(mbc_mode, mbc_mode, 0) RESET(rom_bank_low, rom_bank_low, 1)         \
    RESET(rom_bank_upper, rom_bank_upper, 0)                                  \
    KEPT(mbc1_multicart, mbc1_multicart)                                      \
    RESET(rtc_mode, rtc_mode, 0) RESET(rtc_reg, rtc_reg, 0)                   \
    RESET(last_joypad, last_joypad, 0xFF)                                     \
    RESET(fallback_taken, fallback_taken, 0)                                  \
    RESET(fallback_bank, fallback_bank, 0) RESET(fallback_pc, fallback_pc, 0) \
    RESET(coverage_gap_flag, coverage_gap.flag, 0)                            \
    RESET(coverage_gap_opcode, coverage_gap.opcode, 0)                        \
    RESET(coverage_gap_bank, coverage_gap.bank, 0)                            \
    RESET(coverage_gap_pc, coverage_gap.pc, 0)                                \
    RESET(frame_first_fallback_bank, frame_first_fallback_bank, 0)            \
    RESET(frame_last_fallback_bank, frame_last_fallback_bank, 0)              \
    RESET(frame_first_fallback_pc, frame_first_fallback_pc, 0)                \
    RESET(frame_last_fallback_pc, frame_last_fallback_pc, 0)                  \
    KEPT(div_counter, div_counter)                                            \
    RESET(tima_reload_state, tima_reload_state, 0)                            \
    RESET(dma_active, dma.active, 0)                                          \
    RESET(dma_start_pending, dma_start_pending, 0)                            \
    RESET(dma_source_high, dma.source_high, 0)                                \
    RESET(dma_active_source_high, dma.active_source_high, 0)                  \
    RESET(dma_progress, dma.progress, 0)                                      \
    RESET(dma_cycles_remaining, dma.cycles_remaining, 0)                      \
    RESET(dma_start_delay, dma_start_delay, 0)                                \
    RESET(hdma_source, hdma.source, 0) RESET(hdma_dest, hdma.dest, 0)         \
    RESET(hdma_blocks_remaining, hdma.blocks_remaining, 0)                    \
    RESET(hdma_active, hdma.active, 0)                                        \
    RESET(hdma_hblank_mode, hdma.hblank_mode, 0)                              \
    RESET(pending_ticks, pending_ticks, 0)                                    \
    RESET(tick_in_progress, tick_in_progress, 0)                              \
    RESET(serial_active, serial_active, 0)                                    \
    RESET(serial_fast_clock, serial_fast_clock, 0)                            \
    RESET(serial_cycles_remaining, serial_cycles_remaining, 0)                \
    KEPT(rtc_s, rtc.s) KEPT(rtc_m, rtc.m) KEPT(rtc_h, rtc.h)                  \
    KEPT(rtc_dl, rtc.dl) KEPT(rtc_dh, rtc.dh)                                 \
    KEPT(rtc_latched_s, rtc.latched_s) KEPT(rtc_latched_m, rtc.latched_m)     \
    KEPT(rtc_latched_h, rtc.latched_h) KEPT(rtc_latched_dl, rtc.latched_dl)   \
    KEPT(rtc_latched_dh, rtc.latched_dh)                                      \
    KEPT(rtc_latch_state, rtc.latch_state)                                    \
    KEPT(rtc_last_time, rtc.last_time) KEPT(rtc_active, rtc.active)           \
    KEPT(cycles, cycles) KEPT(total_cycles, total_cycles)                     \
    KEPT(frame_cycles, frame_cycles) KEPT(last_sync_cycles, last_sync_cycles) \
    KEPT(cycle_budget, cycle_budget)                                          \
    KEPT(cycle_budget_start, cycle_budget_start)                              \
    KEPT(frame_done, frame_done) RESET(lcd_off, lcd_off, 0)                   \
    RESET(lcd_off_start_cycles, lcd_off_start_cycles, 0)                      \
    RESET(lcd_off_start_frame_cycles, lcd_off_start_frame_cycles, 0)          \
    RESET(frame_lcd_off_cycles, frame_lcd_off_cycles, 0)                      \
    RESET(frame_lcd_transitions, frame_lcd_transitions, 0)                    \
    RESET(frame_lcd_spans, frame_lcd_spans, 0)                                \
    RESET(last_lcd_off_span, last_lcd_off_span, 0)                            \
    RESET(lcd_off_cycles_total, lcd_off_cycles_total, 0)                      \
    RESET(lcd_transitions_total, lcd_transitions_total, 0)                    \
    RESET(lcd_spans_total, lcd_spans_total, 0)                                \
    RESET(frame_fallbacks, frame_fallbacks, 0)                                \
    RESET(dispatch_fallbacks, dispatch_fallbacks, 0)                          \
    RESET(interpreter_entries, interpreter_entries, 0)                        \
    RESET(interpreter_instructions, interpreter_instructions, 0)              \
    RESET(interpreter_cycles, interpreter_cycles, 0)                          \
    RESET(frame_interpreter_instructions, frame_interpreter_instructions, 0)  \
    RESET(frame_interpreter_cycles, frame_interpreter_cycles, 0)              \
    RESET(completed_frames, completed_frames, 0)

// The hotspot table's fields, copied between GBHotspot and the core block's
// GBSavestateHotspot.
#define GB_HOTSPOT_FIELDS(X) X(used) X(bank) X(address) X(entries) X(instructions) X(cycles) X(last_frame)
