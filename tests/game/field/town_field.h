// The first game's starting town under the main loop, after the field's
// set-up of a new game (a party of one at the first house's door, the field
// not yet entered), with the pad held frame by frame.
#pragma once

#include <cstdint>

#include "field_support.h"
#include "guest_machine.h"
#include "home/kernel/main_loop_support.h"

namespace quillfire_test::field {

constexpr uint8_t GAME_STATE_FIELD = 1;
constexpr int TOWN_SET_UP_FRAMES = 44;  // the set-up and fade-in, the town's people loaded and the zone covers drawn too
// The songs of the town and of the first game's world map. The walks count
// as already playing them, so no set-up starts a song and the frames keep
// the sound driver's start-up cost out.
constexpr uint16_t CURRENT_MUSIC_CELL = 0xC8A3;
constexpr uint8_t TOWN_SONG = 0x06, FIRST_WORLD_SONG = 0x2A;

// Pad bits, active low in `joypad_state`: directions in byte 0, buttons in byte 1.
constexpr uint8_t PAD_RIGHT = 0x01, PAD_LEFT = 0x02, PAD_UP = 0x04, PAD_DOWN = 0x08, PAD_NONE = 0x00;
constexpr uint8_t BUTTON_A = 0x01;

// Where the field is set up: the game, the map group and number (the town
// by default; another map places the player at its arrival point 0).
struct FieldPlace {
    uint8_t game = 0, group = 1, number = 1;
};

struct TownField {
    GuestMachine m;
    uint8_t pad[2] = {0x0F, 0x0F};

    explicit TownField(GuestPath path, uint32_t model = GB_MODEL_CGB, FieldPlace place = {})
        : m(path, options(model)) {
        m.ctx().joypad_state = pad;
        frame::enter_main_loop(m);
        sane_field(m, place.game, place.group, place.number);
        m.write8(CURRENT_MUSIC_CELL, TOWN_SONG);
        // the second game's field as started already: its opening scene over
        m.write8(FIELD_FLAGS, 0), m.write8(FIELD_STARTED, place.game);
        m.write8(frame::GAME_STATE, GAME_STATE_FIELD);
        m.write8(MODE_STATE, 0);
        m.write8(frame::STATE_EXIT, 1);
        m.run_frames(TOWN_SET_UP_FRAMES);
    }
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }
    // One frame with `direction` and `buttons` held.
    void frame(uint8_t direction, uint8_t buttons = 0) {
        pad[0] = uint8_t(0x0F & ~direction);
        pad[1] = uint8_t(0x0F & ~buttons);
        m.run_frames(1);
    }
};

}  // namespace quillfire_test::field
