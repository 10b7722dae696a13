// A battle run frame by frame on both paths, as the main loop and the VBlank
// handler run it, for the tests of the battle's states.
//
// BattleStart describes what the field or a special battle leaves before the
// battle: the game, the machine, the party (names, defence, leftovers in the
// battle fields), the enemies (type and group of slots 0, 1, ...; the other
// slots empty) and their groups, the battle kind, the map group and terrain.
// The fixture lays the enemies out as the formation choice does (30:42E9),
// does what the main loop does before a state's set-up (both BG maps and the
// sprite buffer cleared, default shades, scroll shadows, the fade engine and
// text reset) and calls the set-up 30:46E6 on both machines, which must
// agree; then it parks both CPUs in an idle loop with the VBlank interrupt,
// so that frame() runs exactly one VBlank handler with the battle's frame
// hook and nothing draws random numbers between frames.
//
// Every frame is logged: the state bytes after it, the message it opened,
// the song and effect it requested and a hash of its picture; the machines
// must agree after each.
//
//     BattleStart start;
//     start.enemies = {{0x01, 0}};
//     start.groups = {0x01};
//     BattleFrames b(start);                         // the set-up has run
//     b.frames_until_fade_over();
//     b.set_rng(rng_seed_for({random_byte(0x08, 0xFF), random_byte(0x08, 0xFF)}));
//     b.frames_until_state({3, 6});
//     EXPECT_EQ(b.messages(), (std::vector<int>{0x200}));   // group 2, message 0
//
// Reads go through m(), the translated machine (the interpreted one agrees).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "guest_machine.h"
#include "key_frames.h"
#include "random_draws.h"
#include "runtime/ppu.h"

namespace quillfire_test::battle {

using Bytes = std::vector<uint8_t>;

// Routines
constexpr uint8_t BATTLE_BANK = 0x30;
constexpr uint16_t BATTLE_SETUP = 0x46E6, FRAME_HOOK = 0x4802, ENEMY_LAYOUT = 0x42E9;
constexpr uint16_t DMA_COPIER = 0x0080, CLEAR_MAPS = 0x0CEC, CLEAR_SPRITES = 0x0F1B, DEFAULT_SHADES = 0x0ED1,
                   SCROLL_SHADOWS = 0x0F0F, FADE_RESET = 0x114F;

// Cells
constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, MODE_SUBSTATE = 0xC874, STATE_EXIT = 0xC876;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD, GAME_SELECT = 0xC8EA, BG_PALETTES = 0xC778;
constexpr uint16_t TEXT_STATE = 0xC808, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_CANVAS_SIZE = 0xC80C,
                   TEXT_SPEED = 0xC824, TEXT_ARGS = 0xC200, TEXT_WINDOW_ORIGIN = 0xC821;
constexpr uint16_t FADE_STATE = 0xC834, MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6, SOUND_CHANNELS = 0xDC00;
constexpr uint16_t LCDC_SHADOW = 0xC88E, DMG_PALETTES = 0xC888, JOY_HELD = 0xC826;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint16_t MAP_GROUP = 0xC923, TERRAIN = 0xC9DC, ENCOUNTER_COUNTER = 0xC9D8;
constexpr uint16_t SLOTS = 0xD331, GROUPS = 0xD2FA, GROUP_COUNT = 0xD2F8, ENEMY_COUNT = 0xD2F9,
                   GROUP_COUNTS = 0xD2FE, BATTLE_KIND = 0xD2B4, BATTLE_KIND_ARGS = 0xD2B5;
constexpr uint16_t FIRST_STRIKE = 0xD2C7, TURN_INDEX = 0xD2C4, ORDER_PTR = 0xD2CC, BATTLE_MISC = 0xD2CE,
                   BATTLE_MUSIC = 0xD2B8, BATTLE_RESULT = 0xD2C1, PARTY_FLAG = 0xD2A1;
constexpr uint16_t LCDC = 0xFF40, IE = 0xFFFF, IF = 0xFF0F;

constexpr uint16_t SLOT_SIZE = 18, RECORD_SIZE = 42;
constexpr uint8_t RECORD_DEFENCE = 0x11, RECORD_BATTLE_DEFENCE = 0x25, RECORD_BATTLE_STATUS = 0x26;
constexpr uint8_t NO_SOUND = 0xFF, EMPTY = 0xFF, BATTLE = 3;
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;

constexpr uint16_t slot_address(int s) { return uint16_t(SLOTS + SLOT_SIZE * s); }
constexpr uint16_t record_address(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }
constexpr int message_id(int group, int index) { return group << 8 | index; }

struct BattleStart {
    uint32_t model = GB_MODEL_CGB;
    bool sgb = false;  // sgb_flag set on the monochrome machine
    uint8_t game = 0;
    uint8_t party_count = 1;
    std::array<uint8_t, 3> party_order = {0, 1, 2};
    std::vector<std::pair<uint8_t, uint8_t>> enemies;  // type and group of slots 0, 1, ...
    std::vector<uint8_t> groups;                       // the group types; the rest none
    uint8_t kind = 0;
    uint16_t kind_args = 0;
    uint8_t map_group = 0x01, terrain = 0;
    std::vector<std::pair<uint16_t, uint8_t>> cells;  // written last, before the set-up
};

// What a frame left behind.
struct BattleFrame {
    uint8_t mode_state = 0, mode_substate = 0, text_state = 0, fade_state = 0;
    int message = -1;  // message_id() of a message opened in the frame, -1 none
    uint8_t music = NO_SOUND, sfx = NO_SOUND;
    uint64_t picture = 0;
};

// The song (or effect) requests of a run of frames. A request waits in its
// mailbox until the sound driver takes it, which may be frames later: a run
// of frames that show it is one request.
inline std::vector<uint8_t> requests(const std::vector<BattleFrame>& frames, uint8_t BattleFrame::*mailbox) {
    std::vector<uint8_t> requested;
    uint8_t before = NO_SOUND;
    for (const BattleFrame& f : frames) {
        if (f.*mailbox != NO_SOUND && f.*mailbox != before) requested.push_back(f.*mailbox);
        before = f.*mailbox;
    }
    return requested;
}

// The members' names: "Alda", "Bren", "Cora" padded with $F0; their defence
// 11, 12, 13; leftovers in the battle fields that the set-up must replace.
inline void put_party(GuestMachine& m, const BattleStart& s) {
    const uint8_t names[3][8] = {{0x0A, 0x2F, 0x27, 0x24, 0xF0, 0xF0, 0xF0, 0xF0},
                                 {0x0B, 0x35, 0x28, 0x31, 0xF0, 0xF0, 0xF0, 0xF0},
                                 {0x0C, 0x32, 0x35, 0x24, 0xF0, 0xF0, 0xF0, 0xF0}};
    for (int member = 0; member < 3; ++member) {
        const uint16_t r = record_address(member);
        m.fill(r, RECORD_SIZE, 0);
        m.write(r, names[member]);
        m.write8(uint16_t(r + 0x08), uint8_t(4 + member));         // level
        m.write8(uint16_t(r + 0x0C), uint8_t(20 + member));        // hit points
        m.write8(uint16_t(r + 0x0D), 30);
        m.write8(uint16_t(r + RECORD_DEFENCE), uint8_t(11 + member));
        m.write8(uint16_t(r + RECORD_BATTLE_DEFENCE), 0x5A);
        m.write8(uint16_t(r + RECORD_BATTLE_STATUS), 0xA5);
        m.write8(uint16_t(PARTY_ORDER + member), s.party_order[size_t(member)]);
    }
    m.write8(PARTY_COUNT, s.party_count);
}

// The field's palettes as they stand when a battle begins: palette 0 with
// white paper in colour 1, the others a pattern the set-up must keep.
inline void put_palettes(GuestMachine& m) {
    const uint8_t paper[8] = {0x94, 0x52, 0xFF, 0x7F, 0xD6, 0x5A, 0x00, 0x00};
    m.write(BG_PALETTES, paper);
    for (int i = 8; i < 64; ++i) m.write8(uint16_t(BG_PALETTES + i), uint8_t(0x40 + i));
}

class BattleFrames {
  public:
    explicit BattleFrames(const BattleStart& start) : pair(options(start.model)), start_(start) {
        pair.both([&](GuestMachine& g) { prepare(g); });
        if (!set_up_ok_) return;
        const GuestCallPair layout = pair.call(BATTLE_BANK, ENEMY_LAYOUT);
        EXPECT_EQ(layout.difference, "") << "the enemy layout";
        EXPECT_TRUE(layout.translated.returned) << "the enemy layout";
        pair.both([&](GuestMachine& g) { before_set_up(g); });
        setup = pair.call(BATTLE_BANK, BATTLE_SETUP, 120 * 70224);
        EXPECT_EQ(setup.difference, "") << "the set-up";
        EXPECT_TRUE(setup.translated.returned) << "the set-up returned";
        setup_music = m().read8(MUSIC_REQUEST), setup_sfx = m().read8(SFX_REQUEST);
        setup_ie = m().read8(IE), setup_lcdc = m().read8(LCDC);
        pair.both([](GuestMachine& g) { g.idle_with_interrupts(0x01); });
    }
    BattleFrames(const BattleFrames&) = delete;
    BattleFrames& operator=(const BattleFrames&) = delete;
    ~BattleFrames() {
        for (GuestMachine* g : {&pair.interpreted, &pair.translated}) g->ctx().joypad_state = nullptr;
    }

    GuestMachinePair pair;
    GuestCallPair setup;  // the set-up's call
    uint8_t setup_music = NO_SOUND, setup_sfx = NO_SOUND;  // what the set-up requested
    uint8_t setup_ie = 0, setup_lcdc = 0;                  // and left in IE and LCDC

    GuestMachine& m() { return pair.translated; }
    const BattleStart& start() const { return start_; }
    bool colour() const { return start_.model == GB_MODEL_CGB; }

    void both(const std::function<void(GuestMachine&)>& step) { pair.both(step); }
    void set(uint16_t address, uint8_t value) {
        pair.both([&](GuestMachine& g) { g.write8(address, value); });
    }
    void set_rng(const RngSeed& seed) {
        pair.both([&](GuestMachine& g) { set_rng_state(g, seed); });
    }

    // Buttons held from the next frame on (the game's button byte).
    void hold(uint8_t buttons) {
        pad_[0] = uint8_t(~buttons >> 4 & 0x0F);
        pad_[1] = uint8_t(~buttons & 0x0F);
    }

    // One VBlank on both machines; they must agree after it.
    void frame() {
        const uint8_t text_before = m().read8(TEXT_STATE);
        const int message_before = message_id(m().read8(MSG_GROUP), m().read8(MSG_INDEX));
        pair.interpreted.run_frames(1);
        pair.translated.run_frames(1);
        BattleFrame f;
        f.mode_state = m().read8(MODE_STATE), f.mode_substate = m().read8(MODE_SUBSTATE);
        f.text_state = m().read8(TEXT_STATE), f.fade_state = m().read8(FADE_STATE);
        const int message_now = message_id(m().read8(MSG_GROUP), m().read8(MSG_INDEX));
        if (f.text_state != 0 && (text_before == 0 || message_now != message_before)) f.message = message_now;
        f.music = m().read8(MUSIC_REQUEST), f.sfx = m().read8(SFX_REQUEST);
        f.picture = picture_hash(m());
        frames_.push_back(f);
        const std::string difference = first_difference(pair.interpreted, {}, pair.translated, {});
        ASSERT_EQ(difference, "") << "frame " << frames_.size();
        ASSERT_EQ(picture_hash(pair.interpreted), f.picture) << "frame " << frames_.size();
    }
    void frames(int n) {
        for (int i = 0; i < n && !testing::Test::HasFatalFailure(); ++i) frame();
    }
    // Frames until the fade-in has ended (fade_state 0 after a frame).
    void frames_until_fade_over(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
            if (frames_.back().fade_state == 0) return;
        }
        FAIL() << "the fade still runs after " << limit << " frames";
    }
    // Frames until mode_state is one of `states` after a frame.
    void frames_until_state(std::initializer_list<uint8_t> states, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
            for (uint8_t s : states) {
                if (frames_.back().mode_state == s) return;
            }
        }
        FAIL() << "mode_state " << int(m().read8(MODE_STATE)) << " after " << limit << " frames";
    }

    const std::vector<BattleFrame>& frames() const { return frames_; }
    // The messages opened, in order.
    std::vector<int> messages() const {
        std::vector<int> opened;
        for (const BattleFrame& f : frames_) {
            if (f.message >= 0) opened.push_back(f.message);
        }
        return opened;
    }
    // The frames' states, one byte a frame, without repeats.
    std::vector<uint8_t> states() const {
        std::vector<uint8_t> seen;
        for (const BattleFrame& f : frames_) {
            if (seen.empty() || seen.back() != f.mode_state) seen.push_back(f.mode_state);
        }
        return seen;
    }
    // The log as text, a line a frame, for a failing test's message.
    std::string log() const {
        std::string text;
        char line[96];
        for (size_t i = 0; i < frames_.size(); ++i) {
            const BattleFrame& f = frames_[i];
            std::snprintf(line, sizeof line, "%4zu state %02X/%02X text %02X fade %02X msg %4X music %02X sfx %02X %016llx\n",
                          i + 1, f.mode_state, f.mode_substate, f.text_state, f.fade_state,
                          unsigned(f.message < 0 ? 0xFFFF : f.message), f.music, f.sfx,
                          static_cast<unsigned long long>(f.picture));
            text += line;
        }
        return text;
    }

    // The bytes of a $F0-ended string at text_args + offset.
    Bytes text_arg(uint16_t offset) {
        Bytes s;
        for (uint16_t a = uint16_t(TEXT_ARGS + offset); s.size() < 16; ++a) {
            s.push_back(m().read8(a));
            if (s.back() == 0xF0) break;
        }
        return s;
    }

  private:
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }

    void prepare(GuestMachine& g) {
        g.ctx().joypad_state = pad_;
        if (!g.call(0x00, DMA_COPIER).returned) {
            ADD_FAILURE() << "the DMA routine copied";
            set_up_ok_ = false;
            return;
        }
        g.write8(LCDC, 0x00), g.write8(IE, 0x00), g.write8(IF, 0x00);
        g.write8(LCDC_SHADOW, 0x83);
        g.write8(CGB_FLAG, colour() ? 1 : 0);
        g.write8(SGB_FLAG, start_.sgb ? 1 : 0);
        g.write8(GAME_SELECT, start_.game);
        g.write8(GAME_STATE, BATTLE), g.write8(STATE_EXIT, 0);
        g.write8(TEXT_SPEED, 2);
        g.fill(SOUND_CHANNELS, 6 * 28, 0xFF);
        g.write8(MUSIC_REQUEST, NO_SOUND), g.write8(SFX_REQUEST, NO_SOUND);
        g.write8(JOY_HELD, 0);
        g.write8(ENCOUNTER_COUNTER, 0x37);
        put_party(g, start_);
        put_palettes(g);
        g.write8(MAP_GROUP, start_.map_group), g.write8(TERRAIN, start_.terrain);
        g.write8(BATTLE_KIND, start_.kind);
        g.write8(BATTLE_KIND_ARGS, uint8_t(start_.kind_args)), g.write8(BATTLE_KIND_ARGS + 1, uint8_t(start_.kind_args >> 8));
        g.fill(SLOTS, 8 * SLOT_SIZE, 0);
        for (int s = 0; s < 8; ++s) g.write8(slot_address(s), EMPTY);
        for (size_t s = 0; s < start_.enemies.size(); ++s) {
            g.write(slot_address(int(s)), Bytes{start_.enemies[s].first, start_.enemies[s].second});
        }
        Bytes groups(4, EMPTY);
        for (size_t i = 0; i < start_.groups.size() && i < 4; ++i) groups[i] = start_.groups[i];
        g.write(GROUPS, groups);
        g.write8(ENEMY_COUNT, uint8_t(start_.enemies.size()));
    }

    // What the main loop does before it calls a state's set-up.
    void before_set_up(GuestMachine& g) {
        for (uint16_t routine : {CLEAR_MAPS, CLEAR_SPRITES, DEFAULT_SHADES, SCROLL_SHADOWS, FADE_RESET}) {
            if (!g.call(0x00, routine).returned) ADD_FAILURE() << "home routine " << std::hex << routine;
        }
        g.write8(TEXT_STATE, 0), g.write8(TEXT_CANVAS_SIZE, 0), g.write8(TEXT_CANVAS_SIZE + 1, 0);
        for (const auto& [address, value] : start_.cells) g.write8(address, value);
    }

    BattleStart start_;
    uint8_t pad_[2] = {0x0F, 0x0F};
    bool set_up_ok_ = true;
    std::vector<BattleFrame> frames_;
};

}  // namespace quillfire_test::battle
