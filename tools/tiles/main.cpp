// sm83tiles: converts tile text (tile_text.h) into tile data.
#include <cstdio>
#include <string>
#include <vector>

#include "file_io.h"
#include "tile_text.h"

namespace {

const char kUsage[] =
    "usage: sm83tiles [options] -o tiles.bin input.txt [more.txt ...]\n"
    "  -o, --output FILE   the tile data to write\n"
    "  --base N            number of the first tile written (default 0)\n"
    "  --count N           tiles written (default: up to the last one given)\n"
    "  --fill D            colour 0-3 of the tiles not given\n"
    "  --colours DDDD      colour written for each digit 0-3 (default 0123)\n"
    "  -h, --help          this text\n"
    "The inputs are read as one, in order. Numbers are decimal or $hex. Exit status: 0 done, 1 text that does not\n"
    "convert, 2 bad usage or a file that cannot be read or written.\n";

// Reads a decimal number, or a hexadecimal one after '$', and refuses negative values. *value may
// be changed even when the result is false, so callers must test the result first.
bool parse_int(const std::string& s, int* value) {
    try {
        size_t used = 0;
        const bool hex = !s.empty() && s[0] == '$';
        *value = std::stoi(hex ? s.substr(1) : s, &used, hex ? 16 : 10);
        // The '$' is not part of what std::stoi sees, so it is taken off the length: "$1F" uses 2
        // characters of 3 and gives 31.
        return used == s.size() - (hex ? 1 : 0) && *value >= 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs;
    std::string output;
    sm83tiles::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Options with a value are recognised together, so the missing-value test and the step
        // past the value are written once.
        const bool takes_value = arg == "-o" || arg == "--output" || arg == "--base" || arg == "--count" ||
                                 arg == "--fill" || arg == "--colours";
        if (takes_value) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83tiles: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            const std::string value = argv[++i];
            int number = 0;
            bool ok = true;
            if (arg == "-o" || arg == "--output") {
                output = value;
            } else if (arg == "--colours") {
                ok = value.size() == 4;
                // Position d holds the colour written for digit d: "0321" turns digit 1 into 3 and
                // digit 3 into 1. The loop ends at the first character outside 0 to 3.
                for (size_t d = 0; ok && d < 4; ++d) {
                    ok = value[d] >= '0' && value[d] <= '3';
                    options.colours[d] = uint8_t(value[d] - '0');
                }
            } else if ((ok = parse_int(value, &number))) {
                if (arg == "--base") options.base = number;
                if (arg == "--count") options.count = number;
                // The comma runs both assignments under the one condition. parse_int has already
                // refused negative numbers, so only the upper bound is left to test.
                if (arg == "--fill") options.fill = number, ok = number <= 3;
            }
            if (!ok) {
                std::fprintf(stderr, "sm83tiles: bad value for %s: %s\n%s", arg.c_str(), value.c_str(), kUsage);
                return 2;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83tiles: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            // Inputs may stand between options and keep their order, which is the order they are
            // converted in.
            inputs.push_back(arg);
        }
    }
    if (inputs.empty() || output.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The vector has its final size before the loop, so its strings do not move while `sources` is
    // filled, and they outlive the call to convert.
    std::vector<std::string> texts(inputs.size());
    std::vector<sm83tiles::Source> sources;
    for (size_t i = 0; i < inputs.size(); ++i) {
        // An input that cannot be read gives status 2, while text that was read but does not
        // convert gives 1.
        if (!file_io::read_file(inputs[i], &texts[i])) {
            std::fprintf(stderr, "sm83tiles: error: cannot read %s\n", inputs[i].c_str());
            return 2;
        }
        sources.push_back({inputs[i], texts[i]});
    }
    std::vector<uint8_t> tiles;
    std::string error;
    if (!sm83tiles::convert(sources, options, &tiles, &error)) {
        std::fprintf(stderr, "sm83tiles: error: %s\n", error.c_str());
        return 1;
    }
    // The output is written only after the conversion has succeeded, so an error in the text
    // leaves an existing output file as it was.
    if (!file_io::write_file(output, tiles)) {
        std::fprintf(stderr, "sm83tiles: error: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
