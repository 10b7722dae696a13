// The field composer of bank $0D on both paths: frames of a table in work
// RAM drawn through the composer proper (placement, mirroring, bounds, the
// buffer limit, tiles and attributes), and the walking figures of its own
// table through the entry.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Builds small frames in work RAM or picks frames of the ROM's own table, runs the composer
// routine on both guest paths and compares the sprite entries it leaves with hand-worked ones. The
// set-up helper fills the buffer with a marker, places the figure and sets the count of used
// entries; the call then appends entries and raises that count. The two paths must agree first,
// since the later checks read the translated machine alone.
constexpr uint16_t OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3, SPRITE_PARAMS = 0xFFBB, SCREEN_BASES = 0xFFC5;
constexpr uint16_t CLIP_MODE = 0xFFCB, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;
// Two pointer levels lead to the pieces: the word at SET_TABLE gives a frame table, whose word
// gives the frame. The cases keep metasprite and frame at 0, so the first word of each level is
// enough.
constexpr uint16_t SET_TABLE = 0xDD00, FRAME_TABLE = 0xDD10, FRAME = 0xDD20;
// No expected entry holds this value, so a byte that still has it was not written.
constexpr uint8_t UNTOUCHED = 0xAA;

struct Piece {
    int8_t y, x;
    uint8_t tile, attr;
};
using Entry = std::array<uint8_t, 4>;

// The defaults put the anchor at sprite-table x 0x50 + 8 = 0x58 and y 0x58 + 16 = 0x68, well
// inside the bounds.
struct Params {
    uint16_t x = 0x50, y = 0x58;
    uint8_t metasprite = 0, frame = 0, tile_base = 0, flags = 0;
};

// Low byte first, the order in which the guest CPU stores words.
void write_word(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value));
    m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

void set_params(GuestMachine& m, const Params& p, uint8_t used, uint16_t scroll_x = 0, uint16_t scroll_y = 0) {
    // 0xA0 bytes are the 40 entries of 4 bytes.
    m.fill(OAM_BUFFER, 0xA0, UNTOUCHED);
    write_word(m, SPRITE_PARAMS, p.x);
    write_word(m, SPRITE_PARAMS + 2, p.y);
    m.write(SPRITE_PARAMS + 4, std::array<uint8_t, 4>{p.metasprite, p.frame, p.tile_base, p.flags});
    write_word(m, SCROLL_X, scroll_x);
    write_word(m, SCROLL_Y, scroll_y);
    m.write8(CLIP_MODE, 0);
    m.write8(OAM_USED, used);
}

// Counts in entries, not bytes; from + count must stay within 40 to remain inside the buffer.
std::vector<Entry> entries(GuestMachine& m, uint8_t from, size_t count) {
    std::vector<Entry> out;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> e = m.read(uint16_t(OAM_BUFFER + 4 * (from + i)), 4);
        out.push_back({e[0], e[1], e[2], e[3]});
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<Entry> entries;  // from the first free entry on, the next one untouched
    uint8_t used_after;
    uint8_t used = 0;
    Params params = {};
    uint16_t scroll_x = 0, scroll_y = 0;
};

class FieldComposer : public testing::TestWithParam<Case> {};

TEST_P(FieldComposer, FillsTheBuffer) {
    const Case& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x40AB, [&](GuestMachine& m) {
        set_params(m, c.params, c.used, c.scroll_x, c.scroll_y);
        write_word(m, SET_TABLE, FRAME_TABLE);
        write_word(m, FRAME_TABLE, FRAME);
        uint16_t at = FRAME;
        for (const Piece& p : c.pieces) {
            m.write(at, std::array<uint8_t, 4>{uint8_t(p.y), uint8_t(p.x), p.tile, p.attr});
            at = uint16_t(at + 4);
        }
        // 0x80 in the place of a y offset ends the list, so no piece can have the offset -128.
        m.write8(at, 0x80);
        m.set_de(SET_TABLE);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // Zero shows that the translated path ran without falling back on the interpreter.
    EXPECT_EQ(r.translated_call.interpreted_instructions, 0u);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(OAM_USED), c.used_after);
    std::vector<Entry> want = c.entries;
    // Also checks that nothing was written past the last expected entry, except when the expected
    // ones reach entry 40 and no entry follows.
    if (c.used + want.size() < 40) want.push_back({UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED});
    EXPECT_EQ(entries(m, c.used, want.size()), want);
}

// What a piece dropped for its column leaves: its y byte is already 0, the rest is unwritten and
// the entry is not counted. A piece dropped for its row leaves the entry wholly untouched.
constexpr Entry hidden{0x00, UNTOUCHED, UNTOUCHED, UNTOUCHED};

// Columns are kept up to 0xB7 and rows up to 0xA7. Mirroring places a piece at anchor - 8 - offset
// and flips attribute bit 5: with the anchor at 0x58, offset -8 lands at 0x58 and 0 at 0x50.
// Palettes add modulo 8, so 6 + 3 gives 1, and tiles wrap at 256, so 0x0A + 0xF8 gives 0x02. A
// call starting at 39 used entries adds nothing, yet one starting at 38 may fill all 40.
INSTANTIATE_TEST_SUITE_P(
    Rows, FieldComposer,
    testing::Values(
        Case{"Plain", {{-8, -8, 0, 0}, {0, 0, 3, 0x11}}, {{0x60, 0x50, 0, 0}, {0x68, 0x58, 3, 0x11}}, 2},
        Case{"EmptyFrame", {}, {}, 5, 5},
        Case{"NothingAt39", {{0, 0, 1, 0}}, {}, 39, 39},
        Case{"TwoAt38", {{0, 0, 1, 0}, {0, 8, 2, 0}, {0, 16, 3, 0}}, {{0x68, 0x58, 1, 0}, {0x68, 0x60, 2, 0}}, 40, 38},
        Case{"LastRowKept", {{0, 0, 1, 0}, {1, 8, 2, 0}}, {{0xA7, 0x58, 1, 0}}, 1, 0, {0x50, 0x97}},
        Case{"LastColumnKept", {{0, 0, 1, 0}, {0, 1, 2, 0}}, {{0x68, 0xB7, 1, 0}, hidden}, 1, 0, {0xAF, 0x58}},
        Case{"AboveTheScrollDropped",
             {{-8, -8, 0, 0}, {-8, 0, 1, 0}, {0, -8, 2, 0}, {0, 0, 3, 0}},
             {{0x00, 0x08, 2, 0}, {0x00, 0x10, 3, 0}},
             2,
             0,
             {0x08, 0x00},
             0,
             0x10},
        Case{"Mirrored",
             {{0, -8, 1, 0x00}, {0, 0, 2, 0x20}},
             {{0x68, 0x58, 1, 0x20}, {0x68, 0x50, 2, 0x00}},
             2,
             0,
             {0x50, 0x58, 0, 0, 0, 0x20}},
        Case{"MirroredLastColumn",
             {{0, -0x60, 1, 0}, {0, -0x61, 2, 0}},
             {{0x68, 0xB7, 1, 0x20}, hidden},
             1,
             0,
             {0x57, 0x58, 0, 0, 0, 0x20}},
        Case{"PaletteShifted", {{0, 0, 1, 0x06}}, {{0x68, 0x58, 1, 0x01}}, 1, 0, {0x50, 0x58, 0, 0, 0, 0x03}},
        Case{"BitThreeCleared", {{0, 0, 1, 0x0A}}, {{0x68, 0x58, 1, 0x02}}, 1},
        Case{"TileBaseWraps", {{0, 0, 0x0A, 0}}, {{0x68, 0x58, 0x02, 0}}, 1, 0, {0x50, 0x58, 0, 0, 0xF8, 0}},
        Case{"ScrollSubtracted",
             {{0, 0, 1, 0}},
             {{0x58, 0x38, 1, 0}},
             1,
             0,
             {0x0150, 0x0158},
             0x0120,
             0x0110}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The walking figures: frame 2 x facing + step of the name-entry metasprites
// 3-6, 16 x 16 round the anchor, tiles 0-3 or 4-7; metasprite 3's lower
// pieces take palette 1 from frame 2 on.
struct WalkCase {
    // 0x11 sets both palette choices at once: bit 4 for monochrome models and the low three bits
    // for colour.
    uint8_t metasprite, frame, lower_attr;
};

class FieldFigures : public testing::TestWithParam<WalkCase> {};

TEST_P(FieldFigures, DrawTheWalkingFigure) {
    const WalkCase& k = GetParam();
    // The anchor lands at (0x20, 0x20) in the sprite table, so pieces at offsets -8 and 0 give the
    // coordinates 0x18 and 0x20.
    const Params p{0x18, 0x10, k.metasprite, k.frame, 0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4001, [&](GuestMachine& m) { set_params(m, p, 0); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The low bit of the frame is the step: frame 7 uses tiles 4-7, frame 2 tiles 0-3.
    const uint8_t t = uint8_t(4 * (k.frame & 1));
    EXPECT_EQ(entries(m, 0, 4), (std::vector<Entry>{{0x18, 0x18, t, 0},
                                                   {0x18, 0x20, uint8_t(t + 1), 0},
                                                   {0x20, 0x18, uint8_t(t + 2), k.lower_attr},
                                                   {0x20, 0x20, uint8_t(t + 3), k.lower_attr}}));
    EXPECT_EQ(m.read8(OAM_USED), 4);
    // The composer must leave its parameters as they were.
    EXPECT_EQ(m.read(SPRITE_PARAMS, 8),
              (std::vector<uint8_t>{0x18, 0, 0x10, 0, k.metasprite, k.frame, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Figures, FieldFigures,
                         testing::Values(WalkCase{3, 0, 0}, WalkCase{3, 1, 0}, WalkCase{3, 2, 0x11}, WalkCase{4, 0, 0},
                                         WalkCase{5, 1, 0}, WalkCase{6, 7, 0}, WalkCase{0x48, 3, 0}),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             // to_string prints the byte as a number, so metasprite 0x48 gives
                             // set72_frame3; the names must stay unique within the suite.
                             return "set" + std::to_string(info.param.metasprite) + "_frame" +
                                    std::to_string(info.param.frame);
                         });

// Frames 0-7 cover four facings of two steps, so 8 is the first one past them; it returns normally
// and adds no entries.
TEST(FieldFrames, FramesPastTheWalkAreEmpty) {
    const Params p{0x18, 0x10, 3, 8, 0, 0};
    GuestCallOnBothPaths r = call_on_both_paths(0x0D, 0x4001, [&](GuestMachine& m) { set_params(m, p, 0); });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
}

}  // namespace
