// sm83tracks: builds the sound data of one bank from its source.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "sound_bank.h"

namespace {

const char kUsage[] =
    "usage: sm83tracks -o bank.bin source.txt\n"
    "  -o, --output FILE   the bank's bytes from $4001 on\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a source that is not valid or does not fit, 2 bad\n"
    "usage or a file that cannot be read or written.\n";

bool read_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
                std::fprintf(stderr, "sm83tracks: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83tracks: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            input = arg;
        } else {
            std::fprintf(stderr, "sm83tracks: one source only (%s and %s)\n%s", input.c_str(), arg.c_str(), kUsage);
            return 2;
        }
    }
    if (input.empty() || output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string source;
    if (!read_file(input, &source)) {
        std::fprintf(stderr, "sm83tracks: error: cannot read %s\n", input.c_str());
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!sm83tracks::build_sound_bank(source, &bytes, &error)) {
        std::fprintf(stderr, "sm83tracks: error: %s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!write_file(output, bytes)) {
        std::fprintf(stderr, "sm83tracks: error: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
