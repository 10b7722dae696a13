// The field message window (04:5ED8 and its states) on both paths: the BG
// map and its attributes after every call of a whole opening and closing,
// against a model, on colour hardware, on colour hardware told it is none and
// on the monochrome machine; the scroll rounding and the window's place when
// it wraps; a shown pop-up taken down first; a window of the script's
// messages with none pending; the close after the party's fall; the waits of
// state 11; and the small map routines one by one.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Addresses in guest memory. FIELD_MSG and FIELD_MSG_WINDOW are read and written as words, so they
// fill $C915-$C916 and $C917-$C918, right after the two state bytes.
constexpr uint16_t FIELD_MSG = 0xC915, FIELD_MSG_STATE = 0xC913, FIELD_MSG_SUBSTATE = 0xC914;
constexpr uint16_t FIELD_MSG_WINDOW = 0xC917, POPUP_TIMER = 0xC9DE, FLASH_TIMER = 0xC895;
constexpr uint16_t FIELD_PAUSE = 0xC898, SCRIPT_WAIT = 0xD18E, MAP_SPECIAL_FLAG = 0xCB92, STATE_EXIT = 0xC876;
// Each save area is a two-byte map address followed by six rows of 20 cells, 122 bytes in all.
// BG_SAVE therefore ends at $C179, short of ATTR_SAVE at $C180. A larger rectangle would have to
// fit the same $80 bytes.
constexpr uint16_t BG_SAVE = 0xC100, ATTR_SAVE = 0xC180, CLIP_MODE = 0xFFCB, TEXT_ORIGIN = 0xC821;
constexpr uint16_t TEXT_CANVAS_ADDR = 0xC80A, TEXT_CANVAS_SIZE = 0xC80C, TEXT_PARAM = 0xC81E;
constexpr uint16_t VBK = 0xFF4F;
// Called in bank 4. One call runs one state of the window, which is why the tests step it call by
// call and check the map in between.
constexpr uint16_t WINDOW_STEP = 0x5ED8;

using Map = std::array<uint8_t, 0x400>;
struct Screen {
    Map tiles{}, attrs{};
    bool operator==(const Screen&) const = default;
};

// Reads video memory straight from the machine's array, so the result depends neither on the bank
// selected in VBK nor on the display mode. Offset $1800 is the map at $9800 in bank 0; $3800 is
// the same map in bank 1, where colour hardware keeps the attributes.
Screen screen_of(const GuestMachine& m) {
    Screen s;
    for (size_t i = 0; i < 0x400; ++i) s.tiles[i] = m.ctx().vram[0x1800 + i], s.attrs[i] = m.ctx().vram[0x3800 + i];
    return s;
}

// A map whose every cell differs from its neighbours and from the window's tiles.
Screen patterned() {
    Screen s;
    // Tiles stay within $80-$FE while the window draws only tiles below $80, so a leftover window
    // tile cannot pass for a map tile. Attributes run 1-7, so a cell cleared to 0 always shows.
    // Cell 18 gets $80 + 126 = $FE, and cell 19 gets $80 + 133 % 127 = $86.
    for (size_t i = 0; i < 0x400; ++i) s.tiles[i] = uint8_t(0x80 + (i * 7) % 0x7F), s.attrs[i] = uint8_t(1 + i % 7);
    return s;
}

void put_screen(GuestMachine& m, const Screen& s) {
    for (size_t i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = s.tiles[i], m.ctx().vram[0x3800 + i] = s.attrs[i];
}

struct Scroll {
    uint16_t x, y;
};

// The window's cells in the model, from the scroll already on whole tiles.
struct WindowModel {
    // The map row and column of the window's top left cell, both 0-31. The rows and columns passed
    // to the methods below count from there.
    unsigned row, column;
    bool colour;
    // `before` stays as it was built and is the source for restoring; `now` is what the guest's
    // map should hold after the latest call.
    Screen before, now;
    // Row and column wrap separately: a window running off the right edge goes on at column 0 of
    // the same row, not of the next one. With row 29 and column 30, cell(0, 2) is 29 * 32 + 0 =
    // $3A0, and with row 30, cell(2, 0) is in map row 0.
    size_t cell(unsigned r, unsigned c) const { return ((row + r) & 31) * 32 + ((column + c) & 31); }
    void frame_row(unsigned r, uint8_t left, uint8_t inner, uint8_t right) {
        for (unsigned c = 0; c < 20; ++c) {
            now.tiles[cell(r, c)] = c == 0 ? left : c == 19 ? right : inner;
            if (colour) now.attrs[cell(r, c)] = 0;
        }
    }
    // Fills the 18 cells between the side borders with consecutive tile numbers. Columns 0 and 19
    // keep the frame drawn earlier, and attributes stay at the 0 that frame_row gave them.
    void canvas_row(unsigned r, uint8_t first) {
        for (unsigned c = 1; c <= 18; ++c) now.tiles[cell(r, c)] = uint8_t(first + c - 1);
    }
    // Puts back the full 20 cells, borders included. Attributes follow only in colour, matching
    // frame_row, which changes them only then.
    void restore_row(unsigned r) {
        for (unsigned c = 0; c < 20; ++c) now.tiles[cell(r, c)] = before.tiles[cell(r, c)];
        if (colour)
            for (unsigned c = 0; c < 20; ++c) now.attrs[cell(r, c)] = before.attrs[cell(r, c)];
    }
    // The map after the call that ran `state`.
    void after_state(unsigned state) {
        // The window grows from its middle row outwards (row 2, then 1 and 3, then 0 and 4) and
        // closes in the opposite order. States left to the default must leave the map untouched,
        // and run_window checks that too. The canvas rows in state 10 overwrite the inner cells of
        // rows 1 and 3, so those frames have to be drawn first.
        switch (state) {
            case 2: frame_row(2, 0x68, 0x7E, 0x69); break;
            case 6: frame_row(1, 0x68, 0x7E, 0x69), frame_row(3, 0x68, 0x7E, 0x69); break;
            case 9: frame_row(0, 0x64, 0x6A, 0x65), frame_row(4, 0x66, 0x6B, 0x67); break;
            case 10: canvas_row(1, 0x28), canvas_row(3, 0x3A); break;
            case 12: restore_row(0), restore_row(4); break;
            case 15: restore_row(1), restore_row(3); break;
            case 19: restore_row(2); break;
            default: break;
        }
    }
};

// The defaults are the plain colour case, and each test overrides only what it is about. The
// default scroll is already a multiple of 8, so it is not changed by rounding. A message of $FFFF
// stands for the script's messages; other values are the window's own.
struct Opening {
    uint32_t model = GB_MODEL_CGB;
    bool cgb_flag = true;
    uint16_t message = 0x2208;
    Scroll scroll{0x0100, 0x0080};
};

void prepare_window(GuestMachine& m, const Opening& o) {
    // Clearing memory has to come first, because everything after it sets single cells on top.
    // Tests that need other values, such as a different pop-up timer, write them after this
    // function returns.
    fill_ram(m, 0x00);
    sane_field(m, 0, 1, 0);
    m.write8(CGB_FLAG, o.cgb_flag);
    write16(m, SCROLL_X, o.scroll.x), write16(m, SCROLL_Y, o.scroll.y);
    write16(m, FIELD_MSG, o.message);
    m.write8(FIELD_STATUS, 0x01), m.write8(FIELD_MSG_STATE, 0), m.write8(FIELD_MSG_SUBSTATE, 0);
    // Not zero, but also not a value that makes state 0 take a pop-up down, so the map stays as
    // patterned through the first call.
    m.write8(POPUP_TIMER, 0x20);
    put_screen(m, patterned());
}

// Adding 4 before dropping the low three bits rounds 4-7 up and 0-3 down: $0104 becomes $0108,
// $0103 becomes $0100. The cast to 16 bits lets $FFFC wrap to 0.
uint16_t rounded(uint16_t v) { return uint16_t((v + 4) & ~7); }

// A whole window, call by call, against the model.
void run_window(const Opening& o) {
    GuestMachinePair pair({.model = o.model});
    // The machines are prepared once and keep their memory through all 21 calls, so each state
    // starts from what the one before left behind.
    pair.both([&](GuestMachine& m) { prepare_window(m, o); });
    const uint16_t sx = rounded(o.scroll.x), sy = rounded(o.scroll.y);
    // The window's top is $68 pixels, or 13 tile rows, below the top of the screen, which puts its
    // five rows at the bottom of the 18 visible ones. The mask drops the scroll's high byte, since
    // the map is 256 pixels high: $0088 + $68 = $F0 gives row 30, and $0098 + $68 = $100 gives row
    // 0. Attributes are modelled only when the hardware is colour and the guest's flag says so.
    WindowModel model{unsigned(((sy + 0x68) & 0xF8) >> 3) & 31, unsigned((sx & 0xF8) >> 3),
                      o.model == GB_MODEL_CGB && o.cgb_flag, patterned(), patterned()};
    const uint16_t window = uint16_t(0x9800 + model.row * 32 + model.column);
    for (unsigned state = 0; state <= 20; ++state) {
        SCOPED_TRACE("state " + std::to_string(state));
        // State 11 holds while text is printing. Without this the state number would stay at 11
        // after the window's own message was opened in state 10, and the loop would fall out of
        // step with the guest.
        if (state == 11) pair.both([](GuestMachine& m) { m.write8(TEXT_STATE, 0); });  // the text has printed
        GuestCallPair r = pair.call(0x04, WINDOW_STEP);
        // These two stop the run at the first bad call, because later states build on it. The
        // checks against the model below only report, so one call can show several mismatches at
        // once.
        ASSERT_EQ(r.difference, "");
        ASSERT_TRUE(r.translated.returned);
        GuestMachine& m = pair.translated;
        model.after_state(state);
        const Screen seen = screen_of(m);
        EXPECT_EQ(seen.tiles, model.now.tiles);
        EXPECT_EQ(seen.attrs, model.now.attrs);
        // Each call moves on exactly one state here, and state 20 goes back to 0, ready for
        // another message.
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), state == 20 ? 0 : state + 1);
        // The scroll must be on whole tiles from the very first call; the window's place is worked
        // out from the rounded values.
        EXPECT_EQ(read16(m, SCROLL_X), sx);
        EXPECT_EQ(read16(m, SCROLL_Y), sy);
        // Bank 0 must be selected again after every call, also when the guest takes colour
        // hardware for none. Only bit 0 is compared, as it is the one that picks the bank; the
        // monochrome machine has no such register.
        if (o.model == GB_MODEL_CGB) {
            EXPECT_EQ(m.read8(VBK) & 1, 0);
        }
        // The address is stored by the call that runs state 1, so there is nothing to compare
        // after state 0.
        if (state >= 1) {
            EXPECT_EQ(read16(m, FIELD_MSG_WINDOW), window);
        }
        // Set from state 1 on, and cleared by the call that runs state 20, which is checked after
        // the loop.
        if (state >= 1 && state < 20) {
            EXPECT_EQ(m.read8(CLIP_MODE), 3);
        }
        if (state == 10) {
            // Bits 4-11 of the canvas address give its first tile, $28. The size word holds 18
            // tiles per line in its high byte and 2 lines in its low byte, so the lines use
            // $28-$39 and $3A-$4B, as in the model.
            EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280);
            EXPECT_EQ(read16(m, TEXT_CANVAS_SIZE), 0x1202);
            EXPECT_EQ(m.read8(TEXT_PARAM), 0xFD);
            // One row down wraps inside the $400-byte map, then one column right wraps inside the
            // row. A window at $9BC0 has row 1 at $9BE0 and its text origin at $9BE1; one at $9BE0
            // would have them at $9800 and $9801.
            const uint16_t row_1 = uint16_t((window & 0xFC00) | ((window + 0x20) & 0x3FF));
            EXPECT_EQ(read16(m, TEXT_ORIGIN), uint16_t((row_1 & ~31) | ((row_1 + 1) & 31))) << "row 1, column 1";
            // With $FFFF no text is opened by state 10; fetching the script's message is left to
            // state 11.
            EXPECT_EQ(m.read8(TEXT_STATE) != 0, o.message != 0xFFFF) << "the window's own message opened";
        }
    }
    GuestMachine& m = pair.translated;
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00);
    EXPECT_EQ(m.read8(CLIP_MODE), 0);
    EXPECT_EQ(screen_of(m), patterned()) << "the map is whole again";
    if (o.model == GB_MODEL_CGB && o.cgb_flag) {
        // the rectangle saved in state 1: its address, six rows of tiles and attributes
        EXPECT_EQ(read16(m, BG_SAVE), window);
        EXPECT_EQ(read16(m, ATTR_SAVE), window);
        for (unsigned r = 0; r < 6; ++r)
            for (unsigned c = 0; c < 20; ++c) {
                // Saved cells lie packed, 20 to a row, while the map's rows are 32 apart and may
                // wrap. Row 1, column 3 is at $C100 + 2 + 20 + 3 = $C119. Six rows are saved
                // although the window draws five.
                EXPECT_EQ(m.read8(uint16_t(BG_SAVE + 2 + 20 * r + c)), patterned().tiles[model.cell(r, c)]);
                EXPECT_EQ(m.read8(uint16_t(ATTR_SAVE + 2 + 20 * r + c)), patterned().attrs[model.cell(r, c)]);
            }
    }
}

struct WindowCase {
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    Opening opening;
};

// Serves only the TEST_P below, whose tests are registered under the Openings prefix. The plain
// TESTs of the same suite name do not derive from it.
class MessageWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(MessageWindow, OpensAndClosesCallByCall) { run_window(GetParam().opening); }

// The two rounding cases sit on either side of the border: scroll_y $0084 becomes $0088 and puts
// the window on row 30, $0083 becomes $0080 and puts it on row 29. RoundingCarries needs the carry
// into the high byte, from $00FC to $0100 and from $01FF to $0200.
INSTANTIATE_TEST_SUITE_P(
    Openings, MessageWindow,
    testing::Values(WindowCase{"Colour", {}}, WindowCase{"ColourFlagClear", {.cgb_flag = false}},
                    WindowCase{"Monochrome", {.model = GB_MODEL_DMG, .cgb_flag = false}},
                    WindowCase{"ScriptMessagesNonePending", {.message = 0xFFFF}},
                    WindowCase{"ScrollRoundedUp", {.scroll = {0x0104, 0x0084}}},
                    WindowCase{"ScrollRoundedDown", {.scroll = {0x0103, 0x0083}}},
                    WindowCase{"RoundingCarries", {.scroll = {0x00FC, 0x01FF}}},
                    WindowCase{"RowsWrapToTheMapsTop", {.scroll = {0x0000, 0x0088}}},
                    WindowCase{"WindowAtTheMapsTop", {.scroll = {0x0000, 0x0098}}},
                    WindowCase{"ColumnsWrapWithinTheRow", {.scroll = {0x00F0, 0x0080}}},
                    WindowCase{"BothWrapMonochrome", {.model = GB_MODEL_DMG, .cgb_flag = false, .scroll = {0x00F0, 0x0088}}}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// Compares with addresses written out by hand, so a mistake in the model's own formula for the
// place would show here.
TEST(MessageWindow, WrappedPlacesAreTheRowsAndColumnsAsked) {
    // scroll_y low $88: rows 30, 31, 0, 1, 2 shown (3 saved); $98: rows 0-4; scroll_x low $F0: columns 30, 31, 0-17
    struct Place {
        Scroll scroll;
        uint16_t window;
    };
    for (const Place& p : {Place{{0x0000, 0x0088}, 0x9BC0}, Place{{0x0000, 0x0098}, 0x9800}, Place{{0x00F0, 0x0080}, 0x9BBE}}) {
        GuestMachinePair pair;
        pair.both([&](GuestMachine& m) { prepare_window(m, {.scroll = p.scroll}); });
        // Two calls are needed: state 0 rounds the scroll and state 1 stores the window's address.
        for (int call = 0; call < 2; ++call) ASSERT_EQ(pair.call(0x04, WINDOW_STEP).difference, "");
        EXPECT_EQ(read16(pair.translated, FIELD_MSG_WINDOW), p.window) << std::hex << p.scroll.y;
    }
}

// State 0 waits for the flash; a shown pop-up goes before the window saves the map.
TEST(MessageWindow, FlashWaitsAndAShownPopupIsTakenDownFirst) {
    // The two values on either side of the limit: at $B5 the pop-up is on screen and the saved map
    // comes back, at $B4 the map is left as it is. Both end with the timer at 0.
    for (uint8_t timer : {uint8_t(0xB5), uint8_t(0xB4)}) {
        GuestMachinePair pair;
        const Screen map = patterned();
        pair.both([&](GuestMachine& m) {
            prepare_window(m, {});
            // the pop-up's rectangle at $99A0 saved, then drawn over
            write16(m, BG_SAVE, 0x99A0), write16(m, ATTR_SAVE, 0x99A0);
            for (unsigned r = 0; r < 6; ++r)
                for (unsigned c = 0; c < 20; ++c) {
                    // $1A0 is $99A0 - $9800, row 13 of the map. The pop-up keeps its cells in the
                    // same save areas the window uses in state 1, so they have to be put back
                    // before that state overwrites them.
                    const size_t cell = 0x1A0 + r * 32 + c;
                    m.write8(uint16_t(BG_SAVE + 2 + 20 * r + c), map.tiles[cell]);
                    m.write8(uint16_t(ATTR_SAVE + 2 + 20 * r + c), map.attrs[cell]);
                    m.ctx().vram[0x1800 + cell] = 0x70, m.ctx().vram[0x3800 + cell] = 0x00;
                }
            m.write8(POPUP_TIMER, timer);
            m.write8(FLASH_TIMER, 2);
        });
        SCOPED_TRACE("popup_timer " + std::to_string(timer));
        const Screen drawn = screen_of(pair.translated);
        ASSERT_EQ(pair.call(0x04, WINDOW_STEP).difference, "");
        EXPECT_EQ(pair.translated.read8(FIELD_MSG_STATE), 0) << "waits for the flash";
        // While the flash runs the call must leave the map alone, drawn pop-up included.
        EXPECT_EQ(screen_of(pair.translated), drawn);
        pair.both([](GuestMachine& m) { m.write8(FLASH_TIMER, 0); });
        ASSERT_EQ(pair.call(0x04, WINDOW_STEP).difference, "");
        EXPECT_EQ(pair.translated.read8(FIELD_MSG_STATE), 1);
        EXPECT_EQ(pair.translated.read8(POPUP_TIMER), 0);
        EXPECT_EQ(screen_of(pair.translated), timer == 0xB5 ? map : drawn);
    }
}

// With the window open at state 11: what holds it, what shows the next
// script message and what closes it.
struct WaitCase {
    const char* name;
    uint16_t message;
    // One cell to set to `value` before the call; 0 means none. The test clears the cells that can
    // hold the window first, so the one named here is the only thing holding it.
    uint16_t cell;
    uint8_t value;
    uint8_t script_flags;
    uint8_t next_state;
    bool shows_script_message;
};

class MessageWindowState11 : public testing::TestWithParam<WaitCase> {};

TEST_P(MessageWindowState11, WaitsShowsOrCloses) {
    const WaitCase& w = GetParam();
    int shown = 0;
    GuestCallOnBothPaths r = call_on_both_paths(0x04, WINDOW_STEP, [&](GuestMachine& m) {
        prepare_window(m, {.message = w.message});
        // Starts directly in state 11 without opening the window, as only the choice of the next
        // state is under test.
        m.write8(FIELD_MSG_STATE, 11);
        m.write8(FIELD_PAUSE, 0), m.write8(FADE_STATE, 0), m.write8(SCRIPT_WAIT, 0), m.write8(TEXT_STATE, 0);
        m.write8(SCRIPT_WAIT + 1, 0x1F);  // the byte after is not looked at
        // Has to follow the clearing above, since cells from the table, such as $C898 and $D18E,
        // are among those just set to 0.
        if (w.cell) m.write8(w.cell, w.value);
        m.write8(SCRIPT_FLAGS, w.script_flags);
        m.write8(FIELD_STATUS, 0x11);
        // The hook fires during the call, after this lambda has returned, so the counter lives in
        // the test body and is captured by reference. Both machines count into it: one visit on
        // each path makes 2.
        m.on_reaching(0x10, 0x4AFA, [&](GuestMachine&) { ++shown; });
    });
    ASSERT_EQ(r.difference, "");
    EXPECT_EQ(r.translated.read8(FIELD_MSG_STATE), w.next_state);
    EXPECT_EQ(shown, w.shows_script_message ? 2 : 0) << "10:4AFA reached on both paths";
}

// Script flags of $03 mean a message is pending, $01 that none is. The pending message matters
// only when FIELD_MSG is $FFFF: with $2208 the window closes either way. Text still printing comes
// before both, as the last case shows, where $03 is set and nothing is fetched.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageWindowState11,
    testing::Values(WaitCase{"FieldPause", 0x2208, 0xC898, 1, 0, 11, false},
                    WaitCase{"Fade", 0x2208, 0xC834, 0x84, 0, 11, false},
                    WaitCase{"ScriptPaletteEffect", 0x2208, 0xD18E, 0x81, 0, 11, false},
                    WaitCase{"TextPrinting", 0x2208, 0xC808, 1, 0, 11, false},
                    WaitCase{"OwnMessageDone", 0x2208, 0, 0, 0, 12, false},
                    WaitCase{"OwnMessageClosesWithAScriptMessagePending", 0x2208, 0, 0, 0x03, 12, false},
                    WaitCase{"ScriptMessagePendingEvenDuringAFacility", 0xFFFF, 0, 0, 0x03, 11, true},
                    WaitCase{"ScriptWithoutAPendingMessage", 0xFFFF, 0, 0, 0x01, 12, false},
                    WaitCase{"ScriptMessageWaitsForTheText", 0xFFFF, 0xC808, 1, 0x03, 11, false}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// State 20 after the party's fall: silence, a state exit and a fade-out; else neither.
TEST(MessageWindow, CloseAfterTheWipeOutRestartsTheField) {
    for (uint8_t special : {uint8_t(0), uint8_t(1)}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, WINDOW_STEP, [&](GuestMachine& m) {
            prepare_window(m, {});
            // Jumps straight to the last state. Status $41 has a second bit set to show that
            // closing clears bit 0 alone and leaves $40.
            m.write8(FIELD_MSG_STATE, 20), m.write8(FIELD_STATUS, 0x41), m.write8(CLIP_MODE, 3);
            // $FF is a marker: if it is still there after the call, no music was requested.
            m.write8(MAP_SPECIAL_FLAG, special), m.write8(STATE_EXIT, 0), m.write8(MUSIC_REQUEST, 0xFF);
            m.write8(FADE_STATE, 0);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x40);
        EXPECT_EQ(m.read8(CLIP_MODE), 0);
        EXPECT_EQ(m.read8(MUSIC_REQUEST), special ? 0x02 : 0xFF);
        EXPECT_EQ(m.read8(STATE_EXIT), special);
        EXPECT_EQ(m.read8(FADE_STATE), special ? 0x04 : 0x00);
    }
}

// The map routines by themselves.
TEST(WindowMapRoutines, RoundToTheNearestMultipleOf8) {
    struct Round {
        uint16_t in, out;
    };
    for (const Round& c : {Round{0x0004, 0x0008}, Round{0x0003, 0x0000}, Round{0x00FC, 0x0100}, Round{0x01FF, 0x0200},
                           Round{0x0148, 0x0148}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x60F8, [&](GuestMachine& m) {
            write16(m, 0xC300, c.in);
            m.set_hl(0xC300);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(read16(r.translated, 0xC300), c.out) << std::hex << c.in;
        // The routine leaves HL on the word it rounded and returns the new low byte in A, so $00FC
        // gives A = 0.
        EXPECT_EQ(r.translated_call.regs.hl(), 0xC300);
        EXPECT_EQ(r.translated_call.regs.a, uint8_t(c.out));
    }
}

TEST(WindowMapRoutines, NextCellWrapsWithinTheRowAndKeepsAF) {
    struct Step {
        uint16_t in, out;
    };
    // Two routines with the same contract: the low five bits of HL step and wrap while the rest
    // stays, so $983F goes to $9820. Z, H and C are set on entry and N is clear, so a routine that
    // lets its arithmetic disturb the flags is caught.
    for (uint16_t routine : {uint16_t(0x6119), uint16_t(0x61AE)})
        for (const Step& c : {Step{0x983F, 0x9820}, Step{0x9800, 0x9801}, Step{0x9BFF, 0x9BE0}}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, routine, [&](GuestMachine& m) {
                m.set_hl(c.in), m.set_a(0x5A), m.set_bc(0x1234), m.set_flags(true, false, true, true);
            });
            ASSERT_EQ(r.difference, "");
            const GuestRegisters& g = r.translated_call.regs;
            EXPECT_EQ(g.hl(), c.out) << std::hex << routine << " " << c.in;
            EXPECT_EQ(g.a, 0x5A);
            EXPECT_EQ(g.bc(), 0x1234);
            EXPECT_TRUE(g.zf && !g.nf && g.hf && g.cf);
        }
}

TEST(WindowMapRoutines, OffsetsFromTheWindowAndTheTextOriginWrapInTheMap) {
    struct Offset {
        uint16_t base, offset, out;
    };
    // The two routines differ only in the word they take as base. The sum is folded to ten bits
    // and the base's own map is kept: $9BC0 + $0040 gives $9800, and $9C10 + $0400 comes back to
    // $9C10. Unlike the single step, a column overflow moves on to the next row here.
    for (uint16_t base_cell : {FIELD_MSG_WINDOW, TEXT_ORIGIN})
        for (const Offset& c :
             {Offset{0x9BC0, 0x0040, 0x9800}, Offset{0x9BC0, 0x0080, 0x9840}, Offset{0x9BE0, 0x0040, 0x9820},
              Offset{0x9C10, 0x0400, 0x9C10}, Offset{0x9921, 0x0021, 0x9942}, Offset{0x9D80, 0x0100, 0x9E80},
              Offset{0x98F0, 0x0020, 0x9910}})
            for (bool carry : {false, true}) {
                GuestCallOnBothPaths r =
                    call_on_both_paths(0x04, base_cell == FIELD_MSG_WINDOW ? 0x6105 : 0x61BD, [&](GuestMachine& m) {
                        write16(m, base_cell, c.base);
                        m.set_hl(c.offset), m.set_bc(0x1234), m.set_de(0x5678);
                        m.set_flags(false, false, false, carry);
                    });
                ASSERT_EQ(r.difference, "");
                EXPECT_EQ(r.translated_call.regs.hl(), c.out)
                    << std::hex << c.base << " + " << c.offset << (carry ? ", carry set" : "");
                EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
                EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
            }
}

TEST(WindowMapRoutines, SavedRowAddress) {
    struct Row {
        uint16_t offset, address;
        bool carry;  // on entry
    };
    // The result is the offset plus $C102, the first saved tile after the stored address. Offset
    // $50 is 4 * 20, the start of saved row 4. The last two rows carry into the high byte: $C102 +
    // $00FF = $C201.
    for (const Row& row : {Row{0x0050, 0xC152, false}, Row{0x0050, 0xC152, true}, Row{0x00FF, 0xC201, false},
                           Row{0x0120, 0xC222, true}}) {
        GuestCallOnBothPaths r = call_on_both_paths(
            0x04, 0x60EF, [&](GuestMachine& m) { m.set_de(row.offset), m.set_flags(false, false, false, row.carry); });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.de(), row.address)
            << std::hex << row.offset << (row.carry ? " carry set" : "");
    }
}

// The window's scroll snap (04:60F8): the word to the nearest multiple of 8,
// 4-7 up, whatever the carry on entry.
TEST(WindowMapRoutines, ScrollSnapsToWholeTiles) {
    struct Snap {
        uint16_t in, out;
    };
    // $FFFC + 4 overflows the word, so it snaps to 0 and not to $FFF8.
    for (const Snap& s :
         {Snap{0x00FC, 0x0100}, Snap{0x0123, 0x0120}, Snap{0xFFFC, 0x0000}, Snap{0x0004, 0x0008}, Snap{0x0003, 0x0000}})
        for (bool carry : {false, true}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x60F8, [&](GuestMachine& m) {
                write16(m, 0xC100, s.in);
                m.set_hl(0xC100), m.set_flags(false, false, false, carry);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(read16(r.translated, 0xC100), s.out) << std::hex << s.in << (carry ? " carry set" : "");
            EXPECT_EQ(r.translated_call.regs.a, uint8_t(s.out));
            EXPECT_EQ(r.translated_call.regs.hl(), 0xC100);
        }
}

TEST(WindowMapRoutines, FillAndCopyRunAlongTheRow) {
    GuestCallOnBothPaths fill = call_on_both_paths(0x04, 0x5F9D, [](GuestMachine& m) {
        // With the LCD off, video memory is open to writes at any time, so the result does not
        // hang on display timing.
        m.write8(LCDC, 0), put_screen(m, patterned());
        // A is the tile, B the count and HL the start. Five cells from column 29 fill columns
        // 29-31 and then 0-1 of the same row, leaving HL at column 2, $9822.
        m.set_a(0x7E), m.set_bc(0x0500), m.set_hl(0x983D);
    });
    ASSERT_EQ(fill.difference, "");
    EXPECT_EQ(fill.translated_call.regs.b, 0);
    EXPECT_EQ(fill.translated_call.regs.a, 0x7E);
    EXPECT_EQ(fill.translated_call.regs.hl(), 0x9822);
    Map tiles = patterned().tiles;
    for (size_t cell : {0x3D, 0x3E, 0x3F, 0x20, 0x21}) tiles[cell] = 0x7E;
    EXPECT_EQ(screen_of(fill.translated).tiles, tiles);

    GuestCallOnBothPaths copy = call_on_both_paths(0x04, 0x60C2, [](GuestMachine& m) {
        m.write8(LCDC, 0), put_screen(m, patterned());
        const uint8_t bytes[] = {1, 2, 3};
        m.write(0xC300, bytes);
        // DE is the source, B the count and HL the target. Starting at column 30 of the last row,
        // the third byte lands on $9BE0, not past the map's end at $9C00.
        m.set_de(0xC300), m.set_bc(0x0300), m.set_hl(0x9BFE);
    });
    ASSERT_EQ(copy.difference, "");
    EXPECT_EQ(copy.translated_call.regs.b, 0);
    EXPECT_EQ(copy.translated_call.regs.de(), 0xC303);
    EXPECT_EQ(copy.translated_call.regs.hl(), 0x9BE1);
    tiles = patterned().tiles;
    tiles[0x3FE] = 1, tiles[0x3FF] = 2, tiles[0x3E0] = 3;
    EXPECT_EQ(screen_of(copy.translated).tiles, tiles);
}

TEST(WindowMapRoutines, CanvasMapperPutsTheLinesTwoRowsApart) {
    // The first tile is the canvas address's bits 4-11.
    struct Canvas {
        uint16_t address;
        uint8_t lines, tiles_per_line;
        uint16_t origin;
        uint8_t first_tile;
    };
    // The second canvas starts below $9000: $8F70 without its lowest digit is $8F7, whose low byte
    // is tile $F7. Its second line goes on with $FA, three tiles later.
    for (const Canvas& c : {Canvas{0x9280, 2, 18, 0x9A21, 0x28}, Canvas{0x8F70, 2, 3, 0x9800, 0xF7}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x6160, [&](GuestMachine& m) {
            m.write8(LCDC, 0), put_screen(m, patterned());
            write16(m, TEXT_CANVAS_ADDR, c.address);
            write16(m, TEXT_CANVAS_SIZE, uint16_t(c.tiles_per_line << 8 | c.lines));
            m.set_hl(c.origin);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(read16(m, TEXT_ORIGIN), c.origin);
        Screen expected = patterned();
        for (unsigned line = 0; line < c.lines; ++line)
            for (unsigned i = 0; i < c.tiles_per_line; ++i)
                expected.tiles[(c.origin - 0x9800 + 0x40 * line + i) & 0x3FF] =
                    uint8_t(c.first_tile + c.tiles_per_line * line + i);
        EXPECT_EQ(screen_of(m), expected) << std::hex << "canvas " << c.address << ": tile numbers only, no attributes";
    }
}

// The copies nothing calls give what the home routines they copy give.
TEST(WindowMapRoutines, UncalledCopiesMatchTheirHomeRoutines) {
    struct Copy {
        uint16_t copy, home;
    };
    // Scroll and window shadows with every bit of a tile's row and column
    // set somewhere, and offsets that land in each quarter of the map.
    struct Input {
        uint16_t scroll_x, scroll_y;
        uint8_t window_x, window_y;
        uint16_t offset;
    };
    for (const Input& in : {Input{0x0133, 0x00F5, 0x17, 0x2C, 0x0263}, Input{0x0000, 0x000B, 0x00, 0x0B, 0x0000},
                            Input{0x00FF, 0x0000, 0xFF, 0x00, 0x0100}, Input{0x0007, 0x00F7, 0x07, 0xF7, 0x0021}})
        for (const Copy& c : {Copy{0x61A7, 0x0966}, Copy{0x61D1, 0x098F}, Copy{0x61F4, 0x09B2}, Copy{0x6217, 0x09D5}}) {
            // Both routines get the same memory and registers, so a difference in the results
            // comes from the routines themselves.
            auto prepare = [&](GuestMachine& m) {
                m.write8(LCDC, 0), put_screen(m, patterned());
                write16(m, SCROLL_X, in.scroll_x), write16(m, SCROLL_Y, in.scroll_y);
                m.write8(0xFFB1, in.window_x), m.write8(0xFFB2, in.window_y);
                m.set_hl(in.offset), m.set_bc(0x0300), m.set_a(0x96), m.set_flags(true, true, false, true);
            };
            GuestCallOnBothPaths copy = call_on_both_paths(0x04, c.copy, [&](GuestMachine& m) {
                prepare(m);
                // These two take a map address in HL, not an offset. $983E is column 30, so moving
                // along the row has to wrap. The home call below needs the same change.
                if (c.copy == 0x61A7 || c.copy == 0x6217) m.set_hl(0x983E);
            });
            GuestCallOnBothPaths home = call_on_both_paths(0x00, c.home, [&](GuestMachine& m) {
                prepare(m);
                if (c.copy == 0x61A7 || c.copy == 0x6217) m.set_hl(0x983E);
            });
            ASSERT_EQ(copy.difference, "");
            ASSERT_EQ(home.difference, "");
            const GuestRegisters &a = copy.translated_call.regs, &b = home.translated_call.regs;
            SCOPED_TRACE(testing::Message()
                         << std::hex << "offset " << in.offset << ", scroll " << in.scroll_x << " " << in.scroll_y);
            EXPECT_EQ(a.hl(), b.hl()) << std::hex << c.copy;
            EXPECT_EQ(a.bc(), b.bc()) << std::hex << c.copy;
            // A and the flags are compared for this pair only; for the others just HL, BC and the
            // map have to agree.
            if (c.copy == 0x61A7) {
                EXPECT_EQ(a.a, b.a) << "AF kept";
                EXPECT_EQ(a.zf, b.zf);
                EXPECT_EQ(a.cf, b.cf);
            }
            EXPECT_EQ(screen_of(copy.translated), screen_of(home.translated)) << std::hex << c.copy;
        }
}

}  // namespace
