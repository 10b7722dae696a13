// The test map (fixture/test_rule.map), of the tests' own content, as group
// 2's map 0: laid over a machine's image in place of the image's group 2,
// with its tables, its zones (field/control/fixture/zones.txt) and its object
// sets (field/objects/fixture/object_sets.txt). Every cell tells its sector
// and position.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/map_engine/map_model.h"
#include "map_content.h"
#include "test_content.h"

namespace quillfire_test {

constexpr uint8_t TEST_MAP_GROUP = 2, TEST_MAP_NUMBER = 0;

inline const TestContent& test_map_content() {
    static const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
    return content;
}

inline const std::vector<RomPatch>& test_map_patches() {
    static const std::vector<RomPatch> patches = [] {
        const TestContent& c = test_map_content();
        std::vector<RomPatch> all = c.map_group(builtin_image(), TEST_MAP_GROUP, "test_rule", {"test_map_tables_51"});
        for (const std::vector<RomPatch>& part :
             {c.zone_lists(builtin_image(), {{TEST_MAP_GROUP, TEST_MAP_NUMBER}}),
              c.object_entries(builtin_image(), {{TEST_MAP_GROUP, TEST_MAP_NUMBER}})})
            all.insert(all.end(), part.begin(), part.end());
        return merged_patches(all);
    }();
    return patches;
}

// Lays the test map over the machine's image (replacing an earlier overlay).
inline void use_test_map(GuestMachine& m) { m.lay_over_image(test_map_patches()); }

// The built-in image with the test map laid over: the bytes a machine that
// uses it reads, for what the tests compute from the image themselves.
inline const std::vector<uint8_t>& image_with_test_map() {
    static const std::vector<uint8_t> image = [] {
        const std::span<const uint8_t> builtin = builtin_image();
        std::vector<uint8_t> out(builtin.begin(), builtin.end());
        for (const RomPatch& p : test_map_patches()) std::copy(p.bytes.begin(), p.bytes.end(), out.begin() + p.offset);
        return out;
    }();
    return image;
}

// A byte of image_with_test_map() at bank:address.
inline uint8_t test_map_rom_byte(uint8_t bank, uint16_t address) {
    const size_t offset = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000);
    return offset < image_with_test_map().size() ? image_with_test_map()[offset] : 0xFF;
}

// A source of the tests' own content by its path under tests/game
// ("home/map_engine/fixture/test_rule.map"); empty when it cannot be read.
inline std::string test_source_text(const std::string& path) {
    std::ifstream in(std::string(GAME_TESTS_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The test map's header, through the group table with the test map laid over.
inline HeaderPlace test_map_header() {
    auto word = [](uint8_t bank, uint16_t at) {
        return uint16_t(test_map_rom_byte(bank, at) | test_map_rom_byte(bank, uint16_t(at + 1)) << 8);
    };
    const uint16_t entry = uint16_t(0x3A9D + 3 * TEST_MAP_GROUP);
    const uint8_t list_bank = test_map_rom_byte(0, uint16_t(entry + 2));
    const uint16_t header = uint16_t(word(0, entry) + 3 * TEST_MAP_NUMBER);
    return {test_map_rom_byte(list_bank, uint16_t(header + 2)), word(list_bank, header)};
}

// The test map's source, as the converter reads it.
inline const sm83maps::MapSource& test_map_source() {
    static const sm83maps::MapSource map = [] {
        sm83maps::MapSource source;
        std::string error;
        if (!sm83maps::parse_map(test_source_text("home/map_engine/fixture/test_rule.map"), &source, &error))
            source.name = "error: " + error;
        return source;
    }();
    return map;
}

}  // namespace quillfire_test
