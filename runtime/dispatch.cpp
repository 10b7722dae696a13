// gb_dispatch: guest addresses to the executors, the generated page tables
// or the interpreter fallback.
#include "runtime/dispatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/bus.h"
#include "runtime/fallback_stats.h"
#include "runtime/host_interface.h"
#include "runtime/sha256.h"
#include "runtime/switches.h"

namespace {

const GBPageDispatchFn* g_page_dispatch_table = nullptr;
const GBTranslatedImage* g_translated_image = nullptr;

// Whether a machine's loaded image is the translated one, kept per machine and
// load, so the digest is computed once for each. A load is told apart by the
// image's address, size and header checksums, and by the machine's cycle
// count going back from where its last dispatch ended (a new machine in the
// old one's place, a restored state): then the digest is computed again.
struct ImageCheck {
    const GBContext* ctx;
    const uint8_t* rom;
    uint64_t rom_size;
    uint32_t checksums;
    const GBTranslatedImage* image;
    uint64_t total_cycles;  // where the machine's latest dispatch ended
    bool matches;
};
constexpr int IMAGE_CHECKS = 4;
ImageCheck g_image_checks[IMAGE_CHECKS] = {};
int g_last_image_check = 0;

uint32_t header_checksums(const GBContext* ctx) {
    if (!ctx->rom || ctx->rom_size < 0x150) return 0;
    const uint8_t* h = ctx->rom + 0x14C;
    return uint32_t(h[0]) | uint32_t(h[1]) << 8 | uint32_t(h[2]) << 16 | uint32_t(h[3]) << 24;
}

bool same_load(const ImageCheck& c, const GBContext* ctx) {
    return c.ctx == ctx && c.image == g_translated_image && c.rom == ctx->rom && c.rom_size == ctx->rom_size &&
           ctx->total_cycles >= c.total_cycles && c.checksums == header_checksums(ctx);
}

bool image_matches(const GBContext* ctx, const GBTranslatedImage* image) {
    if (!ctx->rom || ctx->rom_size != image->image_size) return false;
    uint8_t digest[32];
    gbrt_sha256(ctx->rom, size_t(ctx->rom_size), digest);
    return std::memcmp(digest, image->sha256, sizeof digest) == 0;
}

// The page dispatchers for this machine: the translated image's only when the
// machine runs the image they were generated from.
const GBPageDispatchFn* page_dispatchers(const GBContext* ctx) {
    const GBTranslatedImage* image = g_translated_image;
    if (!image) return g_page_dispatch_table;
    ImageCheck* check = nullptr;
    if (same_load(g_image_checks[g_last_image_check], ctx)) {
        check = &g_image_checks[g_last_image_check];
    } else {
        for (int i = 0; i < IMAGE_CHECKS && !check; ++i) {
            if (same_load(g_image_checks[i], ctx)) check = &g_image_checks[g_last_image_check = i];
        }
    }
    if (!check) {
        for (ImageCheck& c : g_image_checks) {
            if (c.ctx == ctx) c.ctx = nullptr;  // an earlier load of this machine
        }
        g_last_image_check = (g_last_image_check + 1) % IMAGE_CHECKS;
        check = &g_image_checks[g_last_image_check];
        *check = {ctx, ctx->rom, ctx->rom_size, header_checksums(ctx), image, 0, image_matches(ctx, image)};
        if (!check->matches) {
            std::fprintf(stderr,
                         "[GBRT] The loaded cartridge image is not %s, whose routines are translated; it runs in the "
                         "interpreter\n",
                         image->name);
        }
    }
    check->total_cycles = ctx->total_cycles;
    return check->matches ? image->page_dispatch : nullptr;
}

void note_dispatch_end(const GBContext* ctx) {
    ImageCheck& c = g_image_checks[g_last_image_check];
    if (c.ctx == ctx && ctx->total_cycles > c.total_cycles) c.total_cycles = ctx->total_cycles;
}

[[noreturn]] void dispatch_limit_reached() {
    std::fprintf(stderr, "[LIMIT] Reached instruction limit %llu\n", (unsigned long long)gbrt_instruction_limit);
    if (gbrt_instruction_limit_callback) gbrt_instruction_limit_callback();
    std::exit(0);
}

}  // namespace

void gbrt_set_translated_image(const GBTranslatedImage* image) {
    g_translated_image = image;
    g_page_dispatch_table = nullptr;
}

const GBTranslatedImage* gbrt_translated_image() { return g_translated_image; }

void gbrt_set_page_dispatch_table(const GBPageDispatchFn* table) {
    g_page_dispatch_table = table;
    g_translated_image = nullptr;
}

const GBPageDispatchFn* gbrt_page_dispatch_table() {
    return g_translated_image ? g_translated_image->page_dispatch : g_page_dispatch_table;
}

const char* gbrt_dispatch_fallback_reason_name(uint32_t reason) {
    switch (reason) {
        case GB_FALLBACK_ADDRESS_NOT_COMPILED: return "address_not_compiled";
        case GB_FALLBACK_BANK_NOT_COMPILED: return "bank_not_compiled";
        case GB_FALLBACK_PAGE_NOT_COMPILED: return "page_not_compiled";
        case GB_FALLBACK_WRITABLE_HRAM: return "writable_hram";
        default: return "unknown";
    }
}

namespace {

void dispatch_until_return(GBContext* ctx) {
    for (;;) {
        // After the halt bug the next opcode is read twice, which only the
        // interpreter can do: gb_step and gb_debug_step take it from here.
        if (ctx->stopped || ctx->halted || ctx->halt_bug) return;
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
        const GBPageDispatchFn* pages = page_dispatchers(ctx);
        GBPageDispatchFn page = pages ? pages[pc >> 8] : nullptr;
        if (page) {
            page(ctx, pc, bank);
        } else {
            gbrt_execute_dispatch_fallback(ctx, bank, pc, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
        }
        if (ctx->single_step) return;
    }
}

}  // namespace

void gb_dispatch(GBContext* ctx, uint16_t address) {
    ctx->pc = address;
    dispatch_until_return(ctx);
    note_dispatch_end(ctx);
}
