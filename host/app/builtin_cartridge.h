// The cartridge image built into the program and its configuration record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/context.h"

// Generated from game/ at build time.
extern const uint8_t rom_data[];
extern const size_t rom_size;

// The save identifier of the built-in cartridge.
constexpr const char* GB_BUILTIN_SAVE_ID = "Orlenwick_I___II__USA_";

// The constant default configuration record (callers copy it).
const GBConfig* Orlenwick_I___II__USA__default_config();

// Registers the built-in image's translated routines with the runtime, loads
// the image, takes its bank-controller type from the header and resets the
// context to power-on.
void Orlenwick_I___II__USA__init(GBContext* ctx);

// Whether `data` is the built-in image byte for byte.
bool gb_is_builtin_image(const uint8_t* data, uint64_t size);
