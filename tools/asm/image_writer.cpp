/*
 * Turns the linked sections into one flat ROM and patches its header last, in an order where each
 * checksum already covers the bytes written before it.
 */
#include "image_writer.h"

#include <algorithm>

namespace sm83asm {

constexpr size_t kBankSize = 0x4000;

uint8_t header_checksum(const uint8_t* image) {
    uint8_t sum = 0;
    for (size_t i = 0x0134; i <= 0x014C; ++i) sum = static_cast<uint8_t>(sum - image[i] - 1);
    return sum;
}

uint16_t global_checksum(const uint8_t* image, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        if (i != 0x014E && i != 0x014F) sum += image[i];
    return static_cast<uint16_t>(sum);
}

std::vector<uint8_t> build_image(const Assembler& a, const LinkResult& link) {
    std::vector<uint8_t> image(static_cast<size_t>(link.rom_banks) * kBankSize, 0xFF);
    for (const Section& s : a.sections) {
        if (!s.placed || s.size == 0 || (s.area != Area::Rom0 && s.area != Area::RomX)) continue;
        // Bank 3 at $4100 lands at 3 * $4000 + $100 = $C100.
        size_t base = s.area == Area::Rom0 ? s.address : s.bank * kBankSize + (s.address - 0x4000);
        if (base + s.size > image.size()) continue;  // reported by the linker
        std::copy(s.bytes.begin(), s.bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(base));
    }
    // The size byte lies inside the header checksum's range and $014D counts in the global sum, so
    // size, header, global is the only working order.
    if (!link.size_from_header) image[0x0148] = link.rom_size_code;
    image[0x014D] = header_checksum(image.data());
    uint16_t global = global_checksum(image.data(), image.size());
    image[0x014E] = static_cast<uint8_t>(global >> 8);
    image[0x014F] = static_cast<uint8_t>(global);
    return image;
}

}  // namespace sm83asm
