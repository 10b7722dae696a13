// Buying and selling in a shop, run frame by frame on the facility-frame
// fixture as the field runs a visit.
//
// ShopTrip opens a shop of one game (facility 0 or 1) with the stock of a
// map group and script, records the facility messages it shows (numbers
// from the shop's message base) and takes the visit from one choice to the
// next: go() runs frames, hurrying every message with A as a player does,
// until the shop waits for a choice (the main menu, the stock, a member, an
// item, a yes/no box) or for the refusal jingle's channels.
//
//     ShopTrip t(GB_MODEL_CGB, FIRST_GAME, 0);
//     t.stock(0x02, 0x13);                 // herb, $13, $14
//     t.f.set_gold(100);
//     ASSERT_NO_FATAL_FAILURE(t.to_menu());
//     ASSERT_NO_FATAL_FAILURE(t.buy());     // A on buying, to the stock
//     ASSERT_NO_FATAL_FAILURE(t.press(A));  // the herb, to its hand-over and back to the menu
//     EXPECT_EQ(t.messages, (std::vector<int>{0, 6, 0x14, 4}));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "facilities/facility_visit.h"
#include "shop_calls.h"

namespace quillfire_test::shop {

constexpr int FIRST_GAME = 0, SECOND_GAME = 1;
constexpr uint16_t MENU_ENTRY = MENU_CURSOR, ANSWER_BUYING = MENU_CURSOR + 4, ANSWER_SELLING = MENU_CURSOR + 5;
constexpr uint16_t NAME_BUFFER = 0xC0C8, ITEM_ARG = TEXT_ARGS + 0x1B, AMOUNT_ARG = TEXT_ARGS + 0x2A;
constexpr uint16_t MUSIC_SLOT_2 = SOUND_CHANNELS + 2 * 28, MUSIC_SLOT_3 = SOUND_CHANNELS + 3 * 28;
constexpr uint8_t SONG_REFUSAL = 0x09, ITEM_HERB = 0x12, ITEM_DEWDROP = 0x16, ITEM_DISCOUNT = 0x4E,
                  ITEM_BONUS = 0x4C, ITEM_SPECIAL = 0x56, EQUIPPED_BIT = 0x80;
constexpr uint16_t MEMBER_WINDOW = 0x0040, ITEM_WINDOW = 0x0048, PANEL_WINDOW = 0x0160;

// Buying's sub-states and selling's
constexpr int BUY_STOCK = 0, BUY_MEMBER = 1, BUY_OTHER = 2, BUY_HAND_OVER = 3, BUY_SPECIAL = 7, BUY_JINGLE = 8;
constexpr int SELL_MEMBER = 0, SELL_ITEM = 1, SELL_OFFER = 3, SELL_SALE = 4;

class ShopTrip : public facility::FacilityVisit {
  public:
    ShopTrip(uint32_t model, int game, int id) : FacilityVisit(model, uint8_t(id), place(game, id)) {
        f.set(GAME_SELECT, uint8_t(game));
    }
    static facility::MessagePlace place(int game, int id) {
        return game == FIRST_GAME ? facility::MessagePlace{uint16_t(0x0D02 + id), 0x24, 7, uint8_t(2 + id)}
                                  : facility::MessagePlace{uint16_t(0x2802 + id), 0x2A, 3, uint8_t(2 + id)};
    }

    void stock(uint8_t group, uint8_t script) {
        f.set(MAP_GROUP, group);
        f.set(SCRIPT_INDEX, script);
    }
    void set_party(std::vector<uint8_t> order) {
        f.both([&](GuestMachine& g) {
            g.write8(PARTY_COUNT, uint8_t(order.size()));
            for (size_t i = 0; i < order.size(); ++i) g.write8(uint16_t(PARTY_ORDER + i), order[i]);
        });
    }
    void set_equipment(int member, const Bytes& bytes) {
        f.both([&](GuestMachine& g) { g.write(uint16_t(record_address(member) + RECORD_EQUIPMENT), bytes); });
    }
    Bytes equipment(int member) { return m().read(uint16_t(record_address(member) + RECORD_EQUIPMENT), 4); }
    uint8_t stacks() { return read(ITEM_STACKS); }
    uint8_t substate() { return read(MENU_SUBSTATE); }
    uint8_t step() { return read(MENU_STEP); }

    // Opened, the main menu drawn.
    void to_menu() {
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(frame());
        ASSERT_EQ(read(MENU_STATE), 2) << "the main menu";
    }
    // From the main menu: buying, up to the stock.
    void buy() {
        ASSERT_NO_FATAL_FAILURE(frame(facility::A));
        ASSERT_NO_FATAL_FAILURE(go());
        ASSERT_EQ(substate(), BUY_STOCK) << "the stock";
    }
    // From the main menu: selling, up to its first choice.
    void sell() {
        ASSERT_NO_FATAL_FAILURE(frame(0, facility::DOWN));
        ASSERT_NO_FATAL_FAILURE(frame(facility::A));
        ASSERT_NO_FATAL_FAILURE(go());
    }
    // Buttons at a choice, then on to the next one.
    void press(uint8_t pressed, uint8_t repeat = 0) {
        ASSERT_NO_FATAL_FAILURE(frame(pressed, repeat));
        ASSERT_NO_FATAL_FAILURE(go());
    }
    // Yes (A on the upper entry) or no (Down, then A) in a yes/no box.
    void answer(bool yes) {
        if (!yes) {
            ASSERT_NO_FATAL_FAILURE(frame(0, facility::DOWN));
        }
        ASSERT_NO_FATAL_FAILURE(press(facility::A));
    }
    bool at_main_menu() { return read(MENU_STATE) == 2; }

    bool jingle_playing() { return read(MUSIC_SLOT_2) != 0xFF || read(MUSIC_SLOT_3) != 0xFF; }
    // The shop waits for a button (or the jingle's end).
    bool waiting() {
        const int state = read(MENU_STATE), sub = substate(), s = step();
        if (state == 2) return read(TEXT_STATE) == 0;
        if (state != 3) return false;
        const bool buying = (read(MENU_ENTRY) & 0x7F) == 0;
        if (s == 2 && (buying ? sub == BUY_JINGLE : sub == SELL_SALE)) return jingle_playing();
        if (read(TEXT_STATE) != 0 || s != 2) return false;
        return buying ? sub == BUY_STOCK || sub == BUY_MEMBER || sub == BUY_OTHER || sub == BUY_HAND_OVER ||
                            sub == BUY_SPECIAL
                      : sub == SELL_MEMBER || sub == SELL_ITEM || sub == SELL_OFFER;
    }
    void go(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (waiting()) return;
            ASSERT_NO_FATAL_FAILURE(frame(read(TEXT_STATE) != 0 ? facility::A : 0));
        }
        FAIL() << "no choice after " << limit << " frames (state " << int(read(MENU_STATE)) << ", sub-state "
               << int(substate()) << ", step " << int(step()) << ", text state " << int(read(TEXT_STATE))
               << ", last message " << last_message() << ")";
    }
    // Frames from `from` on that requested song `song`.
    int song_requests(uint8_t song, size_t from = 0) {
        int n = 0;
        for (size_t i = from; i < f.frames().size(); ++i) n += f.frames()[i].music == song;
        return n;
    }
};

inline std::string game_name(int game) { return game == FIRST_GAME ? "FirstGame" : "SecondGame"; }

}  // namespace quillfire_test::shop
