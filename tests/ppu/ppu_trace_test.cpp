// Picture-trace records written by the picture processor.
#include <gtest/gtest.h>

#include <string>

#include "ppu_test_machine.h"

namespace {

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    // With position 0, rfind can match only at the start of the line, so a prefix found further in
    // is not counted.
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST(PpuTrace, OneLineRecordPerVisibleLineAndAnOamSnapshotOnLine0) {
    PpuMachine m(Model::CgbNative);
    m.write(0xFF43, 5);
    m.run_to_line_start(0);
    TraceCapture trace(m);
    m.write(0xFF47, 0x1B);
    m.tick(70224);  // one frame, in a single call: spans must stay off while tracing
    const std::vector<std::string> lines = trace.lines();
    // 70224 dots are 154 lines of 456; the 10 vblank lines give no record.
    EXPECT_EQ(count_prefix(lines, "[PPU-LINE]"), 144);
    EXPECT_EQ(count_prefix(lines, "[OAM-SNAPSHOT]"), 1);
    EXPECT_EQ(count_prefix(lines, "[OAM] "), 40);
    EXPECT_EQ(count_prefix(lines, "[PPU-WRITE] frame=1 cyc=0 ly=0 mode=2 addr=FF47 old=FC new=1B"), 1);
    size_t snapshot = 0;
    while (lines[snapshot].rfind("[OAM-SNAPSHOT]", 0) != 0) ++snapshot;
    EXPECT_NE(lines[snapshot].find("ly=0 mode=3 reason=scanline-0"), std::string::npos) << lines[snapshot];
    EXPECT_EQ(lines[snapshot + 41].rfind("[PPU-LINE]", 0), 0u);
    EXPECT_NE(lines[snapshot + 41].find("ly=0 mode=3 visible_mode=3 irq_mode=3 mode3_dots=177 hblank_dots=199"),
              std::string::npos)
        << lines[snapshot + 41];
}

}  // namespace
