// sm83events: the event scripts of the script banks as assembler source.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "event_scripts.h"
#include "file_io.h"

namespace {

const char kUsage[] =
    "usage: sm83events -c commands.txt -o scripts.asm banks.txt\n"
    "       sm83events -c commands.txt -o group.asm --at $AAAA banks.txt group.txt\n"
    "  -c, --commands FILE  the command list\n"
    "  -o, --output FILE    the assembler source to write\n"
    "  --at $AAAA           one group file alone (a test's own scripts), its word\n"
    "                       table and scripts at $AAAA of its bank and its entry\n"
    "                       of the bank's group table naming them\n"
    "  -h, --help           this text\n"
    "Without --at, the group files group_GG.txt are read from the bank list's folder.\n"
    "Exit status: 0 done, 1 a source that does not convert (an unknown command,\n"
    "a wrong operand count, a script past its group's count, a bank past its\n"
    "filler group), 2 bad usage or a file that cannot be read or written.\n";

// Returns the status it is given, so that a caller can report and leave main in one statement; bad
// usage is reported apart, as it prints kUsage too.
int fail(const std::string& message, int status) {
    std::fprintf(stderr, "sm83events: error: %s\n", message.c_str());
    return status;
}

}  // namespace

// Options are checked first, then the command list is parsed for both modes. With --at one named
// group file is converted; without it the bank list's folder is searched for group files. Either
// way the output is written last, so a source that does not convert leaves an existing output file
// as it was.
int main(int argc, char** argv) {
    std::string commands_path, output, input, group_path, at;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output" || arg == "-c" || arg == "--commands" || arg == "--at") {
            // The value is the next argument whatever it looks like, even one with a leading dash,
            // so it has to exist before argv is advanced.
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83events: %s needs a value\n%s", arg.c_str(), kUsage);
                return 2;
            }
            (arg == "-o" || arg == "--output" ? output : arg == "--at" ? at : commands_path) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "sm83events: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else if (input.empty()) {
            // The first plain argument is the bank list. A second one is taken as the group file
            // only if --at came before it.
            input = arg;
        } else if (group_path.empty() && !at.empty()) {
            group_path = arg;
        } else {
            std::fprintf(stderr, "sm83events: one bank list only (%s and %s)\n%s", input.c_str(), arg.c_str(), kUsage);
            return 2;
        }
    }
    // --at and the group file go together: one without the other is bad usage. An option given an
    // empty value counts as missing.
    if (input.empty() || output.empty() || commands_path.empty() || at.empty() != group_path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    unsigned long address = 0;
    if (!at.empty()) {
        char* end = nullptr;
        // The $ is optional: $4100 and 4100 both give 0x4100.
        const char* digits = at.c_str() + (at[0] == '$' ? 1 : 0);
        address = std::strtoul(digits, &end, 16);
        // Rejects a lone $, trailing characters such as the g in 41g, and values past 16 bits; the
        // cast to int below relies on that range.
        if (!*digits || *end || address > 0xFFFF) {
            std::fprintf(stderr, "sm83events: --at takes an address $AAAA, not %s\n%s", at.c_str(), kUsage);
            return 2;
        }
    }
    std::string commands_text, banks;
    if (!file_io::read_file(commands_path, &commands_text)) return fail("cannot read " + commands_path, 2);
    if (!file_io::read_file(input, &banks)) return fail("cannot read " + input, 2);
    std::vector<sm83events::Command> commands;
    std::string error;
    // The parser's message has only the line number, so the file name is added here; the
    // converters' messages already name their file.
    if (!sm83events::parse_commands(commands_text, &commands, &error)) return fail(commands_path + ": " + error, 1);

    if (!group_path.empty()) {
        sm83events::GroupFile file{group_path, {}};
        if (!file_io::read_file(group_path, &file.text)) return fail("cannot read " + group_path, 2);
        std::string source;
        if (!sm83events::group_scripts_source(commands, input, banks, file, int(address), &source, &error))
            return fail(error, 1);
        if (!file_io::write_file(output, source)) return fail("cannot write " + output, 2);
        return 0;
    }

    std::map<int, sm83events::GroupFile> groups;
    namespace fs = std::filesystem;
    // A bare banks.txt has an empty parent path, which stands for the current folder.
    const fs::path folder = fs::path(input).parent_path().empty() ? fs::path(".") : fs::path(input).parent_path();
    std::error_code ec;
    std::vector<fs::path> paths;
    // If the folder cannot be opened, ec is set and the iterator equals the end, so the loop does
    // not run.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) paths.push_back(entry.path());
    if (ec) return fail("cannot read the folder " + folder.string(), 2);
    // Directory order is unspecified; sorting makes the first file reported as bad the same on
    // each run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        const std::string name = path.filename().string();
        // Twelve characters are group_ (6), two digits and .txt (4). The length test comes first
        // so that substr(8) stays in range. Other files, the bank list among them, are skipped.
        if (name.size() != 12 || name.rfind("group_", 0) != 0 || name.substr(8) != ".txt") continue;
        const std::string digits = name.substr(6, 2);
        // Lower case only gives each group number a single possible file name, and stoi below
        // always gets valid hex: group_1a.txt becomes key 26.
        if (digits.find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail(path.string() + ": a group file is named group_GG.txt, GG in lower-case hex", 1);
        sm83events::GroupFile file{path.string(), {}};
        if (!file_io::read_file(path.string(), &file.text)) return fail("cannot read " + path.string(), 2);
        groups[std::stoi(digits, nullptr, 16)] = file;
    }
    std::string source;
    if (!sm83events::event_scripts_source(commands, input, banks, groups, &source, &error)) return fail(error, 1);
    if (!file_io::write_file(output, source)) return fail("cannot write " + output, 2);
    return 0;
}
