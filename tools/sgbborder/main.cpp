// sgbborder: converts a Super Game Boy border from its text form into the
// block of a border bank (sgb_border.h).
#include <cstdint>
#include <string>
#include <vector>

#include "one_input_tool.h"
#include "sgb_border.h"

namespace {

const char kUsage[] =
    "usage: sgbborder -o block.bin border.txt\n"
    "  -o, --output FILE   the block to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 a border text with an error, 2 bad usage or a file\n"
    "that cannot be read or written.\n";

const one_input_tool::Usage kTool{.tool = "sgbborder", .text = kUsage, .label = ""};

}  // namespace

int main(int argc, char** argv) {
    return one_input_tool::run<std::string, std::vector<uint8_t>>(argc, argv, kTool, sgb_border::convert);
}
