// Savestate loader under fuzzing. The first input byte chooses the shape:
//   bit 0 set: the rest is the whole file;
//   bit 0 clear: the rest is a list of 4-byte edits {region, offset low,
//     offset high, value} applied to a valid savestate of a running machine
//     (regions: header, core block, picture-processor fields, sound unit, the
//     whole file); with bit 1 also set the file is cut short by the last two
//     input bytes.
// A file that loads is then run for a while, so that accepted values meet
// the units that use them.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "runtime/audio.h"
#include "runtime/context.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"
#include "runtime/timing.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t PPU_FIELDS = offsetof(GBPpu, framebuffer);

struct Machine {
    GBContext* ctx;
    ~Machine() { gb_context_destroy(ctx); }
};

GBContext* fresh_machine(const std::string& rom) {
    GBConfig config{};
    config.model = GB_MODEL_CGB;
    config.audio_enabled = 1;
    config.serial_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    gb_context_load_rom(ctx, reinterpret_cast<const uint8_t*>(rom.data()), rom.size());
    gb_context_reset(ctx, true);
    return ctx;
}

struct Base {
    std::string rom;
    Bytes state;
    size_t ppu_offset;
};

const Base& base() {
    static const Base made = [] {
        Base b;
        b.rom = fuzz_support::random_code_rom();
        Machine machine{fresh_machine(b.rom)};
        for (int i = 0; i < 3; ++i) {
            gb_run_cycles(machine.ctx, 0);
            gb_reset_frame(machine.ctx);
        }
        gb_run_cycles(machine.ctx, 30000);
        const std::string& path = fuzz_support::scratch_path("base.state");
        if (!gb_context_save_state_file(machine.ctx, path.c_str())) std::abort();
        FILE* file = std::fopen(path.c_str(), "rb");
        uint8_t buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            b.state.insert(b.state.end(), buffer, buffer + n);
        std::fclose(file);
        b.ppu_offset = b.state.size() - GB_SAVESTATE_APU_SIZE - GB_SAVESTATE_PPU_SIZE;
        return b;
    }();
    return made;
}

Bytes edited_state(const uint8_t* data, size_t size) {
    const Base& b = base();
    Bytes file = b.state;
    const size_t apu_offset = b.ppu_offset + GB_SAVESTATE_PPU_SIZE;
    for (size_t i = 1; i + 4 <= size; i += 4) {
        const uint8_t* edit = data + i;
        const size_t offset = edit[1] | size_t(edit[2]) << 8;
        size_t at;
        switch (edit[0] % 5) {
            case 0: at = offset % GB_SAVESTATE_HEADER_SIZE; break;
            case 1: at = GB_SAVESTATE_HEADER_SIZE + offset % GB_SAVESTATE_CORE_SIZE; break;
            case 2: at = b.ppu_offset + offset % PPU_FIELDS; break;
            case 3: at = apu_offset + offset % GB_SAVESTATE_APU_SIZE; break;
            default: at = (offset | size_t(edit[0] >> 3) << 16) % file.size(); break;
        }
        file[at] = edit[3];
    }
    if ((data[0] & 2) && size >= 3) {
        const size_t cut = data[size - 2] | size_t(data[size - 1]) << 8;
        file.resize(file.size() - (cut < file.size() ? cut : file.size()));
    }
    return file;
}

}  // namespace

int fuzz_savestate_input(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Base& b = base();
    const std::string& path = fuzz_support::scratch_path("input.state");
    if (data[0] & 1) {
        fuzz_support::write_scratch(path, data + 1, size - 1);
    } else {
        Bytes file = edited_state(data, size);
        fuzz_support::write_scratch(path, file.data(), file.size());
    }
    Machine machine{fresh_machine(b.rom)};
    if (gb_context_load_state_file(machine.ctx, path.c_str())) {
        gb_run_cycles(machine.ctx, 8000);
        gb_reset_frame(machine.ctx);
        gb_run_cycles(machine.ctx, 8000);
    }
    return 0;
}
