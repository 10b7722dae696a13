// A visit of one facility on the facility-frame fixture, with the messages it
// opens recorded as they open (their index from the facility's message base)
// and the small steps every visit takes: opening, reading a message as a
// player does, answering the two-entry choice window.
//
//     FacilityVisit v(GB_MODEL_CGB, 5, {0x061A, 0x24, 0, 0x1A});
//     ASSERT_NO_FATAL_FAILURE(v.open());      // opening state and first window
//     ASSERT_NO_FATAL_FAILURE(v.frame(A));
//     EXPECT_EQ(v.last_message(), 0);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facility_frames.h"

namespace quillfire_test::facility {

constexpr uint16_t TEXT_PTR_START = 0xC814, SPRITE_CLIP_MODE = 0xFFCB, RESUME_MUSIC = 0xC8A4;
constexpr uint16_t CHOICE_WINDOW = 0x010E, GOLD_WINDOW = 0x000C, CHOICE_CURSORS[2] = {0x012F, 0x016F};
constexpr uint16_t LABEL_TILES = 0x94C0;  // tiles $4C and $4D, the second entry's label
constexpr uint8_t BLANK = 0x7E, CURSOR = 0x60, CHOSEN = 0x61;
constexpr uint8_t SFX_CONFIRM = 0x35, SFX_CHOICE = 0x38;

// The choice window's tiles, 6 x 5.
inline Bytes choice_window_tiles() {
    return {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0x7A, 0x7B, 0x7C, 0x69, 0x68, 0x7E, 0x7E,
            0x7E, 0x7E, 0x69, 0x68, 0x7E, 0x4C, 0x4D, 0x7E, 0x69, 0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x67};
}

// Where a facility's messages come from: its base, and the table, group and
// index that message base + 0 is served from.
struct MessagePlace {
    uint16_t base;
    uint8_t bank, group, first_index;
};

class FacilityVisit {
  public:
    FacilityVisit(uint32_t model, uint8_t id, MessagePlace place) : f(model), id_(id), place_(place) {
        f.set_scroll(0x01A4, 0x0034);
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
    uint32_t gold() { return read(GOLD) | read(GOLD + 1) << 8 | read(GOLD + 2) << 16; }

    void frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        const bool quiet = read(TEXT_STATE) == 0;
        const uint16_t text = read16(m(), TEXT_PTR_START);
        ASSERT_NO_FATAL_FAILURE(f.frame(pressed, repeat));
        if (read(TEXT_STATE) != 0 && (quiet || read16(m(), TEXT_PTR_START) != text)) {
            ASSERT_EQ(read(TEXT_BANK), place_.bank);
            ASSERT_EQ(read(MSG_GROUP), place_.group);
            messages.push_back(read(MSG_INDEX) - place_.first_index);
        }
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_NO_FATAL_FAILURE(frame());
    }
    int last_message() const { return messages.empty() ? -1 : messages.back(); }
    // Reads the printing message as a player does: A hurries it and answers
    // its prompt.
    void read_message() {
        for (int i = 0; i < 40 && read(TEXT_STATE) != 0; ++i) ASSERT_NO_FATAL_FAILURE(frame(A));
        ASSERT_EQ(read(TEXT_STATE), 0) << "the message still prints";
    }
    // Opens the facility: the opening state (the scroll snapped to whole
    // tiles, the window origin at the screen's top-left cell, the text window
    // below it, the cursors cleared, the area saved), then `frames` more.
    void open(int frames = 1) {
        f.both([](GuestMachine& g) { g.fill(MENU_CURSOR, 8, 0x81), g.write8(CURSOR_BLINK, 9); });
        f.open(id_, place_.base);
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 1);
        EXPECT_EQ(read16(m(), SCROLL_X), 0x01A8);
        EXPECT_EQ(read16(m(), SCROLL_Y), 0x0038);
        const uint16_t origin = 0x9800 + 7 * 32 + 0x15;  // row $38 / 8, column $A8 / 8
        EXPECT_EQ(f.origin(), origin);
        EXPECT_EQ(read16(m(), TEXT_WINDOW_ORIGIN), map_cell(origin, 0x01C1));
        EXPECT_EQ(m().read(MENU_CURSOR, 8), Bytes(8, 0));
        EXPECT_EQ(read(CURSOR_BLINK), 0);
        EXPECT_EQ(m().read(WINDOW_TILES_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_tiles());
        if (read(CGB_FLAG) != 0) {
            EXPECT_EQ(m().read(WINDOW_ATTRS_SAVE, AREA_COLUMNS * AREA_ROWS), f.field_area_attributes());
        }
        ASSERT_NO_FATAL_FAILURE(this->frames(frames));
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
    // Closed: the dispatcher is no longer called, the field picture is back.
    void expect_closed() {
        EXPECT_FALSE(f.visiting());
        EXPECT_EQ(read(MENU_STATE), 0);
        expect_field_picture("closed");
    }

  private:
    uint8_t id_;
    MessagePlace place_;
};

inline std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "Colour" : "Monochrome"; }

}  // namespace quillfire_test::facility
