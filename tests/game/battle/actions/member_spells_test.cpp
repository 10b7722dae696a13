// A member's spells on both paths with the draw model: the tables, the
// resistance test, the dispatch, the marks and the per-target loop, the
// attack spells, the status and weakening spells, the spells on the party
// and the random effect spell, and a spell reached through the member turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_enemies.h"
#include "battle_draws.h"
#include "guest_machine.h"
#include "random_draws.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::battle;
using battle_enemies::set_word;
using battle_enemies::slot;
using battle_enemies::word_at;
using Bytes = std::vector<uint8_t>;

// The bank that holds the spell code. Guest addresses here lie in the $4000-$7FFF window, so rom()
// turns them into offsets of the image: $670A in bank $34 is 0x34 * 0x4000 + 0x670A - 0x4000 =
// 0xD270A.
constexpr uint8_t BANK = 0x34;
// Several of these touch, so a wrong table length shows up as a wrong address. HANDLERS plus 32
// words ends at $674E, which is itself a handler; RANDOM_EFFECTS plus 8 words ends at $6B05, its
// first outcome; RESIST_CHANCES plus 8 bytes is HELD_TEST; CLASSES plus 32 bytes is TYPE_RECORDS.
constexpr uint16_t DISPATCH = 0x670A, HANDLERS = 0x670E, MARK_ALL = 0x68C1, MARK_GROUP = 0x68E7, LOOP = 0x6959,
                   RANDOM_SPELL = 0x6AD5, RANDOM_EFFECTS = 0x6AF5, RESIST = 0x6BF4, HELD_TEST = 0x6C58,
                   RESIST_CHANCES = 0x6C50, CLASSES = 0x6C86, TYPE_RECORDS = 0x6CA6, MEMBER_TURN = 0x5F7E;
// RESULTS takes eight bytes, $D329-$D330, and slot 0 starts at $D331, so a ninth result would
// overwrite the type of the first enemy. EFFECT_ROUTINE is a word and ends where MARKS begins. The
// tests lean on both borders when they look for writes past an end.
constexpr uint16_t ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_KIND = 0xD320,
                   EFFECT_VALUE = 0xD321, EFFECT_MSG = 0xD323, ACTION_VARS = 0xD324, ACTION = 0xD327,
                   RESULTS = 0xD329, MARKS = 0xD2CC, EFFECT_ROUTINE = 0xD2CA, PARTY_COUNT = 0xCAF7,
                   PARTY_ORDER = 0xCAF8;
// A record is 42 bytes, so the command target at offset 0x29 is its last byte. PAST_SLOT_7 is
// $D331 + 8 * 18 = $D3C1, where the target pointer stands once the loop has walked all eight
// slots.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42, PAST_SLOT_7 = 0xD331 + 8 * 18;
constexpr uint8_t RECORD_HP = 0x0C, RECORD_MAX_HP = 0x0D, RECORD_MP = 0x0E, RECORD_DEFENCE = 0x11,
                  RECORD_STATUS = 0x20, RECORD_BATTLE_DEFENCE = 0x25, RECORD_BATTLE_STATUS = 0x26,
                  RECORD_COMMAND = 0x27, RECORD_COMMAND_ARG = 0x28, RECORD_COMMAND_TARGET = 0x29;
// SLOT_HP and SLOT_MAX_HP are words, unlike the hit points of a member, which fit one byte. The
// tests therefore use enemy amounts such as 300 or 0x0123, to see that both bytes are handled.
constexpr uint8_t SLOT_GROUP = 1, SLOT_BASE_DEFENCE = 5, SLOT_DEFENCE = 6, SLOT_HP = 7, SLOT_MAX_HP = 9,
                  SLOT_STATUS = 0x0F;
// The same bit means different things in different bytes: 0x80 is FALLEN in a member's status but
// GUARDING in an enemy's, and 0x40 is POISONED or CONFUSED likewise. Bits 0-2 under ASLEEP are the
// sleep counter, so a fresh sleep sets 0x0C: asleep with counter 4.
constexpr uint8_t EMPTY = 0xFF, FALLEN = 0x80, POISONED = 0x40, ASLEEP = 0x08, SEALED = 0x10, DAZZLED = 0x20,
                  CONFUSED = 0x40, GUARDING = 0x80;
// Types by their resistance levels (classes 0-5): $01 none, $2A 1-6, $31 7 1 2 7 0 3.
constexpr uint8_t PLAIN = 0x01, GRADED = 0x2A, IMMUNE = 0x31;

// Indexed by spell number. Classes 0-5 go through the resistance test; 6 and above land with no
// test and no draw. Spell $0E, for example, is class 3. InTheImage checks this copy against the
// image, since the model below depends on it.
const Bytes CLASS_OF = {0, 0, 1, 2, 7, 7, 8, 8, 8, 8, 0, 0, 0, 0, 3, 1,
                        2, 4, 5, 6, 9, 7, 7, 7, 6, 6, 8, 8, 8, 8, 8, 10};
// Indexed by resistance level: the highest random byte that still lands. Level 1 lands on
// 0x00-0xD9, level 6 only on 0x00-0x1E. The 0x00 of level 7 is special: it means resisted without
// a draw, not "lands on 0".
const Bytes CHANCES = {0xFF, 0xD9, 0x99, 0x7A, 0x5B, 0x3D, 0x1E, 0x00};

// Numbers of 2 and above all give the third record, so record(5) is $C9E0 + 84 just like
// record(2). Tests that pass a member number must stay within 0-2 to mean distinct members.
uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * (member < 2 ? member : 2)); }
uint8_t rom(uint16_t address) { return rom_data[BANK * 0x4000 + address - 0x4000]; }
// Types count from 1, so type 0 would read in front of the table. Each record has 18 bytes, with
// one byte per class 0-5 from offset 6; the level is in bits 5-7, and the shift drops the lower
// five bits, which belong to something else.
uint8_t level_of(uint8_t type, uint8_t spell_class) {
    return rom(uint16_t(TYPE_RECORDS + 18 * (type - 1) + 6 + spell_class)) >> 5;
}

// The averaged number of $0D24: 1, 2, 4 or 8 draws by the frame counter.
uint8_t averaged(DrawModel& model, uint8_t low, uint8_t high) {
    // The number of draws is fixed once from the low two bits of the frame counter: 0x0100 gives
    // one, 0x0103 gives eight. Tests choose the counter to choose the number of draws.
    const unsigned n = 1u << (model.frame_counter() & 3);
    unsigned sum = 0;
    // Each draw is taken as a byte from low to high inclusive, but the total needs more room:
    // eight draws of 65 make 520. The division then drops the remainder, so the average rounds
    // down.
    for (unsigned i = 0; i < n; ++i) sum += uint8_t(low + model.up_to(uint8_t(high - low)));
    return uint8_t(sum / n);
}

// The resistance test's answer for `spell` on an enemy of `type` with
// status `status`, drawing from `model` as the routine does.
uint8_t resistance(DrawModel& model, uint8_t spell, uint8_t type, uint8_t status) {
    const uint8_t c = CLASS_OF[spell];
    // Returning before any draw matters as much as the answer, because one draw too many would
    // shift the random state that the tests compare afterwards.
    if (c >= 6) return 0;
    // Only classes 1, 2 and 4 have a status that can already hold the target; classes 0, 3 and 5
    // go on to the chance whatever the status byte says.
    const bool held = (c == 1 && (status & ASLEEP)) || (c == 2 && (status & SEALED)) || (c == 4 && (status & DAZZLED));
    // The answer is the spell number itself, which cannot be mistaken for 0 (lands) or 1
    // (resisted), because the spells that get here are $02, $03, $0F and $10. Spell $11 is let
    // through, so an already dazzled enemy is tested afresh.
    if (held && spell != 0x11) return spell;
    const uint8_t threshold = CHANCES[level_of(type, c)];
    // Level 7 leaves before the draw, while level 0 still makes one although no byte can exceed
    // 0xFF. Both halves are needed to keep the model's random state in step with the routine's.
    if (threshold == 0) return 1;
    return model.byte() <= threshold ? 0 : 1;
}

// Tests fill this by position, so the field order is part of its use: {4, PLAIN, 2, 0, 300} is
// slot 4, group 2, no status, 300 hit points. A field inserted in the middle would silently change
// the meaning of those lists.
struct Enemy {
    int slot;
    uint8_t type = PLAIN, group = 0, status = 0;
    uint16_t hp = 200;
    uint8_t base_defence = 20, defence = 20;
};

// Also filled by position: {50, 80, 20, 20, FALLEN} sets hit points, maximum, defence, battle
// defence and status. The two defences are separate because the defence spell raises
// battle_defence and measures its step and limit by defence.
struct Member {
    uint8_t hp = 50, max_hp = 80, defence = 30, battle_defence = 30, status = 0, battle_status = 0, command = 6;
};

// A battle at the moment member `actor` casts `spell` at `target` (a group or
// a member number).
struct Scene {
    std::vector<Enemy> enemies;
    // put() reads three members by index, so a scene needs three entries here even when the party
    // order names fewer.
    std::vector<Member> members = {Member{}, Member{}, Member{}};
    // Member numbers by party position. Its size becomes the party count, and an entry may be 0xFF
    // for a gap that still counts as a position, as {1, 0xFF, 2} does in the random spell tests.
    Bytes order = {0, 1, 2};
    uint8_t actor = 0, spell = 0, target = 0;
    // The low two bits of the counter are 0, so unless a test changes it an averaged number costs
    // a single draw.
    RngSeed seed = {{0x21, 0x43, 0x65, 0x87}, 0x0100};

    // Writes the whole battle state the spells use, so that a call depends on the scene alone.
    // Places a spell may leave alone get recognisable filler instead of zero, which lets a test
    // tell "untouched" from "written as 0".
    void put(GuestMachine& m) const {
        m.fill(0xD331, 8 * 18, 0);
        // Zeroing does not empty a slot: it is the type byte 0xFF that does. This has to come
        // before the enemies are placed, or it would wipe out their types.
        for (int s = 0; s < 8; ++s) m.write8(slot(s), EMPTY);
        for (const Enemy& e : enemies) {
            const uint16_t at = slot(e.slot);
            // the group beside a same-type number, 16 - slot (bits 2-6 between them)
            m.write8(at, e.type), m.write8(uint16_t(at + SLOT_GROUP), uint8_t(e.group | (16 - e.slot) << 2));
            m.write8(uint16_t(at + SLOT_BASE_DEFENCE), e.base_defence);
            m.write8(uint16_t(at + SLOT_DEFENCE), e.defence);
            // The maximum is fixed at 999, above the hit points any scene gives its enemies.
            set_word(m, uint16_t(at + SLOT_HP), e.hp), set_word(m, uint16_t(at + SLOT_MAX_HP), 999);
            m.write8(uint16_t(at + SLOT_STATUS), e.status);
        }
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        for (int i = 0; i < 3; ++i) {
            const Member& k = members[size_t(i)];
            const uint16_t r = record(i);
            m.write8(uint16_t(r + RECORD_HP), k.hp), m.write8(uint16_t(r + RECORD_MAX_HP), k.max_hp);
            m.write8(uint16_t(r + RECORD_MP), 40);
            m.write8(uint16_t(r + RECORD_DEFENCE), k.defence);
            m.write8(uint16_t(r + RECORD_BATTLE_DEFENCE), k.battle_defence);
            m.write8(uint16_t(r + RECORD_STATUS), k.status);
            m.write8(uint16_t(r + RECORD_BATTLE_STATUS), k.battle_status);
            m.write8(uint16_t(r + RECORD_COMMAND), k.command);
        }
        // These two writes follow the loop because the fill above it clears the records. The spell
        // goes in twice: here, where the member turn finds it, and in ACTION below, which the
        // dispatch reads directly.
        m.write8(uint16_t(record(actor) + RECORD_COMMAND_ARG), spell);
        m.write8(uint16_t(record(actor) + RECORD_COMMAND_TARGET), target);
        m.write8(PARTY_COUNT, uint8_t(order.size()));
        // Positions beyond the party's size get 0xFF. With order {1} the count is 1 and the three
        // bytes read 1, 0xFF, 0xFF.
        for (int p = 0; p < 3; ++p) m.write8(uint16_t(PARTY_ORDER + p), p < int(order.size()) ? order[size_t(p)] : 0xFF);
        m.write8(ACTOR, actor), set_word(m, ACTOR_PTR, record(actor));
        // Filler that no scene would produce as a real target: a test that still finds 0x5A or
        // 0x1234 knows the spell never stored one. Routines called below the dispatch need a true
        // pointer, which their tests write over this.
        m.write8(TARGET, 0x5A), set_word(m, TARGET_PTR, 0x1234);
        // The kind starts at 6 so that the 0 left by a spell without effect, or by a group spell
        // with no enemy to hit, is visible as a change.
        m.write8(EFFECT_KIND, 6), m.write8(EFFECT_VALUE, 0), m.write8(EFFECT_MSG, 0);
        m.write8(ACTION_VARS, 0x99), m.write8(ACTION, spell);
        // Eight different values, so a shifted or partial write can be told apart. Single target
        // spells change only the first byte, and the defence spell changes the first three.
        m.write(RESULTS, Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38});
        // 0x44 is neither 0 (marked) nor 0xFF (not marked), so a mark that was skipped would show.
        m.fill(MARKS, 8, 0x44);
        set_rng_state(m, seed);
    }
};

// Starts both paths at `address` with the same scene. `more` runs after put(), so it can override
// anything the scene wrote and set the registers a routine expects when it is entered below the
// dispatch.
GuestCallOnBothPaths cast(const Scene& scene, uint16_t address = DISPATCH,
                          const std::function<void(GuestMachine&)>& more = nullptr) {
    return call_on_both_paths(BANK, address, [&](GuestMachine& m) {
        scene.put(m);
        if (more) more(m);
    });
}

// An ASSERT leaves the test function at once, so the checks after it never look at a call that
// diverged or did not return. For the same reason this works only in functions returning void, and
// inside a loop it ends the whole test.
#define EXPECT_CALL_AGREES(r)              \
    ASSERT_EQ((r).difference, "");         \
    ASSERT_TRUE((r).translated_call.returned)

Bytes results_of(GuestMachine& m) { return m.read(RESULTS, 8); }
uint16_t hp_of(GuestMachine& m, int s) { return word_at(m, uint16_t(slot(s) + SLOT_HP)); }
uint8_t slot_byte(GuestMachine& m, int s, uint8_t offset) { return m.read8(uint16_t(slot(s) + offset)); }
uint8_t member_byte(GuestMachine& m, int member, uint8_t offset) { return m.read8(uint16_t(record(member) + offset)); }

// --- tables and content ---

TEST(MemberSpellTables, InTheImage) {
    // Ten entries are $674E, the spells without a battle effect. Pairs such as $00 and $0A, $02
    // and $0F or $04 and $15 share a handler, which is why later tests loop over both numbers.
    // Entry $18 is RANDOM_SPELL.
    const uint16_t handlers[32] = {0x67BA, 0x67E7, 0x6843, 0x685D, 0x6754, 0x6765, 0x674E, 0x674E,
                                   0x674E, 0x674E, 0x67BA, 0x67E7, 0x6802, 0x681D, 0x68AA, 0x6843,
                                   0x685D, 0x6873, 0x6889, 0x69D5, 0x6A3E, 0x6754, 0x6765, 0x6784,
                                   0x6AD5, 0x674E, 0x674E, 0x674E, 0x674E, 0x674E, 0x674E, 0x6A8D};
    for (int s = 0; s < 32; ++s) {
        // Table words are stored low byte first: BA 67 is read as $67BA.
        EXPECT_EQ(rom(uint16_t(HANDLERS + 2 * s)) | rom(uint16_t(HANDLERS + 2 * s + 1)) << 8, handlers[s]) << s;
    }
    // The last outcome, $6BF3, is the byte just before RESIST. It holds $C9, a bare return, so
    // outcome 7 does nothing; the final check of this test pins that byte.
    const uint16_t outcomes[8] = {0x6B05, 0x6B54, 0x6B5F, 0x6B6A, 0x6B72, 0x6BC3, 0x6BCE, 0x6BF3};
    for (int o = 0; o < 8; ++o) {
        EXPECT_EQ(rom(uint16_t(RANDOM_EFFECTS + 2 * o)) | rom(uint16_t(RANDOM_EFFECTS + 2 * o + 1)) << 8, outcomes[o])
            << o;
    }
    // This and the next loop tie the model's own tables to the image. If they fail, every
    // prediction made by resistance() is suspect, so look here before the other tests.
    for (int l = 0; l < 8; ++l) EXPECT_EQ(rom(uint16_t(RESIST_CHANCES + l)), CHANCES[size_t(l)]) << l;
    for (int s = 0; s < 32; ++s) EXPECT_EQ(rom(uint16_t(CLASSES + s)), CLASS_OF[size_t(s)]) << s;
    EXPECT_EQ((Bytes{rom(0x670A), rom(0x670B), rom(0x670C), rom(0x670D)}), (Bytes{0xFA, 0x27, 0xD3, 0xC7}))
        << "ld a, [battle_action] and rst $00 before the table";
    EXPECT_EQ(rom(0x6AF4), 0xC7);
    EXPECT_EQ(rom(0x6BF3), 0xC9);
}

TEST(MemberSpellContent, TypesOfEveryResistance) {
    // Class c has level c + 1 on this type, so one type covers levels 1 to 6. The boundary cases
    // below index CHANCES by c + 1 on the strength of this.
    for (int c = 0; c < 6; ++c) EXPECT_EQ(level_of(GRADED, uint8_t(c)), c + 1) << "class " << c;
    EXPECT_EQ(level_of(IMMUNE, 0), 7);
    EXPECT_EQ(level_of(IMMUNE, 3), 7);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(level_of(PLAIN, uint8_t(c)), 0) << "class " << c;
    // The banish test uses types from this range as the ones that survive, so they have to be real
    // records and not padding.
    for (uint8_t t = 0x76; t <= 0x7A; ++t) {
        EXPECT_NE(rom(uint16_t(TYPE_RECORDS + 18 * (t - 1) + 3)), 0) << "type " << int(t) << " has hit points";
    }
}

// --- the resistance test ---

struct ResistCase {
    const char* name;
    uint8_t spell, type, status;
    std::vector<RandomDraw> draws;  // what the seed gives
    // What register A should hold: 0 for a spell that lands, 1 for a resisted one, or the spell's
    // own number when the target is already held.
    uint8_t expected;
    int draw_count;
};

class ResistanceTest : public testing::TestWithParam<ResistCase> {};

TEST_P(ResistanceTest, AnswerAndDraws) {
    const ResistCase& k = GetParam();
    // With no draws listed, an arbitrary seed is enough, since the state has to come back
    // unchanged. Otherwise the seed is searched so that its first draws fall in the given ranges.
    const RngSeed seed = k.draws.empty() ? RngSeed{{3, 1, 4, 1}, 0x0005} : rng_seed_for(k.draws);
    Scene scene;
    scene.enemies = {{2, k.type, 0, k.status}};
    scene.spell = k.spell, scene.seed = seed;
    // The routine finds the enemy through the target pointer, which the loop would have set.
    // Called directly, it needs the pointer in place of the scene's filler.
    GuestCallOnBothPaths r = cast(scene, RESIST, [](GuestMachine& m) { set_word(m, TARGET_PTR, slot(2)); });
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated_call.regs.a, k.expected);
    // Comparing the whole state catches a wrong number of draws even when the answer happens to be
    // right.
    EXPECT_EQ(rng_state_of(r.translated), rng_after(seed, k.draw_count));
    DrawModel model(seed);
    // The C++ model is judged by the same hand-written answer, because the later tests trust it to
    // predict results.
    EXPECT_EQ(resistance(model, k.spell, k.type, k.status), k.expected) << "the model agrees";
    EXPECT_EQ(results_of(r.translated), (Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38})) << "nothing written";
}

// Built while the cases are being generated, before any test body runs, and it already reads the
// image through rom(). The image must therefore be available that early.
std::vector<ResistCase> resist_cases() {
    // Statuses are picked to isolate one bit: 0xF7 is everything except ASLEEP, so sleep still
    // draws. For the dazzled cases class 4 is level 5 on $2A, threshold 0x3D, so 0x3D lands and
    // 0x3E resists.
    std::vector<ResistCase> cases = {
        {"Class6Spell13", 0x13, IMMUNE, 0, {}, 0, 0},
        {"Class6Spell18", 0x18, IMMUNE, 0, {}, 0, 0},
        {"Class6Spell19", 0x19, IMMUNE, 0, {}, 0, 0},
        {"Class7Heal", 0x05, IMMUNE, 0, {}, 0, 0},
        {"Class8Spell06", 0x06, IMMUNE, 0, {}, 0, 0},
        {"Class9Banish", 0x14, IMMUNE, 0, {}, 0, 0},
        {"Class10Revive", 0x1F, GRADED, 0xFF, {}, 0, 0},
        {"Level7AttackImmune", 0x00, IMMUNE, 0, {}, 1, 0},
        {"Level7DeathImmune", 0x0E, IMMUNE, 0, {}, 1, 0},
        {"Level0LandsAfterADraw", 0x11, IMMUNE, 0, {random_byte(0xFF, 0xFF)}, 0, 1},
        {"Level0AttackLandsAfterADraw", 0x0B, PLAIN, 0, {random_byte(0xF0, 0xFF)}, 0, 1},
        {"AsleepSleepHeld", 0x02, GRADED, 0x0C, {}, 0x02, 0},
        {"AsleepSecondSleepHeld", 0x0F, GRADED, 0x09, {}, 0x0F, 0},
        {"SealedSealHeld", 0x03, GRADED, SEALED, {}, 0x03, 0},
        {"SealedSecondSealHeld", 0x10, GRADED, SEALED | ASLEEP, {}, 0x10, 0},
        {"SleepIgnoresOtherBits", 0x02, PLAIN, 0xF7, {random_byte(0, 0xFF)}, 0, 1},
        {"DazzledTestedAgainLands", 0x11, GRADED, DAZZLED, {random_byte(0x3D, 0x3D)}, 0, 1},
        {"DazzledTestedAgainResists", 0x11, GRADED, DAZZLED, {random_byte(0x3E, 0x3E)}, 1, 1},
        {"Class0NeverHeld", 0x0D, GRADED, 0xFF, {random_byte(0xD9, 0xD9)}, 0, 1},
        {"Class3NeverHeld", 0x0E, GRADED, 0xFF, {random_byte(0x7B, 0x7B)}, 1, 1},
        {"Class5NeverHeld", 0x12, GRADED, 0xFF, {random_byte(0x1E, 0x1E)}, 0, 1},
    };
    // Levels 1-6 on $2A: the threshold lands, one more resists.
    static const char* names[6][2] = {{"Level1AtThreshold", "Level1AboveIt"}, {"Level2AtThreshold", "Level2AboveIt"},
                                      {"Level3AtThreshold", "Level3AboveIt"}, {"Level4AtThreshold", "Level4AboveIt"},
                                      {"Level5AtThreshold", "Level5AboveIt"}, {"Level6AtThreshold", "Level6AboveIt"}};
    // One spell for each class 0-5, in class order, so the index of the loops below serves as
    // class and as position here.
    const uint8_t spell_of_class[6] = {0x00, 0x02, 0x03, 0x0E, 0x11, 0x12};
    for (int c = 0; c < 6; ++c) {
        // Level c + 1 belongs to class c on this type. The largest value is 0xD9, so t + 1 cannot
        // wrap to 0. For class 1 the pair is 0x99, which lands, and 0x9A, which resists.
        const uint8_t t = CHANCES[size_t(c + 1)];
        cases.push_back({names[c][0], spell_of_class[c], GRADED, 0, {random_byte(t, t)}, 0, 1});
        cases.push_back({names[c][1], spell_of_class[c], GRADED, 0, {random_byte(uint8_t(t + 1), uint8_t(t + 1))}, 1, 1});
    }
    // The level is bits 5-7 alone: for each bit of an action code (bits 0-4),
    // the first type with a level-0 byte holding it still lands at $FF.
    static const char* code_names[5] = {"CodeBit0IsNoLevel", "CodeBit1IsNoLevel", "CodeBit2IsNoLevel",
                                        "CodeBit3IsNoLevel", "CodeBit4IsNoLevel"};
    for (int bit = 0; bit < 5; ++bit) {
        bool found = false;
        for (int t = 1; t <= 0x7A && !found; ++t) {
            for (int c = 0; c < 6 && !found; ++c) {
                const uint8_t b = rom(uint16_t(TYPE_RECORDS + 18 * (t - 1) + 6 + c));
                // Passes over bytes with a real level and bytes without the wanted bit; the shift
                // binds before the &, so this tests b & (1 << bit). A draw of 0xFF lands at level
                // 0 only, so a routine that let the low bits into the level would resist.
                if (b >> 5 || !(b & 1 << bit)) continue;
                cases.push_back({code_names[bit], spell_of_class[c], uint8_t(t), 0, {random_byte(0xFF, 0xFF)}, 0, 1});
                // Ends both inner loops, which gives at most one case per bit. If no type had such
                // a byte, that bit would simply get no case.
                found = true;
            }
        }
    }
    return cases;
}

// The names become part of the test names, so they have to stay unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Cases, ResistanceTest, testing::ValuesIn(resist_cases()),
                         [](const testing::TestParamInfo<ResistCase>& i) { return std::string(i.param.name); });

TEST(ResistanceTest, HeldTestByClass) {
    struct Case {
        uint8_t spell_class, status, expected;
    };
    // For classes 1, 2 and 4 the status is first the one bit that counts and then all the others:
    // 0xF7, 0xEF and 0xDF. Class 4 does answer held here; the exception for spell $11 is made by
    // the caller.
    const Case cases[] = {{1, ASLEEP, 0xFF}, {1, 0xF7, 0},    {2, SEALED, 0xFF}, {2, 0xEF, 0}, {4, DAZZLED, 0xFF},
                          {4, 0xDF, 0},      {0, 0xFF, 0},    {3, 0xFF, 0},      {5, 0xFF, 0}, {6, 0xFF, 0}};
    for (const Case& k : cases) {
        Scene scene;
        scene.enemies = {{0, PLAIN, 0, k.status}};
        GuestCallOnBothPaths r = cast(scene, HELD_TEST, [&](GuestMachine& m) {
            set_word(m, TARGET_PTR, slot(0));
            // The class is passed in B. C gets an arbitrary value, and the check on B below shows
            // that the class survives the call.
            m.set_bc(uint16_t(k.spell_class << 8 | 0x5C));
        });
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(r.translated_call.regs.a, k.expected) << "class " << int(k.spell_class);
        EXPECT_EQ(r.translated_call.regs.b, k.spell_class) << "B kept";
    }
}

// --- dispatch, marks and the loop ---

TEST(SpellDispatch, SpellsWithoutABattleEffectOnlyEndTheTurn) {
    for (uint8_t spell : {0x06, 0x07, 0x08, 0x09, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E}) {
        Scene scene;
        scene.enemies = {{0}, {3, PLAIN, 1}};
        scene.spell = spell;
        // A second machine with the same scene and no call, as the reference for "nothing
        // changed".
        GuestMachine before(GuestPath::Interpreted);
        scene.put(before);
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(EFFECT_KIND), 0) << int(spell);
        // The kind is the one byte allowed to change and it lies inside the block compared next,
        // so it is put back to 6 first. That block, $D2C0-$D3BF, takes in marks, targets, results
        // and nearly all of the enemy slots.
        m.write8(EFFECT_KIND, 6);
        EXPECT_EQ(m.read(0xC9E0, 3 * RECORD_SIZE), before.read(0xC9E0, 3 * RECORD_SIZE)) << int(spell);
        EXPECT_EQ(m.read(0xD2C0, 0x100), before.read(0xD2C0, 0x100)) << int(spell);
        EXPECT_EQ(rng_state_of(m), scene.seed.state) << int(spell);
    }
}

struct MarkCase {
    const char* name;
    std::vector<Enemy> enemies;
    // `chosen` is the group the member picked, `count` the number of enemies the routine should
    // return in A.
    uint8_t chosen, count;
    Bytes marks;
    // The group left in the caster's record. It differs from `chosen` when no enemy of that group
    // is present and the routine moves to the group of the first present slot.
    uint8_t chosen_after;
};

class GroupMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(GroupMarks, CountMarksAndTheGroupKept) {
    const MarkCase& k = GetParam();
    Scene scene;
    scene.enemies = k.enemies;
    scene.target = k.chosen;
    // A ninth byte behind the marks is preset, so a loop that runs one slot too far is caught by
    // the check on it.
    GuestCallOnBothPaths r = cast(scene, MARK_GROUP, [](GuestMachine& m) { m.write8(MARKS + 8, 0x44); });
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated_call.regs.a, k.count);
    EXPECT_EQ(r.translated.read(MARKS, 8), k.marks);
    EXPECT_EQ(r.translated.read8(MARKS + 8), 0x44) << "a mark for each of the eight slots only";
    EXPECT_EQ(member_byte(r.translated, 0, RECORD_COMMAND_TARGET), k.chosen_after);
}

// In the first case group 1 is gone, slot 3 is the first present enemy and is in group 2, so only
// slot 3 is marked and the stored choice becomes 2. A type with bit 7 set is a defeated enemy: it
// is neither counted nor able to lend its group.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupMarks,
    testing::Values(MarkCase{"GoneGroupGivesWayToTheFirstPresentSlot", {{3, PLAIN, 2}, {5, PLAIN, 0}}, 1, 1,
                             {0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 2},
                    MarkCase{"ChosenGroupCountedPastADefeatedSlot",
                             {{0, PLAIN, 1}, {1, PLAIN, 3}, {2, PLAIN | 0x80, 3}, {4, PLAIN, 3}, {7, PLAIN, 3}}, 3, 3,
                             {0xFF, 0, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0}, 3},
                    MarkCase{"GoneGroupGivesWayToTheFirstSlot", {{0, PLAIN, 2}}, 1, 1,
                             {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 2},
                    MarkCase{"GoneGroupGivesWayToTheLastSlot", {{7, PLAIN, 2}}, 1, 1,
                             {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}, 2},
                    MarkCase{"NoEnemyLeft", {{1, PLAIN | 0x80, 0}}, 0, 0, Bytes(8, 0xFF), 0},
                    MarkCase{"GroupByteAboveThree", {{2, PLAIN, 3}, {6, PLAIN, 0}}, 7, 1,
                             {0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 3}),
    [](const testing::TestParamInfo<MarkCase>& i) { return std::string(i.param.name); });

TEST(SpellMarks, EveryPresentEnemy) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 1}, {2, PLAIN | 0x80, 3}, {6, PLAIN, 2}};
    // the byte after slot 7 reads as a present enemy
    GuestCallOnBothPaths r = cast(scene, MARK_ALL, [](GuestMachine& m) {
        m.write8(MARKS + 8, 0x44);
        // Makes a ninth slot look occupied. Without it, an overrun could read an empty slot and
        // pass unnoticed.
        m.write8(uint16_t(slot(7) + 18), 0x01);
    });
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated.read(MARKS, 8), (Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF}));
    EXPECT_EQ(r.translated.read8(MARKS + 8), 0x44) << "a mark for each of the eight slots only";
}

TEST(SpellDispatch, GroupSpellWithNoEnemyLeftEndsTheTurn) {
    // The eight spells aimed at one group. With a count of 0 they stop before the results are
    // reset to 0xFF, so the scene's filler is still there.
    for (uint8_t spell : {0x02, 0x03, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12}) {
        Scene scene;
        scene.enemies = {{0, PLAIN | 0x80}};
        scene.spell = spell;
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(r.translated.read8(EFFECT_KIND), 0) << int(spell);
        EXPECT_EQ(results_of(r.translated), (Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38})) << int(spell);
    }
}

// The routine is 49 bytes long, $DE40-$DE70, and so stays clear of the counter at $DE7F. The log
// starts on $DE80, and since only the low byte of the address is computed, it has room for 16
// entries of 8 bytes.
constexpr uint16_t LOGGING_EFFECT = 0xDE40, EFFECT_LOG = 0xDE80, EFFECT_LOG_COUNT = 0xDE7F;

TEST(SpellLoop, EachMarkedTargetTestedAndStruckInSlotOrder) {
    // Spell $01 on every enemy: slots 0, 2, 5 and 7 occupied, in four groups.
    for (uint16_t fc : {0x0100, 0x0103}) {
        Scene scene;
        scene.enemies = {{0, PLAIN, 0}, {2, GRADED, 1}, {5, PLAIN, 2, GUARDING}, {7, IMMUNE, 3}};
        scene.enemies[0].hp = 40;
        scene.spell = 0x01, scene.target = 1;
        // Finds a seed by which slot 2, the graded enemy, is struck. The lambda must first consume
        // what slot 0 uses, its test draw and its amount, to reach the draw that decides slot 2.
        scene.seed = seed_where(
            [](DrawModel& model) {
                model.byte(), averaged(model, 50, 65);
                return resistance(model, 0x01, GRADED, 0) == 0;
            },
            fc);
        DrawModel model(scene.seed);
        Bytes results(8, 0xFF);
        uint16_t hp[8] = {};
        uint8_t last = 0;
        for (const Enemy& e : scene.enemies) {
            const uint8_t answer = resistance(model, 0x01, e.type, e.status);
            // Turns the test's answer into the result byte: lands is 1, resisted is 0, already
            // held is 2. The effect then replaces the 1 by the damage.
            results[size_t(e.slot)] = answer == 0 ? 1 : answer == 1 ? 0 : 2;
            hp[e.slot] = e.hp;
            if (answer != 0) continue;
            // The amount is drawn after this target's own test and before the next target's.
            // Drawing all tests first would give the same number of draws but different values.
            uint8_t damage = averaged(model, 50, 65);
            if (e.status & GUARDING) damage /= 2;
            results[size_t(e.slot)] = damage, last = damage;
            // Hit points stop at 0: slot 0 has 40 and the blow is at least 50.
            hp[e.slot] = uint16_t(e.hp > damage ? e.hp - damage : 0);
        }
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(results_of(m), results) << fc;
        for (const Enemy& e : scene.enemies) EXPECT_EQ(hp_of(m, e.slot), hp[e.slot]) << "slot " << e.slot;
        EXPECT_EQ(rng_state_of(m), model.state()) << "a draw per target, then its amount";
        EXPECT_EQ(m.read8(EFFECT_VALUE), last);
        // The pointer moves over every slot and ends behind the last, while TARGET is stored for
        // marked slots only. They agree no longer once the loop is done.
        EXPECT_EQ(word_at(m, TARGET_PTR), PAST_SLOT_7);
        EXPECT_EQ(m.read8(TARGET), 7);
        EXPECT_EQ(m.read8(EFFECT_KIND), 6);
        EXPECT_EQ(results[7], 0) << "the immune type resisted";
    }
}

TEST(SpellLoop, TheEffectRoutineFindsItsByteAtOneAndItsSlot) {
    // Log for each call: the result byte found, C, B, E, D, battle_target,
    // battle_target_ptr; then every register spoiled.
    const Bytes code = {
        0xE5,                    // push hl
        0xD5,                    // push de
        0x21, 0x7F, 0xDE,        // ld hl, EFFECT_LOG_COUNT
        0x7E,                    // ld a, [hl]
        0x34,                    // inc [hl]
        0x87, 0x87, 0x87,        // 8 bytes an entry
        0xC6, 0x80,              // add a, LOW(EFFECT_LOG)
        0x6F,                    // ld l, a
        0x1A, 0x22,              // ld a, [de] / ld [hli], a
        0x79, 0x22, 0x78, 0x22,  // C, B
        0x7B, 0x22, 0x7A, 0x22,  // E, D
        0xFA, 0x1D, 0xD3, 0x22,  // battle_target
        0xFA, 0x1E, 0xD3, 0x22,  // battle_target_ptr
        0xFA, 0x1F, 0xD3, 0x77,
        0xD1, 0xE1,              // pop de, pop hl
        0x01, 0x55, 0x55, 0x11, 0x66, 0x66, 0x21, 0x77, 0x77, 0x3E, 0x88,  // spoil BC, DE, HL, A
        0xC9,
    };
    Scene scene;
    // Slot 4 is marked but its type is level 7 in class 3, so the effect should be called for
    // slots 1 and 6 only, and only those two cost a draw.
    scene.enemies = {{1, PLAIN}, {4, IMMUNE, 0, ASLEEP}, {6, PLAIN, 0, ASLEEP}};
    scene.spell = 0x0E;  // death, class 3: $31 immune, the others land after a draw
    // Enters the loop directly, with marks written by hand and the effect's address in HL.
    GuestCallOnBothPaths r = cast(scene, LOOP, [&](GuestMachine& m) {
        m.write(LOGGING_EFFECT, code);
        m.write8(EFFECT_LOG_COUNT, 0);
        m.write(MARKS, Bytes{0xFF, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0xFF});
        m.set_hl(LOGGING_EFFECT);
    });
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    // The address is kept in memory, which is what allows an effect to ruin every register and
    // still be called again for the next target.
    EXPECT_EQ(word_at(m, EFFECT_ROUTINE), LOGGING_EFFECT);
    ASSERT_EQ(m.read8(EFFECT_LOG_COUNT), 2);
    for (int i = 0; i < 2; ++i) {
        const int s = i == 0 ? 1 : 6;
        const Bytes entry = m.read(uint16_t(EFFECT_LOG + 8 * i), 8);
        const uint16_t de = uint16_t(RESULTS + s);
        // So an effect can count on this at entry: its result byte already 1, BC at the slot, DE
        // at the result byte, and the target variables naming the same slot.
        EXPECT_EQ(entry, (Bytes{1, uint8_t(slot(s)), uint8_t(slot(s) >> 8), uint8_t(de), uint8_t(de >> 8), uint8_t(s),
                                uint8_t(slot(s)), uint8_t(slot(s) >> 8)}))
            << "slot " << s;
    }
    EXPECT_EQ(results_of(m), (Bytes{0xFF, 1, 0xFF, 0xFF, 0, 0xFF, 1, 0xFF}));
    EXPECT_EQ(rng_state_of(m), rng_after(scene.seed, 2));
    EXPECT_EQ(word_at(m, TARGET_PTR), PAST_SLOT_7);
    EXPECT_EQ(m.read8(TARGET), 6);
}

TEST(SpellLoop, ResultsZeroOneAndTwo) {
    // Sleep on group 0: slot 0 already asleep (2, no draw), slot 1 of type
    // $2A resisting at level 2, slots 2 and 4 landing, slot 3 in group 1.
    Scene scene;
    // Slot 0 is asleep with counter 2, so it gives result 2 without a draw. That leaves three
    // draws, for slots 1, 2 and 4; slot 1 resists because 0x9A is one above the level 2 threshold.
    scene.enemies = {{0, PLAIN, 0, 0x0A}, {1, GRADED, 0, 0x30}, {2, PLAIN, 0, 0xF0}, {3, PLAIN, 1}, {4, PLAIN, 0, 0x50}};
    scene.spell = 0x02;
    scene.seed = rng_seed_for({random_byte(0x9A, 0xFF), random_byte(0, 0xFE), random_byte(0, 0xFE)});
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{2, 0, 1, 0xFF, 1, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(slot_byte(m, 0, SLOT_STATUS), 0x0A) << "the counter kept";
    EXPECT_EQ(slot_byte(m, 1, SLOT_STATUS), 0x30);
    EXPECT_EQ(slot_byte(m, 2, SLOT_STATUS), 0xFC) << "bits 4-7 kept";
    EXPECT_EQ(slot_byte(m, 3, SLOT_STATUS), 0);
    EXPECT_EQ(slot_byte(m, 4, SLOT_STATUS), 0x5C) << "asleep, counter 4, nothing more";
    EXPECT_EQ(rng_state_of(m), rng_after(scene.seed, 3));
}

// --- attack spells ---

TEST(AttackSpells, SingleEnemyStruck) {
    for (uint8_t spell : {0x00, 0x0A}) {
        // The low two bits of these counters run from 0 to 3, giving 1, 2, 4 and 8 draws for the
        // amount.
        for (uint16_t fc : {0x0200, 0x0201, 0x0202, 0x0203}) {
            Scene scene;
            scene.enemies = {{4, PLAIN, 2, 0, 300}};
            scene.spell = spell, scene.target = 2;
            scene.seed = seed_where([](DrawModel&) { return true; }, fc);
            DrawModel model(scene.seed);
            // With a single target the amount comes before the resistance test, the reverse of the
            // per-target loop. Swapping these two lines would make the prediction wrong.
            const uint8_t damage = averaged(model, 16, 20);
            model.byte();  // the resistance draw at level 0
            GuestCallOnBothPaths r = cast(scene);
            EXPECT_CALL_AGREES(r);
            GuestMachine& m = r.translated;
            EXPECT_EQ(rng_state_of(m), model.state()) << (1 << (fc & 3)) << " draws and the test";
            EXPECT_EQ(model.draws(), (1 << (fc & 3)) + 1);
            // A single target's result goes to the first byte whatever its slot is, here slot 4,
            // and the other seven are left alone.
            EXPECT_EQ(results_of(m), (Bytes{damage, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
            EXPECT_EQ(m.read8(EFFECT_VALUE), damage);
            EXPECT_EQ(hp_of(m, 4), 300 - damage);
            EXPECT_EQ(m.read8(TARGET), 4);
            EXPECT_EQ(word_at(m, TARGET_PTR), slot(4));
        }
    }
}

TEST(AttackSpells, SingleEnemyGuardingTakesHalf) {
    Scene scene;
    // The default counter gives one draw of 16-20, so the guarded blow is 8 to 10. Both the result
    // and the effect value hold the halved amount.
    scene.enemies = {{0, PLAIN, 0, GUARDING, 100}};
    DrawModel model(scene.seed);
    const uint8_t damage = averaged(model, 16, 20);
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated.read8(RESULTS), damage / 2);
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), damage / 2);
    EXPECT_EQ(hp_of(r.translated, 0), 100 - damage / 2);
}

TEST(AttackSpells, ResistedSingleEnemySpellKeepsTheAmount) {
    Scene scene;
    scene.enemies = {{1, IMMUNE, 0, 0, 100}};
    DrawModel model(scene.seed);
    const uint8_t damage = averaged(model, 16, 20);
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
    // The amount was drawn and stored before the test, so it stays here although the result byte
    // is 0 and nothing is lost. The result byte, not this value, tells whether the spell landed.
    EXPECT_EQ(m.read8(EFFECT_VALUE), damage);
    EXPECT_EQ(hp_of(m, 1), 100);
    EXPECT_EQ(rng_state_of(m), model.state()) << "no draw for level 7";
}

TEST(AttackSpells, GroupBlastDrawsUniformlyWhateverTheCounter) {
    // Spell $0D on group 1 (slots 2 and 3), one draw each for the test and
    // one for the amount, 16-36; slot 3 guards, slot 2 has fewer hit points
    // than the blow and a 16-bit count.
    for (int i = 0; i < 40; ++i) {
        Scene scene;
        // Slot 2 has 20 hit points on odd rounds, so many blows reach or pass zero. On even rounds
        // it has 0x0105 = 261; taking 16-36 from it always borrows from the high byte.
        scene.enemies = {{0, PLAIN, 0}, {2, PLAIN, 1, 0, uint16_t(i % 2 ? 20 : 0x0105)}, {3, PLAIN, 1, GUARDING, 500}};
        scene.spell = 0x0D, scene.target = 1;
        // This counter would mean eight draws for an averaged amount. The model takes just one, so
        // the state comparison proves that the spell ignores the counter.
        scene.seed = RngSeed{{uint8_t(i * 37), uint8_t(i * 11 + 3), uint8_t(i), uint8_t(255 - i)}, 0x0103};
        DrawModel model(scene.seed);
        model.byte();
        const uint8_t first = uint8_t(16 + model.up_to(20));
        model.byte();
        const uint8_t second = uint8_t(16 + model.up_to(20));
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        const uint16_t hp2 = i % 2 ? 20 : 0x0105;
        EXPECT_EQ(results_of(m), (Bytes{0xFF, 0xFF, first, uint8_t(second / 2), 0xFF, 0xFF, 0xFF, 0xFF})) << i;
        EXPECT_EQ(hp_of(m, 2), hp2 > first ? hp2 - first : 0) << i;
        EXPECT_EQ(hp_of(m, 3), 500 - second / 2) << i;
        EXPECT_EQ(hp_of(m, 0), 200) << i;
        EXPECT_EQ(m.read8(EFFECT_VALUE), second / 2) << i;
        EXPECT_EQ(rng_state_of(m), model.state()) << i;
    }
}

TEST(AttackSpells, EveryEnemySpellsReachEveryGroup) {
    for (uint8_t spell : {0x01, 0x0B, 0x0C}) {
        Scene scene;
        scene.enemies = {{1, PLAIN, 0}, {3, PLAIN, 1}, {4, PLAIN, 2}, {6, PLAIN, 3}};
        scene.spell = spell, scene.target = 2;
        // Four draws for each amount, on top of one test draw for each target.
        scene.seed.frame_counter = 0x0002;
        DrawModel model(scene.seed);
        Bytes results(8, 0xFF);
        for (const Enemy& e : scene.enemies) {
            model.byte();
            results[size_t(e.slot)] = spell == 0x0C ? averaged(model, 68, 92) : averaged(model, 50, 65);
        }
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(results_of(r.translated), results) << int(spell);
        EXPECT_EQ(rng_state_of(r.translated), model.state()) << int(spell);
        // The stored choice of group stays as it was, since spells on every enemy have no use for
        // it.
        EXPECT_EQ(member_byte(r.translated, 0, RECORD_COMMAND_TARGET), 2);
    }
}

// --- status and weakening spells ---

TEST(StatusSpells, SealAndDazzle) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0, ASLEEP}, {1, PLAIN, 0, SEALED}, {2, PLAIN, 0, DAZZLED}};
    // Slot 1 is already sealed and gives 2 without a draw, so three targets cost two draws. The
    // other statuses of slots 0 and 2 must survive the new bit.
    scene.spell = 0x10;
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(results_of(r.translated), (Bytes{1, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(slot_byte(r.translated, 0, SLOT_STATUS), ASLEEP | SEALED);
    EXPECT_EQ(slot_byte(r.translated, 2, SLOT_STATUS), DAZZLED | SEALED);
    EXPECT_EQ(rng_state_of(r.translated), rng_after(scene.seed, 2));

    // The same enemies under spell $11: slot 2 is already dazzled but is tested and counted as a
    // hit, hence result 1 and three draws.
    scene.spell = 0x11;
    GuestCallOnBothPaths d = cast(scene);
    EXPECT_CALL_AGREES(d);
    EXPECT_EQ(results_of(d.translated), (Bytes{1, 1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})) << "a dazzle tested again";
    EXPECT_EQ(slot_byte(d.translated, 1, SLOT_STATUS), SEALED | DAZZLED);
    EXPECT_EQ(slot_byte(d.translated, 2, SLOT_STATUS), DAZZLED);
    EXPECT_EQ(rng_state_of(d.translated), rng_after(scene.seed, 3));
}

TEST(StatusSpells, DefenceDownByHalfTheBase) {
    struct Cast {
        uint8_t base, before, after, result;
    };
    // The loss is half the base rounded down, but no more than what is left, and the result is the
    // loss that took place. Base 9 takes 4 from 5 and leaves 1; from 1 it takes only 1. A base of
    // 1 takes nothing, so a spell that landed can still report 0.
    const Cast casts[] = {{9, 9, 5, 4}, {9, 5, 1, 4}, {9, 1, 0, 1}, {9, 0, 0, 0},
                          {0, 7, 7, 0}, {1, 7, 7, 0}, {200, 150, 50, 100}, {255, 127, 0, 127}};
    for (const Cast& k : casts) {
        Scene scene;
        scene.enemies = {{3, PLAIN, 0}};
        scene.enemies[0].base_defence = k.base, scene.enemies[0].defence = k.before;
        scene.spell = 0x12;
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(slot_byte(r.translated, 3, SLOT_DEFENCE), k.after) << int(k.base) << "/" << int(k.before);
        EXPECT_EQ(slot_byte(r.translated, 3, SLOT_BASE_DEFENCE), k.base);
        EXPECT_EQ(r.translated.read8(RESULTS + 3), k.result) << int(k.base) << "/" << int(k.before);
    }
}

TEST(StatusSpells, DeathOnlyAfterTheClassThreeTest) {
    Scene scene;
    // All have 300 hit points, so death has to clear both bytes of the count.
    scene.enemies = {{0, IMMUNE, 1, 0, 300}, {1, GRADED, 1, 0, 300}, {2, GRADED, 1, 0, 300}, {3, PLAIN, 1, 0, 300}};
    scene.spell = 0x0E, scene.target = 1;
    // Three draws for four enemies: slot 0 is immune and makes none. Slots 1 and 2 are level 4
    // with threshold 0x5B, so the first range lands and the second resists. Slot 3 is level 0,
    // where any byte will do.
    scene.seed = rng_seed_for({random_byte(0, 0x5B), random_byte(0x5C, 0xFF), random_byte(0, 0xFF)});
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0, 1, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(hp_of(m, 0), 300);
    EXPECT_EQ(hp_of(m, 1), 0);
    EXPECT_EQ(hp_of(m, 2), 300);
    EXPECT_EQ(hp_of(m, 3), 0);
    EXPECT_EQ(rng_state_of(m), rng_after(scene.seed, 3)) << "none for the immune";
}

TEST(StatusSpells, BanishFellsAllButTheHighTypesAndTheCaster) {
    Scene scene;
    // The border lies between 0x75, which falls, and 0x76, which stays with result 0. Slot 5 is
    // already defeated: it keeps 0xFF and its hit points, so it is treated as absent and not as a
    // high type.
    scene.enemies = {{0, 0x75}, {2, 0x76}, {3, 0x7A}, {5, IMMUNE | 0x80}, {6, PLAIN, 3, 0, 0x0123}, {7, PLAIN}};
    scene.spell = 0x14, scene.actor = 1;
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{1, 0xFF, 0, 0, 0xFF, 0xFF, 1, 1}));
    EXPECT_EQ(hp_of(m, 0), 0);
    EXPECT_EQ(hp_of(m, 7), 0) << "the last slot too";
    EXPECT_EQ(m.read8(slot(0)), 0x75) << "the results end before the first slot";
    EXPECT_EQ(hp_of(m, 2), 200);
    EXPECT_EQ(hp_of(m, 3), 200);
    EXPECT_EQ(hp_of(m, 5), 200);
    EXPECT_EQ(hp_of(m, 6), 0);
    EXPECT_EQ(member_byte(m, 1, RECORD_HP), 0);
    EXPECT_EQ(member_byte(m, 1, RECORD_STATUS), FALLEN);
    EXPECT_EQ(m.read8(EFFECT_MSG), 1);
    EXPECT_EQ(rng_state_of(m), scene.seed.state);

    // Only high types now, so no enemy falls, yet the caster still pays.
    scene.enemies = {{1, 0x76}, {4, 0x79}};
    GuestCallOnBothPaths none = cast(scene);
    EXPECT_CALL_AGREES(none);
    EXPECT_EQ(results_of(none.translated), (Bytes{0xFF, 0, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(member_byte(none.translated, 1, RECORD_STATUS), FALLEN) << "the caster falls all the same";
    EXPECT_EQ(member_byte(none.translated, 1, RECORD_HP), 0);
}

// --- spells on the party ---

struct HealCase {
    const char* name;
    uint8_t spell, hp, max_hp;
    uint16_t frame_counter;
};

class HealingSpells : public testing::TestWithParam<HealCase> {};

TEST_P(HealingSpells, OnTheChosenMember) {
    const HealCase& k = GetParam();
    Scene scene;
    scene.spell = k.spell, scene.actor = 0, scene.target = 2;
    scene.members[2].hp = k.hp, scene.members[2].max_hp = k.max_hp;
    scene.seed.frame_counter = k.frame_counter;
    DrawModel model(scene.seed);
    uint8_t hp = k.hp, result = 0;
    // A member at 0 hit points cannot be healed: the result is 0xFF and nothing is drawn, for all
    // three kinds of healing.
    if (k.hp == 0) {
        result = 0xFF;
    } else if (k.spell == 0x17) {
        hp = k.max_hp;
    } else {
        // Spells $04 and $15 restore 25-30 with one draw whatever the counter says; $05 and $16
        // average their 85-100 over 1, 2, 4 or 8 draws.
        const unsigned amount = k.spell == 0x04 || k.spell == 0x15 ? 25 + model.up_to(5) : averaged(model, 85, 100);
        // The sum is formed in a wider type, so passing 255 is seen and not wrapped: 250 + 85 is
        // 335 and gives the maximum, 255. In the guest's bytes it would be 79, which looks like a
        // small valid amount.
        hp = uint8_t(k.hp + amount > 255 || k.hp + amount >= k.max_hp ? k.max_hp : k.hp + amount);
    }
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(member_byte(m, 2, RECORD_HP), hp);
    // A successful heal reports 0, even for a member who was already full, so 0xFF is the only
    // sign of failure.
    EXPECT_EQ(results_of(m), (Bytes{result, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
    EXPECT_EQ(m.read8(TARGET), 2);
    EXPECT_EQ(word_at(m, TARGET_PTR), record(2));
    EXPECT_EQ(m.read8(EFFECT_MSG), 0);
    EXPECT_EQ(rng_state_of(m), model.state());
}

// Counter 3 makes eight draws and counter 2 makes four. The remaining cases cover the limits: a
// sum above the maximum, a sum above 255, and a member with nothing to restore.
INSTANTIATE_TEST_SUITE_P(Cases, HealingSpells,
                         testing::Values(HealCase{"NoHitPointsSpell04", 0x04, 0, 30, 0},
                                         HealCase{"NoHitPointsSpell05", 0x05, 0, 30, 0},
                                         HealCase{"NoHitPointsSpell17", 0x17, 0, 30, 0},
                                         HealCase{"Spell04", 0x04, 10, 200, 0},
                                         HealCase{"Spell15To30Of30", 0x15, 20, 30, 0},
                                         HealCase{"Spell05", 0x05, 10, 200, 2},
                                         HealCase{"Spell16EightDraws", 0x16, 100, 250, 3},
                                         HealCase{"Spell05PastTwoFiftyFive", 0x05, 250, 255, 1},
                                         HealCase{"Spell16AtFull", 0x16, 90, 90, 0},
                                         HealCase{"Spell17", 0x17, 1, 99, 0},
                                         HealCase{"Spell17AtFull", 0x17, 99, 99, 0}),
                         [](const testing::TestParamInfo<HealCase>& i) { return std::string(i.param.name); });

TEST(RevivalSpell, ByHitPointsNotTheFallenBit) {
    struct Case {
        uint8_t hp, status, expected_status, msg;
    };
    // Hit points of 0 decide, not the status: {0, 0} is revived and {1, FALLEN} is refused with
    // message 1. Revival clears bits 6 and 7 of the status and keeps the rest, so 0xFF becomes
    // 0x3F.
    const Case cases[] = {{0, 0, 0, 0},        {0, FALLEN | POISONED | 0x05, 0x05, 0}, {0, 0xFF, 0x3F, 0},
                          {1, FALLEN, FALLEN, 1}, {40, 0, 0, 1}};
    for (const Case& k : cases) {
        Scene scene;
        scene.spell = 0x1F, scene.actor = 2, scene.target = 1;
        scene.members[1].hp = k.hp, scene.members[1].max_hp = 77, scene.members[1].status = k.status;
        // Nonzero values that revival has to clear and a refusal has to leave, so the two outcomes
        // can be told apart in these bytes too.
        scene.members[1].battle_status = 0x9C, scene.members[1].command = 4;
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        const bool revived = k.hp == 0;
        EXPECT_EQ(m.read8(EFFECT_MSG), k.msg) << int(k.hp);
        EXPECT_EQ(member_byte(m, 1, RECORD_HP), revived ? 77 : k.hp);
        EXPECT_EQ(member_byte(m, 1, RECORD_STATUS), k.expected_status);
        EXPECT_EQ(member_byte(m, 1, RECORD_BATTLE_STATUS), revived ? 0 : 0x9C);
        EXPECT_EQ(member_byte(m, 1, RECORD_COMMAND), revived ? 0 : 4);
        EXPECT_EQ(m.read8(TARGET), 1);
        EXPECT_EQ(word_at(m, TARGET_PTR), record(1));
        EXPECT_EQ(results_of(m), (Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
    }
}

TEST(DefenceRise, UpToTwiceTheDefenceAndAtMost254) {
    struct Case {
        uint8_t defence, before, after, result;
    };
    // The step is half the defence rounded down, and the limit is the lower of twice the defence
    // and 254. With 200 the sum 300 is cut to 254, a gain of 54. With 100 a value of 230 is above
    // the limit already and is kept, not lowered. The result is the real gain.
    const Case cases[] = {{100, 100, 150, 50}, {100, 150, 200, 50}, {100, 200, 200, 0}, {100, 230, 230, 0},
                          {200, 200, 254, 54}, {0, 0, 0, 0},        {0, 9, 9, 0},       {7, 10, 13, 3},
                          {1, 1, 1, 0},        {255, 253, 254, 1}, {128, 189, 253, 64}};
    for (const Case& k : cases) {
        Scene scene;
        scene.spell = 0x13;
        scene.members[1].defence = k.defence, scene.members[1].battle_defence = k.before;
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(member_byte(r.translated, 1, RECORD_BATTLE_DEFENCE), k.after) << int(k.defence) << "/" << int(k.before);
        EXPECT_EQ(r.translated.read8(RESULTS + 1), k.result) << int(k.defence) << "/" << int(k.before);
    }
}

TEST(DefenceRise, ResultsByMemberNumberInPartyOrder) {
    Scene scene;
    scene.spell = 0x13;
    // Processing order and member number differ here on purpose. Member 0 is fallen and gets 0xFF;
    // members 1 and 2 gain 20 and 5, filed under their numbers and not their positions.
    scene.order = {2, 0, 1};
    scene.members[0] = {50, 80, 20, 20, FALLEN};
    scene.members[1] = {50, 80, 40, 40};
    scene.members[2] = {50, 80, 10, 12};
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0xFF, 20, 5, 0x34, 0x35, 0x36, 0x37, 0x38}));
    EXPECT_EQ(m.read8(TARGET), 1) << "the last member processed";
    // Unlike the single target spells, this one stores the member number but not a pointer.
    EXPECT_EQ(word_at(m, TARGET_PTR), 0x1234);
    EXPECT_EQ(member_byte(m, 0, RECORD_BATTLE_DEFENCE), 20);
    EXPECT_EQ(r.translated_call.regs.a, 0);

    // Members missing from the party order also read 0xFF, so the three result bytes are reset
    // before the members are processed.
    scene.order = {1};
    GuestCallOnBothPaths one = cast(scene);
    EXPECT_CALL_AGREES(one);
    EXPECT_EQ(results_of(one.translated), (Bytes{0xFF, 20, 0xFF, 0x34, 0x35, 0x36, 0x37, 0x38})) << "the absent";
}

// --- the random effect spell ---

// A seed whose outcome draw (0..limit) gives `outcome`, then anything.
RngSeed outcome_seed(uint8_t limit, uint8_t outcome, uint16_t fc = 0x0100) {
    // Only the first draw is constrained. The same arguments have to give the same seed again,
    // because tests call this a second time to work out the expected random state.
    return seed_where([=](DrawModel& model) { return model.up_to(limit) == outcome; }, fc);
}

// Takes the scene by value, so one scene can be reused for several outcomes. The seed is searched
// with limit 7; a scene with type 0x79 or 0x7A in slot 0 would be drawn with limit 4 and miss the
// outcome asked for.
GuestCallOnBothPaths random_spell(Scene scene, uint8_t outcome) {
    scene.spell = 0x18;
    scene.seed = outcome_seed(7, outcome);
    return cast(scene, RANDOM_SPELL);
}

TEST(RandomSpell, OnlyTypes79And7AInSlotZeroLimitTheDraw) {
    struct Case {
        uint8_t slot_0, slot_1;
        uint8_t limit;
    };
    // Shows that both the type and the slot matter: 0x79 in slot 1 does not limit the draw, nor
    // does 0x78 in slot 0.
    const Case cases[] = {{0x79, PLAIN, 4}, {0x7A, PLAIN, 4}, {PLAIN, 0x79, 7}, {0xFF, 0x7A, 7}, {0x78, PLAIN, 7}};
    for (const Case& k : cases) {
        for (int i = 0; i < 6; ++i) {
            Scene scene;
            scene.spell = 0x18;
            scene.enemies = {{0, k.slot_0}, {1, k.slot_1}};
            // A first type of 0xFF stands for an empty slot 0, so the scene is rebuilt with the
            // other enemy alone.
            if (k.slot_0 == 0xFF) scene.enemies = {{1, k.slot_1}};
            scene.seed = RngSeed{{uint8_t(i * 51 + 7), uint8_t(i * 3), uint8_t(i * 97), uint8_t(i * 5 + 1)}, 0x0100};
            DrawModel model(scene.seed);
            const uint8_t outcome = model.up_to(k.limit);
            GuestCallOnBothPaths r = cast(scene);
            EXPECT_CALL_AGREES(r);
            EXPECT_EQ(r.translated.read8(ACTION_VARS), outcome) << int(k.slot_0) << " " << i;
            EXPECT_EQ(r.translated.read8(ACTION), 0x18);
        }
    }
    // With 7 the draw reaches 5-7; with 4 the same states stay below 5.
    for (uint8_t outcome : {5, 6, 7}) {
        Scene scene;
        scene.spell = 0x18;
        scene.enemies = {{0, 0x79}};
        scene.seed = outcome_seed(7, outcome);
        DrawModel model(scene.seed);
        GuestCallOnBothPaths r = cast(scene);
        EXPECT_CALL_AGREES(r);
        // The model starts from a state that would give 5, 6 or 7 under the wider limit, so a
        // spell that missed the type in slot 0 could not pass.
        EXPECT_EQ(r.translated.read8(ACTION_VARS), model.up_to(4));
        EXPECT_LE(r.translated.read8(ACTION_VARS), 4);
    }
}

TEST(RandomSpell, BattleActionBackAfterEveryOutcome) {
    for (uint8_t outcome = 0; outcome < 8; ++outcome) {
        Scene scene;
        scene.enemies = {{0, PLAIN, 0}, {2, PLAIN, 1}};
        GuestCallOnBothPaths r = random_spell(scene, outcome);
        EXPECT_CALL_AGREES(r);
        // Outcomes that run another spell need that spell's class for the resistance test, so the
        // number in ACTION has to read $18 again afterwards.
        EXPECT_EQ(r.translated.read8(ACTION), 0x18) << int(outcome);
        EXPECT_EQ(r.translated.read8(ACTION_VARS), outcome);
    }
}

TEST(RandomSpell, OutcomeSevenLeavesTheResults) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}};
    GuestCallOnBothPaths r = random_spell(scene, 7);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}));
    EXPECT_EQ(m.read8(TARGET), 0x5A);
    // The outcome itself costs the one draw.
    EXPECT_EQ(rng_state_of(m), rng_after(outcome_seed(7, 7), 1));
}

TEST(RandomSpell, OutcomeZeroHealsTheStandingToTheirNewHitPoints) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}};
    // Three positions with a gap in the middle: the spell has to step over 0xFF and still reach
    // member 2. Member 0 is in no position at all.
    scene.order = {1, 0xFF, 2};
    scene.members[0] = {5, 80};
    scene.members[1] = {10, 60};
    scene.members[2] = {0, 90, 30, 30, FALLEN};
    scene.spell = 0x18;
    scene.seed = outcome_seed(7, 0);
    DrawModel model(scene.seed);
    // Uses up the draw that chose the outcome, so the next one in the model is the healing amount.
    model.up_to(7);
    // 20 to 44 points are added to 10, which stays below the maximum of 60. The result byte is the
    // new total and not the amount, unlike the damage spells.
    const uint8_t healed = uint8_t(10 + 20 + model.up_to(24));
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0xFF, healed, 0xFF, 0x34, 0x35, 0x36, 0x37, 0x38}));
    EXPECT_EQ(member_byte(m, 1, RECORD_HP), healed);
    EXPECT_EQ(member_byte(m, 0, RECORD_HP), 5) << "not in the party's count";
    EXPECT_EQ(member_byte(m, 2, RECORD_HP), 0) << "never revived";
    EXPECT_EQ(rng_state_of(m), model.state());
    // The last member visited, although member 2 was at 0 hit points and got neither healing nor a
    // draw.
    EXPECT_EQ(m.read8(TARGET), 2);
}

TEST(RandomSpell, OutcomeZeroDrawsForEachMember) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}};
    scene.members = {{100, 200}, {100, 200}, {100, 200}};
    scene.spell = 0x18;
    scene.seed = outcome_seed(7, 0);
    DrawModel model(scene.seed);
    model.up_to(7);
    Bytes results = {0, 0, 0, 0x34, 0x35, 0x36, 0x37, 0x38};
    // One draw per member in party order, which is also the numeric order here. With 100 of 200
    // hit points no sum reaches the maximum, so each draw shows in its result.
    for (int k = 0; k < 3; ++k) results[size_t(k)] = uint8_t(120 + model.up_to(24));
    GuestCallOnBothPaths r = cast(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(results_of(r.translated), results);
    EXPECT_EQ(rng_state_of(r.translated), model.state());
}

TEST(RandomSpell, OutcomeFourRevivesTheFallenAndFillsTheStanding) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}};
    scene.order = {2, 0xFF, 0};
    // This member starts with both high status bits, a battle status and a command, and revival
    // must clear all of them. Member 2 has the same fields set but is standing, so there only the
    // hit points may change.
    scene.members[0] = {0, 60, 30, 30, FALLEN | POISONED, 0x0C, 6};
    scene.members[1] = {3, 70};
    scene.members[2] = {20, 90, 30, 30, POISONED, 0x10, 1};
    GuestCallOnBothPaths r = random_spell(scene, 4);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    // 0 is a revived member, 1 a standing one who was filled up, and 0xFF one who is not in the
    // order.
    EXPECT_EQ(results_of(m), (Bytes{0, 0xFF, 1, 0x34, 0x35, 0x36, 0x37, 0x38}));
    EXPECT_EQ(member_byte(m, 0, RECORD_HP), 60);
    EXPECT_EQ(member_byte(m, 0, RECORD_STATUS), 0);
    EXPECT_EQ(member_byte(m, 0, RECORD_BATTLE_STATUS), 0);
    EXPECT_EQ(member_byte(m, 0, RECORD_COMMAND), 0);
    EXPECT_EQ(member_byte(m, 2, RECORD_HP), 90);
    EXPECT_EQ(member_byte(m, 2, RECORD_STATUS), POISONED) << "a standing member keeps its statuses";
    EXPECT_EQ(member_byte(m, 2, RECORD_BATTLE_STATUS), 0x10);
    EXPECT_EQ(member_byte(m, 2, RECORD_COMMAND), 1);
    EXPECT_EQ(member_byte(m, 1, RECORD_HP), 3) << "not in the party order";
    EXPECT_EQ(m.read8(TARGET), 0);
}

TEST(RandomSpell, OutcomeOneSleepGivesTwoForTheAsleep) {
    Scene scene;
    // The enemies are in groups 0 and 3 and both are reached. Slot 1 is asleep and makes no draw,
    // so the outcome and slot 4 account for the two draws; 0x20 becomes 0x2C.
    scene.enemies = {{1, PLAIN, 0, 0x09}, {4, PLAIN, 3, 0x20}, {6, PLAIN | 0x80, 0}};
    GuestCallOnBothPaths r = random_spell(scene, 1);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(results_of(m), (Bytes{0xFF, 2, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(slot_byte(m, 1, SLOT_STATUS), 0x09);
    EXPECT_EQ(slot_byte(m, 4, SLOT_STATUS), 0x2C);
    EXPECT_EQ(rng_state_of(m), rng_after(outcome_seed(7, 1), 2));
}

TEST(RandomSpell, OutcomesTwoThreeAndFiveBorrowTheirSpells) {
    Scene scene;
    // Base and current defence are both 9, so a weakening that lands takes 4 and leaves 5. Slot 0
    // may resist it, so the first call checks slot 3 alone.
    scene.enemies = {{0, IMMUNE, 0, 0, 90, 9, 9}, {3, PLAIN, 2, 0, 90, 9, 9}};
    GuestCallOnBothPaths weaken = random_spell(scene, 2);
    EXPECT_CALL_AGREES(weaken);
    EXPECT_EQ(slot_byte(weaken.translated, 3, SLOT_DEFENCE), 5);
    EXPECT_EQ(weaken.translated.read8(RESULTS + 3), 4);
    EXPECT_EQ(weaken.translated.read8(RESULTS + 1), 0xFF);
    {
        // the weakening is tested in its own class: level 3 on $31 resists
        // a draw above $7A
        Scene resisting = scene;
        resisting.spell = 0x18;
        // Fixes two draws in a row: outcome 2, then slot 0's test byte above the level 3
        // threshold. The third draw, for slot 3 at level 0, can be anything.
        resisting.seed = seed_where([](DrawModel& m) { return m.up_to(7) == 2 && m.byte() > 0x7A; }, 0x0100);
        GuestCallOnBothPaths r = cast(resisting, RANDOM_SPELL);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(r.translated.read8(RESULTS), 0) << "resisted";
        EXPECT_EQ(slot_byte(r.translated, 0, SLOT_DEFENCE), 9);
        EXPECT_EQ(r.translated.read8(RESULTS + 3), 4);
        EXPECT_EQ(rng_state_of(r.translated), rng_after(resisting.seed, 3));
    }

    scene.members[1].defence = 100, scene.members[1].battle_defence = 100;
    GuestCallOnBothPaths ward = random_spell(scene, 3);
    EXPECT_CALL_AGREES(ward);
    EXPECT_EQ(member_byte(ward.translated, 1, RECORD_BATTLE_DEFENCE), 150);
    EXPECT_EQ(ward.translated.read8(RESULTS + 1), 50);

    GuestCallOnBothPaths doom = random_spell(scene, 5);
    EXPECT_CALL_AGREES(doom);
    EXPECT_EQ(results_of(doom.translated), (Bytes{0, 0xFF, 0xFF, 1, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(hp_of(doom.translated, 0), 90) << "immune in class 3";
    EXPECT_EQ(hp_of(doom.translated, 3), 0);
}

TEST(RandomSpell, OutcomeSixConfusesEveryEnemyWithoutADraw) {
    Scene scene;
    // Covers an enemy already confused, one with other statuses (0x8C becomes 0xCC), a high type
    // and a defeated one. The first is level 7 in some classes, but no resistance is asked here,
    // so it counts as hit like the others.
    scene.enemies = {{0, IMMUNE, 0, CONFUSED}, {2, PLAIN, 1, 0x8C}, {7, 0x76, 3}, {5, PLAIN | 0x80, 0}};
    GuestCallOnBothPaths r = random_spell(scene, 6);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    // Here 0 stands for an enemy that was confused, whereas in the tested spells 0 means resisted.
    EXPECT_EQ(results_of(m), (Bytes{0, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}));
    EXPECT_EQ(slot_byte(m, 0, SLOT_STATUS), CONFUSED);
    EXPECT_EQ(slot_byte(m, 2, SLOT_STATUS), 0xCC);
    EXPECT_EQ(slot_byte(m, 7, SLOT_STATUS), CONFUSED);
    EXPECT_EQ(slot_byte(m, 5, SLOT_STATUS), 0);
    EXPECT_EQ(rng_state_of(m), rng_after(outcome_seed(7, 6), 1));
}

// --- through the member turn ---

TEST(SpellThroughTheTurn, CategorySixReachesTheHandlerAfterThePreCheck) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}};
    scene.actor = 1, scene.spell = 0x17, scene.target = 0;
    scene.members[0].hp = 10, scene.members[0].max_hp = 50;
    // Spoils ACTION, so the handler can be reached only if the turn itself copies the spell from
    // the caster's record.
    GuestCallOnBothPaths r = cast(scene, MEMBER_TURN, [](GuestMachine& m) { m.write8(ACTION, 0xEE); });
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_KIND), 6);
    EXPECT_EQ(m.read8(ACTION), 0x17);
    EXPECT_EQ(member_byte(m, 0, RECORD_HP), 50);
    EXPECT_EQ(member_byte(m, 1, RECORD_MP), 40 - 8) << "spell $17 costs 8";
    EXPECT_EQ(m.read8(RESULTS), 0);
}

TEST(SpellThroughTheTurn, AGroupSpellStrikesTheGroup) {
    Scene scene;
    scene.enemies = {{0, PLAIN, 0}, {1, PLAIN, 1}};
    scene.actor = 2, scene.spell = 0x0D, scene.target = 1;
    // The model starts at the scene's seed, so the final comparison also shows that the turn makes
    // no draw of its own around the spell.
    DrawModel model(scene.seed);
    model.byte();
    const uint8_t damage = uint8_t(16 + model.up_to(20));
    GuestCallOnBothPaths r = cast(scene, MEMBER_TURN);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    // The group in the caster's record is honoured through the turn: slot 0 is in group 0 and
    // keeps 0xFF.
    EXPECT_EQ(results_of(m), (Bytes{0xFF, damage, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(hp_of(m, 1), 200 - damage);
    EXPECT_EQ(member_byte(m, 2, RECORD_MP), 40 - 4);
    EXPECT_EQ(rng_state_of(m), model.state());
}

}  // namespace
