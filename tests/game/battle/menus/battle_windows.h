// The battle windows of bank $34 as their tests set them up and read them
// back: the party's records and positions, the background map (both VRAM
// banks) holding a pattern that no window tile matches, and a model of the
// map that the expected cells are written into.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/steps/battle_scene.h"
#include "guest_machine.h"

namespace battle_windows {

using quillfire_test::GuestMachine;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t BANK = 0x34;
constexpr uint16_t STATUS_WINDOW = 0x46F4, GROUP_WINDOW = 0x4711, ITEM_PAGE = 0x47A7, ITEM_MARK = 0x48F3,
                   SPELL_PAGE = 0x4910, SPELL_MARK = 0x49FE, CURSOR_MARK = 0x4A27, DRAW_LAYOUT = 0x4A46,
                   LAYOUT_ORIGINS = 0x4A98, PRELUDE_DISPATCH = 0x4ABE, LAYOUT_PRELUDES = 0x4AC7,
                   COST_BOX = 0x4B35, COST_DISPLAY = 0x4B50, ALL_PANELS = 0x4B77, PANEL = 0x4B93,
                   PANEL_OF_RECORD = 0x4B9A, PRINT_BYTE = 0x4C26, PRINT_DIGITS = 0x4C33, LAYOUT_MAPS = 0x753A;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, RECORD_SIZE = 42, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8,
                   PARTY_FLAG = 0xD2A1, ACTOR_PTR = 0xD31B, CGB_FLAG = 0xC7FE, MATH_SCRATCH = 0xFFCD,
                   BG_MAP_PTR = 0xFFD1, BG_MAP = 0x9800, MAP_SIZE = 0x400, VBK = 0xFF4F, LCDC = 0xFF40;
constexpr uint16_t RECORD_HP = 0x0C, RECORD_MP = 0x0E, RECORD_STATUS = 0x20, RECORD_BATTLE_STATUS = 0x26;
constexpr uint8_t BLANK = 0x7E, DIGIT_0 = 0x70, NAME_TILES = 0x54;

// The two machines every window is drawn on.
constexpr uint32_t MODELS[] = {GB_MODEL_CGB, GB_MODEL_DMG};
inline const char* model_name(uint32_t model) { return model == GB_MODEL_CGB ? "colour" : "monochrome"; }
inline quillfire_test::GuestOptions options_for(uint32_t model) {
    quillfire_test::GuestOptions o;
    o.model = model;
    return o;
}

inline uint16_t record_of(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * (member < 2 ? member : 2)); }

// The bytes of a record that the panels read.
struct Member {
    uint8_t hp = 0, mp = 0, status = 0, battle_status = 0;
};

inline void put_member(GuestMachine& m, uint16_t record, const Member& member) {
    m.write8(uint16_t(record + RECORD_HP), member.hp);
    m.write8(uint16_t(record + RECORD_MP), member.mp);
    m.write8(uint16_t(record + RECORD_STATUS), member.status);
    m.write8(uint16_t(record + RECORD_BATTLE_STATUS), member.battle_status);
}

// The party: its count, its three position bytes, the window's form.
inline void put_party(GuestMachine& m, uint8_t count, Bytes order, uint8_t party_flag) {
    m.write8(PARTY_COUNT, count);
    m.write(PARTY_ORDER, order);
    m.write8(PARTY_FLAG, party_flag);
}

// The screen off (every VRAM write lands) and both map planes patterned.
inline void put_screen(GuestMachine& m, bool colour) {
    m.write8(LCDC, 0x00);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    for (int bank = 0; bank < (colour ? 2 : 1); ++bank) {
        m.write8(VBK, uint8_t(bank));
        m.write(BG_MAP, battle_scene::initial_map_plane(bank));
    }
    m.write8(VBK, 0);
}

// The map as a routine should leave it: the pattern, then the cells written.
struct MapModel {
    Bytes tiles = battle_scene::initial_map_plane(0), attrs = battle_scene::initial_map_plane(1);
    void put(uint16_t address, Bytes cells) {
        for (size_t i = 0; i < cells.size(); ++i) tiles[address - BG_MAP + i] = cells[i];
    }
    // A block of w x h tiles at `origin`; with `clear_attributes`, attribute 0
    // under it.
    void put_block(uint16_t origin, int w, int h, const Bytes& block, bool clear_attributes) {
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                const size_t cell = size_t(origin - BG_MAP + 32 * r + c);
                tiles[cell] = block[size_t(r * w + c)];
                if (clear_attributes) attrs[cell] = 0;
            }
        }
    }
};

inline std::string cell_name(unsigned cell) {
    char text[32];
    std::snprintf(text, sizeof text, "$%04X (row %u column %u)", BG_MAP + cell, cell / 32, cell % 32);
    return text;
}

// The first cell where two planes differ, or "" when they agree.
inline std::string first_mismatch(const Bytes& got, const Bytes& expected) {
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        if (got[i] != expected[i]) {
            char text[48];
            std::snprintf(text, sizeof text, ": $%02X, expected $%02X", got[i], expected[i]);
            return cell_name(unsigned(i)) + text;
        }
    }
    return got.size() == expected.size() ? "" : "sizes differ";
}

// The tiles and (colour only) attributes of the map against the model.
inline std::string map_mismatch(GuestMachine& m, bool colour, const MapModel& model) {
    std::string tiles = first_mismatch(battle_scene::map_plane(m, 0), model.tiles);
    if (!tiles.empty()) return "tiles " + tiles;
    if (colour) {
        std::string attrs = first_mismatch(battle_scene::map_plane(m, 1), model.attrs);
        if (!attrs.empty()) return "attributes " + attrs;
    }
    return "";
}

// A value 0-255 as the panels print it: leading zeros of the hundreds and
// tens blank, the units always a digit.
inline Bytes three_characters(unsigned value) {
    const unsigned hundreds = value / 100, tens = value / 10 % 10, units = value % 10;
    return {uint8_t(hundreds ? DIGIT_0 + hundreds : BLANK), uint8_t(hundreds || tens ? DIGIT_0 + tens : BLANK),
            uint8_t(DIGIT_0 + units)};
}

// The status mark of a member: the first of its tests that holds.
inline uint8_t mark_of(const Member& member) {
    if (member.status & 0x80) return 0x51;
    if (member.battle_status & 0x08) return 0x4E;
    if (member.battle_status & 0x10) return 0x50;
    if (member.battle_status & 0x20) return 0x4F;
    if (member.status & 0x40) return 0x53;
    return BLANK;
}

// The cells of the panel at position p.
inline void put_panel(MapModel& model, int p, const Member& member, bool full) {
    const uint16_t c = uint16_t(6 * p);
    const uint8_t name = uint8_t(NAME_TILES + 4 * p);
    model.put(uint16_t(0x9821 + c), {name, uint8_t(name + 1), uint8_t(name + 2), uint8_t(name + 3), mark_of(member)});
    model.put(uint16_t(0x9862 + c), three_characters(member.hp));
    if (full) model.put(uint16_t(0x9882 + c), three_characters(member.mp));
}

}  // namespace battle_windows
