// sm83entries: the stand-ins of the routine entries not written yet, and the
// checks of the assembled image against the entry list.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "entry_check.h"
#include "entry_list.h"
#include "file_io.h"
#include "trap_source.h"

namespace {

const char kUsage[] =
    "usage: sm83entries traps -o traps.asm entries.txt\n"
    "       sm83entries check -m image.map -r image.gbc -o interpreted.txt [-i interpreter_entries.txt]\n"
    "                         entries.txt\n"
    "  traps   writes the assembly of the traps and interim rets of the entries\n"
    "          not written yet\n"
    "  check   checks that every written or interim entry has its label at its\n"
    "          place in the map and that no section's code runs on into a gap\n"
    "          after it or into the next section without a guard, and writes\n"
    "          the list of entries that start in the interpreter for the\n"
    "          recompiler (without the entries that are still traps)\n"
    "Exit status: 0 done, 1 a bad entry list, map or image or a failed check, 2 bad\n"
    "usage or a file that cannot be read or written.\n";

// For mistakes on the command line only: the whole usage text follows the message. Files that
// cannot be read or written also give status 2, but print a single line without it.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "sm83entries: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The messages arrive complete from the parsers and checks, so nothing is put in front of them.
// The status is 1 whatever their number.
int report(const std::vector<std::string>& problems) {
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the first argument; a `-h` in an option's place after the command
    // is an unknown option.
    if (argc >= 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2) return usage_error("a command is needed");
    const std::string command = argv[1];
    if (command != "traps" && command != "check") return usage_error("unknown command " + command);
    std::string output, map_path, image_path, interpreted_path, entries_path;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it again as the entry list. The value is taken as it stands, even with a
        // leading dash, and a repeated option replaces the earlier value.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        // `-o` serves both commands. The other three options are tested together with the command,
        // so under `traps` an `-m` drops through to the unknown option message.
        if (arg == "-o" || arg == "--output") {
            ok = value(output);
        } else if (command == "check" && (arg == "-m" || arg == "--map")) {
            ok = value(map_path);
        } else if (command == "check" && (arg == "-r" || arg == "--rom")) {
            ok = value(image_path);
        } else if (command == "check" && (arg == "-i" || arg == "--interpreted")) {
            ok = value(interpreted_path);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage_error("unknown option " + arg);
        } else if (entries_path.empty()) {
            entries_path = arg;
        } else {
            return usage_error("one entry list only (" + entries_path + " and " + arg + ")");
        }
        if (!ok) return usage_error(arg + " needs a value");
    }
    // `-i` is not demanded: `check` also runs without a list of interpreted entries.
    if (entries_path.empty() || output.empty() || (command == "check" && (map_path.empty() || image_path.empty()))) {
        return usage_error("missing arguments");
    }

    std::string entries_text;
    if (!file_io::read_file(entries_path, &entries_text)) {
        std::fprintf(stderr, "sm83entries: error: cannot read %s\n", entries_path.c_str());
        return 2;
    }
    std::vector<sm83entries::Entry> entries;
    // Still empty after parse_entries succeeds, so further down it holds the findings of the
    // checks alone.
    std::vector<std::string> problems;
    if (!sm83entries::parse_entries(entries_text, entries_path, &entries, &problems)) return report(problems);

    std::string text;
    if (command == "traps") {
        // Only the file name is passed, without its directories, so the name in the output's
        // opening comment does not depend on where the list lies.
        text = sm83entries::trap_source(entries, std::filesystem::path(entries_path).filename().string());
    } else {
        std::string map_text, error;
        if (!file_io::read_file(map_path, &map_text)) {
            std::fprintf(stderr, "sm83entries: error: cannot read %s\n", map_path.c_str());
            return 2;
        }
        std::vector<uint8_t> image;
        if (!file_io::read_file(image_path, &image)) {
            std::fprintf(stderr, "sm83entries: error: cannot read %s\n", image_path.c_str());
            return 2;
        }
        sm83entries::ImageMap map;
        // Without a usable map there is nothing to check, so this failure ends the run at once.
        // The findings of the checks below are gathered instead, and one run shows them all.
        if (!sm83entries::parse_map(map_text, map_path, &map, &error)) return report({error});
        problems = sm83entries::check_written_entries(entries, map.labels, entries_path);
        const std::vector<std::string> gaps = sm83entries::check_fall_through(map, image, map_path, image_path);
        problems.insert(problems.end(), gaps.begin(), gaps.end());
        std::string list_text;
        // Without `-i` list_text stays empty, and interpreted_list then produces its comment lines
        // with no places.
        if (!interpreted_path.empty() && !file_io::read_file(interpreted_path, &list_text)) {
            std::fprintf(stderr, "sm83entries: error: cannot read %s\n", interpreted_path.c_str());
            return 2;
        }
        std::vector<std::string> list_problems;
        // text is filled only on success. On failure list_problems holds at least one message, so
        // the report below returns before an unfilled text could be written.
        if (!sm83entries::interpreted_list(entries, list_text, interpreted_path, &text, &list_problems)) {
            problems.insert(problems.end(), list_problems.begin(), list_problems.end());
        }
        // Comes before the write, so a failed check leaves an existing output file as it was.
        if (!problems.empty()) return report(problems);
    }
    if (!file_io::write_file(output, text)) {
        std::fprintf(stderr, "sm83entries: error: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
