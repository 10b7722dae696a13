// The emulated machine: one GBContext per Game Boy (Color).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct GBContext;
struct GBPpu;
struct GBApu;
struct GBDataModOverlay;
struct GBPortModule;
struct GBWriteLog;
struct GBDrawnLines;

// 256-byte configuration record, copied into the context and stored whole in
// savestates, so its layout is fixed.
struct GBConfig {
    uint32_t model;                  // 1 colour, anything else monochrome
    uint8_t cgb_compatibility_mode;  // colour hardware running a monochrome cartridge
    uint8_t cgb_supported;
    uint8_t cgb_only;
    uint8_t reserved_7;
    uint8_t audio_enabled;
    uint8_t serial_enabled;
    uint16_t reserved_10;
    uint32_t reserved_12;  // read by nothing; 100 in the defaults
    uint8_t rtc_override;
    uint8_t reserved_17[7];
    uint64_t rtc_unix_time;
    uint8_t ignore_rtc_persistence;
    uint8_t presentation;
    uint8_t reserved_34[6];
    uint8_t host_config_present;
    uint8_t host_config_applied;
    uint8_t host_config_enabled;
    uint8_t reserved_43[69];
    char host_config_policy_id[76];
    char host_config_sha256[68];
};
static_assert(sizeof(GBConfig) == 256);
static_assert(offsetof(GBConfig, cgb_compatibility_mode) == 4);
static_assert(offsetof(GBConfig, audio_enabled) == 8);
static_assert(offsetof(GBConfig, serial_enabled) == 9);
static_assert(offsetof(GBConfig, reserved_12) == 12);
static_assert(offsetof(GBConfig, rtc_override) == 16);
static_assert(offsetof(GBConfig, rtc_unix_time) == 24);
static_assert(offsetof(GBConfig, ignore_rtc_persistence) == 32);
static_assert(offsetof(GBConfig, presentation) == 33);
static_assert(offsetof(GBConfig, host_config_present) == 40);
static_assert(offsetof(GBConfig, host_config_policy_id) == 112);
static_assert(offsetof(GBConfig, host_config_sha256) == 188);

constexpr uint32_t GB_MODEL_DMG = 0;
constexpr uint32_t GB_MODEL_CGB = 1;

// The host's eight callback slots.
struct GBPlatformCallbacks {
    void (*reserved_0)(void);
    void (*audio_sample)(GBContext* ctx, int16_t left, int16_t right);
    void (*reserved_2)(void);
    void (*serial_byte)(GBContext* ctx, uint8_t byte);
    bool (*load_battery_ram)(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
    bool (*save_battery_ram)(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);
    bool (*load_rtc)(GBContext* ctx, const char* save_id, uint8_t* buffer, uint64_t size);
    bool (*save_rtc)(GBContext* ctx, const char* save_id, const uint8_t* buffer, uint64_t size);
};

struct GBOamDma {
    uint8_t active;
    uint8_t source_high;
    uint8_t active_source_high;
    uint8_t progress;
    uint16_t cycles_remaining;
};

struct GBHdma {
    uint16_t source;
    uint16_t dest;
    uint8_t blocks_remaining;
    uint8_t active;
    uint8_t hblank_mode;
};

struct GBRtc {
    uint8_t s, m, h, dl, dh;
    uint8_t latched_s, latched_m, latched_h, latched_dl, latched_dh;
    uint8_t latch_state;
    uint64_t last_time;  // cycles toward the next clock second
    uint8_t active;
};

struct GBDirtyRange {
    uint8_t space;
    uint16_t bank;
    uint16_t address;
    uint32_t width;
};

// Never filled in this system; kept so the state dump can print it.
struct GBSemanticTransaction {
    uint64_t sequence;
    uint32_t outcome;
    uint8_t count;
    GBDirtyRange dirty_ranges[16];
};

struct GBPortStatus {
    uint8_t bytes[56];
};

struct GBCoverageGap {
    uint8_t flag;
    uint8_t opcode;
    uint16_t bank;
    uint16_t pc;
};

struct GBHotspot {
    uint8_t used;
    uint16_t bank;
    uint16_t address;
    uint64_t entries;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t last_frame;
};
static_assert(sizeof(GBHotspot) == 40);

struct GBFallbackSite {
    uint8_t used;
    uint32_t reason;
    uint16_t bank;
    uint16_t address;
    uint16_t compiled_bank_variants;
    uint64_t entries;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t first_frame;
    uint64_t last_frame;
};

constexpr int GB_HOTSPOT_COUNT = 16;
constexpr int GB_FALLBACK_SITE_CAPACITY = 256;
constexpr int GB_PERF_COUNTER_COUNT = 17;

struct GBContext {
    // Guest CPU. The four flag bytes are authoritative; f is rebuilt from
    // them before F is pushed or stored.
    uint8_t f, a, c, b, e, d, l, h;
    uint16_t sp;
    uint16_t pc;
    uint8_t f_z, f_n, f_h, f_c;
    uint8_t ime;
    uint8_t ime_pending;
    uint8_t halted;
    uint8_t stopped;
    uint8_t stop_mode_active;
    uint8_t halt_bug;
    uint8_t single_step;
    uint8_t cgb_double_speed;
    uint8_t cgb_system_cycle_remainder;

    // OAM DMA
    GBOamDma dma;
    uint8_t dma_start_pending;
    uint8_t dma_start_delay;

    GBHdma hdma;

    // Deferred ticks
    uint16_t pending_ticks;
    uint8_t tick_in_progress;

    // Banks
    uint16_t rom_bank;
    uint8_t ram_bank;
    uint8_t wram_bank;
    uint8_t vram_bank;

    // Configuration and identity
    GBConfig config;
    char save_id[64];
    uint8_t persistence_rejected;
    GBSemanticTransaction semantic_transaction;
    GBPortModule* port_module;
    GBPortStatus port_status;

    // Cartridge bank controller
    uint8_t mbc_type;
    uint8_t ram_enabled;
    uint8_t mbc_mode;
    uint8_t rom_bank_low;
    uint8_t rom_bank_upper;
    uint8_t mbc1_multicart;
    uint8_t rtc_mode;
    uint8_t rtc_reg;

    // Time and frame
    uint32_t cycles;
    uint64_t total_cycles;
    uint32_t frame_cycles;
    uint32_t last_sync_cycles;
    uint32_t cycle_budget;
    uint32_t cycle_budget_start;
    uint8_t frame_done;
    uint8_t lcd_off;
    uint32_t lcd_off_start_cycles;
    uint32_t lcd_off_start_frame_cycles;
    uint32_t frame_lcd_off_cycles;
    uint32_t frame_lcd_transitions;
    uint32_t frame_lcd_spans;
    uint32_t last_lcd_off_span;
    uint64_t lcd_off_cycles_total;
    uint64_t lcd_transitions_total;
    uint64_t lcd_spans_total;
    uint16_t div_counter;
    uint8_t tima_reload_state;

    // Deferred sound stepping
    uint32_t audio_pending_cycles;
    uint32_t audio_cycles_to_sample;
    uint16_t audio_div_start;
    uint8_t audio_remainder_start;
    uint8_t audio_double_speed_start;

    // Serial port
    uint8_t serial_active;
    uint8_t serial_fast_clock;
    uint32_t serial_cycles_remaining;

    // Memory blocks
    uint8_t* rom;
    uint64_t rom_size;
    uint64_t rom_identity;       // the image's savestate identity, once known:
    uint8_t rom_identity_known;  // taken at the first savestate of the image
    GBDataModOverlay* data_mod;
    uint8_t* eram;
    uint64_t eram_size;
    uint8_t* wram;
    uint8_t* vram;
    uint8_t* oam;
    uint8_t* hram;
    uint8_t* io;

    GBRtc rtc;

    // Units and input
    GBPpu* ppu;
    GBApu* apu;
    const uint8_t* joypad_state;  // borrowed {directions, buttons}, active low
    uint8_t last_joypad;

    // Dispatch-fallback and interpreter statistics
    uint8_t fallback_taken;
    uint16_t fallback_bank;
    uint16_t fallback_pc;
    uint32_t frame_fallbacks;
    uint64_t dispatch_fallbacks;
    uint16_t frame_first_fallback_bank;
    uint16_t frame_first_fallback_pc;
    uint16_t frame_last_fallback_bank;
    uint16_t frame_last_fallback_pc;
    uint64_t interpreter_entries;
    uint64_t interpreter_instructions;
    uint64_t interpreter_cycles;
    uint64_t frame_interpreter_instructions;
    uint64_t frame_interpreter_cycles;
    GBCoverageGap coverage_gap;
    GBHotspot hotspots[GB_HOTSPOT_COUNT];
    GBFallbackSite fallback_sites[GB_FALLBACK_SITE_CAPACITY];
    uint16_t fallback_site_count;
    uint64_t fallback_sites_dropped;
    uint64_t completed_frames;
    uint64_t perf_counters[GB_PERF_COUNTER_COUNT];

    // Host interface and traces
    GBPlatformCallbacks platform_callbacks;
    FILE* entry_trace_file;
    uint8_t entry_trace_on;
    FILE* ppu_trace_file;

    // Kept by this implementation beyond the fields above.
    uint8_t eram_dirty;      // cartridge RAM written since it was last saved
    uint8_t rtc_clocked;     // the image's header type has a running clock ($0F, $10)
    uint64_t rom_map_low;    // image offset of the bank visible at $0000-$3FFF
    uint64_t rom_map_high;   // image offset of the bank visible at $4000-$7FFF
    uint32_t ppu_event_dots; // the picture processor must be caught up once this many
                             // cycles have passed since last_sync_cycles
    // The tick's window (tick.cpp): CPU cycles the fast path may still charge
    // before some unit's next event; what the fast path skips is brought up to
    // date whenever the window is flushed.
    uint32_t tick_window;
    uint32_t tick_window_span;          // the window at the last flush
    uint8_t tick_window_remainder;      // cgb_system_cycle_remainder at the last flush
    uint8_t tick_window_held;           // inside a full tick: no window opens
    uint8_t tick_audio_stretch_opened;  // a sound stretch was opened ahead of its first cycle
    // The picture processor's colour frame as last converted to 32-bit pixels
    // (rows equal to it need no conversion); valid once a frame was converted.
    uint16_t* converted_colors;
    uint8_t converted_colors_valid;
    // What the background spans last drew on each line (ppu.h).
    GBDrawnLines* drawn_lines;
    // Borrowed; while set, writes of work, video and cartridge RAM are noted
    // in it (write_log.h).
    GBWriteLog* write_log;
};

// Sizes of the fixed memories.
constexpr size_t GB_WRAM_SIZE = 0x8000;
constexpr size_t GB_VRAM_SIZE = 0x4000;
constexpr size_t GB_OAM_SIZE = 160;
constexpr size_t GB_HRAM_SIZE = 127;
constexpr size_t GB_IO_SIZE = 129;  // $FF00-$FF7F, then IE
constexpr size_t GB_IO_IE = 128;

constexpr uint32_t GB_CYCLES_PER_FRAME = 70224;
constexpr uint32_t GB_CYCLES_PER_LINE = 456;
constexpr uint64_t GB_RTC_CYCLES_PER_SECOND = 0x400000;

GBContext* gb_context_create(const GBConfig* config);
void gb_context_destroy(GBContext* ctx);
void gb_context_reset(GBContext* ctx, bool hard);
bool gb_context_load_rom(GBContext* ctx, const uint8_t* data, uint64_t size);
void gb_set_platform_callbacks(GBContext* ctx, const GBPlatformCallbacks* callbacks);
void gb_audio_callback(GBContext* ctx, int16_t left, int16_t right);
const uint32_t* gb_get_framebuffer(GBContext* ctx);

// Colour model, with or without compatibility mode.
inline bool gb_is_cgb(const GBContext* ctx) { return ctx->config.model == GB_MODEL_CGB; }
// Colour model running a colour cartridge.
inline bool gb_is_cgb_native(const GBContext* ctx) {
    return ctx->config.model == GB_MODEL_CGB && ctx->config.cgb_compatibility_mode == 0;
}
