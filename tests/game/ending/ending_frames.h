// The ending run frame by frame on both paths with the game's interrupt
// handlers, entered as an event script leaves it: game_state 5, mode_state
// and mode_substate 0, no state exit, on the field's screen (LCD on with the
// field's LCD control, its palettes, scroll, song and sprites). The
// machines must agree after every frame. The log holds a line for each frame
// step: a step that runs longer than a frame (the screen clear, the loads)
// spans VBlanks that take the handler's nested path, and those are no frame
// steps, so a line is taken after each frame in which the handler's outer
// path has finished and frame_counter has moved on.
//
//     EndingFrames e(Hardware::Colour, 0);
//     e.frames_until_closed();
//     EXPECT_EQ(e.screens().size(), 18u);
//
// Reads go through m(), the translated machine.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ending_support.h"
#include "key_frames.h"

namespace quillfire_test::ending {

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, MODE_SUBSTATE = 0xC874, STATE_EXIT = 0xC876;
constexpr uint16_t FRAME_TIMER = 0xC0DA, HOLD_COUNT = 0xC0DB, FADE_STATE = 0xC834;
constexpr uint16_t MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6, CURRENT_MUSIC = 0xC8A3, SOUND_CHANNELS = 0xDC00;
constexpr uint16_t LCDC_SHADOW = 0xC88E, TEXT_STATE = 0xC808, RESET_LOCK = 0xC850, JOY_HELD = 0xC826;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, SGB_PALETTE_IDS = 0xC83F;
constexpr uint16_t SGB_PACKET_NUMBER = 0xC755, SGB_PACKET_BUFFER = 0xC758, MATH_SCRATCH = 0xFFCD;
constexpr uint16_t VBLANK_BUSY = 0xC88F, FRAME_COUNTER = 0xC891;
constexpr uint16_t SCX = 0xFF43, IE = 0xFFFF, IF = 0xFF0F;
constexpr uint16_t DMA_COPIER = 0x0080, DEFAULT_SHADES = 0x0ED1, FADE_RESET = 0x114F;

constexpr uint8_t ENDING = 5, NO_SOUND = 0xFF, FIELD_SONG = 0x10, ENDING_SONG = 0x9E;
constexpr uint8_t FIELD_LCDC = 0x83, FIELD_TILE = 0x3C, SCENE = 3, ATTR_FILE = 0x05;
constexpr uint8_t STEP_PICTURE_HOLD = 3, STEP_PICTURE_PAUSE = 4, STEP_PAGE = 5, STEP_PAGE_HOLD = 6, STEP_DONE = 9;
constexpr uint8_t BUTTONS_RESET = 0x0F;  // A, B, Select and Start

// The field's leftovers the ending starts on.
constexpr uint8_t FIELD_SCROLL[4] = {0x35, 0x01, 0x47, 0x02};  // scroll_x, scroll_y (two bytes each)
constexpr uint8_t FIELD_OBJ_PALETTE_BYTE = 0x52;

struct EndingFrame {
    uint8_t substate = 0, fade = 0, page = 0, picture = 0, timer = 0, hold = 0, music = NO_SOUND, scx = 0,
            oam_used = 0;
    int sprites_shown = 0;  // entries of the sprite buffer not hidden
    uint64_t picture_hash = 0;
};

// A screen of the ending once its fade-in is over: a picture slot, a credit
// page (18 the final picture page) or the closing screen.
enum class ScreenKind { Picture, Page, Closing };
struct Screen {
    ScreenKind kind;
    int index;            // slot or page; 0 for the closing screen
    size_t fade_in_start; // frame (0-based) whose step started its fade-in
    size_t shown;         // frame after which its fade-in was over
    bool operator==(const Screen& o) const { return kind == o.kind && index == o.index; }
};

inline std::string screen_name(const Screen& s) {
    return s.kind == ScreenKind::Picture ? "picture " + std::to_string(s.index)
           : s.kind == ScreenKind::Page  ? "page " + std::to_string(s.index)
                                         : std::string("closing screen");
}

inline bool fading_out(uint8_t fade) { return fade != 0 && !(fade & 0x80); }
inline bool fading_in(uint8_t fade) { return fade & 0x80; }

class EndingFrames {
  public:
    EndingFrames(Hardware hardware, uint8_t game) : pair(options_for(hardware)), hardware_(hardware), game_(game) {
        pair.both([&](GuestMachine& g) { prepare(g); });
    }
    EndingFrames(const EndingFrames&) = delete;
    EndingFrames& operator=(const EndingFrames&) = delete;
    ~EndingFrames() {
        for (GuestMachine* g : {&pair.interpreted, &pair.translated}) g->ctx().joypad_state = nullptr;
    }

    GuestMachinePair pair;
    GuestMachine& m() { return pair.translated; }
    Hardware hardware() const { return hardware_; }
    uint8_t game() const { return game_; }
    bool colour() const { return hardware_ == Hardware::Colour; }
    bool super() const { return hardware_ == Hardware::SuperGameBoy; }

    void both(const std::function<void(GuestMachine&)>& step) { pair.both(step); }

    // Buttons held from the next frame on (the game's button byte).
    void hold_buttons(uint8_t buttons) {
        pad_[0] = uint8_t(~buttons >> 4 & 0x0F);
        pad_[1] = uint8_t(~buttons & 0x0F);
    }

    // One frame on both machines; they must agree after it. Returns whether
    // a frame step has ended in it (and was logged).
    bool frame() {
        pair.interpreted.run_frames(1);
        pair.translated.run_frames(1);
        ++vblanks_;
        const std::string difference = first_difference(pair.interpreted, {}, pair.translated, {});
        EXPECT_EQ(difference, "") << "frame " << vblanks_;
        if (!difference.empty()) return false;
        GuestMachine& t = m();
        const uint16_t counter = uint16_t(t.read8(FRAME_COUNTER) | t.read8(FRAME_COUNTER + 1) << 8);
        if ((t.read8(VBLANK_BUSY) & 1) || counter == counter_) return false;
        EXPECT_EQ(uint16_t(counter - counter_), 1) << "one frame step a frame, frame " << vblanks_;
        counter_ = counter;
        EndingFrame f;
        f.substate = t.read8(MODE_SUBSTATE), f.fade = t.read8(FADE_STATE);
        f.page = t.read8(PAGE_INDEX), f.picture = t.read8(PICTURE_INDEX);
        f.timer = t.read8(FRAME_TIMER), f.hold = t.read8(HOLD_COUNT);
        f.music = t.read8(MUSIC_REQUEST), f.scx = t.read8(SCX), f.oam_used = t.read8(OAM_USED);
        for (int i = 0; i < 40; ++i) f.sprites_shown += t.read8(uint16_t(OAM_BUFFER + 4 * i)) != 0;
        f.picture_hash = picture_hash(t);
        frames_.push_back(f);
        EXPECT_EQ(picture_hash(pair.interpreted), f.picture_hash) << "frame " << vblanks_;
        note_key_frame();
        return true;
    }

    // A line for each screen in the frame step after its fade-in, the first
    // to show the fade's last colours: the step, the screen and its hash.
    const std::string& key_frames() const { return key_frames_; }
    // Frames on both machines with no log (as after a reset).
    void unlogged_frames(int n) {
        pair.both([&](GuestMachine& g) { g.run_frames(n); });
        EXPECT_EQ(first_difference(pair.interpreted, {}, pair.translated, {}), "");
    }
    // Frames until `steps` more frame steps are logged.
    void steps(int steps) {
        const int limit = 4 * steps + 100;
        for (int i = 0; i < limit && steps > 0 && !testing::Test::HasFailure(); ++i) steps -= frame();
        EXPECT_EQ(steps, 0) << "frame steps left";
    }
    // Frames until `done` holds after a frame step; fails after `limit` frames.
    void frames_until(const std::function<bool(const EndingFrame&)>& done, int limit) {
        for (int i = 0; i < limit && !testing::Test::HasFailure(); ++i) {
            if (frame() && done(frames_.back())) return;
        }
        FAIL() << "not reached after " << limit << " frames; substate " << int(m().read8(MODE_SUBSTATE));
    }
    // Frames until the closing screen has faded in.
    void frames_until_closed() {
        frames_until([](const EndingFrame& f) { return f.substate == STEP_DONE && f.fade == 0; }, 30000);
    }

    const std::vector<EndingFrame>& log() const { return frames_; }

    // The screens shown, in order, each once its fade-in is over.
    std::vector<Screen> screens() const {
        std::vector<Screen> shown;
        size_t start = 0;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const EndingFrame& f = frames_[i];
            const uint8_t before = i ? frames_[i - 1].fade : 0;
            if (fading_in(f.fade) && !fading_in(before)) start = i;
            if (f.fade != 0 || !fading_in(before)) continue;
            if (f.substate == STEP_PICTURE_HOLD) shown.push_back({ScreenKind::Picture, f.picture, start, i});
            if (f.substate == STEP_PAGE_HOLD) shown.push_back({ScreenKind::Page, f.page, start, i});
            if (f.substate == STEP_DONE) shown.push_back({ScreenKind::Closing, 0, start, i});
        }
        return shown;
    }
    int vblanks() const { return vblanks_; }
    // The first frame from `from` on after which a fade-out runs.
    size_t fade_out_start(size_t from) const {
        for (size_t i = from; i < frames_.size(); ++i) {
            if (fading_out(frames_[i].fade)) return i;
        }
        return frames_.size();
    }
    // The first frame from `from` on after which no fade runs.
    size_t fade_over(size_t from) const {
        for (size_t i = from; i < frames_.size(); ++i) {
            if (frames_[i].fade == 0) return i;
        }
        return frames_.size();
    }

    // The log as text, a line a frame, for a failing test's message.
    std::string log_text(size_t from = 0, size_t to = SIZE_MAX) const {
        std::string text;
        char line[112];
        for (size_t i = from; i < frames_.size() && i < to; ++i) {
            const EndingFrame& f = frames_[i];
            std::snprintf(line, sizeof line, "%5zu step %d fade %02X page %2d slot %2d timer %2d hold %d scx %02X oam %2d\n",
                          i, f.substate, f.fade, f.page, f.picture, f.timer, f.hold, f.scx, f.oam_used);
            text += line;
        }
        return text;
    }

  private:
    void note_key_frame() {
        const size_t n = frames_.size();
        if (n < 3 || frames_[n - 2].fade != 0 || !fading_in(frames_[n - 3].fade)) return;
        const std::vector<Screen> shown = screens();
        if (shown.empty() || shown.back().shown != n - 2) return;
        char line[80];
        std::snprintf(line, sizeof line, "%zu %s %016llx\n", n - 1, screen_name(shown.back()).c_str(),
                      static_cast<unsigned long long>(frames_.back().picture_hash));
        key_frames_ += line;
        if (const char* dump = std::getenv("QUILLFIRE_FRAME_DIR")) {
            std::string name = screen_name(shown.back());
            for (char& ch : name) ch = ch == ' ' ? '_' : ch;
            key_frames::write_ppm(m(), std::string(dump) + "/ending_" + std::to_string(game_) + "_" +
                                           hardware_name(hardware_) + "_" + name + ".ppm");
        }
    }

    void prepare(GuestMachine& g) {
        g.ctx().joypad_state = pad_;
        if (!g.call(0x00, DMA_COPIER).returned) ADD_FAILURE() << "the DMA routine copied";
        g.write8(LCDC, 0x00), g.write8(IE, 0x00), g.write8(IF, 0x00);
        g.write8(CGB_FLAG, colour() ? 1 : 0);
        g.write8(SGB_FLAG, super() ? 1 : 0);
        g.write8(GAME_SELECT, game_);
        for (uint16_t routine : {DEFAULT_SHADES, FADE_RESET}) {
            if (!g.call(0x00, routine).returned) ADD_FAILURE() << "home routine " << std::hex << routine;
        }
        // The field's screen: every map cell and attribute a field tile, its
        // palettes, sprites in the buffer.
        for (uint8_t bank = 0; bank < (colour() ? 2 : 1); ++bank) {
            if (colour()) select_vram_bank(g, bank);
            g.fill(0x8000, 0x1800, uint8_t(0x11 + bank));
            g.fill(BG_MAP, 0x800, bank ? 0x02 : FIELD_TILE);
        }
        if (colour()) select_vram_bank(g, 0);
        for (int i = 0; i < 64; ++i) g.write8(uint16_t(BG_PALETTES + i), uint8_t(0x40 + i));
        g.fill(OBJ_PALETTES, 64, FIELD_OBJ_PALETTE_BYTE);
        for (int i = 0; i < 40; ++i) {
            const uint8_t entry[4] = {uint8_t(40 + 2 * i), uint8_t(20 + i), uint8_t(i), 0};
            g.write(uint16_t(OAM_BUFFER + 4 * i), entry);
        }
        g.write(SCROLL_X, std::vector<uint8_t>{FIELD_SCROLL[0], FIELD_SCROLL[1]});
        g.write(SCROLL_Y, std::vector<uint8_t>{FIELD_SCROLL[2], FIELD_SCROLL[3]});
        g.write8(PALETTE_SCENE, SCENE), g.write8(SGB_ATTR_FILE, ATTR_FILE);
        g.fill(0xC0D8, 4, 0xA5);  // the ending's work bytes hold the field's
        g.fill(SOUND_CHANNELS, 6 * 28, 0xFF);
        g.write8(MUSIC_REQUEST, NO_SOUND), g.write8(SFX_REQUEST, NO_SOUND), g.write8(CURRENT_MUSIC, FIELD_SONG);
        g.write8(TEXT_STATE, 0), g.write8(RESET_LOCK, 0), g.write8(JOY_HELD, 0);
        g.write8(VBLANK_BUSY, 0), g.write8(FRAME_COUNTER, 0), g.write8(FRAME_COUNTER + 1, 0);
        // What the script's byte writes leave.
        g.write8(GAME_STATE, ENDING), g.write8(MODE_STATE, 0), g.write8(MODE_SUBSTATE, 0), g.write8(STATE_EXIT, 0);
        g.write8(LCDC_SHADOW, FIELD_LCDC), g.write8(LCDC, FIELD_LCDC);
        g.idle_with_interrupts(0x01);
    }

    Hardware hardware_;
    uint8_t game_;
    uint8_t pad_[2] = {0x0F, 0x0F};
    std::vector<EndingFrame> frames_;
    std::string key_frames_;
    int vblanks_ = 0;
    uint16_t counter_ = 0;
};

}  // namespace quillfire_test::ending
