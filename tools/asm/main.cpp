// sm83asm: assembles and links SM83 sources into a Game Boy cartridge image.
#include <cstdio>
#include <cstring>
#include <string>

#include "file_io.h"
#include "sm83asm.h"

using sm83asm::Sm83Options;
using sm83asm::Sm83Result;
using sm83asm::sm83_build;

namespace {

const char kUsage[] =
    "usage: sm83asm [options] main.asm [more.asm ...]\n"
    "  -o, --output FILE   cartridge image to write\n"
    "  -m, --map FILE      map file to write\n"
    "  -l, --lines FILE    source line of each instruction to write\n"
    "  -I, --include DIR   folder searched by INCLUDE and INCBIN (repeatable)\n"
    "  -d, --depfile FILE  Make-style list of the files the image depends on\n"
    "  -h, --help          this text\n"
    "Sources are assembled in order as one program. Exit status: 0 done,\n"
    "1 errors in the sources, 2 bad usage or a file that cannot be written.\n";

std::string escape_make(const std::string& path) {
    std::string out;
    for (char ch : path) {
        if (ch == ' ' || ch == '#') out += '\\';
        if (ch == '$') out += '$';
        out += ch;
    }
    return out;
}

}  // namespace

// Parses all arguments before building, so a usage mistake returns 2 with nothing assembled. The
// outputs are written one after another once the build has succeeded; if one fails, those written
// before it stay on disk.
int main(int argc, char** argv) {
    Sm83Options options;
    std::string output, map, lines, depfile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves the loop's `i` past it, so the
        // value is not parsed again. It is taken as it stands: `-o -m` names the output file `-m`.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83asm: %s needs a value\n%s", arg.c_str(), kUsage);
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            if (!value(output)) return 2;
        } else if (arg == "-m" || arg == "--map") {
            if (!value(map)) return 2;
        } else if (arg == "-l" || arg == "--lines") {
            if (!value(lines)) return 2;
        } else if (arg == "-d" || arg == "--depfile") {
            if (!value(depfile)) return 2;
        } else if (arg == "-I" || arg == "--include") {
            std::string dir;
            if (!value(dir)) return 2;
            options.include_dirs.push_back(dir);
        } else if (arg.size() > 2 && arg.compare(0, 2, "-I") == 0) {
            // The joined form: `-Iinc` adds `inc`. A bare `-I` was matched above and takes the
            // next argument instead.
            options.include_dirs.push_back(arg.substr(2));
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83asm: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            options.sources.push_back(arg);
        }
    }
    if (options.sources.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    Sm83Result result = sm83_build(options);
    // Printed before the result is tested, so messages from a successful build are shown too.
    std::fputs(result.messages.c_str(), stderr);
    if (!result.ok) {
        std::fprintf(stderr, "sm83asm: %d error%s\n", result.errors, result.errors == 1 ? "" : "s");
        return 1;
    }
    // An output that was not asked for is skipped, so a run with sources alone still checks that
    // they build.
    if (!output.empty() && !file_io::write_file(output, result.rom)) {
        std::fprintf(stderr, "sm83asm: cannot write %s\n", output.c_str());
        return 2;
    }
    if (!map.empty() && !file_io::write_file(map, result.map)) {
        std::fprintf(stderr, "sm83asm: cannot write %s\n", map.c_str());
        return 2;
    }
    if (!lines.empty() && !file_io::write_file(lines, result.lines)) {
        std::fprintf(stderr, "sm83asm: cannot write %s\n", lines.c_str());
        return 2;
    }
    if (!depfile.empty()) {
        // The rule's target is the image or, without `-o`, the map. For `-o game.gb` and one
        // dependency the text is `game.gb: \`, then `main.asm` indented on a line of its own.
        std::string text = escape_make(output.empty() ? map : output) + ":";
        for (const std::string& dep : result.dependencies) text += " \\\n  " + escape_make(dep);
        text += "\n";
        if (!file_io::write_file(depfile, text)) {
            std::fprintf(stderr, "sm83asm: cannot write %s\n", depfile.c_str());
            return 2;
        }
    }
    return 0;
}
