// sm83tracks: builds the sound data of one bank from its source.
#include <cstdint>
#include <string>
#include <vector>

#include "one_input_tool.h"
#include "sound_bank.h"

namespace {

const char kUsage[] =
    "usage: sm83tracks -o bank.bin source.txt\n"
    "  -o, --output FILE   the bank's bytes from $4001 on\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a source that is not valid or does not fit, 2 bad\n"
    "usage or a file that cannot be read or written.\n";

const one_input_tool::Usage kTool{.tool = "sm83tracks", .text = kUsage, .input = "source"};

}  // namespace

int main(int argc, char** argv) {
    // build_sound_bank is the tool's whole build step. The template arguments follow its
    // signature: the source comes in as a string, the bank goes out as bytes, and false with an
    // error text reports a source that failed.
    return one_input_tool::run<std::string, std::vector<uint8_t>>(argc, argv, kTool, sm83tracks::build_sound_bank);
}
