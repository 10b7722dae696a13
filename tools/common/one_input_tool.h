// The tools that turn one input file into one output file:
//   TOOL -o OUTPUT INPUT, or TOOL -h / --help.
// Exit status: 0 done, 1 an input that does not convert, 2 bad usage or a file
// that cannot be read or written.
#pragma once

#include <optional>
#include <string>

#include "file_io.h"

namespace one_input_tool {

struct Usage {
    const char* tool;               // the name the tool's messages start with
    const char* text;               // its usage text
    const char* input = "input";    // what it calls its input: "one input only"
    bool names_both_inputs = true;  // "one input only (a and b)", not just "one input only"
    const char* label = "error: ";  // between "TOOL: " and a message about a file or the conversion
};

struct Arguments {
    std::string input, output;
};

// Reads the command line into *args. Returns the exit status when the tool is
// to stop here: 0 after printing the usage for --help, 2 after a message on
// stderr for bad usage; nothing when it is to go on.
std::optional<int> parse_command_line(int argc, char** argv, const Usage& usage, Arguments* args);

// Prints "TOOL: <label><message>" on stderr and returns status.
int fail(const Usage& usage, const std::string& message, int status);

// The whole run: the command line, the input read as an Input, convert(input,
// &output, &error), the output written.
template <typename Input, typename Output, typename Convert>
int run(int argc, char** argv, const Usage& usage, Convert convert) {
    Arguments args;
    if (const std::optional<int> stop = parse_command_line(argc, argv, usage, &args)) return *stop;
    Input input;
    if (!file_io::read_file(args.input, &input)) return fail(usage, "cannot read " + args.input, 2);
    Output output;
    std::string error;
    if (!convert(input, &output, &error)) return fail(usage, args.input + ": " + error, 1);
    if (!file_io::write_file(args.output, output)) return fail(usage, "cannot write " + args.output, 2);
    return 0;
}

}  // namespace one_input_tool
