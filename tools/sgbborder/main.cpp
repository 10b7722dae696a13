// sgbborder: converts a Super Game Boy border from its text form into the
// block of a border bank (sgb_border.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "sgb_border.h"

namespace {

const char kUsage[] =
    "usage: sgbborder -o block.bin border.txt\n"
    "  -o, --output FILE   the block to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a border text with an error, 2 bad usage or a file\n"
    "that cannot be read or written.\n";

// Writes next to the target first, then renames: a failed run never leaves half a file.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
                std::fprintf(stderr, "sgbborder: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sgbborder: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::fprintf(stderr, "sgbborder: one input only (%s and %s)\n%s", input.c_str(), arg.c_str(), kUsage);
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "sgbborder: cannot read %s\n", input.c_str());
        return 2;
    }
    std::vector<uint8_t> block;
    std::string error;
    if (!sgb_border::convert(text.str(), &block, &error)) {
        std::fprintf(stderr, "sgbborder: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!write_file(output, block)) {
        std::fprintf(stderr, "sgbborder: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
