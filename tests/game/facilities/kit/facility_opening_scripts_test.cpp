// The event scripts that open the facilities, read from the built image's
// script banks and run on both paths: every opening script of the table
// below and no other, each facility number 0-12, the paid rest's fee operand
// equal to its group's row of the fee table, the shops only in groups with
// stock records, facility 9 of group $0E on its own base, the experience
// report only as the entry script after a load, and the gift that opens the
// item-swap facility with a full party (never an item $12 or $16).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "event_scripts.h"
#include "field/scripts/script_cases.h"
#include "home/map_engine/map_model.h"

namespace {

using namespace quillfire_test;
using namespace quillfire_test::field;

constexpr uint16_t FACILITY_ID = 0xC8F0, FACILITY_MSG_BASE = 0xC8F1, MENU_STATE = 0xC903, MENU_SUBSTATE = 0xC904;
constexpr uint16_t PENDING_FLAG_NUMBER = 0xCBA8;
constexpr uint16_t RESTORE_LIGHT_SKIP = 0xCB8C, MAP_ENTRY_FLAG = 0xC8EF;
constexpr uint16_t RESTORE_FEE_TABLE = 0x607C, STOCK_GROUP_TABLE = 0x59D2;
constexpr uint8_t FACILITY_BANK = 0x1F, LIST_END = 0xFF, FACILITY_OPEN = 0x10, WINDOW_OPEN = 0x01;
constexpr uint16_t FIELD_MSG_STATE = 0xC913;
constexpr uint8_t WINDOW_READY = 0x0B;
constexpr uint8_t OPEN_FACILITY = 0x04, FORMAT_PARTY_FEE = 0x1D, WRITE_WORD = 0x0B, GIVE_TO_FIRST = 0x1E,
                  GIVE_TO_PARTY_OR_JUMP = 0x3F, OPEN_MESSAGE_WINDOW = 0x07, END_WORD = 0xFF;
constexpr uint16_t SCRIPT_GROUP_TABLE = 0x4052, NO_MESSAGE = 0xFFFF;
constexpr int RECORD_HP = 0x0C;
constexpr uint8_t FIELD_SET_UP_AND_RESUMED = 0x81, FIELD_SET_UP = 0x01;

std::string text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- The scripts as the image holds them ----------------------------------

struct Word {
    uint16_t address;
    int command;  // -1 for a message word
    uint16_t message;
    std::vector<uint16_t> operands;
};

struct ScriptBanks {
    std::map<uint8_t, uint8_t> bank_of;  // group -> script bank (its group table indexed by group)
    std::map<uint8_t, int> count_of;     // group -> scripts
    std::map<uint8_t, uint16_t> filler_of;  // bank -> its filler group
};

ScriptBanks script_banks() {
    ScriptBanks b;
    std::istringstream in(text_file(DATA_DIR "/field/scripts/banks.txt"));
    std::vector<std::tuple<unsigned, unsigned, unsigned>> ranges;
    for (std::string line; std::getline(in, line);) {
        unsigned bank = 0, first = 0, last = 0, table = 0, filler = 0, group = 0;
        int count = 0;
        if (std::sscanf(line.c_str(), "bank $%X groups $%X-$%X table %u filler $%X", &bank, &first, &last, &table,
                        &filler) == 5) {
            ranges.emplace_back(bank, first, last);
            b.filler_of[uint8_t(bank)] = uint16_t(filler);
        } else if (std::sscanf(line.c_str(), "group $%X %d", &group, &count) == 2) {
            b.count_of[uint8_t(group)] = count;
        }
    }
    for (const auto& [bank, first, last] : ranges) {
        for (unsigned g = first; g <= last; ++g) b.bank_of[uint8_t(g)] = uint8_t(bank);
    }
    return b;
}

std::map<int, int> operand_counts() {
    std::vector<sm83events::Command> commands;
    std::string error;
    EXPECT_TRUE(sm83events::parse_commands(text_file(GAME_DIR "/../tools/events/commands.txt"), &commands, &error))
        << error;
    std::map<int, int> counts;
    for (const sm83events::Command& c : commands) counts[c.number] = int(c.operands.size());
    counts[END_WORD] = 0;
    return counts;
}

struct Script {
    uint8_t group, index;
    std::vector<Word> words;  // from its start to the next script's start
};

// Every written script of every group, each decoded from its start up to the next script's first word (so the words
// behind its first end are its own too).
std::vector<Script> image_scripts() {
    const ScriptBanks b = script_banks();
    const std::map<int, int> counts = operand_counts();
    std::map<uint8_t, std::set<uint16_t>> starts;  // bank -> every script start and its filler
    std::vector<std::tuple<uint8_t, uint8_t, uint16_t>> wanted;
    for (const auto& [group, bank] : b.bank_of) {
        const uint16_t table = rom_word(bank, uint16_t(SCRIPT_GROUP_TABLE + 2 * group));
        starts[bank].insert(b.filler_of.at(bank));
        for (int i = 0; i < b.count_of.at(group); ++i) {
            const uint16_t at = rom_word(bank, uint16_t(table + 2 * i));
            starts[bank].insert(at);
            wanted.emplace_back(group, uint8_t(i), at);
        }
    }
    std::vector<Script> out;
    for (const auto& [group, index, at] : wanted) {
        const uint8_t bank = b.bank_of.at(group);
        const uint16_t next = *starts[bank].upper_bound(at);
        Script s{group, index, {}};
        for (uint16_t pc = at; pc < next;) {
            Word w{pc, -1, 0, {}};
            const uint16_t word = rom_word(bank, pc);
            pc = uint16_t(pc + 2);
            if ((word >> 8) == 0xFF) {
                w.command = word & 0xFF;
                const auto found = counts.find(w.command);
                if (found == counts.end()) {
                    ADD_FAILURE() << "group " << int(group) << " script " << int(index) << ": unknown command "
                                  << w.command;
                    break;
                }
                for (int k = 0; k < found->second; ++k, pc = uint16_t(pc + 2)) w.operands.push_back(rom_word(bank, pc));
            } else {
                w.message = word;
            }
            s.words.push_back(w);
        }
        // Scripts without words of their own (the shared lone end) are not opening scripts.
        if (!s.words.empty()) out.push_back(s);
    }
    return out;
}

const std::vector<Script>& scripts() {
    static const std::vector<Script> all = image_scripts();
    return all;
}

// ---- The opening scripts ---------------------------------------------------

struct Opening {
    const char* name;
    uint8_t group, script, game, facility;
    uint16_t base;
    uint16_t message;  // the message shown before the facility opens (NO_MESSAGE: the window opened alone)
};

const std::vector<Opening>& openings() {
    static const std::vector<Opening> all = {
        {"FreeRestInGroup1", 0x01, 0x20, 0, 2, 0x0521, 0x0520},
        {"ItemCounterInGroup1", 0x01, 0x21, 0, 4, 0x1104, 0x1113},
        {"RecordKeeperInGroup1", 0x01, 0x22, 0, 8, 0x0003, 0x0002},
        {"ShopOneInGroup2", 0x02, 0x10, 0, 1, 0x0D03, 0x0D01},
        {"ShopZeroInGroup2", 0x02, 0x13, 0, 0, 0x0D02, 0x0D01},
        {"PaidRestInGroup2", 0x02, 0x14, 0, 2, 0x0521, 0x0520},
        {"VaultInGroup3", 0x03, 0x01, 0, 3, 0x1200, 0x1112},
        {"PaletteEffectInGroup4", 0x04, 0x09, 0, 7, 0x040B, 0x040A},
        {"ItemCounterInGroup5", 0x05, 0x01, 0, 4, 0x1104, 0x1113},
        {"GiftSwapInGroup5", 0x05, 0x02, 0, 12, 0x110B, 0x1114},
        {"SingleItemSaleInGroup6", 0x06, 0x01, 0, 5, 0x061A, 0x0619},
        {"ReelsInGroup6", 0x06, 0x02, 0, 6, 0x0F01, 0x0F00},
        {"MemberServicesInGroup6", 0x06, 0x03, 0, 10, 0x0E01, 0x0E00},
        {"ReportInGroup8", 0x08, 0x00, 1, 11, 0x2511, NO_MESSAGE},
        {"RecordKeeperInGroup8", 0x08, 0x01, 1, 9, 0x2511, 0x2510},
        {"MemberServicesInGroup8", 0x08, 0x02, 1, 10, 0x0E01, 0x0E00},
        {"VaultInGroup8", 0x08, 0x03, 1, 3, 0x1200, 0x1112},
        {"ShopInGroup8", 0x08, 0x10, 1, 0, 0x2802, 0x2801},
        {"ItemCounterInGroup0A", 0x0A, 0x01, 1, 4, 0x1104, 0x1113},
        {"GiftSwapInGroup0A", 0x0A, 0x02, 1, 12, 0x110B, 0x1114},
        {"ReportInGroup0B", 0x0B, 0x00, 1, 11, 0x2512, NO_MESSAGE},
        {"ReportInGroup0E", 0x0E, 0x00, 1, 11, 0x2512, NO_MESSAGE},
        {"RecordKeeperInGroup0E", 0x0E, 0x01, 1, 9, 0x2512, 0x2510},
        {"ReportInGroup10", 0x10, 0x00, 1, 11, 0x2512, NO_MESSAGE},
        {"PaidRestInGroup10", 0x10, 0x01, 1, 2, 0x1721, 0x1720},
        {"ReportInGroup11", 0x11, 0x00, 1, 11, 0x2511, NO_MESSAGE},
        {"ShopInGroup13", 0x13, 0x06, 1, 0, 0x2802, 0x2801},
        {"ReportInGroup24", 0x24, 0x00, 1, 11, 0x2512, NO_MESSAGE},
        {"ShopInGroup35FirstGame", 0x35, 0x10, 0, 0, 0x0D02, 0x0D01},
        {"ShopInGroup35SecondGame", 0x35, 0x10, 1, 0, 0x2802, 0x2801},
    };
    return all;
}

struct Found {
    uint8_t group, script, facility;
    uint16_t base;
    bool operator<(const Found& o) const {
        return std::tie(group, script, facility, base) < std::tie(o.group, o.script, o.facility, o.base);
    }
};

// Every open_facility word of the image, with the script it stands in.
std::vector<std::pair<const Script*, size_t>> opening_words() {
    std::vector<std::pair<const Script*, size_t>> out;
    for (const Script& s : scripts()) {
        for (size_t i = 0; i < s.words.size(); ++i)
            if (s.words[i].command == OPEN_FACILITY) out.emplace_back(&s, i);
    }
    return out;
}

TEST(FacilityOpeningScripts, TheImageOpensExactlyTheTablesFacilities) {
    std::set<Found> in_image, in_table;
    for (const auto& [s, i] : opening_words()) {
        in_image.insert({s->group, s->index, uint8_t(s->words[i].operands[0]), s->words[i].operands[1]});
    }
    for (const Opening& o : openings()) in_table.insert({o.group, o.script, o.facility, o.base});
    EXPECT_EQ(in_image.size(), in_table.size());
    for (const Found& f : in_image) EXPECT_TRUE(in_table.count(f)) << "group " << int(f.group) << " script " << int(f.script);
    for (const Found& f : in_table) EXPECT_TRUE(in_image.count(f)) << "group " << int(f.group) << " script " << int(f.script);
}

TEST(FacilityOpeningScripts, EveryFacilityHasAScriptAndNoneIsPastTwelve) {
    std::set<int> opened;
    for (const auto& [s, i] : opening_words()) {
        const uint16_t facility = s->words[i].operands[0];
        EXPECT_LE(facility, 12) << "group " << int(s->group) << " script " << int(s->index);
        opened.insert(facility);
    }
    EXPECT_EQ(opened.size(), 13u);
}

// A facility prints in the field's message window: every opening script
// shows a message or opens the window first (the swap's gift greets before
// it gives), and the word before the opening is that message, that window,
// or the swap's flag word.
TEST(FacilityOpeningScripts, EveryFacilityOpensInTheMessageWindow) {
    for (const auto& [s, i] : opening_words()) {
        SCOPED_TRACE("group " + std::to_string(s->group) + " script " + std::to_string(s->index));
        ASSERT_GE(i, 1u);
        const Word& before = s->words[i - 1];
        EXPECT_TRUE(before.command == -1 || before.command == OPEN_MESSAGE_WINDOW || before.command == WRITE_WORD);
        if (before.command == WRITE_WORD) {
            EXPECT_EQ(s->words[0].command, -1) << "the gift greets first";
        }
    }
}

// The paid rest shows its offer first: the fee command with the group's row
// of the fee table, the message just below the base, then the opening.
TEST(FacilityOpeningScripts, EveryPaidRestOffersItsGroupsFee) {
    int rests = 0;
    for (const auto& [s, i] : opening_words()) {
        const Word& open = s->words[i];
        if (open.operands[0] != 2) continue;
        ++rests;
        SCOPED_TRACE("group " + std::to_string(s->group));
        ASSERT_NE(s->group, 0) << "the world map has no row";
        ASSERT_GE(i, 2u);
        EXPECT_EQ(s->words[i - 2].command, FORMAT_PARTY_FEE);
        EXPECT_EQ(s->words[i - 2].operands.at(0), rom_byte(FACILITY_BANK, uint16_t(RESTORE_FEE_TABLE + s->group - 1)));
        EXPECT_EQ(s->words[i - 1].command, -1);
        EXPECT_EQ(s->words[i - 1].message, uint16_t(open.operands[1] - 1));
    }
    EXPECT_EQ(rests, 3);
}

TEST(FacilityOpeningScripts, ShopsOpenOnlyInGroupsWithStockRecords) {
    for (const auto& [s, i] : opening_words()) {
        if (s->words[i].operands[0] > 1) continue;
        const uint16_t records = rom_word(FACILITY_BANK, uint16_t(STOCK_GROUP_TABLE + 2 * s->group));
        EXPECT_NE(rom_byte(FACILITY_BANK, records), LIST_END) << "group " << int(s->group);
    }
}

// The record keeper's group-$0E questions past base + 7 would meet the field
// sequence's $2519 on base $2511; the report opens only from entry scripts.
TEST(FacilityOpeningScripts, RecordKeeperAndReportBases) {
    for (const auto& [s, i] : opening_words()) {
        const uint16_t facility = s->words[i].operands[0], base = s->words[i].operands[1];
        if (facility == 9 && s->group == 0x0E) {
            EXPECT_EQ(base, 0x2512);
        }
        if (facility == 9 || facility == 11) {
            EXPECT_TRUE(base == 0x2511 || base == 0x2512) << int(s->group);
        }
        if (facility == 11) {
            EXPECT_EQ(s->index, 0) << "group " << int(s->group);
        }
    }
}

// The swap's event: the offered item (never $12 or $16) given or jumped on,
// the flag word stored before the opening.
TEST(FacilityOpeningScripts, TheSwapIsOpenedByAGiftWithItsFlag) {
    int swaps = 0;
    for (const auto& [s, i] : opening_words()) {
        if (s->words[i].operands[0] != 12) continue;
        ++swaps;
        SCOPED_TRACE("group " + std::to_string(s->group));
        ASSERT_GE(i, 1u);
        EXPECT_EQ(s->words[i - 1].command, WRITE_WORD);
        EXPECT_EQ(s->words[i - 1].operands.at(0), PENDING_FLAG_NUMBER);
        bool given = false;
        for (const Word& w : s->words) {
            if (w.command != GIVE_TO_FIRST && w.command != GIVE_TO_PARTY_OR_JUMP) continue;
            given = true;
            EXPECT_NE(w.operands.at(0), 0x12);
            EXPECT_NE(w.operands.at(0), 0x16);
        }
        EXPECT_TRUE(given);
    }
    EXPECT_EQ(swaps, 2);
}

// ---- The scripts run ---------------------------------------------------------

// A quiet field of the game in the script's group, a party of one (first
// game) or three, 500 gold, the script chosen.
void prepare(GuestMachine& m, const Opening& o) {
    fill_ram(m, 0x00);
    sane_field(m, o.game, o.group, 0);
    m.fill(0xDC00, 6 * 28, 0xFF);
    set_party(m, o.game ? std::vector<uint8_t>{0, 1, 2} : std::vector<uint8_t>{0});
    for (int r = 0; r < 3; ++r) m.write8(uint16_t(record_at(r) + RECORD_HP), 10);
    set_gold(m, 500);
    m.write8(SCRIPT_GROUP, o.group), m.write8(SCRIPT_INDEX, o.script);
    if (o.facility == 11) {
        m.write8(FIELD_FLAGS, FIELD_SET_UP_AND_RESUMED), m.write8(RESTORE_LIGHT_SKIP, 1);
        m.write8(MAP_ENTRY_FLAG, 0);
    }
    if (o.facility == 12) {
        for (int r = 0; r < 3; ++r) set_items(m, r, std::vector<uint8_t>(ITEM_SLOTS, 0x02));
    }
}

std::vector<uint8_t> digits(unsigned n) {
    std::vector<uint8_t> r;
    for (const char c : std::to_string(n)) r.push_back(uint8_t(c - '0'));
    r.push_back(0xF0);
    return r;
}

void PrintTo(const Opening& o, std::ostream* out) { *out << o.name; }

class OpeningScript : public testing::TestWithParam<Opening> {};

TEST_P(OpeningScript, OpensItsFacilityWithItsBase) {
    const Opening& o = GetParam();
    GuestMachinePair p;
    p.both([&](GuestMachine& m) { prepare(m, o); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    GuestMachine& m = p.translated;
    if (o.message == NO_MESSAGE) {
        EXPECT_EQ(m.read8(FIELD_STATUS) & WINDOW_OPEN, WINDOW_OPEN) << "the message window asked for";
        EXPECT_EQ(m.read8(FIELD_STATUS) & FACILITY_OPEN, 0) << "not before the window stands ready";
        p.both([](GuestMachine& g) { g.write8(FIELD_MSG_STATE, WINDOW_READY); });
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    } else {
        EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x03) << "the message pending";
        EXPECT_EQ(read16(m, SCRIPT_MSG), o.message);
        EXPECT_EQ(m.read8(FIELD_STATUS) & FACILITY_OPEN, 0) << "not before the message";
        if (o.facility == 2) {
            const unsigned standing = o.game ? 3 : 1;
            EXPECT_EQ(text_at(m, TEXT_AMOUNT),
                      digits(standing * rom_byte(FACILITY_BANK, uint16_t(RESTORE_FEE_TABLE + o.group - 1))));
        }
        // The field's window has printed it.
        p.both([](GuestMachine& g) { g.write8(SCRIPT_FLAGS, 0x01); });
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    }
    EXPECT_EQ(m.read8(FACILITY_ID), o.facility);
    EXPECT_EQ(read16(m, FACILITY_MSG_BASE), o.base);
    EXPECT_EQ(m.read8(FIELD_STATUS) & FACILITY_OPEN, FACILITY_OPEN);
    EXPECT_EQ(m.read8(MENU_STATE), 0);
    EXPECT_EQ(m.read8(MENU_SUBSTATE), 0);
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x01) << "the script waits while the facility is open";
    if (o.facility == 12) {
        const uint8_t item = m.read8(FACILITY_ARG);
        EXPECT_TRUE(item == 0x09 || item == 0x26) << int(item);
        EXPECT_EQ(read16(m, PENDING_FLAG_NUMBER), o.group == 0x05 ? 0x0B0 : 0x0B1);
        EXPECT_EQ(items(m, 0), std::vector<uint8_t>(ITEM_SLOTS, 0x02)) << "nothing given";
    }
    // Closed: the script ends without another word.
    p.both([](GuestMachine& g) { g.write8(FIELD_STATUS, 0x00); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x00);
}

INSTANTIATE_TEST_SUITE_P(Scripts, OpeningScript, testing::ValuesIn(openings()),
                         [](const testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

const Opening& opening(const std::string& name) {
    for (const Opening& o : openings())
        if (name == o.name) return o;
    ADD_FAILURE() << name;
    return openings().front();
}

// Entered without a load, the report's groups run an entry script that ends.
TEST(OpeningScript, TheReportWaitsForALoad) {
    for (const Opening& o : openings()) {
        if (o.facility != 11) continue;
        GuestCallOnBothPaths r = call_on_both_paths(INTERPRETER_BANK, SCRIPT_START, [&](GuestMachine& m) {
            prepare(m, o);
            m.write8(FIELD_FLAGS, FIELD_SET_UP);
        });
        ASSERT_EQ(r.difference, "");
        EXPECT_EQ(r.translated.read8(FIELD_STATUS), 0x00) << o.name;
        EXPECT_EQ(r.translated.read8(SCRIPT_FLAGS), 0x00) << o.name;
    }
}

TEST(OpeningScript, ThePaletteEffectIsGoneOnceTheWorldChanged) {
    GuestMachinePair p;
    p.both([](GuestMachine& m) {
        prepare(m, opening("PaletteEffectInGroup4"));
        m.write8(WORLD_STATE_FLAG, 1);
    });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    EXPECT_EQ(read16(p.translated, SCRIPT_MSG), 0x0409);
    p.both([](GuestMachine& g) { g.write8(SCRIPT_FLAGS, 0x01); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    EXPECT_EQ(p.translated.read8(FIELD_STATUS), 0x00);
    EXPECT_EQ(p.translated.read8(SCRIPT_FLAGS), 0x00);
}

struct Gift {
    const char* name;
    const char* opening;
    std::vector<uint8_t> order;
    int record_with_room;  // -1: nobody has room
    bool taken_before;
    uint16_t message;  // NO_MESSAGE: the swap opens
};

void PrintTo(const Gift& g, std::ostream* out) { *out << g.name; }

class GiftScript : public testing::TestWithParam<Gift> {};

// With room the gift goes to the first member in party order with an empty
// slot and its flag is set; once taken, its words; without room, the swap.
TEST_P(GiftScript, GivesOrOffersTheSwap) {
    const Gift& g = GetParam();
    const Opening& o = opening(g.opening);
    const uint16_t flag = o.group == 0x05 ? 0x0B0 : 0x0B1;
    const uint8_t item = o.group == 0x05 ? 0x09 : 0x26;
    GuestMachinePair p;
    p.both([&](GuestMachine& m) {
        prepare(m, o);
        m.fill(PARTY_ORDER, 3, 0xFF);
        m.write(PARTY_ORDER, g.order);
        m.write8(PARTY_COUNT, uint8_t(g.order.size()));
        if (g.record_with_room >= 0) set_items(m, g.record_with_room, {0x02, 0x03});
        if (g.taken_before) m.write8(uint16_t(EVENT_FLAGS + flag / 8), uint8_t(0x80 >> (flag % 8)));
    });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_START).difference, "");
    GuestMachine& m = p.translated;
    EXPECT_EQ(read16(m, SCRIPT_MSG), 0x1114) << "the offer first";
    p.both([](GuestMachine& x) { x.write8(SCRIPT_FLAGS, 0x01); });
    ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
    if (g.message == NO_MESSAGE) {
        EXPECT_EQ(m.read8(FACILITY_ID), 12);
        EXPECT_EQ(m.read8(FACILITY_ARG), item);
        EXPECT_EQ(read16(m, PENDING_FLAG_NUMBER), flag);
        return;
    }
    EXPECT_EQ(read16(m, SCRIPT_MSG), g.message);
    EXPECT_EQ(m.read8(FIELD_STATUS) & FACILITY_OPEN, 0);
    if (g.record_with_room >= 0 && !g.taken_before) {
        EXPECT_EQ(items(m, g.record_with_room), sorted_items({0x02, 0x03, item}));
        p.both([](GuestMachine& x) { x.write8(SCRIPT_FLAGS, 0x01); });
        ASSERT_EQ(p.call(INTERPRETER_BANK, SCRIPT_RUNNER).difference, "");
        EXPECT_EQ(m.read8(SCRIPT_FLAGS), 0x00) << "the end after the flag";
        EXPECT_NE(m.read8(uint16_t(EVENT_FLAGS + flag / 8)) & (0x80 >> (flag % 8)), 0) << "taken";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiftScript,
    testing::Values(Gift{"FirstGameRoom", "GiftSwapInGroup5", {0}, 0, false, 0x1109},
                    Gift{"FirstGameFull", "GiftSwapInGroup5", {0}, -1, false, NO_MESSAGE},
                    Gift{"FirstGameTaken", "GiftSwapInGroup5", {0}, 0, true, 0x110A},
                    Gift{"SecondGameThirdMemberRoom", "GiftSwapInGroup0A", {0, 1, 2}, 2, false, 0x1109},
                    Gift{"SecondGameFull", "GiftSwapInGroup0A", {0, 1, 2}, -1, false, NO_MESSAGE},
                    Gift{"SecondGameTaken", "GiftSwapInGroup0A", {0, 1, 2}, -1, true, 0x110A}),
    [](const testing::TestParamInfo<Gift>& info) { return std::string(info.param.name); });

}  // namespace
