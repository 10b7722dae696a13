// The game's character table as text: one character a line, `$XX text`,
// the code ($00-$DF) and the text it stands for, after one or more spaces;
// a text in double quotes is taken between them (`$B0 " "`). `#` at the
// start of a line is a comment; blank lines are skipped. Each code and each
// text appear once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83charmap {

struct Entry {
    uint8_t code;
    std::string text;
};

constexpr int LAST_CHARACTER_CODE = 0xDF;  // $E0-$FF are control codes

// Reads a character table. False, with "line N: reason" in `error`, when a
// line does not fit.
bool parse(std::string_view text, std::vector<Entry>* entries, std::string* error);

// The table as assembler CHARMAP lines, in the order given.
std::string to_charmap_include(const std::vector<Entry>& entries);

}  // namespace sm83charmap
