// Visits of the facilities on the facility-frame fixture.
//
// FacilityVisit: one facility, with the messages it opens recorded as they
// open (their index from the facility's message base) and the small steps
// every visit takes: opening, reading a message as a player does, choosing a
// menu entry, answering the two-entry choice window.
//
//     FacilityVisit v(GB_MODEL_CGB, 5, {0x061A, 0x24, 0, 0x1A});
//     ASSERT_NO_FATAL_FAILURE(v.open());      // opening state and first window
//     ASSERT_NO_FATAL_FAILURE(v.frame(A));
//     EXPECT_EQ(v.last_message(), 0);
//
// VaultVisit: the vault (facility 3), its cells and messages, and steps that
// take a visit to the main menu, a side's sub-menu and the gold paths' digit
// entry. Every frame records the facility message it showed.
//
//     VaultVisit v;                        // colour model
//     v.set_balance(998);
//     ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
//     ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(DEPOSIT));
//     ASSERT_NO_FATAL_FAILURE(v.frame(UP));   // units 1
//     ASSERT_NO_FATAL_FAILURE(v.frame(A));
//     ASSERT_NO_FATAL_FAILURE(v.frame());     // the deposit: message $0D
//     EXPECT_EQ(v.messages().back(), MSG_DEPOSITED);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "facility_frames.h"

namespace quillfire_test::facility {

constexpr uint16_t SPRITE_CLIP_MODE = 0xFFCB, RESUME_MUSIC = 0xC8A4;
constexpr uint16_t CHOICE_WINDOW = 0x010E, GOLD_WINDOW = 0x000C, CHOICE_CURSORS[2] = {0x012F, 0x016F};
constexpr uint16_t LABEL_TILES = 0x94C0;  // tiles $4C and $4D, the second entry's label
constexpr uint8_t BLANK = 0x7E, CURSOR = 0x60, CHOSEN = 0x61;
constexpr uint8_t SFX_CONFIRM = 0x35, SFX_CHOICE = 0x38;

// The choice window's tiles, 6 x 5.
inline Bytes choice_window_tiles() {
    return {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0x7A, 0x7B, 0x7C, 0x69, 0x68, 0x7E, 0x7E,
            0x7E, 0x7E, 0x69, 0x68, 0x7E, 0x4C, 0x4D, 0x7E, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
}

// A scroll a facility opens at, snapped, and the window origin there.
struct Scroll {
    uint16_t x, y, snapped_x, snapped_y, origin;
};
// Row $38 / 8, column $A8 / 8.
constexpr Scroll DEFAULT_SCROLL = {0x01A4, 0x0034, 0x01A8, 0x0038, 0x9800 + 7 * 32 + 21};
// Row 25 and column 10: the origin's bits that the default leaves clear.
constexpr Scroll FAR_SCROLL = {0x0052, 0x00C5, 0x0050, 0x00C8, 0x9800 + 25 * 32 + 10};

// Where a facility's messages come from: its base, and the table, group and
// index that message base + 0 is served from.
struct MessagePlace {
    uint16_t base;
    uint8_t bank, group, first_index;
};

class FacilityVisit {
  public:
    FacilityVisit(uint32_t model, uint8_t id, MessagePlace place) : f(model), id_(id), place_(place) {
        f.set_scroll(DEFAULT_SCROLL.x, DEFAULT_SCROLL.y);
    }
    FacilityFrames f;
    std::vector<int> messages;

    GuestMachine& m() { return f.m(); }
    uint8_t read(uint16_t address) { return m().read8(address); }
    uint8_t record(int member, uint8_t field) { return read(uint16_t(record_address(member) + field)); }
    void set_record(int member, uint8_t field, uint8_t value) {
        f.set(uint16_t(record_address(member) + field), value);
    }
    Bytes items(int member) { return m().read(uint16_t(record_address(member) + RECORD_ITEMS), 10); }
    void set_items(int member, const Bytes& slots) {
        Bytes all = slots;
        all.resize(10, 0);
        f.both([&](GuestMachine& g) { g.write(uint16_t(record_address(member) + RECORD_ITEMS), all); });
    }
    uint32_t gold() { return f.gold(); }

    // One frame; a message that opened in it is recorded (one that opens
    // while another prints is told by its number).
    void frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        const bool quiet = read(TEXT_STATE) == 0;
        const Bytes shown = m().read(MSG_GROUP, 3);
        ASSERT_NO_FATAL_FAILURE(f.frame(pressed, repeat));
        if (read(TEXT_STATE) != 0 && (quiet || m().read(MSG_GROUP, 3) != shown)) {
            ASSERT_EQ(read(TEXT_BANK), place_.bank);
            ASSERT_EQ(read(MSG_GROUP), place_.group);
            messages.push_back(read(MSG_INDEX) - place_.first_index);
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    }
    int last_message() const { return messages.empty() ? -1 : messages.back(); }
    // From a menu with its cursor on entry 0: Down to `entry`, then A.
    void choose(int entry) {
        for (int i = 0; i < entry; ++i) ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(frame(A));
    }
    // Reads the printing message as a player does: A hurries it and answers
    // its prompt.
    void read_message() {
        for (int i = 0; i < 40 && read(TEXT_STATE) != 0; ++i) ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(read(TEXT_STATE), 0) << "the message still prints";
    }
    // Opens the facility at `scroll`: the opening state (the scroll snapped
    // to whole tiles, the window origin at the screen's top-left cell, the
    // text window below it, the cursors cleared, the area saved), then
    // `frames` more.
    void open(int frames = 1, const Scroll& scroll = DEFAULT_SCROLL) {
        f.set_scroll(scroll.x, scroll.y);
        f.both([](GuestMachine& g) { g.fill(MENU_CURSOR, 8, 0x81), g.write8(CURSOR_BLINK, 9); });
        f.open(id_, place_.base);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 1);
        EXPECT_EQ(read16(m(), SCROLL_X), scroll.snapped_x);
        EXPECT_EQ(read16(m(), SCROLL_Y), scroll.snapped_y);
        EXPECT_EQ(f.origin(), scroll.origin);
        EXPECT_EQ(read16(m(), TEXT_WINDOW_ORIGIN), map_cell(scroll.origin, 0x01C1));
        EXPECT_EQ(m().read(MENU_CURSOR, 8), Bytes(8, 0));
        EXPECT_EQ(read(CURSOR_BLINK), 0);
        EXPECT_EQ(m().read(WINDOW_TILES_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_tiles());
        if (read(CGB_FLAG) != 0) {
            EXPECT_EQ(m().read(WINDOW_ATTRS_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_attributes());
        }
        ASSERT_NO_FATAL_FAILURE(this->frames(frames));
    }
    // Opens a yes/no facility up to its question, the label tiles cleared
    // first so that their unpacking shows.
    void open_to_question() {
        f.both([](GuestMachine& g) { g.fill(LABEL_TILES, 32, 0); });
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_EQ(read(MENU_STATE), 2);
    }
    // A on the first entry, confirmed with its sound, then the frame that
    // acts on it.
    void confirm_first_entry() {
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(f.frames().back().sfx, SFX_CONFIRM);
        ASSERT_EQ(read(MENU_STATE), 3);
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    // The choice window stands, with its label tiles unpacked.
    void expect_choice_window() {
        EXPECT_EQ(f.window_tiles(CHOICE_WINDOW, 6, 5), choice_window_tiles());
        if (f.colour()) {
            EXPECT_EQ(f.window_attributes(CHOICE_WINDOW, 6, 5), Bytes(30, 0));
        }
        EXPECT_EQ(m().read(LABEL_TILES, 2), (Bytes{0xFF, 0x00})) << "the label's first row";
    }
    // The cursor mark at each entry.
    Bytes cursor_marks() {
        return {f.window_tiles(CHOICE_CURSORS[0], 1, 1)[0], f.window_tiles(CHOICE_CURSORS[1], 1, 1)[0]};
    }
    // The field picture's tiles at a window offset.
    Bytes field_tiles(uint16_t offset, int columns, int rows) {
        Bytes cells;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) cells.push_back(field_tile(map_cell(f.origin(), uint16_t(offset + 32 * r + c))));
        }
        return cells;
    }
    // The window area shows the field picture (tiles and attributes).
    void expect_field_picture(const char* when) {
        EXPECT_EQ(f.area_tiles(), f.field_area_tiles()) << when;
        if (f.colour()) {
            EXPECT_EQ(f.area_attributes(), f.field_area_attributes()) << when;
        }
    }
    // Closed: the dispatcher is no longer called, the field picture is back,
    // and the map rows below the text window's (window rows 18-31) were
    // never written.
    void expect_closed() {
        EXPECT_FALSE(f.visiting());
        EXPECT_EQ(read(MENU_STATE), 0);
        expect_field_picture("closed");
        for (uint16_t offset = 18 * 32; offset < 32 * 32; ++offset) {
            const uint16_t a = map_cell(f.origin(), offset);
            ASSERT_EQ(vram_byte(m(), a), field_tile(a)) << "closed: map cell " << std::hex << a;
        }
    }

  private:
    uint8_t id_;
    MessagePlace place_;
};

inline std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "Colour" : "Monochrome"; }

// The vault (facility 3)

constexpr uint8_t VAULT = 3, VAULT_BANK = 0x1D;
constexpr uint16_t VAULT_MSG_BASE = 0x1200;  // messages of text bank $25, group 2
constexpr uint8_t VAULT_TEXT_BANK = 0x25, VAULT_MSG_GROUP = 2;

constexpr uint16_t FACILITY_BALANCE = 0xCA8B, ITEM_STORE = 0xCA8D, MENU_WORD = 0xC8BB, MENU_TEMP = 0xC909;
constexpr uint16_t POPUP_TIMER = 0xC9DE, JOY_HELD_PREV = 0xC827, JOYPAD_EDGES = 0x0E3D;
constexpr uint16_t BG_SAVE_BUFFER = 0xC100, ATTR_SAVE_BUFFER = 0xC180;
constexpr uint16_t SUBMENU_CURSOR = MENU_CURSOR + 1, DIGIT_CURSOR = MENU_CURSOR + 2;
constexpr int ITEM_STORE_SIZE = 102;

// Sides of the main menu and entries of the sub-menus.
constexpr int DEPOSIT = 0, WITHDRAW = 1, LEAVE = 2;
constexpr int GOLD_ENTRY = 0, ITEMS_ENTRY = 1, BACK_ENTRY = 2;

// Facility messages
constexpr int MSG_DEPOSIT = 0x00, MSG_ANYTHING_ELSE = 0x09, MSG_FAREWELL = 0x0B, MSG_HOW_MUCH = 0x0C,
              MSG_DEPOSITED = 0x0D, MSG_SHORT_OF_GOLD = 0x0E, MSG_NOTHING_MOVED = 0x0F, MSG_NOTHING_KEPT = 0x10,
              MSG_WITHDRAW = 0x11, MSG_BALANCE = 0x1E, MSG_NO_BALANCE = 0x1F, MSG_OVER_BALANCE = 0x20,
              MSG_WITHDRAWN = 0x21, MSG_VAULT_FULL = 0x22, MSG_PURSE_FULL = 0x24;

// Window offsets and tiles
constexpr uint16_t MENU_WINDOW = 0x0000, GOLD_AMOUNT = 0x002E, AMOUNT_WINDOW = 0x006C,
                   AMOUNT_DIGITS = 0x008E, BALANCE_WINDOW = 0x0147, BALANCE_DIGITS = 0x016D;
constexpr uint16_t MENU_CELLS[3] = {0x0021, 0x0061, 0x00A1};
constexpr uint8_t TILE_DIGIT_CURSOR = 0x7D;
constexpr uint8_t digit_tile(int digit) { return uint8_t(0x70 + digit); }

// The gold window's five cells for an amount (leading zeros blank).
inline Bytes gold_cells(uint32_t amount) {
    Bytes cells(5, BLANK);
    for (int i = 4; i >= 0; --i) {
        if (amount || i == 4) cells[i] = digit_tile(int(amount % 10));
        amount /= 10;
    }
    return cells;
}

// The gold window's cells with an amount.
inline Bytes gold_window(uint32_t amount) {
    Bytes cells = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x50};
    const Bytes digits = gold_cells(amount);
    cells.insert(cells.end(), digits.begin(), digits.end());
    for (uint8_t t : {0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}) cells.push_back(t);
    return cells;
}

// The area as the field had it, with the cells of a window from `offset`.
inline Bytes field_with(FacilityFrames& v, uint16_t offset, int columns, const Bytes& window) {
    Bytes area = v.field_area_tiles();
    for (size_t i = 0; i < window.size(); ++i) {
        const int row = offset / 32 + int(i) / columns, column = offset % 32 + int(i) % columns;
        area[row * AREA_COLUMNS + column] = window[i];
    }
    return area;
}

// The columns x rows cells at `offset` of a 20 x 13 area.
inline Bytes rectangle(const Bytes& area, uint16_t offset, int columns, int rows) {
    Bytes cells;
    for (int r = 0; r < rows; ++r) {
        const auto row = area.begin() + (offset / 32 + r) * AREA_COLUMNS + offset % 32;
        cells.insert(cells.end(), row, row + columns);
    }
    return cells;
}

// A case of a gold path: gold and balance before, the amount entered, the
// message that answers it and gold and balance after.
struct GoldPathCase {
    const char* name;
    uint32_t gold;
    uint16_t balance;
    int amount;
    int message;
    uint32_t gold_after;
    uint16_t balance_after;
};

class VaultVisit : public FacilityFrames {
  public:
    explicit VaultVisit(uint32_t model = GB_MODEL_CGB) : FacilityFrames(model) {}

    void set_balance(uint16_t units) {
        both([&](GuestMachine& g) { write16(g, FACILITY_BALANCE, units); });
    }
    uint16_t balance() { return read16(m(), FACILITY_BALANCE); }
    void set_store(int item, uint8_t count) { set(uint16_t(ITEM_STORE + item), count); }

    // One frame (FacilityFrames::frame), recording the facility message it
    // showed.
    void frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        const bool idle = m().read8(TEXT_STATE) == 0;
        ASSERT_NO_FATAL_FAILURE(FacilityFrames::frame(pressed, repeat));
        if (idle && m().read8(TEXT_STATE) != 0 && m().read8(TEXT_BANK) == VAULT_TEXT_BANK &&
            m().read8(MSG_GROUP) == VAULT_MSG_GROUP) {
            messages_.push_back(m().read8(MSG_INDEX));
        }
    }
    // A frame with the buttons `held` as the joypad reads them: newly pressed
    // and repeated ones from the game's own joypad edges (00:0E3D).
    void held_frame(uint8_t held) {
        both([&](GuestMachine& g) {
            g.write8(JOY_HELD_PREV, held_), g.write8(JOY_HELD, held);
        });
        held_ = held;
        const GuestCallPair c = pair.call(0x00, JOYPAD_EDGES);
        ASSERT_EQ(c.difference, "") << "the joypad edges";
        ASSERT_NO_FATAL_FAILURE(frame(m().read8(JOY_PRESSED), m().read8(JOY_REPEAT)));
    }
    // Frames until no message prints (FacilityFrames::frames_until_quiet).
    void until_quiet(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
            if (m().read8(TEXT_STATE) == 0) return;
        }
        FAIL() << "a message still prints after " << limit << " frames";
    }
    // Until the message that the last frame showed has printed, then one
    // frame more: the step that waited for it has run.
    void settle() {
        ASSERT_NO_FATAL_FAILURE(until_quiet());
        ASSERT_NO_FATAL_FAILURE(frame());
    }
    const std::vector<int>& messages() const { return messages_; }
    int last_message() const { return messages_.empty() ? -1 : messages_.back(); }
    // The map outside the window area and the message window's rows is as
    // the field drew it: the cursor marks and digits went to their windows
    // alone.
    void expect_outside_untouched() {
        for (uint16_t offset = 0; offset < 32 * 32; ++offset) {
            const int row = offset / 32, column = offset % 32;
            if ((row < AREA_ROWS && column < AREA_COLUMNS) || (row >= AREA_ROWS && row < 18)) continue;
            const uint16_t a = map_cell(origin(), offset);
            ASSERT_EQ(vram_byte(m(), a), field_tile(a)) << "map cell " << std::hex << a << " outside the windows";
        }
    }

    // Frames until the main menu takes buttons again, at most `limit`.
    void until_main_menu(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
            if (m().read8(MENU_STATE) == 2) return;
        }
        FAIL() << "no main menu after " << limit << " frames";
    }

    // Opened with the vault's message base; the opening and the main menu's
    // drawing.
    void to_main_menu() {
        open(VAULT, VAULT_MSG_BASE);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(m().read8(MENU_STATE), 2) << "the main menu takes buttons";
    }
    // From a menu with its cursor on entry 0: Down to `entry`, then A.
    void choose(int entry) {
        for (int i = 0; i < entry; ++i) ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
        ASSERT_NO_FATAL_FAILURE(frame(A));
    }
    // From the main menu: the side chosen, its question printed, its sub-menu
    // drawn.
    void to_side_menu(int side) {
        ASSERT_NO_FATAL_FAILURE(choose(side));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_EQ(m().read8(MENU_SUBSTATE), 1) << "the sub-menu takes buttons";
    }
    // From the main menu: the side's gold path up to its digit entry.
    void to_digit_entry(int side) {
        ASSERT_NO_FATAL_FAILURE(to_side_menu(side));
        ASSERT_NO_FATAL_FAILURE(choose(GOLD_ENTRY));
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_EQ(m().read8(MENU_STEP), 2) << "the digit entry takes buttons";
    }
    // In the digit entry: the amount 0-99 entered from 0 0 with the units
    // selected, then A; the step that moves the gold runs.
    void enter(int amount) {
        for (int i = 0; i < amount % 10; ++i) ASSERT_NO_FATAL_FAILURE(frame(UP));
        if (amount >= 10) {
            ASSERT_NO_FATAL_FAILURE(frame(0, LEFT));
            for (int i = 0; i < amount / 10; ++i) ASSERT_NO_FATAL_FAILURE(frame(UP));
        }
        ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_NO_FATAL_FAILURE(frame());
    }

  private:
    std::vector<int> messages_;
    uint8_t held_ = 0;
};

}  // namespace quillfire_test::facility
