// The second game's opening under the main loop, frame by frame from the
// field mode's set-up of a new game: the three pictures each with its
// message, the fourth message over the last picture, the fades between them
// (in $FC, out to black $08 and in $F8 twice, out to white $08) and the
// world map's fade in after the map change; interpreted and translated
// machines equal after every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "field/objects/field_frames.h"
#include "home/kernel/main_loop_support.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr int SCENE_FRAMES = 900;

struct Opening {
    GuestMachine m;
    explicit Opening(GuestPath path) : m(path) {
        frame::enter_main_loop(m);
        sane_field(m, 1, 0x31, 0);
        m.write8(FIELD_FLAGS, 0), m.write8(FIELD_STARTED, 0);
        m.write8(PICTURE_ID, 0), m.write8(PICTURE_STEP, 0);
        m.write8(TEXT_STATE, 0);
        write16(m, 0xC92A, 0x0638), write16(m, 0xC92C, 0x06E8);  // entry_x, entry_y of the new game
        m.write8(frame::GAME_STATE, 1);
        m.write8(MODE_STATE, 0);
        m.write8(frame::STATE_EXIT, 1);
    }
};

TEST(OpeningSceneFrames, PicturesMessagesAndFadesInOrder) {
    Opening interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    GuestMachine& m = translated.m;
    std::vector<int> messages, fades;
    std::vector<uint8_t> fade_modes;
    std::ostringstream list;
    uint8_t last_text = 0, last_fade = 0, last_picture = 0xFF;
    int world_frame = -1;
    for (int f = 0; f < SCENE_FRAMES && world_frame < 0; ++f) {
        interpreted.m.run_frames(1), translated.m.run_frames(1);
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << f;
        const uint8_t text = m.read8(TEXT_STATE), fade = m.read8(FADE_STATE);
        if (text && !last_text && !m.read8(FIELD_STARTED)) messages.push_back(m.read8(MSG_GROUP) << 8 | m.read8(MSG_INDEX));
        if (fade && fade != last_fade) fades.push_back(fade), fade_modes.push_back(m.read8(FADE_MODE) & 0x80);
        // a picture's frame once its message has printed
        if (last_text && !text && m.read8(PICTURE_ID) != last_picture) {
            last_picture = m.read8(PICTURE_ID);
            key_frame_line(m, list, f, "picture_" + std::to_string(last_picture), "opening");
        }
        last_text = text, last_fade = fade;
        if (m.read8(FIELD_STARTED) && m.read8(FIELD_FLAGS) & 1 && !fade && !m.read8(FIELD_TRANSITION)) world_frame = f;
    }
    ASSERT_GE(world_frame, 0) << "the world map reached";
    key_frame_line(m, list, world_frame, "world_map", "opening");
    EXPECT_EQ(messages, (std::vector<int>{0x0000, 0x0001, 0x0002, 0x0003})) << "messages $1000-$1003";
    EXPECT_EQ(fades, (std::vector<int>{0xFC, 0x08, 0xF8, 0x08, 0xF8, 0x08, 0xFD}));
    EXPECT_EQ(fade_modes, (std::vector<uint8_t>{0x00, 0x80, 0x80, 0x80, 0x80, 0x00, 0x00}))
        << "to and from black between the pictures, to white at the end";
    EXPECT_EQ(m.read8(MAP_GROUP), 0);
    EXPECT_EQ(m.read8(MAP_NUMBER), 0);
    EXPECT_EQ(m.read(0xFF97, 2), (std::vector<uint8_t>{99, 110})) << "the world map's start cell";
    key_frames::expect_checked_in_list("field/mode/opening_scene_key_frames.txt", list.str());
}

}  // namespace
