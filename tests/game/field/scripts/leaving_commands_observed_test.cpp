// The leaving commands' and the colour fade's bus writes, observed, on both
// paths: the exit or change request written before the fade starts, and every
// palette register write of a colour-fade step right after a wait for HBlank
// or VBlank.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "script_words.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t BCPS = 0xFF68, BCPD = 0xFF69, OCPS = 0xFF6A, OCPD = 0xFF6B;

// The bus accesses of starting a script of `words` on a quiet field.
std::vector<BusAccess> accesses(GuestPath path, const std::vector<uint16_t>& words) {
    GuestMachine m(path);
    quiet_script_field(m, words);
    // Recording starts after the set-up, so the list holds only what the start of the script does,
    // in the order it happened.
    m.record_bus_accesses(true);
    // EXPECT is needed here, as gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(m.call(INTERPRETER, START).returned);
    return m.bus_accesses();
}

// Returns the position of the first write to the address, or the list's size when there is none.
size_t first_write(const std::vector<BusAccess>& a, uint16_t address) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].write && a[i].address == address) return i;
    }
    return a.size();
}

struct RequestCase {
    const char* name;
    uint8_t command;
    uint16_t request;
};

class RequestBeforeFade : public testing::TestWithParam<RequestCase> {};

TEST_P(RequestBeforeFade, WrittenFirst) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        SCOPED_TRACE(guest_path_name(path));
        const std::vector<BusAccess> a = accesses(path, {cmd(GetParam().command), END});
        const size_t request = first_write(a, GetParam().request), fade = first_write(a, FADE_STATE);
        // Both writes must be known to exist first: with the fade missing, its position would be
        // the list's size and the last comparison would pass.
        ASSERT_LT(request, a.size());
        ASSERT_LT(fade, a.size());
        EXPECT_LT(request, fade);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, RequestBeforeFade,
                         testing::Values(RequestCase{"LeaveState", 0x4A, STATE_EXIT},
                                         RequestCase{"ReenterAtArrival", 0x50, STATE_EXIT},
                                         RequestCase{"ReenterRebuildObjects", 0x53, STATE_EXIT},
                                         RequestCase{"ChangeMap", 0x57, FIELD_TRANSITION},
                                         RequestCase{"ChangeMapAndEnd", 0x58, FIELD_TRANSITION}),
                         [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(ColourFadeObserved, EveryPaletteWriteInsideItsWait) {
    for (GuestPath path : {GuestPath::Interpreted, GuestPath::Translated}) {
        SCOPED_TRACE(guest_path_name(path));
        const std::vector<BusAccess> a = accesses(path, {cmd(0x69), cmd(0x6B), END});
        int index_writes = 0, data_writes = 0, waits = 0;
        bool waited = false;  // a STAT read since the last palette write that needed one
        bool pair_open = false;
        for (const BusAccess& x : a) {
            // Any STAT read counts as a wait; the mode it returned is not looked at.
            if (!x.write && x.address == STAT) waited = true, ++waits;
            if (!x.write) continue;
            const bool index = x.address == BCPS || x.address == OCPS;
            const bool data = x.address == BCPD || x.address == OCPD;
            if (index) {
                EXPECT_TRUE(waited) << "index write without a wait";
                // Each palette write uses up the wait before it, so the next index write or colour
                // needs a STAT read of its own.
                ++index_writes, waited = false;
            } else if (data) {
                // A colour is two bytes, and only the first needs a fresh wait; the second may
                // follow at once. After 56 data writes the next pair is colour 28.
                if (!pair_open) {
                    EXPECT_TRUE(waited) << "colour " << data_writes / 2 << " without a wait";
                }
                pair_open = !pair_open;
                ++data_writes, waited = false;
            }
        }
        EXPECT_EQ(index_writes, 2);
        // 28 and 32 colours at two bytes each make 120 data writes behind only two index writes,
        // so the colours rely on the index advancing by itself.
        EXPECT_EQ(data_writes, 2 * (28 + 32));
        // This is a lower bound, since polling may read STAT more than once per wait: 2 index
        // writes and 60 colours need at least 62 reads.
        EXPECT_GE(waits, 2 + 28 + 32);
    }
}

}  // namespace
