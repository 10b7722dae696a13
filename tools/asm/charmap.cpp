/*
 * Encodes text by greedy matching: charmap_add records the longest key and the first bytes in use,
 * and charmap_encode uses both to limit its lookups.
 */
#include "charmap.h"

#include <algorithm>

namespace sm83asm {

void charmap_add(Charmap& map, const std::string& text, std::vector<uint8_t> bytes) {
    map.entries[text] = std::move(bytes);
    map.longest = std::max(map.longest, text.size());
    // An empty text would mark byte 0 as a start; directive_charmap rejects it beforehand.
    map.starts[static_cast<uint8_t>(text[0])] = true;
}

void charmap_encode(const Charmap& map, std::string_view text, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        if (map.starts[static_cast<uint8_t>(text[i])]) {
            // With longest 3 and 2 bytes left, this tries lengths 2 and 1; reaching 0 means no
            // match.
            size_t length = std::min(map.longest, text.size() - i);
            for (; length > 0; --length) {
                auto it = map.entries.find(text.substr(i, length));
                if (it != map.entries.end()) {
                    out.insert(out.end(), it->second.begin(), it->second.end());
                    break;
                }
            }
            if (length > 0) {
                i += length;
                continue;
            }
        }
        out.push_back(static_cast<uint8_t>(text[i]));
        ++i;
    }
}

}  // namespace sm83asm
