// Assembles and links a generated source of 100,000 lines and prints the time.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "sm83asm.h"

namespace {

// Typical game code: routines with local loops, calls, data tables, macros,
// spread over floating ROMX sections.
std::string generate(int lines) {
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 24);
    int count = 0;
    auto line = [&](const std::string& s) {
        text += s;
        text += '\n';
        ++count;
    };
    line("DEF SPEED EQU 3");
    line("MACRO add_to");
    line("  ld a, [\\1]");
    line("  add a, \\2");
    line("  ld [\\1], a");
    line("ENDM");
    line("SECTION \"vars\", WRAM0");
    line("wValue: ds 1");
    line("wTable: ds 16");
    int routine = 0;
    while (count < lines) {
        // A routine takes 39 bytes with its data, so 400 of them make 15,600 and fit one ROMX bank
        // of 16,384 bytes. A section cannot span banks, so more than 420 routines in one would not
        // link.
        if (routine % 400 == 0) line("SECTION \"code " + std::to_string(routine / 400) + "\", ROMX");
        std::string name = "Routine" + std::to_string(routine);
        line(name + ":");
        line("  ld hl, wTable");
        line("  ld b, 16");
        line(".loop:");
        line("  ld a, [hl+]");
        line("  add_to wValue, SPEED");
        line("  dec b");
        line("  jr nz, .loop");
        // Half the index names this or an earlier routine, so each call has a defined target,
        // often in another section.
        line("  call Routine" + std::to_string(routine / 2));
        line("  ld a, BANK(" + name + ")");
        line("  ld de, " + name + ".data");
        line("  ret");
        line(".data:");
        line("  db 1, 2, 3, 4, \"text\", 0");
        line("  dw " + name + ", .loop");
        ++routine;
    }
    return text;
}

}  // namespace

int main() {
    const int kLines = 100000;
    std::map<std::string, std::string> files = {{"bench.asm", generate(kLines)}};
    sm83asm::Sm83Options options;
    options.sources = {"bench.asm"};
    // The options hold a pointer, so the map must outlive all the builds.
    options.memory_files = &files;
    double best = 1e9;
    sm83asm::Sm83Result result;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        result = sm83asm::sm83_build(options);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The fastest run is kept because other load on the machine can only add time.
        if (ms < best) best = ms;
    }
    // Checks the last run's result, which stands for the others as all three get the same input.
    if (!result.ok) {
        std::fprintf(stderr, "%s", result.messages.c_str());
        return 1;
    }
    std::printf("asm_benchmark: assembled and linked %d lines (%zu KiB image, %zu KiB map) in %.1f ms (best of 3)\n",
                kLines, result.rom.size() / 1024, result.map.size() / 1024, best);
    return 0;
}
