// The ending's credit pages from their text source.
//
// The source holds the sixteen pages in order. `page N` starts page N; each
// line of the page follows as `|text|`, the text between the bars as it is
// drawn (`||` an empty line); `#` starts a comment. A page's lines become
// plain ASCII joined by the row break $FE and ended by $FF; its leading empty
// lines are its leading row breaks.
//
// Each page must have the length, the leading row breaks and the palette
// switches (blank lines, counted as the colour pass counts them: every
// second row break in a row after the text has begun) of its place in the
// bank, and use only capital letters, digits, space and `? - & . /`. Drawn
// from BG row 2 column 0, every character must lie in rows 2-17 (a line
// longer than 32 characters goes on at column 0 of the next row) and every
// one but a space in columns 0-19.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83maps {

constexpr int CREDIT_PAGES = 16;
struct CreditPageShape {
    int bytes;           // with the end byte
    int leading_breaks;  // row breaks before the first character
    int switches;        // palette switches of the colour pass
};
extern const std::array<CreditPageShape, CREDIT_PAGES> CREDIT_PAGE_SHAPES;

bool convert_credit_pages(std::string_view text, std::vector<uint8_t>* bytes, std::string* error);

}  // namespace sm83maps
