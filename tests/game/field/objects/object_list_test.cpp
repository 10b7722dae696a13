// The object list's build (02:46E8) and the OBJ palette allocator of the
// objects (02:412E) on both paths, with work RAM prefilled with $FF: the
// sets of the test map (group 2, map 0) chosen by its progress byte, the
// world maps by game, and the allocator's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/test_map.h"
#include "object_tables.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Map 0 of this group is the test map that use_test_map puts in place; its eight sets are the ones
// the first eight rows of kBuildCases choose.
constexpr uint8_t TEST_GROUP = TEST_MAP_GROUP;

// One row of the table: game, group and number go to GAME_SELECT, MAP_GROUP and MAP_NUMBER, and
// set goes to the progress byte of that map.
struct BuildCase {
    const char* name;
    uint8_t game, group, number, set;
};

// The call, then every byte of work RAM below the stack as the build
// leaves it, the rest still $FF but for the cells the case set.
void expect_built(const BuildCase& c, GuestCallOnBothPaths& r) {
    // In group 0 the game picks the entry and the map number plays no part: group 0, number 5,
    // game 0 still looks up entry 0. The number is written to RAM all the same, so a build that
    // used it would miss the model.
    const uint16_t entry = object_entry(c.group, c.group == 0 ? c.game : c.number, image_with_test_map());
    // The cells the case fills with its own values. The last one is the progress byte's address,
    // which is the first word of the map's entry.
    const uint16_t inputs[] = {GAME_SELECT, MAP_GROUP, MAP_NUMBER, object_table_word(image_with_test_map(), entry)};
    const std::vector<Bytes> rows = object_rows(entry, c.set, image_with_test_map());
    const BuiltList want = build_model(rows);
    for (GuestMachine* m : {&r.interpreted, &r.translated}) {
        SCOPED_TRACE(guest_path_name(m->path()));
        EXPECT_EQ(m->read(OBJECT_VARS, 32), want.vars) << "object_vars";
        EXPECT_EQ(m->read(OBJECT_LIST_START, OBJECT_LIST_BYTES), want.records);
        EXPECT_EQ(m->read(OBJECT_TURN_FLAGS, 4), (Bytes{0, want.count, 0, want.first_bg}));
        // The case starts this byte at $BF, with bit 6 the only clear one. Left at the $FF of the
        // prefill, it would read the same whether or not the build set the bit.
        EXPECT_EQ(m->read8(FIELD_FLAGS), 0xBF | 0x40) << "bit 6 set, the others kept";
        // The scan ends at $DB00, since the stack above it changes with the call itself.
        Bytes ram = m->read(0xC000, 0xDB00 - 0xC000);
        for (size_t i = 0; i < ram.size(); ++i) {
            const uint16_t at = uint16_t(0xC000 + i);
            const bool written = (at >= OBJECT_TURN_FLAGS && at < OBJECT_LIST_START + OBJECT_LIST_BYTES) ||
                                 at == FIELD_FLAGS || std::find(std::begin(inputs), std::end(inputs), at) != std::end(inputs);
            // ADD_FAILURE does not end the test, so one run reports each changed address.
            if (!written && ram[i] != 0xFF) ADD_FAILURE() << "byte $" << std::hex << at << " changed";
        }
    }
}

class ObjectListBuild : public testing::TestWithParam<BuildCase> {};

TEST_P(ObjectListBuild, FillsTheListFromTheChosenSet) {
    const BuildCase& c = GetParam();
    // The progress byte's address differs from map to map, so it is looked up in the image before
    // the machines are set up.
    const uint16_t progress = progress_byte(c.group, c.group == 0 ? c.game : c.number, image_with_test_map());
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x46E8, [&](GuestMachine& m) {
        use_test_map(m);
        // The fill comes before the case's own cells, which it would otherwise overwrite with $FF.
        fill_ram(m);
        m.write8(GAME_SELECT, c.game), m.write8(MAP_GROUP, c.group), m.write8(MAP_NUMBER, c.number);
        m.write8(FIELD_FLAGS, 0xBF);
        m.write8(progress, c.set);
    });
    // Both paths must agree and return before the model is compared; otherwise the comparison
    // would only repeat the same failure in less clear words.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    expect_built(c, r);
}

// Sets 0-7 of the test map: empty, 32 rows, a background row first,
// background kinds after sprite rows, a disabled row, the kinds 0-$A, two
// rows of one type and variant, type $46 before an ordinary row.
const BuildCase kBuildCases[] = {
    {"Empty", 0, TEST_GROUP, 0, 0},
    {"ThirtyTwoRows", 0, TEST_GROUP, 0, 1},
    {"BackgroundRowFirst", 0, TEST_GROUP, 0, 2},
    {"BackgroundKindsAfterSprites", 1, TEST_GROUP, 0, 3},
    {"DisabledRowCounted", 0, TEST_GROUP, 0, 4},
    {"EveryKind", 0, TEST_GROUP, 0, 5},
    {"TwoOfOneType", 0, TEST_GROUP, 0, 6},
    {"LongBlockFirst", 0, TEST_GROUP, 0, 7},
    {"FirstWorldMapWhateverMapNumber", 0, 0, 5, 0},
    {"SecondWorldMapWhateverMapNumber", 1, 0, 3, 0},
    {"SecondWorldMapLastCell", 1, 0, 0, 1},
    {"StartTown", 0, 1, 1, 0},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, ObjectListBuild, testing::ValuesIn(kBuildCases),
                         [](const testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

// The telling results, stated without the model.
TEST(ObjectListBuild, TellingResults) {
    // Runs the build for one map and set and hands back both machines. It checks with EXPECT
    // because ASSERT needs a function that returns void.
    auto built = [](uint8_t game, uint8_t group, uint8_t number, uint8_t set) {
        const uint16_t progress = progress_byte(group, group == 0 ? game : number, image_with_test_map());
        GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x46E8, [&](GuestMachine& m) {
            use_test_map(m);
            fill_ram(m);
            m.write8(GAME_SELECT, game), m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number);
            m.write8(FIELD_FLAGS, 0x00);
            m.write8(progress, set);
        });
        EXPECT_EQ(r.difference, "");
        return r;
    };
    {
        SCOPED_TRACE("empty");
        auto r = built(0, TEST_GROUP, 0, 0);
        // The end mark has the same value as the prefill, so it is the count going from $FF to 0
        // that shows the build ran.
        EXPECT_EQ(r.translated.read8(OBJECT_LIST_START), 0xFF);
        EXPECT_EQ(r.translated.read8(OBJECT_COUNT), 0);
        EXPECT_EQ(r.translated.read(OBJECT_VARS, 32), Bytes(32, 0xFF));
    }
    {
        SCOPED_TRACE("32 rows");
        auto r = built(0, TEST_GROUP, 0, 1);
        // Records are $20 bytes long: record 31 starts at $D057, and $D057 + $20 = $D077.
        EXPECT_EQ(r.translated.read8(0xD077), 0xFF) << "the end mark after the last record";
        EXPECT_EQ(r.translated.read8(OBJECT_COUNT), 32);
        EXPECT_NE(r.translated.read8(0xD057), 0xFF) << "record 31 holds a row";
    }
    {
        SCOPED_TRACE("background row first");
        auto r = built(0, TEST_GROUP, 0, 2);
        EXPECT_EQ(r.translated.read8(FIRST_BG_OBJECT), 0);
        // Bit 5 of a record's first byte marks a background object.
        EXPECT_EQ(r.translated.read8(OBJECT_LIST_START) & 0x20, 0x20);
    }
    {
        SCOPED_TRACE("background kinds after two sprite rows");
        auto r = built(0, TEST_GROUP, 0, 3);
        // The index counts from 0, so the two sprite rows are 0 and 1 and the first background row
        // is 2.
        EXPECT_EQ(r.translated.read8(FIRST_BG_OBJECT), 2);
    }
    {
        SCOPED_TRACE("the disabled row");
        auto r = built(0, TEST_GROUP, 0, 4);
        // The disabled row at index 1 still takes up a record and is counted, so the rows behind
        // it keep their indexes.
        EXPECT_EQ(r.translated.read8(OBJECT_LIST_START + RECORD_SIZE), 0x80);
        EXPECT_EQ(r.translated.read8(OBJECT_COUNT), 3);
    }
    {
        SCOPED_TRACE("(255, 255) on the second world map");
        auto r = built(1, 0, 7, 1);
        // The centre of cell 255 is 255 * 16 + 8 = 4088 = $0FF8, a position that needs both bytes
        // of the word.
        EXPECT_EQ(read16(r.translated, OBJECT_LIST_START + 0x18), 0x0FF8);
        EXPECT_EQ(read16(r.translated, OBJECT_LIST_START + 0x1A), 0x0FF8);
    }
}

TEST(ObjectListBuild, ASecondCallChangesNothing) {
    // The pair lives across both calls, so the second one starts from the RAM the first one left.
    GuestMachinePair p;
    const uint16_t progress = progress_byte(TEST_GROUP, 0, image_with_test_map());
    p.both([&](GuestMachine& m) {
        use_test_map(m);
        fill_ram(m);
        m.write8(GAME_SELECT, 0), m.write8(MAP_GROUP, TEST_GROUP), m.write8(MAP_NUMBER, 0);
        m.write8(FIELD_FLAGS, 0x00), m.write8(progress, 5);
    });
    GuestCallPair first = p.call(0x02, 0x46E8);
    ASSERT_EQ(first.difference, "");
    const Bytes after_first = p.translated.read(0xC000, 0xDB00 - 0xC000);
    // Another set is chosen between the calls. Set 2 starts with a background row, so a list built
    // anew would differ from that of set 5.
    p.both([&](GuestMachine& m) { m.write8(progress, 2); });
    GuestCallPair second = p.call(0x02, 0x46E8);
    ASSERT_EQ(second.difference, "");
    Bytes after_second = p.translated.read(0xC000, 0xDB00 - 0xC000);
    // The test changed this byte itself, so its old value is put back before all of the RAM is
    // compared.
    after_second[progress - 0xC000] = after_first[progress - 0xC000];
    EXPECT_EQ(after_second, after_first);
}

// ---- The palette allocator ---------------------------------------------

struct AllocatorCase {
    const char* name;
    // The number of palettes in use before the call, which is also the index of the next free one.
    uint8_t taken;
    Bytes slots;  // map_sprite_slots before
    uint8_t id, count;
    uint8_t palette;  // record +$17 after
    // Set when the call claimed a new palette, clear when it reused or shared one; it is true in
    // just the rows where taken_after is higher than taken.
    bool carry;
    uint8_t taken_after;
    Bytes slots_after;
};

class PaletteAllocator : public testing::TestWithParam<AllocatorCase> {};

TEST_P(PaletteAllocator, ChoosesTheObjectsPalette) {
    const AllocatorCase& c = GetParam();
    constexpr uint16_t RECORD = 0xCC97;
    GuestCallOnBothPaths r = call_on_both_paths(0x02, 0x412E, [&](GuestMachine& m) {
        fill_ram(m);
        m.write8(OBJ_PALETTE_SLOT, c.taken);
        m.write(MAP_SPRITE_SLOTS, c.slots);
        // The count goes in B and the id in C: id $05 with count 1 is $0105.
        m.set_bc(uint16_t(c.count << 8 | c.id));
        // The routine is entered with DE at byte 6 of the record, while its answer is read at byte
        // $17.
        m.set_de(RECORD + 6);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(RECORD + 0x17), c.palette);
    EXPECT_EQ(r.translated_call.regs.cf, c.carry);
    EXPECT_EQ(r.translated_call.regs.bc(), uint16_t(c.count << 8 | c.id)) << "B and C kept";
    EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), c.taken_after);
    EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), c.slots_after);
    EXPECT_EQ(m.read8(SPECIAL_SPRITE_SLOT), 0xFF) << "$CB57 never written";
    EXPECT_EQ(m.read(0xC7F8, 8), Bytes(8, 0xFF)) << "nothing past obj_palettes";
    EXPECT_EQ(m.read(OBJ_PALETTES, 64), Bytes(64, 0xFF)) << "the caller copies";
}

// A new code gets the next free palette: with 4 taken and 2 wanted, palette 4 is given, entries 4
// and 5 take the id and the count becomes 6. If the wanted palettes do not fit, nothing is claimed
// and the answer is taken minus count: 8 - 1 = 7, 8 - 2 = 6, and 7 - 2 = 5, since 7 + 2 would pass
// 8. An id found in the slots gives its lowest entry, so $05 at entries 0 and 2 answers 0. The $AA
// entries show that slots past the claimed ones keep their values.
const AllocatorCase kAllocatorCases[] = {
    {"ReusedAtTheLowestEntry", 3, {0x05, 0x00, 0x05, 0, 0, 0, 0, 0}, 0x05, 1, 0, false, 3, {0x05, 0x00, 0x05, 0, 0, 0, 0, 0}},
    {"ReusedWhateverTheCount", 3, {0x00, 0x00, 0x05, 0, 0, 0, 0, 0}, 0x05, 1, 2, false, 3, {0x00, 0x00, 0x05, 0, 0, 0, 0, 0}},
    {"SharedAtEightOnePalette", 8, {1, 2, 3, 4, 5, 6, 7, 8}, 0x10, 1, 7, false, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"SharedAtEightTwoPalettes", 8, {1, 2, 3, 4, 5, 6, 7, 8}, 0x10, 2, 6, false, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"NewTwoPaletteCode", 4, {0, 0, 5, 7, 0xAA, 0xAA, 0xAA, 0xAA}, 0x03, 2, 4, true, 6, {0, 0, 5, 7, 3, 3, 0xAA, 0xAA}},
    {"TwoPalettesAtSevenShareTheLast", 7, {1, 2, 3, 4, 5, 6, 7, 0xAA}, 0x15, 2, 5, false, 7, {1, 2, 3, 4, 5, 6, 7, 0xAA}},
    {"OnePaletteAtSevenTakesIt", 7, {1, 2, 3, 4, 5, 6, 7, 0xAA}, 0x15, 1, 7, true, 8, {1, 2, 3, 4, 5, 6, 7, 0x15}},
    {"FirstPalette", 0, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, 0x00, 1, 0, true, 1,
     {0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PaletteAllocator, testing::ValuesIn(kAllocatorCases),
                         [](const testing::TestParamInfo<AllocatorCase>& info) { return std::string(info.param.name); });

}  // namespace
