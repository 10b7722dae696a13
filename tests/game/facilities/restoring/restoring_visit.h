// Visits of the restoring for a fee (facility 2) on the facility-frame
// fixture: its cells, messages and the steps of a visit, each frame followed
// by the fade step as the VBlank handler runs it.
//
//     RestoringVisit v(GB_MODEL_CGB, 1);   // the second game
//     v.f.set(MAP_GROUP, 16);
//     ASSERT_NO_FATAL_FAILURE(v.accept());  // opened, A on the first entry, charged
//     ASSERT_NO_FATAL_FAILURE(v.rest());    // fade out, jingle, restored
//     EXPECT_EQ(v.finish(), SECOND_JOINED);  // fade in, closing message
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "facilities/facility_visit.h"

namespace quillfire_test::facility {

constexpr uint8_t RESTORING = 2, FACILITY_BANK = 0x1F;
constexpr MessagePlace FIRST_GAME_MESSAGES = {0x0521, 0x23, 2, 0x21};
constexpr MessagePlace SECOND_GAME_MESSAGES = {0x1721, 0x26, 2, 0x21};

constexpr uint16_t MAP_GROUP = 0xC923, FACILITY_COUNTER = 0xCB93, PARTY_WALK_MODE = 0xD289,
                   EVENT_COUNTER = 0xD1B7, GUEST_FOLLOWER_A = 0xD27D, GUEST_FOLLOWER_B = 0xD27E;
constexpr uint16_t FADE_STATE = 0xC834, FADE_MODE = 0xC835, FADE_LEVEL = 0xC83A, FADE_STEP = 0x12F1;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9, SGB_PALETTE_IDS = 0xC83F,
                   SGB_PACKET_BUFFER = 0xC758, SGB_PACKET_NUMBER = 0xC755;
constexpr uint16_t OBJECT_RECORD_11 = 0xCC77 + 11 * 32, FEE_TABLE = 0x607C;
constexpr uint8_t RECORD_MP = 0x0E, RECORD_MAX_MP = 0x0F;
constexpr uint8_t JINGLE_FIRST_GAME = 0xBA, JINGLE_SECOND_GAME = 0x19, SONG_BEFORE = 0x2A;
constexpr uint8_t FADE_OUT = 0x03, FADE_IN = 0xFD;

// Facility messages
constexpr int SHORT = 0, PAID = 1;
constexpr int FIRST_RESTED = 2, FIRST_WITH_GUEST = 3, FIRST_DECLINED = 4;
constexpr int SECOND_DECLINED = 2, SECOND_RESTED = 3, SECOND_JOINED = 4, SECOND_TOGETHER = 5;

struct Hardware {
    const char* name;
    uint32_t model;
    bool sgb;
};
const Hardware HARDWARE[] = {{"Colour", GB_MODEL_CGB, false},
                             {"SuperGameBoy", GB_MODEL_DMG, true},
                             {"Monochrome", GB_MODEL_DMG, false}};

class RestoringVisit : public FacilityVisit {
  public:
    RestoringVisit(uint32_t model, int game, bool sgb = false)
        : FacilityVisit(model, RESTORING, game ? SECOND_GAME_MESSAGES : FIRST_GAME_MESSAGES), game_(game) {
        f.set(GAME_SELECT, uint8_t(game));
        f.set(SGB_FLAG, sgb ? 1 : 0);
        f.set(MAP_GROUP, 6);
        f.set(CURRENT_MUSIC, SONG_BEFORE);
        f.set(PARTY_WALK_MODE, 0), f.set(EVENT_COUNTER, 0x40), f.set(FACILITY_COUNTER, 0x77);
        f.set(GUEST_FOLLOWER_A, 0), f.set(GUEST_FOLLOWER_B, 0);
        f.set(FADE_STATE, 0), f.set(FADE_MODE, 0);
        for (int member = 0; member < 3; ++member) {
            set_record(member, RECORD_MP, uint8_t(3 + member)), set_record(member, RECORD_MAX_MP, 12);
        }
        f.set_gold(1000);
    }
    uint8_t jingle() const { return game_ ? JINGLE_SECOND_GAME : JINGLE_FIRST_GAME; }
    int declined() const { return game_ ? SECOND_DECLINED : FIRST_DECLINED; }

    // One field frame and then the fade step, as the VBlank handler runs them.
    void step(uint8_t pressed = 0, uint8_t repeat = 0) {
        ASSERT_NO_FATAL_FAILURE(frame(pressed, repeat));
        ASSERT_NO_FATAL_FAILURE(fade_step());
    }
    // The fade step alone; records whether it moved the fade's level.
    void fade_step() {
        const uint8_t before = read(FADE_LEVEL);
        const GuestCallPair c = f.pair.call(0x00, FADE_STEP);
        ASSERT_EQ(c.difference, "") << "the fade step";
        ASSERT_TRUE(c.translated.returned);
        fade_steps.push_back(read(FADE_LEVEL) != before);
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) ASSERT_NO_FATAL_FAILURE(step());
    }
    // A message read as a player does: A until it ends.
    void read_it() {
        for (int i = 0; i < 60 && read(TEXT_STATE) != 0; ++i) ASSERT_NO_FATAL_FAILURE(step(A));
        ASSERT_EQ(read(TEXT_STATE), 0) << "the message still prints";
    }
    // Opened and drawn, the choice box offered.
    void to_choice() {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // A on the first entry, then the charge.
    void accept() {
        ASSERT_NO_FATAL_FAILURE(to_choice());
        ASSERT_NO_FATAL_FAILURE(step(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(MENU_STATE), 3);
        ASSERT_EQ(read(MENU_CURSOR), 0x80);
        ASSERT_NO_FATAL_FAILURE(step());
    }
    // From the paid message to the jingle's end: the message read, the fade
    // out, `busy` frames of the jingle, then both its slots free.
    void rest(int busy = 40) {
        ASSERT_EQ(last_message(), PAID);
        ASSERT_NO_FATAL_FAILURE(read_it());
        ASSERT_NO_FATAL_FAILURE(step());  // darken
        ASSERT_NO_FATAL_FAILURE(step());  // the jingle
        ASSERT_NO_FATAL_FAILURE(steps(busy));
        f.free_channel_slots({0, 1});
        ASSERT_NO_FATAL_FAILURE(step());  // restored, fade in
    }
    // Through the fade in to the closing message; returns its index.
    int finish() {
        for (int i = 0; i < 60 && read(MENU_STATE) == 3; ++i) EXPECT_NO_FATAL_FAILURE(step());
        EXPECT_EQ(read(MENU_STATE), 4);
        return last_message();
    }
    // The closing message read and the visit closed.
    void close() {
        ASSERT_NO_FATAL_FAILURE(read_it());
        ASSERT_NO_FATAL_FAILURE(step());
        expect_closed();
        EXPECT_EQ(read(SPRITE_CLIP_MODE), 0);
    }
    Bytes points(int member) {
        return {record(member, RECORD_HP), record(member, RECORD_MAX_HP), record(member, RECORD_MP),
                record(member, RECORD_MAX_MP)};
    }
    bool restored(int member) { return record(member, RECORD_HP) == 30 && record(member, RECORD_MP) == 12; }

    std::vector<bool> fade_steps;  // for each fade step run: whether it moved the level

  private:
    int game_;
};

}  // namespace quillfire_test::facility
