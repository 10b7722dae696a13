// The field command menu under the main loop, frame by frame, on both paths.
// The machines idle in top-level state 2 (its hook returns; the VBlank
// handler's text and sound steps run), and each frame a caller in work RAM
// far-calls the menu's frame entry 03:426B with `field_status` bit 1 set and
// the buttons of that frame in `joy_pressed`, as the field control does, with
// the VBlank handler's busy bit set as in its frame hook (so that a VBlank
// that arrives during a long call only updates the LCD and the sound). The
// machines are compared after every call; each frame's state bytes, message,
// sound requests and window map are kept.
//
//     MenuFrames menu;
//     menu.both([](GuestMachine& m) { menu_party(m, {.game = 1, .count = 3}); });
//     menu.open();                       // open, draw, print: the choice reads the next frame
//     const MenuFrame& f = menu.frame(JOY_B);
//     EXPECT_EQ(f.state, MENU_CLOSE);
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "home/kernel/main_loop_support.h"

namespace quillfire_test::menu {

constexpr uint16_t CMD_MENU_STATE = 0xC90B, CMD_MENU_SUBSTATE = 0xC90C, CMD_MENU_STEP = 0xC90D;
constexpr uint16_t CMD_MENU_VARS = 0xC90E, MENU_CURSOR = 0xC8B0, MENU_WORD = 0xC8BB, MENU_MISC = 0xD44E;
constexpr uint16_t MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904, MENU_STEP = 0xC905, MENU_ARG = 0xC906;
constexpr uint16_t MENU_VALUE = 0xC907, CHOSEN_ITEM = 0xC908, MENU_TEMP = 0xC909, ITEM_MENU_VARS = 0xCB3C;
constexpr uint16_t JOY_PRESSED = 0xC82A, SFX_REQUEST = 0xC8A6, CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4;
constexpr uint16_t GOLD = 0xCA88, WINDOW_POS = 0xFFB1, TEXT_WINDOW_ORIGIN = 0xC821;
constexpr uint16_t PALETTE_SCENE = 0xC7F8, SGB_ATTR_FILE = 0xC7F9;
constexpr uint16_t SOUND_SLOT_2 = 0xDC38, SOUND_SLOT_3 = 0xDC54, TEXT_BANK = 0xC807;
constexpr uint16_t WINDOW_MAP = 0x9C00;
constexpr uint8_t MENU_OPEN = 0, MENU_DRAW = 1, MENU_PRINT = 2, MENU_INPUT = 3, MENU_CLOSE = 4;
constexpr uint8_t JOY_A = 0x01, JOY_B = 0x02, JOY_SELECT = 0x04, JOY_START = 0x08;
constexpr uint8_t JOY_RIGHT = 0x10, JOY_LEFT = 0x20, JOY_UP = 0x40, JOY_DOWN = 0x80;
constexpr int RECORD_SIZE = 42;
constexpr uint64_t MENU_CALL_LIMIT = 90 * 70224;  // open and close write thousands of guarded VRAM bytes (some 37 frames)

// Where the caller sits: work RAM that no cell of the game names, below the
// harness's run-until routine.
constexpr uint16_t MENU_CALLER = 0xDD80;

// What one frame left: the state bytes, the message and text state, the
// sound requests made in it, and the window map (tiles, then attributes).
struct MenuFrame {
    uint8_t state = 0, substate = 0, step = 0, cursor = 0;
    uint8_t msg_group = 0, msg_index = 0, text_state = 0, text_bank = 0;
    uint8_t sfx = 0xFF, music = 0xFF;
    bool returned = false;
    std::array<uint8_t, 0x800> window{};
    uint8_t tile(int column, int row) const { return window[size_t(32 * row + column)]; }
    uint8_t attribute(int column, int row) const { return window[size_t(0x400 + 32 * row + column)]; }
};

// A party for the menu: the game, the count and order, and per member its
// name, level byte, hit points, magic points, status byte and spell count.
struct MenuMember {
    uint8_t level = 4, hp = 30, max_hp = 40, mp = 12, max_mp = 20, status = 0, spells = 3;
};
struct MenuParty {
    uint8_t game = 1, count = 3;
    std::array<uint8_t, 3> order{0, 1, 2};
    std::array<MenuMember, 3> members{};
    uint32_t gold = 1234;
};

inline uint16_t record(int member) { return uint16_t(field::PARTY_RECORDS + RECORD_SIZE * member); }

inline void menu_party(GuestMachine& m, const MenuParty& p) {
    m.write8(field::GAME_SELECT, p.game);
    m.write8(field::PARTY_COUNT, p.count);
    m.write(field::PARTY_ORDER, p.order);
    for (int i = 0; i < 3; ++i) {
        const uint16_t r = record(i);
        m.fill(r, RECORD_SIZE, 0x00);
        const uint8_t name[8] = {uint8_t(0x0A + 3 * i), uint8_t(0x25 + i), uint8_t(0x30 + i), 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
        m.write(r, name);
        const MenuMember& s = p.members[size_t(i)];
        m.write8(uint16_t(r + 0x08), s.level);
        m.write8(uint16_t(r + 0x0C), s.hp), m.write8(uint16_t(r + 0x0D), s.max_hp);
        m.write8(uint16_t(r + 0x0E), s.mp), m.write8(uint16_t(r + 0x0F), s.max_mp);
        m.write8(uint16_t(r + 0x1F), s.spells);
        m.write8(uint16_t(r + 0x20), s.status);
    }
    m.write8(GOLD, uint8_t(p.gold)), m.write8(GOLD + 1, uint8_t(p.gold >> 8)), m.write8(GOLD + 2, uint8_t(p.gold >> 16));
}

class MenuFrames {
  public:
    explicit MenuFrames(uint32_t model = GB_MODEL_CGB) : pair_(options(model)) {
        pair_.both([](GuestMachine& m) {
            frame::enter_main_loop(m);
            field::sane_field(m, 0, 1, 1);
            // the field tile set, for the reload at the close
            m.write8(field::MAP_TILESET_BANK, 0x46);
            field::write16(m, field::MAP_TILESET_PTR, field::label_address("field_tileset"));
            frame::switch_frames_on(m);
            m.write8(field::MUSIC_REQUEST, 0xFF), m.write8(SFX_REQUEST, 0xFF);
            m.fill(SOUND_SLOT_2, 1, 0xFF), m.fill(SOUND_SLOT_3, 1, 0xFF);
            m.fill(CMD_MENU_STATE, 8, 0x00);
            m.write8(MENU_MISC, 0x00);
            m.write8(field::TEXT_STATE, 0x00);  // no message printing, as in the field at rest
            m.write8(field::FIELD_STATUS, 0x02);
            GuestCode c(MENU_CALLER);
            c.ld_hl(0x426B).ld_b(0x03).rst(0x10).ret();
            c.put(m);
        });
        menu_party(pair_.interpreted, MenuParty{});
        menu_party(pair_.translated, MenuParty{});
    }
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }

    GuestMachine& interpreted() { return pair_.interpreted; }
    GuestMachine& translated() { return pair_.translated; }
    // Applies a step to both machines (between frames).
    void both(const std::function<void(GuestMachine&)>& step) { pair_.both(step); }

    // One frame: the main loop runs to the next frame, then the menu's call
    // with `pressed` newly pressed. Fails the test when the machines differ
    // or the call does not return.
    const MenuFrame& frame(uint8_t pressed = 0) {
        pair_.both([](GuestMachine& m) { m.run_frames(1); });
        // The call comes between two instructions of the idle loop, which
        // goes on afterwards with its registers as they were.
        const GuestRegisters saved[2] = {pair_.interpreted.registers(), pair_.translated.registers()};
        const uint8_t ime[2] = {pair_.interpreted.ctx().ime, pair_.translated.ctx().ime};
        pair_.both([pressed](GuestMachine& m) {
            m.write8(JOY_PRESSED, pressed);
            m.write8(frame::VBLANK_BUSY, uint8_t(m.read8(frame::VBLANK_BUSY) | 1));
        });
        if (before_call) pair_.both(before_call);
        const GuestCallPair c = pair_.call(0x00, MENU_CALLER, MENU_CALL_LIMIT);
        GuestMachine& m = pair_.interpreted;
        MenuFrame f;
        f.returned = c.interpreted.returned && c.translated.returned;
        f.state = m.read8(CMD_MENU_STATE), f.substate = m.read8(CMD_MENU_SUBSTATE);
        f.step = m.read8(CMD_MENU_STEP), f.cursor = m.read8(MENU_CURSOR);
        f.msg_group = m.read8(field::MSG_GROUP), f.msg_index = m.read8(field::MSG_INDEX);
        f.text_state = m.read8(field::TEXT_STATE), f.text_bank = m.read8(TEXT_BANK);
        f.sfx = m.read8(SFX_REQUEST), f.music = m.read8(field::MUSIC_REQUEST);
        for (size_t i = 0; i < 0x400; ++i) {
            f.window[i] = m.ctx().vram[0x1C00 + i], f.window[0x400 + i] = m.ctx().vram[0x3C00 + i];
        }
        pair_.both([](GuestMachine& m) { m.write8(frame::VBLANK_BUSY, uint8_t(m.read8(frame::VBLANK_BUSY) & ~1)); });
        if (after_call) pair_.both(after_call);
        resume(pair_.interpreted, saved[0], ime[0]);
        resume(pair_.translated, saved[1], ime[1]);
        frames_.push_back(f);
        EXPECT_TRUE(f.returned) << "frame " << frames_.size() << ": the menu's call did not return";
        EXPECT_EQ(c.difference, "") << "frame " << frames_.size();
        return frames_.back();
    }
    // Frames with nothing pressed.
    void idle(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Open, draw and print: the command choice reads the buttons next frame.
    void open() { idle(3); }

    const std::vector<MenuFrame>& frames() const { return frames_; }

    // Steps applied to both machines right before and right after each
    // frame's call (the frame's record is taken before `after_call`).
    std::function<void(GuestMachine&)> before_call, after_call;

  private:
    static void resume(GuestMachine& m, const GuestRegisters& r, uint8_t ime) {
        m.set_a(r.a), m.set_bc(r.bc()), m.set_de(r.de()), m.set_hl(r.hl()), m.set_sp(r.sp);
        m.set_flags(r.zf, r.nf, r.hf, r.cf);
        m.ctx().pc = r.pc;
        m.ctx().ime = ime;
    }
    GuestMachinePair pair_;
    std::vector<MenuFrame> frames_;
};

}  // namespace quillfire_test::menu
