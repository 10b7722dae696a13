// Facts read from a cartridge header: RAM size, battery and clock types, the
// multicart check, the title, and the save identifier built from it.
#include "runtime/cartridge.h"

#include <cstring>

namespace {

// The 48-byte logo bitmap every cartridge header carries at $0104-$0133.
constexpr uint8_t BOOT_LOGO[48] = {
    0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D,
    0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99,
    0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E,
};

// Copies at most max characters of a text into a zero-filled buffer.
void copy_text(char* out, const char* text, size_t max) { std::memcpy(out, text, strnlen(text, max)); }

}  // namespace

uint64_t gb_cartridge_ram_size(uint8_t type, uint8_t size_code) {
    if (type == 0x05 || type == 0x06) return 512;
    switch (size_code) {
        case 1: return 2 * 1024;
        case 2: return 8 * 1024;
        case 3: return 32 * 1024;
        case 4: return 128 * 1024;
        case 5: return 64 * 1024;
        default: return 0;
    }
}

bool gb_cartridge_is_mbc1_multicart(const uint8_t* rom, uint64_t size) {
    const uint8_t type = size > 0x147 ? rom[0x147] : 0;
    return type >= 0x01 && type <= 0x03 && size >= 0x40134 && std::memcmp(rom + 0x40104, BOOT_LOGO, sizeof BOOT_LOGO) == 0;
}

// Title checksum that the colour start-up program uses to pick the registers
// of the compatibility reset; 0 unless the licensee is Nintendo.
uint8_t gb_cartridge_compatibility_title_checksum(const uint8_t* h, uint64_t size) {
    if (!h || size < 0x14C) return 0;
    bool nintendo = h[0x14B] == 0x01 || (h[0x14B] == 0x33 && h[0x144] == '0' && h[0x145] == '1');
    if (!nintendo) return 0;
    uint8_t sum = 0;
    for (int i = 0x134; i <= 0x143; ++i) sum = uint8_t(sum + h[i]);
    return sum;
}

bool gb_cartridge_type_has_battery(uint8_t type) {
    switch (type) {
        case 0x03: case 0x06: case 0x09: case 0x0D: case 0x0F: case 0x10:
        case 0x13: case 0x1B: case 0x1E: case 0x22: case 0xFF:
            return true;
        default:
            return false;
    }
}

bool gb_cartridge_type_has_rtc(uint8_t type) { return type == 0x0F || type == 0x10; }

void gb_context_set_save_id(GBContext* ctx, const char* name) {
    if (!ctx) return;
    std::memset(ctx->save_id, 0, sizeof ctx->save_id);
    if (name && *name) copy_text(ctx->save_id, name, sizeof ctx->save_id - 1);
}

size_t gb_context_get_save_id(const GBContext* ctx, char out[64]) {
    std::memset(out, 0, 64);
    if (!ctx) return 0;
    if (ctx->save_id[0]) {
        copy_text(out, ctx->save_id, 63);
    } else {
        char title[24];
        gb_context_get_rom_title(ctx, title);
        copy_text(out, title, 63);
    }
    return std::strlen(out);
}

void gb_context_get_rom_title(const GBContext* ctx, char out[24]) {
    std::memset(out, 0, 24);
    if (ctx && ctx->rom && ctx->rom_size >= 0x144) {
        for (int i = 0; i < 16; ++i) {
            uint8_t c = ctx->rom[0x134 + i];
            out[i] = (c >= 0x20 && c <= 0x7E) ? char(c) : '\0';
        }
        if (out[0]) return;
    }
    std::strcpy(out, "UNKNOWN_GAME");
}

bool gb_save_id_differs_from_legacy_title(const GBContext* ctx, const char* id) {
    char title[24];
    gb_context_get_rom_title(ctx, title);
    return !id || std::strcmp(id, title) != 0;
}
