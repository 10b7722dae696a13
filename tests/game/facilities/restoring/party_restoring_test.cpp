// Restoring the party for a fee (facility 2): visits run frame by frame with
// the facility-frame fixture on both paths, the fade step after each frame as
// the VBlank handler runs it: the opening with the pop-up and clipping steps
// and the choice box; the fee by map group against the gold; the accepted
// visit's order (fade out, jingle, restoring once the jingle's slots are
// free, the song of before, the Super Game Boy's palette cells, fade in,
// closing message) on every hardware kind; the declines; the party change of
// map group 16 and the closing messages of both games.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "restoring_visit.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// The indices from `from` on of the fade steps that moved the level.
std::vector<int> step_frames(const std::vector<bool>& steps, size_t from) {
    std::vector<int> frames;
    // The indices returned count from the start of the visit, not from `from`, so only their
    // number and their spacing mean anything. A level that moved before `from` is left out.
    for (size_t i = from; i < steps.size(); ++i) {
        if (steps[i]) frames.push_back(int(i));
    }
    return frames;
}
// Distances between neighbouring indices, one fewer than the indices: {4, 10, 16, 22} gives {6, 6,
// 6}. Starting at 1 keeps an empty or one-element list from reading past its ends and gives an
// empty result.
std::vector<int> gaps(const std::vector<int>& frames) {
    std::vector<int> out;
    for (size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
    return out;
}

// The parameter is the hardware kind and the game, 0 for the first and 1 for the second. The game
// picks the messages, the jingle and the closing text.
class Restoring : public testing::TestWithParam<std::tuple<Hardware, int>> {};

// The opening: sprites clipped, the pop-up put back before the area is
// saved, facility_counter 0; then the gold window and the choice box with
// its sound, at once.
TEST_P(Restoring, OpensOverThePopupAndOffersTheChoice) {
    const auto& [hw, game] = GetParam();
    RestoringVisit v(hw.model, game, hw.sgb);
    // $B5 is the lowest timer value at which the saved map is put back; the next test takes $B4,
    // just below it.
    v.f.set(POPUP_TIMER, 0xB5);
    v.f.both([](GuestMachine& m) {
        // Both save buffers begin with the map address, low byte first ($00, $9C is $9C00), and
        // then hold 120 cells, 6 rows of 20. The values $33 and $05 differ so that tiles and
        // attributes cannot be mistaken for each other.
        m.write(BG_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(BG_SAVE_BUFFER + 2, 120, 0x33);
        m.write(ATTR_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(ATTR_SAVE_BUFFER + 2, 120, 0x05);
        m.fill(LABEL_TILES, 32, 0);
    });
    ASSERT_NO_FATAL_FAILURE(v.open(0));
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 3);
    EXPECT_EQ(v.read(POPUP_TIMER), 0);
    EXPECT_EQ(v.read(FACILITY_COUNTER), 0);
    EXPECT_EQ(vram_byte(v.m(), 0x9C00), 0x33) << "the pop-up put back";
    // The last saved cell, row 5 and column 19. Map rows are 32 cells apart, so the copy has to
    // skip 12 cells after each row of 20 for $33 to land here.
    EXPECT_EQ(vram_byte(v.m(), 0x9C00 + 5 * 32 + 19), 0x33);
    // The attribute map lies in the second VRAM bank, which only the colour model has.
    if (v.f.colour()) {
        EXPECT_EQ(vram_byte(v.m(), 0x9C00 + 5 * 32 + 19, 1), 0x05);
    }
    ASSERT_NO_FATAL_FAILURE(v.step());
    EXPECT_EQ(v.read(MENU_STATE), 2);
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    v.expect_choice_window();
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(1000));
    ASSERT_NO_FATAL_FAILURE(v.step());
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK}));
    // The cursor moves on the repeat argument, not on newly pressed keys; Declines below shows
    // that a pressed Down leaves it where it is.
    ASSERT_NO_FATAL_FAILURE(v.step(0, DOWN));
    EXPECT_EQ(v.cursor_marks(), (Bytes{BLANK, CURSOR}));
    ASSERT_NO_FATAL_FAILURE(v.step(0, DOWN));
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK})) << "wrapped round";
}

// A pop-up timer below $B5 leaves the map alone, and is cleared too.
TEST_P(Restoring, APopupNotShowingIsLeftAlone) {
    const auto& [hw, game] = GetParam();
    RestoringVisit v(hw.model, game, hw.sgb);
    v.f.set(POPUP_TIMER, 0xB4);
    // The buffer is filled as in the test above, so a copy made by mistake would show $33 in place
    // of the field's own tile.
    v.f.both([](GuestMachine& m) { m.write(BG_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(BG_SAVE_BUFFER + 2, 120, 0x33); });
    ASSERT_NO_FATAL_FAILURE(v.open(0));
    EXPECT_EQ(v.read(POPUP_TIMER), 0);
    EXPECT_EQ(vram_byte(v.m(), 0x9C00), field_tile(0x9C00));
}

// The accepted visit in its order, with the fades' steps of the hardware.
TEST_P(Restoring, RestsInOrder) {
    const auto& [hw, game] = GetParam();
    RestoringVisit v(hw.model, game, hw.sgb);
    v.f.set(PALETTE_SCENE, 3), v.f.set(SGB_ATTR_FILE, 0x21);
    // $5A marks the bytes that the restoring must leave alone; the ids past the fourth are
    // compared with it further down.
    v.f.both([](GuestMachine& m) { m.fill(SGB_PACKET_BUFFER, 16, 0x5A), m.fill(SGB_PALETTE_IDS, 10, 0x5A); });
    ASSERT_NO_FATAL_FAILURE(v.accept());
    // Group 6 costs 50 a member: three members make 150, and 1000 - 150 = 850.
    EXPECT_EQ(v.gold(), 850u);
    EXPECT_EQ(v.last_message(), PAID);
    EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(850));
    EXPECT_EQ(v.f.window_tiles(CHOICE_WINDOW, 6, 5), v.field_tiles(CHOICE_WINDOW, 6, 5)) << "the choice box gone";
    ASSERT_NO_FATAL_FAILURE(v.read_it());
    EXPECT_EQ(v.read(FADE_STATE), 0) << "no fade before the message has ended";
    EXPECT_EQ(v.read(FADE_MODE) & 0x80, 0);

    ASSERT_NO_FATAL_FAILURE(v.step());  // darken
    EXPECT_EQ(v.read(FADE_MODE) & 0x80, 0x80);
    EXPECT_EQ(v.read(FADE_STATE), FADE_OUT);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 2);
    EXPECT_EQ(v.f.frames().back().music, NO_SOUND);
    // The index of the fade step that has just run with the darken frame, so that a level moved in
    // that very step is counted too.
    const size_t fade_out_from = v.fade_steps.size() - 1;
    ASSERT_NO_FATAL_FAILURE(v.step());  // the jingle
    EXPECT_EQ(v.f.frames().back().music, v.jingle());
    EXPECT_EQ(v.read(RESUME_MUSIC), SONG_BEFORE);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 3);
    EXPECT_EQ(v.f.area_tiles(), field_with(v.f, GOLD_WINDOW, 8, gold_window(850))) << "only the gold window left";
    // The canvas is 36 tiles of 16 bytes. Each is compared with the first, which shows that no
    // glyph is left whatever the blank pattern is.
    const Bytes canvas = v.m().read(0x9280, 36 * 16);
    for (int tile = 1; tile < 36; ++tile) {
        EXPECT_TRUE(std::equal(canvas.begin(), canvas.begin() + 16, canvas.begin() + 16 * tile))
            << "the message's tiles blank: tile " << tile;
    }
    // The two slots are tried one at a time: from frame 10 only slot 1 is busy, and from frame 20
    // slot 1 is free while slot 0 is taken again. Waiting on just one of them would let the
    // restoring through early. The 40 frames also leave the slowest fade out time to end.
    for (int i = 0; i < 40; ++i) {
        ASSERT_NO_FATAL_FAILURE(v.step());
        if (i == 10) v.f.free_channel_slots({0});
        if (i == 20) v.f.free_channel_slots({1}), v.f.set(SOUND_CHANNELS, 0x07);
    }
    EXPECT_EQ(v.read(MENU_SUBSTATE), 3) << "waits while slot 0 or 1 plays";
    EXPECT_EQ(v.points(0), (Bytes{20, 30, 3, 12})) << "nothing restored while the jingle plays";
    EXPECT_EQ(v.f.frames().back().music, NO_SOUND);
    // Colour and Super Game Boy move the level on 7 steps in a row; monochrome moves it 4 times, 6
    // steps apart, which spans 19 steps.
    const std::vector<int> out = step_frames(v.fade_steps, fade_out_from);
    if (v.f.colour() || hw.sgb) {
        EXPECT_EQ(out.size(), 7u);
        EXPECT_EQ(gaps(out), std::vector<int>(6, 1));
    } else {
        EXPECT_EQ(out.size(), 4u);
        EXPECT_EQ(gaps(out), std::vector<int>(3, 6));
    }
    EXPECT_EQ(v.read(FADE_STATE), 0) << "the fade out has ended";

    // With slot 1 already free, this is the last thing the visit waits for, so the restoring has
    // to come in the very next frame.
    v.f.free_channel_slots({0});
    // Read just before the frame and not taken to be $5A still, so the callback compares with
    // whatever the buffer holds by now.
    const Bytes buffer_rest = v.m().read(SGB_PACKET_BUFFER + 2, 14);
    Bytes at_packet_call;  // palette ids, packet buffer bytes 0-1 and the packet number
    // The cells are caught as the sender is entered, before it or the fade in can change them. If
    // the call is never reached, at_packet_call stays empty and the comparison after the frame
    // fails.
    v.m().on_reaching(0x0F, 0x4001, [&](GuestMachine& m) {
        at_packet_call = m.read(SGB_PALETTE_IDS, 8);
        for (uint8_t b : m.read(SGB_PACKET_BUFFER, 2)) at_packet_call.push_back(b);
        at_packet_call.push_back(m.read8(SGB_PACKET_NUMBER));
        EXPECT_EQ(m.read(SGB_PACKET_BUFFER + 2, 14), buffer_rest) << "the packet's other bytes as they were";
    });
    // frame() and not step(), since the fade step could already change the fade cells checked
    // below. The fade_step() after those checks makes up for it, so the frame still gets exactly
    // one.
    ASSERT_NO_FATAL_FAILURE(v.frame());  // restored, without the fade step yet
    EXPECT_EQ(v.f.frames().back().music, SONG_BEFORE) << "the song of before again";
    for (int member = 0; member < 3; ++member) EXPECT_TRUE(v.restored(member)) << "member " << member;
    EXPECT_EQ(v.read(FADE_STATE), FADE_IN);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 4);
    // Scene 3 gives the ids 4 * 3 = 12 to 15, each as two bytes with the low one first. Byte 1 of
    // the packet is the $21 set in SGB_ATTR_FILE. This is expected on every hardware kind: the
    // cells are filled and the sender is called there too.
    EXPECT_EQ(at_packet_call, (Bytes{12, 0, 13, 0, 14, 0, 15, 0, 0xB1, 0x21, 0xFF}))
        << "the Super Game Boy's cells, at the far call of the packet sender";
    EXPECT_EQ(v.m().read(SGB_PALETTE_IDS, 10), (Bytes{12, 0, 13, 0, 14, 0, 15, 0, 0x5A, 0x5A})) << "four ids";
    v.expect_field_picture("the gold window gone");
    EXPECT_EQ(v.read(PARTY_COUNT), 3) << "no party change outside group 16";
    ASSERT_NO_FATAL_FAILURE(v.fade_step());
    const size_t fade_in_from = v.fade_steps.size() - 1;
    const size_t before_messages = v.messages.size();
    int frames_to_message = 0;
    // The menu state leaves 3 in the frame that prints the closing message, so that frame is
    // exempt from the check inside. The limit of 60 frames keeps a fade that never ends from
    // hanging the test.
    while (v.read(MENU_STATE) == 3 && frames_to_message < 60) {
        ASSERT_NO_FATAL_FAILURE(v.step());
        ++frames_to_message;
        if (v.read(MENU_STATE) == 3) {
            EXPECT_EQ(v.messages.size(), before_messages) << "no message before the fade has ended";
        }
    }
    EXPECT_EQ(v.read(FADE_MODE) & 0x80, 0);
    EXPECT_EQ(v.last_message(), game ? SECOND_RESTED : FIRST_RESTED);
    const std::vector<int> in = step_frames(v.fade_steps, fade_in_from);
    if (v.f.colour() || hw.sgb) {
        EXPECT_EQ(in.size(), 7u);
        EXPECT_EQ(gaps(in), std::vector<int>(6, 1));
    } else {
        // The monochrome fade in is not the fade out reversed: it has 5 moves, 5 steps apart,
        // against 4 moves, 6 apart.
        EXPECT_EQ(in.size(), 5u);
        EXPECT_EQ(gaps(in), std::vector<int>(4, 5));
    }
    ASSERT_NO_FATAL_FAILURE(v.close());
    EXPECT_EQ(v.gold(), 850u);
}

// B or Start, also with A, declines at once without a sound; A on the second
// entry confirms it with the sound and declines. Select and newly pressed
// directions do nothing there.
TEST_P(Restoring, Declines) {
    const auto& [hw, game] = GetParam();
    // Each way of declining gets a fresh visit. DOWN stands for moving to the second entry and
    // pressing A there; the other two values are pressed as they are.
    for (const uint8_t buttons : {uint8_t(B), uint8_t(START | A), uint8_t(DOWN)}) {
        RestoringVisit v(hw.model, game, hw.sgb);
        ASSERT_NO_FATAL_FAILURE(v.to_choice());
        if (buttons == B) {
            const uint8_t asking = v.read(MENU_STATE);
            // The keys go in as pressed and not as repeats, so even Up and Down must leave the
            // cursor on entry 0. Once is enough, so only the B round does it.
            for (uint8_t key : {SELECT, RIGHT, LEFT, UP, DOWN}) {
                ASSERT_NO_FATAL_FAILURE(v.step(key));
                EXPECT_EQ(v.read(MENU_STATE), asking) << int(key);
                EXPECT_EQ(v.read(MENU_CURSOR), 0) << int(key);
            }
        }
        if (buttons == DOWN) {
            ASSERT_NO_FATAL_FAILURE(v.step(0, DOWN));
            ASSERT_NO_FATAL_FAILURE(v.step(A));
            EXPECT_EQ(v.f.frames().back().sfx, SFX_CONFIRM);
            // The low bits name the entry and bit 7 records that A confirmed it: $81 here, but $01
            // after B or Start, which pick the second entry without a confirmation.
            EXPECT_EQ(v.read(MENU_CURSOR), 0x81);
        } else {
            ASSERT_NO_FATAL_FAILURE(v.step(buttons));
            EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND) << int(buttons);
            EXPECT_EQ(v.read(MENU_CURSOR), 0x01);
        }
        // The answer only sets the state; the parting message and state 4 come one frame later.
        EXPECT_EQ(v.read(MENU_STATE), 3);
        ASSERT_NO_FATAL_FAILURE(v.step());
        EXPECT_EQ(v.read(MENU_STATE), 4);
        EXPECT_EQ(v.last_message(), v.declined());
        EXPECT_EQ(v.f.window_tiles(GOLD_WINDOW, 8, 3), gold_window(1000));
        ASSERT_NO_FATAL_FAILURE(v.close());
        EXPECT_EQ(v.gold(), 1000u);
        EXPECT_EQ(v.points(0), (Bytes{20, 30, 3, 12}));
    }
}

// Test names must be unique within the suite, so the game is added to the hardware's name, as in
// ColourFirstGame.
std::string hardware_and_game(const testing::TestParamInfo<std::tuple<Hardware, int>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SecondGame" : "FirstGame");
}
INSTANTIATE_TEST_SUITE_P(Hardware, Restoring, testing::Combine(testing::ValuesIn(HARDWARE), testing::Values(0, 1)),
                         hardware_and_game);

// The fee by map group and party against the gold.
struct Fee {
    const char* name;
    uint8_t group;
    uint32_t gold;
    int fallen;       // member with status bit 7, or -1
    // Such a member is not charged for but is restored, unlike one with the status bit, who is
    // neither.
    int out_of_hp;    // member at 0 hit points without the bit, or -1
    uint32_t gold_after;
    bool short_of_gold;
};
// The total is the group's fee times the members counted: 3 * 50 = 150 in group 6, 3 * 4 = 12 in
// group 53, 3 * 30 = 90 in group 16, and 2 * 50 = 100 with one member not counted. The low bytes
// of 256 and 300 are 0 and 44, both below 150, so those rows fail if only the low byte is
// compared.
const Fee FEES[] = {
    {"Group6ThreeMembers", 6, 1000, -1, -1, 850, false},
    {"Group1Free", 1, 1000, -1, -1, 1000, false},
    {"Group7Free", 7, 1000, -1, -1, 1000, false},
    {"Group12Free", 12, 1000, -1, -1, 1000, false},
    {"Group20Free", 20, 1000, -1, -1, 1000, false},
    {"Group52Free", 52, 1000, -1, -1, 1000, false},
    {"Group53FourEach", 53, 1000, -1, -1, 988, false},
    {"Group16ThirtyEach", 16, 1000, -1, -1, 910, false},
    {"FallenMemberNotCounted", 6, 1000, 1, -1, 900, false},
    {"MemberAtZeroHitPointsNotCounted", 6, 1000, -1, 2, 900, false},
    {"GoldEqualToTheTotal", 6, 150, -1, -1, 0, false},
    {"GoldOf256IsEnough", 6, 256, -1, -1, 106, false},
    {"GoldAbove255WithALowLowByte", 6, 300, -1, -1, 150, false},
    {"NoGoldButFree", 12, 0, -1, -1, 0, false},
    {"ShortByOne", 6, 149, -1, -1, 149, true},
    {"ShortWithNoGold", 2, 0, -1, -1, 0, true},
};

class RestoringFee : public testing::TestWithParam<std::tuple<Fee, int>> {};
TEST_P(RestoringFee, ChargesByMapGroup) {
    const auto& [fee, game] = GetParam();
    RestoringVisit v(GB_MODEL_CGB, game);
    v.f.set(MAP_GROUP, fee.group);
    v.f.set_gold(fee.gold);
    // Walk mode 2 keeps the second game from changing the party in group 16. With mode 0 a member
    // would leave, and the checks for three restored members and the plain closing message would
    // fail.
    if (fee.group == 16) v.f.set(PARTY_WALK_MODE, 2);
    if (fee.fallen >= 0) {
        v.set_record(fee.fallen, RECORD_STATUS, 0x80), v.set_record(fee.fallen, RECORD_HP, 0);
    }
    if (fee.out_of_hp >= 0) v.set_record(fee.out_of_hp, RECORD_HP, 0);
    ASSERT_NO_FATAL_FAILURE(v.accept());
    EXPECT_EQ(v.gold(), fee.gold_after);
    if (fee.short_of_gold) {
        EXPECT_EQ(v.last_message(), SHORT);
        // Too little gold leaves the same cursor value as a confirmed second entry, so the visit
        // goes on along the decline path.
        EXPECT_EQ(v.read(MENU_CURSOR), 0x81);
        ASSERT_NO_FATAL_FAILURE(v.step());
        EXPECT_EQ(v.read(MENU_STATE), 3) << "the decline waits for the message";
        ASSERT_NO_FATAL_FAILURE(v.read_it());
        ASSERT_NO_FATAL_FAILURE(v.step());
        EXPECT_EQ(v.last_message(), v.declined());
        EXPECT_EQ(v.read(FADE_STATE), 0);
        // Looks through the frames recorded so far, since a jingle started in an earlier frame
        // would not show in the last one.
        for (const FrameSounds& s : v.f.frames()) EXPECT_NE(s.music, v.jingle());
        ASSERT_NO_FATAL_FAILURE(v.close());
        for (int member = 0; member < 3; ++member) EXPECT_FALSE(v.restored(member));
        EXPECT_EQ(v.gold(), fee.gold_after);
        return;
    }
    // Free groups take the same path: rest() insists on the paid message even when the total is 0.
    ASSERT_NO_FATAL_FAILURE(v.rest());
    for (int member = 0; member < 3; ++member) {
        if (member == fee.fallen) {
            // Nothing of a fallen member changes, neither the hit points at 0 nor the 3 + member
            // set up by the fixture.
            EXPECT_EQ(v.points(member), (Bytes{0, 30, uint8_t(3 + member), 12})) << "the fallen member";
        } else {
            EXPECT_TRUE(v.restored(member)) << "member " << member;
        }
    }
    EXPECT_EQ(v.finish(), game ? SECOND_RESTED : FIRST_RESTED);
    ASSERT_NO_FATAL_FAILURE(v.close());
}
std::string fee_name(const testing::TestParamInfo<std::tuple<Fee, int>>& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "SecondGame" : "FirstGame");
}
INSTANTIATE_TEST_SUITE_P(Fees, RestoringFee, testing::Combine(testing::ValuesIn(FEES), testing::Values(0, 1)),
                         fee_name);

// The fee table's 53 rows, groups 1-53.
TEST(RestoringFeeTable, HoldsTheFeesOfEachMapGroup) {
    GuestMachine m(GuestPath::Translated);
    Bytes expected = {0, 3, 6, 12, 24, 50, 0, 4, 6, 8, 12, 0, 20, 2, 40, 30, 25, 30, 40};
    // Row i belongs to group i + 1. The 19 values above cover groups 1-19, the resize fills groups
    // 20-52 with 0, and the push adds group 53's fee of 4 as row 52.
    expected.resize(52, 0);
    expected.push_back(4);
    Bytes table;
    for (int i = 0; i < 53; ++i) table.push_back(rom_byte(m, FACILITY_BANK, uint16_t(FEE_TABLE + i)));
    EXPECT_EQ(table, expected);
}

// The party change of map group 16 and the closing messages.
struct Closing {
    const char* name;
    int game;
    uint8_t group;
    uint8_t walk_mode;
    int fallen;  // member with status bit 7, or -1
    uint8_t guest_a, guest_b;
    bool changes;
    int message;
};
// The party changes only when the second game, group 16, walk mode 0 and no fallen member come
// together; the other second-game rows each break at least one of these. In the first game a guest
// counts only when its cell is exactly 1, so 2 and $FF give the plain message.
const Closing CLOSINGS[] = {
    {"SecondGameGroup16Joins", 1, 16, 0, -1, 0, 0, true, SECOND_JOINED},
    {"SecondGameGroup16AlreadyTogether", 1, 16, 1, -1, 0, 0, false, SECOND_TOGETHER},
    {"SecondGameGroup16WithAFallenMember", 1, 16, 0, 1, 0, 0, false, SECOND_RESTED},
    {"SecondGameGroup16WalkMode2", 1, 16, 2, -1, 0, 0, false, SECOND_RESTED},
    {"SecondGameGroup16WalkMode3", 1, 16, 3, -1, 0, 0, false, SECOND_RESTED},
    {"SecondGameGroup15", 1, 15, 0, -1, 0, 0, false, SECOND_RESTED},
    {"SecondGameGroup17WalkMode1", 1, 17, 1, -1, 0, 0, false, SECOND_RESTED},
    {"FirstGameGuestA", 0, 6, 0, -1, 1, 0, false, FIRST_WITH_GUEST},
    {"FirstGameGuestB", 0, 6, 0, -1, 0, 1, false, FIRST_WITH_GUEST},
    {"FirstGameGuestsNotAtOne", 0, 6, 0, -1, 2, 0xFF, false, FIRST_RESTED},
    {"FirstGameNoGuest", 0, 6, 0, -1, 0, 0, false, FIRST_RESTED},
};

class RestoringClosing : public testing::TestWithParam<Closing> {};
TEST_P(RestoringClosing, ClosesWithItsMessage) {
    const Closing& c = GetParam();
    RestoringVisit v(GB_MODEL_CGB, c.game);
    v.f.set(MAP_GROUP, c.group);
    v.f.set(PARTY_WALK_MODE, c.walk_mode);
    v.f.set(GUEST_FOLLOWER_A, c.guest_a), v.f.set(GUEST_FOLLOWER_B, c.guest_b);
    // Only the status bit is set and the hit points stay as they were, so it is the bit that stops
    // the party change.
    if (c.fallen >= 0) v.set_record(c.fallen, RECORD_STATUS, 0x80);
    // object record 11: a walking figure (type 1, variant 2) not shown yet
    v.f.both([](GuestMachine& m) {
        m.fill(OBJECT_RECORD_11, 32, 0);
        m.write8(OBJECT_RECORD_11, 0x80);
        m.write8(OBJECT_RECORD_11 + 1, 0x01);
        m.write8(OBJECT_RECORD_11 + 6, 0x02);
        // The object's tile area is cleared first, so that tiles loaded by the visit stand out and
        // a visit without a change can be shown to load none.
        m.fill(0x8080, 0x80, 0);
        m.write8(PARTY_ORDER + 0xFF, 1);  // a byte far past the order, naming member 1
    });
    ASSERT_NO_FATAL_FAILURE(v.accept());
    ASSERT_NO_FATAL_FAILURE(v.rest());
    // Member 1 leaves: the order {0, 1, 2} becomes {0, 2, $FF}, the later member moving up. The
    // event counter goes from $40 to $41, and the facility counter to 1 from the 0 that the
    // opening gave it.
    if (c.changes) {
        EXPECT_EQ(v.read(PARTY_COUNT), 2);
        EXPECT_EQ(v.m().read(PARTY_ORDER, 3), (Bytes{0, 2, 0xFF}));
        EXPECT_EQ(v.read(PARTY_WALK_MODE), 1);
        EXPECT_EQ(v.read(EVENT_COUNTER), 0x41);
        EXPECT_EQ(v.read(FACILITY_COUNTER), 1);
        EXPECT_EQ(v.read(OBJECT_RECORD_11), 1);
        EXPECT_EQ(v.read(OBJECT_RECORD_11 + 0x16), 8);
        EXPECT_EQ(v.read(OBJECT_RECORD_11 + 0x17), 1);
        EXPECT_EQ(read16(v.m(), MATH_SCRATCH), OBJECT_RECORD_11);
        // the object's tiles as its loader puts them
        GuestMachine reference(GuestPath::Translated);
        // The reference gets the record as the visit left it, so this comparison covers only the
        // tiles loaded from it; the record's own bytes are checked above.
        reference.write(OBJECT_RECORD_11, v.m().read(OBJECT_RECORD_11, 32));
        reference.fill(0x8080, 0x80, 0);
        // With the display off the loader can write to VRAM at any time, and the colour flag
        // matches the model of the visit.
        reference.write8(LCDC, 0), reference.write8(CGB_FLAG, 1);
        write16(reference, MATH_SCRATCH, OBJECT_RECORD_11);
        ASSERT_TRUE(reference.call(0x02, 0x4A8E).returned);
        EXPECT_EQ(v.m().read(0x8080, 0x80), reference.read(0x8080, 0x80)) << "the object's tiles";
        // Without this, two loads that both wrote nothing would compare equal.
        EXPECT_NE(v.m().read(0x8080, 0x80), Bytes(0x80, 0));
        EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280);
        EXPECT_EQ(v.m().read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18}));
        for (int member : {0, 2}) EXPECT_TRUE(v.restored(member)) << "member " << member;
        // The member leaves before the points are filled up, although the charge in accept() still
        // counted all three.
        EXPECT_FALSE(v.restored(1)) << "member 1 has left the party";
    } else {
        EXPECT_EQ(v.read(PARTY_COUNT), 3);
        EXPECT_EQ(v.m().read(PARTY_ORDER, 3), (Bytes{0, 1, 2}));
        EXPECT_EQ(v.read(PARTY_WALK_MODE), c.walk_mode);
        EXPECT_EQ(v.read(EVENT_COUNTER), 0x40);
        EXPECT_EQ(v.read(FACILITY_COUNTER), 0);
        EXPECT_EQ(v.read(OBJECT_RECORD_11), 0x80);
        EXPECT_EQ(v.m().read(0x8080, 0x80), Bytes(0x80, 0));
    }
    // Called after the checks above because it runs the fade in, at whose end the closing message
    // is printed.
    EXPECT_EQ(v.finish(), c.message);
    ASSERT_NO_FATAL_FAILURE(v.close());
}
INSTANTIATE_TEST_SUITE_P(Closings, RestoringClosing, testing::ValuesIn(CLOSINGS),
                         [](const testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

// A second visit in group 16 after the party changed: nothing changes again.
TEST(RestoringPartyChange, HappensOnce) {
    RestoringVisit v(GB_MODEL_CGB, 1);
    v.f.set(MAP_GROUP, 16);
    ASSERT_NO_FATAL_FAILURE(v.accept());
    ASSERT_NO_FATAL_FAILURE(v.rest());
    EXPECT_EQ(v.finish(), SECOND_JOINED);
    ASSERT_NO_FATAL_FAILURE(v.close());
    // Three members pay 30 each before the change: 1000 - 90 = 910.
    EXPECT_EQ(v.gold(), 910u);
    // The same visit object is opened again, so the changed party and walk mode 1 carry over. That
    // mode now prevents a second change and selects the other closing message.
    ASSERT_NO_FATAL_FAILURE(v.accept());
    // 2 * 30 = 60, and 910 - 60 = 850.
    EXPECT_EQ(v.gold(), 850u) << "two members pay";
    ASSERT_NO_FATAL_FAILURE(v.rest());
    EXPECT_EQ(v.read(PARTY_COUNT), 2);
    EXPECT_EQ(v.read(EVENT_COUNTER), 0x41);
    EXPECT_EQ(v.finish(), SECOND_TOGETHER);
    ASSERT_NO_FATAL_FAILURE(v.close());
}

}  // namespace
