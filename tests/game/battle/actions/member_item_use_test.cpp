// A member's items in battle on both paths with the draw model: the handler
// table and a row per item, the chosen slot and its removal, the accessories,
// the items that cast a spell's effect, the items used on a member and
// against the enemies, and the weapon changed in battle before the attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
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

constexpr uint8_t BANK = 0x34;
// These are addresses in the switchable ROM window from 0x4000 to 0x7FFF. The routines and
// HANDLERS lie in BANK, but RESULT_STEPS and EQUIPMENT_VALUES are read from bank 0x30, so the bank
// has to be passed along with the address. The handler table holds 0x66 two-byte entries and so
// ends at 0x6141 + 0xCC = 0x620D, exactly where CHOSEN_SLOT begins.
constexpr uint16_t USE_ITEM = 0x6131, HANDLERS = 0x6141, CHOSEN_SLOT = 0x620D, REMOVE = 0x6226, EQUIP = 0x65DE,
                   ATTACK = 0x6049, RESULT_STEPS = 0x612D, EQUIPMENT_VALUES = 0x7CB1;
// ACTION_VARS is three bytes long, so ITEM at 0xD326 is its third byte: a write of all three also
// sets ITEM. Its first byte holds the result kind after an item is used, and the equip path leaves
// its message in the second.
constexpr uint16_t ACTOR = 0xD31A, ACTOR_PTR = 0xD31B, TARGET = 0xD31D, TARGET_PTR = 0xD31E, EFFECT_KIND = 0xD320,
                   EFFECT_VALUE = 0xD321, EFFECT_MSG = 0xD323, ACTION_VARS = 0xD324, ITEM = 0xD326, ACTION = 0xD327,
                   RESULTS = 0xD329, MEMBER_INDEX = 0xC9DF, ITEM_STACKS = 0xCAF5, GAME_SELECT = 0xC8EA,
                   PARTY_COUNT = 0xCAF7, PARTY_ORDER = 0xCAF8;
// Three records follow each other from 0xC9E0. The last field, COMMAND_TARGET at offset 0x29, is
// byte 41 and closes the 42-byte record.
constexpr uint16_t RECORDS = 0xC9E0, RECORD_SIZE = 42;
// Offsets into a member record. ITEMS starts ten slots (0x15 to 0x1E), and WEAPON starts four
// equipment bytes (0x21 to 0x24) that end right before BATTLE_DEFENCE.
constexpr uint8_t HP = 0x0C, MAX_HP = 0x0D, MP = 0x0E, MAX_MP = 0x0F, ATTACK_VALUE = 0x10, DEFENCE = 0x11,
                  AGILITY = 0x12, BASE_ATTACK = 0x13, BASE_DEFENCE = 0x14, ITEMS = 0x15, STATUS = 0x20, WEAPON = 0x21,
                  BATTLE_DEFENCE = 0x25, BATTLE_STATUS = 0x26, COMMAND = 0x27, COMMAND_ARG = 0x28,
                  COMMAND_TARGET = 0x29;
// Offsets into an enemy slot of 18 bytes. Hit points and their maximum are 16-bit words, so
// SLOT_HP covers bytes 7 and 8 and SLOT_MAX_HP bytes 9 and 10.
constexpr uint8_t SLOT_GROUP = 1, SLOT_BASE_DEFENCE = 5, SLOT_DEFENCE = 6, SLOT_HP = 7, SLOT_MAX_HP = 9,
                  SLOT_STATUS = 0x0F;
// Equal values here belong to different bytes: 0x80 is the worn mark in an item slot, the fallen
// bit in a member's STATUS and the guard bit in an enemy's status. POISONED is a bit of STATUS,
// SEALED one of BATTLE_STATUS, and DAZZLED is used both there and in the enemy status.
constexpr uint8_t EMPTY = 0xFF, EQUIPPED = 0x80, FALLEN = 0x80, POISONED = 0x40, SEALED = 0x10, DAZZLED = 0x20,
                  GUARDING = 0x80, NOTHING = 0x5C;
// Enemy type numbers, each picked for one reaction: IMMUNE resists the spell items, HALLOWED is
// one of the types hurt by item 0x49, CALM takes 0 or 1 from thrown items, and SLEEPER is put to
// sleep by item 0x1A at any frame count.
constexpr uint8_t PLAIN = 0x01, IMMUNE = 0x31, HALLOWED = 0x2F, CALM = 0x11, SLEEPER = 0x19;

uint16_t record(int member) { return uint16_t(RECORDS + RECORD_SIZE * member); }
// Turns a bank and a window address into an offset in the ROM image. Bank 0x34 at 0x6141 gives
// 0x34 * 0x4000 + 0x2141 = 0xD2141. An address outside 0x4000 to 0x7FFF would land in another
// bank.
uint8_t rom(uint8_t bank, uint16_t address) { return rom_data[bank * 0x4000 + address - 0x4000]; }
uint16_t handler_of(int item) {
    // Entries are stored low byte first. Item 0x06 is read from 0x614D and 0x614E, which hold 0xCF
    // and 0x62 for the handler 0x62CF.
    return uint16_t(rom(BANK, uint16_t(HANDLERS + 2 * item)) | rom(BANK, uint16_t(HANDLERS + 2 * item + 1)) << 8);
}
// Models a roll that averages 1, 2, 4 or 8 draws, chosen by the low two bits of the frame counter,
// and rounds down. With the counter at 0x0102 there are four draws; 12, 20, 30 and 35 add up to 97
// and give 24. The draws advance the caller's model, so its state can later be compared with the
// machine's.
uint8_t averaged(DrawModel& model, uint8_t low, uint8_t high) {
    const unsigned n = 1u << (model.frame_counter() & 3);
    unsigned sum = 0;
    for (unsigned i = 0; i < n; ++i) sum += uint8_t(low + model.up_to(uint8_t(high - low)));
    return uint8_t(sum / n);
}
// The sum comes in as unsigned so that it is compared before it is cut to a byte: 254 + 5 is 259
// and gives 255, not 3.
uint8_t capped(unsigned sum, unsigned limit) { return uint8_t(sum > limit ? limit : sum); }

// The item sort of the home kernel: equipped items, item $12, item $16, the
// others, each in its order, then the empty slots.
Bytes sorted_items(const Bytes& slots) {
    // Each pass keeps the order of the slots it picks, and duplicates are kept. The passes exclude
    // each other, so no slot is listed twice.
    Bytes out;
    for (uint8_t s : slots)
        if (s & EQUIPPED) out.push_back(s);
    // The compare is with the unmarked number, so a worn 0x92 was taken by the first pass and is
    // not taken again here.
    for (uint8_t s : slots)
        if (s == 0x12) out.push_back(s);
    for (uint8_t s : slots)
        if (s == 0x16) out.push_back(s);
    for (uint8_t s : slots)
        if (s && !(s & EQUIPPED) && s != 0x12 && s != 0x16) out.push_back(s);
    // Pads the list with empty slots to the ten a record holds, so it can be compared with
    // items_of byte for byte.
    out.resize(10, 0);
    return out;
}
// Takes the slots by value, so the scene's own list stays as it was and still serves as the state
// before the call. Clearing slot 1 of 05 47 16 86 12 09 gives 86 12 16 05 09 and five empty slots.
Bytes without_slot(Bytes slots, int chosen) {
    slots[size_t(chosen)] = 0;
    return sorted_items(slots);
}

// The scenes fill this by position (slot, type, group, status, hit points, defence), so the order
// of the fields must not change. The slot and the group are independent: a group may start at any
// slot and spread over several.
struct Enemy {
    int slot;
    uint8_t type = PLAIN, group = 0, status = 0;
    uint16_t hp = 200;
    uint8_t defence = 20;
};

struct Member {
    uint8_t hp = 50, max_hp = 80, mp = 10, max_mp = 40, status = 0, battle_status = 0;
    // The attack of 0x77 and defence of 0x66 are not built from the base values. If they are still
    // there after a call, no recomputation of the member's values took place.
    uint8_t agility = 12, base_attack = 30, base_defence = 20, attack = 0x77, defence = 0x66;
    Bytes items = Bytes(10, 0);
    // Weapon first, then the three pieces whose values count towards defence, in the order put
    // writes them from WEAPON on.
    Bytes equipment = {0, 0, 0, 0};
};

// A battle at the moment member `actor` uses the item in its slot `chosen`
// on `target` (a group or a member number).
struct Scene {
    // By default group 0 stands in slot 0 and group 1 in slot 1, so the default target 1 names the
    // enemy in slot 1.
    std::vector<Enemy> enemies = {{0, PLAIN, 0}, {1, PLAIN, 1}};
    Member members[3];
    // The target is read as a group or as a member depending on the item; the default 1 is also
    // the actor. Kind 4 is the command for using an item, and the equip tests set 5. The stacks
    // byte 0x31 counts three copies of the herb in its high nibble.
    uint8_t actor = 1, chosen = 3, target = 1, game = 0, stacks = 0x31, kind = 4;
    // The frame counter 0x0100 has its low two bits clear, so averaged makes a single draw unless
    // a test sets another counter.
    RngSeed seed = {{0x21, 0x43, 0x65, 0x87}, 0x0100};

    Scene() {
        for (Member& k : members) k.items = {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0, 0};
    }
    // Writes into the slot that actor and chosen name at this moment, so both must be set before
    // the call. A later change of either would leave the item in the wrong place.
    Scene& item(uint8_t content) {
        members[actor].items[chosen] = content;
        return *this;
    }
    // Follows actor as it stands when called; a test for member 0 sets actor first and then edits
    // the user.
    Member& user() { return members[actor]; }

    // Writes the whole battle state the tests rely on, clearing each area before filling it, so
    // that fields a scene does not mention are zero. It changes nothing in the scene, so a scene
    // can be put into several machines.
    void put(GuestMachine& m) const {
        m.fill(0xD331, 8 * 18, 0);
        // The fill left type 0 in each slot. Marking all eight as EMPTY first means that only the
        // enemies listed below are present.
        for (int s = 0; s < 8; ++s) m.write8(slot(s), EMPTY);
        for (const Enemy& e : enemies) {
            const uint16_t at = slot(e.slot);
            m.write8(at, e.type), m.write8(uint16_t(at + SLOT_GROUP), e.group);
            // The base and the current defence start equal, as for an enemy whose defence has not
            // been changed in this battle.
            m.write8(uint16_t(at + SLOT_BASE_DEFENCE), e.defence), m.write8(uint16_t(at + SLOT_DEFENCE), e.defence);
            set_word(m, uint16_t(at + SLOT_HP), e.hp), set_word(m, uint16_t(at + SLOT_MAX_HP), 999);
            m.write8(uint16_t(at + SLOT_STATUS), e.status);
        }
        m.fill(RECORDS, 3 * RECORD_SIZE, 0);
        for (int i = 0; i < 3; ++i) {
            const Member& k = members[i];
            const uint16_t r = record(i);
            m.write8(uint16_t(r + HP), k.hp), m.write8(uint16_t(r + MAX_HP), k.max_hp);
            m.write8(uint16_t(r + MP), k.mp), m.write8(uint16_t(r + MAX_MP), k.max_mp);
            m.write8(uint16_t(r + ATTACK_VALUE), k.attack), m.write8(uint16_t(r + DEFENCE), k.defence);
            m.write8(uint16_t(r + AGILITY), k.agility), m.write8(uint16_t(r + BASE_ATTACK), k.base_attack);
            m.write8(uint16_t(r + BASE_DEFENCE), k.base_defence);
            m.write(uint16_t(r + ITEMS), k.items);
            m.write8(uint16_t(r + STATUS), k.status);
            m.write(uint16_t(r + WEAPON), k.equipment);
            m.write8(uint16_t(r + BATTLE_DEFENCE), 30);
            m.write8(uint16_t(r + BATTLE_STATUS), k.battle_status);
            m.write8(uint16_t(r + COMMAND), kind);
        }
        m.write8(uint16_t(record(actor) + COMMAND_ARG), chosen);
        m.write8(uint16_t(record(actor) + COMMAND_TARGET), target);
        m.write8(PARTY_COUNT, 3), m.write(PARTY_ORDER, Bytes{0, 1, 2});
        m.write8(GAME_SELECT, game), m.write8(ITEM_STACKS, stacks);
        m.write8(ACTOR, actor), set_word(m, ACTOR_PTR, record(actor));
        // Marker values that no expected target matches. A test that finds 0x5A knows the target
        // was not written, and one that finds a member or slot number knows it was.
        m.write8(TARGET, 0x5A), set_word(m, TARGET_PTR, 0x1234);
        m.write8(EFFECT_KIND, kind), m.write8(EFFECT_VALUE, 0), m.write8(EFFECT_MSG, 0);
        // The third byte also seeds ITEM, so a correct item number in a test comes from the call.
        // The 0x3C in ACTION is another marker, and the lull test expects to find it unchanged.
        m.write(ACTION_VARS, Bytes{0x99, 0x98, 0x97}), m.write8(ACTION, 0x3C);
        // Eight nonzero markers, so a result of 0 for a resisted spell is a value that was
        // written.
        m.write(RESULTS, Bytes{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38});
        // Starts at 2 because the removal and equip tests expect 1, the actor, after the call.
        m.write8(MEMBER_INDEX, 0x02);
        // The machine must start from the same seed as the DrawModel a test builds; otherwise the
        // predicted amounts and the final states would not match.
        set_rng_state(m, seed);
    }
};

// Puts the scene into the machine and calls the routine at the address on both paths. The hook
// more runs after put, so it can overwrite bytes that put has set, as the raise test does with the
// tested field.
GuestCallOnBothPaths run(const Scene& scene, uint16_t address = USE_ITEM,
                         const std::function<void(GuestMachine&)>& more = nullptr) {
    return call_on_both_paths(BANK, address, [&](GuestMachine& m) {
        scene.put(m);
        // The hook is optional, and calling an empty std::function would throw.
        if (more) more(m);
    });
}

// Expands to two ASSERT statements, so it needs a void function and braces around it when it
// follows an if or a for. A failure returns from the test and skips the remaining loop cases. Once
// both paths agree, the tests need to read only one of the two machines.
#define EXPECT_CALL_AGREES(r)              \
    ASSERT_EQ((r).difference, "");         \
    ASSERT_TRUE((r).translated_call.returned)

uint8_t member_byte(GuestMachine& m, int member, uint8_t offset) { return m.read8(uint16_t(record(member) + offset)); }
Bytes items_of(GuestMachine& m, int member) { return m.read(uint16_t(record(member) + ITEMS), 10); }
uint16_t hp_of(GuestMachine& m, int s) { return word_at(m, uint16_t(slot(s) + SLOT_HP)); }
// Expects the plain item number without the worn mark, as the mark would move the read 0x80 bytes
// on. Entry 0 is read too: an empty equipment byte adds value_of(0) to the sum.
uint8_t value_of(uint8_t item) { return rom(0x30, uint16_t(EQUIPMENT_VALUES + item)); }

// --- the table, the dispatch and the chosen slot ---

struct ItemRow {
    uint8_t item;
    uint16_t handler;
    uint8_t kind, message;
    // Tells whether the slot is emptied in this one scene, not in general. The herb stays because
    // copies are left in the count, 0x4D because of the seed, and 0x5A because its target is
    // standing.
    bool removed;
};

// Every item used by member 1 from slot 3 on member 1 (or group 1): member 1
// poisoned with 50 of 80 hit points, an enemy of a plain type in each of
// groups 0 and 1, a sleeper in slot 0, the magic item kept by the seed.
const std::vector<ItemRow> ITEM_ROWS = [] {
    // Each item number from 0x00 to 0x65 must get exactly one row; the handler table test counts
    // them.
    std::vector<ItemRow> rows;
    const auto row = [&rows](std::initializer_list<int> items, uint16_t handler, uint8_t kind, uint8_t message,
                             bool removed) {
        for (int i : items) rows.push_back({uint8_t(i), handler, kind, message, removed});
    };
    // Both ends are included: span(0x08, 0x11) gives ten numbers.
    const auto span = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    std::vector<int> none = {0x00, 0x18, 0x19, 0x1C, 0x1D, 0x1F, 0x20};
    for (int i : span(0x08, 0x11)) none.push_back(i);
    for (int i : span(0x34, 0x40)) none.push_back(i);
    for (int i : span(0x42, 0x46)) none.push_back(i);
    for (int i : none) rows.push_back({uint8_t(i), 0x6235, 0x00, NOTHING, false});
    for (int i : {0x54, 0x55, 0x56, 0x57, 0x60}) rows.push_back({uint8_t(i), 0x623D, 0x01, NOTHING, false});
    // The weapons that the equip tests put on, such as 0x02, 0x05, 0x24 and 0x33, are in this
    // group. Used as items they have no effect.
    for (int i : {0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
                  0x31, 0x33})
        rows.push_back({uint8_t(i), 0x6245, 0x02, NOTHING, false});
    // The message depends on the scene: slot 3 is not worn here, so the item is put on with 0x21.
    // Taking it off gives 0x20, and the accessory cases cover that.
    row({0x14, 0x23, 0x4B, 0x50}, 0x624D, 0x0E, 0x21, false);
    row({0x21, 0x22, 0x5E}, 0x6297, 0x0F, 0x64, false);
    row({0x06}, 0x62CF, 0x04, 0, false);
    row({0x27}, 0x6305, 0x03, 0, false);
    row({0x2A, 0x32}, 0x6310, 0x05, 0, false);
    row({0x30}, 0x631B, 0x06, 0, false);
    row({0x41}, 0x6326, 0x07, 0, false);
    row({0x5A}, 0x6341, 0x08, 1, false);
    // Kept because the stacks byte goes from 0x31 to 0x21, which still leaves two copies.
    row({0x12, 0x47}, 0x6355, 0x09, 0, false);
    row({0x13}, 0x638C, 0x0A, 0, true);
    row({0x15, 0x4A}, 0x6399, 0x11, 0x56, false);
    row({0x16}, 0x63A1, 0x1B, NOTHING, false);
    row({0x17}, 0x63A9, 0x0B, 0, true);
    // Message 1 says that sleep took hold, which needs the sleeper that row_scene puts in slot 0.
    row({0x1A}, 0x63DC, 0x0C, 1, false);
    row({0x1B}, 0x6414, 0x12, 0, false);
    row({0x1E}, 0x6417, 0x13, 0x50, false);
    row({0x4C}, 0x641B, 0x13, 0x51, false);
    row({0x4E}, 0x641F, 0x13, 0x52, false);
    row({0x5D}, 0x6423, 0x13, 0x53, false);
    row({0x48}, 0x642B, 0x10, 0, true);
    row({0x49}, 0x645D, 0x0B, 0, true);
    row({0x4D}, 0x64C9, 0x0D, 0, false);
    row({0x4F}, 0x6505, 0x19, NOTHING, false);
    row({0x51}, 0x650D, 0x1A, 0x5D, false);
    row({0x52, 0x53}, 0x6515, 0x14, NOTHING, false);
    // Shares the handler of 0x52 and 0x53 but gives its own message, so it needs a separate row.
    row({0x5F}, 0x6515, 0x14, 0x79, false);
    row({0x58}, 0x6527, 0x15, 0x5E, false);
    row({0x59}, 0x652F, 0x16, 0, false);
    row({0x5B, 0x5C}, 0x6532, 0x17, 0x5F, false);
    row({0x61}, 0x653A, 0x18, 0, true);
    // Used up because the target's magic maximum is 40. With a maximum of 0 the item would be
    // kept, as the raise cases show.
    row({0x62}, 0x654B, 0x18, 0, true);
    row({0x63}, 0x6586, 0x18, 0, true);
    row({0x64}, 0x6598, 0x18, 0, true);
    row({0x65}, 0x65A9, 0x18, 0, true);
    return rows;
}();

TEST(ItemHandlerTable, EveryItemHasItsRowAndTheTableItsPlace) {
    // One counter per item number. A missing row leaves 0 and a doubled one gives 2, and both fail
    // the check for exactly 1.
    std::vector<int> seen(0x66, 0);
    for (const ItemRow& r : ITEM_ROWS) {
        ++seen[r.item];
        EXPECT_EQ(handler_of(r.item), r.handler) << "item " << int(r.item);
    }
    for (int i = 0; i < 0x66; ++i) EXPECT_EQ(seen[size_t(i)], 1) << "item " << i;
    // The rst at 0x6140 pushes the address after itself, 0x6141, and that is how the dispatcher
    // finds the table. The table therefore has to follow this byte directly.
    EXPECT_EQ(rom(BANK, 0x6140), 0xC7) << "rst $00 before the table";
}

// The item report's rows: the opening message of each result kind.
TEST(ItemHandlerTable, ReportRowsOpenWithTheirMessages) {
    // One byte for each of the 28 kinds from 0x00 to 0x1B, the highest kind in ITEM_ROWS. The rows
    // in ROM are two bytes wide, and the first byte of each is compared.
    const Bytes opening = {0x24, 0x18, 0x24, 0x2C, 0x2B, 0xFF, 0x2E, 0x1B, 0xFF, 0x18, 0x29, 0x27, 0xFF, 0x19,
                           0xFF, 0xFF, 0x18, 0x28, 0xFF, 0x22, 0x1B, 0x1E, 0xFF, 0x1F, 0x18, 0x25, 0x1C, 0x8C};
    for (int k = 0; k < 0x1C; ++k) EXPECT_EQ(rom(0x30, uint16_t(RESULT_STEPS + 2 * k)), opening[size_t(k)]) << "kind " << k;
}

// Builds one scene in which as many items as possible take effect: the poison gives the cure
// something to do, and the sleeper in slot 0 answers item 0x1A.
Scene row_scene(uint8_t item) {
    Scene s;
    s.enemies = {{0, SLEEPER, 0}, {1, PLAIN, 1}};
    s.user().status = POISONED;
    // Repeats the draws of item 0x4D in their order: first the amount, then the byte that breaks
    // the item when it is below 0x19. Skipping the first draw would test the wrong byte.
    s.seed = seed_where([](DrawModel& m) {
        m.up_to(7);
        return m.byte() >= 0x19;
    });
    s.item(item);
    return s;
}

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Failures then name the item instead of dumping the bytes of the row.
void PrintTo(const ItemRow& r, std::ostream* os) { *os << "item " << int(r.item); }

class ItemRowTest : public testing::TestWithParam<ItemRow> {};

TEST_P(ItemRowTest, KindMessageAndSlot) {
    const ItemRow& k = GetParam();
    Scene scene = row_scene(k.item);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(ITEM), k.item);
    EXPECT_EQ(m.read8(ACTION_VARS), k.kind);
    EXPECT_EQ(m.read8(EFFECT_MSG), k.message);
    const Bytes before = scene.user().items;
    const Bytes after = items_of(m, 1);
    if (k.removed) {
        EXPECT_EQ(after, without_slot(before, 3));
    } else {
        // An item that stays may still change its place or its mark, for instance 0x14 in slot 3
        // becomes 0x94 in slot 0. So the copies are counted without the mark and the positions are
        // not compared. Empty slots are skipped, which makes both counts 0 for item 0x00.
        const auto copies = [&k](const Bytes& slots) {
            return std::count_if(slots.begin(), slots.end(), [&k](uint8_t s) { return s && (s & 0x7F) == k.item; });
        };
        EXPECT_EQ(copies(after), copies(before)) << "the item stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Items, ItemRowTest, testing::ValuesIn(ITEM_ROWS),
                         [](const testing::TestParamInfo<ItemRow>& i) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names. Two hex digits provide that, since each item
                             // has one row.
                             char name[16];
                             std::snprintf(name, sizeof name, "Item%02X", i.param.item);
                             return std::string(name);
                         });

TEST(ItemsWithoutEffect, ChangeNothingButTheirCells) {
    for (uint8_t item : {0x00, 0x09, 0x54, 0x07, 0x15, 0x16, 0x1B, 0x1E, 0x4F, 0x51, 0x53, 0x58, 0x59, 0x5B}) {
        Scene scene = row_scene(item);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        Scene fresh = scene;
        // This machine receives the scene but runs no routine, so its memory is the state before
        // the call, against which records, enemy slots and results are compared.
        GuestMachine ref(GuestPath::Interpreted);
        fresh.put(ref);
        EXPECT_EQ(m.read(RECORDS, 3 * RECORD_SIZE), ref.read(RECORDS, 3 * RECORD_SIZE)) << "item " << int(item);
        EXPECT_EQ(m.read(0xD331, 144), ref.read(0xD331, 144)) << "item " << int(item);
        EXPECT_EQ(m.read8(TARGET), 0x5A) << "item " << int(item);
        EXPECT_EQ(m.read(RESULTS, 8), ref.read(RESULTS, 8)) << "item " << int(item);
        EXPECT_EQ(rng_state_of(m), scene.seed.state) << "no draw";
    }
}

// The dispatcher drops bit 7 before it looks up the table: 0x8B becomes 0x0B. With the mark left
// in, the index would lie far beyond the 0x66 entries.
TEST(ItemDispatch, AnEquippedItemIsDispatchedByItsNumber) {
    Scene scene = row_scene(0x8B);  // an equipped armour piece
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated.read8(ITEM), 0x0B);
    EXPECT_EQ(r.translated.read8(ACTION_VARS), 0x00);
    EXPECT_EQ(items_of(r.translated, 1)[3], 0x8B) << "the slot keeps its mark";
}

TEST(ItemDispatch, TheChosenSlotInHlAndA) {
    for (uint8_t chosen : {0, 4, 9}) {
        Scene scene;
        scene.chosen = chosen;
        scene.item(0xA2);
        GuestCallOnBothPaths r = run(scene, CHOSEN_SLOT);
        EXPECT_CALL_AGREES(r);
        // For slot 9 of member 1 this is 0xCA0A + 0x15 + 9 = 0xCA28. The content comes back in A
        // with its worn mark, so a caller that wants the number has to mask it.
        EXPECT_EQ(r.translated_call.regs.hl(), record(1) + ITEMS + chosen);
        EXPECT_EQ(r.translated_call.regs.a, 0xA2);
    }
}

TEST(ItemDispatch, RemovalFromTheMiddleLeavesNoGap) {
    Scene scene;
    scene.chosen = 1;
    // Holds one item of each sorting class around the chosen 0x47, so the result shows the removal
    // and the sort together: worn 0x86, then 0x12, 0x16, and the rest in their old order.
    scene.user().items = {0x05, 0x47, 0x16, 0x86, 0x12, 0x09, 0, 0, 0, 0};
    GuestCallOnBothPaths r = run(scene, REMOVE);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(items_of(r.translated, 1), (Bytes{0x86, 0x12, 0x16, 0x05, 0x09, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.translated.read8(MEMBER_INDEX), 1);
    EXPECT_EQ(items_of(r.translated, 0), scene.members[0].items) << "the other members' lists untouched";
}

// --- accessories ---

struct AccessoryCase {
    const char* name;
    Bytes items;  // member 1's, slot 3 chosen
    uint8_t status;
    uint8_t message, kind;
    Bytes items_after;
    uint8_t status_after;
    // True when attack and defence are computed anew from base values and equipment, false when
    // the scene's marker values must survive.
    bool recomputed;
};

void PrintTo(const AccessoryCase& c, std::ostream* os) { *os << c.name; }

class AccessoryTest : public testing::TestWithParam<AccessoryCase> {};

TEST_P(AccessoryTest, SlotStatusAndValues) {
    const AccessoryCase& k = GetParam();
    Scene scene;
    scene.user().items = k.items;
    scene.user().status = k.status;
    // A weapon and three defence pieces, so that the recomputed attack and defence each have
    // something to add up.
    scene.user().equipment = {0x02, 0x09, 0x0F, 0x44};
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_MSG), k.message);
    EXPECT_EQ(m.read8(ACTION_VARS), k.kind);
    EXPECT_EQ(items_of(m, 1), k.items_after);
    EXPECT_EQ(member_byte(m, 1, STATUS), k.status_after);
    if (k.recomputed) {
        // Attack is the base of 30 plus the weapon, defence the base of 20 plus the other three
        // pieces. The accessory adds nothing to either for member 1.
        EXPECT_EQ(member_byte(m, 1, ATTACK_VALUE), capped(30u + value_of(0x02), 255));
        EXPECT_EQ(member_byte(m, 1, DEFENCE), capped(20u + value_of(0x09) + value_of(0x0F) + value_of(0x44), 255));
    } else {
        EXPECT_EQ(member_byte(m, 1, ATTACK_VALUE), 0x77) << "no recompute";
        EXPECT_EQ(member_byte(m, 1, DEFENCE), 0x66);
    }
}

// A second 0x14 is refused with 0x83 while one is worn, but choosing a worn copy takes it off even
// beside another. 0x23 and 0x50 may be worn twice. The items of kind 0x0F set a status bit and
// keep the others: 0x5E sets 0x02 (0x40 becomes 0x42), 0x21 and 0x22 set 0x04; choosing one
// already worn gives 0x65 and changes no status. The list is sorted in every case, also after a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Accessories, AccessoryTest,
    testing::Values(
        AccessoryCase{"AegisPutOn", {0x01, 0x02, 0x03, 0x14, 0, 0, 0, 0, 0, 0}, 0, 0x21, 0x0E,
                      {0x94, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"SecondAegisRefused", {0x01, 0x94, 0x03, 0x14, 0, 0, 0, 0, 0, 0}, 0, 0x83, 0x0E,
                      {0x94, 0x01, 0x03, 0x14, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"EquippedAegisTakenOffBesideAnother", {0x01, 0x94, 0x03, 0x94, 0, 0, 0, 0, 0, 0}, 0, 0x20, 0x0E,
                      {0x94, 0x01, 0x03, 0x14, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"SecondCharmFreely", {0xA3, 0x02, 0x03, 0x23, 0, 0, 0, 0, 0, 0}, 0, 0x21, 0x0E,
                      {0xA3, 0xA3, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"RingTakenOff", {0x01, 0x02, 0x03, 0xCB, 0, 0, 0, 0, 0, 0}, 0, 0x20, 0x0E,
                      {0x01, 0x02, 0x03, 0x4B, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"BandPutOn", {0x01, 0xD0, 0x03, 0x50, 0, 0, 0, 0, 0, 0}, 0, 0x21, 0x0E,
                      {0xD0, 0xD0, 0x01, 0x03, 0, 0, 0, 0, 0, 0}, 0, true},
        AccessoryCase{"WardWornSetsBitOne", {0x01, 0x02, 0x03, 0x5E, 0, 0, 0, 0, 0, 0}, 0x40, 0x64, 0x0F,
                      {0xDE, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x42, false},
        AccessoryCase{"FirstWornItemSetsBitTwo", {0x01, 0x02, 0x03, 0x21, 0, 0, 0, 0, 0, 0}, 0, 0x64, 0x0F,
                      {0xA1, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x04, false},
        AccessoryCase{"SecondWornItemSetsBitTwo", {0x01, 0x02, 0x03, 0x22, 0, 0, 0, 0, 0, 0}, 0x02, 0x64, 0x0F,
                      {0xA2, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x06, false},
        AccessoryCase{"WornAgainStays", {0x01, 0x02, 0x03, 0xA2, 0, 0, 0, 0, 0, 0}, 0x04, 0x65, 0x0F,
                      {0xA2, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x04, false},
        AccessoryCase{"WardWornAgainStays", {0x01, 0x02, 0x03, 0xDE, 0, 0, 0, 0, 0, 0}, 0x02, 0x65, 0x0F,
                      {0xDE, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x02, false}),
    [](const testing::TestParamInfo<AccessoryCase>& i) { return std::string(i.param.name); });

TEST(Accessories, AegisAddsItsGuardForMemberZeroInTheFirstGame) {
    for (uint8_t game : {0, 1}) {
        Scene scene;
        scene.actor = 0, scene.game = game;
        scene.user().items = {0x01, 0x02, 0x03, 0x14, 0, 0, 0, 0, 0, 0};
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        // The equipment is empty, so the three defence pieces each add entry 0 of the value table.
        // The extra 5 comes only with game 0 and member 0.
        EXPECT_EQ(member_byte(r.translated, 0, DEFENCE), 20 + 3 * value_of(0) + (game == 0 ? 5 : 0)) << "game " << int(game);
    }
}

// --- items that cast a spell's effect ---

TEST(SpellItems, FireBladeDealsTwelveToThirtySixHalvedOnAGuard) {
    // The two low bits of i pair guard and seal in all four ways, and i >> 2 runs the frame
    // counter from 0 to 5, so the averaging over 1, 2, 4 and 8 draws is covered.
    for (int i = 0; i < 24; ++i) {
        const bool guard = i & 1, sealed = i & 2;
        Scene scene;
        scene.seed = {{uint8_t(7 * i + 1), uint8_t(i * 31), uint8_t(0x5A ^ i), uint8_t(i + 3)}, uint16_t(i >> 2)};
        scene.enemies = {{0, PLAIN, 0}, {2, PLAIN, 1, uint8_t(guard ? GUARDING : 0)}};
        scene.item(0x86);
        // The model takes no account of the seal: the item must deal the same damage with it,
        // unlike a cast spell that could be blocked.
        if (sealed) scene.user().battle_status = SEALED;
        DrawModel model(scene.seed);
        const uint8_t rolled = averaged(model, 12, 36);
        // The byte is drawn even though a plain type does not resist. Without this step the
        // model's final state would lag one draw behind the machine's.
        model.byte();  // the resistance test of a plain type
        // The halving comes after the roll and rounds down: 25 becomes 12.
        const uint8_t dealt = guard ? rolled / 2 : rolled;
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_GE(rolled, 12);
        EXPECT_LE(rolled, 36);
        EXPECT_EQ(hp_of(m, 2), 200 - dealt) << "case " << i;
        // A spell on one enemy reports in the first result byte even though the enemy stands in
        // slot 2. The group spells report by slot number instead.
        EXPECT_EQ(m.read8(RESULTS), dealt);
        EXPECT_EQ(m.read8(EFFECT_VALUE), dealt);
        EXPECT_EQ(m.read8(ACTION), 0x0A);
        EXPECT_EQ(m.read8(ACTION_VARS), 0x04);
        EXPECT_EQ(rng_state_of(m), model.state());
        EXPECT_EQ(items_of(m, 1)[3], 0x86) << "kept";
        EXPECT_EQ(member_byte(m, 1, MP), 10) << "no magic paid";
    }
}

TEST(SpellItems, ResistedLeavesTheEnemyUntouched) {
    for (uint8_t item : {0x06, 0x27}) {
        Scene scene;
        scene.enemies = {{1, IMMUNE, 1}};
        scene.item(item);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(r.translated.read8(RESULTS), 0) << "item " << int(item);
        EXPECT_EQ(hp_of(r.translated, 1), 200);
        EXPECT_EQ(items_of(r.translated, 1)[3], item);
    }
}

TEST(SpellItems, TheFireSpellWeaponDealsSixteenToTwenty) {
    Scene scene;
    scene.item(0x27);
    scene.user().battle_status = SEALED;
    DrawModel model(scene.seed);
    // The seed's frame counter makes this a single draw from 16 to 20; the byte for the resistance
    // follows it.
    const uint8_t rolled = averaged(model, 16, 20);
    model.byte();
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(hp_of(r.translated, 1), 200 - rolled);
    EXPECT_EQ(r.translated.read8(ACTION), 0x0A);
    EXPECT_EQ(r.translated.read8(ACTION_VARS), 0x03);
}

TEST(SpellItems, GroupWeaponsAndTheDazzlingOneReachTheWholeGroup) {
    for (uint8_t item : {0x2A, 0x32, 0x30}) {
        Scene scene;
        // Group 1 stands in slots 1 and 3 with a gap between them, so the effect has to go by the
        // group number and not by neighbouring slots.
        scene.enemies = {{0, PLAIN, 0}, {1, PLAIN, 1}, {3, PLAIN, 1}};
        scene.item(item);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(hp_of(m, 0), 200) << "group 0 left alone";
        if (item == 0x30) {
            EXPECT_EQ(m.read8(ACTION), 0x11);
            EXPECT_EQ(m.read8(uint16_t(slot(1) + SLOT_STATUS)) & DAZZLED, DAZZLED);
            EXPECT_EQ(m.read8(uint16_t(slot(3) + SLOT_STATUS)) & DAZZLED, DAZZLED);
        } else {
            EXPECT_EQ(m.read8(ACTION), 0x0D);
            EXPECT_GE(200 - hp_of(m, 1), 16);
            EXPECT_LE(200 - hp_of(m, 1), 36);
            EXPECT_GE(200 - hp_of(m, 3), 16);
            EXPECT_LE(200 - hp_of(m, 3), 36);
            // Slot 1 reports in the second result byte, as group spells fill the results by slot.
            EXPECT_EQ(m.read8(RESULTS + 1), 200 - hp_of(m, 1));
        }
        EXPECT_EQ(items_of(m, 1)[3], item);
    }
}

TEST(SpellItems, HealingShieldHealsItsUserWhoeverWasChosen) {
    Scene scene;
    scene.target = 0;
    scene.members[0].hp = 10;
    // The most that can be healed is 100, and 20 + 100 stays below the maximum of 200, so the cap
    // cannot hide the amount.
    scene.user().hp = 20, scene.user().max_hp = 200;
    scene.user().battle_status = SEALED;
    scene.item(0x41);
    DrawModel model(scene.seed);
    const uint8_t healed = averaged(model, 85, 100);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(member_byte(m, 1, HP), 20 + healed);
    EXPECT_EQ(member_byte(m, 0, HP), 10);
    // The item redirects itself: it overwrites the chosen target 0 in the user's record with the
    // user's own number before the heal runs.
    EXPECT_EQ(member_byte(m, 1, COMMAND_TARGET), 1);
    EXPECT_EQ(m.read8(TARGET), 1);
    EXPECT_EQ(m.read8(ACTION), 0x16);
    EXPECT_EQ(m.read8(ACTION_VARS), 0x07);
    EXPECT_EQ(items_of(m, 1)[3], 0x41);
}

TEST(SpellItems, RevivalItemWorksOnlyOnTheFallen) {
    for (bool fallen : {false, true}) {
        Scene scene;
        scene.target = 2;
        scene.members[2].hp = fallen ? 0 : 5;
        // The status becomes 0xC1. Revival clears the fallen and poison bits and leaves 0x01,
        // while the battle status 0x0B is cleared completely.
        scene.members[2].status = fallen ? FALLEN | POISONED | 0x01 : 0;
        scene.members[2].battle_status = 0x0B;
        scene.user().battle_status = SEALED;
        scene.item(0x5A);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(ACTION_VARS), 0x08);
        EXPECT_EQ(m.read8(ACTION), 0x1F);
        if (fallen) {
            EXPECT_EQ(member_byte(m, 2, HP), 80);
            EXPECT_EQ(member_byte(m, 2, STATUS), 0x01);
            EXPECT_EQ(member_byte(m, 2, BATTLE_STATUS), 0);
            EXPECT_EQ(m.read8(EFFECT_MSG), 0);
            EXPECT_EQ(items_of(m, 1), without_slot(scene.user().items, 3));
        } else {
            EXPECT_EQ(member_byte(m, 2, HP), 5);
            EXPECT_EQ(member_byte(m, 2, BATTLE_STATUS), 0x0B);
            EXPECT_EQ(m.read8(EFFECT_MSG), 1);
            // With message 1 the effect failed, and the item is not spent. The removal must
            // therefore come after the result is known.
            EXPECT_EQ(items_of(m, 1), scene.user().items);
        }
    }
}

// --- items used on a member ---

struct HerbCase {
    const char* name;
    uint8_t game, stacks, hp, max_hp;
    uint8_t stacks_after;
    bool removed;
};

void PrintTo(const HerbCase& c, std::ostream* os) { *os << c.name; }

class HerbTest : public testing::TestWithParam<HerbCase> {};

TEST_P(HerbTest, HealsAndCounts) {
    const HerbCase& k = GetParam();
    for (int i = 0; i < 6; ++i) {
        Scene scene;
        scene.game = k.game, scene.stacks = k.stacks, scene.target = 2;
        scene.seed = {{uint8_t(i * 41 + 5), uint8_t(0x6D ^ i), uint8_t(i * 13), uint8_t(0x90 + i)}, uint16_t(i)};
        scene.members[2].hp = k.hp, scene.members[2].max_hp = k.max_hp;
        scene.user().items = {0x05, 0x06, 0x12, 0x12, 0x07, 0, 0, 0, 0, 0};
        DrawModel model(scene.seed);
        // One draw gives 20 to 35, with no averaging over the frame counter.
        const uint8_t amount = uint8_t(20 + model.up_to(15));
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        // The sum can pass a byte: 250 + 20 is 270, which would wrap to 14. The member must end at
        // the maximum instead.
        EXPECT_EQ(member_byte(m, 2, HP), capped(unsigned(k.hp) + amount, k.max_hp)) << "draw " << i;
        EXPECT_EQ(m.read8(ITEM_STACKS), k.stacks_after);
        EXPECT_EQ(m.read8(ACTION_VARS), 0x09);
        EXPECT_EQ(m.read8(EFFECT_VALUE), 0);
        EXPECT_EQ(items_of(m, 1), k.removed ? without_slot(scene.user().items, 3) : scene.user().items);
    }
}

// The high nibble of the stacks byte counts the copies and the low nibble belongs to something
// else, so one use takes off 0x10. 0x20 becomes 0x10 and the slot stays; 0x11 becomes 0x01 and the
// slot is emptied. At 0x03 there is nothing to take off, so the byte stays and the slot is still
// emptied. In game 1 the byte is not touched and each use empties the slot.
INSTANTIATE_TEST_SUITE_P(Herbs, HerbTest,
                         testing::Values(HerbCase{"PastTheTopGivesTheMaximum", 0, 0x31, 250, 255, 0x21, false},
                                         HerbCase{"FirstGameCopiesLeft", 0, 0x31, 40, 90, 0x21, false},
                                         HerbCase{"FirstGameLastCopy", 0, 0x11, 40, 90, 0x01, true},
                                         HerbCase{"FirstGameOneCopyLeft", 0, 0x20, 40, 90, 0x10, false},
                                         HerbCase{"FirstGameLastCopyBesideFifteenOthers", 0, 0x1F, 40, 90, 0x0F, true},
                                         HerbCase{"FirstGameNoneCountedStaysAtNone", 0, 0x03, 40, 90, 0x03, true},
                                         HerbCase{"SecondGameAlwaysUsedUp", 1, 0x31, 40, 90, 0x31, true}),
                         [](const testing::TestParamInfo<HerbCase>& i) { return std::string(i.param.name); });

TEST(MemberItems, HerbOnTheFallenChangesNothing) {
    Scene scene;
    // Only the hit points are 0 and the fallen bit stays clear, so the herb judges by hit points.
    // It stops before any draw and before the copies are counted.
    scene.target = 2, scene.members[2].hp = 0;
    scene.item(0x47);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated.read8(ACTION_VARS), 0x01);
    EXPECT_EQ(r.translated.read8(EFFECT_MSG), NOTHING);
    EXPECT_EQ(r.translated.read8(ITEM_STACKS), 0x31);
    EXPECT_EQ(items_of(r.translated, 1), scene.user().items);
    EXPECT_EQ(rng_state_of(r.translated), scene.seed.state);
}

TEST(MemberItems, CureOnlyForTheStandingPoisoned) {
    struct Case {
        uint8_t status;
        bool works;
    };
    // Poison has to be set and the fallen bit clear; the other low bits do not matter. The item
    // leaves member 1's list although member 0 is the one cured.
    for (Case c : {Case{POISONED, true}, Case{POISONED | FALLEN, false}, Case{0, false}, Case{0x07, false}}) {
        Scene scene;
        scene.target = 0, scene.members[0].status = c.status;
        scene.item(0x48);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(m.read8(TARGET), 0);
        EXPECT_EQ(m.read8(ACTION_VARS), c.works ? 0x10 : 0x01) << int(c.status);
        EXPECT_EQ(member_byte(m, 0, STATUS), c.works ? 0 : c.status);
        EXPECT_EQ(items_of(m, 1), c.works ? without_slot(scene.user().items, 3) : scene.user().items);
    }
}

TEST(MemberItems, MagicItemRefusedForMemberZero) {
    Scene scene;
    scene.actor = 0;
    scene.item(0x4D);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(r.translated.read8(ACTION_VARS), 0x01);
    EXPECT_EQ(member_byte(r.translated, 0, MP), 10);
    EXPECT_EQ(items_of(r.translated, 0), scene.user().items);
}

TEST(MemberItems, MagicItemFillsAndSometimesBreaks) {
    struct Case {
        int byte;  // the draw, or -1 for any on its side of $19
        bool breaks;
    };
    for (Case c : {Case{-1, false}, Case{-1, true}, Case{0x18, true}, Case{0x19, false}}) {
        const bool breaks = c.breaks;
        Scene scene;
        // The smallest amount is 20, so any draw passes the maximum of 12. The result is 12 for
        // each seed, which leaves the seeds free to be chosen for the breaking byte.
        scene.user().mp = 10, scene.user().max_mp = 12;
        // Member 0 is chosen but must gain nothing: the item fills its user.
        scene.target = 0;
        // The first draw is the amount and the second decides on breaking. The cases 0x18 and 0x19
        // pin the limit from both sides.
        scene.seed = seed_where([c](DrawModel& m) {
            m.up_to(7);
            const uint8_t b = m.byte();
            return c.byte < 0 ? (b < 0x19) == c.breaks : b == c.byte;
        });
        scene.item(0x4D);
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(member_byte(m, 1, MP), 12);
        EXPECT_EQ(member_byte(m, 0, MP), 10);
        EXPECT_EQ(m.read8(ACTION_VARS), 0x0D);
        EXPECT_EQ(m.read8(EFFECT_MSG), breaks ? 1 : 0) << "draw " << c.byte;
        EXPECT_EQ(items_of(m, 1), breaks ? without_slot(scene.user().items, 3) : scene.user().items);
    }
    // 25 of 256 bytes break it
    int broke = 0;
    for (int b = 0; b < 256; ++b) broke += b < 0x19;
    EXPECT_EQ(broke, 25);
}

TEST(MemberItems, MagicItemAmountIsTwentyToTwentySeven) {
    for (int i = 0; i < 6; ++i) {
        Scene scene;
        scene.seed = {{uint8_t(i * 23 + 9), uint8_t(0xB1 - i), uint8_t(i * 57), uint8_t(0x3C ^ i)}, uint16_t(i)};
        // Starting from 0 with a maximum of 250, the new value is the amount itself, uncapped.
        scene.user().mp = 0, scene.user().max_mp = 250;
        scene.item(0x4D);
        DrawModel model(scene.seed);
        const uint8_t amount = uint8_t(20 + model.up_to(7));
        // The breaking byte has to be drawn here too, or the final states would differ by one
        // draw.
        model.byte();
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        EXPECT_EQ(member_byte(r.translated, 1, MP), amount) << "draw " << i;
        EXPECT_EQ(rng_state_of(r.translated), model.state());
    }
}

struct RaiseCase {
    const char* name;
    // The amount is base plus a draw of up to spread. A spread of 0 means that no draw is made at
    // all.
    uint8_t item, field, before, base, spread;
    bool removed;
};

void PrintTo(const RaiseCase& c, std::ostream* os) { *os << c.name; }

class RaiseTest : public testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseTest, RaisesTheChosenMembersValue) {
    const RaiseCase& k = GetParam();
    for (int i = 0; i < 6; ++i) {
        Scene scene;
        scene.seed = {{uint8_t(i * 77 + 2), uint8_t(0x19 + i), uint8_t(i * 3), uint8_t(0xE7 ^ (i << 2))}, uint16_t(i)};
        scene.target = 2;
        scene.members[2].hp = 0, scene.members[2].status = FALLEN;  // the fallen gain too
        scene.item(k.item);
        DrawModel model(scene.seed);
        const uint8_t amount = uint8_t(k.base + (k.spread ? model.up_to(k.spread) : 0));
        // A member without magic gains none. The amount above is still drawn first, because the
        // machine makes that draw before it gives up, and the states are compared at the end.
        const uint8_t expected_amount = k.before == 0 && k.field == MAX_MP ? 0 : amount;
        GuestCallOnBothPaths r = run(scene, USE_ITEM, [&k](GuestMachine& m) {
            m.write8(uint16_t(record(2) + k.field), k.before);
        });
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(member_byte(m, 2, k.field), capped(unsigned(k.before) + expected_amount, 255)) << "draw " << i;
        // Reports the full amount even when the cap swallows it: a base attack of 255 stays at 255
        // while the value is still 1 to 3.
        EXPECT_EQ(m.read8(EFFECT_VALUE), expected_amount);
        EXPECT_EQ(m.read8(ACTION_VARS), 0x18);
        EXPECT_EQ(m.read8(TARGET), 2);
        EXPECT_EQ(word_at(m, TARGET_PTR), record(2));
        EXPECT_EQ(member_byte(m, 2, ATTACK_VALUE), 0x77) << "nothing recomputed";
        EXPECT_EQ(items_of(m, 1), k.removed ? without_slot(scene.user().items, 3) : scene.user().items);
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

// The ranges are 1 to 3 for agility and attack, 3 to 5 for the magic maximum, 4 to 6 for the hit
// point maximum and a fixed 4 for defence. Starting values of 254 and 255 test the cap, where 254
// + 3 = 257 gives 255.
INSTANTIATE_TEST_SUITE_P(
    Raises, RaiseTest,
    testing::Values(RaiseCase{"Agility", 0x61, AGILITY, 12, 1, 2, true},
                    RaiseCase{"MagicMaximum", 0x62, MAX_MP, 30, 3, 2, true},
                    RaiseCase{"MagicMaximumToTheTop", 0x62, MAX_MP, 254, 3, 2, true},
                    RaiseCase{"NoMagicMaximumKept", 0x62, MAX_MP, 0, 3, 2, false},
                    RaiseCase{"HitPointMaximum", 0x63, MAX_HP, 80, 4, 2, true},
                    RaiseCase{"BaseAttack", 0x64, BASE_ATTACK, 30, 1, 2, true},
                    RaiseCase{"BaseAttackToTheTop", 0x64, BASE_ATTACK, 255, 1, 2, true},
                    RaiseCase{"BaseDefence", 0x65, BASE_DEFENCE, 20, 4, 0, true}),
    [](const testing::TestParamInfo<RaiseCase>& i) { return std::string(i.param.name); });

// --- items used against the enemies ---

TEST(EnemyItems, ThrownItemsDealTheirRange) {
    for (int i = 0; i < 12; ++i) {
        const uint8_t item = i & 1 ? 0x17 : 0x13;
        Scene scene;
        scene.seed = {{uint8_t(i * 17 + 3), uint8_t(i), uint8_t(0xA5 + i), uint8_t(i * 5)}, 0x0100};
        scene.item(item);
        DrawModel model(scene.seed);
        // Item 0x13 deals 4 to 6 and 0x17 deals 16 to 20. This is the only draw: unlike the spell
        // items, a throw makes no resistance test.
        const uint8_t dealt = item == 0x13 ? uint8_t(4 + model.up_to(2)) : uint8_t(16 + model.up_to(4));
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(hp_of(m, 1), 200 - dealt);
        EXPECT_EQ(m.read8(EFFECT_VALUE), dealt);
        EXPECT_EQ(m.read8(EFFECT_MSG), 0);
        EXPECT_EQ(m.read8(TARGET), 1);
        EXPECT_EQ(word_at(m, TARGET_PTR), slot(1));
        EXPECT_EQ(m.read8(ACTION_VARS), item == 0x13 ? 0x0A : 0x0B);
        EXPECT_EQ(items_of(m, 1), without_slot(scene.user().items, 3));
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

TEST(EnemyItems, TheCalmTypeTakesZeroOrOneByTheFrame) {
    for (uint8_t item : {0x13, 0x17}) {
        // The damage is the lowest bit of the frame counter, whatever the item's own range: 0x0101
        // gives 1 and the other three give 0.
        for (uint16_t frame : {0x0100, 0x0101, 0x0236, 0x01C8}) {
            Scene scene;
            scene.enemies = {{1, CALM, 1}};
            scene.seed.frame_counter = frame;
            scene.item(item);
            GuestCallOnBothPaths r = run(scene);
            EXPECT_CALL_AGREES(r);
            EXPECT_EQ(hp_of(r.translated, 1), 200 - (frame & 1)) << int(item) << " " << frame;
            EXPECT_EQ(r.translated.read8(EFFECT_VALUE), frame & 1);
        }
    }
}

TEST(EnemyItems, AGuardHalvesTheThrow) {
    Scene scene;
    scene.enemies = {{1, PLAIN, 1, GUARDING}};
    // Looks for a seed that throws 4 + 1 = 5, an odd amount, so that the halving shows it rounds
    // down.
    scene.seed = seed_where([](DrawModel& m) { return m.up_to(2) == 1; }, 0x0100);
    scene.item(0x13);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    EXPECT_EQ(hp_of(r.translated, 1), 198) << "5 halved to 2";
    EXPECT_EQ(r.translated.read8(EFFECT_VALUE), 2);
}

TEST(EnemyItems, HallowedWaterHurtsItsTypesOnly) {
    const Bytes listed = {0x2F, 0x3A, 0x45, 0x48, 0x4D, 0x52, 0x55, 0x5F, 0x61, 0x6B};
    // Goes through each type up to 0x6C and then in steps of 7. Unlisted types are run only when
    // divisible by 5, which keeps the number of calls low, while all ten listed types are run.
    for (int type = 1; type <= 0x7A; type += (type < 0x6C ? 1 : 7)) {
        const bool hurt = std::find(listed.begin(), listed.end(), uint8_t(type)) != listed.end();
        if (!hurt && type % 5) continue;
        Scene scene;
        scene.enemies = {{1, uint8_t(type), 1}};
        scene.item(0x49);
        DrawModel model(scene.seed);
        // The amount is drawn for unlisted types as well, since the final state must match the
        // model in both cases.
        const uint8_t rolled = uint8_t(10 + model.up_to(5));
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(hp_of(m, 1), 200 - (hurt ? rolled : 0)) << "type " << type;
        EXPECT_EQ(m.read8(EFFECT_MSG), 0);
        EXPECT_EQ(m.read8(ACTION_VARS), 0x0B);
        EXPECT_EQ(items_of(m, 1), without_slot(scene.user().items, 3)) << "used up";
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

TEST(EnemyItems, HallowedWaterMissesForTheDazzledHalfTheTime) {
    struct Case {
        int byte;  // the draw, or -1 for any on its side of $80
        bool misses;
    };
    for (Case c : {Case{-1, true}, Case{-1, false}, Case{0x80, true}, Case{0x7F, false}}) {
        const bool misses = c.misses;
        Scene scene;
        scene.enemies = {{1, HALLOWED, 1}};
        scene.user().battle_status = DAZZLED;
        // For a dazzled user the miss byte comes before the amount. Bytes from 0x80 up miss, which
        // is 128 of 256, and the cases 0x80 and 0x7F stand on either side of the limit.
        scene.seed = seed_where(
            [c](DrawModel& m) {
                const uint8_t b = m.byte();
                return c.byte < 0 ? (b >= 0x80) == c.misses : b == c.byte;
            },
            0x0100);
        scene.item(0x49);
        DrawModel model(scene.seed);
        model.byte();
        // A miss ends the draws after the first byte, so the model must not draw an amount then.
        const uint8_t rolled = misses ? 0 : uint8_t(10 + model.up_to(5));
        GuestCallOnBothPaths r = run(scene);
        EXPECT_CALL_AGREES(r);
        GuestMachine& m = r.translated;
        EXPECT_EQ(hp_of(m, 1), 200 - rolled) << "draw " << c.byte;
        EXPECT_EQ(m.read8(EFFECT_MSG), misses ? 1 : 0);
        EXPECT_EQ(m.read8(TARGET), 1);
        EXPECT_EQ(items_of(m, 1), without_slot(scene.user().items, 3)) << "used up on a miss too";
        EXPECT_EQ(rng_state_of(m), model.state());
    }
}

struct LullCase {
    const char* name;
    // Type and status of the enemy in slot 0, the only one this item looks at.
    uint8_t slot0, slot0_status;
    uint16_t frame;
    bool sleeps;
    uint8_t status_after;
};

void PrintTo(const LullCase& c, std::ostream* os) { *os << c.name; }

class LullTest : public testing::TestWithParam<LullCase> {};

TEST_P(LullTest, SlotZeroOnly) {
    const LullCase& k = GetParam();
    Scene scene;
    scene.target = 2;
    // The chosen group 2 holds a sleeper that would surely fall asleep, which shows that the
    // target does not count.
    scene.enemies = {{0, k.slot0, 0, k.slot0_status}, {4, SLEEPER, 2}};
    scene.seed.frame_counter = k.frame;
    scene.item(0x1A);
    GuestCallOnBothPaths r = run(scene);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(m.read8(EFFECT_MSG), k.sleeps ? 1 : 0);
    EXPECT_EQ(m.read8(ACTION_VARS), 0x0C);
    EXPECT_EQ(m.read8(uint16_t(slot(0) + SLOT_STATUS)), k.status_after);
    EXPECT_EQ(m.read8(uint16_t(slot(4) + SLOT_STATUS)), 0) << "the chosen group is ignored";
    EXPECT_EQ(m.read8(TARGET), 0);
    EXPECT_EQ(word_at(m, TARGET_PTR), slot(0));
    EXPECT_EQ(m.read8(ACTION), 0x3C);
    EXPECT_EQ(items_of(m, 1), scene.user().items);
    // Nothing is drawn: the outcome depends on the type and the frame counter alone.
    EXPECT_EQ(rng_state_of(m), scene.seed.state);
}

// Sleep writes 0x0C into the low nibble and keeps the high one: 0xF3 becomes 0xFC, and an enemy
// already at 0x09 is set back to 0x0C. Type 0x1A falls asleep while the low byte of the frame
// counter is below 0x20, so 0x021F works and 0x0220 does not; 0x24 is tried at 0x00 and 0xFF. Bit
// 7 in the type marks a defeated enemy, which no longer matches SLEEPER.
INSTANTIATE_TEST_SUITE_P(
    Lulls, LullTest,
    testing::Values(LullCase{"SleeperAlways", SLEEPER, 0xA0, 0x0100 | 0xF0, true, 0xAC},
                    LullCase{"SleeperAsleepCounterReset", SLEEPER, 0x09, 0x0100, true, 0x0C},
                    LullCase{"SleeperKeepsTheHighNibble", SLEEPER, 0xF3, 0x0100, true, 0xFC},
                    LullCase{"FirstTypeEarlyFrames", 0x1A, 0x40, 0x021F, true, 0x4C},
                    LullCase{"FirstTypeLaterFrames", 0x1A, 0x40, 0x0220, false, 0x40},
                    LullCase{"SecondTypeEarlyFrames", 0x24, 0, 0x0300, true, 0x0C},
                    LullCase{"SecondTypeLaterFrames", 0x24, 0, 0x03FF, false, 0},
                    LullCase{"OtherType", PLAIN, 0, 0x0100, false, 0},
                    LullCase{"EmptySlotZero", EMPTY, 0, 0x0100, false, 0},
                    LullCase{"DefeatedSleeper", SLEEPER | 0x80, 0, 0x0100, false, 0}),
    [](const testing::TestParamInfo<LullCase>& i) { return std::string(i.param.name); });

// --- equipping in battle ---

struct EquipCase {
    const char* name;
    Bytes items;  // slot 3 chosen
    uint8_t weapon, status;
    Bytes items_after;
    uint8_t weapon_after, status_after, message, item;
};

void PrintTo(const EquipCase& c, std::ostream* os) { *os << c.name; }

class EquipTest : public testing::TestWithParam<EquipCase> {};

TEST_P(EquipTest, WeaponSlotsAndAttack) {
    const EquipCase& k = GetParam();
    Scene scene;
    scene.kind = 5;
    scene.user().items = k.items;
    scene.user().equipment = {k.weapon, 0x09, 0, 0};
    scene.user().status = k.status;
    // Marked copies of the same weapons in another member's list. The search for the old weapon
    // must stay in the actor's ten slots and leave these alone.
    scene.members[2].items = {0x01, 0x82, 0x85, 0xA4, 0xB3, 0, 0, 0, 0, 0};  // another's worn copies
    GuestCallOnBothPaths r = run(scene, EQUIP);
    EXPECT_CALL_AGREES(r);
    GuestMachine& m = r.translated;
    EXPECT_EQ(items_of(m, 1), k.items_after);
    EXPECT_EQ(member_byte(m, 1, WEAPON), k.weapon_after);
    EXPECT_EQ(member_byte(m, 1, STATUS), k.status_after);
    EXPECT_EQ(m.read8(ACTION_VARS + 1), k.message);
    EXPECT_EQ(m.read8(ITEM), k.item);
    // Attack follows the weapon worn at the end, so after a refused change it is computed from the
    // old one.
    EXPECT_EQ(member_byte(m, 1, ATTACK_VALUE), capped(30u + value_of(k.weapon_after), 255));
    EXPECT_EQ(member_byte(m, 1, BATTLE_DEFENCE), 30) << "the battle defence untouched";
    EXPECT_EQ(m.read8(EFFECT_KIND), 5);
    // The routine goes on into the attack, which leaves its own result kind here. The blow depends
    // on the seed, so both outcomes are accepted.
    const uint8_t kind = m.read8(ACTION_VARS);
    EXPECT_TRUE(kind == 0 || kind == 7) << int(kind);
    EXPECT_EQ(m.read8(MEMBER_INDEX), 1);
    EXPECT_EQ(items_of(m, 0), scene.members[0].items) << "the others' items untouched";
    EXPECT_EQ(items_of(m, 2), scene.members[2].items);
}

// The first marked copy of the old weapon loses its mark, then slot 3 is marked and the list
// sorted: 82 01 82 05 becomes 02 01 82 85 and sorts to 82 85 02 01. With no weapon worn nothing is
// unmarked, so 0x81 keeps its mark. With 0x33 worn the change is refused with 0x65 and ITEM names
// 0x33; putting 0x33 on sets status bit 0, so 0x40 becomes 0x41. Choosing the worn weapon again
// unmarks and marks the same slot.
INSTANTIATE_TEST_SUITE_P(
    Equips, EquipTest,
    testing::Values(
        EquipCase{"NoWeaponNoSearch", {0x81, 0x02, 0x03, 0x05, 0, 0, 0, 0, 0, 0}, 0, 0,
                  {0x81, 0x85, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x05, 0, 0x2F, 0x05},
        EquipCase{"WornWeaponTakenOff", {0x01, 0x82, 0x03, 0x05, 0, 0, 0, 0, 0, 0}, 0x02, 0,
                  {0x85, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x05, 0, 0x2F, 0x05},
        EquipCase{"ReaperStays", {0x01, 0xB3, 0x03, 0x05, 0, 0, 0, 0, 0, 0}, 0x33, 0x01,
                  {0xB3, 0x01, 0x03, 0x05, 0, 0, 0, 0, 0, 0}, 0x33, 0x01, 0x65, 0x33},
        EquipCase{"ReaperPutOnSetsItsBit", {0x01, 0x82, 0x03, 0x33, 0, 0, 0, 0, 0, 0}, 0x02, 0x40,
                  {0xB3, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x33, 0x41, 0x2F, 0x33},
        EquipCase{"ReaperBitSetAgain", {0x01, 0x82, 0x03, 0x33, 0, 0, 0, 0, 0, 0}, 0x02, 0x01,
                  {0xB3, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x33, 0x01, 0x2F, 0x33},
        EquipCase{"WornWeaponOfAnotherNumberTakenOff", {0x01, 0xA4, 0x03, 0x02, 0, 0, 0, 0, 0, 0}, 0x24, 0,
                  {0x82, 0x01, 0x24, 0x03, 0, 0, 0, 0, 0, 0}, 0x02, 0, 0x2F, 0x02},
        EquipCase{"TheEquippedCopyInTheLastSlot", {0x01, 0x02, 0x03, 0x05, 0x07, 0x24, 0x25, 0x26, 0x28, 0x82}, 0x02,
                  0, {0x85, 0x01, 0x02, 0x03, 0x07, 0x24, 0x25, 0x26, 0x28, 0x02}, 0x05, 0, 0x2F, 0x05},
        EquipCase{"OnlyTheFirstEquippedCopy", {0x82, 0x01, 0x82, 0x05, 0, 0, 0, 0, 0, 0}, 0x02, 0,
                  {0x82, 0x85, 0x02, 0x01, 0, 0, 0, 0, 0, 0}, 0x05, 0, 0x2F, 0x05},
        EquipCase{"NoEquippedCopyTheSearchEnds", {0x01, 0x02, 0x03, 0x05, 0x07, 0x24, 0x25, 0x26, 0x28, 0x29}, 0x02,
                  0, {0x85, 0x01, 0x02, 0x03, 0x07, 0x24, 0x25, 0x26, 0x28, 0x29}, 0x05, 0, 0x2F, 0x05},
        EquipCase{"TheWornWeaponChosenAgain", {0x01, 0x02, 0x03, 0x85, 0, 0, 0, 0, 0, 0}, 0x05, 0,
                  {0x85, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 0}, 0x05, 0, 0x2F, 0x05}),
    [](const testing::TestParamInfo<EquipCase>& i) { return std::string(i.param.name); });

// The attack after the change is the member attack with the new value: the
// same seed through the attack alone, the record holding the recomputed
// attack, gives the same blow.
TEST(Equipping, TheAttackUsesTheRecomputedValue) {
    for (int i = 0; i < 8; ++i) {
        Scene scene;
        scene.kind = 5;
        scene.seed = {{uint8_t(i * 29 + 1), uint8_t(0x33 + i), uint8_t(i * 7), uint8_t(0xC0 - i)}, uint16_t(i)};
        // 300 hit points need the full 16-bit word and leave room for the blow. The defence rises
        // from 0 to 28 over the cases.
        scene.enemies = {{1, PLAIN, 1, 0, 300, uint8_t(4 * i)}};
        scene.user().items = {0x01, 0x81, 0x03, 0x2B, 0, 0, 0, 0, 0, 0};
        scene.user().equipment = {0x01, 0, 0, 0};
        GuestCallOnBothPaths r = run(scene, EQUIP);
        EXPECT_CALL_AGREES(r);
        Scene alone = scene;
        alone.kind = 1;
        // Puts the expected new attack straight into the record, since the attack routine alone
        // does not recompute it from the weapon.
        alone.user().attack = capped(30u + value_of(0x2B), 255);
        // If both weapons had the same value, the comparison below would also pass with the old
        // attack.
        ASSERT_NE(alone.user().attack, capped(30u + value_of(0x01), 255)) << "the weapons differ in value";
        // put has written kind 1 into EFFECT_KIND, so it is cleared afterwards through the hook.
        // The attack alone leaves its result there.
        GuestCallOnBothPaths a = run(alone, ATTACK, [](GuestMachine& m) { m.write8(EFFECT_KIND, 0); });
        EXPECT_CALL_AGREES(a);
        EXPECT_EQ(hp_of(r.translated, 1), hp_of(a.translated, 1)) << "case " << i;
        EXPECT_EQ(r.translated.read8(EFFECT_VALUE), a.translated.read8(EFFECT_VALUE));
        EXPECT_EQ(r.translated.read8(EFFECT_MSG), a.translated.read8(EFFECT_MSG));
        // The two runs keep the same result in different cells: after equipping it lies in
        // ACTION_VARS, while EFFECT_KIND still holds the command kind 5.
        EXPECT_EQ(r.translated.read8(ACTION_VARS), a.translated.read8(EFFECT_KIND));
        // Equal states also show that changing the weapon makes no draw of its own.
        EXPECT_EQ(rng_state_of(r.translated), rng_state_of(a.translated));
    }
}

}  // namespace
