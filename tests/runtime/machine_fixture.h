// Small machines for tests: synthetic cartridge images and contexts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "runtime/context.h"

namespace testing_support {

struct CartridgeSpec {
    uint8_t type = 0x00;      // header $0147
    uint8_t ram_code = 0x00;  // header $0149
    size_t banks = 2;         // 16 KiB banks
    uint8_t cgb_flag = 0x00;  // header $0143
};

// An image whose every bank starts with its own number (low byte, high byte).
inline std::vector<uint8_t> make_cartridge(const CartridgeSpec& spec) {
    std::vector<uint8_t> rom(spec.banks * 0x4000, 0x00);
    for (size_t bank = 0; bank < spec.banks; ++bank) {
        rom[bank * 0x4000] = uint8_t(bank);
        rom[bank * 0x4000 + 1] = uint8_t(bank >> 8);
    }
    if (rom.size() > 0x14F) {
        const char title[] = "TESTCART";
        for (size_t i = 0; i < sizeof title - 1; ++i) rom[0x134 + i] = uint8_t(title[i]);
        rom[0x143] = spec.cgb_flag;
        rom[0x147] = spec.type;
        rom[0x149] = spec.ram_code;
    }
    return rom;
}

struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

inline GBConfig make_config(uint32_t model, uint8_t compatibility = 0, bool audio = false) {
    GBConfig config{};
    config.model = model;
    config.cgb_compatibility_mode = compatibility;
    config.audio_enabled = audio ? 1 : 0;
    config.serial_enabled = 1;
    return config;
}

// A context with the image loaded and reset, as the driver prepares it.
inline ContextPtr make_machine(const std::vector<uint8_t>& rom, uint32_t model = GB_MODEL_DMG,
                               uint8_t compatibility = 0, bool audio = false) {
    GBConfig config = make_config(model, compatibility, audio);
    ContextPtr ctx(gb_context_create(&config));
    if (ctx && !rom.empty()) {
        gb_context_load_rom(ctx.get(), rom.data(), rom.size());
        gb_context_reset(ctx.get(), true);
    }
    return ctx;
}

// Places code in the image at an address of bank 0 (or of the given bank's window).
inline void put_code(std::vector<uint8_t>& rom, size_t offset, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) rom[offset++] = b;
}

}  // namespace testing_support
