// sm83charmap: converts the game's character table (charmap.h) into the
// assembler's CHARMAP lines.
#include <string>
#include <vector>

#include "charmap.h"
#include "one_input_tool.h"

namespace {

const char kUsage[] =
    "usage: sm83charmap -o charmap.inc charmap.txt\n"
    "  -o, --output FILE   the CHARMAP lines to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a table that does not convert, 2 bad usage or a\n"
    "file that cannot be read or written.\n";

// With names_both_inputs false, a second input file is refused without listing the two names.
const one_input_tool::Usage kTool{.tool = "sm83charmap", .text = kUsage, .names_both_inputs = false};

}  // namespace

// The conversion is text to text, hence the two string types. The lambda leaves `include`
// untouched when parsing fails and passes on the parser's reason through `error`.
int main(int argc, char** argv) {
    return one_input_tool::run<std::string, std::string>(
        argc, argv, kTool, [](const std::string& text, std::string* include, std::string* error) {
            std::vector<sm83charmap::Entry> entries;
            // Entries go straight from the parser to the printer, so the output keeps the order of
            // the table's lines.
            if (!sm83charmap::parse(text, &entries, error)) return false;
            *include = sm83charmap::to_charmap_include(entries);
            return true;
        });
}
