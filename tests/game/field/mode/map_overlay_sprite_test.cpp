// The map overlay figure's frame (01:66EF) on both paths, frame after frame:
// its graphics and palette loaded when the overlay changes (not during a
// fade, a door step or a map change), one chosen from the map's overlay list
// while there is none, its pending move of a pixel a frame, its drawing
// through the 2 x 2 composer; with the overlay tables of bank $01.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/map_model.h"
#include "home/text/text_fixture.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;
using Entry = std::array<uint8_t, 4>;

// These cells lie back to back: overlay, loaded overlay, X word, Y word, X move, Y move. A read of
// six bytes from MAP_OVERLAY therefore gives both overlay bytes and then X and Y, each low byte
// first.
constexpr uint16_t MAP_OVERLAY = 0xCB27, OVERLAY_LOADED = 0xCB28, OVERLAY_X = 0xCB29, OVERLAY_Y = 0xCB2B;
constexpr uint16_t MOVE_X = 0xCB2D, MOVE_Y = 0xCB2F, DOOR_STEP = 0xCB99, OBJ_PALETTES_DIRTY = 0xC804;
constexpr uint16_t OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3, CLIP_MODE = 0xFFCB;
// UNTOUCHED marks sprite buffer bytes that a frame has not written. Slot 3 puts the figure's tiles
// at $8180 (tile 24), and palette 2 puts its colours 16 bytes into OBJ_PALETTES.
constexpr uint8_t UNTOUCHED = 0xAA, TILE_SLOT = 3, PALETTE_SLOT = 2;
constexpr unsigned GROUP_17_FLAG = 0x37;

// Flags are numbered from the top bit of each byte down. Flag $37 (55) is in byte 6, since 55 / 8
// = 6, and 55 & 7 = 7 gives mask $01. The other seven flags of the byte are kept.
void set_flag(GuestMachine& m, unsigned flag, bool on) {
    const uint16_t at = uint16_t(EVENT_FLAGS + flag / 8);
    const uint8_t mask = uint8_t(0x80 >> (flag & 7));
    m.write8(at, on ? uint8_t(m.read8(at) | mask) : uint8_t(m.read8(at) & ~mask));
}

// Takes a CPU address but reads the context's VRAM array directly, so the result does not depend
// on the VRAM bank selected at the time. The address must be $8000 or above.
Bytes vram(GuestMachine& m, uint16_t address, size_t count) {
    const auto* at = m.ctx().vram + (address - 0x8000);
    return Bytes(at, at + count);
}

// A slot is $80 bytes, or eight tiles, of which the figure uses the first four (64 bytes). Slot 3
// starts at $8180.
Bytes slot_tiles(GuestMachine& m) { return vram(m, uint16_t(0x8000 + 0x80 * TILE_SLOT), 64); }

// The file name needs two digits, so overlay 5 reads overlay_05.2bpp.
Bytes overlay_tiles(int overlay) {
    char name[48];
    std::snprintf(name, sizeof name, "field/overlays/overlay_%02d.2bpp", overlay);
    return built_content(name);
}

// The byte table counts from overlay 1, as 0 means no overlay, hence the - 1. It begins where the
// 26 three-byte tile rows end: $6899 + 3 * 26 = $68E7.
uint8_t palette_record(int overlay) { return rom_byte(1, uint16_t(0x68E7 + overlay - 1)); }

// Goes through the record table, because overlays can share a palette: overlays 4 and 5 both use
// record 0. Each record in the built file is 8 bytes, so overlay 6 with record 1 gives bytes 8-15.
Bytes overlay_palette(int overlay) {
    const Bytes all = built_content("field/overlays.pal.bin");
    const size_t at = 8 * palette_record(overlay);
    return Bytes(all.begin() + std::ptrdiff_t(at), all.begin() + std::ptrdiff_t(at + 8));
}

// A map position with (x, y) in the middle of the screen: oam_origin is set
// so that the figure's centre lands at OAM (x, y) = ($50, $50).
struct Place {
    uint16_t x, y;
};

// Sets up one scene. With `loaded` equal to `overlay` the figure is ready to draw, and a different
// value asks for a load or a removal. `at` is where the figure stands, and `origin_of` is the map
// position that falls on OAM ($50, $50); they differ when a test expects the figure to be moved by
// the list.
void prepare(GuestMachine& m, uint8_t group, uint8_t number, uint8_t overlay, uint8_t loaded, Place at, Place origin_of,
             uint8_t ram = 0xFF) {
    // The fill must come first, since the writes below replace parts of it. The default $FF also
    // makes bytes that the frame leaves alone recognisable in the palette and dirty-flag checks.
    fill_ram(m, ram);
    m.fill(0x8000, 0x1000, 0x00);
    // Written for both models, because the $FF fill would otherwise leave the colour flag nonzero
    // on a monochrome machine.
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
    m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
    // Clears $40 bytes, or 512 flags, among them flag $37, so the list row of group $17 map 2 can
    // be chosen unless a test sets its flag afterwards.
    m.fill(EVENT_FLAGS, 0x40, 0x00);
    m.write8(MAP_OVERLAY, overlay), m.write8(OVERLAY_LOADED, loaded);
    write16(m, OVERLAY_X, at.x), write16(m, OVERLAY_Y, at.y);
    write16(m, MOVE_X, 0), write16(m, MOVE_Y, 0);
    m.write8(FADE_STATE, 0), m.write8(DOOR_STEP, 0), m.write8(FIELD_TRANSITION, 0);
    m.write8(SPRITE_TILE_SLOT, TILE_SLOT), m.write8(OBJ_PALETTE_SLOT, PALETTE_SLOT);
    // A position of $0100 gives an origin of $00B0, and $0100 - $00B0 = $50 on screen. The
    // smallest X used, $0050, gives origin 0.
    write16(m, OAM_ORIGIN, uint16_t(origin_of.x - 0x50)), write16(m, uint16_t(OAM_ORIGIN + 2), uint16_t(origin_of.y - 0x50));
    m.write8(CLIP_MODE, 0);
}

// Each frame: the sprite buffer emptied before the call.
GuestCallPair frame(GuestMachinePair& pair) {
    // Both machines get the same empty buffer, so sprites left from the frame before cannot pass
    // for this frame's drawing. The rest of the state carries over from call to call, which the
    // tests of several frames rely on.
    pair.both([](GuestMachine& m) {
        m.fill(OAM_BUFFER, 0xA0, UNTOUCHED);
        m.write8(OAM_USED, 0);
    });
    return pair.call(0x01, 0x66EF);
}

// The figure at OAM centre (x, y): tiles 0-3 of the slot, its palette.
std::vector<Entry> figure_at(uint8_t x, uint8_t y, uint8_t attr = PALETTE_SLOT) {
    // Entries run top left, top right, bottom left, bottom right, each as Y, X, tile, attribute.
    // For ($50, $50) the first is {$48, $48, $18, 2} and the last {$50, $50, $1B, 2}.
    const uint8_t t = uint8_t(8 * TILE_SLOT);
    return {{uint8_t(y - 8), uint8_t(x - 8), t, attr},
            {uint8_t(y - 8), x, uint8_t(t + 1), attr},
            {y, uint8_t(x - 8), uint8_t(t + 2), attr},
            {y, x, uint8_t(t + 3), attr}};
}

// OAM_USED counts entries and not bytes, so entry i is at 4 * i. A drawn figure gives four
// entries, and a count of 0 gives an empty list whatever the buffer holds.
std::vector<Entry> drawn(GuestMachine& m) {
    std::vector<Entry> out;
    for (int i = 0; i < m.read8(OAM_USED); ++i) {
        const Bytes e = m.read(uint16_t(OAM_BUFFER + 4 * i), 4);
        out.push_back({e[0], e[1], e[2], e[3]});
    }
    return out;
}

TEST(OverlayTables, TheImagesTables) {
    // One record number for each overlay from 1 to 26. The highest is $0A, which agrees with the
    // eleven record rows checked further down.
    const Bytes index = {0x03, 0x04, 0x09, 0x00, 0x00, 0x01, 0x00, 0x01, 0x05, 0x07, 0x03, 0x0A, 0x02,
                         0x06, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x08, 0x04};
    for (int n = 1; n <= 26; ++n) EXPECT_EQ(palette_record(n), index[size_t(n - 1)]) << "overlay " << n;
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE("overlay " + std::to_string(n));
        // Each row is a far pointer: an address word, then a bank byte. The row of overlay 26 is
        // at $68E4.
        const uint16_t row = uint16_t(0x6899 + 3 * (n - 1));
        const uint16_t at = rom_word(1, row);
        EXPECT_EQ(rom_byte(1, uint16_t(row + 2)), 0x1B);
        EXPECT_GE(at, 0x40F9);
        EXPECT_LT(at, 0x4690);
        // The data begins with its unpacked size, and 64 bytes are exactly the four tiles that
        // slot_tiles compares.
        EXPECT_EQ(rom_word(0x1B, at), 64) << "four tiles unpacked";
    }
    for (int r = 0; r <= 10; ++r) {
        const uint16_t row = uint16_t(0x6901 + 3 * r);
        // The rows point 16 bytes apart in the ROM, while overlay_palette reads the built file in
        // steps of 8.
        EXPECT_EQ(rom_word(1, row), 0x46D3 + 16 * r) << "record " << r;
        EXPECT_EQ(rom_byte(1, uint16_t(row + 2)), 0x1B);
    }
    // The lists: group $17 map 2 holds flag $0037, overlay 6, cell ($1F, $12);
    // every other map the empty list at 01:7703.
    for (int group = 0; group < 0x36; ++group) {
        // The first of two lookups: a group's word points to a table of words, one for each map,
        // and those point to the lists. Here only the range of the group words is checked.
        const uint16_t maps = rom_word(1, uint16_t(0x7693 + 2 * group));
        EXPECT_LT(maps, 0x7734) << "group " << group;
        EXPECT_GE(maps, 0x7703) << "group " << group;
    }
    // For group $17 the group word is at $7693 + $2E = $76C1. Map 2's list word is 4 bytes into
    // the table it points to.
    const uint16_t list = rom_word(1, uint16_t(rom_word(1, 0x7693 + 2 * 0x17) + 2 * 2));
    EXPECT_EQ((Bytes{rom_byte(1, list), rom_byte(1, uint16_t(list + 1)), rom_byte(1, uint16_t(list + 2)),
                     rom_byte(1, uint16_t(list + 3)), rom_byte(1, uint16_t(list + 4)), rom_byte(1, uint16_t(list + 5)),
                     rom_byte(1, uint16_t(list + 6))}),
              (Bytes{0x37, 0x00, 6, 0x1F, 0x12, 0xFF, 0xFF}));
    EXPECT_EQ(rom_word(1, uint16_t(rom_word(1, 0x7693 + 2 * 0x17) + 2 * 1)), 0x7703) << "group $17 map 1";
    EXPECT_EQ(rom_word(1, uint16_t(rom_word(1, 0x7693 + 2 * 0x01) + 2 * 0)), 0x7703) << "group 1 map 0";
    // The empty list is the end mark alone, the same $FFFF that closes the list of group $17 map 2
    // after its one row.
    EXPECT_EQ(rom_word(1, 0x7703), 0xFFFF);
}

TEST(OverlayFrame, LoadsAfterTheFadeAndDrawsFromTheNextFrame) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 0x01, 0, 5, 0, {0x0100, 0x0200}, {0x0100, 0x0200});
        // A nonzero fade state is enough to hold the load back. The overlay is already set to 5,
        // so the wait is all that keeps the loaded byte at 0.
        m.write8(FADE_STATE, 0x84);
    });
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE("fading, frame " + std::to_string(f));
        ASSERT_EQ(frame(pair).difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(m.read8(OVERLAY_LOADED), 0);
        EXPECT_EQ(slot_tiles(m), Bytes(64, 0));
        EXPECT_TRUE(drawn(m).empty());
    }
    // With the fade over, the door step and the map change are tried one at a time, to show that
    // each blocks the load by itself.
    for (uint16_t cell : {DOOR_STEP, FIELD_TRANSITION}) {
        pair.both([cell](GuestMachine& m) { m.write8(FADE_STATE, 0), m.write8(cell, 1); });
        ASSERT_EQ(frame(pair).difference, "");
        EXPECT_EQ(pair.translated.read8(OVERLAY_LOADED), 0) << "door step or map change";
        // Cleared again so that the next pass tests its own cell alone, and so that nothing blocks
        // the load in the frame after the loop.
        pair.both([cell](GuestMachine& m) { m.write8(cell, 0); });
    }
    ASSERT_EQ(frame(pair).difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(OVERLAY_LOADED), 5);
    EXPECT_EQ(slot_tiles(m), overlay_tiles(5));
    EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 8 * PALETTE_SLOT), 8), overlay_palette(5));
    // The next palette still holds the $FF of the fill, so no more than 8 bytes were copied.
    EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 8 * PALETTE_SLOT + 8), 8), Bytes(8, 0xFF)) << "one palette";
    // The fill left $FF here, so $7F shows that the load changed the cell. Tests where no palette
    // is loaded expect $FF instead.
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), TILE_SLOT) << "not counted";
    EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), PALETTE_SLOT) << "not counted";
    EXPECT_TRUE(drawn(m).empty()) << "not in the frame it loads";
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(drawn(pair.translated), figure_at(0x50, 0x50));
}

// Overlay 6 removed on group $17 map 2 with its flag clear: frame 1 forgets
// it, frame 2 chooses it again from the list, frame 3 loads it, frame 4
// draws it at its cell's centre.
TEST(OverlayFrame, TheListBringsTheOverlayBack) {
    const Place cell{0x1F * 16 + 8, 0x12 * 16 + 8};
    EXPECT_EQ(cell.x, 0x01F8);
    EXPECT_EQ(cell.y, 0x0128);
    GuestMachinePair pair;
    // The old place ($0050, $0060) differs from the cell on purpose: the figure can reach OAM
    // ($50, $50) in frame 4 only if the frame took its position from the list.
    pair.both([&](GuestMachine& m) { prepare(m, 0x17, 2, 0, 6, {0x0050, 0x0060}, cell); });
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 2), (Bytes{0, 0}));
    EXPECT_TRUE(drawn(pair.translated).empty());
    ASSERT_EQ(frame(pair).difference, "");
    // The overlay is chosen but the loaded byte is still 0, so the load is left for the next
    // frame. $F8 $01 is X = $01F8 and $28 $01 is Y = $0128.
    EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 6), (Bytes{6, 0, 0xF8, 0x01, 0x28, 0x01}));
    EXPECT_EQ(pair.translated.read(MOVE_X, 4), Bytes(4, 0)) << "the moves untouched";
    EXPECT_TRUE(drawn(pair.translated).empty());
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(pair.translated.read8(OVERLAY_LOADED), 6);
    EXPECT_EQ(slot_tiles(pair.translated), overlay_tiles(6));
    EXPECT_EQ(pair.translated.read(uint16_t(OBJ_PALETTES + 8 * PALETTE_SLOT), 8), overlay_palette(6));
    EXPECT_TRUE(drawn(pair.translated).empty());
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(drawn(pair.translated), figure_at(0x50, 0x50));
}

// The rest of RAM zero: no flag but the row's is set.
TEST(OverlayFrame, NoneChosenWhileTheFlagIsSet) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 0x17, 2, 0, 0, {0x0050, 0x0060}, {0x0050, 0x0060}, 0x00);
        // Must follow prepare, which clears the flags. It sets mask $01 in byte 6 of EVENT_FLAGS.
        set_flag(m, GROUP_17_FLAG, true);
    });
    // Choosing, loading and drawing take a frame each, so an overlay chosen by mistake would be
    // visible by the third frame.
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(frame(pair).difference, "");
        // X and Y also keep their old values: the row's cell is not copied when the row is passed
        // over.
        EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 6), (Bytes{0, 0, 0x50, 0, 0x60, 0}));
        EXPECT_TRUE(drawn(pair.translated).empty());
    }
}

TEST(OverlayFrame, AnEmptyListChoosesNothing) {
    GuestMachinePair pair;
    // Map 1 of group $17 has the empty list at 01:7703, so this covers the end mark in the same
    // group as the map that has a row.
    pair.both([](GuestMachine& m) { prepare(m, 0x17, 1, 0, 0, {0x0050, 0x0060}, {0x0050, 0x0060}); });
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 6), (Bytes{0, 0, 0x50, 0, 0x60, 0}));
    EXPECT_TRUE(drawn(pair.translated).empty());
    EXPECT_EQ(slot_tiles(pair.translated), Bytes(64, 0));
}

// Every map's list but that of group $17, map 2 is empty: with every flag
// clear nothing is chosen.
TEST(OverlayFrame, OtherMapsChooseNothing) {
    std::vector<std::pair<uint8_t, uint8_t>> maps = {{0x17, 0}, {0x17, 1}};
    // Map 0 stands for each of the $36 groups. A fresh pair for each map keeps one result from
    // reaching the next.
    for (uint8_t group = 0; group < 0x36; ++group) maps.push_back({group, 0});
    for (const auto& [group, number] : maps) {
        if (group == 0x17 && number == 2) continue;
        SCOPED_TRACE("group " + std::to_string(group) + " map " + std::to_string(number));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) { prepare(m, group, number, 0, 0, {0x0050, 0x0060}, {0x0050, 0x0060}, 0x00); });
        ASSERT_EQ(frame(pair).difference, "");
        EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 2), (Bytes{0, 0}));
    }
}

// X move 3, Y move -2: X grows in three frames, then Y shrinks in two; the
// figure is drawn at its new place in each of them.
TEST(OverlayFrame, OneAxisMovesAPixelAFrame) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        // Overlay 9 counts as loaded already, so the first frame both moves and draws. X starts at
        // $00FF so that its first step carries into the high byte.
        prepare(m, 0x01, 0, 9, 9, {0x00FF, 0x0100}, {0x00FF, 0x0100});
        // $FFFE is -2. Both moves are pending at once, which shows that Y waits until X has
        // reached 0.
        write16(m, MOVE_X, 0x0003), write16(m, MOVE_Y, 0xFFFE);
    });
    struct Step {
        uint16_t x, y, move_x, move_y;
    };
    // Each row is the state after one frame. Y going from $0100 to $00FF covers the borrow from
    // the high byte, and the sixth row shows the figure at rest once both moves are 0.
    const Step steps[] = {{0x0100, 0x0100, 2, 0xFFFE}, {0x0101, 0x0100, 1, 0xFFFE}, {0x0102, 0x0100, 0, 0xFFFE},
                          {0x0102, 0x00FF, 0, 0xFFFF}, {0x0102, 0x00FE, 0, 0},       {0x0102, 0x00FE, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE("to " + std::to_string(s.x) + ", " + std::to_string(s.y));
        ASSERT_EQ(frame(pair).difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(read16(m, OVERLAY_X), s.x);
        EXPECT_EQ(read16(m, OVERLAY_Y), s.y);
        EXPECT_EQ(read16(m, MOVE_X), s.move_x);
        EXPECT_EQ(read16(m, MOVE_Y), s.move_y);
        // The origin stays fixed, so the figure moves on screen by its distance from the start:
        // after frame 1, X is $50 + $0100 - $FF = $51.
        EXPECT_EQ(drawn(m), figure_at(uint8_t(0x50 + s.x - 0xFF), uint8_t(0x50 + s.y - 0x100)));
    }
}

// A move is under way while either byte of its word is nonzero: whole pages
// ($0200, $0100) move too.
TEST(OverlayFrame, MovesOfWholePages) {
    struct Row {
        uint16_t move_x, move_y, x, y, move_x_after, move_y_after;
    };
    // the sign is bit 15 alone
    const Row rows[] = {{0x0200, 0x0000, 0x0100, 0x0100, 0x01FF, 0x0000},
                        {0x0000, 0x0100, 0x00FF, 0x0101, 0x0000, 0x00FF},
                        {0x4000, 0x0000, 0x0100, 0x0100, 0x3FFF, 0x0000},
                        {0x8000, 0x0000, 0x00FE, 0x0100, 0x8001, 0x0000}};
    for (const Row& row : rows) {
        SCOPED_TRACE("moves " + std::to_string(row.move_x) + ", " + std::to_string(row.move_y));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare(m, 0x01, 0, 9, 9, {0x00FF, 0x0100}, {0x00FF, 0x0100});
            write16(m, MOVE_X, row.move_x), write16(m, MOVE_Y, row.move_y);
        });
        ASSERT_EQ(frame(pair).difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(read16(m, OVERLAY_X), row.x);
        EXPECT_EQ(read16(m, OVERLAY_Y), row.y);
        EXPECT_EQ(read16(m, MOVE_X), row.move_x_after);
        EXPECT_EQ(read16(m, MOVE_Y), row.move_y_after);
    }
}

// Each overlay loads its own tiles and palette record, into the last free
// palette too.
TEST(OverlayFrame, EveryOverlayLoadsItsTilesAndPalette) {
    for (uint8_t overlay = 1; overlay <= 26; ++overlay) {
        SCOPED_TRACE("overlay " + std::to_string(overlay));
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) {
            prepare(m, 0x01, 0, overlay, 0, {0x0100, 0x0200}, {0x0100, 0x0200});
            // Palette 7 is the last of the eight, so its 8 bytes end exactly at the end of
            // OBJ_PALETTES.
            m.write8(OBJ_PALETTE_SLOT, 7);
        });
        ASSERT_EQ(frame(pair).difference, "");
        GuestMachine& m = pair.translated;
        EXPECT_EQ(slot_tiles(m), overlay_tiles(overlay));
        // The other seven palettes are expected to keep the fill, so a copy to the wrong place
        // fails here too. The new one goes to byte 8 * 7 = 56.
        Bytes palettes(64, 0xFF);
        const Bytes palette = overlay_palette(overlay);
        std::copy(palette.begin(), palette.end(), palettes.begin() + 56);
        EXPECT_EQ(m.read(OBJ_PALETTES, 64), palettes);
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    }
}

TEST(OverlayFrame, MonochromeLoadsTilesOnly) {
    GuestOptions options;
    // prepare takes the colour flag from the model, so this one option also clears CGB_FLAG.
    options.model = GB_MODEL_DMG;
    GuestMachinePair pair(options);
    pair.both([](GuestMachine& m) { prepare(m, 0x01, 0, 12, 0, {0x0100, 0x0200}, {0x0100, 0x0200}); });
    ASSERT_EQ(frame(pair).difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(OVERLAY_LOADED), 12);
    EXPECT_EQ(slot_tiles(m), overlay_tiles(12));
    EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0xFF));
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
    ASSERT_EQ(frame(pair).difference, "");
    // The figure is drawn with the same attribute as on colour hardware, palette slot included,
    // although no palette was loaded.
    EXPECT_EQ(drawn(pair.translated), figure_at(0x50, 0x50));
}

// All eight palettes taken: the tiles load, no palette is copied (the cells
// behind obj_palettes stay as they are).
TEST(OverlayFrame, NoPaletteCopiedWhenNoneIsFree) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare(m, 0x01, 0, 26, 0, {0x0100, 0x0200}, {0x0100, 0x0200});
        // 8 is one past the last palette. A copy made without a range check would begin at
        // OBJ_PALETTES + 64.
        m.write8(OBJ_PALETTE_SLOT, 8);
    });
    ASSERT_EQ(frame(pair).difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(OVERLAY_LOADED), 26);
    EXPECT_EQ(slot_tiles(m), overlay_tiles(26));
    // $46 bytes are the 64 of the palettes and the six cells behind them, where a ninth palette
    // would begin.
    EXPECT_EQ(m.read(OBJ_PALETTES, 0x46), Bytes(0x46, 0xFF)) << "obj_palettes and the cells from palette_scene on";
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
}

TEST(OverlayFrame, RemovedOverlayIsForgottenOnly) {
    GuestMachinePair pair;
    // Group 1 map 0 has an empty list, so no new overlay takes the place of the removed one. The
    // loaded byte is cleared, but tiles and palettes are left as they were.
    pair.both([](GuestMachine& m) { prepare(m, 0x01, 0, 0, 7, {0x0100, 0x0200}, {0x0100, 0x0200}); });
    ASSERT_EQ(frame(pair).difference, "");
    EXPECT_EQ(pair.translated.read(MAP_OVERLAY, 2), (Bytes{0, 0}));
    EXPECT_EQ(slot_tiles(pair.translated), Bytes(64, 0));
    EXPECT_EQ(pair.translated.read8(OBJ_PALETTES_DIRTY), 0xFF);
}

}  // namespace
