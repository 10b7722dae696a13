/*
 * Reads the text of the entry list into sorted Entry records and converts ROM places and statuses
 * between text and values. parse_entries cuts each line into four fields and hands them to small
 * readers, which answer false and leave their result untouched when they refuse a field;
 * parse_entries then words the message with file and line. Because each place must lie strictly
 * after the last one accepted, the finished list is sorted and has no duplicates.
 */
#include "entry_list.h"

#include <cstdio>
#include <sstream>

namespace sm83entries {

namespace {

bool parse_hex(const std::string& text, uint32_t* value) {
    if (text.empty()) return false;
    uint32_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        v = v * 16 + uint32_t(digit);
        // Checked after each digit, so v cannot wrap however long the text is. Leading zeros pass,
        // while "10000" is refused at its fifth digit, when v reaches 0x10000.
        if (v > 0xFFFF) return false;
    }
    *value = v;
    return true;
}

bool is_identifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool parse_status(const std::string& text, EntryStatus* status) {
    // Compares with status_name, so the list and the messages share one spelling. A new status
    // needs a place in these braces as well as in that switch.
    for (EntryStatus s : {EntryStatus::Trap, EntryStatus::InterimRet, EntryStatus::Interim, EntryStatus::Written}) {
        if (text == status_name(s)) {
            *status = s;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string format_place(Place at) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X:%04X", at.bank, at.address);
    return text;
}

bool parse_place(const std::string& text, Place* at) {
    const size_t colon = text.find(':');
    // The address takes exactly four digits, but the bank may have more than two: "001:4000" reads
    // as bank 1.
    if (colon == std::string::npos || colon < 2 || text.size() - colon - 1 != 4) return false;
    uint32_t bank, address;
    if (!parse_hex(text.substr(0, colon), &bank) || !parse_hex(text.substr(colon + 1), &address)) return false;
    if (bank > 0x7F) return false;
    // Bank 0 and the other banks have separate windows, so "00:4000" and "01:3FFF" are both
    // refused.
    const bool in_window = bank == 0 ? address < 0x4000 : address >= 0x4000 && address < 0x8000;
    if (!in_window) return false;
    *at = {uint16_t(bank), uint16_t(address)};
    return true;
}

const char* status_name(EntryStatus status) {
    switch (status) {
        case EntryStatus::Trap: return "trap";
        case EntryStatus::InterimRet: return "interim-ret";
        case EntryStatus::Interim: return "interim";
        case EntryStatus::Written: return "written";
    }
    return "?";
}

uint32_t window_end(Place at) { return at.bank == 0 ? 0x4000 : 0x8000; }

bool parse_entries(const std::string& text, const std::string& file_name, std::vector<Entry>* entries,
                   std::vector<std::string>* errors) {
    std::vector<Entry> list;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // The caller's vector may already hold messages, so success is judged by whether it grew, not
    // by whether it is empty.
    const size_t errors_before = errors->size();
    auto fail = [&](const std::string& message) {
        errors->push_back(file_name + ":" + std::to_string(number) + ": " + message);
    };
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;) f.push_back(field);
        if (f.empty()) continue;
        Entry e;
        e.line = number;
        if (f.size() != 4) {
            fail("expected `BB:AAAA  name  subsystem  status`");
            continue;
        }
        if (!parse_place(f[0], &e.at)) {
            fail("`" + f[0] + "` is no ROM place BB:AAAA (bank 0 below $4000, banks 1-7F at $4000-$7FFF)");
            continue;
        }
        if (!is_identifier(f[1])) {
            fail("`" + f[1] + "` is no label name");
            continue;
        }
        e.name = f[1];
        // At most three digits, and `>>` yields no empty field, so std::stoi below cannot throw.
        if (f[2].find_first_not_of("0123456789") != std::string::npos || f[2].size() > 3) {
            fail("`" + f[2] + "` is no subsystem number");
            continue;
        }
        e.subsystem = std::stoi(f[2]);
        if (!parse_status(f[3], &e.status)) {
            fail("`" + f[3] + "` is no status (trap, interim-ret, interim or written)");
            continue;
        }
        // The key holds the bank above the address, so 01:7FFF (0x17FFF) sorts before 02:4000
        // (0x24000). Equal keys are refused too. A refused line is not added, so the next one is
        // compared with the last accepted line.
        if (!list.empty() && list.back().at.key() >= e.at.key()) {
            fail(format_place(e.at) + " does not follow " + format_place(list.back().at) +
                 " (the list is sorted by bank and address, each place once)");
            continue;
        }
        list.push_back(std::move(e));
    }
    if (errors->size() != errors_before) return false;
    *entries = std::move(list);
    return true;
}

}  // namespace sm83entries
