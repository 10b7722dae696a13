// sm83lz: compresses a binary file into one block of the cartridge's LZ format.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "lz_compress.h"

namespace {

const char kUsage[] =
    "usage: sm83lz -o block.bin input\n"
    "  -o, --output FILE   the compressed block to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 an input that cannot be compressed (empty, longer\n"
    "than 65535 bytes, or unencodable), 2 bad usage or a file that cannot be\n"
    "read or written.\n";

bool read_file(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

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
                std::fprintf(stderr, "sm83lz: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83lz: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::fprintf(stderr, "sm83lz: one input only (%s and %s)\n%s", input.c_str(), arg.c_str(), kUsage);
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<uint8_t> data;
    if (!read_file(input, &data)) {
        std::fprintf(stderr, "sm83lz: error: cannot read %s\n", input.c_str());
        return 2;
    }
    std::vector<uint8_t> block;
    std::string error;
    if (!sm83lz::compress(data, &block, &error)) {
        std::fprintf(stderr, "sm83lz: error: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!write_file(output, block)) {
        std::fprintf(stderr, "sm83lz: error: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
