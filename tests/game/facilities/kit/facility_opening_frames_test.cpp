// Each facility opened from its event script under the main loop, on both
// paths (the machines equal after every frame) and both models: the field
// set up on the facility's room once its fade-in is over, the script started
// as a talk starts it (the report's entry script as the map entry does), its
// words in the field's window, then the facility's first windows over the
// room and its first message in that window. Key frames: the picture once
// the facility has stood open for a while
// (tests/game/facilities/kit/opening_key_frames_*.txt;
// QUILLFIRE_OPENING_FRAMES_DIR=dir writes each as a PPM to look at).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "field/scripts/script_cases.h"
#include "field/town_field.h"
#include "key_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t FACILITY_ID = 0xC8F0, FACILITY_MSG_BASE = 0xC8F1;
constexpr uint16_t RESTORE_LIGHT_SKIP = 0xCB8C, MAP_ENTRY_FLAG = 0xC8EF;
constexpr uint16_t TALK_STARTER = 0x66AC;  // as a talk or an automatic event starts a script; the map
                                           // entry starts its entry script at SCRIPT_START
constexpr uint8_t FACILITY_OPEN = 0x10, FIELD_RESUMED = 0x80;
constexpr int OPEN_FRAMES = 160;  // after the facility opened: its windows and first message drawn

struct Visit {
    const char* name;
    uint8_t game, group, script, facility;
    uint16_t base;
};

const Visit VISITS[] = {
    {"Shop", 0, 0x02, 0x13, 0, 0x0D02},
    {"ShopOne", 0, 0x02, 0x10, 1, 0x0D03},
    {"PaidRest", 0, 0x02, 0x14, 2, 0x0521},
    {"Vault", 0, 0x03, 0x01, 3, 0x1200},
    {"ItemCounter", 0, 0x05, 0x01, 4, 0x1104},
    {"SingleItemSale", 0, 0x06, 0x01, 5, 0x061A},
    {"Reels", 0, 0x06, 0x02, 6, 0x0F01},
    {"PaletteEffect", 0, 0x04, 0x09, 7, 0x040B},
    {"RecordKeeper", 0, 0x01, 0x22, 8, 0x0003},
    {"SecondRecordKeeper", 1, 0x08, 0x01, 9, 0x2511},
    {"MemberServices", 1, 0x08, 0x02, 10, 0x0E01},
    {"Report", 1, 0x11, 0x00, 11, 0x2511},
    {"Swap", 1, 0x0A, 0x02, 12, 0x110B},
    {"SecondPaidRest", 1, 0x10, 0x01, 2, 0x1721},
};

struct Pair {
    TownField interpreted, translated;
    int frames = 0;
    Pair(uint32_t model, FieldPlace place)
        : interpreted(GuestPath::Interpreted, model, place), translated(GuestPath::Translated, model, place) {}
    void both(const std::function<void(GuestMachine&)>& step) { step(interpreted.m), step(translated.m); }
    // A frame; with `answer`, A is pressed while a message waits for a button.
    void frame(bool answer = false) {
        const uint8_t buttons = answer && (translated.m.read8(TEXT_STATE) & 0x04) ? BUTTON_A : 0;
        interpreted.frame(PAD_NONE, buttons), translated.frame(PAD_NONE, buttons);
        ++frames;
        ASSERT_EQ(first_difference(interpreted.m, {}, translated.m, {}), "") << "frame " << frames;
    }
};

std::string hex16(uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class OpeningFrames : public testing::TestWithParam<bool> {};

TEST_P(OpeningFrames, EachFacilityOpensFromItsScript) {
    const bool colour = GetParam();
    std::ostringstream list;
    for (const Visit& v : VISITS) {
        SCOPED_TRACE(v.name);
        Pair p(colour ? GB_MODEL_CGB : GB_MODEL_DMG, FieldPlace{v.game, v.group, 0});
        // The field at rest: the set-up's fade-in over, as before any talk.
        for (int i = 0; p.translated.m.read8(FADE_STATE) != 0; ++i) {
            ASSERT_NO_FATAL_FAILURE(p.frame());
            ASSERT_LT(i, 300) << "the fade-in never ended";
        }
        p.both([&](GuestMachine& m) {
            set_party(m, v.game ? std::vector<uint8_t>{0, 1, 2} : std::vector<uint8_t>{0});
            set_gold(m, 500);
            if (v.facility == 12) {
                for (int r = 0; r < 3; ++r) set_items(m, r, {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0C});
            }
            if (v.facility == 11) {  // the first entry script's run after a load
                m.write8(FIELD_FLAGS, uint8_t(m.read8(FIELD_FLAGS) | FIELD_RESUMED));
                m.write8(RESTORE_LIGHT_SKIP, 1), m.write8(MAP_ENTRY_FLAG, 0);
            }
            m.write8(SCRIPT_GROUP, v.group), m.write8(SCRIPT_INDEX, v.script);
            EXPECT_TRUE(m.call(INTERPRETER_BANK, v.facility == 11 ? SCRIPT_START : TALK_STARTER).returned);
        });
        ASSERT_EQ(first_difference(p.interpreted.m, {}, p.translated.m, {}), "");
        GuestMachine& m = p.translated.m;
        int waited = 0;
        while (!(m.read8(FIELD_STATUS) & FACILITY_OPEN)) {
            ASSERT_NO_FATAL_FAILURE(p.frame(true));  // the words before the facility read
            ASSERT_LT(++waited, 600) << "the facility never opened";
        }
        EXPECT_EQ(m.read8(FACILITY_ID), v.facility);
        EXPECT_EQ(read16(m, FACILITY_MSG_BASE), v.base);
        for (int i = 0; i < OPEN_FRAMES; ++i) ASSERT_NO_FATAL_FAILURE(p.frame());
        EXPECT_NE(m.read8(FIELD_STATUS) & FACILITY_OPEN, 0) << "still open, waiting for the player";
        list << v.name << ' ' << hex16(picture_hash(m)) << '\n';
        if (const char* dir = std::getenv("QUILLFIRE_OPENING_FRAMES_DIR")) {
            key_frames::write_ppm(m, std::string(dir) + "/" + v.name + (colour ? "_colour" : "_monochrome") + ".ppm");
        }
    }
    key_frames::expect_checked_in_list(
        std::string("facilities/kit/opening_key_frames_") + (colour ? "colour" : "monochrome") + ".txt", list.str());
}

// Group 6's reels keeper stands at (7, 4): from the arrival cell (5, 7) two
// steps right, up until the keeper stops the walk, then A starts its script.
TEST_P(OpeningFrames, TalkingToThePersonOpensTheFacility) {
    Pair p(GetParam() ? GB_MODEL_CGB : GB_MODEL_DMG, FieldPlace{0, 0x06, 0});
    GuestMachine& m = p.translated.m;
    for (int i = 0; m.read8(FADE_STATE) != 0; ++i) {
        ASSERT_NO_FATAL_FAILURE(p.frame());
        ASSERT_LT(i, 300);
    }
    auto hold = [&](uint8_t direction, uint8_t buttons, int frames) {
        for (int i = 0; i < frames; ++i) {
            p.interpreted.frame(direction, buttons), p.translated.frame(direction, buttons);
            ASSERT_EQ(first_difference(p.interpreted.m, {}, p.translated.m, {}), "");
        }
    };
    ASSERT_NO_FATAL_FAILURE(hold(PAD_RIGHT, 0, 36));
    ASSERT_NO_FATAL_FAILURE(hold(PAD_NONE, 0, 8));
    ASSERT_NO_FATAL_FAILURE(hold(PAD_UP, 0, 60));
    ASSERT_NO_FATAL_FAILURE(hold(PAD_NONE, 0, 8));
    EXPECT_EQ(read16(m, PLAYER_X), 0x0078) << "column 7";
    EXPECT_EQ(read16(m, PLAYER_Y), 0x0058) << "row 5: the keeper on row 4 stopped the walk";
    ASSERT_NO_FATAL_FAILURE(hold(PAD_NONE, BUTTON_A, 2));
    EXPECT_EQ(m.read8(SCRIPT_GROUP), 0x06);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 0x02);
    for (int i = 0; !(m.read8(FIELD_STATUS) & FACILITY_OPEN); ++i) {
        ASSERT_NO_FATAL_FAILURE(p.frame());
        ASSERT_LT(i, 600) << "the talk opened nothing";
    }
    EXPECT_EQ(m.read8(FACILITY_ID), 6);
    EXPECT_EQ(read16(m, FACILITY_MSG_BASE), 0x0F01);
}

INSTANTIATE_TEST_SUITE_P(Models, OpeningFrames, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Colour" : "Monochrome");
                         });

}  // namespace
