// The field's frame table of bank $0D in the built image: the word of each
// metasprite number names its frame list, the 17 lists lie from 0D:453E in
// steps of $40, each list's frames with pieces have the counts of its
// figures and every other frame is one empty list at 0D:497E; offsets stay
// within -72..+46, and the pieces end with the $80 at 0D:65AC.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Ties one frame list to the metasprite numbers that share it. Frames past the end of `pieces` are
// expected to point at the shared empty list.
struct ListRow {
    uint16_t list;
    std::vector<int> numbers;
    std::vector<int> pieces;  // per frame with pieces, from frame 0; -1: any of 4..N below
    // Both ends must be reached by some frame, since they are compared with the smallest and
    // largest count found.
    int at_least = 0, at_most = 0;  // the range of the frames given as -1
};

// Both ends are included: range(0x00, 0x03) gives four numbers.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

// Order is kept, which matters for piece counts because the index is the frame: 0x46BE gets 6 for
// frames 0-7, 4 for 8-13, 12 for 14 and 18 for 15.
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The parentheses pick the count-and-value constructor; braces would make a two-element vector.
std::vector<int> repeat(int count, int value) { return std::vector<int>(size_t(count), value); }

// Rows stay in address order, because row i is checked against 0x453E + 0x40 * i (row 2: 0x45BE).
// The step of 0x40 bytes is 32 two-byte frame words.
const std::vector<ListRow>& lists() {
    static const std::vector<ListRow> rows = {
        {0x453E, join({range(0x04, 0x0A), range(0x0C, 0x2B), range(0x2E, 0x34), range(0x37, 0x3A), {0x41, 0x43, 0x47, 0x48}}),
         repeat(8, 4)},
        {0x457E, join({range(0x00, 0x03), {0x0B}}), repeat(8, 4)},
        {0x45BE, {0x2C}, repeat(8, 4)},
        {0x45FE, {0x2D}, repeat(12, 4)},
        {0x463E, {0x35}, repeat(5, 16)},
        {0x467E, {0x36}, repeat(2, 16)},
        {0x46BE, {0x3B, 0x3C}, join({repeat(8, 6), repeat(6, 4), {12, 18}})},
        {0x46FE, range(0x3D, 0x40), join({{16, 16}, repeat(12, 4), {12, 18}})},
        {0x473E, {0x42}, {1, 3, 1, 1, 2}},
        {0x477E, {0x44}, repeat(18, -1), 4, 20},
        {0x47BE, {0x45}, repeat(28, -1), 8, 25},
        {0x47FE, {0x46}, repeat(10, -1), 4, 14},
        {0x483E, {0x49}, {16}},
        {0x487E, {0x4A}, {2, 2, 2}},
        {0x48BE, {0x4B}, repeat(31, -1), 4, 24},
        {0x48FE, {0x4C}, repeat(25, -1), 4, 28},
        {0x493E, {0x4D}, {4, 4, 4}},
    };
    return rows;
}

TEST(FieldFrameTable, EveryNumberNamesItsList) {
    // The words as a machine reads them too (the image it runs).
    GuestMachine m(GuestPath::Interpreted);
    // The table lies in the switchable ROM window, so its bank must be mapped before the reads
    // through the machine.
    m.map_bank(FRAME_BANK);
    std::vector<int> named(METASPRITES, 0);
    for (size_t i = 0; i < lists().size(); ++i) {
        const ListRow& row = lists()[i];
        EXPECT_EQ(row.list, FRAME_LISTS + 0x40 * i);
        for (int n : row.numbers) {
            EXPECT_EQ(frame_list(uint8_t(n)), row.list) << "metasprite " << n;
            EXPECT_EQ(read16(m, uint16_t(FRAME_TABLE + 2 * n)), row.list) << "metasprite " << n << " in the machine";
            ++named[size_t(n)];
        }
    }
    // A number left out of the rows shows as 0 here and one listed twice as 2.
    EXPECT_EQ(named, std::vector<int>(METASPRITES, 1)) << "each number in one list";
}

TEST(FieldFrameTable, FramesHaveTheirFiguresPieceCounts) {
    for (const ListRow& row : lists()) {
        SCOPED_TRACE(row.list);
        // One number stands for the whole row, as its numbers share the list.
        const uint8_t metasprite = uint8_t(row.numbers.front());
        std::vector<int> counts;
        for (int f = 0; f < LIST_FRAMES; ++f) {
            const size_t pieces = frame_pieces(metasprite, uint8_t(f)).size();
            if (f >= int(row.pieces.size())) {
                // The address is compared, not just the count, so another empty list elsewhere
                // would fail.
                EXPECT_EQ(piece_list(metasprite, uint8_t(f)), FRAME_PIECES) << "frame " << f << " is the empty list";
                continue;
            }
            if (row.pieces[size_t(f)] >= 0) {
                EXPECT_EQ(pieces, size_t(row.pieces[size_t(f)])) << "frame " << f;
            } else {
                counts.push_back(int(pieces));
            }
        }
        // Rows without a -1 collect nothing, and dereferencing min_element of an empty vector is
        // undefined.
        if (!counts.empty()) {
            EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), row.at_least);
            EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), row.at_most);
        }
    }
}

TEST(FieldFrameTable, OffsetsAndTheEnd) {
    int low = 0, high = 0;
    uint16_t end = 0;
    for (int n = 0; n < METASPRITES; ++n) {
        for (int f = 0; f < LIST_FRAMES; ++f) {
            const uint16_t at = piece_list(uint8_t(n), uint8_t(f));
            EXPECT_GE(at, FRAME_PIECES);
            for (const FramePiece& p : frame_pieces(uint8_t(n), uint8_t(f))) {
                low = std::min({low, int(p.dy), int(p.dx)}), high = std::max({high, int(p.dy), int(p.dx)});
                // piece_attributes never passes bit 3 on, and a set bit 7 would invert that bit of
                // the caller's flags.
                EXPECT_EQ(p.attr & 0x88, 0);
            }
            // Four bytes a piece put this on the list's own $80; an empty list gives its start
            // address.
            end = std::max(end, uint16_t(at + 4 * frame_pieces(uint8_t(n), uint8_t(f)).size()));
        }
    }
    EXPECT_EQ(low, -72);
    EXPECT_EQ(high, 46);
    EXPECT_EQ(end, 0x65AC) << "the last list's $80";
    EXPECT_EQ(rom_byte(FRAME_BANK, 0x65AC), 0x80);
    // A list that starts with $80 has no pieces, which makes this address the empty list.
    EXPECT_EQ(rom_byte(FRAME_BANK, FRAME_PIECES), 0x80);
}

// The figures the issue fixes: the walking figures, $49 frame 0 and $4A.
TEST(FieldFrameTable, FixedFigures) {
    // Widened to int so the rows compare with plain signed literals.
    auto pieces = [](uint8_t n, uint8_t f) {
        std::vector<std::vector<int>> out;
        for (const FramePiece& p : frame_pieces(n, f)) out.push_back({p.dy, p.dx, p.tile, p.attr});
        return out;
    };
    using Rows = std::vector<std::vector<int>>;
    for (uint8_t f = 0; f < 8; ++f) {
        // Odd frames use the second four tiles, and only metasprite $00 takes `lower`: its frame 5
        // has tiles 4 to 7 with attribute 0x11 on the bottom two.
        const int t = 4 * (f & 1), lower = f >= 2 ? 0x11 : 0;
        // Upper left, upper right, lower left, lower right is the order the 2 x 2 composer
        // assumes, since it places pieces by index.
        EXPECT_EQ(pieces(0x04, f), (Rows{{-8, -8, t, 0}, {-8, 0, t + 1, 0}, {0, -8, t + 2, 0}, {0, 0, t + 3, 0}}));
        EXPECT_EQ(pieces(0x00, f),
                  (Rows{{-8, -8, t, 0}, {-8, 0, t + 1, 0}, {0, -8, t + 2, lower}, {0, 0, t + 3, lower}}));
    }
    Rows grid;
    // Row by row from the upper left: piece 6 lies at y -8, x 0 with tile 6.
    for (int i = 0; i < 16; ++i) grid.push_back({-16 + 8 * (i / 4), -16 + 8 * (i % 4), i, 0});
    EXPECT_EQ(pieces(0x49, 0), grid);
    // The tile pairs don't follow frame order: frame 0 has 4 and 5, frame 1 has 0 and 1, frame 2
    // has 2 and 3.
    EXPECT_EQ(pieces(0x4A, 0), (Rows{{-16, -8, 4, 0}, {-8, -8, 5, 0}}));
    EXPECT_EQ(pieces(0x4A, 1), (Rows{{-16, -8, 0, 0}, {-8, -8, 1, 0}}));
    EXPECT_EQ(pieces(0x4A, 2), (Rows{{-16, -8, 2, 0}, {-8, -8, 3, 0}}));
}

}  // namespace
