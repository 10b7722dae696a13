// A vault visit on its item paths: the game and party size, the members'
// items, and steps that take the visit to the item deposit's or withdrawal's
// first step and on to a given step.
//
//     VaultItemVisit v(GB_MODEL_CGB, 1, 3);     // second game, three members
//     v.set_items(0, {0x05, 0x12});
//     ASSERT_NO_FATAL_FAILURE(v.to_items(DEPOSIT));
//     ASSERT_NO_FATAL_FAILURE(v.until_step(2));  // the member choice takes buttons
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facilities/facility_visit.h"

namespace quillfire_test::facility {

constexpr uint16_t DEPOSITOR = MENU_CURSOR + 2, DEPOSIT_ROW = MENU_CURSOR + 3, DEPOSIT_PAGE = MENU_CURSOR + 4,
                   VAULT_ANSWER = MENU_CURSOR + 5;
constexpr uint16_t STORE_ROW = MENU_CURSOR + 2, STORE_PAGE = MENU_CURSOR + 3, RECEIVER = MENU_CURSOR + 4,
                   RECEIVER_PAGE = MENU_CURSOR + 5;
constexpr uint16_t ITEM_NAME_ARG = TEXT_ARGS + 0x1B, NAME_BUFFER = 0xC0C8;
constexpr uint16_t MEMBER_CHOICE_WINDOW = 0x0000, ITEM_WINDOW = 0x0048, STORE_LIST = 0x0046, LIST_PAGE_MARK = 0x0111;
constexpr uint8_t RECORD_ATTACK = 0x10, RECORD_DEFENCE = 0x11, RECORD_BASE_ATTACK = 0x13, RECORD_BASE_DEFENCE = 0x14,
                  RECORD_EQUIPMENT = 0x21;
constexpr uint8_t PAGE_END_TILE = 0x62, ITEM_EDGE = 0x68, ITEM_BOTTOM = 0x6B;

// Item deposit messages
constexpr int MSG_WHICH_DEPOSITOR = 0x01, MSG_NO_ITEMS = 0x02, MSG_ANOTHER_MEMBER = 0x03, MSG_WHICH_ITEM = 0x04,
              MSG_ITEM_FIXED = 0x05, MSG_ITEM_KEPT = 0x06, MSG_ITEM_KEPT_FALLEN = 0x08, MSG_DEPOSIT_MORE = 0x0A,
              MSG_KIND_FULL = 0x23;
// Item withdrawal messages
constexpr int MSG_STORE_EMPTY = 0x12, MSG_WHICH_KIND = 0x13, MSG_KIND_CHOSEN = 0x14, MSG_WHICH_RECEIVER = 0x15,
              MSG_ITEM_GIVEN = 0x16, MSG_ITEM_GIVEN_FALLEN = 0x18, MSG_WITHDRAW_MORE = 0x19, MSG_NO_ROOM = 0x1A,
              MSG_NOT_FOR_MEMBER = 0x1B, MSG_OTHER_RECEIVER = 0x1C, MSG_ONLY_MEMBER_FULL = 0x1D;

// The member window's tiles for 1-3 members.
inline Bytes member_window_tiles(int members) {
    Bytes t = {0x64, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x6A, 0x65, 0x68, 0x7E, 0xFC, 0xFD, 0xFE, 0xFF, 0x7E, 0x69,
               0x6C, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6E};
    for (int p = 0; p < members; ++p) {
        if (p) {
            for (uint8_t c : {0x68, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x69}) t.push_back(c);
        }
        t.push_back(0x68), t.push_back(0x7E);
        for (int i = 0; i < 4; ++i) t.push_back(uint8_t(0x54 + 4 * p + i));
        t.push_back(0x7E), t.push_back(0x69);
    }
    for (uint8_t c : {0x66, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x6B, 0x67}) t.push_back(c);
    return t;
}

struct ItemPathConfig {
    uint32_t model;
    int game;
};

inline std::string config_name(const testing::TestParamInfo<ItemPathConfig>& info) {
    return model_name(info.param.model) + (info.param.game ? "SecondGame" : "FirstGame");
}

inline auto all_item_path_configs() {
    return testing::Values(ItemPathConfig{GB_MODEL_CGB, 0}, ItemPathConfig{GB_MODEL_CGB, 1},
                           ItemPathConfig{GB_MODEL_DMG, 0}, ItemPathConfig{GB_MODEL_DMG, 1});
}

class VaultItemVisit : public VaultVisit {
  public:
    VaultItemVisit(uint32_t model, int game, int members) : VaultVisit(model) {
        set(GAME_SELECT, uint8_t(game));
        set(PARTY_COUNT, uint8_t(members));
    }
    uint8_t read(uint16_t address) { return m().read8(address); }
    uint8_t record(int member, uint8_t field) { return read(uint16_t(record_address(member) + field)); }
    void set_record(int member, uint8_t field, uint8_t value) { set(uint16_t(record_address(member) + field), value); }
    Bytes items(int member) { return m().read(uint16_t(record_address(member) + RECORD_ITEMS), 10); }
    void set_items(int member, Bytes slots) {
        slots.resize(10, 0);
        both([&](GuestMachine& g) { g.write(uint16_t(record_address(member) + RECORD_ITEMS), slots); });
    }
    uint8_t store(int item) { return read(uint16_t(ITEM_STORE + item)); }
    Bytes item_name_arg(size_t length) { return m().read(ITEM_NAME_ARG, length); }

    // From the opening: the side's items entry taken; the next frame runs
    // the path's step 0.
    void to_items(int side) {
        ASSERT_NO_FATAL_FAILURE(to_main_menu());
        ASSERT_NO_FATAL_FAILURE(to_side_menu(side));
        ASSERT_NO_FATAL_FAILURE(choose(ITEMS_ENTRY));
        ASSERT_EQ(read(MENU_SUBSTATE), 3);
        ASSERT_EQ(read(MENU_STEP), 0);
    }
    // Frames without buttons until menu_step is `step`.
    void until_step(int step, int limit = 600) {
        for (int i = 0; i < limit && read(MENU_STEP) != step; ++i) ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STEP), step) << "no step " << step << " after " << limit << " frames";
    }
    // Frames without buttons until the side's back handler has brought the
    // main menu back.
    void until_back() { ASSERT_NO_FATAL_FAILURE(until_main_menu()); }
    // The yes/no window stands, with its label tiles unpacked.
    void expect_choice_window() {
        EXPECT_EQ(window_tiles(CHOICE_WINDOW, 6, 5), choice_window_tiles());
        if (colour()) {
            EXPECT_EQ(window_attributes(CHOICE_WINDOW, 6, 5), Bytes(30, 0));
        }
        EXPECT_EQ(m().read(LABEL_TILES, 2), (Bytes{0xFF, 0x00})) << "the label's first row";
    }
    // The list window's page mark: the page's digit and the page end.
    Bytes page_mark() { return window_tiles(LIST_PAGE_MARK, 2, 1); }
};

inline Bytes page_mark_of(int page) { return {uint8_t(0x71 + page), PAGE_END_TILE}; }

}  // namespace quillfire_test::facility
