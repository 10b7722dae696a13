// The field command menu frame by frame under the main loop (menu_frames.h),
// both paths, on the colour and the monochrome model: open, draw, print and
// input one frame each; what open leaves (window, tiles, labels, cleared work
// bytes and records); the command choice's moves and choices; B closing the
// menu; a command's hand-back; the jingle gate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "built_content.h"
#include "home/text/text_fixture.h"
#include "menu_frames.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using Bytes = std::vector<uint8_t>;

// Bits follow the hardware's LCDC register. The tests expect $E1 while the menu covers the screen
// and $83 once the field is back.
constexpr uint16_t LCDC_SHADOW = 0xC88E;
constexpr uint8_t TILE_BLANK = 0x7E, CURSOR_TILE = 0x60, SFX_CONFIRM = 0x35;
// The label message's character codes, tile by tile ($00-$25).
const std::string LABELS = "STATCASTITEMGEARNOTHINGENDP/HPMPLVALLU";
// Letters only, apart from the two signs: S gives $0A + 18 = $1C. A space, digit or small letter
// would quietly give the code of some other character.
uint8_t code_of(char c) { return c == '-' ? 0x43 : c == '/' ? 0x48 : uint8_t(0x0A + (c - 'A')); }

// Indexes the VRAM array by the offset from $8000, so the bank selected through $FF4F plays no
// part. A tile is 8 rows of 2 bytes, and the address must leave 16 bytes before the end of VRAM.
Bytes tile_bytes(const GuestMachine& m, uint16_t address) {
    return Bytes(m.ctx().vram + (address - 0x8000), m.ctx().vram + (address - 0x8000) + 16);
}
// The window tile set as converted ($4C-$7F, unpacked).
Bytes window_tiles() {
    return built_content("window_tiles.bin");
}
std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "colour" : "monochrome"; }

// The parameter is the console model, so each test of this suite runs once per model named in the
// instantiation at the end.
class CommandMenuFrames : public testing::TestWithParam<uint32_t> {};

TEST_P(CommandMenuFrames, OpenDrawPrintAndInputTakeAFrameEach) {
    MenuFrames menu(GetParam());
    menu.open();
    menu.frame();
    const auto& f = menu.frames();
    // A frame's state is the one it leaves for the next: frame 0 has done the opening and leaves
    // the draw. open() covers frames 0 to 2, so frame 3 is the first one to run the input state.
    EXPECT_EQ(f[0].state, MENU_DRAW);
    EXPECT_EQ(f[1].state, MENU_PRINT);
    EXPECT_EQ(f[2].state, MENU_INPUT);
    EXPECT_EQ(f[3].state, MENU_INPUT);
    EXPECT_EQ(f[0].tile(1, 1), TILE_BLANK) << "open draws no window";
    EXPECT_EQ(f[1].tile(0, 0), 0x64) << "the command window comes with the draw";
    EXPECT_EQ(f[1].tile(5, 13), TILE_BLANK) << "the status rows come with the print";
    // Digit tiles are $70 plus the digit, and levels are stored one below what is shown, so 4
    // gives $75. A member's figures end at column 5, 11 or 17.
    EXPECT_EQ(f[2].tile(3 + 2, 16), 0x75) << "level byte 4 shows 5";
    EXPECT_EQ(f[2].tile(1, 1), TILE_BLANK) << "the cursor first shows on the input frame";
    EXPECT_EQ(f[3].tile(1, 1), CURSOR_TILE);
}

TEST_P(CommandMenuFrames, OpenPutsUpTheFullScreenWindow) {
    const bool colour = GetParam() == GB_MODEL_CGB;
    MenuFrames menu(GetParam());
    menu.both([colour](GuestMachine& m) {
        MenuParty p;
        p.count = 1;
        // Taking bit 6 away turns $C1 into $81 here and $47 into $07 for member 2; the other bits
        // are set to show that they survive.
        p.members[0].hp = 0, p.members[0].status = 0xC1;
        p.members[1].status = 0x40;
        p.members[2].hp = 0, p.members[2].status = 0x47;
        menu_party(m, p);
        // A filler other than zero tells a byte the open clears from one it leaves alone. Both
        // fills reach past the cleared ranges so that the neighbours can be checked too.
        m.fill(MENU_CURSOR, 0x14, 0x5A);
        m.fill(CMD_MENU_SUBSTATE, 8, 0x5A);
        // Zero leaves the jingle gate unarmed; the gate test below arms it by writing 1 here.
        m.write8(MENU_MISC, 0x00);
        m.write8(WINDOW_POS, 0x50), m.write8(WINDOW_POS + 1, 0x60);
        if (colour) {
            // Attributes lie in VRAM bank 1 at the same addresses as the map. Bank 0 has to be
            // selected again afterwards, or the tile fills below would land in bank 1.
            m.write8(0xFF4F, 1);
            m.fill(0x9C00, 0x400, 0x07);
            m.write8(0xFF4F, 0);
        }
        // Dirties $8800-$97FF, so a tile found blank later must have been written by the open.
        m.fill(0x8800, 0x1000, 0x3C);
        m.fill(0x9800, 0x20, 0x5A);  // the field's map row behind the tiles
    });
    const MenuFrame f = menu.frame();
    GuestMachine& m = menu.interpreted();
    EXPECT_EQ(f.state, MENU_DRAW);
    // The hardware counts the window's X from 7 pixels left of the screen, so 7 and 0 put its
    // corner exactly on the screen's.
    EXPECT_EQ(m.read8(WINDOW_POS), 7);
    EXPECT_EQ(m.read8(WINDOW_POS + 1), 0);
    // $E1 sets bits 7, 6, 5 and 0: display on, window map at $9C00, window on, background on. Bit
    // 1 clear hides the sprites. Bit 4 clear makes tile numbers signed around $9000, which is why
    // label tile 0 is looked for there and blank tile $7E lies at $97E0.
    EXPECT_EQ(m.read8(LCDC_SHADOW), 0xE1);
    // $9DC1 is $9C00 + 32 * 14 + 1: row 14, column 1 of the window map.
    EXPECT_EQ(field::read16(m, TEXT_WINDOW_ORIGIN), 0x9DC1);
    EXPECT_EQ(m.read8(PALETTE_SCENE), 1);
    EXPECT_EQ(m.read8(SGB_ATTR_FILE), 1);
    for (int cell = 0; cell < 0x400; ++cell) {
        ASSERT_EQ(f.window[size_t(cell)], TILE_BLANK) << "cell " << cell;
        if (colour) {
            // On the colour model the frame's window holds the 32 by 32 tile numbers first and
            // their attributes from $400 on.
            ASSERT_EQ(f.window[size_t(0x400 + cell)], 0) << "attribute of cell " << cell;
        }
    }

    // the labels as tiles $00-$25, the rest of $8800-$97FF blank but for the
    // window set at $94C0 and the names rendered into it
    for (size_t t = 0; t < LABELS.size(); ++t) {
        EXPECT_EQ(tile_bytes(m, uint16_t(0x9000 + 16 * t)), text::glyph(m, code_of(LABELS[t]))) << "label tile " << t;
    }
    const Bytes blank = text::blank_tile();
    for (uint16_t a = 0x8800; a < 0x94C0; a += 16) {
        // The 38 labels take $9000-$925F, so the blank check covers $8800-$8FFF and $9260-$94BF.
        if (a >= 0x9000 && a < 0x9000 + 16 * LABELS.size()) continue;
        ASSERT_EQ(tile_bytes(m, a), blank) << std::hex << "tile at $" << a;
    }
    const Bytes window_set = window_tiles();
    // $340 bytes are the 52 tiles $4C-$7F. The size has to stop the test when wrong, because the
    // loop below takes iterators into the set without a bounds check.
    ASSERT_EQ(window_set.size(), 0x9800u - 0x94C0u);
    for (uint16_t a = 0x94C0; a < 0x9800; a += 16) {
        // $9540-$95FF are tiles $54-$5F, which hold rendered text instead of the set's own
        // patterns. The cursor tile $60 is the first one compared again.
        if (a >= 0x9540 && a < 0x9600) continue;  // the name tiles
        const auto at = window_set.begin() + (a - 0x94C0);
        EXPECT_EQ(tile_bytes(m, a), Bytes(at, at + 16)) << std::hex << "window tile at $" << a;
    }
    EXPECT_NE(tile_bytes(m, 0x9540), blank) << "member 0's name";
    EXPECT_EQ(m.read(0x9800, 0x20), Bytes(0x20, 0x5A)) << "the window set stops at $97FF";

    // the cleared work bytes and the ones beside them
    EXPECT_EQ(m.read(MENU_CURSOR, 8), Bytes(8, 0x00));
    EXPECT_EQ(m.read8(MENU_CURSOR + 8), 0x5A);
    EXPECT_EQ(m.read8(MENU_CURSOR + 10), 0x5A);
    EXPECT_EQ(m.read(MENU_WORD, 8), Bytes(8, 0x00));
    EXPECT_EQ(m.read8(MENU_WORD + 8), 0x5A);
    EXPECT_EQ(m.read(CMD_MENU_SUBSTATE, 7), Bytes(7, 0x00));
    EXPECT_EQ(m.read8(CMD_MENU_SUBSTATE + 7), 0x5A);
    // status bit 6 leaves the records with no hit points, the third (beyond
    // the party's count) too; the member with hit points keeps it
    EXPECT_EQ(m.read8(uint16_t(record(0) + 0x20)), 0x81);
    EXPECT_EQ(m.read8(uint16_t(record(1) + 0x20)), 0x40);
    EXPECT_EQ(m.read8(uint16_t(record(2) + 0x20)), 0x07);
}

TEST_P(CommandMenuFrames, TheCommandWindowGoldAndPartyWindowAfterTheDraw) {
    MenuFrames menu(GetParam());
    menu.both([](GuestMachine& m) {
        MenuParty p;
        // The order lists member numbers by column, so the values set for member 0 are expected in
        // the second column, columns 9 to 11.
        p.order = {2, 0, 1};
        p.members[2].status = 0x80;
        // Chosen for the three widths: 7 is padded with two blanks, 125 fills its three cells, and
        // level 98 shows as 99 behind one blank.
        p.members[0].hp = 7, p.members[0].mp = 125, p.members[0].level = 98;
        p.gold = 99999;
        menu_party(m, p);
    });
    menu.open();
    const MenuFrame& f = menu.frames().back();
    // command window: labels item, spell / status, equipment
    const uint8_t row1[] = {0x68, 0x7E, 0x08, 0x09, 0x0A, 0x0B, 0x7E, 0x04, 0x05, 0x06, 0x07, 0x69};
    const uint8_t row3[] = {0x68, 0x7E, 0x00, 0x01, 0x02, 0x03, 0x7E, 0x0C, 0x0D, 0x0E, 0x0F, 0x69};
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(f.tile(c, 1), row1[c]) << "row 1 column " << c;
        EXPECT_EQ(f.tile(c, 3), row3[c]) << "row 3 column " << c;
    }
    EXPECT_EQ(f.tile(0, 0), 0x64);
    EXPECT_EQ(f.tile(11, 4), 0x67);
    // gold 99,999 in five cells
    for (int c = 14; c <= 18; ++c) EXPECT_EQ(f.tile(c, 1), 0x79) << "gold column " << c;
    EXPECT_EQ(f.tile(12, 0), 0x64);
    EXPECT_EQ(f.tile(19, 2), 0x67);
    // three columns in party order: member 2 (fallen), 0, 1
    EXPECT_EQ(f.tile(19, 12), 0x65) << "the 20-column window";
    // Tile $51 marks the member with status $80; member 0, without it, has a blank in the same
    // place of its own column.
    EXPECT_EQ(f.tile(5, 13), 0x51);
    EXPECT_EQ(f.tile(11, 13), TILE_BLANK);
    EXPECT_EQ(f.tile(9, 14), 0x7E);
    EXPECT_EQ(f.tile(10, 14), 0x7E);
    EXPECT_EQ(f.tile(11, 14), 0x77);
    EXPECT_EQ(f.tile(9, 15), 0x71);
    EXPECT_EQ(f.tile(10, 15), 0x72);
    EXPECT_EQ(f.tile(11, 15), 0x75);
    EXPECT_EQ(f.tile(9, 16), 0x7E);
    EXPECT_EQ(f.tile(10, 16), 0x79);
    EXPECT_EQ(f.tile(11, 16), 0x79);
    EXPECT_EQ(f.tile(15, 14), 0x7E);
    EXPECT_EQ(f.tile(16, 14), 0x73);
    EXPECT_EQ(f.tile(17, 14), 0x70);
}

// Bit 0 of the cursor is the column and bit 1 the row, so the mark stands at column 1 or 6 and row
// 1 or 3. A vertical press wins over a horizontal one, and each direction simply flips its bit:
// Left from the left column lands on the right one.
TEST_P(CommandMenuFrames, UpWithRightTogglesTheRowOnly) {
    MenuFrames menu(GetParam());
    menu.open();
    const MenuFrame& f = menu.frame(JOY_UP | JOY_RIGHT);
    EXPECT_EQ(f.cursor, 2);
    EXPECT_EQ(f.state, MENU_INPUT);
    EXPECT_EQ(f.tile(1, 3), CURSOR_TILE);
    EXPECT_EQ(f.tile(1, 1), TILE_BLANK);
    const MenuFrame bottom_right = menu.frame(JOY_LEFT);
    EXPECT_EQ(bottom_right.cursor, 3);
    EXPECT_EQ(bottom_right.tile(6, 3), CURSOR_TILE);
    // Up and Down together flip the row once, 3 to 1; two flips would have left the cursor on 3.
    const MenuFrame top_right = menu.frame(JOY_DOWN | JOY_UP);
    EXPECT_EQ(top_right.cursor, 1);
    EXPECT_EQ(top_right.tile(6, 1), CURSOR_TILE);
    EXPECT_EQ(top_right.tile(6, 3), TILE_BLANK);
    EXPECT_EQ(menu.frame(JOY_START | JOY_SELECT).cursor, 1);
    EXPECT_EQ(menu.frames().back().state, MENU_INPUT);
}

TEST_P(CommandMenuFrames, DownWithAChoosesTheCommandInTheOtherRow) {
    MenuFrames menu(GetParam());
    menu.open();
    const MenuFrame& f = menu.frame(JOY_DOWN | JOY_A);
    // The move comes before the choice within one frame: Down makes the cursor 2, then A adds bit
    // 7 as the chosen mark. The sub-state is the cursor plus one, here 3.
    EXPECT_EQ(f.cursor, 0x82);
    EXPECT_EQ(f.substate, 3) << "the status command";
    EXPECT_EQ(f.state, MENU_DRAW);
    EXPECT_EQ(f.step, 0);
    EXPECT_EQ(f.sfx, SFX_CONFIRM);
    EXPECT_EQ(f.tile(1, 3), 0x61) << "the chosen mark";
    for (int row = 12; row < 18; ++row) {
        for (int c = 0; c < 32; ++c) ASSERT_EQ(f.tile(c, row), TILE_BLANK) << "row " << row << " column " << c;
    }
    EXPECT_EQ(f.tile(0, 0), 0x64) << "the command window stays";
}

TEST_P(CommandMenuFrames, AWithBChoosesAndKeepsTheMenuOpen) {
    MenuFrames menu(GetParam());
    menu.both([](GuestMachine& m) { m.fill(MENU_CURSOR + 1, 7, 0x33), m.write8(MENU_SUBSTATE, 2); });
    menu.open();
    EXPECT_EQ(menu.frame(JOY_LEFT).cursor, 1);
    EXPECT_EQ(menu.frame(JOY_DOWN).cursor, 3);
    // Filled a second time because the open clears these bytes; only now does a zero show that the
    // choice itself cleared them.
    menu.both([](GuestMachine& m) { m.fill(MENU_CURSOR + 1, 7, 0x33), m.write8(MENU_VALUE, 9); });
    // A is taken before B: the state goes to the draw, not to the close.
    const MenuFrame& f = menu.frame(JOY_A | JOY_B);
    GuestMachine& m = menu.interpreted();
    EXPECT_EQ(f.substate, 4) << "the equipment command";
    EXPECT_EQ(f.state, MENU_DRAW);
    EXPECT_EQ(m.read(MENU_CURSOR + 1, 7), Bytes(7, 0x00));
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0) << "equipment starts with member 0";
}

TEST_P(CommandMenuFrames, BClosesTheMenuOnTheNextFrame) {
    MenuFrames menu(GetParam());
    menu.open();
    // Both values differ from what the close must leave, so a close that skipped either write
    // would be noticed.
    menu.both([](GuestMachine& m) { m.write8(field::SPRITE_TILE_SLOT, 0x55), m.write8(LCDC_SHADOW, 0xE1); });
    const MenuFrame& b = menu.frame(JOY_B);
    EXPECT_EQ(b.state, MENU_CLOSE);
    EXPECT_EQ(b.sfx, 0xFF) << "B makes no sound";
    EXPECT_EQ(b.tile(1, 1), CURSOR_TILE) << "the cursor is still drawn";
    const MenuFrame& f = menu.frame();
    GuestMachine& m = menu.interpreted();
    // The close leaves the state ready for the next opening.
    EXPECT_EQ(f.state, MENU_OPEN);
    EXPECT_EQ(f.substate, 0);
    EXPECT_EQ(m.read8(field::FIELD_STATUS), 0x00);
    // $83 sets bits 7, 1 and 0: display, sprites and background on, with window bit 5 off.
    EXPECT_EQ(m.read8(LCDC_SHADOW), 0x83);
    EXPECT_EQ(m.read8(WINDOW_POS), 7);
    EXPECT_LT(m.read8(field::SPRITE_TILE_SLOT), 0x10) << "the field graphics reloaded: the slots counted again from 0";
    for (int cell = 0; cell < 0x400; ++cell) ASSERT_EQ(f.window[size_t(cell)], TILE_BLANK) << "cell " << cell;
    EXPECT_NE(tile_bytes(m, 0x9540), text::blank_tile()) << "the names rendered again";
}

TEST_P(CommandMenuFrames, ASubStateKeptByTheCloseStaysUntilTheNextOpen) {
    MenuFrames menu(GetParam());
    menu.open();
    menu.both([](GuestMachine& m) { m.write8(CMD_MENU_STATE, MENU_CLOSE), m.write8(CMD_MENU_SUBSTATE, 2); });
    EXPECT_EQ(menu.frame().substate, 2);
    // Bit 1 of the field status is the open menu, which the close cleared; setting it lets the
    // main loop run the menu again. The stale cursor $83, equipment with the chosen mark, must not
    // survive the open.
    menu.both([](GuestMachine& m) { m.write8(field::FIELD_STATUS, 0x02), m.write8(MENU_CURSOR, 0x83); });
    menu.open();
    EXPECT_EQ(menu.frames().back().substate, 0);
    EXPECT_EQ(menu.frame().tile(1, 1), CURSOR_TILE) << "the cursor on the item command again";
}

TEST_P(CommandMenuFrames, AHandBackPutsTheCursorOnTheCommandUsed) {
    MenuFrames menu(GetParam());
    menu.open();
    menu.both([](GuestMachine& m) {
        // The state as a finished command leaves it: draw again in sub-state 0, with the cursor's
        // chosen bit already off. The open is not run, so cursor 3 is kept.
        m.write8(CMD_MENU_STATE, MENU_DRAW), m.write8(CMD_MENU_SUBSTATE, 0), m.write8(CMD_MENU_STEP, 0);
        m.write8(MENU_VALUE, 0), m.write8(MENU_CURSOR, 0x03);
        // Zeroes the window map, so whatever is found there afterwards was drawn anew.
        m.fill(0x9C00, 0x400, 0x00);
    });
    // One frame for the draw and one for the print; the cursor needs the input frame after them.
    menu.idle(2);
    const MenuFrame& f = menu.frame();
    EXPECT_EQ(f.state, MENU_INPUT);
    EXPECT_EQ(f.tile(6, 3), CURSOR_TILE);
    EXPECT_EQ(f.tile(1, 1), TILE_BLANK);
    EXPECT_EQ(f.tile(0, 0), 0x64) << "redrawn";
    EXPECT_EQ(f.tile(5, 13), TILE_BLANK) << "the status rows printed";
    EXPECT_EQ(f.tile(2, 14), 0x1D) << "the party window's hit-point label";
}

struct SpellCase {
    const char* name;
    uint8_t game, count, spells;
    uint8_t step, arg;  // after A: the step and message, or step 0 and the arg kept
};
class SpellPreparation : public testing::TestWithParam<SpellCase> {};

TEST_P(SpellPreparation, SkipsToTheMessageStepWhenNoSpellCanBeCast) {
    const SpellCase& s = GetParam();
    MenuFrames menu;
    menu.both([&s](GuestMachine& m) {
        MenuParty p;
        p.game = s.game, p.count = s.count;
        p.members[0].spells = s.spells;
        menu_party(m, p);
        // A marker that the spell command must leave alone when it goes on to step 0, and replace
        // with the message number when it refuses.
        m.write8(MENU_ARG, 0x77);
        // Set beforehand because both outcomes, refused or not, must clear it.
        m.write8(uint16_t(ITEM_MENU_VARS + 16), 0x01);
    });
    menu.open();
    // Right moves the cursor from 0 to 1 and A chooses it in the same frame, which gives sub-state
    // 2.
    const MenuFrame& f = menu.frame(JOY_RIGHT | JOY_A);
    GuestMachine& m = menu.interpreted();
    EXPECT_EQ(f.substate, 2);
    EXPECT_EQ(f.step, s.step);
    EXPECT_EQ(m.read8(MENU_ARG), s.arg);
    EXPECT_EQ(m.read8(uint16_t(ITEM_MENU_VARS + 16)), 0);
}

// With game 0 the outcome follows member 0's spells: none gives message 2. With game 1 it follows
// the party's count: 0 or 1 gives message 0 even with spells set, while two members go on although
// member 0 has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpellPreparation,
    testing::Values(SpellCase{"FirstGameHeroWithoutSpells", 0, 1, 0, 3, 2},
                    SpellCase{"FirstGameHeroWithSpells", 0, 3, 1, 0, 0x77},
                    SpellCase{"SecondGameAlone", 1, 1, 5, 3, 0},
                    SpellCase{"SecondGameEmptyParty", 1, 0, 5, 3, 0},
                    SpellCase{"SecondGamePartyOfTwo", 1, 2, 0, 0, 0x77}),
    [](const testing::TestParamInfo<SpellCase>& i) { return std::string(i.param.name); });

// The jingle gate with the continuation at the confirm sound (03:4220).
TEST_P(CommandMenuFrames, TheJingleGateHoldsInputUntilBothSlotsAreFree) {
    MenuFrames menu(GetParam());
    menu.open();
    uint8_t slot2 = 0x01, slot3 = 0xFF;
    // The slots are captured by reference, so assigning to the two variables between frames
    // decides what the next call finds.
    menu.before_call = [&slot2, &slot3](GuestMachine& m) {
        m.write8(SOUND_SLOT_2, slot2), m.write8(SOUND_SLOT_3, slot3);
    };
    menu.after_call = [](GuestMachine& m) { m.write8(SOUND_SLOT_2, 0xFF), m.write8(SOUND_SLOT_3, 0xFF); };
    menu.both([](GuestMachine& m) {
        m.write8(MENU_MISC, 1);
        // The continuation's address, low byte first: $20, $42 is $4220.
        m.write8(MENU_MISC + 3, 0x20), m.write8(MENU_MISC + 4, 0x42);
        m.write8(RESUME_MUSIC, 0x06);
    });
    const MenuFrame& a = menu.frame(JOY_B);
    EXPECT_EQ(a.state, MENU_INPUT) << "B ignored while slot 2 plays";
    EXPECT_EQ(a.sfx, 0xFF);
    // Slot 3 holds 0 here and still counts as playing; only $FF means free.
    slot2 = 0xFF, slot3 = 0x00;
    const MenuFrame& b = menu.frame(JOY_DOWN);
    EXPECT_EQ(b.cursor, 0) << "no move while slot 3 plays";
    EXPECT_EQ(b.music, 0xFF);
    slot3 = 0xFF;
    // The frame that finds both slots free brings back the music, runs the continuation and
    // disarms the gate, but does not act on its own B. The menu closes only with the B of the
    // following frame.
    const MenuFrame& c = menu.frame(JOY_B);
    EXPECT_EQ(c.music, 0x06) << "the music back";
    EXPECT_EQ(c.sfx, SFX_CONFIRM) << "the continuation ran in the same frame";
    EXPECT_EQ(c.state, MENU_INPUT) << "instead of the choice";
    EXPECT_EQ(menu.interpreted().read8(MENU_MISC), 0);
    EXPECT_EQ(menu.frame(JOY_B).state, MENU_CLOSE) << "then the choice reads the buttons again";
}

// The generated names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, CommandMenuFrames, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) { return model_name(i.param); });

}  // namespace
