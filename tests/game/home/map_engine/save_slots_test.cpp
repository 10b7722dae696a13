// The save slots on both paths, from cartridge-RAM fixtures: byte access,
// field addresses and their tables, the checksum, save, load, erase and the
// check of valid, empty and damaged slots in both games' halves. The RAM is
// disabled after every call.
#include "save_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guest_machine.h"

// Runs the save-slot routines against slot images placed straight into cartridge RAM, then
// compares registers, work RAM and the whole RAM image with values computed in C++. The slot a
// routine works on is picked by two bytes in memory, game_select and save_slot, so a test sets
// these before the call. Single calls go through call_on_both_paths; sequences such as save, check
// and load use a GuestMachinePair, whose machines keep their state from one call to the next. The
// save_present byte is a second result beside the carry, and its value before the call matters.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;

constexpr uint16_t BYTE_READ = 0x1FB4, BYTE_WRITE = 0x1FC4, CHECKSUM = 0x1FD4, SAVE = 0x1FF4;
constexpr uint16_t FIELD_ADDRESS = 0x207A, LOAD = 0x20FF, ERASE = 0x2164, CHECK = 0x2180;

// The whole cartridge RAM reads $FF, as a battery never written.
void blank_battery(GuestMachine& m) { std::memset(m.ctx().eram, 0xFF, size_t(m.ctx().eram_size)); }

// The RAM is disabled: the bank controller says so and a read of a byte
// that holds something else gives $FF.
void expect_ram_disabled(GuestMachine& m) {
    // The read probe needs a byte other than $FF, since disabled RAM reads $FF too. The first such
    // byte is enough; when the RAM holds nothing but $FF, this flag is the whole test.
    EXPECT_EQ(m.ctx().ram_enabled, 0);
    for (size_t i = 0; i < size_t(m.ctx().eram_size); ++i) {
        if (m.ctx().eram[i] != 0xFF) {
            EXPECT_EQ(m.read8(uint16_t(0xA000 + i)), 0xFF) << "cartridge RAM readable at $" << std::hex << 0xA000 + i;
            return;
        }
    }
}

// Returns a copy, so an image taken before a call stays as it was while the routine changes the
// RAM.
std::vector<uint8_t> cartridge_ram(const GuestMachine& m) {
    return std::vector<uint8_t>(m.ctx().eram, m.ctx().eram + m.ctx().eram_size);
}

// --- byte access ---

struct ByteCase {
    const char* name;
    uint16_t address;
    uint8_t value;
    // These go in before the call and are expected back unchanged.
    bool z, n, h, c;  // flags at the call
};

// The flag sets include all four set and all four clear, so a routine that forces a flag either
// way is caught. $B802 is $A000 + $1000 for game 1 + 2 * $400 + 2, the used byte.
const ByteCase BYTE_CASES[] = {
    {"FirstByteOfGame0", 0xA000, 0x5A, true, false, true, false},
    {"UsedByteOfGame1Slot2", 0xB802, 0x01, false, true, false, true},
    {"LastByte", 0xBFFF, 0x00, true, true, true, true},
    {"MessageSpeedOfGame0Slot3", 0xAFFF, 0xC3, false, false, false, false},
};

class ByteAccess : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteAccess, ReadGivesTheByteAndKeepsTheFlags) {
    const ByteCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, BYTE_READ, [&](GuestMachine& m) {
        blank_battery(m);
        m.ctx().eram[k.address - 0xA000] = k.value;
        // Interrupts start disabled, so the 1 expected after the call must come from the routine.
        // A caller that had them off gets them back on.
        m.ctx().ime = 0;
        // A starts as the complement of the expected byte, for instance $A5 for $5A, so a read
        // that never happens cannot pass.
        m.set_a(uint8_t(~k.value)), m.set_hl(k.address), m.set_bc(0x1234), m.set_de(0x5678);
        m.set_flags(k.z, k.n, k.h, k.c);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(regs.a, k.value);
    EXPECT_EQ((std::vector<bool>{regs.zf, regs.nf, regs.hf, regs.cf}), (std::vector<bool>{k.z, k.n, k.h, k.c}));
    EXPECT_EQ(regs.hl(), k.address);
    EXPECT_EQ(regs.bc(), 0x1234);
    EXPECT_EQ(regs.de(), 0x5678);
    EXPECT_EQ(r.translated.ctx().ime, 1) << "interrupts enabled on return";
    expect_ram_disabled(r.translated);
}

TEST_P(ByteAccess, WriteStoresTheByteReturnsZeroAndKeepsTheFlags) {
    const ByteCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, BYTE_WRITE, [&](GuestMachine& m) {
        blank_battery(m);
        // The cell holds the complement first, so the stored value can only match if the write
        // took place.
        m.ctx().eram[k.address - 0xA000] = uint8_t(~k.value);
        m.ctx().ime = 0;
        m.set_a(k.value), m.set_hl(k.address);
        m.set_flags(k.z, k.n, k.h, k.c);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated.ctx().eram[k.address - 0xA000], k.value);
    // The written value is lost from A; a caller that needs it again has to keep its own copy.
    EXPECT_EQ(regs.a, 0);
    EXPECT_EQ((std::vector<bool>{regs.zf, regs.nf, regs.hf, regs.cf}), (std::vector<bool>{k.z, k.n, k.h, k.c}));
    EXPECT_EQ(r.translated.ctx().ime, 1);
    expect_ram_disabled(r.translated);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ByteAccess, testing::ValuesIn(BYTE_CASES),
                         [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

// --- field addresses ---

constexpr uint16_t DESCRIPTORS[] = {0x2087, 0x208B, 0x208F, 0x2093, 0x2097, 0x209B};
// Runs parallel to DESCRIPTORS: the same index gives a field's descriptor and its offset in the
// slot. The last entry, offset 0, is the checksum.
constexpr uint16_t FIELD_OFFSETS[] = {SLOT_HRAM, SLOT_BLOCK1, SLOT_BLOCK2, SLOT_TEXT_SPEED, SLOT_USED, 0x000};

// Words lie low byte first: $9F followed by $20 is $209F. The address indexes the ROM image
// directly, which fits the fixed bank these tables are in.
uint16_t rom_word(uint16_t address) { return uint16_t(rom_data[address] | rom_data[address + 1] << 8); }

// The lookup has two levels. A descriptor is two list pointers, one per game, and a list is four
// slot addresses, so a field takes 16 bytes of lists. Field 1 of game 1 has its list at $209F + 16
// + 8 = $20B7, and slot 3 there must read $BC00 + $020 = $BC20.
TEST(SlotFieldTables, SixDescriptorsPointAtTheFourSlotAddressesOfEachGame) {
    for (int field = 0; field < 6; ++field) {
        for (int game = 0; game < 2; ++game) {
            const uint16_t list = rom_word(uint16_t(DESCRIPTORS[field] + 2 * game));
            EXPECT_EQ(list, 0x209F + 16 * field + 8 * game) << "descriptor $" << std::hex << DESCRIPTORS[field];
            for (int slot = 0; slot < 4; ++slot) {
                EXPECT_EQ(rom_word(uint16_t(list + 2 * slot)), slot_base(game, slot) + FIELD_OFFSETS[field])
                    << "field " << field << " game " << game << " slot " << slot;
            }
        }
    }
}

struct FieldCase {
    int field, game, slot;
};

class FieldAddress : public testing::TestWithParam<FieldCase> {};

// HL takes the descriptor in and brings the address out; game and slot come from memory. Field 1,
// game 1, slot 3 gives HL = $BC20, and A is left with the low byte, $20.
TEST_P(FieldAddress, IsTheFieldOfTheSelectedSlotWithBcAndDeKept) {
    const FieldCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, FIELD_ADDRESS, [&](GuestMachine& m) {
        select_slot(m, k.game, k.slot);
        m.set_hl(DESCRIPTORS[k.field]), m.set_bc(0x1357), m.set_de(0x2468);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    const uint16_t expected = uint16_t(slot_base(k.game, k.slot) + FIELD_OFFSETS[k.field]);
    EXPECT_EQ(regs.hl(), expected);
    EXPECT_EQ(regs.a, uint8_t(expected));
    EXPECT_EQ(regs.bc(), 0x1357);
    EXPECT_EQ(regs.de(), 0x2468);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldAddress,
                         testing::Values(FieldCase{0, 0, 0}, FieldCase{1, 1, 3}, FieldCase{2, 0, 2}, FieldCase{3, 1, 1},
                                         FieldCase{4, 0, 3}, FieldCase{5, 1, 2}),
                         [](const testing::TestParamInfo<FieldCase>& info) {
                             const FieldCase& k = info.param;
                             return "field" + std::to_string(k.field) + "_game" + std::to_string(k.game) + "_slot" +
                                    std::to_string(k.slot);
                         });

// --- checksum ---

TEST(SlotChecksum, SumsFromTheSeedWithTheCarryIntoTheHighByteAndKeepsTheLastNonzeroByte) {
    // Chosen to carry twice: $38 + $FF leaves $37, adding $C9 leaves $00, and $07 ends the low
    // byte, while the high byte goes from $46 to $48. The sum is $4807. The two zeros at the end
    // must not replace $07 as the last nonzero byte.
    const std::vector<uint8_t> bytes = {0xFF, 0x00, 0xC9, 0x07, 0x00, 0x00};
    GuestCallOnBothPaths r = call_on_both_paths(0x00, CHECKSUM, [&](GuestMachine& m) {
        blank_battery(m);
        // Offset $1123 is what the routine sees at $B123.
        std::memcpy(m.ctx().eram + 0x1123, bytes.data(), bytes.size());
        m.write8(SAVE_PRESENT, 0x55);
        m.set_hl(0xB123), m.set_bc(uint16_t(bytes.size()));
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.de(), 0x4638 + 0xFF + 0xC9 + 0x07);
    EXPECT_EQ(regs.hl(), 0xB123 + bytes.size());
    EXPECT_EQ(regs.bc(), 0);
    EXPECT_EQ(regs.a, 0);
    EXPECT_EQ(r.translated.read8(SAVE_PRESENT), 0x07);
    expect_ram_disabled(r.translated);
}

// save_present is stored for nonzero bytes alone, so a run of zeros keeps the old value and leaves
// the sum at its seed. A caller that reads the byte as a result has to clear it first.
TEST(SlotChecksum, ZerosLeaveSavePresentAsItWas) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, CHECKSUM, [&](GuestMachine& m) {
        std::memset(m.ctx().eram, 0, 0x400);
        m.write8(SAVE_PRESENT, 0x55);
        m.set_hl(0xA002), m.set_bc(0x3FE);
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated_call.regs.de(), 0x4638);
    EXPECT_EQ(r.translated.read8(SAVE_PRESENT), 0x55);
}

// --- check ---

struct CheckCase {
    const char* name;
    int game, slot;
    Slot slot_image;
    // Given as $77 in the two empty cases to show whether the check keeps the byte or clears it.
    uint8_t present_before;
    bool valid;
    uint8_t present_after;
};

// Works on its own copy and does not renew the checksum, so changing a byte of a sealed slot makes
// it damaged unless the result is sealed again.
Slot with_byte(Slot s, size_t offset, uint8_t value) {
    s[offset] = value;
    return s;
}

// Valid takes both a matching checksum and a nonzero used byte. All zeros fails and leaves
// save_present at $77, as no nonzero byte is met. All $FF also fails but sets it to 0, while one
// $FE among the $FF bytes is enough to count as damaged and leaves $FF.
std::vector<CheckCase> check_cases() {
    const Slot saved = saved_slot(0x21);
    const Slot only_used = sealed(with_byte(filled_slot(0), SLOT_USED, 1));
    Slot unwritten_used = saved_slot(0x44);
    // Covers $359 to $3FE, the gap between block 2 and the message speed. The checksum includes
    // it, so the image is sealed after this loop, and changing $3A0 from $E0 to $E1 later makes
    // the slot invalid.
    for (size_t i = SLOT_UNWRITTEN; i < SLOT_UNWRITTEN + UNWRITTEN_SIZE; ++i) unwritten_used[i] = 0xE0;
    unwritten_used = sealed(unwritten_used);
    // Sealed a second time after the used byte is cleared, so the used byte is the one reason left
    // for the check to fail.
    Slot unused_but_sealed = sealed(with_byte(saved_slot(0x10), SLOT_USED, 0));
    return {
        {"Saved", 0, 0, saved, 0x00, true, last_nonzero(saved, 0)},
        {"SavedInGame1", 1, 2, saved_slot(0x90), 0x00, true, last_nonzero(saved_slot(0x90), 0)},
        {"Erased", 0, 1, filled_slot(0x00), 0x77, false, 0x77},
        {"NeverWritten", 1, 0, filled_slot(0xFF), 0x77, false, 0x00},
        {"NeverWrittenButOneByte", 0, 3, with_byte(filled_slot(0xFF), 0x200, 0xFE), 0x00, false, 0xFF},
        {"OneByteCorrupted", 1, 3, with_byte(saved, 0x150, uint8_t(saved[0x150] ^ 0x10)), 0x00, false,
         last_nonzero(saved, 0)},
        {"ChecksumHighByteWrong", 0, 2, with_byte(saved, 1, uint8_t(saved[1] + 1)), 0x00, false,
         last_nonzero(saved, 0)},
        {"UsedByteZeroWithAMatchingChecksum", 1, 1, unused_but_sealed, 0x00, false, last_nonzero(unused_but_sealed, 0)},
        {"OnlyTheUsedByte", 0, 0, only_used, 0x00, true, 0x01},
        {"UnwrittenBytesCount", 1, 0, unwritten_used, 0x00, true, last_nonzero(unwritten_used, 0)},
        {"UnwrittenByteChanged", 0, 1, with_byte(unwritten_used, 0x3A0, 0xE1), 0x00, false,
         last_nonzero(unwritten_used, 0)},
    };
}

class SlotCheck : public testing::TestWithParam<CheckCase> {};

// Carry set means valid. With carry clear, save_present tells empty (0) from damaged (nonzero),
// provided it was 0 before the call.
TEST_P(SlotCheck, CarryAndSavePresentTellValidEmptyAndDamaged) {
    const CheckCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, CHECK, [&](GuestMachine& m) {
        blank_battery(m);
        put_slot(m, k.game, k.slot, k.slot_image);
        select_slot(m, k.game, k.slot);
        m.write8(SAVE_PRESENT, k.present_before);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_EQ(r.translated_call.regs.cf, k.valid);
    EXPECT_EQ(r.translated.read8(SAVE_PRESENT), k.present_after);
    EXPECT_EQ(slot_in(r.translated, k.game, k.slot), k.slot_image) << "the check changes nothing";
    expect_ram_disabled(r.translated);
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotCheck, testing::ValuesIn(check_cases()),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Ties the fixture's own sum to a figure worked out by hand: the seed $4638 plus the single 1.
TEST(SlotFixtures, OnlyTheUsedByteGivesTheChecksum4639) {
    EXPECT_EQ(slot_checksum(with_byte(filled_slot(0), SLOT_USED, 1)), 0x4639);
}

// --- save, load, erase ---

// Memory with a pattern in the three saved blocks and the message speed; the
// first byte of block 1 is game_select.
void fill_saved_memory(GuestMachine& m, uint8_t seed, int game, int slot) {
    for (size_t i = 0; i < HRAM_SIZE; ++i) m.write8(uint16_t(HRAM_BLOCK + i), uint8_t(seed + 3 * i));
    // Block 1 starts at game_select and its 559 bytes end at $CB18, just below save_slot. This
    // loop therefore overwrites game_select, and select_slot has to come after it.
    for (size_t i = 0; i < BLOCK1_SIZE; ++i) m.write8(uint16_t(BLOCK1 + i), uint8_t(seed ^ (5 * i + 1)));
    for (size_t i = 0; i < BLOCK2_SIZE; ++i) m.write8(uint16_t(BLOCK2 + i), uint8_t(seed + 11 * i + 7));
    // The low bit is forced on so that the slot's last byte, $3FF, is not 0 and becomes the last
    // nonzero byte of the checksum.
    m.write8(TEXT_SPEED, uint8_t(seed | 1));
    select_slot(m, game, slot);
}

// Joins the parts in the order HRAM, block 1, block 2, message speed, 29 + 559 + 266 + 1 = 855
// bytes. The save test cuts the result up again by these sizes, so the order must stay.
std::vector<uint8_t> saved_memory(GuestMachine& m) {
    std::vector<uint8_t> all = m.read(HRAM_BLOCK, HRAM_SIZE);
    for (const std::vector<uint8_t>& part :
         {m.read(BLOCK1, BLOCK1_SIZE), m.read(BLOCK2, BLOCK2_SIZE), std::vector<uint8_t>{m.read8(TEXT_SPEED)}}) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct SlotChoice {
    int game, slot;
};

class SaveAndLoad : public testing::TestWithParam<SlotChoice> {};

TEST_P(SaveAndLoad, SaveWritesTheFieldsAndTheChecksumThenChecksValidAndLoadsBack) {
    const SlotChoice& k = GetParam();
    GuestMachinePair pair;
    pair.both([&](GuestMachine& m) {
        // A pattern in all of the RAM makes a stray write into another slot or into the unwritten
        // gap visible.
        for (size_t i = 0; i < size_t(m.ctx().eram_size); ++i) m.ctx().eram[i] = uint8_t(i * 7 + 3);
        fill_saved_memory(m, 0x3C, k.game, k.slot);
        m.write8(SAVE_PRESENT, 0);
    });
    // Both copies are taken before SAVE runs; they are the base from which the expected image is
    // built.
    std::vector<uint8_t> expected_ram = cartridge_ram(pair.translated);
    const std::vector<uint8_t> memory = saved_memory(pair.translated);

    const GuestCallPair save = pair.call(0x00, SAVE);
    ASSERT_EQ(save.difference, "");
    ASSERT_TRUE(save.translated.returned);
    Slot expected;
    // Starts from the old contents because SAVE leaves $359 to $3FE as they are, yet the checksum
    // counts them.
    std::memcpy(expected.data(), expected_ram.data() + slot_offset(k.game, k.slot), SLOT_SIZE);
    std::memcpy(&expected[SLOT_HRAM], memory.data(), HRAM_SIZE);
    std::memcpy(&expected[SLOT_BLOCK1], memory.data() + HRAM_SIZE, BLOCK1_SIZE);
    std::memcpy(&expected[SLOT_BLOCK2], memory.data() + HRAM_SIZE + BLOCK1_SIZE, BLOCK2_SIZE);
    expected[SLOT_TEXT_SPEED] = memory.back();
    expected[SLOT_USED] = 1;
    // Sealing comes last, since the sum covers the used byte and every field filled in above.
    expected = sealed(expected);
    std::memcpy(expected_ram.data() + slot_offset(k.game, k.slot), expected.data(), SLOT_SIZE);
    EXPECT_EQ(cartridge_ram(pair.translated), expected_ram) << "the slot's fields, the other slots untouched";
    // The last nonzero byte is the message speed, $3C | 1 = $3D.
    EXPECT_EQ(pair.translated.read8(SAVE_PRESENT), last_nonzero(expected, 0));
    expect_ram_disabled(pair.translated);

    pair.both([](GuestMachine& m) { m.write8(SAVE_PRESENT, 0); });
    const GuestCallPair check = pair.call(0x00, CHECK);
    ASSERT_EQ(check.difference, "");
    EXPECT_TRUE(check.translated.regs.cf) << "a saved slot checks valid";

    // Everything but game_select and save_slot changed, then loaded back.
    pair.both([&](GuestMachine& m) { fill_saved_memory(m, 0xA5, k.game, k.slot); });
    // Memory now holds the pattern of seed $A5, so equality with the copy taken before the save
    // shows that LOAD restored the blocks.
    const GuestCallPair load = pair.call(0x00, LOAD);
    ASSERT_EQ(load.difference, "");
    ASSERT_TRUE(load.translated.returned);
    EXPECT_EQ(saved_memory(pair.translated), memory);
    EXPECT_EQ(pair.translated.read8(SAVE_SLOT), k.slot);
    expect_ram_disabled(pair.translated);
}

INSTANTIATE_TEST_SUITE_P(Slots, SaveAndLoad,
                         testing::Values(SlotChoice{0, 0}, SlotChoice{0, 3}, SlotChoice{1, 1}, SlotChoice{1, 3}),
                         [](const testing::TestParamInfo<SlotChoice>& info) {
                             return "Game" + std::to_string(info.param.game) + "Slot" + std::to_string(info.param.slot);
                         });

// The fields after block 1 are found with the game_select just loaded: a slot
// of game 0 that holds game_select 1 takes its block 2 and message speed from
// the same slot of game 1 (the game's own saves always hold their own game).
TEST(SlotLoad, KeepsSaveSlotAndTakesGameSelectFromTheSlot) {
    // An image naming game 1 is put into game 0's half, so the two halves can be told apart by
    // where the later fields come from.
    const Slot s = saved_slot(0x5E, 1);
    const Slot other = saved_slot(0xB2, 1);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, LOAD, [&](GuestMachine& m) {
        blank_battery(m);
        put_slot(m, 0, 2, s);
        put_slot(m, 1, 2, other);
        fill_saved_memory(m, 0x00, 0, 2);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(GAME_SELECT), 1);
    EXPECT_EQ(m.read8(SAVE_SLOT), 2);
    // The HRAM part and block 1 are located while game_select is still 0, so they come from this
    // slot; block 2 and the message speed follow after the switch.
    EXPECT_EQ(m.read(HRAM_BLOCK, HRAM_SIZE), std::vector<uint8_t>(&s[SLOT_HRAM], &s[SLOT_HRAM] + HRAM_SIZE));
    EXPECT_EQ(m.read(BLOCK1, BLOCK1_SIZE), std::vector<uint8_t>(&s[SLOT_BLOCK1], &s[SLOT_BLOCK1] + BLOCK1_SIZE));
    EXPECT_EQ(m.read(BLOCK2, BLOCK2_SIZE),
              std::vector<uint8_t>(&other[SLOT_BLOCK2], &other[SLOT_BLOCK2] + BLOCK2_SIZE));
    EXPECT_EQ(m.read8(TEXT_SPEED), other[SLOT_TEXT_SPEED]);
    EXPECT_EQ(r.translated_call.regs.bc(), 0);
    expect_ram_disabled(m);
}

TEST(SlotLoad, AnUnusedSlotChangesNothing) {
    // Used byte 0 but everything else as a saved slot.
    const Slot s = with_byte(saved_slot(0x61, 1), SLOT_USED, 0);
    GuestCallOnBothPaths r = call_on_both_paths(0x00, LOAD, [&](GuestMachine& m) {
        blank_battery(m);
        put_slot(m, 1, 3, s);
        fill_saved_memory(m, 0x17, 1, 3);
        // Not 0, so the A = 0 expected afterwards must come from the routine. A = 0 with Z set is
        // how a caller learns that nothing was loaded.
        m.set_a(0x99);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // A second machine with the same pattern supplies the reference memory; no routine runs on it.
    GuestMachine fresh(GuestPath::Translated);
    fill_saved_memory(fresh, 0x17, 1, 3);
    EXPECT_EQ(saved_memory(m), saved_memory(fresh));
    EXPECT_EQ(r.translated_call.regs.a, 0);
    EXPECT_TRUE(r.translated_call.regs.zf);
    expect_ram_disabled(m);
}

TEST(SlotErase, ZerosTheSlotAloneWhichThenChecksEmpty) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        // All eight slots get images from different seeds, so clearing the wrong one, or running
        // past the end of the right one, changes the comparison.
        for (int slot = 0; slot < 4; ++slot) {
            put_slot(m, 0, slot, saved_slot(uint8_t(slot)));
            put_slot(m, 1, slot, saved_slot(uint8_t(0x80 + slot), 1));
        }
        select_slot(m, 1, 2);
        // Checking a slot of zeros leaves this byte as found, so it has to start at 0 for the
        // erased slot to read as empty.
        m.write8(SAVE_PRESENT, 0x00);
    });
    std::vector<uint8_t> expected = cartridge_ram(pair.translated);
    // Slot 2 of game 1 is $1800 to $1BFF in the RAM; the rest of the image must match the copy
    // taken before the erase.
    std::memset(expected.data() + slot_offset(1, 2), 0, SLOT_SIZE);
    const GuestCallPair erase = pair.call(0x00, ERASE);
    ASSERT_EQ(erase.difference, "");
    ASSERT_TRUE(erase.translated.returned);
    EXPECT_EQ(cartridge_ram(pair.translated), expected);
    expect_ram_disabled(pair.translated);

    const GuestCallPair check = pair.call(0x00, CHECK);
    ASSERT_EQ(check.difference, "");
    EXPECT_FALSE(check.translated.regs.cf);
    EXPECT_EQ(pair.translated.read8(SAVE_PRESENT), 0) << "empty, not damaged";

    pair.both([](GuestMachine& m) { m.set_a(0x42); });
    const GuestCallPair load = pair.call(0x00, LOAD);
    ASSERT_EQ(load.difference, "");
    EXPECT_EQ(load.translated.regs.a, 0);
    EXPECT_TRUE(load.translated.regs.zf) << "an erased slot loads nothing";
}

}  // namespace
