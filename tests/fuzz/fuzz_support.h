// What the fuzz targets share: their entry points, the checks they make
// besides "no crash", scratch files for the readers that read only from
// paths, and machines of the built-in image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GBContext;

// Each returns 0; a crash, a sanitizer report or a failed check is the finding.
int fuzz_savestate_input(const uint8_t* data, size_t size);
int fuzz_data_mod_input(const uint8_t* data, size_t size);
int fuzz_input_script_input(const uint8_t* data, size_t size);
int fuzz_preferences_input(const uint8_t* data, size_t size);
int fuzz_battery_clock_input(const uint8_t* data, size_t size);
int fuzz_cartridge_input(const uint8_t* data, size_t size);
int fuzz_command_line_input(const uint8_t* data, size_t size);
int fuzz_file_chooser_input(const uint8_t* data, size_t size);

// The savestate target's mutation: one window of one block of the file
// (header, core block, a memory, the picture processor's fields, pixels or
// palettes, the sound unit), changed by `mutate` in place; now and then the
// whole file. `seed` chooses; returns the new size.
using FuzzMutator = size_t (*)(uint8_t* data, size_t size, size_t max_size);
size_t fuzz_savestate_mutate(uint8_t* data, size_t size, size_t max_size, unsigned seed, FuzzMutator mutate);

namespace fuzz_support {

using Bytes = std::vector<uint8_t>;

// Prints what failed and aborts, so the fuzzer keeps the input.
void check(bool ok, const char* what);

// A file in the temporary folder, named for this process and removed at exit.
const std::string& scratch_path(const char* name);
// A folder in the temporary folder, named for this process, emptied now and
// removed at exit.
const std::string& scratch_folder(const char* name);
void write_scratch(const std::string& path, const uint8_t* data, size_t size);
// The whole file; empty when it cannot be read.
Bytes read_file(const std::string& path);

// A 64 KiB MBC5 image with battery RAM whose code area is filled with
// pseudo-random bytes, so that a running machine executes a bit of everything.
std::string random_code_rom();

// The program's configuration of the built-in image on either model, as
// `--model cgb` and `--model dmg` make it.
enum class Model { colour, monochrome };
// A machine as the program starts it: the built-in image loaded, its save
// identifier set, reset to power-on; no translated routines, so everything
// runs in the interpreter. Destroy it with gb_context_destroy.
GBContext* builtin_machine(Model model);

// Runs `cycles` machine cycles, ending frames as the frame loop does.
void run_cycles(GBContext* ctx, uint64_t cycles);

// Reads the input front to back; past its end every read gives zeros.
class InputReader {
  public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
    uint32_t dword() { return uint32_t(word() | uint32_t(word()) << 16); }
    const uint8_t* rest() const { return data_ + at_; }
    size_t left() const { return size_ - at_; }
    void skip_rest() { at_ = size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace fuzz_support
