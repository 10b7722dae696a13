// The colour fades' writes to the palette registers: a rebuild and the fill
// of a fade in are the BG index and 64 bytes, then the OBJ index and 64
// bytes, each colour after its own wait; a fade out's set-up writes none.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "colour_memory.h"
#include "guest_machine.h"
#include "palette_writes.h"

namespace {

using namespace quillfire_test;

// Guest addresses, each called with bank 0x0F. SET_UP begins a fade; the two REBUILD routines
// recompute the palette memories at the level held in FADE_LEVEL.
constexpr uint16_t SET_UP = 0x6342, REBUILD_OUT = 0x6425, REBUILD_IN = 0x651C;
constexpr uint16_t FADE_STATE = 0xC834, FADE_MODE = 0xC835, FADE_LEVEL = 0xC83A;

// Recording is switched on last, so the writes made here stay out of the compared accesses. The
// seeds differ, so an OBJ upload made from the BG colours would not match.
void prepare(GuestMachine& m, uint8_t code, uint8_t mode, uint8_t level) {
    m.write8(CGB_FLAG, 1);
    put_ram_colours(m, BG_PALETTES, sample_colours(7));
    put_ram_colours(m, OBJ_PALETTES, sample_colours(8));
    m.write8(FADE_STATE, code), m.write8(FADE_MODE, mode), m.write8(FADE_LEVEL, level);
    m.record_bus_accesses(true);
}

// The lists are joined rather than compared one by one, so the tests also fix the order: the whole
// BG upload comes before the OBJ index write.
std::vector<Access> both_uploads(const std::vector<uint16_t>& bg, const std::vector<uint16_t>& obj) {
    std::vector<Access> writes = colour_upload(BCPS, bg);
    const std::vector<Access> o = colour_upload(OCPS, obj);
    writes.insert(writes.end(), o.begin(), o.end());
    return writes;
}

// Raises each 5-bit channel to at least `level` and keeps bit 15. At level 5 the channels 2, 20,
// 31 become 5, 20, 31: a channel already above the level does not move.
uint16_t lifted(uint16_t c, int level) {
    auto f = [&](int v) { return std::max(v, level); };
    return uint16_t((c & 0x8000) | f(c & 31) | f((c >> 5) & 31) << 5 | f((c >> 10) & 31) << 10);
}

TEST(ColourFadesObserved, ARebuildWritesBothMemoriesInOrderWithAWaitPerColour) {
    for (uint16_t rebuild : {REBUILD_OUT, REBUILD_IN}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, rebuild, [](GuestMachine& m) { prepare(m, 0x04, 0x07, 31); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        // At level 31 both directions give the same colour: the larger of v and 31 is 31, and v +
        // 31 stops at 31. Only bit 15 of the stored colour survives, so 0x8443 becomes 0xFFFF.
        std::vector<uint16_t> bg, obj;
        for (uint16_t c : sample_colours(7))
            bg.push_back(rebuild == REBUILD_OUT ? lifted(c, 31) : uint16_t(c | 0x7FFF));
        for (uint16_t c : sample_colours(8))
            obj.push_back(rebuild == REBUILD_OUT ? lifted(c, 31) : uint16_t(c | 0x7FFF));
        for (GuestMachine* m : {&r.interpreted, &r.translated}) {
            SCOPED_TRACE(guest_path_name(m->path()));
            EXPECT_EQ(palette_register_writes(*m), both_uploads(bg, obj)) << rebuild;
            EXPECT_EQ(unwaited_palette_writes(*m), "");
        }
    }
}

TEST(ColourFadesObserved, TheSetUpOfAFadeInFillsBothMemoriesWithAWaitPerColour) {
    for (uint8_t mode : {uint8_t(0x07), uint8_t(0x87)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x0F, SET_UP, [&](GuestMachine& m) { prepare(m, 0xFC, mode, 0); });
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated_call.returned);
        // Bit 7 of the mode picks the fill, 0x87 black and 0x07 white. The fill is one constant
        // for all slots, so bit 15 of the stored colours does not show in it.
        const std::vector<uint16_t> fill(COLOURS, mode & 0x80 ? 0x0000 : 0x7FFF);
        for (GuestMachine* m : {&r.interpreted, &r.translated}) {
            SCOPED_TRACE(guest_path_name(m->path()));
            EXPECT_EQ(palette_register_writes(*m), both_uploads(fill, fill));
            EXPECT_EQ(unwaited_palette_writes(*m), "");
        }
    }
}

TEST(ColourFadesObserved, TheSetUpOfAFadeOutWritesNoRegister) {
    // Code 0x04 has bit 7 clear, which makes it a fade out. The check covers hardware writes in
    // general, not just those to the palette registers.
    GuestCallOnBothPaths r = call_on_both_paths(0x0F, SET_UP, [](GuestMachine& m) { prepare(m, 0x04, 0x87, 9); });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    EXPECT_TRUE(hardware_writes(r.translated.bus_accesses()).empty());
    EXPECT_TRUE(hardware_writes(r.interpreted.bus_accesses()).empty());
}

}  // namespace
