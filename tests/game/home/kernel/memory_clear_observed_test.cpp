// The BG map clear writes the attribute maps (VRAM bank 1) before the tile
// maps on the colour model, and never writes VBK on the monochrome one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus_accesses.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;

constexpr uint16_t LCDC = 0xFF40, VBK = 0xFF4F;

// One bank's two maps as 0x800 zero writes in rising address order. The test compares lists, so a
// skipped, repeated or out-of-order cell fails just as a wrong value does.
std::vector<Access> map_run() {
    std::vector<Access> run;
    for (uint16_t a = 0x9800; a < 0xA000; ++a) run.push_back({a, 0x00});
    return run;
}

class BgMapClearObserved : public testing::TestWithParam<uint32_t> {};

TEST_P(BgMapClearObserved, AttributesBeforeTiles) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    GuestOptions options;
    options.model = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(
        0x00, 0x0CEC,
        [&](GuestMachine& m) {
            m.write8(LCDC, 0x00);
            // A bare call has no start-up before it, so cgb_flag has to be supplied here to agree
            // with the model.
            m.write8(0xC7FE, colour ? 1 : 0);
            // Recording starts last, which keeps the set-up's own writes out of the log.
            m.record_bus_accesses(true);
        },
        options);
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    std::vector<Access> expected;
    if (colour) {
        // The colour model expects VBK 1, 2,048 zeros, VBK 0 and 2,048 zeros again, 4,098 writes
        // in all; the monochrome one just the last 2,048.
        expected.push_back({VBK, 0x01});
        const std::vector<Access> run = map_run();
        expected.insert(expected.end(), run.begin(), run.end());
        expected.push_back({VBK, 0x00});
    }
    const std::vector<Access> run = map_run();
    expected.insert(expected.end(), run.begin(), run.end());
    for (const GuestMachine* m : {&r.translated, &r.interpreted}) {
        std::vector<Access> writes;
        for (const BusAccess& a : m->bus_accesses()) {
            // The filter takes in the tile data from $8000 too, so a stray write below the maps
            // would show as an extra entry.
            if (a.write && (a.address == VBK || (a.address >= 0x8000 && a.address < 0xA000))) {
                writes.push_back({a.address, a.value});
            }
        }
        EXPECT_EQ(writes, expected) << guest_path_name(m->path());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, BgMapClearObserved, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return std::string(info.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
