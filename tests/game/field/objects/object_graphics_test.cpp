// The objects' tile slots and palettes on both paths and both models: the
// full loads (02:4A44, and 02:47CA's sprite side) after a walking party of
// one slot and two palettes, one object in place (02:4A8E); VRAM tile data,
// obj_palettes, the counters and the records against a model that reads
// the image's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/test_map.h"
#include "object_tables.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// The setup leaves 0xFF here. A colour load clears bit 7, giving 0x7F, while an untouched 0xFF
// means that no palette upload was requested.
constexpr uint16_t OBJ_PALETTES_DIRTY = 0xC804;

struct Record {
    uint8_t kind, type, facing;
};

struct LoadCase {
    const char* name;
    // A set number of 0 or more replaces the written records with rows built from the test map, so
    // records is then left empty.
    int set;                     // a set of the test map built first, or -1 for `records`
    std::vector<Record> records;  // with the end mark behind unless `no_end_mark`
    bool no_end_mark = false;
    // The first free slot after the party. A slot is 8 tiles or 0x80 bytes, so 1 means that object
    // tiles begin at tile 8.
    uint8_t first_slot = 1;
};

Bytes list_of(const std::vector<Record>& records, bool end_mark) {
    Bytes list(OBJECT_LIST_BYTES, 0);
    for (size_t n = 0; n < records.size(); ++n) {
        uint8_t* rec = &list[n * RECORD_SIZE];
        rec[0] = records[n].kind, rec[1] = records[n].type, rec[6] = records[n].facing;
        // A value no load is expected to assign by chance to a skipped record; if it is gone
        // afterwards, that record was given tiles or palettes.
        rec[0x16] = 0xAA, rec[0x17] = 0xAA;  // kept by skipped records
    }
    if (end_mark) list[records.size() * RECORD_SIZE] = 0xFF;
    return list;
}

// Keeps the guest's result beside the model's, with the list as the model left it, so the records
// can be compared byte by byte.
struct Loaded {
    GuestCallOnBothPaths run;
    LoadModel want;
    Bytes list;
};

// Gives the guest and the model the same list and the same starting counters, then runs both. A
// starting value changed on one side must be changed on the other, or every case fails.
Loaded load(uint16_t routine, const LoadCase& c, uint32_t kind) {
    GuestOptions o;
    o.model = kind;
    Bytes list = c.set >= 0 ? build_model(object_rows(object_entry(TEST_MAP_GROUP, 0, image_with_test_map()), uint8_t(c.set),
                                                  image_with_test_map())).records
                            : list_of(c.records, !c.no_end_mark);
    LoadModel want;
    want.colour = kind == GB_MODEL_CGB;
    want.tile_slot = c.first_slot;
    // Matches the 2 written to the guest's palette counter below: palettes 0 and 1 belong to the
    // party.
    want.palette_slot = 2;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, routine, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, kind == GB_MODEL_CGB);
        m.write(OBJECT_LIST_START, list);
        m.write8(SPRITE_TILE_SLOT, c.first_slot);
        m.write8(OBJ_PALETTE_SLOT, 2);
        m.fill(MAP_SPRITE_SLOTS, 8, 0);
        // the screen far from every test row: no background block in view
        write16(m, SCROLL_X, 0x0F00), write16(m, SCROLL_Y, 0x0F00);
        // With the LCD off VRAM is open all the time, so these cases test what is loaded and not
        // when.
        m.write8(LCDC, 0x00);
    }, o);
    want.slots = {0, 0, 0, 0, 0, 0, 0, 0};
    // The model writes tile and palette numbers into its list, so it works on a copy of what the
    // guest was given.
    Bytes model_list = list;
    want.load_all(model_list);
    return {std::move(r), want, model_list};
}

void expect_loaded(Loaded& l, bool colour) {
    ASSERT_EQ(l.run.difference, "");
    ASSERT_TRUE(l.run.translated_call.returned);
    GuestMachine& m = l.run.translated;
    // Covers the whole 4 KB of object tiles, so tiles written to a wrong slot show up as well as
    // missing ones.
    const Bytes tiles(m.ctx().vram, m.ctx().vram + 0x1000);
    EXPECT_EQ(tiles, l.want.tiles) << "VRAM $8000-$8FFF";
    EXPECT_EQ(m.read(OBJECT_LIST_START, OBJECT_LIST_BYTES), l.list) << "+$16, +$17 and nothing else";
    EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), l.want.tile_slot);
    // Tiles and their counter advance on both models, but palettes are handled only in colour. On
    // monochrome the palette counter must still be 2 and the slot table still zero.
    if (colour) {
        EXPECT_EQ(m.read(OBJ_PALETTES, 64), l.want.palettes);
        EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), l.want.palette_slot);
        EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), Bytes(l.want.slots.begin(), l.want.slots.end()));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
    } else {
        EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0xFF));
        EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), 2);
        EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), Bytes(8, 0));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
    }
    EXPECT_EQ(m.read(0xC7F8, 6), Bytes(6, 0xFF)) << "nothing past obj_palettes (cgb_flag at $C7FE)";
    EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 0xFF);
}

std::vector<Record> thirty_two() {
    std::vector<Record> r;
    // Type and facing both follow n modulo 4, so only four different pairs occur and the tiles
    // repeat every four records.
    for (int n = 0; n < 32; ++n) r.push_back({0, uint8_t(0x0B + n % 4), uint8_t(n % 4)});
    return r;
}

// The order matters: the test of telling results picks entries 3, 4 and 5 by index, so new cases
// belong at the end. The 32-record case starts at slot 0 because 32 slots of 0x80 bytes exactly
// fill the 0x1000 bytes compared; from slot 1 the last object would end beyond them. Any of kind
// bits 5, 6 and 7 keeps a record from taking a slot, while bit 4 does not.
const LoadCase kLoadCases[] = {
    {"EmptyList", -1, {}},
    {"SkippedRecordsTakeNoSlot", -1, {{0, 0x0C, 0}, {0x80, 0x0D, 0}, {0x40, 0x0D, 1}, {0x20, 0x85, 0}, {0xC0, 0x0B, 0},
                                      {0x61, 0x0B, 0}, {1, 0x0D, 3}}},
    {"ThirtyTwoWithoutEndMarkStopAfterTheLast", -1, thirty_two(), true, 0},
    {"TwoOfOneTypeShareAPaletteNotASlot", 6, {}},
    {"VariantPastTheTypesEntries", -1, {{0, 0x2C, 2}, {0, 0x0C, 0}}},
    {"LongBlockAdvancesOneSlot", 7, {}},
    {"EveryKind", 5, {}},
    {"BackgroundKindsAfterSprites", 3, {}},
    {"ThirtyTwoRowsSet", 1, {}},
    {"Bit4TakesASlot", -1, {{0x11, 0x0C, 0}, {0x1A, 0x0D, 1}}},
};

struct LoadParam {
    LoadCase c;
    uint32_t model;
    uint16_t routine;
};

class ObjectGraphicsLoad : public testing::TestWithParam<LoadParam> {};

TEST_P(ObjectGraphicsLoad, SlotsAndPalettesInListOrder) {
    const LoadParam& p = GetParam();
    Loaded l = load(p.routine, p.c, p.model);
    expect_loaded(l, p.model == GB_MODEL_CGB);
}

// Multiplies 10 cases by 2 models and 2 routines into 40 tests. Both routines must leave the same
// tiles, palettes and records, because the scroll chosen in load keeps the map load from drawing
// blocks.
std::vector<LoadParam> load_params() {
    std::vector<LoadParam> out;
    for (const LoadCase& c : kLoadCases) {
        for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
            for (uint16_t routine : {uint16_t(0x4A44), uint16_t(0x47CA)}) out.push_back({c, model, routine});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ObjectGraphicsLoad, testing::ValuesIn(load_params()),
                         [](const testing::TestParamInfo<LoadParam>& info) {
                             return std::string(info.param.c.name) +
                                    (info.param.model == GB_MODEL_CGB ? "_Colour" : "_Monochrome") +
                                    (info.param.routine == 0x4A44 ? "_Reload" : "_MapLoad");
                         });

// The telling facts, stated without the model.
TEST(ObjectGraphicsLoad, TellingResults) {
    {
        SCOPED_TRACE("variant 2 of type $2C is type $2D's first entry");
        Loaded l = load(0x4A44, kLoadCases[4], GB_MODEL_CGB);
        // The list's first object goes to slot 1, which is bytes 0x80 to 0xFF of VRAM.
        const Bytes slot1(l.run.translated.ctx().vram + 0x80, l.run.translated.ctx().vram + 0x100);
        EXPECT_EQ(slot1, sprite_block(0x2D, 0));
    }
    {
        SCOPED_TRACE("two of type $0C facing right share a palette");
        Loaded l = load(0x4A44, kLoadCases[3], GB_MODEL_CGB);
        GuestMachine& m = l.run.translated;
        // Records 0 and 2 are the two alike. Equal palette numbers but first tiles 8 and 24, slots
        // 1 and 3, show that tiles are loaded again for each object while palettes are reused.
        EXPECT_EQ(m.read8(OBJECT_LIST_START + 0x17), m.read8(OBJECT_LIST_START + 2 * RECORD_SIZE + 0x17));
        EXPECT_EQ(m.read8(OBJECT_LIST_START + 0x16), 8);
        EXPECT_EQ(m.read8(OBJECT_LIST_START + 2 * RECORD_SIZE + 0x16), 24);
    }
    {
        SCOPED_TRACE("type $46's 90 tiles, then the next object over their tail");
        Loaded l = load(0x4A44, kLoadCases[5], GB_MODEL_CGB);
        GuestMachine& m = l.run.translated;
        // Two objects move the counter from 1 to 3, even though 90 tiles would fill more than
        // eleven slots.
        EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), 3);
        const Bytes slot2(m.ctx().vram + 0x100, m.ctx().vram + 0x180);
        EXPECT_EQ(slot2, sprite_block(0x0D, 0));
        // The long block runs from 0x80 to 0x620 and the next object overwrites 0x100 to 0x17F.
        // What remains from 0x180 on is therefore the block from its offset 0x100.
        const Bytes after(m.ctx().vram + 0x180, m.ctx().vram + 0x80 + 90 * 16);
        const Bytes long_block = sprite_block(0x46, 0);
        EXPECT_EQ(after, Bytes(long_block.begin() + 0x100, long_block.end())) << "the rest of the long block";
    }
}

// ---- One object in place -------------------------------------------------

struct InPlaceCase {
    const char* name;
    // first_tile is a tile number, not a slot: 0x28 is the start of slot 5. palette is the index
    // of the first of the eight object palettes to fill.
    uint8_t type, variant, first_tile, palette;
    uint32_t model;
};

class ObjectInPlace : public testing::TestWithParam<InPlaceCase> {};

// Reloading one object must reuse the tile and palette numbers already in its record, so the
// shared counters have to stay as they were.
TEST_P(ObjectInPlace, ReloadsItsSlotAndPalettes) {
    const InPlaceCase& c = GetParam();
    constexpr uint16_t RECORD = 0xD200;  // any block of the record's bytes will do
    GuestOptions o;
    o.model = c.model;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4A8E, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(CGB_FLAG, c.model == GB_MODEL_CGB);
        m.write8(RECORD + 1, c.type), m.write8(RECORD + 6, c.variant);
        m.write8(RECORD + 0x16, c.first_tile), m.write8(RECORD + 0x17, c.palette);
        // This routine takes the address of the record from $FFCD.
        write16(m, 0xFFCD, RECORD);
        m.write8(LCDC, 0x00);
    }, o);
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Bytes block = sprite_block(c.type, c.variant);
    const uint8_t* at = m.ctx().vram + 16 * c.first_tile;
    EXPECT_EQ(Bytes(at, at + block.size()), block);
    // One tile beyond the block is checked; it must still be zero, so a copy that runs too long is
    // noticed.
    EXPECT_EQ(Bytes(at + block.size(), at + block.size() + 16), Bytes(16, 0)) << "nothing after the block";
    Bytes palettes(64, 0xFF);
    if (c.model == GB_MODEL_CGB) {
        const uint8_t code = palette_code(c.type, c.variant);
        // The code's low five bits and top three bits are passed separately: a code of 0x23 would
        // give 3 and 1.
        const Bytes p = id_palettes(code & 0x1F, code >> 5);
        // A palette is 8 bytes, so index 3 starts at byte 24. A code with two palettes needs an
        // index of 6 at most, or the copy would run past the 64 bytes.
        std::copy(p.begin(), p.end(), palettes.begin() + 8 * c.palette);
    }
    EXPECT_EQ(m.read(OBJ_PALETTES, 64), palettes);
    EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF) << "no upload asked";
    EXPECT_EQ(m.read(SPRITE_TILE_SLOT, 10), Bytes(10, 0xFF)) << "no counter or palette slot";
    EXPECT_EQ(m.read8(RECORD + 0x17), c.palette);
}

// The monochrome row repeats the first case's values, so the pair differs only in the model: the
// tiles must be the same and the palettes untouched.
const InPlaceCase kInPlaceCases[] = {
    {"WalkerTurnedColour", 0x0C, 3, 0x28, 3, GB_MODEL_CGB},
    {"TwoPaletteCodeColour", 0x00, 1, 0x08, 5, GB_MODEL_CGB},
    {"VariantColours", 0x2D, 2, 0x30, 0, GB_MODEL_CGB},
    {"LastVariantOfItsCodes", 0x18, 3, 0x10, 2, GB_MODEL_CGB},
    {"SecondOfTwoCodes", 0x30, 1, 0x18, 6, GB_MODEL_CGB},
    {"LastTypeWithAnotherTypesCodes", 0x48, 3, 0x20, 7, GB_MODEL_CGB},
    {"WalkerTurnedMonochrome", 0x0C, 3, 0x28, 3, GB_MODEL_DMG},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObjectInPlace, testing::ValuesIn(kInPlaceCases),
                         [](const testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
