// A machine that plays title state 7 from its step 0 under the main loop and
// the VBlank handler, and a record of every frame of the run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "guest_machine.h"
#include "translation_checks.h"
#include "home/kernel/main_loop_support.h"

namespace quillfire_test::opening {

constexpr uint8_t TITLE_BANK = 0x06;
constexpr uint16_t TITLE_STATE = 0xC8A8, TITLE_STEP = 0xC8A9, TITLE_VARS = 0xC8A8;
constexpr uint16_t MODE_WORK = 0xC0D8, FIGURE_A = 0xC0D8, FIGURE_B = 0xC0DB;
constexpr uint16_t ANIM_ACTIVE = 0xCC43;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9;
constexpr uint16_t CURRENT_MUSIC = 0xC8A3;
constexpr uint16_t SCENE_2_PALETTES = 0x7988;  // BG 0-6; 1-4 are the flash colours
constexpr uint8_t TITLE_LCDC = 0x83;
constexpr int SCENE_FRAME_LIMIT = 2400;  // the whole scene takes about 1700 frames (colour), 1800 (monochrome)
constexpr int FRAMES_AFTER_THE_END = 8;

// The main loop idling in the title mode with title state 7 at step 0, as
// the start menu leaves it: the title's video layout and a fade-out running.
inline void enter_opening(GuestMachine& m) {
    frame::enter_main_loop(m);
    if (m.path() == GuestPath::Translated) {
        // Still translated: one of the scene's routines runs without the interpreter.
        const uint16_t pc = m.ctx().pc;
        const GuestCall check = m.call(TITLE_BANK, 0x5401);
        ASSERT_TRUE(check.returned);
        ASSERT_TRUE(ran_translated(check)) << "the translated routines are no longer in use";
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
    uint8_t frame_counter, music;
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
    f.frame_counter = m.read8(frame::FRAME_COUNTER), f.music = m.read8(CURRENT_MUSIC);
    for (int i = 0; i < 8; ++i) f.vars[i] = m.read8(uint16_t(TITLE_VARS + i));
    for (int i = 0; i < 6; ++i) f.figures[i] = m.read8(uint16_t(FIGURE_A + i));
    for (int i = 0; i < 8; ++i) f.bg_palette_4[i] = m.read8(uint16_t(frame::BG_PALETTES + 32 + i));
    f.animation_active = m.read8(ANIM_ACTIVE);
    f.oam_used = m.read8(frame::OAM_USED);
    f.picture = picture_hash(m.ctx());
    return f;
}

// Video memory (both banks) and the palette shadows (BG, then OBJ).
struct VideoState {
    std::vector<uint8_t> vram, palettes;
    bool operator==(const VideoState&) const = default;
};

inline VideoState video_state(GuestMachine& m) {
    VideoState v;
    v.vram.assign(m.ctx().vram, m.ctx().vram + 0x4000);
    v.palettes = m.read(frame::BG_PALETTES, 128);
    return v;
}

// The video state at the start of the run (step 0) and at the end of each
// frame in which title_step changed.
struct StepVideo {
    uint8_t step;
    VideoState video;
    bool operator==(const StepVideo&) const = default;
};

// Runs the scene frame by frame; `pad` (directions, buttons; active low) is
// set before each frame by `press`, when given.
template <typename Press>
std::vector<SceneFrame> run_scene(GuestMachine& m, Press press, std::vector<StepVideo>* videos = nullptr) {
    uint8_t pad[2] = {0x0F, 0x0F};
    m.ctx().joypad_state = pad;
    enter_opening(m);
    if (videos) videos->push_back({m.read8(TITLE_STEP), video_state(m)});
    std::vector<SceneFrame> frames;
    int end = SCENE_FRAME_LIMIT;
    for (int i = 0; i < end; ++i) {
        press(i, pad);
        m.run_frames(1);
        frames.push_back(observe(m));
        if (videos && frames.back().step != videos->back().step) videos->push_back({frames.back().step, video_state(m)});
        if (frames.back().state != 7 && end == SCENE_FRAME_LIMIT) end = i + 1 + FRAMES_AFTER_THE_END;
    }
    m.ctx().joypad_state = nullptr;
    return frames;
}

inline std::vector<SceneFrame> run_scene(GuestMachine& m, std::vector<StepVideo>* videos = nullptr) {
    return run_scene(m, [](int, uint8_t*) {}, videos);
}

}  // namespace quillfire_test::opening
