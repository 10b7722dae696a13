// The save-record menu's tools on screen under the main loop, both models and
// both paths: the entry list, and each tool opened from it with the pad and
// shown after its fade-in; the enemy viewer also with an animation running,
// the sprite viewer with a block loaded and the message viewer with its window
// open. Key frames are compared with the checked-in list
// record_menu_tools_key_frames.txt (rewritten with QUILLFIRE_WRITE_KEY_FRAMES=1;
// QUILLFIRE_FRAME_DIR=dir writes each key frame there as a PPM to look at). The
// save-slot tool lists a valid slot of each game, its cursor shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "guest_machine.h"
#include "home/kernel/main_loop_support.h"
#include "home/map_engine/save_slots.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876, WORK = 0xC0A0;
constexpr uint16_t RECORDS = 0xC9E0;
constexpr uint8_t PAD_A = 0x01, PAD_RIGHT = 0x01;  // buttons and directions nibbles, active low
constexpr uint8_t ENTRY_LIST = 0xFF;                 // no tool opened: the list itself

struct Screen {
    const char* name;
    uint8_t entry;
    std::function<void(GuestMachine&, uint8_t*)> then;
    std::function<void(GuestMachine&)> before = {};
};

void tap(GuestMachine& m, uint8_t* pad, int nibble, uint8_t bit, int frames_after) {
    pad[nibble] = uint8_t(0x0F & ~bit);
    m.run_frames(2);
    pad[nibble] = 0x0F;
    m.run_frames(frames_after);
}

std::vector<Screen> screens() {
    return {
        {"entry_list", ENTRY_LIST, [](GuestMachine& m, uint8_t*) { m.run_frames(40); }},
        {"battle_tool", 2, [](GuestMachine&, uint8_t*) {}},
        {"enemy_viewer", 3, [](GuestMachine&, uint8_t*) {}},
        {"enemy_viewer_animation", 3,
         [](GuestMachine& m, uint8_t* pad) {
             m.write8(WORK, 0x27);
             m.write8(0xC8B0, 0);
             tap(m, pad, 0, PAD_RIGHT, 30);
             m.write8(0xC8B0, 1);
             m.write8(WORK + 1, 25);
             tap(m, pad, 0, PAD_RIGHT, 30);
             tap(m, pad, 1, PAD_A, 10);
         }},
        {"sprite_viewer", 4,
         [](GuestMachine& m, uint8_t* pad) {
             m.write8(WORK, 7);
             tap(m, pad, 1, PAD_A, 4);
         }},
        {"party_editor", 7,
         [](GuestMachine& m, uint8_t*) {
             m.write8(0xC8B0, 1);
             m.run_frames(2);
         },
         [](GuestMachine& m) {
             const uint8_t items[10] = {0x81, 0x12, 0x16, 0x44, 0x65, 0x0B, 0x2D, 0x3F, 0x50, 0x01};
             m.write(uint16_t(RECORDS + 0x15), items);
         }},
        {"state_jump_tool", 0, [](GuestMachine& m, uint8_t*) { m.run_frames(30); }},
        {"warp_tool", 1, [](GuestMachine& m, uint8_t*) { m.run_frames(30); }},
        {"message_viewer", 5, [](GuestMachine& m, uint8_t*) { m.run_frames(30); }},
        {"message_viewer_window", 5,
         [](GuestMachine& m, uint8_t* pad) {
             m.run_frames(30);
             tap(m, pad, 1, PAD_A, 60);
         }},
        {"sound_test", 6, [](GuestMachine& m, uint8_t*) { m.run_frames(30); }},
        {"save_slot_tool", 8,
         [](GuestMachine& m, uint8_t*) {
             m.run_frames(30);
             while (m.read8(0xC891) & 0x10) m.run_frames(1);  // the cursor's shown half
             m.run_frames(2);
         },
         [](GuestMachine& m) {
             for (int slot : {0, 2}) {
                 Slot s = filled_slot(0);
                 s[SLOT_USED] = 1;
                 const uint8_t name[8] = {0x27, 0x39, 0x2B, 0x30, 0xF0, 0, 0, 0};
                 for (int i = 0; i < 8; ++i) s[0x116 + i] = name[i];
                 s[0x11E] = uint8_t(11 + slot);
                 put_slot(m, slot / 2, slot, sealed(s));
             }
         }},
    };
}

TEST(RecordMenuToolsScreens, KeyFrames) {
    const char* dump = std::getenv("QUILLFIRE_FRAME_DIR");
    std::ostringstream list;
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        const char* machine = model == GB_MODEL_CGB ? "cgb" : "dmg";
        for (const Screen& screen : screens()) {
            SCOPED_TRACE(std::string(screen.name) + " " + machine);
            uint64_t hashes[2] = {};
            for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
                GuestMachine m(path, GuestOptions{.model = model});
                uint8_t pad[2] = {0x0F, 0x0F};
                m.ctx().joypad_state = pad;
                ASSERT_NO_FATAL_FAILURE(frame::enter_main_loop(m));
                m.write8(GAME_STATE, 4);
                m.write8(MODE_STATE, 0);
                m.write8(STATE_EXIT, 1);
                m.run_frames(30);
                if (screen.before) screen.before(m);
                if (screen.entry != ENTRY_LIST) {
                    m.write8(WORK, screen.entry);
                    tap(m, pad, 1, PAD_A, 40);
                    ASSERT_EQ(m.read8(MODE_STATE), screen.entry + 1);
                }
                screen.then(m, pad);
                hashes[path == GuestPath::Translated] = picture_hash(m);
                if (dump && path == GuestPath::Translated) {
                    key_frames::write_ppm(m, std::string(dump) + "/" + screen.name + "_" + machine + ".ppm");
                }
            }
            EXPECT_EQ(hashes[0], hashes[1]) << "the paths differ";
            char line[96];
            std::snprintf(line, sizeof line, "%s %s %016llx\n", screen.name, machine,
                          static_cast<unsigned long long>(hashes[1]));
            list << line;
        }
    }
    key_frames::expect_checked_in_list("save_menu/record_menu_tools_key_frames.txt", list.str());
}

}  // namespace
