// Facts read from a cartridge header, and the save identifier that names a
// cartridge's persisted files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

// Cartridge RAM bytes for a header type ($0147) and RAM size code ($0149).
uint64_t gb_cartridge_ram_size(uint8_t type, uint8_t size_code);
bool gb_cartridge_type_has_battery(uint8_t type);
bool gb_cartridge_type_has_rtc(uint8_t type);
// An MBC1 image of four games whose second game's header carries the logo.
bool gb_cartridge_is_mbc1_multicart(const uint8_t* rom, uint64_t size);
// Title checksum that the colour start-up program uses to pick the registers
// of the compatibility reset; 0 unless the licensee is Nintendo.
uint8_t gb_cartridge_compatibility_title_checksum(const uint8_t* rom, uint64_t size);

void gb_context_set_save_id(GBContext* ctx, const char* name);
// The save identifier, or the header title when none is set.
size_t gb_context_get_save_id(const GBContext* ctx, char out[64]);
void gb_context_get_rom_title(const GBContext* ctx, char out[24]);
bool gb_save_id_differs_from_legacy_title(const GBContext* ctx, const char* id);
