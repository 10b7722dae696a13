// The idle field input (04:40E0, reached through 04:40CE) on both paths: its
// gates, SELECT on the world map, the talk with the answers of the object
// probe given at 02:56FA (each probe's point recorded) and with the list's
// own objects, the reach across
// counter metatiles with the metatile given at 01:62D5, the ground search and
// its message, the command menu on B and the suspend script on START.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/field_support.h"
#include "guest_machine.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

// Values of $EE and the like that prepare() writes into these cells serve as marks: a test reads
// them back to see whether the routine touched a cell.
constexpr uint16_t JOY_PRESSED = 0xC82A, FLASH_TIMER = 0xC895, FIELD_PAUSE = 0xC898, STATE_EXIT = 0xC876;
constexpr uint16_t PLAYER_FLAGS = 0xFF90, PLAYER_FACING = 0xFF8E, MAP_CHANGE_PENDING = 0xC927;
constexpr uint16_t MENU_STATE = 0xC903, CMD_MENU_STATE = 0xC90B, MENU_WALK_MODE = 0xCBA3;
constexpr uint16_t SCRIPT_GROUP = 0xD078, SCRIPT_INDEX = 0xD079, FIELD_MSG = 0xC915, FIELD_MSG_STATE = 0xC913;
constexpr uint16_t SFX_REQUEST = 0xC8A6, PROBE_POS = 0xFFA1, PROBE_TILE = 0xFFA6, PROBE_POINT = 0xFFD3;
constexpr uint16_t SPECIAL_BATTLE_FLAG = 0xD291, SPECIAL_BATTLE_STATE = 0xD292, POPUP_TIMER = 0xC9DE;
// One bit for each button, so a case can press several at once by OR.
constexpr uint8_t A = 0x01, B = 0x02, SELECT = 0x04, START = 0x08;
// $0158 is 21 * 16 + 8 and $0128 is 18 * 16 + 8. Adding or taking 16 therefore lands on the centre
// of a neighbouring cell.
constexpr uint16_t X = 0x0158, Y = 0x0128;  // a cell centre of town maps

struct Point {
    uint16_t x, y;
    // gtest compares whole vectors of points with this.
    bool operator==(const Point&) const = default;
};

// The metatile that the walkability test finds one cell ahead.
void metatile_ahead(GuestMachine& m, uint8_t tile, int* reached) {
    // The hook stands in for the whole routine: it writes the metatile where the caller looks for
    // the result and returns at once, so the map data plays no part. `reached` may be null when a
    // case does not count the calls.
    m.on_reaching(0x01, 0x62D5, [tile, reached](GuestMachine& at) {
        if (reached) ++*reached;
        at.write8(PROBE_TILE, tile);
        return_at_once(at);
    });
}

// A field at rest with the player at (X, Y) facing right, nothing held back.
// Unless the case gives its own, the metatile one cell ahead is a plain floor.
void prepare(GuestMachine& m, uint8_t buttons, uint8_t game = 0, uint8_t group = 1, bool floor_ahead = true) {
    // This clears all that was set before it, so a case has to call prepare() first and write its
    // own cells afterwards.
    fill_ram(m, 0x00);
    sane_field(m, game, group, 0);
    // Facing 2 is right; 0 is down, 1 up and 3 left.
    write16(m, PLAYER_X, X), write16(m, PLAYER_Y, Y), m.write8(PLAYER_FACING, 2);
    m.write8(JOY_PRESSED, buttons);
    // MENU_STATE and the script cells start at $EE, because 0 is a value the routine itself can
    // write: SELECT sets MENU_STATE to 0, and a world map script has group 0.
    m.write8(MENU_STATE, 0xEE), m.write8(SCRIPT_GROUP, 0xEE), m.write8(SCRIPT_INDEX, 0xEE);
    write16(m, FIELD_MSG, 0xEEEE), m.write8(FIELD_MSG_STATE, 0xEE), m.write8(SFX_REQUEST, 0xFF);
    // The two walk modes start out different, so a copy from the party's to the menu's shows.
    m.write8(CMD_MENU_STATE, 0xEE), m.write8(MENU_WALK_MODE, 0xEE), m.write8(PARTY_WALK_MODE, 3);
    // Not 0, so that both taking the pop-up down and leaving it alone can be seen.
    m.write8(POPUP_TIMER, 0x10);
    // A case that brings its own metatile passes false, so that its hook is the only one at that
    // address.
    if (floor_ahead) metatile_ahead(m, 0x00, nullptr);
}

// The object probe's answers in turn (script, record index), and the points it was asked.
struct Probes {
    // The first number is the script, with $FF for nobody, and the second the record. Calls past
    // the end of the list get $FF and 0, so a case lists answers only as far as they matter.
    std::vector<std::pair<uint8_t, uint8_t>> answers;
    // One list for each path, 0 interpreted and 1 translated. A shared one would hold the points
    // of both runs one after the other, and the expected counts would be doubled.
    std::vector<Point> asked[2];
    void watch(GuestMachine& m) {
        // The hooks keep this pointer, so the Probes object has to outlive the call; the tests
        // declare it before they call idle().
        std::vector<Point>* points = &asked[m.path() == GuestPath::Translated];
        // Eight hooks wait at the same address and answer one call each, in the order they were
        // set. That is more than the three probes the longest talk here makes.
        for (size_t i = 0; i < 8; ++i) {
            const std::pair<uint8_t, uint8_t> answer = i < answers.size() ? answers[i] : std::make_pair(uint8_t(0xFF), uint8_t(0));
            m.on_reaching(0x02, 0x56FA, [points, answer](GuestMachine& at) {
                points->push_back({read16(at, PROBE_POINT), read16(at, uint16_t(PROBE_POINT + 2))});
                // Script and record go where the real probe leaves them, and returning at once
                // keeps the object list from being searched.
                at.write8(0xFFCD, answer.first), at.write8(0xFFCF, answer.second);
                return_at_once(at);
            });
        }
    }
};

// Of the status, just bit 0, the message window, is tested here. A case that must rule out the
// command menu too compares the whole byte itself.
void expect_window(GuestMachine& m, uint16_t message) {
    EXPECT_EQ(read16(m, FIELD_MSG), message);
    EXPECT_EQ(m.read8(FIELD_STATUS) & 0x01, 0x01);
    EXPECT_EQ(m.read8(FIELD_MSG_STATE), 0);
    EXPECT_EQ(m.read8(0xC914), 0);
}

// Relies on the marks that prepare() wrote and on a status of 0: neither bit 0 (window) nor bit 1
// (command menu) may be set.
void expect_nothing_started(GuestMachine& m) {
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x00);
    EXPECT_EQ(read16(m, FIELD_MSG), 0xEEEE);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), 0xEE);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0xFF);
}

// The preparation runs once for each path, so whatever it captures by reference is touched twice.
// Counters and lists therefore need one slot per path.
GuestCallOnBothPaths idle(const std::function<void(GuestMachine&)>& prepare_more) {
    return call_on_both_paths(0x04, 0x40CE, prepare_more);
}

// --- gates

struct Gate {
    const char* name;
    // The one cell that differs from a field at rest, and the value that closes the gate.
    uint16_t cell;
    uint8_t value;
};

class IdleInputGate : public testing::TestWithParam<Gate> {};

TEST_P(IdleInputGate, NoButtonDoesAnything) {
    const Gate& g = GetParam();
    Probes probes;
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        prepare(m, A | B | START);
        // Written after prepare(), which would otherwise clear it again.
        m.write8(g.cell, g.value);
        probes.watch(m);
    });
    ASSERT_EQ(r.difference, "");
    expect_nothing_started(r.translated);
    EXPECT_EQ(r.translated.read8(POPUP_TIMER), 0x10) << "not even the pop-up taken down";
    // The gate comes before the talk: not even the player's own cell is probed.
    EXPECT_TRUE(probes.asked[1].empty());
}

INSTANTIATE_TEST_SUITE_P(Gates, IdleInputGate,
                         testing::Values(Gate{"SpecialArrival", ARRIVAL_KIND, 1}, Gate{"ScriptRunning", SCRIPT_FLAGS, 0x04},
                                         Gate{"Flash", FLASH_TIMER, 3}, Gate{"PlayerWalkedByAScript", PLAYER_FLAGS, 0x01}),
                         [](const testing::TestParamInfo<Gate>& info) { return std::string(info.param.name); });

// Fades and light redraws hold A, B and START back; state_exit A alone; a
// pending map change B alone.
TEST(IdleInput, HoldsOfSingleButtons) {
    struct Hold {
        uint16_t cell;
        uint8_t value, buttons;
        // What the buttons still bring about: `window` is the message window of A (status $01),
        // `menu` the command menu of B (status $02).
        bool window, menu;
    };
    // Each cell is tried with the buttons it holds back, and state_exit and the pending map change
    // also with one they let through. State_exit at 1 with B, for example, expects $02, while with
    // A it expects $00.
    for (const Hold& h : {Hold{FADE_STATE, 0x84, A | B, false, false}, Hold{LIGHT_UPDATE, 1, A | B, false, false},
                          Hold{STATE_EXIT, 1, A, false, false}, Hold{STATE_EXIT, 1, B, false, true},
                          Hold{MAP_CHANGE_PENDING, 1, B, false, false}, Hold{MAP_CHANGE_PENDING, 1, A, true, false}}) {
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, h.buttons);
            m.write8(h.cell, h.value);
        });
        ASSERT_EQ(r.difference, "");
        SCOPED_TRACE(testing::Message() << std::hex << h.cell << " buttons " << int(h.buttons));
        EXPECT_EQ(r.translated.read8(FIELD_STATUS), (h.window ? 0x01 : 0) | (h.menu ? 0x02 : 0));
    }
}

TEST(IdleInput, StartHeldBackByAFade) {
    GuestCallOnBothPaths r = idle([](GuestMachine& m) {
        prepare(m, START);
        // Sets event flags 0 to 7, among them flag $05, which the first game needs before START
        // does anything. The fade is then what holds START back.
        m.write8(EVENT_FLAGS, 0xFF);
        m.write8(FADE_STATE, 0x84);
    });
    ASSERT_EQ(r.difference, "");
    expect_nothing_started(r.translated);
}

// --- SELECT

TEST(IdleInput, SelectOnTheWorldMapSwallowsTheOtherButtons) {
    // SELECT goes through with the other buttons and on its own; the result has to be the same.
    for (uint8_t pressed : {uint8_t(SELECT | A | B | START), SELECT}) {
        SCOPED_TRACE(int(pressed));
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, pressed, 0, 0);
            // With event flags 0 to 7 set, START would be free to run the suspend script. That
            // none starts shows that SELECT took the whole press.
            m.write8(EVENT_FLAGS, 0xFF);
        });
        ASSERT_EQ(r.difference, "");
        // Down from the $EE of prepare(): SELECT did act.
        EXPECT_EQ(r.translated.read8(MENU_STATE), 0);
        expect_nothing_started(r.translated);
    }
}

TEST(IdleInput, SelectElsewhereOrHeldBackLetsTheOtherButtonsThrough) {
    struct Case {
        uint8_t group;
        // Cell 0 stands for no extra write; the group alone then keeps SELECT from acting.
        uint16_t cell;
        uint8_t value;
    };
    // An ordinary map, the world map with the field paused, and group $34, which does not count as
    // the world map here.
    for (const Case& c : {Case{1, 0, 0}, Case{0, FIELD_PAUSE, 1}, Case{0x34, 0, 0}}) {
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, SELECT | A, 0, c.group);
            if (c.cell) m.write8(c.cell, c.value);
        });
        ASSERT_EQ(r.difference, "");
        // SELECT left its cell alone, and A, pressed in the same frame, still went on to the
        // nothing-found message.
        EXPECT_EQ(r.translated.read8(MENU_STATE), 0xEE) << "group " << int(c.group);
        expect_window(r.translated, 0x2208);
    }
}

// --- A: talk and search

TEST(IdleInput, ANothingThereShowsTheNothingFoundMessage) {
    // The message depends on extra_object_state: $2208 at 0 and $2209 at 1.
    for (uint8_t riding : {uint8_t(0), uint8_t(1)}) {
        Probes probes;
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, A);
            m.write8(EXTRA_OBJECT_STATE, riding);
            m.write8(POPUP_TIMER, 0xB3);
            probes.watch(m);
        });
        ASSERT_EQ(r.difference, "");
        expect_window(r.translated, riding ? 0x2209 : 0x2208);
        EXPECT_EQ(r.translated.read8(POPUP_TIMER), 0) << "the pop-up forgotten";
        EXPECT_EQ(r.translated.read8(SCRIPT_INDEX), 0xEE);
        // The order matters: somebody on the player's own cell is asked about before anybody
        // ahead.
        EXPECT_EQ(probes.asked[1], (std::vector<Point>{{X, Y}, {X + 16, Y}})) << "own cell, then one ahead";
    }
}

TEST(IdleInput, ProbesFollowTheFacing) {
    // Indexed by facing: down, up, right, left, with y growing downwards.
    const Point ahead[4] = {{X, Y + 16}, {X, Y - 16}, {X + 16, Y}, {X - 16, Y}};
    for (uint8_t facing = 0; facing < 4; ++facing) {
        Probes probes;
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, A, 0, 0);
            m.write8(PLAYER_FACING, facing);
            probes.watch(m);
        });
        ASSERT_EQ(r.difference, "");
        // Stops the test here if a probe is missing, because the next line reads the second point.
        ASSERT_EQ(probes.asked[1].size(), 2u);
        EXPECT_EQ(probes.asked[1][1], ahead[facing]) << "facing " << int(facing);
    }
}

// The probe point (04:4276) one and two cells ahead for every facing: the
// eight rows of the step table added to the player's position as words, with
// the carries and borrows into the high bytes.
TEST(IdleInput, PointAheadAddsTheStepTablesRow) {
    struct Step {
        int dx, dy;
    };
    // Four rows for one cell ahead, then four for two cells, each in the order of the facings.
    const Step steps[8] = {{0, 16}, {0, -16}, {16, 0}, {-16, 0}, {0, 32}, {0, -32}, {32, 0}, {-32, 0}};
    // $01F8 + 16 = $0208 carries into the high byte and $0208 - 16 = $01F8 borrows from it. An
    // addition on low bytes alone would give $0108 and $02F8.
    constexpr uint16_t PX = 0x01F8, PY = 0x0208;  // near a page's end and just past one
    // The routine takes the half of the table in A as a byte offset. A row is two words, so 16
    // skips four rows: 16 / 4 + facing 2 is row 6, which is 32 to the right.
    for (uint8_t half : {0, 16})
        for (uint8_t facing = 0; facing < 4; ++facing) {
            GuestCallOnBothPaths r = call_on_both_paths(0x04, 0x4276, [&](GuestMachine& m) {
                write16(m, PLAYER_X, PX), write16(m, PLAYER_Y, PY), m.write8(PLAYER_FACING, facing);
                m.set_a(half);
            });
            ASSERT_EQ(r.difference, "");
            const Step& s = steps[half / 4 + facing];
            EXPECT_EQ(read16(r.translated, PROBE_POINT), uint16_t(PX + s.dx)) << "row " << half / 4 + facing;
            EXPECT_EQ(read16(r.translated, PROBE_POINT + 2), uint16_t(PY + s.dy)) << "row " << half / 4 + facing;
        }
}

struct TalkCase {
    const char* name;
    // In order of asking: own cell, one ahead, two ahead.
    std::vector<std::pair<uint8_t, uint8_t>> answers;  // script, record
    // Record 3 is the one the cases put directly ahead. Kind $20 with sprite 3 is the thing talked
    // across; any other pair in the cases is spoken to itself.
    uint8_t kind, sprite;                                // of record 3
    // Kind of the record found two cells ahead, which decides whose script runs: a person's own,
    // or that of the thing between.
    uint8_t record_5_kind;
    uint8_t script;       // the script started, or $EE for none
    int marked;           // the record marked as spoken to, or -1
    // Shows whether the third probe was made at all, which the script alone cannot tell.
    size_t probes;
};

class IdleInputTalk : public testing::TestWithParam<TalkCase> {};

TEST_P(IdleInputTalk, TalksToTheRightObject) {
    const TalkCase& t = GetParam();
    Probes probes;
    probes.answers = t.answers;
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        prepare(m, A, 0, 5);
        // Records are 32 bytes long, with the kind in byte 0 and the sprite in byte 1.
        m.write8(OBJECT_LIST + 3 * 32, t.kind), m.write8(OBJECT_LIST + 3 * 32 + 1, t.sprite);
        m.write8(OBJECT_LIST + 5 * 32, t.record_5_kind);
        probes.watch(m);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCRIPT_INDEX), t.script);
    if (t.script != 0xEE) {
        EXPECT_EQ(m.read8(SCRIPT_GROUP), 5);
    }
    // Checking the first eight records, not just the marked one, shows that the mark, bit 6 of
    // byte 5, went to no other of them.
    for (int record = 0; record < 8; ++record)
        EXPECT_EQ(m.read8(uint16_t(OBJECT_LIST + record * 32 + 5)), record == t.marked ? 0x40 : 0x00) << "record " << record;
    EXPECT_EQ(probes.asked[1].size(), t.probes);
    // the script started ends at once (group 5 writes none by these numbers), so the search follows
    expect_window(m, 0x2208);
}

// Across a thing with nobody behind it, the thing's own script $12 starts and no record is marked.
// With another background thing behind it, script $12 starts too, but record 5 gets the mark. A
// person behind it brings their own script, $13. With sprite 2 in place of 3 there is no third
// probe. The record numbers beside a script of $FF have to be ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdleInputTalk,
    testing::Values(TalkCase{"OnTheOwnCell", {{0x11, 2}}, 0, 0, 0, 0x11, 2, 1},
                    TalkCase{"Ahead", {{0xFF, 0}, {0x12, 3}}, 0x00, 3, 0, 0x12, 3, 2},
                    TalkCase{"AheadBackgroundOfAnotherSprite", {{0xFF, 0}, {0x12, 3}}, 0x20, 2, 0, 0x12, 3, 2},
                    TalkCase{"AcrossAPassOverThingToNobody", {{0xFF, 0}, {0x12, 3}, {0xFF, 7}}, 0x20, 3, 0, 0x12, -1, 3},
                    TalkCase{"AcrossAPassOverThingToAPerson", {{0xFF, 0}, {0x12, 3}, {0x13, 5}}, 0x20, 3, 0x00, 0x13, 5, 3},
                    TalkCase{"AcrossAPassOverThingToABackgroundThing", {{0xFF, 0}, {0x12, 3}, {0x13, 5}}, 0x20, 3, 0x20, 0x12, 5, 3},
                    TalkCase{"ScriptFFIsNobody", {{0xFF, 4}, {0xFF, 3}}, 0x00, 3, 0, 0xEE, -1, 2}),
    [](const testing::TestParamInfo<TalkCase>& info) { return std::string(info.param.name); });

TEST(IdleInput, ATalkWhoseScriptShowsAMessageOpensTheScriptsWindow) {
    Probes probes;
    // Nobody on the own cell, then script $22 of record 3 ahead.
    probes.answers = {{0xFF, 0}, {0x22, 3}};
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        // B is pressed as well, so that the command menu would open if the talk did not end the
        // input for this frame.
        prepare(m, A | B);
        probes.watch(m);
        // Takes the place of the script's start: bit 0 of script_flags says that a script runs,
        // bit 1 that it shows a message.
        m.on_reaching(0x10, 0x49B8, [](GuestMachine& at) { at.write8(SCRIPT_FLAGS, 0x03), return_at_once(at); });
    });
    ASSERT_EQ(r.difference, "");
    // $FFFF instead of a message number: the text comes from the script, not from the field.
    expect_window(r.translated, 0xFFFF);
    EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0x01) << "no command menu in the same frame";
}

// Reach across a counter: metatiles $30, $31, $32, $34 one cell ahead, on
// maps other than the world map and group $34.
struct ReachCase {
    uint8_t group, tile;
    bool reaches;
    // With true the third probe also answers $FF, and the input goes on to the ground search
    // instead of a talk.
    bool nobody_beyond = false;  // nobody answers two cells ahead: the ground search follows
};

class IdleInputReach : public testing::TestWithParam<ReachCase> {};

TEST_P(IdleInputReach, TalksAcrossTheCounter) {
    const ReachCase& c = GetParam();
    Probes probes;
    // The first two answers are nobody; the record 1 beside the second $FF must not be marked.
    // Only a third probe can reach script $31 of record 6.
    probes.answers = {{0xFF, 0}, {0xFF, 1}, {c.nobody_beyond ? uint8_t(0xFF) : uint8_t(0x31), 6}};
    // Calls of the walkability test, by path as in Probes::asked.
    int tested[2] = {0, 0};
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        // False keeps out the plain floor of prepare(), because this case sets a metatile of its
        // own and counts how often it is asked for.
        prepare(m, A, 0, c.group, false);
        // The position is two words, four bytes. This mark right behind them shows whether more
        // than that was copied.
        m.write8(PROBE_POS + 4, 0x5A);
        probes.watch(m);
        metatile_ahead(m, c.tile, &tested[m.path() == GuestPath::Translated]);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // On the world map and in group $34 the metatile is not even looked up, so the count there has
    // to be 0 and not just the talk missing.
    const bool tests = c.group != 0 && c.group != 0x34;
    EXPECT_EQ(tested[1], tests ? 1 : 0);
    if (tests) {
        EXPECT_EQ(read16(m, PROBE_POS), X + 16);
        EXPECT_EQ(read16(m, PROBE_POS + 2), Y);
        EXPECT_EQ(m.read8(PROBE_POS + 4), 0x5A) << "four bytes copied";
    }
    if (c.nobody_beyond) {
        EXPECT_EQ(probes.asked[1], (std::vector<Point>{{X, Y}, {X + 16, Y}, {X + 32, Y}}));
        EXPECT_EQ(m.read8(SCRIPT_INDEX), 0xEE);
        expect_window(m, 0x2208);
    } else if (c.reaches) {
        EXPECT_EQ(probes.asked[1], (std::vector<Point>{{X, Y}, {X + 16, Y}, {X + 32, Y}}));
        EXPECT_EQ(m.read8(SCRIPT_INDEX), 0x31);
        EXPECT_EQ(m.read8(OBJECT_LIST + 6 * 32 + 5), 0x40);
    } else {
        EXPECT_EQ(probes.asked[1].size(), 2u);
        EXPECT_EQ(m.read8(SCRIPT_INDEX), 0xEE);
    }
}

// $2F, $33 and $35 border on the four counter metatiles, so a test by range, such as $30 to $34,
// would fail at $33. Groups 0 and $34 get a real counter metatile and still do not reach across.
INSTANTIATE_TEST_SUITE_P(Tiles, IdleInputReach,
                         testing::Values(ReachCase{1, 0x30, true}, ReachCase{1, 0x31, true}, ReachCase{1, 0x32, true},
                                         ReachCase{1, 0x34, true}, ReachCase{1, 0x33, false}, ReachCase{1, 0x2F, false},
                                         ReachCase{1, 0x35, false}, ReachCase{0, 0x30, false}, ReachCase{0x34, 0x30, false},
                                         ReachCase{0x22, 0x32, true}, ReachCase{2, 0x31, true, true}),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                             char name[32];
                             std::snprintf(name, sizeof name, "Group%02XTile%02X%s", info.param.group, info.param.tile,
                                           info.param.nobody_beyond ? "NobodyBeyond" : "");
                             return std::string(name);
                         });

TEST(IdleInput, ASearchSpotStartsItsScript) {
    // script_flags after the start: the end word, a command, a message.
    for (uint8_t flags : {uint8_t(0x00), uint8_t(0x01), uint8_t(0x03)}) {
        SCOPED_TRACE(int(flags));
        const bool message = flags & 0x02;
        GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
            prepare(m, A, 0, 0);
            // A ground spot of the first game's world map, with script $02. Its flag is clear
            // because prepare() zeroed RAM.
            write16(m, PLAYER_X, 0x0548), write16(m, PLAYER_Y, 0x0728);
            // The script itself does not run; the hook leaves just the state it would have left,
            // and group and index have been written by then.
            m.on_reaching(0x10, 0x49B8, [flags](GuestMachine& at) { at.write8(SCRIPT_FLAGS, flags), return_at_once(at); });
        });
        ASSERT_EQ(r.difference, "");
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(SCRIPT_GROUP), 0x00);
        EXPECT_EQ(m.read8(SCRIPT_INDEX), 0x02);
        // a script that shows a message has its window; one that does not, the nothing-found message
        expect_window(m, message ? 0xFFFF : 0x2208);
    }
}

// --- B: the command menu

TEST(IdleInput, BOpensTheCommandMenu) {
    GuestCallOnBothPaths r = idle([](GuestMachine& m) {
        prepare(m, B);
        // Differs from the 3 of prepare() and from the $EE in the menu's own cell, so a 2 there
        // can only have been copied from here.
        m.write8(PARTY_WALK_MODE, 2);
        // Four cells that are not 0, so that clearing them shows.
        m.fill(CMD_MENU_STATE, 4, 0xEE);
        // $1234 lies outside the 12 bits of a field coordinate; opening the menu is expected to
        // bring it down to $0234.
        write16(m, PLAYER_X, 0x1234);
        m.write8(POPUP_TIMER, 0xB5);
        // The trace has to be on before the call; the last check reads the order of the routines
        // from it.
        m.record_entry_trace(true);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(FIELD_STATUS), 0x02);
    EXPECT_EQ(m.read(CMD_MENU_STATE, 5), (std::vector<uint8_t>{0, 0, 0, 0, 0x00}));
    EXPECT_EQ(m.read8(MENU_WALK_MODE), 2);
    EXPECT_EQ(m.read8(SFX_REQUEST), 0x35);
    EXPECT_EQ(read16(m, PLAYER_X), 0x0234) << "the field coordinates wrapped";
    EXPECT_EQ(m.read8(POPUP_TIMER), 0);
    // The five routines have to be entered in exactly this order, beginning with the spot checks
    // at 04:45B7.
    EXPECT_EQ(reached(r.interpreted, {"04:45B7", "04:4458", "04:44A1", "00:1630", "04:4845"}),
              (std::vector<std::string>{"04:45B7", "04:4458", "04:44A1", "00:1630", "04:4845"}));
}

// --- START: the suspend script

struct SuspendCase {
    const char* name;
    uint8_t game;
    // Numbers below $100, set one by one, so several flags can share a byte.
    std::vector<uint8_t> flags;  // event flags set
    uint8_t special_flag, special_state, world_state;
    bool suspends;
};

class IdleInputSuspend : public testing::TestWithParam<SuspendCase> {};

TEST_P(IdleInputSuspend, StartRunsTheSuspendScript) {
    const SuspendCase& s = GetParam();
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        prepare(m, START, s.game);
        // ORs each flag into its byte so that flags set before it stay: $25 is 37, so byte 4, mask
        // $80 >> 5 = $04.
        for (uint8_t flag : s.flags) m.write8(uint16_t(EVENT_FLAGS + flag / 8), uint8_t(m.read8(uint16_t(EVENT_FLAGS + flag / 8)) | 0x80 >> (flag & 7)));
        m.write8(SPECIAL_BATTLE_FLAG, s.special_flag), m.write8(SPECIAL_BATTLE_STATE, s.special_state);
        m.write8(WORLD_STATE_FLAG, s.world_state);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    // The script is $05 of group $36, whatever map the player is on. A refusal leaves the $EE of
    // prepare() in both cells.
    EXPECT_EQ(m.read8(SCRIPT_GROUP), s.suspends ? 0x36 : 0xEE);
    EXPECT_EQ(m.read8(SCRIPT_INDEX), s.suspends ? 0x05 : 0xEE);
    EXPECT_EQ(m.read8(FIELD_STATUS), s.suspends ? 0x01 : 0x00) << "the suspend script's question opens the window";
}

// The first game wants event flag $05 and the second $02, and each "too early" case sets the other
// game's flag. World_state stops the first game. In the second, the special battle flag stops it,
// and so does a special state of 1, unless flag $25 is set too.
INSTANTIATE_TEST_SUITE_P(
    Gates, IdleInputSuspend,
    testing::Values(SuspendCase{"FirstGame", 0, {0x05}, 0, 0, 0, true}, SuspendCase{"FirstGameTooEarly", 0, {0x02}, 0, 0, 0, false},
                    SuspendCase{"WorldStateFlag", 0, {0x05}, 0, 0, 1, false},
                    SuspendCase{"SecondGame", 1, {0x02}, 0, 0, 0, true}, SuspendCase{"SecondGameTooEarly", 1, {0x05}, 0, 0, 0, false},
                    SuspendCase{"SecondGameSpecialBattle", 1, {0x02}, 1, 0, 0, false},
                    SuspendCase{"SecondGamePendingWithoutFlag25", 1, {0x02}, 0, 1, 0, false},
                    SuspendCase{"SecondGamePendingWithFlag25", 1, {0x02, 0x25}, 0, 1, 0, true}),
    [](const testing::TestParamInfo<SuspendCase>& info) { return std::string(info.param.name); });

// --- the talk with the list's own objects, found by the search of 02:56FA

struct ListObject {
    uint8_t kind, sprite, script;
    // Cells, not pixels: {1, 0} is directly ahead and {2, 0} is reached only across a counter.
    int dx, dy;  // cells from the player (who faces right)
    // Goes into byte 5 of the record. Bit 0 marks an object in the middle of a step, which cannot
    // be spoken to.
    uint8_t flags = 0;
};

struct ListTalkCase {
    const char* name;
    std::vector<ListObject> objects;
    uint8_t script;  // the script started, or $EE for none
    int marked;      // the record marked as spoken to (and turned left when it turns), or -1
};

class IdleInputListTalk : public testing::TestWithParam<ListTalkCase> {};

TEST_P(IdleInputListTalk, TalksToTheListsObject) {
    const ListTalkCase& t = GetParam();
    GuestCallOnBothPaths r = idle([&](GuestMachine& m) {
        // No probe hook here, so the real search at 02:56FA goes through the records written
        // below.
        prepare(m, A, 0, 5);
        for (size_t n = 0; n < t.objects.size(); ++n) {
            const ListObject& o = t.objects[n];
            const uint16_t at = uint16_t(OBJECT_LIST + 32 * n);
            // Clears the whole record first, so the bytes not set below, the facing at byte 6
            // among them, are known to be 0.
            m.write(at, std::vector<uint8_t>(32, 0));
            m.write8(at, o.kind), m.write8(uint16_t(at + 1), o.sprite), m.write8(uint16_t(at + 4), o.script);
            m.write8(uint16_t(at + 5), o.flags), m.write8(uint16_t(at + 0x16), 0x20);
            // The position is two words at $18 and $1A, in pixels: one cell ahead is $0158 + 16 =
            // $0168.
            write16(m, uint16_t(at + 0x18), uint16_t(X + 16 * o.dx)), write16(m, uint16_t(at + 0x1A), uint16_t(Y + 16 * o.dy));
        }
        // The end mark, right behind the last record. Without it the search would read on through
        // the zeroed records that follow.
        m.write8(uint16_t(OBJECT_LIST + 32 * t.objects.size()), 0xFF);
    });
    ASSERT_EQ(r.difference, "");
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(SCRIPT_INDEX), t.script);
    if (t.script != 0xEE) {
        EXPECT_EQ(m.read8(SCRIPT_GROUP), 5);
    }
    for (size_t n = 0; n < t.objects.size(); ++n) {
        const uint16_t at = uint16_t(OBJECT_LIST + 32 * n);
        const bool marked = int(n) == t.marked;
        // Compared with the flags given plus the mark, so bits that were set before have to
        // survive.
        EXPECT_EQ(m.read8(uint16_t(at + 5)), uint8_t(t.objects[n].flags | (marked ? 0x40 : 0))) << "record " << n;
        // A person turns to the player, who faces right, and so faces left (3). Background things,
        // with bit 5 in the kind, are marked but keep their facing.
        const bool turns = marked && !(t.objects[n].kind & 0x20);
        EXPECT_EQ(m.read8(uint16_t(at + 6)), turns ? 3 : 0) << "record " << n << " faces the player";
    }
}

// The counter cases use kind $20 with sprite 3. With nobody behind it, the counter's script $30
// runs and nothing is marked; with a person there, script $31 runs and record 1 is marked. Sprite
// 2 is spoken to directly even with a person behind it. In the own-cell case the first record
// stands five cells off both ways, so the search has to pass it by.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdleInputListTalk,
    testing::Values(ListTalkCase{"PersonAhead", {{0x00, 0x0B, 0x22, 1, 0}}, 0x22, 0},
                    ListTalkCase{"PersonOnTheOwnCell", {{0x00, 0x0B, 0x24, 5, 5}, {0x02, 0x0B, 0x21, 0, 0}}, 0x21, 1},
                    ListTalkCase{"PersonStepping", {{0x00, 0x0B, 0x22, 1, 0, 0x01}}, 0xEE, -1},
                    ListTalkCase{"PersonTwoAheadIsTooFar", {{0x00, 0x0B, 0x22, 2, 0}}, 0xEE, -1},
                    ListTalkCase{"AcrossACounterToAPerson", {{0x20, 3, 0x30, 1, 0}, {0x00, 0x0B, 0x31, 2, 0}}, 0x31, 1},
                    ListTalkCase{"ACounterWithNobodyBehind", {{0x20, 3, 0x30, 1, 0}}, 0x30, -1},
                    ListTalkCase{"AnotherBackgroundThingAhead", {{0x20, 2, 0x32, 1, 0}, {0x00, 0x0B, 0x33, 2, 0}}, 0x32, 0}),
    [](const testing::TestParamInfo<ListTalkCase>& info) { return std::string(info.param.name); });

}  // namespace
