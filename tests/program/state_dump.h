// The value of a byte of a program run's state dump (`--dump-state`): its
// RAM arrays by address.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

// Keeps the dump as text and searches it again on each read; nothing is parsed ahead. A file that
// cannot be opened leaves the text empty, and each read then gives 0.
class StateDump {
  public:
    explicit StateDump(const std::string& path) {
        std::ifstream f(path);
        text_.assign(std::istreambuf_iterator<char>(f), {});
    }
    uint8_t at(uint16_t address) const {
        if (address >= 0xFF80) return array("hram_ff80_fffe", address - 0xFF80);
        if (address >= 0xD000) return array("wram_bank_1_d000_dfff", address - 0xD000);
        return array("wram_bank_0_c000_cfff", address - 0xC000);
    }
    uint16_t word(uint16_t address) const { return uint16_t(at(address) | at(uint16_t(address + 1)) << 8); }

  private:
    std::string text_;
    uint8_t array(const std::string& name, int index) const {
        size_t p = text_.find("\"" + name + "\"");
        if (p == std::string::npos) return 0;
        p = text_.find('[', p) + 1;
        // Skips one comma per element: index 2 of [7, 12, 255] passes two commas and stops before
        // 255.
        for (int i = 0; i < index; ++i) p = text_.find(',', p) + 1;
        // Four characters hold a space and three digits; stoi skips the space and stops at a
        // comma.
        return uint8_t(std::stoi(text_.substr(p, 4)));
    }
};
