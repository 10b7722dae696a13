// The party-name buffers (04:489D) on both paths: the members' names in
// text_args by member, the first standing member's in name_buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;
using Bytes = std::vector<uint8_t>;

// TEXT_ARGS holds three slots of 9 bytes, one a member: 8 letters and room for an end code.
constexpr uint16_t TEXT_ARGS = 0xC200, NAME_BUFFER = 0xC0C8;
// EIGHT fills its field and has no end code of its own. THREE and FOUR end in 0xF0 with filler
// behind it, which shows whether a copy stops at the end code.
const Bytes EIGHT = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28};
const Bytes THREE = {0x31, 0x32, 0x33, 0xF0, 0x77, 0x77, 0x77, 0x77};
const Bytes FOUR = {0x41, 0x42, 0x43, 0x44, 0xF0, 0x88, 0x88, 0x88};

// The order lists member numbers by party place, while status is indexed by member number. A
// status with bit 7 set means fallen.
struct NameCase {
    const char* name;
    uint8_t game, count;
    Bytes order, status;
    Bytes buffer;  // name_buffer afterwards; empty: kept
};

class PartyNameBuffers : public testing::TestWithParam<NameCase> {};

TEST_P(PartyNameBuffers, FilledFromTheRecords) {
    const NameCase& c = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x489D, [&](GuestMachine& m) {
        // 0xEE occurs in none of the names, so every byte still holding it was not written.
        fill_ram(m, 0xEE);
        m.write8(GAME_SELECT, c.game);
        m.write8(PARTY_COUNT, c.count);
        m.write(PARTY_ORDER, c.order);
        const Bytes* names[3] = {&EIGHT, &THREE, &FOUR};
        for (int i = 0; i < 3; ++i) {
            // Records are 42 bytes apart, with the name at their start and the status at 0x20. All
            // three are filled whatever the count.
            m.write(uint16_t(PARTY_RECORDS + 42 * i), *names[i]);
            m.write8(uint16_t(PARTY_RECORDS + 42 * i + 0x20), c.status[size_t(i)]);
        }
    });
    ASSERT_EQ(r.difference, "");
    ASSERT_TRUE(r.translated_call.returned);
    GuestMachine& m = r.translated;
    Bytes eight = EIGHT;
    eight.push_back(0xF0);
    EXPECT_EQ(m.read(TEXT_ARGS, 9), eight) << "8 letters and an end code";
    if (c.game) {
        EXPECT_EQ(m.read(TEXT_ARGS + 9, 9), (Bytes{0x31, 0x32, 0x33, 0xF0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}))
            << "3 letters and their end code, the rest of the slot kept";
        // This holds in the case with a party count of 2 as well: the third slot is filled
        // regardless of the count.
        EXPECT_EQ(m.read(TEXT_ARGS + 18, 9), (Bytes{0x41, 0x42, 0x43, 0x44, 0xF0, 0xEE, 0xEE, 0xEE, 0xEE}));
    } else {
        EXPECT_EQ(m.read(TEXT_ARGS + 9, 18), Bytes(18, 0xEE)) << "the first game has one name";
    }
    EXPECT_EQ(m.read8(TEXT_ARGS + 27), 0xEE);
    EXPECT_EQ(m.read(NAME_BUFFER, 9), c.buffer.empty() ? Bytes(9, 0xEE) : c.buffer);
}

// Unlike the slots, name_buffer takes all eight bytes, filler included, and an end code as the
// ninth: THREE becomes 31 32 33 F0 77 77 77 77 F0.
Bytes buffer_of(const Bytes& name) {
    Bytes b = name;
    b.push_back(0xF0);
    return b;
}

// Status 0x7F still counts as standing, since only bit 7 decides. With order 2, 0, 1 and member 2
// fallen, member 0 is taken. In AllFallen member 2 stands but lies beyond the count of 2, so the
// buffer is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartyNameBuffers,
    testing::Values(NameCase{"FirstGame", 0, 1, {0, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, buffer_of(EIGHT)},
                    NameCase{"FirstGameFallen", 0, 1, {0, 0xFF, 0xFF}, {0x80, 0x00, 0x00}, {}},
                    NameCase{"SecondGame", 1, 3, {0, 1, 2}, {0x00, 0x00, 0x00}, buffer_of(EIGHT)},
                    NameCase{"MemberZeroFallen", 1, 3, {0, 1, 2}, {0x80, 0x7F, 0x00}, buffer_of(THREE)},
                    NameCase{"InPartyOrder", 1, 3, {2, 0, 1}, {0x00, 0x00, 0x80}, buffer_of(EIGHT)},
                    NameCase{"NameBufferTakesAllEightBytes", 1, 3, {2, 1, 0}, {0x80, 0x00, 0x80}, buffer_of(THREE)},
                    NameCase{"AllFallen", 1, 2, {0, 1, 2}, {0x80, 0x80, 0x00}, {}}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
