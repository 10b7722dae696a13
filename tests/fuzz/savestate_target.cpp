// Savestate loader under fuzzing. An input is a whole savestate file of the
// built-in image; the seed corpus holds real ones of the game on both models
// (written by the savestate seed tests), and the fuzzer changes one block of
// a file at a time (fuzz_savestate_mutate), so every block is reached.
// The file is loaded into a machine that was just put back to power-on.
// Checked: a refused file leaves the machine as it was; a file that loads is
// run for a while, written back and loaded into the machine of the other
// model, which must take it, hold the same state and run on the same way.
#include <cstring>
#include <random>

#include "fuzz_support.h"
#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::check;

constexpr uint64_t RUN_CYCLES = 12000;
constexpr uint64_t RUN_AFTER_RELOAD = 4000;

// A machine of each model, kept from input to input, and the power-on
// savestate that puts it back before each one.
struct Machine {
    GBContext* ctx;
    std::string power_on;
};

Machine& machine_at_power_on(fuzz_support::Model model) {
    static Machine machines[2] = {
        {fuzz_support::builtin_machine(fuzz_support::Model::colour), fuzz_support::scratch_path("colour.state")},
        {fuzz_support::builtin_machine(fuzz_support::Model::monochrome),
         fuzz_support::scratch_path("monochrome.state")},
    };
    static const bool saved = [] {
        for (Machine& m : machines) check(gb_context_save_state_file(m.ctx, m.power_on.c_str()), "power-on is saved");
        return true;
    }();
    (void)saved;
    Machine& m = machines[model == fuzz_support::Model::colour ? 0 : 1];
    check(gb_context_load_state_file(m.ctx, m.power_on.c_str()), "the power-on state loads");
    return m;
}

// Everything a savestate holds, taken from the machine itself.
Bytes machine_state(const GBContext* ctx) {
    Bytes state(GB_SAVESTATE_CORE_SIZE);
    gbrt_capture_core_state(ctx, state.data());
    auto append = [&state](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        state.insert(state.end(), bytes, bytes + size);
    };
    if (ctx->eram) append(ctx->eram, size_t(ctx->eram_size));
    append(ctx->wram, GB_WRAM_SIZE);
    append(ctx->vram, GB_VRAM_SIZE);
    append(ctx->oam, GB_OAM_SIZE);
    append(ctx->hram, GB_HRAM_SIZE);
    append(ctx->io, GB_IO_SIZE);
    append(ctx->ppu, sizeof(GBPpu));
    uint8_t apu[GB_SAVESTATE_APU_SIZE];
    check(gb_audio_save_state(ctx->apu, apu, sizeof apu), "the sound unit's record can be taken");
    append(apu, sizeof apu);
    return state;
}

// The model a file's configuration names, so the machine it is loaded into
// started as the program would for it.
fuzz_support::Model file_model(const uint8_t* data, size_t size) {
    constexpr size_t model_at =
        GB_SAVESTATE_HEADER_SIZE + offsetof(GBSavestateCore, config) + offsetof(GBConfig, model);
    uint32_t model = GB_MODEL_CGB;
    if (size >= model_at + sizeof model) std::memcpy(&model, data + model_at, sizeof model);
    return model == GB_MODEL_CGB ? fuzz_support::Model::colour : fuzz_support::Model::monochrome;
}

// A block of the file: [offset, offset + size).
struct Block {
    size_t offset;
    size_t size;
    unsigned weight;  // how often it is chosen
};

// The blocks of a file laid out as its header says, each cut to the file.
std::vector<Block> file_blocks(const uint8_t* data, size_t size) {
    std::vector<Block> blocks;
    if (size < GB_SAVESTATE_HEADER_SIZE) return blocks;
    GBSavestateHeader header;
    std::memcpy(&header, data, sizeof header);
    size_t at = 0;
    auto add = [&](uint64_t length, unsigned weight) {
        const size_t start = at;
        const size_t end = length > size - at ? size : at + size_t(length);
        at = end;
        if (end > start) blocks.push_back({start, end - start, weight});
    };
    add(GB_SAVESTATE_HEADER_SIZE, 6);
    add(GB_SAVESTATE_CORE_SIZE, 24);
    add(header.eram_size, 3);
    add(header.wram_size, 3);
    add(header.vram_size, 3);
    add(header.oam_size, 3);
    add(header.hram_size, 2);
    add(header.io_size, 10);
    if (header.ppu_size == sizeof(GBPpu)) {
        add(offsetof(GBPpu, framebuffer), 16);
        add(sizeof(GBPpu::framebuffer), 2);
        add(offsetof(GBPpu, bg_palette_ram) - offsetof(GBPpu, color_framebuffer), 1);
        add(sizeof(GBPpu) - offsetof(GBPpu, bg_palette_ram), 4);
    } else {
        add(header.ppu_size, 4);
    }
    add(header.apu_size, 14);
    return blocks;
}

}  // namespace

size_t fuzz_savestate_mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed, FuzzMutator mutate) {
    std::minstd_rand random(seed);
    const std::vector<Block> blocks = file_blocks(data, size);
    unsigned total = 0;
    for (const Block& block : blocks) total += block.weight;
    // Now and then the whole file, so that sizes and cuts change too.
    if (total == 0 || random() % 16 == 0) return mutate(data, size, max_size);
    unsigned pick = unsigned(random() % total);
    const Block* block = &blocks.front();
    for (const Block& b : blocks) {
        if (pick < b.weight) {
            block = &b;
            break;
        }
        pick -= b.weight;
    }
    const size_t window = std::min<size_t>(block->size, 1 + random() % 24);
    const size_t offset = block->offset + random() % (block->size - window + 1);
    Bytes part(data + offset, data + offset + window);
    const size_t changed = mutate(part.data(), part.size(), part.size());
    std::memcpy(data + offset, part.data(), std::min(changed, window));
    return size;
}

int fuzz_savestate_input(const uint8_t* data, size_t size) {
    const fuzz_support::Model model = file_model(data, size);
    const std::string& path = fuzz_support::scratch_path("input.state");
    fuzz_support::write_scratch(path, data, size);

    GBContext* ctx = machine_at_power_on(model).ctx;
    const Bytes before = machine_state(ctx);
    if (!gb_context_load_state_file(ctx, path.c_str())) {
        check(machine_state(ctx) == before, "a refused savestate leaves the machine as it was");
        return 0;
    }
    fuzz_support::run_cycles(ctx, RUN_CYCLES);

    const std::string& written = fuzz_support::scratch_path("written.state");
    check(gb_context_save_state_file(ctx, written.c_str()), "a loaded machine can be saved");
    // The second machine started as the other model: slot files are shared
    // by both, and a file's configuration replaces the machine's.
    const fuzz_support::Model other =
        model == fuzz_support::Model::colour ? fuzz_support::Model::monochrome : fuzz_support::Model::colour;
    GBContext* copy = machine_at_power_on(other).ctx;
    check(gb_context_load_state_file(copy, written.c_str()), "a savestate written after a load loads again");
    check(machine_state(copy) == machine_state(ctx), "the reloaded machine holds the saved state");
    fuzz_support::run_cycles(ctx, RUN_AFTER_RELOAD);
    fuzz_support::run_cycles(copy, RUN_AFTER_RELOAD);
    check(machine_state(copy) == machine_state(ctx), "the reloaded machine runs on as the saved one");
    return 0;
}
