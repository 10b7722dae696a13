// The battle start of the field on both paths: the transition's states
// (04:4F34), the three wipes frame by frame against a model of the cells
// each covers (04:5003, 04:5066, 04:51B7), and the small routines they use:
// the snap, the screen addressing, the tile writer and the sound wait.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Runs the guest's battle-start routine at 04:4F34 from prepared RAM and video state, requires an
// empty `difference` between the two execution paths, then checks the translated machine. The wipe
// tests build a Transition, whose constructor spends the first call on state 0. Each later frame()
// is one more call, and the cells it newly covers are compared with a set computed here. State
// carries over between calls inside the machine pair, so frames have to be played in order. The
// remaining tests set up one state, or call one small routine directly, and need no earlier
// frames.
constexpr uint16_t MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904, MENU_STEP = 0xC905;
constexpr uint16_t MENU_TEMP = 0xC909, MENU_CURSOR = 0xC8B0, FLASH_TIMER = 0xC895, SPRITE_CLIP_MODE = 0xFFCB;
constexpr uint16_t GAME_STATE = 0xC872, STATE_EXIT = 0xC876, MUSIC_SLOT_2 = 0xDC38, MUSIC_SLOT_3 = 0xDC54;
constexpr uint8_t WIPE_TILE = 0x7F, SLOT_FREE = 0xFF, SLOT_BUSY = 0x03, NO_REQUEST = 0xEE, OLD_ATTRIBUTE = 0x07;
constexpr uint8_t ORIGIN_ROW = 30, ORIGIN_COLUMN = 28;  // scroll ($E0, $F0): the screen wraps both ways

using Cell = std::pair<int, int>;  // screen row, column (rows and columns past the screen's own reach too)
using Cells = std::set<Cell>;

// The 0x5A fill marks cells that state 0 must clear or overwrite, so a zero found there later was
// written by the code under test. Both scrolls lie 3 pixels off a tile boundary, in opposite
// directions: 221 snaps up to 224 (column 28) and 243 down to 240 (row 30).
void prepare_transition(GuestMachine& m, uint8_t game) {
    fill_ram(m, 0x00);
    sane_field(m, game, 1, 1);
    m.write8(FIELD_STATUS, 0x40), m.write8(MENU_STATE, 0);
    m.fill(MENU_STATE + 1, 7, 0x5A), m.fill(MENU_CURSOR, 8, 0x5A);
    write16(m, SCROLL_X, uint16_t(ORIGIN_COLUMN * 8 - 3)), write16(m, SCROLL_Y, uint16_t(ORIGIN_ROW * 8 + 3));
    m.write8(MUSIC_SLOT_2, SLOT_BUSY), m.write8(MUSIC_SLOT_3, SLOT_BUSY);
    m.write8(MUSIC_REQUEST, NO_REQUEST);
    // Offsets 0x1800 and 0x3800 are the map at $9800 in VRAM banks 0 and 1, tiles and colour
    // attributes. Tile 0 and attribute 7 differ from what a wipe writes (0x7F and 0), so untouched
    // cells can be told from covered ones.
    for (unsigned i = 0; i < 0x400; ++i) m.ctx().vram[0x1800 + i] = 0x00, m.ctx().vram[0x3800 + i] = OLD_ATTRIBUTE;
}

// The screen cells whose map tile became WIPE_TILE since `before`.
Cells covered_since(const GuestMachine& m, const std::vector<uint8_t>& before) {
    Cells cells;
    for (unsigned i = 0; i < 0x400; ++i) {
        // A cell that was covered in an earlier frame is not reported again, so a repeated write
        // to it goes unseen here.
        if (m.ctx().vram[0x1800 + i] == WIPE_TILE && before[i] != WIPE_TILE) {
            // Adding 32 before subtracting the origin keeps the remainder from going negative. Map
            // cell 0x3E1 is row 31, column 1, which gives screen row (31 + 32 - 30) % 32 = 1 and
            // column (1 + 32 - 28) % 32 = 5.
            cells.insert({int((i / 32 + 32 - ORIGIN_ROW) % 32), int((i % 32 + 32 - ORIGIN_COLUMN) % 32)});
        }
    }
    return cells;
}

// Returns a copy of the 1024 tile bytes, since the next call changes the VRAM in place.
std::vector<uint8_t> bg_map(const GuestMachine& m) {
    return std::vector<uint8_t>(m.ctx().vram + 0x1800, m.ctx().vram + 0x1C00);
}

// Every covered cell has attribute 0 on colour hardware; the others keep
// theirs.
void expect_attributes(const GuestMachine& m) {
    for (unsigned i = 0; i < 0x400; ++i) {
        // The expectation follows from the tile alone, so an attribute cleared at the wrong
        // address fails just like one that was left uncleared.
        const bool covered = m.ctx().vram[0x1800 + i] == WIPE_TILE;
        ASSERT_EQ(m.ctx().vram[0x3800 + i], covered ? 0 : OLD_ATTRIBUTE) << "map cell " << i;
    }
}

// ---- the models

Cells sweep_frame(int f) {
    // f counts from 0. Even rows fill from the left at column f while odd rows fill from the right
    // at column 19 - f, so frame 0 covers (0, 0) and (1, 19) in the top two rows.
    Cells cells;
    for (int k = 0; k < 9; ++k) {
        cells.insert({2 * k, f});
        // 19 - f wraps to $FF on the 21st frame: $20 + $FF = column 31 of the row below
        const int odd = 0x20 + ((19 - f) & 0xFF) + 0x40 * k;
        // The sum is split as a map offset, so a large column carries into the row. For f = 20 and
        // k = 0 it is 0x11F = 287, which is row 8, column 31; k = 8 gives row 24.
        cells.insert({odd / 32, odd % 32});
    }
    return cells;
}

// Lists the cells in the order in which the wipe covers them, which lets a frame be checked as a
// slice of six.
std::vector<Cell> spiral_cells() {
    struct Run {
        int dr, dc, length;
    };
    const Run up{-1, 0, 0}, left{0, -1, 0}, down{1, 0, 0}, right{0, 1, 0};
    const auto runs = [&](Cell start, const std::vector<std::pair<Run, int>>& list, std::vector<Cell>& out) {
        Cell at = start;
        for (const auto& [run, length] : list) {
            for (int i = 0; i < length; ++i) {
                // The cell is recorded before the step, so a run ends one cell beyond its last
                // entry and the next run starts there. {up, 17} from (17, 19) records rows 17 to 1
                // and leaves (0, 19) to the run going left.
                out.push_back(at);
                at.first += run.dr, at.second += run.dc;
            }
        }
    };
    std::vector<Cell> cells;
    // The first arm winds inwards from the bottom right corner. Its lengths add up to 180 cells,
    // or 30 frames of six.
    runs({17, 19},
         {{up, 17}, {left, 18}, {down, 16}, {right, 16}, {up, 14}, {left, 14}, {down, 12}, {right, 12}, {up, 10},
          {left, 10}, {down, 8}, {right, 8}, {up, 6}, {left, 6}, {down, 4}, {right, 4}, {up, 2}, {left, 3}},
         cells);
    // The second arm winds outwards from (9, 10) through the cells the first one left free,
    // another 180, and ends at (0, 0).
    runs({9, 10},
         {{left, 2}, {up, 2}, {right, 4}, {down, 4}, {left, 6}, {up, 6}, {right, 8}, {down, 8}, {left, 10},
          {up, 10}, {right, 12}, {down, 12}, {left, 14}, {up, 14}, {right, 16}, {down, 16}, {left, 18}, {up, 18}},
         cells);
    return cells;
}

// Gives the one-cell-wide outline of the rectangle inset by r. Ring 0 has 72 cells and ring 8,
// rows 8 to 9 by columns 8 to 11, has 8.
Cells ring(int r) {
    Cells cells;
    for (int row = r; row <= 17 - r; ++row) {
        for (int column = r; column <= 19 - r; ++column) {
            if (row == r || row == 17 - r || column == r || column == 19 - r) cells.insert({row, column});
        }
    }
    return cells;
}

// Checks the models themselves, because the wipe tests are only as good as these sets. 360
// entries, all distinct and all within 18 rows by 20 columns, mean that the spiral meets each
// screen cell exactly once.
TEST(WipeModels, SpiralAndRingsCoverTheScreenOnce) {
    const std::vector<Cell> spiral = spiral_cells();
    ASSERT_EQ(spiral.size(), 360u);
    const Cells distinct(spiral.begin(), spiral.end());
    EXPECT_EQ(distinct.size(), 360u);
    for (const Cell& c : spiral) EXPECT_TRUE(c.first >= 0 && c.first < 18 && c.second >= 0 && c.second < 20);
    Cells rings;
    // merge leaves a cell that is already present behind in the temporary, so the final size
    // counts distinct cells.
    for (int r = 0; r < 9; ++r) rings.merge(ring(r));
    EXPECT_EQ(rings.size(), 360u);
}

// ---- the transition under test, one call a frame

struct Transition {
    GuestMachinePair pair;
    // Seeds the generator so that the single draw picks `kind`, then makes the call that runs
    // state 0. When the constructor is done, the next frame() is the first frame of the wipe. The
    // checks are EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    explicit Transition(uint8_t kind, uint32_t model, uint8_t game = 0) : pair(GuestOptions{.model = model}) {
        const RngSeed seed = rng_seed_for({random_up_to(2, kind, kind)});
        pair.both([&](GuestMachine& m) {
            prepare_transition(m, game);
            set_rng_state(m, seed);
        });
        GuestCallPair r = pair.call(0x04, 0x4F34);
        EXPECT_EQ(r.difference, "");
        EXPECT_EQ(pair.translated.read8(MENU_SUBSTATE), kind);
        EXPECT_EQ(rng_state_of(pair.translated), rng_after(seed, 1)) << "one draw";
        EXPECT_EQ(pair.translated.read8(MUSIC_REQUEST), game ? 0x0F : 0x0D);
        // Puts the marker back over the song request, so that a request made in a later frame can
        // be noticed.
        pair.both([](GuestMachine& m) { m.write8(MUSIC_REQUEST, NO_REQUEST); });
    }
    // One field frame: the cells it covered.
    Cells frame() {
        // The map has to be copied before the call, as the covered cells are the difference
        // between the two.
        const std::vector<uint8_t> before = bg_map(pair.translated);
        GuestCallPair r = pair.call(0x04, 0x4F34);
        EXPECT_EQ(r.difference, "");
        EXPECT_TRUE(r.translated.returned);
        if (pair.translated.ctx().config.model == GB_MODEL_CGB) {
            EXPECT_EQ(pair.translated.read8(0xFF4F) & 1, 0) << "VRAM bank 0 selected again";
        }
        return covered_since(pair.translated, before);
    }
    void free_music_slots() {
        pair.both([](GuestMachine& m) { m.write8(MUSIC_SLOT_2, SLOT_FREE), m.write8(MUSIC_SLOT_3, SLOT_FREE); });
    }
    // The final step waits for the song, then hands over on the next frame.
    void expect_final_step(const char* step) {
        SCOPED_TRACE(step);
        // Both slots are still busy from the setup. Three frames show that the wait holds without
        // covering a cell, changing state or requesting a song.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(frame(), Cells{}) << "waiting";
            EXPECT_EQ(pair.translated.read8(MENU_STATE), 1);
            EXPECT_EQ(pair.translated.read8(MUSIC_REQUEST), NO_REQUEST);
        }
        // Freeing the slots does nothing by itself; the following frame sees them free, asks for
        // song 2 and sets state 2. The frame after that runs state 2, which clears the 0x40 in
        // FIELD_STATUS and sets the exit.
        free_music_slots();
        EXPECT_EQ(frame(), Cells{});
        EXPECT_EQ(pair.translated.read8(MENU_STATE), 2) << "advanced once both slots are free";
        EXPECT_EQ(pair.translated.read8(MUSIC_REQUEST), SONG_SILENCE);
        frame();
        EXPECT_EQ(pair.translated.read8(FIELD_STATUS), 0x00);
        EXPECT_EQ(pair.translated.read8(STATE_EXIT), 1);
        EXPECT_EQ(pair.translated.read8(GAME_STATE), 3);
    }
    static constexpr uint8_t SONG_SILENCE = 2;
};

class Wipes : public testing::TestWithParam<uint32_t> {};

std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "Colour" : "Monochrome"; }

TEST_P(Wipes, ColumnSweep) {
    Transition t(0, GetParam());
    // Twenty frames of 18 cells make up the 360 cells of the screen.
    for (int f = 0; f < 20; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const Cells cells = t.frame();
        EXPECT_EQ(cells.size(), 18u);
        EXPECT_EQ(cells, sweep_frame(f));
    }
    // The sweep runs one frame past the screen: the even rows write column 20 and the odd ones
    // column 31. The step advances to 1 only with this frame, so the final step starts with the
    // 22nd.
    const Cells last = t.frame();
    EXPECT_EQ(last, sweep_frame(20)) << "the 21st frame";
    for (const Cell& c : last) EXPECT_TRUE(c.first >= 18 || c.second >= 20) << "off the screen only";
    EXPECT_EQ(t.pair.translated.read8(MENU_STEP), 1);
    if (GetParam() == GB_MODEL_CGB) expect_attributes(t.pair.translated);
    t.expect_final_step("from the 22nd frame");
}

TEST_P(Wipes, DoubleSpiral) {
    Transition t(1, GetParam());
    const std::vector<Cell> model = spiral_cells();
    for (int f = 0; f < 60; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        const Cells cells = t.frame();
        // Comparing sets ignores the order inside a frame, so this fixes which six cells a frame
        // covers but not their sequence.
        EXPECT_EQ(cells, Cells(model.begin() + 6 * f, model.begin() + 6 * f + 6));
        // The step changes in the frame that completes an arm: f = 29 covers cells 174 to 179, the
        // last of the first arm, and f = 59 the last of the second.
        EXPECT_EQ(t.pair.translated.read8(MENU_STEP), f < 29 ? 0 : f < 59 ? 1 : 2);
    }
    EXPECT_EQ(model.front(), Cell(17, 19));
    EXPECT_EQ(model.back(), Cell(0, 0));
    if (GetParam() == GB_MODEL_CGB) expect_attributes(t.pair.translated);
    t.expect_final_step("from frame 61");
}

TEST_P(Wipes, ConcentricRings) {
    Transition t(2, GetParam());
    for (int f = 1; f <= 17; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Cells cells = t.frame();
        // Odd frames draw ring f / 2, so frame 1 draws ring 0 and frame 17 ring 8. The even frames
        // in between cover nothing.
        EXPECT_EQ(cells, f % 2 ? ring(f / 2) : Cells{}) << (f % 2 ? "a ring" : "a pause");
    }
    EXPECT_EQ(t.pair.translated.read8(MENU_STEP), 2);
    if (GetParam() == GB_MODEL_CGB) expect_attributes(t.pair.translated);
    t.expect_final_step("from frame 18");
}

TEST_P(Wipes, FinalStepAdvancesAtOnceWhenTheSongHasEnded) {
    Transition t(2, GetParam());
    // Slots that are free from the outset do not cut the wipe short: the state stays 1 through all
    // 17 frames, and frame 18 advances without a wait.
    t.free_music_slots();
    for (int f = 1; f <= 17; ++f) t.frame();
    EXPECT_EQ(t.pair.translated.read8(MENU_STATE), 1);
    t.frame();
    EXPECT_EQ(t.pair.translated.read8(MENU_STATE), 2) << "frame 18";
}

INSTANTIATE_TEST_SUITE_P(Models, Wipes, testing::Values(uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)),
                         [](const testing::TestParamInfo<uint32_t>& info) { return model_name(info.param); });

// ---- state 0

TEST(BattleStartState0, WaitsForAFlash) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4F34, [](GuestMachine& m) {
        prepare_transition(m, 0);
        // A nonzero flash timer holds state 0 back entirely: no song request, no snap and no
        // change of state.
        m.write8(FLASH_TIMER, 3);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(MENU_STATE), 0);
    EXPECT_EQ(m.read8(MUSIC_REQUEST), NO_REQUEST);
    EXPECT_EQ(read16(m, SCROLL_X), ORIGIN_COLUMN * 8 - 3) << "not yet snapped";
}

TEST(BattleStartState0, SongSnapOriginAndClip) {
    // Game 0 snaps across a whole row to column 0, game 1 down to column 27.
    const uint16_t scroll_x[] = {0x00FC, 0x00DB}, snapped_x[] = {0x0100, 0x00D8}, origin[] = {0x9880, 0x989B};
    for (uint8_t game : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE("game " + std::to_string(game));
        const RngSeed seed = rng_seed_for({random_up_to(2, 1, 1)});
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4F34, [&](GuestMachine& m) {
            prepare_transition(m, game);
            // 0x0123 snaps to 0x0120, which is tile row 36 and wraps to map row 4, at $9880. In
            // game 1, 0x00DB snaps to 0x00D8, column 27, which gives $989B.
            write16(m, SCROLL_X, scroll_x[game]), write16(m, SCROLL_Y, 0x0123);
            set_rng_state(m, seed);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(MUSIC_REQUEST), game ? 0x0F : 0x0D);
        EXPECT_EQ(read16(m, SCROLL_X), snapped_x[game]);
        EXPECT_EQ(read16(m, SCROLL_Y), 0x0120);
        EXPECT_EQ(read16(m, MENU_TEMP), origin[game]) << "row 4";
        EXPECT_EQ(m.read(MENU_STATE, 6), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0})) << "the menu cells";
        EXPECT_EQ(m.read(MENU_CURSOR, 8), std::vector<uint8_t>(8, 0));
        EXPECT_EQ(m.read8(SPRITE_CLIP_MODE), 3);
        EXPECT_EQ(rng_state_of(m), rng_after(seed, 1));
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x40);
    }
}

// ---- state 2

TEST(BattleStartState2, LeavesForTheBattleMode) {
    for (uint8_t game : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE("game " + std::to_string(game));
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4F34, [&](GuestMachine& m) {
            prepare_transition(m, game);
            m.write8(MENU_STATE, 2);
            m.write8(FIELD_STATUS, 0x41);
            // The camera is the player's position less $58 across and $48 down, in 16 bits: 0x0030
            // - 0x58 = 0xFFD8 and 0x0100 - 0x48 = 0x00B8.
            write16(m, PLAYER_X, 0x0030), write16(m, PLAYER_Y, 0x0100);
            m.write8(FIELD_ENTRY_FLAG, 0);
            m.write8(STATE_EXIT, 0), m.write8(GAME_STATE, 1), m.write8(MODE_STATE, 7);
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(FIELD_STATUS), 0x01) << "bit 6 cleared";
        EXPECT_EQ(m.read8(MENU_STATE), 0);
        EXPECT_EQ(m.read8(FIELD_ENTRY_FLAG), 1);
        EXPECT_EQ(read16(m, CAMERA_X), 0xFFD8) << "wrapped below $58";
        EXPECT_EQ(read16(m, CAMERA_Y), 0x00B8);
        EXPECT_EQ(m.read8(GAME_STATE), 3);
        EXPECT_EQ(m.read8(MODE_STATE), game);
        EXPECT_EQ(m.read8(FADE_STATE), 4) << "fade out";
        EXPECT_EQ(m.read8(STATE_EXIT), 1);
    }
}

// ---- the small routines

TEST(WipeRoutines, SnapToWholeTiles) {
    struct Snap {
        uint16_t in, out;
    };
    for (const Snap& s : {Snap{0x00FC, 0x0100}, Snap{0x0123, 0x0120}, Snap{0xFFFC, 0x0000}, Snap{0x0004, 0x0008},
                          Snap{0x0003, 0x0000}}) {
        // The result must not depend on the carry passed in. If it were added, 0x0003 + 4 + 1
        // would reach 8 and snap to 0x0008 instead of 0.
        for (bool carry : {false, true}) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x5347, [&](GuestMachine& m) {
                fill_ram(m, 0x00);
                write16(m, 0xC100, s.in);
                m.set_hl(0xC100), m.set_flags(false, false, false, carry);
            });
            ASSERT_EQ(r.difference, "");
            EXPECT_EQ(read16(r.translated, 0xC100), s.out) << std::hex << s.in << (carry ? " with the carry set" : "");
            EXPECT_EQ(r.translated_call.regs.a, uint8_t(s.out));
            EXPECT_EQ(r.translated_call.regs.hl(), 0xC100);
        }
    }
}

// Bottom-offset routine r on ring r's top-left corner (row r, column r): its
// bottom-left corner, row 17 - r, column r, in HL and DE.
TEST(WipeRoutines, RingBottomLeftCorners) {
    for (int ring = 0; ring < 9; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        // The nine routines lie 11 bytes apart. For ring 2 DE goes in as 0x42 (row 2, column 2)
        // and comes out as 15 * 32 + 2 = 0x1E2.
        GuestCallOnBothPaths r = call_on_both_paths(0x04, uint16_t(0x52A3 + 11 * ring), [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.set_de(uint16_t(0x21 * ring)), m.set_bc(0x1234);
        });
        ASSERT_EQ(r.difference, "");
        const uint16_t corner = uint16_t((17 - ring) * 32 + ring);
        EXPECT_EQ(r.translated_call.regs.hl(), corner);
        EXPECT_EQ(r.translated_call.regs.de(), corner);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
    }
}

TEST(WipeRoutines, ScreenCellAddressWraps) {
    struct Address {
        const char* name;
        uint16_t origin, offset, address;
    };
    // Row and column wrap separately, each modulo 32. In "both", row 30 + 17 becomes 15 and column
    // 28 + 19 becomes 15, hence 0x99EF, where a plain addition would give 0x9E0F, beyond this map.
    for (const Address& a :
         {Address{"column 28 + 5", 0x981C, 0x0005, 0x9801}, Address{"row 30 + 3", 0x9BC0, 0x0060, 0x9820},
          Address{"both", 0x9BDC, 0x0233, 0x99EF}, Address{"none", 0x9800, 0x0000, 0x9800},
          Address{"column 31 + 1", 0x981F, 0x0001, 0x9800}, Address{"column 31 + 2", 0x981F, 0x0002, 0x9801}}) {
        SCOPED_TRACE(a.name);
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x53A1, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            write16(m, MENU_TEMP, a.origin);
            m.set_hl(a.offset), m.set_bc(0x1234), m.set_de(0x5678);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated_call.regs.hl(), a.address);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
    }
}

TEST(WipeRoutines, NextColumnWrapsInItsRow) {
    GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x5354, [](GuestMachine& m) {
        // $983F is column 31 of row 1. A plain increment would give $9840 in row 2, while the
        // routine returns to column 0 of the same row and keeps A and the flags.
        m.set_hl(0x983F), m.set_a(0x77), m.set_flags(true, false, true, false);
    });
    ASSERT_EQ(r.difference, "");
    const GuestRegisters& regs = r.translated_call.regs;
    EXPECT_EQ(regs.hl(), 0x9820);
    EXPECT_EQ(regs.a, 0x77);
    EXPECT_TRUE(regs.zf && regs.hf && !regs.cf && !regs.nf) << "flags kept";
}

TEST(WipeRoutines, TileWriterOnBothModels) {
    for (uint32_t model : {uint32_t(GB_MODEL_CGB), uint32_t(GB_MODEL_DMG)}) {
        SCOPED_TRACE(model_name(model));
        GuestCallOnBothPaths r = call_on_both_paths(
            0x04, 0x5377,
            [](GuestMachine& m) {
                prepare_transition(m, 0);
                write16(m, MENU_TEMP, 0x9BDC);
                m.set_hl(0x0025), m.set_bc(0x1234), m.set_de(0x5678);
            },
            {.model = model});
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        const unsigned at = 0x03E1;  // row 30 + 1, column 28 + 5 → 1
        EXPECT_EQ(m.ctx().vram[0x1800 + at], WIPE_TILE);
        EXPECT_EQ(r.translated_call.regs.bc(), 0x1234);
        EXPECT_EQ(r.translated_call.regs.de(), 0x5678);
        // HL comes back differently on the two models, so a caller cannot count on either value
        // without knowing the hardware.
        if (model == GB_MODEL_CGB) {
            EXPECT_EQ(m.ctx().vram[0x3800 + at], 0x00);
            EXPECT_EQ(r.translated_call.regs.hl(), 0x9800 + at) << "the map address";
        } else {
            EXPECT_EQ(r.translated_call.regs.hl(), 0x0025) << "the offset";
        }
        if (model == GB_MODEL_CGB) {
            EXPECT_EQ(m.read8(0xFF4F) & 1, 0);
        }
    }
}

TEST(WipeRoutines, SoundWait) {
    struct Slots {
        uint8_t two, three;
        bool free;
    };
    // Both slots must be free. Then Z is set, A is 2 and song 2 is requested; one busy slot is
    // enough to return A = 1 with Z clear and the request untouched.
    for (const Slots& s : {Slots{SLOT_BUSY, SLOT_FREE, false}, Slots{SLOT_FREE, SLOT_BUSY, false},
                           Slots{SLOT_BUSY, SLOT_BUSY, false}, Slots{SLOT_FREE, SLOT_FREE, true}}) {
        GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x53B8, [&](GuestMachine& m) {
            fill_ram(m, 0x00);
            m.write8(MUSIC_SLOT_2, s.two), m.write8(MUSIC_SLOT_3, s.three);
            m.write8(MUSIC_REQUEST, NO_REQUEST);
        });
        ASSERT_EQ(r.difference, "");
        SCOPED_TRACE(testing::Message() << "slots " << int(s.two) << " " << int(s.three));
        EXPECT_EQ(r.translated_call.regs.zf, s.free);
        EXPECT_EQ(r.translated_call.regs.a, s.free ? 2 : 1);
        EXPECT_EQ(r.translated.read8(MUSIC_REQUEST), s.free ? 2 : NO_REQUEST);
    }
}

// The pattern that is never chosen: two step advances, then the final step.
TEST(WipeRoutines, NeverChosenPatternSteps) {
    GuestMachinePair pair;
    pair.both([](GuestMachine& m) {
        prepare_transition(m, 0);
        m.write8(MENU_STATE, 1), m.write8(MENU_SUBSTATE, 3), m.write8(MENU_STEP, 0);
        // With the slots already free the third call can leave at once: the step stays at 2 and
        // the state goes from 1 to 2.
        m.write8(MUSIC_SLOT_2, SLOT_FREE), m.write8(MUSIC_SLOT_3, SLOT_FREE);
    });
    const std::vector<std::pair<uint8_t, uint8_t>> after = {{1, 1}, {2, 1}, {2, 2}};
    for (const auto& [step, state] : after) {
        GuestCallPair r = pair.call(0x04, 0x4F34);
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(pair.translated.read8(MENU_STEP), step);
        EXPECT_EQ(pair.translated.read8(MENU_STATE), state);
    }
}

}  // namespace
