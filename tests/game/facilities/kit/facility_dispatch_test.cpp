// The facility dispatcher 1F:4001: its table and trampolines as bytes, each
// facility id reaching its entry (a step returns through the dispatcher
// with bank $1F mapped), and a visit of a
// stand-in facility run through the facility-frame fixture on both models.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "facilities/facility_frames.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t RET = 0xC9;

struct Target {
    uint8_t bank;
    uint16_t address;
};
// Facility ids 0-12 and the entries they reach.
constexpr Target FACILITIES[13] = {{0x1F, 0x4371}, {0x1F, 0x4374}, {0x1F, 0x5EEA}, {0x1D, 0x430D}, {0x1D, 0x5D1A},
                                   {0x1E, 0x430D}, {0x1E, 0x44A5}, {0x1E, 0x492F}, {0x1E, 0x4CCC}, {0x1E, 0x51FD},
                                   {0x1E, 0x5742}, {0x1E, 0x5DCA}, {0x1D, 0x5EE5}};

TEST(FacilityDispatch, TheDispatcherTableAndTrampolinesAreTheirBytes) {
    GuestMachine m(GuestPath::Interpreted);
    Bytes expected = {0xFA, 0xF0, 0xC8, 0xC7};  // ld a, [facility_id]; rst $00
    const uint16_t table[13] = {0x4371, 0x4374, 0x5EEA, 0x401F, 0x4026, 0x402D, 0x4034,
                                0x403B, 0x4042, 0x4049, 0x4050, 0x4057, 0x405E};
    for (uint16_t word : table) expected.push_back(uint8_t(word)), expected.push_back(uint8_t(word >> 8));
    for (int id = 3; id <= 12; ++id) {
        const Target& t = FACILITIES[id];
        for (uint8_t b : {uint8_t(0x21), uint8_t(t.address), uint8_t(t.address >> 8), uint8_t(0x06), t.bank,
                          uint8_t(0xD7), RET})
            expected.push_back(b);
    }
    ASSERT_EQ(expected.size(), 0x4065u - 0x4001u);
    Bytes bytes;
    for (uint16_t a = 0x4001; a < 0x4065; ++a) bytes.push_back(rom_byte(m, 0x1F, a));
    EXPECT_EQ(bytes, expected);
}

class FacilityId : public testing::TestWithParam<int> {};

TEST_P(FacilityId, ReachesItsEntry) {
    const Target& t = FACILITIES[GetParam()];
    GuestMachinePair pair;
    int reached = 0;
    pair.both([&](GuestMachine& m) {
        m.write8(FACILITY_ID, uint8_t(GetParam()));
        m.on_reaching(t.bank, t.address, [&](GuestMachine&) { ++reached; });
    });
    const uint16_t sp = pair.translated.ctx().sp;
    const GuestCallPair c = pair.call(0x1F, 0x4001);
    ASSERT_EQ(c.difference, "");
    ASSERT_TRUE(c.translated.returned) << "stopped at " << std::hex << c.translated.regs.pc;
    EXPECT_EQ(reached, 2) << std::hex << "the entry " << int(t.bank) << ":" << t.address << " on both paths";
    EXPECT_EQ(pair.translated.read8(0x4000), 0x1F) << "bank $1F mapped again";
    EXPECT_EQ(c.translated.regs.sp, sp);
}

INSTANTIATE_TEST_SUITE_P(Ids, FacilityId, testing::Range(0, 13));

// A stand-in facility 3 in work RAM, reached through 1D:430D: the five-state
// visit (open, draw, choose, act, close) built from the bank-$1D kit.
constexpr uint16_t STAND_IN = 0xD800, STAND_IN_LIST = 0xD7E0, STAND_IN_ORIGIN = 0xD7F0;
constexpr uint16_t TEXT_WINDOW_OFFSET = 0x01C1, LIST_FIRST = 0x0042, LIST_SECOND = 0x0082;

// The stand-in's code with `table` as its state table; `states` receives
// where each state's code begins.
GuestCode stand_in_code(const std::array<uint16_t, 5>& table, std::array<uint16_t, 5>& states) {
    GuestCode c(STAND_IN);
    c.load_a(MENU_STATE).rst(0x00);
    for (uint16_t word : table) c.word(word);
    auto next_state = [&](uint8_t n) { c.ld_a(n).store_a(MENU_STATE).ret(); };
    auto wait_for_text = [&] { c.load_a(TEXT_STATE).op({0xA7, 0xC0}); };  // and a; ret nz
    auto origin_to_de = [&] { c.load_a(MENU_VALUE).op({0x5F}).load_a(MENU_VALUE + 1).op({0x57}); };  // ld e,a; ld d,a
    // 0: snap the scroll, the origin, the text window, the blink, save the area
    states[0] = c.here();
    c.ld_hl(SCROLL_X).call(0x4001).ld_hl(SCROLL_Y).call(0x4001);
    c.load_a(STAND_IN_ORIGIN).store_a(MENU_VALUE).load_a(STAND_IN_ORIGIN + 1).store_a(MENU_VALUE + 1);
    c.ld_hl(TEXT_WINDOW_OFFSET).call(0x4031);
    c.op({0x7D}).store_a(TEXT_WINDOW_ORIGIN).op({0x7C}).store_a(TEXT_WINDOW_ORIGIN + 1);  // ld a,l / ld a,h
    c.call(0x407A);
    origin_to_de();
    c.ld_hl(WINDOW_TILES_SAVE).op({0x01, 0x0D, 0x14}).call(0x4278);  // ld bc, $140D
    origin_to_de();
    c.ld_hl(WINDOW_ATTRS_SAVE).op({0x01, 0x0D, 0x14}).call(0x40F7);
    next_state(1);
    // 1: the gold window and message 0
    states[1] = c.here();
    wait_for_text();
    c.call(0x4146).ld_hl(0x0000).call(0x40CE);
    next_state(2);
    // 2: the two-entry menu; A confirms with effect $35
    states[2] = c.here();
    wait_for_text();
    c.ld_hl(MENU_CURSOR).ld_b(2).ld_de(STAND_IN_LIST).call(0x4048);
    c.load_a(JOY_PRESSED).op({0xE6, 0x01, 0xC8});  // and 1; ret z
    c.ld_a(0x35).call(0x1630);
    next_state(3);
    // 3: acting: straight on to closing
    states[3] = c.here();
    next_state(4);
    // 4: closing: the area back, field_status bit 4 clear, menu_state 0
    states[4] = c.here();
    wait_for_text();
    c.call(0x4171).ld_hl(FIELD_STATUS).op({0xCB, 0xA6});  // res 4, [hl]
    next_state(0);
    return c;
}

// The vault's entry, which both paths interpret, becomes `jp STAND_IN`.
void put_stand_in(GuestMachine& m) {
    patch_rom(m, 0x1D, 0x430D, {0xC3, uint8_t(STAND_IN), uint8_t(STAND_IN >> 8)});
    write16(m, STAND_IN_LIST, LIST_FIRST), write16(m, STAND_IN_LIST + 2, LIST_SECOND);
    write16(m, STAND_IN_LIST + 4, 0xFFFF);
    std::array<uint16_t, 5> states{};
    stand_in_code(states, states);
    stand_in_code(std::array<uint16_t, 5>(states), states).put(m);
}

class FacilityVisit : public testing::TestWithParam<uint32_t> {};

TEST_P(FacilityVisit, OpensDrawsChoosesAndClosesOnTheFieldPicture) {
    FacilityFrames f(GetParam());
    f.both(put_stand_in);
    f.set_gold(1050);
    f.set_scroll(0x01FC, 0x0103);
    constexpr uint16_t ORIGIN = 0x9800 + 0x00 * 32 + 0x00;  // scroll $00/$00 after the snap
    f.both([](GuestMachine& m) { write16(m, STAND_IN_ORIGIN, ORIGIN); });
    f.open(3, 0x0D02);

    ASSERT_NO_FATAL_FAILURE(f.frame());
    EXPECT_EQ(f.m().read8(MENU_STATE), 1);
    EXPECT_EQ(read16(f.m(), SCROLL_X), 0x0200);
    EXPECT_EQ(read16(f.m(), SCROLL_Y), 0x0100);
    EXPECT_EQ(read16(f.m(), TEXT_WINDOW_ORIGIN), map_cell(ORIGIN, TEXT_WINDOW_OFFSET));
    EXPECT_EQ(f.m().read(WINDOW_TILES_SAVE, 260), f.field_area_tiles());
    if (f.colour()) {
        EXPECT_EQ(f.m().read(WINDOW_ATTRS_SAVE, 260), f.field_area_attributes());
    }

    ASSERT_NO_FATAL_FAILURE(f.frame());
    EXPECT_EQ(f.m().read8(MENU_STATE), 2);
    EXPECT_EQ(f.window_tiles(0x002E, 5, 1), (Bytes{0x7E, 0x71, 0x70, 0x75, 0x70}));
    EXPECT_NE(f.m().read8(TEXT_STATE), 0) << "message $0D02 prints";
    ASSERT_NO_FATAL_FAILURE(f.frames_until_quiet());
    const size_t printed = f.frames().size();
    EXPECT_GT(printed, 3u);

    ASSERT_NO_FATAL_FAILURE(f.frame());
    EXPECT_EQ(f.window_tiles(LIST_FIRST, 1, 1), Bytes{0x60});
    EXPECT_EQ(f.window_tiles(LIST_SECOND, 1, 1), Bytes{0x7E});
    ASSERT_NO_FATAL_FAILURE(f.frame(0, DOWN));
    EXPECT_EQ(f.m().read8(MENU_CURSOR), 1);
    EXPECT_EQ(f.window_tiles(LIST_FIRST, 1, 1), Bytes{0x7E});
    EXPECT_EQ(f.window_tiles(LIST_SECOND, 1, 1), Bytes{0x60});
    EXPECT_EQ(f.frames().back().sfx, NO_SOUND);

    ASSERT_NO_FATAL_FAILURE(f.frame(A));
    EXPECT_EQ(f.m().read8(MENU_CURSOR), 0x81);
    EXPECT_EQ(f.window_tiles(LIST_SECOND, 1, 1), Bytes{0x61});
    EXPECT_EQ(f.frames().back().sfx, 0x35) << "recorded";
    EXPECT_EQ(f.m().read8(SFX_REQUEST), NO_SOUND) << "and taken as the VBlank handler takes it";
    bool slot_busy = false;
    for (int slot = 0; slot < 6; ++slot) slot_busy |= f.m().read8(uint16_t(SOUND_CHANNELS + 28 * slot)) != 0xFF;
    EXPECT_TRUE(slot_busy) << "the effect holds its channel slots";
    f.free_channel_slots({0, 1, 2, 3, 4, 5});
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(f.m().read8(uint16_t(SOUND_CHANNELS + 28 * slot)), 0xFF);

    ASSERT_NO_FATAL_FAILURE(f.frame());
    EXPECT_EQ(f.m().read8(MENU_STATE), 4);
    EXPECT_TRUE(f.visiting());
    ASSERT_NO_FATAL_FAILURE(f.frame());
    EXPECT_FALSE(f.visiting());
    EXPECT_EQ(f.m().read8(MENU_STATE), 0);
    EXPECT_EQ(f.area_tiles(), f.field_area_tiles());
    if (f.colour()) {
        EXPECT_EQ(f.area_attributes(), f.field_area_attributes());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, FacilityVisit, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const auto& info) { return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome"); });

}  // namespace
