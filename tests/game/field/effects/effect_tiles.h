// The field's tile animation as the tests see it: the cells it reads, a
// model of VRAM bank 0 under each map group's routine (toggles, three-step
// cycles, sideways rotation, downward shift, the seven-slot rotation), fed
// with the frame lists and tile blocks of the built image.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "field/field_support.h"
#include "home/map_engine/map_model.h"

namespace quillfire_test::field {

constexpr uint16_t TILE_ANIM_TIMER = 0xCB59, TILE_ANIM_PHASE = 0xCB5A, EFFECT_STATE = 0xCB5B;
constexpr uint16_t EFFECT_Y_INDEX = 0xCB5C, WORLD_EFFECT_ENABLE = 0xCB9A, EFFECT_ANIM_RECORD = 0xCC4B;
constexpr uint16_t MAP_EFFECT_FLAG = 0xCB58, WORLD_PATCH_FLAG_CELL = EVENT_FLAGS + 0x6D / 8;
constexpr uint8_t WORLD_PATCH_FLAG_MASK = 0x80 >> (0x6D & 7);
constexpr uint8_t EFFECTS_BANK = 0x0A;
constexpr uint16_t TILE_ANIMATION = 0x4001, EFFECT_SPRITES = 0x42F1;
constexpr uint16_t MAP_EFFECT_TABLE = 0x401C, MAP_EFFECT_TABLE_2 = 0x42FB;
constexpr uint16_t VRAM_BYTES = 0x2000;

// VRAM bank 0 of a machine, read past the picture processor's access rules.
inline std::vector<uint8_t> vram_bank_0(GuestMachine& m) {
    return std::vector<uint8_t>(m.ctx().vram, m.ctx().vram + VRAM_BYTES);
}

// A byte pattern with no two tiles alike, put straight into VRAM bank 0.
inline void seed_vram(GuestMachine& m) {
    for (uint16_t i = 0; i < VRAM_BYTES; ++i) m.ctx().vram[i] = uint8_t(i * 7 + (i >> 8) * 13 + 1);
}

constexpr uint16_t OAM_USED = 0xFFC3, SPRITE_CLIP_MODE = 0xFFCB, SPRITE_PARAMS = 0xFFBB;

// A machine with the field's effect cells cleared, no sprite entries used,
// VRAM seeded, effect_map (group, map) and the LCD on.
inline void prepare_effects(GuestMachine& m, uint8_t group, uint8_t map, uint8_t game = 0, bool patch_flag = false) {
    fill_ram(m, 0);
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB), m.write8(GAME_SELECT, game);
    m.write8(EFFECT_MAP, group), m.write8(EFFECT_MAP + 1, map);
    m.write8(WORLD_PATCH_FLAG_CELL, patch_flag ? WORLD_PATCH_FLAG_MASK : 0);
    m.write8(OAM_USED, 0), m.write8(SPRITE_CLIP_MODE, 0);
    seed_vram(m);
    m.write8(LCDC, 0x91);
}

// The tile block of a frame list's entry (count word, then the bytes).
struct TileBlock {
    uint8_t bank;
    uint16_t address;
};
inline TileBlock frame_entry(uint16_t list, int entry) {
    const uint16_t at = uint16_t(list + 3 * entry);
    return {rom_byte(EFFECTS_BANK, uint16_t(at + 2)), rom_word(EFFECTS_BANK, at)};
}
inline std::vector<uint8_t> block_bytes(TileBlock b) {
    const uint16_t count = rom_word(b.bank, b.address);
    std::vector<uint8_t> bytes;
    for (uint16_t i = 0; i < count; ++i) bytes.push_back(rom_byte(b.bank, uint16_t(b.address + 2 + i)));
    return bytes;
}

// VRAM bank 0 as the tile animation leaves it, one guarded frame at a time.
struct TileAnimationModel {
    std::vector<uint8_t> vram;
    uint8_t phase = 0;

    uint8_t* at(uint16_t address) { return &vram[address - 0x8000]; }
    void copy(uint16_t to, TileBlock b) {
        const std::vector<uint8_t> bytes = block_bytes(b);
        std::memcpy(at(to), bytes.data(), bytes.size());
    }
    void rotate_right(uint16_t tile) {
        for (int i = 0; i < 16; ++i) at(tile)[i] = uint8_t(at(tile)[i] >> 1 | at(tile)[i] << 7);
    }
    void shift_down(uint16_t tile) {
        uint8_t t[16];
        std::memcpy(t, at(tile), 16);
        for (int i = 0; i < 14; ++i) at(tile)[i + 2] = t[i];
        at(tile)[0] = t[14], at(tile)[1] = t[15];
    }
    void toggle(uint16_t list, uint8_t timer) { copy(0x8800, frame_entry(list, (timer & 0x20) ? 1 : 0)); }
    void cycle(uint16_t list, uint16_t to) {
        phase = uint8_t(phase + 1 == 3 ? 0 : phase + 1);
        copy(to, frame_entry(list, phase));
    }
    void rotate_seven() {
        uint8_t first[16];
        std::memcpy(first, at(0x8800), 16);
        std::memmove(at(0x8800), at(0x8810), 6 * 16);
        std::memcpy(at(0x8860), first, 16);
    }

    // The routine of `group` for the frame whose timer (after its increment)
    // is t.
    void frame(uint8_t group, uint8_t map, uint8_t game, bool patch_flag, uint8_t t) {
        const bool grid = (t & 0x1F) == 0, half = (t & 0x1F) == 0x10;
        const uint16_t shared = 0x4760;
        switch (group) {
            case 0x00: case 0x34:
                if (!grid) return;
                rotate_right(0x88A0), rotate_right(0x88B0);
                if (game == 0) return;
                if (patch_flag) toggle(0x40BB, t);
                else rotate_right(0x8800), rotate_right(0x8810);
                return;
            case 0x08: case 0x35: if (grid && map == 0) toggle(shared, t); return;
            case 0x0B: if (grid && map == 0) cycle(0x480B, 0x8800); return;
            case 0x0D: if (grid) cycle(0x40EB, 0x8800); return;
            case 0x0F: if (grid) cycle(0x4101, 0x8800); return;
            case 0x10: case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F: case 0x22: case 0x24: case 0x26:
                if (grid) toggle(shared, t);
                return;
            case 0x11: if (half) toggle(shared, t); return;
            case 0x14: if (grid) cycle(0x4130, 0x8800); return;
            case 0x15: if (grid) cycle(0x4146, 0x8800); return;
            case 0x17: if (grid) cycle(0x415C, 0x8800); return;
            case 0x1A: case 0x20:
                if (half) toggle(shared, t);
                if (grid) cycle(group == 0x1A ? 0x417F : 0x41A2, 0x8840);
                return;
            case 0x23:
                if (t & 1) return;
                for (uint16_t tile : {0x8B30, 0x8B40, 0x8B50, 0x8B60}) shift_down(tile);
                return;
            case 0x28: if (grid && map != 0 && map != 8) cycle(0x41DF, 0x8800); return;
            case 0x29: case 0x2A: if (grid) cycle(0x41F5, 0x8800); return;
            case 0x2B: if (grid) cycle(0x420B, 0x8800); return;
            case 0x2C: if (grid) cycle(0x4221, 0x8800); return;
            case 0x2D: if (grid && map == 7) cycle(0x423D, 0x8800); return;
            case 0x2F:
                if (t & 7) return;
                rotate_seven();
                if (grid) cycle(0x427D, 0x8870);
                return;
            case 0x30: if (grid && map == 5) cycle(0x4299, 0x8800); return;
            case 0x32: if (grid && (map == 0 || map == 6 || map == 8)) cycle(0x42BC, 0x8800); return;
            case 0x33:
                if (grid && map == 1) cycle(0x42DF, 0x8800);
                if (grid && map == 8) cycle(0x42E8, 0x8800);
                return;
            default: return;
        }
    }
};

}  // namespace quillfire_test::field
