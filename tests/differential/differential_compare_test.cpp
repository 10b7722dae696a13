// The differential comparison: the first difference between two machines and
// how it is named, with and without the memories, and the comparison of one
// step, which looks only where the step can have changed something.
#include "host/app/differential_compare.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine_pair.h"
#include "runtime/audio.h"
#include "runtime/ppu.h"
#include "runtime/write_log.h"

namespace {

// Two equal machines on a cartridge with 8 KiB of battery RAM.
class MachinesAlike : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<uint8_t> rom(0x8000, 0x00);
        rom[0x147] = 0x03;                   // MBC1 with RAM and battery
        rom[0x149] = 0x02;                   // 8 KiB
        // The text is captured only to keep it out of the test output; the result is thrown away.
        testing::internal::CaptureStdout();  // the RAM allocation line
        first_ = make_machine(rom, GB_MODEL_CGB, true);
        second_ = make_machine(rom, GB_MODEL_CGB, true);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(first_ && second_);
        // The pokes write through these pointers without looking, so a machine that lacks one of
        // the units must end the test here.
        ASSERT_TRUE(first_->ppu && first_->apu && first_->eram);
    }

    // The comparison's verdict: "" when the machines are equal, else the message.
    std::string difference(bool compare_memory = true) {
        // The preset text shows whether the comparison wrote to the buffer: it must leave the
        // buffer alone when the machines are equal and replace the text when they differ.
        char message[GB_DIFF_MESSAGE_SIZE] = "untouched";
        if (gb_diff_compare_machines(first_.get(), second_.get(), compare_memory, message, sizeof message)) {
            EXPECT_STREQ(message, "untouched");
            return "";
        }
        return message;
    }

    // The fixture owns both machines. In messages the value of first_ stands to the left of the !=
    // and that of second_ to the right.
    ContextPtr first_;
    ContextPtr second_;
};

TEST_F(MachinesAlike, CompareEqual) { EXPECT_EQ(difference(), ""); }

// One change to a pair of equal machines and the message it must lead to. The poke gets both
// machines, so it can set a known value on each side instead of relying on the state after reset.
struct Poke {
    const char* name;
    std::function<void(GBContext& first, GBContext& second)> poke;
    // Null means that the text depends on the value after reset; the test then builds the message
    // itself.
    const char* message;  // with memory compared; "" = equal
    // The expected message when memories are left out. It is empty where only a memory differs,
    // and equal to message where a register or unit field differs.
    const char* without_memory;
};

// Fields are reported in decimal, memories by byte offset and byte values in hex. Offsets count
// bytes, not elements: rgb_framebuffer[1] starts at byte 4, and on a little-endian host 0x11223344
// and 0x11225544 are stored as 44 33 22 11 and 44 55 22 11, so the first difference is 33 against
// 55 at offset 0x5. In the same way obj_palette_ram[2] lies at offset 0x4. The case that changes f
// alone expects equality, while a change of f_c is reported.
const Poke kPokes[] = {
    {"RegisterA", [](GBContext& a, GBContext& b) { a.a = 1, b.a = 2; }, "a mismatch: 1 != 2", "a mismatch: 1 != 2"},
    {"StackPointer", [](GBContext& a, GBContext& b) { a.sp = 0xFFFE, b.sp = 0x1234; }, "sp mismatch: 65534 != 4660",
     "sp mismatch: 65534 != 4660"},
    {"RegisterFAlone", [](GBContext& a, GBContext& b) { a.f = 0x00, b.f = 0xF0; }, "", ""},
    {"CarryFlag", [](GBContext&, GBContext& b) { b.f_c ^= 1; }, nullptr, nullptr},
    {"FirstFieldWins", [](GBContext& a, GBContext& b) { a.b = 3, b.b = 4, b.wram[0] ^= 1; }, "b mismatch: 3 != 4",
     "b mismatch: 3 != 4"},
    {"Model", [](GBContext&, GBContext& b) { b.config.model = 0; }, "config.model mismatch: 1 != 0",
     "config.model mismatch: 1 != 0"},
    {"HdmaSource", [](GBContext& a, GBContext& b) { a.hdma.source = 0x4000, b.hdma.source = 0x4010; },
     "hdma.source mismatch: 16384 != 16400", "hdma.source mismatch: 16384 != 16400"},
    {"ClockTime", [](GBContext& a, GBContext& b) { a.rtc.last_time = 1, b.rtc.last_time = 1ull << 32; },
     "rtc.last_time mismatch: 1 != 4294967296", "rtc.last_time mismatch: 1 != 4294967296"},
    {"ClockActive", [](GBContext& a, GBContext& b) { a.rtc.active = 0, b.rtc.active = 1; },
     "rtc.active mismatch: 0 != 1", "rtc.active mismatch: 0 != 1"},
    {"PpuLine", [](GBContext& a, GBContext& b) { a.ppu->ly = 5, b.ppu->ly = 6; }, "PPU field ly mismatch: 5 != 6",
     "PPU field ly mismatch: 5 != 6"},
    {"PpuModeCycles", [](GBContext& a, GBContext& b) { a.ppu->mode_cycles = 80, b.ppu->mode_cycles = 81; },
     "PPU field mode_cycles mismatch: 80 != 81", "PPU field mode_cycles mismatch: 80 != 81"},
    {"PpuFrameBuffer", [](GBContext& a, GBContext& b) { a.ppu->framebuffer[16] = 0, b.ppu->framebuffer[16] = 3; },
     "PPU framebuffer mismatch at offset 0x10: 00 != 03", ""},
    {"PpuRgbFrameBuffer",
     [](GBContext& a, GBContext& b) { a.ppu->rgb_framebuffer[1] = 0x11223344, b.ppu->rgb_framebuffer[1] = 0x11225544; },
     "PPU RGB framebuffer mismatch at offset 0x5: 33 != 55", ""},
    {"ObjectPalette",
     [](GBContext& a, GBContext& b) { a.ppu->obj_palette_ram[2] = 0x7FFF, b.ppu->obj_palette_ram[2] = 0; },
     "PPU OBJ palette RAM mismatch at offset 0x4: FF != 00", ""},
    {"AudioSample", [](GBContext& a, GBContext& b) { a.apu->last_left = -5, b.apu->last_left = 7; },
     "audio sample mismatch: (-5,0) != (7,0)", "audio sample mismatch: (-5,0) != (7,0)"},
    {"WorkRam", [](GBContext& a, GBContext& b) { a.wram[0x1234] = 0, b.wram[0x1234] = 1; },
     "WRAM mismatch at offset 0x1234: 00 != 01", ""},
    {"InterruptEnable", [](GBContext& a, GBContext& b) { a.io[GB_IO_IE] = 0x01, b.io[GB_IO_IE] = 0x1F; },
     "IO mismatch at offset 0x80: 01 != 1F", ""},
    {"HighRam", [](GBContext& a, GBContext& b) { a.hram[126] = 0xAA, b.hram[126] = 0xAB; },
     "HRAM mismatch at offset 0x7E: AA != AB", ""},
    {"CartridgeRam", [](GBContext& a, GBContext& b) { a.eram[0x1FFF] = 9, b.eram[0x1FFF] = 8; },
     "ERAM mismatch at offset 0x1FFF: 09 != 08", ""},
};

// Takes the two machines from the fixture and adds the parameter, so each poke starts from a
// fresh, equal pair.
class Pokes : public MachinesAlike, public testing::WithParamInterface<Poke> {};

TEST_P(Pokes, NameTheFirstDifference) {
    GetParam().poke(*first_, *second_);
    if (!GetParam().message) {
        // A flag byte: the message names it, whichever value it has.
        EXPECT_EQ(difference(), "f_c mismatch: " + std::to_string(first_->f_c) + " != " + std::to_string(second_->f_c));
        return;
    }
    // Neither comparison may change the machines, since both run on the same poked pair.
    EXPECT_EQ(difference(true), GetParam().message);
    EXPECT_EQ(difference(false), GetParam().without_memory);
}

INSTANTIATE_TEST_SUITE_P(DifferentialCompare, Pokes, testing::ValuesIn(kPokes),
                         [](const testing::TestParamInfo<Poke>& info) { return info.param.name; });

// A unit in one machine only is a presence mismatch; in neither, nothing to compare.
TEST_F(MachinesAlike, PictureProcessorPresence) {
    // The pointers are kept so that each machine gets its own unit back at the end; otherwise the
    // fixture would tear down machines whose units are no longer attached.
    GBPpu* first_ppu = first_->ppu;
    GBPpu* second_ppu = second_->ppu;
    second_->ppu = nullptr;
    EXPECT_EQ(difference(), "PPU presence mismatch");
    // With the unit gone from both sides there is nothing left to differ, and the comparison must
    // not follow the null pointers.
    first_->ppu = nullptr;
    EXPECT_EQ(difference(), "");
    first_->ppu = first_ppu;
    second_->ppu = second_ppu;
}

// The same check as for the picture processor, but the first machine loses its unit first, so
// absence is tried on either side across the two tests.
TEST_F(MachinesAlike, SoundUnitPresence) {
    GBApu* first_apu = first_->apu;
    GBApu* second_apu = second_->apu;
    first_->apu = nullptr;
    EXPECT_EQ(difference(), "APU presence mismatch");
    second_->apu = nullptr;
    EXPECT_EQ(difference(), "");
    first_->apu = first_apu;
    second_->apu = second_apu;
}

// One step's changes: the write logs of both machines and their picture
// processors' lines and modes before the step.
class StepChanges : public MachinesAlike {
  protected:
    void SetUp() override {
        MachinesAlike::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the loop below would go on with a missing machine or picture processor.
        if (HasFatalFailure()) return;
        for (GBContext* ctx : {first_.get(), second_.get()}) {
            ctx->ppu->line = 40;
            ctx->ppu->mode = PPU_MODE_DRAW;
        }
        changes_ = {{&logs_[0], &logs_[1]}, {40, 40}, {PPU_MODE_DRAW, PPU_MODE_DRAW}};
    }

    // Like difference(), but through the step comparison with memories included and the current
    // changes_.
    std::string step_difference() {
        char message[GB_DIFF_MESSAGE_SIZE] = "untouched";
        if (gb_diff_compare_step(first_.get(), second_.get(), true, changes_, message, sizeof message)) return "";
        return message;
    }

    // Appends an entry by hand, as if the machine had written that byte; the memory itself is not
    // touched. There is no bound check, so a test must stay below GBWriteLog::CAPACITY entries per
    // log.
    void note(int machine, GBWriteRegion region, uint32_t offset) {
        GBWriteLog& log = logs_[machine];
        log.region[log.count] = region;
        log.offset[log.count++] = offset;
    }

    GBWriteLog logs_[2] = {};
    GBDiffStepChanges changes_{};
};

TEST_F(StepChanges, AWrittenByteIsFoundWithTheWholeComparisonsMessage) {
    first_->wram[0x1234] = 1;
    note(0, GB_WRITE_WRAM, 0x1234);
    // Comparing with difference() keeps both comparisons to the same wording; the literal below
    // pins what that wording is.
    EXPECT_EQ(step_difference(), difference());
    EXPECT_EQ(step_difference(), "WRAM mismatch at offset 0x1234: 01 != 00");
}

// The first log names 0x200 and the second 0x100. Going through the logs one after the other and
// stopping at the first hit would name 0x200, whereas the whole comparison scans upwards and names
// 0x100.
TEST_F(StepChanges, TheLowestDifferingOffsetOfBothLogsIsNamed) {
    first_->vram[0x0200] = 1;
    second_->vram[0x0100] = 1;
    note(0, GB_WRITE_VRAM, 0x0200);
    note(1, GB_WRITE_VRAM, 0x0100);
    note(1, GB_WRITE_VRAM, 0x0300);  // written alike
    EXPECT_EQ(step_difference(), difference());
    EXPECT_EQ(step_difference(), "VRAM mismatch at offset 0x100: 00 != 01");
}

TEST_F(StepChanges, AnUnwrittenByteIsLeftToTheWholeComparison) {
    first_->eram[0x10] = 1;
    // The logged offset equals the changed one, but the region is WRAM, so a comparison that
    // ignored the region would wrongly report the ERAM byte.
    note(0, GB_WRITE_WRAM, 0x10);  // another region
    EXPECT_EQ(step_difference(), "");
    EXPECT_EQ(difference(), "ERAM mismatch at offset 0x10: 01 != 00");
}

TEST_F(StepChanges, AnIncompleteLogComparesTheRegionWhole) {
    first_->wram[0x7FFF] = 1;
    // A count above CAPACITY says that writes were lost. No entry names offset 0x7FFF, so it can
    // be found only by scanning the whole region, and one incomplete log of the two is enough for
    // that.
    logs_[1].count = GBWriteLog::CAPACITY + 1;
    EXPECT_EQ(step_difference(), "WRAM mismatch at offset 0x7FFF: 01 != 00");
}

// Nothing is logged here, yet changes in OAM, IO and the palette RAM are found.
TEST_F(StepChanges, TheSmallMemoriesAreComparedWhole) {
    second_->oam[7] = 1;
    EXPECT_EQ(step_difference(), "OAM mismatch at offset 0x7: 00 != 01");
    // Each change is undone before the next one, since only the first difference is reported and
    // an older one would hide it.
    second_->oam[7] = 0;
    second_->io[0x42] ^= 1;
    EXPECT_EQ(step_difference(), difference());
    second_->io[0x42] ^= 1;
    first_->ppu->bg_palette_ram[3] = 0x1234;
    EXPECT_EQ(step_difference(), difference());
}

TEST_F(StepChanges, FrameBufferRowsOfTheStepsLinesOnly) {
    first_->ppu->framebuffer[41 * GB_SCREEN_WIDTH + 5] = 2;  // a line the step did not reach
    EXPECT_EQ(step_difference(), "");
    // Line 40 to 41: the step drew on both.
    first_->ppu->line = second_->ppu->line = 41;
    EXPECT_EQ(step_difference(), difference());
    EXPECT_EQ(step_difference(), "PPU framebuffer mismatch at offset 0x19A5: 02 != 00");
}

TEST_F(StepChanges, AStepOnOneLineOutsideModeThreeDrawsNothing) {
    for (GBContext* ctx : {first_.get(), second_.get()}) ctx->ppu->mode = PPU_MODE_HBLANK;
    // Mode 0 before and after the step on the same line means that no pixel was drawn, so the
    // changed row 40 is skipped.
    changes_.modes_before[0] = changes_.modes_before[1] = PPU_MODE_HBLANK;
    first_->ppu->color_framebuffer[40 * GB_SCREEN_WIDTH] = 9;
    EXPECT_EQ(step_difference(), "");
    // From mode 2 to mode 0 the line's mode 3 passed.
    changes_.modes_before[1] = PPU_MODE_OAM;
    // Only the second machine's earlier mode has changed to mode 2; a row that one of the machines
    // may have drawn is compared.
    EXPECT_EQ(step_difference(), difference());
}

TEST_F(StepChanges, AStepAcrossTheFrameStartDrawsTheFramesLastAndFirstRows) {
    first_->ppu->line = second_->ppu->line = 0;
    changes_.lines_before[0] = changes_.lines_before[1] = 153;
    first_->ppu->framebuffer[3] = 1;
    EXPECT_EQ(step_difference(), "PPU framebuffer mismatch at offset 0x3: 01 != 00");
}

TEST_F(StepChanges, TheConvertedFrameIsLeftToTheFramesEnd) {
    // Changes the RGB buffer only. The step comparison passes over it although the step began and
    // ended in mode 3, while the whole comparison reports it.
    first_->ppu->rgb_framebuffer[0] = 1;
    EXPECT_EQ(step_difference(), "");
    EXPECT_NE(difference(), "");
}

// Covers the four combinations of present and absent. The same pointer on both sides counts as
// equal, and two null pointers are equal even with a size of 4. The arrays differ at index 2 only,
// hence offset 0x2 with 03 and 09.
TEST(DifferentialCompare, RegionsAreEqualOnlyWhenBothArePresentAndEqualOrBothAbsent) {
    const uint8_t a[4] = {1, 2, 3, 4};
    const uint8_t b[4] = {1, 2, 9, 4};
    char message[GB_DIFF_MESSAGE_SIZE] = "";
    EXPECT_TRUE(gb_diff_compare_region("X", a, a, 4, message, sizeof message));
    EXPECT_TRUE(gb_diff_compare_region("X", nullptr, nullptr, 4, message, sizeof message));
    EXPECT_FALSE(gb_diff_compare_region("Block", a, nullptr, 4, message, sizeof message));
    EXPECT_STREQ(message, "Block presence mismatch");
    EXPECT_FALSE(gb_diff_compare_region("Block", nullptr, b, 4, message, sizeof message));
    EXPECT_STREQ(message, "Block presence mismatch");
    EXPECT_FALSE(gb_diff_compare_region("Block", a, b, 4, message, sizeof message));
    EXPECT_STREQ(message, "Block mismatch at offset 0x2: 03 != 09");
}

}  // namespace
