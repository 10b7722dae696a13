// Message tables of the cartridge from readable sources: a character table
// (code and the text it stands for), and per table its groups, each with a
// message count and a longest line, and the texts that are not the default.
//
// Source lines ('#' starts a comment):
//     table 22 $4073 $7FFF     tag of the default texts, first and last address
//     group 2 24 16            group number, messages, characters per line
//     2/$17: WORD{line}NEXT{end}
//     0/1+: RUNS ON{line}      '+': no end code, the text runs on into the next
// Numbers are decimal or $hex. Text is characters of the table; braces hold
// codes: {end} {line} {page} {name} {wait} {cursor} {pause} {arg N} and raw
// bytes ({$E8 $09}). A message without a line gets the default text: its tag
// (table-group-index in hex, shortened to fit the line) and the end code.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sm83msg {

constexpr uint8_t END_CODE = 0xF0;

// Codes and the text each stands for.
class Charmap {
  public:
    // The character table's text form (tools/charmap).
    bool parse(const std::string& source, std::string* error);
    // The codes of `text`, longest match first.
    bool encode(const std::string& text, std::vector<uint8_t>* codes, std::string* error) const;

  private:
    std::map<std::string, uint8_t> codes_;
    size_t longest_ = 0;
};

struct Message {
    std::vector<uint8_t> bytes;
    bool runs_on = false;  // no end code: printing continues into the next message
    bool written = false;  // given by the source, not the default
};

struct Group {
    int line_limit = 0;  // characters per line
    std::vector<Message> messages;
};

struct MessageTable {
    std::string tag;
    uint16_t start = 0;  // address of the group table
    uint16_t last = 0;   // last address the table may use
    std::vector<Group> groups;
};

// Reads a table source; messages not given get their default text. Errors
// name the source line and the message.
bool parse_table(const std::string& source, const std::string& source_name, const Charmap& charmap, MessageTable* table,
                 std::string* error);

// The bytes from the group table on: group table, message tables, texts in
// message order. Refuses a table that does not fit up to `last`.
bool build_table(const MessageTable& table, std::vector<uint8_t>* bytes, std::string* error);

// The message count of every group as assembler constants, one line each:
// `DEF MESSAGES_<tag>_<group> EQU <count>`; then, for every written message
// that ends waiting for a button, `DEF MESSAGE_WAITS_<tag>_<group>_<index> EQU 1`.
std::string counts_source(const MessageTable& table);

// Whether the text's last code before its end code waits for a button: the
// button wait $F7 or a yes/no prompt ($E0, $E3, $E6, $E7, $FF).
bool waits_for_button(const std::vector<uint8_t>& bytes);

// The characters of the longest line of a text (line codes $F1, $EF, $F2, $F3
// start a line; marks and codes with their arguments count nothing).
int longest_line(const std::vector<uint8_t>& bytes);

}  // namespace sm83msg
