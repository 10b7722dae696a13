#include "host/app/builtin_cartridge.h"

#include <cstring>

#include "quillfire_builtin_translated/image.h"
#include "runtime/dispatch.h"

namespace {

constexpr GBConfig make_default_config() {
    GBConfig config{};
    config.model = GB_MODEL_CGB;
    config.cgb_compatibility_mode = 0;
    config.cgb_supported = 1;
    config.cgb_only = 0;
    config.audio_enabled = 1;
    config.serial_enabled = 1;
    config.reserved_12 = 100;
    return config;
}

constexpr GBConfig kDefaultConfig = make_default_config();

}  // namespace

const GBConfig* Orlenwick_I___II__USA__default_config() { return &kDefaultConfig; }

void Orlenwick_I___II__USA__init(GBContext* ctx) {
    gbrt_set_translated_image(&Orlenwick_I___II__USA__image);
    gb_context_load_rom(ctx, rom_data, rom_size);
    if (rom_size > 0x147) ctx->mbc_type = rom_data[0x147];
    gb_context_reset(ctx, true);
}

bool gb_is_builtin_image(const uint8_t* data, uint64_t size) {
    return size == rom_size && (size == 0 || std::memcmp(data, rom_data, size) == 0);
}
