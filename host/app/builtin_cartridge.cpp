/*
 * Supplies a configuration record built at compile time and compares images with the embedded one.
 */
#include "host/app/builtin_cartridge.h"

#include <cstring>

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

bool gb_is_builtin_image(const uint8_t* data, uint64_t size) {
    // Unequal sizes end the test before any byte is read, and size 0 skips memcmp, so `data` may
    // then be null.
    return size == rom_size && (size == 0 || std::memcmp(data, rom_data, size) == 0);
}
