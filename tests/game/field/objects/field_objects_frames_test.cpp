// The town's people and chest on screen in the first game's starting town,
// under the main loop after the field's set-up of a new game, the pad held
// frame by frame: the people in view drawn after the hero (each where the
// model of the 2 x 2 composer puts it, the walking phase from the field's
// animation counter), the chest drawn into the BG map when the walk brings
// it into view, the status pop-up's window hiding the pieces of a person
// under it (the tile test of clip mode 3) while the map's tiles keep theirs;
// key-frame hashes of each phase, both machines equal after every frame. The
// people are held still (their walking is the program run's).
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

constexpr uint16_t PLAYER_CELL = 0xFF97, CLIP_MODE = 0xFFCB, CLIP_TILE = 0xFFCC;
constexpr uint8_t HERO_ENTRIES = 4, PEOPLE = 4, CHEST_RECORD = 4, CLOSED_CHEST = 0x85;
constexpr uint8_t TOWN_MAP_BANK = 0x50;

struct Phase {
    const char* what;
    uint8_t direction;
    int frames;
    uint8_t cell_x, cell_y;
    std::vector<int> people_in_view;  // record numbers
    bool popup = false;
    bool chest = false;  // the chest's block in the BG map
    int colour_frames = 0;  // more frames on colour
};

// The people in view drawn after the hero, as the model composes them.
std::vector<OamEntry> people_entries(GuestMachine& m) {
    std::vector<OamEntry> out;
    for (int n = 0; n < PEOPLE; ++n) {
        if (m.read8(uint16_t(object_record(n) + 5)) & 0x10) continue;
        for (const OamEntry& e : object_entries(m, n, HERO_ENTRIES + int(out.size()))) out.push_back(e);
    }
    return out;
}

bool chest_shown(GuestMachine& m) { return block_shown(m, TOWN_MAP_BANK, "field_metatile_50", 40, 30, CLOSED_CHEST); }

class FieldObjectFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(FieldObjectFrames, PeopleAndTheChestComeIntoView) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    TownField interpreted(GuestPath::Interpreted, GetParam()), translated(GuestPath::Translated, GetParam());
    ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "after the set-up";
    GuestMachine& m = translated.m;
    ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{9, 8})) << "the start cell";
    ASSERT_EQ(m.read8(object_record(CHEST_RECORD)), 0x20) << "the chest is the fifth record";
    // The people held still where their rows put them: the first person's
    // kind $0C keeps the behaviour turn for good.
    for (TownField* t : {&interpreted, &translated}) {
        t->m.write8(object_record(0), 0x0C), t->m.write8(0xCC55, 0);  // object_turn
    }

    // people: 0 at (12, 12), 1 at (25, 14), 2 at (30, 16), 3 at (15, 19); the chest at (40, 30)
    const Phase phases[] = {
        {"standing at the door", PAD_NONE, 30, 9, 8, {0}},
        {"seven steps down", PAD_DOWN, 5 + 7 * 16, 9, 15, {0}},
        {"ten steps right", PAD_RIGHT, 5 + 10 * 16, 19, 15, {3}},
        {"standing till the pop-up shows", PAD_NONE, 200, 19, 15, {3}, true},
        // closing the pop-up holds the first step a frame on colour
        {"the pop-up closed and sixteen steps right", PAD_RIGHT, 16 * 16, 35, 15, {2}, false, false, 1},
        {"nine steps down", PAD_DOWN, 5 + 9 * 16, 35, 24, {}},
        {"a step down: the chest comes into view", PAD_DOWN, 16, 35, 25, {}, false, true},
        {"another step down", PAD_DOWN, 16, 35, 26, {}, false, true},
        {"a step right", PAD_RIGHT, 5 + 16, 36, 26, {}, false, true},
    };
    std::ostringstream list;
    int frame_number = 0;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        for (int i = 0; i < p.frames + (colour ? p.colour_frames : 0); ++i, ++frame_number) {
            interpreted.frame(p.direction), translated.frame(p.direction);
            ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frame_number;
        }
        ASSERT_EQ(m.read(PLAYER_CELL, 2), (std::vector<uint8_t>{p.cell_x, p.cell_y}));
        EXPECT_EQ(chest_shown(m), p.chest);
        std::vector<int> in_view;
        for (int n = 0; n < PEOPLE; ++n) {
            if (!(m.read8(uint16_t(object_record(n) + 5)) & 0x10)) in_view.push_back(n);
        }
        EXPECT_EQ(in_view, p.people_in_view);
        const int used = m.read8(OAM_USED_CELL);
        if (!p.popup) {
            EXPECT_EQ(m.read8(CLIP_MODE), 0) << "lit, no pop-up: every piece";
            const std::vector<OamEntry> want = people_entries(m);
            EXPECT_EQ(used, HERO_ENTRIES + int(want.size()));
            EXPECT_EQ(oam_entries(m, HERO_ENTRIES, used), want);
        } else {
            // person 3 stands under the pop-up's window at the screen's lower left:
            // each of its pieces lies over a window tile
            EXPECT_EQ(m.read8(CLIP_MODE), 3);
            EXPECT_EQ(m.read8(CLIP_TILE), 0x78);
            EXPECT_EQ(people_entries(m).size(), 4u) << "person 3 in view, on the screen";
            EXPECT_EQ(used, HERO_ENTRIES) << "but hidden by the window";
        }
        key_frame_line(m, list, frame_number, p.what, colour ? "objects_colour" : "objects_monochrome");
    }
    EXPECT_EQ(m.read8(uint16_t(object_record(CHEST_RECORD) + 5)) & 0x18, 0x08) << "in view and drawn";
    key_frames::expect_checked_in_list(
        std::string("field/objects/field_objects_key_frames_") + (colour ? "colour" : "monochrome") + ".txt",
        list.str());
}

INSTANTIATE_TEST_SUITE_P(Models, FieldObjectFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
