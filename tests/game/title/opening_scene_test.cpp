// Title state 7 under the main loop and the VBlank handler, colour and
// monochrome: the frame of every step change, the palette flash, the pan,
// the fade directions, the figures' courses, presses that change nothing,
// the end in title state 4, key-frame pictures, and the two paths alike.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "home/map_engine/map_model.h"
#include "opening_scene_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::opening;

constexpr int TIMER_FRAMES = 300, LAST_TIMER_FRAMES = 420, PAUSE = 4, PAN_LINES = 48;
constexpr uint8_t TOWARDS_BLACK = 0x80;

struct Scene {
    std::vector<SceneFrame> frames;
    int step_start[11] = {};
    int fade_in_end[4] = {};   // the first frame that ends with the fade-in over, per picture
    int fade_out_end[4] = {};  // the same for the fade-out after each picture
};

int first(const std::vector<SceneFrame>& frames, int from, const std::function<bool(const SceneFrame&)>& pred) {
    for (int i = from; i < int(frames.size()); ++i) {
        if (pred(frames[i])) return i;
    }
    return -1;
}

Scene analyse(std::vector<SceneFrame> frames) {
    Scene s;
    s.frames = std::move(frames);
    for (int step = 1; step <= 10; ++step) {
        s.step_start[step] = first(s.frames, 0, [&](const SceneFrame& f) { return f.step == step; });
    }
    for (int picture = 0; picture < 4; ++picture) {
        const int shown = s.step_start[2 + 2 * picture], left = s.step_start[3 + 2 * picture];
        s.fade_in_end[picture] = shown < 0 ? -1 : first(s.frames, shown, [](const SceneFrame& f) {
            return f.fade_state == 0;
        });
        s.fade_out_end[picture] = left < 0 ? -1 : first(s.frames, left, [](const SceneFrame& f) {
            return f.fade_state == 0;
        });
    }
    return s;
}

std::array<uint8_t, 8> scene_2_palette(int n) {
    std::array<uint8_t, 8> colours{};
    for (int i = 0; i < 8; ++i) colours[i] = rom_byte(TITLE_BANK, uint16_t(SCENE_2_PALETTES + 8 * n + i));
    return colours;
}

const Scene& scene(uint32_t model, GuestPath path = GuestPath::Translated) {
    static std::map<std::pair<uint32_t, GuestPath>, Scene> runs;
    auto found = runs.find({model, path});
    if (found != runs.end()) return found->second;
    GuestOptions options;
    options.model = model;
    GuestMachine m(path, options);
    return runs.emplace(std::make_pair(model, path), analyse(run_scene(m))).first->second;
}

class OpeningScene : public testing::TestWithParam<uint32_t> {};

TEST_P(OpeningScene, StepsChangeOnTheirFrames) {
    const Scene& s = scene(GetParam());
    for (int step = 1; step <= 10; ++step) ASSERT_GE(s.step_start[step], 0) << "step " << step << " never came";
    for (int picture = 0; picture < 4; ++picture) {
        ASSERT_GE(s.fade_in_end[picture], 0) << picture;
        ASSERT_GE(s.fade_out_end[picture], 0) << picture;
    }
    // The scene timers count from the first frame after each fade-in.
    EXPECT_EQ(s.step_start[3], s.fade_in_end[0] + TIMER_FRAMES);
    EXPECT_EQ(s.step_start[5], s.fade_in_end[1] + TIMER_FRAMES);
    EXPECT_EQ(s.step_start[7], s.fade_in_end[2] + TIMER_FRAMES);
    EXPECT_EQ(s.step_start[9], s.fade_in_end[3] + LAST_TIMER_FRAMES);
    // Each set-up (and the blank screen) begins in the 4th frame after the fade-out.
    for (int picture = 0; picture < 4; ++picture) {
        const int end = s.fade_out_end[picture];
        EXPECT_EQ(s.frames[end + PAUSE - 1].vars[6], 1) << picture;
        EXPECT_EQ(s.frames[end + PAUSE].vars[6], 0) << picture;
        EXPECT_GE(s.step_start[4 + 2 * picture], end + PAUSE) << picture;
    }
    // Every step but the set-ups takes one frame to hand on.
    EXPECT_EQ(s.step_start[2], s.step_start[1] + 1);
}

TEST_P(OpeningScene, FadesGoToBlackThenToWhite) {
    const Scene& s = scene(GetParam());
    EXPECT_EQ(s.frames[s.step_start[2]].fade_mode & TOWARDS_BLACK, 0) << "the first picture fades in from white";
    for (int step : {3, 4, 5, 6, 7, 8}) {
        EXPECT_EQ(s.frames[s.step_start[step]].fade_mode & TOWARDS_BLACK, TOWARDS_BLACK) << "step " << step;
    }
    EXPECT_EQ(s.frames[s.step_start[9]].fade_mode & TOWARDS_BLACK, 0) << "the last fade-out goes to white";
    for (int step : {3, 5, 7, 9}) {
        const uint8_t fade = s.frames[s.step_start[step]].fade_state;
        EXPECT_TRUE(fade != 0 && (fade & 0x80) == 0) << "step " << step << " starts a fade-out";
    }
}

TEST_P(OpeningScene, SecondPictureFlashesOnColourHardware) {
    const Scene& s = scene(GetParam());
    const bool colour = GetParam() == GB_MODEL_CGB;
    const int end = s.fade_in_end[1];
    for (int i = s.step_start[4]; i <= s.step_start[5]; ++i) {
        const int after = i - end;
        const int shown = !colour || after < 22 ? 1 : after < 28 ? 2 : after < 34 ? 3 : 4;
        if (colour) {
            ASSERT_EQ(s.frames[i].bg_palette_4, scene_2_palette(shown)) << "frame " << after << " after the fade-in";
            ASSERT_EQ(s.frames[i].vars[4], after < 1 ? 0 : after < 22 ? 1 : after < 28 ? 2 : after < 34 ? 3 : 4)
                << "frame " << after;
        } else {
            ASSERT_EQ(s.frames[i].vars[4], 0) << "frame " << after;
        }
    }
}

TEST_P(OpeningScene, FourthPicturePansUpOneLineEverySecondFrame) {
    const Scene& s = scene(GetParam());
    const int end = s.fade_in_end[3];
    EXPECT_EQ(s.frames[s.step_start[8]].scroll_y, PAN_LINES);
    EXPECT_EQ(s.frames[end].scroll_y, PAN_LINES);
    int top = -1;
    for (int i = end + 1; i < s.step_start[9]; ++i) {
        const int moved = s.frames[i - 1].scroll_y - s.frames[i].scroll_y;
        ASSERT_TRUE(moved == 0 || moved == 1) << "frame " << i - end;
        if (moved == 1) {
            ASSERT_EQ(s.frames[i - 2].scroll_y, s.frames[i - 1].scroll_y) << "two lines in a row at " << i - end;
        }
        if (top < 0 && s.frames[i].scroll_y == 0) top = i - end;
    }
    EXPECT_GE(top, 2 * PAN_LINES - 1);
    EXPECT_LE(top, 2 * PAN_LINES);
    EXPECT_EQ(s.frames[s.step_start[9]].scroll_y, 0);
}

TEST_P(OpeningScene, FiguresRunTheirScripts) {
    const Scene& s = scene(GetParam());
    // Figure A: frames 0-4, 6 frames each, from step 3's first entry on;
    // one place of its 30-frame loop per call of the step.
    const int end = s.fade_in_end[1];
    auto place = [](const SceneFrame& f) { return 6 * (f.figures[0] - 1) + 5 - f.figures[1]; };
    EXPECT_EQ(place(s.frames[s.step_start[4]]), 0);
    for (int i = s.step_start[4]; i <= s.step_start[5]; ++i) {
        const int p = place(s.frames[i]);
        ASSERT_TRUE(p >= 0 && p < 30) << "figure A, frame " << i - end;
        ASSERT_EQ(s.frames[i].figures[2], p / 6) << "figure A, frame " << i - end;
        if (i == s.step_start[4]) continue;
        const int moved = (p - place(s.frames[i - 1]) + 30) % 30;
        // During the fade-in the colour fade can hold the handler over a frame.
        if (i > end) ASSERT_EQ(moved, 1) << "figure A, frame " << i - end;
        else ASSERT_LE(moved, 1) << "figure A, frame " << i - end;
    }
    // Figure B: stepped after the fade-in only; $1F for 6 frames (the first
    // drawn by step 3), $18-$1E for 6 each, then nothing.
    for (int i = s.step_start[4]; i <= s.step_start[5]; ++i) {
        const int u = i < end ? 0 : i - end;
        const int frame = u < 6 ? 0x1F : u < 48 ? 0x18 + (u - 6) / 6 : 0x1E;
        ASSERT_EQ(s.frames[i].figures[5], frame) << "figure B, frame " << u;
        ASSERT_EQ(s.frames[i].figures[3], u < 48 ? 1 + (u < 6 ? 0 : 1 + (u - 6) / 6) : 8) << "figure B, frame " << u;
    }
    // The animated figures restart in the frame in which they end.
    for (int step : {2, 4, 8}) {
        for (int i = s.step_start[step]; i < s.step_start[step + 1]; ++i) {
            ASSERT_EQ(s.frames[i].animation_active, 1) << "step " << step << ", frame " << i - s.step_start[step];
        }
    }
    // The third picture draws no sprites.
    for (int i = s.fade_out_end[1] + 1; i < s.step_start[7]; ++i) ASSERT_EQ(s.frames[i].oam_used, 0) << i;
}

TEST_P(OpeningScene, EndsInTitleState4) {
    const Scene& s = scene(GetParam());
    const int end = s.step_start[10];
    EXPECT_EQ(s.frames[end].state, 7);
    EXPECT_EQ(s.frames[end + 1].state, 4);
    EXPECT_EQ(s.frames.back().state, 4);
    EXPECT_EQ(s.frames.back().step, 10);
}

TEST_P(OpeningScene, PressesChangeNothing) {
    const Scene& quiet = scene(GetParam());
    GuestOptions options;
    options.model = GetParam();
    GuestMachine m(GuestPath::Translated, options);
    // One button and one direction at a time, never the four of the soft reset.
    const std::vector<SceneFrame> pressed = run_scene(m, [](int i, uint8_t* pad) {
        pad[0] = uint8_t(0x0F & ~(1 << ((i / 4) % 4)));
        pad[1] = uint8_t(0x0F & ~(1 << (i % 4)));
    });
    ASSERT_EQ(pressed.size(), quiet.frames.size());
    // While the colour fade writes the palettes the handler can run into the
    // picture, so the lines it reaches there follow the cycles that reading
    // the pad took; the picture is compared on the other frames (from the
    // second after a fade).
    for (size_t i = 0; i < pressed.size(); ++i) {
        SceneFrame a = pressed[i], b = quiet.frames[i];
        const bool fading = a.fade_state != 0 || (i > 0 && quiet.frames[i - 1].fade_state != 0);
        if (fading) a.picture = b.picture = 0;
        ASSERT_TRUE(a == b) << "frame " << i << ": step " << int(a.step) << "/" << int(b.step) << " fade " << int(a.fade_state) << "/" << int(b.fade_state) << " oam " << int(a.oam_used) << "/" << int(b.oam_used) << " picture " << a.picture << "/" << b.picture << " v6 " << int(a.vars[6]) << "/" << int(b.vars[6]) << " sy " << int(a.scroll_y) << "/" << int(b.scroll_y);
    }
}

TEST_P(OpeningScene, BothPathsAlike) {
    const Scene& translated = scene(GetParam());
    const Scene& interpreted = scene(GetParam(), GuestPath::Interpreted);
    ASSERT_EQ(interpreted.frames.size(), translated.frames.size());
    for (size_t i = 0; i < translated.frames.size(); ++i) {
        ASSERT_TRUE(interpreted.frames[i] == translated.frames[i]) << "frame " << i;
    }
}

// Key frames: a fixed number of frames after an event of the run.
struct KeyFrame {
    const char* event;
    int offset;
};
constexpr KeyFrame KEY_FRAMES[] = {
    {"first_fade_in_end", 150}, {"second_fade_in_end", 10}, {"second_fade_in_end", 40}, {"third_fade_in_end", 150},
    {"fourth_fade_in_end", 1},  {"fourth_fade_in_end", 200}, {"blank", 2},
};

int event_frame(const Scene& s, const std::string& event) {
    if (event == "blank") return s.step_start[10];
    const char* names[] = {"first_fade_in_end", "second_fade_in_end", "third_fade_in_end", "fourth_fade_in_end"};
    for (int i = 0; i < 4; ++i) {
        if (event == names[i]) return s.fade_in_end[i];
    }
    return -1;
}

std::string key_frame_list(const Scene& s, const char* model) {
    std::ostringstream out;
    for (const KeyFrame& k : KEY_FRAMES) {
        char hash[16];
        std::snprintf(hash, sizeof hash, "%08x", s.frames[event_frame(s, k.event) + k.offset].picture);
        out << model << ' ' << k.event << ' ' << k.offset << ' ' << hash << '\n';
    }
    return out.str();
}

// The checked-in list, tests/game/title/opening_key_frames.txt; rewritten
// with QUILLFIRE_WRITE_KEY_FRAMES=1 (then check the new pictures).
TEST(OpeningSceneKeyFrames, MatchTheCheckedInList) {
    const std::string list = key_frame_list(scene(GB_MODEL_CGB), "cgb") + key_frame_list(scene(GB_MODEL_DMG), "dmg");
    const std::string path = std::string(GAME_DIR) + "/../tests/game/title/opening_key_frames.txt";
    if (const char* write = std::getenv("QUILLFIRE_WRITE_KEY_FRAMES"); write && std::string(write) == "1") {
        std::ofstream(path) << list;
    }
    std::ifstream in(path);
    std::stringstream checked_in;
    checked_in << in.rdbuf();
    EXPECT_EQ(checked_in.str(), list);
}

INSTANTIATE_TEST_SUITE_P(Models, OpeningScene, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
                         });

}  // namespace
