// Reel game (facility 6): visits run frame by frame with the facility-frame
// fixture on both paths and both models: who pays the item $4C (party order,
// first slot, the sort), the declines at both questions, the reels from the
// random entry through the presses that brake them to where they stop, every
// outcome's jingle, message and item, the wait for the jingle, the prize's
// receiver; then the reel drawing and the prize placing as single calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "built_content.h"
#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

constexpr uint8_t REELS = 6, TOKEN = 0x4C, BANK = 0x1E;
constexpr MessagePlace MESSAGES = {0x0F01, 0x2C, 2, 1};
constexpr int NO_TOKEN = 0, PAID = 1, RULES = 2, START_REELS = 3, NO_MATCH = 4, DECLINED = 5, PAIR = 6;
constexpr uint16_t STOPPED = MENU_CURSOR + 2, POSITIONS = 0xC8BB, STATES = 0xC8BE, PRIZE = 0xC8C1;
constexpr uint16_t RNG_STATE = 0xC881, FRAME_COUNTER = 0xC891;
constexpr uint16_t REEL_WINDOW = 0x00C8, REEL_TILES = 0x8F80, SYMBOL_TILES = 0x6520, DRAW_REELS = 0x4823,
                   PUT_ITEM = 0x4893;
constexpr uint8_t SONG_PAIR = 0x14;

// The strips, entries 0-15.
constexpr uint8_t STRIPS[3][16] = {{3, 4, 2, 3, 0, 3, 1, 3, 2, 4, 3, 1, 4, 3, 2, 4},
                                   {2, 3, 4, 1, 3, 0, 2, 3, 1, 4, 3, 4, 1, 3, 0, 3},
                                   {3, 0, 3, 2, 1, 3, 4, 2, 3, 4, 1, 3, 2, 4, 3, 4}};

class ReelVisit : public FacilityVisit {
  public:
    explicit ReelVisit(uint32_t model) : FacilityVisit(model, REELS, MESSAGES) {}

    Bytes positions() { return m().read(POSITIONS, 3); }
    Bytes states() { return m().read(STATES, 3); }
    // Opens the visit up to the first question.
    void open(const Scroll& scroll = DEFAULT_SCROLL) {
        ASSERT_NO_FATAL_FAILURE(FacilityVisit::open(1, scroll));
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // The first entry at the first question: the payment.
    void play() {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(MENU_STATE), 3);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // From the payment to the reels standing in their window, waiting for A:
    // the second question answered with `second` (A on the first entry
    // shows the rules; B skips them).
    void to_reels(uint8_t second = B) {
        ASSERT_NO_FATAL_FAILURE(play());
        ASSERT_EQ(last_message(), PAID);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 2);
        ASSERT_EQ(f.frames().back().sfx, SFX_CHOICE) << "the second choice window's sound";
        ASSERT_EQ(read(MENU_CURSOR + 1), 1) << "the second question starts on its second entry";
        if (second == A) {
            // round the two entries both ways, then up to the first
            ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
            ASSERT_EQ(read(MENU_CURSOR + 1), 0);
            ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
            ASSERT_EQ(read(MENU_CURSOR + 1), 1);
            ASSERT_NO_FATAL_FAILURE(frame(0, UP));
        }
        ASSERT_NO_FATAL_FAILURE(frame(second));
        ASSERT_EQ(read(MENU_STEP), 3);
        ASSERT_EQ(read(MENU_CURSOR + 1), second == A ? 0x80 : 1) << "the answer taken";
        ASSERT_EQ(f.frames().back().sfx, second == A ? SFX_CONFIRM : NO_SOUND);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_SUBSTATE), 1);
        if (second == A) {
            ASSERT_EQ(last_message(), RULES);
            ASSERT_NO_FATAL_FAILURE(read_message());
        }
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(last_message(), START_REELS);
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 2) << "set up, waiting for A";
    }
    // All three reels on strip entry r, as the set-up leaves them.
    void set_entry(int r) {
        f.both([&](GuestMachine& g) { g.fill(POSITIONS, 3, uint8_t(r * 16)); });
    }
    // Reels already stopped on these entries, at the spin step.
    void stopped_on(int e0, int e1, int e2) {
        f.both([&](GuestMachine& g) {
            g.write(POSITIONS, Bytes{uint8_t(e0 * 16), uint8_t(e1 * 16), uint8_t(e2 * 16)});
            g.fill(STATES, 3, 0);
        });
        ASSERT_NO_FATAL_FAILURE(frame(A));  // the spin starts
        ASSERT_NO_FATAL_FAILURE(frame());   // all stopped: the result next
        ASSERT_EQ(read(MENU_STEP), 4);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // Spin frames until every reel stands (at most `limit`).
    void until_stopped(int limit = 200) {
        for (int i = 0; i < limit && read(MENU_STEP) == 3; ++i) ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), 4) << "the reels still move";
    }
    // The symbol each reel shows.
    std::vector<int> symbols() {
        const Bytes p = positions();
        return {STRIPS[0][p[0] >> 4], STRIPS[1][p[1] >> 4], STRIPS[2][p[2] >> 4]};
    }
    // The jingle has played out: slots 2-4 free, the prize step's frame.
    void jingle_ends() {
        f.free_channel_slots({2, 3, 4});
        ASSERT_NO_FATAL_FAILURE(frame());
    }
};

class ReelGame : public testing::TestWithParam<uint32_t> {
  protected:
    ReelVisit v{GetParam()};
};

// The first choice window, at a scroll far from the others'; B with A
// declines with message 5 and closes.
TEST_P(ReelGame, DeclinesWithBEvenWithA) {
    v.set_items(0, {TOKEN});
    v.f.set(MENU_STEP, 3);  // left by earlier code: the window's state sets it
    v.f.both([](GuestMachine& m) { m.fill(LABEL_TILES, 32, 0); });
    ASSERT_NO_FATAL_FAILURE(v.open(FAR_SCROLL));
    v.expect_choice_window();
    EXPECT_EQ(v.f.frames().back().sfx, SFX_CHOICE);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame(START));
    EXPECT_EQ(v.read(MENU_STATE), 2) << "Start does nothing";
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.cursor_marks(), (Bytes{BLANK, CURSOR}));
    ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    EXPECT_EQ(v.cursor_marks(), (Bytes{CURSOR, BLANK}));
    ASSERT_NO_FATAL_FAILURE(v.frame(A | B));
    EXPECT_EQ(v.f.frames().back().sfx, NO_SOUND);
    EXPECT_EQ(v.read(MENU_CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), DECLINED);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    v.expect_field_picture("the window goes with message 5");
    v.f.set(SPRITE_CLIP_MODE, 3);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.read(SPRITE_CLIP_MODE), 0);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.items(0)[0], TOKEN);
}

// Without an item $4C anywhere: message 0 and the close, nothing taken.
TEST_P(ReelGame, NoTokenNoPlay) {
    v.set_items(0, {0x4B, 0x4D, 0xCC});  // near numbers, and $4C equipped
    ASSERT_NO_FATAL_FAILURE(v.play());
    EXPECT_EQ(v.last_message(), NO_TOKEN);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    EXPECT_EQ(v.items(0), (Bytes{0x4B, 0x4D, 0xCC, 0, 0, 0, 0, 0, 0, 0}));
}

// Two holders: the first in party order pays, from its first slot holding
// one, and its list is sorted.
TEST_P(ReelGame, TheFirstHolderInPartyOrderPays) {
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{2, 1, 0}); });
    v.set_items(0, {TOKEN});
    v.set_items(1, {0x05, TOKEN, 0x06, TOKEN});
    v.set_record(1, RECORD_STATUS, 0x80);  // a fallen member pays as well
    v.set_items(2, {0x07});
    ASSERT_NO_FATAL_FAILURE(v.play());
    EXPECT_EQ(v.last_message(), PAID);
    EXPECT_EQ(v.items(1), (Bytes{0x05, 0x06, TOKEN, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.items(0)[0], TOKEN);
    EXPECT_EQ(v.read(MEMBER_INDEX), 1);
    EXPECT_EQ(v.read(MENU_STEP), 1);
    v.expect_field_picture("the window goes with the payment");
}

// Only the ten item slots count: the byte after them holding $4C does not
// pay, and a token in the tenth slot does.
TEST_P(ReelGame, OnlyTheTenSlotsHoldTheToken) {
    v.set_items(0, Bytes(10, 0x05));
    v.set_record(0, RECORD_ITEMS + 10, TOKEN);
    Bytes last(9, 0x06);
    last.push_back(TOKEN);
    v.set_items(1, last);
    ASSERT_NO_FATAL_FAILURE(v.play());
    EXPECT_EQ(v.last_message(), PAID);
    EXPECT_EQ(v.read(MEMBER_INDEX), 1);
    EXPECT_EQ(v.items(1), (Bytes{0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x00}));
    EXPECT_EQ(v.items(0), Bytes(10, 0x05));
    EXPECT_EQ(v.record(0, RECORD_ITEMS + 10), TOKEN);
}

// party_order 0, 2 (two members): member 2 holds the only item $4C and pays;
// its list is sorted, the gap moving to the end.
TEST_P(ReelGame, PartyOrderSkipsAMemberAndSortsThePayer) {
    v.f.set(PARTY_COUNT, 2);
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{0, 2, 1}); });
    v.set_items(1, {TOKEN});  // not in the party
    v.set_items(2, {TOKEN, 0x9C, 0x05});
    ASSERT_NO_FATAL_FAILURE(v.play());
    EXPECT_EQ(v.last_message(), PAID);
    EXPECT_EQ(v.items(2), (Bytes{0x9C, 0x05, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v.items(1)[0], TOKEN);
    EXPECT_EQ(v.read(MEMBER_INDEX), 2);
}

// The second question: A on its first entry shows the rules; B skips them.
// The reels then start on the generator's entry, free, in their window.
TEST_P(ReelGame, TheSecondQuestionAndTheSetUp) {
    for (uint8_t second : {A, B}) {
        ReelVisit w(GetParam());
        w.set_items(0, {TOKEN});
        ASSERT_NO_FATAL_FAILURE(w.to_reels(second));
        EXPECT_EQ(w.messages, second == A ? (std::vector<int>{PAID, RULES, START_REELS})
                                          : (std::vector<int>{PAID, START_REELS}));
        const Bytes p = w.positions();
        EXPECT_EQ(p[0] & 0x0F, 0);
        EXPECT_EQ(p, Bytes(3, p[0])) << "one entry for all three";
        EXPECT_EQ(w.states(), (Bytes{0x88, 0x87, 0x86}));
        EXPECT_EQ(w.read(STOPPED), 0);
        EXPECT_EQ(w.read(MENU_CURSOR + 3), 0);
        EXPECT_EQ(w.f.window_tiles(REEL_WINDOW, 5, 3),
                  (Bytes{0x64, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0xF8, 0xF9, 0xFA, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x67}));
        EXPECT_EQ(w.f.window_tiles(CHOICE_WINDOW, 6, 5), w.field_tiles(CHOICE_WINDOW, 6, 5));
        // the reels show the symbols at that entry
        for (int reel = 0; reel < 3; ++reel) {
            const uint16_t symbol = uint16_t(SYMBOL_TILES + 16 * STRIPS[reel][p[0] >> 4]);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(vram_byte(w.m(), uint16_t(REEL_TILES + 16 * reel + i)), rom_byte(w.m(), BANK, uint16_t(symbol + i)));
        }
        ASSERT_NO_FATAL_FAILURE(w.frame(B));
        EXPECT_EQ(w.read(MENU_STEP), 2) << "B does not start the reels";
    }
}

// The random entry: the generator's high word modulo 16 after one step.
TEST_P(ReelGame, TheStartEntryIsRandom) {
    v.set_items(0, {TOKEN});
    v.f.both([](GuestMachine& m) { m.write(RNG_STATE, Bytes{0x12, 0x34, 0x56, 0x78}); });
    // what func_0d12 gives for 0-15 from this state, which is then put back
    uint8_t r = 0;
    v.f.both([&](GuestMachine& m) {
        const Bytes kept = m.read(RNG_STATE, 4);
        m.set_a(15);
        ASSERT_TRUE(m.call(0x00, 0x0D12).returned);
        r = m.ctx().a;
        m.write(RNG_STATE, kept);
    });
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    EXPECT_EQ(v.positions(), Bytes(3, uint8_t(r << 4)));
}

// Presses in the first three spin frames stop the reels on entries r + 8,
// r + 7 and r + 6: r = 0 gives 2, 3, 4 (no match); a fourth press does
// nothing. Every 8th frame ticks.
TEST_P(ReelGame, ThreeDifferentSymbolsWinNothing) {
    v.set_items(0, {TOKEN});
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    v.set_entry(0);
    v.f.set(FRAME_COUNTER, 0x05);
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(v.read(MENU_STEP), 3);
    std::vector<uint8_t> sounds, expected;
    for (const uint8_t counter : {0x04, 0x05, 0x06, 0x07, 0x08, 0x01, 0x02, 0x18, 0x28, 0x48, 0x88}) {
        v.f.set(FRAME_COUNTER, counter);
        ASSERT_NO_FATAL_FAILURE(v.frame(A));
        sounds.push_back(v.f.frames().back().sfx);
        expected.push_back((counter & 7) == 0 ? SFX_CONFIRM : NO_SOUND);
    }
    EXPECT_EQ(sounds, expected) << "the tick on every 8th frame";
    EXPECT_EQ(v.read(STOPPED), 3) << "the presses after the third do nothing";
    EXPECT_EQ(v.states()[2] & 0x80, 0);
    ASSERT_NO_FATAL_FAILURE(v.until_stopped());
    EXPECT_EQ(v.positions(), (Bytes{8 << 4, 7 << 4, 6 << 4}));
    EXPECT_EQ(v.symbols(), (std::vector<int>{2, 3, 4}));
    for (int reel = 0; reel < 3; ++reel) {
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(vram_byte(v.m(), uint16_t(REEL_TILES + 16 * reel + i)),
                      rom_byte(v.m(), BANK, uint16_t(SYMBOL_TILES + 16 * (2 + reel) + i)))
                << "reel " << reel << " shows where it stopped";
    }
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), NO_MATCH);
    EXPECT_EQ(v.f.frames().back().music, NO_SOUND);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
    for (int member = 0; member < 3; ++member) EXPECT_EQ(v.items(member), Bytes(10, 0));
}

// r = 5: 3, 1, 3, a pair of reels 0 and 2: song $14 over the music, message
// 6 once it has played out, the item $4C back.
TEST_P(ReelGame, APairGivesTheTokenBack) {
    v.set_items(0, {TOKEN});
    v.f.set(CURRENT_MUSIC, 0x21);
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    v.set_entry(5);
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(A));
    ASSERT_NO_FATAL_FAILURE(v.until_stopped());
    EXPECT_EQ(v.symbols(), (std::vector<int>{3, 1, 3}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.f.frames().back().music, SONG_PAIR);
    EXPECT_EQ(v.read(RESUME_MUSIC), 0x21);
    EXPECT_EQ(v.read(PRIZE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 5);
    // the jingle's slots: the message waits until 2, 3 and 4 are all free
    for (int slot : {2, 3}) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(TEXT_STATE), 0) << "the jingle still plays";
        v.f.free_channel_slots({slot});
    }
    v.f.both([](GuestMachine& m) { m.write8(SOUND_CHANNELS + 28 * 4, 0x00); });  // slot 4 busy
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(TEXT_STATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 5);
    // slot 3 busy alone (its first byte; the byte after it free)
    v.f.free_channel_slots({4});
    v.f.both([](GuestMachine& m) { m.write8(SOUND_CHANNELS + 28 * 3, 0x00), m.write8(SOUND_CHANNELS + 28 * 3 + 1, 0xFF); });
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "slot 3 still plays";
    EXPECT_EQ(v.read(MENU_STEP), 5);
    ASSERT_NO_FATAL_FAILURE(v.jingle_ends());
    EXPECT_EQ(v.last_message(), PAIR);
    EXPECT_EQ(v.f.frames().back().music, 0x21) << "the music again";
    EXPECT_EQ(v.items(0)[0], TOKEN);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    ASSERT_NO_FATAL_FAILURE(v.read_message());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    v.expect_closed();
}

// A press while a reel brakes brakes the next one; a reel never braked
// spins on and the play waits; B does nothing.
TEST_P(ReelGame, AReelNeverBrakedSpinsOn) {
    v.set_items(0, {TOKEN});
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    v.f.set(PRIZE, 0x80);  // left by earlier code: the spin moves three reels only
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    const uint8_t start = v.positions()[0];
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    EXPECT_EQ(uint8_t(v.positions()[0] - start), 2) << "the press frame already brakes";
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    // a braked reel passes 8 symbol edges: six at 2 a frame, the last two at 1
    int stopped_after = 2;
    while (v.states()[0] != 0 && stopped_after < 120) {
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ++stopped_after;
    }
    EXPECT_EQ(stopped_after, 6 * 8 + 2 * 16);
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 3);
    EXPECT_EQ(v.states(), (Bytes{0x00, 0x87, 0x86}));
    const Bytes before = v.positions();
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.positions()[0], before[0]);
    EXPECT_EQ(uint8_t(v.positions()[1] - before[1]), 4) << "a free reel moves a quarter symbol";
    // reels 0 and 1 stopped: the play still waits for reel 2
    ASSERT_NO_FATAL_FAILURE(v.frame(A));
    for (int i = 0; i < 120 && v.states()[1] != 0; ++i) ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_EQ(v.states(), (Bytes{0x00, 0x00, 0x86}));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(MENU_STEP), 3) << "reel 2 spins on";
}

// Each outcome: the reels stopped on these entries give this prize, jingle,
// message and item.
struct Outcome {
    const char* name;
    int entries[3];
    uint8_t prize, song;
    int message;
    uint8_t item;
};
class ReelOutcome : public testing::TestWithParam<std::tuple<uint32_t, Outcome>> {};
TEST_P(ReelOutcome, PaysOut) {
    const auto& [model, o] = GetParam();
    ReelVisit v(model);
    v.set_items(0, {TOKEN});
    v.f.set(CURRENT_MUSIC, 0x2A);
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    ASSERT_NO_FATAL_FAILURE(v.stopped_on(o.entries[0], o.entries[1], o.entries[2]));
    EXPECT_EQ(v.f.frames().back().music, o.song);
    EXPECT_EQ(v.read(PRIZE), o.prize);
    EXPECT_EQ(v.read(TEXT_STATE), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.read(TEXT_STATE), 0) << "the jingle plays";
    ASSERT_NO_FATAL_FAILURE(v.jingle_ends());
    EXPECT_EQ(v.last_message(), o.message);
    EXPECT_EQ(v.f.frames().back().music, 0x2A);
    EXPECT_EQ(v.items(0)[0], o.item);
    EXPECT_EQ(v.read(MENU_STATE), 4);
    EXPECT_EQ(v.read(MENU_SUBSTATE), 0);
    EXPECT_EQ(v.read(MENU_STEP), 0);
}
const Outcome OUTCOMES[] = {
    {"ThreeOfSymbol0", {4, 5, 1}, 1, 0x11, 7, 0x4E},   {"ThreeOfSymbol1", {6, 3, 4}, 2, 0x16, 8, 0x4D},
    {"ThreeOfSymbol2", {2, 0, 3}, 3, 0x16, 9, 0x27},   {"ThreeOfSymbol3", {0, 1, 0}, 4, 0x16, 0x0B, 0x4A},
    {"ThreeOfSymbol4", {1, 2, 6}, 5, 0x16, 0x0A, 0x4B}, {"PairOfReels0And1", {0, 1, 4}, 0, SONG_PAIR, PAIR, TOKEN},
    {"PairOfReels0And2", {0, 5, 0}, 0, SONG_PAIR, PAIR, TOKEN}, {"PairOfReels1And2", {4, 1, 0}, 0, SONG_PAIR, PAIR, TOKEN}};

// The prize goes to the first member in party order with an empty slot,
// whoever paid.
TEST_P(ReelGame, ThePrizeGoesToTheFirstMemberWithRoom) {
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{1, 2, 0}); });
    v.set_items(1, Bytes(10, 0x05));
    v.set_items(2, {0x06, 0x00, 0x07});
    v.set_items(0, {TOKEN});
    ASSERT_NO_FATAL_FAILURE(v.to_reels());
    ASSERT_NO_FATAL_FAILURE(v.stopped_on(0, 1, 0));
    ASSERT_NO_FATAL_FAILURE(v.jingle_ends());
    EXPECT_EQ(v.items(2), (Bytes{0x06, 0x4A, 0x07, 0, 0, 0, 0, 0, 0, 0})) << "into the gap, no sort";
    EXPECT_EQ(v.items(0), Bytes(10, 0)) << "the payer";
    EXPECT_EQ(v.items(1), Bytes(10, 0x05));
}

// The reel tile for each position of reel 0 on entry 0 (and across entry 15
// to the copy of entry 0): the lower rows of one symbol over the upper rows
// of the next; an odd position draws as the even one below it.
TEST_P(ReelGame, DrawsTheReelTilesForEveryPosition) {
    for (int entry : {0, 15}) {
        for (int fraction = 0; fraction < 16; ++fraction) {
            const uint8_t p = uint8_t(entry * 16 + fraction);
            v.f.both([&](GuestMachine& m) {
                m.write(POSITIONS, Bytes{p, uint8_t(p + 0x30), uint8_t(p + 0x70)});
                std::fill_n(m.ctx().vram + (REEL_TILES + 48 - 0x8000), 16, uint8_t(0x5A));
            });
            ASSERT_EQ(v.f.pair.call(BANK, DRAW_REELS).difference, "");
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ(vram_byte(v.m(), uint16_t(REEL_TILES + 48 + i)), 0x5A) << "three reel tiles only";
            for (int reel = 0; reel < 3; ++reel) {
                const int s = ((p + (reel == 0 ? 0 : reel == 1 ? 0x30 : 0x70)) & 0xFF) >> 4, f = fraction & 0x0E;
                const int next = STRIPS[reel][(s + 1) & 15];
                Bytes expected;
                for (int i = f; i < 16; ++i) expected.push_back(rom_byte(v.m(), BANK, uint16_t(SYMBOL_TILES + 16 * STRIPS[reel][s] + i)));
                for (int i = 0; i < f; ++i) expected.push_back(rom_byte(v.m(), BANK, uint16_t(SYMBOL_TILES + 16 * next + i)));
                Bytes tile;
                for (int i = 0; i < 16; ++i) tile.push_back(vram_byte(v.m(), uint16_t(REEL_TILES + 16 * reel + i)));
                EXPECT_EQ(tile, expected) << "reel " << reel << " position " << int(p);
            }
        }
    }
}

// The prize placing alone: party order, first empty slot; nothing when every
// slot is full.
TEST_P(ReelGame, PutsTheItemIntoTheFirstEmptySlot) {
    v.f.set(PARTY_COUNT, 2);
    for (int member = 0; member < 3; ++member) v.set_items(member, Bytes(10, 0x05));
    v.f.both([](GuestMachine& m) { m.set_a(0x4B); });
    ASSERT_EQ(v.f.pair.call(BANK, PUT_ITEM).difference, "");
    for (int member = 0; member < 3; ++member) EXPECT_EQ(v.items(member), Bytes(10, 0x05));
    v.set_items(2, {0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x00});
    v.f.both([](GuestMachine& m) { m.write(PARTY_ORDER, Bytes{0, 2, 1}); m.set_a(0x4B); });
    ASSERT_EQ(v.f.pair.call(BANK, PUT_ITEM).difference, "");
    EXPECT_EQ(v.items(2)[9], 0x4B);
}

// The five symbols are five different pictures, none of them blank, and the
// image holds them as converted.
TEST(ReelSymbols, AreFiveDifferentPictures) {
    GuestMachine m(GuestPath::Interpreted);
    const Bytes converted = built_content("facilities/reel_symbols.2bpp");
    ASSERT_EQ(converted.size(), 80u);
    for (int i = 0; i < 80; ++i) EXPECT_EQ(rom_byte(m, BANK, uint16_t(SYMBOL_TILES + i)), converted[size_t(i)]) << i;
    std::vector<Bytes> tiles;
    for (int symbol = 0; symbol < 5; ++symbol) {
        Bytes tile;
        for (int i = 0; i < 16; ++i) tile.push_back(rom_byte(m, BANK, uint16_t(SYMBOL_TILES + 16 * symbol + i)));
        EXPECT_NE(tile, Bytes(16, 0)) << "symbol " << symbol;
        for (const Bytes& other : tiles) EXPECT_NE(tile, other) << "symbol " << symbol;
        tiles.push_back(tile);
    }
}

const auto MODELS = testing::Values(GB_MODEL_CGB, GB_MODEL_DMG);
INSTANTIATE_TEST_SUITE_P(Models, ReelGame, MODELS,
                         [](const testing::TestParamInfo<uint32_t>& i) { return model_name(i.param); });
INSTANTIATE_TEST_SUITE_P(Models, ReelOutcome, testing::Combine(MODELS, testing::ValuesIn(OUTCOMES)),
                         [](const testing::TestParamInfo<std::tuple<uint32_t, Outcome>>& i) {
                             return model_name(std::get<0>(i.param)) + std::get<1>(i.param).name;
                         });

}  // namespace
