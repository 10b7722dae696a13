// The report lines of the second game's record keeper (facility 9) and of the
// experience report (facility 11), run on the facility-frame fixture with the
// text engine on both paths: for the member at a party position (0 unless a
// case says otherwise), its name as the argument, then what its next level
// still needs against its own table and cap, or the message of a member at
// its cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_visit.h"

namespace {

using namespace quillfire_test::facility;
using quillfire_test::GuestMachine;

constexpr uint16_t NAME_ARG = TEXT_ARGS + 27, DIGITS_ARG = TEXT_ARGS + 42;
constexpr uint8_t END = 0xF0, FALLEN = 0x80, RECORD_EXPERIENCE = 0x09;
constexpr int NEXT_LEVEL = 0, AT_CAP = 3;

struct ReportCase {
    const char* name;
    int member;  // at party position 0
    uint8_t level_byte;
    uint32_t experience;
    int message;
    Bytes digits;
    uint8_t status = 0, hit_points = 20;
    int position = 0;  // in the party order; the reports before it are read
};

const ReportCase REPORT_CASES[] = {
    {"Member0AtItsCap", 0, 0x31, 0, AT_CAP, {}},
    {"Member1AtItsCap", 1, 0x2C, 0, AT_CAP, {}},
    {"Member2AtItsCap", 2, 0x22, 0, AT_CAP, {}},
    {"AboveTheCap", 1, 0x40, 5, AT_CAP, {}},
    {"Member0BelowItsCap", 0, 0x30, 0, NEXT_LEVEL, {1, 0, 0, 0, 0, 0, 0}},
    {"Member1BelowItsCap", 1, 0x2B, 1, NEXT_LEVEL, {9, 9, 9, 9, 9, 9}},
    {"Member2BelowItsCap", 2, 0x21, 10000, NEXT_LEVEL, {9, 9, 0, 0, 0, 0}},
    {"Member2AtMember0sCap", 2, 0x31, 0, AT_CAP, {}},
    {"Member0Level1", 0, 0, 5, NEXT_LEVEL, {7}},
    {"Member1Level4", 1, 3, 150, NEXT_LEVEL, {5, 0}},
    {"Member2Level2", 2, 1, 100, NEXT_LEVEL, {2, 0, 0}},
    {"PastTheNextRowWraps", 0, 0, 13, NEXT_LEVEL, {16, 7, 7, 7, 2, 1, 5}},
    {"FallenMemberWithoutHitPoints", 1, 0, 0, NEXT_LEVEL, {2, 4}, FALLEN, 0},
    {"Member1Level4AtPosition1", 1, 3, 150, NEXT_LEVEL, {5, 0}, 0, 20, 1},
    {"Member2Level2AtPosition2", 2, 1, 100, NEXT_LEVEL, {2, 0, 0}, 0, 20, 2},
    {"Member0AtItsCapAtPosition2", 0, 0x31, 0, AT_CAP, {}, 0, 20, 2},
};

struct Facility {
    const char* name;
    uint8_t id;
    int first_frame;  // the frame whose step reports position 0
};

const Facility FACILITIES[] = {{"RecordKeeper", 9, 1}, {"ExperienceReport", 11, 2}};

class MemberReport : public testing::TestWithParam<std::tuple<Facility, ReportCase>> {};

TEST_P(MemberReport, TellsWhatTheNextLevelNeeds) {
    const auto& [facility, k] = GetParam();
    FacilityVisit v(GB_MODEL_CGB, facility.id, {0x2512, 0x2A, 0, 0x12});
    uint8_t order[3];
    for (int p = 0; p < 3; ++p) order[(k.position + p) % 3] = uint8_t((k.member + p) % 3);
    const uint8_t level_byte = k.level_byte, status = k.status, hit_points = k.hit_points;
    const uint32_t experience = k.experience;
    const int member = k.member;
    v.f.both([&](GuestMachine& m) {
        m.write(PARTY_ORDER, Bytes(order, order + 3));
        m.write8(PARTY_COUNT, 3);
        const uint16_t r = record_address(member);
        m.write8(uint16_t(r + RECORD_LEVEL), level_byte);
        m.write(uint16_t(r + RECORD_EXPERIENCE),
                Bytes{uint8_t(experience), uint8_t(experience >> 8), uint8_t(experience >> 16)});
        m.write8(uint16_t(r + RECORD_STATUS), status);
        m.write8(uint16_t(r + RECORD_HP), hit_points);
        m.fill(DIGITS_ARG, 10, 0xEE);
        m.fill(NAME_ARG, 9, 0xEE);
    });
    v.f.open(facility.id, 0x2512);
    for (int i = 0; i < facility.first_frame; ++i) ASSERT_NO_FATAL_FAILURE(v.frame());
    for (int p = 0; p < k.position; ++p) {
        ASSERT_NO_FATAL_FAILURE(v.read_message());
        v.f.both([](GuestMachine& m) { m.fill(DIGITS_ARG, 10, 0xEE), m.fill(NAME_ARG, 9, 0xEE); });
        ASSERT_NO_FATAL_FAILURE(v.frame());
    }
    ASSERT_EQ(v.messages.size(), size_t(k.position + 1)) << "a report a position";
    EXPECT_EQ(v.messages.back(), k.message);
    if (k.position == 0) {
        EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    }
    EXPECT_EQ(v.read(MENU_STEP), 0);
    Bytes name = v.m().read(record_address(k.member), 4);
    name.push_back(END);
    name.resize(9, 0xEE);
    EXPECT_EQ(v.m().read(NAME_ARG, 9), name) << "the member's name, up to its end mark";
    Bytes digits = k.digits;
    if (!digits.empty()) digits.push_back(END);
    digits.resize(10, 0xEE);
    EXPECT_EQ(v.m().read(DIGITS_ARG, 10), digits) << "no digits at the cap";
}

INSTANTIATE_TEST_SUITE_P(Levels, MemberReport, testing::Combine(testing::ValuesIn(FACILITIES), testing::ValuesIn(REPORT_CASES)),
                         [](const testing::TestParamInfo<std::tuple<Facility, ReportCase>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
