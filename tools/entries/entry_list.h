// The game's list of routine entries (game/entries.txt): one entry a line,
//   BB:AAAA  name  subsystem  status
// with `#` comments and blank lines, sorted by bank and address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sm83entries {

// A ROM place: bank 0 at $0000-$3FFF, banks 1-$7F at $4000-$7FFF.
struct Place {
    uint16_t bank = 0;
    uint16_t address = 0;
    uint32_t key() const { return uint32_t(bank) << 16 | address; }
    bool operator==(const Place&) const = default;
};

// "BB:AAAA" in upper-case hexadecimal.
std::string format_place(Place at);
// Reads "BB:AAAA" (at least two bank digits, four address digits); false for
// anything else, or a place outside its bank's window.
bool parse_place(const std::string& text, Place* at);

enum class EntryStatus {
    Trap,        // not written: the address holds a trap
    InterimRet,  // not written: a bare ret stands in
    Interim,     // not written: the sources provide a stand-in with a result
    Written,     // the sources provide it
};

// Whether the sources provide the entry's code (written or a stand-in of
// their own), so that no stand-in is generated and its label is checked.
inline bool in_sources(EntryStatus status) { return status == EntryStatus::Written || status == EntryStatus::Interim; }

const char* status_name(EntryStatus status);

struct Entry {
    Place at;
    std::string name;
    int subsystem = 0;
    EntryStatus status = EntryStatus::Trap;
    int line = 0;
};

// Parses the list; false when any line is bad, with one message
// "<file>:<line>: <text>" per bad line in `errors`.
bool parse_entries(const std::string& text, const std::string& file_name, std::vector<Entry>* entries,
                   std::vector<std::string>* errors);

// The first address past the place's bank window ($4000 or $8000).
uint32_t window_end(Place at);

}  // namespace sm83entries
