// Content of the tests' own that the shipped image does not hold: small
// images assembled from the tests' sources (event-script groups converted
// alone with `sm83events --at`, tables with their converters), whose
// sections the tests lay over the built-in image, in a guest machine's ROM
// overlay (GuestMachine::lay_over_image) or in a data mod for a program run.
//
//     const TestContent content(GAME_TEST_CONTENT_IMAGE, GAME_TEST_CONTENT_MAP);
//     m.lay_over_image(content.group(builtin_image(), 0x09));
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace quillfire_test {

// Bytes of the image replaced from an offset on.
struct RomPatch {
    uint32_t offset = 0;
    std::vector<uint8_t> bytes;
};

// The built-in image the program and the guest machines run (the guest
// machines' replacement when QUILLFIRE_GUEST_IMAGE names one).
std::span<const uint8_t> builtin_image();

// A byte and a word of that image, banked as the cartridge maps them ($FF
// past its end): what a content check reads to see every byte a machine
// would read.
inline uint8_t image_byte(uint8_t bank, uint16_t address) {
    const std::span<const uint8_t> image = builtin_image();
    const size_t offset = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000);
    return offset < image.size() ? image[offset] : 0xFF;
}

inline uint16_t image_word(uint8_t bank, uint16_t address) {
    return uint16_t(image_byte(bank, address) | image_byte(bank, uint16_t(address + 1)) << 8);
}

class TestContent {
  public:
    // The image and map of a test content build; throws std::runtime_error
    // when either cannot be read.
    TestContent(const std::string& image_path, const std::string& map_path);

    // Section `name` as its bytes at its place; throws when the map lacks it.
    RomPatch section(const std::string& name) const;
    // The address in its bank of symbol `name`; throws when the map lacks it.
    uint16_t address(const std::string& name) const;

    // Event-script group `group` in place of the image's: its word table and
    // scripts (section test_group_GG, where `image` must leave the bytes
    // unused) and the group table's entry naming them.
    std::vector<RomPatch> group(std::span<const uint8_t> image, int group) const;
    // Scripts `indexes` of group `group` in place of the image's scripts of
    // those numbers: the group's section (as above) and the entries of the
    // image's own word table, which then name them; the image's other
    // scripts of the group stay.
    std::vector<RomPatch> scripts(std::span<const uint8_t> image, int group, const std::vector<int>& indexes) const;

    // Step-trigger lists of `maps` (group, map number) in place of those
    // maps' lists: section test_trigger_lists (where `image` must leave the
    // bytes unused) and the entries of the image's map tables, which then
    // name them; throws for a group on the shared default table.
    std::vector<RomPatch> trigger_lists(std::span<const uint8_t> image,
                                        const std::vector<std::pair<int, int>>& maps) const;

    // Map group `group` in place of the image's, a list of the one field map
    // `map` (converted with `sm83maps map --at`): the list and the map
    // (section test_map_MAP) and the sections `tables` of the tables its
    // header names, where `image` must leave the bytes unused, and the group
    // table's entry naming the list.
    std::vector<RomPatch> map_group(std::span<const uint8_t> image, int group, const std::string& map,
                                    const std::vector<std::string>& tables) const;
    // Zone lists of `maps` (group, map number) in place of those maps' lists
    // (`sm83maps zones --at`): section test_zone_lists (unused bytes of
    // `image` as above) and the entries of the image's map tables, which then
    // name them; throws for a group whose map table other groups share.
    std::vector<RomPatch> zone_lists(std::span<const uint8_t> image,
                                     const std::vector<std::pair<int, int>>& maps) const;
    // Object entries of `maps` in place of those maps' entries (`sm83maps
    // objects --at`): section test_object_entries and the entries of the
    // image's map tables, as above.
    std::vector<RomPatch> object_entries(std::span<const uint8_t> image,
                                         const std::vector<std::pair<int, int>>& maps) const;

  private:
    struct Section {
        std::string name;
        uint32_t bank = 0, address = 0, size = 0;
    };
    struct Symbol {
        std::string name;
        uint32_t bank = 0, address = 0;
    };
    RomPatch free_section(std::span<const uint8_t> image, const std::string& name) const;
    const Symbol& symbol(const std::string& name) const;
    std::vector<RomPatch> map_table_words(std::span<const uint8_t> image, const std::string& section, uint32_t bank,
                                          uint16_t group_table, const char* what,
                                          const std::vector<std::pair<int, int>>& maps,
                                          const std::function<std::string(int, int)>& label) const;
    std::string name_;
    std::vector<uint8_t> rom_;
    std::vector<Section> sections_;
    std::vector<Symbol> symbols_;
};

// Patches in offset order with those that touch merged, later bytes over
// earlier ones where they overlap.
std::vector<RomPatch> merged_patches(std::vector<RomPatch> patches);

// Writes a data mod file for `image` that replaces the patches' bytes (the
// program's --data-mod); false with the reason in `error`.
bool write_data_mod(const std::string& path, std::span<const uint8_t> image, const std::vector<RomPatch>& patches,
                    std::string* error);

}  // namespace quillfire_test
