// The test map of the tests' own content (test_map.h): the shipped image
// holds none of it, group 2 being a small room like its neighbours, and laid
// over a machine's image it is group 2's map 0 with its zones and object sets.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "map_model.h"
#include "test_map.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GROUP_TABLE = 0x3A9D, ZONE_TABLE = 0x6475, EMPTY_ZONE_LIST = 0x64E3, OBJECT_TABLE = 0x57E1;

uint16_t word_of(std::span<const uint8_t> image, uint8_t bank, uint16_t address) {
    const size_t at = address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000);
    return uint16_t(image[at] | image[at + 1] << 8);
}
uint16_t map_word(std::span<const uint8_t> image, uint8_t bank, uint16_t table, uint8_t group, uint8_t map) {
    return word_of(image, bank, uint16_t(word_of(image, bank, uint16_t(table + 2 * group)) + 2 * map));
}

TEST(TestMap, TheShippedImageHoldsNoneOfIt) {
    const std::span<const uint8_t> image = builtin_image();
    // group 2's one map is the small room of group 3
    EXPECT_EQ(map_header(2, 0).bank, map_header(3, 0).bank);
    EXPECT_EQ(map_header(2, 0).address, map_header(3, 0).address);
    EXPECT_EQ(rom_byte(0, uint16_t(GROUP_TABLE + 3 * 2 + 2)), 0x55) << "its list beside its neighbours'";
    EXPECT_EQ(map_word(image, 0x04, ZONE_TABLE, 2, 0), EMPTY_ZONE_LIST) << "no zones";
    EXPECT_EQ(map_word(image, 0x02, OBJECT_TABLE, 2, 0), map_word(image, 0x02, OBJECT_TABLE, 7, 0))
        << "the entry of the maps without objects";
    // bank $51 holds its number and nothing else
    EXPECT_EQ(rom_byte(0x51, 0x4000), 0x51);
    int used = 0;
    for (uint16_t a = 0x4001; a < 0x8000; ++a) used += rom_byte(0x51, a) != 0xFF;
    EXPECT_EQ(used, 0);
}

TEST(TestMap, LaidOverTheImageItIsGroup2sMap0) {
    const TestContent& content = test_map_content();
    const std::vector<uint8_t>& image = image_with_test_map();
    EXPECT_EQ(word_of(image, 0, uint16_t(GROUP_TABLE + 3 * 2)), content.address("test_map_list_test_rule"));
    EXPECT_EQ(image[GROUP_TABLE + 3 * 2 + 2], 0x51);
    EXPECT_EQ(word_of(image, 0x51, content.address("test_map_list_test_rule")), content.address("map_test_rule"));
    EXPECT_EQ(map_word(image, 0x04, ZONE_TABLE, 2, 0), content.address("zone_list_02_00"));
    EXPECT_EQ(map_word(image, 0x02, OBJECT_TABLE, 2, 0), content.address("object_entry_2_0"));
    EXPECT_EQ(test_map_header().bank, 0x51);
    EXPECT_EQ(test_map_header().address, content.address("map_test_rule"));
    // the other groups as the image has them
    for (uint8_t g = 3; g <= 0x35; ++g) {
        EXPECT_EQ(map_word(image, 0x04, ZONE_TABLE, g, 0), map_word(builtin_image(), 0x04, ZONE_TABLE, g, 0)) << int(g);
        EXPECT_EQ(map_word(image, 0x02, OBJECT_TABLE, g, 0), map_word(builtin_image(), 0x02, OBJECT_TABLE, g, 0))
            << int(g);
    }
    GuestMachine m(GuestPath::Interpreted);
    use_test_map(m);
    EXPECT_EQ(m.read(uint16_t(GROUP_TABLE + 3 * 2), 3),
              std::vector<uint8_t>(image.begin() + GROUP_TABLE + 3 * 2, image.begin() + GROUP_TABLE + 3 * 2 + 3))
        << "the machine reads it";
}

// A test's own zones or object sets go only on a map table of its group's
// own: group 28 shares its zone map table with groups $1D-$24 and $31, and
// its object map table with the other groups without a list of their own.
TEST(TestMap, ASharedMapTableIsRefused) {
    const TestContent& content = test_map_content();
    for (auto lay : {&TestContent::zone_lists, &TestContent::object_entries}) {
        try {
            (content.*lay)(builtin_image(), {{28, 0}});
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("group 28 shares its map table"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
