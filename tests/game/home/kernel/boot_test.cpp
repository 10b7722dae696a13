// The start-up from power-on on both models up to the title's set-up at
// 06:4001: what it clears and keeps, the flags and the first values; the
// Super Game Boy path entered after the detection with carry set; the soft
// reset from the VBlank handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame_cells.h"
#include "guest_machine.h"
#include "main_loop_support.h"
#include "runtime/host_interface.h"
#include "support/scoped_switch.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

constexpr uint8_t FILLER = 0xA5;
constexpr uint8_t TITLE_BANK = 0x06;
constexpr uint16_t PALETTE_SCENE = 0xC7F8;
constexpr uint64_t BOOT_CYCLES = 60 * 70224;

uint8_t cart_byte(int i) { return uint8_t(i * 13 + 7); }

// Every memory the start-up clears or keeps, filled with FILLER (the
// harness's sentinel excepted), and the cartridge RAM with a pattern.
void fill_memories(GuestMachine& m) {
    const bool colour = m.ctx().config.model == GB_MODEL_CGB;
    m.fill(0xC000, 0xDEF0 - 0xC000, FILLER);
    m.fill(0xDF00, 0x100, FILLER);
    m.fill(0xFF85, 0xFFFF - 0xFF85, FILLER);
    for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
        if (colour) m.write8(VBK, uint8_t(bank));
        m.fill(0x8000, 0x2000, FILLER);
    }
    if (colour) m.write8(VBK, 0);
    m.write8(0x0000, 0x0A);
    for (int i = 0; i < 0x2000; ++i) m.write8(uint16_t(0xA000 + i), cart_byte(i));
    m.write8(0x0000, 0x00);
}

// Whether the title's set-up has begun: it writes its palette scene first
// (the boot leaves that cell 0).
bool title_reached(GuestMachine& m) { return m.read8(PALETTE_SCENE) == 1; }

// Whether the far call to the title's set-up has mapped its bank, or the
// set-up has begun.
bool title_bank_reached(GuestMachine& m) { return m.ctx().rom_bank == TITLE_BANK || title_reached(m); }

// The fewest cycles from power-on after which the far call to the title's
// set-up has mapped its bank, found on the interpreted path.
uint64_t cycles_to_title_set_up(const GuestOptions& options) {
    uint64_t low = 0, high = BOOT_CYCLES;
    while (low + 1 < high) {
        const uint64_t mid = (low + high) / 2;
        GuestMachine m(GuestPath::Interpreted, options);
        fill_memories(m);
        m.call(0x00, GB_MAIN, mid);
        (title_bank_reached(m) ? high : low) = mid;
    }
    return high;
}

// The cells of $C000-$DAFF that the start-up and the main loop's first pass
// write before the title's set-up: each of them is checked on its own.
std::set<uint16_t> set_cells(bool colour) {
    std::set<uint16_t> cells = {CGB_FLAG, TEXT_SPEED, MUSIC_REQUEST, SFX_REQUEST, SGB_PACKET_NUMBER};
    for (uint16_t a = DMG_PALETTES; a < DMG_PALETTES + 6; ++a) cells.insert(a);
    for (uint16_t a = FADE_STATE; a <= 0xC83E; ++a) cells.insert(a);  // the fade engine's reset
    if (colour) {                                                     // the start-up colour palettes
        for (uint16_t a = BG_PALETTES; a < OBJ_PALETTES + 64; ++a) cells.insert(a);
        cells.insert(BG_DIRTY), cells.insert(OBJ_DIRTY);
    }
    return cells;
}

void expect_booted(GuestMachine& m) {
    const bool colour = m.ctx().config.model == GB_MODEL_CGB;
    EXPECT_EQ(m.read8(CGB_FLAG), colour ? 1 : 0);
    EXPECT_EQ(m.read8(SGB_FLAG), 0);
    EXPECT_EQ(m.read8(SGB_BORDER_ID), 0);
    EXPECT_EQ(m.read8(TEXT_SPEED), 4);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), 0xFF);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF);
    EXPECT_TRUE(all_bytes(m, GAME_STATE, 4, 0));
    const std::set<uint16_t> set = set_cells(colour);
    for (uint32_t a = 0xC000; a < 0xDB00; ++a) {
        if (!set.count(uint16_t(a))) {
            ASSERT_EQ(m.read8(uint16_t(a)), 0) << std::hex << "$" << a;
        }
    }
    EXPECT_TRUE(all_bytes(m, 0xFF8A, 0xFFFE - 0xFF8A, 0));
    EXPECT_EQ(m.read(0xFF80, 5), (std::vector<uint8_t>{0xE2, 0x05, 0x20, 0xFD, 0xC9}));
    EXPECT_TRUE(all_bytes(m, 0xFF85, 5, FILLER));
    EXPECT_EQ(m.read8(0xFFFE), FILLER);
    EXPECT_TRUE(all_bytes(m, 0xDB00, 0xC0, FILLER)) << "the stack page below the stack";
    EXPECT_TRUE(all_bytes(m, 0xDD02, 0xDEF0 - 0xDD02, FILLER));
    EXPECT_TRUE(all_bytes(m, 0xDF00, 0x100, FILLER)) << "the text-screen variables";
    EXPECT_TRUE(vram_zero(m, 0, 0x8000, 0xA000));
    if (colour) {
        EXPECT_TRUE(vram_bytes(m, 1, 0x8000, 0x9800, FILLER)) << "tiles of VRAM bank 1";
        EXPECT_TRUE(vram_zero(m, 1, 0x9800, 0xA000)) << "attribute maps";
        EXPECT_EQ(m.read8(VBK) & 1, 0);
    }
    EXPECT_EQ(m.read8(LCDC) & 0x80, 0);
    EXPECT_EQ(m.ctx().ime, 0);
    for (int i = 0; i < 0x2000; ++i) ASSERT_EQ(m.read8(uint16_t(0xA000 + i)), cart_byte(i)) << "cartridge RAM " << i;
}

class Boot : public testing::TestWithParam<uint32_t> {};

TEST_P(Boot, FromPowerOnReachesTheTitleSetUp) {
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, GB_MAIN, fill_memories, options, cycles_to_title_set_up(options));
    ASSERT_EQ(r.difference, "");
    ASSERT_FALSE(r.translated_call.returned);
    ASSERT_EQ(r.translated.ctx().rom_bank, TITLE_BANK) << std::hex << r.translated.ctx().pc;
    ASSERT_FALSE(title_reached(r.translated)) << "stopped before the set-up's first write";
    expect_booted(r.translated);
}

INSTANTIATE_TEST_SUITE_P(Models, Boot, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

// The address after the detection's call in the start-up code.
uint16_t after_detection() {
    GuestMachine m(GuestPath::Interpreted);
    for (uint16_t a = SOFT_RESET; a < MAIN_LOOP; ++a) {
        if (m.read8(a) == 0xCD && m.read8(uint16_t(a + 1)) == 0x4F && m.read8(uint16_t(a + 2)) == 0x0A) {
            return uint16_t(a + 3);
        }
    }
    return 0;
}

TEST(Boot, SuperGameBoyPathEndsWithTheFlagAndNoBorder) {
    const uint16_t entry = after_detection();
    ASSERT_NE(entry, 0);
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, entry,
        [](GuestMachine& m) {
            m.write8(SGB_FLAG, 1);
            m.write8(TEXT_SPEED, 4);
            m.write8(LCDC, 0x00);
            m.set_flags(false, false, false, true);  // carry: an adapter answered
        },
        options, 3 * BOOT_CYCLES);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(title_reached(r.translated)) << std::hex << r.translated.ctx().pc;
    EXPECT_EQ(r.translated.read8(SGB_FLAG), 1);
    EXPECT_EQ(r.translated.read8(SGB_BORDER_ID), 0xFF);
}

// The first place in [from, to) of the bytes `code`.
uint16_t find_code(uint16_t from, uint16_t to, const std::vector<uint8_t>& code) {
    GuestMachine m(GuestPath::Interpreted);
    for (uint16_t a = from; a + code.size() <= to; ++a) {
        if (m.read(a, code.size()) == code) return a;
    }
    return 0;
}

// The two blocks the Super Game Boy path transfers, as VRAM holds them when
// each transfer screen is shown: bank $0F's palette table, copied, and the
// attribute files unpacked (file 0 palette 0 for every tile, file 1 palette
// 2, then zeros up to 4 KB).
TEST(Boot, SuperGameBoyPathTransfersThePaletteTableAndTheAttributeFiles) {
    const uint16_t entry = after_detection();
    const uint16_t palettes_shown = find_code(0x0B73, 0x0BA6, {0xCD, 0xA6, 0x0B});    // call sgb_transfer_screen
    const uint16_t attributes_shown = find_code(0x0B16, 0x0B73, {0xC3, 0xA6, 0x0B});  // jp sgb_transfer_screen
    ASSERT_NE(entry, 0);
    ASSERT_NE(palettes_shown, 0);
    ASSERT_NE(attributes_shown, 0);
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    std::vector<uint8_t> palettes[2], attributes[2];
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, entry,
        [&](GuestMachine& m) {
            const int i = m.path() == GuestPath::Interpreted ? 0 : 1;
            m.write8(SGB_FLAG, 1);
            m.write8(LCDC, 0x00);
            m.set_flags(false, false, false, true);  // carry: an adapter answered
            auto vram_block = [](GuestMachine& at) {
                return std::vector<uint8_t>(at.ctx().vram + 0x0800, at.ctx().vram + 0x1800);
            };
            m.on_reaching(0x00, palettes_shown, [&, i, vram_block](GuestMachine& at) { palettes[i] = vram_block(at); });
            m.on_reaching(0x00, attributes_shown,
                          [&, i, vram_block](GuestMachine& at) { attributes[i] = vram_block(at); });
        },
        options, 3 * BOOT_CYCLES);
    ASSERT_EQ(r.difference, "");
    const std::vector<uint8_t> table(rom_data + 0x0F * 0x4000 + (0x6172 - 0x4000),
                                     rom_data + 0x0F * 0x4000 + (0x6172 - 0x4000) + 0x800);
    std::vector<uint8_t> files(0x1000, 0x00);
    std::fill(files.begin() + 90, files.begin() + 180, 0xAA);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(palettes[i].size(), 0x1000u) << i;
        EXPECT_TRUE(std::equal(table.begin(), table.end(), palettes[i].begin())) << "palette table, path " << i;
        EXPECT_EQ(attributes[i], files) << "attribute files, path " << i;
    }
}

// A, B, Select and Start pressed: the handler finishes the frame's logic,
// then the start-up runs again and sets the title up.
struct ResetCase {
    const char* name;
    uint8_t reset_lock;
    uint8_t dpad = 0xFF;  // the directions held with the four buttons (the host's byte, 0 = held)
};

class SoftReset : public testing::TestWithParam<ResetCase> {};

TEST_P(SoftReset, HoldingTheFourButtonsStartsAgain) {
    const ResetCase& c = GetParam();
    ScopedSwitch<uint8_t> dpad(g_joypad_dpad, 0xFF);
    ScopedSwitch<uint8_t> buttons(g_joypad_buttons, 0xFF);
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        m.write8(0x0000, 0x0A);
        for (int i = 0; i < 0x2000; ++i) m.write8(uint16_t(0xA000 + i), cart_byte(i));
        enter_main_loop(m);
        m.write8(RESET_LOCK, c.reset_lock);
        m.write8(TEXT_SPEED, 1), m.write8(MUSIC_REQUEST, 3);
        switch_frames_on(m);
        m.run_frames(2);
    });
    g_joypad_buttons = 0xF0;  // A, B, Select and Start held
    g_joypad_dpad = c.dpad;
    pair.both([](GuestMachine& m) { m.run_frames(2); });
    g_joypad_buttons = 0xFF;  // and let go, so the title is not reset again
    g_joypad_dpad = 0xFF;
    pair.both([](GuestMachine& m) { m.run_frames(40); });
    ASSERT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
    GuestMachine& m = pair.translated;
    if (c.reset_lock) {
        EXPECT_FALSE(title_reached(m));
        EXPECT_EQ(m.read8(GAME_STATE), UNUSED_STATE);
        EXPECT_EQ(m.read8(TEXT_SPEED), 1);
        EXPECT_GE(m.read8(FRAME_COUNTER), 40);
        return;
    }
    ASSERT_TRUE(title_reached(m)) << std::hex << m.ctx().pc;
    EXPECT_EQ(m.read8(CGB_FLAG), 1) << "kept across the reset";
    EXPECT_EQ(m.read8(GAME_STATE), 0);
    EXPECT_EQ(m.read8(TEXT_SPEED), 4);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), 0xFF);
    EXPECT_EQ(m.read8(RESET_LOCK), 0);
    EXPECT_EQ(m.read8(LCDC) & 0x80, 0x80) << "the title's set-up has turned the LCD on";
    for (int i = 0; i < 0x2000; ++i) ASSERT_EQ(m.read8(uint16_t(0xA000 + i)), cart_byte(i)) << "cartridge RAM " << i;
}

INSTANTIATE_TEST_SUITE_P(Locks, SoftReset, testing::Values(ResetCase{"Unlocked", 0}, ResetCase{"Locked", 1},
                                                                  ResetCase{"UnlockedWithUpAndRightHeld", 0, 0xFA},
                                                                  ResetCase{"UnlockedWithDownAndLeftHeld", 0, 0xF5}),
                         [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
