// Guest program counter to native execution: executors for code in RAM,
// the generated page tables and the interpreter fallback with statistics.
#pragma once

#include <cstdint>

#include "runtime/context.h"

enum GBFallbackReason : uint32_t {
    GB_FALLBACK_ADDRESS_NOT_COMPILED = 1,
    GB_FALLBACK_BANK_NOT_COMPILED = 2,
    GB_FALLBACK_PAGE_NOT_COMPILED = 3,
    GB_FALLBACK_WRITABLE_HRAM = 4,
};

// A generated page dispatcher: runs the translated routine for (address, bank)
// or falls back to the interpreter.
using GBPageDispatchFn = void (*)(GBContext* ctx, uint16_t address, uint16_t bank);

// A translated cartridge image as the recompiler generates it: the page
// dispatchers of pages $00-$7F and the size and SHA-256 digest of the image
// they were made from.
struct GBTranslatedImage {
    const char* name;  // the image's file name, for messages
    const GBPageDispatchFn* page_dispatch;
    uint64_t image_size;
    uint8_t sha256[32];
};

// Selects the translated code that dispatch uses. It runs only for a
// cartridge whose image has the recorded size and digest; any other image
// runs in the interpreter (as reason 1), which dispatch reports once per
// machine and image. Null selects none.
void gbrt_set_translated_image(const GBTranslatedImage* image);
const GBTranslatedImage* gbrt_translated_image();

// A table of page dispatchers used without a digest check (hand-written
// routines in tests); replaces the translated image. A null table (or null
// entry) means nothing is translated there.
void gbrt_set_page_dispatch_table(const GBPageDispatchFn* table);
const GBPageDispatchFn* gbrt_page_dispatch_table();

void gb_dispatch(GBContext* ctx, uint16_t address);
bool gbrt_try_execute_hram_stub(GBContext* ctx, uint16_t address);
bool gbrt_try_execute_highmem_stub(GBContext* ctx, uint16_t address);
bool gbrt_try_execute_ram_stub(GBContext* ctx, uint16_t address);
// Whether the RAM executor implements an opcode at all (it may still decline
// one near the end of the address space).
inline constexpr uint64_t GBRT_RAM_STUB_OPCODES[4] = {
    0x7505757571707071ull,  // $00-$3F
    0x4080000000000001ull,  // $40-$7F: LD B,B, LD [HL],A, LD A,[HL]
    0x0000800000000000ull,  // $80-$BF: XOR A
    0x454547451715371Dull,  // $C0-$FF
};
inline bool gbrt_ram_stub_may_handle(uint8_t opcode) { return (GBRT_RAM_STUB_OPCODES[opcode >> 6] >> (opcode & 63)) & 1; }
const char* gbrt_dispatch_fallback_reason_name(uint32_t reason);
