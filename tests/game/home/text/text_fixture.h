// A message in work RAM opened in a two-line window on both paths, and passes
// of the text step with scripted buttons and frame counter: the shared set-up
// of the text engine's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "guest_code.h"
#include "guest_machine.h"

namespace quillfire_test::text {

using Bytes = std::vector<uint8_t>;

// Work RAM of the text engine
constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, TEXT_BANK = 0xC807, TEXT_STATE = 0xC808, TEXT_FLAGS = 0xC809,
                   CANVAS_ADDR = 0xC80A, CANVAS_SIZE = 0xC80C, CURSOR = 0xC80E, PTR = 0xC810, LINE_START = 0xC812,
                   PTR_START = 0xC814, CHAR_DELAY = 0xC816, WAIT_TIMER = 0xC818, DELAY_TIMER = 0xC819, OUT_PTR = 0xC81A,
                   CHAR_TIMER = 0xC81C, CTRL_CODE = 0xC81D, YES_NO_CHOICE = 0xC81F, WINDOW_ORIGIN = 0xC821,
                   TEXT_SOUND = 0xC823, SPEED = 0xC824;
constexpr uint16_t NAME_BUFFER = 0xC0C8, TEXT_ARGS = 0xC200, WINDOW_ATTRS_SAVE = 0xC280, WINDOW_TILES_SAVE = 0xC4C0;
constexpr uint16_t JOY_PRESSED = 0xC82A, FRAME_COUNTER = 0xC891, GAME_STATE = 0xC872, SCREEN_SHAKE = 0xC89F;
constexpr uint16_t CURRENT_MUSIC = 0xC8A3, RESUME_MUSIC = 0xC8A4, MUSIC_REQUEST = 0xC8A5, SFX_REQUEST = 0xC8A6;
constexpr uint16_t CGB_FLAG = 0xC7FE;
constexpr uint16_t WINDOW_POS = 0xFFB1, SCROLL_X = 0xFFB3, SCROLL_Y = 0xFFB7;

// Routines
constexpr uint16_t OPEN = 0x04AC, COPY = 0x04E2, PRINT_TO_END = 0x04F5, STEP = 0x0504;
constexpr uint16_t TEXT_ARG_PLACEHOLDER = 0x0A37;

constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08, RIGHT = 0x10, LEFT = 0x20, UP = 0x40, DOWN = 0x80;

// Character codes of the character table
constexpr uint8_t ch(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'Z') return uint8_t(0x0A + c - 'A');
    if (c >= 'a' && c <= 'z') return uint8_t(0x24 + c - 'a');
    if (c == ' ') return 0xB0;
    return 0x3E;  // '.'
}
inline Bytes chars(const std::string& s) {
    Bytes b;
    for (char c : s) b.push_back(ch(c));
    return b;
}
inline Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The window: a canvas of 2 lines of 18 tiles at $9280 (tiles $28-$4B), shown
// from $99C1 in the BG map, line 1 two rows lower.
constexpr uint16_t CANVAS = 0x9280, ORIGIN = 0x99C1;
constexpr uint8_t LINES = 2, WIDTH = 18;

// The message's tables and text in work RAM: group 1, index 2.
constexpr uint16_t GROUP_TABLE = 0xD600, MESSAGE_TABLE = 0xD610, MESSAGE = 0xD620;
constexpr uint8_t CALLER_BANK = 0x05;

inline uint8_t vram(GuestMachine& m, uint16_t address, int bank = 0) {
    return m.ctx().vram[(address - 0x8000) + 0x2000 * bank];
}
inline Bytes vram_bytes(GuestMachine& m, uint16_t address, size_t count, int bank = 0) {
    Bytes b(count);
    for (size_t i = 0; i < count; ++i) b[i] = vram(m, uint16_t(address + i), bank);
    return b;
}
inline uint16_t read16(GuestMachine& m, uint16_t address) {
    return uint16_t(m.read8(address) | m.read8(uint16_t(address + 1)) << 8);
}
inline void write16(GuestMachine& m, uint16_t address, uint16_t v) {
    m.write8(address, uint8_t(v)), m.write8(uint16_t(address + 1), uint8_t(v >> 8));
}

// The glyph of character `code` in the font (second set with `second`).
inline Bytes glyph(GuestMachine& m, uint8_t code, bool second = false) {
    const uint8_t bank = m.read8(0x4000);
    m.map_bank(0x0C);
    Bytes g = m.read(uint16_t((second ? 0x5000 : 0x4010) + 16 * code), 16);
    m.map_bank(bank);
    return g;
}
inline Bytes blank_tile() {
    Bytes b;
    for (int i = 0; i < 8; ++i) b.push_back(0xFF), b.push_back(0x00);
    return b;
}

// A message printing on both machines of a pair, one pass of the text step at
// a time; every pass must leave the two machines alike.
class TextRun {
  public:
    explicit TextRun(const Bytes& message, const std::function<void(GuestMachine&)>& prepare = {},
                     uint32_t model = GB_MODEL_CGB)
        : pair_(options(model)) {
        pair_.both([&](GuestMachine& m) {
            write16(m, GROUP_TABLE + 2, MESSAGE_TABLE);
            write16(m, MESSAGE_TABLE + 4, MESSAGE);
            m.write(MESSAGE, message);
            write16(m, CANVAS_ADDR, CANVAS);
            m.write8(CANVAS_SIZE, LINES), m.write8(CANVAS_SIZE + 1, WIDTH);
            write16(m, WINDOW_ORIGIN, ORIGIN);
            m.write8(MSG_GROUP, 1), m.write8(MSG_INDEX, 2);
            m.write8(SPEED, 4);
            m.write8(MUSIC_REQUEST, 0xFF), m.write8(SFX_REQUEST, 0xFF);
            m.write8(JOY_PRESSED, 0), write16(m, FRAME_COUNTER, 0);
            m.fill(0xDC00, 0xA8, 0xFF);  // every sound slot free
            m.map_bank(CALLER_BANK);
            if (prepare) prepare(m);
            m.set_de(GROUP_TABLE);
        });
        const GuestCallPair r = pair_.call(0x00, OPEN);
        EXPECT_EQ(r.difference, "");
        EXPECT_TRUE(r.translated.returned);
    }

    static GuestOptions options(uint32_t model) {
        GuestOptions o;
        o.model = model;
        return o;
    }

    // One pass with `pressed` newly pressed; the frame counter goes up by one
    // after it, as the VBlank handler counts. Clears the sound mailboxes
    // before, so that they show this pass's requests.
    GuestCallPair pass(uint8_t pressed = 0) {
        pair_.both([&](GuestMachine& m) {
            m.write8(JOY_PRESSED, pressed);
            write16(m, FRAME_COUNTER, frame_);
            m.write8(MUSIC_REQUEST, 0xFF), m.write8(SFX_REQUEST, 0xFF);
        });
        const GuestCallPair r = pair_.call(0x00, STEP);
        EXPECT_EQ(r.difference, "") << "pass " << passes_ + 1;
        EXPECT_TRUE(r.translated.returned) << "pass " << passes_ + 1;
        ++passes_, ++frame_;
        return r;
    }
    // Passes until the cursor moves (a glyph drawn) or `limit` passes; the
    // pass number (from the opening) of the glyph, 0 when none came.
    int pass_until_glyph(int limit, uint8_t pressed = 0) {
        const uint16_t before = cursor();
        for (int i = 0; i < limit; ++i) {
            pass(pressed);
            if (cursor() != before) return passes_;
        }
        return 0;
    }
    void both(const std::function<void(GuestMachine&)>& step) { pair_.both(step); }
    // A call of another routine on both machines, which must agree.
    GuestCallPair call(uint8_t bank, uint16_t address) {
        const GuestCallPair r = pair_.call(bank, address);
        EXPECT_EQ(r.difference, "") << "$" << std::hex << address;
        EXPECT_TRUE(r.translated.returned) << "$" << std::hex << address;
        return r;
    }
    void set_frame(uint16_t f) { frame_ = f; }

    GuestMachine& m() { return pair_.translated; }
    uint16_t cursor() { return read16(m(), CURSOR); }
    int glyphs() { return (cursor() - CANVAS) / 16; }
    uint8_t state() { return m().read8(TEXT_STATE); }
    uint8_t flags() { return m().read8(TEXT_FLAGS); }
    uint8_t sfx() { return m().read8(SFX_REQUEST); }
    int passes() const { return passes_; }

  private:
    GuestMachinePair pair_;
    int passes_ = 0;
    uint16_t frame_ = 0;
};

}  // namespace quillfire_test::text
