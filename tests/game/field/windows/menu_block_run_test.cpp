// The command menu's window blocks in bank $03 lie back to back from 03:7077
// to 03:7EA3: each block (width, height, then its tiles) ends where the next
// one begins, in two runs: to 03:7772 (the 32 bytes from there to 03:7791
// hold no block) and from 03:7792 to 03:7EA3.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

constexpr uint16_t RUN_START = 0x7077, RUN_END = 0x7EA3;

struct BlockRun {
    uint16_t start, end;
};

TEST(MenuBlockRun, ChainsFromItsStartToItsEnd) {
    GuestMachine m(GuestPath::Interpreted);
    std::vector<uint16_t> starts;
    for (const BlockRun run : {BlockRun{RUN_START, 0x7772}, BlockRun{0x7792, RUN_END}}) {
        uint16_t at = run.start;
        while (at < run.end && starts.size() < 64) {
            starts.push_back(at);
            const int width = rom_byte(m, BANK, at), height = rom_byte(m, BANK, uint16_t(at + 1));
            ASSERT_GT(width, 0) << "block at " << std::hex << at;
            ASSERT_LE(width, 20) << "block at " << std::hex << at;
            ASSERT_GT(height, 0) << "block at " << std::hex << at;
            ASSERT_LE(height, 18) << "block at " << std::hex << at;
            at = uint16_t(at + 2 + width * height);
        }
        EXPECT_EQ(at, run.end) << "the run's last block ends at " << std::hex << run.end;
    }
    for (uint16_t pinned : {0x7273, 0x72E1, 0x734F, 0x73A5, 0x745B, 0x753A, 0x7816, 0x7845, 0x78FB}) {
        EXPECT_NE(std::find(starts.begin(), starts.end(), pinned), starts.end())
            << "a block starts at " << std::hex << pinned;
    }
}

}  // namespace
