// Support for the tests of the field's entry, frame hook, control and
// graphics: RAM filled with $FF as after leftovers of other modes, the cells
// a field set-up needs to be sane, and the calls an entry trace shows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace quillfire_test::field {

// Cells of the field these tests read and write.
constexpr uint16_t MODE_STATE = 0xC873, FIELD_TRANSITION = 0xC877, GAME_SELECT = 0xC8EA, FIELD_FLAGS = 0xC8EB;
constexpr uint16_t FIELD_STATUS = 0xC8EC, MAP_GROUP = 0xC923, MAP_NUMBER = 0xC924, PREV_MAP_GROUP = 0xC926;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD, SGB_BORDER_ID = 0xC7FC, LCDC_SHADOW = 0xC88E;
constexpr uint16_t CAMERA_X = 0xC86A, CAMERA_Y = 0xC86C, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
constexpr uint16_t PLAYER_X = 0xFF92, PLAYER_Y = 0xFF95, SCROLL_SAVED = 0xFFD8, OAM_ORIGIN = 0xCB9E;
constexpr uint16_t FIELD_STARTED = 0xCB94, PICTURE_ID = 0xCB95, PICTURE_STEP = 0xCB96, MUSIC_KEEP = 0xCB8B;
constexpr uint16_t FIELD_ENTRY_FLAG = 0xCC3F, FIELD_SPECIAL_MODE = 0xCB9B, LIGHT_UPDATE = 0xD44D;
// The script runner's cells.
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, SCRIPT_PC = 0xD07A, SCRIPT_FLAGS2 = 0xD07D;
constexpr uint16_t SCRIPT_TIMER = 0xD080, MOVE_RECORDS = 0xD08E;
constexpr uint16_t LIGHT_MODE = 0xD283, SCRIPT_FLAGS = 0xD07C, FADE_STATE = 0xC834, FADE_MODE = 0xC835;
constexpr uint16_t TEXT_STATE = 0xC808, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, MUSIC_REQUEST = 0xC8A5;
constexpr uint16_t OBJECT_LIST = 0xCC77, FIRST_BG_OBJECT = 0xCC56, PARTY_RECORDS = 0xC9E0, PARTY_COUNT = 0xCAF7;
constexpr uint16_t PARTY_ORDER = 0xCAF8, ARRIVAL_KIND = 0xD27C, FIELD_EFFECT_2 = 0xC91F;
constexpr uint16_t WORLD_STATE_FLAG = 0xD276, EVENT_FLAGS = 0xD236, BG_PALETTES = 0xC778, OBJ_PALETTES = 0xC7B8;
constexpr uint16_t BG_PALETTES_DIRTY = 0xC803, SPRITE_TILE_SLOT = 0xCB4D, OBJ_PALETTE_SLOT = 0xCB4E;
constexpr uint16_t MAP_SPRITE_SLOTS = 0xCB4F, SPECIAL_SPRITE_SLOT = 0xCB57, EFFECT_MAP = 0xCC49;
constexpr uint16_t MAP_TILESET_BANK = 0xC8DC, MAP_TILESET_PTR = 0xC8DD;
constexpr uint16_t WALKER_SPRITES = 0xCAFB, EXTRA_OBJECT = 0xCB07, EXTRA_OBJECT_STATE = 0xCB0B;
constexpr uint16_t GUEST_FOLLOWER_A = 0xD27D, GUEST_FOLLOWER_B = 0xD27E, GUEST_FOLLOWER_C = 0xD287;
constexpr uint16_t PARTY_WALK_MODE = 0xD289, MAP_PROGRESS = 0xD197, MAP_PROGRESS_BYTES = 159;
constexpr uint16_t LCDC = 0xFF40, STAT = 0xFF41, SCY = 0xFF42, SCX = 0xFF43, LYC = 0xFF45, IE = 0xFFFF;

// Work RAM below the harness's sentinel and high RAM after the sprite DMA
// routine all $FF, as the leftovers of other modes may leave them.
inline void fill_ram(GuestMachine& m, uint8_t value = 0xFF) {
    m.fill(0xC000, 0xDE00 - 0xC000, value);
    m.fill(0xFF85, 0xFFFF - 0xFF85, value);
}

inline void write16(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value)), m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}
inline uint16_t read16(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}

// What a field set-up needs of the rest of the game: the hardware kind, an
// empty object list, the map progress of a new game (all 0), a lit map, a party of one standing member with a plain
// name and the walker records of a new game (all 0: sprite 0 facing down, no
// guests, the extra object belonging to the world map), no special arrival,
// the map group and number, effect_map at a map without effects, the LCD off.
inline void sane_field(GuestMachine& m, uint8_t game, uint8_t group, uint8_t number) {
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
    m.write8(SGB_FLAG, 0);
    m.write8(GAME_SELECT, game);
    m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
    m.write8(EFFECT_MAP, 0x01), m.write8(EFFECT_MAP + 1, 0x00);  // the effects of a map without any
    m.write8(OBJECT_LIST, 0xFF), m.write8(FIRST_BG_OBJECT, 0);
    m.fill(MAP_PROGRESS, MAP_PROGRESS_BYTES, 0x00);
    m.write8(LIGHT_MODE, 0), m.write8(FIELD_STATUS, 0);
    const uint8_t name[] = {0x0A, 0x0B, 0x0C, 0x0D, 0xF0, 0xF0, 0xF0, 0xF0};
    m.write(PARTY_RECORDS, name);
    m.write8(PARTY_RECORDS + 0x20, 0x00);
    m.write8(PARTY_COUNT, 1);
    m.write8(PARTY_ORDER, 0);
    m.fill(WALKER_SPRITES, 16, 0x00), m.write8(EXTRA_OBJECT_STATE, 0x00);
    m.write8(GUEST_FOLLOWER_A, 0), m.write8(GUEST_FOLLOWER_B, 0), m.write8(GUEST_FOLLOWER_C, 0);
    m.write8(PARTY_WALK_MODE, 0);
    m.write8(ARRIVAL_KIND, 0), m.write8(FIELD_EFFECT_2, 0);
    m.write8(LCDC, 0x00);
}

// Returns from the routine about to run, as if it were a bare ret (for an
// on_reaching() action standing in for a routine).
inline void return_at_once(GuestMachine& at) {
    GBContext* c = &at.ctx();
    c->pc = uint16_t(at.read8(c->sp) | at.read8(uint16_t(c->sp + 1)) << 8);
    c->sp = uint16_t(c->sp + 2);
}

inline std::string place(uint16_t bank, uint16_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", bank, address);
    return text;
}

// The places of `watched` ("BB:AAAA") in the order the last call's entry
// trace reached them, a run of the same place counted once.
inline std::vector<std::string> reached(const GuestMachine& m, const std::vector<std::string>& watched) {
    const std::set<std::string> wanted(watched.begin(), watched.end());
    std::vector<std::string> order;
    std::string last;
    for (const GuestEntry& e : m.entry_trace()) {
        const std::string at = place(e.bank, e.address);
        if (!wanted.count(at)) {
            last.clear();
            continue;
        }
        if (at != last) order.push_back(at);
        last = at;
    }
    return order;
}

#ifdef BUILTIN_MAP
// The address of a label of the built image ("func_01_46e1.song_chosen"),
// from the assembler's map; 0 when it is not there.
inline uint16_t label_address(const std::string& name) {
    std::ifstream in(BUILTIN_MAP);
    for (std::string line; std::getline(in, line);) {
        char type[8], kind[8], label[128];
        unsigned bank = 0, address = 0;
        if (std::sscanf(line.c_str(), "symbol %7s %2X:%4X %7s %127s", type, &bank, &address, kind, label) == 5 &&
            label == name) {
            return uint16_t(address);
        }
    }
    return 0;
}
#endif

}  // namespace quillfire_test::field
