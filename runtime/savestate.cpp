#include "runtime/savestate.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/ppu.h"
#include "runtime/staged_file.h"
#include "runtime/timing.h"

static_assert(sizeof(GBPpu) == GB_SAVESTATE_PPU_SIZE);
static_assert(sizeof(GBApu) == GB_SAVESTATE_APU_SIZE);

namespace {

constexpr uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001B3ull;

uint64_t rom_identity(const GBContext* ctx) {
    if (!ctx->rom || ctx->rom_size == 0) return 0;
    uint64_t hash = FNV_OFFSET_BASIS;
    for (uint64_t i = 0; i < ctx->rom_size; ++i) hash = (hash ^ ctx->rom[i]) * FNV_PRIME;
    return hash;
}

bool has_memories(const GBContext* ctx) { return ctx->wram && ctx->vram && ctx->oam && ctx->hram && ctx->io; }

GBSavestateHeader make_header(const GBContext* ctx) {
    GBSavestateHeader header{};
    std::memcpy(header.magic, GB_SAVESTATE_MAGIC, sizeof header.magic);
    header.version = GB_SAVESTATE_VERSION;
    header.rom_identity = rom_identity(ctx);
    header.rom_size = uint32_t(ctx->rom_size);
    header.eram_size = ctx->eram ? uint32_t(ctx->eram_size) : 0;
    header.wram_size = GB_WRAM_SIZE;
    header.vram_size = GB_VRAM_SIZE;
    header.oam_size = GB_OAM_SIZE;
    header.hram_size = GB_HRAM_SIZE;
    header.io_size = GB_IO_SIZE;
    header.ppu_size = ctx->ppu ? GB_SAVESTATE_PPU_SIZE : 0;
    header.apu_size = ctx->apu ? GB_SAVESTATE_APU_SIZE : 0;
    return header;
}

// The memory blocks in file order, as (context block, size).
struct MemoryBlock {
    uint8_t* data;
    size_t size;
};

void memory_blocks(const GBContext* ctx, MemoryBlock out[6]) {
    out[0] = {ctx->eram, ctx->eram ? size_t(ctx->eram_size) : 0};
    out[1] = {ctx->wram, GB_WRAM_SIZE};
    out[2] = {ctx->vram, GB_VRAM_SIZE};
    out[3] = {ctx->oam, GB_OAM_SIZE};
    out[4] = {ctx->hram, GB_HRAM_SIZE};
    out[5] = {ctx->io, GB_IO_SIZE};
}

bool write_all(FILE* file, const void* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

bool read_exact(FILE* file, void* out, size_t size) { return size == 0 || std::fread(out, 1, size, file) == size; }

void reject(const char* format, const char* path) { std::fprintf(stderr, format, path); }

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Everything a load reads, held apart from the machine until it is applied.
struct LoadedState {
    GBSavestateCore core;
    std::unique_ptr<uint8_t[]> memories;  // cartridge RAM, WRAM, VRAM, OAM, HRAM, I/O back to back
    size_t memories_size = 0;
    std::unique_ptr<GBPpu> ppu;
    uint8_t apu[GB_SAVESTATE_APU_SIZE];
};

// Checks the header against this machine; prints the reason of a mismatch.
bool header_matches(const GBContext* ctx, const GBSavestateHeader& header, const char* path) {
    if (std::memcmp(header.magic, GB_SAVESTATE_MAGIC, sizeof header.magic) != 0) {
        reject("[GBRT] Savestate has invalid magic: %s\n", path);
        return false;
    }
    if (header.version != GB_SAVESTATE_VERSION) {
        std::fprintf(stderr, "[GBRT] Savestate version mismatch for %s (got %u, expected %u)\n", path, header.version,
                     GB_SAVESTATE_VERSION);
        return false;
    }
    const GBSavestateHeader own = make_header(ctx);
    if (header.rom_size != ctx->rom_size || header.rom_identity != own.rom_identity) {
        reject("[GBRT] Savestate ROM mismatch for %s\n", path);
        return false;
    }
    if (header.eram_size != own.eram_size || header.wram_size != own.wram_size || header.vram_size != own.vram_size ||
        header.oam_size != own.oam_size || header.hram_size != own.hram_size || header.io_size != own.io_size) {
        reject("[GBRT] Savestate memory layout mismatch for %s\n", path);
        return false;
    }
    if (header.ppu_size != own.ppu_size) {
        reject("[GBRT] Savestate PPU layout mismatch for %s\n", path);
        return false;
    }
    if (header.apu_size != own.apu_size) {
        reject("[GBRT] Savestate APU layout mismatch for %s\n", path);
        return false;
    }
    return true;
}

bool read_blocks(const GBContext* ctx, FILE* file, LoadedState* state) {
    if (!read_exact(file, &state->core, sizeof state->core)) return false;
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    for (const MemoryBlock& block : blocks) state->memories_size += block.size;
    state->memories.reset(new (std::nothrow) uint8_t[state->memories_size]);
    if (!state->memories || !read_exact(file, state->memories.get(), state->memories_size)) return false;
    if (ctx->ppu) {
        state->ppu.reset(new (std::nothrow) GBPpu);
        if (!state->ppu || !read_exact(file, state->ppu.get(), sizeof(GBPpu))) return false;
    }
    return !ctx->apu || read_exact(file, state->apu, sizeof state->apu);
}

bool blocks_valid(const GBContext* ctx, const LoadedState& state) {
    if (!gbrt_savestate_core_valid(state.core, ctx)) return false;
    return !state.ppu || gbrt_savestate_ppu_valid(*state.ppu);
}

void apply(GBContext* ctx, LoadedState& state) {
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    const uint8_t* source = state.memories.get();
    bool eram_changed = blocks[0].size && std::memcmp(blocks[0].data, source, blocks[0].size) != 0;
    for (const MemoryBlock& block : blocks) {
        if (block.size) std::memcpy(block.data, source, block.size);
        source += block.size;
    }
    if (ctx->ppu) std::memcpy(ctx->ppu, state.ppu.get(), sizeof(GBPpu));
    if (ctx->apu) gb_audio_load_state(ctx->apu, state.apu, sizeof state.apu);
    uint8_t block[GB_SAVESTATE_CORE_SIZE];
    std::memcpy(block, &state.core, sizeof block);
    gbrt_restore_core_state(ctx, block);

    // Deferred sound stepping starts afresh from the restored clocks.
    ctx->audio_pending_cycles = 0;
    ctx->audio_cycles_to_sample = 0;
    ctx->audio_div_start = ctx->div_counter;
    ctx->audio_remainder_start = ctx->cgb_system_cycle_remainder & 1;
    ctx->audio_double_speed_start = ctx->cgb_double_speed != 0;

    // Fields this implementation derives from the restored ones.
    if (eram_changed) ctx->eram_dirty = 1;
    ctx->rtc_clocked = ctx->rom && ctx->rom_size > 0x147 && gb_cartridge_type_has_rtc(ctx->rom[0x147]);
    gb_refresh_rom_mapping(ctx);
    gb_schedule_ppu_sync(ctx);
}

}  // namespace

void gbrt_capture_core_state(const GBContext* ctx, uint8_t block[GB_SAVESTATE_CORE_SIZE]) {
    std::memset(block, 0, GB_SAVESTATE_CORE_SIZE);
    if (!ctx) return;
    GBSavestateCore s{};
    s.f = ctx->f, s.a = ctx->a, s.c = ctx->c, s.b = ctx->b, s.e = ctx->e, s.d = ctx->d, s.l = ctx->l, s.h = ctx->h;
    s.sp = ctx->sp;
    s.pc = ctx->pc;
    s.f_z = ctx->f_z, s.f_n = ctx->f_n, s.f_h = ctx->f_h, s.f_c = ctx->f_c;
    s.ime = ctx->ime, s.ime_pending = ctx->ime_pending, s.halted = ctx->halted, s.stopped = ctx->stopped;
    s.stop_mode_active = ctx->stop_mode_active, s.halt_bug = ctx->halt_bug, s.single_step = ctx->single_step;
    s.cgb_double_speed = ctx->cgb_double_speed;
    s.cgb_system_cycle_remainder = ctx->cgb_system_cycle_remainder;
    s.config = ctx->config;
    std::memcpy(s.save_id, ctx->save_id, sizeof s.save_id);
    s.rom_bank = ctx->rom_bank;
    s.ram_bank = ctx->ram_bank, s.wram_bank = ctx->wram_bank, s.vram_bank = ctx->vram_bank;
    s.mbc_type = ctx->mbc_type, s.ram_enabled = ctx->ram_enabled, s.mbc_mode = ctx->mbc_mode;
    s.rom_bank_low = ctx->rom_bank_low, s.rom_bank_upper = ctx->rom_bank_upper;
    s.mbc1_multicart = ctx->mbc1_multicart, s.rtc_mode = ctx->rtc_mode, s.rtc_reg = ctx->rtc_reg;
    s.last_joypad = ctx->last_joypad;
    s.fallback_taken = ctx->fallback_taken;
    s.fallback_bank = ctx->fallback_bank;
    s.coverage_gap_flag = ctx->coverage_gap.flag;
    s.coverage_gap_opcode = ctx->coverage_gap.opcode;
    s.coverage_gap_bank = ctx->coverage_gap.bank;
    s.coverage_gap_pc = ctx->coverage_gap.pc;
    s.frame_first_fallback_bank = ctx->frame_first_fallback_bank;
    s.frame_last_fallback_bank = ctx->frame_last_fallback_bank;
    s.fallback_pc = ctx->fallback_pc;
    s.frame_first_fallback_pc = ctx->frame_first_fallback_pc;
    s.frame_last_fallback_pc = ctx->frame_last_fallback_pc;
    s.div_counter = ctx->div_counter;
    s.tima_reload_state = ctx->tima_reload_state;
    s.dma_active = ctx->dma.active, s.dma_start_pending = ctx->dma_start_pending;
    s.dma_source_high = ctx->dma.source_high, s.dma_active_source_high = ctx->dma.active_source_high;
    s.dma_progress = ctx->dma.progress, s.dma_cycles_remaining = ctx->dma.cycles_remaining;
    s.dma_start_delay = ctx->dma_start_delay;
    s.hdma_source = ctx->hdma.source, s.hdma_dest = ctx->hdma.dest;
    s.hdma_blocks_remaining = ctx->hdma.blocks_remaining, s.hdma_active = ctx->hdma.active;
    s.hdma_hblank_mode = ctx->hdma.hblank_mode;
    s.pending_ticks = ctx->pending_ticks;
    s.tick_in_progress = ctx->tick_in_progress;
    s.serial_active = ctx->serial_active, s.serial_fast_clock = ctx->serial_fast_clock;
    s.serial_cycles_remaining = ctx->serial_cycles_remaining;
    const GBRtc& r = ctx->rtc;
    s.rtc_s = r.s, s.rtc_m = r.m, s.rtc_h = r.h, s.rtc_dl = r.dl, s.rtc_dh = r.dh;
    s.rtc_latched_s = r.latched_s, s.rtc_latched_m = r.latched_m, s.rtc_latched_h = r.latched_h;
    s.rtc_latched_dl = r.latched_dl, s.rtc_latched_dh = r.latched_dh;
    s.rtc_latch_state = r.latch_state;
    s.rtc_last_time = r.last_time;
    s.rtc_active = r.active;
    s.cycles = ctx->cycles;
    s.total_cycles = ctx->total_cycles;
    s.frame_cycles = ctx->frame_cycles, s.last_sync_cycles = ctx->last_sync_cycles;
    s.cycle_budget = ctx->cycle_budget, s.cycle_budget_start = ctx->cycle_budget_start;
    s.frame_done = ctx->frame_done, s.lcd_off = ctx->lcd_off;
    s.lcd_off_start_cycles = ctx->lcd_off_start_cycles;
    s.lcd_off_start_frame_cycles = ctx->lcd_off_start_frame_cycles;
    s.frame_lcd_off_cycles = ctx->frame_lcd_off_cycles;
    s.frame_lcd_transitions = ctx->frame_lcd_transitions;
    s.frame_lcd_spans = ctx->frame_lcd_spans;
    s.last_lcd_off_span = ctx->last_lcd_off_span;
    s.lcd_off_cycles_total = ctx->lcd_off_cycles_total;
    s.lcd_transitions_total = ctx->lcd_transitions_total;
    s.lcd_spans_total = ctx->lcd_spans_total;
    s.frame_fallbacks = ctx->frame_fallbacks;
    s.dispatch_fallbacks = ctx->dispatch_fallbacks;
    s.interpreter_entries = ctx->interpreter_entries;
    s.interpreter_instructions = ctx->interpreter_instructions;
    s.interpreter_cycles = ctx->interpreter_cycles;
    s.frame_interpreter_instructions = ctx->frame_interpreter_instructions;
    s.frame_interpreter_cycles = ctx->frame_interpreter_cycles;
    for (int i = 0; i < GB_HOTSPOT_COUNT; ++i) {
        const GBHotspot& from = ctx->hotspots[i];
        GBSavestateHotspot& to = s.hotspots[i];
        to.used = from.used, to.bank = from.bank, to.address = from.address;
        to.entries = from.entries, to.instructions = from.instructions, to.cycles = from.cycles;
        to.last_frame = from.last_frame;
    }
    s.completed_frames = ctx->completed_frames;
    std::memcpy(block, &s, sizeof s);
}

void gbrt_restore_core_state(GBContext* ctx, const uint8_t block[GB_SAVESTATE_CORE_SIZE]) {
    if (!ctx || !block) return;
    GBSavestateCore s;
    std::memcpy(&s, block, sizeof s);
    ctx->f = s.f, ctx->a = s.a, ctx->c = s.c, ctx->b = s.b, ctx->e = s.e, ctx->d = s.d, ctx->l = s.l, ctx->h = s.h;
    ctx->sp = s.sp;
    ctx->pc = s.pc;
    ctx->f_z = s.f_z, ctx->f_n = s.f_n, ctx->f_h = s.f_h, ctx->f_c = s.f_c;
    ctx->ime = s.ime, ctx->ime_pending = s.ime_pending, ctx->halted = s.halted, ctx->stopped = s.stopped;
    ctx->stop_mode_active = s.stop_mode_active, ctx->halt_bug = s.halt_bug, ctx->single_step = s.single_step;
    ctx->cgb_double_speed = s.cgb_double_speed;
    ctx->cgb_system_cycle_remainder = s.cgb_system_cycle_remainder;
    ctx->config = s.config;
    std::memcpy(ctx->save_id, s.save_id, sizeof ctx->save_id);
    ctx->rom_bank = s.rom_bank;
    ctx->ram_bank = s.ram_bank, ctx->wram_bank = s.wram_bank, ctx->vram_bank = s.vram_bank;
    ctx->mbc_type = s.mbc_type, ctx->ram_enabled = s.ram_enabled, ctx->mbc_mode = s.mbc_mode;
    ctx->rom_bank_low = s.rom_bank_low, ctx->rom_bank_upper = s.rom_bank_upper;
    ctx->mbc1_multicart = s.mbc1_multicart, ctx->rtc_mode = s.rtc_mode, ctx->rtc_reg = s.rtc_reg;
    ctx->last_joypad = s.last_joypad;
    ctx->fallback_taken = s.fallback_taken;
    ctx->fallback_bank = s.fallback_bank;
    ctx->coverage_gap.flag = s.coverage_gap_flag;
    ctx->coverage_gap.opcode = s.coverage_gap_opcode;
    ctx->coverage_gap.bank = s.coverage_gap_bank;
    ctx->coverage_gap.pc = s.coverage_gap_pc;
    ctx->frame_first_fallback_bank = s.frame_first_fallback_bank;
    ctx->frame_last_fallback_bank = s.frame_last_fallback_bank;
    ctx->fallback_pc = s.fallback_pc;
    ctx->frame_first_fallback_pc = s.frame_first_fallback_pc;
    ctx->frame_last_fallback_pc = s.frame_last_fallback_pc;
    ctx->div_counter = s.div_counter;
    ctx->tima_reload_state = s.tima_reload_state;
    ctx->dma.active = s.dma_active, ctx->dma_start_pending = s.dma_start_pending;
    ctx->dma.source_high = s.dma_source_high, ctx->dma.active_source_high = s.dma_active_source_high;
    ctx->dma.progress = s.dma_progress, ctx->dma.cycles_remaining = s.dma_cycles_remaining;
    ctx->dma_start_delay = s.dma_start_delay;
    ctx->hdma.source = s.hdma_source, ctx->hdma.dest = s.hdma_dest;
    ctx->hdma.blocks_remaining = s.hdma_blocks_remaining, ctx->hdma.active = s.hdma_active;
    ctx->hdma.hblank_mode = s.hdma_hblank_mode;
    ctx->pending_ticks = s.pending_ticks;
    ctx->tick_in_progress = s.tick_in_progress;
    ctx->serial_active = s.serial_active, ctx->serial_fast_clock = s.serial_fast_clock;
    ctx->serial_cycles_remaining = s.serial_cycles_remaining;
    GBRtc& r = ctx->rtc;
    r.s = s.rtc_s, r.m = s.rtc_m, r.h = s.rtc_h, r.dl = s.rtc_dl, r.dh = s.rtc_dh;
    r.latched_s = s.rtc_latched_s, r.latched_m = s.rtc_latched_m, r.latched_h = s.rtc_latched_h;
    r.latched_dl = s.rtc_latched_dl, r.latched_dh = s.rtc_latched_dh;
    r.latch_state = s.rtc_latch_state;
    r.last_time = s.rtc_last_time;
    r.active = s.rtc_active;
    ctx->cycles = s.cycles;
    ctx->total_cycles = s.total_cycles;
    ctx->frame_cycles = s.frame_cycles, ctx->last_sync_cycles = s.last_sync_cycles;
    ctx->cycle_budget = s.cycle_budget, ctx->cycle_budget_start = s.cycle_budget_start;
    ctx->frame_done = s.frame_done, ctx->lcd_off = s.lcd_off;
    ctx->lcd_off_start_cycles = s.lcd_off_start_cycles;
    ctx->lcd_off_start_frame_cycles = s.lcd_off_start_frame_cycles;
    ctx->frame_lcd_off_cycles = s.frame_lcd_off_cycles;
    ctx->frame_lcd_transitions = s.frame_lcd_transitions;
    ctx->frame_lcd_spans = s.frame_lcd_spans;
    ctx->last_lcd_off_span = s.last_lcd_off_span;
    ctx->lcd_off_cycles_total = s.lcd_off_cycles_total;
    ctx->lcd_transitions_total = s.lcd_transitions_total;
    ctx->lcd_spans_total = s.lcd_spans_total;
    ctx->frame_fallbacks = s.frame_fallbacks;
    ctx->dispatch_fallbacks = s.dispatch_fallbacks;
    ctx->interpreter_entries = s.interpreter_entries;
    ctx->interpreter_instructions = s.interpreter_instructions;
    ctx->interpreter_cycles = s.interpreter_cycles;
    ctx->frame_interpreter_instructions = s.frame_interpreter_instructions;
    ctx->frame_interpreter_cycles = s.frame_interpreter_cycles;
    for (int i = 0; i < GB_HOTSPOT_COUNT; ++i) {
        const GBSavestateHotspot& from = s.hotspots[i];
        GBHotspot& to = ctx->hotspots[i];
        to.used = from.used, to.bank = from.bank, to.address = from.address;
        to.entries = from.entries, to.instructions = from.instructions, to.cycles = from.cycles;
        to.last_frame = from.last_frame;
    }
    ctx->completed_frames = s.completed_frames;
}

bool gb_context_save_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !*path || !ctx->rom || ctx->rom_size == 0 || !has_memories(ctx)) return false;
    // The picture processor runs behind the CPU and the sound unit may hold
    // pending cycles; both are brought up to date first.
    gb_sync(ctx);
    gbrt_audio_sync(ctx);

    GBStagedFile staged;
    if (!gbrt_staged_open(&staged, path)) {
        reject("[GBRT] Failed to open savestate for writing: %s\n", path);
        return false;
    }
    const GBSavestateHeader header = make_header(ctx);
    uint8_t core[GB_SAVESTATE_CORE_SIZE];
    gbrt_capture_core_state(ctx, core);
    uint8_t apu[GB_SAVESTATE_APU_SIZE];
    if (ctx->apu && !gb_audio_save_state(ctx->apu, apu, sizeof apu)) {
        reject("[GBRT] Failed to serialize APU state for savestate: %s\n", path);
        reject("[GBRT] Failed to write savestate: %s\n", path);
        gbrt_staged_discard(&staged);
        return false;
    }
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    bool ok = write_all(staged.file, &header, sizeof header) && write_all(staged.file, core, sizeof core);
    for (const MemoryBlock& block : blocks) ok = ok && write_all(staged.file, block.data, block.size);
    if (ctx->ppu) ok = ok && write_all(staged.file, ctx->ppu, sizeof(GBPpu));
    if (ctx->apu) ok = ok && write_all(staged.file, apu, sizeof apu);
    if (!ok) gbrt_staged_discard(&staged);
    if (!ok || !gbrt_staged_commit(&staged)) {
        reject("[GBRT] Failed to write savestate: %s\n", path);
        return false;
    }
    std::printf("[GBRT] Saved state to %s\n", path);
    return true;
}

bool gb_context_load_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !*path || !ctx->rom || !has_memories(ctx)) return false;
    FilePtr file(std::fopen(path, "rb"));
    if (!file) {
        reject("[GBRT] Failed to open savestate for reading: %s\n", path);
        return false;
    }
    GBSavestateHeader header;
    if (!read_exact(file.get(), &header, sizeof header)) {
        reject("[GBRT] Failed to read savestate header: %s\n", path);
        return false;
    }
    if (!header_matches(ctx, header, path)) return false;

    auto state = std::unique_ptr<LoadedState>(new (std::nothrow) LoadedState);
    if (!state || !read_blocks(ctx, file.get(), state.get()) || !blocks_valid(ctx, *state)) {
        reject("[GBRT] Failed to load savestate data: %s\n", path);
        return false;
    }
    if (ctx->apu) {
        // Checked on a scratch record so that a refusal changes nothing.
        GBApu probe;
        if (!gb_audio_load_state(&probe, state->apu, sizeof state->apu)) {
            reject("[GBRT] Failed to restore APU state from savestate: %s\n", path);
            return false;
        }
        if (!gbrt_savestate_apu_valid(probe)) {
            reject("[GBRT] Failed to load savestate data: %s\n", path);
            return false;
        }
    }
    apply(ctx, *state);
    std::printf("[GBRT] Loaded state from %s\n", path);
    return true;
}
