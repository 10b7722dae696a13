// The tables of bank $30 as the content tests read them: bytes of the image
// the guest machines load (the built one, or its replacement), and the
// assembler's map for where the tables lie and what is free.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace bank_30 {

using Bytes = std::vector<uint8_t>;

inline uint8_t byte_at(uint16_t address) {
    static const quillfire_test::GuestMachine machine(quillfire_test::GuestPath::Interpreted);
    return quillfire_test::rom_byte(machine, 0x30, address);
}

inline Bytes bytes_at(uint16_t address, size_t count) {
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) bytes.push_back(byte_at(uint16_t(address + i)));
    return bytes;
}

inline std::string map_text() {
    std::ifstream in(BUILTIN_MAP);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bank's free ranges of the map (`free 30:AAAA length`), as [first, end).
inline std::vector<std::pair<uint16_t, uint32_t>> free_ranges() {
    std::vector<std::pair<uint16_t, uint32_t>> ranges;
    std::istringstream lines(map_text());
    std::string line;
    while (std::getline(lines, line)) {
        unsigned address = 0, length = 0;
        if (std::sscanf(line.c_str(), "free 30:%4X %u", &address, &length) == 2) {
            ranges.emplace_back(uint16_t(address), address + length);
        }
    }
    return ranges;
}

// The labels of the map in this bank: "AAAA name" for `symbol ... 30:AAAA ...`.
inline std::vector<std::string> labels() {
    std::vector<std::string> found;
    std::istringstream lines(map_text());
    std::string line;
    while (std::getline(lines, line)) {
        char type[8], kind[8], name[128];
        unsigned address = 0;
        if (std::sscanf(line.c_str(), "symbol %7s 30:%4X %7s %127s", type, &address, kind, name) == 4) {
            char place[8];
            std::snprintf(place, sizeof place, "%04X", address);
            found.push_back(std::string(place) + " " + name);
        }
    }
    return found;
}

}  // namespace bank_30
