// The shared macros give the byte shapes of the far call, the far stub and
// the jump table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sm83asm.h"

namespace {

TEST(Macros, FarCallFarStubAndJumpTable) {
    const std::map<std::string, std::string> files = {{"main.asm",
                                                       "INCLUDE \"macros.inc\"\n"
                                                       "SECTION \"size\", ROM0[$0148]\n  db $06\n"
                                                       "SECTION \"code\", ROM0[$0200]\n"
                                                       "  far_call target\n"
                                                       "  far_stub target\n"
                                                       "  jump_table first, second, target\n"
                                                       "first:\n  ret\n"
                                                       "second:\n  ret\n"
                                                       "SECTION \"far\", ROMX[$5678], BANK[$2A]\n"
                                                       "target:\n  ret\n"}};
    sm83asm::Sm83Options options;
    options.sources = {"main.asm"};
    options.include_dirs = {GAME_INCLUDE_DIR};
    options.memory_files = &files;
    const sm83asm::Sm83Result r = sm83asm::sm83_build(options);
    ASSERT_TRUE(r.ok) << r.messages;
    const std::vector<uint8_t> expected = {
        0x21, 0x78, 0x56, 0x06, 0x2A, 0xD7,        // ld hl, target; ld b, $2A; rst $10
        0x21, 0x78, 0x56, 0x06, 0x2A, 0xD7, 0xC9,  // the same and ret: 7 bytes
        0xC7, 0x14, 0x02, 0x15, 0x02, 0x78, 0x56,  // rst $00 and the words of first, second, target
        0xC9, 0xC9,
    };
    EXPECT_EQ(std::vector<uint8_t>(r.rom.begin() + 0x200, r.rom.begin() + 0x200 + expected.size()), expected);
}

}  // namespace
