// Savestates: the whole machine in one file, restored later with the same
// cartridge image. Little-endian with fixed offsets: a 56-byte header, the
// 1256-byte core block, then cartridge RAM, WRAM, VRAM, OAM, HRAM, the I/O
// block and the picture-processor and sound-unit records byte for byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

// Forward declarations are enough here, because the record checks below take both units by
// reference, so including this header does not pull in theirs.
struct GBApu;
struct GBPpu;

constexpr uint8_t GB_SAVESTATE_MAGIC[4] = {'G', 'B', 'S', 'V'};
constexpr uint32_t GB_SAVESTATE_VERSION = 9;
constexpr size_t GB_SAVESTATE_HEADER_SIZE = 56;
constexpr size_t GB_SAVESTATE_CORE_SIZE = 1256;
// The picture-processor and sound-unit records are stored byte for byte, so a field added to
// either unit changes the file format as well as the program.
constexpr uint32_t GB_SAVESTATE_PPU_SIZE = 161520;
constexpr uint32_t GB_SAVESTATE_APU_SIZE = 192;

static_assert(std::endian::native == std::endian::little, "savestate records are stored as little-endian");

// The fields fill the struct with no hidden padding: 4 + 4 bytes, one 8-byte value at offset 8,
// then ten 4-byte values, 16 + 40 = 56.
struct GBSavestateHeader {
    uint8_t magic[4];
    uint32_t version;
    uint64_t rom_identity;  // FNV-1a 64 of the whole image, 0 without one
    uint32_t rom_size;
    uint32_t eram_size;
    uint32_t wram_size;
    uint32_t vram_size;
    uint32_t oam_size;
    uint32_t hram_size;
    uint32_t io_size;
    uint32_t ppu_size;  // 0 without a picture processor
    uint32_t apu_size;  // 0 without a sound unit
    // Brings the end from 52 to 56. The 8-byte rom_identity forces that size anyway, and without a
    // named field the last four bytes would be padding with unspecified contents.
    uint32_t zero;
};
static_assert(sizeof(GBSavestateHeader) == GB_SAVESTATE_HEADER_SIZE);
static_assert(offsetof(GBSavestateHeader, version) == 4);
static_assert(offsetof(GBSavestateHeader, rom_identity) == 8);
static_assert(offsetof(GBSavestateHeader, rom_size) == 16);
static_assert(offsetof(GBSavestateHeader, eram_size) == 20);
static_assert(offsetof(GBSavestateHeader, wram_size) == 24);
static_assert(offsetof(GBSavestateHeader, vram_size) == 28);
static_assert(offsetof(GBSavestateHeader, oam_size) == 32);
static_assert(offsetof(GBSavestateHeader, hram_size) == 36);
static_assert(offsetof(GBSavestateHeader, io_size) == 40);
static_assert(offsetof(GBSavestateHeader, ppu_size) == 44);
static_assert(offsetof(GBSavestateHeader, apu_size) == 48);
static_assert(offsetof(GBSavestateHeader, zero) == 52);

// Eight bytes of small fields come first so that the four 64-bit counters start aligned at offset
// 8: 8 + 4 * 8 = 40. The number in a spare field's name is its offset, decimal here and
// hexadecimal in the core block.
struct GBSavestateHotspot {
    uint8_t used;
    uint8_t spare_1;
    uint16_t bank;
    uint16_t address;
    uint8_t spare_6[2];
    uint64_t entries;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t last_frame;
};
static_assert(sizeof(GBSavestateHotspot) == 40);
static_assert(offsetof(GBSavestateHotspot, bank) == 2);
static_assert(offsetof(GBSavestateHotspot, address) == 4);
static_assert(offsetof(GBSavestateHotspot, entries) == 8);
static_assert(offsetof(GBSavestateHotspot, last_frame) == 32);

// The core block: copies of context fields; every spare byte is zero.
struct GBSavestateCore {
    // The low half of each register pair comes first, so two neighbouring bytes read as one
    // little-endian word: f = $B0 and a = $01 give AF = $01B0. The core check rejects an f whose
    // low four bits are not zero.
    uint8_t f, a, c, b, e, d, l, h;
    uint16_t sp;
    uint16_t pc;
    // Each byte from f_z through cgb_system_cycle_remainder must be 0 or 1, or the core check
    // fails.
    uint8_t f_z, f_n, f_h, f_c, ime, ime_pending, halted, stopped;
    uint8_t stop_mode_active, halt_bug, single_step, cgb_double_speed;
    uint8_t cgb_system_cycle_remainder;
    // Fills $019-$01F so that config starts at $020. Gaps are named fields because compiler
    // padding could not be zeroed reliably.
    uint8_t spare_019[7];
    // Embedded whole and taking $020-$11F, 256 bytes. A GBConfig that grows past that moves
    // save_id and stops the build at its offset assertion.
    GBConfig config;
    // Needs a zero byte somewhere in its 64, so the text has at most 63 characters.
    char save_id[64];
    uint16_t rom_bank;
    // The core check accepts ram_bank 0-15, vram_bank 0-1 and wram_bank 1-7. A wram_bank of 0 is
    // rejected, so the writer must store the bank in effect.
    uint8_t ram_bank, wram_bank, vram_bank;
    // When the check is given a context, mbc_type and mbc1_multicart must equal that context's
    // values, since they follow from the cartridge and not from play. rom_bank_upper is limited to
    // 0-3, and rtc_reg is 0 or $08-$0C.
    uint8_t mbc_type, ram_enabled, mbc_mode, rom_bank_low, rom_bank_upper, mbc1_multicart, rtc_mode, rtc_reg;
    uint8_t last_joypad;
    uint8_t fallback_taken;
    uint8_t spare_16f;
    uint16_t fallback_bank;
    uint8_t coverage_gap_flag;
    uint8_t coverage_gap_opcode;
    uint16_t coverage_gap_bank;
    uint16_t frame_first_fallback_bank;
    uint16_t frame_last_fallback_bank;
    uint16_t fallback_pc;
    uint16_t frame_first_fallback_pc;
    uint16_t frame_last_fallback_pc;
    uint16_t div_counter;
    uint8_t tima_reload_state;
    uint8_t spare_183;
    // With dma_active set, dma_progress must be below 160 and dma_cycles_remaining above 0: a
    // finished transfer is stored as inactive, never as active with nothing left to do.
    uint8_t dma_active, dma_start_pending, dma_source_high, dma_active_source_high, dma_progress;
    uint8_t spare_189;
    uint16_t dma_cycles_remaining;
    uint8_t dma_start_delay;
    uint8_t spare_18d;
    // Both move in 16-byte blocks, so their low four bits are zero. The destination may be $A000,
    // where it stands after the last block at $9FF0.
    uint16_t hdma_source, hdma_dest;
    uint8_t hdma_blocks_remaining, hdma_active, hdma_hblank_mode;
    uint8_t spare_195;
    // Must be 0 in a file, as must tick_in_progress, and last_sync_cycles must equal cycles. A
    // state taken halfway through deferred work therefore does not pass the check.
    uint16_t pending_ticks;
    uint8_t tick_in_progress;
    uint8_t spare_199[3];
    uint8_t serial_active, serial_fast_clock;
    uint8_t spare_19e[2];
    // At most 4096, the count gb_serial_start sets for a whole byte at the slow clock.
    uint32_t serial_cycles_remaining;
    uint8_t spare_1a4[4];
    uint8_t rtc_s, rtc_m, rtc_h, rtc_dl, rtc_dh;
    uint8_t rtc_latched_s, rtc_latched_m, rtc_latched_h, rtc_latched_dl, rtc_latched_dh;
    uint8_t rtc_latch_state;
    uint8_t spare_1b3[5];
    // A count of cycles within the current second, not a date: the check requires it to be below
    // GB_RTC_CYCLES_PER_SECOND.
    uint64_t rtc_last_time;
    uint8_t rtc_active;
    uint8_t spare_1c1[7];
    uint32_t cycles;
    uint8_t spare_1cc[4];
    uint64_t total_cycles;
    uint32_t frame_cycles, last_sync_cycles, cycle_budget, cycle_budget_start;
    uint8_t frame_done, lcd_off;
    uint8_t spare_1ea[2];
    uint32_t lcd_off_start_cycles, lcd_off_start_frame_cycles, frame_lcd_off_cycles, frame_lcd_transitions;
    uint32_t frame_lcd_spans, last_lcd_off_span;
    // The fields before it end at $204, which is not a multiple of 8; these four bytes move the
    // 64-bit totals to $208.
    uint8_t spare_204[4];
    uint64_t lcd_off_cycles_total, lcd_transitions_total, lcd_spans_total;
    uint32_t frame_fallbacks;
    uint8_t spare_224[4];
    uint64_t dispatch_fallbacks;
    uint64_t interpreter_entries, interpreter_instructions, interpreter_cycles;
    uint64_t frame_interpreter_instructions, frame_interpreter_cycles;
    // Stored apart from coverage_gap_flag, its opcode and its bank at $172-$175, so code that
    // copies the group has to visit both places.
    uint16_t coverage_gap_pc;
    uint8_t spare_25a[6];
    // The offsets allow exactly 16 entries: $4E0 - $260 = 640 bytes, at 40 each. Another
    // GB_HOTSPOT_COUNT moves completed_frames and fails its assertion.
    GBSavestateHotspot hotspots[GB_HOTSPOT_COUNT];
    uint64_t completed_frames;
};
// completed_frames at $4E0 plus its 8 bytes gives $4E8 = 1256. The offset assertions below catch
// what the total cannot, such as two fields of equal size changing places.
static_assert(sizeof(GBSavestateCore) == GB_SAVESTATE_CORE_SIZE);
static_assert(offsetof(GBSavestateCore, sp) == 0x008);
static_assert(offsetof(GBSavestateCore, pc) == 0x00A);
static_assert(offsetof(GBSavestateCore, f_z) == 0x00C);
static_assert(offsetof(GBSavestateCore, stopped) == 0x013);
static_assert(offsetof(GBSavestateCore, stop_mode_active) == 0x014);
static_assert(offsetof(GBSavestateCore, cgb_double_speed) == 0x017);
static_assert(offsetof(GBSavestateCore, cgb_system_cycle_remainder) == 0x018);
static_assert(offsetof(GBSavestateCore, config) == 0x020);
static_assert(offsetof(GBSavestateCore, save_id) == 0x120);
static_assert(offsetof(GBSavestateCore, rom_bank) == 0x160);
static_assert(offsetof(GBSavestateCore, ram_bank) == 0x162);
static_assert(offsetof(GBSavestateCore, vram_bank) == 0x164);
static_assert(offsetof(GBSavestateCore, mbc_type) == 0x165);
static_assert(offsetof(GBSavestateCore, rtc_reg) == 0x16C);
static_assert(offsetof(GBSavestateCore, last_joypad) == 0x16D);
static_assert(offsetof(GBSavestateCore, fallback_taken) == 0x16E);
static_assert(offsetof(GBSavestateCore, fallback_bank) == 0x170);
static_assert(offsetof(GBSavestateCore, coverage_gap_flag) == 0x172);
static_assert(offsetof(GBSavestateCore, coverage_gap_bank) == 0x174);
static_assert(offsetof(GBSavestateCore, frame_first_fallback_bank) == 0x176);
static_assert(offsetof(GBSavestateCore, frame_last_fallback_bank) == 0x178);
static_assert(offsetof(GBSavestateCore, fallback_pc) == 0x17A);
static_assert(offsetof(GBSavestateCore, frame_first_fallback_pc) == 0x17C);
static_assert(offsetof(GBSavestateCore, frame_last_fallback_pc) == 0x17E);
static_assert(offsetof(GBSavestateCore, div_counter) == 0x180);
static_assert(offsetof(GBSavestateCore, tima_reload_state) == 0x182);
static_assert(offsetof(GBSavestateCore, dma_active) == 0x184);
static_assert(offsetof(GBSavestateCore, dma_progress) == 0x188);
static_assert(offsetof(GBSavestateCore, dma_cycles_remaining) == 0x18A);
static_assert(offsetof(GBSavestateCore, dma_start_delay) == 0x18C);
static_assert(offsetof(GBSavestateCore, hdma_source) == 0x18E);
static_assert(offsetof(GBSavestateCore, hdma_dest) == 0x190);
static_assert(offsetof(GBSavestateCore, hdma_blocks_remaining) == 0x192);
static_assert(offsetof(GBSavestateCore, hdma_hblank_mode) == 0x194);
static_assert(offsetof(GBSavestateCore, pending_ticks) == 0x196);
static_assert(offsetof(GBSavestateCore, tick_in_progress) == 0x198);
static_assert(offsetof(GBSavestateCore, serial_active) == 0x19C);
static_assert(offsetof(GBSavestateCore, serial_cycles_remaining) == 0x1A0);
static_assert(offsetof(GBSavestateCore, rtc_s) == 0x1A8);
static_assert(offsetof(GBSavestateCore, rtc_latch_state) == 0x1B2);
static_assert(offsetof(GBSavestateCore, rtc_last_time) == 0x1B8);
static_assert(offsetof(GBSavestateCore, rtc_active) == 0x1C0);
static_assert(offsetof(GBSavestateCore, cycles) == 0x1C8);
static_assert(offsetof(GBSavestateCore, total_cycles) == 0x1D0);
static_assert(offsetof(GBSavestateCore, frame_cycles) == 0x1D8);
static_assert(offsetof(GBSavestateCore, cycle_budget_start) == 0x1E4);
static_assert(offsetof(GBSavestateCore, frame_done) == 0x1E8);
static_assert(offsetof(GBSavestateCore, lcd_off) == 0x1E9);
static_assert(offsetof(GBSavestateCore, lcd_off_start_cycles) == 0x1EC);
static_assert(offsetof(GBSavestateCore, frame_lcd_transitions) == 0x1F8);
static_assert(offsetof(GBSavestateCore, frame_lcd_spans) == 0x1FC);
static_assert(offsetof(GBSavestateCore, last_lcd_off_span) == 0x200);
static_assert(offsetof(GBSavestateCore, lcd_off_cycles_total) == 0x208);
static_assert(offsetof(GBSavestateCore, lcd_spans_total) == 0x218);
static_assert(offsetof(GBSavestateCore, frame_fallbacks) == 0x220);
static_assert(offsetof(GBSavestateCore, dispatch_fallbacks) == 0x228);
static_assert(offsetof(GBSavestateCore, interpreter_entries) == 0x230);
static_assert(offsetof(GBSavestateCore, frame_interpreter_cycles) == 0x250);
static_assert(offsetof(GBSavestateCore, coverage_gap_pc) == 0x258);
static_assert(offsetof(GBSavestateCore, hotspots) == 0x260);
static_assert(offsetof(GBSavestateCore, completed_frames) == 0x4E0);

bool gb_context_save_state_file(GBContext* ctx, const char* path);
bool gb_context_load_state_file(GBContext* ctx, const char* path);
// The array bound in the parameter is not enforced, as it decays to a plain pointer; the caller
// must supply all 1256 bytes. The same holds for the restore below.
void gbrt_capture_core_state(const GBContext* ctx, uint8_t block[GB_SAVESTATE_CORE_SIZE]);
void gbrt_restore_core_state(GBContext* ctx, const uint8_t block[GB_SAVESTATE_CORE_SIZE]);

// Range checks of restored records: every value a unit uses as an index, a
// mode or a bounded counter must be one the machine can reach.
bool gbrt_savestate_core_valid(const GBSavestateCore& core, const GBContext* ctx);
// Some limits depend on the mode: mode_cycles may reach 1024 while drawing, 80 in the OAM scan and
// 456 otherwise. sprite_count is checked before it bounds the loop over sprite_oam_index.
bool gbrt_savestate_ppu_valid(const GBPpu& ppu);
// Ranges differ by channel: length counters end at 64, but at 256 for channel 3, and each
// frequency timer has its own longest period.
bool gbrt_savestate_apu_valid(const GBApu& apu);
