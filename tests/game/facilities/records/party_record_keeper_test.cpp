// The second game's record keeper (facility 9): visits run frame by frame
// with the facility-frame fixture and the text engine on both paths, the
// second game's save records in the cartridge RAM: the report chain, the
// record list and the overwrite question, the save with the position the
// saved copy gets in three places, the questions on going on, the parting and
// stopping words by place and the way back to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test::facility;
using quillfire_test::GuestMachine;
using quillfire_test::slot_checksum;

constexpr uint8_t KEEPER = 9, SECOND_GAME = 1, ANY_GROUP = 0x05, OWN_GROUP = 0x0E;
constexpr uint16_t NAME_BUFFER = 0xC0C8, EVENT_FLAGS = 0xD236, PARTY_WALK_MODE = 0xD289;
constexpr uint16_t PLAYER_FACING = 0xFF8E, PLAYER_X = 0xFF92, PLAYER_Y = 0xFF95;
constexpr uint8_t FALLEN = 0x80;
// Facility messages (from the message base)
constexpr int REPORT = 0x00, ASK_KEEP = 0x06, ASK_KEEP_HERE = 0x08, WHICH_RECORD = 0x0A, DECLINED = 0x0D,
              OVERWRITE = 0x10, KEPT = 0x13, KEPT_HERE = 0x14, GO_ON = 0x17, GO_ON_HERE = 0x18, STOP_UNKEPT = 0x1B,
              STOP_UNKEPT_HERE = 0x1C;

// Offsets of the player's bytes inside a slot (the HRAM block from +$003).
constexpr size_t in_slot_hram(uint16_t cell) { return quillfire_test::SLOT_HRAM + (cell - 0xFF8A); }

class PartyVisit : public RecordVisit {
  public:
    // Message numbers are recorded as their index in bank $2A's group 0.
    explicit PartyVisit(uint8_t group = ANY_GROUP, uint32_t model = GB_MODEL_CGB)
        : RecordVisit(model, KEEPER, {base_for(group), 0x2A, 0, 0}, SECOND_GAME), base_(base_for(group)) {
        f.set(MAP_GROUP, group);
    }
    static uint16_t base_for(uint8_t group) { return group == OWN_GROUP ? 0x2512 : 0x2511; }
    // The number of facility message n, as recorded.
    int msg(int n) const { return (base_ & 0xFF) + n; }

    // The reports, each read, and the first question.
    void to_question() {
        f.open(KEEPER, base_);
        ASSERT_NO_FATAL_FAILURE(frame());
        for (int i = 0; i < 3 && last_message() == msg(REPORT); ++i) {
            ASSERT_NO_FATAL_FAILURE(read_message());
            ASSERT_NO_FATAL_FAILURE(frame());
        }
        ASSERT_TRUE(last_message() == msg(ASK_KEEP) || last_message() == msg(ASK_KEEP_HERE));
    }
    // Yes to it: message $0A, the opening at `scroll`, the list drawn.
    void to_list(const Scroll& scroll = DEFAULT_SCROLL) {
        f.set_scroll(scroll.x, scroll.y);
        ASSERT_NO_FATAL_FAILURE(to_question());
        ASSERT_NO_FATAL_FAILURE(answer(true));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), msg(WHICH_RECORD));
        ASSERT_NO_FATAL_FAILURE(until_quiet());
        ASSERT_NO_FATAL_FAILURE(frame());  // the opening
        ASSERT_EQ(read(MENU_STATE), 1);
        EXPECT_EQ(f.origin(), scroll.origin);
        EXPECT_EQ(m().read(WINDOW_TILES_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_tiles());
        ASSERT_NO_FATAL_FAILURE(frame());  // the list
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // No to it: message $0D, the opening, then the question whether to go on.
    void decline_to_go_on() {
        ASSERT_NO_FATAL_FAILURE(to_question());
        ASSERT_NO_FATAL_FAILURE(answer(false));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), msg(DECLINED));
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());  // the opening, straight to the question
        ASSERT_EQ(read(MENU_STATE), 3);
        ASSERT_EQ(read(MENU_SUBSTATE), 2);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // From the list, record `record` written at once (no question) and its
    // message read: the question whether to go on.
    void save_into(int record, int from) {
        ASSERT_NO_FATAL_FAILURE(choose_record(record, from));
        ASSERT_EQ(read(TEXT_STATE), 0) << "no question";
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_TRUE(last_message() == msg(KEPT) || last_message() == msg(KEPT_HERE));
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // Once the last message is read: the step back to the title has run.
    void expect_title() {
        ASSERT_NO_FATAL_FAILURE(frame());
        EXPECT_EQ(read(STATE_EXIT), 0) << "the way back waits for the message";
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        EXPECT_EQ(read(GAME_STATE), 0);
        EXPECT_EQ(read(MODE_STATE), 0);
        EXPECT_EQ(read(STATE_EXIT), 1);
        EXPECT_EQ(read(FADE_STATE), FADE_OUT);
        EXPECT_EQ(f.frames().back().music, SILENCE);
        EXPECT_EQ(read(MENU_STATE), 6);
        EXPECT_TRUE(f.visiting()) << "field_status is left alone";
    }
    void set_flag(int flag, bool on) {
        const uint16_t byte = uint16_t(EVENT_FLAGS + flag / 8);
        const uint8_t mask = uint8_t(0x80 >> (flag % 8));
        f.set(byte, uint8_t(on ? read(byte) | mask : read(byte) & ~mask));
    }

  private:
    uint16_t base_;
};

// --- the reports ---

class PartyReports : public testing::TestWithParam<int> {};

// One report a member in party order, each after the last one ends; with
// fewer members the first question follows in the same call that finds the
// last report ended.
TEST_P(PartyReports, OneLineAMemberThenTheQuestion) {
    const int count = GetParam();
    PartyVisit v;
    v.f.set(PARTY_COUNT, uint8_t(count));
    v.set_record(1, RECORD_STATUS, FALLEN);  // a fallen member gets its line too
    v.f.open(KEEPER, 0x2511);
    for (int position = 0; position < count; ++position) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.messages.size(), size_t(position + 1)) << "position " << position;
        EXPECT_EQ(v.last_message(), v.msg(REPORT));
        EXPECT_EQ(v.m().read(NAME_ARG, 4), v.m().read(record_address(position), 4)) << "position " << position;
        EXPECT_EQ(v.read(MENU_SUBSTATE), position + 1);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.messages.size(), size_t(position + 1)) << "the next step waits for the message";
        ASSERT_NO_FATAL_FAILURE(v.read_message());
    }
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(ASK_KEEP));
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
    EXPECT_EQ(v.read(MENU_STATE), 0);
    EXPECT_EQ(v.messages.size(), size_t(count + 1));
    ASSERT_NO_FATAL_FAILURE(v.until_prompt());
    EXPECT_EQ(v.read(YES_NO_CHOICE), 0) << "the box starts on yes";
}

INSTANTIATE_TEST_SUITE_P(Members, PartyReports, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

// The reports follow party order.
TEST(PartyReportOrder, FollowsThePartyOrder) {
    PartyVisit v;
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{2, 0, 1}); });
    v.f.open(KEEPER, 0x2511);
    for (int member : {2, 0, 1}) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.m().read(NAME_ARG, 4), v.m().read(record_address(member), 4)) << "member " << member;
        ASSERT_NO_FATAL_FAILURE(v.read_message());
    }
}

// --- a whole visit on both models ---

class PartyVisitOnModel : public testing::TestWithParam<uint32_t> {};

// Yes, the running game's record (valid) written at once, yes to going on:
// the parting word and the close. The opening, the list, the save and what
// the slot holds.
TEST_P(PartyVisitOnModel, SavesIntoTheRunningRecordAndParts) {
    PartyVisit v(ANY_GROUP, GetParam());
    v.f.set(SAVE_SLOT, 1);
    v.f.set(POPUP_TIMER, 0x40);
    for (int s = 0; s < 3; ++s) v.put_record(s, other_game(uint8_t(0x20 * s), uint8_t(s), SECOND_GAME));
    v.f.both([](GuestMachine& m) { m.write(PLAYER_X, Bytes{0x45, 0x23}), m.write(PLAYER_Y, Bytes{0x11, 0x67}); });
    v.f.set(PLAYER_FACING, 2);
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(v.to_question());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(WHICH_RECORD));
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

    // A on record 1 (the running game's): written without a question
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM);
    EXPECT_EQ(v.read(MENU_CURSOR), 0x81);
    EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_field_picture("the list goes before the save");
    EXPECT_EQ(v.read(MENU_SUBSTATE), 1);
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "no question";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(KEPT));
    const Slot saved = v.record(1);
    EXPECT_EQ(saved[quillfire_test::SLOT_USED], 1);
    EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved)) << "a valid checksum";
    EXPECT_EQ(saved[in_slot(RETURN_MAP_GROUP)], ANY_GROUP);
    EXPECT_EQ(saved[in_slot(MAP_ENTRY_FLAG)], 0);
    EXPECT_EQ(saved[in_slot(GAME_SELECT)], SECOND_GAME);
    EXPECT_EQ(saved[in_slot(MENU_STATE)], 3);
    EXPECT_EQ(saved[in_slot(MENU_SUBSTATE)], 1);
    EXPECT_EQ(saved[in_slot(MENU_STEP)], 0);
    EXPECT_EQ(saved[in_slot(FACILITY_ID)], KEEPER);
    EXPECT_EQ(saved[in_slot(FACILITY_MSG_BASE)] | saved[in_slot(FACILITY_MSG_BASE) + 1] << 8, 0x2511);
    EXPECT_EQ(saved[in_slot(FIELD_STATUS)] & FIELD_STATUS_FACILITY, FIELD_STATUS_FACILITY);
    EXPECT_EQ(saved[in_slot_hram(PLAYER_X)], 0x45) << "no other position in this place";
    EXPECT_EQ(saved[in_slot_hram(PLAYER_Y)], 0x11);
    EXPECT_EQ(saved[in_slot_hram(PLAYER_FACING)], 2);
    EXPECT_EQ(v.record(0), other_game(0, 0, SECOND_GAME)) << "the other records untouched";
    EXPECT_EQ(v.record(2), other_game(0x40, 2, SECOND_GAME));
    EXPECT_EQ(quillfire_test::slot_in(v.m(), 0, 1), quillfire_test::filled_slot(0xFF)) << "the first game's records";
    EXPECT_EQ(v.read(SAVE_SLOT), 1);

    // yes to going on: the parting word of the place, then the close
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(GO_ON));
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "the parting word on the next frame";
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), 0x3C);
    EXPECT_EQ(v.read(MENU_STATE), 5);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_TRUE(v.f.visiting()) << "the close waits for the message";
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    const uint16_t drawn = map_cell(origin, 0x0125);
    v.f.both([&](GuestMachine& m) { m.ctx().vram[drawn - 0x8000] = uint8_t(~field_tile(drawn)); });
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.read(STATE_EXIT), 0);
    EXPECT_EQ(v.messages, (std::vector<int>{v.msg(REPORT), v.msg(REPORT), v.msg(REPORT), v.msg(ASK_KEEP),
                                            v.msg(WHICH_RECORD), v.msg(KEPT), v.msg(GO_ON), 0x3C}));

    // the entry starts in the interpreter; everything after it is translated
    expect_rom_fallback_sites(v.m().ctx(), std::vector<std::string>{"1E:51FD"});
}

INSTANTIATE_TEST_SUITE_P(Models, PartyVisitOnModel, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

TEST(PartyOpening, PutsThePopupBackFromB5) { expect_opening_puts_the_popup_back<PartyVisit>(); }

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
    {"AnotherValidRecordAsks", 2, 2, 0, Record::Valid, true},
    {"TheRunningRecordEvenDamaged", 2, 2, 2, Record::Damaged, false},
    {"TheRunningRecordValid", 1, 1, 1, Record::Valid, false},
    {"BlankRecord", 0, 0, 1, Record::Blank, false},
    {"DamagedRecord", 1, 1, 2, Record::Damaged, false},
    {"ErasedRecord", 3, 0, 1, Record::Erased, false},
};

class PartyChoice : public testing::TestWithParam<ChoiceCase> {};

// Yes to the overwrite question writes; without a question it writes at once.
TEST_P(PartyChoice, AsksOnlyBeforeWritingOverAnotherValidGame) {
    const ChoiceCase& k = GetParam();
    PartyVisit v;
    v.f.set(SAVE_SLOT, k.save_slot);
    for (int s = 0; s < 4; ++s) v.put_record(s, other_game(uint8_t(0x11 * s), uint8_t(10 + s), SECOND_GAME));
    v.put_record(k.chosen, record_of(k.kind, 0x70, SECOND_GAME));
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.list_cursor(), k.cursor);
    ASSERT_NO_FATAL_FAILURE(v.choose_record(k.chosen, k.cursor));
    EXPECT_EQ(v.read(SAVE_SLOT), k.save_slot) << "save_slot only lent to the test";
    if (k.asks) {
        EXPECT_EQ(v.last_message(), v.msg(OVERWRITE));
        Bytes name = other_game_name();
        name.push_back(END);
        EXPECT_EQ(v.m().read(RECORD_NAME_ARG, 9), name);
        EXPECT_EQ(v.m().read(RECORD_LEVEL_ARG, 3), (Bytes{1, 3, END})) << "level byte 12";
        ASSERT_NO_FATAL_FAILURE(v.until_prompt());
        EXPECT_EQ(v.read(YES_NO_CHOICE), 1) << "the box starts on no";
        ASSERT_NO_FATAL_FAILURE(v.answer(true));
        ASSERT_NO_FATAL_FAILURE(v.frame());
    } else {
        EXPECT_EQ(v.last_message(), v.msg(WHICH_RECORD)) << "no question";
        ASSERT_NO_FATAL_FAILURE(v.frame());
    }
    EXPECT_EQ(v.last_message(), v.msg(KEPT));
    EXPECT_EQ(v.read(SAVE_SLOT), k.chosen);
    const Slot saved = v.record(k.chosen);
    EXPECT_EQ(saved[quillfire_test::SLOT_USED], 1);
    EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved));
    EXPECT_EQ(saved[in_slot(RETURN_MAP_GROUP)], ANY_GROUP);
    for (int s = 0; s < 4; ++s) {
        if (s != k.chosen) {
            EXPECT_EQ(v.record(s), other_game(uint8_t(0x11 * s), uint8_t(10 + s), SECOND_GAME)) << "record " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, PartyChoice, testing::ValuesIn(CHOICE_CASES),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// The write step reads the answer without its bit 7.
TEST(PartyWrite, TheAnswersBit7CountsForNothing) {
    PartyVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.choose_record(0, 0));
    ASSERT_EQ(v.read(TEXT_STATE), 0) << "no question";
    v.f.set(YES_NO_CHOICE, 0x80);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(KEPT));
    EXPECT_EQ(v.record(0)[quillfire_test::SLOT_USED], 1);
}

// No to the overwrite question: message $0A, the opening again and the list
// with the cursor on save_slot; nothing written.
TEST(PartyOverwrite, NoOffersTheListAgainOnTheRunningRecord) {
    PartyVisit v;
    v.f.set(SAVE_SLOT, 0);
    for (int s = 0; s < 3; ++s) v.put_record(s, other_game(uint8_t(0x30 + s), 7, SECOND_GAME));
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.choose_record(2, 0));
    EXPECT_EQ(v.last_message(), v.msg(OVERWRITE));
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(WHICH_RECORD));
    EXPECT_EQ(v.read(MENU_STATE), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 5);
    v.expect_field_picture("no window during the message");
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());
    ASSERT_NO_FATAL_FAILURE(v.frame());  // the opening again
    EXPECT_EQ(v.read(MENU_STATE), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.f.window_tiles(0, 15, 7), list_frame());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.list_cursor(), 0) << "on save_slot, not on the declined record";
    EXPECT_EQ(v.read(SAVE_SLOT), 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(v.record(s), other_game(uint8_t(0x30 + s), 7, SECOND_GAME));
}

// B with A in the list declines: message $0D without a sound, then the
// question whether to go on. The list stands at a scroll far from the other
// cases'.
TEST(PartyDecline, BWithAInTheListDeclines) {
    PartyVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_list(FAR_SCROLL));
    const uint8_t start = v.read(MENU_CURSOR);
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.read(MENU_CURSOR), start) << "three steps go round the three records";
    ASSERT_NO_FATAL_FAILURE(v.frame(A | B));
    EXPECT_EQ(v.last_message(), v.msg(DECLINED));
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(MENU_STATE), 3);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.read(MENU_STEP), 1);
    EXPECT_EQ(v.read(YES_NO_CHOICE), 1) << "declined";
    v.expect_field_picture("the window goes");
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(GO_ON));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(v.record(s), quillfire_test::filled_slot(0xFF)) << "nothing saved";
}

// --- the position the saved copy gets ---

struct PlaceCase {
    const char* name;
    uint8_t group;
    uint8_t x, y, facing;  // in the saved copy
};

const PlaceCase PLACE_CASES[] = {
    {"Group0B", 0x0B, 0x45, 0x78, 1},
    {"Group10", 0x10, 0x98, 0x98, 1},
    {"Group0E", 0x0E, 0x38, 0xD8, 1},
    {"AnyOtherGroup", 0x24, 0x45, 0x11, 2},
};

class PartySavedPosition : public testing::TestWithParam<PlaceCase> {};

// Only the low bytes and the facing are replaced, in the saved copy only.
TEST_P(PartySavedPosition, TheSavedCopyHoldsThePlacesPosition) {
    const PlaceCase& k = GetParam();
    PartyVisit v(k.group);
    v.f.both([](GuestMachine& m) { m.write(PLAYER_X, Bytes{0x45, 0x23}), m.write(PLAYER_Y, Bytes{0x11, 0x67}); });
    v.f.set(PLAYER_FACING, 2);
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.choose_record(0, 0));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(k.group == OWN_GROUP ? KEPT_HERE : KEPT));
    const Slot saved = v.record(0);
    EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved));
    EXPECT_EQ(saved[in_slot_hram(PLAYER_X)], k.x);
    EXPECT_EQ(saved[in_slot_hram(PLAYER_X) + 1], 0x23) << "the high byte of the running game";
    EXPECT_EQ(saved[in_slot_hram(PLAYER_Y)], k.y);
    EXPECT_EQ(saved[in_slot_hram(PLAYER_Y) + 1], 0x67);
    EXPECT_EQ(saved[in_slot_hram(PLAYER_FACING)], k.facing);
    EXPECT_EQ(saved[in_slot(RETURN_MAP_GROUP)], k.group);
    EXPECT_EQ(v.m().read(PLAYER_X, 2), (Bytes{0x45, 0x23})) << "the running game keeps its own";
    EXPECT_EQ(v.m().read(PLAYER_Y, 2), (Bytes{0x11, 0x67}));
    EXPECT_EQ(v.read(PLAYER_FACING), 2);
}

INSTANTIATE_TEST_SUITE_P(Places, PartySavedPosition, testing::ValuesIn(PLACE_CASES),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// --- going on or stopping ---

// After a record was written, no to going on stops at once; the title is set
// up once the stopping word is read, and nothing is written again.
TEST(PartyStop, NoAfterASaveStopsAtOnce) {
    PartyVisit v;
    ASSERT_NO_FATAL_FAILURE(v.to_list());
    ASSERT_NO_FATAL_FAILURE(v.save_into(0, 0));
    ASSERT_EQ(v.last_message(), v.msg(GO_ON));
    const Slot saved = v.record(0);
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), 0x32) << "the stopping word, without another question";
    EXPECT_EQ(v.read(MENU_STATE), 6);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    v.f.set(GAME_STATE, 1), v.f.set(MODE_STATE, 5);
    ASSERT_NO_FATAL_FAILURE(v.expect_title());
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    EXPECT_EQ(v.record(0), saved) << "nothing written again";
}

// After a declined record the question whether to stop comes first: no to it
// offers the list again, yes stops.
TEST(PartyStop, AfterADeclineAsksFirst) {
    PartyVisit v;
    ASSERT_NO_FATAL_FAILURE(v.decline_to_go_on());
    EXPECT_EQ(v.last_message(), v.msg(GO_ON));
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(STOP_UNKEPT));
    ASSERT_NO_FATAL_FAILURE(v.until_prompt());
    EXPECT_EQ(v.read(YES_NO_CHOICE), 0) << "the box starts on yes";
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), v.msg(WHICH_RECORD));
    EXPECT_EQ(v.read(MENU_STATE), 1);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4) << "left for the list to reset";
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.f.window_tiles(0, 15, 7), list_frame()) << "drawn over the area saved at the opening";

    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), v.msg(GO_ON));
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), v.msg(STOP_UNKEPT));
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), 0x32);
    ASSERT_NO_FATAL_FAILURE(v.expect_title());
    for (int s = 0; s < 4; ++s) EXPECT_EQ(v.record(s), quillfire_test::filled_slot(0xFF)) << "nothing saved";
}

// Map group $0E has questions and words of its own (message base $2512).
TEST(PartyOwnGroup, AsksAndPartsWithItsOwnMessages) {
    {
        PartyVisit v(OWN_GROUP);
        ASSERT_NO_FATAL_FAILURE(v.to_list());
        ASSERT_NO_FATAL_FAILURE(v.save_into(0, 0));
        ASSERT_NO_FATAL_FAILURE(v.answer(true));
        ASSERT_NO_FATAL_FAILURE(v.frames(2));
        EXPECT_EQ(v.messages, (std::vector<int>{0x12, 0x12, 0x12, 0x1A, 0x1C, 0x26, 0x2A, 0x3E}));
    }
    {
        PartyVisit v(OWN_GROUP);
        ASSERT_NO_FATAL_FAILURE(v.decline_to_go_on());
        ASSERT_NO_FATAL_FAILURE(v.answer(false));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_NO_FATAL_FAILURE(v.answer(true));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.messages, (std::vector<int>{0x12, 0x12, 0x12, 0x1A, 0x1F, 0x2A, 0x2E, 0x33}));
        EXPECT_EQ(v.msg(ASK_KEEP_HERE), 0x1A);
        EXPECT_EQ(v.msg(GO_ON_HERE), 0x2A);
        EXPECT_EQ(v.msg(STOP_UNKEPT_HERE), 0x2E);
    }
}

// --- the words by place ---

struct WordCase {
    const char* name;
    uint8_t group;
    int word;
    bool flag14 = false;
    uint8_t walk_mode = 0, hit_points_0 = 20, hit_points_1 = 21;
};

const WordCase PARTING_CASES[] = {
    {"Group08", 0x08, 0x35},
    {"Group08FirstRecordWithoutHitPoints", 0x08, 0x36, false, 0, 0},
    {"Group0AFlagClear", 0x0A, 0x37, false, 1, 20, 0},
    {"Group0AWalkingMode1", 0x0A, 0x3A, true, 1, 20, 0},
    {"Group0ASecondRecordWithoutHitPoints", 0x0A, 0x39, true, 0, 20, 0},
    {"Group0A", 0x0A, 0x38, true, 3},
    {"Group0E", 0x0E, 0x3E},
    {"Group11", 0x11, 0x3B},
    {"Group24", 0x24, 0x3D},
    {"AnyOtherGroup", 0x09, 0x3C, true, 1, 0, 0},
};

class PartyParting : public testing::TestWithParam<WordCase> {};

// Yes to going on after a decline: the parting word of the place.
TEST_P(PartyParting, TheWordOfThePlace) {
    const WordCase& k = GetParam();
    PartyVisit v(k.group);
    v.set_flag(14, k.flag14);
    v.f.set(PARTY_WALK_MODE, k.walk_mode);
    v.set_record(0, RECORD_HP, k.hit_points_0);
    v.set_record(1, RECORD_HP, k.hit_points_1);
    ASSERT_NO_FATAL_FAILURE(v.decline_to_go_on());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frames(2));
    EXPECT_EQ(v.last_message(), k.word);
    EXPECT_EQ(v.read(MENU_STATE), 5);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
}

INSTANTIATE_TEST_SUITE_P(Places, PartyParting, testing::ValuesIn(PARTING_CASES),
                         [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

const WordCase STOPPING_CASES[] = {
    {"Group08", 0x08, 0x30}, {"Group0A", 0x0A, 0x31}, {"Group11", 0x11, 0x31},
    {"Group0E", 0x0E, 0x33}, {"AnyOtherGroup", 0x24, 0x32},
};

class PartyStopping : public testing::TestWithParam<WordCase> {};

TEST_P(PartyStopping, TheWordOfThePlace) {
    const WordCase& k = GetParam();
    PartyVisit v(k.group);
    ASSERT_NO_FATAL_FAILURE(v.decline_to_go_on());
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), k.word);
    ASSERT_NO_FATAL_FAILURE(v.expect_title());
}

INSTANTIATE_TEST_SUITE_P(Places, PartyStopping, testing::ValuesIn(STOPPING_CASES),
                         [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

// --- the name the stopping word shows ---

struct NameCase {
    const char* name;
    Bytes order;
    Bytes fallen;  // members with status bit 7
    int named;     // -1: name_buffer unchanged
};

const NameCase NAME_CASES[] = {
    {"FirstMember", {0, 1, 2}, {}, 0},
    {"FirstStanding", {0, 1, 2}, {0}, 1},
    {"InPartyOrder", {2, 0, 1}, {}, 2},
    {"OnlyTheLastStands", {1, 2, 0}, {1, 2}, 0},
    {"AllFallen", {0, 1, 2}, {0, 1, 2}, -1},
};

class PartyStoppingName : public testing::TestWithParam<NameCase> {};

TEST_P(PartyStoppingName, FromTheFirstMemberStanding) {
    const NameCase& k = GetParam();
    PartyVisit v;
    const Bytes order = k.order, fallen = k.fallen;
    v.f.both([&](GuestMachine& m) {
        m.write(PARTY_ORDER, order);
        for (uint8_t member : fallen) m.write8(uint16_t(record_address(member) + RECORD_STATUS), FALLEN);
        m.fill(NAME_BUFFER, 9, 0x5A);
    });
    ASSERT_NO_FATAL_FAILURE(v.decline_to_go_on());
    ASSERT_NO_FATAL_FAILURE(v.answer(false));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.answer(true));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.last_message(), 0x32);
    Bytes name(9, 0x5A);
    if (k.named >= 0) {
        name = v.m().read(record_address(k.named), 8);
        name.push_back(END);
    }
    EXPECT_EQ(v.m().read(NAME_BUFFER, 9), name);
}

INSTANTIATE_TEST_SUITE_P(Parties, PartyStoppingName, testing::ValuesIn(NAME_CASES),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
