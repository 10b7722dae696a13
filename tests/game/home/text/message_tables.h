// The message tables of the built-in image as the game has them: bank, entry
// stubs, group table and the messages per group; and reads of the tables out
// of the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern const uint8_t rom_data[];

namespace quillfire_test {

struct MessageTableShape {
    const char* name;
    const char* source;  // data/home/text/messages/<source>.txt
    uint8_t bank;
    uint16_t show, copy, show_and_wait, groups;
    uint16_t last;  // last address the table may use
    std::vector<int> counts;
};

inline const std::vector<MessageTableShape>& message_table_shapes() {
    static const std::vector<MessageTableShape> shapes = {
        {"Bank08", "bank08", 0x08, 0x4E20, 0x4E27, 0x4E2E, 0x4E35, 0x7F7F, {17}},
        {"Bank0EFirst",
         "bank0e_first",
         0x0E,
         0x4001,
         0x4008,
         0x400F,
         0x402B,
         0x525B,
         {15, 4, 115, 17, 3, 33, 54, 19, 16, 16, 5, 102}},
        {"Bank0ESecond", "bank0e_second", 0x0E, 0x4016, 0x401D, 0x4024, 0x525C, 0x7FFF, {123, 8, 142, 10}},
        {"Bank22", "bank22", 0x22, 0x4001, 0x4027, 0x404D, 0x4073, 0x7FFF, {107, 3, 24}},
        {"Bank23", "bank23", 0x23, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {32, 42, 47}},
        {"Bank24", "bank24", 0x24, 0x4001, 0x401C, 0x4037, 0x4052, 0x7FFF, {47, 1, 16, 19, 6, 38, 6, 54}},
        {"Bank25", "bank25", 0x25, 0x4001, 0x401B, 0x4035, 0x404F, 0x7FFF, {29, 58, 58, 28}},
        {"Bank26", "bank26", 0x26, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {51, 10, 50, 56}},
        {"Bank27", "bank27", 0x27, 0x4001, 0x401B, 0x4035, 0x404F, 0x7FFF, {38, 52, 42}},
        {"Bank28", "bank28", 0x28, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {28, 32, 52}},
        {"Bank29", "bank29", 0x29, 0x4001, 0x401B, 0x4035, 0x404F, 0x7FFF, {51, 44, 15}},
        {"Bank2A", "bank2a", 0x2A, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {72, 3, 6, 61}},
        {"Bank2B", "bank2b", 0x2B, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {10, 88, 4}},
        {"Bank2C", "bank2c", 0x2C, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {21, 17, 13, 52, 36}},
        {"Bank2D", "bank2d", 0x2D, 0x4001, 0x4008, 0x400F, 0x4016, 0x7FFF, {72, 2}},
    };
    return shapes;
}

inline uint8_t rom_byte(uint8_t bank, uint16_t address) {
    return address < 0x4000 ? rom_data[address] : rom_data[bank * 0x4000 + (address - 0x4000)];
}

inline uint16_t rom_word(uint8_t bank, uint16_t address) {
    return uint16_t(rom_byte(bank, address) | rom_byte(bank, uint16_t(address + 1)) << 8);
}

// The address of a message's text, looked up as the game does.
inline uint16_t message_text_address(uint8_t bank, uint16_t groups, int group, int index) {
    return rom_word(bank, rom_word(bank, uint16_t(groups + 2 * group)) + 2 * index);
}

// Bytes of the control codes' arguments.
inline int message_code_arguments(uint8_t code) {
    switch (code) {
        case 0xE8:
        case 0xE9:
        case 0xF8:
        case 0xF9:
        case 0xFB:
        case 0xFC: return 1;
        default: return 0;
    }
}

// A text's bytes through its end code, or `limit` bytes when none comes.
inline std::vector<uint8_t> message_text(uint8_t bank, uint16_t address, size_t limit = 512) {
    std::vector<uint8_t> bytes;
    while (bytes.size() < limit && address <= 0x7FFF) {
        const uint8_t b = rom_byte(bank, address++);
        bytes.push_back(b);
        if (b == 0xF0) break;
        for (int i = 0; i < (b >= 0xE0 ? message_code_arguments(b) : 0); ++i)
            bytes.push_back(rom_byte(bank, address++));
    }
    return bytes;
}

}  // namespace quillfire_test
