// A facility visit run frame by frame on both paths, as the field runs it,
// for the tests of every facility.
//
// The fixture sets up the RAM a visit starts from: a field picture in both BG
// maps (tile numbers and, on the colour model, attributes; every cell
// different from its neighbours), the scroll, a party of three with names,
// hit points and no items, gold, the two-line text canvas at $9280 of the
// field's message window, free sound channel slots, no song or effect
// requested, the LCD off (so every VRAM wait passes at once) and no
// interrupts enabled. open() then does what the opening script command does.
//
// frame() is one field frame of the visit: the joypad bytes, one call of the
// facility dispatcher 1F:4001, which must return, and, while a message
// prints, the text step 00:0504, as the VBlank handler runs it after the
// frame hook. The song and effect that the frame requested are recorded in
// frames() and then taken as the VBlank handler takes them at the start of
// the next frame (00:1683): a song or effect started that way keeps its
// channel slots until free_channel_slots() frees them, as if its tracks had
// ended. Every call is made on both machines, which must agree after it.
//
//     FacilityFrames f;                  // colour model; FacilityFrames(GB_MODEL_DMG) for monochrome
//     f.set_gold(1050);
//     f.open(3, 0x0D02);                 // facility 3, message base $0D02
//     ASSERT_NO_FATAL_FAILURE(f.frame());           // the opening state
//     ASSERT_NO_FATAL_FAILURE(f.frames_until_quiet());  // draws, prints its message
//     ASSERT_NO_FATAL_FAILURE(f.frame(A));
//     EXPECT_EQ(f.frames().back().sfx, 0x35);
//     EXPECT_EQ(f.window_tiles(0x000C, 8, 3), ...);   // the gold window at window offset $000C
//     ...
//     EXPECT_EQ(f.area_tiles(), f.field_area_tiles());  // closed: the field picture again
//
// Reads go through m(), the translated machine (the interpreted one agrees).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace quillfire_test::facility {

using Bytes = std::vector<uint8_t>;

// Cells of a visit
constexpr uint16_t FACILITY_ID = 0xC8F0, FACILITY_MSG_BASE = 0xC8F1, FIELD_STATUS = 0xC8EC;
constexpr uint16_t MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904, MENU_STEP = 0xC905, MENU_VALUE = 0xC907;
constexpr uint16_t MENU_CURSOR = 0xC8B0, CURSOR_BLINK = 0xC90A, TEXT_WINDOW_ORIGIN = 0xC821;
constexpr uint16_t WINDOW_TILES_SAVE = 0xC4C0, WINDOW_ATTRS_SAVE = 0xC280, TEXT_ARGS = 0xC200;
constexpr uint16_t SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7, MATH_SCRATCH = 0xFFCD, BCD_INPUT = 0xC885;
constexpr uint16_t JOY_HELD = 0xC826, JOY_PRESSED = 0xC82A, JOY_REPEAT = 0xC82B;
constexpr uint16_t TEXT_STATE = 0xC808, MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_BANK = 0xC807;
constexpr uint16_t TEXT_CANVAS_ADDR = 0xC80A, TEXT_CANVAS_SIZE = 0xC80C, TEXT_SPEED = 0xC824;
constexpr uint16_t MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6, CURRENT_MUSIC = 0xC8A3, SOUND_CHANNELS = 0xDC00;
constexpr uint16_t CGB_FLAG = 0xC7FE, SGB_FLAG = 0xC7FD, GAME_SELECT = 0xC8EA;
constexpr uint16_t PARTY_RECORDS = 0xC9E0, PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8, GOLD = 0xCA88;
constexpr uint16_t ITEM_STACKS = 0xCAF5, MEMBER_INDEX = 0xC9DF;
constexpr uint16_t LCDC = 0xFF40, VBK = 0xFF4F, IE = 0xFFFF;

// Member records
constexpr uint16_t RECORD_SIZE = 42;
constexpr uint8_t RECORD_LEVEL = 0x08, RECORD_HP = 0x0C, RECORD_MAX_HP = 0x0D, RECORD_ITEMS = 0x15,
                  RECORD_STATUS = 0x20;
constexpr uint16_t record_address(int member) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * member); }

// Routines
constexpr uint8_t DISPATCH_BANK = 0x1F;
constexpr uint16_t DISPATCHER = 0x4001, TEXT_STEP = 0x0504, SOUND_REQUESTS = 0x1683;

constexpr uint8_t NO_SOUND = 0xFF, FIELD_STATUS_FACILITY = 0x10;
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;

// The facility window area: 20 x 13 cells from the window origin.
constexpr int AREA_COLUMNS = 20, AREA_ROWS = 13;

// The field picture's tile number and attribute byte at each cell of the two
// BG maps ($9800-$9FFF).
constexpr uint8_t field_tile(uint16_t address) {
    const unsigned i = address - 0x9800u;
    return uint8_t(i * 37 + (i >> 5) * 11 + 5);
}
constexpr uint8_t field_attribute(uint16_t address) {
    const unsigned i = address - 0x9800u;
    return uint8_t(i * 13 + (i >> 5) * 3 + 1);
}

// The map address of window offset `offset` from `origin`: the origin's map,
// rows wrapping inside it, columns inside the row.
constexpr uint16_t map_cell(uint16_t origin, uint16_t offset) {
    const unsigned row = ((origin >> 5) + (offset >> 5)) & 31, column = (origin + offset) & 31;
    return uint16_t((origin & 0xFC00) | row << 5 | column);
}

inline uint8_t vram_byte(const GuestMachine& m, uint16_t address, int bank = 0) {
    return m.ctx().vram[(address - 0x8000) + 0x2000 * bank];
}
inline uint16_t read16(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}
inline void write16(GuestMachine& m, uint16_t address, uint16_t value) {
    m.write8(address, uint8_t(value)), m.write8(uint16_t(address + 1), uint8_t(value >> 8));
}

// What one frame asked of the sound driver: NO_SOUND when nothing.
struct FrameSounds {
    uint8_t music = NO_SOUND, sfx = NO_SOUND;
};

// The RAM every visit starts from, on one machine (see the header).
inline void put_field(GuestMachine& m) {
    const bool colour = gb_is_cgb(&m.ctx());
    m.write8(LCDC, 0x00);
    m.write8(IE, 0x00);
    m.write8(CGB_FLAG, colour ? 1 : 0);
    m.write8(SGB_FLAG, 0);
    m.write8(GAME_SELECT, 0);
    for (uint16_t a = 0x9800; a < 0xA000; ++a) {
        m.ctx().vram[a - 0x8000] = field_tile(a);
        if (colour) m.ctx().vram[a - 0x8000 + 0x2000] = field_attribute(a);
    }
    write16(m, SCROLL_X, 0), write16(m, SCROLL_Y, 0);
    m.write8(FIELD_STATUS, 0);
    m.fill(MENU_CURSOR, 8, 0);
    m.write8(MENU_STATE, 0), m.write8(MENU_SUBSTATE, 0), m.write8(MENU_STEP, 0);
    // the field's message window: two lines of 18 tiles from $9280
    write16(m, TEXT_CANVAS_ADDR, 0x9280);
    m.write8(TEXT_CANVAS_SIZE, 2), m.write8(TEXT_CANVAS_SIZE + 1, 18);
    m.write8(TEXT_SPEED, 2);
    m.write8(TEXT_STATE, 0);
    m.write8(MUSIC_REQUEST, NO_SOUND), m.write8(SFX_REQUEST, NO_SOUND);
    m.fill(SOUND_CHANNELS, 6 * 28, 0xFF);
    m.write8(JOY_HELD, 0), m.write8(JOY_PRESSED, 0), m.write8(JOY_REPEAT, 0);
    // three members named "Alda", "Bren" and "Cora", levels 5-7, hit points
    // 20-22 of 30, no items, no status; positions in member order
    const uint8_t names[3][8] = {{0x0A, 0x2F, 0x27, 0x24, 0xF0, 0xF0, 0xF0, 0xF0},
                                 {0x0B, 0x35, 0x28, 0x31, 0xF0, 0xF0, 0xF0, 0xF0},
                                 {0x0C, 0x32, 0x35, 0x24, 0xF0, 0xF0, 0xF0, 0xF0}};
    for (int member = 0; member < 3; ++member) {
        const uint16_t r = record_address(member);
        m.fill(r, RECORD_SIZE, 0);
        m.write(r, names[member]);
        m.write8(uint16_t(r + RECORD_LEVEL), uint8_t(5 + member));
        m.write8(uint16_t(r + RECORD_HP), uint8_t(20 + member));
        m.write8(uint16_t(r + RECORD_MAX_HP), 30);
        m.write8(PARTY_ORDER + member, uint8_t(member));
    }
    m.write8(PARTY_COUNT, 3);
    m.write8(ITEM_STACKS, 0);
    m.fill(GOLD, 3, 0);
}

class FacilityFrames {
  public:
    explicit FacilityFrames(uint32_t model = GB_MODEL_CGB) : pair(options(model)) { pair.both(put_field); }

    GuestMachinePair pair;
    GuestMachine& m() { return pair.translated; }
    bool colour() const { return gb_is_cgb(&pair.translated.ctx()); }

    // The same step on both machines.
    void both(const std::function<void(GuestMachine&)>& step) { pair.both(step); }
    void set(uint16_t address, uint8_t value) {
        pair.both([&](GuestMachine& g) { g.write8(address, value); });
    }
    void set_scroll(uint16_t x, uint16_t y) {
        pair.both([&](GuestMachine& g) { write16(g, SCROLL_X, x), write16(g, SCROLL_Y, y); });
    }
    void set_gold(uint32_t amount) {
        pair.both([&](GuestMachine& g) {
            const uint8_t bytes[3] = {uint8_t(amount), uint8_t(amount >> 8), uint8_t(amount >> 16)};
            g.write(GOLD, bytes);
        });
    }
    uint32_t gold() { return m().read8(GOLD) | m().read8(GOLD + 1) << 8 | m().read8(GOLD + 2) << 16; }

    // What the opening script command does: the facility and its message
    // base, field_status bit 4 set, menu_state and menu_substate 0.
    void open(uint8_t id, uint16_t msg_base) {
        pair.both([&](GuestMachine& g) {
            g.write8(FACILITY_ID, id);
            write16(g, FACILITY_MSG_BASE, msg_base);
            g.write8(FIELD_STATUS, uint8_t(g.read8(FIELD_STATUS) | FIELD_STATUS_FACILITY));
            g.write8(MENU_STATE, 0), g.write8(MENU_SUBSTATE, 0);
        });
    }
    bool visiting() { return (m().read8(FIELD_STATUS) & FIELD_STATUS_FACILITY) != 0; }

    // One field frame with these newly pressed and repeated buttons (held:
    // the pressed ones).
    void frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        pair.both([&](GuestMachine& g) {
            g.write8(JOY_HELD, pressed), g.write8(JOY_PRESSED, pressed), g.write8(JOY_REPEAT, repeat);
        });
        ASSERT_NO_FATAL_FAILURE(call(DISPATCH_BANK, DISPATCHER, "the facility step"));
        if (m().read8(TEXT_STATE) != 0) {
            ASSERT_NO_FATAL_FAILURE(call(0x00, TEXT_STEP, "the text step"));
        }
        frames_.push_back({m().read8(MUSIC_REQUEST), m().read8(SFX_REQUEST)});
        ASSERT_NO_FATAL_FAILURE(call(0x00, SOUND_REQUESTS, "the sound requests"));
        pair.both([](GuestMachine& g) { g.write8(JOY_HELD, 0), g.write8(JOY_PRESSED, 0), g.write8(JOY_REPEAT, 0); });
    }
    // Frames without buttons until no message prints, at most `limit`.
    void frames_until_quiet(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            ASSERT_NO_FATAL_FAILURE(frame());
            if (m().read8(TEXT_STATE) == 0) return;
        }
        FAIL() << "a message still prints after " << limit << " frames";
    }
    const std::vector<FrameSounds>& frames() const { return frames_; }

    // Channel slots (0-5) whose tracks have ended.
    void free_channel_slots(std::initializer_list<int> slots) {
        pair.both([&](GuestMachine& g) {
            for (int slot : slots) g.fill(uint16_t(SOUND_CHANNELS + 28 * slot), 2, 0xFF);
        });
    }

    // The window origin and the cells at window offsets from it.
    uint16_t origin() { return read16(m(), MENU_VALUE); }
    Bytes window_tiles(uint16_t offset, int columns, int rows) { return window_cells(offset, columns, rows, 0); }
    Bytes window_attributes(uint16_t offset, int columns, int rows) { return window_cells(offset, columns, rows, 1); }
    // The facility window area now and as the field picture had it.
    Bytes area_tiles() { return window_tiles(0, AREA_COLUMNS, AREA_ROWS); }
    Bytes area_attributes() { return window_attributes(0, AREA_COLUMNS, AREA_ROWS); }
    Bytes field_area_tiles() { return field_cells(field_tile); }
    Bytes field_area_attributes() { return field_cells(field_attribute); }

  private:
    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }

    void call(uint8_t bank, uint16_t address, const char* what) {
        const GuestCallPair c = pair.call(bank, address);
        ASSERT_EQ(c.difference, "") << what;
        ASSERT_TRUE(c.translated.returned) << what << " stopped at " << std::hex << c.translated.regs.pc;
    }

    Bytes window_cells(uint16_t offset, int columns, int rows, int bank) {
        Bytes cells;
        const uint16_t o = origin();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                cells.push_back(vram_byte(m(), map_cell(o, uint16_t(offset + 32 * r + c)), bank));
        }
        return cells;
    }
    Bytes field_cells(uint8_t (*picture)(uint16_t)) {
        Bytes cells;
        const uint16_t o = origin();
        for (int r = 0; r < AREA_ROWS; ++r) {
            for (int c = 0; c < AREA_COLUMNS; ++c) cells.push_back(picture(map_cell(o, uint16_t(32 * r + c))));
        }
        return cells;
    }

    std::vector<FrameSounds> frames_;
};

// The ROM places where the translated machine fell back to the interpreter.
inline std::vector<std::string> rom_fallback_sites(const GBContext& c) {
    std::vector<std::string> sites;
    for (int i = 0; i < c.fallback_site_count; ++i) {
        if (c.fallback_sites[i].address >= 0x8000) continue;
        char place[16];
        std::snprintf(place, sizeof place, "%02X:%04X", c.fallback_sites[i].bank, c.fallback_sites[i].address);
        sites.push_back(place);
    }
    return sites;
}

// The translated machine fell back to the interpreter at these ROM places
// only. Left out under a guest image (the mutation runner's), where every
// machine runs in the interpreter.
inline void expect_rom_fallback_sites(const GBContext& c, const std::vector<std::string>& expected) {
    if (guest_image_replaced()) return;
    EXPECT_EQ(rom_fallback_sites(c), expected) << "the ROM places the interpreter ran";
    EXPECT_EQ(c.fallback_sites_dropped, 0u) << "every place listed";
}

}  // namespace quillfire_test::facility
