// Data-mod loader under fuzzing. The first input byte chooses the shape:
//   bit 0 set: the rest is the whole file;
//   bit 0 clear: the rest follows a valid start of a header (magic, version,
//     header size, image size and digest of the loaded image), so the
//     fuzzer works on the identifier, the entry count and the entries.
// A mod that loads is read back over the whole image and one past it, then
// unloaded. Checked: a refused mod leaves no replacements; a mod that loads
// never changes the image itself.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "runtime/context.h"
#include "runtime/data_mod.h"
#include "runtime/sha256.h"

namespace {

struct Target {
    GBContext* ctx;
    uint8_t prefix[56];
};

const Target& target() {
    static const Target made = [] {
        Target t{};
        // Small, so that the digest of every load is cheap, and half zeros,
        // so that source bytes are easy to match.
        std::string rom(0x4000, '\0');
        for (size_t i = 0x2000; i < rom.size(); ++i) rom[i] = char(i * 7);
        rom[0x147] = 0x19;
        t.ctx = gb_context_create(nullptr);
        gb_context_load_rom(t.ctx, reinterpret_cast<const uint8_t*>(rom.data()), rom.size());
        std::memcpy(t.prefix, "GBDMOD1", 8);
        const uint32_t version = 1, header_size = 92;
        const uint64_t image_size = rom.size();
        std::memcpy(t.prefix + 8, &version, 4);
        std::memcpy(t.prefix + 12, &header_size, 4);
        std::memcpy(t.prefix + 16, &image_size, 8);
        gbrt_sha256(t.ctx->rom, size_t(t.ctx->rom_size), t.prefix + 24);
        return t;
    }();
    return made;
}

}  // namespace

int fuzz_data_mod_input(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Target& t = target();
    const std::string& path = fuzz_support::scratch_path("input.gbdmod");
    if (data[0] & 1) {
        fuzz_support::write_scratch(path, data + 1, size - 1);
    } else {
        std::vector<uint8_t> file(t.prefix, t.prefix + sizeof t.prefix);
        file.insert(file.end(), data + 1, data + size);
        fuzz_support::write_scratch(path, file.data(), file.size());
    }
    const std::vector<uint8_t> image(t.ctx->rom, t.ctx->rom + t.ctx->rom_size);
    if (gbrt_data_mod_load_file(t.ctx, path.c_str()) != GB_DATA_MOD_OK) {
        fuzz_support::check(t.ctx->data_mod == nullptr, "a refused mod leaves no replacements");
        return 0;
    }
    fuzz_support::check(std::memcmp(t.ctx->rom, image.data(), image.size()) == 0, "a mod never changes the image");
    unsigned sum = 0;
    for (uint64_t offset = 0; offset <= t.ctx->rom_size; ++offset) sum += gbrt_data_mod_read_rom(t.ctx, offset, false);
    volatile unsigned sink = sum;
    (void)sink;
    gbrt_data_mod_unload(t.ctx);
    return 0;
}
