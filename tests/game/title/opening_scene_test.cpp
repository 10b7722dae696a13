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
#include "lz_reference.h"
#include "opening_scene_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::opening;

constexpr int TIMER_FRAMES = 300, LAST_TIMER_FRAMES = 420, PAUSE = 4, PAN_LINES = 48;
constexpr uint8_t TOWARDS_BLACK = 0x80;

struct Scene {
    std::vector<SceneFrame> frames;
    std::vector<StepVideo> videos;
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
    std::vector<StepVideo> videos;
    Scene s = analyse(run_scene(m, &videos));
    s.videos = std::move(videos);
    return runs.emplace(std::make_pair(model, path), std::move(s)).first->second;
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
    // Each picture fades in with code $FC and out with code $04.
    for (int step : {2, 4, 6, 8}) EXPECT_EQ(s.frames[s.step_start[step]].fade_state, 0xFC) << "fade-in before step " << step;
    for (int step : {3, 5, 7, 9}) EXPECT_EQ(s.frames[s.step_start[step]].fade_state, 0x04) << "fade-out before step " << step;
    // Only the direction bit changes: the shade registers of the reset stay.
    for (size_t i = 0; i < s.frames.size(); ++i) ASSERT_EQ(s.frames[i].fade_mode & 0x7F, 7) << "frame " << i;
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
            // The waits of 20, 5 and 5 frames after the first three steps; none after the last.
            const int wait = after < 1 ? 0 : after < 22 ? 21 - after : after < 28 ? 27 - after : after < 34 ? 33 - after : 0;
            ASSERT_EQ(s.frames[i].vars[5], wait) << "frame " << after;
        } else {
            ASSERT_EQ(s.frames[i].vars[4], 0) << "frame " << after;
            ASSERT_EQ(s.frames[i].vars[5], 0) << "frame " << after;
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
        // The step reads the frame counter before the frame's end advances it.
        const bool even = (s.frames[i - 1].frame_counter & 1) == 0;
        if (s.frames[i - 1].scroll_y != 0) {
            ASSERT_EQ(moved == 1, even) << "frame " << i - end << ": a line on even counts";
        }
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

// What each set-up puts in video memory and the palette shadows: the fill
// of BG rows 0-17 (and on colour hardware their attributes 0), the packed
// tiles, the tile map and on colour hardware the attribute map and the
// palettes, all from the built-in image.
struct Packed {
    uint16_t block, destination, length;
};
struct PaletteCopy {
    uint16_t source, destination, count;
};
struct PictureSetUp {
    const char* name;
    uint8_t step;  // title_step once the set-up is done
    uint8_t fill;
    bool window;  // the first 576 bytes of the window map filled too
    std::vector<Packed> packed;
    uint16_t map, attributes;  // 0: none
    std::vector<PaletteCopy> palettes;
};
constexpr uint8_t PICTURE_BANK = 0x39;
constexpr uint16_t BG = 0, OBJ = 64;  // within VideoState::palettes
const PictureSetUp SET_UPS[] = {
    {"first picture", 1, 0x81, false, {{0x4001, 0x8800, 0x0F80}, {0x4757, 0x8000, 0x03F0}}, 0x49B1, 0x4B1B,
     {{0x7938, BG, 64}, {0x7978, OBJ + 8, 16}}},
    {"second picture", 4, 0x81, false, {{0x4C85, 0x8800, 0x0F30}, {0x544A, 0x8000, 0x0300}}, 0x5629, 0x5793,
     {{0x7988, BG, 56}, {0x7990, BG + 32, 8}, {0x79C0, OBJ, 56}}},
    {"third picture", 6, 0x81, false, {{0x58FD, 0x8800, 0x0F30}}, 0x636E, 0x64D8, {{0x79F8, BG, 64}}},
    {"fourth picture", 8, 0x81, true, {{0x6642, 0x8800, 0x0800}, {0x6902, 0x9000, 0x0800}, {0x6D61, 0x8000, 2000}},
     0x6FFF, 0x71E1, {{0x7A38, BG, 64}, {0x7A78, OBJ + 8, 8}}},
    {"blank screen", 10, 0x80, false, {}, 0, 0, {}},
};

std::vector<uint8_t> picture_block(uint16_t address) {
    std::vector<uint8_t> block;
    for (uint32_t a = address; a < 0x8000; ++a) block.push_back(rom_byte(PICTURE_BANK, uint16_t(a)));
    return block;
}

// Draws a width x height block of the picture bank into a copy of a VRAM bank.
void draw_block(std::vector<uint8_t>& vram, int bank, uint16_t block) {
    const int width = rom_byte(PICTURE_BANK, block), height = rom_byte(PICTURE_BANK, uint16_t(block + 1));
    for (int i = 0; i < width * height; ++i) {
        vram[bank * 0x2000 + 0x1800 + (i / width) * 32 + i % width] =
            rom_byte(PICTURE_BANK, uint16_t(block + 2 + i));
    }
}

VideoState expected_after(const PictureSetUp& set_up, const VideoState& before, bool colour) {
    VideoState v = before;
    for (int i = 0; i < 0x240; ++i) v.vram[0x1800 + i] = set_up.fill;
    if (set_up.window) {
        for (int i = 0; i < 0x240; ++i) v.vram[0x1C00 + i] = set_up.fill;
    }
    lz_reference::AddressSpace memory{};
    std::copy(v.vram.begin(), v.vram.begin() + 0x2000, memory.begin() + 0x8000);
    for (const Packed& p : set_up.packed) {
        const lz_reference::Unpacked r = lz_reference::unpack(picture_block(p.block), memory, p.destination);
        EXPECT_TRUE(r.complete) << set_up.name << ": block " << std::hex << p.block;
        EXPECT_EQ(r.produced, p.length) << set_up.name << ": block " << std::hex << p.block;
    }
    std::copy(memory.begin() + 0x8000, memory.begin() + 0xA000, v.vram.begin());
    if (set_up.map) draw_block(v.vram, 0, set_up.map);
    if (!colour) return v;
    for (int i = 0; i < 0x240; ++i) v.vram[0x3800 + i] = 0;
    if (set_up.attributes) draw_block(v.vram, 1, set_up.attributes);
    for (const PaletteCopy& c : set_up.palettes) {
        for (int i = 0; i < c.count; ++i) v.palettes[c.destination + i] = rom_byte(TITLE_BANK, uint16_t(c.source + i));
    }
    return v;
}

std::string first_difference(const VideoState& got, const VideoState& want) {
    std::ostringstream out;
    for (size_t i = 0; i < want.vram.size(); ++i) {
        if (got.vram[i] != want.vram[i]) {
            out << "VRAM bank " << i / 0x2000 << " $" << std::hex << 0x8000 + i % 0x2000 << ": $" << int(got.vram[i])
                << ", not $" << int(want.vram[i]);
            return out.str();
        }
    }
    for (size_t i = 0; i < want.palettes.size(); ++i) {
        if (got.palettes[i] != want.palettes[i]) {
            out << (i < 64 ? "BG" : "OBJ") << " palette byte " << i % 64 << ": $" << std::hex << int(got.palettes[i])
                << ", not $" << int(want.palettes[i]);
            return out.str();
        }
    }
    return "";
}

TEST_P(OpeningScene, EachSetUpLoadsItsPictureAndColours) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    for (GuestPath path : {GuestPath::Translated, GuestPath::Interpreted}) {
        const Scene& s = scene(GetParam(), path);
        auto video_at = [&](uint8_t step) -> const VideoState* {
            for (const StepVideo& v : s.videos) {
                if (v.step == step) return &v.video;
            }
            return nullptr;
        };
        for (const PictureSetUp& set_up : SET_UPS) {
            // Nothing writes video memory between a picture's fade-out and the next set-up.
            const VideoState* before = video_at(uint8_t(set_up.step - 1));
            const VideoState* after = video_at(set_up.step);
            ASSERT_TRUE(before && after) << set_up.name;
            EXPECT_EQ(first_difference(*after, expected_after(set_up, *before, colour)), "")
                << set_up.name << (path == GuestPath::Translated ? ", translated" : ", interpreted");
        }
    }
}

TEST_P(OpeningScene, SongPlaysUntilTheBlankScreenSilencesIt) {
    const Scene& s = scene(GetParam());
    // A request is taken over in the next frame's VBlank.
    for (int i = s.step_start[1] + 1; i <= s.step_start[10]; ++i) ASSERT_EQ(s.frames[i].music, 0x97) << "frame " << i;
    for (int i = s.step_start[10] + 1; i < int(s.frames.size()); ++i) ASSERT_EQ(s.frames[i].music, 2) << "frame " << i;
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
    ASSERT_EQ(interpreted.videos.size(), translated.videos.size());
    for (size_t i = 0; i < translated.videos.size(); ++i) {
        EXPECT_TRUE(interpreted.videos[i] == translated.videos[i]) << "video memory at step " << int(translated.videos[i].step);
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
