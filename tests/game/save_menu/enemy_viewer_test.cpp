// The save-record menu's enemy and animation viewer run frame by frame: the
// enemy shown as slot 0, the animation numbers and their labels, starting
// and refusing animations, on both paths and both models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "built_content.h"
#include "guest_machine.h"
#include "record_menu_fixture.h"

// Runs the enemy and animation viewer one frame at a time and checks guest work RAM and video RAM
// after each frame. Most tests call open(), place values straight into WORK and CURSOR with set(),
// then run one frame with the buttons under test. choose() steps onto an animation number so that
// its label is printed, and start() adds the A press. MODE_SUBSTATE links the stages: it is 1
// while the viewer takes input and 2 while an animation runs, so a test that starts a second
// animation first puts it back to 1.
extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace record_menu_fixture;

constexpr uint8_t VIEWER = 4;
constexpr uint16_t GAME_SELECT = 0xC8EA, JOY_HELD = 0xC826, PARTY_COUNT = 0xCAF7, BATTLE_PARTY_FLAG = 0xD2A1;
// FIGURE_MODE is the last of the five bytes that the tests read from FIGURE_STATE ($D2EE + 4 =
// $D2F2), so the $FF of a refusal lands inside that block. FIGURE_STEP is the byte straight after
// it.
constexpr uint16_t FIGURE_STATE = 0xD2EE, FIGURE_MODE = 0xD2F2, FIGURE_STEP = 0xD2F3, SLOTS = 0xD331;
constexpr uint16_t GROUPS = 0xD2FA, MARKER = 0x9861, PICTURE = 0x98A0;
// The three canvases lie end to end, each $80 bytes or eight tiles of 16 bytes: $9180, $9200,
// $9280. Text that ran past its own canvas would therefore show up in the first tile of the next
// one, which the canvas tests rely on.
constexpr uint16_t NAME_CANVAS = 0x9180, LABEL_CANVAS = 0x9200, WINDOW_CANVAS = 0x9280, WINDOW_TILES = 0x94C0;
constexpr uint16_t MSG_GROUP = 0xC805, MSG_INDEX = 0xC806, BLOW_ARGUMENT = 0xFFCE;

// The blank tile pattern: every pixel colour 1.
std::vector<uint8_t> blank_tile() {
    std::vector<uint8_t> tile;
    // A tile row is two bytes, low bit plane first, so $FF $00 gives eight pixels with low bit 1
    // and high bit 0. Eight such rows make the 16 bytes.
    for (int i = 0; i < 8; ++i) tile.insert(tile.end(), {0xFF, 0x00});
    return tile;
}

class EnemyViewer : public RecordMenu {
  protected:
    // The flag is set whatever model the options choose, so the monochrome fixture below runs with
    // it set too.
    explicit EnemyViewer(const GuestOptions& options = {}) : RecordMenu(options) { model_flag = true; }
    // The viewer entered and its first frame run.
    void open() {
        // A failed ASSERT only leaves the function it stands in. The wrapper passes that failure
        // on, so the helpers and the tests stop instead of running on from a half-prepared state.
        ASSERT_NO_FATAL_FAILURE(enter(VIEWER));
        ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    }
    // Animation `number` chosen with a step onto it, so that its label is printed.
    void choose(uint8_t number) {
        set(CURSOR, 1);
        set(WORK + 1, number == 0 ? 1 : uint8_t(number - 1));
        // Zero has to be approached from 1 with Left, because Right from 58 wraps to 1 and skips
        // it. Other numbers are approached from one below with Right, for example 27 from 26.
        ASSERT_NO_FATAL_FAILURE(frame(0, number == 0 ? LEFT : RIGHT));
        ASSERT_EQ(m().read8(WORK + 1), number);
    }
    // Animation `number` chosen and A pressed.
    void start(uint8_t number, uint8_t held = 0) {
        ASSERT_NO_FATAL_FAILURE(choose(number));
        set(JOY_HELD, held);
        // The held byte is written after choose() has run its own frame, so the chosen value is in
        // place for the frame on which A counts.
        ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    }
};

TEST_F(EnemyViewer, EntryShowsEnemyOneAnimationZeroAndMarker02) {
    // Calls enter() rather than open() so that what the set-up alone leaves can be checked before
    // the first frame runs.
    ASSERT_NO_FATAL_FAILURE(enter(VIEWER));
    EXPECT_EQ(m().read8(PARTY_COUNT), 3);
    EXPECT_EQ(m().read8(BATTLE_PARTY_FLAG), 1);
    EXPECT_EQ(vram(m(), 0x9820, 3), (std::vector<uint8_t>{0x7E, 0x7E, 0x7E}));
    EXPECT_EQ(vram(m(), 0x9824, 1)[0], 0x18);
    EXPECT_EQ(vram(m(), 0x9844, 8), (std::vector<uint8_t>{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}));
    const std::vector<uint8_t> window_tiles = built_content("window_tiles.bin");
    // 832 bytes are 52 tiles, which fill $94C0 up to $97FF, right below the tile map at $9800.
    EXPECT_EQ(window_tiles.size(), 832u);
    EXPECT_EQ(vram(m(), WINDOW_TILES, window_tiles.size()), window_tiles) << "the converted window tiles";
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(m().read(WORK, 5), (std::vector<uint8_t>{1, 0, 0, 0, 0}));
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1);
    // A digit is drawn as the tile one above its value, so $01 $03 reads "02" and the $01 $01
    // checked further down reads "00".
    EXPECT_EQ(vram(m(), MARKER, 2), (std::vector<uint8_t>{0x01, 0x03}));
    // Map row 3 starts at $9860. The 17 cells from column 3 reach column 19, the last one visible
    // on the 20-column screen.
    EXPECT_EQ(vram(m(), 0x9863, 17), std::vector<uint8_t>(17, 0x7E)) << "row 3 past the marker";
    EXPECT_EQ(m().read(GROUPS, 4), (std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF}));
    // The third byte is the picture's left column, which centres it in 20 columns: (20 - 2) / 2 =
    // 9.
    EXPECT_EQ(m().read(SLOTS, 3), (std::vector<uint8_t>{1, 0, 9})) << "width 2 from column 9";
    EXPECT_NE(vram(m(), NAME_CANVAS, 0x80), std::vector<uint8_t>(0x80, 0)) << "the name";
    EXPECT_NE(vram(m(), LABEL_CANVAS, 0x80), std::vector<uint8_t>(0x80, 0)) << "the label";
    // The label is already printed by the first frame, but the animation's digits are checked only
    // after a second one.
    ASSERT_NO_FATAL_FAILURE(frame(0, 0));
    EXPECT_EQ(vram(m(), 0x9841, 2), (std::vector<uint8_t>{0x01, 0x01})) << "animation 0";
}

// The cursor value doubles as the offset of the stepped field from WORK: 0 is the enemy number and
// 1 the animation number.
struct WrapCase {
    const char* name;
    uint8_t cursor, before, repeat, after;
};

class EnemyViewerWrap : public EnemyViewer, public testing::WithParamInterface<WrapCase> {};

TEST_P(EnemyViewerWrap, StepsWithWrap) {
    const WrapCase& wc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    set(CURSOR, wc.cursor);
    set(uint16_t(WORK + wc.cursor), wc.before);
    ASSERT_NO_FATAL_FAILURE(frame(0, wc.repeat));
    EXPECT_EQ(m().read8(uint16_t(WORK + wc.cursor)), wc.after);
    EXPECT_EQ(m().read8(SFX_REQUEST), MOVE);
}

// Enemy numbers run from 1 to 122 and wrap both ways. Animation numbers are lopsided: Left from 0
// gives 58, but Right from 58 gives 1, so 0 is not part of the upward cycle.
INSTANTIATE_TEST_SUITE_P(Fields, EnemyViewerWrap,
                         testing::Values(WrapCase{"EnemyLeftFromOne", 0, 1, LEFT, 122},
                                         WrapCase{"EnemyRightFrom122", 0, 122, RIGHT, 1},
                                         WrapCase{"EnemyLeftFromTwo", 0, 2, LEFT, 1},
                                         WrapCase{"AnimationLeftFromZero", 1, 0, LEFT, 58},
                                         WrapCase{"AnimationLeftFromOne", 1, 1, LEFT, 0},
                                         WrapCase{"AnimationRightFrom58", 1, 58, RIGHT, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyViewer, UpAndDownSwapTheFieldAndAnEnemyChangeShowsTheNewEnemy) {
    ASSERT_NO_FATAL_FAILURE(open());
    // With only two fields, Up from field 0 wraps to field 1, and Down from there wraps back to 0.
    ASSERT_NO_FATAL_FAILURE(frame(0, UP));
    EXPECT_EQ(m().read8(CURSOR), 1);
    ASSERT_NO_FATAL_FAILURE(frame(0, DOWN));
    EXPECT_EQ(m().read8(CURSOR), 0);
    const std::vector<uint8_t> name = vram(m(), NAME_CANVAS, 0x80);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read8(GROUPS), 2);
    EXPECT_NE(vram(m(), NAME_CANVAS, 0x80), name);
}

TEST_F(EnemyViewer, TheNameIsPrintedWithinItsEightTiles) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Both machines of the pair get the same patterns, or their states would differ from here on.
    // $5A in the name canvas must be cleared even where no letter falls, while $C3 in the label
    // canvas must survive.
    pair.both([](GuestMachine& g) {
        g.fill(NAME_CANVAS, 0x80, 0x5A);
        g.fill(LABEL_CANVAS, 0x80, 0xC3);
    });
    set(WORK, 4);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    ASSERT_EQ(m().read8(WORK), 5) << "a name of seven letters";
    // Offset $70 is 7 * 16, the start of the eighth tile, which a seven-letter name leaves without
    // a glyph.
    EXPECT_EQ(vram(m(), uint16_t(NAME_CANVAS + 0x70), 16), blank_tile()) << "the eighth tile cleared";
    EXPECT_EQ(vram(m(), LABEL_CANVAS, 0x80), std::vector<uint8_t>(0x80, 0xC3)) << "the label's tiles kept";
}

// Holds a chosen number with the message group and index its label must come from, and the number
// within its kind that must land in WORK + 4.
struct LabelCase {
    const char* name;
    uint8_t number, group, index, kind_number;
};

class EnemyViewerLabel : public EnemyViewer, public testing::WithParamInterface<LabelCase> {};

// Every label is shorter than its eight tiles, so the last one is left blank.
TEST_P(EnemyViewerLabel, PrintsTheLabelOfTheKindIntoItsEightTiles) {
    const LabelCase& lc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    pair.both([](GuestMachine& g) {
        g.fill(LABEL_CANVAS, 0x80, 0x5A);
        g.fill(WINDOW_CANVAS, 0x80, 0xC3);
    });
    ASSERT_NO_FATAL_FAILURE(choose(lc.number));
    EXPECT_EQ(m().read8(MSG_GROUP), lc.group);
    EXPECT_EQ(m().read8(MSG_INDEX), lc.index);
    EXPECT_EQ(m().read8(WORK + 4), lc.kind_number);
    EXPECT_EQ(vram(m(), uint16_t(LABEL_CANVAS + 0x70), 16), blank_tile()) << "the eighth tile cleared";
    EXPECT_EQ(vram(m(), WINDOW_CANVAS, 0x80), std::vector<uint8_t>(0x80, 0xC3)) << "the message window's tiles kept";
}

// The cases sit on both sides of each change of kind. 0-7 keep their number, 8-23 gain 28 (8 gives
// 36, 23 gives 51), 24-26 count from 0 with separate message indexes, and 27-58 lose 27 and switch
// to group 5 (58 gives 31).
INSTANTIATE_TEST_SUITE_P(Numbers, EnemyViewerLabel,
                         testing::Values(LabelCase{"Zero", 0, 2, 0, 0}, LabelCase{"Seven", 7, 2, 7, 7},
                                         LabelCase{"Eight", 8, 2, 36, 36}, LabelCase{"TwentyThree", 23, 2, 51, 51},
                                         LabelCase{"TwentyFour", 24, 2, 0x32, 0},
                                         LabelCase{"TwentyFive", 25, 2, 0x13, 1},
                                         LabelCase{"TwentySix", 26, 2, 0x17, 2},
                                         LabelCase{"TwentySeven", 27, 5, 0, 0}, LabelCase{"FiftyEight", 58, 5, 31, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    uint8_t type, width, height, row, column;
};

class EnemyViewerPicture : public EnemyViewer, public testing::WithParamInterface<PictureCase> {};

TEST_P(EnemyViewerPicture, CentresThePictureAtItsRowWithPaletteFour) {
    const PictureCase& pc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    set(WORK, uint8_t(pc.type - 1));
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    EXPECT_EQ(m().read(SLOTS, 3), (std::vector<uint8_t>{pc.type, 0, pc.column}));
    const uint8_t first = m().read8(0xD30A + 3);
    for (int r = 0; r < 6; ++r) {
        const std::vector<uint8_t> row = vram(m(), uint16_t(PICTURE + 32 * r), 20);
        // On the colour model the attributes share the map's addresses but sit in the second 8 KiB
        // video bank, hence the extra $2000 when indexing the context's video memory directly.
        const uint8_t* attributes = &m().ctx().vram[0x2000 + PICTURE + 32 * r - 0x8000];
        for (int c = 0; c < 20; ++c) {
            const bool inside = r >= pc.row && r < pc.row + pc.height && c >= pc.column && c < pc.column + pc.width;
            // Tiles are numbered row by row from the first one, and cells outside the picture must
            // hold 0. For width 5 at row 2, column 7, the cell at row 3, column 9 is first + 1 * 5
            // + 2 = first + 7. The cast keeps the sum in a byte.
            const uint8_t tile = inside ? uint8_t(first + (r - pc.row) * pc.width + c - pc.column) : 0;
            EXPECT_EQ(row[c], tile) << "row " << r << " column " << c;
            if (inside) {
                EXPECT_EQ(attributes[c], 4) << "row " << r << " column " << c;
            }
        }
    }
}

// The picture area is six rows high and pictures stand on its bottom edge: height 6 starts at row
// 0 and height 4 at row 2. An odd remainder rounds down, so width 5 starts at (20 - 5) / 2 = 7.
INSTANTIATE_TEST_SUITE_P(Widths, EnemyViewerPicture,
                         testing::Values(PictureCase{"WidthEightFromColumnSix", 0x28, 8, 6, 0, 6},
                                         PictureCase{"WidthFiveFromColumnSeven", 0x05, 5, 4, 2, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

class EnemyViewerMonochrome : public EnemyViewer {
  protected:
    EnemyViewerMonochrome() : EnemyViewer(GuestOptions{.model = GB_MODEL_DMG}) {}
};

// This model has no second video bank, so an attribute write would land on the tile numbers
// themselves. Enemy $28 is eight tiles wide from column 6, and its top row must still count up
// from the first tile.
TEST_F(EnemyViewerMonochrome, TheAttributesAreNotWritten) {
    ASSERT_NO_FATAL_FAILURE(open());
    set(WORK, 0x27);
    ASSERT_NO_FATAL_FAILURE(frame(0, RIGHT));
    const uint8_t first = m().read8(0xD30A + 3);
    EXPECT_EQ(vram(m(), uint16_t(PICTURE + 6), 8),
              (std::vector<uint8_t>{first, uint8_t(first + 1), uint8_t(first + 2), uint8_t(first + 3),
                                    uint8_t(first + 4), uint8_t(first + 5), uint8_t(first + 6), uint8_t(first + 7)}))
        << "no palette number over the tile numbers";
}

struct GameCase {
    const char* name;
    uint8_t number, game, kind_number;
};

class EnemyViewerWeapon : public EnemyViewer, public testing::WithParamInterface<GameCase> {};

TEST_P(EnemyViewerWeapon, SetsTheGameOfTheWeaponFigure) {
    // The game is preset to the opposite of the expected one, so the check passes only if starting
    // the animation writes it.
    const GameCase& gc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    set(GAME_SELECT, uint8_t(1 - gc.game));
    ASSERT_NO_FATAL_FAILURE(start(gc.number));
    EXPECT_EQ(m().read8(GAME_SELECT), gc.game);
    EXPECT_EQ(m().read8(WORK + 4), gc.kind_number);
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 2);
    EXPECT_EQ(m().read8(FIGURE_STEP), 0);
}

// 7 and 8 straddle the switch from game 0 to game 1.
INSTANTIATE_TEST_SUITE_P(Numbers, EnemyViewerWeapon,
                         testing::Values(GameCase{"Seven", 7, 0, 7}, GameCase{"Eight", 8, 1, 36},
                                         GameCase{"TwentyThree", 23, 1, 51}, GameCase{"One", 1, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyViewer, StartWithZeroUsesTheHeavyBlowRow) {
    ASSERT_NO_FATAL_FAILURE(open());
    set(JOY_HELD, START);
    // open() leaves animation 0 selected, so A is pressed directly, without choose().
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read(FIGURE_STATE, 5), (std::vector<uint8_t>{0x1A, 0x30, 0x30, 0x02, 0x02}));
    EXPECT_EQ(vram(m(), MARKER, 2), (std::vector<uint8_t>{0x01, 0x01})) << "mode byte nonzero: 00";
    set(JOY_HELD, 0);
    set(MODE_SUBSTATE, 1);
    ASSERT_NO_FATAL_FAILURE(frame(A, 0));
    EXPECT_EQ(m().read(FIGURE_STATE, 5), (std::vector<uint8_t>{0x03, 0x08, 0x08, 0x02, 0x02}));
}

// Describes one start: the number, the buttons held with A, and the resulting blow argument,
// figure bytes and game. The blow argument is compared only for numbers below 24, so the 0 in the
// later rows is just a filler.
struct FigureCase {
    const char* name;
    uint8_t number, held, blow;
    std::vector<uint8_t> figure;  // tile set, type twice, palette, mode
    uint8_t game;
};

class EnemyViewerFigure : public EnemyViewer, public testing::WithParamInterface<FigureCase> {};

TEST_P(EnemyViewerFigure, StartsTheRowOfItsKind) {
    const FigureCase& fc = GetParam();
    ASSERT_NO_FATAL_FAILURE(open());
    // The $77 fill exposes any of the five figure bytes that a start fails to write. Game 1 is
    // preset so that numbers 0 and 1 have to change it to 0, while the numbers from 24 on have to
    // leave it alone.
    pair.both([](GuestMachine& g) {
        g.fill(FIGURE_STATE, 5, 0x77);
        g.write8(GAME_SELECT, 1);
    });
    ASSERT_NO_FATAL_FAILURE(start(fc.number, fc.held));
    EXPECT_EQ(m().read(FIGURE_STATE, 5), fc.figure);
    EXPECT_EQ(m().read8(GAME_SELECT), fc.game);
    if (fc.number < 24) {
        EXPECT_EQ(m().read8(BLOW_ARGUMENT), fc.blow);
    }
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 2);
}

// The held byte holds A too, as on the frame A is pressed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyViewerFigure,
    testing::Values(FigureCase{"WeaponWithEveryButtonButStart", 0, 0xF7, 0, {0x03, 0x08, 0x08, 0x02, 0x02}, 0},
                    FigureCase{"WeaponWithStart", 1, START | A, 1, {0x1A, 0x30, 0x30, 0x06, 0x02}, 0},
                    FigureCase{"EffectTwentyFour", 24, A, 0, {0x07, 0x11, 0x11, 0x03, 0x01}, 1},
                    FigureCase{"EffectTwentySix", 26, A, 0, {0x09, 0x13, 0x13, 0x0C, 0x01}, 1},
                    FigureCase{"SpellTwentySeven", 27, A, 0, {0x0D, 0x19, 0x19, 0x0E, 0x00}, 1},
                    FigureCase{"SpellFiftyEight", 58, A, 0, {0x13, 0x25, 0x25, 0x14, 0x00}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class EnemyViewerRefusal : public EnemyViewer, public testing::WithParamInterface<int> {};

TEST_P(EnemyViewerRefusal, ARefusedNumberStartsNothingAndAnEmptyRowKeepsTheRefusal) {
    ASSERT_NO_FATAL_FAILURE(open());
    // A playable figure is started first. Without it, the later refusal of 41 could be put down to
    // nothing having been shown yet rather than to the refused number in between.
    ASSERT_NO_FATAL_FAILURE(start(27));
    ASSERT_EQ(m().read8(MODE_SUBSTATE), 2);
    set(MODE_SUBSTATE, 1);
    ASSERT_NO_FATAL_FAILURE(start(uint8_t(GetParam())));
    EXPECT_EQ(m().read8(FIGURE_MODE), 0xFF);
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1);
    // 41 has no figure row of its own and works with what the last start left. After a refusal
    // that is the $FF mode byte, so it is refused as well.
    ASSERT_NO_FATAL_FAILURE(start(41));
    EXPECT_EQ(m().read8(FIGURE_MODE), 0xFF);
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1);
}

// Together with the starting numbers of the next suite these pin the edges: 32 starts, 33 and 36
// are refused, 37 starts; 50 starts, 51 and 57 are refused, 58 starts.
INSTANTIATE_TEST_SUITE_P(Numbers, EnemyViewerRefusal, testing::Values(33, 36, 51, 57),
                         [](const testing::TestParamInfo<int>& info) { return "animation" + std::to_string(info.param); });

class EnemyViewerSpell : public EnemyViewer, public testing::WithParamInterface<int> {};

TEST_P(EnemyViewerSpell, TheNumbersAroundTheRefusedOnesStart) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(start(uint8_t(GetParam())));
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 2);
    EXPECT_EQ(m().read8(WORK + 4), GetParam() - 27);
}

INSTANTIATE_TEST_SUITE_P(Numbers, EnemyViewerSpell, testing::Values(32, 37, 50, 58),
                         [](const testing::TestParamInfo<int>& info) { return "animation" + std::to_string(info.param); });

TEST_F(EnemyViewer, FortyOneReplaysTheLastFigureButIsRefusedWithStart) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(start(27));
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 2);
    const std::vector<uint8_t> figure = m().read(FIGURE_STATE, 5);
    set(MODE_SUBSTATE, 1);
    // The five bytes left by 27 must come through unchanged, which shows that 41 replays them
    // instead of loading others.
    ASSERT_NO_FATAL_FAILURE(start(41));
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 2);
    EXPECT_EQ(m().read(FIGURE_STATE, 5), figure);
    set(MODE_SUBSTATE, 1);
    ASSERT_NO_FATAL_FAILURE(start(41, START));
    EXPECT_EQ(m().read8(FIGURE_MODE), 0xFF);
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1);
}

TEST_F(EnemyViewer, AnAnimationRunsToItsEndWithoutReadingButtons) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(start(24));
    ASSERT_EQ(m().read8(MODE_SUBSTATE), 2);
    int frames = 0;
    // The limit of 600 frames turns an animation that never ends into a failed check instead of a
    // hang.
    while (m().read8(MODE_SUBSTATE) == 2 && frames < 600) {
        // B would leave the viewer and Left would step the number if they were read, so sending
        // both on every frame makes any reading visible in the checks after the loop.
        ASSERT_NO_FATAL_FAILURE(frame(B, B | LEFT, uint8_t(frames)));
        ++frames;
    }
    EXPECT_EQ(m().read8(MODE_SUBSTATE), 1) << "after " << frames << " frames";
    EXPECT_EQ(m().read8(MODE_STATE), VIEWER);
    EXPECT_EQ(m().read8(WORK + 1), 24);
    // The same button that was ignored during the animation now leaves the viewer, because the
    // substate is back at 1.
    ASSERT_NO_FATAL_FAILURE(frame(B, B));
    EXPECT_EQ(m().read8(MODE_STATE), 0);
    EXPECT_EQ(m().read8(STATE_EXIT), 1);
}

}  // namespace
