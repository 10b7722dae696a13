// Data mods: byte-range replacements of the cartridge image tied to one
// exact image, and the SHA-256 digest that identifies it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

struct GBDataModEntry {
    uint32_t offset;
    uint32_t length;
    uint8_t* replacement;
};

struct GBDataModOverlay {
    uint8_t identifier[32];
    uint32_t entry_count;
    GBDataModEntry* entries;
};

enum GBDataModStatus : int {
    GB_DATA_MOD_OK = 0,
    GB_DATA_MOD_INVALID_ARGUMENT = 1,
    GB_DATA_MOD_IO_ERROR = 2,
    GB_DATA_MOD_INVALID_ARTIFACT = 3,
    GB_DATA_MOD_ABI_MISMATCH = 4,
    GB_DATA_MOD_ROM_MISMATCH = 5,
    GB_DATA_MOD_SOURCE_MISMATCH = 6,
    GB_DATA_MOD_OUT_OF_MEMORY = 7,
};

int gbrt_data_mod_load_file(GBContext* ctx, const char* path);
void gbrt_data_mod_unload(GBContext* ctx);
size_t gbrt_data_mod_entry_count(const GBContext* ctx);
uint8_t gbrt_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool image_only);
const char* gbrt_data_mod_status_string(int code);
