// The vault's frame run frame by frame on both models: the opening (scroll,
// origin, message window, the field pop-up, the saved area), the main menu
// and both sub-menus, leaving, the back handlers, the withdrawal's test of
// what is kept, and a whole visit that starts in the interpreter only at the
// vault's two dispatch entries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "facilities/facility_frames.h"
#include "facilities/facility_visit.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::facility;

// Rows 1, 3 and 5 hold the three text lines of four tiles. The tile numbers run from $F8 through
// $FF to $00-$03, yet their patterns lie in one unbroken run of video memory: $F8 is at $8F80, and
// eight tiles of 16 bytes later $00 is at $9000. That is why one read of 12 * 16 bytes covers the
// whole text.
constexpr uint8_t FRAME_BLOCK[7][8] = {
    {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65}, {0x68, 0x7E, 0xF8, 0xF9, 0xFA, 0xFB, 0x7E, 0x69},
    {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69}, {0x68, 0x7E, 0xFC, 0xFD, 0xFE, 0xFF, 0x7E, 0x69},
    {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69}, {0x68, 0x7E, 0x00, 0x01, 0x02, 0x03, 0x7E, 0x69},
    {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}};

// Flattened row by row, the order in which window_tiles and the area reads are compared, so cell i
// is row i / 8, column i % 8.
Bytes menu_window() {
    Bytes cells;
    for (const auto& row : FRAME_BLOCK) cells.insert(cells.end(), row, row + 8);
    return cells;
}

// The menu canvas (tiles $F8-$03) as window text `index` prints alone into
// three lines of four tiles.
Bytes menu_text(uint8_t index) {
    // A separate machine prints the text with no vault running, so the expected pixels don't come
    // from the visit under test. The canvas has to be set up before the print: HL is its first
    // tile's address, DE its size, four tiles wide and three lines high.
    GuestMachine m(GuestPath::Translated);
    put_field(m);
    m.set_hl(0x8F80), m.set_de(0x0403);
    m.call(0x00, 0x0931);
    m.write8(MSG_GROUP, 9), m.write8(MSG_INDEX, index);
    m.call(0x0E, 0x400F);
    return m.read(0x8F80, 12 * 16);
}

// One tile for each menu entry, in entry order. Comparing the whole list shows both that the mark
// stands at the right entry and that the old one was wiped.
Bytes menu_marks(VaultVisit& v) {
    Bytes marks;
    for (uint16_t cell : MENU_CELLS) marks.push_back(v.window_tiles(cell, 1, 1)[0]);
    return marks;
}

// Checks effects and music of the frames from index `from` on. Passing frames().size() taken
// before an action covers just the frames that follow it; with no frames in the range the answer
// is true.
bool silent(const VaultVisit& v, size_t from = 0) {
    for (size_t i = from; i < v.frames().size(); ++i) {
        if (v.frames()[i].sfx != NO_SOUND || v.frames()[i].music != NO_SOUND) return false;
    }
    return true;
}

// The parameter is the console model. Each test builds its own VaultVisit from it, several where a
// loop needs a fresh start per case.
class VaultFrame : public testing::TestWithParam<uint32_t> {};

// Test name suffixes must be made of letters, digits and underscores, so the model is given as a
// word.
std::string model_name(const testing::TestParamInfo<uint32_t>& info) {
    return info.param == GB_MODEL_CGB ? "Colour" : "Monochrome";
}

TEST_P(VaultFrame, OpeningSavesTheAreaAndPlacesTheMessageWindow) {
    VaultVisit v(GetParam());
    v.set_scroll(0x0113, 0x0025);  // snapped to $0110 and $0028: row 5, column 2
    // Junk goes in first so that the checks below prove a write: the cursor bytes must turn from
    // $33 to 0, and on the monochrome model the attribute save must still hold $A5, as there are
    // no attributes to save there.
    v.both([](GuestMachine& g) {
        g.fill(MENU_CURSOR, 8, 0x33);
        g.fill(WINDOW_ATTRS_SAVE, 260, 0xA5);
        g.write8(CURSOR_BLINK, 9);
        g.write8(SPRITE_CLIP_MODE, 0);
        g.set_hl(VAULT_MSG_BASE + MSG_ANYTHING_ELSE);
    });
    // a message still printing when the vault opens
    ASSERT_EQ(v.pair.call(0x00, 0x1B09).difference, "");
    v.open(VAULT, VAULT_MSG_BASE);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    // Row 5 is $28 / 8 and column 2 is the low byte $10 / 8, which gives $98A2.
    const uint16_t origin = 0x9800 + 5 * 32 + 2;
    EXPECT_EQ(v.m().read8(MENU_STATE), 1);
    EXPECT_EQ(read16(v.m(), SCROLL_X), 0x0110);
    EXPECT_EQ(read16(v.m(), SCROLL_Y), 0x0028);
    EXPECT_EQ(v.origin(), origin);
    // $01C1 is 14 * 32 + 1: the message window starts 14 rows below the origin and one column in.
    // map_cell does the wrapping at the map's edges.
    EXPECT_EQ(read16(v.m(), TEXT_WINDOW_ORIGIN), map_cell(origin, 0x01C1));
    EXPECT_EQ(v.m().read(MENU_CURSOR, 8), Bytes(8, 0));
    EXPECT_EQ(v.m().read8(CURSOR_BLINK), 0);
    EXPECT_EQ(v.m().read8(SPRITE_CLIP_MODE), 3);
    // 260 cells are 13 rows of 20 columns. The save has to be taken before a window is drawn,
    // since erasing a window later brings back the field's own cells.
    EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), v.field_area_tiles());
    EXPECT_EQ(v.m().read(WINDOW_ATTRS_SAVE, 260), v.colour() ? v.field_area_attributes() : Bytes(260, 0xA5));
    EXPECT_EQ(v.area_tiles(), v.field_area_tiles()) << "nothing drawn yet";

    // The state stays 1 for as long as text prints, and the first frame after the text has ended
    // moves it to 2.
    ASSERT_NO_FATAL_FAILURE(v.until_quiet());
    EXPECT_EQ(v.m().read8(MENU_STATE), 1) << "the main menu waits for the message";
    EXPECT_EQ(v.area_tiles(), v.field_area_tiles());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.m().read8(MENU_STATE), 2);
}

// One scroll position with the position it must snap to and the map address of the area's top left
// cell. The name goes into the failure text.
struct ScrollCase {
    const char* name;
    uint16_t x, y;            // before
    uint16_t snapped_x, snapped_y;
    uint16_t origin;
};

TEST_P(VaultFrame, TheScrollSnapsAndTheAreaWrapsInTheMap) {
    // Snapping goes to the nearest multiple of 8, with 4 rounding up: $FB + 4 = $FF gives $F8,
    // while $FC + 4 = $100 carries into the high byte. The map is 256 pixels wide and high, so the
    // origin follows from the low bytes alone: $0100 is column 0 again. In the corner case row 31
    // and column 31 give $9800 + $3FF = $9BFF.
    const ScrollCase cases[] = {{"x_FC_column_0", 0x00FC, 0x0000, 0x0100, 0x0000, 0x9800},
                                {"x_FB_column_31", 0x00FB, 0x0000, 0x00F8, 0x0000, 0x9800 + 31},
                                {"y_F8_row_31", 0x0000, 0x00F8, 0x0000, 0x00F8, 0x9800 + 31 * 32},
                                {"high_bytes_ignored", 0x02FC, 0x01FB, 0x0300, 0x01F8, 0x9800 + 31 * 32},
                                {"corner", 0x00FA, 0x00F6, 0x00F8, 0x00F8, 0x9BFF}};
    for (const ScrollCase& c : cases) {
        VaultVisit v(GetParam());
        v.set_scroll(c.x, c.y);
        v.open(VAULT, VAULT_MSG_BASE);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(read16(v.m(), SCROLL_X), c.snapped_x) << c.name;
        EXPECT_EQ(read16(v.m(), SCROLL_Y), c.snapped_y) << c.name;
        EXPECT_EQ(v.origin(), c.origin) << c.name;
        // row 0 from the origin's row, row 1 from the map row after it, wrapped
        EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), v.field_area_tiles()) << c.name;
        // Byte 20 is the first cell of the second saved row. From origin $9BE0 the next row wraps
        // to $9800 rather than running on to $9C00, which belongs to the other map.
        EXPECT_EQ(v.m().read8(WINDOW_TILES_SAVE + 20), field_tile(map_cell(c.origin, 0x0020))) << c.name;
    }
}

TEST_P(VaultFrame, TheFieldPopUpIsWrittenBackFromB5) {
    const uint16_t popup = 0x9800 + 7 * 32 + 3;  // row 2 of the area below
    // $B4 and $B5 stand on the two sides of the limit, $00 and $FF at the ends of the range.
    for (uint8_t timer : {0x00, 0xB4, 0xB5, 0xFF}) {
        VaultVisit v(GetParam());
        v.set_scroll(0x0008, 0x0028);  // origin row 5, column 1
        v.both([&](GuestMachine& g) {
            // Each buffer begins with the map address its cells belong to, and the 120 cells
            // follow from byte 2. The tile pattern $C0 ^ i is different for each of them, so a
            // shifted row or column can't go unnoticed.
            write16(g, BG_SAVE_BUFFER, popup), write16(g, ATTR_SAVE_BUFFER, popup);
            for (int i = 0; i < 120; ++i) {
                g.write8(uint16_t(BG_SAVE_BUFFER + 2 + i), uint8_t(0xC0 ^ i));
                g.write8(uint16_t(ATTR_SAVE_BUFFER + 2 + i), uint8_t(i & 7));
            }
            g.write8(POPUP_TIMER, timer);
        });
        v.open(VAULT, VAULT_MSG_BASE);
        ASSERT_NO_FATAL_FAILURE(v.frame());
        // The timer is cleared whether or not the cells were written back.
        EXPECT_EQ(v.m().read8(POPUP_TIMER), 0) << int(timer);
        const bool written = timer >= 0xB5;
        Bytes tiles = v.field_area_tiles(), attributes = v.field_area_attributes();
        if (written) {
            for (int i = 0; i < 120; ++i) {
                // The pop-up is 20 columns wide but starts at area column 2, so its last two
                // columns fall outside the area. Cell 17 lands in column 19 and counts, cell 18
                // would be column 20 and is left out, and cell 20 starts row 3 at column 2.
                const int row = 2 + i / 20, column = 2 + i % 20;  // the pop-up from area column 2
                if (column < AREA_COLUMNS) {
                    tiles[row * AREA_COLUMNS + column] = uint8_t(0xC0 ^ i);
                    attributes[row * AREA_COLUMNS + column] = uint8_t(i & 7);
                }
            }
        }
        // The saved area has to hold the written-back cells, which pins the order: first the
        // pop-up's cells go back to the map, then the area is saved. The other way round, closing
        // the vault would bring the pop-up back.
        EXPECT_EQ(v.m().read(WINDOW_TILES_SAVE, 260), tiles) << "timer " << int(timer);
        if (v.colour()) {
            EXPECT_EQ(v.m().read(WINDOW_ATTRS_SAVE, 260), attributes) << "timer " << int(timer);
        }
    }
}

TEST_P(VaultFrame, TheMainMenuWithItsTextTheGoldAndTheCursorOnTheFirstEntry) {
    VaultVisit v(GetParam());
    v.set_gold(4321);
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    // The expected area is the field with the gold window, then the menu laid over its top left
    // corner. Menu cell 9, for instance, is row 1, column 1, which is area cell 21.
    Bytes expected = field_with(v, GOLD_WINDOW, 8, gold_window(4321));
    const Bytes menu = menu_window();
    for (size_t i = 0; i < menu.size(); ++i) expected[(i / 8) * AREA_COLUMNS + i % 8] = menu[i];
    EXPECT_EQ(v.area_tiles(), expected);
    if (v.colour()) {
        EXPECT_EQ(v.window_attributes(MENU_WINDOW, 8, 7), Bytes(56, 0));
        EXPECT_EQ(v.window_attributes(GOLD_WINDOW, 8, 3), Bytes(24, 0));
    }
    EXPECT_EQ(v.m().read(0x8F80, 12 * 16), menu_text(0));
    // The menu text is printed through a canvas of its own at $8F80. The message canvas has to be
    // in force again afterwards, or the next message would be drawn into the menu's tiles.
    EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
    EXPECT_EQ(v.m().read8(TEXT_CANVAS_SIZE), 2);
    EXPECT_EQ(v.m().read8(TEXT_CANVAS_SIZE + 1), 18);
    EXPECT_EQ(v.m().read8(MENU_CURSOR), 0);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(menu_marks(v), (Bytes{CURSOR, BLANK, BLANK}));
    EXPECT_TRUE(silent(v));
}

TEST_P(VaultFrame, UpAndDownWrapInTheMainMenuAndTheSubMenus) {
    VaultVisit v(GetParam());
    // With nothing kept the withdrawal would answer with a message instead of its sub-menu.
    v.set_balance(1);
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    // The steps take the cursor through 0, 2, 0, 1, 0, 2 and back to 0, so each menu is left as it
    // was found. An ASSERT inside the lambda returns from the lambda alone, which is why the calls
    // are wrapped as well.
    auto wraps = [&](uint16_t cursor, const char* menu) {
        ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
        EXPECT_EQ(v.m().read8(cursor), 2) << menu << ": Up from the first entry";
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        EXPECT_EQ(v.m().read8(cursor), 0) << menu << ": Down from the last entry";
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
        EXPECT_EQ(menu_marks(v), (Bytes{BLANK, CURSOR, BLANK})) << menu << ": the middle entry";
        ASSERT_NO_FATAL_FAILURE(v.frame(0, UP));
        ASSERT_NO_FATAL_FAILURE(v.frame(UP | DOWN | LEFT | RIGHT | SELECT, UP | DOWN | LEFT | RIGHT | SELECT));
        EXPECT_EQ(v.m().read8(cursor), 2) << menu << ": Up wins over Down; the others do nothing";
        EXPECT_EQ(menu_marks(v), (Bytes{BLANK, BLANK, CURSOR})) << menu;
        ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
    };
    ASSERT_NO_FATAL_FAILURE(wraps(MENU_CURSOR, "main menu"));
    ASSERT_NO_FATAL_FAILURE(v.to_side_menu(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(wraps(SUBMENU_CURSOR, "withdrawal sub-menu"));
    // B only hands over to the back handler. The next frame runs it, and the main menu returns
    // once its message has ended.
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.to_side_menu(DEPOSIT));
    ASSERT_NO_FATAL_FAILURE(wraps(SUBMENU_CURSOR, "deposit sub-menu"));
    ASSERT_NO_FATAL_FAILURE(v.expect_outside_untouched());
}

TEST_P(VaultFrame, AChoosesASideWithTheConfirmSoundAndClearsTheWorkBytes) {
    for (int side : {DEPOSIT, WITHDRAW}) {
        VaultVisit v(GetParam());
        v.set_balance(3);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        // Leftovers from an earlier choice are imitated here. The side's handlers run by step and
        // sub-state, so both must start from 0 along with the work bytes.
        v.both([](GuestMachine& g) {
            g.fill(MENU_CURSOR + 1, 7, 0x44);
            g.fill(MENU_WORD, 8, 0x55);
            g.write8(MENU_STEP, 6), g.write8(MENU_SUBSTATE, 7);
        });
        ASSERT_NO_FATAL_FAILURE(v.choose(side));
        EXPECT_EQ(v.frames().back().sfx, 0x35);
        EXPECT_EQ(v.m().read8(MENU_STATE), 3);
        // Bit 7 marks the entry as taken and the low bits keep which one it is.
        EXPECT_EQ(v.m().read8(MENU_CURSOR), 0x80 | side);
        EXPECT_EQ(v.m().read(MENU_CURSOR + 1, 7), Bytes(7, 0));
        EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0));
        EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 0);
        EXPECT_EQ(v.m().read8(MENU_STEP), 0);
        EXPECT_EQ(v.window_tiles(MENU_CELLS[side], 1, 1)[0], CHOSEN);

        // the side's question over the erased area, then its sub-menu
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(v.area_tiles(), v.field_area_tiles());
        EXPECT_EQ(v.last_message(), side == DEPOSIT ? MSG_DEPOSIT : MSG_WITHDRAW);
        // Counting starts after the confirm sound, so the silence checked below covers the
        // question and the sub-menu's opening.
        const size_t heard = v.frames().size();
        ASSERT_NO_FATAL_FAILURE(v.settle());
        EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 1);
        EXPECT_EQ(v.m().read8(MENU_STEP), 0);
        EXPECT_EQ(v.m().read8(SUBMENU_CURSOR), 0);
        EXPECT_EQ(v.window_tiles(MENU_WINDOW, 8, 7), menu_window());
        // Both sides show the same window text 1; the side lives on in MENU_CURSOR, not in the
        // menu's wording.
        EXPECT_EQ(v.m().read(0x8F80, 12 * 16), menu_text(1));
        EXPECT_EQ(read16(v.m(), TEXT_CANVAS_ADDR), 0x9280) << "the message canvas kept";
        ASSERT_NO_FATAL_FAILURE(v.frame());
        EXPECT_EQ(menu_marks(v), (Bytes{CURSOR, BLANK, BLANK}));
        EXPECT_TRUE(silent(v, heard));
    }
}

// From the main menu with its cursor on `entry`, `buttons` leave: the
// farewell over the gold window alone, then the close.
TEST_P(VaultFrame, BOrStartLeavesSilentlyFromAnyEntryAndTheCloseGivesTheFieldBack) {
    // The pairs with A show that B and Start are tested first: had A won, the entry under the
    // cursor would be taken and the confirm sound heard.
    for (uint8_t buttons : {B, START, uint8_t(A | B), uint8_t(A | START)}) {
        for (int entry = 0; entry < 3; ++entry) {
            VaultVisit v(GetParam());
            v.set_gold(70);
            v.set_balance(5);
            ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
            for (int i = 0; i < entry; ++i) ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
            ASSERT_NO_FATAL_FAILURE(v.frame(buttons));
            EXPECT_EQ(v.m().read8(MENU_STATE), 3);
            // The cursor byte is set to the leave entry whichever entry was selected, so the next
            // frame takes the same path as a chosen Leave. Bit 7 stays clear, unlike after a
            // choice with A.
            EXPECT_EQ(v.m().read8(MENU_CURSOR), 2);
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_EQ(v.m().read8(MENU_STATE), 4);
            EXPECT_EQ(v.last_message(), MSG_FAREWELL);
            EXPECT_EQ(v.area_tiles(), field_with(v, GOLD_WINDOW, 8, gold_window(70)));
            // The end of the text alone doesn't close the vault; the frame after it does. That
            // frame puts back the saved area and the sprite clip mode.
            ASSERT_NO_FATAL_FAILURE(v.until_quiet());
            EXPECT_TRUE(v.visiting()) << "open while the farewell prints";
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_FALSE(v.visiting());
            EXPECT_EQ(v.m().read8(MENU_STATE), 0);
            EXPECT_EQ(v.m().read8(SPRITE_CLIP_MODE), 0);
            EXPECT_EQ(v.area_tiles(), v.field_area_tiles());
            if (v.colour()) {
                EXPECT_EQ(v.area_attributes(), v.field_area_attributes());
            }
            EXPECT_TRUE(silent(v)) << int(buttons) << " on entry " << entry;
            EXPECT_EQ(v.messages(), std::vector<int>{MSG_FAREWELL});
        }
    }
}

TEST_P(VaultFrame, TheLeaveEntryChosenWithAConfirmsAndLeaves) {
    VaultVisit v(GetParam());
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    // The same way out as B, but taken as a choice, so the confirm sound is played.
    ASSERT_NO_FATAL_FAILURE(v.choose(LEAVE));
    EXPECT_EQ(v.frames().back().sfx, 0x35);
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_FAREWELL);
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_FALSE(v.visiting());
}

TEST_P(VaultFrame, WithdrawingFromAnEmptyVaultTellsSoAndGoesBack) {
    VaultVisit v(GetParam());
    // A search of the store that ran one byte too far would find this $44 and open the sub-menu.
    v.set(ITEM_STORE + ITEM_STORE_SIZE, 0x44);  // the step count after the store is not kept
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    ASSERT_NO_FATAL_FAILURE(v.choose(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.last_message(), MSG_NOTHING_KEPT);
    // Step 2 goes past the sub-menu: once the message has ended the sub-state is 4, the back
    // handler, which puts the state back to 1 and asks again.
    EXPECT_EQ(v.m().read8(MENU_STEP), 2);
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 4) << "no sub-menu";
    EXPECT_EQ(v.area_tiles(), v.field_area_tiles());
    ASSERT_NO_FATAL_FAILURE(v.frame());
    EXPECT_EQ(v.m().read8(MENU_STATE), 1);
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_EQ(v.m().read8(MENU_STATE), 2);
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_NOTHING_KEPT, MSG_ANYTHING_ELSE}));
    EXPECT_EQ(v.m().read8(MENU_CURSOR), 0) << "the main menu's cursor on its first entry again";
}

TEST_P(VaultFrame, AnyBalanceOrStoredItemOpensTheWithdrawalSubMenu) {
    // An item of -1 means none is stored. Balance 256 has a low byte of 0, so a test of that byte
    // alone would miss it. The item cases keep the balance at 0, so nothing but the store can open
    // the sub-menu.
    const struct {
        const char* name;
        uint16_t balance;
        int item;
    } cases[] = {{"balance_1", 1, -1}, {"balance_256", 256, -1}, {"entry_00", 0, 0x00}, {"entry_65", 0, 0x65},
                 {"entry_30", 0, 0x30}};
    for (const auto& c : cases) {
        VaultVisit v(GetParam());
        v.set_balance(c.balance);
        if (c.item >= 0) v.set_store(c.item, 1);
        ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
        ASSERT_NO_FATAL_FAILURE(v.to_side_menu(WITHDRAW)) << c.name;
        EXPECT_EQ(v.messages(), std::vector<int>{MSG_WITHDRAW}) << c.name;
    }
}

TEST_P(VaultFrame, BackFromASubMenuToTheMainMenuWithItsCursorOnTheFirstEntry) {
    for (int side : {DEPOSIT, WITHDRAW}) {
        for (int way : {0, 1, 2}) {  // B with A, the third entry, Start
            const bool by_entry = way == 1;
            VaultVisit v(GetParam());
            v.set_balance(9);
            ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
            ASSERT_NO_FATAL_FAILURE(v.to_side_menu(side));
            const size_t before = v.frames().size();
            // Work bytes as a finished digit entry might leave them; the back handler has to clear
            // them before the main menu runs again.
            v.both([](GuestMachine& g) { g.fill(MENU_WORD, 8, 0x66), g.write8(DIGIT_CURSOR, 0x77); });
            if (by_entry) {
                ASSERT_NO_FATAL_FAILURE(v.choose(BACK_ENTRY));
                EXPECT_EQ(v.frames().back().sfx, 0x35);
            } else {
                // The cursor is moved off the first entry, so that the 0 expected later shows a
                // reset and not a cursor that never moved.
                ASSERT_NO_FATAL_FAILURE(v.frame(0, DOWN));
                ASSERT_NO_FATAL_FAILURE(v.frame(way == 2 ? START : B | A));
                EXPECT_TRUE(silent(v, before));
            }
            EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 4);
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_EQ(v.last_message(), MSG_ANYTHING_ELSE);
            EXPECT_EQ(v.m().read8(MENU_STATE), 1);
            EXPECT_EQ(v.m().read8(MENU_SUBSTATE), 0);
            EXPECT_EQ(v.m().read8(MENU_STEP), 0);
            EXPECT_EQ(v.m().read8(SUBMENU_CURSOR), 0);
            EXPECT_EQ(v.m().read8(DIGIT_CURSOR), 0);
            EXPECT_EQ(v.m().read(MENU_WORD, 8), Bytes(8, 0));
            EXPECT_EQ(v.area_tiles(), v.field_area_tiles());
            ASSERT_NO_FATAL_FAILURE(v.settle());
            EXPECT_EQ(v.m().read8(MENU_STATE), 2);
            EXPECT_EQ(v.m().read8(MENU_CURSOR), 0);
            ASSERT_NO_FATAL_FAILURE(v.frame());
            EXPECT_EQ(menu_marks(v), (Bytes{CURSOR, BLANK, BLANK}));
            // Going in a second time shows that the way back left nothing behind that would
            // disturb the next choice.
            ASSERT_NO_FATAL_FAILURE(v.to_side_menu(side));
            EXPECT_EQ(v.m().read8(SUBMENU_CURSOR), 0) << "the sub-menu opens on its first entry";
        }
    }
}

TEST_P(VaultFrame, AVisitRunsTranslatedButTheTwoDispatchEntries) {
    // Tracking has to be on before the visit starts, or the sites reached while opening would not
    // be recorded.
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    VaultVisit v(GetParam());
    v.set_gold(5000);
    v.set_balance(2);
    ASSERT_NO_FATAL_FAILURE(v.to_main_menu());
    ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(DEPOSIT));
    // Three units take 3000 gold: 5000 becomes 2000 and the balance 2 becomes 5. The withdrawal of
    // 4 then gives 4000 back, so the visit ends with 6000 gold and a balance of 1.
    ASSERT_NO_FATAL_FAILURE(v.enter(3));
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.to_digit_entry(WITHDRAW));
    ASSERT_NO_FATAL_FAILURE(v.enter(4));
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    ASSERT_NO_FATAL_FAILURE(v.frame(B));
    ASSERT_NO_FATAL_FAILURE(v.frame());
    ASSERT_NO_FATAL_FAILURE(v.settle());
    EXPECT_FALSE(v.visiting());
    EXPECT_EQ(v.messages(), (std::vector<int>{MSG_DEPOSIT, MSG_HOW_MUCH, MSG_DEPOSITED, MSG_ANYTHING_ELSE,
                                              MSG_WITHDRAW, MSG_BALANCE, MSG_WITHDRAWN, MSG_ANYTHING_ELSE,
                                              MSG_FAREWELL}));
    EXPECT_EQ(v.gold(), 6000u);
    EXPECT_EQ(v.balance(), 1);
    // The sites are written as bank and address. Code that newly falls back to the interpreter
    // during a visit would add a site to this list.
    expect_rom_fallback_sites(v.m().ctx(), std::vector<std::string>{"1D:430D", "1D:445C"});
}

INSTANTIATE_TEST_SUITE_P(Models, VaultFrame, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG), model_name);

}  // namespace
