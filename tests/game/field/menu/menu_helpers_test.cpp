// The command menu's helpers in bank $03 on both paths: results and the
// registers each keeps (its callers carry pointers, counters and branch
// flags across them): the pointer additions, the others in the party, the
// message print and canvas clear, the block copy and draw through the RAM
// buffer, the confirm sound, the jingle, the record-byte and work-record
// addresses and the party-order lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_code.h"
#include "guest_machine.h"
#include "home/text/text_fixture.h"

namespace {

using namespace quillfire_test;
using quillfire_test::field::fill_ram;
using quillfire_test::field::read16;
using quillfire_test::field::write16;
using Bytes = std::vector<uint8_t>;

// Every call in these tests enters through this bank. Its first byte, at 0x4000, equals its
// number, so a read of 0x4000 after a call tells whether it is mapped again.
constexpr uint8_t BANK = 0x03;
constexpr uint16_t GAME_SELECT = 0xC8EA, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint16_t CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4, MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6;
constexpr uint16_t MENU_MISC = 0xD44E, TEXT_ARGS = 0xC200, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806;
// CANVAS_ADDR holds a word. CANVAS_SIZE is a pair of bytes: canvas_of() puts 1 in the first and
// the number of tiles in the second.
constexpr uint16_t CANVAS_ADDR = 0xC80A, CANVAS_SIZE = 0xC80C, TEXT_STATE = 0xC808, BUFFER = 0xC4C0;

// Registers a call starts with, chosen so that a changed one shows.
constexpr uint16_t BC_IN = 0x1234, DE_IN = 0x5678, HL_IN = 0x9ABC;
// The six bytes of the pairs and this one all differ, so a register that ends up with another
// one's value fails as well.
constexpr uint8_t A_IN = 0xC3;

// The order z, n, h, c is relied on by the positional initialisers here and in the case tables,
// and it is the order in which set_flags() takes them.
struct Flags {
    bool z, n, h, c;
};
// ALL_SET shows a flag that gets cleared and ALL_CLEAR one that gets set. MIXED has Z and H set
// with N and C clear, so it also shows flags that change places.
constexpr Flags ALL_SET{true, true, true, true}, ALL_CLEAR{false, false, false, false}, MIXED{true, false, true, false};

// A capital letter is a set flag and a small one a clear flag: MIXED gives "ZnHc". The result also
// serves as a parameter name, so it must stay letters only and differ for each value of the suite.
std::string flag_name(const Flags& f) {
    return std::string(f.z ? "Z" : "z") + (f.n ? "N" : "n") + (f.h ? "H" : "h") + (f.c ? "C" : "c");
}

// Overwrites A, the three pairs and the flags, so a test loads its own inputs after this call;
// loaded before it, they would be lost.
void start_with(GuestMachine& m, const Flags& f) {
    m.set_a(A_IN), m.set_bc(BC_IN), m.set_de(DE_IN), m.set_hl(HL_IN);
    m.set_flags(f.z, f.n, f.h, f.c);
}

// The registers a routine keeps, each as start_with() set it.
enum Kept : unsigned { KEEPS_A = 1, KEEPS_BC = 2, KEEPS_DE = 4, KEEPS_HL = 8, KEEPS_ALL = 15 };

// Compares with the start_with() values alone. A test that loads an input of its own into a
// register leaves that register out of the mask and checks it by itself.
void expect_kept(const GuestRegisters& r, unsigned kept) {
    if (kept & KEEPS_A) {
        EXPECT_EQ(r.a, A_IN) << "A kept";
    }
    if (kept & KEEPS_BC) {
        EXPECT_EQ(r.bc(), BC_IN) << "BC kept";
    }
    if (kept & KEEPS_DE) {
        EXPECT_EQ(r.de(), DE_IN) << "DE kept";
    }
    if (kept & KEEPS_HL) {
        EXPECT_EQ(r.hl(), HL_IN) << "HL kept";
    }
}

// These are four non-fatal checks, so one failing run names each flag that differs and not just
// the first.
void expect_flags(const GuestRegisters& r, const Flags& f) {
    EXPECT_EQ(r.zf, f.z) << "Z";
    EXPECT_EQ(r.nf, f.n) << "N";
    EXPECT_EQ(r.hf, f.h) << "H";
    EXPECT_EQ(r.cf, f.c) << "C";
}

// Both paths agree and the routine returned: the translated machine's
// registers.
GuestRegisters returned(const GuestCallOnBothPaths& r) {
    // EXPECT and not ASSERT, because a fatal gtest assertion needs a function returning void.
    // After a failure the registers are still handed back and the caller's own checks run too.
    EXPECT_EQ(r.difference, "");
    EXPECT_TRUE(r.translated_call.returned);
    return r.translated_call.regs;
}

// --- 16-bit additions -------------------------------------------------------

struct AddCase {
    const char* name;
    uint16_t pair;
    uint8_t a;
    // The sum modulo 0x10000: 0xFFFF plus 0x01 is expected as 0x0000.
    uint16_t sum;
};

// The same cases go through both additions, so a new case must hold for HL and for DE alike.
class PointerAdd : public testing::TestWithParam<AddCase> {};

// HL is input and result, so BC and DE alone can be compared with their starting values. A ends as
// the low byte of the sum: 0xC8FF plus 0x01 gives HL 0xC900 and A 0x00.
TEST_P(PointerAdd, HlPlusAKeepsBcAndDe) {
    const AddCase& k = GetParam();
    const GuestRegisters r = returned(call_on_both_paths(BANK, 0x41E2, [&](GuestMachine& m) {
        start_with(m, ALL_CLEAR);
        m.set_hl(k.pair), m.set_a(k.a);
    }));
    EXPECT_EQ(r.hl(), k.sum);
    EXPECT_EQ(r.a, uint8_t(k.sum)) << "A is the new L";
    expect_kept(r, KEEPS_BC | KEEPS_DE);
}

TEST_P(PointerAdd, DePlusAKeepsBcAndHl) {
    const AddCase& k = GetParam();
    // With ALL_SET an addition that took the carry in would turn 0xC8FF plus 0x01 into 0xC901
    // instead of 0xC900.
    for (const Flags& f : {ALL_CLEAR, ALL_SET}) {  // a carry on entry adds nothing
        const GuestRegisters r = returned(call_on_both_paths(BANK, 0x41E7, [&](GuestMachine& m) {
            start_with(m, f);
            m.set_de(k.pair), m.set_a(k.a);
        }));
        EXPECT_EQ(r.de(), k.sum) << flag_name(f);
        EXPECT_EQ(r.a, uint8_t(k.sum)) << "A is the new E";
        expect_kept(r, KEEPS_BC | KEEPS_HL);
    }
}

// AddsAFullByte tells an unsigned A from a signed one: 0xC8FF plus 0xFF must be 0xC9FE, while 0xFF
// read as minus one would give 0xC8FE. AddsZero shows that no carry reaches the high byte without
// an overflow of the low one.
INSTANTIATE_TEST_SUITE_P(Sums, PointerAdd,
                         testing::Values(AddCase{"CarryIntoTheHighByte", 0xC8FF, 0x01, 0xC900},
                                         AddCase{"AddsAFullByte", 0xC8FF, 0xFF, 0xC9FE},
                                         AddCase{"NoCarry", 0xC810, 0x20, 0xC830},
                                         AddCase{"AddsZero", 0xC8FF, 0x00, 0xC8FF},
                                         AddCase{"WrapsAtTheTop", 0xFFFF, 0x01, 0x0000}),
                         [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// --- Others in the party ----------------------------------------------------

struct OthersCase {
    const char* name;
    uint8_t game, count, others;
};

class OtherMembers : public testing::TestWithParam<OthersCase> {};

// For game 0 the answer is 0 without regard to the count; for game 1 it is the count less one, so
// 3 gives 2. Z must agree with A, so that a caller can branch on it straight away.
TEST_P(OtherMembers, CountsTheOthersAndAnswersZWhenNone) {
    const OthersCase& k = GetParam();
    const GuestRegisters r = returned(call_on_both_paths(BANK, 0x41EC, [&](GuestMachine& m) {
        m.write8(GAME_SELECT, k.game), m.write8(PARTY_COUNT, k.count);
        start_with(m, k.others ? ALL_SET : ALL_CLEAR);  // the opposite Z of the answer
    }));
    EXPECT_EQ(r.a, k.others);
    EXPECT_EQ(r.zf, k.others == 0);
    expect_kept(r, KEEPS_BC | KEEPS_DE | KEEPS_HL);
}

// The counts of the first game are picked so that count less one would not be 0: 3 would give 2, 0
// would give 0xFF and 0xFF would give 0xFE. A routine that read the count there would fail in each
// of them.
INSTANTIATE_TEST_SUITE_P(Parties, OtherMembers,
                         testing::Values(OthersCase{"FirstGameWhateverTheCountSays", 0, 3, 0},
                                         OthersCase{"FirstGameCountZero", 0, 0, 0},
                                         OthersCase{"FirstGameCountFF", 0, 0xFF, 0},
                                         OthersCase{"SecondGameAlone", 1, 1, 0},
                                         OthersCase{"SecondGameTwo", 1, 2, 1},
                                         OthersCase{"SecondGameThree", 1, 3, 2}),
                         [](const testing::TestParamInfo<OthersCase>& info) { return std::string(info.param.name); });

// --- Message print and canvas clear -----------------------------------------

constexpr uint16_t CANVAS = 0x8800;

// Prepares a canvas of one row. The RAM fill comes first because it would wipe the canvas words
// and whatever a test has stored, so tests write their own bytes after this call.
void canvas_of(GuestMachine& m, uint8_t tiles) {
    fill_ram(m, 0x00);
    write16(m, CANVAS_ADDR, CANVAS);
    m.write8(CANVAS_SIZE, 1), m.write8(CANVAS_SIZE + 1, tiles);
    // Paints one tile more than the canvas has, at 16 bytes a tile. With 3 tiles that is 0x8800 to
    // 0x883F, where the last 16 bytes are a guard that a clear must leave at 0x55. The array
    // starts at 0x8000, hence the subtraction.
    for (uint16_t a = CANVAS; a < CANVAS + 16 * (tiles + 1); ++a) m.ctx().vram[a - 0x8000] = 0x55;
    m.fill(0xDC00, 0xA8, 0xFF);  // every sound slot free
}

// The parameter is the set of flags on entry, which must come back unchanged from each routine
// tested here. The registers are a matter for the single tests: the jingle, for one, returns 1 in
// A.
class KeepsEverything : public testing::TestWithParam<Flags> {};

// The chosen message prints the string at TEXT_ARGS, so the expected tiles follow from the
// argument: 0x0A and 0x0B are the two glyphs and 0xF0 ends the string.
TEST_P(KeepsEverything, MessagePrintShowsTheStringOfTheMarksMessage) {
    const Flags f = GetParam();
    const Bytes arg = {0x0A, 0x0B, 0xF0};  // "AB"
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x41F6, [&](GuestMachine& m) {
        canvas_of(m, 4);
        m.write(TEXT_ARGS, arg);
        m.write8(MSG_GROUP, 9), m.write8(MSG_INDEX, 7);
        start_with(m, f);
    });
    const GuestRegisters regs = returned(r);
    expect_kept(regs, KEEPS_ALL);
    expect_flags(regs, f);
    GuestMachine& m = r.translated;
    // The four tiles lie 16 bytes apart, at 0x8800, 0x8810, 0x8820 and 0x8830. The last two held
    // 0x55 before, so blank tiles there mean that the print also wiped what the string does not
    // cover.
    EXPECT_EQ(text::vram_bytes(m, CANVAS, 16), text::glyph(m, 0x0A));
    EXPECT_EQ(text::vram_bytes(m, CANVAS + 16, 16), text::glyph(m, 0x0B));
    EXPECT_EQ(text::vram_bytes(m, CANVAS + 32, 16), text::blank_tile()) << "the rest of the line blank";
    EXPECT_EQ(text::vram_bytes(m, CANVAS + 48, 16), text::blank_tile());
    // The RAM fill had put 0 here as well, so this shows only that no print is left pending; the
    // glyph checks above show that one took place.
    EXPECT_EQ(m.read8(TEXT_STATE), 0) << "printed to its end";
    EXPECT_EQ(m.read8(0x4000), BANK) << "bank $03 mapped again";
}

TEST_P(KeepsEverything, CanvasClearBlanksTheCanvasAlone) {
    const Flags f = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x4205, [&](GuestMachine& m) {
        canvas_of(m, 3);
        start_with(m, f);
    });
    const GuestRegisters regs = returned(r);
    expect_kept(regs, KEEPS_ALL);
    expect_flags(regs, f);
    GuestMachine& m = r.translated;
    for (int t = 0; t < 3; ++t) EXPECT_EQ(text::vram_bytes(m, uint16_t(CANVAS + 16 * t), 16), text::blank_tile()) << t;
    // This is the guard tile painted by canvas_of(). A clear that ran one tile too far would blank
    // it.
    EXPECT_EQ(text::vram_bytes(m, CANVAS + 48, 16), Bytes(16, 0x55)) << "the tile behind the canvas";
}

TEST_P(KeepsEverything, ConfirmSoundRequestsEffect35) {
    const Flags f = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x4220, [&](GuestMachine& m) {
        // Both requests start at 0xFF, so the effect number shows as a write and the untouched
        // music request shows that the sound does not disturb the song.
        m.write8(SFX_REQUEST, 0xFF), m.write8(MUSIC_REQUEST, 0xFF);
        start_with(m, f);
    });
    const GuestRegisters regs = returned(r);
    EXPECT_EQ(r.translated.read8(SFX_REQUEST), 0x35);
    EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), 0xFF);
    expect_kept(regs, KEEPS_ALL);
    expect_flags(regs, f);
}

// The current song is copied to RESUME_MUSIC before the jingle is requested, so that it can be
// taken up again. CURRENT_MUSIC itself stays at 0x14: the routine only writes the request.
TEST_P(KeepsEverything, JingleRemembersTheSongAndRaisesTheWaitFlag) {
    const Flags f = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x4228, [&](GuestMachine& m) {
        // The two values differ so that the copy can be seen: 0x77 must give way to 0x14.
        m.write8(CURRENT_MUSIC, 0x14), m.write8(RESUME_MUSIC, 0x77);
        m.write8(MUSIC_REQUEST, 0xFF), m.write8(SFX_REQUEST, 0xFF), m.write8(MENU_MISC, 0);
        start_with(m, f);
    });
    const GuestRegisters regs = returned(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(RESUME_MUSIC), 0x14) << "the song that played before";
    EXPECT_EQ(m.read8(CURRENT_MUSIC), 0x14);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), 0x09);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF);
    EXPECT_EQ(m.read8(MENU_MISC), 1);
    // A is the one register not kept. It ends with the value just stored in MENU_MISC, so callers
    // that need their A have to save it.
    EXPECT_EQ(regs.a, 1);
    expect_kept(regs, KEEPS_BC | KEEPS_DE | KEEPS_HL);
    expect_flags(regs, f);
}

TEST_P(KeepsEverything, WorkRecordAddressKeepsAfBcDe) {
    const Flags f = GetParam();
    // 0xA2 is the offset at which the low byte overflows to exactly zero: 0xCA5E plus 0xA2 is
    // 0xCB00. 0xFF is the largest offset and gives 0xCB5D.
    for (uint8_t offset : {uint8_t(0x00), uint8_t(0x15), uint8_t(0xA2), uint8_t(0xFF)}) {
        const GuestRegisters regs = returned(call_on_both_paths(BANK, 0x4253, [&](GuestMachine& m) {
            start_with(m, f);
            m.set_a(offset);
        }));
        SCOPED_TRACE(int(offset));
        EXPECT_EQ(regs.hl(), uint16_t(0xCA5E + offset));
        // A is still the offset here, unlike after the other address routines, which leave the new
        // low byte in it.
        EXPECT_EQ(regs.a, offset);
        expect_kept(regs, KEEPS_BC | KEEPS_DE);
        expect_flags(regs, f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, KeepsEverything, testing::Values(ALL_SET, ALL_CLEAR, MIXED),
                         [](const testing::TestParamInfo<Flags>& info) { return flag_name(info.param); });

// --- Block copy and draw ----------------------------------------------------

constexpr uint8_t SOURCE_BANK = 0x07;
// The 200 bytes copied from here end at 0x70C7, inside the switchable bank area of 0x4000 to
// 0x7FFF.
constexpr uint16_t SOURCE = 0x7000;
constexpr uint8_t WIDTH = 12, HEIGHT = 15;

// A 12 x 15 block (182 bytes) and the 18 bytes behind it in the source bank.
Bytes block_and_behind() {
    // The size comes first, width before height, so tile data starts at index 2. The expected map
    // of the draw test relies on that.
    Bytes b = {WIDTH, HEIGHT};
    // The values run from 0x80 to 0xEF and then repeat after 112 tiles. As 112 is no multiple of
    // 12, none of the 15 rows equals another, and a row drawn twice or out of order shows.
    for (int i = 0; i < WIDTH * HEIGHT; ++i) b.push_back(uint8_t(0x80 + i % 0x70));
    for (int i = 0; i < 18; ++i) b.push_back(uint8_t(0xE0 + i));
    return b;
}

void block_in_rom(GuestMachine& m) {
    fill_ram(m, 0x00);
    patch_rom(m, SOURCE_BANK, SOURCE, block_and_behind());
    // The buffer is filled after the RAM so that 0x99 stands past the copied bytes; a copy that
    // ran on would replace it.
    m.fill(BUFFER, 0x240, 0x99);
}

// The copy maps the source bank and then bank $03 again.
TEST(BlockCopy, CopiesTwoHundredBytesWhateverTheBlocksSize) {
    GuestCallOnBothPaths r = call_on_both_paths(BANK, 0x420E, [](GuestMachine& m) {
        block_in_rom(m);
        // B is the source bank and DE the source address. C, HL and A get arbitrary values, so the
        // results cannot depend on what the caller happens to have there.
        m.set_de(SOURCE), m.set_bc(SOURCE_BANK << 8 | 0x33), m.set_hl(0x1111), m.set_a(0x22);
    });
    const GuestRegisters regs = returned(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read(BUFFER, 200), block_and_behind()) << "the 18 bytes behind the block too";
    EXPECT_EQ(m.read8(BUFFER + 200), 0x99) << "nothing past 200 bytes";
    // The end of the copy in the buffer: 0xC4C0 plus 200 (0xC8) is 0xC588. DE has moved on by the
    // same 200.
    EXPECT_EQ(regs.hl(), 0xC588);
    EXPECT_EQ(regs.de(), SOURCE + 200);
    EXPECT_EQ(regs.c, 0);
    EXPECT_EQ(regs.b, SOURCE_BANK);
    EXPECT_EQ(m.read8(0x4000), BANK) << "the caller's bank mapped again";
}

// Copied, then drawn at column 26 of row 2 of the second map with the LCD
// on: the columns wrap within the row; the 18 bytes behind are not drawn.
TEST(BlockDraw, DrawsTheBufferedBlockWrappingWithinTheRow) {
    // The pair keeps its two machines between calls, so the draw finds the buffer that the copy
    // filled.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        block_in_rom(m);
        std::fill(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000, uint8_t(0x11));
        m.map_bank(BANK);
        m.set_de(SOURCE), m.set_bc(SOURCE_BANK << 8);
    });
    GuestCallPair copy = pair.call(BANK, 0x420E);
    // Fatal, because the draw below takes its block from the buffer and would say nothing if the
    // copy had gone differently on the two paths.
    ASSERT_EQ(copy.difference, "");
    // This is 0x9C5A: 64 bytes for two rows of 32 and 26 columns more.
    constexpr uint16_t AT = 0x9C00 + 2 * 32 + 26;
    pair.both([](GuestMachine& m) { m.set_de(AT); });
    GuestCallPair draw = pair.call(BANK, 0x4216);
    ASSERT_EQ(draw.difference, "");
    ASSERT_TRUE(draw.translated.returned);
    GuestMachine& m = pair.translated;
    const Bytes block = block_and_behind();
    Bytes expected(0x400, 0x11);
    // Columns 26 to 31 take the first six tiles of a row and columns 0 to 5 the other six. Tile 6
    // of the first row goes to (26 + 6) % 32 = 0 in row 2, index 64, and not to the start of row
    // 3.
    for (int row = 0; row < HEIGHT; ++row)
        for (int col = 0; col < WIDTH; ++col) expected[(2 + row) * 32 + (26 + col) % 32] = block[2 + row * WIDTH + col];
    // The whole map is compared, so each cell outside the block must still be 0x11.
    EXPECT_EQ(Bytes(m.ctx().vram + 0x1C00, m.ctx().vram + 0x2000), expected);
}

// --- Record byte address ----------------------------------------------------

struct RecordCase {
    const char* name;
    // The member is passed in A and the offset in H.
    uint8_t member, offset;
    uint16_t address;
};

class RecordByte : public testing::TestWithParam<RecordCase> {};

// The address is 0xC9E0 plus 0x2A for each member plus the offset. Member 1 with 0x21 gives 0xC9E0
// + 0x2A + 0x21 = 0xCA2B.
TEST_P(RecordByte, AddressOfTheMembersByteKeepsBcAndDe) {
    const RecordCase& k = GetParam();
    const GuestRegisters r = returned(call_on_both_paths(BANK, 0x4239, [&](GuestMachine& m) {
        start_with(m, ALL_CLEAR);
        // L holds a stray 0x5A, which must have no part in the address.
        m.set_a(k.member), m.set_hl(uint16_t(k.offset << 8 | 0x5A));
    }));
    EXPECT_EQ(r.hl(), k.address);
    EXPECT_EQ(r.a, uint8_t(k.address)) << "A is the new L";
    expect_kept(r, KEEPS_BC | KEEPS_DE);
}

// Member numbers of 0x80 and 0xFF get the record of member 2: with offset 0x20 both 2 and 0x80
// give 0xCA54. The last case adds the largest offset to that record, 0xCA34 + 0xFF = 0xCB33,
// carrying into the high byte.
INSTANTIATE_TEST_SUITE_P(Members, RecordByte,
                         testing::Values(RecordCase{"Member0ItemSlots", 0, 0x15, 0xC9F5},
                                         RecordCase{"Member0Start", 0, 0x00, 0xC9E0},
                                         RecordCase{"Member0CarryIntoTheHighByte", 0, 0x20, 0xCA00},
                                         RecordCase{"Member1Start", 1, 0x00, 0xCA0A},
                                         RecordCase{"Member1Equipment", 1, 0x21, 0xCA2B},
                                         RecordCase{"Member2Status", 2, 0x20, 0xCA54},
                                         RecordCase{"Member80Status", 0x80, 0x20, 0xCA54},
                                         RecordCase{"MemberFFFarOffset", 0xFF, 0xFF, 0xCB33}),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// --- Party order lookup -----------------------------------------------------

struct OrderCase {
    const char* name;
    // Bit 7 may be set, as in a cursor position that has been chosen. The lookup ignores it.
    uint8_t position;
    Flags flags;
    uint8_t member;
};

class PartyOrderLookup : public testing::TestWithParam<OrderCase> {};

TEST_P(PartyOrderLookup, HandsBackTheMemberWithTheCallersFlags) {
    const OrderCase& k = GetParam();
    const GuestRegisters r = returned(call_on_both_paths(BANK, 0x425C, [&](GuestMachine& m) {
        // If bit 7 were not masked off, position 0x81 would read 0xCB79, which lies within this
        // fill and gives 0xEE, not a member.
        m.fill(PARTY_ORDER, 0x100, 0xEE);  // no member index behind the three positions
        const Bytes order = {0x02, 0x00, 0x01};
        m.write(PARTY_ORDER, order);
        start_with(m, k.flags);
        m.set_a(k.position);
    }));
    EXPECT_EQ(r.a, k.member);
    // The flags must pass through although the lookup masks and adds, since a caller may test its
    // own flags only after it.
    expect_flags(r, k.flags);
    expect_kept(r, KEEPS_BC | KEEPS_DE | KEEPS_HL);
}

// With the order 2, 0, 1, position 0x81 is looked up as 1 and gives member 0, and 0x82 as 2 and
// gives member 1. Z is set in one case and clear in another, so it cannot come from the member
// found.
INSTANTIATE_TEST_SUITE_P(Positions, PartyOrderLookup,
                         testing::Values(OrderCase{"ChosenPosition1WithZSet", 0x81, {true, false, false, false}, 0x00},
                                         OrderCase{"Position0AllFlags", 0x00, ALL_SET, 0x02},
                                         OrderCase{"Position2NoFlags", 0x02, ALL_CLEAR, 0x01},
                                         OrderCase{"ChosenPosition2Carry", 0x82, {false, false, false, true}, 0x01}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

}  // namespace
