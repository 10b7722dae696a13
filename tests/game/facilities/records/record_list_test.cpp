// The record keepers' shared routines on both paths: the record list and
// its lines from cartridge-RAM fixtures (valid, damaged, erased and blank
// slots, both games), the saved name and level fields, the digit strings and
// the experience still needed on 16-bit and 24-bit tables, the member-name
// argument and the first standing member's name; and the ROM tables they
// read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "home/map_engine/save_slots.h"
#include "home/text/text_fixture.h"

// Direct calls into single ROM routines of bank 0x1E, with no facility visit around them. Each
// call test prepares a guest machine in a setup lambda, runs the routine through
// `call_on_both_paths`, first requires that the two paths left no difference, and then checks
// memory on the translated machine. Expected tiles are put together from the machine's own glyphs,
// so the drawing tests depend on the font helpers but not on pixel constants. Buffers are filled
// with marker bytes beforehand, which makes a write past the proper end visible. The closing tests
// call nothing: they read `rom_data` and pin the tables that the expected values above rest on.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using facility::Bytes;
using facility::put_field;
using facility::TEXT_ARGS;
using facility::TEXT_CANVAS_ADDR;
using facility::TEXT_CANVAS_SIZE;
using facility::BCD_INPUT;
using facility::PARTY_COUNT;
using facility::PARTY_ORDER;
using facility::record_address;
using facility::RECORD_STATUS;
using text::blank_tile;
using text::ch;
using text::chars;
using text::glyph;

constexpr uint8_t BANK = 0x1E;
constexpr uint16_t RECORD_LIST = 0x4FF2, RECORD_LINES = 0x5011, RECORD_SUMMARY = 0x5092,
                   DIGITS = 0x5153, NEXT_LEVEL_16 = 0x51A6, NEXT_LEVEL_24 = 0x51CE, MEMBER_NAME = 0x5703,
                   FIRST_STANDING = 0x5718;
// The saved name takes nine bytes, eight characters and an end mark, so the level string starts
// right behind it at 48 + 9 = 57. The digit string has no such room of its own: seven digits and
// an end mark from 42 on fill offsets 42 to 49 and run over the first two bytes of the record
// name.
constexpr uint16_t NAME_ARG = TEXT_ARGS + 27, DIGITS_ARG = TEXT_ARGS + 42, RECORD_NAME_ARG = TEXT_ARGS + 48,
                   RECORD_LEVEL_ARG = TEXT_ARGS + 57, NAME_BUFFER = 0xC0C8;
// A line is ten tiles of 16 bytes, 0xA0 in all, so the three lines start at 0x8F80, 0x9020 and
// 0x90C0, and the canvas ends before 0x9160.
constexpr uint16_t LIST_CANVAS = 0x8F80, LINE_BYTES = 10 * 16;
// the 30 tiles after the canvas
constexpr uint16_t AFTER_CANVAS = LIST_CANVAS + 3 * LINE_BYTES, AFTER_CANVAS_END = AFTER_CANVAS + 3 * LINE_BYTES;
// Offsets from the slot's base, where the checksum lies. The level byte follows the eight name
// bytes directly: 0x116 + 8 = 0x11E.
constexpr uint16_t SLOT_NAME = 0x116, SLOT_LEVEL = 0x11E;
// Text codes. The digits 0 to 9 are their own codes, which is why the expected strings below hold
// plain numbers next to these two.
constexpr uint8_t END = 0xF0, SPACE = 0xB0;
constexpr uint8_t EXP_BANK = 0x30;
// The hero's rows have two bytes and the members' rows three. The four tables lie back to back: 30
// rows of two bytes take 0x3C bytes, and 0x760E + 0x3C = 0x764A.
constexpr uint16_t HERO_TABLE = 0x760E, MEMBER_TABLES[3] = {0x764A, 0x76E0, 0x7767};

// `address` is the one the guest sees in the switchable window and has to be in 0x4000 to 0x7FFF;
// a lower one would land in an earlier bank. Bank 0x1E, address 0x5011 gives offset 0x78000 +
// 0x1011 = 0x79011.
uint8_t rom(uint8_t bank, uint16_t address) { return rom_data[bank * 0x4000 + (address - 0x4000)]; }
// Words are stored low byte first.
uint16_t rom_word(uint8_t bank, uint16_t address) {
    return uint16_t(rom(bank, address) | rom(bank, uint16_t(address + 1)) << 8);
}
// Reads from EXP_BANK only, low byte first. `row` counts from 0 and isn't checked against the
// table's length, so a row past the end reads the table behind it.
uint32_t rom_row24(uint16_t table, int row) {
    const uint16_t a = uint16_t(table + 3 * row);
    return rom(EXP_BANK, a) | rom(EXP_BANK, uint16_t(a + 1)) << 8 | rom(EXP_BANK, uint16_t(a + 2)) << 16;
}

Bytes vram(GuestMachine& m, uint16_t address, size_t count) { return text::vram_bytes(m, address, count); }

// The tiles of a record line: the glyphs of `text`, blank tiles after them up
// to `tiles`.
Bytes line_of(GuestMachine& m, const Bytes& codes, int tiles) {
    // The result is 16 bytes per tile. Codes beyond `tiles` are not cut off, since the loop below
    // only ever adds; callers have to shorten the text themselves, as `record_line` does.
    Bytes out;
    for (uint8_t c : codes) {
        const Bytes g = glyph(m, c);
        out.insert(out.end(), g.begin(), g.end());
    }
    while (out.size() < size_t(16 * tiles)) {
        const Bytes b = blank_tile();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// A sealed, used slot whose saved hero is `name` (8 bytes) at `level_byte`.
Slot record_slot(uint8_t seed, const Bytes& name, uint8_t level_byte) {
    // `name` must hold at least eight bytes, because the loop reads that many whatever its size.
    // The seal comes after the last change: a name or level written later would leave the old
    // checksum in place and turn the slot into a damaged one.
    Slot s = saved_slot(seed);
    for (size_t i = 0; i < 8; ++i) s[SLOT_NAME + i] = name[i];
    s[SLOT_LEVEL] = level_byte;
    return sealed(s);
}
Bytes padded_name(const std::string& text) {
    // The resize pads and cuts alike: "Bo" gets six end marks, a text of eight characters gets
    // none, and a longer one loses its tail.
    Bytes name = chars(text);
    name.resize(8, END);
    return name;
}

// The record line a valid slot gives: its name in five tiles, "LV", the
// level's tens (or a space) and units, a blank tile.
Bytes record_line(GuestMachine& m, const std::string& name, uint8_t tens, uint8_t units) {
    // Two fields of five tiles make the ten of a line. "Nell" at level 12 becomes four glyphs and
    // a blank, then "LV12" and a blank. The cut to five characters matches what stays visible of a
    // long name.
    Bytes codes = chars(name.substr(0, 5));
    Bytes tiles = line_of(m, codes, 5);
    const Bytes level = line_of(m, {ch('L'), ch('V'), tens, units}, 5);
    tiles.insert(tiles.end(), level.begin(), level.end());
    return tiles;
}
Bytes empty_line(GuestMachine& m) { return line_of(m, chars("EMPTY"), 10); }

// --- the record list ---

enum class SlotKind { Valid, ChecksumLow, ChecksumHigh, Erased, Zeros, Blank };

// `game` picks the half of the cartridge RAM the case runs on; the test fills the other half, `1 -
// game`, with decoys.
struct LineCase {
    const char* name;
    SlotKind kind;
    int game;
};

Slot slot_of(SlotKind kind) {
    Slot s = record_slot(0x21, padded_name("Nell"), 11);
    // The checksum cases flip one bit of the stored sum after sealing, so the data is intact and
    // only the comparison of that one byte can reject the slot. The erased case does the opposite:
    // it is sealed again after the used byte is cleared, so the checksum is right and only the
    // used byte can reject it. A slot of 0xFF has a nonzero used byte, so a check for zero there
    // would not be enough to show it as empty.
    switch (kind) {
    case SlotKind::Valid: break;
    case SlotKind::ChecksumLow: s[0] ^= 0x01; break;
    case SlotKind::ChecksumHigh: s[1] ^= 0x80; break;
    case SlotKind::Erased: s[SLOT_USED] = 0, s = sealed(s); break;
    case SlotKind::Zeros: s = filled_slot(0x00); break;
    case SlotKind::Blank: s = filled_slot(0xFF); break;
    }
    return s;
}

const LineCase LINE_CASES[] = {
    {"ValidRecord", SlotKind::Valid, 0},
    {"ValidRecordOfGame1", SlotKind::Valid, 1},
    {"ChecksumLowByteWrong", SlotKind::ChecksumLow, 0},
    {"ChecksumHighByteWrong", SlotKind::ChecksumHigh, 1},
    {"UsedByteZeroChecksumRight", SlotKind::Erased, 0},
    {"AllZeros", SlotKind::Zeros, 0},
    {"AllFF", SlotKind::Blank, 1},
};

class RecordList : public testing::TestWithParam<LineCase> {};

// The case's slot as record 1, between valid records 0 and 2 (whose last
// tiles only the list's clear blanks); the other game's half holds valid
// records that must not show.
TEST_P(RecordList, ShowsEachRecordOfTheRunningGame) {
    const LineCase& k = GetParam();
    const Slot first = record_slot(0x40, padded_name("Orin"), 0);
    const Slot third = record_slot(0x50, padded_name("Ula"), 30);
    const Slot tested = slot_of(k.kind);
    // The lambda must set up everything the routine reads, as it prepares both machines that are
    // compared.
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_LIST, [&](GuestMachine& m) {
        put_field(m);
        // The wipe has to come before the slots are put in, or it would erase them.
        std::memset(m.ctx().eram, 0xFF, size_t(m.ctx().eram_size));
        for (int s = 0; s < 3; ++s) put_slot(m, 1 - k.game, s, record_slot(uint8_t(0x60 + s), padded_name("Zed"), 40));
        put_slot(m, k.game, 0, first);
        put_slot(m, k.game, 1, tested);
        put_slot(m, k.game, 2, third);
        m.write8(facility::GAME_SELECT, uint8_t(k.game));
        m.write8(SAVE_PRESENT, 0x5A);
        // Marks all 60 tiles, the 30 of the canvas and the 30 behind it. Inside the canvas the
        // marker must be gone, even in the blank tenth tile of a line; behind it every byte must
        // still be there.
        for (uint16_t a = LIST_CANVAS; a < AFTER_CANVAS_END; ++a) m.ctx().vram[a - 0x8000] = 0x3C;
    });
    // A failure here ends the test, as the checks below look at the translated machine only and
    // would say nothing about the other path.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    // The level shown is the stored byte plus one, so byte 0 reads as level 1, with a space for
    // the missing tens.
    EXPECT_EQ(vram(m, LIST_CANVAS, LINE_BYTES), record_line(m, "Orin", SPACE, 1)) << "record 0, level byte 0";
    const Bytes line = vram(m, LIST_CANVAS + LINE_BYTES, LINE_BYTES);
    if (k.kind == SlotKind::Valid) {
        EXPECT_EQ(line, record_line(m, "Nell", 1, 2)) << "level byte 11";
    } else {
        EXPECT_EQ(line, empty_line(m));
    }
    EXPECT_EQ(vram(m, LIST_CANVAS + 2 * LINE_BYTES, LINE_BYTES), record_line(m, "Ula", 3, 1)) << "level byte 30";
    // The canvas address is left on the third line and not put back to the first; a caller that
    // draws again has to set it.
    EXPECT_EQ(facility::read16(m, TEXT_CANVAS_ADDR), LIST_CANVAS + 2 * LINE_BYTES);
    EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (Bytes{1, 10}));
    EXPECT_EQ(m.read8(SAVE_PRESENT), last_nonzero(third, 0)) << "from the last slot";
    EXPECT_EQ(m.ctx().ram_enabled, 0) << "cartridge RAM disabled again";
    EXPECT_EQ(vram(m, AFTER_CANVAS, AFTER_CANVAS_END - AFTER_CANVAS), Bytes(AFTER_CANVAS_END - AFTER_CANVAS, 0x3C))
        << "only the 30 tiles of the canvas cleared";
}

INSTANTIATE_TEST_SUITE_P(Slots, RecordList, testing::ValuesIn(LINE_CASES),
                         [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// save_present after the list: the last nonzero byte of the last slot that
// has one; unchanged when the three slots hold only zeros.
struct PresentCase {
    // `nonzero[s]` says whether slot `s` holds a record or only zeros.
    const char* name;
    bool nonzero[3];
};

const PresentCase PRESENT_CASES[] = {
    {"AllThreeHoldBytes", {true, true, true}},
    {"Slot2Zeros", {true, true, false}},
    {"OnlySlot0HoldsBytes", {true, false, false}},
    {"AllZeros", {false, false, false}},
};

class RecordListSavePresent : public testing::TestWithParam<PresentCase> {};

TEST_P(RecordListSavePresent, HoldsTheLastNonzeroByteMet) {
    const PresentCase& k = GetParam();
    Slot slots[3];
    // The value placed in save_present before the call; it stays the expected one if no slot
    // replaces it.
    uint8_t expected = 0x5A;
    for (int s = 0; s < 3; ++s) {
        slots[s] = k.nonzero[s] ? record_slot(uint8_t(0x10 * s + 3), padded_name("Ada"), 4) : filled_slot(0);
        // a last nonzero byte of its own
        if (k.nonzero[s]) {
            // A different value per slot shows which slot the result came from. With slots 0 and 1
            // filled and slot 2 zero, `expected` goes from 0x5A to 0xA1 to 0xA2 and stays there.
            // The slot is sealed once more because this byte changes after `record_slot` sealed
            // it.
            slots[s][0x3FF] = uint8_t(0xA1 + s);
            slots[s] = sealed(slots[s]);
            expected = slots[s][0x3FF];
        }
    }
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_LIST, [&](GuestMachine& m) {
        put_field(m);
        for (int s = 0; s < 3; ++s) put_slot(m, 0, s, slots[s]);
        m.write8(SAVE_PRESENT, 0x5A);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(SAVE_PRESENT), expected);
}

INSTANTIATE_TEST_SUITE_P(Slots, RecordListSavePresent, testing::ValuesIn(PRESENT_CASES),
                         [](const testing::TestParamInfo<PresentCase>& info) { return std::string(info.param.name); });

// The lines through 1E:5011 from another canvas: ten tiles apart, whatever
// the caller's width; the canvas ends on the third line.
TEST(RecordLines, FollowTheCallersCanvas) {
    // Two empty slots and one record, so both kinds of line are drawn from a canvas that is not
    // the list's own. The lines must land at 0x8C00, 0x8CA0 and 0x8D40, 0xA0 bytes apart.
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_LINES, [&](GuestMachine& m) {
        put_field(m);
        put_slot(m, 0, 0, filled_slot(0));
        put_slot(m, 0, 1, filled_slot(0));
        put_slot(m, 0, 2, record_slot(0x33, padded_name("Bo"), 98));
        facility::write16(m, TEXT_CANVAS_ADDR, 0x8C00);
        m.write8(TEXT_CANVAS_SIZE, 1), m.write8(TEXT_CANVAS_SIZE + 1, 10);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(vram(m, 0x8C00, LINE_BYTES), empty_line(m));
    EXPECT_EQ(vram(m, 0x8CA0, LINE_BYTES), empty_line(m));
    // Only nine tiles are compared, five of name and four of level. The tenth is blank in the list
    // because the list clears its canvas first, which this entry is not expected to do. The
    // "EMPTY" lines above are compared over all ten.
    const Bytes third = record_line(m, "Bo", 9, 9);
    EXPECT_EQ(vram(m, 0x8D40, 9 * 16), Bytes(third.begin(), third.end() - 16)) << "level byte 98";
    EXPECT_EQ(facility::read16(m, TEXT_CANVAS_ADDR), 0x8D40);
}

// --- the saved name and level ---

struct LevelCase {
    const char* name;
    uint8_t level_byte;
    uint8_t tens, units;
};

// Level is byte + 1, shown by its last two digits. Byte 99 gives 100, whose tens digit is 0 and
// becomes a space. Byte 255 gives 256 and shows 56, so the addition must not wrap in eight bits,
// which would give level 0.
const LevelCase LEVEL_CASES[] = {
    {"Byte0", 0, SPACE, 1},     {"Byte8", 8, SPACE, 9},  {"Byte9", 9, 1, 0},         {"Byte98", 98, 9, 9},
    {"Byte99DropsTheHundreds", 99, SPACE, 0}, {"Byte110", 110, 1, 1}, {"Byte255", 255, 5, 6},
};

class RecordSummary : public testing::TestWithParam<LevelCase> {};

// 1E:5092 alone, as before an overwrite question: the argument strings and
// the two fields at the canvas, which is put back.
TEST_P(RecordSummary, FillsTheArgumentsAndPrintsTheFields) {
    const LevelCase& k = GetParam();
    const Bytes name = padded_name("Iris");
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_SUMMARY, [&](GuestMachine& m) {
        put_field(m);
        put_slot(m, 1, 2, record_slot(0x44, name, k.level_byte));
        facility::write16(m, TEXT_CANVAS_ADDR, 0x9280);
        m.write8(TEXT_CANVAS_SIZE, 2), m.write8(TEXT_CANVAS_SIZE + 1, 18);
        // Marks the full canvas of 2 x 18 = 36 tiles, of which the two fields may change the first
        // nine.
        for (uint16_t a = 0x9280; a < 0x9280 + 36 * 16; ++a) m.ctx().vram[a - 0x8000] = 0x3C;
        m.fill(RECORD_NAME_ARG, 12, 0x77);
        // HL has to point at the slot's used byte, not at its base.
        m.set_hl(uint16_t(slot_base(1, 2) + SLOT_USED));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The argument keeps all eight name bytes and gets an end mark of its own as the ninth, so a
    // name without one still ends. For "Iris" that is four letters and five end marks.
    Bytes name_arg = name;
    name_arg.push_back(END);
    EXPECT_EQ(m.read(RECORD_NAME_ARG, 9), name_arg);
    EXPECT_EQ(m.read(RECORD_LEVEL_ARG, 3), (Bytes{k.tens, k.units, END}));
    const Bytes fields = record_line(m, "Iris", k.tens, k.units);
    EXPECT_EQ(vram(m, 0x9280, 9 * 16), Bytes(fields.begin(), fields.end() - 16));
    EXPECT_EQ(vram(m, 0x9280 + 9 * 16, 27 * 16), Bytes(27 * 16, 0x3C)) << "the canvas's other tiles untouched";
    EXPECT_EQ(facility::read16(m, TEXT_CANVAS_ADDR), 0x9280);
    EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18}));
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordSummary, testing::ValuesIn(LEVEL_CASES),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// A name of eight characters runs on into the level field, which is cleared
// and printed after it: the first five characters stay.
TEST(RecordSummary, ALongNameKeepsItsFirstFiveCharacters) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, RECORD_SUMMARY, [&](GuestMachine& m) {
        put_field(m);
        // `chars` is used without padding: eight letters fill the name field and leave no end mark
        // inside it.
        put_slot(m, 0, 0, record_slot(0x45, chars("Wilhelmi"), 20));
        facility::write16(m, TEXT_CANVAS_ADDR, 0x9000);
        m.write8(TEXT_CANVAS_SIZE, 1), m.write8(TEXT_CANVAS_SIZE + 1, 10);
        m.set_hl(uint16_t(slot_base(0, 0) + SLOT_USED));
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // `record_line` cuts the name to "Wilhe", so the expected tiles show the level field printed
    // over the letters that ran on.
    const Bytes expected = record_line(m, "Wilhelmi", 2, 1);
    EXPECT_EQ(vram(m, 0x9000, 9 * 16), Bytes(expected.begin(), expected.end() - 16));
}

// --- digit strings ---

struct DigitCase {
    const char* name;
    uint32_t value;  // 24-bit
    Bytes digits;
};

// Seven places at most. The first takes whatever is left above a million, so it can pass 9:
// 0xFFFFFF is 16777215 and gives 16 in one byte, then 7, 7, 7, 2, 1, 5. Zero still yields one
// digit.
const DigitCase DIGIT_CASES[] = {
    {"Zero", 0, {0}},
    {"Seven", 7, {7}},
    {"Ten", 10, {1, 0}},
    {"OneHundredAndOne", 101, {1, 0, 1}},
    {"FiveDigits", 65535, {6, 5, 5, 3, 5}},
    {"AMillion", 1000000, {1, 0, 0, 0, 0, 0, 0}},
    {"NineMillions", 9999999, {9, 9, 9, 9, 9, 9, 9}},
    {"TenMillionsAsOneByte", 10000001, {10, 0, 0, 0, 0, 0, 1}},
    {"Largest", 0xFFFFFF, {16, 7, 7, 7, 2, 1, 5}},
};

class DigitString : public testing::TestWithParam<DigitCase> {};

TEST_P(DigitString, WritesTheDigitsWithoutLeadingZeros) {
    const DigitCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, DIGITS, [&](GuestMachine& m) {
        // Ten marker bytes are more than the longest string, seven digits and an end mark, so the
        // tail shows that nothing is written behind the mark.
        m.fill(DIGITS_ARG, 10, 0xEE);
        m.write(BCD_INPUT, Bytes{uint8_t(k.value), uint8_t(k.value >> 8), uint8_t(k.value >> 16)});
    });
    ASSERT_EQ(r.difference, "");
    Bytes expected = k.digits;
    expected.push_back(END);
    expected.resize(10, 0xEE);
    EXPECT_EQ(r.translated.read(DIGITS_ARG, 10), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DigitString, testing::ValuesIn(DIGIT_CASES),
                         [](const testing::TestParamInfo<DigitCase>& info) { return std::string(info.param.name); });

// --- experience to the next level ---

struct NextLevelCase {
    const char* name;
    uint16_t routine;
    uint16_t table;
    uint8_t level_byte;
    uint32_t experience;  // 24-bit, as the record holds it
    Bytes digits;
};

// The row read is level byte + 1, and the difference wraps at the table's width. Hero byte 4 reads
// row 5, and 220 - 220 = 0; byte 0 with 8 points gives 7 - 8 = 65535. The hero's subtraction uses
// the low 16 bits only: 0x012345 counts as 9029, and 65535 - 9029 = 56506. The offset into the
// table is cut to eight bits: byte 0x7F makes 2 x 0x80 = 0x100, which is offset 0 and row 0 again.
const NextLevelCase NEXT_LEVEL_CASES[] = {
    {"HeroAtTheRow", NEXT_LEVEL_16, HERO_TABLE, 4, 220, {0}},
    {"HeroLevel1", NEXT_LEVEL_16, HERO_TABLE, 0, 3, {4}},
    {"HeroPastTheRowWraps", NEXT_LEVEL_16, HERO_TABLE, 0, 8, {6, 5, 5, 3, 5}},
    {"HeroLastRowMinusTheLow16Bits", NEXT_LEVEL_16, HERO_TABLE, 28, 0x012345, {5, 6, 5, 0, 6}},
    {"HeroThirdByteIgnored", NEXT_LEVEL_16, HERO_TABLE, 9, 0xFF0B00, {8, 4}},
    {"HeroOffsetIn8Bits", NEXT_LEVEL_16, HERO_TABLE, 0x7F, 0, {0}},
    {"RowAcrossAPageBoundary", NEXT_LEVEL_16, HERO_TABLE - 30, 15, 0, {7}},  // $75F0 + 32: row 1
    {"MemberOffsetIn8Bits", NEXT_LEVEL_24, MEMBER_TABLES[0], 0xAA, 0, {7, 8, 6, 4, 3, 2}},  // 3 x $AB = $201: $764B
    {"Member0AMillion", NEXT_LEVEL_24, MEMBER_TABLES[0], 48, 0, {1, 0, 0, 0, 0, 0, 0}},
    {"Member0AtTheRow", NEXT_LEVEL_24, MEMBER_TABLES[0], 1, 32, {0}},
    {"Member1FirstLevel", NEXT_LEVEL_24, MEMBER_TABLES[1], 0, 4, {2, 0}},
    {"Member2Past", NEXT_LEVEL_24, MEMBER_TABLES[2], 2, 0x000100, {3, 4, 4}},
    {"Member0WrapsModulo2To24", NEXT_LEVEL_24, MEMBER_TABLES[0], 0, 13, {16, 7, 7, 7, 2, 1, 5}},
    {"Member2BorrowThroughThreeBytes", NEXT_LEVEL_24, MEMBER_TABLES[2], 33, 0x0100FF, {9, 3, 4, 2, 0, 9}},
};

class NextLevel : public testing::TestWithParam<NextLevelCase> {};

TEST_P(NextLevel, WritesTheRowAfterTheLevelMinusTheExperience) {
    const NextLevelCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, k.routine, [&](GuestMachine& m) {
        m.fill(DIGITS_ARG, 10, 0xEE);
        m.write(0xC9E9, Bytes{uint8_t(k.experience), uint8_t(k.experience >> 8), uint8_t(k.experience >> 16)});
        m.write8(0xC9EC, 0x11);          // the record's byte after the experience
        m.write8(BCD_INPUT + 3, 0x5C);   // and the byte after bcd_input
        // The routine's inputs: A the level byte, B the bank of the table, DE its address and HL
        // the experience. C is no input here and holds an arbitrary value; the page-boundary test
        // below passes zero in it.
        m.set_a(k.level_byte), m.set_bc(EXP_BANK << 8 | 0x99), m.set_de(k.table), m.set_hl(0xC9E9);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    Bytes expected = k.digits;
    expected.push_back(END);
    expected.resize(10, 0xEE);
    EXPECT_EQ(r.translated.read(DIGITS_ARG, 10), expected);
    EXPECT_EQ(r.translated.read(0xC9E9, 3),
              (Bytes{uint8_t(k.experience), uint8_t(k.experience >> 8), uint8_t(k.experience >> 16)}))
        << "the experience is only read";
    EXPECT_EQ(r.translated.read8(BCD_INPUT + 3), 0x5C) << "three bytes of bcd_input at most";
    // The check relies on the bank's first byte being its own number, so a read at $4000 tells
    // which bank is mapped. The routine has to leave the caller's bank to reach the table in
    // EXP_BANK.
    EXPECT_EQ(r.translated.read8(0x4000), BANK) << "the caller's bank mapped again";
}

INSTANTIATE_TEST_SUITE_P(Tables, NextLevel, testing::ValuesIn(NEXT_LEVEL_CASES),
                         [](const testing::TestParamInfo<NextLevelCase>& info) { return std::string(info.param.name); });

// A 24-bit row past the table's first page: member 1's table at $76E0, row
// 11 at $7701.
TEST(NextLevelRows, ATwentyFourBitRowAcrossAPageBoundary) {
    // With no experience the result is the row itself, so the expected digits come from the ROM.
    // Level byte 10 selects row 11, offset 33: 0xE0 + 0x21 passes 0xFF, and the carry has to reach
    // the address's high byte.
    const uint32_t row = rom_row24(MEMBER_TABLES[1], 11);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, NEXT_LEVEL_24, [&](GuestMachine& m) {
        m.fill(DIGITS_ARG, 10, 0xEE);
        m.fill(0xC9E9, 3, 0);
        m.set_a(10), m.set_bc(EXP_BANK << 8), m.set_de(MEMBER_TABLES[1]), m.set_hl(0xC9E9);
    });
    ASSERT_EQ(r.difference, "");
    Bytes expected;
    for (char c : std::to_string(row)) expected.push_back(uint8_t(c - '0'));
    expected.push_back(END);
    EXPECT_EQ(r.translated.read(DIGITS_ARG, expected.size()), expected);
}

// --- the member-name argument ---

struct NameCase {
    const char* name;
    Bytes record_name;
    size_t written;  // bytes written from TEXT_ARG_NAME on
};

// The end mark is copied too and ends the copy, so `written` is its position plus one. Eight bytes
// without a mark get one added as the ninth.
const NameCase NAME_CASES[] = {
    {"LeadingEnd", {END, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}, 1},
    {"EndAtByte1", {0x0A, END, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}, 2},
    {"EndAtByte4", {0x0A, 0x0B, 0x0C, 0x0D, END, END, END, END}, 5},
    {"EndAtByte7", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, END}, 8},
    {"EightBytesWithoutEnd", {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11}, 9},
};

class MemberNameArgument : public testing::TestWithParam<NameCase> {};

TEST_P(MemberNameArgument, CopiesTheNameUpToItsEnd) {
    const NameCase& k = GetParam();
    const uint16_t record = record_address(1);
    GuestCallOnBothPaths r = call_on_both_paths(BANK, MEMBER_NAME, [&](GuestMachine& m) {
        m.fill(NAME_ARG, 12, 0x66);
        m.write(record, k.record_name);
        // A byte right behind the name that is not an end mark; a copy that ran past eight bytes
        // would bring it into the argument.
        m.write8(uint16_t(record + 8), 0x42);
        m.set_hl(record), m.set_bc(0x1234);
    });
    ASSERT_EQ(r.difference, "");
    Bytes expected = k.record_name;
    if (k.written == 9) expected.push_back(END);
    // First cut to the bytes that are written, then filled up with the marker. For a mark at byte
    // 1 this leaves 0x0A, END and ten bytes of 0x66, so the rest of the source name must not
    // appear.
    expected.resize(k.written);
    expected.resize(12, 0x66);
    EXPECT_EQ(r.translated.read(NAME_ARG, 12), expected);
    EXPECT_EQ(r.translated_call.regs.hl(), record) << "HL given back";
}

INSTANTIATE_TEST_SUITE_P(Names, MemberNameArgument, testing::ValuesIn(NAME_CASES),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// --- the first member who stands ---

struct StandingCase {
    const char* name;
    uint8_t count;
    uint8_t order[3];
    bool fallen[3];  // by member index
    int named;       // the member whose name comes to name_buffer, -1 none
};

// `order` goes by party position and `fallen` by member index, so a routine that mixed them up
// would fail these cases. With a count of 2 the third position is not looked at, although its
// member stands. With a count of 0 position 0 is still examined, so an empty party can yield a
// name.
const StandingCase STANDING_CASES[] = {
    {"PartyOrderNotMemberIndex", 3, {2, 0, 1}, {false, false, false}, 2},
    {"FirstFallenSecondStands", 3, {0, 1, 2}, {true, false, false}, 1},
    {"OnlyTheLastStands", 3, {1, 2, 0}, {false, true, true}, 0},
    {"EveryMemberFallen", 3, {0, 1, 2}, {true, true, true}, -1},
    {"CountBoundsTheSearch", 2, {0, 1, 2}, {true, true, false}, -1},
    {"CountZeroExaminesPosition0", 0, {1, 0, 2}, {true, false, true}, 1},
    {"CountZeroPosition0Fallen", 0, {1, 0, 2}, {false, true, false}, -1},
};

class FirstStandingMember : public testing::TestWithParam<StandingCase> {};

TEST_P(FirstStandingMember, NamesTheFirstInPartyOrder) {
    const StandingCase& k = GetParam();
    // member names with bytes after an end mark, which are copied too
    const Bytes names[3] = {{0x0A, 0x0B, END, 0x21, 0x22, 0x23, 0x24, 0x25},
                            {0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13},
                            {0x14, END, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35}};
    GuestCallOnBothPaths r = call_on_both_paths(BANK, FIRST_STANDING, [&](GuestMachine& m) {
        for (int i = 0; i < 3; ++i) {
            m.write(record_address(i), names[i]);
            // Bit 7 of the status marks a fallen member. 0x47 sets other bits without it, so a
            // test for a nonzero status would wrongly pass over members who stand.
            m.write8(uint16_t(record_address(i) + RECORD_STATUS), k.fallen[i] ? 0x80 : 0x47);
        }
        m.write8(PARTY_COUNT, k.count);
        m.write(PARTY_ORDER, Bytes(k.order, k.order + 3));
        m.fill(NAME_BUFFER, 9, 0x55);
    });
    ASSERT_EQ(r.difference, "");
    // All eight bytes are copied and an end mark put ninth, even if the name ends earlier; the
    // member-name argument above stops at the first mark instead. With nobody standing the buffer
    // keeps its old contents, so a caller can't tell that case from the buffer alone.
    Bytes expected(9, 0x55);
    if (k.named >= 0) {
        expected = names[k.named];
        expected.push_back(END);
    }
    EXPECT_EQ(r.translated.read(NAME_BUFFER, 9), expected);
}

INSTANTIATE_TEST_SUITE_P(Parties, FirstStandingMember, testing::ValuesIn(STANDING_CASES),
                         [](const testing::TestParamInfo<StandingCase>& info) { return std::string(info.param.name); });

// --- ROM tables ---

TEST(RecordTables, SaveSlotBases) {
    // One pointer per game, each to four slot addresses of two bytes: 0x5143 + 8 = 0x514B.
    EXPECT_EQ(rom_word(BANK, 0x513F), 0x5143);
    EXPECT_EQ(rom_word(BANK, 0x5141), 0x514B);
    for (int game = 0; game < 2; ++game) {
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(rom_word(BANK, uint16_t(0x5143 + 8 * game + 2 * slot)), slot_base(game, slot));
    }
}

TEST(RecordTables, PartyLevelCapsAndTables) {
    // Four bytes per member: the last row's number, the table's address low byte first, and its
    // bank. The first entry reads row 0x31 = 49, table 0x764A, bank 0x30.
    const Bytes expected = {0x31, 0x4A, 0x76, 0x30, 0x2C, 0xE0, 0x76, 0x30, 0x22, 0x67, 0x77, 0x30};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rom(BANK, uint16_t(0x53EB + i)), expected[i]) << i;
}

TEST(RecordTables, ListFrameAndCursorCells) {
    // Each row starts with its left cells, is filled to 14 and gets its right edge. The record
    // rows 1, 3 and 5 start with four cells and go on with ten consecutive tile numbers; the
    // others repeat their `inner` tile.
    std::vector<Bytes> rows = {{0x64}, {0x68, 0x7E, 0x71, 0x4F}, {0x68}, {0x68, 0x7E, 0x72, 0x4F}, {0x68},
                               {0x68, 0x7E, 0x73, 0x4F}, {0x66}};
    const uint8_t inner[7] = {0x6A, 0, 0x7E, 0, 0x7E, 0, 0x6B};
    // Low bytes of the canvas tile numbers, with 0 for a row without any. The canvas at 0x8F80
    // starts at tile 0xF8, so the first line runs 0xF8 to 0xFF and wraps to 0x00 and 0x01, and the
    // second starts at 0x02. Moving the canvas would mean changing these as well.
    const uint8_t first_tile[7] = {0, 0xF8, 0, 0x02, 0, 0x0C, 0};
    const uint8_t right[7] = {0x65, 0x69, 0x69, 0x69, 0x69, 0x69, 0x67};
    EXPECT_EQ(rom(BANK, 0x6F33), 15);
    EXPECT_EQ(rom(BANK, 0x6F34), 7);
    for (int r = 0; r < 7; ++r) {
        Bytes row = rows[size_t(r)];
        while (row.size() < 14) row.push_back(first_tile[r] ? uint8_t(first_tile[r] + row.size() - 4) : inner[r]);
        row.push_back(right[r]);
        for (int c = 0; c < 15; ++c) EXPECT_EQ(rom(BANK, uint16_t(0x6F35 + 15 * r + c)), row[size_t(c)]) << r << "," << c;
    }
    // Offsets in a map 32 cells wide: 0x21, 0x61 and 0xA1 are column 1 of rows 1, 3 and 5, the
    // cells left of the record numbers. 0xFFFF closes the table.
    const uint16_t cells[4] = {0x0021, 0x0061, 0x00A1, 0xFFFF};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rom_word(BANK, uint16_t(0x4EA9 + 2 * i)), cells[i]);
}

// Each rst $00 of the record keepers and of the experience report, and the
// words behind it.
TEST(RecordTables, StateJumpTables) {
    struct Table {
        uint16_t rst;
        std::vector<uint16_t> targets;
    };
    // In each entry the first target is the address right behind the table, which confirms the
    // number of words: 0x4CCF + 1 + 2 x 7 = 0x4CDE. The first table's last two states share one
    // target.
    const Table tables[] = {
        {0x4CCF, {0x4CDE, 0x4DF1, 0x4E47, 0x4EB1, 0x4FB1, 0x4FCE, 0x4FCE}},
        {0x4CE1, {0x4CEA, 0x4D1B, 0x4D2B, 0x4D52}},
        {0x4D33, {0x4D38, 0x4D43}},
        {0x4EB4, {0x4EBF, 0x4F05, 0x4F43, 0x4F53, 0x4F7E}},
        {0x4F5B, {0x4F60, 0x4F6B}},
        {0x4F86, {0x4F8B, 0x4FA2}},
        {0x4FD1, {0x4FD6, 0x4FF1}},
        {0x5200, {0x520F, 0x53F7, 0x544D, 0x54AF, 0x5663, 0x56C2, 0x56DF}},
        {0x5212, {0x521F, 0x5267, 0x52B7, 0x5307, 0x5325, 0x534C}},
        {0x532D, {0x5332, 0x533D}},
        {0x54B2, {0x54BD, 0x5503, 0x55BA, 0x55D8, 0x560D}},
        {0x55E0, {0x55E5, 0x55EE}},
        {0x5615, {0x561A, 0x5654}},
        {0x56E2, {0x56E7, 0x5702}},
        {0x5DCD, {0x5DD6, 0x5DDF, 0x5ED4, 0x5F1B}},
        {0x5DE2, {0x5DE9, 0x5E31, 0x5E81}},
    };
    for (const Table& t : tables) {
        // 0xC7 is the opcode of rst $00; the target words follow it at once, low byte first.
        EXPECT_EQ(rom(BANK, t.rst), 0xC7) << std::hex << t.rst;
        for (size_t i = 0; i < t.targets.size(); ++i)
            EXPECT_EQ(rom_word(BANK, uint16_t(t.rst + 1 + 2 * i)), t.targets[i]) << std::hex << t.rst << " entry " << i;
    }
    EXPECT_EQ(rom(BANK, 0x4FF1), 0xC9) << "a bare return";
    EXPECT_EQ(rom(BANK, 0x5702), 0xC9) << "a bare return";
}

TEST(ExperienceTables, TheHerosRows) {
    const uint16_t rows[30] = {0,     7,     23,    47,    110,   220,   450,   800,   1300,  2000,
                               2900,  4000,  5500,  7500,  10000, 13000, 17000, 21000, 25000, 29000,
                               33000, 37000, 41000, 45000, 49000, 53000, 57000, 61000, 65000, 65535};
    // Pins the literal rows behind the hero's cases above; the last one, 65535, is the most a
    // two-byte row can hold.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(rom_word(EXP_BANK, uint16_t(HERO_TABLE + 2 * i)), rows[i]) << "row " << i;
}

TEST(ExperienceTables, TheMembersTablesFollowWithTheirTellingRows) {
    struct Telling {
        int rows;
        // `last` holds the final three rows, which the loop below reads from `rows - 3` on.
        std::vector<uint32_t> first, last;
    };
    const Telling tables[3] = {
        {50, {0, 12, 32, 72, 140, 280}, {920000, 970000, 1000000}},
        {45, {0, 24, 60, 110, 200}, {900000, 960000, 1000000}},
        {35, {0, 100, 300, 600, 1200}, {820000, 910000, 1000000}},
    };
    EXPECT_EQ(MEMBER_TABLES[0], HERO_TABLE + 60);
    for (int m = 0; m < 3; ++m) {
        const Telling& t = tables[m];
        if (m < 2) {
            // Each table ends where the next begins: 0x764A + 3 x 50 = 0x76E0, and 0x76E0 + 3 x 45
            // = 0x7767.
            EXPECT_EQ(MEMBER_TABLES[m] + 3 * t.rows, MEMBER_TABLES[m + 1]);
        }
        for (size_t i = 0; i < t.first.size(); ++i) EXPECT_EQ(rom_row24(MEMBER_TABLES[m], int(i)), t.first[i]);
        for (size_t i = 0; i < t.last.size(); ++i)
            EXPECT_EQ(rom_row24(MEMBER_TABLES[m], t.rows - 3 + int(i)), t.last[i]);
        // Strictly rising rows mean that a level never needs the same total as the one before it.
        for (int i = 1; i < t.rows; ++i)
            EXPECT_LT(rom_row24(MEMBER_TABLES[m], i - 1), rom_row24(MEMBER_TABLES[m], i)) << "member " << m << " row " << i;
        // the cap's row is the table's last
        EXPECT_EQ(rom(BANK, uint16_t(0x53EB + 4 * m)), t.rows - 1);
    }
}

}  // namespace
