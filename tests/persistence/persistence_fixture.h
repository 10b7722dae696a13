// Helpers for the persistence tests: an in-memory disk behind the four
// battery and clock callbacks, temporary folders, whole-file reads and a
// snapshot of everything a machine holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "runtime/audio.h"
#include "runtime/cartridge.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "tests/support/temp_dir.h"
#include "tests/support/testrom_folder.h"

namespace persistence_testing {

using Bytes = std::vector<uint8_t>;

// Files by name ("<id>.sav", "<id>.rtc"), and every callback call in order.
// A stored file of the wrong size is rejected as the host does it.
struct FakeDisk {
    std::map<std::string, Bytes> files;
    std::vector<std::string> calls;
    bool fail_saves = false;
};
inline FakeDisk g_disk;

inline bool disk_load(GBContext* ctx, const char* id, const char* suffix, uint8_t* buffer, uint64_t size) {
    const std::string name = std::string(id) + suffix;
    g_disk.calls.push_back("load " + name);
    auto it = g_disk.files.find(name);
    if (it == g_disk.files.end()) return false;
    if (it->second.size() != size) {
        ctx->persistence_rejected = 1;
        return false;
    }
    std::memcpy(buffer, it->second.data(), size);
    return true;
}

inline bool disk_save(const char* id, const char* suffix, const uint8_t* data, uint64_t size) {
    const std::string name = std::string(id) + suffix;
    g_disk.calls.push_back("save " + name);
    if (g_disk.fail_saves) return false;
    g_disk.files[name] = Bytes(data, data + size);
    return true;
}

inline GBPlatformCallbacks disk_callbacks() {
    GBPlatformCallbacks callbacks{};
    callbacks.load_battery_ram = [](GBContext* ctx, const char* id, uint8_t* buffer, uint64_t size) {
        return disk_load(ctx, id, ".sav", buffer, size);
    };
    callbacks.save_battery_ram = [](GBContext*, const char* id, const uint8_t* data, uint64_t size) {
        return disk_save(id, ".sav", data, size);
    };
    callbacks.load_rtc = [](GBContext* ctx, const char* id, uint8_t* buffer, uint64_t size) {
        return disk_load(ctx, id, ".rtc", buffer, size);
    };
    callbacks.save_rtc = [](GBContext*, const char* id, const uint8_t* data, uint64_t size) {
        return disk_save(id, ".rtc", data, size);
    };
    return callbacks;
}

inline void reset_disk() { g_disk = FakeDisk{}; }

// A context registered with the disk before the image is loaded, as the host
// does it: loading the image reads battery RAM and the clock.
inline testing_support::ContextPtr make_registered_machine(const Bytes& rom, const GBConfig& config,
                                                           const char* save_id = nullptr) {
    testing_support::ContextPtr ctx(gb_context_create(&config));
    if (save_id) gb_context_set_save_id(ctx.get(), save_id);
    GBPlatformCallbacks callbacks = disk_callbacks();
    gb_set_platform_callbacks(ctx.get(), &callbacks);
    gb_context_load_rom(ctx.get(), rom.data(), rom.size());
    gb_context_reset(ctx.get(), true);
    return ctx;
}

using ::TempDir;

inline Bytes read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes read_test_rom(const std::string& name) {
    return read_file(testrom_path(name));
}

// Every byte the machine holds: the context record and all the blocks it
// owns. The image's savestate identity, worked out at the first savestate
// load or save, is a note about the image, not machine state.
inline Bytes machine_bytes(const GBContext* ctx) {
    auto append = [](Bytes& out, const void* data, size_t size) {
        if (!data) return;
        const uint8_t* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    };
    Bytes out;
    append(out, ctx, sizeof(GBContext));
    std::memset(&out[offsetof(GBContext, rom_identity)], 0, sizeof ctx->rom_identity);
    out[offsetof(GBContext, rom_identity_known)] = 0;
    append(out, ctx->eram, size_t(ctx->eram_size));
    append(out, ctx->wram, GB_WRAM_SIZE);
    append(out, ctx->vram, GB_VRAM_SIZE);
    append(out, ctx->oam, GB_OAM_SIZE);
    append(out, ctx->hram, GB_HRAM_SIZE);
    append(out, ctx->io, GB_IO_SIZE);
    append(out, ctx->ppu, sizeof(GBPpu));
    append(out, ctx->apu, sizeof(GBApu));
    append(out, ctx->rom, size_t(ctx->rom_size));
    return out;
}

inline void put_le(Bytes& bytes, size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[offset + i] = uint8_t(value >> (8 * i));
}

inline uint64_t get_le(const Bytes& bytes, size_t offset, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return value;
}

}  // namespace persistence_testing
