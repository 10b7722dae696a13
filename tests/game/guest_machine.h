// A machine with the built-in cartridge image for tests of the game's
// routines: set registers and memory, call a routine at bank:address until it
// returns, run whole frames with the game's interrupt handlers. Each machine
// runs the image one way, interpreted (no translated routines registered) or
// translated; call_on_both_paths() runs a call both ways and compares them.
//
//     GuestCallOnBothPaths r = call_on_both_paths(0x00, 0x0D09, [](GuestMachine& m) {
//         m.set_a(0x5A), m.set_hl(0xC100), m.set_bc(16);
//     });
//     ASSERT_EQ(r.difference, "");
//     EXPECT_EQ(r.translated_call.cycles, 40 * 16 + 16);
//     EXPECT_EQ(r.translated.read8(0xC10F), 0x5A);
//
// With the environment variable QUILLFIRE_GUEST_IMAGE naming an image file
// (tools/mutate sets it to a slipped copy of the built-in image), every
// machine loads that file instead and runs it in the interpreter, on either
// path: the translated routines belong to the built-in image only.
//
// Built twice: quillfire_guest_machine against the plain runtime and
// quillfire_guest_machine_observed against the observed one, where
// record_bus_accesses() lists every bus access of a call with its cycle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/context.h"
#include "test_content.h"

namespace quillfire_test {

constexpr const char* GUEST_IMAGE_VARIABLE = "QUILLFIRE_GUEST_IMAGE";

enum class GuestPath { Interpreted, Translated };
const char* guest_path_name(GuestPath path);

// Whether GUEST_IMAGE_VARIABLE replaces the built-in image: every machine then
// runs in the interpreter, on either path.
bool guest_image_replaced();

struct GuestOptions {
    uint32_t model = GB_MODEL_CGB;  // GB_MODEL_DMG for the monochrome machine
    // Calls return here: LD B,B (the test breakpoint) and a jump back to it,
    // in work RAM that no cell of the game names; the idle loop of
    // idle_with_interrupts() follows at sentinel + 4.
    uint16_t sentinel = 0xDEF0;
    uint16_t stack = 0xDBFF;  // SP of a fresh machine, as the game's start-up sets it
    bool audio = false;       // with the sound unit
};

struct GuestRegisters {
    uint8_t a = 0, b = 0, c = 0, d = 0, e = 0, h = 0, l = 0;
    uint16_t sp = 0, pc = 0;
    bool zf = false, nf = false, hf = false, cf = false;
    uint16_t bc() const { return uint16_t(b << 8 | c); }
    uint16_t de() const { return uint16_t(d << 8 | e); }
    uint16_t hl() const { return uint16_t(h << 8 | l); }
};

struct GuestCall {
    bool returned = false;  // the routine returned to the sentinel within the cycle limit
    // Cycles from the routine's first instruction through its return, without
    // the caller's call (or, when it did not return, until the limit stopped it).
    uint64_t cycles = 0;
    uint64_t interpreted_instructions = 0;  // of those, run by the interpreter
    GuestRegisters regs;                    // pc is the sentinel when the routine returned
};

struct BusAccess {
    uint16_t address;
    uint8_t value;
    bool write;
    uint64_t cycle;  // cycles since the routine's first instruction
    bool operator==(const BusAccess&) const = default;
};

// One line of the runtime's entry trace: a place that dispatch or the
// interpreter entered (a call, jump or return target, or where a dispatch
// began).
struct GuestEntry {
    uint16_t bank = 0;
    uint16_t address = 0;
    bool operator==(const GuestEntry&) const = default;
};

constexpr uint64_t DEFAULT_CYCLE_LIMIT = 64 * 70224;  // 64 frames

class GuestMachine {
  public:
    // A machine of the model, loaded with the built-in image and reset, with
    // SP at options.stack and the sentinel in place.
    explicit GuestMachine(GuestPath path, const GuestOptions& options = {});
    ~GuestMachine();
    GuestMachine(GuestMachine&&) noexcept;
    GuestMachine& operator=(GuestMachine&&) noexcept;

    GBContext& ctx() { return *ctx_; }
    const GBContext& ctx() const { return *ctx_; }
    GuestPath path() const { return path_; }

    void set_a(uint8_t v) { ctx_->a = v; }
    void set_bc(uint16_t v) { ctx_->b = uint8_t(v >> 8), ctx_->c = uint8_t(v); }
    void set_de(uint16_t v) { ctx_->d = uint8_t(v >> 8), ctx_->e = uint8_t(v); }
    void set_hl(uint16_t v) { ctx_->h = uint8_t(v >> 8), ctx_->l = uint8_t(v); }
    void set_sp(uint16_t v) { ctx_->sp = v; }
    void set_flags(bool z, bool n, bool h, bool c);
    GuestRegisters registers() const;

    // Memory as the CPU sees it now, through the bus but without cycles:
    // ROM-area writes reach the bank controller, VRAM and OAM follow the
    // picture processor's access rules.
    uint8_t read8(uint16_t address);
    std::vector<uint8_t> read(uint16_t address, size_t count);
    void write8(uint16_t address, uint8_t value);
    void write(uint16_t address, std::span<const uint8_t> bytes);
    void fill(uint16_t address, size_t count, uint8_t value);
    // Maps ROM bank `bank` at $4000-$7FFF through the bank register at $2100.
    void map_bank(uint8_t bank);
    // Lays `patches` over this machine's image, as a data mod does: ROM reads
    // on both paths see them, the image itself (and the translated routines'
    // check of it) stays the built-in one. Replaces an earlier overlay.
    void lay_over_image(const std::vector<RomPatch>& patches);

    // Calls the routine at bank:address (the bank is mapped first for an
    // address in $4000-$7FFF) with the registers and memory as they are: the
    // sentinel is pushed as the return address and the machine runs, with
    // interrupts serviced, until the routine returns to it or `cycle_limit`
    // cycles have run.
    GuestCall call(uint8_t bank, uint16_t address, uint64_t cycle_limit = DEFAULT_CYCLE_LIMIT);

    // Parks the CPU in an idle loop in work RAM (next to the sentinel) with
    // IE = `ie` and interrupts enabled, so that run_frames() runs the game's
    // interrupt handlers and nothing else.
    void idle_with_interrupts(uint8_t ie = 0x01);
    // Runs `frames` frames through the run loop, as the program does: each
    // ends when the picture processor finishes one, or after a frame's
    // cycles while the LCD is off. Returns the cycles run.
    uint64_t run_frames(int frames);

    // Whether this build reports bus accesses (the observed runtime).
    static bool bus_observed();
    // Lists every bus access of the following calls (observed runtime only;
    // the interpreter also reads its opcodes and operands through the bus).
    void record_bus_accesses(bool on) { recording_ = on; }
    const std::vector<BusAccess>& bus_accesses() const { return accesses_; }
    std::vector<BusAccess> bus_writes() const;

    // Records the runtime's entry trace (as --trace-entries writes it) of the
    // following calls. The interpreter enters every call, jump and return
    // target; translated code enters few, so call orders are read on the
    // interpreted path.
    void record_entry_trace(bool on) { tracing_ = on; }
    const std::vector<GuestEntry>& entry_trace() const { return trace_; }

    // Runs `action` the first time a following call reaches the instruction
    // at bank:address (bank 0 below $4000), before it runs; several may wait.
    // While one waits, calls run one instruction a step on either path.
    void on_reaching(uint8_t bank, uint16_t address, std::function<void(GuestMachine&)> action);

  private:
    friend void note_bus_access(GBContext* ctx, uint16_t address, uint8_t value, bool is_write);
    void run_step(uint64_t budget);

    std::unique_ptr<GBContext, void (*)(GBContext*)> ctx_;
    GuestPath path_;
    GuestOptions options_;
    bool recording_ = false;
    uint64_t call_start_ = 0;
    std::vector<BusAccess> accesses_;
    bool tracing_ = false;
    std::vector<GuestEntry> trace_;
    struct Watch {
        uint8_t bank;
        uint16_t address;
        std::function<void(GuestMachine&)> action;
    };
    std::vector<Watch> watches_;
    void run_watches();
};

// The same call on an interpreted and a translated machine, both prepared by
// `prepare`. `difference` names the first way in which the two machines or
// calls differ afterwards; empty when they agree.
struct GuestCallOnBothPaths {
    GuestMachine interpreted;
    GuestMachine translated;
    GuestCall interpreted_call;
    GuestCall translated_call;
    std::string difference;
};

GuestCallOnBothPaths call_on_both_paths(uint8_t bank, uint16_t address,
                                        const std::function<void(GuestMachine&)>& prepare,
                                        const GuestOptions& options = {}, uint64_t cycle_limit = DEFAULT_CYCLE_LIMIT);

// Interpreted and translated machines taken through the same steps, for cases
// of more than one call (sequences, frame-stepped input): each step is applied
// to both, each call made on both and the machines compared after it.
struct GuestCallPair {
    GuestCall interpreted;
    GuestCall translated;
    std::string difference;  // as call_on_both_paths() words it; empty when they agree
};

class GuestMachinePair {
  public:
    explicit GuestMachinePair(const GuestOptions& options = {});
    GuestMachine interpreted;
    GuestMachine translated;
    void both(const std::function<void(GuestMachine&)>& step);
    GuestCallPair call(uint8_t bank, uint16_t address, uint64_t cycle_limit = DEFAULT_CYCLE_LIMIT);
};

// The same comparison for two machines that ran alike: their first
// difference as machine_comparison.h words it, or in their calls' results.
std::string first_difference(const GuestMachine& a, const GuestCall& a_call, const GuestMachine& b,
                             const GuestCall& b_call);

}  // namespace quillfire_test
