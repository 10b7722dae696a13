/*
 * Maps bank and address pairs onto a flat byte vector and reads the controller type from the
 * header; byte() relies on contains() to keep its index in range.
 */
#include "cartridge_image.h"

#include <cstdio>

#include "file_io.h"
#include "runtime/sha256.h"

namespace sm83recomp {

namespace {

// An image too short to have this header byte counts as type 0, which has no controller.
uint8_t cartridge_type(const std::vector<uint8_t>& bytes) { return bytes.size() > 0x147 ? bytes[0x147] : 0; }

bool type_has_mbc1(uint8_t type) { return type >= 0x01 && type <= 0x03; }
bool type_has_no_controller(uint8_t type) { return type == 0x00 || type == 0x08 || type == 0x09; }

}  // namespace

std::string format_location(Location at) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", at.bank, at.address);
    return text;
}

bool CartridgeImage::contains(Location at) const {
    if (at.address >= 0x8000) return false;
    // An image shorter than one bank still answers for the bytes it has here, whereas the upper
    // window needs whole banks.
    if (at.address < 0x4000) return at.bank == 0 && at.address < bytes_.size();
    return at.bank >= 1 && at.bank < banks();
}

uint8_t CartridgeImage::byte(Location at) const {
    if (!contains(at)) return 0xFF;
    // 02:4100 becomes 2 * $4000 + $0100 = offset $8100.
    return bytes_[size_t(at.bank) * BANK_SIZE + (at.address & 0x3FFF)];
}

bool CartridgeImage::switches_high_bank() const { return !type_has_no_controller(cartridge_type(bytes_)); }

bool CartridgeImage::switches_low_bank() const { return type_has_mbc1(cartridge_type(bytes_)); }

std::array<uint8_t, 32> CartridgeImage::sha256() const {
    std::array<uint8_t, 32> digest{};
    gbrt_sha256(bytes_.data(), bytes_.size(), digest.data());
    return digest;
}

bool read_file(const std::string& path, std::vector<uint8_t>* data, std::string* error) {
    if (file_io::read_file(path, data)) return true;
    *error = "cannot read " + path;
    return false;
}

}  // namespace sm83recomp
