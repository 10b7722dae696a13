/*
 * Writes diagnostic text about the running machine: entry points, PPU events, an interpreter
 * summary and serial output. The settings are globals, filled by gbrt_set_trace_file and
 * gbrt_load_ppu_trace_config; gbrt_open_context_traces then opens the named files on a context, so
 * names must be set before it runs. The PPU loggers first ask gbrt_ppu_trace_active, which checks
 * the file and the frame range, and then append one record per event. The summary and the serial
 * hook need no trace file: they use standard error and standard output.
 */
#include "host/diagnostics/traces.h"

#include <cstdlib>
#include <cstring>

#include "runtime/bus.h"
#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"

char* gbrt_trace_filename = nullptr;
bool gbrt_ppu_trace_config_loaded = false;
char* gbrt_ppu_trace_filename = nullptr;
uint64_t gbrt_ppu_trace_start_frame = 0;
uint64_t gbrt_ppu_trace_end_frame = 0;
// Borrowed: the summary reads this context and drops the pointer, but does not free it.
GBContext* gbrt_interpreter_summary_ctx = nullptr;
bool gbrt_interpreter_summary_enabled = false;
uint32_t gbrt_interpreter_summary_limit = 8;
bool gbrt_interpreter_summary_atexit_registered = false;
// The last six serial bytes, the newest at index 5.
uint8_t gbrt_serial_verdict_window[6] = {};
bool gbrt_serial_verdict_seen = false;
bool gbrt_serial_verdict_failed = false;

namespace {

// Allocates with malloc to match the std::free in gbrt_set_trace_file. A failed allocation gives
// null, which the openers treat as no trace requested.
char* copy_string(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

// Unsigned decimal prefix of [begin, end); an empty or non-numeric text reads as 0.
uint64_t parse_frame_number(const char* begin, const char* end) {
    uint64_t value = 0;
    for (const char* p = begin; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10 + uint64_t(*p - '0');
    return value;
}

// Names the frame in progress, counted from 1: while completed_frames is 0, records carry frame 1.
// The configured range uses the same numbering.
uint64_t trace_frame(const GBContext* ctx) { return ctx->completed_frames + 1; }

uint16_t bank_at_pc(const GBContext* ctx) { return gb_resolve_rom_bank(ctx, ctx->pc); }

}  // namespace

// Keeps its own copy, so the caller's string may go away afterwards. Null turns entry tracing off
// for contexts opened later. The returned pointer belongs to this code and is freed by the next
// call.
const char* gbrt_set_trace_file(const char* filename) {
    std::free(gbrt_trace_filename);
    gbrt_trace_filename = filename ? copy_string(filename) : nullptr;
    return gbrt_trace_filename;
}

void gbrt_load_ppu_trace_config() {
    if (gbrt_ppu_trace_config_loaded) return;
    // Set before the variables are read, so the environment is consulted once even when neither is
    // present.
    gbrt_ppu_trace_config_loaded = true;
    const char* name = std::getenv("GBRT_PPU_TRACE");
    if (name && *name) gbrt_ppu_trace_filename = copy_string(name);
    const char* frames = std::getenv("GBRT_PPU_TRACE_FRAMES");
    if (frames && *frames) {
        const char* end = frames + std::strlen(frames);
        const char* dash = std::strchr(frames, '-');
        // "10-20" gives frames 10 to 20, "-20" gives 0 to 20, and a plain "15" sets both ends to
        // 15 for a single frame.
        if (dash) {
            gbrt_ppu_trace_start_frame = parse_frame_number(frames, dash);
            gbrt_ppu_trace_end_frame = parse_frame_number(dash + 1, end);
        } else {
            gbrt_ppu_trace_start_frame = gbrt_ppu_trace_end_frame = parse_frame_number(frames, end);
        }
    }
}

void gbrt_open_context_traces(GBContext* ctx) {
    if (gbrt_trace_filename) {
        // A file that cannot be opened leaves the pointer null, and the run goes on without that
        // trace. The "w" mode empties any earlier trace of the same name.
        ctx->entry_trace_file = std::fopen(gbrt_trace_filename, "w");
        if (ctx->entry_trace_file) {
            ctx->entry_trace_on = 1;
            std::fprintf(stderr, "[GBRT] Tracing entry points to %s\n", gbrt_trace_filename);
        }
    }
    if (gbrt_ppu_trace_filename) {
        ctx->ppu_trace_file = std::fopen(gbrt_ppu_trace_filename, "w");
        if (ctx->ppu_trace_file) {
            std::fprintf(stderr, "[GBRT] Tracing PPU state to %s (frames %llu-%llu)\n", gbrt_ppu_trace_filename,
                         (unsigned long long)gbrt_ppu_trace_start_frame, (unsigned long long)gbrt_ppu_trace_end_frame);
        }
    }
}

void gbrt_close_context_traces(GBContext* ctx) {
    if (ctx->entry_trace_file) std::fclose(ctx->entry_trace_file);
    if (ctx->ppu_trace_file) std::fclose(ctx->ppu_trace_file);
    // Clearing the pointers and the flag turns later logger calls into no-ops and lets this
    // function be called again without closing a file twice.
    ctx->entry_trace_file = nullptr;
    ctx->ppu_trace_file = nullptr;
    ctx->entry_trace_on = 0;
}

void gbrt_log_trace(GBContext* ctx, uint16_t bank, uint16_t address) {
    if (!ctx || !ctx->entry_trace_on || !ctx->entry_trace_file) return;
    // The bank is decimal and the address hexadecimal: bank 18 at 0x4A0 prints as "18:04a0".
    std::fprintf(ctx->entry_trace_file, "%d:%04x\n", bank, address);
}

// The gate for the PPU records. It also guarantees a non-null context and an open file, which the
// loggers rely on without checking again.
bool gbrt_ppu_trace_active(const GBContext* ctx) {
    if (!ctx || !ctx->ppu_trace_file || !gbrt_ppu_trace_filename) return false;
    // Both ends at 0, the state when no range was given, select every frame. Otherwise both ends
    // are inclusive.
    if (gbrt_ppu_trace_start_frame == 0 && gbrt_ppu_trace_end_frame == 0) return true;
    uint64_t frame = trace_frame(ctx);
    return frame >= gbrt_ppu_trace_start_frame && frame <= gbrt_ppu_trace_end_frame;
}

// The line and mode come from the caller, while the remaining values are read from the PPU at the
// moment of the call, so the place of the call decides which state is recorded.
void gbrt_log_ppu_scanline(GBContext* ctx, uint8_t ly, uint8_t mode) {
    if (!gbrt_ppu_trace_active(ctx) || !ctx->ppu) return;
    const GBPpu* p = ctx->ppu;
    std::fprintf(ctx->ppu_trace_file,
                 "[PPU-LINE] frame=%llu cyc=%u ly=%u mode=%u visible_mode=%u irq_mode=%u mode3_dots=%u hblank_dots=%u "
                 "sprites=%u lcdc=%02X stat=%02X scx=%u scy=%u wx=%u wy=%u bgp=%02X obp0=%02X obp1=%02X "
                 "window_line=%u window_triggered=%u\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ly, mode, p->visible_mode, p->irq_mode,
                 p->mode3_dots, p->hblank_dots, p->sprite_count, p->lcdc, p->stat, p->scx, p->scy, p->wx, p->wy, p->bgp,
                 p->obp0, p->obp1, p->window_line, p->window_triggered);
}

void gbrt_log_oam_snapshot(GBContext* ctx, const char* reason) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    // Taken once so that the header and its 40 entries carry the same frame number and can be
    // matched up.
    unsigned long long frame = trace_frame(ctx);
    // 0x44 is the LY register, and the low two bits of STAT at 0x41 hold the PPU mode.
    std::fprintf(ctx->ppu_trace_file, "[OAM-SNAPSHOT] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u reason=%s\n",
                 frame, ctx->frame_cycles, ctx->pc, bank_at_pc(ctx), ctx->io[0x44], ctx->io[0x41] & 3u,
                 reason ? reason : "-");
    for (int i = 0; i < 40; ++i) {
        // Each sprite takes four bytes. They are printed raw, so y and x still include the
        // hardware offsets of 16 and 8: a sprite at the top left corner shows y=10 x=08.
        const uint8_t* entry = ctx->oam + 4 * i;
        std::fprintf(ctx->ppu_trace_file, "[OAM] frame=%llu idx=%02d y=%02X x=%02X tile=%02X flags=%02X\n", frame, i,
                     entry[0], entry[1], entry[2], entry[3]);
    }
}

void gbrt_log_ppu_register_write(GBContext* ctx, uint8_t ly, uint8_t mode, uint16_t address, uint8_t old_value,
                                 uint8_t new_value) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    std::fprintf(ctx->ppu_trace_file, "[PPU-WRITE] frame=%llu cyc=%u ly=%u mode=%u addr=%04X old=%02X new=%02X\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ly, mode, address, old_value, new_value);
}

void gbrt_log_stat_irq_check(GBContext* ctx, const char* reason, uint8_t state, uint8_t enable, uint8_t active,
                             uint8_t previous, uint8_t line) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    // The PPU's own line and mode are preferred. Without a PPU the line falls back to the LY
    // register and the mode is printed as 0.
    uint8_t ly = ctx->ppu ? ctx->ppu->ly : ctx->io[0x44];
    uint32_t mode = ctx->ppu ? ctx->ppu->mode : 0;
    std::fprintf(ctx->ppu_trace_file,
                 "[STAT-CHECK] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u stat=%02X if=%02X ie=%02X reason=%s "
                 "state=%X enable=%X active=%X prev=%u line=%u\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ctx->pc, bank_at_pc(ctx), ly, mode,
                 ctx->io[0x41], ctx->io[0x0F], ctx->io[GB_IO_IE], reason ? reason : "-", state, enable, active,
                 previous, line);
}

void gbrt_log_stat_irq_request(GBContext* ctx, const char* reason, uint8_t active, uint8_t if_before,
                               uint8_t if_after) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    uint8_t ly = ctx->ppu ? ctx->ppu->ly : ctx->io[0x44];
    uint32_t mode = ctx->ppu ? ctx->ppu->mode : 0;
    std::fprintf(ctx->ppu_trace_file,
                 "[STAT-REQ] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u stat=%02X reason=%s active=%X "
                 "if_before=%02X if_after=%02X\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ctx->pc, bank_at_pc(ctx), ly, mode,
                 ctx->io[0x41], reason ? reason : "-", active, if_before, if_after);
}

// The pc is a parameter, and the bank is resolved from it rather than from ctx->pc, so the two
// agree even if the context has already moved on to the vector. Unlike the reason of other
// loggers, name has no substitute for null and must be a string.
void gbrt_log_interrupt_service(GBContext* ctx, uint16_t pc, uint16_t sp, uint16_t vector, const char* name,
                                uint8_t bit, uint8_t if_before, uint8_t ie) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    std::fprintf(ctx->ppu_trace_file,
                 "[IRQ-SVC] frame=%llu cyc=%u pc=%04X bank=%u sp=%04X vec=%04X name=%s bit=%02X if_before=%02X "
                 "ie=%02X\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, pc, gb_resolve_rom_bank(ctx, pc), sp, vector,
                 name, bit, if_before, ie);
}

// Shared by the VRAM and OAM loggers. It writes without checking, so callers must have passed
// gbrt_ppu_trace_active first. The reason follows from accepted alone: "cpu" when the write went
// through, "mode-blocked" when it did not.
static void log_memory_write(GBContext* ctx, const char* tag, uint16_t address, uint8_t value, bool accepted) {
    std::fprintf(ctx->ppu_trace_file,
                 "[%s] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u addr=%04X val=%02X accepted=%u reason=%s\n", tag,
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ctx->pc, bank_at_pc(ctx), ctx->io[0x44],
                 ctx->io[0x41] & 3u, address, value, accepted ? 1u : 0u, accepted ? "cpu" : "mode-blocked");
}

void gbrt_log_vram_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    log_memory_write(ctx, "VRAM-WRITE", address, value, accepted);
}

void gbrt_log_oam_write(GBContext* ctx, uint16_t address, uint8_t value, bool accepted) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    log_memory_write(ctx, "OAM-WRITE", address, value, accepted);
}

void gbrt_log_dma_start(GBContext* ctx, uint8_t value) {
    if (!gbrt_ppu_trace_active(ctx)) return;
    // The value is the high byte of the source address, so 0xC1 prints as C100.
    std::fprintf(ctx->ppu_trace_file, "[DMA-START] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u src=%02X00\n",
                 (unsigned long long)trace_frame(ctx), ctx->frame_cycles, ctx->pc, bank_at_pc(ctx), ctx->io[0x44],
                 ctx->io[0x41] & 3u, value);
}

// Prints the summary once: the end of the function clears the context pointer and the enabled
// flag, so a further call returns at once. The context must still be alive here, because its site
// and hotspot tables are read directly.
void gbrt_flush_interpreter_summary() {
    GBContext* ctx = gbrt_interpreter_summary_ctx;
    if (!ctx || !gbrt_interpreter_summary_enabled) return;
    // One dropped site is enough to report complete=no, which tells the reader that the list below
    // is partial.
    std::fprintf(stderr, "[INTERP] Fallback inventory: sites=%u dropped=%llu complete=%s\n", ctx->fallback_site_count,
                 (unsigned long long)ctx->fallback_sites_dropped, ctx->fallback_sites_dropped == 0 ? "yes" : "no");
    for (int i = 0; i < GB_FALLBACK_SITE_CAPACITY; ++i) {
        const GBFallbackSite& s = ctx->fallback_sites[i];
        if (!s.used) continue;
        std::fprintf(stderr,
                     "[INTERP] Fallback site #%u %03X:%04X reason=%s entries=%llu instructions=%llu cycles=%llu "
                     "first_frame=%llu last_frame=%llu compiled_bank_variants=%u\n",
                     unsigned(i + 1), s.bank, s.address, gbrt_dispatch_fallback_reason_name(s.reason),
                     (unsigned long long)s.entries, (unsigned long long)s.instructions, (unsigned long long)s.cycles,
                     (unsigned long long)s.first_frame, (unsigned long long)s.last_frame, s.compiled_bank_variants);
    }
    // Any one of the three is enough for the summary, so a coverage gap is reported even when both
    // counters are zero.
    if (ctx->dispatch_fallbacks || ctx->interpreter_entries || ctx->coverage_gap.flag) {
        std::fprintf(stderr,
                     "[INTERP] Summary: fallbacks=%llu interpreter_entries=%llu interpreter_instructions=%llu "
                     "interpreter_cycles=%llu\n",
                     (unsigned long long)ctx->dispatch_fallbacks, (unsigned long long)ctx->interpreter_entries,
                     (unsigned long long)ctx->interpreter_instructions, (unsigned long long)ctx->interpreter_cycles);
        uint32_t printed = 0;
        // Takes hotspots in table order without sorting and stops at the limit. Skipped entries do
        // not use it up, and a limit of 0 prints none.
        for (int i = 0; i < GB_HOTSPOT_COUNT && printed < gbrt_interpreter_summary_limit; ++i) {
            const GBHotspot& h = ctx->hotspots[i];
            if (!h.used || h.entries == 0) continue;
            ++printed;
            std::fprintf(stderr,
                         "[INTERP] Hotspot #%u %03X:%04X entries=%llu instructions=%llu cycles=%llu last_frame=%llu\n",
                         printed, h.bank, h.address, (unsigned long long)h.entries, (unsigned long long)h.instructions,
                         (unsigned long long)h.cycles, (unsigned long long)h.last_frame);
        }
        if (ctx->coverage_gap.flag) {
            std::fprintf(stderr, "[INTERP] Coverage gap: opcode=%02X at %03X:%04X\n", ctx->coverage_gap.opcode,
                         ctx->coverage_gap.bank, ctx->coverage_gap.pc);
        }
    } else {
        std::fprintf(stderr, "[INTERP] No interpreter fallback recorded.\n");
    }
    gbrt_interpreter_summary_ctx = nullptr;
    gbrt_interpreter_summary_enabled = false;
    // Withdraws the callback only if it is still this function, so one installed by someone else
    // stays in place.
    if (gbrt_instruction_limit_callback == gbrt_flush_interpreter_summary) gbrt_instruction_limit_callback = nullptr;
}

void gbrt_serial_stdout(GBContext* ctx, uint8_t byte) {
    (void)ctx;
    std::fputc(byte, stdout);
    // Flushing after each byte makes output visible at once and keeps it if the run ends abruptly.
    std::fflush(stdout);
    // Slides the window by one byte; source and destination overlap, hence memmove. With "Passe"
    // in the last five places, an arriving "d" completes "Passed".
    std::memmove(gbrt_serial_verdict_window, gbrt_serial_verdict_window + 1, 5);
    gbrt_serial_verdict_window[5] = byte;
    // The first verdict is final: later text still passes through the window but changes neither
    // flag.
    if (gbrt_serial_verdict_seen) return;
    if (std::memcmp(gbrt_serial_verdict_window, "Passed", 6) == 0) {
        gbrt_serial_verdict_seen = true;
    } else if (std::memcmp(gbrt_serial_verdict_window, "Failed", 6) == 0) {
        gbrt_serial_verdict_seen = true;
        gbrt_serial_verdict_failed = true;
    }
}
