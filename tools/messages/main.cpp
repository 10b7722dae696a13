// sm83msg: builds one message table of the cartridge from its source.
#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "message_table.h"

namespace {

// Printed to stdout with status 0 when asked for, and to stderr with status 2 after bad usage. The
// statuses listed are the literal return values in main, so the two must change together.
const char kUsage[] =
    "usage: sm83msg -c charmap.txt -o table.bin source.txt\n"
    "  -c, --charmap FILE  the character table\n"
    "  -o, --output FILE   the table to write: group table, message tables, texts\n"
    "  --counts FILE       also the groups' message counts as assembler constants\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a source or character table with an error (wrong\n"
    "counts, a missing end code, a line over its limit, a table past its space),\n"
    "2 bad usage or a file that cannot be read or written.\n";

}  // namespace

// Checks the whole command line before opening a file, and builds the table in memory before the
// first write, so an error in a source leaves an earlier output file as it was.
int main(int argc, char** argv) {
    std::string charmap_path, output, input, counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output" || arg == "-c" || arg == "--charmap" || arg == "--counts") {
            // Keeps argv[++i] off the null pointer that ends argv. The value is taken whatever it
            // looks like: "-o -c" names an output file "-c". A repeated option keeps its last
            // value.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83msg: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            (arg == "--counts" ? counts : arg == "-o" || arg == "--output" ? output : charmap_path) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83msg: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::fprintf(stderr, "sm83msg: one source only (%s and %s)\n%s", input.c_str(), arg.c_str(), kUsage);
            return 2;
        }
    }
    // An empty string means not given, so -o "" is refused too. The counts path is optional and
    // goes untested.
    if (input.empty() || output.empty() || charmap_path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string charmap_text, source;
    if (!file_io::read_file(charmap_path, &charmap_text)) {
        std::fprintf(stderr, "sm83msg: error: cannot read %s\n", charmap_path.c_str());
        return 2;
    }
    if (!file_io::read_file(input, &source)) {
        std::fprintf(stderr, "sm83msg: error: cannot read %s\n", input.c_str());
        return 2;
    }
    std::string error;
    sm83msg::Charmap charmap;
    if (!charmap.parse(charmap_text, &error)) {
        // Charmap::parse gives no file name in its errors, so the path is added here; parse_table
        // puts source name and line into its own.
        std::fprintf(stderr, "sm83msg: error: %s: %s\n", charmap_path.c_str(), error.c_str());
        return 1;
    }
    sm83msg::MessageTable table;
    std::vector<uint8_t> bytes;
    // The || keeps build_table from running on a half-parsed table.
    if (!sm83msg::parse_table(source, input, charmap, &table, &error) || !sm83msg::build_table(table, &bytes, &error)) {
        std::fprintf(stderr, "sm83msg: error: %s\n", error.c_str());
        return 1;
    }
    if (!file_io::write_file(output, bytes)) {
        std::fprintf(stderr, "sm83msg: error: cannot write %s\n", output.c_str());
        return 2;
    }
    // Runs after the table is written, so a failure here returns 2 with the new table already in
    // place.
    if (!counts.empty()) {
        if (!file_io::write_file(counts, sm83msg::counts_source(table))) {
            std::fprintf(stderr, "sm83msg: error: cannot write %s\n", counts.c_str());
            return 2;
        }
    }
    return 0;
}
