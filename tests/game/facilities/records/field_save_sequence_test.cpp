// The field's save-and-quit sequence under the main loop, frame by frame, on
// both paths, colour and monochrome: the command menu opens, the RAM that item
// $5F's field handler leaves is set, and the field control's far call of
// 1E:5F38 runs once a frame (the VBlank handler's text step printing the
// messages). A message is read by ending its printing with the answer given.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "record_visit.h"
#include "field/menu/menu_frames.h"
#include "home/map_engine/save_slots.h"
#include "runtime/switches.h"
#include "support/scoped_switch.h"

extern const uint8_t rom_data[];

namespace {

using namespace quillfire_test;
using namespace quillfire_test::menu;
using quillfire_test::facility::expect_rom_fallback_sites;

constexpr uint16_t SEQ_ACTIVE = 0xCBA2, SEQ_STATE = 0xC8FB, SEQ_SUBSTATE = 0xC8FC, SEQ_ARG = 0xC8FD;
constexpr uint16_t TEXT_STATE = 0xC808, TEXT_BANK = 0xC807, YES_NO = 0xC81F, SAVE_SLOT = 0xCB19;
constexpr uint16_t TEXT_CANVAS = 0xC80A;
constexpr uint16_t NAME_ARG = 0xC21B, DIGITS_ARG = 0xC22A, RECORD_NAME_ARG = 0xC230, RECORD_LEVEL_ARG = 0xC239;
constexpr uint16_t SAVED_TILES = 0xC5E0, SAVED_ATTRS = 0xC3A0;
constexpr uint16_t GAME_STATE = 0xC872, MODE_STATE = 0xC873, STATE_EXIT = 0xC876, FADE_STATE = 0xC834;
constexpr uint16_t MUSIC_FADE = 0xC87C, NR51_SHADOW = 0xDCF1, LCDC_SHADOW = 0xC88E, RETURN_MAP_GROUP = 0xCB12;
constexpr uint16_t LINE_TILES = 0x8C00;  // tiles $C0-$DA: the three record lines
constexpr uint8_t LINE_PATTERN = 0xA5, SFX_CONFIRM_SOUND = 0x35, TEXT_BUTTON_WAIT = 0x04;
constexpr uint16_t JOY_REPEAT_CELL = 0xC82B, CMD_MENU_BYTES = 0xC90B, FIELD_STATUS_CELL = 0xC8EC;
constexpr size_t SAVED_CELLS = 20 * 13;
constexpr std::array<uint16_t, 4> QUESTIONS = {0x2519, 0x2523, 0x252B, 0x252F};
constexpr uint16_t SLOT_MAP_GROUP = 0x020 + (0xC923 - 0xC8EA), SLOT_SEQ_STATE = 0x020 + (0xC8FB - 0xC8EA);

std::string model_name(uint32_t model) { return model == GB_MODEL_CGB ? "colour" : "monochrome"; }

// A valid record of the running game, its first member named "Cio".
Slot valid_record(uint8_t seed, int game, uint8_t level_byte) {
    Slot s = saved_slot(seed, game);
    const uint8_t name[8] = {0x0C, 0x2C, 0x32, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    std::copy(name, name + 8, s.begin() + 0x116);
    s[0x11E] = level_byte;
    return sealed(s);
}

// The record slots' window, 15 x 7: the lines in tiles $C0-$DA.
std::vector<uint8_t> slots_window() { return quillfire_test::facility::list_frame(0xC0, 9); }

uint8_t rom(uint16_t address) { return rom_data[size_t(0x1E) * 0x4000 + (address - 0x4000)]; }
uint16_t rom_word(uint16_t address) { return uint16_t(rom(address) | rom(uint16_t(address + 1)) << 8); }

// Each rst $00 of the sequence and the words behind it; the cursor cells;
// the slots' window block.
TEST(FieldSaveSequenceTables, JumpTablesCursorCellsAndWindow) {
    struct Table {
        uint16_t rst;
        std::vector<uint16_t> targets;
    };
    const Table tables[] = {
        {0x5F3B, {0x5F4E, 0x5F85, 0x6075, 0x6085, 0x60B5, 0x6203, 0x629F, 0x625F, 0x62CF}},
        {0x5F8D, {0x5F94, 0x5FD9, 0x6025}},
        {0x608D, {0x6092, 0x60A1}},
        {0x60B8, {0x60C3, 0x612B, 0x6184, 0x61C8, 0x61E5}},
        {0x6206, {0x620B, 0x621B}},
        {0x6223, {0x6228, 0x623F}},
        {0x6267, {0x626C, 0x6288}},
        {0x62A7, {0x62AC, 0x62BB}},
    };
    for (const Table& t : tables) {
        EXPECT_EQ(rom(t.rst), 0xC7) << std::hex << t.rst;
        for (size_t i = 0; i < t.targets.size(); ++i)
            EXPECT_EQ(rom_word(uint16_t(t.rst + 1 + 2 * i)), t.targets[i]) << std::hex << t.rst << " entry " << i;
    }
    const uint16_t cells[4] = {0x0021, 0x0061, 0x00A1, 0xFFFF};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rom_word(uint16_t(0x617C + 2 * i)), cells[i]);
    EXPECT_EQ(rom(0x6FAF), 15);
    EXPECT_EQ(rom(0x6FB0), 7);
    const std::vector<uint8_t> window = slots_window();
    for (size_t i = 0; i < window.size(); ++i) EXPECT_EQ(rom(uint16_t(0x6FB1 + i)), window[i]) << i;
    EXPECT_EQ(0x6FB1 + window.size(), 0x701Au);
}

// The sequence over the open command menu.
class Sequence {
  public:
    Sequence(uint32_t model, uint8_t game, uint8_t count) : menu_(model), game_(game) {
        MenuParty party;
        party.game = game, party.count = count;
        party.members[0].level = 9, party.members[1].level = 20, party.members[2].level = 3;
        menu_.both([&](GuestMachine& m) {
            menu_party(m, party);
            std::memset(m.ctx().eram, 0xFF, size_t(m.ctx().eram_size));
            m.write8(SAVE_SLOT, 0);
            m.write8(RETURN_MAP_GROUP, 0x00);
            m.fill(SAVED_ATTRS, SAVED_CELLS, 0x3C);
            m.fill(DIGITS_ARG, 4, 0x99);
        });
        menu_.open();
        menu_.both([](GuestMachine& m) {
            for (uint16_t a = LINE_TILES; a < 0x8E00; ++a) m.ctx().vram[a - 0x8000] = LINE_PATTERN;
        });
        menu_before_ = menu_.frames().back().window;
    }

    // What item $5F's handler leaves (without world_state_flag): the item
    // list's return, the sequence active from state 0; from now on the field
    // control far-calls the sequence.
    void start() {
        menu_.both([](GuestMachine& m) {
            m.write8(MENU_STATE, 2), m.write8(MENU_SUBSTATE, 0), m.write8(MENU_STEP, 1), m.write8(MENU_ARG, 0x3E);
            m.write8(SEQ_ACTIVE, uint8_t(m.read8(SEQ_ACTIVE) + 1));
            m.fill(SEQ_STATE, 8, 0x00);
            GuestCode c(MENU_CALLER);
            c.ld_hl(0x5F38).ld_b(0x1E).rst(0x10).ret();
            c.put(m);
        });
    }

    // From the open menu through the item command: member 0's item $5F chosen
    // and used (a party of one gets its list at once), each choice's draw and
    // print frames included. From then on each frame's call chooses as the
    // field control does: 1E:5F38 while field_seq_active is set, else the menu.
    void use_go_on_item(uint8_t count) {
        menu_.both([](GuestMachine& m) {
            m.write(uint16_t(menu::record(0) + 0x15), std::vector<uint8_t>{0x5F, 0, 0, 0, 0, 0, 0, 0, 0, 0});
            GuestCode c(MENU_CALLER);
            c.load_a(SEQ_ACTIVE).op({0xA7}).op({0x28, 7});  // and a / jr z, the menu
            c.ld_hl(0x5F38).ld_b(0x1E).rst(0x10).ret();
            c.ld_hl(0x426B).ld_b(0x03).rst(0x10).ret();
            c.put(m);
        });
        const int choices = count == 1 ? 3 : 4;  // the command, the member, the item, use
        for (int i = 0; i < choices; ++i) {
            const MenuFrame* f = &menu_.frame(JOY_A);
            for (int j = 0; j < 4 && read(SEQ_ACTIVE) == 0 && (f->state == MENU_DRAW || f->state == MENU_PRINT); ++j)
                f = &menu_.frame();
        }
        menu_before_ = last().window;
    }
    MenuFrames& menu() { return menu_; }

    // One frame; a message of bank $2A group 0 that opened in it is recorded.
    const MenuFrame& frame(uint8_t pressed = 0, uint8_t repeat = 0) {
        const bool quiet = read(TEXT_STATE) == 0;
        const std::vector<uint8_t> shown = m().read(0xC805, 3);
        menu_.before_call = [this, repeat](GuestMachine& g) {
            g.write8(JOY_REPEAT_CELL, repeat);
            if (before_call) before_call(g);
        };
        const MenuFrame& f = menu_.frame(pressed);
        if (read(TEXT_STATE) != 0 && (quiet || m().read(0xC805, 3) != shown)) {
            EXPECT_EQ(read(TEXT_BANK), 0x2A);
            EXPECT_EQ(f.msg_group, 0);
            messages.push_back(uint16_t(0x2500 + f.msg_index));
        }
        return f;
    }
    // The printing message ends (answered with `answer` where it asks),
    // after a few frames of printing.
    void read_message(uint8_t answer = 0) {
        ASSERT_NE(read(TEXT_STATE), 0) << "no message prints";
        for (int i = 0; i < 3; ++i) frame();
        menu_.both([answer](GuestMachine& m) { m.write8(TEXT_STATE, 0), m.write8(YES_NO, answer); });
    }
    // Frames until the state is `state`: each message is read, the
    // questions with the next of `answers` (0 once they run out).
    void until_state(uint8_t state, std::vector<uint8_t> answers = {}, int limit = 60) {
        size_t next = 0;
        for (int i = 0; i < limit; ++i) {
            if (read(SEQ_STATE) == state) return;
            if (read(TEXT_STATE) != 0) {
                const bool question = std::find(QUESTIONS.begin(), QUESTIONS.end(), messages.back()) != QUESTIONS.end();
                uint8_t answer = 0;
                if (question && next < answers.size()) answer = answers[next++];
                ASSERT_NO_FATAL_FAILURE(read_message(answer));
            }
            ASSERT_NO_FATAL_FAILURE(frame());
        }
        FAIL() << "state " << int(read(SEQ_STATE)) << " after " << limit << " frames, not " << int(state);
    }
    // From the start to the slots drawn (record: yes), the cursor's frame next.
    void to_slots() {
        start();
        ASSERT_NO_FATAL_FAILURE(until_state(4, {0}));
        ASSERT_NO_FATAL_FAILURE(read_message());
        ASSERT_NO_FATAL_FAILURE(frame());  // the slots drawn
        ASSERT_EQ(read(SEQ_SUBSTATE), 1);
    }

    // Frames until the printing message has printed to its end (its prompt
    // or its box waiting), at most `limit`.
    void print_fully(int limit = 240) {
        for (int i = 0; i < limit && read(TEXT_STATE) != 0; ++i) {
            frame();
            if (read(TEXT_STATE) & TEXT_BUTTON_WAIT) break;
        }
    }
    // The window map's top-left 20 x 18 cells drawn from their tiles ($8800
    // addressing, four grey shades), as a PGM in QUILLFIRE_SEQUENCE_FRAMES_DIR
    // when it is set.
    void shot(const std::string& name) {
        const char* dir = std::getenv("QUILLFIRE_SEQUENCE_FRAMES_DIR");
        if (!dir) return;
        std::ofstream out(std::string(dir) + "/" + name + (colour() ? "_colour" : "_monochrome") + ".pgm",
                          std::ios::binary);
        out << "P5\n160 144\n3\n";
        const uint8_t* vram = m().ctx().vram;
        for (int y = 0; y < 144; ++y) {
            for (int x = 0; x < 160; ++x) {
                const uint8_t t = vram[0x1C00 + 32 * (y / 8) + x / 8];
                const size_t row = size_t(t < 0x80 ? 0x1000 + 16 * t : 16 * t) + 2 * size_t(y % 8);
                const int bit = 7 - x % 8;
                out.put(char(3 - ((vram[row] >> bit & 1) | (vram[row + 1] >> bit & 1) << 1)));
            }
        }
    }

    GuestMachine& m() { return menu_.translated(); }
    uint8_t read(uint16_t a) { return m().read8(a); }
    void set(uint16_t a, uint8_t v) {
        menu_.both([&](GuestMachine& g) { g.write8(a, v); });
    }
    void both(const std::function<void(GuestMachine&)>& step) { menu_.both(step); }
    void put_record(int slot, const Slot& s) {
        menu_.both([&](GuestMachine& g) { put_slot(g, game_, slot, s); });
    }
    Slot record(int slot) { return slot_in(m(), game_, slot); }
    const MenuFrame& last() { return menu_.frames().back(); }
    // The window map's tiles (or attributes) of a rectangle, from the last frame.
    std::vector<uint8_t> cells(int columns, int rows, bool attributes = false) {
        std::vector<uint8_t> c;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col)
                c.push_back(attributes ? last().attribute(col, r) : last().tile(col, r));
        return c;
    }
    std::vector<uint8_t> menu_cells(int columns, int rows, bool attributes = false) {
        std::vector<uint8_t> c;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col) c.push_back(menu_before_[size_t((attributes ? 0x400 : 0) + 32 * r + col)]);
        return c;
    }
    bool colour() { return read(0xC7FE) != 0; }
    std::vector<uint16_t> messages;
    // Applied to both machines right before each call.
    std::function<void(GuestMachine&)> before_call;

  private:
    MenuFrames menu_;
    uint8_t game_;
    std::array<uint8_t, 0x800> menu_before_{};
};

// The experience still needed: entry level + 1 of the member's table in
// party_level_table's row (the record's experience is 0), as digit bytes.
std::vector<uint8_t> digits_to_next(int member, uint8_t level_byte) {
    const uint16_t tables[3] = {0x764A, 0x76E0, 0x7767};
    const size_t row = size_t(0x30) * 0x4000 + (tables[member] - 0x4000) + 3 * (level_byte + 1);
    uint32_t v = rom_data[row] | rom_data[row + 1] << 8 | rom_data[row + 2] << 16;
    std::vector<uint8_t> d;
    do {
        d.insert(d.begin(), uint8_t(v % 10));
        v /= 10;
    } while (v != 0);
    d.push_back(0xF0);
    return d;
}

class FieldSaveSequence : public testing::TestWithParam<uint32_t> {};

// The opening keeps rows 0-12 behind the yes/no box's room, puts up the
// message window and shows the opening message; a party of three gets three
// reports in party order, then the record question.
TEST_P(FieldSaveSequence, OpensAndReportsEveryMember) {
    Sequence s(GetParam(), 1, 3);
    s.both([](GuestMachine& m) { m.write(field::PARTY_ORDER, std::vector<uint8_t>{2, 0, 1}); });
    s.start();
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_STATE), 1);
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D}));
    EXPECT_EQ(s.m().read(SAVED_TILES, SAVED_CELLS), s.menu_cells(20, 13));
    if (s.colour()) {
        EXPECT_EQ(s.m().read(SAVED_ATTRS, SAVED_CELLS), s.menu_cells(20, 13, true));
    } else {
        EXPECT_EQ(s.m().read(SAVED_ATTRS, SAVED_CELLS), std::vector<uint8_t>(SAVED_CELLS, 0x3C)) << "no attributes";
    }
    EXPECT_EQ(s.m().read(TEXT_CANVAS, 4), (std::vector<uint8_t>{0x80, 0x92, 2, 18}));
    EXPECT_EQ(s.last().tile(0, 13), 0x64);
    EXPECT_EQ(s.last().tile(1, 14), 0x28);
    EXPECT_EQ(s.last().tile(19, 17), 0x67);
    EXPECT_EQ(s.last().tile(0, 12), s.menu_cells(1, 13)[12]) << "row 12 untouched";
    // the reports: member 2 (level byte 3), member 0 (9), member 1 (20)
    std::vector<std::vector<uint8_t>> names, digits;
    for (int i = 0; i < 20 && s.read(SEQ_STATE) != 3; ++i) {
        if (s.read(TEXT_STATE) != 0) {
            if (s.messages.back() == 0x2513) {
                names.push_back(s.m().read(NAME_ARG, 4));
                digits.push_back(s.m().read(DIGITS_ARG, 8));
            }
            ASSERT_NO_FATAL_FAILURE(s.read_message());
        }
        s.frame();
    }
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2513, 0x2513, 0x2513, 0x2519}));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0][0], 0x0A + 6) << "member 2 first";
    EXPECT_EQ(names[1][0], 0x0A);
    EXPECT_EQ(names[2][0], 0x0A + 3);
    // each by its own member's row: member 2 at level byte 3, 0 at 9, 1 at 20
    const std::pair<int, uint8_t> rows[3] = {{2, 3}, {0, 9}, {1, 20}};
    for (size_t p = 0; p < 3; ++p) {
        const std::vector<uint8_t> expected = digits_to_next(rows[p].first, rows[p].second);
        EXPECT_EQ(std::vector<uint8_t>(digits[p].begin(), digits[p].begin() + long(expected.size())), expected)
            << "position " << p;
    }
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 0);
}


// Fewer members: one report each; with one, sub-state 1 goes on to the
// question's state in the same call; a member at its cap gets the top
// message and no digits.
TEST_P(FieldSaveSequence, OneAndTwoMembersAndTheCap) {
    {
        Sequence s(GetParam(), 1, 1);
        s.set(0xC9E0 + 0x08, 0x31);  // member 0 at the cap of its row
        s.start();
        ASSERT_NO_FATAL_FAILURE(s.frame());
        ASSERT_NO_FATAL_FAILURE(s.read_message());
        ASSERT_NO_FATAL_FAILURE(s.frame());
        EXPECT_EQ(s.messages.back(), 0x2516);
        EXPECT_EQ(s.m().read(DIGITS_ARG, 4), std::vector<uint8_t>(4, 0x99)) << "no digits at the cap";
        EXPECT_EQ(s.m().read(NAME_ARG, 4), (std::vector<uint8_t>{0x0A, 0x25, 0x30, 0xF0}));
        ASSERT_NO_FATAL_FAILURE(s.read_message());
        ASSERT_NO_FATAL_FAILURE(s.frame());
        EXPECT_EQ(s.read(SEQ_STATE), 2) << "straight on from sub-state 1";
        EXPECT_EQ(s.read(SEQ_SUBSTATE), 0);
        ASSERT_NO_FATAL_FAILURE(s.frame());
        EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2516, 0x2519}));
        EXPECT_EQ(s.read(SEQ_STATE), 3);
    }
    {
        Sequence s(GetParam(), 0, 2);  // the first game reports by the same rows
        s.start();
        std::vector<std::vector<uint8_t>> digits;
        for (int i = 0; i < 20 && s.read(SEQ_STATE) != 3; ++i) {
            if (s.read(TEXT_STATE) != 0) {
                if (s.messages.back() == 0x2513) digits.push_back(s.m().read(DIGITS_ARG, digits_to_next(0, 9).size()));
                ASSERT_NO_FATAL_FAILURE(s.read_message());
            }
            s.frame();
        }
        EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2513, 0x2513, 0x2519}));
        ASSERT_EQ(digits.size(), 2u);
        EXPECT_EQ(digits[0], digits_to_next(0, 9));
        EXPECT_EQ(s.m().read(DIGITS_ARG, digits_to_next(1, 20).size()), digits_to_next(1, 20));
    }
}

// Yes to recording: the slots' window over rows 0-6 with the three record
// lines in tiles $C0-$DA, the canvas back on the message window, the cursor
// on slot 0 for save_slot 3; the running game's slot and an empty one are
// recorded at once.
TEST_P(FieldSaveSequence, SlotsDrawnAndRecordedAtOnce) {
    const std::pair<int, uint8_t> cases[] = {{0, 0}, {2, 3}, {2, 2}};  // chosen slot, save_slot
    for (const auto& [chosen, save_slot] : cases) {
        SCOPED_TRACE(int(save_slot));
        const int cursor = save_slot < 3 ? save_slot : 0;
        Sequence s(GetParam(), 1, 3);
        s.put_record(0, valid_record(0x10, 1, 12));
        s.put_record(1, valid_record(0x20, 1, 12));
        s.set(SAVE_SLOT, save_slot);
        s.set(RETURN_MAP_GROUP, 0x0E);
        ASSERT_NO_FATAL_FAILURE(s.to_slots());
        EXPECT_EQ(s.cells(15, 7), slots_window());
        EXPECT_EQ(s.m().read(TEXT_CANVAS, 4), (std::vector<uint8_t>{0x80, 0x92, 2, 18}));
        EXPECT_EQ(s.m().read(0xC907, 2), (std::vector<uint8_t>{0x00, 0x9C}));
        EXPECT_EQ(s.read(MENU_CURSOR), cursor) << "on the running game's slot, else slot 0";
        // the cursor steps: its mark only in column 1 of the slot rows, and
        // three steps down go round the three slots
        const std::vector<uint8_t> drawn = s.cells(32, 32);
        ASSERT_NO_FATAL_FAILURE(s.frame());
        for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
        EXPECT_EQ(s.read(MENU_CURSOR), cursor);
        std::vector<uint8_t> now = s.cells(32, 32);
        for (int row : {1, 3, 5}) {
            EXPECT_TRUE(now[size_t(32 * row + 1)] == 0x60 || now[size_t(32 * row + 1)] == 0x7E) << "row " << row;
            now[size_t(32 * row + 1)] = drawn[size_t(32 * row + 1)];
        }
        EXPECT_EQ(now, drawn) << "no cell but the marks' changes";
        auto tile = [&](int t) { return std::vector<uint8_t>(&s.m().ctx().vram[0x0C00 + 16 * t], &s.m().ctx().vram[0x0C10 + 16 * t]); };
        for (int t = 0; t < 27; ++t) EXPECT_NE(tile(t), std::vector<uint8_t>(16, LINE_PATTERN)) << "tile " << t << " drawn";
        for (int t = 27; t < 32; ++t) EXPECT_EQ(tile(t), std::vector<uint8_t>(16, LINE_PATTERN)) << "tile " << t;
        for (int t = 0; t < 9; ++t) EXPECT_EQ(tile(t), tile(9 + t)) << "two equal records, equal lines";
        EXPECT_NE(std::vector<uint8_t>(&s.m().ctx().vram[0x0C00], &s.m().ctx().vram[0x0C90]),
                  std::vector<uint8_t>(&s.m().ctx().vram[0x0D20], &s.m().ctx().vram[0x0DB0]))
            << "the empty line differs";
        for (int i = cursor; i < chosen; ++i) ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
        ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
        EXPECT_EQ(s.last().sfx, SFX_CONFIRM_SOUND);
        EXPECT_EQ(s.read(MENU_CURSOR), 0x80 | chosen);
        EXPECT_EQ(s.read(SEQ_SUBSTATE), 2);
        ASSERT_NO_FATAL_FAILURE(s.frame());
        EXPECT_EQ(s.read(SEQ_SUBSTATE), 4) << "no question";
        ASSERT_NO_FATAL_FAILURE(s.frame());
        EXPECT_EQ(s.messages.back(), 0x2527);
        EXPECT_EQ(s.read(SEQ_STATE), 5);
        EXPECT_EQ(s.read(SEQ_ARG), 0);
        EXPECT_EQ(s.read(SAVE_SLOT), chosen);
        const Slot r = s.record(chosen);
        EXPECT_EQ(r[SLOT_USED], 1);
        EXPECT_EQ(sealed(r), r);
        EXPECT_EQ(r[SLOT_MAP_GROUP], 0x0E);
        EXPECT_EQ(r[SLOT_SEQ_STATE], 4) << "the sequence's own bytes saved";
        EXPECT_EQ(r[0x020 + (0xC8EC - 0xC8EA)] & 0x02, 0x02) << "field_status bit 1 saved";
        EXPECT_EQ(s.record(chosen == 0 ? 1 : 0), valid_record(chosen == 0 ? 0x20 : 0x10, 1, 12)) << "the other untouched";
    }
}

// Another valid record asks first with its name and level: no draws the
// slots again with the cursor back on save_slot; yes records there, and
// save_slot stays that slot.
TEST_P(FieldSaveSequence, AnotherRecordAsksBeforeWritingOverIt) {
    Sequence s(GetParam(), 0, 3);
    s.put_record(1, valid_record(0x20, 0, 12));
    s.set(SAVE_SLOT, 0);
    ASSERT_NO_FATAL_FAILURE(s.to_slots());
    ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages.back(), 0x2523);
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 3);
    EXPECT_EQ(s.read(SAVE_SLOT), 0) << "only lent";
    EXPECT_EQ(s.m().read(RECORD_NAME_ARG, 4), (std::vector<uint8_t>{0x0C, 0x2C, 0x32, 0xF0}));
    EXPECT_EQ(s.m().read(RECORD_LEVEL_ARG, 3), (std::vector<uint8_t>{1, 3, 0xF0})) << "level 13";
    ASSERT_NO_FATAL_FAILURE(s.read_message(1));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 0);
    EXPECT_EQ(s.messages.back(), 0x251D);
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    s.set(MENU_CURSOR, 2);
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(MENU_CURSOR), 0) << "back on save_slot";
    EXPECT_EQ(s.cells(15, 7), slots_window());
    EXPECT_EQ(s.record(0), filled_slot(0xFF));
    ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 4);
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages.back(), 0x2527);
    EXPECT_EQ(s.read(SAVE_SLOT), 1);
    const Slot r = s.record(1);
    EXPECT_EQ(sealed(r), r);
    EXPECT_NE(r, valid_record(0x20, 0, 12));
    EXPECT_EQ(s.record(0), filled_slot(0xFF));
}

// The overwrite question names the record of the slot chosen: slot 2 over
// the running game's slot 1, with another valid record in slot 0.
TEST_P(FieldSaveSequence, TheOverwriteQuestionNamesTheChosenSlot) {
    Sequence s(GetParam(), 1, 2);
    s.put_record(0, valid_record(0x10, 1, 4));
    s.put_record(2, valid_record(0x30, 1, 40));
    s.set(SAVE_SLOT, 1);
    ASSERT_NO_FATAL_FAILURE(s.to_slots());
    ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages.back(), 0x2523);
    EXPECT_EQ(s.m().read(RECORD_LEVEL_ARG, 3), (std::vector<uint8_t>{4, 1, 0xF0})) << "slot 2's level 41";
}

// A and B in one frame: B puts rows 0-12 of the command menu back (with
// their attributes on colour hardware) and goes on unrecorded.
TEST_P(FieldSaveSequence, AWithBTakesB) {
    Sequence s(GetParam(), 1, 2);
    ASSERT_NO_FATAL_FAILURE(s.to_slots());
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A | JOY_B));
    EXPECT_EQ(s.last().sfx, SFX_CONFIRM_SOUND);
    EXPECT_EQ(s.cells(20, 13), s.menu_cells(20, 13));
    if (s.colour()) {
        EXPECT_EQ(s.cells(20, 13, true), s.menu_cells(20, 13, true));
    }
    EXPECT_EQ(s.read(SEQ_STATE), 5);
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 0);
    EXPECT_EQ(s.read(SEQ_ARG), 1);
    EXPECT_EQ(s.messages.back(), 0x2520);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(s.record(slot), filled_slot(0xFF));
}

// Not recorded, then stop? no: back to the slots; recorded there, the
// go-on question answered no leads to state 6, whose answer 1 leaves to the
// title with all sound stopped; the sequence's bytes stay.
TEST_P(FieldSaveSequence, StopUnrecordedThenRecordAndQuit) {
    Sequence s(GetParam(), 1, 1);
    s.start();
    ASSERT_NO_FATAL_FAILURE(s.until_state(7, {1, 1}));
    ASSERT_NO_FATAL_FAILURE(s.until_state(4, {1}));
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2513, 0x2519, 0x2520, 0x252B, 0x252F, 0x251D}));
    EXPECT_EQ(s.read(SEQ_SUBSTATE), 0);
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.until_state(6, {1}));
    EXPECT_EQ(s.messages.back(), 0x253F);
    EXPECT_EQ(s.read(SEQ_ARG), 0);
    const uint8_t exit_before = s.read(STATE_EXIT);
    s.both([](GuestMachine& m) { m.write8(NR51_SHADOW, 0xFF); });
    ASSERT_NO_FATAL_FAILURE(s.read_message(1));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(GAME_STATE), 0);
    EXPECT_EQ(s.read(MODE_STATE), 0);
    EXPECT_EQ(s.read(STATE_EXIT), uint8_t(exit_before + 1));
    EXPECT_EQ(s.read(FADE_STATE), 4);
    EXPECT_EQ(s.read(NR51_SHADOW), 0) << "the sound driver reset";
    EXPECT_EQ(s.read(MUSIC_FADE), 0);
    EXPECT_EQ(s.read(SEQ_ACTIVE), 1);
    EXPECT_EQ(s.read(SEQ_STATE), 6);
    EXPECT_EQ(s.read(FIELD_STATUS_CELL) & 0x02, 0x02);
    EXPECT_EQ(s.record(0)[SLOT_USED], 1);
}

// Not recorded, stop? yes: the title, the music fading at the palette's pace.
TEST_P(FieldSaveSequence, StopUnrecordedFadesTheMusic) {
    Sequence s(GetParam(), 1, 1);
    s.start();
    ASSERT_NO_FATAL_FAILURE(s.until_state(7, {1, 1}));
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    const uint8_t exit_before = s.read(STATE_EXIT);
    // the music fade's start (its jump at 1E:627F) with the palette fade's step timer
    int speeds[2] = {-1, -1}, stops = 0;
    s.both([&](GuestMachine& m) {
        int* speed = &speeds[&m == &s.m() ? 1 : 0];
        m.on_reaching(0x1E, 0x627F, [speed](GuestMachine& at) { *speed = at.registers().a; });
        m.on_reaching(0x00, 0x2503, [&stops](GuestMachine&) { ++stops; });
    });
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(GAME_STATE), 0);
    EXPECT_EQ(s.read(STATE_EXIT), uint8_t(exit_before + 1));
    EXPECT_EQ(s.read(FADE_STATE), 4);
    const int timer = s.colour() ? 1 : 6;
    EXPECT_EQ(s.read(0xC83C), timer);
    EXPECT_EQ(speeds[0], timer) << "the music fades at the palette's pace";
    EXPECT_EQ(speeds[1], timer);
    EXPECT_EQ(stops, 0) << "the sound goes on";
    EXPECT_EQ(s.read(SEQ_ACTIVE), 1);
    EXPECT_EQ(s.read(FIELD_STATUS_CELL) & 0x02, 0x02);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(s.record(slot), filled_slot(0xFF));
}

// Recorded, go on? yes: the parting word, then the close into the field;
// only 1E:5F38 falls back to the interpreter.
TEST_P(FieldSaveSequence, GoOnClosesIntoTheField) {
    Sequence s(GetParam(), 1, 3);
    s.both([](GuestMachine& m) { m.ctx().fallback_site_count = 0; });
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(s.to_slots());
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.until_state(8, {0}));
    EXPECT_EQ(s.messages.back(), 0x253F);
    s.both([](GuestMachine& m) {
        m.fill(CMD_MENU_BYTES, 8, 0x5A);
        if (m.read8(0xC7FE) != 0) std::fill(m.ctx().vram + 0x3C00, m.ctx().vram + 0x4000, uint8_t(0x0F));
    });
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.m().ctx().vram_bank, 0) << "VRAM bank 0 selected again";
    EXPECT_EQ(s.read(SEQ_ACTIVE), 0);
    EXPECT_EQ(s.m().read(CMD_MENU_BYTES, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(s.m().read(SEQ_STATE, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(s.cells(32, 32), std::vector<uint8_t>(1024, 0x7E)) << "the window map blank";
    if (s.colour()) {
        EXPECT_EQ(s.cells(32, 32, true), std::vector<uint8_t>(1024, 0));
    }
    EXPECT_EQ(s.read(LCDC_SHADOW), 0x83);
    EXPECT_EQ(s.read(FIELD_STATUS_CELL) & 0x02, 0);
    expect_rom_fallback_sites(s.m().ctx(), (std::vector<std::string>{"1E:5F38"}));
}

// Recorded, go on? no, then (the answer set) 0: back to the field with its
// own word.
TEST_P(FieldSaveSequence, RecordedStopAnsweredZeroGoesBack) {
    Sequence s(GetParam(), 0, 1);
    ASSERT_NO_FATAL_FAILURE(s.to_slots());
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.until_state(6, {1}));
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_STATE), 8);
    EXPECT_EQ(s.messages.back(), 0x2534);
    bool reloaded = false;
    s.both([&](GuestMachine& m) { m.on_reaching(0x01, 0x4BDB, [&](GuestMachine&) { reloaded = true; }); });
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_TRUE(reloaded) << "the field's graphics reloaded";
    EXPECT_EQ(s.read(SEQ_ACTIVE), 0);
}

// From the command menu itself, the second game with three members: the item
// command's use of item $5F starts the sequence, which saves the item
// windows' rows, records into slot 0 and closes into the field; only the
// menu's and the sequence's entries fall back to the interpreter.
TEST_P(FieldSaveSequence, FromTheItemCommandRecordAndGoOn) {
    Sequence s(GetParam(), 1, 3);
    s.both([](GuestMachine& m) { m.ctx().fallback_site_count = 0; });
    ScopedSwitch tracking(gbrt_dispatch_fallback_tracking_enabled, true);
    ASSERT_NO_FATAL_FAILURE(s.use_go_on_item(3));
    EXPECT_EQ(s.read(SEQ_ACTIVE), 1);
    EXPECT_EQ(s.m().read(MENU_STATE, 4), (std::vector<uint8_t>{2, 0, 1, 0x3E}));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_STATE), 1);
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D}));
    EXPECT_EQ(s.m().read(SAVED_TILES, SAVED_CELLS), s.menu_cells(20, 13)) << "the item windows' rows";
    if (s.colour()) {
        EXPECT_EQ(s.m().read(SAVED_ATTRS, SAVED_CELLS), s.menu_cells(20, 13, true));
    } else {
        EXPECT_EQ(s.m().read(SAVED_ATTRS, SAVED_CELLS), std::vector<uint8_t>(SAVED_CELLS, 0x3C)) << "no attributes";
    }
    ASSERT_NO_FATAL_FAILURE(s.until_state(4, {0}));
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.cells(15, 7), slots_window());
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.until_state(8, {0}));
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2513, 0x2513, 0x2513, 0x2519, 0x251D, 0x2527, 0x252B,
                                                 0x253F}));
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.read(SEQ_ACTIVE), 0);
    EXPECT_EQ(s.read(FIELD_STATUS_CELL) & 0x02, 0);
    EXPECT_EQ(s.m().read(CMD_MENU_BYTES, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(s.read(LCDC_SHADOW), 0x83);
    const Slot r = s.record(0);
    EXPECT_EQ(r[SLOT_USED], 1);
    EXPECT_EQ(sealed(r), r);
    EXPECT_EQ(s.m().read(uint16_t(menu::record(0) + 0x15), 2), (std::vector<uint8_t>{0x5F, 0})) << "the item stays";
    expect_rom_fallback_sites(s.m().ctx(), (std::vector<std::string>{"03:426B", "1E:5F38"}));
}

// From the command menu itself, the first game with one member (its item
// list at once): not recorded, stop? yes leaves to the title with the music
// fading.
TEST_P(FieldSaveSequence, FromTheItemCommandStopUnrecorded) {
    Sequence s(GetParam(), 0, 1);
    ASSERT_NO_FATAL_FAILURE(s.use_go_on_item(1));
    EXPECT_EQ(s.read(SEQ_ACTIVE), 1);
    ASSERT_NO_FATAL_FAILURE(s.until_state(7, {1, 1}));
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages, (std::vector<uint16_t>{0x250D, 0x2513, 0x2519, 0x2520, 0x252B, 0x252F}));
    EXPECT_EQ(s.read(GAME_STATE), 0);
    EXPECT_EQ(s.read(FADE_STATE), 4);
    EXPECT_EQ(s.read(0xC83C), s.colour() ? 1 : 6);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(s.record(slot), filled_slot(0xFF));
}

// With world_state_flag set, item $5F asks its question and starts nothing:
// the menu goes on, 1E:5F38 is never reached and its bytes stay.
TEST_P(FieldSaveSequence, FromTheItemCommandTheChangedWorldStartsNothing) {
    for (const uint8_t game : {0, 1}) {
        SCOPED_TRACE(game == 0 ? "first game" : "second game");
        Sequence s(GetParam(), game, 3);
        const std::vector<uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8};
        int reached = 0;
        s.both([&](GuestMachine& m) {
            m.write8(0xD276, 1);  // world_state_flag
            m.write(SEQ_STATE, bytes);
            m.on_reaching(0x1E, 0x5F38, [&reached](GuestMachine&) { ++reached; });
        });
        ASSERT_NO_FATAL_FAILURE(s.use_go_on_item(3));
        EXPECT_EQ(s.read(SEQ_ACTIVE), 0);
        EXPECT_EQ(s.m().read(SEQ_STATE, 8), bytes);
        EXPECT_EQ(s.read(MENU_ARG), 0x3E);
        EXPECT_EQ(s.read(0xC806), 0x3E) << "the question printing";
        for (int i = 0; i < 4; ++i) {
            s.both([](GuestMachine& m) { m.write8(TEXT_STATE, 0), m.write8(YES_NO, 0); });
            ASSERT_NO_FATAL_FAILURE(s.menu().frame());
        }
        EXPECT_EQ(reached, 0);
        EXPECT_EQ(s.read(SEQ_ACTIVE), 0);
        EXPECT_EQ(s.m().read(SEQ_STATE, 8), bytes);
        EXPECT_EQ(s.read(FIELD_STATUS_CELL) & 0x02, 0x02) << "the menu still open";
        EXPECT_EQ(s.last().substate, 0) << "back to the command list";
    }
}

// The screens met on the way, printed out (and written as pictures to look
// at with QUILLFIRE_SEQUENCE_FRAMES_DIR set): the opening, a report, the
// record question, the slots, the overwrite question, the go-on question.
TEST_P(FieldSaveSequence, ScreensOnTheWay) {
    Sequence s(GetParam(), 1, 2);
    s.put_record(1, valid_record(0x20, 1, 41));
    s.start();
    ASSERT_NO_FATAL_FAILURE(s.frame());
    s.print_fully();
    s.shot("opening");
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    s.print_fully();
    s.shot("report");
    EXPECT_EQ(s.messages.back(), 0x2513);
    ASSERT_NO_FATAL_FAILURE(s.until_state(3));
    s.print_fully();
    s.shot("record_question");
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    s.print_fully();
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.cells(15, 7), slots_window());
    s.shot("slots");
    ASSERT_NO_FATAL_FAILURE(s.frame(0, JOY_DOWN));
    ASSERT_NO_FATAL_FAILURE(s.frame(JOY_A));
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages.back(), 0x2523);
    s.print_fully();
    s.shot("overwrite_question");
    ASSERT_NO_FATAL_FAILURE(s.read_message(0));
    ASSERT_NO_FATAL_FAILURE(s.until_state(5));
    ASSERT_NO_FATAL_FAILURE(s.read_message());
    ASSERT_NO_FATAL_FAILURE(s.frame());
    EXPECT_EQ(s.messages.back(), 0x252B);
    s.print_fully();
    s.shot("go_on_question");
}

INSTANTIATE_TEST_SUITE_P(Models, FieldSaveSequence, testing::Values(GB_MODEL_CGB, GB_MODEL_DMG),
                         [](const testing::TestParamInfo<uint32_t>& i) { return model_name(i.param); });

}  // namespace
