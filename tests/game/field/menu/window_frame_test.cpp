// The standard message window on both paths: far-called from another bank,
// it leaves the 20 x 5 frame on rows 13-17 of the first BG map and nothing
// else of the maps changed, the 36 tiles of the canvas at $9280 blank and
// the text canvas set to two lines of 18 tiles, and the caller's bank mapped
// again; the frame block alone drawn from bank $03 gives the same rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t WINDOW_FRAME = 0x40A1, FRAME_BLOCK = 0x417C, BLOCK_DRAW = 0x1A5D;
constexpr uint16_t CANVAS = 0x9280, CANVAS_END = CANVAS + 36 * 16;
constexpr uint16_t TEXT_CANVAS_ADDR = 0xC80A;
constexpr uint16_t CALLER = 0xD400;
constexpr uint8_t CALLER_BANK = 0x07;
constexpr uint8_t UNTOUCHED = 0xEE;
constexpr size_t MAPS = 0x800;  // $9800-$9FFF

// Both BG maps as the window leaves them: the frame on rows 13-17, columns
// 0-19, around the canvas tiles $28-$39 (row 14) and $3A-$4B (row 16).
std::vector<uint8_t> expected_maps() {
    std::vector<uint8_t> maps(MAPS, UNTOUCHED);
    auto row = [&](unsigned r, uint8_t left, uint8_t right, auto inner) {
        uint8_t* cells = &maps[0x1A0 + 32 * r];
        cells[0] = left, cells[19] = right;
        for (unsigned c = 1; c <= 18; ++c) cells[c] = inner(c - 1);
    };
    row(0, 0x64, 0x65, [](unsigned) { return uint8_t(0x6A); });
    row(1, 0x68, 0x69, [](unsigned i) { return uint8_t(0x28 + i); });
    row(2, 0x68, 0x69, [](unsigned) { return uint8_t(0x7E); });
    row(3, 0x68, 0x69, [](unsigned i) { return uint8_t(0x3A + i); });
    row(4, 0x66, 0x67, [](unsigned) { return uint8_t(0x6B); });
    return maps;
}

std::vector<uint8_t> maps_of(const GuestMachine& m) {
    return std::vector<uint8_t>(m.ctx().vram + 0x1800, m.ctx().vram + 0x1800 + MAPS);
}

void prepare_vram(GuestMachine& m, bool lcd_on) {
    if (!lcd_on) m.write8(0xFF40, 0x00);
    std::memset(m.ctx().vram + 0x1000, UNTOUCHED, 0x1000);  // tiles $9000-$97FF and both maps
}

// The maps compared with expected_maps(), and the cells the window is known by.
void expect_window_maps(const GuestMachine& m) {
    const std::vector<uint8_t> maps = maps_of(m);
    EXPECT_EQ(maps, expected_maps());
    auto at = [&](uint16_t address) { return maps[address - 0x9800]; };
    EXPECT_EQ(at(0x99C1), 0x28);
    EXPECT_EQ(at(0x9A01), 0x3A);
    for (uint16_t a = 0x99E1; a <= 0x99F2; ++a) EXPECT_EQ(at(a), 0x7E) << std::hex << a;
    EXPECT_EQ(at(0x99A0), 0x64);
    EXPECT_EQ(at(0x99B3), 0x65);
    EXPECT_EQ(at(0x9A20), 0x66);
    EXPECT_EQ(at(0x9A33), 0x67);
}

// The block at its place in bank $03, drawn as the window draws it.
TEST(WindowFrame, TheFrameBlockDrawnFromBank3GivesTheFrameRows) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, BLOCK_DRAW, [](GuestMachine& m) {
        prepare_vram(m, false);
        m.map_bank(CALLER_BANK);
        m.set_hl(FRAME_BLOCK), m.set_de(0x99A0), m.set_bc(0x0300);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    expect_window_maps(r.translated);
    EXPECT_EQ(r.translated_call.regs.hl(), 0x41E2) << "the block ends at $41E1";
}

struct WindowCase {
    const char* name;
    bool lcd_on;
};

class WindowFrameCall : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowFrameCall, DrawsTheFrameAndSetsABlankCanvas) {
    const WindowCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, CALLER, [&](GuestMachine& m) {
        prepare_vram(m, k.lcd_on);
        m.write(TEXT_CANVAS_ADDR, std::vector<uint8_t>{0x00, 0x88, 1, 4});
        GuestCode c(CALLER);
        c.ld_hl(WINDOW_FRAME).ld_b(0x03).rst(0x10).ret();
        c.put(m);
        m.map_bank(CALLER_BANK);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    expect_window_maps(m);
    const uint8_t* vram = m.ctx().vram;
    for (uint16_t a = CANVAS; a < CANVAS_END; ++a) {
        ASSERT_EQ(vram[a - 0x8000], (a & 1) ? 0x00 : 0xFF) << "canvas byte $" << std::hex << a;
    }
    EXPECT_EQ(vram[CANVAS - 1 - 0x8000], UNTOUCHED);
    EXPECT_EQ(vram[CANVAS_END - 0x8000], UNTOUCHED);
    EXPECT_EQ(m.read(TEXT_CANVAS_ADDR, 4), (std::vector<uint8_t>{0x80, 0x92, 2, 18}));
    EXPECT_EQ(m.read8(0x4000), CALLER_BANK) << "the caller's bank";
}

INSTANTIATE_TEST_SUITE_P(Lcd, WindowFrameCall, testing::Values(WindowCase{"LcdOff", false}, WindowCase{"LcdOn", true}),
                         [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

}  // namespace
