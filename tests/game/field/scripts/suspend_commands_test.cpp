// The suspended game's two commands on both paths, each run from a script of
// the test's own (script_words.h), against save-slot fixtures in cartridge
// RAM: the check of the suspend slot with the saved member's name and level
// in the message arguments, and the save with each location rule, the party
// backup and the slot that the slot check then accepts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "home/map_engine/save_slots.h"
#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Zero in WORK means that neither tail of the script ran, since run() clears RAM first and both
// outcome values below are nonzero.
constexpr uint16_t WORK = 0xC100;
constexpr uint16_t SAVE_SLOT_TEMP = 0xCB1A, SUSPEND_SAVE_SLOT = 0xD29B, SUSPEND_LIGHT = 0xD297;
constexpr uint16_t LIGHT_RADIUS = 0xD3C2, MAP_ENTRY_FLAG = 0xC8EF, MAP_ARRIVAL = 0xC925, RETURN_MAP = 0xD29E;
constexpr uint16_t MAP_EVENT_FLAG = 0xD28B, SUSPEND_CLEARED = 0xD22B, PARTY_BACKUP_FLAG = 0xCBAA;
// The backup areas lie back to back: three records of 42 bytes take 126 (0x7E) bytes, so 0xCBAB +
// 0x7E is GOLD_BACKUP, and three bytes of gold later comes WARD_BACKUP.
constexpr uint16_t PARTY_BACKUP = 0xCBAB, GOLD_BACKUP = 0xCC29, WARD_BACKUP = 0xCC2C, GOLD = 0xCA88;
constexpr uint16_t RECORD_WORK = 0xCA5E, FACILITY_BALANCE = 0xCA8B, PREV_MAP_GROUP = 0xC926;
constexpr uint16_t WARD_STEPS = 0xD29C, FIELD_EFFECT_1 = 0xC91E, TEXT_ARGS = 0xC200;
constexpr uint8_t WENT_ON = 1, JUMPED = 2;
constexpr int RECORD = 42, STATUS = 0x20;

// `words` with its jump target resolved to a tail that writes JUMPED, then a
// tail that writes WENT_ON.
std::vector<uint16_t> script(std::vector<uint16_t> words) {
    // The jump target lies past the caller's words and the four words of the first tail, at two
    // bytes a word. For a command and its target, size 2 gives word 6, so OWN_SCRIPT_AT + 12. It
    // has to be worked out before the insert below changes the size.
    const uint16_t taken = uint16_t(OWN_SCRIPT_AT + 2 * (words.size() + 4));
    for (uint16_t& w : words) {
        // 0xFA22 is the placeholder for the target. Every word with that value is replaced, so a
        // script can't use it as an ordinary operand.
        if (w == 0xFA22) w = taken;
    }
    words.insert(words.end(), {cmd(0x0A), WORK, WENT_ON, END, cmd(0x0A), WORK, JUMPED, END});
    return words;
}

// The fixture callback runs last, so what it writes wins over the cleared RAM and the default
// field state.
GuestCallOnBothPaths run(const std::vector<uint16_t>& words, const std::function<void(GuestMachine&)>& more) {
    return call_on_both_paths(INTERPRETER, START, [&](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, 0, 1, 1);
        load_script(m, script(words));
        more(m);
    });
}

// Flags count from the top bit of each byte, and the other flags in the byte are kept. Flag 0x2B
// is 43, so byte 5 and mask 0x80 >> 3 = 0x10.
void flag_on(GuestMachine& m, int n) {
    const uint16_t at = uint16_t(EVENT_FLAGS + n / 8);
    m.write8(at, uint8_t(m.read8(at) | 0x80 >> (n % 8)));
}

// The byte of work-RAM `address` as slot `s` holds it.
uint8_t saved(const Slot& s, uint16_t address) {
    // A slot holds two separate stretches of work RAM, and BLOCK2 is tested first because it is
    // the higher one. The address has to lie in one of them; there is no range check here.
    if (address >= BLOCK2) return s[SLOT_BLOCK2 + (address - BLOCK2)];
    return s[SLOT_BLOCK1 + (address - BLOCK1)];
}

// ---- The check ---------------------------------------------------------------

struct CheckCase {
    const char* name;
    int game;
    // The stored level counts from zero, so 8 is shown as level 9. The expected digits are plain
    // values, except that a tens digit of zero is shown as 0xB0; level 100 therefore gives 0xB0
    // and 0.
    uint8_t level_byte;
    uint8_t tens, units;
};

class CheckSuspendSlot : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckSuspendSlot, NameAndLevelOfAValidSlot) {
    const CheckCase& c = GetParam();
    Slot s = saved_slot(0x21, c.game);
    // The 0xF0 in the middle is the same byte that closes the name and the level in the message.
    // The bytes after it must arrive too, which shows that the copy takes all eight and doesn't
    // stop at 0xF0.
    const uint8_t name[] = {0x0A, 0x0B, 0xF0, 0x33, 0x44, 0x55, 0x66, 0x77};
    std::copy(std::begin(name), std::end(name), s.begin() + 0x116);
    s[0x11E] = c.level_byte;
    // The name and level were changed after the slot was built, so the checksum has to be made
    // again or the command would take the jump.
    s = sealed(s);
    GuestCallOnBothPaths r = run({cmd(0x61), 0xFA22}, [&](GuestMachine& m) {
        // The suspend slot is number 3 while slot 1 is selected, so the command has to look at 3
        // by itself and then put 1 back.
        put_slot(m, c.game, 3, s);
        select_slot(m, c.game, 1);
        m.fill(TEXT_ARGS, 0x80, 0xEE);
    });
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WORK), WENT_ON);
    EXPECT_EQ(m.read8(SAVE_SLOT), 1) << "the selected slot kept";
    EXPECT_EQ(m.read8(SAVE_SLOT_TEMP), 1) << "held there during the check";
    std::vector<uint8_t> expected(std::begin(name), std::end(name));
    // Eight name bytes, 0xF0, two digits and 0xF0 make 12 bytes, from offset 0x30 to 0x3B. The
    // 0xEE fill at 0x2F and 0x3C then shows any write outside them.
    expected.insert(expected.end(), {0xF0, c.tens, c.units, 0xF0});
    EXPECT_EQ(m.read(uint16_t(TEXT_ARGS + 0x30), 12), expected);
    EXPECT_EQ(m.read8(TEXT_ARGS + 0x3C), 0xEE) << "nothing after";
    EXPECT_EQ(m.read8(TEXT_ARGS + 0x2F), 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckSuspendSlot,
                         testing::Values(CheckCase{"Level9", 0, 8, 0xB0, 9}, CheckCase{"Level10", 0, 9, 1, 0},
                                         CheckCase{"Level100DropsTheHundreds", 0, 99, 0xB0, 0},
                                         CheckCase{"SecondGame", 1, 41, 4, 2}),
                         [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckSuspendSlot, InvalidSlotJumpsAndReadsNothing) {
    for (const char* how : {"unused", "bad checksum"}) {
        SCOPED_TRACE(how);
        Slot s = saved_slot(0x21);
        if (std::string(how) == "unused") {
            // Sealing again keeps the checksum right, so only the cleared used mark can make the
            // check fail.
            s[SLOT_USED] = 0, s = sealed(s);
        } else {
            // Byte 0 is the low half of the stored checksum. Flipping a bit there without sealing
            // leaves the used mark and the data as they were.
            s[0] ^= 1;
        }
        GuestCallOnBothPaths r = run({cmd(0x61), 0xFA22}, [&](GuestMachine& m) {
            put_slot(m, 0, 3, s);
            select_slot(m, 0, 2);
            m.fill(TEXT_ARGS, 0x80, 0xEE);
        });
        EXPECT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(WORK), JUMPED);
        EXPECT_EQ(m.read8(SAVE_SLOT), 2);
        EXPECT_EQ(m.read(TEXT_ARGS, 0x80), std::vector<uint8_t>(0x80, 0xEE));
    }
}

// ---- The save -----------------------------------------------------------------

// A live game on group/map/arrival with return_map (5, 2, 1), slot 1 selected.
void live_game(GuestMachine& m, uint8_t group, uint8_t number, uint8_t arrival) {
    select_slot(m, 0, 1);
    m.write8(MAP_GROUP, group), m.write8(MAP_NUMBER, number), m.write8(MAP_ARRIVAL, arrival);
    // The order is group, map, arrival, the same as for the live place.
    m.write(RETURN_MAP, std::vector<uint8_t>{5, 2, 1});
    m.write(LIGHT_RADIUS, std::vector<uint8_t>{0x30, 0x20, 0x04, 0x18});
    // Set to 1 because the save must clear it; in cleared RAM a save that left it alone would look
    // the same.
    m.write8(MAP_ENTRY_FLAG, 1);
    // The suspend slot starts full of 0xFF, so the values expected in it later must come from the
    // save and not from cleared cartridge RAM.
    put_slot(m, 0, 3, filled_slot(0xFF));
}

struct PlaceCase {
    const char* name;
    uint8_t group, number, arrival;
    // Optional extra setup, run after live_game; an empty function is skipped.
    std::function<void(GuestMachine&)> more;
    uint8_t saved_group, saved_number, saved_arrival;
};

class SuspendSavePlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(SuspendSavePlace, SavesWhereAResumeStartsAndKeepsTheLivePlace) {
    const PlaceCase& c = GetParam();
    GuestCallOnBothPaths r = run({cmd(0x62)}, [&](GuestMachine& m) {
        live_game(m, c.group, c.number, c.arrival);
        // Guards against copying a byte too many. The place is three bytes long, so a fourth byte
        // taken from return_map would put 0xA5 over the 0x5A that follows the arrival.
        m.write8(PREV_MAP_GROUP, 0x5A), m.write8(uint16_t(RETURN_MAP + 3), 0xA5);
        if (c.more) c.more(m);
    });
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(WORK), WENT_ON);
    EXPECT_EQ(m.read8(PREV_MAP_GROUP), 0x5A) << "the byte after the place kept";
    const Slot s = slot_in(m, 0, 3);
    EXPECT_EQ(saved(s, MAP_GROUP), c.saved_group);
    EXPECT_EQ(saved(s, MAP_NUMBER), c.saved_number);
    EXPECT_EQ(saved(s, MAP_ARRIVAL), c.saved_arrival);
    EXPECT_EQ(m.read8(MAP_GROUP), c.group) << "the live place back";
    EXPECT_EQ(m.read8(MAP_NUMBER), c.number);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), c.arrival);
    // Unlike the check, the save leaves slot 3 selected. The player's slot number survives in
    // SUSPEND_SAVE_SLOT, which must be set before the RAM is copied, as the slot holds it too.
    EXPECT_EQ(m.read8(SAVE_SLOT), 3);
    EXPECT_EQ(m.read8(SUSPEND_SAVE_SLOT), 1);
    EXPECT_EQ(saved(s, SUSPEND_SAVE_SLOT), 1);
    EXPECT_EQ(m.read8(MAP_ENTRY_FLAG), 0);
    EXPECT_EQ(saved(s, MAP_ENTRY_FLAG), 0);
    EXPECT_EQ(m.read(SUSPEND_LIGHT, 4), (std::vector<uint8_t>{0x30, 0x20, 0x04, 0x18}));
    EXPECT_EQ(s[SLOT_USED], 1);
    // The checksum is stored low byte first.
    EXPECT_EQ(uint16_t(s[0] | s[1] << 8), slot_checksum(s));
}

// With return_map at (5, 2, 1), groups 0 and 0x34 keep their own place, 0x0D keeps its group but
// takes 2 and 1, and 0x11 takes all three. Group 0x33 also takes all three when MAP_EVENT_FLAG is
// zero or flag 0x2B is set; the remaining combination has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Rules, SuspendSavePlace,
    testing::Values(PlaceCase{"WorldMapAsItIs", 0, 0, 3, {}, 0, 0, 3},
                    PlaceCase{"Group34AsItIs", 0x34, 0, 2, {}, 0x34, 0, 2},
                    PlaceCase{"ElsewhereTheReturnMap", 0x11, 3, 4, {}, 5, 2, 1},
                    PlaceCase{"VehicleAreaTakesMapAndArrivalOnly", 0x0D, 1, 4, {}, 0x0D, 2, 1},
                    PlaceCase{"Group33OutsideItsScene", 0x33, 4, 1, {}, 5, 2, 1},
                    PlaceCase{"Group33AfterFlag2B", 0x33, 4, 1,
                              [](GuestMachine& m) { m.write8(MAP_EVENT_FLAG, 1), flag_on(m, 0x2B); }, 5, 2, 1}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

struct VehicleCase {
    const char* name;
    uint8_t map, arrival;
    // True when the lowest bit of the saved state must be set: for return map 1, and for map 0
    // with arrival 1.
    bool ridden;
};

class SuspendSaveVehicle : public testing::TestWithParam<VehicleCase> {};

TEST_P(SuspendSaveVehicle, SavedExtraObjectBitByTheReturnMap) {
    const VehicleCase& c = GetParam();
    GuestCallOnBothPaths r = run({cmd(0x62)}, [&](GuestMachine& m) {
        live_game(m, 0x0D, 2, 0);
        m.write(RETURN_MAP, std::vector<uint8_t>{0x44, c.map, c.arrival});
        // The live state starts with the opposite of the expected bit, so both setting and
        // clearing it are seen. Bit 0x80 must stay in either case.
        m.write8(EXTRA_OBJECT_STATE, c.ridden ? 0x80 : 0x81);
    });
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Slot s = slot_in(m, 0, 3);
    EXPECT_EQ(saved(s, EXTRA_OBJECT_STATE), c.ridden ? 0x81 : 0x80);
    EXPECT_EQ(saved(s, MAP_GROUP), 0x0D) << "the group byte of return_map unused";
    EXPECT_EQ(m.read8(EXTRA_OBJECT_STATE), c.ridden ? 0x80 : 0x81) << "the live state kept";
    EXPECT_EQ(m.read8(MAP_NUMBER), 2);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), 0);
}

INSTANTIATE_TEST_SUITE_P(ReturnMaps, SuspendSaveVehicle,
                         testing::Values(VehicleCase{"Map0Arrival1", 0, 1, true}, VehicleCase{"Map1", 1, 5, true},
                                         VehicleCase{"Map0Arrival2", 0, 2, false},
                                         VehicleCase{"Map2Arrival1", 2, 1, false}),
                         [](const testing::TestParamInfo<VehicleCase>& info) { return std::string(info.param.name); });

// The scene counts as running when MAP_EVENT_FLAG is nonzero and flag 0x2B is not set. The event
// flag and the six bytes at SUSPEND_CLEARED are zero only in the slot and get their live values
// back, whereas the change to return_map is left in place.
TEST(SuspendSave, Group33DuringItsSceneSavesMap7AndKeepsItInReturnMap) {
    const std::vector<uint8_t> vars{1, 2, 3, 4, 5, 6};
    GuestCallOnBothPaths r = run({cmd(0x62)}, [&](GuestMachine& m) {
        live_game(m, 0x33, 4, 1);
        m.write8(MAP_EVENT_FLAG, 9), m.write(SUSPEND_CLEARED, vars);
    });
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Slot s = slot_in(m, 0, 3);
    EXPECT_EQ(saved(s, MAP_GROUP), 0x33);
    EXPECT_EQ(saved(s, MAP_NUMBER), 7);
    EXPECT_EQ(saved(s, MAP_ARRIVAL), 0);
    EXPECT_EQ(saved(s, MAP_EVENT_FLAG), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(saved(s, uint16_t(SUSPEND_CLEARED + i)), 0) << i;
    EXPECT_EQ(saved(s, RETURN_MAP + 1), 7);
    EXPECT_EQ(saved(s, RETURN_MAP + 2), 0);
    EXPECT_EQ(m.read(RETURN_MAP, 3), (std::vector<uint8_t>{5, 7, 0})) << "return_map keeps 7/0 after the save";
    EXPECT_EQ(m.read8(MAP_EVENT_FLAG), 9);
    EXPECT_EQ(m.read(SUSPEND_CLEARED, 6), vars);
    EXPECT_EQ(m.read8(MAP_NUMBER), 4);
    EXPECT_EQ(m.read8(MAP_ARRIVAL), 1);
}

TEST(SuspendSave, PartyBackupSavedThenTheLiveStatusBytesOnTheBackup) {
    std::vector<uint8_t> backup(3 * RECORD), temporary(3 * RECORD);
    // At the same index the two patterns differ by 0x50, even where the bytes wrap past 0xFF, so
    // each byte tells which party it came from.
    for (int i = 0; i < 3 * RECORD; ++i) backup[size_t(i)] = uint8_t(0x40 + i), temporary[size_t(i)] = uint8_t(0x90 + i);
    GuestCallOnBothPaths r = run({cmd(0x62)}, [&](GuestMachine& m) {
        live_game(m, 0, 0, 0);
        m.write(PARTY_RECORDS, temporary), m.write(PARTY_BACKUP, backup);
        m.write8(PARTY_BACKUP_FLAG, 1);
        m.write(GOLD, std::vector<uint8_t>{1, 2, 3}), m.write(GOLD_BACKUP, std::vector<uint8_t>{7, 8, 9});
        m.write(WARD_STEPS, std::vector<uint8_t>{0x11, 0x12}), m.write8(FIELD_EFFECT_1, 0x13);
        // Three backup bytes go to two places: the first two to WARD_STEPS and the third to
        // FIELD_EFFECT_1.
        m.write(WARD_BACKUP, std::vector<uint8_t>{0x21, 0x22, 0x23});
        m.write8(RECORD_WORK, 0x5E), m.write8(FACILITY_BALANCE, 0x8B);
    });
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    const Slot s = slot_in(m, 0, 3);
    for (int i = 0; i < 3 * RECORD; ++i) EXPECT_EQ(saved(s, uint16_t(PARTY_RECORDS + i)), backup[size_t(i)]) << i;
    EXPECT_EQ(saved(s, GOLD), 7);
    EXPECT_EQ(saved(s, GOLD + 2), 9);
    EXPECT_EQ(saved(s, WARD_STEPS), 0x21);
    EXPECT_EQ(saved(s, WARD_STEPS + 1), 0x22);
    EXPECT_EQ(saved(s, FIELD_EFFECT_1), 0x23);
    std::vector<uint8_t> live = backup;
    // The status bytes are at 32, 74 and 116. At 32 the slot keeps 0x60 from the backup, while
    // live RAM ends with 0xB0 from the temporary party, so the status must be put back after the
    // slot is written.
    for (int n = 0; n < 3; ++n) live[size_t(RECORD * n + STATUS)] = temporary[size_t(RECORD * n + STATUS)];
    EXPECT_EQ(m.read(PARTY_RECORDS, 3 * RECORD), live);
    EXPECT_EQ(m.read8(PARTY_BACKUP_FLAG), 0);
    EXPECT_EQ(m.read(GOLD, 3), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(m.read8(RECORD_WORK), 0x5E) << "the byte after the records kept";
    EXPECT_EQ(m.read8(FACILITY_BALANCE), 0x8B) << "the byte after the gold kept";
}

TEST(SuspendSave, WithoutABackupThePartyStays) {
    std::vector<uint8_t> records(3 * RECORD, 0x5A);
    GuestCallOnBothPaths r = run({cmd(0x62)}, [&](GuestMachine& m) {
        live_game(m, 0, 0, 0);
        // The backup area is filled but its flag is not set, so a restore that ignored the flag
        // would bring 0x11 into the records.
        m.write(PARTY_RECORDS, records), m.fill(PARTY_BACKUP, 3 * RECORD, 0x11);
    });
    EXPECT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read(PARTY_RECORDS, 3 * RECORD), records);
    EXPECT_EQ(saved(slot_in(r.translated, 0, 3), PARTY_RECORDS), 0x5A);
}

TEST(SuspendSave, TheSlotCheckAcceptsTheSavedSlotWithTheNameInPlace) {
    // A pair of machines is used directly, instead of run(), because a second call has to go on
    // from the state that the script leaves.
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        fill_ram(m, 0x00);
        sane_field(m, 1, 5, 0);
        // The save leaves slot 3 selected, so the script writes 1 to SAVE_SLOT before the check,
        // which then has to find slot 3 without help.
        load_script(m, script({cmd(0x62), cmd(0x0A), SAVE_SLOT, 1, cmd(0x61), 0xFA22}));
        live_game(m, 5, 0, 0);
        // This must follow live_game, which selects the first game; the slot of the second game is
        // then filled with 0xFF as well.
        m.write8(quillfire_test::GAME_SELECT, 1);
        put_slot(m, 1, 3, filled_slot(0xFF));
        const uint8_t name[] = {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21};
        // The level byte comes right after the eight name bytes, and 16 stands for level 17.
        m.write(PARTY_RECORDS, name), m.write8(PARTY_RECORDS + 8, 16);
    });
    GuestCallPair r = pair.call(INTERPRETER, START);
    EXPECT_EQ(r.difference, "");
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(WORK), WENT_ON) << "the check found the slot valid";
    const Slot s = slot_in(m, 1, 3);
    EXPECT_EQ(std::vector<uint8_t>(s.begin() + 0x116, s.begin() + 0x11E),
              (std::vector<uint8_t>{0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21}));
    // The digits start at 0x30 + 8 name bytes + 1 closing byte = 0x39.
    EXPECT_EQ(m.read(uint16_t(TEXT_ARGS + 0x39), 2), (std::vector<uint8_t>{1, 7})) << "level 17";
    // The check puts the selected slot back to 1, so slot 3 is selected by hand for the direct
    // call below, which reports a valid slot in the carry flag.
    pair.both([](GuestMachine& g) { g.write8(SAVE_SLOT, 3); });
    GuestCallPair check = pair.call(0x00, 0x2180);
    EXPECT_EQ(check.difference, "");
    EXPECT_TRUE(check.translated.regs.cf);
}

}  // namespace
