// sm83charmap: converts the game's character table (charmap.h) into the
// assembler's CHARMAP lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "charmap.h"

namespace {

const char kUsage[] =
    "usage: sm83charmap -o charmap.inc charmap.txt\n"
    "  -o, --output FILE   the CHARMAP lines to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a table that does not convert, 2 bad usage or a\n"
    "file that cannot be read or written.\n";

bool write_file(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string input, output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83charmap: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83charmap: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::fprintf(stderr, "sm83charmap: one input only\n%s", kUsage);
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string text;
    {
        std::ifstream in(input, std::ios::binary);
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.is_open() || in.bad()) {
            std::fprintf(stderr, "sm83charmap: error: cannot read %s\n", input.c_str());
            return 2;
        }
    }
    std::vector<sm83charmap::Entry> entries;
    std::string error;
    if (!sm83charmap::parse(text, &entries, &error)) {
        std::fprintf(stderr, "sm83charmap: error: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!write_file(output, sm83charmap::to_charmap_include(entries))) {
        std::fprintf(stderr, "sm83charmap: error: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
