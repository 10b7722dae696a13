// The built-in image started with its translated routines. Kept apart from
// builtin_cartridge.cpp so that code needing only the image's bytes links
// without the translated routines.
#include "host/app/builtin_cartridge.h"
#include "quillfire_builtin_translated/image.h"
#include "runtime/dispatch.h"

void Orlenwick_I___II__USA__init(GBContext* ctx) {
    gbrt_set_translated_image(&Orlenwick_I___II__USA__image);
    gb_context_load_rom(ctx, rom_data, rom_size);
    if (rom_size > 0x147) ctx->mbc_type = rom_data[0x147];
    gb_context_reset(ctx, true);
}
