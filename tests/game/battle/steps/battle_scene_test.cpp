// The battle scene of bank $30 on both paths, on the colour and the
// monochrome machine: the enemy pictures drawn into the scene buffer and
// erased from it, a picture's place, the rectangle fills and copies, the
// scene copied to the screen with its frame lines, the hit blink, the palette
// flash, the whole-screen flash and the battle windows taken off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "battle_scene.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_scene;

// Most tests loop over both models inside one test body, and model_name in the trace tells which
// machine a failure belongs to.
constexpr uint32_t MODELS[] = {GB_MODEL_CGB, GB_MODEL_DMG};
const char* model_name(uint32_t model) { return model == GB_MODEL_CGB ? "colour" : "monochrome"; }
GuestOptions options_for(uint32_t model) {
    GuestOptions o;
    o.model = model;
    return o;
}

// Reads a cell number as a place in a grid 32 wide, which fits the map, the scene buffer and the
// areas of the rectangle tests alike.
std::string cell_name(unsigned cell) {
    return "row " + std::to_string(cell / 32) + " column " + std::to_string(cell % 32);
}

// The first cell where two planes differ, or "" when they agree.
std::string first_mismatch(const Bytes& got, const Bytes& expected) {
    // The common length is compared first, so a wrong cell is reported ahead of a difference in
    // size.
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i) {
        if (got[i] != expected[i]) {
            char text[64];
            std::snprintf(text, sizeof text, " $%02X, expected $%02X", got[i], expected[i]);
            return cell_name(unsigned(i)) + text;
        }
    }
    return got.size() == expected.size() ? "" : "sizes differ";
}

// The background map as a routine should leave it, from the patterns.
struct Screen {
    // Both planes start as the patterns put_scene wrote. A test changes just the cells it expects
    // to be written, so a stray write anywhere else on the map fails as well.
    Bytes tiles = initial_map_plane(0), attrs = initial_map_plane(1);
};

void expect_screen(GuestMachine& m, bool colour, const Screen& expected) {
    // This has to come before map_plane, which writes VBK itself and leaves bank 0 selected. The
    // mask is needed because the unused bits of VBK read as 1.
    if (colour) {
        EXPECT_EQ(m.read8(VBK) & 1, 0) << "VRAM bank 0 selected";
    }
    EXPECT_EQ(first_mismatch(map_plane(m, 0), expected.tiles), "") << "tiles";
    if (colour) {
        EXPECT_EQ(first_mismatch(map_plane(m, 1), expected.attrs), "") << "attributes";
    }
}

// The scene's cell at offset o on the background map.
unsigned scene_cell(unsigned offset) { return 5 * 32 + offset; }

// --- Drawing the pictures into the buffer ---

struct DrawCase {
    const char* name;
    Scene scene;
    // Literal values, checked besides the computed planes, so that a mistake in draw_picture's own
    // arithmetic cannot hide a wrong tile.
    std::vector<std::pair<unsigned, uint8_t>> on_top;  // offsets whose tile a case is about
};

class DrawPictures : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawPictures, EveryOccupiedSlotInSlotOrder) {
    const DrawCase& k = GetParam();
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, DRAW_ALL, [&](GuestMachine& m) { put_scene(m, colour, k.scene); }, options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const Planes expected = drawn_scene(k.scene, colour);
        EXPECT_EQ(first_mismatch(m.read(SCENE_TILES, PLANE_SIZE), expected.tiles), "") << "tile plane";
        EXPECT_EQ(first_mismatch(m.read(SCENE_ATTRS, PLANE_SIZE), expected.attrs), "")
            << "attribute plane (untouched on monochrome)";
        for (const auto& [offset, tile] : k.on_top) EXPECT_EQ(m.read8(uint16_t(SCENE_TILES + offset)), tile) << offset;
        // Drawing goes to the buffer alone: the map must still hold both patterns until the scene
        // is copied.
        expect_screen(m, colour, Screen{});
    }
}

// A tile is first + width x row + column within the picture. LoneEnemy's bottom right cell is 0x80
// + 4 x 2 + 3 = 0x8B. In the overlap cases the cell at row 1, column 6 belongs to both pictures:
// it is 0x9E when group 1 is in the higher slot, and 0x80 + 6 + 4 = 0x8A when group 0 is. In
// DefeatedAndEmptySlotsSkipped offset 0 keeps its backdrop tile because the picture there has bit
// 7 set in its type.
INSTANTIATE_TEST_SUITE_P(
    Scenes, DrawPictures,
    testing::Values(
        DrawCase{"LoneEnemy", {{{4, 3, 2, 0x80}}, {{0x01, 0, 8}}}, {{2 * 32 + 8, 0x80}, {4 * 32 + 11, 0x8B}}},
        // Number bits above the group: one group's tile numbers at each column.
        DrawCase{"ThreeOfOneGroup",
                 {{{5, 4, 1, 0x80}}, {{0x05, 0x04, 0}, {0x05, 0x08, 6}, {0x05, 0x0C, 12}}},
                 {{32, 0x80}, {32 + 6, 0x80}, {32 + 12, 0x80}, {4 * 32 + 16, 0x93}}},
        DrawCase{"OverlapHigherSlotOnTop",
                 {{{6, 5, 0, 0x80}, {4, 4, 1, 0x9E}}, {{0x10, 0, 2}, {0x11, 1, 6}}},
                 {{32 + 6, 0x9E}, {32 + 5, 0x89}}},
        DrawCase{"OverlapLowerGroupInTheHigherSlot",
                 {{{6, 5, 0, 0x80}, {4, 4, 1, 0x9E}}, {{0x11, 1, 6}, {0x10, 0, 2}}},
                 {{32 + 6, 0x8A}, {32 + 8, 0xA0}}},
        // Slot 1 defeated and slot 3 empty are not drawn; the last slot is.
        DrawCase{"DefeatedAndEmptySlotsSkipped",
                 {{{3, 2, 4, 0x80}, {2, 2, 0, 0x86}, {6, 6, 0, 0x8A}},
                  {{0xFF, 0, 0},
                   {0x85, 1, 0},
                   {0x07, 1, 4},
                   {0xFF, 0, 0},
                   {0x05, 0, 9},
                   {0xFF, 0, 0},
                   {0xFF, 0, 0},
                   {0x08, 2, 14}}},
                 {{0, backdrop_tile(0)}, {4, 0x86}, {5 * 32 + 19, 0xAD}}},
        DrawCase{"FourGroups",
                 {{{2, 2, 4, 0x80}, {3, 3, 3, 0x84}, {4, 2, 2, 0x8D}, {5, 6, 0, 0x95}},
                  {{0x01, 0, 0}, {0x02, 1, 2}, {0x03, 2, 5}, {0x04, 3, 9}, {0x01, 0, 17}}},
                 {{5 * 32 + 13, 0xB2}, {4 * 32 + 18, 0x81}}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// One slot alone, with the buffer's other cells and the other planes kept.
TEST(DrawOnePicture, ItsRectangleOnlyWithPaletteFourPlusGroup) {
    // Slots 0 and 2 are occupied too, so drawing more than the slot named in MATH_SCRATCH would
    // show. Slot 1 holds group 2, whose 2 x 2 picture starts at row 1, column 7.
    const Scene scene{{{2, 2, 0, 0x80}, {3, 2, 3, 0x84}, {2, 2, 1, 0x8A}}, {{0x01, 0, 0}, {0x02, 2, 7}, {0x03, 1, 11}}};
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, DRAW_ONE, [&](GuestMachine& m) { put_scene(m, colour, scene), m.write8(MATH_SCRATCH, 1); },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        // Starts from the bare patterns and adds slot 1 alone, where drawn_scene would add all
        // three.
        Planes expected;
        draw_picture(expected, scene, 1, colour);
        EXPECT_EQ(first_mismatch(r.translated.read(SCENE_TILES, PLANE_SIZE), expected.tiles), "");
        EXPECT_EQ(first_mismatch(r.translated.read(SCENE_ATTRS, PLANE_SIZE), expected.attrs), "");
        EXPECT_EQ(r.translated.read8(uint16_t(SCENE_ATTRS + 32 + 7)), colour ? 6 : backdrop_attribute(32 + 7));
    }
}

// --- Erasing one picture ---

TEST(ErasePicture, TilesBlankAttributesKeptAndTheBackdropNotBack) {
    const Scene scene{{{4, 3, 2, 0x80}, {3, 2, 1, 0x8C}}, {{0x01, 0, 2}, {0x82, 1, 9}, {0x01, 0, 14}}};
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        // The pair keeps its two machines from call to call, so the draw, the erase and the copy
        // below work on the same memory.
        GuestMachinePair pair(options_for(model));
        pair.both([&](GuestMachine& m) {
            put_scene(m, colour, scene);
            // put_scene has stored 0x82 here, and DRAW_ALL passes over a slot with bit 7 set.
            // Without this write there would be no picture to erase.
            m.write8(uint16_t(slot_address(1)), 0x02);  // drawn while alive
        });
        GuestCallPair r = pair.call(BANK, DRAW_ALL);
        ASSERT_EQ(r.difference, "");
        // Defeated: the erase does not look at bit 7.
        pair.both([&](GuestMachine& m) { m.write8(slot_address(1), 0x82), m.write8(MATH_SCRATCH, 1); });
        r = pair.call(BANK, ERASE);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated.returned);
        // drawn_scene skips bit 7 as the routine does, so the expected planes need the slot's type
        // from the time it was drawn.
        Scene alive = scene;
        alive.slots[1].type = 0x02;
        Planes expected = drawn_scene(alive, colour);
        for (unsigned row = 0; row < 2; ++row) {
            // The picture is 3 x 2 at row 1, column 9, so the blanks start at offset 41. The
            // attributes are left out on purpose: its palette, 4 + group 1 = 5, stays in the
            // buffer.
            for (unsigned column = 0; column < 3; ++column) expected.tiles[32 + 32 * row + 9 + column] = BLANK;
        }
        GuestMachine& m = pair.translated;
        EXPECT_EQ(first_mismatch(m.read(SCENE_TILES, PLANE_SIZE), expected.tiles), "");
        EXPECT_EQ(first_mismatch(m.read(SCENE_ATTRS, PLANE_SIZE), expected.attrs), "") << "palette 5 stays";
        // The whole scene to the screen: blank cells where the picture was.
        pair.both([](GuestMachine& g) { g.set_hl(0), g.set_bc(0x1406); });
        r = pair.call(BANK, COPY_SCENE);
        ASSERT_EQ(r.difference, "");
        for (unsigned column = 9; column < 12; ++column) {
            EXPECT_EQ(m.read8(uint16_t(SCENE_MAP + 32 + column)), BLANK) << column;
        }
        // The picture covers rows 1 and 2. Row 3 in its first column must still show the backdrop,
        // which bounds the erase from below.
        EXPECT_EQ(m.read8(uint16_t(SCENE_MAP + 32 * 3 + 9)), backdrop_tile(32 * 3 + 9)) << "below the picture";
    }
}

// --- A picture's place ---

struct PlaceCase {
    const char* name;
    // Passed in HL. The same routine serves the buffer and the screen, since both have 32 bytes to
    // a row.
    uint16_t base;
    uint8_t slot, group_byte, column;
    Picture picture;  // of the group in group_byte's bits 0-1
    uint16_t hl;
};

class PictureRectangle : public testing::TestWithParam<PlaceCase> {};

TEST_P(PictureRectangle, FromTheGroupRecordAndTheSlot) {
    const PlaceCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, PLACE, [&](GuestMachine& m) {
        put_scene(m, true, Scene{});
        // The other groups' records hold 0x11 throughout, so reading a wrong record gives a wrong
        // size, row and tile number.
        m.fill(GROUP_RECORDS, 16, 0x11);
        m.write(uint16_t(GROUP_RECORDS + 4 * (k.group_byte & 3)), Bytes{k.picture.width, k.picture.height, k.picture.row, k.picture.first});
        // Type 0x85 has bit 7 set: the place is worked out for a defeated slot just as for a
        // living one.
        m.write(slot_address(k.slot), Bytes{0x85, k.group_byte, k.column});
        m.write8(MATH_SCRATCH, k.slot);
        m.set_hl(k.base);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.hl(), k.hl);
    EXPECT_EQ(regs.b, k.picture.width);
    EXPECT_EQ(regs.c, k.picture.height);
    EXPECT_EQ(regs.e, k.picture.first);
    // Besides the registers, the routine leaves the group number and the column in the two bytes
    // after the slot number, and keeps the slot number itself.
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 1), k.group_byte & 3);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH + 2), k.column);
    EXPECT_EQ(r.translated.read8(MATH_SCRATCH), k.slot);
}

// The result is base + 32 x row + column: row 5 and column 19 give 179, the last visible cell of
// the scene. Group byte 0xFE has 2 in its low two bits, so it takes group 2's record. In the carry
// case the offset is 76, or 0x4C, and 0xC0 + 0x4C = 0x10C, so 0xC4C0 becomes 0xC50C.
INSTANTIATE_TEST_SUITE_P(
    Places, PictureRectangle,
    testing::Values(PlaceCase{"BufferOrigin", SCENE_TILES, 0, 0x00, 0, {2, 2, 0, 0x80}, SCENE_TILES},
                    PlaceCase{"ScreenLastCell", SCENE_MAP, 7, 0x03, 19, {1, 1, 5, 0xC7}, SCENE_MAP + 179},
                    PlaceCase{"NumberBitsIgnored", SCENE_TILES, 3, 0xFE, 10, {6, 4, 2, 0x93}, SCENE_TILES + 74},
                    PlaceCase{"GroupOne", SCENE_MAP, 5, 0x01, 3, {4, 3, 3, 0x8C}, SCENE_MAP + 99},
                    // The buffer's low byte carries into its high byte.
                    PlaceCase{"CarryIntoTheHighByte", SCENE_TILES, 6, 0x02, 12, {5, 3, 2, 0x90}, SCENE_TILES + 76}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// --- The rectangle fills and the copy ---

constexpr uint16_t COPY_SOURCE = 0xD600;

struct RectangleCase {
    const char* name;
    uint16_t routine, target;
    uint8_t width, rows, a;
    bool rising;         // consecutive numbers from A, else A in every cell
    uint16_t source;     // the copy's RAM source, else 0
    // Checked for the fills alone. After rising numbers it is the next unused number, so a caller
    // could go on counting from it.
    uint8_t a_after;     // the fills' A on return
};

class SceneRectangles : public testing::TestWithParam<RectangleCase> {};

TEST_P(SceneRectangles, ThirtyTwoBytesARowCZeroBKept) {
    const RectangleCase& k = GetParam();
    // The area begins one row and one column before the target, so the target is at index 33. With
    // two extra rows in the span there is a margin on all sides of the rectangle.
    const uint16_t area = uint16_t(k.target - 33);
    const size_t span = size_t(32 * (k.rows + 2));
    Bytes before(span);
    // The margin pattern runs from 0x20 to 0x5F. None of the cases writes a value in that range,
    // so a cell that was missed or wrongly overwritten always differs.
    for (size_t i = 0; i < span; ++i) before[i] = uint8_t(0x20 + i % 0x40);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, k.routine, [&](GuestMachine& m) {
        m.write8(LCDC, 0x00);
        m.write(area, before);
        // The source is filled in full rows of 32 bytes, not in rows of the rectangle's width,
        // because the copy steps through its source by 32 a row as well.
        for (unsigned i = 0; i < 32u * k.rows; ++i) m.write8(uint16_t(COPY_SOURCE + i), uint8_t(0xC0 + i));
        m.set_a(k.a), m.set_bc(uint16_t(k.width << 8 | k.rows));
        // The copy takes its source in HL and its target in DE, while the fills take their target
        // in HL.
        if (k.source) m.set_hl(k.source), m.set_de(k.target);
        else m.set_hl(k.target);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    Bytes expected = before;
    // Eight bits wide, so it wraps as A does: from 0xFE the four cells get 0xFE, 0xFF, 0x00 and
    // 0x01, and A ends at 0x02.
    uint8_t next = k.a;
    for (unsigned row = 0; row < k.rows; ++row) {
        for (unsigned column = 0; column < k.width; ++column) {
            const size_t at = 33 + 32 * row + column;
            if (k.source) expected[at] = uint8_t(0xC0 + 32 * row + column);
            else expected[at] = k.rising ? next++ : k.a;
        }
    }
    EXPECT_EQ(first_mismatch(r.translated.read(area, span), expected), "");
    // C counts the rows down to zero. B comes back unchanged, still holding the width.
    EXPECT_EQ(r.translated_call.regs.c, 0);
    EXPECT_EQ(r.translated_call.regs.b, k.width);
    if (!k.source) {
        EXPECT_EQ(r.translated_call.regs.a, k.a_after);
    }
}

// The A expected after rising numbers is the start plus width x rows: 0xF0 + 3 x 2 = 0xF6 and 0x80
// + 5 x 3 = 0x8F. A plain fill returns the byte it was given. The VRAM target 0x9A05 is row 16,
// column 5 of the map.
INSTANTIATE_TEST_SUITE_P(
    Fills, SceneRectangles,
    testing::Values(RectangleCase{"NumbersIntoRam", NUMBERS_INTO_RAM, 0xC680, 3, 2, 0xF0, true, 0, 0xF6},
                    RectangleCase{"NumbersIntoRamWrap", NUMBERS_INTO_RAM, 0xC680, 2, 2, 0xFE, true, 0, 0x02},
                    RectangleCase{"ByteIntoRam", FILL_RAM, 0xC680, 1, 4, 0x7E, false, 0, 0x7E},
                    RectangleCase{"NumbersIntoVram", NUMBERS_INTO_VRAM, 0x9A05, 5, 3, 0x80, true, 0, 0x8F},
                    RectangleCase{"ByteIntoVram", FILL_VRAM, 0x9A05, 20, 1, 0x6A, false, 0, 0x6A},
                    RectangleCase{"CopyToVram", COPY_TO_VRAM, 0x9A05, 4, 3, 0x00, false, COPY_SOURCE, 0}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return std::string(info.param.name); });

// --- The scene copied to the screen, with the frame lines ---

struct CopyCase {
    const char* name;
    uint8_t backdrop, party_flag, party_count;
    uint16_t offset;
    uint8_t width, rows;
    int line_from, line_to;  // row 4's columns that get $6B; none when equal; -1: row 4 untouched
    uint8_t below;           // row 11's tile
};

class CopyScene : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyScene, RectangleThenTheFrameLines) {
    const CopyCase& k = GetParam();
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        // No pictures and no slots: the copy is of the backdrop pattern alone, in which
        // neighbouring cells differ, so a shifted rectangle is noticed.
        Scene scene;
        scene.backdrop = k.backdrop, scene.party_flag = k.party_flag, scene.party_count = k.party_count;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, COPY_SCENE,
            [&](GuestMachine& m) {
                put_scene(m, colour, scene);
                // HL is an offset into the scene, not an address; it applies to the buffer and to
                // the map alike.
                m.set_hl(k.offset), m.set_bc(uint16_t(k.width << 8 | k.rows));
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        Screen expected;
        for (unsigned row = 0; row < k.rows; ++row) {
            for (unsigned column = 0; column < k.width; ++column) {
                const unsigned o = k.offset + 32 * row + column;
                expected.tiles[scene_cell(o)] = backdrop_tile(o);
                if (colour) expected.attrs[scene_cell(o)] = backdrop_attribute(o);
            }
        }
        // A case with -1 runs no step here, so row 4 keeps the map pattern. The max keeps a
        // negative column from ever reaching the unsigned index.
        for (int column = std::max(k.line_from, 0); column < k.line_to; ++column) {
            expected.tiles[4 * 32 + unsigned(column)] = LINE_ABOVE;
        }
        // Row 11 lies just under the scene's six rows, 5 to 10. It is written in full even when
        // the rectangle is a single row. The frame lines are tiles alone, so the expected
        // attributes of rows 4 and 11 stay at the pattern.
        for (unsigned column = 0; column < 20; ++column) expected.tiles[11 * 32 + column] = k.below;
        expect_screen(r.translated, colour, expected);
    }
}

// The lines depend on the backdrop and the party bytes, not on the rectangle: PartOfTheScene
// copies 6 x 3 cells from row 2, column 5 and still gets both lines. The upper line starts at
// column 7 for one member and 13 for two, and is absent for three. Before the status window it is
// the full width. Without a backdrop row 4 is left alone and row 11 is blanked, whatever the party
// bytes say.
INSTANTIATE_TEST_SUITE_P(
    Lines, CopyScene,
    testing::Values(CopyCase{"NoBackdrop", NO_BACKDROP, 0, 1, 0, 20, 6, -1, -1, BLANK},
                    CopyCase{"NoBackdropBeforeTheStatusWindow", NO_BACKDROP, NO_STATUS_WINDOW, 3, 0, 20, 6, -1, -1, BLANK},
                    CopyCase{"BeforeTheStatusWindow", 0, NO_STATUS_WINDOW, 3, 0, 20, 6, 0, 20, LINE_BELOW},
                    CopyCase{"OneMember", 11, 0, 1, 0, 20, 6, 7, 20, LINE_BELOW},
                    CopyCase{"TwoMembers", 4, 0, 2, 0, 20, 6, 13, 20, LINE_BELOW},
                    CopyCase{"ThreeMembers", 2, 0, 3, 0, 20, 6, 0, 0, LINE_BELOW},
                    CopyCase{"OneRow", 5, 0, 1, 0, 20, 1, 7, 20, LINE_BELOW},
                    CopyCase{"OneRowWithoutBackdrop", NO_BACKDROP, 0, 2, 0, 20, 1, -1, -1, BLANK},
                    CopyCase{"PartOfTheScene", 0, 0, 2, 2 * 32 + 5, 6, 3, 13, 20, LINE_BELOW}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// --- The hit blink and the palette flash, a call a frame ---

const Scene FLASHED{{{2, 2, 0, 0x80}, {3, 2, 3, 0x84}}, {{0x01, 0, 1}, {0xFF, 0, 0}, {0x82, 1, 9}}};
constexpr uint8_t FLASHED_SLOT = 2;  // defeated: neither routine looks at bit 7

void for_each_cell(const std::function<void(unsigned cell, uint8_t tile)>& f) {
    // Group 1's picture, the one in FLASHED_SLOT: 3 x 2 from scene row 3, column 9. On the map
    // that is rows 8 and 9, columns 9 to 11, with tiles 0x84 to 0x89.
    const Picture& p = FLASHED.pictures[1];
    const unsigned place = place_of(p, FLASHED.slots[FLASHED_SLOT]);
    for (unsigned r = 0; r < p.height; ++r) {
        for (unsigned c = 0; c < p.width; ++c) f(scene_cell(place + 32 * r + c), uint8_t(p.first + p.width * r + c));
    }
}

TEST(HitBlink, HiddenAtZeroEightToFortyShownAtFourToFortyFour) {
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestMachinePair pair(options_for(model));
        pair.both([&](GuestMachine& m) { put_scene(m, colour, FLASHED), m.write8(FLASH_TIMER, 0); });
        // Carried from frame to frame, so on the three calls out of four that draw nothing the
        // screen must stay as the last change left it.
        Screen expected;
        int hidden = 0, shown = 0;
        for (int t = 0; t <= 47; ++t) {
            SCOPED_TRACE("t " + std::to_string(t));
            // Written again before each call because the routine returns its finished flag in this
            // same byte. Otherwise the next call would take that 0 or 1 for the slot number.
            pair.both([](GuestMachine& m) { m.write8(MATH_SCRATCH, FLASHED_SLOT); });
            const GuestCallPair r = pair.call(BANK, BLINK);
            ASSERT_EQ(r.difference, "");
            ASSERT_TRUE(r.translated.returned);
            // Bit 2 of the timer chooses between the two states: t 8 has it clear and hides the
            // picture, t 12 has it set and shows it.
            const bool drawn = t % 4 == 0, show = drawn && (t & 4);
            if (drawn) for_each_cell([&](unsigned cell, uint8_t tile) { expected.tiles[cell] = show ? tile : BLANK; });
            hidden += drawn && !show, shown += show;
            GuestMachine& m = pair.translated;
            expect_screen(m, colour, expected);
            // Finished needs both a count of at least 40 and a call that shows the picture. At t
            // 40 the picture is being hidden, so the flag waits until t 44 and the blink ends with
            // the enemy visible.
            EXPECT_EQ(m.read8(MATH_SCRATCH), show && t >= 40 ? 1 : 0);
            EXPECT_EQ(m.read8(FLASH_TIMER), t + 1);
            if (t == 44) {
                EXPECT_EQ(hidden, 6) << "t 0, 8 ... 40";
                EXPECT_EQ(shown, 6) << "t 4, 12 ... 44";
                EXPECT_EQ(m.read8(MATH_SCRATCH), 1) << "finished on the 45th call";
            }
        }
        // The shown tiles are numbered afresh from the group record, so the blink neither needs
        // the buffer's copy nor changes it.
        EXPECT_EQ(pair.translated.read(SCENE_TILES, PLANE_SIZE), initial_buffer_tiles()) << "the buffer is not touched";
        EXPECT_EQ(pair.translated.read(SCENE_ATTRS, PLANE_SIZE), initial_buffer_attrs());
    }
}

TEST(HitBlink, HideAloneBlanksTheRectangleOnTheScreen) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, HIDE, [](GuestMachine& m) {
        put_scene(m, true, FLASHED), m.write8(MATH_SCRATCH, FLASHED_SLOT);
    });
    ASSERT_EQ(r.difference, "");
    Screen expected;
    // Blank tiles alone: the attributes under the picture are expected to stay at the map pattern.
    for_each_cell([&](unsigned cell, uint8_t) { expected.tiles[cell] = BLANK; });
    expect_screen(r.translated, true, expected);
}

// A caller that does not reset the timer goes on from its count, whatever
// its high bits.
TEST(HitBlink, GoesOnFromTheTimerItFinds) {
    // 44, 52 and 0xC4 are multiples of 4 with bit 2 set and not below 40, so one call shows the
    // picture and reports finished. 45 is no multiple of 4: it just counts on and returns 0.
    for (uint8_t t : {uint8_t(44), uint8_t(45), uint8_t(52), uint8_t(0xC4)}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, BLINK, [&](GuestMachine& m) {
            put_scene(m, true, FLASHED), m.write8(MATH_SCRATCH, FLASHED_SLOT), m.write8(FLASH_TIMER, t);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), t == 45 ? 0 : 1) << int(t);
        EXPECT_EQ(r.translated.read8(FLASH_TIMER), t + 1);
    }
}

TEST(PaletteFlash, PaletteThreeAtFourToThirtySixItsOwnAtZeroToForty) {
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestMachinePair pair(options_for(model));
        pair.both([&](GuestMachine& m) { put_scene(m, colour, FLASHED), m.write8(FLASH_TIMER, 0); });
        Screen expected;
        int flashed = 0, restored = 0;
        for (int t = 0; t <= 44; ++t) {
            SCOPED_TRACE("t " + std::to_string(t));
            pair.both([](GuestMachine& m) { m.write8(MATH_SCRATCH, FLASHED_SLOT); });
            const GuestCallPair r = pair.call(BANK, FLASH);
            ASSERT_EQ(r.difference, "");
            ASSERT_TRUE(r.translated.returned);
            // As in the blink, bit 2 of the timer picks the state, here palette 3 when set and the
            // group's own palette when clear.
            const bool drawn = t % 4 == 0, white = drawn && (t & 4);
            if (drawn && colour) {
                // The own palette is worked out as 4 + group, not saved and put back. The first
                // call, at t 0, therefore already replaces the map's attribute pattern with 5.
                for_each_cell([&](unsigned cell, uint8_t) { expected.attrs[cell] = white ? 3 : 4 + 1; });
            }
            flashed += white, restored += drawn && !white;
            GuestMachine& m = pair.translated;
            expect_screen(m, colour, expected);
            if (!colour) {
                EXPECT_EQ(map_plane(m, 0), initial_map_plane(0)) << "nothing written";
            }
            // Unlike the blink, any fourth call from 40 on reports finished, whichever palette it
            // sets. The count and the flag run the same way on the monochrome machine, where no
            // attribute is written, so the effect lasts equally long on both.
            EXPECT_EQ(m.read8(MATH_SCRATCH), drawn && t >= 40 ? 1 : 0);
            EXPECT_EQ(m.read8(FLASH_TIMER), t + 1);
            if (t == 40) {
                EXPECT_EQ(flashed, 5) << "t 4, 12 ... 36";
                EXPECT_EQ(restored, 6) << "t 0, 8 ... 40";
                // A caller that stops here leaves the picture in its own colours. The loop runs on
                // to t 44, which sets palette 3 again.
                EXPECT_EQ(m.read8(MATH_SCRATCH), 1) << "finished on the 41st call, own palette";
            }
        }
    }
}

TEST(PaletteFlash, GoesOnFromTheTimerItFinds) {
    for (uint8_t t : {uint8_t(44), uint8_t(45), uint8_t(0xC4)}) {
        GuestCallOnBothPaths r = call_on_both_paths(BANK, FLASH, [&](GuestMachine& m) {
            put_scene(m, true, FLASHED), m.write8(MATH_SCRATCH, FLASHED_SLOT), m.write8(FLASH_TIMER, t);
        });
        ASSERT_EQ(r.difference, "");
        Screen expected;
        // Both 44 and 0xC4 have bit 2 set, so a flash entered there puts palette 3 on the picture
        // in the same call that reports finished. At 45 the map stays as it was.
        if (t % 4 == 0) for_each_cell([&](unsigned cell, uint8_t) { expected.attrs[cell] = 3; });
        expect_screen(r.translated, true, expected);
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), t == 45 ? 0 : 1) << int(t);
        EXPECT_EQ(r.translated.read8(FLASH_TIMER), t + 1);
    }
}

TEST(PaletteFlash, AttributeWriteAloneOnColourOnly) {
    for (uint32_t model : MODELS) {
        SCOPED_TRACE(model_name(model));
        const bool colour = model == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, SET_ATTRIBUTES,
            [&](GuestMachine& m) {
                put_scene(m, colour, FLASHED), m.write8(MATH_SCRATCH, FLASHED_SLOT);
                // The fourth scratch byte carries the attribute for the whole rectangle. Here it
                // is 0x07, which is neither of the two values the flash uses.
                m.write8(MATH_SCRATCH + 3, 0x07);
            },
            options_for(model));
        ASSERT_EQ(r.difference, "");
        Screen expected;
        if (colour) for_each_cell([&](unsigned cell, uint8_t) { expected.attrs[cell] = 0x07; });
        expect_screen(r.translated, colour, expected);
    }
}

// --- The whole-screen flash through the BGP shadow ---

TEST(ScreenFlash, TwelveSwapsEndingAsItBegan) {
    GuestMachinePair pair(options_for(GB_MODEL_DMG));
    pair.both([](GuestMachine& m) {
        // The two bytes after the shadow hold other values, so a routine that swapped more than
        // the first byte would be seen.
        m.write(BGP_SHADOW, Bytes{0xE4, 0xD2, 0x1B});
        m.write8(FLASH_TIMER, 0);
    });
    uint8_t shadow = 0xE4;
    int swaps = 0;
    for (int t = 0; t <= 47; ++t) {
        SCOPED_TRACE("t " + std::to_string(t));
        const GuestCallPair r = pair.call(BANK, SCREEN_FLASH);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated.returned);
        // The swap exchanges the two halves of the byte, 0xE4 to 0x4E and back. It falls on t 0, 4
        // ... 44, which is twelve times, and an even number of swaps restores the palette.
        if (t % 4 == 0) shadow = uint8_t(shadow << 4 | shadow >> 4), ++swaps;
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read(BGP_SHADOW, 3), (Bytes{shadow, 0xD2, 0x1B}));
        // No slot is passed in, so the byte is not rewritten between calls. The 0 expected at t
        // 45, after the 1 at t 44, shows that the routine stores its answer on a call without a
        // swap too.
        EXPECT_EQ(m.read8(MATH_SCRATCH), t == 44 ? 1 : 0);
        EXPECT_EQ(m.read8(FLASH_TIMER), t + 1);
        if (t == 44) {
            EXPECT_EQ(swaps, 12);
            EXPECT_EQ(shadow, 0xE4);
        }
    }
}

TEST(ScreenFlash, GoesOnFromTheTimerItFinds) {
    // A flash entered at 44 or 0xC4 makes one swap and reports finished, leaving 0x4E in the
    // shadow. Ending on the first palette thus depends on the timer having started from 0.
    for (uint8_t t : {uint8_t(44), uint8_t(45), uint8_t(0xC4)}) {
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, SCREEN_FLASH,
            [&](GuestMachine& m) { m.write(BGP_SHADOW, Bytes{0xE4, 0xD2}), m.write8(FLASH_TIMER, t); },
            options_for(GB_MODEL_DMG));
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read(BGP_SHADOW, 2), (Bytes{uint8_t(t % 4 ? 0xE4 : 0x4E), 0xD2})) << int(t);
        EXPECT_EQ(r.translated.read8(MATH_SCRATCH), t == 45 ? 0 : 1) << int(t);
        EXPECT_EQ(r.translated.read8(FLASH_TIMER), t + 1);
    }
}

// --- The battle windows taken off ---

TEST(ClearWindows, SceneRowsSixToTenBackMessageAreaBlank) {
    for (uint32_t model : MODELS) {
        // The two flags give the two shapes of the upper line: all 20 columns before the status
        // window, and columns 7 to 19 with one member.
        for (uint8_t party_flag : {NO_STATUS_WINDOW, uint8_t(0)}) {
            SCOPED_TRACE(std::string(model_name(model)) + (party_flag ? " before the status window" : " one member"));
            const bool colour = model == GB_MODEL_CGB;
            Scene scene;
            scene.backdrop = 9, scene.party_flag = party_flag, scene.party_count = 1;
            GuestCallOnBothPaths r = call_on_both_paths(
                BANK, CLEAR_WINDOWS, [&](GuestMachine& m) { put_scene(m, colour, scene); }, options_for(model));
            ASSERT_EQ(r.difference, "");
            ASSERT_TRUE(r.translated_call.returned);
            Screen expected;
            // Offset 32 is scene row 1, which is map row 6. Scene row 0, on map row 5, is not
            // copied and keeps the map pattern.
            for (unsigned o = 32; o < PLANE_SIZE; ++o) {
                // The buffer's rows are 32 bytes long but the screen shows 20 columns, and the
                // cells beyond them must stay untouched.
                if (o % 32 >= 20) continue;
                expected.tiles[scene_cell(o)] = backdrop_tile(o);
                if (colour) expected.attrs[scene_cell(o)] = backdrop_attribute(o);
            }
            // With one member, columns 0 to 6 of row 4 are left as they were, here the map
            // pattern.
            for (unsigned column = party_flag ? 0 : 7; column < 20; ++column) expected.tiles[4 * 32 + column] = LINE_ABOVE;
            for (unsigned column = 0; column < 20; ++column) expected.tiles[11 * 32 + column] = LINE_BELOW;
            // The last six visible rows become blank tiles, and their attributes are expected to
            // stay.
            for (unsigned row = 12; row < 18; ++row) {
                for (unsigned column = 0; column < 20; ++column) expected.tiles[32 * row + column] = BLANK;
            }
            expect_screen(r.translated, colour, expected);
        }
    }
}

}  // namespace
