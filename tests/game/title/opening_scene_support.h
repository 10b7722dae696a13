// A machine that plays title state 7 from its step 0 under the main loop and
// the VBlank handler, and a record of every frame of the run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"
#include "home/main_loop_support.h"

namespace quillfire_test::opening {

constexpr uint8_t TITLE_BANK = 0x06;
constexpr uint16_t TITLE_HOOK = 0x40B9, BG_FILL = 0x5529, BG_FILL_FROM = 0x552E, SGB_SCENE_PALETTES = 0x54DC;
constexpr uint16_t TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9, TITLE_VARS = 0xC8A8;
constexpr uint16_t MODE_WORK = 0xC0D8, FIGURE_A = 0xC0D8, FIGURE_B = 0xC0DB;
constexpr uint16_t ANIM_ACTIVE = 0xCC43;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9;
constexpr uint16_t SCENE_2_PALETTES = 0x7988;  // BG 0-6; 1-4 are the flash colours
constexpr uint8_t TRAP_OPCODE = 0xD3;
constexpr uint8_t TITLE_LCDC = 0x83;
constexpr int SCENE_FRAME_LIMIT = 2400;  // the whole scene takes about 1700 frames (colour), 1800 (monochrome)
constexpr int FRAMES_AFTER_THE_END = 8;

// Stand-ins for routines of the title mode that this build may still hold as
// traps: the hook (title state 7 only), the BG-map fills and the Super Game
// Boy palettes (nothing on the models run here). Each goes in only while its
// entry is a trap, so a build with the real routines runs those. They go in
// after the machine's first dispatch, which has matched the image to its
// translated routines; a trap has none, so both paths run a stand-in alike.
constexpr uint16_t STAND_IN_FILL = 0xDD00;

inline uint8_t& rom_at(GuestMachine& m, uint8_t bank, uint16_t address) {
    return m.ctx().rom[size_t(bank) * 0x4000 + (address - 0x4000)];
}

inline void patch_if_trap(GuestMachine& m, uint16_t address, std::initializer_list<uint8_t> code) {
    if (rom_at(m, TITLE_BANK, address) != TRAP_OPCODE) return;
    uint16_t at = address;
    for (uint8_t byte : code) rom_at(m, TITLE_BANK, at++) = byte;
}

inline void put_stand_ins(GuestMachine& m) {
    // fill: math_scratch = A, HL = $9800; from: 576 bytes of math_scratch from
    // HL, then on colour hardware 576 attribute bytes 0 from $9800.
    GuestCode c(STAND_IN_FILL);
    c.op({0xE0, 0xCD}).ld_hl(0x9800);                                            // ldh [$CD], a
    c.op({0x01, 0x40, 0x02, 0xF0, 0xCD, 0xCD, 0xC1, 0x15, 0x0B, 0x78, 0xB1, 0x20, 0xF6});  // 576 x [hl+] := [$CD]
    c.op({0xFA, 0xFE, 0xC7, 0xA7, 0xC8});                                        // ld a, [cgb_flag]; and a; ret z
    c.op({0x3E, 0x01, 0xE0, 0x4F}).ld_hl(0x9800);                                // VBK = 1
    c.op({0x01, 0x40, 0x02, 0xAF, 0xCD, 0xC1, 0x15, 0x0B, 0x78, 0xB1, 0x20, 0xF7});  // 576 x [hl+] := 0
    c.op({0xAF, 0xE0, 0x4F}).ret();                                              // VBK = 0
    c.put(m);
    const uint16_t from = STAND_IN_FILL + 5;
    patch_if_trap(m, TITLE_HOOK, {0xFA, 0xA8, 0xC8, 0xFE, 0x07, 0xC0, 0xC3, 0xA8, 0x4F});
    patch_if_trap(m, BG_FILL, {0xC3, uint8_t(STAND_IN_FILL), uint8_t(STAND_IN_FILL >> 8)});
    patch_if_trap(m, BG_FILL_FROM, {0xC3, uint8_t(from), uint8_t(from >> 8)});
    patch_if_trap(m, SGB_SCENE_PALETTES, {0xC9});
}

// The main loop idling in the title mode with title state 7 at step 0, as
// the start menu leaves it: the title's video layout and a fade-out running.
inline void enter_opening(GuestMachine& m) {
    frame::enter_main_loop(m);
    put_stand_ins(m);
    if (m.path() == GuestPath::Translated) {
        // Still translated: one of the scene's routines runs without the interpreter.
        const uint16_t pc = m.ctx().pc;
        const GuestCall check = m.call(TITLE_BANK, 0x5401);
        ASSERT_TRUE(check.returned);
        ASSERT_EQ(check.interpreted_instructions, 0u) << "the translated routines are no longer in use";
        m.fill(TITLE_VARS, 8, 0);
        m.ctx().pc = pc;
    }
    m.write8(frame::GAME_STATE, 0);
    m.fill(TITLE_VARS, 8, 0);
    m.write8(TITLE_STATE, 7);
    m.fill(MODE_WORK, 40, 0);
    m.write8(PALETTE_SCENE, 1), m.write8(SGB_ATTR_FILE, 0);
    m.write8(frame::RASTER_ON, 0);
    m.fill(frame::SCROLL_X, 8, 0);
    m.write8(frame::FADE_MODE, 7);
    m.write8(frame::DMG_PALETTES, 0xD2), m.write8(frame::DMG_PALETTES + 1, 0xD2);
    m.write8(frame::DMG_PALETTES + 2, 0xD2);
    m.write8(frame::LCDC_SHADOW, TITLE_LCDC), m.write8(frame::LCDC, TITLE_LCDC);
    m.write8(frame::IF, 0x00), m.write8(frame::IE, 0x01);
    m.ctx().ime = 1;
    frame::start_fade(m, 0x04);
}

// What one frame of the run leaves behind.
struct SceneFrame {
    uint8_t state, step, fade_state, fade_mode, scroll_y, vars[8];
    std::array<uint8_t, 6> figures;  // prologue_figure_a, prologue_figure_b
    std::array<uint8_t, 8> bg_palette_4;
    uint8_t animation_active;
    uint8_t oam_used;
    uint32_t picture;  // hash of the frame's pixels
    bool operator==(const SceneFrame&) const = default;
};

inline uint32_t picture_hash(GBContext& ctx) {
    const uint32_t* pixels = gb_get_framebuffer(&ctx);
    uint32_t h = 0;
    for (int i = 0; i < 160 * 144; ++i) h = (h * 33) ^ pixels[i];
    return h;
}

inline SceneFrame observe(GuestMachine& m) {
    SceneFrame f{};
    f.state = m.read8(TITLE_STATE), f.step = m.read8(TITLE_STEP);
    f.fade_state = m.read8(frame::FADE_STATE), f.fade_mode = m.read8(frame::FADE_MODE);
    f.scroll_y = m.read8(frame::SCROLL_Y);
    for (int i = 0; i < 8; ++i) f.vars[i] = m.read8(uint16_t(TITLE_VARS + i));
    for (int i = 0; i < 6; ++i) f.figures[i] = m.read8(uint16_t(FIGURE_A + i));
    for (int i = 0; i < 8; ++i) f.bg_palette_4[i] = m.read8(uint16_t(frame::BG_PALETTES + 32 + i));
    f.animation_active = m.read8(ANIM_ACTIVE);
    f.oam_used = m.read8(frame::OAM_USED);
    f.picture = picture_hash(m.ctx());
    return f;
}

// Runs the scene frame by frame; `pad` (directions, buttons; active low) is
// set before each frame by `press`, when given.
template <typename Press>
std::vector<SceneFrame> run_scene(GuestMachine& m, Press press) {
    uint8_t pad[2] = {0x0F, 0x0F};
    m.ctx().joypad_state = pad;
    enter_opening(m);
    std::vector<SceneFrame> frames;
    int end = SCENE_FRAME_LIMIT;
    for (int i = 0; i < end; ++i) {
        press(i, pad);
        m.run_frames(1);
        frames.push_back(observe(m));
        if (frames.back().state != 7 && end == SCENE_FRAME_LIMIT) end = i + 1 + FRAMES_AFTER_THE_END;
    }
    m.ctx().joypad_state = nullptr;
    return frames;
}

inline std::vector<SceneFrame> run_scene(GuestMachine& m) {
    return run_scene(m, [](int, uint8_t*) {});
}

}  // namespace quillfire_test::opening
