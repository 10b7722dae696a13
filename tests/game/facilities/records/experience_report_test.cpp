// The experience report (facility 11): visits run frame by frame with the
// facility-frame fixture and the text engine on both paths: the reports of
// one, two and three members, the parting word by place with the leading
// walker's name, the close, and nothing drawn into the BG map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test::facility;
using quillfire_test::GuestMachine;

constexpr uint8_t REPORT = 11, ANY_GROUP = 0x05;
constexpr uint16_t NAME_BUFFER = 0xC0C8, WALKER_SPRITES = 0xCAFB, MAP_GROUP = 0xC923, NAME_ARG = TEXT_ARGS + 27;
constexpr uint8_t END = 0xF0, FALLEN = 0x80;
constexpr int NEXT_LEVEL = 0x00;

class ReportVisit : public FacilityVisit {
  public:
    // Message numbers are recorded as their index in bank $2A's group 0.
    explicit ReportVisit(uint32_t model = GB_MODEL_CGB, uint8_t group = ANY_GROUP, uint16_t base = 0x2511)
        : FacilityVisit(model, REPORT, {base, 0x2A, 0, 0}), base_(base) {
        f.both([&](GuestMachine& m) {
            m.write8(MAP_GROUP, group);
            m.write8(WALKER_SPRITES, 4);
            m.write8(SPRITE_CLIP_MODE, 3);
            m.write8(MENU_STEP, 0x44);
        });
    }
    int msg(int n) const { return (base_ & 0xFF) + n; }
    void open() { f.open(REPORT, base_); }

    // The BG maps' tiles and attributes.
    Bytes maps() {
        Bytes all = m().read(0x9800, 0x800);
        if (f.colour()) {
            for (uint16_t a = 0x9800; a < 0xA000; ++a) all.push_back(vram_byte(m(), a, 1));
        }
        return all;
    }

  private:
    uint16_t base_;
};

class ReportChain : public testing::TestWithParam<std::tuple<uint32_t, int>> {};

// State 0, then a report a member in party order, each once the last one has
// ended; then the parting word and the close. With fallback tracking on, only
// the entry starts in the interpreter.
TEST_P(ReportChain, OneLineAMemberThenTheParting) {
    const auto [model, count] = GetParam();
    ReportVisit v(model);
    v.f.set(PARTY_COUNT, uint8_t(count));
    const Bytes maps = v.maps();
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    v.open();
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 1);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_TRUE(v.messages.empty()) << "state 0 shows nothing";
    for (int position = 0; position < count; ++position) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.messages.size(), size_t(position + 1)) << "position " << position;
        EXPECT_EQ(v.m().read(NAME_ARG, 4), v.m().read(record_address(position), 4)) << "position " << position;
        if (position == 0) {
            EXPECT_EQ(v.read(MENU_STEP), 0);
        }
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.messages.size(), size_t(position + 1)) << "the next step waits for the message";
        ASSERT_NO_FATAL_FAILURE(v.read_message());
    }
    if (count < 3) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(MENU_STATE), 2) << "the reports end without a message";
        EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
        EXPECT_EQ(v.read(TEXT_STATE), 0);
    }
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), 0x43);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 9), (Bytes{0x0A, 0x2F, 0x27, 0x24, END, END, END, END, END}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_TRUE(v.f.visiting()) << "the close waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_FALSE(v.f.visiting());
    EXPECT_EQ(v.read(MENU_STATE), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    std::vector<int> expected(size_t(count), v.msg(NEXT_LEVEL));
    expected.push_back(0x43);
    EXPECT_EQ(v.messages, expected);
    EXPECT_EQ(v.maps(), maps) << "no BG-map write";
    expect_rom_fallback_sites(v.m().ctx(), std::vector<std::string>{"1E:5DCA"});
}

INSTANTIATE_TEST_SUITE_P(Parties, ReportChain,
                         testing::Combine(testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), testing::Values(1, 2, 3)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, int>>& info) {
                             return model_name(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

// Party order 2, 0, 1 with a fallen member: each position reports the member
// it holds, against that member's cap.
TEST(ReportOrder, EachPositionReportsItsMember) {
    ReportVisit v(GB_MODEL_CGB, ANY_GROUP, 0x2512);
    v.f.both([](GuestMachine& m) {
        m.write(PARTY_ORDER, Bytes{2, 0, 1});
        m.write8(uint16_t(record_address(2) + RECORD_LEVEL), 0x22);  // member 2's cap
        m.write8(uint16_t(record_address(0) + RECORD_LEVEL), 0x22);  // below member 0's
        m.write8(uint16_t(record_address(0) + RECORD_STATUS), FALLEN);
        m.write8(uint16_t(record_address(0) + RECORD_HP), 0);
        m.write8(uint16_t(record_address(1) + RECORD_LEVEL), 0x2C);  // member 1's cap
    });
    v.open();
    ASSERT_NO_FATAL_FAILURE(v.frame());
    for (int member : {2, 0, 1}) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.m().read(NAME_ARG, 4), v.m().read(record_address(member), 4)) << "member " << member;
        ASSERT_NO_FATAL_FAILURE(v.read_message());
    }
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.messages, (std::vector<int>{0x15, 0x12, 0x15, 0x43}));
}

struct PartingCase {
    const char* name;
    uint8_t group;
    int word;
};

const PartingCase PARTING_CASES[] = {
    {"Group08", 0x08, 0x40}, {"Group0A", 0x0A, 0x41}, {"Group0E", 0x0E, 0x3E},
    {"Group11", 0x11, 0x42}, {"Group24", 0x24, 0x3D}, {"AnyOtherGroup", 0x0B, 0x43},
};

class ReportParting : public testing::TestWithParam<PartingCase> {};

TEST_P(ReportParting, TheWordOfThePlace) {
    const PartingCase& k = GetParam();
    ReportVisit v(GB_MODEL_CGB, k.group);
    v.f.set(PARTY_COUNT, 1);
    v.open();
    ASSERT_NO_FATAL_FAILURE(v.frames(2));
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frames(2));
    EXPECT_EQ(v.last_message(), k.word);
}

INSTANTIATE_TEST_SUITE_P(Places, ReportParting, testing::ValuesIn(PARTING_CASES),
                         [](const testing::TestParamInfo<PartingCase>& info) { return std::string(info.param.name); });

struct WalkerCase {
    const char* name;
    uint8_t sprite;
    int record;
};

const WalkerCase WALKER_CASES[] = {
    {"Sprite4", 4, 0}, {"Sprite5", 5, 1}, {"Sprite6", 6, 2}, {"AllFallen", 0x29, 2}, {"Sprite0", 0, 2},
};

class ReportWalker : public testing::TestWithParam<WalkerCase> {};

// The parting word names the record that the leading walker's sprite number
// gives, fallen or not.
TEST_P(ReportWalker, NamesTheLeadingWalkersRecord) {
    const WalkerCase& k = GetParam();
    ReportVisit v;
    const uint8_t sprite = k.sprite;
    v.f.both([&](GuestMachine& m) {
        m.write8(WALKER_SPRITES, sprite);
        m.write8(PARTY_COUNT, 1);
        for (int member = 0; member < 3; ++member) m.write8(uint16_t(record_address(member) + RECORD_STATUS), FALLEN);
    });
    v.open();
    ASSERT_NO_FATAL_FAILURE(v.frames(2));
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frames(2));
    ASSERT_EQ(v.last_message(), 0x43);
    Bytes name = v.m().read(record_address(k.record), 8);
    name.push_back(END);
    EXPECT_EQ(v.m().read(NAME_BUFFER, 9), name);
}

INSTANTIATE_TEST_SUITE_P(Walkers, ReportWalker, testing::ValuesIn(WALKER_CASES),
                         [](const testing::TestParamInfo<WalkerCase>& info) { return std::string(info.param.name); });

}  // namespace
