// gb_dispatch: guest addresses to the executors, the generated page tables
// or the interpreter fallback.
#include "runtime/dispatch.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/bus.h"
#include "runtime/host_interface.h"
#include "runtime/fallback_stats.h"
#include "runtime/switches.h"

namespace {

const GBPageDispatchFn* g_page_dispatch_table = nullptr;

[[noreturn]] void dispatch_limit_reached() {
    std::fprintf(stderr, "[LIMIT] Reached instruction limit %llu\n", (unsigned long long)gbrt_instruction_limit);
    std::exit(0);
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
