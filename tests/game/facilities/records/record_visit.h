// Visits of the record keepers (facilities 8 and 9) on the facility-frame
// fixture, with the save records of the running game in the cartridge RAM.
//
// RecordVisit: a FacilityVisit of one keeper for one game, the cartridge RAM
// all $FF at the start, and the steps a player takes through the keeper's
// questions and record list.
//
//     RecordVisit v(GB_MODEL_CGB, 9, {0x2511, 0x2A, 0, 0}, 1);   // facility 9, the second game
//     v.put_record(0, other_game(0x10, 12, 1));
//     v.f.open(9, 0x2511);
//     ASSERT_NO_FATAL_FAILURE(v.frame());      // the first report
//     ASSERT_NO_FATAL_FAILURE(v.read_message());
//     ASSERT_NO_FATAL_FAILURE(v.answer(true));  // yes in the yes/no box
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "facilities/facility_visit.h"
#include "home/map_engine/save_slots.h"

namespace quillfire_test::facility {

using quillfire_test::Slot;

constexpr uint16_t SAVE_SLOT = 0xCB19, MAP_GROUP = 0xC923, RETURN_MAP_GROUP = 0xCB12, MAP_ENTRY_FLAG = 0xC8EF;
constexpr uint16_t YES_NO_CHOICE = 0xC81F, GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876,
                   FADE_STATE = 0xC834;
constexpr uint16_t NAME_ARG = TEXT_ARGS + 27, DIGITS_ARG = TEXT_ARGS + 42, RECORD_NAME_ARG = TEXT_ARGS + 48,
                   RECORD_LEVEL_ARG = TEXT_ARGS + 57;
constexpr uint8_t TEXT_BUTTON_WAIT = 0x04, END = 0xF0, SILENCE = 2, FADE_OUT = 4;
constexpr uint16_t LIST_CURSORS[3] = {0x0021, 0x0061, 0x00A1};

// Offsets of work-RAM cells inside a slot (saved block 1 from +$020).
constexpr size_t in_slot(uint16_t cell) { return 0x020 + (cell - 0xC8EA); }

// The record list's window, 15 x 7: each line's `tiles` tiles from `first`
// (the lines one after the other), blank cells up to the right edge.
inline Bytes list_frame(uint8_t first = 0xF8, int tiles = 10) {
    Bytes t;
    auto row = [&](uint8_t left, std::vector<uint8_t> inner, uint8_t right) {
        t.push_back(left);
        t.insert(t.end(), inner.begin(), inner.end());
        t.push_back(right);
    };
    row(0x64, std::vector<uint8_t>(13, 0x6A), 0x65);
    for (int line = 0; line < 3; ++line) {
        std::vector<uint8_t> inner = {0x7E, uint8_t(0x71 + line), 0x4F};
        for (int i = 0; i < tiles; ++i) inner.push_back(uint8_t(first + tiles * line + i));
        inner.resize(13, 0x7E);
        row(0x68, inner, 0x69);
        if (line < 2) row(0x68, std::vector<uint8_t>(13, 0x7E), 0x69);
    }
    row(0x66, std::vector<uint8_t>(13, 0x6B), 0x67);
    return t;
}

// The name every record of another game holds ("Cio").
inline const Bytes& other_game_name() {
    static const Bytes name = {0x0C, 0x2C, 0x32, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    return name;
}

// A record of another game: valid, with its own saved first member.
inline Slot other_game(uint8_t seed, uint8_t level_byte, int game = 0) {
    Slot s = quillfire_test::saved_slot(seed, game);
    std::memcpy(&s[0x116], other_game_name().data(), 8);
    s[0x11E] = level_byte;
    return quillfire_test::sealed(s);
}

enum class Record { Blank, Valid, Damaged, Erased };

inline Slot record_of(Record kind, uint8_t seed, int game = 0) {
    switch (kind) {
    case Record::Blank: return quillfire_test::filled_slot(0xFF);
    case Record::Valid: return other_game(seed, 12, game);
    case Record::Damaged: {
        Slot s = other_game(seed, 12, game);
        s[0x200] ^= 0x10;
        return s;
    }
    case Record::Erased: {
        Slot s = other_game(seed, 12, game);
        s[quillfire_test::SLOT_USED] = 0;
        return quillfire_test::sealed(s);
    }
    }
    return {};
}

class RecordVisit : public FacilityVisit {
  public:
    RecordVisit(uint32_t model, uint8_t id, MessagePlace place, int game)
        : FacilityVisit(model, id, place), game_(game) {
        f.both([&](GuestMachine& m) {
            std::memset(m.ctx().eram, 0xFF, size_t(m.ctx().eram_size));
            m.write8(GAME_SELECT, uint8_t(game));
            m.write8(POPUP_TIMER, 0);
            m.write8(SPRITE_CLIP_MODE, 0);
            m.write8(RETURN_MAP_GROUP, 0x21);
            m.write8(MAP_ENTRY_FLAG, 0x01);
            m.write8(SAVE_SLOT, 0);
            m.write8(MENU_STEP, 0x33);
        });
    }
    int game() const { return game_; }

    void put_record(int slot, const Slot& s) {
        f.both([&](GuestMachine& m) { quillfire_test::put_slot(m, game_, slot, s); });
    }
    Slot record(int slot) { return quillfire_test::slot_in(m(), game_, slot); }

    // Frames without buttons until the message waits for a button.
    void until_prompt() {
        for (int i = 0; i < 600; ++i) {
            ASSERT_NE(read(TEXT_STATE), 0) << "the message ended without a prompt";
            if (read(TEXT_STATE) & TEXT_BUTTON_WAIT) return;
            ASSERT_NO_FATAL_FAILURE(frame());
        }
        FAIL() << "no prompt after 600 frames";
    }
    // The yes/no box of the printing message answered, and the message
    // ended.
    void answer(bool yes) {
        ASSERT_NO_FATAL_FAILURE(until_prompt());
        ASSERT_NO_FATAL_FAILURE(frame(yes ? UP : DOWN));
        ASSERT_NO_FATAL_FAILURE(frame(A));
        if (read(TEXT_STATE) != 0) {
            ASSERT_NO_FATAL_FAILURE(f.frames_until_quiet());
        }
        ASSERT_EQ(read(YES_NO_CHOICE), yes ? 0 : 1);
    }
    void until_quiet() { ASSERT_NO_FATAL_FAILURE(f.frames_until_quiet()); }

    // In the list: Down to `record` from the cursor at `from`, then A; the
    // overwrite test runs.
    void choose_record(int record, int from) {
        for (int i = from; i != record; i = (i + 1) % 3) ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(read(MENU_STATE), 3);
        ASSERT_EQ(read(MENU_CURSOR), 0x80 | record);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // The opening has just run (with the fixture's scroll): the scroll snapped
    // to whole tiles, the window origin at the screen's top-left cell, the
    // text window below it, sprite clipping by tiles, the pop-up timer 0 and
    // the area saved; on to the list.
    void expect_opened() {
        EXPECT_EQ(read16(m(), SCROLL_X), 0x01A8);
        EXPECT_EQ(read16(m(), SCROLL_Y), 0x0038);
        EXPECT_EQ(f.origin(), OPENED_ORIGIN);
        EXPECT_EQ(read16(m(), TEXT_WINDOW_ORIGIN), map_cell(OPENED_ORIGIN, 0x01C1));
        EXPECT_EQ(read(SPRITE_CLIP_MODE), 3);
        EXPECT_EQ(read(POPUP_TIMER), 0);
        EXPECT_EQ(m().read(WINDOW_TILES_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_tiles());
        if (f.colour()) {
            EXPECT_EQ(m().read(WINDOW_ATTRS_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_attributes());
        }
        EXPECT_EQ(read(MENU_STATE), 1);
        EXPECT_EQ(read(MENU_SUBSTATE), 0);
    }
    // The list has just been drawn: its window, the message canvas kept, the
    // cursor on `cursor` with its blink restarted.
    void expect_list_drawn(int cursor) {
        EXPECT_EQ(read(MENU_STATE), 2);
        EXPECT_EQ(f.window_tiles(0, 15, 7), list_frame());
        if (f.colour()) {
            EXPECT_EQ(f.window_attributes(0, 15, 7), Bytes(105, 0));
        }
        EXPECT_EQ(read16(m(), TEXT_CANVAS_ADDR), 0x9280);
        EXPECT_EQ(m().read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18}));
        EXPECT_EQ(read(MENU_CURSOR), cursor);
        EXPECT_EQ(read(CURSOR_BLINK), 0);
    }
    static constexpr uint16_t OPENED_ORIGIN = 0x9800 + 7 * 32 + 0x15;  // row $38 / 8, column $1A8 / 8

    // The list's cursor: the record whose cell shows a mark.
    int list_cursor() {
        int found = -1;
        for (int r = 0; r < 3; ++r) {
            const uint8_t cell = f.window_tiles(LIST_CURSORS[r], 1, 1)[0];
            if (cell != BLANK) {
                EXPECT_EQ(found, -1) << "two marks";
                found = r;
            }
        }
        return found;
    }

  private:
    int game_;
};

// The opening puts the party-status pop-up's rectangle back when it shows
// (pop-up timer $B5 on), and clears the timer either way: a visit of either
// record keeper.
template <class Visit>
void expect_opening_puts_the_popup_back() {
    for (const uint8_t timer : {0xB4, 0xB5}) {
        SCOPED_TRACE(int(timer));
        const bool shows = timer >= 0xB5;
        Visit v;
        v.f.set(POPUP_TIMER, timer);
        v.f.both([](GuestMachine& m) { m.write(BG_SAVE_BUFFER, Bytes{0x00, 0x9C}), m.fill(BG_SAVE_BUFFER + 2, 120, 0x33); });
        ASSERT_NO_FATAL_FAILURE(v.to_question());
        ASSERT_NO_FATAL_FAILURE(v.answer(true));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        ASSERT_NO_FATAL_FAILURE(v.until_quiet());
        EXPECT_EQ(vram_byte(v.m(), 0x9C00), field_tile(0x9C00));
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.read(POPUP_TIMER), 0);
        EXPECT_EQ(vram_byte(v.m(), 0x9C00), shows ? 0x33 : field_tile(0x9C00));
        const uint16_t last = 0x9C00 + 32 * 5 + 19;
        EXPECT_EQ(vram_byte(v.m(), last), shows ? 0x33 : field_tile(last));
    }
}

}  // namespace quillfire_test::facility
