// Compatibility palettes from the cartridge header, power-on colours and the
// 32-bit frame conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ppu_test_machine.h"
#include "runtime/switches.h"
#include "tests/support/scoped_switch.h"

namespace {

// A 32 KiB image whose title sums to `checksum`, with the given fourth letter.
std::vector<uint8_t> make_image(uint8_t checksum, char fourth_letter, uint8_t old_licensee, const char* new_licensee,
                                size_t size = 0x8000) {
    // Bytes not set below stay zero, so a short image simply lacks the header fields that lie past
    // its end.
    std::vector<uint8_t> rom(size, 0);
    uint8_t title[16] = {'T', 'E', 'S', static_cast<uint8_t>(fourth_letter)};
    uint8_t sum = 0;
    for (int i = 0; i < 15; ++i) sum = static_cast<uint8_t>(sum + title[i]);
    // The last title byte makes up the difference modulo 256. With TESA the first fifteen bytes
    // sum to 0x2D, so a checksum of 0x88 needs 0x5B here.
    title[15] = static_cast<uint8_t>(checksum - sum);
    // The title occupies 0x134-0x143 and is written whole or not at all: an image of 0x140 bytes
    // keeps zeros there.
    if (size >= 0x144) std::memcpy(rom.data() + 0x134, title, std::min<size_t>(16, size - 0x134));
    if (size >= 0x146) {
        rom[0x144] = static_cast<uint8_t>(new_licensee[0]);
        rom[0x145] = static_cast<uint8_t>(new_licensee[1]);
    }
    if (size > 0x14B) rom[0x14B] = old_licensee;
    return rom;
}

struct CompatCase {
    const char* name;
    uint8_t checksum;
    char fourth_letter;
    uint8_t old_licensee;
    const char* new_licensee;
    size_t size;
    uint8_t expected;
};
void PrintTo(const CompatCase& c, std::ostream* os) { *os << c.name; }

// The rows come in groups: checksum alone, checksum 0x46 split by the fourth letter, publisher,
// and image size. The publisher counts when the old code is 0x01, or when it is 0x33 and the new
// code is "01"; otherwise the result is 0. The old code at 0x14B is the last byte needed, so 0x14C
// bytes are enough and 0x14B bytes give 0.
const CompatCase kCompatCases[] = {
    {"Checksum88", 0x88, 'A', 0x01, "00", 0x8000, 0x04},
    {"Checksum88AnyLetter", 0x88, 'Q', 0x01, "00", 0x8000, 0x04},
    {"Checksum46LetterE", 0x46, 'E', 0x01, "00", 0x8000, 0x16},
    {"Checksum46LetterR", 0x46, 'R', 0x01, "00", 0x8000, 0x2E},
    {"Checksum46OtherLetter", 0x46, 'X', 0x01, "00", 0x8000, 0x00},
    {"HighBitOfTheEntryCleared", 0x58, 'A', 0x01, "00", 0x8000, 0x07},
    {"UnknownChecksum", 0x02, 'A', 0x01, "00", 0x8000, 0x00},
    {"NewLicensee01", 0x88, 'A', 0x33, "01", 0x8000, 0x04},
    {"NewLicenseeOther", 0x88, 'A', 0x33, "08", 0x8000, 0x00},
    {"OtherPublisher", 0x88, 'A', 0x02, "01", 0x8000, 0x00},
    {"HeaderComplete", 0x88, 'A', 0x01, "00", 0x14C, 0x04},
    {"ImageEndsBeforeLicensee", 0x88, 'A', 0x01, "00", 0x14B, 0x00},
    {"ImageEndsInTitle", 0x88, 'A', 0x01, "00", 0x140, 0x00},
};

class PpuCompatPalette : public ::testing::TestWithParam<CompatCase> {};

TEST_P(PpuCompatPalette, ChoosesTheCombination) {
    const CompatCase& c = GetParam();
    const std::vector<uint8_t> rom = make_image(c.checksum, c.fourth_letter, c.old_licensee, c.new_licensee, c.size);
    EXPECT_EQ(ppu_compat_palette_combination(rom.data(), rom.size()), c.expected);
}

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PpuCompatPalette, ::testing::ValuesIn(kCompatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PpuCompatPalette, NoImageGivesCombination0) { EXPECT_EQ(ppu_compat_palette_combination(nullptr, 0), 0); }

// Combination 4 uses one palette three times: object words 0-3 and 4-7 and background words 0-3
// must all hold it, and the remaining words must be 0.
TEST(PpuCompatPalette, ResetLoadsTheThreePalettes) {
    PpuMachine m(Model::CgbCompat);
    const std::vector<uint8_t> rom = make_image(0x88, 'A', 0x01, "00");  // combination 4: words 0x24-0x27 thrice
    ASSERT_TRUE(gb_context_load_rom(m.ctx, rom.data(), rom.size()));
    // The constructor built the machine before it had an image, so the reset is run after the
    // load, when there is a header to choose from.
    ppu_reset(m.ppu, m.ctx);
    const uint16_t expected[4] = {0x7E74, 0x03FF, 0x0180, 0x0000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.ppu->obj_palette_ram[i], expected[i]);
        EXPECT_EQ(m.ppu->obj_palette_ram[4 + i], expected[i]);
        EXPECT_EQ(m.ppu->bg_palette_ram[i], expected[i]);
    }
    for (int i = 8; i < 32; ++i) EXPECT_EQ(m.ppu->obj_palette_ram[i], 0);
    for (int i = 4; i < 32; ++i) EXPECT_EQ(m.ppu->bg_palette_ram[i], 0);
}

// Here the background differs from the two object palettes: word 1 is 0x421F for both objects but
// 0x1BEF for the background. A loader that copied one palette to all three places would pass with
// combination 4 and fail with this one.
TEST(PpuCompatPalette, CombinationsMixSpriteAndBackgroundPalettes) {
    PpuMachine m(Model::CgbCompat);
    ppu_load_compat_palettes(m.ppu, 0);  // offsets 0x10 0x10 0x74
    EXPECT_EQ(m.ppu->obj_palette_ram[0], 0x7FFF);
    EXPECT_EQ(m.ppu->obj_palette_ram[1], 0x421F);
    EXPECT_EQ(m.ppu->obj_palette_ram[5], 0x421F);
    const uint16_t background[4] = {0x7FFF, 0x1BEF, 0x6180, 0x0000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.ppu->bg_palette_ram[i], background[i]);
}

// What a model shows before it has drawn anything: the fill of both frame buffers, the last word
// of both palette RAMs, the DMA register and the object priority bit.
struct PowerOnColorCase {
    Model model;
    uint16_t rgb555;
    uint32_t argb;
    uint16_t palette_word;
    uint8_t dma;
    uint8_t opri;
};

// The 32-bit fill is checked on its own, because it need not be what convert_to_rgb makes of the
// 15-bit fill: 0x67DC stands beside 0xFFE0F8D0 here, while PpuConvert expects 0xFFE6F6CD for the
// same word on a CgbNative machine.
TEST(PpuReset, PowerOnColoursAndRegistersPerModel) {
    const PowerOnColorCase cases[] = {
        {Model::Dmg, 0x67DC, 0xFFE0F8D0, 0x0000, 0xFF, 1},
        {Model::CgbNative, 0x7FFF, 0xFFFFFFFF, 0x7FFF, 0x00, 0},
        {Model::CgbCompat, 0x67DC, 0xFFE0F8D0, 0x0000, 0x00, 1},
    };
    for (const PowerOnColorCase& c : cases) {
        SCOPED_TRACE(model_name(c.model));
        PpuMachine m(c.model);
        EXPECT_EQ(m.ppu->color_framebuffer[0], c.rgb555);
        EXPECT_EQ(m.ppu->color_framebuffer[GB_SCREEN_PIXELS - 1], c.rgb555);
        EXPECT_EQ(ppu_get_framebuffer(m.ppu)[1234], c.argb);
        EXPECT_EQ(m.ppu->bg_palette_ram[31], c.palette_word);
        EXPECT_EQ(m.ppu->obj_palette_ram[31], c.palette_word);
        EXPECT_EQ(m.read(0xFF46), c.dma);
        EXPECT_EQ(m.ppu->opri, c.opri);
        // Only bit 0 carries the priority, the other bits read as 1: 0xFF for opri 1 and 0xFE for
        // opri 0.
        EXPECT_EQ(m.ctx->io[0x6C], 0xFE | c.opri);
        EXPECT_EQ(m.ctx->io[0x40], 0x91);
        EXPECT_EQ(m.ctx->io[0x41], 0x81);
        EXPECT_EQ(m.ctx->io[0x44], 0x91);
        EXPECT_EQ(m.ctx->io[0x47], 0xFC);
        EXPECT_EQ(m.ctx->io[0x68], 0xC0);
        EXPECT_EQ(m.ctx->io[0x6A], 0xC0);
    }
}

// Red is in the low five bits, blue in the high ones, and each channel becomes value * 255 / 31
// rounded down. For 0x67DC the channels are 28, 30 and 25, which give 0xE6, 0xF6 and 0xCD.
TEST(PpuConvert, ChannelsScaleTo8BitsWithIntegerDivision) {
    PpuMachine m(Model::CgbNative);
    const uint16_t in[] = {0x0000, 0x7FFF, 0x001F, 0x03E0, 0x7C00, 0x67DC, 0x0421};
    const uint32_t out[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFE6F6CD, 0xFF080808};
    // With a spacing of 1000 pixels each sample falls in a different screen row, so the conversion
    // has to work beyond the first one.
    for (size_t i = 0; i < std::size(in); ++i) m.ppu->color_framebuffer[i * 1000] = in[i];
    convert_to_rgb(m.ppu);
    for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(m.ppu->rgb_framebuffer[i * 1000], out[i]) << i;
}

// The 15-bit frame is drawn in both cases. With the switch off, the 32-bit buffer must still hold
// the power-on colour.
TEST(PpuConvert, HappensAtVBlankOnlyWhileEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        ScopedSwitch conversion(gbrt_rgb_framebuffer_enabled, enabled);
        PpuMachine m(Model::Dmg);
        m.write(0xFF47, 0xFF);  // everything shade 3
        m.run_to_line_start(144);
        EXPECT_EQ(m.ppu->color_framebuffer[5000], dmg_palette_rgb555[3]);
        EXPECT_EQ(m.ppu->rgb_framebuffer[5000], enabled ? 0xFF081010u : 0xFFE0F8D0u);
    }
}

}  // namespace

namespace {

// Rows unchanged since the last VBlank are not converted again; the 32-bit
// frame must still equal a full conversion, frame after frame, also after
// the conversion was off for a frame and after a reset.
TEST(PpuConvert, ConvertingOnlyChangedRowsGivesTheFullConversion) {
    PpuMachine m(Model::CgbNative);
    std::vector<uint32_t> expected(GB_SCREEN_PIXELS);
    // The conversion writes into the buffer under test, so the lambda saves that buffer and puts
    // it back afterwards. Without this the full conversion would repair a row that was wrongly
    // skipped, and no later frame could show the mistake.
    const auto full_conversion = [&] {
        std::vector<uint32_t> saved(m.ppu->rgb_framebuffer, m.ppu->rgb_framebuffer + GB_SCREEN_PIXELS);
        convert_to_rgb(m.ppu);
        expected.assign(m.ppu->rgb_framebuffer, m.ppu->rgb_framebuffer + GB_SCREEN_PIXELS);
        std::memcpy(m.ppu->rgb_framebuffer, saved.data(), saved.size() * sizeof(uint32_t));
    };
    // Tile 1 on the upper half of the screen, tile 2 on the lower half.
    for (int row = 0; row < 32; ++row) {
        // Nine map rows of 8 lines make 72 lines, half of the 144 visible ones.
        for (int column = 0; column < 32; ++column) m.ctx->vram[0x1800 + 32 * row + column] = row < 9 ? 1 : 2;
    }
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        // Frame 3 changes the lower half while conversion is off. Frame 4 changes only the upper
        // half, yet must also bring the lower one up to date.
        ScopedSwitch conversion(gbrt_rgb_framebuffer_enabled, frame != 3);
        m.set_tile_solid(0, frame % 2 ? 2 : 1, uint8_t(frame % 4));  // one half changes each frame
        // The colour number just given to the tile gets a new grey: frame 5 sets colour 1 to
        // 0x14A5. The other half uses a different number, so its rows stay as they were.
        m.set_bg_palette_color(0, frame % 4, uint16_t(0x0421 * frame));
        m.run_to_line_start(144);
        // Marks the frame as taken, since VBlank does not deliver another while one is pending.
        m.ppu->frame_ready = 0;
        if (frame == 3) continue;
        full_conversion();
        ASSERT_EQ(0, std::memcmp(m.ppu->rgb_framebuffer, expected.data(), expected.size() * sizeof(uint32_t)));
        // The reset comes between two compared frames, so frames 6 and 7 show whether stale row
        // records survive it.
        if (frame == 5) gb_context_reset(m.ctx, true);
    }
}

}  // namespace
