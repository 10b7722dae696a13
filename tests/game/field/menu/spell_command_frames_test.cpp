// The spell command under the command menu's frame driver, on both paths
// and both models: the first game (no caster step: the list at once, the
// cursor wrapping, the ward cast on the world map, a spell that closes the
// menu after its message, a hero without spells), the second game's caster
// and target steps with their B paths, the refusals of the first member, a
// fallen caster and too few magic points, and an empty field list. Messages
// are not read to their end: once one has started, its printing state is
// cleared.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t TEXT_STATE = 0xC808, MAP_GROUP = 0xC923, WARD = 0xC9D9, WARD_STEPS = 0xD29C;
constexpr uint16_t CASTER = 0xC8B1, SPELL = 0xC8B2, CLOSE_FLAG = 0xCB4C, FIELD_EFFECT_3 = 0xC920;
constexpr uint8_t CURSOR = 0x60, BLANK = 0x7E;
constexpr uint8_t STEP_CASTER = 0, STEP_SPELL = 1, STEP_TARGET = 2, STEP_REFUSAL = 3, STEP_OUTCOME = 4;

// Plays the command as a user would, on both machines at once. press() sends a button and runs on
// until the menu waits again, noting the messages started on the way; message_read() ends a
// message so that the next frame can go on.
class SpellFlow {
  public:
    // The party is written before the menu opens, since the menu works from these records.
    SpellFlow(uint32_t model, const MenuParty& party) : menu_(model) {
        menu_.both([&](GuestMachine& m) { menu_party(m, party); });
    }
    // The menu open, A on the spell command, its first step drawn and printed.
    const MenuFrame& start() {
        menu_.open();
        // Right and A go into the same frame: the cursor moves to the spell command and the choice
        // is made there.
        return press(JOY_RIGHT | JOY_A);
    }
    // A frame with `pressed`, then the draw and print frames that follow.
    const MenuFrame& press(uint8_t pressed) {
        const MenuFrame* f = &menu_.frame(pressed);
        // The limit keeps a menu that is stuck in drawing or printing from hanging the test; the
        // state check in the test then fails instead.
        for (int i = 0; i < 4 && (f->state == MENU_DRAW || f->state == MENU_PRINT); ++i) {
            f = &menu_.frame();
            // Counts only messages of this command, which is substate 2, and only once their
            // printing has begun. Because the list keeps growing, a test with several messages
            // compares the whole sequence.
            if (f->text_state && f->substate == 2) messages_.push_back(f->msg_index);
        }
        return *f;
    }
    // A printing state of 0 means that the message has ended. The menu notices it in its next
    // frame, so a press(0) has to follow.
    void message_read() {
        menu_.both([](GuestMachine& m) { m.write8(TEXT_STATE, 0); });
    }
    GuestMachine& m() { return menu_.translated(); }
    void both(const std::function<void(GuestMachine&)>& step) { menu_.both(step); }
    const std::vector<uint8_t>& messages() const { return messages_; }

  private:
    MenuFrames menu_;
    std::vector<uint8_t> messages_;
};

Bytes cells(const MenuFrame& f, int column, int row, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.push_back(f.tile(column + i, row));
    return b;
}

// The number says how far into the member's list the spells are known. Of the first ten, the field
// list leaves 0x04, 0x09, 0x06, 0x07, 0x08 and 0x05, six in all; of the first four it leaves two.
MenuParty first_game(uint8_t spells) {
    MenuParty p;
    p.game = 0, p.count = 1;
    p.members[0].spells = spells;
    return p;
}

class SpellCommandFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(SpellCommandFrames, FirstGameListAtOnceCursorWrapsAndTheWardIsCast) {
    SpellFlow flow(GetParam(), first_game(10));
    // Group 0 is the world map, where the ward can be cast.
    flow.both([](GuestMachine& m) { m.write8(MAP_GROUP, 0x00); });
    MenuFrame f = flow.start();
    EXPECT_EQ(f.state, MENU_INPUT);
    EXPECT_EQ(f.step, STEP_SPELL) << "no caster to choose";
    f = flow.press(0);
    EXPECT_EQ(f.tile(9, 4), CURSOR) << "the cursor on the first spell";
    // A digit is tile 0x70 plus its value, with blanks in front: 3 is 0x73 and 12 is 0x71, 0x72.
    EXPECT_EQ(cells(f, 1, 16, 3), (Bytes{BLANK, BLANK, 0x73})) << "the first spell costs 3";
    EXPECT_EQ(cells(f, 5, 16, 3), (Bytes{BLANK, 0x71, 0x72})) << "of 12 magic points";
    EXPECT_EQ(f.tile(4, 16), 0x1B);
    f = flow.press(JOY_UP);
    // SPELL counts from 0, and the entries are two rows apart from row 4 on, so index 5 puts the
    // cursor on row 14.
    EXPECT_EQ(flow.m().read8(SPELL), 5) << "up from the first goes to the last of six";
    EXPECT_EQ(f.tile(9, 14), CURSOR);
    EXPECT_EQ(f.tile(9, 4), BLANK);
    EXPECT_EQ(cells(f, 1, 16, 3), (Bytes{BLANK, BLANK, 0x78})) << "the last spell costs 8";
    f = flow.press(JOY_DOWN);
    EXPECT_EQ(flow.m().read8(SPELL), 0) << "down from the last to the first";
    // Index 4 of the six field spells is spell 0x08, which costs 2; that takes the magic points
    // from 12 to 10 below.
    for (int i = 0; i < 4; ++i) f = flow.press(JOY_DOWN);
    ASSERT_EQ(flow.m().read8(SPELL), 4);
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, STEP_OUTCOME);
    EXPECT_EQ(flow.messages(), (Bytes{4})) << "the ward's message";
    EXPECT_EQ(flow.m().read8(WARD), 0xFF);
    EXPECT_EQ(flow.m().read8(WARD_STEPS), 0x7F);
    EXPECT_EQ(flow.m().read8(uint16_t(record(0) + 0x0E)), 10) << "the ward's cost paid";
    EXPECT_EQ(f.tile(1, 14), 0x28) << "the bottom message window";
    EXPECT_EQ(flow.press(0).state, MENU_INPUT) << "waits while the message prints";
    flow.message_read();
    f = flow.press(0);
    EXPECT_EQ(f.substate, 0) << "back to the command choice";
    EXPECT_EQ(f.state, MENU_INPUT);
}

TEST_P(SpellCommandFrames, FirstGameSpellThatClosesTheMenu) {
    SpellFlow flow(GetParam(), first_game(10));
    flow.start();
    // Three steps down lead to index 3, spell 0x07.
    for (int i = 0; i < 3; ++i) flow.press(JOY_DOWN);
    flow.press(JOY_A);
    EXPECT_EQ(flow.messages(), (Bytes{6}));
    EXPECT_EQ(flow.m().read8(FIELD_EFFECT_3), 1) << "a town is outside the places: the first script";
    // The flag is raised at the cast, but the menu stays open for the message and closes only in
    // the frame after it has been read.
    EXPECT_EQ(flow.m().read8(CLOSE_FLAG), 1);
    flow.message_read();
    EXPECT_EQ(flow.press(0).state, MENU_CLOSE);
}

TEST_P(SpellCommandFrames, FirstGameBackToTheCommands) {
    SpellFlow flow(GetParam(), first_game(4));
    const MenuFrame& f = flow.start();
    EXPECT_EQ(f.step, STEP_SPELL);
    // Without a caster step, B in the list leads straight to the command choice.
    const MenuFrame& back = flow.press(JOY_B);
    EXPECT_EQ(back.substate, 0);
    EXPECT_EQ(back.state, MENU_INPUT);
    EXPECT_EQ(flow.m().read8(uint16_t(record(0) + 0x0E)), 12) << "nothing paid";
}

TEST_P(SpellCommandFrames, FirstGameHeroWithoutSpells) {
    SpellFlow flow(GetParam(), first_game(0));
    const MenuFrame& f = flow.start();
    // With nothing to list, the command goes to the refusal at once and no spell cursor appears.
    EXPECT_EQ(f.step, STEP_REFUSAL);
    EXPECT_EQ(flow.messages(), (Bytes{2}));
    flow.message_read();
    EXPECT_EQ(flow.press(0).substate, 0);
}

// The first member is left as it is, since it has no spells to cast. The second knows its full
// list of 13 and the third the first five of its own.
MenuParty second_game() {
    MenuParty p;
    p.members[1].spells = 13;
    p.members[2].spells = 5;
    return p;
}

TEST_P(SpellCommandFrames, SecondGameCasterSpellTargetAndTheirWaysBack) {
    SpellFlow flow(GetParam(), second_game());
    MenuFrame f = flow.start();
    EXPECT_EQ(f.step, STEP_CASTER);
    f = flow.press(0);
    EXPECT_EQ(f.tile(1, 8), CURSOR) << "the caster cursor on the first position";
    f = flow.press(JOY_DOWN);
    EXPECT_EQ(f.step, STEP_CASTER);
    // The first byte is the count, and the spells follow in list order with the holes closed up:
    // 13 places less 6 holes leave 7. The list is rebuilt when the cursor moves, before anyone is
    // chosen.
    EXPECT_EQ(flow.m().read(0xCB3C, 9), (Bytes{7, 0x15, 0x19, 0x1B, 0x1A, 0x16, 0x1D, 0x1F, 0x00}))
        << "the list of the member under the cursor";
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, STEP_SPELL);
    f = flow.press(JOY_B);
    EXPECT_EQ(f.step, STEP_CASTER);
    // The whole byte is compared, so a bit 7 left from the choice (0x81) would fail.
    EXPECT_EQ(flow.m().read8(CASTER), 1) << "the caster cursor where it was, no longer chosen";
    f = flow.press(JOY_A);
    ASSERT_EQ(f.step, STEP_SPELL);
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, STEP_TARGET) << "the first spell needs a target";
    // 30 hit points, in the digit tiles 0x73 and 0x70.
    EXPECT_EQ(cells(f, 1, 16, 3), (Bytes{BLANK, 0x73, 0x70})) << "the first target's hit points";
    f = flow.press(JOY_B);
    EXPECT_EQ(f.step, STEP_SPELL);
    EXPECT_EQ(flow.m().read8(SPELL), 0) << "the spell cursor kept, no longer chosen";
    f = flow.press(JOY_A);
    ASSERT_EQ(f.step, STEP_TARGET);
    f = flow.press(JOY_DOWN);
    EXPECT_EQ(f.tile(1, 10), CURSOR);
    // Lowered just before the cast, so that the healing has room: a result of 35 to 40 means that
    // 25 to 30 points were added.
    flow.both([](GuestMachine& m) { m.write8(uint16_t(record(1) + 0x0C), 10); });
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, STEP_OUTCOME);
    EXPECT_EQ(flow.messages(), (Bytes{7}));
    const uint8_t healed = flow.m().read8(uint16_t(record(1) + 0x0C));
    EXPECT_GE(healed, 35);
    EXPECT_LE(healed, 40);
    // The caster is also the target here, so one record shows both effects: 12 magic points less
    // the 3 that spell 0x15 costs.
    EXPECT_EQ(flow.m().read8(uint16_t(record(1) + 0x0E)), 9) << "the caster paid 3";
    flow.message_read();
    EXPECT_EQ(flow.press(0).substate, 0);
}

// The three refusals share one flow, each starting from the command choice that the one before
// returned to, so their order matters for the message list.
TEST_P(SpellCommandFrames, SecondGameRefusals) {
    SpellFlow flow(GetParam(), second_game());
    flow.start();
    flow.press(JOY_A);
    EXPECT_EQ(flow.messages(), (Bytes{0})) << "the first member casts nothing";
    flow.message_read();
    EXPECT_EQ(flow.press(0).substate, 0);
    // Set only now, after the first refusal. Member 2 falls, and member 1 keeps 2 magic points,
    // one less than its first spell costs.
    flow.both([](GuestMachine& m) { m.write8(uint16_t(record(2) + 0x0C), 0), m.write8(uint16_t(record(1) + 0x0E), 2); });
    // The command cursor is still on the spell command, so A alone enters it again.
    flow.press(JOY_A);
    flow.press(JOY_DOWN);
    flow.press(JOY_DOWN);
    MenuFrame f = flow.press(JOY_A);
    // The fallen caster's message is shown in the outcome step, whereas too few magic points lead
    // to the refusal step.
    EXPECT_EQ(f.step, STEP_OUTCOME);
    EXPECT_EQ(flow.messages(), (Bytes{0, 1})) << "a fallen caster";
    flow.message_read();
    flow.press(0);
    flow.press(JOY_A);
    flow.press(JOY_DOWN);
    flow.press(JOY_A);
    // The first A has chosen the caster; this one chooses the first spell, and that is where the
    // cost is compared.
    f = flow.press(JOY_A);
    EXPECT_EQ(f.step, STEP_REFUSAL);
    EXPECT_EQ(flow.messages(), (Bytes{0, 1, 3})) << "too few magic points";
    // A refused spell takes nothing.
    EXPECT_EQ(flow.m().read8(uint16_t(record(1) + 0x0E)), 2);
}

TEST_P(SpellCommandFrames, EmptyFieldListTakesBAlone) {
    MenuParty p = second_game();
    p.members[1].spells = 0;
    SpellFlow flow(GetParam(), p);
    flow.start();
    flow.press(JOY_DOWN);
    MenuFrame f = flow.press(JOY_A);
    ASSERT_EQ(f.step, STEP_SPELL);
    // The list starts behind its count at 0xCB3C, so an end byte here means that it has no
    // entries.
    EXPECT_EQ(flow.m().read8(0xCB3D), 0xFF);
    // With no entry to move to or to choose, each of these keys must leave the step, the state and
    // the cursor as they were.
    for (uint8_t key : {JOY_A, JOY_DOWN, JOY_UP}) {
        f = flow.press(key);
        EXPECT_EQ(f.step, STEP_SPELL);
        EXPECT_EQ(f.state, MENU_INPUT);
        EXPECT_EQ(flow.m().read8(SPELL), 0);
    }
    EXPECT_EQ(flow.press(JOY_B).step, STEP_CASTER);
}

// Each flow runs once as the colour model and once as the monochrome one, with the same
// expectations for both.
INSTANTIATE_TEST_SUITE_P(Models, SpellCommandFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) {
                             return std::string(i.param == GB_MODEL_CGB ? "Colour" : "Monochrome");
                         });

}  // namespace
