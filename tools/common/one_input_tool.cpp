/*
 * Shared command-line handling for tools that take one input and one output file.
 * parse_command_line either fills the arguments and returns nothing, meaning carry on, or returns
 * the exit status to end with: 0 after help, 2 after bad usage.
 */
#include "one_input_tool.h"

#include <cstdio>

namespace one_input_tool {

std::optional<int> parse_command_line(int argc, char** argv, const Usage& usage, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(usage.text, stdout);
            return 0;
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a value\n%s", usage.tool, arg.c_str(), usage.text);
                return 2;
            }
            // Takes the next argument whatever it looks like, even with a leading dash, and steps
            // past it. A repeated option replaces the earlier value.
            args->output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "%s: unknown option %s\n%s", usage.tool, arg.c_str(), usage.text);
            return 2;
        } else if (args->input.empty()) {
            args->input = arg;
        } else if (usage.names_both_inputs) {
            std::fprintf(stderr, "%s: one %s only (%s and %s)\n%s", usage.tool, usage.input, args->input.c_str(),
                         arg.c_str(), usage.text);
            return 2;
        } else {
            std::fprintf(stderr, "%s: one %s only\n%s", usage.tool, usage.input, usage.text);
            return 2;
        }
    }
    // Both files are required; this also catches names given as empty strings.
    if (args->input.empty() || args->output.empty()) {
        std::fputs(usage.text, stderr);
        return 2;
    }
    return std::nullopt;
}

// Returns the status it was given, so a caller can report and leave in one statement.
int fail(const Usage& usage, const std::string& message, int status) {
    std::fprintf(stderr, "%s: %s%s\n", usage.tool, usage.label, message.c_str());
    return status;
}

}  // namespace one_input_tool
