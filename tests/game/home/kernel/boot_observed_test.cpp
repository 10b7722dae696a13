// The start-up's order, read from its bus accesses: its steps, the bank
// controller's writes, the colour registers on the colour model only, the
// probe's delays on the monochrome one; and the soft reset after the whole
// frame's logic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "frame_cells.h"
#include "guest_machine.h"
#include "main_loop_support.h"
#include "sgb_packets.h"
#include "runtime/host_interface.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

// Records the guest's bus accesses and checks the start-up by the order of its writes instead of
// by the final memory. A list of predicates is walked along the log, so unrelated accesses between
// two steps do not matter. The power-on and Super Game Boy tests check the logs of both paths,
// while the soft-reset test runs the translated path alone. Recording has to be switched on before
// the code of interest runs, since the log is the only evidence for the order. The limit below
// allows 60 frames of 70224 cycles.
constexpr uint64_t BOOT_CYCLES = 60 * 70224;
// Counted twice as the lower bound for the monochrome probe, 560104 cycles in all.
constexpr uint64_t PACKET_DELAY_CYCLES = 280052;

struct Step {
    const char* name;
    std::function<bool(const BusAccess&)> matches;
};

// Reads of the address do not count, so polling a register cannot satisfy a step.
bool writes(const BusAccess& a, uint16_t address) { return a.write && a.address == address; }

// The index of the first access of each step, each after the one before;
// the test fails at the first step that is missing or out of order.
void expect_in_order(const std::vector<BusAccess>& accesses, const std::vector<Step>& steps, const char* path) {
    // Kept from step to step, so the scan never goes back: a write that came too early is not
    // found again, and its step is reported as missing.
    size_t at = 0;
    for (const Step& step : steps) {
        while (at < accesses.size() && !step.matches(accesses[at])) ++at;
        // A fatal assertion leaves only this helper; the calling test goes on with its other
        // checks.
        ASSERT_LT(at, accesses.size()) << path << ": " << step.name << " missing or out of order";
    }
}

class BootObserved : public testing::TestWithParam<uint32_t> {};

// Runs from the entry point once per model. The steps common to both models frame a middle part
// that differs: colour registers and palettes on one, the adapter probe on the other.
TEST_P(BootObserved, StepsAndControllerWritesInOrder) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, GB_MAIN,
        [](GuestMachine& m) {
            // Switched on in the set-up, before the first guest instruction, so that the log
            // includes the very first writes.
            m.record_bus_accesses(true);
        },
        options, BOOT_CYCLES);
    ASSERT_EQ(r.difference, "");
    // Clearing steps are recognised by a write to one cell of the area, such as $DAFF for work
    // RAM. Steps with a value need it because the same cell is written more than once: the text
    // speed is cleared to 0 before it gets 4, and sgb_flag is set to 1 here and to 0 further down.
    std::vector<Step> steps = {
        {"cgb_flag", [](const BusAccess& a) { return writes(a, CGB_FLAG); }},
        {"IF cleared", [](const BusAccess& a) { return writes(a, IF) && a.value == 0; }},
        {"IE masked", [](const BusAccess& a) { return writes(a, IE); }},
        {"LCD off", [](const BusAccess& a) { return writes(a, LCDC); }},
        {"work RAM cleared", [](const BusAccess& a) { return writes(a, 0xDAFF); }},
        {"high RAM cleared", [](const BusAccess& a) { return writes(a, 0xFFFD); }},
        {"DMA routine", [](const BusAccess& a) { return writes(a, 0xFF84); }},
        {"VRAM cleared", [](const BusAccess& a) { return writes(a, 0x9BFF); }},
        {"state bytes", [](const BusAccess& a) { return writes(a, 0xC875); }},
        {"text speed", [](const BusAccess& a) { return writes(a, TEXT_SPEED) && a.value == 4; }},
        {"game_state", [](const BusAccess& a) { return writes(a, GAME_STATE); }},
        {"sgb_flag forced", [](const BusAccess& a) { return writes(a, SGB_FLAG) && a.value == 1; }},
        {"music request", [](const BusAccess& a) { return writes(a, MUSIC_REQUEST) && a.value == 0xFF; }},
        {"effect request", [](const BusAccess& a) { return writes(a, SFX_REQUEST) && a.value == 0xFF; }},
    };
    // The model's own steps have to be added at this point, because the list's order is the order
    // demanded of the log.
    if (colour) {
        steps.push_back({"VBK", [](const BusAccess& a) { return writes(a, VBK) && a.value == 0; }});
        steps.push_back({"SVBK", [](const BusAccess& a) { return writes(a, SVBK) && a.value == 0; }});
        steps.push_back({"RP", [](const BusAccess& a) { return writes(a, RP) && a.value == 0; }});
        // The palettes are recognised by the switch to bank $0F, not by the palette data.
        steps.push_back(
            {"start-up palettes", [](const BusAccess& a) { return writes(a, ROM_BANK) && a.value == 0x0F; }});
    } else {
        steps.push_back({"probe", [](const BusAccess& a) { return writes(a, SGB_PACKET_NUMBER) && a.value == 0x0B; }});
    }
    steps.push_back({"sgb_flag", [](const BusAccess& a) { return writes(a, SGB_FLAG) && a.value == 0; }});
    steps.push_back({"BG maps", [](const BusAccess& a) { return writes(a, 0x9FFF); }});
    steps.push_back({"title set-up", [](const BusAccess& a) { return writes(a, ROM_BANK) && a.value == 0x06; }});
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        expect_in_order(m->bus_accesses(), steps, guest_path_name(m->path()));
        // Writes below $8000 go to the bank controller and leave the ROM unchanged, so the log is
        // the place to see them.
        const std::vector<BusAccess> rom_writes = accesses_to(m->bus_accesses(), 0x0000, 0x7FFF, true);
        // Must be fatal: the next check builds a range from the first five writes and would run
        // past the end of a shorter list.
        ASSERT_GE(rom_writes.size(), 5u);
        EXPECT_EQ(without_cycles({rom_writes.begin(), rom_writes.begin() + 5}),
                  (std::vector<Access>{{0x6100, 0x01}, {0x6100, 0x00}, {0x0100, 0x0A}, {0x2100, 0x01}, {0x3100, 0x00}}))
            << guest_path_name(m->path());
        const size_t colour_writes = accesses_to(m->bus_accesses(), SVBK, SVBK, true).size() +
                                     accesses_to(m->bus_accesses(), RP, RP, true).size() +
                                     accesses_to(m->bus_accesses(), VBK, VBK, true).size();
        if (colour) {
            // One write to each of the three registers at least; the step list has already asked
            // for their zero values.
            EXPECT_GE(colour_writes, 3u);
        } else {
            EXPECT_EQ(colour_writes, 0u) << "no colour register on the monochrome model";
        }
    }
    const std::vector<BusAccess>& accesses = r.translated.bus_accesses();
    std::vector<BusAccess> packets;  // the packet numbers; the RAM clearing writes the cell's 0 first
    for (const BusAccess& a : accesses_to(accesses, SGB_PACKET_NUMBER, SGB_PACKET_NUMBER, true)) {
        // Without this filter the clearing's 0 would make the colour model's list non-empty and
        // would set the monochrome start time too early.
        if (a.value != 0) packets.push_back(a);
    }
    if (colour) {
        EXPECT_TRUE(packets.empty()) << "no probe on the colour model";
    } else {
        // Fatal because front() is used below and needs an element.
        ASSERT_FALSE(packets.empty());
        uint64_t title = 0;
        for (const BusAccess& a : accesses) {
            // There is no break, so the last switch to bank 6 in the log counts.
            if (writes(a, ROM_BANK) && a.value == 0x06) title = a.cycle;
        }
        // Measured from the first packet number to the title's bank switch, so other work in
        // between may lengthen the time; only a lower bound is checked.
        EXPECT_GE(title - packets.front().cycle, 2 * PACKET_DELAY_CYCLES) << "the probe's two delays";
    }
}

INSTANTIATE_TEST_SUITE_P(Models, BootObserved, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

// The Super Game Boy path, entered after the detection with carry set: the
// packets in their order, each number written before its far call.
TEST(BootObserved, SuperGameBoyPathSendsItsPacketsInOrder) {
    // Found by searching the ROM instead of being a fixed address. The bytes CD 4F 0A are a call
    // to $0A4F, low byte first, and the entry is the address three bytes on, where that call would
    // return. The first match ends the search.
    uint16_t entry = 0;
    {
        GuestMachine m(GuestPath::Interpreted);
        for (uint16_t a = SOFT_RESET; a < MAIN_LOOP && !entry; ++a) {
            if (m.read8(a) == 0xCD && m.read8(uint16_t(a + 1)) == 0x4F && m.read8(uint16_t(a + 2)) == 0x0A) {
                entry = uint16_t(a + 3);
            }
        }
    }
    // 0 means that the call was not found; running from there would test something else.
    ASSERT_NE(entry, 0);
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, entry,
        [](GuestMachine& m) {
            // The run begins after the code that sets this flag to 1, so the set-up has to supply
            // it.
            m.write8(SGB_FLAG, 1);
            m.write8(LCDC, 0x00);
            m.set_flags(false, false, false, true);  // carry: an adapter answered
            m.record_bus_accesses(true);
        },
        options, 3 * BOOT_CYCLES);
    ASSERT_EQ(r.difference, "");
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        std::vector<uint8_t> numbers;
        for (const BusAccess& a : accesses_to(m->bus_accesses(), SGB_PACKET_NUMBER, SGB_PACKET_NUMBER, true)) {
            // Drops immediate repeats only: 2, 2, 3 becomes 2, 3, but a number that returns after
            // another one is listed again. The probe's $0B is not expected, as the detection lies
            // before the entry.
            if (numbers.empty() || numbers.back() != a.value) numbers.push_back(a.value);
        }
        // The start-up's packets, then the title set-up's PAL_SET (from the
        // buffer) and the packet of the LCD switch.
        EXPECT_EQ(numbers, (std::vector<uint8_t>{0x14, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0C, 0x0D, 0x12,
                                                 0x0A, 0x13, 0xFF, 0x01}))
            << guest_path_name(m->path());
        // Each of them goes through the sender in bank $0F (repeats counted once).
        std::vector<uint8_t> sent;
        for (const SentPacket& p : packets_sent(m->bus_accesses(), 0, {})) {
            if (sent.empty() || sent.back() != p.number) sent.push_back(p.number);
        }
        // Comparing the two lists catches a number that was written without its packet being sent,
        // and a packet sent under another number.
        EXPECT_EQ(sent, numbers) << guest_path_name(m->path());
    }
    // The flag must outlast the whole path, unlike on the power-on path without an adapter, where
    // it ends as 0.
    EXPECT_EQ(r.translated.read8(SGB_FLAG), 1);
    EXPECT_EQ(r.translated.read8(SGB_BORDER_ID), 0xFF);
}

// The four buttons are held from the start, so the reset comes from the frame handler. The
// expected order shows that the handler still reads the joypad, maps the hook bank and counts the
// frame before the start-up's first clearing.
TEST(SoftResetObserved, FollowsTheWholeFrame) {
    ScopedSwitch<uint8_t> dpad(g_joypad_dpad, 0xFF);
    ScopedSwitch<uint8_t> buttons(g_joypad_buttons, 0xF0);  // A, B, Select and Start held
    GuestMachine m(GuestPath::Translated);
    enter_main_loop(m);
    switch_frames_on(m);
    // Recording starts only after the main loop is set up, so the start-up writes in the log
    // belong to the reset.
    m.record_bus_accesses(true);
    m.run_frames(8);  // the start-up's clearing takes some frames
    const std::vector<BusAccess>& accesses = m.bus_accesses();
    const std::vector<Step> steps = {
        {"joypad", [](const BusAccess& a) { return writes(a, P1); }},
        {"hook bank", [](const BusAccess& a) { return writes(a, ROM_BANK) && a.value == 0x03; }},
        {"frame counted", [](const BusAccess& a) { return writes(a, FRAME_COUNTER); }},
        {"start-up: IF cleared", [](const BusAccess& a) { return writes(a, IF) && a.value == 0; }},
        {"start-up: VRAM clearing", [](const BusAccess& a) { return writes(a, 0x8000); }},
    };
    expect_in_order(accesses, steps, "translated");
    for (const BusAccess& a : accesses) {
        // The first 0 written to IF marks the start-up. Later writes are left out, since its RAM
        // clearing may zero the guard cell as well.
        if (writes(a, IF) && a.value == 0) break;
        EXPECT_FALSE(writes(a, VBLANK_BUSY) && a.value == 0) << "the guard stays set through the reset";
    }
}

}  // namespace
