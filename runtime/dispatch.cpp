// gb_dispatch and the interpreter fallback with its statistics.
#include "runtime/dispatch.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/host_interface.h"
#include "runtime/interpreter.h"
#include "runtime/switches.h"

namespace {

const GBPageDispatchFn* g_page_dispatch_table = nullptr;

[[noreturn]] void dispatch_limit_reached() {
    std::fprintf(stderr, "[LIMIT] Reached instruction limit %llu\n", (unsigned long long)gbrt_instruction_limit);
    std::exit(0);
}

// True when a sorts before b in the hotspot order.
bool hotspot_before(const GBHotspot& a, const GBHotspot& b) {
    if (a.used != b.used) return a.used;
    if (a.cycles != b.cycles) return a.cycles > b.cycles;
    if (a.entries != b.entries) return a.entries > b.entries;
    if (a.instructions != b.instructions) return a.instructions > b.instructions;
    if (a.bank != b.bank) return a.bank < b.bank;
    return a.address < b.address;
}

GBHotspot& find_hotspot(GBContext* ctx, uint16_t bank, uint16_t address) {
    for (GBHotspot& h : ctx->hotspots) {
        if (!h.used) {
            h = GBHotspot{};
            h.used = 1, h.bank = bank, h.address = address;
            return h;
        }
        if (h.bank == bank && h.address == address) return h;
    }
    GBHotspot& last = ctx->hotspots[GB_HOTSPOT_COUNT - 1];
    last = GBHotspot{};
    last.used = 1, last.bank = bank, last.address = address;
    return last;
}

// Restores the hotspot order after one record grew: the others are still in
// order, so the insertion sort only has to move that record forward.
void sort_hotspots(GBContext* ctx, GBHotspot* changed) {
    GBHotspot* h = ctx->hotspots;
    GBHotspot key = *changed;
    ptrdiff_t j = changed - h;
    while (j > 0 && hotspot_before(key, h[j - 1])) {
        h[j] = h[j - 1];
        --j;
    }
    h[j] = key;
}

GBFallbackSite* find_or_add_site(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                 uint16_t variants) {
    for (int i = 0; i < ctx->fallback_site_count; ++i) {
        GBFallbackSite& s = ctx->fallback_sites[i];
        if (s.used && s.bank == bank && s.address == address && s.reason == reason) return &s;
    }
    if (ctx->fallback_site_count >= GB_FALLBACK_SITE_CAPACITY) return nullptr;
    GBFallbackSite& s = ctx->fallback_sites[ctx->fallback_site_count++];
    s = GBFallbackSite{};
    s.used = 1;
    s.reason = reason;
    s.bank = bank;
    s.address = address;
    s.compiled_bank_variants = variants;
    s.first_frame = s.last_frame = ctx->completed_frames + 1;
    return &s;
}

}  // namespace

void gbrt_set_page_dispatch_table(const GBPageDispatchFn* table) { g_page_dispatch_table = table; }

const GBPageDispatchFn* gbrt_page_dispatch_table() { return g_page_dispatch_table; }

const char* gbrt_dispatch_fallback_reason_name(uint32_t reason) {
    switch (reason) {
        case GB_FALLBACK_ADDRESS_NOT_COMPILED: return "address_not_compiled";
        case GB_FALLBACK_BANK_NOT_COMPILED: return "bank_not_compiled";
        case GB_FALLBACK_PAGE_NOT_COMPILED: return "page_not_compiled";
        case GB_FALLBACK_WRITABLE_HRAM: return "writable_hram";
        default: return "unknown";
    }
}

const char* gbrt_ppu_mode_name(uint32_t mode) {
    switch (mode) {
        case 0: return "HBLANK";
        case 1: return "VBLANK";
        case 2: return "OAM";
        case 3: return "DRAW";
        default: return "UNKNOWN";
    }
}

void gb_dispatch(GBContext* ctx, uint16_t address) {
    ctx->pc = address;
    for (;;) {
        if (ctx->stopped || ctx->halted) return;
        const uint16_t pc = ctx->pc;
        const uint16_t bank = gb_resolve_rom_bank(ctx, pc);
        if (gbrt_instruction_limit != 0) {
            if (gbrt_instruction_count >= gbrt_instruction_limit) dispatch_limit_reached();
            ++gbrt_instruction_count;
        }
        if (ctx->entry_trace_on) gbrt_log_trace(ctx, bank, pc);
        if (gbrt_trace_enabled) std::fprintf(stderr, "[TRACE] Dispatch 0x%04X (Bank %d)\n", pc, bank);
        if (pc >= 0xC000) {
            if (gbrt_try_execute_hram_stub(ctx, pc)) {
                if (ctx->single_step) return;
                continue;
            }
            if (gbrt_try_execute_highmem_stub(ctx, pc) || gbrt_try_execute_ram_stub(ctx, pc)) {
                if (ctx->single_step || ctx->stopped) return;
                continue;
            }
        }
        if (pc >= 0xFF80 && pc <= 0xFFFE) {
            gbrt_execute_dispatch_fallback(ctx, bank, pc, GB_FALLBACK_WRITABLE_HRAM, 0);
            if (ctx->single_step || ctx->stopped) return;
            continue;
        }
        if (pc >= 0x8000) {
            gbrt_execute_dispatch_fallback(ctx, bank, pc, GB_FALLBACK_PAGE_NOT_COMPILED, 0);
            if (ctx->single_step) return;
            continue;
        }
        GBPageDispatchFn page = g_page_dispatch_table ? g_page_dispatch_table[pc >> 8] : nullptr;
        if (page) {
            page(ctx, pc, bank);
        } else {
            gbrt_execute_dispatch_fallback(ctx, bank, pc, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
        }
        if (ctx->single_step) return;
    }
}

void gbrt_execute_dispatch_fallback(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                    uint16_t compiled_bank_variants) {
    if (!gbrt_dispatch_fallback_tracking_enabled) {
        gb_interpret(ctx, address);
        return;
    }
    if (ctx->frame_fallbacks == 0) {
        ctx->frame_first_fallback_bank = bank;
        ctx->frame_first_fallback_pc = address;
    }
    const uint64_t instructions_before = ctx->interpreter_instructions;
    const uint32_t cycles_before = ctx->cycles;
    ctx->fallback_taken = 1;
    ctx->fallback_bank = ctx->frame_last_fallback_bank = bank;
    ctx->fallback_pc = ctx->frame_last_fallback_pc = address;
    ++ctx->frame_fallbacks;
    ++ctx->dispatch_fallbacks;
    GBFallbackSite* site = find_or_add_site(ctx, bank, address, reason, compiled_bank_variants);
    if (!site) {
        ++ctx->fallback_sites_dropped;
        gb_interpret(ctx, address);
        return;
    }
    gb_interpret(ctx, address);
    ++site->entries;
    site->instructions += ctx->interpreter_instructions - instructions_before;
    site->cycles += ctx->cycles - cycles_before;
    site->last_frame = ctx->completed_frames + 1;
}

void gbrt_note_interpreter_session(GBContext* ctx, uint16_t bank, uint16_t address, uint64_t instructions,
                                   uint64_t cycles) {
    ++ctx->interpreter_entries;
    ctx->interpreter_instructions += instructions;
    ctx->frame_interpreter_instructions += instructions;
    ctx->interpreter_cycles += cycles;
    ctx->frame_interpreter_cycles += cycles;
    GBHotspot& h = find_hotspot(ctx, bank, address);
    ++h.entries;
    h.instructions += instructions;
    h.cycles += cycles;
    h.last_frame = ctx->completed_frames + 1;
    sort_hotspots(ctx, &h);
}

void gbrt_report_performance_counters(GBContext* ctx) {
    if (ctx->apu) gbrt_audio_sync(ctx);
    const uint64_t* c = ctx->perf_counters;
    std::fprintf(stderr,
                 "[PERF-COUNTERS] available=0 tick_commits=%llu tick_cycles=%llu generated_safepoints=%llu "
                 "direct_transitions=%llu indirect_dispatches=%llu generic_reads=%llu specialized_reads=%llu "
                 "generic_writes=%llu specialized_writes=%llu interpreter_fallbacks=%llu ppu_tick_calls=%llu "
                 "ppu_dots=%llu ppu_draw_dots=%llu ppu_rendered_pixels=%llu ppu_stable_spans=%llu "
                 "ppu_stable_span_dots=%llu audio_samples=%llu\n",
                 (unsigned long long)c[0], (unsigned long long)c[1], (unsigned long long)c[2],
                 (unsigned long long)c[3], (unsigned long long)c[4], (unsigned long long)c[5],
                 (unsigned long long)c[6], (unsigned long long)c[7], (unsigned long long)c[8],
                 (unsigned long long)c[9], (unsigned long long)c[10], (unsigned long long)c[11],
                 (unsigned long long)c[12], (unsigned long long)c[13], (unsigned long long)c[14],
                 (unsigned long long)c[15], (unsigned long long)c[16]);
}

void gbrt_note_lcd_transition(GBContext* ctx, bool switched_on, uint8_t old_lcdc, uint8_t new_lcdc, uint8_t ly,
                              uint32_t mode) {
    ++ctx->frame_lcd_transitions;
    ++ctx->lcd_transitions_total;
    const char* mode_name = gbrt_ppu_mode_name(mode);
    if (!switched_on) {
        ctx->lcd_off = 1;
        ctx->lcd_off_start_cycles = ctx->cycles;
        ctx->lcd_off_start_frame_cycles = ctx->frame_cycles;
        if (gbrt_log_lcd_transitions) {
            std::fprintf(stderr, "[LCD] OFF cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X transition=%llu\n",
                         ctx->cycles, ctx->frame_cycles, ly, mode_name, old_lcdc, new_lcdc,
                         (unsigned long long)ctx->lcd_transitions_total);
        }
        return;
    }
    uint32_t span = 0, frame_span = 0;
    if (ctx->lcd_off) {
        span = ctx->cycles - ctx->lcd_off_start_cycles;
        frame_span = ctx->frame_cycles - ctx->lcd_off_start_frame_cycles;
        ctx->lcd_off = 0;
        ctx->last_lcd_off_span = span;
        ++ctx->frame_lcd_spans;
        ++ctx->lcd_spans_total;
    }
    if (gbrt_log_lcd_transitions) {
        std::fprintf(stderr,
                     "[LCD] ON cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X span_cycles=%u "
                     "span_frame_cycles=%u frame_lcd_off_cycles=%u span_index=%llu\n",
                     ctx->cycles, ctx->frame_cycles, ly, mode_name, old_lcdc, new_lcdc, span, frame_span,
                     ctx->frame_lcd_off_cycles, (unsigned long long)ctx->lcd_spans_total);
    }
}
