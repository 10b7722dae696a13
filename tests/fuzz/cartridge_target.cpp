// A chosen cartridge file under fuzzing. The input makes the image:
//   byte 0     cartridge type ($0147)
//   byte 1     ROM size code ($0148)
//   byte 2     RAM size code ($0149)
//   byte 3     colour flag ($0143)
//   byte 4     the file's size: a few bytes past the header, the size the
//              header gives (at most 256 KiB), a bank boundary and a bit,
//              or the header and the input's code alone
//   the rest   code, from $0150 of every bank on, repeated to the bank's end
// The file is read and loaded as the program does with a chosen file
// (replacing the built-in image) and run on both models for a bounded
// number of cycles, then written to a savestate.
// Checked: the image loaded is the file; the savestate of the running
// machine loads into a second machine with the same image.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "host/app/rom_prompt.h"
#include "runtime/context.h"
#include "runtime/savestate.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::check;

constexpr uint64_t RUN_CYCLES = 30000;
constexpr size_t BANK = 0x4000;
constexpr size_t LARGEST = 0x40000;

const std::string& cartridge_path() { return fuzz_support::scratch_path("chosen.gbc"); }

const GBRomPromptHost kHost = {
    [](std::string* path) {
        *path = cartridge_path();
        return true;
    },
    [](const char*) {},
};

Bytes image(fuzz_support::InputReader& in) {
    uint8_t header[4];
    for (uint8_t& b : header) b = in.byte();
    const uint8_t size_form = in.byte();
    const uint8_t* code = in.rest();
    const size_t code_size = in.left();

    size_t size = 0;
    switch (size_form & 3) {
        case 0: size = 0x150 + (size_form >> 2); break;
        case 1: size = std::min<size_t>(size_t(0x8000) << (header[1] & 0x0F), LARGEST); break;
        case 2: size = BANK * (1 + (size_form >> 2) % 32) + (size_form >> 7); break;
        default: size = 0x150 + code_size; break;
    }
    Bytes rom(size, 0);
    Bytes bank_code(BANK - 0x150, 0);
    for (size_t i = 0; code_size && i < bank_code.size(); ++i) bank_code[i] = code[i % code_size];
    for (size_t bank = 0; bank + 0x150 < size; bank += BANK) {
        std::memcpy(&rom[bank + 0x150], bank_code.data(), std::min(bank_code.size(), size - bank - 0x150));
    }
    const uint8_t entry[] = {0x00, 0xC3, 0x50, 0x01};  // nop; jp $0150
    for (size_t i = 0; i < sizeof entry && 0x100 + i < size; ++i) rom[0x100 + i] = entry[i];
    const char title[] = "FUZZCART";
    for (size_t i = 0; i < sizeof title - 1 && 0x134 + i < size; ++i) rom[0x134 + i] = uint8_t(title[i]);
    const size_t fields[] = {0x147, 0x148, 0x149, 0x143};
    for (size_t i = 0; i < 4; ++i) {
        if (fields[i] < size) rom[fields[i]] = header[i];
    }
    return rom;
}

void run_chosen(fuzz_support::Model model, const Bytes& rom) {
    uint64_t size = 0;
    std::string path;
    uint8_t* chosen = gb_prompt_for_rom(&size, kHost, &path);
    check(chosen != nullptr && size == rom.size() && std::memcmp(chosen, rom.data(), rom.size()) == 0,
          "the chosen file is read whole");
    GBContext* ctx = fuzz_support::builtin_machine(model);
    check(gb_load_chosen_cartridge(ctx, chosen, size, path, kHost) == GBChosenCartridge::loaded,
          "a chosen image loads");
    std::free(chosen);
    check(ctx->rom_size == rom.size() && std::memcmp(ctx->rom, rom.data(), rom.size()) == 0,
          "the machine runs the chosen image");
    fuzz_support::run_cycles(ctx, RUN_CYCLES);

    const std::string& state = fuzz_support::scratch_path("cartridge.state");
    check(gb_context_save_state_file(ctx, state.c_str()), "a running cartridge can be saved");
    GBContext* copy = gb_context_create(&ctx->config);
    check(gb_load_chosen_cartridge(copy, rom.data(), rom.size(), path, kHost) == GBChosenCartridge::loaded,
          "the image loads again");
    check(gb_context_load_state_file(copy, state.c_str()), "a running cartridge's savestate loads");
    gb_context_destroy(copy);
    gb_context_destroy(ctx);
}

}  // namespace

int fuzz_cartridge_input(const uint8_t* data, size_t size) {
    fuzz_support::InputReader in(data, size);
    const Bytes rom = image(in);
    fuzz_support::write_scratch(cartridge_path(), rom.data(), rom.size());
    run_chosen(fuzz_support::Model::colour, rom);
    run_chosen(fuzz_support::Model::monochrome, rom);
    return 0;
}
