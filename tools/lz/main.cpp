// sm83lz: compresses a binary file into one block of the cartridge's LZ format.
#include <cstdint>
#include <string>
#include <vector>

#include "lz_compress.h"
#include "one_input_tool.h"

namespace {

const char kUsage[] =
    "usage: sm83lz -o block.bin input\n"
    "  -o, --output FILE   the compressed block to write\n"
    "  -h, --help          this text\n"
    "Exit status: 0 done, 1 an input that cannot be compressed (empty, longer\n"
    "than 65535 bytes, or unencodable), 2 bad usage or a file that cannot be\n"
    "read or written.\n";

const one_input_tool::Usage kTool{.tool = "sm83lz", .text = kUsage};

}  // namespace

int main(int argc, char** argv) {
    return one_input_tool::run<std::vector<uint8_t>, std::vector<uint8_t>>(argc, argv, kTool, sm83lz::compress);
}
