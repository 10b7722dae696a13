// The battle menus driven on a set-up battle screen, on both paths: after the
// battle's set-up has faded in (the frame hook then rests), a menu is opened
// with 34:4476 or 34:447A and the input step 34:41C1 is called once a frame
// with the newly pressed keys written to joy_pressed; the machines are
// compared after every call and every frame. Reads go through m(), the
// translated machine; the background map is read straight from VRAM.
//
//     MenuDriver d(second_game_battle());
//     d.act(1);
//     d.open(MENU_COMMANDS);
//     Step s = d.step(DOWN);
//     EXPECT_EQ(s.result, CHOSE_NOTHING);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/battle_frames.h"
#include "guest_code.h"

namespace quillfire_test::battle_menus {

using namespace quillfire_test::battle;

constexpr uint8_t MENU_BANK = 0x34, SCENE_BANK = 0x30;
constexpr uint16_t INPUT_STEP = 0x41C1, POSITION = 0x42E2, POSITION_AND_INDEX = 0x42F9, CURSOR_TILE = 0x4362,
                   ENTRY_UNDER_CURSOR = 0x4383, LAST_ENTRY = 0x4391, PAGE_REDRAW = 0x4423, BACK_OUT = 0x4435,
                   OPEN = 0x4476, REOPEN = 0x447A, WINDOWS_OFF = 0x5317;
constexpr uint16_t COMMAND_CELLS = 0x452C, FOUR_GROUP_CELLS = 0x457B, GROUP_CELLS = 0x457D, ITEM_CELLS = 0x45DB,
                   CHOICE_CELLS = 0x4609, THREE_MEMBER_CELLS = 0x4654, TWO_MEMBER_CELLS = 0x4656,
                   SPELL_CELLS = 0x46CA;

// The menu record and the cells around it
constexpr uint16_t MENU_CURSOR = 0xC8B0, MENU_ID = 0xC8B1, MENU_CELLS = 0xC8B2, MENU_COLUMNS = 0xC8B4,
                   MENU_ROWS = 0xC8B5, MENU_COUNT = 0xC8B6, PAGE_SIZE = 0xC8B7, UNUSED_CELL = 0xC8B8,
                   MENU_PANEL = 0xC8B9, MENU_MODE = 0xC8BA, MENU_DEPTH = 0xC8BB, MENU_STACK = 0xC8BC,
                   MENU_LIST = 0xC8C3;
constexpr uint16_t JOY_PRESSED = 0xC82A, FRAME_COUNTER = 0xC891, MATH_SCRATCH = 0xFFCD, GAME_SELECT_CELL = 0xC8EA,
                   ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, FIRST_COMMANDER = 0xD2C8;
constexpr uint8_t RECORD_ITEMS = 0x15, RECORD_SPELLS = 0x1F;
constexpr uint8_t CURSOR = 0x60, MARK = 0x61, BLANK = 0x7E, NONE = 0xFF;
constexpr uint8_t CHOSE_NOTHING = 0xFF, BACKED_OUT = 0xFE, CONFIRM_SOUND = 0x35;
constexpr uint8_t MENU_COMMANDS = 0, MENU_GROUPS = 1, MENU_ITEMS = 2, MENU_USE_OR_EQUIP = 3, MENU_MEMBERS = 4,
                  MENU_SPELLS = 5;
constexpr uint64_t CALL_LIMIT = 600 * 70224;

// A cursor byte: row, column and the second-page flag.
constexpr uint8_t cursor(int row, int column = 0, bool second_page = false) {
    return uint8_t(row << 4 | (second_page ? 0x08 : 0) | column);
}

// The second game with three members and four enemy groups.
inline BattleStart second_game_battle(uint32_t model = GB_MODEL_CGB) {
    BattleStart s;
    s.model = model, s.game = 1, s.party_count = 3;
    s.enemies = {{0x3D, 0}, {0x40, 1}, {0x56, 2}, {0x29, 3}};
    s.groups = {0x3D, 0x40, 0x56, 0x29};
    return s;
}

// The first game: one member, one group of two.
inline BattleStart first_game_battle(uint32_t model = GB_MODEL_CGB) {
    BattleStart s;
    s.model = model, s.game = 0, s.party_count = 1;
    s.enemies = {{0x01, 0}, {0x01, 0}};
    s.groups = {0x01};
    s.map_group = 0x00;
    return s;
}

// What one input step left.
struct Step {
    uint8_t result = 0, value = 0;  // math_scratch and math_scratch + 1
    uint8_t cursor = 0, mode = 0, depth = 0, sfx = NONE;
};

class MenuDriver {
  public:
    explicit MenuDriver(const BattleStart& start) : b(start) {
        if (testing::Test::HasFailure()) return;
        b.frames_until_fade_over();
        // The frame hook rests; the menus are the only thing that draws.
        b.both([](GuestMachine& g) {
            g.write8(IE, 0x00);
            g.write8(JOY_PRESSED, 0);
            g.write8(MENU_DEPTH, 0);
        });
    }

    BattleFrames b;
    GuestMachine& m() { return b.m(); }

    // The member whose command is chosen, and the round's first commander.
    void act(int member, int first_commander = 0) {
        const uint16_t record = record_address(member);
        b.both([&](GuestMachine& g) {
            g.write8(ACTOR, uint8_t(member));
            g.write8(ACTOR_PTR, uint8_t(record)), g.write8(ACTOR_PTR + 1, uint8_t(record >> 8));
            g.write8(FIRST_COMMANDER, uint8_t(first_commander));
        });
    }
    void items(int member, const Bytes& slots) {
        b.both([&](GuestMachine& g) { g.write(uint16_t(record_address(member) + RECORD_ITEMS), slots); });
    }
    void spells_learnt(int member, uint8_t count) { b.set(uint16_t(record_address(member) + RECORD_SPELLS), count); }

    // Opens a menu (34:4476, or 34:447A keeping the cursor); returns
    // math_scratch.
    uint8_t open(uint8_t menu, uint16_t entry = OPEN) {
        b.set(MATH_SCRATCH, menu);
        call(entry);
        return m().read8(MATH_SCRATCH);
    }
    void call(uint16_t routine, uint8_t bank = MENU_BANK) {
        const GuestCallPair r = b.pair.call(bank, routine, CALL_LIMIT);
        ASSERT_EQ(r.difference, "") << "routine " << std::hex << routine;
        ASSERT_TRUE(r.translated.returned) << "routine " << std::hex << routine;
    }

    // Whether the input step is entered with every flag set (else as the
    // harness leaves them).
    bool entry_flags_set = false;

    // One frame of input: the keys newly pressed, frame_counter's low byte
    // (bit 4 hides the cursor), the input step, then the frame.
    Step step(uint8_t keys, uint8_t frame = 0) {
        b.both([&](GuestMachine& g) {
            g.write8(JOY_PRESSED, keys);
            g.write8(FRAME_COUNTER, frame);
            g.write8(SFX_REQUEST, NONE);
            if (entry_flags_set) g.set_flags(true, true, true, true);
        });
        call(INPUT_STEP);
        Step s;
        s.result = m().read8(MATH_SCRATCH), s.value = m().read8(MATH_SCRATCH + 1);
        s.cursor = m().read8(MENU_CURSOR), s.mode = m().read8(MENU_MODE), s.depth = m().read8(MENU_DEPTH);
        s.sfx = m().read8(SFX_REQUEST);
        b.frame();
        return s;
    }
    // Steps with the keys one after another; the last step's result.
    Step steps(std::initializer_list<uint8_t> keys) {
        Step s;
        for (uint8_t k : keys) {
            s = step(k);
            if (testing::Test::HasFatalFailure()) break;
        }
        return s;
    }

    // The background map's tiles (VRAM bank 0), read past the access rules.
    uint8_t cell(uint16_t address) { return m().ctx().vram[address - 0x8000]; }
    Bytes map() { return Bytes(m().ctx().vram + 0x1800, m().ctx().vram + 0x1C00); }
    Bytes attributes() { return Bytes(m().ctx().vram + 0x3800, m().ctx().vram + 0x3C00); }
    Bytes list() { return m().read(MENU_LIST, 12); }
    uint16_t word(uint16_t address) { return uint16_t(m().read8(address) | m().read8(uint16_t(address + 1)) << 8); }
    // The cell of a position in the open menu's cell table (bank $34).
    uint16_t cell_of(int position) {
        const uint16_t at = uint16_t(word(MENU_CELLS) + 2 * position);
        return uint16_t(rom_byte(m(), MENU_BANK, at) | rom_byte(m(), MENU_BANK, uint16_t(at + 1)) << 8);
    }
};

}  // namespace quillfire_test::battle_menus
