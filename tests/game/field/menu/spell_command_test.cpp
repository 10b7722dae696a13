// The spell command's input steps (bank $03), one call a case on both
// paths: the caster (the second game's first member and a fallen caster
// refused, B back to the command choice, a move stopping the step), the
// spell (the cursor wrapping both ways, a one-spell list, too few magic
// points, exactly enough, a spell with and without a target, a party of
// one, an empty list taking B alone, B in both games), the target (A casts,
// B back to the spell) and the message step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "field/windows/menu_windows.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::windows;

// Runs the spell menu's input routine once per case, from a prepared state, and checks the menu
// bytes it leaves. Each case goes through at_step, then its own changes, then one call on the
// translated and the interpreted path, which must agree before the wanted cells are compared. The
// step byte picks what the keys act on: 0 the caster, 1 the spell, 2 the target, 3 and 4 a
// message. Two further tests check the cursor tables in ROM and the routines that turn a list slot
// into a spell or a table byte.
constexpr uint16_t SPELL_INPUT = 0x4734, JOY_PRESSED = 0xC82A, TEXT_STATE = 0xC808;
// CMD_MENU_STATE starts at 3, the input state, and stays there when no key is taken. In the cases
// a cursor move leaves 2, a change of step or a return to the commands leaves 1, and a closing
// menu leaves 4.
constexpr uint16_t CMD_MENU_STATE = 0xC90B, CMD_MENU_SUBSTATE = 0xC90C, MENU_STEP = 0xC905, MENU_ARG = 0xC906;
// CASTER, SPELL and TARGET hold a list position in the low seven bits, and bit 7 is set once A has
// chosen it. SPELL 2 thus becomes $82, and backing out to an earlier choice clears the bit again,
// CASTER $81 to $01.
constexpr uint16_t CASTER = 0xC8B1, SPELL = 0xC8B2, TARGET = 0xC8B3, SPELL_COUNT = 0xCB3C, CLOSE_FLAG = 0xCB4C;
constexpr uint16_t SFX_REQUEST = 0xC8A6, MAP_GROUP = 0xC923;
constexpr uint8_t KEY_A = 0x01, KEY_B = 0x02, KEY_UP = 0x40, KEY_DOWN = 0x80;
constexpr int HP = 0x0C, MP = 0x0E;

// The spell command at `step` in the second game, a party of three in the
// order 0, 2, 1 (member 2 at position 1 with 10 magic points and 50 hit
// points), the list $15 (cost 3), $1A (6, no target), $1F (15).
void at_step(GuestMachine& m, uint8_t step, uint8_t keys) {
    // Comes first, as the writes below build on the party it sets up. A position is not a member
    // number here: position 1 holds member 2, so a mix-up of the two would touch the wrong record.
    prepare_party(m, 1, 3, {0, 2, 1});
    m.write8(CMD_MENU_STATE, 3), m.write8(CMD_MENU_SUBSTATE, 2), m.write8(CMD_MENU_STEP, step);
    // Commands and caster are already chosen, hence bit 7 in both. Cases for step 0 reopen the
    // caster choice with caster_at.
    m.write8(MENU_CURSOR, 0x82), m.write8(CASTER, 0x81), m.write8(SPELL, 0), m.write8(TARGET, 0);
    // The count is kept apart from the $FF that ends the list. The empty-list and one-spell cases
    // change the count alone and leave these bytes in place, so they show that the count governs
    // the cursor and the A key.
    m.write8(SPELL_COUNT, 3), m.write(WORK_LIST, Bytes{0x15, 0x1A, 0x1F, 0xFF});
    for (int member = 0; member < 3; ++member) m.write8(uint16_t(record(member) + HP), 50);
    // Ten points pay for $15 (10 - 3 = 7 left) or $1A (10 - 6 = 4 left) but not for $1F at 15, so
    // moving SPELL alone selects a cast or a refusal.
    m.write8(uint16_t(record(2) + MP), 10);
    // $77 in MENU_ARG is a marker that no case expects to be written: CasterChosen finds it
    // unchanged, while refusals and casts replace it.
    m.write8(MENU_SUBSTATE, 2), m.write8(MENU_STEP, 0), m.write8(MENU_VALUE, 0x0C), m.write8(MENU_ARG, 0x77);
    m.write8(MAP_GROUP, 0x14), m.write8(SFX_REQUEST, 0), m.write8(CLOSE_FLAG, 0), m.write8(TEXT_STATE, 0);
    m.write8(JOY_PRESSED, keys);
}

// One call and the cells to look at afterwards. `more` may be null, and `want` names just the
// cells that matter to the case.
struct StepCase {
    const char* name;
    uint8_t step, keys;
    std::function<void(GuestMachine&)> more;
    std::vector<std::pair<uint16_t, uint8_t>> want;
};

class SpellSteps : public testing::TestWithParam<StepCase> {};

TEST_P(SpellSteps, MenuBytesAfterOneCall) {
    const StepCase& c = GetParam();
    // The set-up is a callback, so the same preparation serves both paths. `more` has to follow
    // at_step, which would otherwise overwrite the case's own values.
    GuestCallOnBothPaths r = call_on_both_paths(BANK, SPELL_INPUT, [&](GuestMachine& m) {
        at_step(m, c.step, c.keys);
        if (c.more) c.more(m);
    });
    // An ASSERT, since the wanted values are read from the translated machine alone and mean
    // little if the paths disagree.
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const auto& [address, value] : c.want)
        EXPECT_EQ(r.translated.read8(address), value) << std::hex << "$" << address;
}

// Writes the position without bit 7, as it stands while the caster is still being picked.
void caster_at(GuestMachine& m, uint8_t position) { m.write8(CASTER, position); }
// Turns the prepared second game into the first: one member, already chosen as caster. Member 0
// needs its own magic points because at_step gives them to member 2; casting $15 then leaves 10 -
// 3 = 7.
void first_game(GuestMachine& m) {
    m.write8(GAME_SELECT, 0), m.write8(PARTY_COUNT, 1), m.write8(CASTER, 0x80);
    m.write8(uint16_t(record(0) + MP), 10);
}
// Member 2's magic points, in records of 42 bytes: $C9E0 + 84 + 14 = $CA42. Cases where member 0
// casts look at $C9E0 + MP instead.
const uint16_t CASTER_MP = uint16_t(0xC9E0 + 2 * 42 + MP);

// A move is handled before A in the same call: MoveAndAInOneFrame goes from slot 0 to 1 and casts
// $1A, leaving 4 points. A target spell skips step 2 when the party has one member, so 9 points
// drop to 6 at once. With more members the points stay at 10 until the target is confirmed. The
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Steps, SpellSteps,
    testing::Values(
        // the caster
        StepCase{"CasterFirstMemberRefused", 0, KEY_A, [](GuestMachine& m) { caster_at(m, 0); },
                 {{MENU_ARG, 0}, {CMD_MENU_STEP, 3}, {CMD_MENU_STATE, 1}, {CASTER, 0x80}, {MENU_VALUE, 1}, {SFX_REQUEST, 0x35}}},
        StepCase{"CasterFallenRefused", 0, KEY_A,
                 [](GuestMachine& m) { caster_at(m, 1), m.write8(uint16_t(record(2) + HP), 0); },
                 {{MENU_ARG, 1}, {CMD_MENU_STEP, 4}, {CMD_MENU_STATE, 1}, {CASTER, 0x81}, {MENU_SUBSTATE, 2}}},
        StepCase{"CasterChosen", 0, KEY_A, [](GuestMachine& m) { caster_at(m, 2), m.write8(SPELL, 2); },
                 {{MENU_ARG, 0x77}, {CMD_MENU_STEP, 1}, {CMD_MENU_STATE, 1}, {CASTER, 0x82}, {SPELL, 0}, {MENU_SUBSTATE, 1}}},
        StepCase{"CasterBackToCommands", 0, KEY_B, [](GuestMachine& m) { caster_at(m, 1); },
                 {{CMD_MENU_STATE, 1}, {CMD_MENU_SUBSTATE, 0}, {CMD_MENU_STEP, 0}, {MENU_CURSOR, 0x02}, {MENU_VALUE, 0}}},
        StepCase{"CasterMoveStops", 0, KEY_DOWN, [](GuestMachine& m) { caster_at(m, 2), m.write8(MENU_SUBSTATE, 7); },
                 {{CASTER, 0}, {CMD_MENU_STATE, 2}, {MENU_SUBSTATE, 7}, {CMD_MENU_STEP, 0}}},
        // the spell
        StepCase{"SpellUpWrapsToLast", 1, KEY_UP, nullptr, {{SPELL, 2}, {CMD_MENU_STATE, 2}, {MENU_VALUE, 1}}},
        StepCase{"SpellDownWrapsToFirst", 1, KEY_DOWN, [](GuestMachine& m) { m.write8(SPELL, 2); },
                 {{SPELL, 0}, {CMD_MENU_STATE, 2}}},
        StepCase{"OneSpellDownStays", 1, KEY_DOWN, [](GuestMachine& m) { m.write8(SPELL_COUNT, 1); },
                 {{SPELL, 0}, {CMD_MENU_STATE, 2}, {MENU_VALUE, 1}}},
        StepCase{"TooFewMagicPoints", 1, KEY_A, [](GuestMachine& m) { m.write8(SPELL, 2); },
                 {{MENU_ARG, 3}, {CMD_MENU_STEP, 3}, {CMD_MENU_STATE, 1}, {SPELL, 0x82}, {CASTER_MP, 10}, {SFX_REQUEST, 0x35}}},
        StepCase{"ExactlyEnoughCasts", 1, KEY_A,
                 [](GuestMachine& m) { m.write8(SPELL, 1), m.write8(uint16_t(record(2) + MP), 6); },
                 {{CMD_MENU_STEP, 4}, {CHOSEN_ITEM, 0x1A}, {CASTER_MP, 0}, {MENU_ARG, 6}}},
        StepCase{"TargetSpellGoesToTarget", 1, KEY_A, [](GuestMachine& m) { m.write8(TARGET, 2); },
                 {{CMD_MENU_STEP, 2}, {CMD_MENU_STATE, 1}, {TARGET, 0}, {SPELL, 0x80}, {CASTER_MP, 10}}},
        StepCase{"TargetSpellPartyOfOne", 1, KEY_A,
                 [](GuestMachine& m) { m.write8(PARTY_COUNT, 1), m.write8(CASTER, 0x80), m.write8(uint16_t(record(0) + MP), 9); },
                 {{CMD_MENU_STEP, 4}, {MENU_ARG, 7}, {uint16_t(0xC9E0 + MP), 6}}},
        StepCase{"FirstGameTargetSpellOnMemberZero", 1, KEY_A, first_game,
                 {{CMD_MENU_STEP, 4}, {MENU_ARG, 7}, {uint16_t(0xC9E0 + MP), 7}, {MENU_STEP, 0}}},
        StepCase{"MoveAndAInOneFrame", 1, KEY_DOWN | KEY_A, nullptr,
                 {{SPELL, 0x81}, {CMD_MENU_STEP, 4}, {CHOSEN_ITEM, 0x1A}, {CASTER_MP, 4}}},
        StepCase{"EmptyListIgnoresA", 1, KEY_A | KEY_DOWN, [](GuestMachine& m) { m.write8(SPELL_COUNT, 0); },
                 {{SPELL, 0}, {CMD_MENU_STATE, 3}, {CMD_MENU_STEP, 1}, {SFX_REQUEST, 0}}},
        StepCase{"EmptyListTakesB", 1, KEY_B, [](GuestMachine& m) { m.write8(SPELL_COUNT, 0); },
                 {{CMD_MENU_STEP, 0}, {CMD_MENU_STATE, 1}, {CASTER, 0x01}, {CMD_MENU_SUBSTATE, 2}}},
        StepCase{"SpellBackToCaster", 1, KEY_B, nullptr,
                 {{CMD_MENU_STEP, 0}, {CMD_MENU_STATE, 1}, {CASTER, 0x01}, {MENU_VALUE, 0}, {MENU_CURSOR, 0x82}}},
        StepCase{"FirstGameSpellBackToCommands", 1, KEY_B, first_game,
                 {{CMD_MENU_STEP, 0}, {CMD_MENU_STATE, 1}, {CMD_MENU_SUBSTATE, 0}, {MENU_CURSOR, 0x02}}},
        // the target
        StepCase{"TargetChosenCasts", 2, KEY_A, [](GuestMachine& m) { m.write8(SPELL, 0x80), m.write8(TARGET, 2); },
                 {{TARGET, 0x82}, {MENU_STEP, 1}, {CMD_MENU_STEP, 4}, {MENU_ARG, 7}, {CASTER_MP, 7}}},
        StepCase{"TargetBackToSpell", 2, KEY_B, [](GuestMachine& m) { m.write8(SPELL, 0x82); },
                 {{SPELL, 0x02}, {CMD_MENU_STEP, 1}, {CMD_MENU_STATE, 1}, {MENU_VALUE, 0}, {CASTER_MP, 10}}},
        StepCase{"TargetMoveShowsNewTarget", 2, KEY_DOWN, nullptr, {{TARGET, 1}, {MENU_STEP, 2}, {CMD_MENU_STATE, 2}}},
        // the message
        StepCase{"MessageStillPrinting", 4, KEY_A, [](GuestMachine& m) { m.write8(TEXT_STATE, 1); },
                 {{CMD_MENU_STATE, 3}, {CMD_MENU_STEP, 4}, {CMD_MENU_SUBSTATE, 2}}},
        StepCase{"MessageDoneBackToCommands", 3, 0, nullptr,
                 {{CMD_MENU_STATE, 1}, {CMD_MENU_STEP, 0}, {CMD_MENU_SUBSTATE, 0}, {MENU_CURSOR, 0x02}, {MENU_VALUE, 0}}},
        StepCase{"MessageDoneMenuCloses", 4, 0, [](GuestMachine& m) { m.write8(CLOSE_FLAG, 2); },
                 {{CMD_MENU_STATE, 4}, {CMD_MENU_STEP, 0}, {CMD_MENU_SUBSTATE, 0}, {MENU_CURSOR, 0x02}}}),
    [](const testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

// The tables lie end to end: $4714 plus 4 words is $471C, plus 8 words is $472C, plus 4 words is
// $4734, where the input routine starts. Neighbouring cells are $40 apart, two rows of a 32-column
// BG map.
TEST(SpellCommand, CursorCellTables) {
    GuestMachine m(GuestPath::Translated);
    const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> tables = {
        {0x4714, {0x9D01, 0x9D41, 0x9D81, 0xFFFF}},
        {0x471C, {0x9C89, 0x9CC9, 0x9D09, 0x9D49, 0x9D89, 0x9DC9, 0x9E09, 0xFFFF}},
        {0x472C, {0x9D01, 0x9D41, 0x9D81, 0xFFFF}}};
    // Each entry is stored low byte first, and the $FFFF end mark is compared too. For i = 1 in
    // the first table, $4716 gives $41 and $4717 gives $9D, together $9D41.
    for (const auto& [address, cells] : tables)
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(rom_byte(m, BANK, uint16_t(address + 2 * i)) | rom_byte(m, BANK, uint16_t(address + 2 * i + 1)) << 8,
                      cells[i])
                << std::hex << address << " " << i;
}

// Slot $81 has bit 7 set, as a chosen spell does, and must read the same entry as slot 1.
TEST(SpellCommand, ListReads) {
    for (uint8_t slot : {0x00, 0x81, 0x02}) {
        // Table 0 marks the routine that returns the spell id itself; the other two use that id as
        // an index into a ROM table.
        for (auto [routine, table] : {std::pair<uint16_t, uint16_t>{0x4974, 0}, {0x497E, 0x415C}, {0x4986, 0x413C}}) {
            GuestCallOnBothPaths r = call_on_both_paths(BANK, routine, [&, slot = slot](GuestMachine& m) {
                at_step(m, 1, 0);
                m.set_a(slot);
            });
            ASSERT_EQ(r.difference, "");
            const uint8_t spell = Bytes{0x15, 0x1A, 0x1F}[slot & 0x7F];
            // For slot $81 the spell is $1A, so HL must end at WORK_LIST + 1, $415C + $1A = $4176
            // or $413C + $1A = $4156.
            const uint16_t want_hl = table ? uint16_t(table + spell) : uint16_t(WORK_LIST + (slot & 0x7F));
            EXPECT_EQ(r.translated_call.regs.hl(), want_hl) << std::hex << routine;
            EXPECT_EQ(r.translated_call.regs.a, table ? rom_byte(r.translated, BANK, want_hl) : spell) << std::hex << routine;
        }
    }
}

}  // namespace
