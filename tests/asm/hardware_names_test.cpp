// The game's hardware include and the runtime's register header name the same
// registers and bits with the same values.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asm_test_support.h"
#include "runtime/hw_registers.h"

namespace {

// Checks that two lists of hardware names agree in both directions. The runtime's list macro is
// expanded into a table; the first test assembles each of its names through the include and
// compares the emitted words with the table. The second reads the include as text and looks for
// definitions that the table lacks.
struct HardwareName {
    const char* name;
    uint16_t value;
};

#define GB_LIST_HARDWARE_NAME(name, value) {#name, value},
const HardwareName RUNTIME_NAMES[] = {GB_HARDWARE_NAMES(GB_LIST_HARDWARE_NAME)};
#undef GB_LIST_HARDWARE_NAME

std::string read_include() {
    std::ifstream in(HARDWARE_INCLUDE);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HardwareNames, IncludeAgreesWithTheRuntimeValueForValue) {
    const std::string include = read_include();
    ASSERT_FALSE(include.empty()) << "cannot read " << HARDWARE_INCLUDE;
    // Every runtime name, assembled through the include, as a little-endian word.
    std::string source = "INCLUDE \"hardware.inc\"\nSECTION \"names\", ROM0[$0200]\n";
    for (const HardwareName& n : RUNTIME_NAMES) source += std::string("dw ") + n.name + "\n";
    Sm83Result result = build_text(source, {{"hardware.inc", include}});
    ASSERT_TRUE(result.ok) << result.messages;
    const size_t count = std::size(RUNTIME_NAMES);
    std::vector<uint8_t> words = image_bytes(result, 0, 0x0200, 2 * count);
    for (size_t i = 0; i < count; ++i) {
        // Joins the low byte and the high byte: a value of $FF40 is emitted as 40 FF.
        EXPECT_EQ(words[2 * i] | (words[2 * i + 1] << 8), RUNTIME_NAMES[i].value) << RUNTIME_NAMES[i].name;
    }
}

TEST(HardwareNames, IncludeDefinesNothingTheRuntimeLacks) {
    std::set<std::string> runtime;
    for (const HardwareName& n : RUNTIME_NAMES) runtime.insert(n.name);
    const std::string include = read_include();
    std::istringstream lines(include);
    std::string line;
    int seen = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // Blank lines, comments and other directives fail this test and are passed over.
        std::string def, name, equ;
        if (!(words >> def >> name >> equ) || def != "DEF" || equ != "EQU") continue;
        ++seen;
        EXPECT_TRUE(runtime.count(name)) << name << " is not in runtime/hw_registers.h";
    }
    // With each counted name known to the runtime, an equal count means none is absent, provided
    // no name is defined twice.
    EXPECT_EQ(size_t(seen), runtime.size());
}

}  // namespace
