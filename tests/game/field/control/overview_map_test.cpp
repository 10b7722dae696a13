// The field sequence of the overview picture (04:6223-04:6474) on both paths,
// one call of its dispatcher a field frame, on the first game's world map:
// four set-up frames (window map, canvas and colours; tiles; map; sprites,
// marker point, attributes and palettes), the marker drawn from the fifth
// frame with its image alternating on frame_counter bit 4, B closing in four
// frames (colours, window, camera and map, reloads and the end), and the
// monochrome machine without VRAM bank 1, palettes or the tile clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The two sequence arguments are 16-bit words lying side by side, the marker's x at C8FD and its y
// at C8FF, so a four-byte fill from FIELD_SEQ_ARG covers both.
constexpr uint16_t FIELD_SEQ_STATE = 0xC8FB, FIELD_SEQ_SUBSTATE = 0xC8FC, FIELD_SEQ_ARG = 0xC8FD;
constexpr uint16_t FIELD_SEQ_ARG2 = 0xC8FF, WINDOW_POS = 0xFFB1, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t FRAME_COUNTER = 0xC891, JOY_PRESSED = 0xC82A, CMD_MENU_STATE = 0xC90B;
constexpr uint16_t CMD_MENU_SUBSTATE = 0xC90C, OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3;
constexpr uint16_t SPRITE_CLIP_MODE = 0xFFCB, SPRITE_PARAMS = 0xFFBB;
// It indexes the context's VRAM array, where 0x1C00 stands for address $9C00. Adding 0x2000 gives
// the same cell's attribute in bank 1.
constexpr uint16_t WINDOW_MAP = 0x1C00;  // an offset into VRAM
constexpr uint8_t STATUS_SEQUENCE = 0x0A;                         // bit 3 with the command menu's bit 1
// The two leftover values differ from the blank tile 0x7E and from attribute 0, so a cell the
// sequence failed to write, or wrote by mistake, shows up in a comparison.
constexpr uint8_t BUTTON_A = 0x01, BUTTON_B = 0x02, LEFTOVER = 0x5A, ATTRIBUTE_LEFTOVER = 0x33;
constexpr uint8_t SEQUENCE_BLANK = 0x7E;

std::vector<uint8_t> content(const std::string& name) {
    return built_content("field/overview/" + name);
}

// Reads the array directly instead of through the bus, so the selected VRAM bank does not matter
// and offsets from 0x2000 reach bank 1 on either model. The range is not checked; callers must
// stay inside the array.
std::vector<uint8_t> vram(GuestMachine& m, size_t offset, size_t count) {
    return std::vector<uint8_t>(m.ctx().vram + offset, m.ctx().vram + offset + count);
}

bool vram_all(GuestMachine& m, size_t offset, size_t count, uint8_t value) {
    return vram(m, offset, count) == std::vector<uint8_t>(count, value);
}

// The 20 x 18 block (after its two size bytes) as the window map holds it.
std::vector<uint8_t> window_rows(GuestMachine& m, size_t base) {
    // A map row is 32 cells wide but the picture only 20, hence a stride of 32 with 20 cells
    // taken. The 18 rows give 360 bytes, the length of a content block without its two size bytes.
    std::vector<uint8_t> rows;
    for (size_t row = 0; row < 18; ++row) {
        const std::vector<uint8_t> r = vram(m, base + row * 32, 20);
        rows.insert(rows.end(), r.begin(), r.end());
    }
    return rows;
}

bool colour(const GuestMachine& m) { return m.ctx().config.model == GB_MODEL_CGB; }

// The world map with the player at cell (cx, cy), the command menu open,
// the sequence's bit set, VRAM and the colour copies holding leftovers.
void prepare(GuestMachine& m, int cx = 44, int cy = 44) {
    // The fill has to come first, because everything after it overrides single bytes of it. Bytes
    // the tests never set keep 0xFF, which is what the expectations for untouched palette bytes
    // rely on.
    fill_ram(m);
    sane_field(m, 0, 0, 0);
    // In 0xE1 bit 1 is clear, so sprites start off, and bit 4 is clear, so background tile numbers
    // are signed around $9000. Tile $7E therefore lies at VRAM offset 0x1000 + 0x7E * 16 = 0x17E0.
    m.write8(LCDC, 0xE1), m.write8(LCDC_SHADOW, 0xE1);
    m.write8(FIELD_STATUS, STATUS_SEQUENCE);
    m.write8(FIELD_SEQ_STATE, 0), m.write8(FIELD_SEQ_SUBSTATE, 0);
    // The player stands in the middle of a 16-pixel cell: cell 44 gives 44 * 16 + 8 = 712. The
    // scroll is that less 0x58 and 0x48, so 624 and 640; near the map's corner it wraps as an
    // unsigned word.
    write16(m, PLAYER_X, uint16_t(cx * 16 + 8)), write16(m, PLAYER_Y, uint16_t(cy * 16 + 8));
    write16(m, SCROLL_X, uint16_t(cx * 16 + 8 - 0x58)), write16(m, SCROLL_Y, uint16_t(cy * 16 + 8 - 0x48));
    m.write8(FADE_STATE, 0), m.write8(FIELD_TRANSITION, 0);
    m.write8(JOY_PRESSED, 0), m.write8(SPRITE_CLIP_MODE, 0), m.write8(OAM_USED, 0);
    m.fill(0x8000, 0x1C00, LEFTOVER);
    if (colour(m)) {
        // Bank 0 must be selected again before the last fill, which would otherwise overwrite the
        // attributes with the tile leftover.
        m.write8(0xFF4F, 1), m.fill(0x9800, 0x800, ATTRIBUTE_LEFTOVER), m.write8(0xFF4F, 0);
    } else {
        std::fill(m.ctx().vram + 0x2000 + 0x1800, m.ctx().vram + 0x4000, ATTRIBUTE_LEFTOVER);  // no bank 1 to reach
    }
    m.fill(0x9800, 0x800, LEFTOVER);
}

GuestOptions model_options(uint32_t model) {
    GuestOptions o;
    o.model = model;
    return o;
}

const char* model_name(uint32_t model) { return model == GB_MODEL_CGB ? "colour" : "monochrome"; }

// One call stands for one field frame. The pair keeps its memory between calls, so successive
// steps walk through the sequence just as successive frames would.
GuestCallPair step(GuestMachinePair& pair) { return pair.call(0x04, 0x6223); }

// The four frames share one pair of machines and each builds on what the last one left, so the
// blocks cannot be reordered. Expectations read the translated machine; the difference asserted
// after each step ties the interpreted one to it.
TEST(OverviewSetUp, FourFramesThenTheMarker) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model_name(model));
        GuestMachinePair pair(model_options(model));
        pair.both([](GuestMachine& m) { prepare(m); });
        GuestMachine& m = pair.translated;
        const bool cgb = model == GB_MODEL_CGB;

        // frame 1: the window map blank over the whole screen, the canvas, colours
        ASSERT_EQ(step(pair).difference, "");
        // The state stays 0 through the whole set-up while the substate counts 1, 2, 3. Only the
        // fourth frame moves to state 1 and resets the substate.
        EXPECT_EQ(m.read8(FIELD_SEQ_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 1);
        EXPECT_TRUE(vram_all(m, WINDOW_MAP, 0x400, SEQUENCE_BLANK));
        if (cgb) {
            EXPECT_TRUE(vram_all(m, 0x2000 + WINDOW_MAP, 0x400, 0x00)) << "attributes 0";
        }
        if (cgb) {
            EXPECT_TRUE(vram_all(m, 0x2000 + 0x1800, 0x400, ATTRIBUTE_LEFTOVER)) << "the field's kept";
        }
        // On this hardware a window X of 7 is the left edge of the screen, so 7 and 0 put the
        // window's corner in the screen's corner.
        EXPECT_EQ(m.read8(WINDOW_POS), 7);
        EXPECT_EQ(m.read8(WINDOW_POS + 1), 0);
        std::vector<uint8_t> blank;
        // Each tile row is the byte pair FF 00, low plane set and high plane clear, so every pixel
        // has colour 1. 256 tiles of 8 such rows make 0x1000 bytes.
        for (int i = 0; i < 256 * 8; ++i) blank.push_back(0xFF), blank.push_back(0x00);
        EXPECT_EQ(vram(m, 0x0800, 0x1000), blank) << "the canvas's 256 tiles blank";
        const std::vector<uint8_t> palettes = content("overview.pal.bin");
        ASSERT_EQ(palettes.size(), 32u);
        // Four palettes of 8 bytes are loaded on colour. The monochrome machine keeps the fill,
        // and the byte after the fourth palette must keep it on both.
        EXPECT_EQ(m.read(BG_PALETTES, 32), cgb ? palettes : std::vector<uint8_t>(32, 0xFF));
        EXPECT_EQ(m.read8(BG_PALETTES + 32), 0xFF);
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), cgb ? 0x7F : 0xFF);

        // frame 2: the picture's tiles and the marker's
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 2);
        const std::vector<uint8_t> tiles = content("overview.2bpp"), marker = content("marker.2bpp");
        ASSERT_EQ(tiles.size(), 0xF00u);
        ASSERT_EQ(marker.size(), 0x80u);
        // 0xF00 bytes are 240 tiles, which end at offset 0x1700. The canvas's last 16 tiles,
        // numbers $70 to $7F, stay blank, and the window map still needs $7E of them around the
        // picture.
        EXPECT_EQ(vram(m, 0x0800, 0xF00), tiles);
        // The marker's 0x80 bytes are eight tiles from $8000, where sprite tile numbers start at
        // 0: two images of four tiles each.
        EXPECT_EQ(vram(m, 0x0000, 0x80), marker);
        EXPECT_EQ(vram(m, 0x1700, 0x100), std::vector<uint8_t>(blank.begin(), blank.begin() + 0x100))
            << "the blank tile $7E outside the picture";

        // frame 3: the picture's map in the window map
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 3);
        const std::vector<uint8_t> map = content("overview_map.bin");
        ASSERT_EQ(map.size(), 362u);
        EXPECT_EQ(window_rows(m, WINDOW_MAP), std::vector<uint8_t>(map.begin() + 2, map.end()));
        // Checks that copying the picture leaves the rest of the window map alone: the 12 cells to
        // the right of its first row, then the 14 rows below its 18.
        EXPECT_EQ(vram(m, WINDOW_MAP + 20, 12), std::vector<uint8_t>(12, SEQUENCE_BLANK));
        EXPECT_TRUE(vram_all(m, WINDOW_MAP + 18 * 32, 14 * 32, SEQUENCE_BLANK));

        // frame 4: sprites on, the marker point, attributes and palettes
        pair.both([](GuestMachine& each) {
            // Frame 1 already loaded these palettes and set the dirty byte. Clearing both here is
            // what lets the checks below see that frame 4 writes them again, and how far it
            // writes.
            each.write8(OBJ_PALETTES_DIRTY, 0), each.write8(BG_PALETTES_DIRTY, 0);
            each.fill(BG_PALETTES, 32, 0xEE), each.write8(OBJ_PALETTES + 8, 0xEE);
        });
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_STATE), 1);
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 0);
        // 0xE1 with bit 1 set: sprites are on from this frame, ready for the marker in the next
        // one.
        EXPECT_EQ(m.read8(LCDC_SHADOW), 0xE3);
        // Half of cell 44 plus 16, so 38 on both axes.
        EXPECT_EQ(read16(m, FIELD_SEQ_ARG), 16 + 22);
        EXPECT_EQ(read16(m, FIELD_SEQ_ARG2), 16 + 22);
        const std::vector<uint8_t> attributes = content("overview_attr.bin");
        if (cgb) {
            EXPECT_EQ(window_rows(m, 0x2000 + WINDOW_MAP), std::vector<uint8_t>(attributes.begin() + 2, attributes.end()));
            EXPECT_EQ(m.ctx().vram_bank, 0) << "VRAM bank 0 again";
        } else {
            EXPECT_TRUE(vram_all(m, 0x2000 + 0x1800, 0x800, ATTRIBUTE_LEFTOVER)) << "no bank-1 writes";
        }
        // The first 24 bytes of the same palette file. The fourth palette must keep the 0xEE put
        // there above.
        std::vector<uint8_t> shown(palettes.begin(), palettes.begin() + 24);
        EXPECT_EQ(m.read(BG_PALETTES, 24), cgb ? shown : std::vector<uint8_t>(24, 0xEE));
        EXPECT_EQ(m.read(BG_PALETTES + 24, 8), std::vector<uint8_t>(8, 0xEE)) << "three palettes only";
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), cgb ? 0x7F : 0x00);
        const std::vector<uint8_t> obj = content("marker.pal.bin");
        ASSERT_EQ(obj.size(), 8u);
        // On the monochrome machine these bytes are still the 0xFF of the first fill, and the
        // dirty byte below is still the 0 written before the step.
        EXPECT_EQ(m.read(OBJ_PALETTES, 8), cgb ? obj : std::vector<uint8_t>(8, 0xFF));
        EXPECT_EQ(m.read8(OBJ_PALETTES + 8), 0xEE) << "one palette only";
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), cgb ? 0x7F : 0x00);
    }
}

// The player's cell and the marker point expected from it, in pixels.
struct PointCase {
    const char* name;
    int cx, cy, x, y;
};

class OverviewMarkerPoint : public testing::TestWithParam<PointCase> {};

// Calls the set-up's fourth step at its own address instead of going through the dispatcher, so
// the point can be checked for many cells without running the first three frames.
TEST_P(OverviewMarkerPoint, HalfTheCellPlusSixteen) {
    const PointCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x6297, [&](GuestMachine& m) {
        prepare(m, c.cx, c.cy);
        m.write8(FIELD_SEQ_SUBSTATE, 3);
        // No expected value exceeds 143, so the high bytes must come out 0. Starting from 0xFF
        // exposes a step that writes only the low bytes.
        m.fill(FIELD_SEQ_ARG, 4, 0xFF);
        // the pixel words' other bits are not part of the cell
        m.write8(PLAYER_X, uint8_t(m.read8(PLAYER_X) | 0x0F));
        // The cell is bits 4 to 11 of the word. For column 255 the word 0x0FF8 becomes 0xFFFF
        // here, and the cell read from it is still 255.
        m.write8(PLAYER_X + 1, uint8_t(m.read8(PLAYER_X + 1) | 0xF0));
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(read16(r.translated, FIELD_SEQ_ARG), c.x);
    EXPECT_EQ(read16(r.translated, FIELD_SEQ_ARG2), c.y);
}

// The halving drops the remainder: 45 / 2 = 22 gives 38, and 127 / 2 = 63 gives 79. The largest
// cell, 255, gives 127 + 16 = 143.
INSTANTIATE_TEST_SUITE_P(Cells, OverviewMarkerPoint,
                         testing::Values(PointCase{"Origin", 0, 0, 16, 16}, PointCase{"LastColumn", 255, 3, 143, 17},
                                         PointCase{"OddHalvesTruncated", 45, 127, 38, 79},
                                         PointCase{"LastRow", 16, 255, 24, 143}),
                         [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// The marker's four pieces: (dy, dx) (-16, 0), (-16, 8), (-8, 0), (-8, 8) from
// the point, tiles 4-7 in frame 0 and 0-3 in frame 1.
TEST(OverviewMarker, FramesByFrameCounterBitFourWhateverTheScroll) {
    struct Frame {
        uint16_t counter;
        uint8_t first_tile;
    };
    // The counters sit on both sides of each change: 0x0F still has bit 4 clear, 0x10 sets it, and
    // 0x20 clears it again. 0x011F has the bit set together with a nonzero high byte, which must
    // not matter.
    for (const Frame& f : {Frame{0x0000, 4}, Frame{0x000F, 4}, Frame{0x0010, 0}, Frame{0x011F, 0}, Frame{0x0020, 4}}) {
        SCOPED_TRACE(f.counter);
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x6223, [&](GuestMachine& m) {
            prepare(m);
            m.write8(FIELD_SEQ_STATE, 1);
            // Different x and y, so that swapped arguments would show.
            write16(m, FIELD_SEQ_ARG, 38), write16(m, FIELD_SEQ_ARG2, 40);
            write16(m, FRAME_COUNTER, f.counter);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        // Asserted before the entries are read, since entries beyond the used count would only
        // hold the fill.
        ASSERT_EQ(m.read8(OAM_USED), 4);
        const int dy[] = {-16, -16, -8, -8}, dx[] = {0, 8, 0, 8};
        for (int piece = 0; piece < 4; ++piece) {
            SCOPED_TRACE(piece);
            const std::vector<uint8_t> entry = m.read(uint16_t(OAM_BUFFER + 4 * piece), 4);
            // Sprite entries hold y + 16 and x + 8. With the point at (38, 40) the first piece is
            // stored as y 40, x 46 and the last as y 48, x 54; the scroll of 624 and 640 has no
            // part in it.
            EXPECT_EQ(entry[0], 40 + 16 + dy[piece]);
            EXPECT_EQ(entry[1], 38 + 8 + dx[piece]);
            EXPECT_EQ(entry[2], f.first_tile + piece);
            EXPECT_EQ(entry[3], 0x00);
        }
        EXPECT_EQ(m.read8(SPRITE_PARAMS + 4), 0x4D);
        EXPECT_EQ(m.read8(SPRITE_PARAMS + 5), f.first_tile == 4 ? 0 : 1) << "the frame: bit 4 alone";
        EXPECT_EQ(m.read8(FIELD_SEQ_STATE), 1) << "no B";
    }
}

TEST(OverviewMarker, OnlyBStartsTheClosing) {
    // 0xFD is every button except B, and 0x03 is B together with A. The state must follow bit 1
    // alone, whatever else is pressed.
    for (uint8_t pressed : {BUTTON_A, uint8_t(0xFD), BUTTON_B, uint8_t(BUTTON_B | BUTTON_A)}) {
        SCOPED_TRACE(pressed);
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x6223, [&](GuestMachine& m) {
            prepare(m);
            m.write8(FIELD_SEQ_STATE, 1);
            write16(m, FIELD_SEQ_ARG, 38), write16(m, FIELD_SEQ_ARG2, 40);
            m.write8(JOY_PRESSED, pressed);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(FIELD_SEQ_STATE), (pressed & BUTTON_B) ? 2 : 1);
        // The press only selects state 2. The first closing step is left to the next call, as the
        // substate is still 0.
        EXPECT_EQ(r.translated.read8(FIELD_SEQ_SUBSTATE), 0);
        EXPECT_EQ(r.translated.read8(OAM_USED), 4) << "the marker drawn in B's frame too";
    }
}

// Closing step 2 near the world map's top-left corner: both camera words
// borrow into their high bytes.
TEST(OverviewClosing, CameraBorrowsNearTheCorner) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 2, 2);
        m.write8(FIELD_SEQ_STATE, 2), m.write8(FIELD_SEQ_SUBSTATE, 2);
    });
    ASSERT_EQ(step(pair).difference, "");
    EXPECT_EQ(pair.translated.read8(FIELD_SEQ_SUBSTATE), 3);
    // 40 - 88 is -48, stored as 0xFFD0, and for y 40 - 72 is -32, stored as 0xFFE0. A subtraction
    // on the low bytes alone would leave the high bytes 0.
    EXPECT_EQ(read16(pair.translated, CAMERA_X), uint16_t(2 * 16 + 8 - 0x58));
    EXPECT_EQ(read16(pair.translated, CAMERA_Y), uint16_t(2 * 16 + 8 - 0x48));
}

// Starts in state 2 without running the set-up, so prepare's leftovers stand wherever the picture
// would have been. As in the set-up test, the four frames depend on each other and must run in
// order.
TEST(OverviewClosing, FourFramesBackToTheCommandMenu) {
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model_name(model));
        GuestMachinePair pair(model_options(model));
        pair.both([](GuestMachine& m) {
            prepare(m);
            m.write8(FIELD_SEQ_STATE, 2);
            m.write8(LCDC_SHADOW, 0xE3);
            // Any value but the blank tile will do: the second frame's blanking must be visible in
            // every cell.
            m.fill(0x9C00, 0x400, 0x80);
            // Nonzero values, so the last frame's reset of the menu to 0 can be seen.
            m.write8(CMD_MENU_STATE, 3), m.write8(CMD_MENU_SUBSTATE, 2);
            m.write8(SPRITE_TILE_SLOT, 9), m.write8(OBJ_PALETTE_SLOT, 4);
            // Recording has to be on before the first step, because the checks on frames 2 to 4
            // ask the interpreted machine which routines it entered.
            m.record_entry_trace(true);
        });
        GuestMachine& m = pair.translated;
        const bool cgb = model == GB_MODEL_CGB;

        // frame 1: sprites off, on colour the palettes blanked and tile $7E cleared
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 1);
        EXPECT_EQ(m.read8(LCDC_SHADOW), 0xE1);
        EXPECT_EQ(m.read(BG_PALETTES, 32), std::vector<uint8_t>(32, cgb ? 0xFE : 0xFF));
        EXPECT_EQ(m.read8(BG_PALETTES + 32), 0xFF);
        std::vector<uint8_t> blank_tile;
        for (int i = 0; i < 8; ++i) blank_tile.push_back(0xFF), blank_tile.push_back(0x00);
        // Tile $7E at its signed address, 16 bytes. It is cleared one frame before the window map
        // is filled with it; the monochrome machine skips this and keeps the leftover.
        EXPECT_EQ(vram(m, 0x17E0, 16), cgb ? blank_tile : std::vector<uint8_t>(16, LEFTOVER));
        EXPECT_EQ(m.read8(BG_PALETTES_DIRTY), cgb ? 0x7F : 0xFF);

        // frame 2: the window map blank, its attributes 0, the world's colours
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 2);
        EXPECT_TRUE(vram_all(m, WINDOW_MAP, 0x400, SEQUENCE_BLANK));
        if (cgb) {
            EXPECT_TRUE(vram_all(m, 0x2000 + WINDOW_MAP, 0x400, 0x00));
        }
        if (!cgb) {
            EXPECT_TRUE(vram_all(m, 0x2000 + 0x1800, 0x800, ATTRIBUTE_LEFTOVER));
        }
        if (cgb) {
            // This shows only that the blanking value 0xFE has been replaced, not which colours
            // were loaded.
            EXPECT_NE(m.read(BG_PALETTES, 32), std::vector<uint8_t>(32, 0xFE)) << "the world map's palettes";
        }
        EXPECT_EQ(reached(pair.interpreted, {"01:49D5"}), std::vector<std::string>{"01:49D5"});

        // frame 3: the camera from the player, the map set up and drawn
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 3);
        // The camera is computed from the player's position: 712 - 88 = 624 and 712 - 72 = 640.
        EXPECT_EQ(read16(m, CAMERA_X), 44 * 16 + 8 - 0x58);
        EXPECT_EQ(read16(m, CAMERA_Y), 44 * 16 + 8 - 0x48);
        EXPECT_EQ(reached(pair.interpreted, {"00:2FD1"}), std::vector<std::string>{"00:2FD1"});
        EXPECT_FALSE(vram_all(m, 0x1800, 0x400, LEFTOVER)) << "the field's map redrawn";

        // frame 4: the end
        ASSERT_EQ(step(pair).difference, "");
        EXPECT_EQ(m.read8(FIELD_SEQ_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_SEQ_SUBSTATE), 0);
        EXPECT_EQ(m.read8(CMD_MENU_STATE), 0);
        EXPECT_EQ(m.read8(CMD_MENU_SUBSTATE), 0);
        // 0x0A loses bit 3 and becomes 0x02, so the sequence no longer runs but the command menu
        // stays open.
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x02) << "bit 3 cleared, the menu's bit kept";
        EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), std::vector<uint8_t>(8, 0x00));
        const std::vector<std::string> reloads = {"04:5527", "01:4A47", "01:5344", "02:4C91",
                                                  "02:4001", "02:4A44", "01:522A", "01:4A69"};
        std::vector<std::string> order = reached(pair.interpreted, reloads);
        // Routines entered again later make the list longer than the expected one, so only its
        // first eight entries are compared. The minimum keeps a shorter list from being padded
        // with empty strings.
        order.resize(std::min(order.size(), reloads.size()));
        EXPECT_EQ(order, reloads) << "in this order (the objects' reload culls them again)";
    }
}

// A frame in which another activity comes first runs no step.
TEST(OverviewDispatch, FieldControlRunsItAfterTheWindowBit) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4001, [](GuestMachine& m) {
        prepare(m);
        m.write8(FIELD_STATUS, STATUS_SEQUENCE);
        m.write8(0xD285, 0);
    });
    ASSERT_EQ(r.difference, "");
    // One call of the field control advances the substate from 0 to 1, so the sequence gets
    // exactly one step from it.
    EXPECT_EQ(r.translated.read8(FIELD_SEQ_SUBSTATE), 1) << "the set-up's first step";
}

}  // namespace
