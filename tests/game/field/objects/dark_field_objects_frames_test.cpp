// The objects of the dark cave (group $14, map 0) under the main loop after
// the field's set-up of a new game placed there, the pad held frame by
// frame: out of the player's light (size 0) nothing but the hero is drawn
// though the person next to him stands on the screen; a light of size 4
// brings that person into view while the one three cells off stays out; a
// step down keeps him in the light. The chest, a background object, is in
// the BG map from the map load on. Key-frame hashes, both models, both
// machines equal after every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "field/town_field.h"
#include "field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t PLAYER_CELL = 0xFF97, LIGHT_RADIUS = 0xD3C2, CLIP_MODE = 0xFFCB, CLIP_TILE = 0xFFCC;
constexpr uint8_t HERO_ENTRIES = 4, CAVE_GROUP = 0x14, CAVE_BANK = 0x52, CLOSED_CHEST = 0x85;
constexpr uint8_t STEADY_LIGHT = 0xC8;  // a light that stays, its radius $48: grown to size 4
constexpr uint8_t LIT_BY_A_LIGHT = 2;   // map_light_mode: a dark map with a light

struct CaveField {
    GuestMachine m;
    uint8_t pad[2] = {0x0F, 0x0F};

    CaveField(GuestPath path, uint32_t model) : m(path, TownField::options(model)) {
        m.ctx().joypad_state = pad;
        frame::enter_main_loop(m);
        sane_field(m, 0, CAVE_GROUP, 0);
        m.write8(FIELD_FLAGS, 0), m.write8(FIELD_STARTED, 0);
        m.write8(frame::GAME_STATE, GAME_STATE_FIELD);
        m.write8(MODE_STATE, 0);
        m.write8(frame::STATE_EXIT, 1);
        m.run_frames(TOWN_SET_UP_FRAMES);
    }
    void frame(uint8_t direction) {
        pad[0] = uint8_t(0x0F & ~direction);
        m.run_frames(1);
    }
};

bool chest_shown(GuestMachine& m) { return block_shown(m, CAVE_BANK, "field_metatile_52", 8, 10, CLOSED_CHEST); }

struct Phase {
    const char* what;
    uint8_t direction;
    int frames;
    uint8_t cell_y;
    uint8_t light_size;
    std::vector<int> in_view;  // of records 0 (next to the start) and 1 (three cells right)
    bool person_drawn;
};

class DarkFieldObjectFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(DarkFieldObjectFrames, TheLightBringsThemIntoView) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    CaveField interpreted(GuestPath::Interpreted, GetParam()), translated(GuestPath::Translated, GetParam());
    ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "after the set-up";
    GuestMachine& m = translated.m;
    ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{8, 8})) << "the start cell";
    ASSERT_NE(m.read8(LIGHT_MODE), 0) << "a dark map";
    ASSERT_EQ(m.read8(object_record(2)), 0x20) << "the chest is the third record";

    const Phase phases[] = {
        {"in the dark", PAD_NONE, 20, 8, 0, {}, false},
        {"a light", PAD_NONE, 30, 8, 4, {0}, true},
        {"a step down", PAD_DOWN, 5 + 16, 9, 4, {0}, true},
    };
    std::ostringstream list;
    int frame_number = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        if (p.light_size) {
            interpreted.m.write(LIGHT_RADIUS, std::vector<uint8_t>{STEADY_LIGHT});
            translated.m.write(LIGHT_RADIUS, std::vector<uint8_t>{STEADY_LIGHT});
            interpreted.m.write8(LIGHT_UPDATE, 1), translated.m.write8(LIGHT_UPDATE, 1);
            interpreted.m.write8(LIGHT_MODE, LIT_BY_A_LIGHT), translated.m.write8(LIGHT_MODE, LIT_BY_A_LIGHT);
        }
        for (int i = 0; i < p.frames; ++i, ++frame_number) {
            interpreted.frame(p.direction), translated.frame(p.direction);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame_number;
        }
        ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{8, p.cell_y}));
        EXPECT_EQ(m.read8(uint16_t(LIGHT_RADIUS + 3)), p.light_size);
        EXPECT_EQ(m.read8(CLIP_MODE), 3) << "a dark map: the tile test";
        EXPECT_EQ(m.read8(CLIP_TILE), 0xFF) << "pieces over the unlit cells' tile dropped";
        std::vector<int> in_view;
        for (int n = 0; n < 2; ++n) {
            if (!(m.read8(uint16_t(object_record(n) + 5)) & 0x10)) in_view.push_back(n);
        }
        EXPECT_EQ(in_view, p.in_view);
        const int used = m.read8(OAM_USED_CELL);
        if (p.person_drawn) {
            const std::vector<OamEntry> want = object_entries(m, 0, HERO_ENTRIES);
            EXPECT_EQ(oam_entries(m, HERO_ENTRIES, used), want) << "the person in the light, whole";
        } else {
            EXPECT_EQ(used, HERO_ENTRIES) << "the hero alone";
        }
        EXPECT_TRUE(chest_shown(m)) << "drawn by the map load, in the dark too";
        key_frame_line(m, list, frame_number, p.what, colour ? "cave_colour" : "cave_monochrome");
    }
    key_frames::expect_checked_in_list(
        std::string("field/objects/dark_field_objects_key_frames_") + (colour ? "colour" : "monochrome") + ".txt",
        list.str());
}

INSTANTIATE_TEST_SUITE_P(Models, DarkFieldObjectFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
