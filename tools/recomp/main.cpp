// sm83recomp: translates the SM83 code of a cartridge image into C++ routines
// and page dispatch tables for the runtime.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "file_io.h"
#include "recompiler.h"

using sm83recomp::GeneratedFile;
using sm83recomp::RecompileOptions;
using sm83recomp::RecompileResult;

namespace {

const char kUsage[] =
    "usage: sm83recomp -o DIR -p PREFIX [options] image.gb\n"
    "  -o, --output DIR        folder for the generated sources (created when missing)\n"
    "  -p, --prefix NAME       prefix of the page tables and per-file helpers\n"
    "  -m, --map FILE          the assembler's map; without one the code is found by\n"
    "                          recursive descent from $0100 and the vectors\n"
    "  -i, --interpreted FILE  entries (BB:AAAA, one a line) that start in the interpreter\n"
    "  -n, --namespace NAME    C++ namespace of everything generated (default: none)\n"
    "      --name TEXT         the image's name in messages (default: the file name)\n"
    "      --files N           number of routines_NN.cpp files (default 8)\n"
    "      --max-body N        instructions per body at most (default 1024)\n"
    "  -h, --help              this text\n"
    "Exit status: 0 done, 1 an input that cannot be read or translated,\n"
    "2 bad usage or a file that cannot be written.\n";

// Accepts a letter or underscore followed by letters, digits and underscores. An empty string
// fails first, so the look at s[0] has a character to read.
bool is_identifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    // The cast to unsigned char is needed because the <cctype> functions are undefined for
    // negative values other than EOF, which a plain char above 0x7F can be.
    for (char ch : s) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    }
    return true;
}

// Reads a decimal number and checks it against the range low to high, both ends included.
// std::stol throws when there are no digits or the number does not fit a long, and either case
// ends as false. *value is written only on success.
bool parse_count(const std::string& text, long low, long high, long* value) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used);
        // `used` is how many characters the number took, so trailing text is refused: "12x" gives
        // 2 against a size of 3.
        if (used != text.size() || v < low || v > high) return false;
        *value = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    RecompileOptions options;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as an option or an image. Whatever it starts with, the argument is taken
        // as it stands.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83recomp: %s needs a value\n%s", arg.c_str(), kUsage);
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string text;
        long count = 0;
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(output)) return 2;
        } else if (arg == "-p" || arg == "--prefix") {
            if (!value(options.output.prefix)) return 2;
        } else if (arg == "-m" || arg == "--map") {
            if (!value(options.map_path)) return 2;
        } else if (arg == "-i" || arg == "--interpreted") {
            if (!value(options.interpreted_path)) return 2;
        } else if (arg == "-n" || arg == "--namespace") {
            if (!value(options.output.name_space)) return 2;
        } else if (arg == "--name") {
            if (!value(options.output.image_name)) return 2;
        } else if (arg == "--files" || arg == "--max-body") {
            if (!value(text)) return 2;
            const bool files = arg == "--files";
            // The upper bounds also keep the narrowing casts below lossless, to int for the file
            // count and to uint32_t for the body size.
            if (!parse_count(text, 1, files ? 1000 : 1000000, &count)) {
                std::fprintf(stderr, "sm83recomp: %s needs a number from 1 to %d, not '%s'\n", arg.c_str(),
                             files ? 1000 : 1000000, text.c_str());
                return 2;
            }
            if (files) {
                options.output.body_files = int(count);
            } else {
                options.max_body_instructions = uint32_t(count);
            }
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83recomp: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (options.image_path.empty()) {
            options.image_path = arg;
        } else {
            std::fprintf(stderr, "sm83recomp: one image at a time (%s and %s)\n", options.image_path.c_str(),
                         arg.c_str());
            return 2;
        }
    }
    // Checked after the loop, so options and image may come in whatever order. The usage text goes
    // to stderr here with status 2, while a request for help prints it to stdout with status 0.
    if (options.image_path.empty() || output.empty() || options.output.prefix.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The namespace may be left empty, but the prefix may not, as tested above. A nested name such
    // as a::b is refused because of its colons.
    if (!is_identifier(options.output.prefix) ||
        (!options.output.name_space.empty() && !is_identifier(options.output.name_space))) {
        std::fputs("sm83recomp: the prefix and the namespace must be C++ identifiers\n", stderr);
        return 2;
    }
    // The default drops the folders: roms/game.gb is shown as game.gb.
    if (options.output.image_name.empty()) {
        options.output.image_name = std::filesystem::path(options.image_path).filename().string();
    }

    // The generated sources come back in memory. Messages are printed before ok is looked at,
    // because a successful run can carry warnings too.
    RecompileResult result = sm83recomp::recompile(options);
    std::fputs(result.messages.c_str(), stderr);
    if (!result.ok) return 1;

    // The folder is made only once translation has succeeded, so bad input creates nothing. With
    // the error_code overload a failure is reported through ec instead of an exception, and a
    // folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    if (ec) {
        std::fprintf(stderr, "sm83recomp: cannot create %s: %s\n", output.c_str(), ec.message().c_str());
        return 2;
    }
    // Writing stops at the first file that fails, and those written before it stay in the folder.
    for (const GeneratedFile& file : result.files) {
        const std::filesystem::path path = std::filesystem::path(output) / file.name;
        if (!file_io::write_file(path.string(), file.text)) {
            std::fprintf(stderr, "sm83recomp: cannot write %s\n", path.string().c_str());
            return 2;
        }
    }
    return 0;
}
