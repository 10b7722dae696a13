// The test scripts 10-13 of group 9 (fixture/group_09.txt) choose
// a case by the byte at CASE_BYTE and run one command; the continuing path
// writes 1 at MARK, the jumping one 2. Helpers to start a case on both paths
// and to read and write the party's records.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "field/field_support.h"
#include "field/scripts/interpreter_test_scripts.h"
#include "guest_machine.h"

namespace quillfire_test::field {

constexpr uint16_t SCRIPT_MSG = 0xD07E, MARK = 0xC100, CASE_BYTE = 0xC104;
constexpr uint16_t GOLD = 0xCA88, ITEM_STACKS = 0xCAF5, MEMBER_INDEX = 0xC9DF, FACILITY_ARG = 0xC8FA;
constexpr uint16_t TEXT_AMOUNT = 0xC22A, TEXT_ITEM = 0xC21B, NAME_BUFFER = 0xC0C8, ITEM_TARGET_FLAGS = 0xCB9C;
constexpr uint8_t SCRIPT_TEST_GROUP = 0x09, INTERPRETER_BANK = 0x10;
constexpr uint16_t SCRIPT_RUNNER = 0x4001, SCRIPT_START = 0x49B8;
constexpr int RECORD_SIZE = 42, RECORD_ITEMS = 0x15, ITEM_SLOTS = 10, RECORD_STATUS = 0x20;
constexpr uint8_t CONTINUED = 1, JUMPED = 2;

// The test scripts by number.
constexpr uint8_t GOLD_ITEM_CASES = 10, ITEM_TRANSFER_CASES = 11, SOUND_WAIT_CASES = 12, FACILITY_BATTLE_CASES = 13;

inline uint16_t record_at(int record) { return uint16_t(PARTY_RECORDS + RECORD_SIZE * record); }

inline void set_items(GuestMachine& m, int record, std::vector<uint8_t> slots) {
    slots.resize(ITEM_SLOTS, 0);
    m.write(uint16_t(record_at(record) + RECORD_ITEMS), slots);
}
inline std::vector<uint8_t> items(GuestMachine& m, int record) {
    return m.read(uint16_t(record_at(record) + RECORD_ITEMS), ITEM_SLOTS);
}
// The order the item sort leaves: equipped items, every $12, every $16, the
// others as they stood, then the empty slots.
inline std::vector<uint8_t> sorted_items(const std::vector<uint8_t>& slots) {
    std::vector<uint8_t> r;
    for (uint8_t b : slots) if (b & 0x80) r.push_back(b);
    for (uint8_t b : slots) if (b == 0x12) r.push_back(b);
    for (uint8_t b : slots) if (b == 0x16) r.push_back(b);
    for (uint8_t b : slots) if (b && !(b & 0x80) && b != 0x12 && b != 0x16) r.push_back(b);
    r.resize(ITEM_SLOTS, 0);
    return r;
}

inline void set_gold(GuestMachine& m, uint32_t gold) {
    for (int i = 0; i < 3; ++i) m.write8(uint16_t(GOLD + i), uint8_t(gold >> 8 * i));
}
inline uint32_t gold(GuestMachine& m) { return m.read8(GOLD) | m.read8(GOLD + 1) << 8 | m.read8(GOLD + 2) << 16; }

// The bytes at `address` up to and including the first $F0 (at most 32).
inline std::vector<uint8_t> text_at(GuestMachine& m, uint16_t address) {
    std::vector<uint8_t> r;
    for (int i = 0; i < 32; ++i) {
        r.push_back(m.read8(uint16_t(address + i)));
        if (r.back() == 0xF0) break;
    }
    return r;
}

// The party of `order.size()` members in that order, every record named
// apart (record r: characters $0A + r ...), standing, with no items.
inline void set_party(GuestMachine& m, const std::vector<uint8_t>& order) {
    for (int r = 0; r < 3; ++r) {
        const uint8_t name[] = {uint8_t(0x0A + r), 0x0B, 0x0C, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
        m.write(record_at(r), name);
        m.write8(uint16_t(record_at(r) + RECORD_STATUS), 0);
        set_items(m, r, {});
    }
    m.write8(PARTY_COUNT, uint8_t(order.size()));
    m.fill(PARTY_ORDER, 3, 0xFF);
    m.write(PARTY_ORDER, order);
}

// A quiet field (no window, fade, text or transition) with test script
// `script` of group 9 chosen for case `which`.
inline void script_case(GuestMachine& m, uint8_t script, uint8_t which) {
    use_interpreter_test_scripts(m);
    fill_ram(m, 0x00);
    sane_field(m, 0, 1, 1);
    m.fill(0xDC00, 6 * 28, 0xFF);  // every sound slot free
    m.write8(SCRIPT_GROUP, SCRIPT_TEST_GROUP), m.write8(SCRIPT_INDEX, script), m.write8(CASE_BYTE, which);
}

// Starts the case on both paths, `more` preparing each machine after the
// quiet field.
inline GuestCallOnBothPaths start_case(uint8_t script, uint8_t which,
                                       const std::function<void(GuestMachine&)>& more = {}) {
    return call_on_both_paths(INTERPRETER_BANK, SCRIPT_START, [&](GuestMachine& m) {
        script_case(m, script, which);
        if (more) more(m);
    });
}

}  // namespace quillfire_test::field
