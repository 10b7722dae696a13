// The field's frame table of bank $0D as the built image holds it, and a
// model of what the two field composers put into oam_buffer for one of its
// frames with clipping off: the general composer (every piece, mirrored by
// flags bit 5) and the 2 x 2 composer (the first four pieces by the fixed
// layout of a 16 x 16 figure); and what the field's frame runs read of a
// machine: sprite-buffer entries, an object drawn, a map block in the BG
// map, a phase's key-frame line.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "home/map_engine/map_model.h"
#include "key_frames.h"

namespace quillfire_test::field {

constexpr uint8_t FRAME_BANK = 0x0D;
constexpr uint16_t FRAME_TABLE = 0x400F, FRAME_LISTS = 0x453E, FRAME_PIECES = 0x497E;
constexpr int METASPRITES = 78, LIST_FRAMES = 32, OAM_ENTRY_COUNT = 40;

using OamEntry = std::array<uint8_t, 4>;
struct FramePiece {
    int8_t dy, dx;
    uint8_t tile, attr;
};

inline uint16_t frame_list(uint8_t metasprite) { return rom_word(FRAME_BANK, uint16_t(FRAME_TABLE + 2 * metasprite)); }
inline uint16_t piece_list(uint8_t metasprite, uint8_t frame) {
    return rom_word(FRAME_BANK, uint16_t(frame_list(metasprite) + 2 * frame));
}
inline std::vector<FramePiece> frame_pieces(uint8_t metasprite, uint8_t frame) {
    std::vector<FramePiece> pieces;
    for (uint16_t at = piece_list(metasprite, frame); rom_byte(FRAME_BANK, at) != 0x80; at = uint16_t(at + 4)) {
        pieces.push_back({int8_t(rom_byte(FRAME_BANK, at)), int8_t(rom_byte(FRAME_BANK, uint16_t(at + 1))),
                          rom_byte(FRAME_BANK, uint16_t(at + 2)), rom_byte(FRAME_BANK, uint16_t(at + 3))});
    }
    return pieces;
}

inline uint8_t piece_attributes(uint8_t attr, uint8_t flags) {
    return uint8_t(((attr ^ flags) & 0xF0) | ((attr + flags) & 0x07));
}

// The entries a composer call adds after `used` entries, the figure's anchor
// at sprite-table (x0, y0); `two_by_two` for 0D:4008.
inline std::vector<OamEntry> composed(uint8_t metasprite, uint8_t frame, int x0, int y0, uint8_t tile_base,
                                      uint8_t flags, int used, bool two_by_two) {
    std::vector<OamEntry> out;
    if (used >= OAM_ENTRY_COUNT - 1) return out;
    std::vector<FramePiece> pieces = frame_pieces(metasprite, frame);
    if (two_by_two) {
        // the first 16 bytes whatever the frame's end; a used offset is the byte - 256
        std::vector<FramePiece> fixed;
        const uint16_t at = piece_list(metasprite, frame);
        for (int i = 0; i < 4; ++i) {
            const uint16_t p = uint16_t(at + 4 * i);
            fixed.push_back({int8_t(rom_byte(FRAME_BANK, p)), int8_t(rom_byte(FRAME_BANK, uint16_t(p + 1))),
                             rom_byte(FRAME_BANK, uint16_t(p + 2)), rom_byte(FRAME_BANK, uint16_t(p + 3))});
        }
        pieces = fixed;
    }
    const bool mirrored = !two_by_two && (flags & 0x20);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const FramePiece& p = pieces[i];
        int y = y0 + p.dy, x = mirrored ? x0 - 8 - p.dx : x0 + p.dx;
        if (two_by_two) {
            y = i < 2 ? y0 + uint8_t(p.dy) - 256 : y0;
            x = i % 2 == 0 ? x0 + uint8_t(p.dx) - 256 : x0;
        }
        if (y < 0 || y >= 0xA8 || x < 0 || x >= 0xB8) continue;
        out.push_back({uint8_t(y), uint8_t(x), uint8_t(p.tile + tile_base), piece_attributes(p.attr, flags)});
        if (used + int(out.size()) == OAM_ENTRY_COUNT) break;
    }
    return out;
}

constexpr uint16_t OAM_BUFFER_START = 0xC000, OAM_USED_CELL = 0xFFC3, FIELD_ANIM_COUNTER = 0xC897;

inline std::vector<OamEntry> oam_entries(GuestMachine& m, int from, int to) {
    std::vector<OamEntry> out;
    for (int i = from; i < to; ++i) {
        const std::vector<uint8_t> e = m.read(uint16_t(OAM_BUFFER_START + 4 * i), 4);
        out.push_back({e[0], e[1], e[2], e[3]});
    }
    return out;
}

inline uint16_t object_record(int n) { return uint16_t(OBJECT_LIST + 32 * n); }

// Record n of the object list as the 2 x 2 composer draws it this frame
// after `used` entries (frame 2 x facing + the walking phase).
inline std::vector<OamEntry> object_entries(GuestMachine& m, int n, int used) {
    const std::vector<uint8_t> rec = m.read(object_record(n), 32);
    const uint8_t phase = (m.read8(FIELD_ANIM_COUNTER) >> 4) & 1;
    const int x = rec[0x18] | rec[0x19] << 8, y = rec[0x1A] | rec[0x1B] << 8;
    return composed(rec[1], uint8_t(2 * rec[6] + phase), x - int16_t(read16(m, OAM_ORIGIN)),
                    y - int16_t(read16(m, OAM_ORIGIN + 2)), rec[0x16], rec[0x17], used, true);
}

#ifdef BUILTIN_MAP
// The BG map's four tiles of map block (x, y) hold block `block` of the
// metatile set `set` ("field_metatile_50") in bank `bank`.
inline bool block_shown(GuestMachine& m, uint8_t bank, const std::string& set, uint8_t x, uint8_t y, uint8_t block) {
    const uint16_t tiles = label_address(set + "_tiles");
    const uint16_t at = uint16_t(0x1800 + 32 * ((2 * y) % 32) + (2 * x) % 32);
    const uint16_t places[4] = {at, uint16_t(at + 1), uint16_t(at + 32), uint16_t(at + 33)};
    for (int i = 0; i < 4; ++i) {
        if (m.ctx().vram[places[i]] != uint8_t(rom_byte(bank, uint16_t(tiles + 4 * block + i)) ^ 0x80)) return false;
    }
    return true;
}
#endif

// A phase's line of a frame run's key-frame list, and the frame as a PPM in
// $QUILLFIRE_FRAME_DIR when that is set.
inline void key_frame_line(GuestMachine& m, std::ostringstream& list, int frame, const std::string& what,
                           const std::string& dump_name) {
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(picture_hash(m)));
    list << frame << ' ' << what << ' ' << hash << '\n';
    if (const char* dump = std::getenv("QUILLFIRE_FRAME_DIR")) {
        key_frames::write_ppm(m, std::string(dump) + "/" + dump_name + "_" + std::to_string(frame) + ".ppm");
    }
}

}  // namespace quillfire_test::field
