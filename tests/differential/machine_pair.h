// Two machines made alike from one cartridge file, with translated code
// registered for the run of a test, for the differential runner's tests.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"

// The deleter has no state; it lets the smart pointer end a machine through gb_context_destroy
// instead of delete.
struct ContextDeleter {
    void operator()(GBContext* ctx) const { gb_context_destroy(ctx); }
};
using ContextPtr = std::unique_ptr<GBContext, ContextDeleter>;

// A file that cannot be opened gives an empty vector and no error, which the constructor of
// MachinePair checks for.
inline std::vector<uint8_t> read_cartridge(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline ContextPtr make_machine(const std::vector<uint8_t>& rom, uint32_t model, bool audio) {
    GBConfig config{};
    config.model = model;
    // Bit 7 of header byte 0x143 marks a cartridge made for colour. A colour machine given one
    // without it runs in compatibility mode; the size check keeps the index inside a short file.
    config.cgb_compatibility_mode = (model == GB_MODEL_CGB && rom.size() > 0x143 && !(rom[0x143] & 0x80)) ? 1 : 0;
    config.audio_enabled = audio ? 1 : 0;
    ContextPtr ctx(gb_context_create(&config));
    // On a failed load the smart pointer destroys the machine, and the caller gets null.
    if (!ctx || !gb_context_load_rom(ctx.get(), rom.data(), rom.size())) return nullptr;
    if (rom.size() > 0x147) ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx.get(), true);
    return ctx;
}

// The translated image and fallback tracking for one pair's life.
struct MachinePair {
    MachinePair(const std::string& path, const GBTranslatedImage* image, uint32_t model = GB_MODEL_DMG,
                bool audio = true) {
        const std::vector<uint8_t> rom = read_cartridge(path);
        // Without a cartridge both pointers stay null and the global switches are left alone.
        if (rom.empty()) return;
        generated = make_machine(rom, model, audio);
        interpreted = make_machine(rom, model, audio);
        gbrt_set_translated_image(image);
        gbrt_dispatch_fallback_tracking_enabled = true;
    }
    // These globals are shared by every pair, so only one pair should be alive at a time: the end
    // of one also removes the image of another.
    ~MachinePair() {
        gbrt_set_translated_image(nullptr);
        gbrt_dispatch_fallback_tracking_enabled = false;
    }
    MachinePair(const MachinePair&) = delete;
    MachinePair& operator=(const MachinePair&) = delete;

    // Test this before using either machine.
    bool ready() const { return generated && interpreted; }

    ContextPtr generated;
    ContextPtr interpreted;
};
