// The first game's record keeper (facility 8): visits run frame by frame
// with the facility-frame fixture and the text engine on both paths, the
// save records in the cartridge RAM: the report on the next level, the
// opening, the record list and its cursor, the overwrite question, the save
// and what the slot holds afterwards, the declines, the close and the quit to
// the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test::facility;
using quillfire_test::GuestMachine;
using quillfire_test::sealed;
using quillfire_test::slot_checksum;

constexpr uint8_t KEEPER = 8;
constexpr MessagePlace MESSAGES = {0x0003, 0x22, 0, 3};
constexpr int NEXT_LEVEL = 0, TOP_LEVEL = 1, ASK_SAVE = 2, WHICH_RECORD = 3, DECLINED = 4, OVERWRITE = 5, SAVED = 6,
              GO_ON = 7, QUIT_UNSAVED = 8, FAREWELL = 9, SAFE_TRAVELS = 10;

constexpr uint16_t HERO_EXPERIENCE = 0xC9E9;
constexpr uint8_t MAP_GROUP_HERE = 0x0B;

class KeeperVisit : public RecordVisit {
  public:
    explicit KeeperVisit(uint32_t model = GB_MODEL_CGB) : RecordVisit(model, KEEPER, MESSAGES, 0) {
        f.set(MAP_GROUP, MAP_GROUP_HERE);
        set_hero(4, 100);
    }
    void set_hero(uint8_t level_byte, uint32_t experience) {
        set_record(0, RECORD_LEVEL, level_byte);
        f.both([&](GuestMachine& m) {
            m.write(HERO_EXPERIENCE, Bytes{uint8_t(experience), uint8_t(experience >> 8), uint8_t(experience >> 16)});
        });
    }

    // The report (message 0 or 1, read) and the question whether to save.
    void to_question() {
        f.open(KEEPER, MESSAGES.base);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), ASK_SAVE);
    }
    // Yes to the question: message 3, the opening at `scroll`, the list drawn.
    void to_list(const Scroll& scroll = DEFAULT_SCROLL) {
        f.set_scroll(scroll.x, scroll.y);
        ASSERT_NO_FATAL_FAILURE(to_question());
        ASSERT_NO_FATAL_FAILURE(answer(true));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), WHICH_RECORD);
        ASSERT_NO_FATAL_FAILURE(until_quiet());
        ASSERT_NO_FATAL_FAILURE(frame());  // the opening
        ASSERT_EQ(read(MENU_STATE), 1);
        EXPECT_EQ(f.origin(), scroll.origin);
        EXPECT_EQ(m().read(WINDOW_TILES_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_tiles());
        ASSERT_NO_FATAL_FAILURE(frame());  // the list
        ASSERT_EQ(read(MENU_STATE), 2);
    }
};

// --- the report ---

struct ReportCase {
    const char* name;
    uint8_t level_byte;
    uint32_t experience;
    int message;
    Bytes digits;
};

const ReportCase REPORT_CASES[] = {
    {"Level1", 0, 3, NEXT_LEVEL, {4}},
    {"AtTheRow", 6, 800, NEXT_LEVEL, {0}},
    {"Level29MinusTheLow16Bits", 28, 0x012345, NEXT_LEVEL, {5, 6, 5, 0, 6}},
    {"Level29NoExperience", 28, 0, NEXT_LEVEL, {6, 5, 5, 3, 5}},
    {"TopLevel", 29, 70000, TOP_LEVEL, {}},
    {"AboveTheTop", 200, 0, TOP_LEVEL, {}},
};

class KeeperReport : public testing::TestWithParam<ReportCase> {};

TEST_P(KeeperReport, TellsWhatTheNextLevelNeeds) {
    const ReportCase& k = GetParam();
    KeeperVisit v;
    v.set_hero(k.level_byte, k.experience);
    v.f.both([](GuestMachine& m) { m.fill(DIGITS_ARG, 10, 0xEE); });
    v.f.open(KEEPER, MESSAGES.base);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.messages, std::vector<int>{k.message});
    EXPECT_EQ(v.read(MENU_STEP), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    EXPECT_EQ(v.m().read(NAME_ARG, 5), (Bytes{0x0A, 0x2F, 0x27, 0x24, END})) << "the hero's name";
    Bytes digits = k.digits;
    if (!digits.empty()) digits.push_back(END);
    digits.resize(10, 0xEE);
    EXPECT_EQ(v.m().read(DIGITS_ARG, 10), digits);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.messages.size(), 1u) << "the question waits for the report";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), ASK_SAVE);
    ASSERT_NO_FATAL_FAILURE(v.until_prompt());
    EXPECT_EQ(v.read(YES_NO_CHOICE), 0) << "the box starts on yes";
}

INSTANTIATE_TEST_SUITE_P(Levels, KeeperReport, testing::ValuesIn(REPORT_CASES),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// --- a whole visit on both models ---

class KeeperVisitOnModel : public testing::TestWithParam<uint32_t> {};

// Yes, the running game's record (valid, another game's bytes) saved at
// once, yes to going on: the close. The opening, the list, the save and what
// the slot holds.
TEST_P(KeeperVisitOnModel, SavesIntoTheRunningRecordAndGoesOn) {
    KeeperVisit v(GetParam());
    v.f.set(SAVE_SLOT, 1);
    v.f.set(POPUP_TIMER, 0x40);
    for (int s = 0; s < 3; ++s) v.put_record(s, other_game(uint8_t(0x20 * s), uint8_t(s)));
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.to_question());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());

    // the opening
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_opened();
    const uint16_t origin = v.OPENED_ORIGIN;

    // the list: the window, the message canvas kept, the cursor on record 1
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_list_drawn(1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.list_cursor(), 1);
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND) << "no sound without a button";

    // A on record 1 (the running game's): saved without a question
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM);
    EXPECT_EQ(v.read(MENU_CURSOR), 0x81);
    EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_field_picture("the list goes before the save");
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "no question";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SAVED);
    const Slot saved = v.record(1);
    EXPECT_EQ(saved[quillfire_test::SLOT_USED], 1);
    EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved)) << "a valid checksum";
    EXPECT_EQ(saved[in_slot(RETURN_MAP_GROUP)], MAP_GROUP_HERE);
    EXPECT_EQ(saved[in_slot(MAP_ENTRY_FLAG)], 0);
    EXPECT_EQ(saved[in_slot(MENU_STATE)], 3);
    EXPECT_EQ(saved[in_slot(MENU_SUBSTATE)], 1);
    EXPECT_EQ(saved[in_slot(FACILITY_ID)], KEEPER);
    EXPECT_EQ(saved[in_slot(FIELD_STATUS)] & FIELD_STATUS_FACILITY, FIELD_STATUS_FACILITY);
    EXPECT_EQ(saved[in_slot(0xC9E8)], 4) << "the hero's level byte";
    EXPECT_EQ(v.record(0), other_game(0, 0)) << "the other records untouched";
    EXPECT_EQ(v.record(2), other_game(0x40, 2));
    EXPECT_EQ(v.read(SAVE_SLOT), 1);

    // yes to going on: message 10, then the close
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), GO_ON);
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SAFE_TRAVELS);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_TRUE(v.f.visiting()) << "the close waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    // a cell of the area drawn over: the close writes the saved area back
    const uint16_t drawn = map_cell(origin, 0x0125);
    v.f.both([&](GuestMachine& m) { m.ctx().vram[drawn - 0x8000] = uint8_t(~field_tile(drawn)); });
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.read(STATE_EXIT), 0);
    EXPECT_EQ(v.messages, (std::vector<int>{NEXT_LEVEL, ASK_SAVE, WHICH_RECORD, SAVED, GO_ON, SAFE_TRAVELS}));

    // the entry starts in the interpreter; everything after it is translated
    expect_rom_fallback_sites(v.m().ctx(), std::vector<std::string>{"1E:4CCC"});
}

INSTANTIATE_TEST_SUITE_P(Models, KeeperVisitOnModel, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

TEST(KeeperOpening, PutsThePopupBackFromB5) { expect_opening_puts_the_popup_back<KeeperVisit>(); }

// --- the record chosen ---

struct ChoiceCase {
    const char* name;
    uint8_t save_slot;
    int cursor;  // where the list opens
    int chosen;
    Record kind;
    bool asks;
};

const ChoiceCase CHOICE_CASES[] = {
    {"SuspendSlotOpensOnRecord0AndAsks", 3, 0, 0, Record::Valid, true},
    {"AnotherValidRecordAsks", 0, 0, 2, Record::Valid, true},
    {"TheRunningRecordEvenDamaged", 2, 2, 2, Record::Damaged, false},
    {"TheRunningRecordValid", 1, 1, 1, Record::Valid, false},
    {"BlankRecord", 0, 0, 1, Record::Blank, false},
    {"DamagedRecord", 1, 1, 2, Record::Damaged, false},
    {"ErasedRecord", 3, 0, 1, Record::Erased, false},
};

class KeeperChoice : public testing::TestWithParam<ChoiceCase> {};

// Yes to the overwrite question saves; without a question it saves at once.
TEST_P(KeeperChoice, AsksOnlyBeforeWritingOverAnotherValidGame) {
    const ChoiceCase& k = GetParam();
    KeeperVisit v;
    v.f.set(SAVE_SLOT, k.save_slot);
    for (int s = 0; s < 4; ++s) v.put_record(s, other_game(uint8_t(0x11 * s), uint8_t(10 + s)));
    v.put_record(k.chosen, record_of(k.kind, 0x70));
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.list_cursor(), k.cursor);
    ASSERT_NO_FATAL_FAILURE(v.choose_record(k.chosen, k.cursor));
    EXPECT_EQ(v.read(SAVE_SLOT), k.save_slot) << "save_slot only lent to the test";
    if (k.asks) {
        EXPECT_EQ(v.last_message(), OVERWRITE);
        EXPECT_EQ(v.m().read(RECORD_NAME_ARG, 9), (Bytes{0x0C, 0x2C, 0x32, END, END, END, END, END, END}));
        EXPECT_EQ(v.m().read(RECORD_LEVEL_ARG, 3), (Bytes{1, 3, END})) << "level byte 12";
        ASSERT_NO_FATAL_FAILURE(v.until_prompt());
        EXPECT_EQ(v.read(YES_NO_CHOICE), 1) << "the box starts on no";
        ASSERT_NO_FATAL_FAILURE(v.answer(true));
        ASSERT_NO_FATAL_FAILURE(v.frame());
    } else {
        EXPECT_EQ(v.last_message(), WHICH_RECORD) << "no question";
        ASSERT_NO_FATAL_FAILURE(v.frame());
    }
    EXPECT_EQ(v.last_message(), SAVED);
    EXPECT_EQ(v.read(SAVE_SLOT), k.chosen);
    EXPECT_EQ(v.read(RETURN_MAP_GROUP), MAP_GROUP_HERE);
    EXPECT_EQ(v.read(MAP_ENTRY_FLAG), 0);
    const Slot saved = v.record(k.chosen);
    EXPECT_EQ(saved[quillfire_test::SLOT_USED], 1);
    EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved));
    EXPECT_EQ(saved[in_slot(RETURN_MAP_GROUP)], MAP_GROUP_HERE);
    EXPECT_EQ(saved[in_slot(MAP_ENTRY_FLAG)], 0);
    for (int s = 0; s < 4; ++s) {
        if (s != k.chosen) {
            EXPECT_EQ(v.record(s), other_game(uint8_t(0x11 * s), uint8_t(10 + s))) << "record " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, KeeperChoice, testing::ValuesIn(CHOICE_CASES),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// No to the overwrite question: message 3 and the list again, the cursor on
// save_slot; nothing written.
TEST(KeeperOverwrite, NoReturnsToTheListOnTheRunningRecord) {
    KeeperVisit v;
    v.f.set(SAVE_SLOT, 0);
    for (int s = 0; s < 3; ++s) v.put_record(s, other_game(uint8_t(0x30 + s), 7));
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.choose_record(2, 0));
    EXPECT_EQ(v.last_message(), OVERWRITE);
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), WHICH_RECORD);
    EXPECT_EQ(v.read(MENU_STATE), 1);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    v.expect_field_picture("no window during the message");
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.f.window_tiles(0, 15, 7), list_frame());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.list_cursor(), 0) << "on save_slot, not on the declined record";
    EXPECT_EQ(v.read(SAVE_SLOT), 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(v.record(s), other_game(uint8_t(0x30 + s), 7));
}

// --- declines and the way out ---

// B in the list (with A in the same frame) declines: message 4 without a
// sound, then the question whether to go on. The list stands at a scroll
// far from the other cases'.
TEST(KeeperDecline, BWithAInTheListDeclines) {
    KeeperVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_list(FAR_SCROLL));
    const uint8_t start = v.read(MENU_CURSOR);
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), start) << "three steps go round the three records";
    ASSERT_NO_FATAL_FAILURE(v.frame(A | B));
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.read(MENU_STEP), 1);
    EXPECT_EQ(v.read(YES_NO_CHOICE), 1) << "declined";
    v.expect_field_picture("the window goes");
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), GO_ON);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(v.record(s), quillfire_test::filled_slot(0xFF)) << "nothing saved";
}

// No to going on after a save: the farewell, then the title is set up once:
// nothing is restored or saved again.
TEST(KeeperQuit, NoAfterASaveQuitsToTheTitle) {
    KeeperVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.choose_record(0, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), SAVED);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), GO_ON);
    const Slot saved = v.record(0);
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL);
    EXPECT_EQ(v.read(MENU_STATE), 6);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    v.f.set(GAME_STATE, 1), v.f.set(MODE_STATE, 5);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(STATE_EXIT), 0) << "the quit waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(GAME_STATE), 0);
    EXPECT_EQ(v.read(MODE_STATE), 0);
    EXPECT_EQ(v.read(STATE_EXIT), 1);
    EXPECT_EQ(v.read(FADE_STATE), FADE_OUT);
    EXPECT_EQ(v.f.frames().back().music, SILENCE);
    EXPECT_EQ(v.read(MENU_STATE), 6);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_TRUE(v.f.visiting()) << "field_status is left alone";
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    EXPECT_EQ(v.record(0), saved) << "nothing saved again";
    EXPECT_EQ(v.messages, (std::vector<int>{NEXT_LEVEL, ASK_SAVE, WHICH_RECORD, SAVED, GO_ON, FAREWELL}));
}

// Without a save in this visit, no to going on asks once more; no to that
// reopens the list, yes quits.
TEST(KeeperQuit, WithoutASaveAsksFirst) {
    KeeperVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_question());
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.read(MENU_STEP), 1);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());  // the opening, straight to the last question
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), GO_ON);
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), QUIT_UNSAVED);
    ASSERT_NO_FATAL_FAILURE(v.until_prompt());
    EXPECT_EQ(v.read(YES_NO_CHOICE), 0) << "the box starts on yes";
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), WHICH_RECORD);
    EXPECT_EQ(v.read(MENU_STATE), 1);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4) << "left for the list to reset";
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.f.window_tiles(0, 15, 7), list_frame());

    // B again, then no and yes
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), GO_ON);
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), QUIT_UNSAVED);
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), FAREWELL);
    EXPECT_EQ(v.read(MENU_STATE), 6);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(STATE_EXIT), 1);
    EXPECT_EQ(v.f.frames().back().music, SILENCE);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(v.record(s), quillfire_test::filled_slot(0xFF)) << "nothing saved";
}

// No to the first question, yes to going on: the close.
TEST(KeeperDecline, NoToTheFirstQuestionThenGoOn) {
    KeeperVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_question());
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), GO_ON);
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), SAFE_TRAVELS);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.messages, (std::vector<int>{NEXT_LEVEL, ASK_SAVE, DECLINED, GO_ON, SAFE_TRAVELS}));
}

}  // namespace
