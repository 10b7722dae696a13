// Dot-exact line, mode, LY and STAT behaviour, and the STAT interrupt line.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "ppu_test_machine.h"

namespace {

// Enable bits of the four STAT sources. They share one interrupt line, and a request is made only
// when that line goes from low to high, which is what the blocking cases below rely on.
constexpr uint8_t STAT_HBLANK = 0x08;
constexpr uint8_t STAT_VBLANK = 0x10;
constexpr uint8_t STAT_OAM = 0x20;
constexpr uint8_t STAT_LYC = 0x40;

const Model kBothModels[] = {Model::Dmg, Model::CgbNative};

TEST(PpuReset, StartsInVBlankOnLine145AndInterruptsAfterOneVisibleFrame) {
    for (Model model : kBothModels) {
        SCOPED_TRACE(model_name(model));
        PpuMachine m(model);
        EXPECT_EQ(m.read(0xFF44), 145);
        EXPECT_EQ(m.ppu->mode, PPU_MODE_VBLANK);
        EXPECT_EQ(m.stat_mode(), 1);
        EXPECT_EQ(m.ppu->mode_cycles, 4u);
        m.clear_if();
        // Rest of line 145, lines 146-153, then lines 0-143.
        const uint32_t expected = (456 - 4) + 8 * 456 + 144 * 456;
        // Stopping one dot short and then adding a single dot pins the interrupt to its exact dot.
        m.tick(expected - 1);
        EXPECT_EQ(m.if_register() & 1, 0);
        m.tick(1);
        EXPECT_EQ(m.if_register() & 1, 1);
        EXPECT_EQ(m.read(0xFF44), 144);
        EXPECT_EQ(m.ctx->frame_done, 1);
    }
}

// The low three STAT bits at one dot: 6 is coincidence in mode 2, 5 is coincidence in mode 1.
struct StatPoint {
    uint8_t lyc;
    uint8_t line;
    uint32_t dot;
    uint8_t stat_low;  // coincidence bit and mode bits
    uint8_t ly;
};

class PpuStatTimeline : public ::testing::TestWithParam<Model> {};

// An empty screen: mode 3 lasts 172 dots, HBlank 204.
const StatPoint kStatTimeline[] = {
    {5, 0, 0, 2, 0},     {5, 0, 79, 2, 0},    {5, 0, 80, 2, 0},    {5, 0, 82, 2, 0},    {5, 0, 83, 3, 0},
    {5, 0, 251, 3, 0},   {5, 0, 252, 3, 0},   {5, 0, 253, 0, 0},   {5, 0, 454, 0, 0},   {5, 0, 455, 0, 1},
    {5, 1, 0, 0, 1},     {5, 1, 3, 0, 1},     {5, 1, 4, 2, 1},     {5, 4, 455, 0, 5},   {5, 5, 0, 0, 5},
    {5, 5, 3, 0, 5},     {5, 5, 4, 6, 5},     {5, 5, 455, 0, 6},   {5, 143, 455, 0, 143}, {5, 144, 0, 1, 144},
    {5, 153, 0, 1, 153}, {5, 153, 3, 1, 153}, {5, 153, 4, 1, 0},   {5, 153, 455, 1, 0}, {0, 153, 3, 1, 153},
    {0, 153, 4, 5, 0},   {0, 0, 0, 6, 0},     {0, 0, 455, 0, 1},
};

TEST_P(PpuStatTimeline, MatchesEveryListedDot) {
    for (const StatPoint& point : kStatTimeline) {
        SCOPED_TRACE(::testing::Message() << "lyc " << int(point.lyc) << " line " << int(point.line) << " dot "
                                          << point.dot);
        PpuMachine m(GetParam());
        m.write(0xFF45, point.lyc);
        // Passes the shortened VBlank after power-on, so the points are measured in a regular
        // frame.
        m.run_to_line_start(0);
        m.run_to(point.line, point.dot);
        EXPECT_EQ(m.stat() & 7, point.stat_low);
        EXPECT_EQ(m.read(0xFF41) & 7, point.stat_low);
        EXPECT_EQ(m.read(0xFF44), point.ly);
        EXPECT_EQ(m.ctx->io[0x44], point.ly);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, PpuStatTimeline, ::testing::ValuesIn(kBothModels),
                         [](const auto& info) { return std::string(model_name(info.param)); });

using Requests = std::vector<std::pair<int, int>>;  // (line, dot) of each STAT request

// The default of -1 matches no line and so leaves none out.
Requests every_visible_line_at(int dot, int except_line = -1) {
    Requests out;
    for (int line = 0; line < 144; ++line) {
        if (line != except_line) out.push_back({line, dot});
    }
    return out;
}

// The order of the parts matters: the result is compared with a list recorded in time order.
Requests operator+(Requests a, const Requests& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct StatIrqCase {
    const char* name;
    Model model;
    uint8_t enables;
    uint8_t lyc;
    uint8_t scx;
    Requests expected;
};
void PrintTo(const StatIrqCase& c, std::ostream* os) { *os << c.name; }

// One frame from dot 0 of line 0 up to and including dot 0 of the next line 0.
Requests record_stat_requests(PpuMachine& m) {
    Requests seen;
    // Drops what was requested on the way here, so that only this frame counts.
    m.clear_if();
    for (uint32_t dot = 0; dot < 70224; ++dot) {
        m.step();
        if (m.if_register() & 2) {
            seen.push_back({m.ppu->line, int(m.dot_in_line())});
            // The flag stays set until it is cleared, and a second request would not be seen.
            m.clear_if();
        }
    }
    return seen;
}

class PpuStatInterrupt : public ::testing::TestWithParam<StatIrqCase> {};

TEST_P(PpuStatInterrupt, RequestsExactlyAtTheseDots) {
    const StatIrqCase& c = GetParam();
    PpuMachine m(c.model);
    m.write(0xFF45, c.lyc);
    m.write(0xFF43, c.scx);
    m.run_to_line_start(0);
    // The sources are enabled a full frame before the recording. A request caused by the write
    // itself is then not counted, and the interrupt line enters the frame at its steady level.
    m.write(0xFF41, c.enables);
    m.run_to_line_start(0);
    EXPECT_EQ(record_stat_requests(m), c.expected);
}

const Requests kOamEveryLine = [] {
    Requests out;
    for (int line = 0; line < 143; ++line) out.push_back({line, 455});
    return out;
}();

const StatIrqCase kStatIrqCases[] = {
    {"HBlankDmg", Model::Dmg, STAT_HBLANK, 200, 0, every_visible_line_at(252)},
    {"HBlankCgb", Model::CgbNative, STAT_HBLANK, 200, 0, every_visible_line_at(252)},
    {"HBlankFineScrollDelaysIt", Model::Dmg, STAT_HBLANK, 200, 5, every_visible_line_at(257)},
    // The HBlank source keeps the line high into the early OAM event: no second request.
    {"HBlankAndOamBlockDmg", Model::Dmg, STAT_HBLANK | STAT_OAM, 200, 0, every_visible_line_at(252) + Requests{{0, 0}}},
    {"HBlankAndOamBlockCgb", Model::CgbNative, STAT_HBLANK | STAT_OAM, 200, 0,
     every_visible_line_at(252) + Requests{{0, 0}}},
    {"OamDmgAtLine144", Model::Dmg, STAT_OAM, 200, 0, kOamEveryLine + Requests{{144, 0}, {0, 0}}},
    {"OamCgbBeforeLine143Ends", Model::CgbNative, STAT_OAM, 200, 0, kOamEveryLine + Requests{{143, 452}, {0, 0}}},
    {"OamAndVBlankDmg", Model::Dmg, STAT_OAM | STAT_VBLANK, 200, 0, kOamEveryLine + Requests{{144, 0}}},
    {"OamAndVBlankCgb", Model::CgbNative, STAT_OAM | STAT_VBLANK, 200, 0, kOamEveryLine + Requests{{143, 452}}},
    {"VBlank", Model::Dmg, STAT_VBLANK, 200, 0, {{144, 0}}},
    // The coincidence held back at the line change rises at dot 4 of mode 2.
    {"LycVisibleLine", Model::Dmg, STAT_LYC, 5, 0, {{5, 4}}},
    {"LycVisibleLineCgb", Model::CgbNative, STAT_LYC, 5, 0, {{5, 4}}},
    // OAM holds the line from line 4's early OAM event; the coincidence then keeps it high past line 6's.
    {"LycRiseBlockedByOam", Model::Dmg, STAT_LYC | STAT_OAM, 5, 0, [] {
         Requests out;
         for (int line = 0; line < 143; ++line) {
             if (line != 5) out.push_back({line, 455});
         }
         return out + Requests{{144, 0}, {0, 0}};
     }()},
    {"LycZeroAtLine153Dot4", Model::CgbNative, STAT_LYC, 0, 0, {{153, 4}}},
    {"LycAtVBlankEntry", Model::Dmg, STAT_LYC, 144, 0, {{144, 0}}},
    {"LycBlocksHBlankOnItsLine", Model::Dmg, STAT_LYC | STAT_HBLANK, 5, 0,
     Requests{{0, 252}, {1, 252}, {2, 252}, {3, 252}, {4, 252}, {5, 4}} + [] {
         Requests rest;
         for (int line = 6; line < 144; ++line) rest.push_back({line, 252});
         return rest;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Cases, PpuStatInterrupt, ::testing::ValuesIn(kStatIrqCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A single register write and whether it must raise the STAT request by itself, with no dot
// passing in between.
struct RegisterWriteCase {
    const char* name;
    uint8_t enables_before;
    uint16_t address;
    uint8_t value;
    bool requests;
};
void PrintTo(const RegisterWriteCase& c, std::ostream* os) { *os << c.name; }

// Written at line 10, dot 300 (HBlank of an empty line).
const RegisterWriteCase kRegisterWriteCases[] = {
    {"LycEqualsLyWithLycEnabled", STAT_LYC, 0xFF45, 10, true},
    {"LycOtherLine", STAT_LYC, 0xFF45, 11, false},
    {"LycWhileHBlankHoldsTheLine", STAT_LYC | STAT_HBLANK, 0xFF45, 10, false},
    {"StatEnablesHBlankInHBlank", 0, 0xFF41, STAT_HBLANK, true},
    {"StatEnablesOamInHBlank", 0, 0xFF41, STAT_OAM, false},
    {"StatEnablesLycOnMatch", 0, 0xFF41, STAT_LYC, false},  // LYC is 0 here
};

class PpuRegisterWriteIrq : public ::testing::TestWithParam<RegisterWriteCase> {};

TEST_P(PpuRegisterWriteIrq, EvaluatesAtOnce) {
    const RegisterWriteCase& c = GetParam();
    PpuMachine m(Model::Dmg);
    m.write(0xFF45, 0);
    m.write(0xFF41, c.enables_before);
    m.run_to(10, 300);
    // The run passes many HBlanks and may have left a request behind. Clearing the flag does not
    // lower the interrupt line: in LycWhileHBlankHoldsTheLine it has been high since dot 252, so
    // the match adds no edge.
    m.clear_if();
    m.write(c.address, c.value);
    EXPECT_EQ((m.if_register() & 2) != 0, c.requests);
}

INSTANTIATE_TEST_SUITE_P(Cases, PpuRegisterWriteIrq, ::testing::ValuesIn(kRegisterWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PpuPaletteAccess, DataWritesInMode3AreDroppedButAdvanceTheIndex) {
    PpuMachine m(Model::CgbNative);
    m.run_to(10, 81);  // mode 3 has begun, STAT still shows mode 2
    ASSERT_EQ(m.ppu->mode, PPU_MODE_DRAW);
    ASSERT_EQ(m.stat_mode(), 2);
    m.write(0xFF68, 0x80);
    m.write(0xFF69, 0x12);
    // The byte was dropped, yet the index moved from 0 to 1. Bit 6 of the index register reads as
    // 1, so 0x80 comes back as 0xC1.
    EXPECT_EQ(m.ppu->bg_palette_ram[0], 0x7FFF);
    EXPECT_EQ(m.read(0xFF68), 0xC1);
    EXPECT_EQ(m.ctx->io[0x68], 0xC1);
    EXPECT_EQ(m.read(0xFF69), 0x7F);  // byte 1, readable while STAT shows mode 2

    // Index 63 is the high byte of word 31, the last one.
    m.write(0xFF6A, 0xBF);  // auto-increment at the last byte wraps to 0
    m.write(0xFF6B, 0x00);
    EXPECT_EQ(m.ppu->obj_palette_ram[31], 0x7FFF);
    EXPECT_EQ(m.read(0xFF6A), 0xC0);

    // STAT now shows mode 3 and palette data reads as 0xFF.
    m.run_to(10, 90);
    EXPECT_EQ(m.read(0xFF69), 0xFF);
    EXPECT_EQ(m.read(0xFF6B), 0xFF);

    m.run_to(10, 300);
    // In HBlank the write goes through. The index is still 1, as reads do not advance it, so the
    // high byte of word 0 changes and 0x7FFF becomes 0x12FF.
    m.write(0xFF69, 0x12);
    EXPECT_EQ(m.ppu->bg_palette_ram[0], 0x12FF);
    EXPECT_EQ(m.read(0xFF68), 0xC2);
    m.write(0xFF68, 0x01);  // no auto-increment
    EXPECT_EQ(m.read(0xFF69), 0x12);
    m.write(0xFF69, 0x34);
    EXPECT_EQ(m.read(0xFF68), 0x41);
    EXPECT_EQ(m.ppu->bg_palette_ram[0], 0x34FF);
}

TEST(PpuLcdSwitch, OffResetsLyAndStopsTheClock) {
    PpuMachine m(Model::Dmg);
    m.run_to_line_start(145);  // the frame of line 144 has been delivered
    ASSERT_EQ(m.ppu->frame_ready, 1);
    m.run_to(50, 100);
    // This is the power-on value 0x91 with bit 7 cleared.
    m.write(0xFF40, 0x11);
    EXPECT_EQ(m.read(0xFF44), 0);
    EXPECT_EQ(m.ctx->io[0x44], 0);
    EXPECT_EQ(m.stat_mode(), 0);
    EXPECT_EQ(m.ppu->frame_ready, 0);
    m.clear_if();
    // Longer than a frame of 70224 dots, so a clock that still ran would show up in LY, in the
    // mode counter or as an interrupt.
    m.tick(100000);
    EXPECT_EQ(m.read(0xFF44), 0);
    EXPECT_EQ(m.ppu->mode_cycles, 0u);
    EXPECT_EQ(m.if_register(), 0);
}

TEST(PpuLcdSwitch, FirstLineAfterSwitchOnHasNoOamSearch) {
    for (Model model : kBothModels) {
        SCOPED_TRACE(model_name(model));
        PpuMachine m(model);
        m.run_to(50, 100);
        m.write(0xFF40, 0x11);
        m.write(0xFF41, STAT_OAM);
        // Opened after the LCD is off and the OAM source is enabled, so the first reason recorded
        // comes from switching on.
        TraceCapture trace(m);
        m.clear_if();
        m.write(0xFF40, 0x91);
        EXPECT_EQ(m.read(0xFF44), 0);

        struct Point {
            uint32_t dot;
            uint8_t mode;
            uint8_t ly;
        };
        // Start-up line: 79 dots of mode 0, 172 of drawing, a 201-dot HBlank.
        const Point points[] = {{1, 0, 0},   {78, 0, 0},  {79, 3, 0},  {250, 3, 0},
                                {251, 3, 0}, {252, 0, 0}, {451, 0, 0}, {452, 0, 1},
                                {455, 0, 1}, {456, 2, 1}, {531, 2, 1}, {534, 2, 1}, {535, 3, 1}};
        uint32_t elapsed = 0;
        for (const Point& p : points) {
            // Points count from the switch-on and must ascend, since only the difference is run.
            m.tick(p.dot - elapsed);
            elapsed = p.dot;
            SCOPED_TRACE(::testing::Message() << "dot " << p.dot);
            EXPECT_EQ(m.stat_mode(), p.mode);
            EXPECT_EQ(m.read(0xFF44), p.ly);
            if (p.dot < 455) {
                EXPECT_EQ(m.if_register() & 2, 0);
            }
        }
        // Line 1 raises the OAM source at its dot 3.
        EXPECT_EQ(m.if_register() & 2, 2);
        const std::vector<std::string> expected = {"lcd-enable-lyc", "lcd-startup-draw", "draw->hblank",
                                                   "lcd-startup-line1", "oam-irq-early", "oam->draw"};
        EXPECT_EQ(trace.stat_check_reasons(), expected);
    }
}

// Two flags are involved: frame_done in the context and frame_ready in the picture processor.
// Clearing the first is not enough for another delivery, but the VBlank interrupt comes
// regardless.
TEST(PpuFrame, VBlankDeliversOneFrameUntilItIsTaken) {
    PpuMachine m(Model::Dmg);
    m.run_to_line_start(144);
    EXPECT_EQ(m.ctx->frame_done, 1);
    m.ctx->frame_done = 0;
    m.clear_if();
    m.run_to_line_start(0);
    m.run_to_line_start(144);
    EXPECT_EQ(m.ctx->frame_done, 0);  // frame still not taken
    EXPECT_EQ(m.if_register() & 1, 1);
    ppu_clear_frame_ready(m.ppu);
    m.run_to_line_start(0);
    m.run_to_line_start(144);
    EXPECT_EQ(m.ctx->frame_done, 1);
}

// The steps add up without a reset, so each batch starts at a different place in the frame. They
// range from one dot to a whole frame, and the full state is compared after each.
TEST(PpuTick, LargeStepsReachTheSameStateAsSingleDots) {
    PpuMachine single(Model::CgbNative);
    PpuMachine batched(Model::CgbNative);
    for (PpuMachine* m : {&single, &batched}) {
        m->write(0xFF41, STAT_HBLANK | STAT_LYC);
        m->write(0xFF45, 77);
        m->write(0xFF43, 3);
    }
    const uint32_t steps[] = {1, 7, 80, 456, 1000, 3, 70224, 12345};
    for (uint32_t n : steps) {
        for (uint32_t i = 0; i < n; ++i) single.tick(1);
        batched.tick(n);
        ASSERT_EQ(std::memcmp(single.ppu, batched.ppu, sizeof(GBPpu)), 0) << "after " << n;
        ASSERT_EQ(single.if_register(), batched.if_register());
    }
}

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, so each overload has to be in the
// namespace of its type. Without one, a failure would print the raw bytes of the case.
TEST(PpuTestCases, PrintTheirNames) {
    EXPECT_EQ(testing::PrintToString(Model::CgbNative), "CgbNative");
    EXPECT_EQ(testing::PrintToString(kStatIrqCases[0]), kStatIrqCases[0].name);
}
