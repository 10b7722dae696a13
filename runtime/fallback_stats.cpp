// The interpreter fallback with its statistics: fallback sites, interpreter
// sessions and hotspots, and the performance-counter report.
#include "runtime/fallback_stats.h"

#include <cstdio>

#include "runtime/audio.h"
#include "runtime/interpreter.h"
#include "runtime/switches.h"

namespace {

// True when a sorts before b in the hotspot order.
bool hotspot_before(const GBHotspot& a, const GBHotspot& b) {
    // Used records come first, then those with more cycles, entries and instructions. Bank and
    // address break the remaining ties, so two different records have a definite order.
    if (a.used != b.used) return a.used;
    if (a.cycles != b.cycles) return a.cycles > b.cycles;
    if (a.entries != b.entries) return a.entries > b.entries;
    if (a.instructions != b.instructions) return a.instructions > b.instructions;
    if (a.bank != b.bank) return a.bank < b.bank;
    return a.address < b.address;
}

// Used records sit together at the front, so the first unused slot proves that the key is absent
// and can be taken for it.
GBHotspot& find_hotspot(GBContext* ctx, uint16_t bank, uint16_t address) {
    for (GBHotspot& h : ctx->hotspots) {
        if (!h.used) {
            h = GBHotspot{};
            h.used = 1, h.bank = bank, h.address = address;
            return h;
        }
        if (h.bank == bank && h.address == address) return h;
    }
    // With the table full, the lowest-ranked record gives way and its counts are lost; the new one
    // starts from zero.
    GBHotspot& last = ctx->hotspots[GB_HOTSPOT_COUNT - 1];
    last = GBHotspot{};
    last.used = 1, last.bank = bank, last.address = address;
    return last;
}

// Restores the hotspot order after one record grew: the others are still in
// order, so the insertion sort only has to move that record forward.
void sort_hotspots(GBContext* ctx, GBHotspot* changed) {
    // Counters only grow between calls, so a record can only move forward. With cycles 50, 40, 30,
    // raising the last to 45 shifts 40 back one place and gives 50, 45, 40.
    GBHotspot* h = ctx->hotspots;
    ptrdiff_t j = changed - h;
    if (j == 0 || !hotspot_before(*changed, h[j - 1])) return;  // still in place
    GBHotspot key = *changed;
    while (j > 0 && hotspot_before(key, h[j - 1])) {
        h[j] = h[j - 1];
        --j;
    }
    h[j] = key;
}

// The reason is part of the key, so one address can hold several sites. Returns null when the
// table is full and the site is new.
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
    // The frame in progress, counted from 1: completed_frames is still 0 during the first frame.
    s.first_frame = s.last_frame = ctx->completed_frames + 1;
    return &s;
}

}  // namespace

void gbrt_execute_dispatch_fallback(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                    uint16_t compiled_bank_variants) {
    // With tracking off the code still runs, but no site or frame record is made. Session totals
    // and hotspots don't depend on this switch.
    if (!gbrt_dispatch_fallback_tracking_enabled) {
        gb_interpret(ctx, address);
        return;
    }
    // Must be tested before frame_fallbacks is raised below; the first site of the frame is kept
    // while the last one is overwritten each time.
    if (ctx->frame_fallbacks == 0) {
        ctx->frame_first_fallback_bank = bank;
        ctx->frame_first_fallback_pc = address;
    }
    // The interpreter adds to the running totals, so the values before the run are needed to find
    // this site's share: 1000 before and 1025 after credit it with 25 instructions.
    const uint64_t instructions_before = ctx->interpreter_instructions;
    const uint32_t cycles_before = ctx->cycles;
    ctx->fallback_taken = 1;
    ctx->fallback_bank = ctx->frame_last_fallback_bank = bank;
    ctx->fallback_pc = ctx->frame_last_fallback_pc = address;
    ++ctx->frame_fallbacks;
    ++ctx->dispatch_fallbacks;
    GBFallbackSite* site = find_or_add_site(ctx, bank, address, reason, compiled_bank_variants);
    if (!site) {
        // A full table costs the site its record, not its execution: the interpreter runs all the
        // same and the loss is counted.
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

// Adds one run to the totals, the frame's counts and the hotspot of its bank and address.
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
    // Comes last because the order depends on the counts just added. Sorting may move the record,
    // after which h can refer to a different one.
    sort_hotspots(ctx, &h);
}

void gbrt_report_performance_counters(GBContext* ctx) {
    // Brings the sound unit up to date before the counters are read, as the report includes audio
    // samples.
    if (ctx->apu) gbrt_audio_sync(ctx);
    // Labels and values are matched by position alone, from c[0] for tick_commits to c[16] for
    // audio_samples, so a new counter needs its label and its argument in the same place.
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
