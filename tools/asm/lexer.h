// Character-level scanning of one source line: words, numbers, strings, lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83asm {

struct Cursor {
    const char* p;
    const char* end;
};

inline Cursor cursor_of(std::string_view text) { return Cursor{text.data(), text.data() + text.size()}; }
inline std::string_view cursor_rest(const Cursor& c) { return std::string_view(c.p, static_cast<size_t>(c.end - c.p)); }

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ident_start(char c) { return is_alpha(c) || c == '_' || c == '.'; }
inline bool is_ident_char(char c) {
    return is_alpha(c) || is_digit(c) || c == '_' || c == '.' || c == '#' || c == '$' || c == '@';
}
inline char lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

void skip_space(Cursor& c);
// Skips spaces; true when nothing but spaces is left.
bool at_end(Cursor& c);
// Skips spaces and consumes `ch` if it comes next.
bool accept(Cursor& c, char ch);
// Reads an identifier at the cursor (empty when none starts there).
std::string_view read_identifier(Cursor& c);

// Numbers: 123, $1F, 0x1F, %1010, 0b1010; '_' may separate digits.
// True when a number starts at the cursor; `error` is set when it is malformed.
bool scan_number(Cursor& c, int32_t& value, std::string& error);
// A "string" or 'c' literal at the cursor, with \n \r \t \0 \\ \" \' \, escapes.
bool scan_quoted(Cursor& c, char quote, std::string& out, std::string& error);

// The line without its ';' comment (a ';' inside quotes is kept).
std::string_view strip_comment(std::string_view line);
std::string_view trim(std::string_view text);
// Splits on commas outside quotes, brackets and parentheses; an empty text gives no items.
void split_list(std::string_view text, std::vector<std::string_view>& items);
// Case-insensitive equality against a lower-case word.
bool equals_lower(std::string_view text, std::string_view lower_word);

}  // namespace sm83asm
