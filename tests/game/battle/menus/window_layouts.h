// The battle's 19 window layouts as the tests expect them: size, origin,
// divider rows and inner tiles, and the closed frame around them.
#pragma once

#include <cstdint>
#include <vector>

namespace battle_windows {

// Describes the battle windows as data and turns a description into the tiles expected on screen.
// Each entry in layout_specs() gives a size, an origin, divider rows and runs of inner tiles, and
// its position in the vector is the layout number. Small helpers build the runs that several
// entries share. layout_tiles() paints an entry in a fixed order, with blanks and frame first and
// the cell runs last. Rows and columns count from the window's top left corner with the frame
// included, so the first inner cell is row 1, column 1.
struct LayoutCells {
    int row, column;
    std::vector<uint8_t> tiles;
};

// origin is an address in the background map at $9800, which has 32 tiles to a row: 0x9965 lies
// 0x165 past the start, at row 11, column 5. layout_tiles() does not use it.
struct LayoutSpec {
    int width, height;
    uint16_t origin;
    std::vector<int> dividers;
    std::vector<LayoutCells> cells;
};

inline std::vector<uint8_t> tile_run(uint8_t first, int count) {
    std::vector<uint8_t> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(uint8_t(first + i));
    return tiles;
}

// Each member takes six columns and four tiles: p = 2 starts at column 13 with tile 0x5C. The row
// 4 cell is for the six-row windows only, because in the five-row ones row 4 is the bottom frame.
inline std::vector<LayoutCells> status_cells(int members, bool full) {
    std::vector<LayoutCells> cells;
    for (int p = 0; p < members; ++p) {
        cells.push_back({1, 1 + 6 * p, tile_run(uint8_t(0x54 + 4 * p), 4)});
        cells.push_back({3, 1 + 6 * p, {0x4C}});
        if (full) cells.push_back({4, 1 + 6 * p, {0x4D}});
    }
    return cells;
}

// Names stand on every second row and their tiles run on from row to row: with first 0x24 and
// width 10, the second name starts at tile 0x2E.
inline std::vector<LayoutCells> name_rows(int rows, uint8_t first, int width) {
    std::vector<LayoutCells> cells;
    for (int i = 0; i < rows; ++i) cells.push_back({1 + 2 * i, 2, tile_run(uint8_t(first + width * i), width)});
    return cells;
}

// Words share tiles where they share letters: 0xF9 and 0x7D appear in both words of the upper row.
inline std::vector<LayoutCells> command_cells(std::vector<uint8_t> left, std::vector<uint8_t> right) {
    return {{3, 2, {0xF8, 0xF9, 0xFA, 0xFB, 0x7D}}, {3, 8, {0xF9, 0x7D, 0xFC, 0xFD}}, {5, 2, left}, {5, 8, right}};
}

inline const std::vector<LayoutSpec>& layout_specs() {
    static const std::vector<uint8_t> spell_word{0x7A, 0x7B, 0x7C, 0x7D}, flee{0xF8, 0xFE, 0xFC, 0xFC},
        defend{0xFF, 0xFC, 0xF8};
    static const std::vector<LayoutSpec> specs = [] {
        std::vector<LayoutSpec> s{
            {7, 6, 0x9800, {2}, status_cells(1, true)},
            {13, 6, 0x9800, {2}, status_cells(2, true)},
            {20, 6, 0x9800, {2}, status_cells(3, true)},
            {13, 7, 0x9960, {2}, command_cells(spell_word, flee)},
            {13, 7, 0x9960, {2}, command_cells(flee, defend)},
            {13, 7, 0x9960, {2}, command_cells(spell_word, defend)},
            {13, 7, 0x9960, {2}, command_cells(spell_word, flee)},
            {15, 3, 0x9965, {}, name_rows(1, 0x24, 10)},
            {15, 5, 0x9965, {}, name_rows(2, 0x24, 10)},
            {15, 7, 0x9965, {}, name_rows(3, 0x24, 10)},
            {15, 9, 0x9925, {}, name_rows(4, 0x24, 10)},
            {16, 7, 0x9964, {}, name_rows(3, 0x03, 11)},
            {8, 5, 0x9980, {}, {{1, 2, {0xF8, 0xF9, 0xFA}}, {3, 2, {0xFB, 0xFC, 0xFD, 0xFE}}}},
            {8, 7, 0x9960, {2}, {{1, 2, {0xFF, 0x00, 0x01, 0x02}}, {3, 2, tile_run(0x54, 4)}, {5, 2, tile_run(0x58, 4)}}},
            {8,
             9,
             0x9920,
             {2},
             {{1, 2, {0xFF, 0x00, 0x01, 0x02}},
              {3, 2, tile_run(0x54, 4)},
              {5, 2, tile_run(0x58, 4)},
              {7, 2, tile_run(0x5C, 4)}}},
            {15, 7, 0x9965, {}, name_rows(3, 0x03, 9)},
            {7, 5, 0x9800, {2}, status_cells(1, false)},
            {13, 5, 0x9800, {2}, status_cells(2, false)},
            {20, 5, 0x9800, {2}, status_cells(3, false)},
        };
        return s;
    }();
    return specs;
}

// The layout's tiles row by row: the frame, dividers, blanks and its cells.
inline std::vector<uint8_t> layout_tiles(const LayoutSpec& spec) {
    const int w = spec.width, h = spec.height;
    std::vector<uint8_t> t(size_t(w * h), 0x7E);
    for (int r = 0; r < h; ++r) {
        bool divider = false;
        for (int d : spec.dividers) divider |= d == r;
        for (int c = 0; c < w; ++c) {
            uint8_t& cell = t[size_t(r * w + c)];
            const bool left = c == 0, right = c == w - 1;
            // The top and bottom rows are tested before the dividers and sides, so the corners
            // keep their own tiles.
            if (r == 0) {
                cell = left ? 0x64 : right ? 0x65 : 0x6A;
            } else if (r == h - 1) {
                cell = left ? 0x66 : right ? 0x67 : 0x6B;
            } else if (divider) {
                cell = left ? 0x6C : right ? 0x6E : 0x6D;
            } else if (left || right) {
                cell = left ? 0x68 : 0x69;
            }
        }
    }
    for (const LayoutCells& run : spec.cells) {
        // The index is flat, so a run must end within its row or it would go on into the next one.
        for (size_t i = 0; i < run.tiles.size(); ++i) t[size_t(run.row * w + run.column) + i] = run.tiles[i];
    }
    return t;
}

// The spell cost box: a 5 x 5 frame with a divider line inside.
inline std::vector<uint8_t> cost_box_tiles() {
    // Here the divider row keeps the plain side tiles 0x68 and 0x69, where layout_tiles() would
    // put 0x6C and 0x6E.
    return {0x64, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0x7E, 0x7E, 0x69, 0x68, 0x6D, 0x6D,
            0x6D, 0x69, 0x68, 0x7E, 0x7E, 0x7E, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x67};
}

}  // namespace battle_windows
