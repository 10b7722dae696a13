// The shop's stock on both paths: the stock list of every shop by map group
// and script, the count, the stock window with its layouts, names, prices
// and page digit, the item under the cursor, the price to pay against the
// party's gold with the discount of the second game, the attribute word, a
// member's item count and the two tests for the discount item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop_calls.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::shop;

// `list` is the address in BANK of the shop's item numbers. `items` leaves out the $FF that ends
// them there.
struct Shop {
    uint8_t group, script;
    uint16_t list;
    Bytes items;
};

// Every shop of the stock table, and the shop of group $35, which no record
// names and which sells the list of the group's last record.
const std::vector<Shop> SHOPS = {
    {0x02, 0x10, 0x5A4B, {0x01, 0x02, 0x03, 0x08, 0x09, 0x0F}}, {0x02, 0x13, 0x5A52, {0x12, 0x13, 0x14}},
    {0x03, 0x07, 0x5A60, {0x02, 0x03, 0x04, 0x09, 0x0A, 0x10}}, {0x03, 0x08, 0x5A67, {0x12, 0x13, 0x14}},
    {0x04, 0x0E, 0x5A75, {0x03, 0x04, 0x0B, 0x0C, 0x0F}},       {0x04, 0x10, 0x5A7B, {0x12, 0x13, 0x14, 0x15}},
    {0x05, 0x11, 0x5A8A, {0x03, 0x04, 0x05, 0x0B, 0x0C, 0x0D}}, {0x05, 0x14, 0x5A91, {0x12, 0x13, 0x15}},
    {0x06, 0x09, 0x5AAB, {0x01, 0x02, 0x03, 0x09, 0x0A, 0x10}}, {0x06, 0x0F, 0x5AB2, {0x04, 0x05, 0x0C, 0x0D}},
    {0x06, 0x0E, 0x5AB7, {0x06, 0x11}},                         {0x06, 0x0B, 0x5ABA, {0x14, 0x15}},
    {0x06, 0x0C, 0x5ABD, {0x14, 0x15}},                         {0x08, 0x0E, 0x5AC6, {0x47, 0x48, 0x3F}},
    {0x09, 0x03, 0x5AD4, {0x47, 0x48, 0x4A}},                   {0x09, 0x07, 0x5AD8, {0x25, 0x26, 0x28, 0x29, 0x36, 0x3F}},
    {0x0A, 0x03, 0x5AE9, {0x47, 0x48, 0x49, 0x4A}},             {0x0A, 0x06, 0x5AEE, {0x26, 0x28, 0x29, 0x3F, 0x36}},
    {0x0B, 0x07, 0x5AFE, {0x47, 0x48, 0x49, 0x4A, 0x3F, 0x28}}, {0x0B, 0x08, 0x5B05, {0x29, 0x2B, 0x2C, 0x36, 0x38, 0x40}},
    {0x0D, 0x0C, 0x5B16, {0x27, 0x28, 0x2C, 0x37, 0x38, 0x40}}, {0x0D, 0x11, 0x5B1D, {0x47, 0x48, 0x49, 0x4A, 0x4B}},
    {0x0E, 0x0D, 0x5B2D, {0x27, 0x2C, 0x2D, 0x37, 0x38, 0x44}}, {0x0E, 0x0F, 0x5B34, {0x47, 0x48, 0x49, 0x4A, 0x4B}},
    {0x0F, 0x05, 0x5B44, {0x27, 0x2E, 0x31, 0x39, 0x41, 0x44}}, {0x0F, 0x0D, 0x5B4B, {0x49, 0x4A, 0x4B}},
    {0x10, 0x06, 0x5B59, {0x27, 0x2D, 0x2E, 0x40, 0x41, 0x44}}, {0x10, 0x07, 0x5B60, {0x47, 0x48, 0x49, 0x4A}},
    {0x11, 0x0B, 0x5B6B, {0x2C, 0x2D, 0x2E, 0x37, 0x39, 0x44}}, {0x12, 0x07, 0x5B78, {0x47, 0x49, 0x4A, 0x4B}},
    {0x13, 0x04, 0x5B8B, {0x2D, 0x2E, 0x30, 0x3A, 0x41, 0x44}}, {0x13, 0x06, 0x5B92, {0x47, 0x48, 0x56, 0x4A}},
    {0x13, 0x08, 0x5B97, {0x47, 0x48, 0x4A, 0x4B}},             {0x35, 0x10, 0x5AC6, {0x47, 0x48, 0x3F}},
};

// Meant for byte-sized values such as groups, scripts and items. snprintf cuts off whatever would
// not fit in the eight characters.
std::string hex(int v) {
    char s[8];
    snprintf(s, sizeof s, "$%02X", v);
    return s;
}

// These two bytes are the whole key of a shop. STOCK_LIST and CHOSEN_ITEM both start from them.
void at_shop(GuestMachine& m, uint8_t group, uint8_t script) {
    m.write8(MAP_GROUP, group), m.write8(SCRIPT_INDEX, script);
}

// ---- the table

TEST(ShopStockLists, EveryShopFindsItsListByGroupAndScript) {
    for (const Shop& s : SHOPS) {
        const std::string name = "group " + hex(s.group) + " script " + hex(s.script);
        GuestCallOnBothPaths r = run(STOCK_LIST, [&](GuestMachine& m) { at_shop(m, s.group, s.script); });
        EXPECT_EQ(r.translated_call.regs.hl(), s.list) << name;
        Bytes list;
        // The list is walked here straight from the ROM up to its $FF, so its contents are checked
        // without relying on COUNT. Group $06, script $0E has two items from $5AB7 and its $FF at
        // $5AB9, just before the next list at $5ABA.
        for (uint16_t a = s.list; rom(BANK, a) != 0xFF; ++a) list.push_back(rom(BANK, a));
        EXPECT_EQ(list, s.items) << name;
        // COUNT gets the expected address and not the result of the call before, so a wrong lookup
        // can't spoil both checks.
        GuestCallOnBothPaths c = run(COUNT, [&](GuestMachine& m) { m.set_hl(s.list); });
        EXPECT_EQ(c.translated_call.regs.c, s.items.size()) << name;
        EXPECT_EQ(c.translated_call.regs.hl(), s.list) << name << ": HL kept";
        // A is left holding the $FF on which the count stopped.
        EXPECT_EQ(c.translated_call.regs.a, 0xFF) << name;
    }
}

TEST(ShopStockLists, AnUnnamedScriptGetsTheGroupsLastListAndAGroupWithoutShopsKeepsDE) {
    // Script $30 is in none of the group's records. The search runs through them all and ends up
    // with the list of the last one, script $0C.
    GuestCallOnBothPaths last = run(STOCK_LIST, [](GuestMachine& m) { at_shop(m, 0x06, 0x30); });
    EXPECT_EQ(last.translated_call.regs.hl(), 0x5ABD) << "group $06's last record";
    GuestCallOnBothPaths none = run(STOCK_LIST, [](GuestMachine& m) {
        at_shop(m, 0x07, 0x10);
        // DE is given a recognisable value because the lookup carries the list address there and
        // writes it just when it meets a record. Group $07 has none, so the same $1234 comes out
        // in HL.
        m.set_de(0x1234);
    });
    EXPECT_EQ(none.translated_call.regs.hl(), 0x1234) << "no record: the list pointer is stale";
}

TEST(ShopStockLists, TheGroupTableHasAWordPerGroupAndEveryShopGroupHasRecords) {
    std::vector<int> shop_groups;
    // Groups with several shops are added more than once, which does no harm as the list is just
    // searched.
    for (const Shop& s : SHOPS) shop_groups.push_back(s.group);
    for (int group = 0; group <= 0x35; ++group) {
        const uint16_t records = rom_word(BANK, uint16_t(STOCK_GROUPS + 2 * group));
        const bool has_shop = std::find(shop_groups.begin(), shop_groups.end(), group) != shop_groups.end();
        // Group $35 is taken first because it counts as a shop group through SHOPS, yet has no
        // records of its own.
        if (group == 0x35) {
            EXPECT_EQ(records, 0x5AC0) << "group $35 shares group $08's records";
        } else if (!has_shop) {
            EXPECT_EQ(records, EMPTY_GROUP) << "group " << hex(group);
        }
        if (has_shop) {
            EXPECT_NE(rom(BANK, records), 0xFF) << "group " << hex(group) << " has records";
        }
        // records: script, 0, list; ended by $FF $FF
        uint16_t a = records;
        // A record is four bytes: the script, a 0 and the two-byte list address. The walk
        // therefore steps by 4, and a table without its end mark would fail on the 0 or run on
        // into other data.
        while (rom(BANK, a) != 0xFF) {
            EXPECT_EQ(rom(BANK, uint16_t(a + 1)), 0) << "group " << hex(group);
            a = uint16_t(a + 4);
        }
        EXPECT_EQ(rom(BANK, uint16_t(a + 1)), 0xFF) << "group " << hex(group);
    }
    EXPECT_EQ(rom(BANK, 0x5A3E), 0xFF);
}

TEST(ShopStockLists, TheLayoutAndOffsetTablesHoldTheirWords) {
    // The index is the number of items: 1, 2 and 3 each have a window of their own height, 4 and
    // more the full height with a page digit. Index 0 shares the one-row block.
    const uint16_t layouts[9] = {0x62B9, 0x62B9, 0x62F7, 0x635D, 0x63EB, 0x6479, 0x6479, 0x6479, 0x6479};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(rom_word(BANK, uint16_t(LAYOUTS + 2 * i)), layouts[i]) << i << " items";
    // The offsets are $40 apart, which is two rows of a 32-cell tile map, just like the name rows.
    // $FFFF closes the table after the third.
    const uint16_t offsets[4] = {0x00AA, 0x00EA, 0x012A, 0xFFFF};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rom_word(BANK, uint16_t(PRICE_OFFSETS + 2 * i)), offsets[i]);
}

// The stock window's rows as the layouts hold them.
Bytes edge(uint8_t left, uint8_t middle, uint8_t right) {
    // The parentheses matter: they give twenty copies of `middle`, whereas braces would make a row
    // of two bytes.
    Bytes row(20, middle);
    row.front() = left, row.back() = right;
    return row;
}
// The name does not sit in the map as letters. Columns 2 to 12 name eleven consecutive tiles, and
// the text is drawn into those tiles' pixels later.
Bytes names_row(uint8_t first) {
    Bytes row = edge(0x68, BLANK, 0x69);
    for (int i = 0; i < 11; ++i) row[size_t(2 + i)] = uint8_t(first + i);
    return row;
}
// Builds a block as the ROM stores it: width, height, then the rows from top to bottom. A height
// of 7 gives (7 - 1) / 2 = 3 name rows, with blank rows between them, starting at tiles $05, $10
// and $1B.
Bytes layout(int height, bool paged) {
    Bytes b = {20, uint8_t(height)};
    auto add = [&](const Bytes& row) { b.insert(b.end(), row.begin(), row.end()); };
    add(edge(0x64, 0x6A, 0x65));
    for (int r = 0; r < (height - 1) / 2; ++r) {
        // The blank row goes in front of every name row except the first, so none is left over
        // above the bottom edge.
        if (r) add(edge(0x68, BLANK, 0x69));
        add(names_row(uint8_t(0x05 + 11 * r)));
    }
    Bytes bottom = edge(0x66, 0x6B, 0x67);
    // The page digit is printed into column 17 later, so the block holds a blank there. Column 18
    // has the tile that follows the digit, and column 19 keeps its corner.
    if (paged) bottom[17] = BLANK, bottom[18] = PAGE_END;
    add(bottom);
    return b;
}

TEST(ShopStockLists, TheLayoutsAreTheirTileBlocks) {
    // The blocks lie end to end. The first is 2 + 20 * 3 = 62 bytes, and $62B9 + $3E is $62F7, the
    // address of the second. The two paged blocks hold the same tiles at different addresses.
    const struct {
        uint16_t address;
        int height;
        bool paged;
    } blocks[] = {{0x62B9, 3, false}, {0x62F7, 5, false}, {0x635D, 7, false}, {0x63EB, 7, true}, {0x6479, 7, true}};
    for (const auto& b : blocks) {
        const Bytes expected = layout(b.height, b.paged);
        Bytes got;
        for (size_t i = 0; i < expected.size(); ++i) got.push_back(rom(BANK, uint16_t(b.address + i)));
        EXPECT_EQ(got, expected) << std::hex << b.address;
    }
}

// ---- the stock window

struct WindowCase {
    const char* name;
    uint8_t group, script, page;
    std::vector<int> rows;  // the item shown in each row, -1 for an empty row
    int digit;              // the page digit tile, 0 for none
};

TEST(ShopStockWindow, NamesPricesAndThePageDigit) {
    // Page and layout are separate matters: four items on page 1 still use the full-height window,
    // with two empty rows. In the $56 cases that entry counts towards the number of items, so the
    // paged layout is chosen, but its own row stays blank.
    const WindowCase cases[] = {
        {"two items", 0x06, 0x0E, 0, {0x06, 0x11}, 0},
        {"three items", 0x02, 0x13, 0, {0x12, 0x13, 0x14}, 0},
        {"six items, page 0", 0x02, 0x10, 0, {0x01, 0x02, 0x03}, 0x71},
        {"six items, page 1", 0x02, 0x10, 1, {0x08, 0x09, 0x0F}, 0x72},
        {"four items, page 1: one row", 0x0A, 0x03, 1, {0x4A}, 0x72},
        {"the entry $56 left empty", 0x13, 0x06, 0, {0x47, 0x48, -1}, 0x71},
        {"after the entry $56", 0x13, 0x06, 1, {0x4A}, 0x72},
        {"five items, page 1", 0x04, 0x0E, 1, {0x0C, 0x0F}, 0x72},
    };
    for (uint32_t model : {GB_MODEL_CGB, GB_MODEL_DMG}) {
        for (const WindowCase& c : cases) {
            const std::string name = std::string(c.name) + (model == GB_MODEL_DMG ? " (monochrome)" : "");
            Bytes items;
            uint16_t list = 0;
            // A case names just the group and script. The list and item count come from SHOPS, so
            // the two tables can't drift apart.
            for (const Shop& s : SHOPS) {
                if (s.group == c.group && s.script == c.script) items = s.items, list = s.list;
            }
            GuestCallOnBothPaths r = run(STOCK_WINDOW_ROUTINE, [&](GuestMachine& m) {
                write16(m, SHOP_LIST_PTR, list);
                m.write8(MENU_ARG, uint8_t(items.size()));
                m.write8(STOCK_PAGE, c.page);
                // $BEEF marks the word as not yet written, so the check at the end shows that the
                // routine printed a price.
                write16(m, MENU_WORD, 0xBEEF);
                // The 33 tiles are three names of eleven tiles each. Filling them with a pattern
                // makes a row that was not cleared or drawn stand out.
                m.fill(0x9050, 33 * 16, 0x55);
            }, model);
            GuestMachine& m = r.translated;
            EXPECT_EQ(r.translated_call.regs.hl(), list) << name;
            // the window's layout at row 4
            const uint16_t block = rom_word(BANK, uint16_t(LAYOUTS + 2 * items.size()));
            const int height = rom(BANK, uint16_t(block + 1));
            Bytes shown = cells(m, 0x0080, 20, height);
            Bytes expected;
            // The first two bytes of the block are its width and height, so the tiles start at
            // offset 2.
            for (int i = 0; i < 20 * height; ++i) expected.push_back(rom(BANK, uint16_t(block + 2 + i)));
            // Row 6 is the bottom edge of a seven-row window and column 17 the blank kept for the
            // digit. Page 0 shows tile $71 and page 1 tile $72, the digits 1 and 2.
            if (c.digit) expected[size_t(20 * 6 + 17)] = uint8_t(c.digit);
            // Columns 14 to 18 of each item row are set to 0 on both sides, which takes the prices
            // out of this comparison.
            for (int row = 1; row < height; row += 2) {  // the prices, read below
                for (int col = 14; col < 19; ++col) shown[size_t(20 * row + col)] = expected[size_t(20 * row + col)] = 0;
            }
            EXPECT_EQ(shown, expected) << name;
            if (model == GB_MODEL_CGB) {
                // On the color model the second bank of the map holds the attributes. They must be
                // 0 under the whole window, whatever the field had there.
                EXPECT_EQ(cells(m, 0x0080, 20, height, 1), Bytes(size_t(20 * height), 0)) << name;
            }
            // names and prices
            uint16_t last_price = 0xBEEF;
            for (int row = 0; row < 3; ++row) {
                // A name takes $B0 bytes, eleven tiles of 16, and the first one starts at tile 5
                // of the area at $9000, as in the layout's map.
                const Bytes line = vram_bytes(m, uint16_t(0x9050 + 0xB0 * row), 0xB0);
                const Bytes price = cells(m, uint16_t(0x00AE + 0x40 * row), 5);
                const int item = row < int(c.rows.size()) ? c.rows[size_t(row)] : -1;
                // A two-item window is five rows high, so its third item row would be 2 * 2 + 1 =
                // 5 and does not exist. In a seven-row window all three exist, and unused ones
                // must be blank.
                if (2 * row + 1 >= height) break;  // no such row in this layout
                if (item < 0) {
                    EXPECT_EQ(line, printed(2, 0, 11)) << name << ": row " << row << " blank";
                    EXPECT_EQ(price, Bytes(5, BLANK)) << name << ": row " << row << " has no price";
                    continue;
                }
                EXPECT_EQ(line, printed(2, uint8_t(item), 11)) << name << ": row " << row;
                const uint16_t p = asking_price(uint8_t(item));
                Bytes digits;
                bool leading = true;
                for (int d = 10000; d >= 1; d /= 10) {
                    const int digit = p / d % 10;
                    // Zeros become blanks until the first other digit, but the ones digit is
                    // printed in any case. A price of 10 gives three blanks, then $71 and $70.
                    leading = leading && digit == 0 && d > 1;
                    digits.push_back(leading ? BLANK : uint8_t(0x70 + digit));
                }
                EXPECT_EQ(price, digits) << name << ": row " << row << " asks " << p;
                last_price = p;
            }
            // Empty rows leave the word alone, so it holds the price of the lowest row that shows
            // an item.
            EXPECT_EQ(read16(m, MENU_WORD), last_price) << name << ": the last price printed";
            // Names are drawn by pointing the text canvas at each row in turn. Without putting
            // address and size back, the next message would be drawn into the window's tiles.
            EXPECT_EQ(read16(m, TEXT_CANVAS_ADDR), 0x9280) << name << ": canvas put back";
            EXPECT_EQ(m.read(TEXT_CANVAS_SIZE, 2), (Bytes{2, 18})) << name;
        }
    }
}

// ---- the item under the cursor and its price

TEST(ShopChosenItem, TheListIsLookedUpAgainAndTheMarksDropOut) {
    // The position in the list is 3 * page + row once the high bits are masked off. Row $80 on
    // page $81 is slot 3, item $08, and row $82 on page 1 is slot 5, item $0F.
    const struct {
        uint8_t row, page, item;
    } cases[] = {{0, 0, 0x01}, {2, 0, 0x03}, {0x80, 0x81, 0x08}, {0x82, 1, 0x0F}};
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(CHOSEN_ITEM, [&](GuestMachine& m) {
            at_shop(m, 0x02, 0x10);
            // This is the list of another shop, starting with $12. A routine that trusted the
            // pointer instead of looking the shop up would return its items.
            write16(m, SHOP_LIST_PTR, 0x5A52);  // not read
            m.write8(STOCK_ROW, c.row), m.write8(STOCK_PAGE, c.page);
        });
        EXPECT_EQ(r.translated.read8(FACILITY_ITEM), c.item) << int(c.row) << "/" << int(c.page);
        EXPECT_EQ(r.translated_call.regs.a, c.item);
    }
}

// The flags are those of comparing the price with the gold: carry when the price is below it, zero
// when they are equal, neither when the gold falls short. A purchase is therefore possible when
// either one is set.
struct PriceCase {
    const char* name;
    uint8_t game, item;
    uint32_t gold;
    bool discount_item;  // an unequipped $4E in member 0's slots
    uint16_t to_pay;
    bool carry, zero;
};

TEST(ShopPrice, ThePriceToPayAgainstGold) {
    // The discount takes off a quarter, and the quarter is rounded down: 10 loses 2 and costs 8,
    // and 65,000 loses 16,250 and costs 48,750. It applies in the second game; the first asks the
    // full price even with the item in the slots.
    const PriceCase cases[] = {
        {"below gold", 1, 0x01, 11, false, 10, true, false},
        {"equal to gold", 1, 0x01, 10, false, 10, false, true},
        {"above gold", 1, 0x01, 9, false, 10, false, false},
        {"65,536 gold pays anything", 1, 0x3A, 65536, false, 65000, true, false},
        {"high bytes decide", 1, 0x3A, 64999, false, 65000, false, false},
        {"discount: 10 to 8", 1, 0x01, 8, true, 8, false, true},
        {"discount: 1,500 to 1,125", 1, 0x25, 0, true, 45, false, false},
        {"discount: 2,000 to 1,500", 1, 0x56, 1500, true, 1500, false, true},
        {"discount: 65,000 to 48,750", 1, 0x3A, 48751, true, 48750, true, false},
        {"first game: the full price", 0, 0x01, 8, true, 10, false, false},
        {"first game: full price equal", 0, 0x01, 10, true, 10, false, true},
    };
    for (const PriceCase& c : cases) {
        GuestCallOnBothPaths r = run(PRICE, [&](GuestMachine& m) {
            m.write8(GAME_SELECT, c.game);
            m.write8(FACILITY_ITEM, c.item);
            // Gold is three bytes, lowest first, while a price has two. 65,536 is 0, 0, 1, so
            // comparing just the low two bytes would make it look like no gold at all.
            m.write(GOLD, Bytes{uint8_t(c.gold), uint8_t(c.gold >> 8), uint8_t(c.gold >> 16)});
            // The discount item goes into the second slot, behind an equipped item, so looking at
            // the first slot alone would miss it.
            if (c.discount_item) put_items(m, 0, {0x81, 0x4E});
        });
        const uint16_t asked = asking_price(c.item);
        // The full price stays available in its own place, and the reduced one goes to MENU_WORD.
        EXPECT_EQ(read16(r.translated, FACILITY_PRICE), asked) << c.name << ": undiscounted";
        EXPECT_EQ(read16(r.translated, MENU_WORD), c.to_pay) << c.name;
        EXPECT_EQ(r.translated_call.regs.cf, c.carry) << c.name;
        EXPECT_EQ(r.translated_call.regs.zf, c.zero) << c.name;
    }
}

TEST(ShopPrice, TheTellingPricesOfTheTable) {
    // What the shop pays is a stored word and not a fixed share of the price: an item asking 10
    // brings 5, but one asking 60 brings 45.
    const struct {
        uint8_t item;
        uint16_t asks, pays;
    } rows[] = {{0x01, 10, 5}, {0x12, 10, 5}, {0x25, 60, 45}, {0x3A, 65000, 48750}, {0x56, 2000, 1500}};
    for (const auto& r : rows) {
        EXPECT_EQ(asking_price(r.item), r.asks) << hex(r.item);
        EXPECT_EQ(rom_word(ITEM_BANK, uint16_t(ITEM_PRICES + 4 * r.item + 2)), r.pays) << hex(r.item);
    }
    EXPECT_EQ(rom_word(ITEM_BANK, ITEM_PRICES + 4 * 0x21 + 2), 180);
    // A word of 0 marks an item that the shop does not buy. Item $07 is the one the selling tests
    // use for this.
    EXPECT_EQ(rom_word(ITEM_BANK, ITEM_PRICES + 4 * 0x07 + 2), 0);
    EXPECT_EQ(rom_word(ITEM_BANK, ITEM_PRICES + 4 * 0x58 + 2), 0);
    // Items 1 to $65 all have an asking price above 0, those that can't be sold included.
    for (int item = 1; item < 0x66; ++item) EXPECT_GT(asking_price(uint8_t(item)), 0) << hex(item);
}

TEST(ShopPrice, ADiscountOf1500) {
    // 1,500 is no price of the table's telling rows with a discount; a
    // changed price table entry shows the arithmetic.
    GuestMachinePair pair;
    // Both machines get the same setup, the patched ROM included. The change has to stand before
    // the call, so the pair is driven by hand here instead of through run().
    pair.both([](GuestMachine& m) {
        over_the_field(m);
        m.call(BANK, COUNT);  // the image is admitted before it changes
        // The two bytes are $05DC, or 1500, lowest byte first. They replace the asking price of
        // item $25 and leave the word after it, what the shop pays, as it is.
        patch_rom(m, ITEM_BANK, uint16_t(ITEM_PRICES + 4 * 0x25), {0xDC, 0x05});
        m.write8(GAME_SELECT, 1), m.write8(FACILITY_ITEM, 0x25);
        m.write(GOLD, Bytes{0, 0, 0});
        put_items(m, 1, {0x4E});
        // The discount item is with the second member, whom the search reaches only if the party
        // count is at least 2.
        m.write8(PARTY_COUNT, 2);
    });
    const GuestCallPair c = pair.call(BANK, PRICE);
    // An empty text means that both paths ended alike, so reading one machine afterwards is
    // enough.
    ASSERT_EQ(c.difference, "");
    // A quarter of 1500 is 375, which leaves 1125. The full 1500 is still in FACILITY_PRICE.
    EXPECT_EQ(read16(pair.translated, MENU_WORD), 1125);
    EXPECT_EQ(read16(pair.translated, FACILITY_PRICE), 1500);
}

// ---- the discount item

TEST(ShopDiscountItem, WhoIsScannedAndWhatCounts) {
    // The first game looks at position 0 alone, whatever the party count; the second looks at as
    // many positions as the count says. All ten slots are read, past empty ones too, and $CE, the
    // item with its equipped mark, does not match $4E.
    const struct {
        const char* name;
        uint8_t game, count;
        int member;
        Bytes slots;
        bool found;
    } cases[] = {
        {"first game, position 0", 0, 3, 0, {0x81, 0x4E}, true},
        {"first game, position 1 ignored", 0, 3, 1, {0x4E}, false},
        {"second game, position 2", 1, 3, 2, {0x4E}, true},
        {"second game, past the count", 1, 2, 2, {0x4E}, false},
        {"equipped never counts", 1, 3, 0, {0xCE}, false},
        {"after an empty slot", 1, 3, 1, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E}, true},
        {"none at all", 1, 3, 0, {}, false},
    };
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(CARRIED, [&](GuestMachine& m) {
            m.write8(GAME_SELECT, c.game), m.write8(PARTY_COUNT, c.count);
            put_items(m, c.member, c.slots);
        });
        EXPECT_EQ(r.translated_call.regs.zf, c.found) << c.name;
        // A caller must go by the zero flag. A holds the item number when it was found and 1 when
        // not.
        EXPECT_EQ(r.translated_call.regs.a, c.found ? 0x4E : 1) << c.name;
    }
}

TEST(ShopDiscountItem, CarriedOrStored) {
    // In the first case the item is in both places, and $4E in A shows that the slots are looked
    // at before the store. Found in the store alone, A is 0 with the zero flag set.
    const struct {
        const char* name;
        bool carried, stored;
        bool zero;
        uint8_t a;
    } cases[] = {{"carried", true, true, true, 0x4E}, {"stored", false, true, true, 0}, {"neither", false, false, false, 1}};
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(CARRIED_OR_STORED, [&](GuestMachine& m) {
            m.write8(GAME_SELECT, 1);
            if (c.carried) put_items(m, 0, {0x4E});
            // The store has one count byte per item number, so the item's own number is the
            // offset. A count of 2 shows that more than one is accepted as well.
            m.write8(uint16_t(ITEM_STORE + 0x4E), c.stored ? 2 : 0);
        });
        EXPECT_EQ(r.translated_call.regs.zf, c.zero) << c.name;
        EXPECT_EQ(r.translated_call.regs.a, c.a) << c.name;
    }
}

// ---- attribute words and item counts

TEST(ShopAttributeWord, TheWordOfTheItemWithoutItsMark) {
    // $A1 is item $21 with the high-bit mark, so both must give the same word. Used unmasked, it
    // would index far beyond the item's own entry.
    for (uint8_t item : {0x01, 0x21, 0xA1, 0x3E, 0x65}) {
        GuestCallOnBothPaths r = run(ATTRIBUTE_WORD, [&](GuestMachine& m) { m.write8(FACILITY_ITEM, item); });
        const uint16_t word = attribute_word(item & 0x7F);
        EXPECT_EQ(r.translated_call.regs.de(), word) << hex(item);
        // The word is returned in DE and also left in memory, and both must agree.
        EXPECT_EQ(read16(r.translated, MENU_SAVED_STEP), word) << hex(item);
    }
}

TEST(ShopItemCount, SlotsBeforeTheFirstEmptyOne) {
    // Counting stops at the first 0 even when items follow it, and after ten slots when there is
    // no 0 at all. The equipped mark makes no difference: $85 counts as one item.
    const struct {
        const char* name;
        Bytes slots;
        uint8_t count;
    } cases[] = {{"ten", Bytes(10, 0x05), 10},
                 {"none", {}, 0},
                 {"first empty", {0, 0x05, 0x06}, 0},
                 {"three", {0x85, 0x12, 0x07}, 3}};
    for (const auto& c : cases) {
        GuestCallOnBothPaths r = run(ITEM_COUNT, [&](GuestMachine& m) {
            // The index is a position in the party order and not a member number. Position 0 leads
            // to member 2 here, while member 0 gets ten items, so mixing the two up would return
            // 10 in every case.
            m.write8(PARTY_ORDER, 2), m.write8(PARTY_ORDER + 2, 0);
            m.write8(MEMBER_INDEX, 0);  // position 0: member 2
            put_items(m, 2, c.slots);
            put_items(m, 0, Bytes(10, 0x01));
        });
        EXPECT_EQ(r.translated_call.regs.c, c.count) << c.name;
        // The zero flag is set on both ways out, at an empty slot and after the tenth, so it does
        // not tell whether the member has items. The count in C does.
        EXPECT_TRUE(r.translated_call.regs.zf) << c.name;
    }
}

}  // namespace
