// The routine entry lists parse, name each address once, keep every address in
// its bank's window and agree with each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "game_data.h"

namespace {

// The file is read and parsed on the first call only; later calls, from whichever test, return the
// same object, so the tests must leave it unchanged.
const EntryFile& entries() {
    static const EntryFile file = parse_entries(read_file(std::string(GAME_DIR) + "/entries.txt"));
    return file;
}

const EntryFile& interpreter_entries() {
    static const EntryFile file =
        parse_interpreter_entries(read_file(std::string(GAME_DIR) + "/interpreter_entries.txt"));
    return file;
}

// Two uppercase hex digits of bank, then four of address: bank 0x1F, address 0x4001 gives
// "1F:4001". Besides labelling failures, this text is the key by which the last test matches the
// two lists.
std::string place(const Entry& e) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", e.bank, e.address);
    return text;
}

// The label an entry must carry: a vector name, gb_main, or func_[bb_]aaaa.
std::string expected_name(const Entry& e) {
    static const std::map<uint32_t, std::string> vectors = {
        {0x0000, "rst_00"},     {0x0008, "rst_08"},     {0x0010, "rst_10"},       {0x0018, "rst_18"},
        {0x0030, "rst_30"},     {0x0040, "int_vblank"}, {0x0048, "int_lcd_stat"}, {0x0050, "int_timer"},
        {0x0058, "int_serial"}, {0x0060, "int_joypad"}, {0x0100, "gb_main"}};
    // The fixed names hold in bank 0 only. There 0x0040 gives "int_vblank" and 0x0150, not in the
    // map, "func_0150"; bank 0x1F, address 0x4001 gives "func_1f_4001", in lowercase hex unlike
    // place().
    if (e.bank == 0 && vectors.count(e.address)) return vectors.at(e.address);
    char text[32];
    if (e.bank == 0) {
        std::snprintf(text, sizeof text, "func_%04x", e.address);
    } else {
        std::snprintf(text, sizeof text, "func_%02x_%04x", e.bank, e.address);
    }
    return text;
}

TEST(Entries, EveryLineParses) {
    // The loops of the other tests would pass over an empty list without checking anything, so
    // emptiness has to fail here.
    EXPECT_FALSE(entries().entries.empty());
    for (const std::string& e : entries().errors) ADD_FAILURE() << "entries.txt " << e;
    EXPECT_FALSE(interpreter_entries().entries.empty());
    for (const std::string& e : interpreter_entries().errors) ADD_FAILURE() << "interpreter_entries.txt " << e;
}

TEST(Entries, AddressesLieInTheirBankWindow) {
    for (const EntryFile* file : {&entries(), &interpreter_entries()}) {
        for (const Entry& e : file->entries) {
            EXPECT_LE(e.bank, 0x7Fu) << "line " << e.line;
            // The Game Boy maps bank 0 at 0000-3FFF and the switchable bank at 4000-7FFF, so the
            // bank decides which range is valid.
            if (e.bank == 0) {
                EXPECT_LE(e.address, 0x3FFFu) << "line " << e.line << " " << place(e);
            } else {
                EXPECT_TRUE(e.address >= 0x4000 && e.address <= 0x7FFF) << "line " << e.line << " " << place(e);
            }
        }
    }
}

TEST(Entries, SortedByBankThenAddressWithNoAddressTwice) {
    for (const EntryFile* file : {&entries(), &interpreter_entries()}) {
        for (size_t i = 1; i < file->entries.size(); ++i) {
            const Entry &a = file->entries[i - 1], &b = file->entries[i];
            // The bank sits above the 16 address bits: 01:7FFF (0x17FFF) comes before 02:4000
            // (0x24000). Strictly less between neighbours also rules out a duplicate anywhere in
            // the list.
            EXPECT_LT(a.bank * 0x10000 + a.address, b.bank * 0x10000 + b.address)
                << "line " << b.line << " " << place(b) << " after " << place(a);
        }
    }
}

TEST(Entries, NameSubsystemAndStatusFollowTheRules) {
    // A known but unfinished status passes here and fails only in the next test; a misspelt one
    // fails in both.
    const std::set<std::string> statuses = {"trap", "interim-ret", "interim", "written"};
    for (const Entry& e : entries().entries) {
        EXPECT_EQ(e.name, expected_name(e)) << "line " << e.line;
        EXPECT_TRUE(e.subsystem >= 3 && e.subsystem <= 26) << "line " << e.line << " subsystem " << e.subsystem;
        EXPECT_TRUE(statuses.count(e.status)) << "line " << e.line << " status " << e.status;
    }
}

// Every entry is written: a `trap` or `interim` status names one still left.
TEST(Entries, NoneIsLeftAsATrapOrAnInterimStandIn) {
    for (const Entry& e : entries().entries) {
        EXPECT_EQ(e.status, "written") << "line " << e.line << " " << place(e) << " " << e.name;
    }
}

TEST(Entries, EveryInterpreterEntryIsAnEntry) {
    // The check runs one way: entries.txt may hold places that the interpreter list lacks.
    std::set<std::string> known;
    for (const Entry& e : entries().entries) known.insert(place(e));
    for (const Entry& e : interpreter_entries().entries) {
        EXPECT_TRUE(known.count(place(e))) << place(e) << " is not in entries.txt";
    }
}

}  // namespace
