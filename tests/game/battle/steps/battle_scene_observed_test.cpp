// The battle scene routines' VRAM accesses with the screen on, each call
// started in mode 3: every VRAM byte written after its own STAT wait, with
// interrupts off from before the wait to after the write and on again after
// it (seen in the interpreter's fetches of di and ei); VRAM bank 1 selected
// only around the attribute writes and bank 0 again after them; no bank
// switch on the monochrome machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle_scene.h"
#include "bus_accesses.h"
#include "guest_code.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace battle_scene;

// Looked for among the bytes read below 0x8000, which is where the routines' code is fetched from.
constexpr uint8_t OP_DI = 0xF3, OP_EI = 0xFB;

struct AccessCase {
    const char* name;
    uint16_t routine;
    std::function<void(GuestMachine&)> prepare;
    size_t tile_writes, attribute_writes;  // the attribute writes on colour only
};

// One 3 x 2 picture in slot 0, so a blink or flash touches 6 cells. The backdrop is present and
// the status window is not, so the line above the scene is a full 20 cells.
const Scene SCENE{{{3, 2, 3, 0x80}}, {{0x01, 0, 4}}, 0, NO_STATUS_WINDOW, 3};

std::vector<AccessCase> access_cases() {
    // SceneCopy writes 20 x 6 = 120 cells, then 20 for each of the two frame lines. CLEAR_WINDOWS
    // writes five scene rows (100), both lines and six blank rows (120). BC 0x1406 is width 20 in
    // B and 6 rows in C.
    return {
        {"SceneCopy", COPY_SCENE, [](GuestMachine& m) { m.set_hl(0), m.set_bc(0x1406); }, 120 + 20 + 20, 120},
        {"WindowsTakenOff", CLEAR_WINDOWS, [](GuestMachine&) {}, 100 + 20 + 20 + 120, 100},
        {"BlinkHidden", BLINK, [](GuestMachine& m) { m.write8(FLASH_TIMER, 0), m.write8(MATH_SCRATCH, 0); }, 6, 0},
        {"BlinkShown", BLINK, [](GuestMachine& m) { m.write8(FLASH_TIMER, 4), m.write8(MATH_SCRATCH, 0); }, 6, 0},
        {"PaletteFlash", FLASH, [](GuestMachine& m) { m.write8(FLASH_TIMER, 4), m.write8(MATH_SCRATCH, 0); }, 0, 6},
    };
}

class SceneAccesses : public testing::TestWithParam<uint32_t> {};

TEST_P(SceneAccesses, EachVramByteAfterItsWaitBetweenDiAndEi) {
    if (!GuestMachine::bus_observed()) GTEST_SKIP() << "needs the observed runtime";
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions options;
    options.model = GetParam();
    for (const AccessCase& k : access_cases()) {
        SCOPED_TRACE(k.name);
        GuestCallOnBothPaths r = call_on_both_paths(
            BANK, k.routine,
            [&](GuestMachine& m) {
                put_scene(m, colour, SCENE);
                k.prepare(m);
                // The screen goes on after the patterns are in place. Recording starts last, so
                // the VRAM and VBK writes of the set-up are not counted.
                m.write8(LCDC, 0x91);
                ASSERT_TRUE(run_until_mode(m, 3));
                m.record_bus_accesses(true);
            },
            options);
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
            SCOPED_TRACE(guest_path_name(m->path()));
            const bool fetches = m->path() == GuestPath::Interpreted;
            // -1 means no STAT read since the last VRAM write, so a byte written without a wait of
            // its own is not counted in waited.
            int last_stat = -1;
            // ei_since_write starts true because the first byte has no earlier write that an ei
            // would have to follow.
            bool interrupts_off = false, written_since_di = false, ei_since_write = true;
            std::vector<uint8_t> banks;
            size_t writes = 0, in_bank_one = 0, waited = 0, guarded = 0, busy_reads = 0;
            uint8_t bank = 0;
            for (const BusAccess& a : m->bus_accesses()) {
                if (a.address == STAT && !a.write) {
                    last_stat = a.value;
                    // Bit 1 of STAT is set in modes 2 and 3, when the wait has to go on.
                    busy_reads += (a.value & 2) != 0;
                } else if (fetches && !a.write && a.address < 0x8000 && (a.value == OP_DI || a.value == OP_EI)) {
                    interrupts_off = a.value == OP_DI;
                    written_since_di = false;
                    // A later di leaves this flag set, so the sequence write, ei, di, write counts
                    // as guarded. In di, write, write the second byte fails on written_since_di.
                    ei_since_write = ei_since_write || a.value == OP_EI;
                } else if (a.address == VBK && a.write) {
                    bank = a.value & 1;
                    banks.push_back(bank);
                } else if (a.write && a.address >= 0x8000 && a.address < 0xA000) {
                    ++writes;
                    in_bank_one += bank;
                    waited += last_stat >= 0 && !(last_stat & 2);
                    guarded += interrupts_off && !written_since_di && ei_since_write;
                    written_since_di = true;
                    ei_since_write = false;
                    last_stat = -1;  // the next byte waits again
                }
            }
            const size_t attributes = colour ? k.attribute_writes : 0;
            EXPECT_EQ(writes, k.tile_writes + attributes);
            EXPECT_EQ(in_bank_one, attributes);
            EXPECT_EQ(waited, writes) << "each byte after a STAT read of mode 0 or 1";
            // The palette flash writes nothing on the monochrome machine, so there is no wait to
            // meet a busy mode.
            if (writes) {
                EXPECT_GT(busy_reads, 0u) << "some wait met mode 2 or 3";
            }
            if (fetches) {
                EXPECT_EQ(guarded, writes) << "each byte alone between di and ei";
                EXPECT_FALSE(interrupts_off) << "interrupts on again after the last byte";
            }
            // Exactly two VBK writes are allowed for a whole call: the routine stays in bank 1 for
            // all its attributes instead of switching for each byte.
            const std::vector<uint8_t> expected_banks = attributes ? std::vector<uint8_t>{1, 0} : std::vector<uint8_t>{};
            EXPECT_EQ(banks, expected_banks) << "VBK writes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SceneAccesses, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
                         });

}  // namespace
