// A member's turn shown frame by frame on both paths: a battle set up and
// opened (BattleFrames, no first strike) up to the command round, then the
// result cells as the member turn start leaves them, battle state 10 and the
// member action machine from step 0 until it stores $FF (or a step the test
// stops before comes next). With `enemy_turn` the same for an enemy's turn:
// the actor is an enemy slot, battle state 11 runs the enemy action machine.
//
// The state table's entry of battle state 10 (state 11 for an enemy's turn)
// leads through a logger in work RAM, which notes the step the machine is
// about to run and goes on into the state (30:4AC6 or 30:4AD1). A member's
// second blow is the game's own attack (34:602F), an enemy's second attack
// the enemy turn (34:5111) run again.
//
//     MemberTurn t;
//     t.kind = 1, t.value = 12;
//     MemberTurnFrames run(t);
//     EXPECT_EQ(run.messages(), (std::vector<int>{0x0C, 0x35}));
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace quillfire_test::battle {

constexpr uint16_t ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_KIND = 0xD320,
                   EFFECT_VALUE = 0xD321, EFFECT_MSG = 0xD323, ACTION_VARS = 0xD324, ACTION = 0xD327,
                   RESULTS = 0xD329;
constexpr uint16_t DEFEATED_COUNT = 0xD2BF, LAST_DEFEATED = 0xD2C0, BATTLE_MEMBER = 0xD2BA,
                   BLINK_COUNTER = 0xD2EC, FIGURE_REQUEST = 0xD2ED, FIGURE_BASE_TYPE = 0xD2F0, FIGURE_STEP = 0xD2F3,
                   SCENE_TILES = 0xC4C0, MATH_SCRATCH = 0xFFCD;
constexpr uint8_t RECORD_WEAPON = 0x21, RECORD_COMMAND = 0x27, RECORD_COMMAND_TARGET = 0x29;
constexpr uint8_t TURN_OVER = 0xFF, STATE_MEMBER_ACTION = 10, COMMAND_ROUND = 3;
constexpr uint8_t SLOT_HP = 7;

// Work RAM of the logger, which no cell of the game names.
constexpr uint16_t STEP_LOG = 0xDD80;     // count, then the steps entered (after the last one seen)
constexpr uint16_t STEP_LOGGER = 0xDD10;
constexpr uint16_t STATE_TABLE = 0x4806, STATE_10 = 0x4AC6, STATE_11 = 0x4AD1;
constexpr uint8_t STATE_ENEMY_ACTION = 11;
constexpr uint16_t PANEL_NAME_MAP = 0x9821;  // a member panel's name at + 6 * position

// What the turn start left, and the battle around it.
struct MemberTurn {
    uint8_t game = 1;
    uint8_t party_count = 1;
    std::vector<std::pair<uint8_t, uint8_t>> enemies = {{0x30, 0}};  // type and group of slots 0, 1, ...
    std::vector<uint8_t> groups = {0x30};
    std::vector<std::pair<int, uint16_t>> hit_points;  // slot, hit points after the action
    std::vector<int> defeated;                         // slots defeated before the turn
    uint8_t actor = 0;
    uint8_t kind = 0, value = 0, msg = 0, action = 0, outcome = 0, item = 0;
    uint8_t target = 0;
    bool target_is_member = false;
    std::array<uint8_t, 8> results = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t weapon = 0x1D, command = 1;
    uint8_t turn_index = 0;
    std::set<uint8_t> stop_steps;   // the run ends before one of these steps
    uint8_t first_step = 0;         // where the machine starts
    std::vector<std::pair<uint16_t, uint8_t>> cells;  // written last
    bool enemy_turn = false;        // the actor is the enemy in slot `actor`
};

// The picture of the enemy in `slot` blank in the saved scene, and the scene
// shown again on the screen's rows 5-10.
inline void expect_picture_erased(GuestMachine& m, int slot) {
    const uint16_t group_record = uint16_t(0xD30A + 4 * (m.read8(uint16_t(slot_address(slot) + 1)) & 3));
    const uint8_t column = m.read8(uint16_t(slot_address(slot) + 2));
    const uint8_t width = m.read8(group_record), height = m.read8(uint16_t(group_record + 1)),
                  row = m.read8(uint16_t(group_record + 2));
    EXPECT_GT(width * height, 0) << "slot " << slot << " has a picture";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint16_t offset = uint16_t(32 * (row + y) + column + x);
            EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + offset)), 0x7E) << "slot " << slot << " scene cell " << offset;
        }
    }
    for (uint16_t offset = 0; offset < 6 * 32; ++offset) {
        if (offset % 32 >= 20) continue;
        ASSERT_EQ(m.ctx().vram[0x98A0 + offset - 0x8000], m.read8(uint16_t(SCENE_TILES + offset))) << offset;
    }
}

class MemberTurnFrames {
  public:
    // `after_frame` runs after each frame of the turn.
    explicit MemberTurnFrames(const MemberTurn& turn, uint32_t model = GB_MODEL_CGB,
                              const std::function<void(MemberTurnFrames&)>& after_frame = {}, int limit = 1500)
        : b(start_for(turn, model)) {
        if (testing::Test::HasFailure()) return;
        b.set_rng(rng_seed_for({random_byte(0x08, 0xFF), random_byte(0x08, 0xFF)}));
        b.frames_until_fade_over();
        b.frames_until_state({COMMAND_ROUND});
        if (testing::Test::HasFatalFailure()) return;
        opening_frames = b.frames().size();
        b.both([&](GuestMachine& m) { prepare(m, turn); });
        for (int i = 0; i < limit && !testing::Test::HasFatalFailure(); ++i) {
            b.frame();
            if (after_frame) after_frame(*this);
            const uint8_t step = b.frames().back().mode_substate;
            if (step == TURN_OVER || turn.stop_steps.count(step) != 0) return;
        }
        ADD_FAILURE() << "the turn is not over after " << limit << " frames";
    }

    BattleFrames b;
    size_t opening_frames = 0;

    GuestMachine& m() { return b.m(); }
    // The turn's frames.
    std::vector<BattleFrame> turn_frames() const {
        return {b.frames().begin() + long(opening_frames), b.frames().end()};
    }
    // The steps that state 10 entered frame by frame, without repeats, after
    // step 0, and the step the turn ended on.
    std::vector<uint8_t> steps() {
        std::vector<uint8_t> seen;
        const uint8_t n = m().read8(STEP_LOG);
        for (uint8_t i = 1; i <= n && i < 0xB0; ++i) seen.push_back(m().read8(uint16_t(STEP_LOG + i)));
        if (!seen.empty() && seen.front() == 0) seen.erase(seen.begin());
        const uint8_t last = m().read8(MODE_SUBSTATE);
        if (seen.empty() || seen.back() != last) seen.push_back(last);
        return seen;
    }
    // The battle messages opened, by number.
    std::vector<int> messages() const {
        std::vector<int> opened;
        for (const BattleFrame& f : turn_frames()) {
            if (f.message >= 0) opened.push_back(f.message & 0xFF);
        }
        return opened;
    }
    // The sound effects requested.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> requested;
        for (const BattleFrame& f : turn_frames()) {
            if (f.sfx != NO_SOUND) requested.push_back(f.sfx);
        }
        return requested;
    }
    // The songs requested.
    std::vector<uint8_t> songs() const { return requests(turn_frames(), &BattleFrame::music); }
    // The party positions whose panels are drawn (the name tiles in place;
    // the turn starts without a status window).
    std::vector<int> panels() {
        std::vector<int> drawn;
        for (int p = 0; p < 3; ++p) {
            if (m().ctx().vram[PANEL_NAME_MAP + 6 * p - 0x8000] == 0x54 + 4 * p) drawn.push_back(p);
        }
        return drawn;
    }
    int frames_in_step(uint8_t step) const {
        int n = 0;
        for (const BattleFrame& f : turn_frames()) n += f.mode_substate == step;
        return n;
    }
    // Whether each message of the turn after the first opened only once the
    // one before it had printed (no text printing in the frame before).
    bool messages_wait_their_turn() const {
        const std::vector<BattleFrame> frames = turn_frames();
        bool first = true;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].message < 0) continue;
            if (!first && i > 0 && frames[i - 1].text_state != 0) return false;
            first = false;
        }
        return true;
    }

  private:
    static BattleStart start_for(const MemberTurn& t, uint32_t model) {
        BattleStart s;
        s.model = model;
        s.game = t.game;
        s.party_count = t.party_count;
        s.enemies = t.enemies;
        s.groups = t.groups;
        return s;
    }

    static void prepare(GuestMachine& m, const MemberTurn& t) {
        // the turn's state logs each step it enters, then runs
        const uint8_t state = t.enemy_turn ? STATE_ENEMY_ACTION : STATE_MEMBER_ACTION;
        GuestCode logger(STEP_LOGGER);
        logger.load_a(MODE_SUBSTATE).ld_hl(STEP_LOG - 1).op({0xBE, 0x28, 0x0B});  // cp [hl]; jr z, .state
        logger.op({0x77, 0x47}).ld_hl(STEP_LOG).op({0x34, 0x7E, 0xC6, uint8_t(STEP_LOG), 0x6F, 0x70});
        logger.op({0xC3}).word(t.enemy_turn ? STATE_11 : STATE_10);  // .state
        logger.put(m);
        m.write8(STEP_LOG - 1, 0xFE), m.write8(STEP_LOG, 0);
        write_rom(m, BATTLE_BANK, uint16_t(STATE_TABLE + 2 * state), {uint8_t(STEP_LOGGER), uint8_t(STEP_LOGGER >> 8)});
        for (int s : t.defeated) m.write8(slot_address(s), uint8_t(m.read8(slot_address(s)) | 0x80));
        for (const auto& [s, hp] : t.hit_points) {
            m.write8(uint16_t(slot_address(s) + SLOT_HP), uint8_t(hp));
            m.write8(uint16_t(slot_address(s) + SLOT_HP + 1), uint8_t(hp >> 8));
        }
        const uint16_t record = t.enemy_turn ? slot_address(t.actor) : record_address(t.actor);
        if (!t.enemy_turn) {
            m.write8(uint16_t(record + RECORD_WEAPON), t.weapon);
            m.write8(uint16_t(record + RECORD_COMMAND), t.command);
        }
        m.write8(ACTOR, t.actor);
        m.write8(ACTOR_PTR, uint8_t(record)), m.write8(ACTOR_PTR + 1, uint8_t(record >> 8));
        const uint16_t target = t.target_is_member ? record_address(t.target) : slot_address(t.target);
        m.write8(TARGET, t.target);
        m.write8(TARGET_PTR, uint8_t(target)), m.write8(TARGET_PTR + 1, uint8_t(target >> 8));
        m.write8(EFFECT_KIND, t.kind), m.write8(EFFECT_VALUE, t.value), m.write8(EFFECT_MSG, t.msg);
        m.write8(ACTION_VARS, t.outcome), m.write8(ACTION_VARS + 2, t.item), m.write8(ACTION, t.action);
        for (int i = 0; i < 8; ++i) m.write8(uint16_t(RESULTS + i), t.results[size_t(i)]);
        m.write8(TURN_INDEX, t.turn_index);
        m.write8(MODE_STATE, t.enemy_turn ? STATE_ENEMY_ACTION : STATE_MEMBER_ACTION);
        m.write8(MODE_SUBSTATE, t.first_step);
        for (const auto& [address, value] : t.cells) m.write8(address, value);
    }
};

}  // namespace quillfire_test::battle
