// A battle's command round frame by frame on both paths: a battle set up
// and faded in (BattleFrames), the members' records as a round finds them,
// then battle state 3 from the next frame on, with the pad scripted key by
// key. The opening's messages are left out: the round starts once the
// fade-in is over, with the first strike and the round number a case gives.
//
// The round hands over to the enemies' choice (34:4FAA) and the turn starts
// (34:5F7E, 34:5111); a turn start points battle_actor_ptr at its actor. A
// run ends before state 10 or 11.
//
//     Round r = only_member(0);
//     r.members[0].items = {0x49};
//     RoundFrames f(r);
//     f.keys({RIGHT, A, A, A});       // item, slot 0, group 0
//     f.frames_until_input_over();
//     EXPECT_EQ(f.command(0), (Bytes{4, 0, 0}));
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_code.h"

namespace quillfire_test::command_round {

using namespace quillfire_test::battle;

// Cells of the round
constexpr uint16_t COMMAND_MEMBERS = 0xD2CC, COMMAND_POS = 0xD2CF, COMMAND_BACK = 0xD2D0, COMMAND_MSG = 0xD2D1,
                   FIRST_MEMBER = 0xD2C8, RUN_CHOSEN = 0xD2C9, BATTLE_ROUND = 0xD2A2, TURN_ORDER = 0xD2A3,
                   TURN_ORDER_POS = 0xD2B3, ROUND_ACTOR = 0xD31A, ROUND_ACTOR_PTR = 0xD31B, COMMAND_PTR = 0xD31E,
                   ROUND_TURN_INDEX = 0xD2C4, MENU_ID = 0xC8B1, MENU_DEPTH = 0xC8BB, MATH = 0xFFCD;
constexpr uint8_t RECORD_MP = 0x0E, RECORD_AGILITY = 0x12, RECORD_ITEMS = 0x15, RECORD_SPELLS = 0x1F,
                  RECORD_STATUS = 0x20, RECORD_COMMAND = 0x27;
constexpr uint8_t FALLEN = 0x80, ASLEEP = 0x08, DEFENDING = 0x80;
constexpr uint8_t UNTOUCHED = 0x77;  // the command bytes' marker after the round reset

// What the enemy turn leaves for an empty slot.
constexpr uint16_t TURN_EFFECT_KIND = 0xD320;
constexpr uint8_t NO_ACTION = 0x21;
// An action code no choice stores: a slot's marker before the round.
constexpr uint8_t NOT_CHOSEN = 0x33;

// The record a turn start pointed battle_actor_ptr at ($EEEE before).
inline uint16_t turn_actor_record(GuestMachine& g) {
    return uint16_t(g.read8(ROUND_ACTOR_PTR) | g.read8(ROUND_ACTOR_PTR + 1) << 8);
}
inline void mark_no_turn(GuestMachine& g) { g.write8(ROUND_ACTOR_PTR, 0xEE), g.write8(ROUND_ACTOR_PTR + 1, 0xEE); }

struct Member {
    uint8_t status = 0;         // +$20
    uint8_t battle_status = 0;  // +$26 (the set-up cleared it)
    uint8_t mp = 20;
    uint8_t spells = 0;         // +$1F
    std::vector<uint8_t> items;  // from +$15
    uint8_t agility = 10;
};

struct Round {
    uint32_t model = GB_MODEL_CGB;
    uint8_t game = 1;
    uint8_t party_count = 3;
    std::array<uint8_t, 3> party_order = {0, 1, 2};
    std::array<Member, 3> members;
    std::vector<std::pair<uint8_t, uint8_t>> enemies = {{0x3D, 0}, {0x40, 1}};
    std::vector<uint8_t> groups = {0x3D, 0x40};
    uint8_t first_strike = 0, round = 0;
    bool markers = true;  // the command bytes marked after the round reset of state 3
    std::vector<std::pair<uint16_t, uint8_t>> cells = {};  // written before the round starts
};

// The second game's party of three with only `member` able to act.
inline Round only_member(int member) {
    Round r;
    for (int m = 0; m < 3; ++m) {
        if (m != member) r.members[size_t(m)].status = FALLEN;
    }
    return r;
}

// The first game: the hero alone, two groups.
inline Round hero_alone() {
    Round r;
    r.game = 0, r.party_count = 1;
    r.enemies = {{0x01, 0}, {0x02, 1}};
    r.groups = {0x01, 0x02};
    return r;
}

class RoundFrames {
  public:
    explicit RoundFrames(const Round& r) : b(start_for(r)), round_(r) {
        if (testing::Test::HasFailure()) return;
        b.frames_until_fade_over();
        b.both([&](GuestMachine& g) { prepare(g); });
        // state 3: the round starts, the first member's input is set up
        b.frame();
        if (round_.markers) {
            for (int m = 0; m < 3; ++m) {
                b.set(uint16_t(record_address(m) + RECORD_COMMAND + 1), UNTOUCHED);
                b.set(uint16_t(record_address(m) + RECORD_COMMAND + 2), UNTOUCHED);
            }
        }
    }

    BattleFrames b;
    GuestMachine& m() { return b.m(); }

    // Once the input waits for a key (an input step, or no input at all),
    // one key pressed and let go (each seen by one VBlank), then two frames
    // without keys. Key 0: frames until a refusal has been read.
    void press(uint8_t keys) {
        if (keys == 0) {
            for (int i = 0; i < 600 && !testing::Test::HasFatalFailure(); ++i) {
                b.frame();
                const uint8_t s = m().read8(MODE_SUBSTATE);
                if (m().read8(MODE_STATE) != 4 || (s != 21 && s != 22)) return;
            }
            ADD_FAILURE() << "the refusal is still shown";
            return;
        }
        settle();
        hold_until_seen(keys);
        hold_until_seen(0);
        b.frames(2);
    }
    void keys(std::initializer_list<uint8_t> presses) {
        for (uint8_t k : presses) {
            if (testing::Test::HasFatalFailure()) return;
            press(k);
        }
    }
    void frames_until_state(std::initializer_list<uint8_t> states, int limit = 600) {
        b.frames_until_state(states, limit);
    }
    // Frames until the command input is over (a state past 5).
    void frames_until_input_over(int limit = 600) {
        for (int i = 0; i < limit && !testing::Test::HasFatalFailure(); ++i) {
            const uint8_t state = m().read8(MODE_STATE);
            if (state != 4 && state != 5) return;
            b.frame();
        }
        ADD_FAILURE() << "the input still runs after " << limit << " frames";
    }
    // Frames until a menu's input step runs: the menus are drawn and the
    // keys are read.
    void settle() {
        for (int i = 0; i < 120 && !testing::Test::HasFatalFailure(); ++i) {
            if (m().read8(MODE_STATE) != 4 || (m().read8(MODE_SUBSTATE) & 1) != 0) return;
            b.frame();
        }
        ADD_FAILURE() << "no input step after 120 frames";
    }


    // The member's command, its argument and its target.
    Bytes command(int member) { return m().read(uint16_t(record_address(member) + RECORD_COMMAND), 3); }
    // Background map cells (VRAM bank 0), read past the access rules.
    Bytes bg(uint16_t at, size_t n) { return Bytes(m().ctx().vram + (at - 0x8000), m().ctx().vram + (at - 0x8000) + n); }
    uint8_t battle_status(int member) { return m().read8(uint16_t(record_address(member) + RECORD_BATTLE_STATUS)); }

    // The input's steps in the frames of state 4, without repeats.
    std::vector<uint8_t> input_steps() const {
        std::vector<uint8_t> steps;
        for (const BattleFrame& f : b.frames()) {
            if (f.mode_state == 4 && (steps.empty() || steps.back() != f.mode_substate)) steps.push_back(f.mode_substate);
        }
        return steps;
    }
    // The states from the round's start, without repeats.
    std::vector<uint8_t> states_since_start() const {
        std::vector<uint8_t> seen;
        for (size_t i = start_frame_; i < b.frames().size(); ++i) {
            const uint8_t s = b.frames()[i].mode_state;
            if (seen.empty() || seen.back() != s) seen.push_back(s);
        }
        return seen;
    }

  private:
    static BattleStart start_for(const Round& r) {
        BattleStart s;
        s.model = r.model, s.game = r.game, s.party_count = r.party_count, s.party_order = r.party_order;
        s.enemies = r.enemies, s.groups = r.groups;
        return s;
    }

    void hold_until_seen(uint8_t keys) {
        b.hold(keys);
        for (int i = 0; i < 120 && !testing::Test::HasFatalFailure(); ++i) {
            b.frame();
            if (m().read8(JOY_HELD) == keys) return;
        }
        ADD_FAILURE() << "keys " << int(keys) << " not read";
    }

    void prepare(GuestMachine& g) {
        for (int i = 0; i < 3; ++i) {
            const Member& p = round_.members[size_t(i)];
            const uint16_t r = record_address(i);
            g.write8(uint16_t(r + RECORD_STATUS), p.status);
            g.write8(uint16_t(r + RECORD_BATTLE_STATUS), p.battle_status);
            g.write8(uint16_t(r + RECORD_MP), p.mp);
            g.write8(uint16_t(r + RECORD_SPELLS), p.spells);
            g.write8(uint16_t(r + RECORD_AGILITY), p.agility);
            g.fill(uint16_t(r + RECORD_ITEMS), 10, 0);
            g.write(uint16_t(r + RECORD_ITEMS), p.items);
            g.write(uint16_t(r + RECORD_COMMAND), Bytes{0x0E, 0x0E, 0x0E});  // left from the last round
        }
        g.write8(FIRST_STRIKE, round_.first_strike);
        g.write8(BATTLE_ROUND, round_.round);
        for (const auto& [address, value] : round_.cells) g.write8(address, value);
        g.write8(MODE_STATE, 3), g.write8(MODE_SUBSTATE, 0);
        start_frame_ = b.frames().size();
    }

    Round round_;
    size_t start_frame_ = 0;
};

}  // namespace quillfire_test::command_round
