// The order of the VBlank handler's work, read from its bus accesses: the
// outer path's hardware transfers first, then the frame's logic; the nested
// path writes LCDC and nothing else, and never touches P1.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bus_accesses.h"
#include "frame_cells.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::frame;

void prepare_handler(GuestMachine& m) {
    ASSERT_TRUE(m.call(0x00, DMA_COPIER).returned);
    m.write8(CGB_FLAG, 1);
    m.write8(GAME_STATE, 2);
    m.write8(STATE_EXIT, 0), m.write8(FADE_STATE, 0);
    const uint8_t shades[] = {0xD2, 0xE3, 0xD3, 0xD2, 0xE3, 0xD3};
    m.write(DMG_PALETTES, shades);
    // The shadow differs from the register, so an LCDC write of $93 can only have come from the
    // shadow.
    m.write8(LCDC_SHADOW, 0x93), m.write8(LCDC, 0x91);
    m.write8(IE, 0x00);
    // Comes last because the emulated calls and waits before it would move LY on.
    ASSERT_TRUE(run_until_line(m, 144));
}

// One milestone of the handler: the name goes into the failure message, the predicate picks the
// access that marks it.
struct Step {
    const char* name;
    std::function<bool(const BusAccess&)> matches;
};

bool writes(const BusAccess& a, uint16_t address) { return a.write && a.address == address; }

TEST(VblankObserved, OuterPathRunsItsStepsInOrder) {
    GuestCallOnBothPaths r = call_on_both_paths(0x00, VBLANK_HANDLER, [](GuestMachine& m) {
        prepare_handler(m);
        // Both palette requests are pending; without them the palette and request steps below
        // would have nothing to match.
        m.write8(BG_DIRTY, 0x7F), m.write8(OBJ_DIRTY, 0x7F);
        m.write8(VRAM_QUEUE_ON, 1);
        // The queue starts with an address, low byte first: $00, $99 gives $9900, the cell that
        // the "queued run" step waits for.
        m.write8(VRAM_QUEUE, 0x00), m.write8(VRAM_QUEUE + 1, 0x99);
        m.write8(VRAM_QUEUE_DIR, 0), m.write8(VRAM_QUEUE_COUNT, 2);
        // One handler counts the shake down from 3 to 2, the value its step expects.
        m.write8(SCREEN_SHAKE_CELLS, 3);
        // Recording starts after the setup, whose own writes to LCDC and the request cells would
        // otherwise match steps.
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    // The steps are landmarks, not the full list: other accesses may lie between them. Where an
    // address is written more than once, the value tells the writes apart, as with 1 and 0 for the
    // guard. OAM_BUFFER + 156 is the Y byte of entry 39, the last one.
    const std::vector<Step> steps = {
        {"guard set", [](const BusAccess& a) { return writes(a, VBLANK_BUSY) && a.value == 1; }},
        {"BG palettes", [](const BusAccess& a) { return writes(a, BCPS); }},
        {"BG request cleared", [](const BusAccess& a) { return writes(a, BG_DIRTY) && a.value == 0; }},
        {"OBJ palettes", [](const BusAccess& a) { return writes(a, OCPS); }},
        {"OBJ request cleared", [](const BusAccess& a) { return writes(a, OBJ_DIRTY) && a.value == 0; }},
        {"sprite DMA", [](const BusAccess& a) { return writes(a, DMA); }},
        {"queued run", [](const BusAccess& a) { return writes(a, 0x9900); }},
        {"colour remap call", [](const BusAccess& a) { return writes(a, ROM_BANK) && a.value == 0x0F; }},
        {"BGP", [](const BusAccess& a) { return writes(a, BGP); }},
        {"OBP0", [](const BusAccess& a) { return writes(a, OBP0); }},
        {"OBP1", [](const BusAccess& a) { return writes(a, OBP1); }},
        {"SCX", [](const BusAccess& a) { return writes(a, SCX); }},
        {"SCY", [](const BusAccess& a) { return writes(a, SCY); }},
        {"WX", [](const BusAccess& a) { return writes(a, WX); }},
        {"WY", [](const BusAccess& a) { return writes(a, WY); }},
        {"shake count", [](const BusAccess& a) { return writes(a, SCREEN_SHAKE_CELLS) && a.value == 2; }},
        {"LCDC", [](const BusAccess& a) { return writes(a, LCDC); }},
        {"joypad", [](const BusAccess& a) { return writes(a, P1); }},
        {"driver busy", [](const BusAccess& a) { return writes(a, SOUND_BUSY) && a.value == 1; }},
        {"driver done", [](const BusAccess& a) { return writes(a, SOUND_BUSY) && a.value == 0; }},
        {"sprite allocation", [](const BusAccess& a) { return writes(a, OAM_USED); }},
        {"hook bank", [](const BusAccess& a) { return writes(a, ROM_BANK) && a.value == 0x03; }},
        {"sprites hidden", [](const BusAccess& a) { return writes(a, OAM_BUFFER + 156); }},
        {"frame counted", [](const BusAccess& a) { return writes(a, FRAME_COUNTER); }},
        {"guard cleared", [](const BusAccess& a) { return writes(a, VBLANK_BUSY) && a.value == 0; }},
        {"end line", [](const BusAccess& a) { return writes(a, VBLANK_END_LY); }},
    };
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        const std::vector<BusAccess>& accesses = m->bus_accesses();
        size_t at = 0;
        // The position is never set back, so each step is searched for only from the previous
        // step's match on. A write that came too early is already behind it, and the search runs
        // to the end.
        for (const Step& step : steps) {
            while (at < accesses.size() && !step.matches(accesses[at])) ++at;
            ASSERT_LT(at, accesses.size()) << guest_path_name(m->path()) << ": " << step.name << " missing or early";
        }
    }
    // The ordered search would accept repeated writes, so the single LCDC write is checked apart.
    EXPECT_EQ(accesses_to(r.translated.bus_accesses(), LCDC, LCDC, true).size(), 1u);
}

// The writes of the nested path besides the sound driver's: its registers
// ($FF10-$FF3F) and the banks it maps for its sequence data.
std::vector<Access> non_sound_hardware_writes(const std::vector<BusAccess>& accesses) {
    std::vector<Access> picked;
    // Cycles are dropped so that the result compares by address and value alone.
    for (const Access& a : without_cycles(hardware_writes(accesses))) {
        if ((a.address < 0xFF10 || a.address > 0xFF3F) && a.address != ROM_BANK) picked.push_back(a);
    }
    return picked;
}

struct NestedCase {
    const char* name;
    // 0 lets the nested handler run the driver; 1 stands for an interrupt that came while the
    // outer handler was inside it.
    uint8_t sound_busy;
};

class VblankNested : public testing::TestWithParam<NestedCase> {};

TEST_P(VblankNested, WritesLcdcAndRunsTheDriverUnlessItIsBusy) {
    const NestedCase& n = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, VBLANK_HANDLER, [&](GuestMachine& m) {
        prepare_handler(m);
        // The guard already set is what sends the handler down the nested path.
        m.write8(VBLANK_BUSY, 1);
        m.write8(SOUND_BUSY, n.sound_busy);
        // A pending request that the nested path must leave alone; an upload would add palette
        // register writes to the list compared below.
        m.write8(BG_DIRTY, 0x7F);
        m.record_bus_accesses(true);
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    for (const GuestMachine* m : {&r.interpreted, &r.translated}) {
        // The whole list is compared, so any further hardware write outside the excluded sound and
        // bank registers fails too.
        EXPECT_EQ(non_sound_hardware_writes(m->bus_accesses()), (std::vector<Access>{{LCDC, 0x93}}))
            << guest_path_name(m->path());
        EXPECT_TRUE(accesses_to(m->bus_accesses(), P1, P1).empty()) << guest_path_name(m->path());
        // The driver's update saves the mapped bank's number first.
        const bool driver_ran = !accesses_to(m->bus_accesses(), 0x4000, 0x4000).empty();
        EXPECT_EQ(driver_ran, n.sound_busy == 0) << guest_path_name(m->path());
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, VblankNested,
                         testing::Values(NestedCase{"Idle", 0}, NestedCase{"BusyInTheOuterHandler", 1}),
                         [](const testing::TestParamInfo<NestedCase>& info) { return std::string(info.param.name); });

// On a Super Game Boy a fade step sends packets with delays between them, so
// its handler spans frames: the VBlanks meanwhile take the nested path.
TEST(VblankObserved, SuperGameBoyFadeStepSpansFrames) {
    // The monochrome model together with SGB_FLAG makes the Super Game Boy case; prepare_handler
    // sets CGB_FLAG to 1, so it is cleared again below.
    GuestOptions options;
    options.model = GB_MODEL_DMG;
    GuestMachinePair pair(options);
    pair.both([](GuestMachine& m) {
        prepare_handler(m);
        m.write8(CGB_FLAG, 0), m.write8(SGB_FLAG, 1);
        ASSERT_TRUE(m.call(0x00, FADE_RESET).returned);  // as the main loop does before a state
        m.set_a(0x04);
        ASSERT_TRUE(m.call(0x00, FADE_START).returned);
        // Counting from 0 lets the low byte alone give the number of outer handlers, as 12 frames
        // cannot overflow it.
        m.write8(FRAME_COUNTER, 0), m.write8(FRAME_COUNTER + 1, 0);
        ASSERT_TRUE(run_until_line(m, 100));
        // Bit 0 of the mask is the VBlank interrupt, the only one enabled.
        m.idle_with_interrupts(0x01);
        m.record_bus_accesses(true);
    });
    constexpr int FRAMES = 12;
    pair.both([](GuestMachine& m) { m.run_frames(FRAMES); });
    // No routine is called and returns here, so the two machines are compared directly after the
    // same number of frames.
    const std::string difference = first_difference(pair.interpreted, {}, pair.translated, {});
    ASSERT_EQ(difference, "");
    const std::vector<BusAccess>& accesses = pair.translated.bus_accesses();
    // Both paths write LCDC once, but only the outer one starts the sprite DMA, so the two counts
    // separate all handlers from the outer ones.
    const size_t handlers = accesses_to(accesses, LCDC, LCDC, true).size();
    const size_t outer = accesses_to(accesses, DMA, DMA, true).size();
    const size_t counted = pair.translated.read8(FRAME_COUNTER);
    EXPECT_EQ(handlers, size_t(FRAMES)) << "every VBlank writes LCDC";
    EXPECT_EQ(accesses_to(accesses, FRAME_COUNTER, FRAME_COUNTER, true).size(), counted) << "once per outer handler";
    // The DMA comes early in the handler and the count near its end. If the recording stops
    // between the two, there is one DMA more than counted frames, such as 4 against 3.
    EXPECT_TRUE(counted == outer || counted + 1 == outer) << counted << " of " << outer << ", the last may still run";
    EXPECT_LT(outer, handlers) << "some VBlanks took the nested path";
    // P1 is written by the joypad reads and the packets of outer handlers
    // only: none between a nested handler's LCDC write and its end.
    for (size_t i = 0; i < accesses.size(); ++i) {
        if (!writes(accesses[i], LCDC)) continue;
        bool outer_handler = false;
        // Looks back from the LCDC write for a DMA start, which an outer handler makes shortly
        // before. 4560 cycles are ten lines of 456, the length of a vertical blank, so the DMA of
        // an earlier frame is not taken for this one's. The test before the decrement ends the
        // loop at index 0 without wrapping the unsigned j.
        for (size_t j = i; j-- > 0 && accesses[i].cycle - accesses[j].cycle < 4560;) {
            if (writes(accesses[j], DMA)) outer_handler = true;
        }
        if (outer_handler) continue;
        // The VBLANK_END_LY write closes the nested handler. After it the interrupted outer
        // handler goes on and may use P1 again, so the scan must stop there, or at the end of the
        // recording.
        for (size_t j = i + 1; j < accesses.size() && !writes(accesses[j], VBLANK_END_LY); ++j) {
            EXPECT_NE(accesses[j].address, P1) << "P1 in a nested handler at cycle " << accesses[j].cycle;
        }
    }
}

}  // namespace
