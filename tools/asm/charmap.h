// The character map: how strings in db become bytes. The longest mapped text
// wins at each position; text without a mapping is copied byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "symbols.h"

namespace sm83asm {

struct Charmap {
    std::unordered_map<std::string, std::vector<uint8_t>, StringHash, std::equal_to<>> entries;
    size_t longest = 0;
    bool starts[256] = {};  // first bytes of mapped texts
};

void charmap_add(Charmap& map, const std::string& text, std::vector<uint8_t> bytes);
void charmap_encode(const Charmap& map, std::string_view text, std::vector<uint8_t>& out);

}  // namespace sm83asm
