// Title state 3 run frame by frame from the VBlank handler, with the pad held
// frame by frame and the battery RAM built per case. The machine idles in the
// main loop; its frame hook calls the start menu as the title hook does
// (nothing while a fade runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "guest_code.h"
#include "home/kernel/main_loop_support.h"
#include "start_menu_support.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::start_menu;

// Runs the start menu over many frames on two machines, one interpreting the guest code and one
// running its translation, and compares their final states. MenuRun's start fills the save slots,
// installs a frame hook and enters title state 3; the pad bytes and the number of frames run then
// drive the menu, while the tests follow it through guest memory such as the step, the menu list
// and the BG map. Steps may take several frames and fades hold the hook back, so the tests mostly
// wait for a step instead of counting frames. The power-on test uses no hook and reaches the menu
// by booting.
constexpr uint16_t STATE_HOOKS = 0x0449, HOOK_STUB = 0xDE40;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, CURRENT_MUSIC = 0xC8A3;
// Set bits mean held here, while the pad bytes are active low, so press() inverts them. PAD_DOWN
// belongs in the directions byte, pad[0]; PAD_A and PAD_B belong in the buttons byte, pad[1].
constexpr uint8_t PAD_DOWN = 0x08, PAD_A = 0x01, PAD_B = 0x02;

class MenuRun {
  public:
    explicit MenuRun(GuestPath path) : m(path) {}
    GuestMachine m;
    uint8_t pad[2] = {0x0F, 0x0F};

    // Slots of game 0 (missing ones all $FF, as fresh battery RAM), then the
    // menu entered at step 0; `before` runs just before the first frame.
    void start(const std::vector<std::pair<int, Slot>>& slots,
               const std::function<void(GuestMachine&)>& before = {}) {
        // The machine keeps a pointer to this object's pad, so later writes to pad reach the guest
        // without another call. A MenuRun must therefore stay where it is while its machine runs.
        m.ctx().joypad_state = pad;
        frame::enter_main_loop(m);
        // All four slots are blanked before the case's own are written; the other order would wipe
        // the records just placed.
        for (int s = 0; s < 4; ++s) put_slot(m, 0, s, filled_slot(0xFF));
        for (const auto& [s, slot] : slots) put_slot(m, 0, s, slot);
        install_hook();
        m.write8(GAME_SELECT, 0);
        m.write8(TITLE_STATE, 3), m.write8(TITLE_STEP, 0);
        frame::switch_frames_on(m);
        // Comes after every other write, so a case can add to or override the set-up before the
        // guest has run a frame with it.
        if (before) before(m);
        // A step that comes and goes within these 40 frames is over before the test can look; the
        // first wait has to name a step where the menu stays.
        frames(40);
    }

    void frames(int n) { m.run_frames(n); }
    // Holds directions/buttons (bits as in the pad's nibbles) for two frames,
    // then releases them for `after` frames.
    void press(uint8_t directions, uint8_t buttons, int after = 6) {
        // For PAD_DOWN the directions byte becomes 0x0F & ~0x08 = 0x07, and a mask of 0 leaves its
        // byte at 0x0F, nothing held.
        pad[0] = uint8_t(0x0F & ~directions), pad[1] = uint8_t(0x0F & ~buttons);
        frames(2);
        pad[0] = pad[1] = 0x0F;
        frames(after);
    }
    void press_a(int after = 6) { press(0, PAD_A, after); }
    // Each move takes four frames, two held and two released; the release makes the next press a
    // new one.
    void down(int times) {
        for (int i = 0; i < times; ++i) press(PAD_DOWN, 0, 2);
    }
    uint8_t step() { return m.read8(TITLE_STEP); }
    // Waits until the step is `want` (at most `limit` frames).
    bool wait_step(uint8_t want, int limit = 400) {
        // The check comes before the frame, so a step already reached costs none. The state is
        // compared too, because other title states count their steps in the same cell.
        for (int i = 0; i < limit; ++i) {
            if (step() == want && m.read8(TITLE_STATE) == 3) return true;
            frames(1);
        }
        return false;
    }
    bool wait_for(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return false;
    }
    // Bit 2 of the text state is set once the message waits for the player. Tests wait for it
    // before they answer a notice or question, since an earlier press would not be that answer.
    bool wait_text_wait(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (m.read8(TEXT_STATE) & 0x04) return true;
            frames(1);
        }
        return false;
    }

  private:
    // State 2's hook row points at a stub that calls the start menu while
    // title state 3 runs and no fade does.
    void install_hook() {
        // A hook row is three bytes: the bank, then the address low byte first, here 0x06, 0x40,
        // 0xDE. The stub itself lies in work RAM, but the routine it jumps to lies at $4903 in the
        // switchable area, so bank 6 has to be mapped.
        uint8_t* row = m.ctx().rom + STATE_HOOKS + 3 * frame::UNUSED_STATE;
        row[0] = BANK, row[1] = uint8_t(HOOK_STUB), row[2] = uint8_t(HOOK_STUB >> 8);
        GuestCode hook(HOOK_STUB);
        hook.load_a(FADE_STATE).op({0xA7, 0xC0});                  // and a; ret nz
        hook.load_a(TITLE_STATE).op({0xFE, 0x03, 0xC0});           // cp 3; ret nz
        // A jump, not a call: the dispatcher's own return goes straight back to the hook's caller.
        hook.op({0xC3}).word(STEP_DISPATCH);                       // jp
        hook.put(m);
    }
};

// Runs the same case on both paths; the machines must agree afterwards.
void on_both_paths(const std::function<void(MenuRun&)>& run) {
    // A failed ASSERT inside `run` leaves only that lambda, so the other path and the comparison
    // still run and may add failures that follow from the first.
    MenuRun interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    run(interpreted);
    run(translated);
    EXPECT_EQ(first_difference(interpreted.m, GuestCall{}, translated.m, GuestCall{}), "");
}

// Reads bank 0 of video memory; `at` is a guest address, so 0x8D00 becomes offset 0x0D00.
std::vector<uint8_t> vram(const GuestMachine& m, uint16_t at, size_t count) {
    return std::vector<uint8_t>(m.ctx().vram + (at - 0x8000), m.ctx().vram + (at - 0x8000) + count);
}

// The message window's frame: its top row at row 13 of the BG map.
void expect_window_frame(const GuestMachine& m) {
    EXPECT_EQ(bg(m, 0x99A0), 0x64) << "frame corner";
    EXPECT_EQ(bg(m, 0x99A1), 0x6A) << "frame top";
    EXPECT_EQ(bg(m, 0x99B3), 0x65) << "frame corner";
}

// True only when the whole slot of game 0 holds `value`: 0x00 for an erased slot, 0xFF for a fresh
// one.
bool slot_is(MenuRun& r, int slot, uint8_t value) {
    const Slot s = slot_in(r.m, 0, slot);
    return std::all_of(s.begin(), s.end(), [&](uint8_t b) { return b == value; });
}

TEST(StartMenuFrames, BOnTheMenuGoesBackToTheGameChoice) {
    on_both_paths([](MenuRun& r) {
        r.start({{0, record({0x0A}, 3)}});
        ASSERT_TRUE(r.wait_step(5));
        // The request may already have been taken up when step 5 is seen, so the song counts as
        // started in either cell.
        EXPECT_TRUE(r.m.read8(MUSIC_REQUEST) == 0x23 || r.m.read8(CURRENT_MUSIC) == 0x23);
        // The pad is set by hand for a single frame because press() runs at least two, and the
        // checks below look at the request and the fade code right after B is taken.
        r.pad[1] = uint8_t(0x0F & ~PAD_B);
        r.frames(1);
        r.pad[1] = 0x0F;
        EXPECT_EQ(r.m.read8(TITLE_STATE), 2);
        EXPECT_EQ(r.step(), 0);
        EXPECT_EQ(r.m.read8(MUSIC_REQUEST), 2);
        EXPECT_EQ(r.m.read8(FADE_STATE), 0x04);
    });
}

TEST(StartMenuFrames, NoRecordOffersNewGameOnly) {
    on_both_paths([](MenuRun& r) {
        r.start({});
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(r.m.read8(USED_RECORDS), 0);
        // The list holds entry numbers and ends with 0xFF. Without a record only entry 2, new
        // game, is left, so cursor position 0 stands for entry 2.
        EXPECT_EQ(r.m.read(MENU_LIST, 2), (std::vector<uint8_t>{2, 0xFF}));
        EXPECT_EQ(r.m.read8(MENU_COUNT), 1);
        r.press_a(2);
        EXPECT_EQ(r.step(), 7);
        EXPECT_EQ(r.m.read(MENU_LIST, 3), (std::vector<uint8_t>{0, 1, 2}));
        // No frames after the release, so the wait below starts at once.
        r.press(0, PAD_B, 0);
        ASSERT_TRUE(r.wait_step(5)) << "back through the start menu's drawing";
        EXPECT_EQ(r.m.read(MENU_STACK, 8), std::vector<uint8_t>(8, 0xFF));
        EXPECT_EQ(r.m.read(MENU_LIST, 2), (std::vector<uint8_t>{2, 0xFF}));
    });
}

TEST(StartMenuFrames, TheThirdEmptySlotIsRecordedAndChosen) {
    on_both_paths([](MenuRun& r) {
        r.start({});
        ASSERT_TRUE(r.wait_step(5));
        r.press_a(2);
        ASSERT_EQ(r.step(), 7);
        EXPECT_EQ(bg(r.m, 0x9906), 0x60) << "empty slot entry 0";
        r.down(1);
        EXPECT_EQ(bg(r.m, 0x9946), 0x60) << "empty slot entry 1";
        r.down(1);
        EXPECT_EQ(bg(r.m, 0x9986), 0x60) << "empty slot entry 2";
        r.press_a(2);
        EXPECT_GE(r.step(), 8);
        EXPECT_EQ(r.m.read8(0xCB19), 2) << "save_slot";
        // The first byte counts the stack's used bytes, itself included. Then come the start
        // menu's cursor position, 0, and a pair for the next level: list 2, the empty slots, at
        // position 2.
        EXPECT_EQ(r.m.read(MENU_STACK, 5), (std::vector<uint8_t>{4, 0, 2, 2, 0xFF}));
    });
}

TEST(StartMenuFrames, TheCursorCellsAndPlayAndBackFromTheRecordList) {
    on_both_paths([](MenuRun& r) {
        r.start({{1, record({0x0B}, 2)}});
        ASSERT_TRUE(r.wait_step(5));
        // The cursor is drawn by step 5 itself, so the step needs one frame of its own before the
        // cell can be checked.
        r.frames(1);
        EXPECT_EQ(bg(r.m, 0x9821), 0x60) << "entry 0";
        // Entries lie two map rows, 0x40 cells, apart: entry 2 is at 0x9821 + 2 * 0x40 = 0x98A1.
        r.down(2);
        EXPECT_EQ(bg(r.m, 0x98A1), 0x60) << "entry 2";
        r.down(2);
        EXPECT_EQ(bg(r.m, 0x9921), 0x60) << "entry 4";
        r.down(1);
        EXPECT_EQ(bg(r.m, 0x9821), 0x60) << "round to entry 0";
        r.press_a(0);
        ASSERT_TRUE(r.wait_step(15));
        // The record list holds slot numbers, not positions: the only record lies in slot 1, so
        // the first entry is 1.
        EXPECT_EQ(r.m.read(MENU_LIST, 3), (std::vector<uint8_t>{1, 0xFF, 0xFF})) << "the record list";
        r.press(0, PAD_B, 0);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(r.m.read(MENU_LIST, 6), (std::vector<uint8_t>{0, 1, 2, 3, 4, 0xFF})) << "the start menu again";
    });
}

TEST(StartMenuFrames, ThreeRecordsOfferPlaySpeedAndErase) {
    on_both_paths([](MenuRun& r) {
        r.start({{0, record({0x0A}, 1, 0x11)}, {1, record({0x0B}, 2, 0x12)}, {2, record({0x0C}, 3, 0x13)}});
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(r.m.read8(USED_RECORDS), 3);
        // With no empty slot left, new game (2) and copy (3) drop out of the full list 0 to 4.
        EXPECT_EQ(r.m.read(MENU_LIST, 4), (std::vector<uint8_t>{0, 1, 4, 0xFF}));
        EXPECT_EQ(r.m.read8(MENU_COUNT), 3);
        EXPECT_EQ(r.m.read(MODE_WORK, 3), (std::vector<uint8_t>{0, 0, 0}));
    });
}

TEST(StartMenuFrames, DamagedSlotsAreReportedInOrderAndErased) {
    on_both_paths([](MenuRun& r) {
        // The byte after the four statuses is neither set nor read as a fifth
        // slot's, nor is the other game's damaged slot 0 counted.
        r.start({{0, record({0x0A}, 1)}, {1, damaged(0x31)}, {3, damaged(0x32)}}, [](GuestMachine& m) {
            put_slot(m, 1, 0, damaged(0x34));
            m.write8(MODE_WORK + 4, 0x5A);
        });
        ASSERT_TRUE(r.wait_step(37));
        // During the check 0xFF means damaged, so the fresh slot 2 reads 0. By step 5 the same
        // bytes mean something else: 0 for a record and 0xFF for an empty slot, as the copy test
        // reads them.
        EXPECT_EQ(r.m.read(MODE_WORK, 5), (std::vector<uint8_t>{0, 0xFF, 0, 0xFF, 0x5A}));
        EXPECT_TRUE(r.m.read8(MUSIC_REQUEST) == 9 || r.m.read8(CURRENT_MUSIC) == 9);
        EXPECT_EQ(r.m.read8(SLOT_INDEX), 1);
        // The slot is shown counting from 1, so slot 1 is printed as 2, followed by the name end
        // code.
        EXPECT_EQ(r.m.read(TEXT_ARGS, 2), (std::vector<uint8_t>{0x02, 0xF0}));
        EXPECT_EQ(r.m.read8(0xC806), 7);
        ASSERT_TRUE(r.wait_text_wait());
        expect_window_frame(r.m);
        EXPECT_FALSE(slot_is(r, 1, 0x00)) << "kept until the notice is closed";
        r.press_a(0);
        // Step 37 is also the step of the first notice, so waiting for the step alone would return
        // at once; the slot index tells the second notice from the first.
        ASSERT_TRUE(r.wait_for([&] { return r.m.read8(SLOT_INDEX) == 3 && r.step() == 37; }));
        EXPECT_TRUE(slot_is(r, 1, 0x00));
        EXPECT_EQ(r.m.read8(SLOT_INDEX), 3);
        EXPECT_EQ(r.m.read8(0xC806), 8);
        ASSERT_TRUE(r.wait_text_wait());
        r.press_a(4);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_TRUE(slot_is(r, 3, 0x00));
        EXPECT_EQ(r.m.read8(SLOT_INDEX), 0xFF) << "no suspend save offered";
        EXPECT_TRUE(r.m.read8(MUSIC_REQUEST) == 0x23 || r.m.read8(CURRENT_MUSIC) == 0x23);
        EXPECT_EQ(r.m.read8(USED_RECORDS), 1);
        EXPECT_FALSE(slot_is(r, 0, 0x00));
    });
}

// The level byte counts from 0: 11 is shown as 12, the digits 0x01 and 0x02 in the text arguments,
// and the 4 of the declined save as a single 0x05.
Slot suspend_record() { return record({0x1C, 0x1E, 0x1C}, 11, 0x51); }

TEST(StartMenuFrames, ResumingTheSuspendSaveLoadsAndErasesIt) {
    on_both_paths([](MenuRun& r) {
        r.start({{3, suspend_record()}});
        ASSERT_TRUE(r.wait_step(2));
        EXPECT_EQ(r.m.read(TEXT_ARGS, 4), (std::vector<uint8_t>{0x1C, 0x1E, 0x1C, 0xF0}));
        EXPECT_EQ(r.m.read(TEXT_ARGS + 0x10, 3), (std::vector<uint8_t>{0x01, 0x02, 0xF0}));
        ASSERT_TRUE(r.wait_text_wait());
        expect_window_frame(r.m);
        // Both cells get values that the resume must change, so the checks below can't pass on
        // what was there before.
        r.m.write8(FIELD_FLAGS, 0);
        r.m.write8(RESTORE_LIGHT_SKIP, 0x5A);
        r.press_a(0);
        // wait_step only accepts title state 3, so leaving the menu for state 4 needs a condition
        // of its own.
        ASSERT_TRUE(r.wait_for([&] { return r.m.read8(TITLE_STATE) == 4; }));
        EXPECT_TRUE(slot_is(r, 3, 0x00));
        EXPECT_EQ(r.m.read(PARTY_RECORDS, 4), (std::vector<uint8_t>{0x1C, 0x1E, 0x1C, 0xF0}));
        EXPECT_EQ(r.m.read8(FIELD_FLAGS) & 0x80, 0x80);
        EXPECT_EQ(r.m.read8(RESTORE_LIGHT_SKIP), 0);
    });
}

TEST(StartMenuFrames, DecliningTheSuspendSaveLeavesIt) {
    on_both_paths([](MenuRun& r) {
        const Slot suspend = record({0x1C}, 4, 0x52);  // a one-digit level
        r.start({{1, record({0x0B}, 2)}, {3, suspend}});
        ASSERT_TRUE(r.wait_step(2));
        EXPECT_EQ(r.m.read(TEXT_ARGS, 2), (std::vector<uint8_t>{0x1C, 0xF0}));
        EXPECT_EQ(r.m.read(TEXT_ARGS + 0x10, 2), (std::vector<uint8_t>{0x05, 0xF0}));
        ASSERT_TRUE(r.wait_text_wait());
        // The cursor starts on yes; one move down answers no.
        r.press(PAD_DOWN, 0, 2);
        r.press_a(2);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(slot_in(r.m, 0, 3), suspend);
        // The suspend save in slot 3 is not counted as a record, although it is still there.
        EXPECT_EQ(r.m.read8(USED_RECORDS), 1) << "through the record lines";
    });
}

TEST(StartMenuFrames, ADamagedSuspendSlotAloneIsReported) {
    on_both_paths([](MenuRun& r) {
        r.start({{3, damaged(0x33)}});
        ASSERT_TRUE(r.wait_step(37));
        EXPECT_EQ(r.m.read(MODE_WORK, 4), (std::vector<uint8_t>{0, 0, 0, 0xFF}));
        EXPECT_EQ(r.m.read8(SLOT_INDEX), 3);
        EXPECT_EQ(r.m.read8(0xC806), 8);
        ASSERT_TRUE(r.wait_text_wait());
        r.press_a(4);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_TRUE(slot_is(r, 3, 0x00));
    });
}

TEST(StartMenuFrames, CopyBackedOutRedrawsTheMarkedLevels) {
    on_both_paths([](MenuRun& r) {
        r.start({{0, record({0x0A, 0x0B}, 5)}});
        ASSERT_TRUE(r.wait_step(5));
        r.down(3);
        EXPECT_EQ(r.m.read8(MENU_CURSOR), 3);
        r.press_a(2);
        ASSERT_EQ(r.step(), 27);
        r.press_a(2);
        ASSERT_EQ(r.step(), 29);
        // Start menu position 3, copy, then list 1, the saved records, at position 0. The list of
        // empty slots is open but not yet on the stack.
        EXPECT_EQ(r.m.read(MENU_STACK, 4), (std::vector<uint8_t>{4, 3, 1, 0}));
        r.press(0, PAD_B, 0);
        ASSERT_TRUE(r.wait_step(27)) << "back through the redraw of the recorded levels";
        EXPECT_EQ(r.m.read8(MENU_STACK), 2);
        EXPECT_EQ(r.m.read8(MENU_CURSOR), 0);
        EXPECT_EQ(bg(r.m, 0x98E1), 0x61) << "start menu entry marked";
        EXPECT_EQ(bg(r.m, 0x9826), 0x61) << "source list redrawn with its mark";
        // The list cursor's first frame draws over the source list's own mark
        // (in the frame after the redraw's, which may span frame ends).
        EXPECT_TRUE(r.wait_for([&] { return bg(r.m, 0x9826) != 0x61; }, 4));
        EXPECT_EQ(bg(r.m, 0x9826), 0x60);
        EXPECT_EQ(bg(r.m, 0x98E1), 0x61);
        EXPECT_EQ(r.m.read(MENU_LIST, 3), (std::vector<uint8_t>{0, 0xFF, 0xFF}));
        EXPECT_FALSE(slot_is(r, 1, 0x00));
    });
}

TEST(StartMenuFrames, CopyWritesTheRecordIntoTheEmptySlot) {
    on_both_paths([](MenuRun& r) {
        r.start({{1, record({0x0A, 0x0B}, 5)}});
        ASSERT_TRUE(r.wait_step(5));
        r.down(3);
        r.press_a(2);
        r.press_a(2);
        ASSERT_EQ(r.step(), 29);
        // Slots 0 and 2 are empty, so the second entry of the list is slot 2, where the copy is
        // expected.
        r.press(PAD_DOWN, 0, 2);
        r.press_a(2);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(r.m.read8(USED_RECORDS), 2);
        EXPECT_EQ(r.m.read(MODE_WORK, 3), (std::vector<uint8_t>{0xFF, 0, 0}));
        const Slot copy = slot_in(r.m, 0, 2);
        EXPECT_EQ(copy[HERO_NAME], 0x0A);
        EXPECT_EQ(copy[HERO_NAME + 1], 0x0B);
    });
}

// Shared by both answers: it goes through entry 4 and the first record to the question, then
// answers it. A failed ASSERT here returns only from this helper, so the caller's own waits still
// run.
void erase_first_record(MenuRun& r, bool yes) {
    r.start({{0, record({0x0A}, 1)}, {2, record({0x0C}, 2)}});
    ASSERT_TRUE(r.wait_step(5));
    r.down(4);
    r.press_a(2);
    ASSERT_EQ(r.step(), 32);
    r.press_a(2);
    ASSERT_TRUE(r.wait_step(34));
    EXPECT_EQ(r.m.read(TEXT_ARGS, 2), (std::vector<uint8_t>{0x01, 0xF0}));
    // The window's address is stored low byte first.
    EXPECT_EQ(r.m.read(0xC821, 2), (std::vector<uint8_t>{0xC1, 0x99})) << "the question's window at $99C1";
    ASSERT_TRUE(r.wait_text_wait());
    expect_window_frame(r.m);
    if (!yes) r.press(PAD_DOWN, 0, 2);
    r.press_a(2);
}

TEST(StartMenuFrames, EraseAnsweredYesErasesTheRecord) {
    on_both_paths([](MenuRun& r) {
        erase_first_record(r, true);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_TRUE(slot_is(r, 0, 0x00));
        EXPECT_EQ(r.m.read8(USED_RECORDS), 1);
        EXPECT_EQ(r.m.read(MENU_LIST, 6), (std::vector<uint8_t>{0, 1, 2, 3, 4, 0xFF}));
    });
}

TEST(StartMenuFrames, EraseAnsweredNoGoesBackToTheList) {
    on_both_paths([](MenuRun& r) {
        erase_first_record(r, false);
        ASSERT_TRUE(r.wait_step(32));
        EXPECT_FALSE(slot_is(r, 0, 0x00));
        // Only the start menu's level is left: the count itself and position 4, which is why that
        // entry keeps its mark.
        EXPECT_EQ(r.m.read8(MENU_STACK), 2);
        EXPECT_EQ(r.m.read8(MENU_CURSOR), 0);
        EXPECT_EQ(r.m.read(MENU_LIST, 3), (std::vector<uint8_t>{0, 2, 0xFF}));
        EXPECT_EQ(bg(r.m, 0x9921), 0x61) << "start menu entry 4 marked";
    });
}

TEST(StartMenuFrames, ASpeedChangeIsSaved) {
    on_both_paths([](MenuRun& r) {
        Slot s = saved_slot(0x61);
        s[SLOT_TEXT_SPEED] = 2;
        s[HERO_NAME] = 0x0A, s[HERO_NAME + 1] = NAME_END;
        // Sealing comes last, because the checksum in the slot's first two bytes has to match the
        // speed and name just written.
        r.start({{1, sealed(s)}});
        ASSERT_TRUE(r.wait_step(5));
        r.down(1);
        r.press_a(2);
        ASSERT_EQ(r.step(), 22);
        r.press_a(2);
        ASSERT_EQ(r.step(), 24);
        EXPECT_EQ(r.m.read8(MENU_CURSOR), 2) << "cursor on the loaded speed";
        EXPECT_EQ(bg(r.m, 0x99C3), 0x70) << "the first speed, 0";
        r.press(0, PAD_B, 0);
        ASSERT_TRUE(r.wait_step(22)) << "B goes back to the record list";
        EXPECT_EQ(r.m.read(MENU_LIST, 3), (std::vector<uint8_t>{1, 0xFF, 0xFF}));
        r.press_a(2);
        ASSERT_EQ(r.step(), 24);
        // The cursor is set directly instead of moved with the pad; A then has to save whatever
        // speed it stands on.
        r.m.write8(MENU_CURSOR, 5);
        r.press_a(2);
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(r.m.read(MENU_LIST, 6), (std::vector<uint8_t>{0, 1, 2, 3, 4, 0xFF})) << "the start menu again";
        const Slot saved = slot_in(r.m, 0, 1);
        EXPECT_EQ(saved[SLOT_TEXT_SPEED], 5);
        EXPECT_EQ(saved[0] | saved[1] << 8, slot_checksum(saved));
    });
}

// A record's line is 12 tiles, 0xC0 bytes. Slot 2 alone is drawn on the first line, at 0x8D00;
// with slot 0 also used, the same picture must move to the second, at 0x8DC0. Placing by slot
// number would put it at 0x8E80 both times.
TEST(StartMenuFrames, RecordLinesArePackedInSlotOrder) {
    std::vector<uint8_t> canvas_alone;
    {
        MenuRun r(GuestPath::Translated);
        r.start({{2, record({0x0C, 0x0D}, 7)}});
        ASSERT_TRUE(r.wait_step(5));
        canvas_alone = vram(r.m, 0x8D00, 0xC0);
    }
    on_both_paths([&](MenuRun& r) {
        r.start({{0, record({0x0A}, 1)}, {2, record({0x0C, 0x0D}, 7)}});
        ASSERT_TRUE(r.wait_step(5));
        EXPECT_EQ(vram(r.m, 0x8DC0, 0xC0), canvas_alone);
        // The first line must now differ, which shows that slot 0's record has taken it.
        EXPECT_NE(vram(r.m, 0x8D00, 0xC0), canvas_alone);
    });
}

}  // namespace

namespace {

// From power-on through the title's own screens (A pressed every other frame
// until the start menu comes), then B on the menu: back to the game choice.
TEST(StartMenuFromPowerOn, BGoesBackToTheGameChoice) {
    MenuRun interpreted(GuestPath::Interpreted), translated(GuestPath::Translated);
    for (MenuRun* r : {&interpreted, &translated}) {
        r->m.ctx().joypad_state = r->pad;
        put_slot(r->m, 0, 0, record({0x0A, 0x0B}, 4));
        // Starts at the cartridge entry point and runs for four frames' worth of cycles before the
        // pad loop takes over.
        r->m.call(0x00, 0x0100, 4 * 70224);
        bool at_menu = false;
        for (int frame = 0; frame < 4000 && !at_menu; ++frame) {
            // Read before the pad is set, so A is already released in the frame after the menu is
            // first seen and does not choose its first entry.
            at_menu = r->m.read8(TITLE_STATE) == 3 && r->step() == 5;
            r->pad[1] = uint8_t(!at_menu && (frame & 1) ? 0x0F & ~PAD_A : 0x0F);
            r->frames(1);
        }
        ASSERT_TRUE(at_menu);
        r->pad[1] = 0x0F;
        r->frames(2);
        ASSERT_EQ(r->step(), 5);
        EXPECT_EQ(r->m.read8(USED_RECORDS), 1);
        r->pad[1] = uint8_t(0x0F & ~PAD_B);
        r->frames(1);
        r->pad[1] = 0x0F;
        EXPECT_EQ(r->m.read8(TITLE_STATE), 2);
        EXPECT_EQ(r->m.read8(MUSIC_REQUEST), 2);
        EXPECT_EQ(r->m.read8(FADE_STATE), 0x04);
    }
    EXPECT_EQ(first_difference(interpreted.m, GuestCall{}, translated.m, GuestCall{}), "");
}

}  // namespace
