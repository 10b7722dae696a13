// The still screens' packed tiles in the image the machines load: each block
// the logo and closing-notice steps unpack is the converter's block.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "built_content.h"

namespace {

using namespace quillfire_test;

struct PackedTiles {
    const char* name;
    uint8_t bank;
    uint16_t address;
    const char* file;
};

class TitleScreensContent : public testing::TestWithParam<PackedTiles> {};

TEST_P(TitleScreensContent, PackedTilesAreTheConvertersBlock) {
    const PackedTiles& c = GetParam();
    EXPECT_TRUE(image_holds(c.bank, c.address, built_content(c.file)));
}

INSTANTIATE_TEST_SUITE_P(Blocks, TitleScreensContent,
                         testing::Values(PackedTiles{"Logo", 0x06, 0x70F3, "title/logo.lz"},
                                         PackedTiles{"ClosingNotice", 0x3C, 0x4D99, "title/closing.lz"}),
                         [](const testing::TestParamInfo<PackedTiles>& info) { return std::string(info.param.name); });

}  // namespace
