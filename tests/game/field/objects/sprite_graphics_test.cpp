// The field's sprite graphics on both paths: the tables of bank $02 in the
// built image (tile blocks by type and variant, palette codes, palettes by
// id), the one-block loader (02:4179), the walking party's loader with its
// tile slots and colour palettes (02:4001, 02:4051, 02:410D), the extra
// object's presence test (02:46BE) and the party's tile reload (02:46CD).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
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

// The tables of bank $02 adjoin: $49 words from $41A7 end at $4239, 235 entries of 3 bytes end at
// $44FA, and $17 palette entries of 3 bytes end at $453F.
constexpr uint16_t GRAPHICS_TABLE = 0x41A7, BLOCK_ENTRIES = 0x4239, PALETTE_TABLE = 0x44FA;
// Again $49 words, from $453F to $45D1, and then the code bytes that they point to.
constexpr uint16_t CODE_TABLE = 0x453F, CODES = 0x45D1, CODES_END = 0x46BE;
// The one-block loader takes the type from DRAW_SET and the first tile from DRAW_TILE_BASE; the
// variant comes in register C.
constexpr uint16_t DRAW_SET = 0xFFBF, DRAW_TILE_BASE = 0xFFC1, OBJ_PALETTES_DIRTY = 0xC804;
constexpr int TYPES = 0x49;

// A banked address. The tables store the address word first and the bank last, the reverse of the
// member order here, so the readers below swap them. The comparison lets whole entries go into
// EXPECT_EQ.
struct Far {
    uint8_t bank;
    uint16_t address;
    bool operator==(const Far&) const = default;
};

// Two steps: the type's word gives the start of its entries, and the variant picks one of 3 bytes.
// Type 0, variant 2 is at $4239 + 6 = $423F, with the address in $423F-$4240 and the bank in
// $4241. Neither index is checked, so a variant past a type's last reads the next type's entry.
Far block_entry(int type, int variant) {
    const uint16_t entry = uint16_t(rom_word(2, uint16_t(GRAPHICS_TABLE + 2 * type)) + 3 * variant);
    return {rom_byte(2, uint16_t(entry + 2)), rom_word(2, entry)};
}

// The bank stays the same for the whole range, so a block has to end within its bank.
Bytes rom_bytes(uint8_t bank, uint16_t address, size_t count) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) out.push_back(rom_byte(bank, uint16_t(address + i)));
    return out;
}

// The tiles of the block of (type, variant), without the length word.
Bytes block(int type, int variant) {
    // A block starts with its length in bytes as a word, and the tiles follow two bytes on. The
    // usual length $80 is eight tiles of 16 bytes.
    const Far at = block_entry(type, variant);
    return rom_bytes(at.bank, uint16_t(at.address + 2), rom_word(at.bank, at.address));
}

// The low five bits of a code are the palette id and the top three the number of palettes: $40 is
// two palettes of id 0, $2C one of id $0C, $55 two of id $15.
uint8_t code(int type, int variant) { return rom_byte(2, uint16_t(rom_word(2, uint16_t(CODE_TABLE + 2 * type)) + variant)); }

Far palette_entry(int id) {
    return {rom_byte(2, uint16_t(PALETTE_TABLE + 3 * id + 2)), rom_word(2, uint16_t(PALETTE_TABLE + 3 * id))};
}

// A palette is four colours of two bytes. Where a code asks for several, they lie one after
// another from the id's address.
Bytes palettes(int id, int count) {
    const Far at = palette_entry(id);
    return rom_bytes(at.bank, at.address, size_t(8 * count));
}

// Reads the machine's tile memory array directly, from $8000 on. There is no range check, so
// address and count must stay inside the array.
Bytes vram(GuestMachine& m, uint16_t address, size_t count) {
    const auto* at = m.ctx().vram + (address - 0x8000);
    return Bytes(at, at + count);
}

GuestOptions model(uint32_t kind) {
    GuestOptions o;
    o.model = kind;
    return o;
}

const char* model_name(uint32_t kind) { return kind == GB_MODEL_CGB ? "colour" : "monochrome"; }

// ---- The tables --------------------------------------------------------

TEST(SpriteTables, TypesOfTheSameTilesShareTheirEntries) {
    // These types share one list of entries and so the same tiles, but they keep their own palette
    // codes: ids 9, 5, $0B and 6, one palette each.
    for (int type : {0x41, 0x47, 0x48}) EXPECT_EQ(rom_word(2, uint16_t(GRAPHICS_TABLE + 2 * type)), 0x42ED) << type;
    EXPECT_EQ(rom_word(2, uint16_t(GRAPHICS_TABLE + 2 * 0x0F)), 0x42ED);
    EXPECT_EQ(rom_word(2, GRAPHICS_TABLE), BLOCK_ENTRIES) << "type 0's entries first";
    const int codes[] = {code(0x0F, 1), code(0x41, 1), code(0x47, 1), code(0x48, 1)};
    EXPECT_EQ(std::vector<int>(std::begin(codes), std::end(codes)), (std::vector<int>{0x29, 0x25, 0x2B, 0x26}));
}

TEST(SpriteTables, TheGivenBlocksSitWhereTheyAreNamed) {
    // Neighbouring blocks are $82 bytes apart, the length word and $80 bytes of tiles. Variants 2
    // and 5 name the same block.
    const Far two_d[] = {{0x19, 0x4493}, {0x19, 0x4619}, {0x19, 0x4515}, {0x19, 0x4597}, {0x19, 0x4411}, {0x19, 0x4515}};
    for (int v = 0; v < 6; ++v) EXPECT_EQ(block_entry(0x2D, v), two_d[v]) << "type $2D variant " << v;
    for (int v = 0; v < 4; ++v) EXPECT_EQ(block_entry(0x31, v), (Far{0x18, 0x5861})) << "type $31 variant " << v;
    struct Long {
        int type;
        Far at;
        uint16_t length;
    };
    // The lengths leave out the length word, so each block's end can be checked against the next
    // address: $5041 + 2 + $400 = $5443, where type $36 begins.
    const Long longs[] = {{0x35, {0x1A, 0x5041}, 0x400}, {0x36, {0x1A, 0x5443}, 0x100}, {0x3D, {0x1A, 0x6275}, 0x200},
                          {0x3E, {0x1A, 0x6477}, 0x200}, {0x3F, {0x1A, 0x6679}, 0x200}, {0x40, {0x1A, 0x687B}, 0x200},
                          {0x42, {0x1A, 0x6A7D}, 0x060}, {0x43, {0x1A, 0x6ADF}, 0x080}, {0x44, {0x1A, 0x6B61}, 0x220},
                          {0x45, {0x1A, 0x6D83}, 0x280}, {0x46, {0x1A, 0x7005}, 0x5A0}};
    for (const Long& l : longs) {
        SCOPED_TRACE("type " + std::to_string(l.type));
        EXPECT_EQ(block_entry(l.type, 0), l.at);
        EXPECT_EQ(rom_word(l.at.bank, l.at.address), l.length);
    }
    // The name-entry figures are variant 0 of types 3-6.
    const Far standing[] = {{0x18, 0x4619}, {0x18, 0x4821}, {0x18, 0x4A29}, {0x18, 0x4C31}};
    for (int t = 3; t <= 6; ++t) EXPECT_EQ(block_entry(t, 0), standing[t - 3]) << "type " << t;
}

// Every entry names a block of eight tiles in its type's bank but for the
// ten long blocks; the entries fill 02:4239-44F9, one after the other.
TEST(SpriteTables, EveryEntryNamesABlockOfItsStatedLength) {
    // How many variants each type has, which the tables do not state. With the three sharing types
    // left out this makes one type of 6, seven of 2, eleven of 1 and 51 of 4: 6 + 14 + 11 + 204 =
    // 235 entries.
    auto entries_of = [](int type) {
        if (type == 0x2D) return 6;
        if (type == 0x2C || (type >= 0x2E && type <= 0x34 && type != 0x31)) return 2;
        if (type == 0x35 || type == 0x36 || (type >= 0x3D && type <= 0x40) || (type >= 0x42 && type <= 0x46)) return 1;
        return 4;
    };
    int eight_tiles = 0, total = 0;
    // The address where the next type's entries must start. It moves on by 3 bytes an entry, so a
    // gap, an overlap or a wrong count shows at the following type.
    uint16_t next = BLOCK_ENTRIES;
    for (int type = 0; type < TYPES; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        // These three point back at type $0F's entries and add none of their own, so they would
        // break the running address.
        if (type == 0x41 || type == 0x47 || type == 0x48) continue;
        EXPECT_EQ(rom_word(2, uint16_t(GRAPHICS_TABLE + 2 * type)), next);
        next = uint16_t(next + 3 * entries_of(type));
        for (int v = 0; v < entries_of(type); ++v) {
            const Far at = block_entry(type, v);
            // Bank $18 holds types $00-$0E and $31, bank $19 holds $0F-$24 and the rest of
            // $2C-$34, and bank $1A holds $25-$2B and everything from $35 on.
            const uint8_t bank = type <= 0x0E || type == 0x31 ? 0x18 : type <= 0x24 || type == 0x2D || (type >= 0x2C && type <= 0x34) ? 0x19 : 0x1A;
            EXPECT_EQ(at.bank, bank) << "variant " << v;
            // The comparison adds 1 for a block of exactly $80 bytes. Type $43 has a single entry
            // but is counted here too; the ten that are not counted run from $60 bytes (type $42)
            // to $5A0 (type $46).
            eight_tiles += rom_word(at.bank, at.address) == 0x80;
            ++total;
        }
    }
    EXPECT_EQ(next, PALETTE_TABLE);
    EXPECT_EQ(total, 235);
    EXPECT_EQ(eight_tiles, 225);
}

TEST(SpriteTables, PalettesById) {
    // The distance to the next address shows how many palettes an id has room for: $4001 to $4019
    // is three of 8 bytes, $4029 to $4039 two, which the code $43 (two of id 3) takes up.
    const uint16_t at[] = {0x4001, 0x4019, 0x4021, 0x4029, 0x4039, 0x4041, 0x4049, 0x4051, 0x4059, 0x4061, 0x4069, 0x4071,
                           0x4079, 0x4081, 0x4089, 0x4091, 0x4099, 0x40A1, 0x40A9, 0x40B1, 0x40B9, 0x40C1, 0x40D1};
    for (int id = 0; id <= 0x16; ++id) EXPECT_EQ(palette_entry(id), (Far{0x1B, at[id]})) << "id " << id;
    // Type $48 borrows from two types, its tiles from $0F and its palette codes from $0A.
    EXPECT_EQ(rom_word(2, CODE_TABLE + 2 * 0x48), uint16_t(rom_word(2, CODE_TABLE + 2 * 0x0A))) << "type $48: type $0A's codes";
    EXPECT_EQ(rom_word(2, CODE_TABLE), CODES) << "the codes begin behind their words";
    EXPECT_LT(rom_word(2, CODE_TABLE + 2 * 0x46), CODES_END);
}

// The length of a row sets how many variants are read. Types $35 and $36 are read at two variants,
// although their block lists have one entry each.
TEST(SpriteTables, TellingPaletteCodes) {
    struct Row {
        int type;
        Bytes codes;
    };
    const Row rows[] = {{0x00, {0x40, 0x40, 0x40, 0x40}}, {0x03, {0x40, 0x40, 0x40, 0x40}}, {0x0B, {0x40, 0x40, 0x40, 0x40}},
                        {0x04, {0x20, 0x20, 0x20, 0x20}}, {0x05, {0x21, 0x21, 0x21, 0x21}}, {0x06, {0x22, 0x22, 0x22, 0x22}},
                        {0x0D, {0x25, 0x25, 0x25, 0x25}}, {0x10, {0x25, 0x25, 0x25, 0x25}}, {0x29, {0x2C, 0x2C, 0x2C, 0x2C}},
                        {0x2A, {0x2D, 0x2D, 0x2D, 0x2D}}, {0x2B, {0x2E, 0x2E, 0x2E, 0x2E}}, {0x2C, {0x43, 0x43}},
                        {0x2D, {0x29, 0x29, 0x25, 0x29, 0x29, 0x29}}, {0x35, {0x21, 0x21}}, {0x36, {0x2F, 0x2F}},
                        {0x3D, {0x31}}, {0x3E, {0x32}}, {0x3F, {0x33}}, {0x40, {0x34}}, {0x42, {0x26}}, {0x43, {0x26}},
                        {0x44, {0x26}}, {0x45, {0x55}}, {0x46, {0x36}}};
    for (const Row& r : rows) {
        Bytes got;
        for (size_t v = 0; v < r.codes.size(); ++v) got.push_back(code(r.type, int(v)));
        EXPECT_EQ(got, r.codes) << "type " << r.type;
    }
}

// The walking types show two different steps in each of four different
// facings, and no two of them look alike.
TEST(SpriteTables, WalkingTypesHaveTwoStepsPerFacing) {
    // Shared by all the types, so a block also fails when it equals one of another type: insert()
    // reports false for a block that is already in the set.
    std::set<Bytes> seen;
    for (int type : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x0B, 0x0C, 0x0D, 0x29}) {
        for (int facing = 0; facing < 4; ++facing) {
            SCOPED_TRACE("type " + std::to_string(type) + " facing " + std::to_string(facing));
            const Bytes b = block(type, facing);
            // The size has to hold before the block is split at byte 64, or the iterators below
            // would run past its end.
            ASSERT_EQ(b.size(), 0x80u);
            EXPECT_NE(Bytes(b.begin(), b.begin() + 64), Bytes(b.begin() + 64, b.end())) << "the two steps";
            EXPECT_TRUE(seen.insert(b).second) << "a block like another";
        }
    }
}

// The tile slots a map takes: the walking party at its largest (three
// members, a guest and the extra object), the map's sprite objects of its
// largest set (each the slots its block covers), the map's effect figure
// (which runs on into the slots after its own) and the overlay, within the
// 32 slots of $8000-$8FFF. The loaders do not check them.
TEST(SpriteTables, EveryMapsFiguresFitTheTileSlots) {
    size_t effect_slots = 0;
    for (const char* figure : {"field/rising_figure.2bpp", "field/flame_figure.2bpp"}) {
        const size_t tiles = built_content(figure).size() / 16;
        // Tiles are rounded up to slots of eight, so a figure of 20 tiles would take 3. The larger
        // figure counts, as if each map used it.
        effect_slots = std::max(effect_slots, (tiles + 7) / 8);
    }
    sm83maps::ObjectSets sets;
    std::string error;
    ASSERT_TRUE(sm83maps::parse_object_sets(map_source_text("../../field/objects/object_sets.txt"), &sets, &error))
        << error;
    size_t object_slots = 0;
    for (const auto& [map, entry] : sets.maps) {
        for (const auto& set : entry.sets) {
            size_t slots = 0;
            for (const sm83maps::ObjectRow& r : set) {
                // Bit 7 is the disabled mark and bit 5 the background block. A row with bit 6 set
                // is still counted, because that bit can change while the map is loaded.
                if (r.kind & 0xA0) continue;  // disabled or a background block: no slot (zones change bit 6)
                // The bytes are rounded up to slots of $80, with the row's facing as the variant:
                // the $5A0 bytes of type $46 make 11.25 slots and count as 12.
                slots += (block(r.sprite, r.facing).size() + 0x7F) / 0x80;
            }
            // The sets of a map are alternatives, so the largest single set counts and not their
            // sum.
            object_slots = std::max(object_slots, slots);
        }
    }
    const size_t party_slots = 3 + 1 + 1, overlay_slots = 1;
    EXPECT_LE(party_slots + object_slots + effect_slots + overlay_slots, 32u);
}

// ---- The one-block loader ----------------------------------------------

struct LoadCase {
    const char* name;
    uint8_t type, variant, first_tile;
};

class BlockLoader : public testing::TestWithParam<LoadCase> {};

// Runs the loader on a cleared tile area, so that bytes outside the block show up. The ninety
// tiles of type $46 check that the length word is obeyed, not a fixed count of eight.
TEST_P(BlockLoader, CopiesTheBlockToItsFirstTile) {
    const LoadCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4179, [&](GuestMachine& m) {
        fill_ram(m);
        m.fill(0x8000, 0x1000, 0x00);
        m.write8(DRAW_SET, c.type), m.write8(DRAW_TILE_BASE, c.first_tile);
        // The variant is passed in register C, while the type and the first tile are passed in
        // memory.
        m.ctx().c = c.variant;
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const Bytes b = block(c.type, c.variant);
    // Tiles are 16 bytes, so first tile $18 is $8180, the start of slot 3.
    const uint16_t at = uint16_t(0x8000 + 16 * c.first_tile);
    EXPECT_EQ(vram(m, at, b.size()), b);
    EXPECT_EQ(vram(m, 0x8000, at - 0x8000), Bytes(at - 0x8000, 0)) << "nothing before";
    EXPECT_EQ(vram(m, uint16_t(at + b.size()), 16), Bytes(16, 0)) << "nothing after";
    // These bytes still hold the $FF of fill_ram(): the loader places a block and leaves the slot
    // counters to its callers.
    EXPECT_EQ(m.read(SPRITE_TILE_SLOT, 10), Bytes(10, 0xFF)) << "no counter or palette slot";
}

INSTANTIATE_TEST_SUITE_P(Rows, BlockLoader,
                         testing::Values(LoadCase{"Hero", 0x00, 0, 0x00}, LoadCase{"HeroLeftAtSlot3", 0x00, 3, 0x18},
                                         LoadCase{"Type0F", 0x0F, 2, 0x08}, LoadCase{"Type41", 0x41, 2, 0x08},
                                         LoadCase{"Type2DVariant5", 0x2D, 5, 0x20}, LoadCase{"Type31Variant3", 0x31, 3, 0x08},
                                         LoadCase{"Type46NinetyTiles", 0x46, 0, 0x10}, LoadCase{"Fallen", 0x29, 1, 0x10}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(BlockLoader, TypesOfTheSameTilesLoadTheSameTiles) {
    for (int type : {0x41, 0x47, 0x48}) EXPECT_EQ(block(type, 1), block(0x0F, 1)) << type;
    EXPECT_EQ(block(0x2D, 2), block(0x2D, 5));
    for (int v = 1; v < 4; ++v) EXPECT_EQ(block(0x31, v), block(0x31, 0));
}

// ---- The walking party's loader ------------------------------------------

struct Walker {
    uint8_t type, facing;
};

// One run of the party's loader: the settings that decide which records are loaded, the records
// themselves and the results. A case fills the members by position, so a new member in the middle
// would shift the values of the cases.
struct PartyCase {
    const char* name;
    // In game 1 `count` records are loaded, but walk mode 1 with a count of 1 loads two; mode 3
    // keeps to the count. In game 0 the cases add records through the guests instead.
    uint8_t game = 1, count = 1, walk_mode = 0;
    // In game 0 guest_a adds record 1 and guest_b record 2. The value must be 1: guest_a at 2 adds
    // nothing. guest_c adds the fourth record after the three members.
    uint8_t guest_a = 0, guest_b = 0, guest_c = 0;
    uint8_t extra_state = 0x80, group = 1;  // the extra object away from the map
    std::vector<Walker> records;             // $CAFB on, the fourth being extra_object
    // The index in this list is the slot. A record can appear twice: guest C and the extra object
    // both load record 3, which gives {0, 1, 2, 3, 3}.
    std::vector<int> loads;                  // the record loaded into each slot
    // The index of the record's first palette; records of the same id share it. The entry of a
    // record that is not loaded is not looked at.
    std::vector<uint8_t> palette;            // record +2 of each record after the load (colour)
    // The palette id held by each palette taken, repeated when a code asks for several. For types
    // $05, $29 and $29 (codes $21, $2C, $2C) this is {$01, $0C}, and the records get palettes 0, 1
    // and 1.
    Bytes slots;                             // map_sprite_slots taken (colour)
};

class PartyLoader : public testing::TestWithParam<PartyCase> {};

void prepare_party(GuestMachine& m, const PartyCase& c) {
    // The fill must come first. Bytes not written afterwards, such as +2 and +3 of the records,
    // keep $FF, and the test reads that as "not loaded".
    fill_ram(m);
    m.fill(0x8000, 0x1000, 0x00);
    // The flag follows the model that the machine runs as, so that one case serves the colour and
    // the monochrome run.
    m.write8(CGB_FLAG, m.ctx().config.model == GB_MODEL_CGB);
    m.write8(GAME_SELECT, c.game), m.write8(PARTY_COUNT, c.count), m.write8(PARTY_WALK_MODE, c.walk_mode);
    m.write8(GUEST_FOLLOWER_A, c.guest_a), m.write8(GUEST_FOLLOWER_B, c.guest_b), m.write8(GUEST_FOLLOWER_C, c.guest_c);
    m.write8(EXTRA_OBJECT_STATE, c.extra_state), m.write8(MAP_GROUP, c.group);
    for (size_t i = 0; i < c.records.size(); ++i) {
        m.write8(uint16_t(WALKER_SPRITES + 4 * i), c.records[i].type);
        m.write8(uint16_t(WALKER_SPRITES + 4 * i + 1), c.records[i].facing);
    }
    // The loader counts on from these values, so they start at 0 to put the first record into slot
    // 0 and palette 0.
    m.write8(SPRITE_TILE_SLOT, 0), m.write8(OBJ_PALETTE_SLOT, 0), m.fill(MAP_SPRITE_SLOTS, 8, 0);
}

TEST_P(PartyLoader, SlotsAndPalettesInLoadingOrder) {
    const PartyCase& c = GetParam();
    for (uint32_t kind : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(model_name(kind));
        const bool colour = kind == GB_MODEL_CGB;
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x4001, [&](GuestMachine& m) { prepare_party(m, c); }, model(kind));
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        // Each load takes one slot, also when it repeats a record.
        EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), c.loads.size());
        for (size_t slot = 0; slot < c.loads.size(); ++slot) {
            const Walker& w = c.records[size_t(c.loads[slot])];
            EXPECT_EQ(vram(m, uint16_t(0x8000 + 0x80 * slot), 0x80), block(w.type, w.facing)) << "slot " << slot;
        }
        EXPECT_EQ(vram(m, uint16_t(0x8000 + 0x80 * c.loads.size()), 16), Bytes(16, 0)) << "the next slot free";
        for (size_t i = 0; i < c.records.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            int last_slot = -1;
            // When a record is loaded twice its later slot wins: loads {0, 1, 2, 3, 3} leave
            // record 3 with slot 4, whose first tile is 32.
            for (size_t slot = 0; slot < c.loads.size(); ++slot) last_slot = c.loads[slot] == int(i) ? int(slot) : last_slot;
            const uint16_t rec = uint16_t(WALKER_SPRITES + 4 * i);
            EXPECT_EQ(m.read8(uint16_t(rec + 3)), last_slot < 0 ? 0xFF : 8 * last_slot) << "+3";
            // On the monochrome model the palette byte keeps its fill even for a record that was
            // loaded.
            EXPECT_EQ(m.read8(uint16_t(rec + 2)), colour && last_slot >= 0 ? c.palette[i] : 0xFF) << "+2";
        }
        if (colour) {
            Bytes slots = c.slots;
            // The entries behind the palettes taken stay at the 0 that prepare_party() wrote. That
            // 0 is also a valid id, so the palette count checked next is what tells the two apart.
            slots.resize(8, 0);
            EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), slots);
            EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), c.slots.size());
            // Of the $FF that fill_ram() left, the load clears bit 7 and keeps the rest.
            EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0x7F);
            // Each palette as its id's table entry gives it.
            for (size_t p = 0; p < c.slots.size();) {
                // A run of equal ids is one id's set of palettes, compared as a whole: {0, 0, 5}
                // is 16 bytes from id 0's address, then 8 from id 5's.
                const int id = c.slots[p];
                size_t count = 1;
                while (p + count < c.slots.size() && c.slots[p + count] == id) ++count;
                EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 8 * p), 8 * count), palettes(id, int(count))) << "palette " << p;
                p += count;
            }
            EXPECT_EQ(m.read(uint16_t(OBJ_PALETTES + 8 * c.slots.size()), 8), Bytes(8, 0xFF)) << "the next palette";
        } else {
            // The monochrome run loads the same tiles but leaves the palette slots, their count,
            // the dirty byte and the palettes as they were.
            EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), Bytes(8, 0));
            EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), 0);
            EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
            EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0xFF));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PartyLoader,
    testing::Values(
        PartyCase{"FirstGameHeroAlone", 0, 1, 0, 0, 0, 0, 0x80, 1, {{0x03, 2}}, {0}, {0}, {0, 0}},
        PartyCase{"WalkModeOneTwoRecords", 1, 1, 1, 0, 0, 0, 0x80, 1, {{0x04, 1}, {0x06, 3}}, {0, 1}, {0, 1}, {0x00, 0x02}},
        PartyCase{"WalkModeThreeAsMany", 1, 1, 3, 0, 0, 0, 0x80, 1, {{0x04, 1}, {0x06, 3}}, {0}, {0, 0xFF}, {0x00}},
        PartyCase{"FirstGameWithCompanion", 0, 1, 0, 1, 0, 0, 0x80, 1, {{0x0B, 0}, {0x0C, 2}}, {0, 1}, {0, 2}, {0, 0, 5}},
        PartyCase{"GuestATwoIsAbsent", 0, 1, 0, 2, 0, 0, 0x80, 1, {{0x0B, 0}, {0x0C, 2}}, {0}, {0, 0xFF}, {0, 0}},
        PartyCase{"FirstGameBothGuests", 0, 1, 0, 1, 1, 0, 0x80, 1, {{0x0B, 1}, {0x0C, 1}, {0x0D, 3}}, {0, 1, 2},
                  {0, 2, 2}, {0, 0, 5}},
        PartyCase{"ThreeMembers", 1, 3, 0, 0, 0, 0, 0x80, 1, {{0x04, 0}, {0x05, 1}, {0x06, 2}}, {0, 1, 2}, {0, 1, 2},
                  {0x00, 0x01, 0x02}},
        PartyCase{"FallenShareTheirPalette", 1, 3, 0, 0, 0, 0, 0x80, 1, {{0x05, 0}, {0x29, 1}, {0x29, 2}}, {0, 1, 2},
                  {0, 1, 1}, {0x01, 0x0C}},
        // Type $11's code $30: id $10, whose bit 4 is neither id 0 nor a count.
        PartyCase{"PaletteIdAboveFifteen", 1, 2, 0, 0, 0, 0, 0x80, 1, {{0x04, 0}, {0x11, 2}}, {0, 1}, {0, 1}, {0x00, 0x10}},
        // Id 0 after another: the search covers the taken palette only, not
        // the free entries behind it (0 too).
        PartyCase{"IdZeroAfterAnotherId", 1, 2, 0, 0, 0, 0, 0x80, 1, {{0x05, 0}, {0x04, 1}}, {0, 1}, {0, 1}, {0x01, 0x00}},
        PartyCase{"ThreeAndAGuestThenTheExtraObject", 1, 3, 0, 0, 0, 1, 0x00, 0, {{0x04, 0}, {0x05, 0}, {0x06, 0}, {0x0D, 3}},
                  {0, 1, 2, 3, 3}, {0, 1, 2, 3}, {0x00, 0x01, 0x02, 0x05}},
        PartyCase{"ExtraObjectOnTheWorldMap", 1, 1, 0, 0, 0, 0, 0x00, 0, {{0x04, 0}, {}, {}, {0x0D, 1}}, {0, 3}, {0, 0xFF, 0xFF, 1},
                  {0x00, 0x05}},
        PartyCase{"ExtraObjectAtHome", 1, 1, 0, 0, 0, 0, 0x80, 0x0D, {{0x04, 0}, {}, {}, {0x0D, 1}}, {0, 3}, {0, 0xFF, 0xFF, 1},
                  {0x00, 0x05}},
        PartyCase{"ExtraObjectHomeButOnTheWorldMap", 1, 1, 0, 0, 0, 0, 0x80, 0, {{0x04, 0}, {}, {}, {0x0D, 1}}, {0},
                  {0, 0xFF, 0xFF, 0xFF}, {0x00}},
        PartyCase{"ExtraObjectAwayButOnItsHomeGroup", 1, 1, 0, 0, 0, 0, 0x00, 0x0D, {{0x04, 0}, {}, {}, {0x0D, 1}}, {0},
                  {0, 0xFF, 0xFF, 0xFF}, {0x00}},
        PartyCase{"FirstGameLoadsTheExtraObjectToo", 0, 1, 0, 0, 0, 0, 0x00, 0, {{0x01, 3}, {}, {}, {0x0D, 2}}, {0, 3},
                  {0, 0xFF, 0xFF, 2}, {0x00, 0x00, 0x05}}),
    [](const testing::TestParamInfo<PartyCase>& info) { return std::string(info.param.name); });

// The records that the cases leave alone ({} above) stay $FF; their
// +0/+1 bytes are written as {0, 0} by prepare_party and never read.

struct PresenceCase {
    const char* name;
    uint8_t state, group;
    bool present;
};

class ExtraObjectPresence : public testing::TestWithParam<PresenceCase> {};

// The object is present with bit 7 of its state clear on group 0, or with bit 7 set on group $0D.
// The other bits do not count: $7F on group 0 is present like $00, and $FF on group $0D like $80.
TEST_P(ExtraObjectPresence, ByItsHomeBitAndTheMapGroup) {
    const PresenceCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x46BE, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(EXTRA_OBJECT_STATE, c.state), m.write8(MAP_GROUP, c.group);
    });
    ASSERT_EQ(r.difference, "");
    // The answer comes back in the zero flag, set for present.
    EXPECT_EQ(r.translated_call.regs.zf, c.present);
    EXPECT_EQ(r.translated.read8(EXTRA_OBJECT_STATE), c.state);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtraObjectPresence,
                         testing::Values(PresenceCase{"WorldMap", 0x00, 0x00, true},
                                         PresenceCase{"WorldMapOtherBits", 0x7F, 0x00, true},
                                         PresenceCase{"WorldMapButHome", 0x80, 0x00, false},
                                         PresenceCase{"Home", 0x80, 0x0D, true}, PresenceCase{"HomeOtherBits", 0xFF, 0x0D, true},
                                         PresenceCase{"HomeGroupButAway", 0x00, 0x0D, false},
                                         PresenceCase{"ElsewhereAway", 0x00, 0x01, false},
                                         PresenceCase{"ElsewhereHome", 0x80, 0x0C, false}),
                         [](const testing::TestParamInfo<PresenceCase>& info) { return std::string(info.param.name); });

// The party's reload: party_count records, each at its own first tile for
// the facing it records; guests, the extra object and counters untouched.
TEST(PartyTileReload, TheMembersBlocksAgain) {
    for (uint8_t count : {1, 2, 3}) {
        SCOPED_TRACE("party of " + std::to_string(count));
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x46CD, [&](GuestMachine& m) {
            fill_ram(m);
            m.fill(0x8000, 0x1000, 0x00);
            // Walk mode 1 and guest C would make the party's loader take more records. Here a
            // party of one must still reload a single block.
            m.write8(PARTY_COUNT, count), m.write8(PARTY_WALK_MODE, 1), m.write8(GUEST_FOLLOWER_C, 1);
            // Four bytes a record: type, facing, palette, first tile. The first tiles $18, $08 and
            // $28 are out of slot order, so a reload that counted slots instead of reading +3
            // would miss the addresses $8180, $8080 and $8280.
            const Bytes records = {0x04, 2, 0x11, 0x18, 0x05, 3, 0x22, 0x08, 0x29, 1, 0x33, 0x28, 0x0D, 0, 0x44, 0x20};
            m.write(WALKER_SPRITES, records);
            // State 0 on group 0 makes the extra object present, so its empty slot at $8200 shows
            // that the reload passes it over.
            m.write8(EXTRA_OBJECT_STATE, 0), m.write8(MAP_GROUP, 0);
        });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const Walker w[] = {{0x04, 2}, {0x05, 3}, {0x29, 1}};
        const uint16_t at[] = {0x8180, 0x8080, 0x8280};
        for (int i = 0; i < 3; ++i) {
            // Members beyond the count must leave their area cleared, though their records are
            // filled in.
            EXPECT_EQ(vram(m, at[i], 0x80), i < count ? block(w[i].type, w[i].facing) : Bytes(0x80, 0)) << "record " << i;
        }
        EXPECT_EQ(vram(m, 0x8200, 0x80), Bytes(0x80, 0)) << "the extra object's slot";
        EXPECT_EQ(m.read(SPRITE_TILE_SLOT, 10), Bytes(10, 0xFF));
        EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
    }
}

}  // namespace
