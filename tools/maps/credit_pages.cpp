/*
 * Walks the source once through views into the caller's text, gathers the lines of the current
 * page, and checks and appends that page when the next one opens or the text runs out. The check
 * follows the drawing cell by cell while it builds the page's bytes, then compares the totals with
 * the page's row of the shape table. Pages must come in order, so a page's number is also its
 * index there. A failure stops the conversion and leaves the pages accepted so far in `bytes`.
 */
#include "credit_pages.h"

#include <optional>

namespace sm83maps {

// Indexed by page number. Page 9, {25, 6, 0}, is met by six empty lines and one of 18 characters:
// 6 breaks + 18 + the end byte = 25.
const std::array<CreditPageShape, CREDIT_PAGES> CREDIT_PAGE_SHAPES = {{
    {63, 2, 1},  {42, 4, 1},  {40, 4, 1},  {54, 2, 1},  {26, 6, 0},  {101, 1, 3}, {168, 1, 3}, {137, 0, 5},
    {38, 4, 1},  {25, 6, 0},  {149, 1, 3}, {184, 2, 1}, {189, 2, 1}, {37, 4, 1},  {105, 4, 1}, {40, 4, 1},
}};

namespace {

constexpr uint8_t ROW_BREAK = 0xFE, PAGE_END = 0xFF;
constexpr int ROW_CELLS = 32, FIRST_ROW = 2, LAST_ROW = 17, VISIBLE_COLUMNS = 20;

// No character of the set equals $FE or $FF, so text cannot pass for a row break or a page end. A
// bar inside a line, as in `|A|B|`, is refused here.
bool page_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '?' || c == '-' || c == '&' ||
           c == '.' || c == '/';
}

struct PageLine {
    int number;
    std::string text;
};

std::string_view trimmed(std::string_view line) {
    // Cut before the blanks are trimmed, so blanks ahead of a comment go too. A `#` between the
    // bars cuts as well: `|A#B|` becomes `|A`.
    const size_t comment = line.find('#');
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

std::string at_line(int number, const std::string& reason) { return "line " + std::to_string(number) + ": " + reason; }

// Checks page `index` (its `page` line at `line`) and appends its bytes.
bool add_page(int index, int line, const std::vector<PageLine>& lines, std::vector<uint8_t>* bytes, std::string* error) {
    const CreditPageShape& shape = CREDIT_PAGE_SHAPES[size_t(index)];
    const std::string page = "page " + std::to_string(index);
    // Built apart from `bytes`, so a refused page adds nothing to it.
    std::vector<uint8_t> out;
    int leading = 0, switches = 0, breaks_in_a_row = 0;
    bool text_begun = false;
    int cell = FIRST_ROW * ROW_CELLS;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out.push_back(ROW_BREAK);
            // Column 0 of the next row: cell 69 (row 2, column 5) gives 101 & ~31 = 96. The mask
            // needs ROW_CELLS to be a power of two.
            cell = (cell + ROW_CELLS) & ~(ROW_CELLS - 1);
            if (!text_begun) {
                ++leading;
            } else if (++breaks_in_a_row == 2) {
                // Counting starts over after each switch: three breaks in a row make one switch,
                // four make two.
                breaks_in_a_row = 0;
                ++switches;
            }
        }
        for (char c : lines[i].text) {
            if (!page_character(c)) {
                *error = at_line(lines[i].number, page + " uses '" + std::string(1, c) +
                                                      "': capital letters, digits, space and ? - & . / only");
                return false;
            }
            const int row = cell / ROW_CELLS, column = cell % ROW_CELLS;
            if (row > LAST_ROW) {
                *error = at_line(lines[i].number, page + " runs past BG row 17");
                return false;
            }
            if (c != ' ' && column >= VISIBLE_COLUMNS) {
                *error = at_line(lines[i].number, page + " has '" + std::string(1, c) + "' in column " +
                                                      std::to_string(column) + ", past column 19");
                return false;
            }
            out.push_back(uint8_t(c));
            ++cell;
            // A space counts as text too, so `| |` ends a run of breaks where `||` lengthens it.
            text_begun = true;
            breaks_in_a_row = 0;
        }
    }
    out.push_back(PAGE_END);
    std::optional<std::string> wrong;
    if (int(out.size()) != shape.bytes) {
        wrong = "is " + std::to_string(out.size()) + " bytes with its end, not " + std::to_string(shape.bytes);
    } else if (leading != shape.leading_breaks) {
        wrong = "has " + std::to_string(leading) + " leading row breaks, not " + std::to_string(shape.leading_breaks);
    } else if (switches != shape.switches) {
        wrong = "has " + std::to_string(switches) + " blank lines, not " + std::to_string(shape.switches);
    }
    if (wrong) {
        *error = at_line(line, page + " " + *wrong);
        return false;
    }
    bytes->insert(bytes->end(), out.begin(), out.end());
    return true;
}

}  // namespace

bool convert_credit_pages(std::string_view text, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    int page = -1, page_line = 0, number = 0;
    std::vector<PageLine> lines;
    // The second condition gives one more pass once the text is used up, in which the last page is
    // checked.
    while (!text.empty() || page >= 0) {
        const bool at_end = text.empty();
        std::string_view line;
        if (!at_end) {
            const size_t end = text.find('\n');
            line = trimmed(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            ++number;
            if (line.empty()) continue;
        }
        if (at_end || line.substr(0, 5) == "page ") {
            if (page >= 0 && !add_page(page, page_line, lines, bytes, error)) return false;
            if (at_end) break;
            const std::string expected = "page " + std::to_string(page + 1);
            if (page + 1 >= CREDIT_PAGES || line != expected) {
                *error = at_line(number, page + 1 >= CREDIT_PAGES ? "there are 16 pages, 0-15"
                                                                  : "the next page is " + expected);
                return false;
            }
            ++page;
            page_line = number;
            lines.clear();
            continue;
        }
        if (page < 0) {
            *error = at_line(number, "a page's lines come after its `page N`");
            return false;
        }
        // The length test refuses a lone `|`, which is both the first and the last character.
        if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
            *error = at_line(number, "a page line is |text|");
            return false;
        }
        lines.push_back({number, std::string(line.substr(1, line.size() - 2))});
    }
    if (page != CREDIT_PAGES - 1) {
        *error = "there are 16 pages, 0-15; the source ends after " + std::to_string(page + 1);
        return false;
    }
    return true;
}

}  // namespace sm83maps
