// The walker pass (01:54EB with 01:55FB, 01:5630, 01:568A) and the walker
// set-up (01:56EF with 01:5767, 01:5787; 01:5699) on both paths: the
// figures each case draws into oam_buffer (the hero at the player, the
// followers from the follower trail, the first game's guests, the extra
// object), the blocks the tile checks load into VRAM, the line-up of the
// second game's records and the reload it starts, the first game's hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/map_model.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;
using Entry = std::array<uint8_t, 4>;

// Seeds guest RAM, calls one routine on both paths and checks what it left in OAM, VRAM, the
// walker records or the registers. For the drawing pass a row lists figures and tile loads:
// entries_of turns the figures into OAM entries, and block reads the expected tile data from the
// ROM's own tables. The four-byte walker records tie the groups together: the line-up and hero
// tests check the sprite number in byte 0, while the pass draws by it and keeps the facing in byte
// 1.
constexpr uint16_t OAM_BUFFER = 0xC000, OAM_USED = 0xFFC3, CLIP_MODE = 0xFFCB, PLAYER_FACING = 0xFF8E;
constexpr uint16_t FIELD_FREEZE = 0xC8ED, FIELD_ANIM_COUNTER = 0xC897, SKIP_BITS = 0xC8EE, SPECIAL_FLAG = 0xCB92;
constexpr uint16_t TRAIL = 0xC932, TRAIL_INDEX = 0xC9D7, WALKER_SETUP = 0xCB14, OBJ_PALETTES_DIRTY = 0xC804;
// Marks OAM bytes that the pass has not written, so that a figure too many shows up behind the
// expected ones.
constexpr uint8_t UNTOUCHED = 0xAA;
// At 5 bytes an entry the trail takes 165 (0xA5) bytes and ends exactly where TRAIL_INDEX starts:
// 0xC932 + 0xA5 = 0xC9D7. One entry more would overwrite the index.
constexpr int TRAIL_ENTRIES = 33;
constexpr uint16_t HERO_X = 0x80, HERO_Y = 0x70;

// Trail entry i: at (0x20 + 2i, 0x30 + 3i), facing i mod 4.
uint16_t trail_x(int i) { return uint16_t(0x20 + 2 * i); }
uint16_t trail_y(int i) { return uint16_t(0x30 + 3 * i); }

// Reads the machine's VRAM array directly instead of through the bus, so the LCD mode cannot
// affect the result. The address must be 0x8000 or higher; a lower one would point before the
// array.
Bytes vram(GuestMachine& m, uint16_t address, size_t count) {
    const auto* at = m.ctx().vram + (address - 0x8000);
    return Bytes(at, at + count);
}

// Follows the ROM's tables from a sprite type to the tile data of one variant, which the callers
// give as a facing. For type 5, variant 2, the word at 0x41B1 (0x41A7 + 10) points to the type's
// list, and the entry lies 6 bytes into it: a two-byte address, then the bank. The data there
// starts with its own length as a word, which is not part of the returned bytes.
Bytes block(int type, int variant) {
    const uint16_t entry = uint16_t(rom_word(2, uint16_t(0x41A7 + 2 * type)) + 3 * variant);
    const uint8_t bank = rom_byte(2, uint16_t(entry + 2));
    const uint16_t at = rom_word(2, entry);
    Bytes out;
    for (uint16_t i = 0; i < rom_word(bank, at); ++i) out.push_back(rom_byte(bank, uint16_t(at + 2 + i)));
    return out;
}

// A figure as the 2 x 2 composer draws it with oam_origin (0, 0): the four
// pieces round (x, y); the two-palette types' lower pieces take palette 1
// from frame 2 on.
struct Figure {
    // The same number indexes the ROM table in block and decides in entries_of whether the figure
    // uses two palettes.
    int type;
    uint16_t x, y;
    uint8_t facing, first_tile, attr;
};

// Gives the four OAM entries in the order upper left, upper right, lower left, lower right, each
// as y, x, tile, attributes. The hero at (0x80, 0x70) gets y 0x68 and 0x70, x 0x78 and 0x80.
// Coordinates are cut to one byte, as OAM holds them.
std::vector<Entry> entries_of(const Figure& f, uint8_t phase) {
    const bool two_palettes = f.type <= 3 || f.type == 0x0B;
    const uint8_t frame = uint8_t(2 * f.facing + phase);
    // The second step phase uses the next four tiles, so a figure owns eight: with first tile 0x08
    // it draws tiles 0x08-0x0B in phase 0 and 0x0C-0x0F in phase 1.
    const uint8_t t = uint8_t(f.first_tile + 4 * phase);
    // Bit 3, which selects the tile bank on colour hardware, is dropped; the palette number and
    // the upper four bits stay.
    const uint8_t upper = uint8_t((f.attr & 7) | (f.attr & 0xF0));
    // The palette number goes up by one within its three bits and bit 4, the monochrome palette
    // choice, is flipped. Type 0 with attributes 0 and facing 2 has frame 4, so its lower half
    // gets 0x11 while the upper keeps 0x00. At facing 0 the frame is 0 or 1 and both halves are
    // alike.
    const uint8_t lower = two_palettes && frame >= 2 ? uint8_t(((1 + f.attr) & 7) | ((0x10 ^ f.attr) & 0xF0)) : upper;
    const uint8_t y = uint8_t(f.y), x = uint8_t(f.x);
    return {{uint8_t(y - 8), uint8_t(x - 8), t, upper},
            {uint8_t(y - 8), x, uint8_t(t + 1), upper},
            {y, uint8_t(x - 8), uint8_t(t + 2), lower},
            {y, x, uint8_t(t + 3), lower}};
}

// One block expected in VRAM: the data of this type and facing, starting at this tile number.
struct Load {
    uint8_t first_tile;
    int type, facing;
};

// The defaults describe a complete second-game party of three on foot, so a case sets only what it
// changes and what it expects. figures and loads may stay empty, meaning nothing drawn or loaded,
// but facings_after must be given: the test compares it with four bytes.
struct PassCase {
    const char* name;
    uint8_t game = 1, count = 3;
    uint8_t guest_a = 0, guest_b = 0, guest_c = 0;
    uint8_t skip = 0, status = 0, freeze = 0, special = 0, riding = 0;
    uint8_t trail_index = 5, facing = 2, anim = 0x00;
    bool extra_allowed = false;  // the extra object belongs to the map shown (the world map)
    // Four records of four bytes: sprite type, facing last drawn, palette, first tile. The tiles
    // are 8 apart, one figure's worth. A load is expected where the stored facing differs from the
    // new one, which is why the second walker starts with 1 while its trail entry 22 faces 2.
    std::array<uint8_t, 16> records = {0x04, 2, 0, 0x00, 0x05, 1, 1, 0x08, 0x06, 2, 2, 0x10, 0x0D, 1, 3, 0x18};
    std::vector<Figure> figures;  // in drawing order
    std::vector<Load> loads;      // the blocks the tile checks load
    Bytes facings_after;          // +1 of the four records after the pass
    // The default expects the skip byte to end as 0; cases whose bits survive set this as well as
    // skip.
    uint8_t skip_after = 0;
};

// Puts the machine in the state a case describes. fill_ram comes first because it would overwrite
// the values set after it. Clearing VRAM and marking OAM give the test a known background on which
// it can recognise each write.
void prepare_pass(GuestMachine& m, const PassCase& c) {
    fill_ram(m);
    m.fill(0x8000, 0x1000, 0x00);
    m.fill(OAM_BUFFER, 0xA0, UNTOUCHED);
    m.write8(CGB_FLAG, 1);
    m.write8(GAME_SELECT, c.game), m.write8(PARTY_COUNT, c.count), m.write8(PARTY_WALK_MODE, 0);
    for (int i = 0; i < 3; ++i) {
        m.write8(uint16_t(PARTY_ORDER + i), uint8_t(i));
        // Byte 0x20 of a 42-byte member record holds the state whose bit 7 marks a fallen member;
        // 0 keeps all three on their feet.
        m.write8(uint16_t(PARTY_RECORDS + 42 * i + 0x20), 0x00);  // standing
    }
    m.write8(GUEST_FOLLOWER_A, c.guest_a), m.write8(GUEST_FOLLOWER_B, c.guest_b), m.write8(GUEST_FOLLOWER_C, c.guest_c);
    m.write8(SKIP_BITS, c.skip), m.write8(FIELD_STATUS, c.status), m.write8(FIELD_FREEZE, c.freeze);
    m.write8(SPECIAL_FLAG, c.special), m.write8(FIELD_ANIM_COUNTER, c.anim);
    m.write8(EXTRA_OBJECT_STATE, c.riding);
    // The extra object's position is a word for x at +2 and one for y at +5, the place (0x64,
    // 0x58) that the figures of the extra object expect.
    write16(m, uint16_t(EXTRA_OBJECT_STATE + 2), 0x64), write16(m, uint16_t(EXTRA_OBJECT_STATE + 5), 0x58);
    m.write(WALKER_SPRITES, c.records);
    write16(m, PLAYER_X, HERO_X), write16(m, PLAYER_Y, HERO_Y);
    m.write8(PLAYER_FACING, c.facing);
    for (int i = 0; i < TRAIL_ENTRIES; ++i) {
        const uint16_t at = uint16_t(TRAIL + 5 * i);
        write16(m, at, trail_x(i)), write16(m, uint16_t(at + 2), trail_y(i));
        m.write8(uint16_t(at + 4), uint8_t(i % 4));
    }
    m.write8(TRAIL_INDEX, c.trail_index);
    // With the origin at (0, 0) figure coordinates are screen coordinates, as entries_of assumes.
    m.fill(OAM_ORIGIN, 4, 0x00);
    m.write8(OAM_USED, 0), m.write8(CLIP_MODE, 0);
    // The first game's hero as his equipment gives him (both bytes set:
    // sprite 0), so that the choice changes nothing.
    m.write8(uint16_t(PARTY_RECORDS + 0x21), 1), m.write8(uint16_t(PARTY_RECORDS + 0x23), 1);
    // Group 0, the world map, lets the extra object appear; group 1 keeps it away.
    m.write8(PREV_MAP_GROUP, c.extra_allowed ? 0x00 : 0x01);
}

class WalkerPass : public testing::TestWithParam<PassCase> {};

// Builds the complete expected OAM and tile area from the row instead of looking for single
// figures, so a missing, extra or misplaced write fails as well. Only the translated machine is
// read, after the two paths are known to agree.
TEST_P(WalkerPass, DrawsTheFiguresAndKeepsTheirBlocks) {
    const PassCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x54EB, [&](GuestMachine& m) { prepare_pass(m, c); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    const uint8_t phase = (c.anim & 0x10) ? 1 : 0;
    std::vector<Entry> want;
    for (const Figure& f : c.figures) {
        const std::vector<Entry> e = entries_of(f, phase);
        want.insert(want.end(), e.begin(), e.end());
    }
    // One marker entry behind the last figure proves that drawing stopped there. With three
    // figures, entries 0-11 are theirs and entry 12 must be untouched; with none, entry 0 must be.
    want.push_back({UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED});
    std::vector<Entry> got;
    for (size_t i = 0; i < want.size(); ++i) {
        const Bytes e = m.read(uint16_t(OAM_BUFFER + 4 * i), 4);
        got.push_back({e[0], e[1], e[2], e[3]});
    }
    EXPECT_EQ(got, want);
    // OAM_USED counts entries, not bytes: three figures of four pieces give 12.
    EXPECT_EQ(m.read8(OAM_USED), 4 * c.figures.size());
    // 0x280 bytes are 40 tiles, five slots of eight. What no load covers stays 0 here, so a block
    // loaded without need is caught too.
    Bytes tiles(0x280, 0);
    for (const Load& l : c.loads) {
        const Bytes b = block(l.type, l.facing);
        // A tile takes 16 bytes, so first tile 0x08 starts at byte 0x80.
        std::copy(b.begin(), b.end(), tiles.begin() + 16 * l.first_tile);
    }
    EXPECT_EQ(vram(m, 0x8000, 0x280), tiles) << "the blocks loaded";
    // Byte 1 of each record is the facing whose tiles are in VRAM. If it were not updated along
    // with a load, the next pass would load the same block again.
    const Bytes facings = {m.read8(WALKER_SPRITES + 1), m.read8(WALKER_SPRITES + 5), m.read8(WALKER_SPRITES + 9),
                           m.read8(WALKER_SPRITES + 13)};
    EXPECT_EQ(facings, c.facings_after);
    EXPECT_EQ(m.read8(SKIP_BITS), c.skip_after);
}

// Second game, records 4, 5, 6 with palettes 0, 1, 2 and the extra object
// ($0D, palette 3) facing 2, 1, 2 and 1; the hero faces 2.
const Figure hero{0x04, HERO_X, HERO_Y, 2, 0x00, 0};
// The trail entry gives both place and facing, while tile 0x08 and palette 1 come from the second
// default record. The expected entries lie 16 places back round the trail for the second walker
// and 32 for the third: index 5 gives 5 - 16 + 33 = 22 and 5 - 32 + 33 = 6.
Figure second_from(int entry) { return {0x05, trail_x(entry), trail_y(entry), uint8_t(entry % 4), 0x08, 1}; }
Figure third_from(int entry) { return {0x06, trail_x(entry), trail_y(entry), uint8_t(entry % 4), 0x10, 2}; }

// Also the starting point of the first game's cases, which then set game to 0 and replace the
// records.
PassCase second_game(const char* name) {
    PassCase c;
    c.name = name;
    return c;
}

std::vector<PassCase> pass_cases() {
    std::vector<PassCase> cases;
    {
        // trail_index 5: entries 22 (facing 2) and 6 (facing 2).
        PassCase c = second_game("TrailIndex5");
        c.figures = {hero, second_from(22), third_from(6)};
        // Only the second walker turns, from 1 to 2. The hero and the third already have 2 in
        // their records, so their blocks are not loaded.
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // trail_index 20: entries 4 (facing 0) and 21 (facing 1).
        PassCase c = second_game("TrailIndex20");
        c.trail_index = 20;
        c.figures = {hero, second_from(4), third_from(21)};
        // Both followers turn here: the second from 1 to 0, the third from 2 to 1.
        c.loads = {{0x08, 0x05, 0}, {0x10, 0x06, 1}};
        c.facings_after = {2, 0, 1, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("StepPhaseFromTheCounter");
        // 0x3F has bit 4 set, so phase is 1 and the figures use the second four tiles of their
        // slots.
        c.anim = 0x3F;
        c.figures = {hero, second_from(22), third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("HeroTurnedLoadsHisBlock");
        c.facing = 3;
        Figure h = hero;
        h.facing = 3;
        c.figures = {h, second_from(22), third_from(6)};
        c.loads = {{0x00, 0x04, 3}, {0x08, 0x05, 2}};
        c.facings_after = {3, 2, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("SkipBit0ClearedWithoutTheOthers");
        // With bits 1 and 2 clear, bit 0 does not hide the hero: the byte is cleared and he is
        // drawn in the same pass. SkipBits03 shows the other side, where bit 1 keeps bit 0 alive
        // and he stays hidden.
        c.skip = 0x01;
        c.figures = {hero, second_from(22), third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // bits 1 and 2 clear: the whole byte goes, whatever else it holds
        PassCase c = second_game("OtherSkipBitsClearedWithTheFirst");
        c.skip = 0xF9;
        c.figures = {hero, second_from(22), third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // the second's check takes the hero's facing (2)
        PassCase c = second_game("SkipBit1HidesTheSecond");
        // A hidden walker still has its tiles checked, so record 1 goes from 1 to 2 and its block
        // is loaded although no figure is drawn. The third then moves up to OAM entries 4-7.
        c.skip = 0x02, c.skip_after = 0x02;
        c.figures = {hero, third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("StatusBitsButOneAndThreeDrawAll");
        // 0xF5 sets every status bit except 1 and 3, the two that stop the drawing in the cases
        // further down.
        c.status = 0xF5;
        c.figures = {hero, second_from(22), third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // walkers facing 0 and 1 (trail entries 4 and 21)
        PassCase c = second_game("StepPhaseOnlyFromBit4");
        // 0xEF is the complement of bit 4: all other counter bits are set and the phase must still
        // be 0.
        c.anim = 0xEF, c.trail_index = 20;
        c.figures = {hero, second_from(4), third_from(21)};
        c.loads = {{0x08, 0x05, 0}, {0x10, 0x06, 1}};
        c.facings_after = {2, 0, 1, 1};
        cases.push_back(c);
    }
    {
        // $03: hero and second walker hidden; the second's check takes the
        // hero's facing (3) and loads its block for it.
        PassCase c = second_game("SkipBits03");
        c.skip = 0x03, c.skip_after = 0x03, c.facing = 3;
        c.figures = {third_from(6)};
        c.loads = {{0x00, 0x04, 3}, {0x08, 0x05, 3}};
        c.facings_after = {3, 3, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("SkipBit2HidesTheThird");
        c.skip = 0x04, c.skip_after = 0x04;
        c.figures = {hero, second_from(22)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("FieldSequenceDrawsNothing");
        // The skip byte still ends as 0 although nothing is drawn, so clearing it does not depend
        // on the drawing. The facings stay as they were and no block is loaded.
        c.skip = 0x01, c.status = 0x08;
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("CommandMenuDrawsNothing");
        c.status = 0x02;
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("FrozenDrawsNothing");
        c.freeze = 1, c.skip = 0x07, c.skip_after = 0x07;
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("OneMember");
        c.count = 1;
        c.figures = {hero};
        // With no second or third walker their tile checks do not run either: record 1 keeps
        // facing 1 although trail entry 22 faces 2.
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("TwoMembers");
        c.count = 2;
        c.figures = {hero, second_from(22)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("TwoMembersAndTheGuest");
        // The guest fills the third place just as a third member would: same record, same trail
        // entry 6.
        c.count = 2, c.guest_c = 1;
        c.figures = {hero, second_from(22), third_from(6)};
        c.loads = {{0x08, 0x05, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // On the map it belongs to: the extra object at its own place, its own
        // facing, in the slot after the party's (party_count x 8).
        PassCase c = second_game("ExtraObjectAfterOneMember");
        c.count = 1, c.extra_allowed = true;
        // First tile 0x08 comes from 1 x 8, not from the 0x18 in the object's own record; palette
        // 3 does come from the record. Its facing is unchanged, so no load is expected.
        c.figures = {hero, {0x0D, 0x64, 0x58, 1, 0x08, 3}};
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    {
        // Aboard: no walker, the extra object faces the player's way.
        PassCase c = second_game("Riding");
        c.riding = 0x01, c.extra_allowed = true;
        // With three members the slot is 3 x 8 = 0x18. The player's facing 2 replaces the stored
        // 1, which makes the block load and changes the fourth facing.
        c.figures = {{0x0D, 0x64, 0x58, 2, 0x18, 3}};
        c.loads = {{0x18, 0x0D, 2}};
        c.facings_after = {2, 1, 2, 2};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("RidingWhereItDoesNotBelong");
        // Riding alone already removes the walkers; since the map does not allow the object,
        // nothing at all is drawn.
        c.riding = 0x01;
        c.facings_after = {2, 1, 2, 1};
        cases.push_back(c);
    }
    // The first game: the hero (sprite 0 by his equipment), the guests.
    const std::array<uint8_t, 16> first = {0x00, 2, 0, 0x00, 0x0C, 2, 2, 0x08, 0x0D, 1, 3, 0x10, 0x0D, 1, 3, 0x18};
    {
        PassCase c = second_game("FirstGameHero");
        c.game = 0, c.count = 1, c.records = first;
        c.figures = {{0x00, HERO_X, HERO_Y, 2, 0x00, 0}};
        c.facings_after = {2, 2, 1, 1};
        cases.push_back(c);
    }
    {
        PassCase c = second_game("FirstGameFallen");
        // The hero faces 0 while his record says 2, yet neither the record nor VRAM changes: his
        // tile check is left out together with his figure. The skip byte is cleared all the same.
        c.game = 0, c.count = 1, c.records = first, c.special = 1, c.facing = 0, c.skip = 1;
        c.facings_after = {2, 2, 1, 1};
        cases.push_back(c);
    }
    {
        // Both guests: the companion over the hero (his place and frame),
        // the second guest from the $CB03 record with its own first tile.
        PassCase c = second_game("FirstGameBothGuests");
        c.game = 0, c.count = 1, c.records = first, c.guest_a = 1, c.guest_b = 1;
        // Types 0x0B and 0x0C are the pair that the set-up at 01:5699 stores when guest_a is 1.
        c.records[0] = 0x0B, c.records[4] = 0x0C;
        c.figures = {{0x0B, HERO_X, HERO_Y, 2, 0x00, 0}, {0x0C, HERO_X, HERO_Y, 2, 0x08, 2},
                     {0x0D, trail_x(22), trail_y(22), 2, 0x10, 3}};
        // The second guest turns from 1 to 2 at trail entry 22. The hero and the companion share
        // facing 2, which both records already hold.
        c.loads = {{0x10, 0x0D, 2}};
        c.facings_after = {2, 2, 2, 1};
        cases.push_back(c);
    }
    {
        // Skip bit 1 hides only a trailing guest: the companion over the hero stays.
        PassCase c = second_game("FirstGameSkipBit1KeepsTheCompanion");
        c.game = 0, c.count = 1, c.records = first, c.guest_a = 1, c.skip = 0x02, c.skip_after = 0x02;
        c.records[0] = 0x0B, c.records[4] = 0x0C;
        c.figures = {{0x0B, HERO_X, HERO_Y, 2, 0x00, 0}, {0x0C, HERO_X, HERO_Y, 2, 0x08, 2}};
        c.facings_after = {2, 2, 1, 1};
        cases.push_back(c);
    }
    {
        // Only the second guest: it walks from the $CAFF record.
        PassCase c = second_game("FirstGameTrailingGuestOnly");
        // Without the companion, record 1 belongs to the trailing guest. Index 20 leads to entry
        // 4, whose facing 0 differs from the stored 2, so type 0x0C is loaded at tile 0x08.
        c.game = 0, c.count = 1, c.records = first, c.guest_b = 1, c.trail_index = 20;
        c.figures = {{0x00, HERO_X, HERO_Y, 2, 0x00, 0}, {0x0C, trail_x(4), trail_y(4), 0, 0x08, 2}};
        c.loads = {{0x08, 0x0C, 0}};
        c.facings_after = {2, 0, 1, 1};
        cases.push_back(c);
    }
    {
        // The first game never draws the extra object, even on the map it belongs to.
        PassCase c = second_game("FirstGameNoExtraObject");
        c.game = 0, c.count = 1, c.records = first, c.extra_allowed = true;
        c.figures = {{0x00, HERO_X, HERO_Y, 2, 0x00, 0}};
        c.facings_after = {2, 2, 1, 1};
        cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerPass, testing::ValuesIn(pass_cases()),
                         [](const testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// A block is loaded only in the frame in which the facing changes: two passes,
// the second loading nothing (VRAM cleared between them stays clear).
TEST(WalkerPass, BlockReloadedOnlyOnAFacingChange) {
    PassCase c = second_game("Twice");
    // The hero's record starts at 2, so facing 1 forces a load in the first pass. That pass stores
    // the new facing, and the second call continues from the same machines and finds nothing
    // changed.
    c.facing = 1;
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) { prepare_pass(m, c); });
    GuestCallPair first = pair.call(0x01, 0x54EB);
    ASSERT_EQ(first.difference, "");
    EXPECT_EQ(vram(pair.translated, 0x8000, 0x80), block(0x04, 1)) << "the hero turned";
    pair.both([](GuestMachine& m) {
        std::fill(m.ctx().vram, m.ctx().vram + 0x1000, uint8_t(0));  // whatever mode the LCD is in
        // The pass adds its entries behind those already counted, so the count goes back to 0
        // before the second call; three figures then give 12 again.
        m.write8(OAM_USED, 0);
        m.write8(PREV_MAP_GROUP, 0x01);
    });
    GuestCallPair second = pair.call(0x01, 0x54EB);
    ASSERT_EQ(second.difference, "");
    EXPECT_EQ(vram(pair.translated, 0x8000, 0x280), Bytes(0x280, 0)) << "nothing loaded again";
    EXPECT_EQ(pair.translated.read8(OAM_USED), 12);
}

// ---- The second game's line-up ------------------------------------------

struct LineUpCase {
    const char* name;
    uint8_t count;
    std::array<uint8_t, 3> order;
    std::array<bool, 3> fallen;  // by member index
    std::array<uint8_t, 3> before, after;
    bool reload;
};

class WalkerLineUp : public testing::TestWithParam<LineUpCase> {};

TEST_P(WalkerLineUp, StandingMembersFirstAndAReloadOnAChange) {
    const LineUpCase& c = GetParam();
    // The same rows must hold on colour and monochrome machines, including the order of the
    // reload's calls.
    for (uint32_t kind : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        SCOPED_TRACE(kind == GB_MODEL_CGB ? "colour" : "monochrome");
        GuestOptions options;
        options.model = kind;
        GuestCallOnBothPaths r = call_on_both_paths(
            0x01, 0x56EF,
            [&](GuestMachine& m) {
                fill_ram(m);
                sane_field(m, 1, 1, 0);
                m.fill(0x8000, 0x1000, 0x00);
                m.write8(PARTY_COUNT, c.count);
                for (int i = 0; i < 3; ++i) {
                    m.write8(uint16_t(PARTY_ORDER + i), c.order[size_t(i)]);
                    // 0x80 and 0x7F are complementary: only bit 7 may decide, and the other seven
                    // bits set must still count as standing.
                    m.write8(uint16_t(PARTY_RECORDS + 42 * i + 0x20), c.fallen[size_t(i)] ? 0x80 : 0x7F);
                    m.write8(uint16_t(WALKER_SPRITES + 4 * i), c.before[size_t(i)]);
                }
                // Recognisable values that a reload would replace; without a reload they must
                // survive unchanged.
                m.write8(SPRITE_TILE_SLOT, 7), m.write8(OBJ_PALETTE_SLOT, 5), m.fill(MAP_SPRITE_SLOTS, 8, 0x33);
                m.record_entry_trace(true);
            },
            options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        GuestMachine& m = r.translated;
        const Bytes records = {m.read8(WALKER_SPRITES), m.read8(WALKER_SPRITES + 4), m.read8(WALKER_SPRITES + 8)};
        EXPECT_EQ(records, Bytes(c.after.begin(), c.after.end()));
        // The old sprite numbers are kept in the three bytes after WALKER_SETUP whether or not a
        // reload follows.
        EXPECT_EQ(m.read(WALKER_SETUP + 1, 3), Bytes(c.before.begin(), c.before.end())) << "the line-up before";
        std::vector<std::string> calls;
        for (const GuestEntry& e : r.interpreted.entry_trace()) {
            char text[16];
            std::snprintf(text, sizeof text, "%02X:%04X", e.bank, e.address);
            const std::string s = text;
            // The trace holds every routine entered, so only the steps of the reload are picked
            // out; their order is then compared as a whole.
            const bool listed = s == "02:4001" || s == "02:4A44" || s == "01:522A" || s == "01:4A69";
            if (listed && (calls.empty() || calls.back() != s)) calls.push_back(s);  // a far call enters twice
        }
        if (c.reload) {
            EXPECT_EQ(calls, (std::vector<std::string>{"02:4001", "02:4A44", "01:522A", "01:4A69"}));
            EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), c.count) << "the walkers from slot 0 (the map has no extras)";
        } else {
            // No reload must mean no side effect at all: slots, map sprites and VRAM keep what was
            // seeded before the call.
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(m.read8(SPRITE_TILE_SLOT), 7);
            EXPECT_EQ(m.read8(OBJ_PALETTE_SLOT), 5);
            EXPECT_EQ(m.read(MAP_SPRITE_SLOTS, 8), Bytes(8, 0x33));
            EXPECT_EQ(vram(m, 0x8000, 0x1000), Bytes(0x1000, 0)) << "no VRAM byte";
            EXPECT_EQ(m.read8(OBJ_PALETTES_DIRTY), 0xFF);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WalkerLineUp,
    testing::Values(
        LineUpCase{"OneFallenOfThree", 3, {2, 0, 1}, {true, false, false}, {4, 5, 6}, {6, 5, 0x29}, true},
        LineUpCase{"BothFallenOfTwo", 2, {1, 0, 2}, {true, true, false}, {5, 4, 6}, {0x29, 0x29, 6}, true},
        LineUpCase{"NoChange", 3, {0, 1, 2}, {false, false, false}, {4, 5, 6}, {4, 5, 6}, false},
        LineUpCase{"NoChangeWithTheFallen", 3, {0, 1, 2}, {false, true, false}, {4, 6, 0x29}, {4, 6, 0x29}, false},
        LineUpCase{"OnlyTheThirdOfTwoDiffers", 2, {0, 1, 2}, {false, false, false}, {4, 5, 0x11}, {4, 5, 0x11}, false},
        LineUpCase{"OnlyTheThirdOfThreeDiffers", 3, {0, 1, 2}, {false, false, false}, {4, 5, 0x11}, {4, 5, 6}, true},
        LineUpCase{"OrderChanged", 2, {1, 0, 2}, {false, false, false}, {4, 5, 6}, {5, 4, 6}, true},
        LineUpCase{"OneMember", 1, {2, 0, 1}, {false, false, false}, {4, 5, 6}, {6, 5, 6}, true}),
    [](const testing::TestParamInfo<LineUpCase>& info) { return std::string(info.param.name); });

// One position: nothing at or past party_count; a fallen member counts the
// position but writes no record.
TEST(WalkerLineUp, OnePositionKeepsA) {
    struct Row {
        uint8_t b;
        bool fallen;
        uint8_t b_after, c_after;
        uint16_t de_after;
        uint8_t record;
    };
    // Member 2 starts at position B with C = 3 and DE = 0xCAFF. Standing at position 0, it writes
    // 4 + 2 = 6, and B, C and DE move on by 1, 1 and 4. Fallen at position 1, only B moves on.
    // Position 2 equals the party count of 2, so nothing changes and 0xEE stays in the record.
    const Row rows[] = {{0, false, 1, 4, 0xCB03, 0x06}, {1, true, 2, 3, 0xCAFF, 0xEE}, {2, false, 2, 3, 0xCAFF, 0xEE}};
    for (const Row& row : rows) {
        SCOPED_TRACE("B " + std::to_string(row.b));
        GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5767, [&](GuestMachine& m) {
            fill_ram(m);
            m.write8(PARTY_COUNT, 2);
            // 84 is 2 x 42, the start of member 2's record, which matches the index passed in A.
            m.write8(uint16_t(PARTY_RECORDS + 84 + 0x20), row.fallen ? 0xFF : 0x00);
            m.write8(0xCAFF, 0xEE);
            m.set_a(2), m.set_bc(uint16_t(row.b << 8 | 3)), m.set_de(0xCAFF);
        });
        ASSERT_EQ(r.difference, "");
        const GuestRegisters& regs = r.translated_call.regs;
        EXPECT_EQ(regs.a, 2);
        EXPECT_EQ(regs.b, row.b_after);
        EXPECT_EQ(regs.c, row.c_after);
        EXPECT_EQ(regs.de(), row.de_after);
        EXPECT_EQ(r.translated.read8(0xCAFF), row.record);
    }
}

TEST(WalkerLineUp, FallenSpriteIntoBRecords) {
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5787, [](GuestMachine& m) {
        fill_ram(m, 0x00);
        m.set_bc(0x0200), m.set_de(4), m.set_hl(0xCAFF);
    });
    ASSERT_EQ(r.difference, "");
    // The window runs from 0xCAFB to 0xCB07, one record before and one byte behind the two
    // written. B = 2 gives 0x29 at 0xCAFF and 0xCB03, DE = 4 is the step, and HL ends at 0xCB07,
    // the next free record.
    EXPECT_EQ(r.translated.read(0xCAFB, 13), (Bytes{0, 0, 0, 0, 0x29, 0, 0, 0, 0x29, 0, 0, 0, 0}));
    EXPECT_EQ(r.translated_call.regs.hl(), 0xCB07);
}

// ---- The first game's hero -------------------------------------------------

struct HeroCase {
    const char* name;
    uint8_t guest_a, first_equipment, third_equipment, before, companion_before;
    uint8_t after, companion_after;
    bool loads;
};

class HeroSprite : public testing::TestWithParam<HeroCase> {};

TEST_P(HeroSprite, ByEquipmentOrWithTheCompanion) {
    const HeroCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5699, [&](GuestMachine& m) {
        fill_ram(m);
        m.fill(0x8000, 0x1000, 0x00);
        m.write8(GUEST_FOLLOWER_A, c.guest_a);
        m.write8(uint16_t(PARTY_RECORDS + 0x21), c.first_equipment), m.write8(uint16_t(PARTY_RECORDS + 0x23), c.third_equipment);
        // The stored facing 1 differs on purpose from the player's facing 3, so the test can tell
        // which of them selects the block: it is the player's.
        m.write8(WALKER_SPRITES, c.before), m.write8(WALKER_SPRITES + 1, 0x01);
        // 0x77 shows whether the companion's record is written. When the hero already has 0x0B it
        // stays 0x77, so an unchanged hero sprite ends the work before that.
        m.write8(WALKER_SPRITES + 4, c.companion_before);
        m.write8(PLAYER_FACING, 3);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WALKER_SPRITES), c.after);
    EXPECT_EQ(m.read8(WALKER_SPRITES + 4), c.companion_after);
    EXPECT_EQ(m.read8(WALKER_SPRITES + 1), 0x01) << "the hero's +1 byte is left";
    EXPECT_EQ(vram(m, 0x8000, 0x100), c.loads ? [&] {
        Bytes b = block(c.after, 3);
        // Padding with zeros to 16 tiles makes the comparison cover the companion's slot too,
        // which must stay empty.
        b.resize(0x100, 0);
        return b;
    }()
                                              : Bytes(0x100, 0))
        << "tiles 0-7 (and nothing in 8-15)";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeroSprite,
    testing::Values(HeroCase{"NoEquipment", 0, 0, 0, 0, 0x77, 3, 0x77, true},
                    HeroCase{"FirstOnly", 0, 9, 0, 0, 0x77, 2, 0x77, true},
                    HeroCase{"FirstOnlyAlready", 0, 9, 0, 2, 0x77, 2, 0x77, false},
                    HeroCase{"ThirdOnly", 0, 0, 9, 3, 0x77, 1, 0x77, true},
                    HeroCase{"Both", 0, 9, 9, 3, 0x77, 0, 0x77, true},
                    HeroCase{"GuestAOtherValue", 2, 9, 9, 0x0B, 0x77, 0, 0x77, true},
                    HeroCase{"WithTheCompanion", 1, 0, 0, 3, 0x77, 0x0B, 0x0C, true},
                    HeroCase{"WithTheCompanionAlready", 1, 0, 0, 0x0B, 0x77, 0x0B, 0x77, false}),
    [](const testing::TestParamInfo<HeroCase>& info) { return std::string(info.param.name); });

// 01:5630: sprite_frame = 2 x the facing's frame + the step phase, whatever
// the carry on entry.
TEST(WalkerPass, FrameOfTheFacingAndTheStepPhase) {
    constexpr uint16_t SPRITE_FRAME = 0xFFC0, STEP_PHASE = 0xFFCD;
    // Frame 3 with phase 1 must give 7. The carry is tried both ways because one leaking into the
    // doubling would make the result one too high, for example 7 instead of 6 for frame 3 in phase
    // 0.
    for (uint8_t frame : {0, 3, 5})
        for (uint8_t phase : {0, 1})
            for (bool carry : {false, true}) {
                GuestCallOnBothPaths r = call_on_both_paths(0x01, 0x5630, [&](GuestMachine& m) {
                    m.write8(SPRITE_FRAME, frame), m.write8(STEP_PHASE, phase);
                    m.set_flags(false, false, false, carry);
                });
                ASSERT_EQ(r.difference, "");
                EXPECT_EQ(r.translated.read8(SPRITE_FRAME), 2 * frame + phase)
                    << int(frame) << " " << int(phase) << (carry ? " carry set" : "");
            }
}

}  // namespace
