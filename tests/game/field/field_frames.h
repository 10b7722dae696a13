// The field's frame table of bank $0D as the built image holds it, and a
// model of what the two field composers put into oam_buffer for one of its
// frames with clipping off: the general composer (every piece, mirrored by
// flags bit 5) and the 2 x 2 composer (the first four pieces by the fixed
// layout of a 16 x 16 figure).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "home/map_model.h"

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

}  // namespace quillfire_test::field
