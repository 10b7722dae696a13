// The cartridge image being translated: its bytes by bank and guest address,
// and the header facts the generated code depends on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sm83recomp {

constexpr uint32_t BANK_SIZE = 0x4000;

// A ROM location: bank 0 for $0000-$3FFF, bank 1 and up for $4000-$7FFF.
struct Location {
    uint16_t bank = 0;
    uint16_t address = 0;

    uint32_t key() const { return uint32_t(bank) << 16 | address; }
    // First address past the window the location lies in ($4000 or $8000).
    uint16_t window_end() const { return address < 0x4000 ? 0x4000 : 0x8000; }
    friend bool operator==(const Location&, const Location&) = default;
    friend auto operator<=>(const Location&, const Location&) = default;
};

// The place notation of maps and messages: "BB:AAAA" in upper-case hex.
std::string format_location(Location at);

class CartridgeImage {
  public:
    CartridgeImage() = default;
    explicit CartridgeImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    uint32_t banks() const { return uint32_t(bytes_.size() / BANK_SIZE); }
    // The location is a ROM address of a bank the image holds (bank 0 below $4000 only).
    bool contains(Location at) const;
    uint8_t byte(Location at) const;  // $FF outside the image

    // The cartridge type's bank controller may move the window at $4000 (any
    // controller) or the one at $0000 (MBC1 in mode 1).
    bool switches_high_bank() const;
    bool switches_low_bank() const;
    std::array<uint8_t, 32> sha256() const;

  private:
    std::vector<uint8_t> bytes_;
};

bool read_file(const std::string& path, std::vector<uint8_t>* data, std::string* error);

}  // namespace sm83recomp
