#include "runtime/data_mod.h"

#include <cstdlib>

void gbrt_data_mod_unload(GBContext* ctx) {
    if (!ctx || !ctx->data_mod) return;
    GBDataModOverlay* overlay = ctx->data_mod;
    for (uint32_t i = 0; i < overlay->entry_count; ++i) std::free(overlay->entries[i].replacement);
    std::free(overlay->entries);
    std::free(overlay);
    ctx->data_mod = nullptr;
}

size_t gbrt_data_mod_entry_count(const GBContext* ctx) {
    return ctx && ctx->data_mod ? ctx->data_mod->entry_count : 0;
}

uint8_t gbrt_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool image_only) {
    if (!ctx || !ctx->rom || offset >= ctx->rom_size) return 0xFF;
    const GBDataModOverlay* overlay = ctx->data_mod;
    if (image_only || !overlay) return ctx->rom[offset];
    for (uint32_t i = 0; i < overlay->entry_count; ++i) {
        const GBDataModEntry& entry = overlay->entries[i];
        if (entry.offset > offset) break;
        if (offset - entry.offset < entry.length) return entry.replacement[offset - entry.offset];
    }
    return ctx->rom[offset];
}

const char* gbrt_data_mod_status_string(int code) {
    switch (code) {
        case GB_DATA_MOD_OK: return "ok";
        case GB_DATA_MOD_INVALID_ARGUMENT: return "invalid argument";
        case GB_DATA_MOD_IO_ERROR: return "I/O error";
        case GB_DATA_MOD_INVALID_ARTIFACT: return "invalid artifact";
        case GB_DATA_MOD_ABI_MISMATCH: return "ABI mismatch";
        case GB_DATA_MOD_ROM_MISMATCH: return "ROM mismatch";
        case GB_DATA_MOD_SOURCE_MISMATCH: return "source byte mismatch";
        case GB_DATA_MOD_OUT_OF_MEMORY: return "out of memory";
        default: return "unknown";
    }
}
