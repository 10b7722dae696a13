// The frame end on the combinations of state_exit and fade_state: whether
// the state's hook runs (its bank is mapped, then the bank found before) and
// which sprite entries are hidden. State 2's hook only returns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "frame_cells.h"
#include "guest_machine.h"
#include "translation_checks.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

// These match the row of state 2 in HOOK_ROWS below.
constexpr uint8_t UNUSED_STATE = 2, UNUSED_STATE_BANK = 0x03;

// The last two fields are the expected outcome. A fade out stops both the hook and the hiding; a
// nonzero state_exit stops only the hook.
struct FrameEndCase {
    const char* name;
    uint8_t state_exit, fade_state;
    bool hook_runs, hides;
};

class FrameEnd : public testing::TestWithParam<FrameEndCase> {};

// Values run from $90 to $EF and are never 0, so a byte cleared by the hiding cannot be mistaken
// for an untouched one.
uint8_t buffer_byte(int i) { return uint8_t(0x90 + i % 0x60); }

TEST_P(FrameEnd, RunsTheHookAndHidesAsTheStateAndFadeSay) {
    // Without a bus log the cases that expect no bank write would pass on an empty list.
    ASSERT_TRUE(GuestMachine::bus_observed());
    const FrameEndCase& f = GetParam();
    // It differs from the hook's bank 3, so mapping the old bank again is distinct from leaving
    // the hook's bank in place.
    constexpr uint8_t BANK_BEFORE = 5;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, FRAME_END, [&](GuestMachine& m) {
        for (int i = 0; i < 160; ++i) m.write8(uint16_t(OAM_BUFFER + i), buffer_byte(i));
        // Nonzero on entry, so that finding 0 afterwards proves the frame end cleared it.
        m.write8(OAM_USED, 7);
        m.write8(GAME_STATE, UNUSED_STATE);
        m.write8(STATE_EXIT, f.state_exit), m.write8(FADE_STATE, f.fade_state);
        m.map_bank(BANK_BEFORE);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(ran_translated(r.translated_call));
    // The range is wider than ROM_BANK alone, so a bank write through a neighbouring address is
    // caught as well.
    const std::vector<Access> banks = without_cycles(accesses_to(r.translated.bus_accesses(), 0x2000, 0x2FFF, true));
    EXPECT_EQ(banks, without_cycles(accesses_to(r.interpreted.bus_accesses(), 0x2000, 0x2FFF, true)));
    if (f.hook_runs) {
        EXPECT_EQ(banks, (std::vector<Access>{{ROM_BANK, UNUSED_STATE_BANK}, {ROM_BANK, BANK_BEFORE}}));
    } else {
        EXPECT_TRUE(banks.empty());
    }
    EXPECT_EQ(r.translated.ctx().rom_bank, BANK_BEFORE);
    EXPECT_EQ(r.translated.read8(OAM_USED), 0);
    // The hook of state 2 draws nothing, so hiding covers all 40 entries.
    for (int i = 0; i < 160; ++i) {
        // An entry is four bytes with Y first, and Y = 0 puts a sprite off the screen. Byte 8, the
        // Y of entry 2, becomes 0 when hidden, while bytes 9 to 11 must keep their values.
        const uint8_t expected = f.hides && i % 4 == 0 ? 0 : buffer_byte(i);
        ASSERT_EQ(r.translated.read8(uint16_t(OAM_BUFFER + i)), expected) << "byte " << i;
    }
}

// $80 and $7F sit on either side of the sign bit that separates fading in from fading out.
INSTANTIATE_TEST_SUITE_P(Combinations, FrameEnd,
                         testing::Values(FrameEndCase{"NoExitNoFade", 0, 0x00, true, true},
                                         FrameEndCase{"NoExitFadeIn", 0, 0xFC, true, true},
                                         FrameEndCase{"NoExitFadeOut", 0, 0x04, false, false},
                                         FrameEndCase{"ExitNoFade", 1, 0x00, false, true},
                                         FrameEndCase{"ExitFadeIn", 1, 0x80, false, true},
                                         FrameEndCase{"ExitFadeOut", 1, 0x7F, false, false},
                                         FrameEndCase{"NoExitFadeInOfBit7Alone", 0, 0x80, true, true},
                                         FrameEndCase{"NoExitFadeOutWithBit6", 0, 0x44, false, false}),
                         [](const testing::TestParamInfo<FrameEndCase>& info) { return std::string(info.param.name); });

// The hook is entered by the rst $30 at $0438 with its bank mapped, and
// returns to $0439, which maps the bank found before.
TEST(FrameEnd, HookIsCalledThroughTheIndexedCall) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, FRAME_END, [](GuestMachine& m) {
        m.write8(GAME_STATE, UNUSED_STATE);
        m.write8(STATE_EXIT, 0), m.write8(FADE_STATE, 0);
        m.map_bank(0x21);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The stack write of the rst $30 and the hook's read of it.
    const uint16_t sp = r.translated_call.regs.sp;
    std::vector<BusAccess> ret_address;
    for (const BusAccess& a : r.translated.bus_accesses()) {
        // SP is back at its value after the return, so whatever the routine pushed lies just below
        // it; eight bytes are enough to hold the hook's return address.
        if (a.address >= sp - 8 && a.address < sp && a.write) ret_address.push_back(a);
    }
    bool pushed_0439 = false;
    // Writing i + 1 < size keeps an empty list harmless, where size - 1 would wrap to a huge
    // number.
    for (size_t i = 0; i + 1 < ret_address.size(); ++i) {
        // A push stores the high byte first, at the higher address, so $0439 appears as $04 and
        // then $39 one address lower.
        if (ret_address[i].value == 0x04 && ret_address[i + 1].value == 0x39 &&
            ret_address[i].address == ret_address[i + 1].address + 1) {
            pushed_0439 = true;
        }
    }
    EXPECT_TRUE(pushed_0439) << "return address $0439 pushed";
    EXPECT_EQ(r.translated.ctx().rom_bank, 0x21);
}

// Each game_state reaches the hook of its row with the hook's bank mapped.
struct HookRow {
    uint8_t state, bank;
    uint16_t address;
};

// The addresses lie in the switchable ROM area, so each means something only together with its
// bank; states 6 and 7 share bank 8.
const HookRow HOOK_ROWS[] = {{0, 0x06, 0x40B9}, {1, 0x01, 0x53D6}, {2, 0x03, 0x40A0}, {3, 0x30, 0x4802},
                             {4, 0x0F, 0x4761}, {5, 0x3B, 0x4002}, {6, 0x08, 0x4678}, {7, 0x08, 0x49FF}};

TEST(FrameEnd, EachStateCallsTheHookOfItsRow) {
    for (const HookRow& row : HOOK_ROWS) {
        // A fresh pair for each row keeps memory and the registered stop of one state from
        // affecting the next.
        GuestMachinePair pair;
        int reached[2] = {0, 0};
        int i = 0;
        pair.both([&](GuestMachine& m) {
            m.write8(GAME_STATE, row.state);
            m.write8(STATE_EXIT, 0), m.write8(FADE_STATE, 0);
            // No row uses bank 5, so the bank check at the hook cannot succeed by leftover
            // mapping.
            m.map_bank(5);
            // The slot follows the order in which both() visits the machines; the messages below
            // take the first as the interpreted one.
            int* seen = &reached[i++];
            // The hook returns at once.
            m.on_reaching(row.bank, row.address, [seen, row](GuestMachine& at) {
                // Arriving at the address counts only with the right bank mapped.
                if (at.ctx().rom_bank == row.bank) ++*seen;
                GBContext* c = &at.ctx();
                // Does what a ret does: the low byte comes from SP and the high byte from SP + 1,
                // so $39 $04 on the stack resumes at $0439. The hook's own code is thus skipped.
                c->pc = uint16_t(at.read8(c->sp) | at.read8(uint16_t(c->sp + 1)) << 8);
                c->sp = uint16_t(c->sp + 2);
            });
        });
        const GuestCallPair r = pair.call(0x00, FRAME_END);
        ASSERT_EQ(r.difference, "") << "state " << int(row.state);
        ASSERT_TRUE(r.translated.returned) << "state " << int(row.state);
        // Exactly one visit is expected, so a hook called twice fails as well as one not called.
        EXPECT_EQ(reached[0], 1) << "interpreted, state " << int(row.state);
        EXPECT_EQ(reached[1], 1) << "translated, state " << int(row.state);
        EXPECT_EQ(pair.translated.ctx().rom_bank, 5) << "state " << int(row.state);
    }
}

}  // namespace
