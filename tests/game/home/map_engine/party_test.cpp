// The party routines on both paths: the record address of a member with B-E
// kept and the flags of cp 1, the name copy into the name buffer, the member
// at a party position and the count of members still standing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guest_machine.h"

namespace {

using namespace quillfire_test;

// Calls four guest routines by address and checks the registers and memory they leave. Each test
// prepares the machine in a lambda, runs the routine through call_on_both_paths, asserts on
// r.difference first and then reads the results from the translated run. The data they work on is
// a row of 42-byte records from $C9E0, with the party count and the order bytes kept side by side
// at $CAF7 and $CAF8.
constexpr uint16_t RECORD_ADDRESS = 0x1AE8, NAME_COPY = 0x1AFA, LIVE_COUNT = 0x22AE, PARTY_MEMBER = 0x22DE;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, NAME_BUFFER = 0xC0C8, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
constexpr uint16_t RECORD_SIZE = 42, RECORD_HP = 0x0C, RECORD_STATUS = 0x20;

class RecordAddress : public testing::TestWithParam<uint8_t> {};

// Members from 2 upwards share the last record: A = 0 gives $C9E0, 1 gives $CA0A, and 2, 3 and $FF
// all give $CA34. A itself comes back unclamped.
TEST_P(RecordAddress, IsOneOfTheThreeRecordsWithBcDeKeptAndTheFlagsOfCp1) {
    const uint8_t member = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, RECORD_ADDRESS, [&](GuestMachine& m) {
        m.set_a(member), m.set_bc(0x1122), m.set_de(0x3344), m.set_hl(0x5566);
        // Z and C go in inverted, so a routine that leaves them alone fails below.
        m.set_flags(member != 1, member == 1, true, member != 0);  // the opposite of the flags expected
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.hl(), PARTY_RECORDS + RECORD_SIZE * (member < 2 ? member : 2));
    EXPECT_EQ(regs.a, member);
    EXPECT_EQ(regs.bc(), 0x1122);
    EXPECT_EQ(regs.de(), 0x3344);
    EXPECT_EQ(regs.zf, member == 1);
    EXPECT_TRUE(regs.nf);
    // cp 1 borrows from bit 4 when the low nibble is 0, so H is set for A = 0 and clear for $FF.
    EXPECT_EQ(regs.hf, (member & 0x0F) == 0);
    EXPECT_EQ(regs.cf, member == 0);
}

INSTANTIATE_TEST_SUITE_P(Members, RecordAddress, testing::Values(0, 1, 2, 3, 0xFF),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             return "A" + std::to_string(int(info.param));
                         });

struct NameCase {
    const char* name;
    std::vector<uint8_t> bytes;  // the 8 bytes at the source
};

class NameCopy : public testing::TestWithParam<NameCase> {};

// The length is fixed: an $F0 inside the name does not stop the copy, and the end byte goes into
// the ninth place regardless. The second case has $F0 as its third byte and still expects the five
// bytes behind it.
TEST_P(NameCopy, CopiesEightBytesAndEndsTheBuffer) {
    const NameCase& k = GetParam();
    constexpr uint16_t source = PARTY_RECORDS + RECORD_SIZE;
    GuestCallOnBothPaths r = call_on_both_paths(0x00, NAME_COPY, [&](GuestMachine& m) {
        // Ten bytes are marked though nine get written, so a copy that runs one byte too far
        // destroys the last $77.
        m.fill(NAME_BUFFER, 10, 0x77);
        m.write(source, k.bytes);
        m.set_hl(source);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    std::vector<uint8_t> expected = k.bytes;
    expected.push_back(0xF0);
    expected.push_back(0x77);
    EXPECT_EQ(m.read(NAME_BUFFER, 10), expected);
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.hl(), source + 8);
    // DE ends on the end byte itself ($C0C8 + 8), not behind it.
    EXPECT_EQ(regs.de(), 0xC0D0);
    EXPECT_EQ(regs.b, 0);
    EXPECT_EQ(regs.a, 0xF0);
}

INSTANTIATE_TEST_SUITE_P(Names, NameCopy,
                         testing::Values(NameCase{"EightCharacters", {0x21, 0x0E, 0x1B, 0x15, 0x12, 0x17, 0x2A, 0x10}},
                                         NameCase{"ShortNameKeepsTheBytesAfterItsEnd",
                                                  {0x0A, 0x0B, 0xF0, 0x55, 0x66, 0x00, 0xB0, 0x94}}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// The order byte is handed back unfiltered: position 2 gives $FF here.
TEST(PartyMember, IsThePartyOrderByteAtThePosition) {
    for (uint8_t position = 0; position < 3; ++position) {
        GuestCallOnBothPaths r = call_on_both_paths(0x00, PARTY_MEMBER, [&](GuestMachine& m) {
            m.write(PARTY_ORDER, std::vector<uint8_t>{2, 0, 0xFF});
            m.set_a(position);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.a, (std::vector<uint8_t>{2, 0, 0xFF})[position]);
        EXPECT_EQ(r.translated_call.regs.hl(), PARTY_ORDER + position);
    }
}

struct Member {
    uint8_t hp, status;
};

struct LiveCase {
    const char* name;
    uint8_t count;
    std::vector<uint8_t> order;
    std::vector<Member> members;  // records 0, 1, 2
    uint8_t expected;
};

class LiveCount : public testing::TestWithParam<LiveCase> {};

// Walks the order bytes of the first `count` positions and looks up the record each one names. A
// member counts when its hit points are not 0 and bit 7 of its status is clear; $40 and $07 in the
// status do not exclude it.
TEST_P(LiveCount, CountsMembersWithHitPointsWhoHaveNotFallen) {
    const LiveCase& k = GetParam();
    GuestCallOnBothPaths r = call_on_both_paths(0x00, LIVE_COUNT, [&](GuestMachine& m) {
        m.write8(PARTY_COUNT, k.count);
        m.write(PARTY_ORDER, k.order);
        for (size_t i = 0; i < k.members.size(); ++i) {
            const uint16_t record = uint16_t(PARTY_RECORDS + RECORD_SIZE * i);
            m.write8(record + RECORD_HP, k.members[i].hp);
            m.write8(record + RECORD_STATUS, k.members[i].status);
        }
        // E starts at 0 and no case expects 0, so a routine that does not deliver the count in E
        // fails.
        m.set_de(0x9900);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.c, k.expected);
    EXPECT_EQ(regs.e, k.expected);
    EXPECT_EQ(regs.b, 0);
    EXPECT_TRUE(regs.zf);
}

// The last case tells positions from records: with count 2 and order 2, 0, 1, record 2 has no hit
// points and record 0 has 5, giving 1. Counting records 0 and 1 directly would give 2.
INSTANTIATE_TEST_SUITE_P(
    Parties, LiveCount,
    testing::Values(LiveCase{"OneMember", 1, {0, 0xFF, 0xFF}, {{30, 0x00}}, 1},
                    LiveCase{"ThreeStanding", 3, {0, 1, 2}, {{30, 0x40}, {1, 0x07}, {255, 0x00}}, 3},
                    LiveCase{"OneWithNoHitPoints", 3, {0, 1, 2}, {{30, 0x00}, {0, 0x00}, {12, 0x00}}, 2},
                    LiveCase{"OneFallenWithHitPoints", 3, {2, 1, 0}, {{30, 0x00}, {9, 0x00}, {40, 0x80}}, 2},
                    LiveCase{"FallenAndEmpty", 3, {0, 1, 2}, {{0, 0x80}, {0, 0x00}, {8, 0x40}}, 1},
                    LiveCase{"OnlyPositionsBelowTheCount", 2, {2, 0, 1}, {{5, 0x00}, {5, 0x00}, {0, 0x00}}, 1}),
    [](const testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.name); });

}  // namespace
