/*
 * Runs routines of a cartridge image on emulated machines and compares interpreted with translated
 * runs. A machine is built with a sentinel in work RAM; call() pushes the sentinel's address as
 * the return address and steps the CPU until pc arrives there or the cycles run out. The runtime
 * keeps its translated image, breakpoint switch and bus observer process-wide, so RunScope sets
 * them for one run and puts them back afterwards. For that reason two machines take turns and do
 * not run side by side. The image and the breakpoint's cycle charge are also shared, each worked
 * out on first use.
 */
#include "guest_machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>

#include "quillfire_builtin_translated/image.h"
#include "runtime/bus.h"
#include "runtime/bus_observer.h"
#include "runtime/data_mod.h"
#include "runtime/dispatch.h"
#include "runtime/sha256.h"
#include "runtime/switches.h"
#include "runtime/timing.h"
#include "support/machine_comparison.h"

extern const uint8_t rom_data[];
extern const size_t rom_size;

namespace quillfire_test {

// Declared ahead because RunScope installs it before its definition, and outside the unnamed
// namespace so that it is the function GuestMachine names as a friend.
void note_bus_access(GBContext* ctx, uint16_t address, uint8_t value, bool is_write);

namespace {

constexpr uint8_t LD_B_B = 0x40;
constexpr uint8_t JR = 0x18;
constexpr uint16_t IDLE_OFFSET = 4;  // the idle loop's distance from the sentinel

// RunScope sets this and clears it again; note_bus_access() needs it because the observer is
// handed a context, not a GuestMachine.
GuestMachine* g_recording = nullptr;  // the machine whose bus accesses are listed now

// The image the machines load: the built-in one, or the file that
// QUILLFIRE_GUEST_IMAGE names, read once.
struct LoadedImage {
    const uint8_t* bytes = rom_data;
    size_t size = rom_size;
    bool replaced = false;
    std::vector<uint8_t> file;
};

const LoadedImage& loaded_image() {
    // The static's initializer runs once. If it throws, the static stays unset and the next use
    // tries again.
    static const LoadedImage image = [] {
        LoadedImage loaded;
        const char* path = std::getenv(GUEST_IMAGE_VARIABLE);
        if (!path || !*path) return loaded;
        std::ifstream in(path, std::ios::binary);
        if (in) loaded.file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // An image needs at least two 16 KiB banks and a whole number of them: 0x8000 and 0xC000
        // bytes pass, 0xA000 does not.
        if (!in || loaded.file.size() < 0x8000 || loaded.file.size() % 0x4000 != 0) {
            throw std::runtime_error(std::string(GUEST_IMAGE_VARIABLE) + " names " + path +
                                     ", which is not a readable cartridge image");
        }
        // `bytes` points into `file`. Returning `loaded` moves the vector at most, which keeps its
        // buffer, so the pointer stays valid; a copy of a LoadedImage would still point into the
        // first one's buffer.
        loaded.bytes = loaded.file.data();
        loaded.size = loaded.file.size();
        loaded.replaced = true;
        return loaded;
    }();
    return image;
}

// The translated routines run only with the built-in image; with another one
// every machine runs in the interpreter.
bool runs_translated(GuestPath path) { return path == GuestPath::Translated && !loaded_image().replaced; }

// Compares the size, then the SHA-256 digest, of the built-in image with what the translated
// routines were made from. A replaced image passes because no translated routine runs with it.
bool translated_image_is_this_image() {
    if (loaded_image().replaced) return true;
    const GBTranslatedImage& image = Orlenwick_I___II__USA__image;
    if (image.image_size != rom_size) return false;
    uint8_t digest[32];
    gbrt_sha256(rom_data, rom_size, digest);
    return std::memcmp(digest, image.sha256, sizeof digest) == 0;
}

// The runtime's process-wide choices for one machine's run, restored after it.
class RunScope {
  public:
    // The initializers save the present settings before the body changes them. The page table is
    // saved only when no translated image is registered, since the destructor restores one or the
    // other.
    RunScope(GuestPath path, bool breakpoint, GuestMachine* recording)
        : image_(gbrt_translated_image()),
          table_(image_ ? nullptr : gbrt_page_dispatch_table()),
          breakpoint_(gbrt_test_breakpoint_enabled) {
        // Null registers no translated routines, which leaves the run to the interpreter.
        gbrt_set_translated_image(runs_translated(path) ? &Orlenwick_I___II__USA__image : nullptr);
        gbrt_test_breakpoint_enabled = breakpoint;
        g_recording = recording;
#ifdef GBRT_BUS_OBSERVER
        observer_ = gbrt_bus_observer;
        if (recording) gbrt_bus_observer = note_bus_access;
#endif
    }
    ~RunScope() {
        if (image_) {
            gbrt_set_translated_image(image_);
        } else {
            gbrt_set_page_dispatch_table(table_);
        }
        gbrt_test_breakpoint_enabled = breakpoint_;
        g_recording = nullptr;
#ifdef GBRT_BUS_OBSERVER
        gbrt_bus_observer = observer_;
#endif
    }
    // A copy would restore the settings a second time, perhaps in the middle of a later run.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    const GBTranslatedImage* image_;
    const GBPageDispatchFn* table_;
    bool breakpoint_;
#ifdef GBRT_BUS_OBSERVER
    GBBusObserverFn observer_;
#endif
};

// The caller owns the context and must destroy it. When the image does not load, it is destroyed
// here before the throw.
GBContext* make_context(const GuestOptions& options) {
    GBConfig config{};
    config.model = options.model;
    config.cgb_supported = 1;
    config.audio_enabled = options.audio ? 1 : 0;
    config.serial_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    if (!ctx) throw std::runtime_error("gb_context_create failed");
    const LoadedImage& image = loaded_image();
    if (!gb_context_load_rom(ctx, image.bytes, image.size)) {
        gb_context_destroy(ctx);
        throw std::runtime_error(image.replaced ? std::string("the image that ") + GUEST_IMAGE_VARIABLE +
                                                      " names does not load"
                                                : std::string("the built-in image does not load"));
    }
    // Byte $0147 of the cartridge header gives the mapper type.
    ctx->mbc_type = image.bytes[0x147];
    gb_context_reset(ctx, true);
    return ctx;
}

void put_sentinel(GBContext* ctx, uint16_t at) {
    // Jump distances count from the byte after the jump. With the sentinel at $DEF0, the first JR
    // ends at $DEF3 and goes back 3 to the LD B,B; the second starts at $DEF4, ends at $DEF6 and
    // goes back 2 to itself. The zero byte only fills the gap up to IDLE_OFFSET.
    const uint8_t bytes[] = {LD_B_B, JR, uint8_t(-3), 0x00, JR, uint8_t(-2)};
    for (size_t i = 0; i < sizeof bytes; ++i) gbrt_write8_impl(ctx, uint16_t(at + i), bytes[i], false);
}

// The cycles that the sentinel's LD B,B charges before it stops the run:
// translated code and the executors may charge it differently, so it is
// measured once per path on a machine of its own and left out of every call.
uint64_t breakpoint_charge(GuestPath path, const GuestOptions& options) {
    // Index 0 is the interpreted path and 1 the translated one; ~0 marks a charge not yet
    // measured.
    static uint64_t charges[2] = {~0ull, ~0ull};
    uint64_t& charge = charges[path == GuestPath::Translated];
    if (charge != ~0ull) return charge;
    GBContext* ctx = make_context(options);
    put_sentinel(ctx, options.sentinel);
    {
        // The inner block ends the scope, and so restores the runtime's settings, before the
        // context is destroyed.
        RunScope scope(path, true, nullptr);
        ctx->pc = options.sentinel;
        const uint64_t before = ctx->total_cycles;
        gb_step(ctx);
        // The step must end right behind LD B,B. Had the JR run as well, its cycles would be part
        // of the charge, and call() would not find pc at sentinel + 1.
        if (ctx->pc != uint16_t(options.sentinel + 1) || !ctx->stopped) {
            gb_context_destroy(ctx);
            throw std::runtime_error("the sentinel's LD B,B does not stop the run");
        }
        charge = ctx->total_cycles - before;
    }
    gb_context_destroy(ctx);
    return charge;
}

// The runtime's entry trace of one call, written to a temporary file and read
// back into `trace` when the call ends; nothing without a context.
class EntryTraceScope {
  public:
    EntryTraceScope(GBContext* ctx, std::vector<GuestEntry>* trace) : ctx_(ctx), trace_(trace) {
        // Cleared even without a context, so a call with tracing off does not leave an earlier
        // call's entries behind.
        trace_->clear();
        if (!ctx_) return;
        file_ = std::tmpfile();
        if (!file_) throw std::runtime_error("no temporary file for the entry trace");
        ctx_->entry_trace_file = file_;
        ctx_->entry_trace_on = 1;
    }
    ~EntryTraceScope() {
        if (!ctx_) return;
        ctx_->entry_trace_on = 0;
        ctx_->entry_trace_file = nullptr;
        // C streams need a repositioning between writing and reading; this also goes back to the
        // first entry.
        std::rewind(file_);
        unsigned bank = 0, address = 0;
        // The bank is decimal and the address hexadecimal: "3:4a10" becomes bank 3, address
        // 0x4A10. Reading stops at the first line of another form.
        while (std::fscanf(file_, "%u:%x\n", &bank, &address) == 2) {
            trace_->push_back({uint16_t(bank), uint16_t(address)});
        }
        std::fclose(file_);
    }
    EntryTraceScope(const EntryTraceScope&) = delete;
    EntryTraceScope& operator=(const EntryTraceScope&) = delete;

  private:
    GBContext* ctx_;
    std::vector<GuestEntry>* trace_;
    std::FILE* file_ = nullptr;
};

}  // namespace

void note_bus_access(GBContext* ctx, uint16_t address, uint8_t value, bool is_write) {
    GuestMachine* m = g_recording;
    // Drops accesses outside a run, those of another context, and those made while recording is
    // off.
    if (!m || ctx != m->ctx_.get() || !m->recording_) return;
    m->accesses_.push_back({address, value, is_write, ctx->total_cycles - m->call_start_});
}

std::span<const uint8_t> builtin_image() { return {loaded_image().bytes, loaded_image().size}; }

const char* guest_path_name(GuestPath path) { return path == GuestPath::Translated ? "translated" : "interpreted"; }

bool guest_image_replaced() { return loaded_image().replaced; }

GuestMachine::GuestMachine(GuestPath path, const GuestOptions& options)
    : ctx_(nullptr, gb_context_destroy), path_(path), options_(options) {
    // Checked for the translated path only, before a context exists, so that routines made from
    // another image cannot pass for a comparison of this one.
    if (path == GuestPath::Translated && !translated_image_is_this_image()) {
        throw std::runtime_error("the translated routines were made from another image than the built-in one");
    }
    // Measured here so that call() finds the value ready. Measuring inside a call would open a
    // second RunScope, whose end clears g_recording and would cut short the outer call's list.
    breakpoint_charge(path, options);
    ctx_.reset(make_context(options));
    ctx_->sp = options.stack;
    put_sentinel(ctx_.get(), options.sentinel);
}

GuestMachine::~GuestMachine() = default;
// A moved-from machine has no context and can only be destroyed or assigned to. Do not move a
// machine while it runs, since g_recording points at it.
GuestMachine::GuestMachine(GuestMachine&&) noexcept = default;
GuestMachine& GuestMachine::operator=(GuestMachine&&) noexcept = default;

// The context holds the flags one by one and packed in F, so both are written to keep them in
// step: Z and C alone give F = 0x90.
void GuestMachine::set_flags(bool z, bool n, bool h, bool c) {
    ctx_->f_z = z, ctx_->f_n = n, ctx_->f_h = h, ctx_->f_c = c;
    ctx_->f = uint8_t(z << 7 | n << 6 | h << 5 | c << 4);
}

GuestRegisters GuestMachine::registers() const {
    const GBContext& c = *ctx_;
    GuestRegisters r;
    r.a = c.a, r.b = c.b, r.c = c.c, r.d = c.d, r.e = c.e, r.h = c.h, r.l = c.l;
    r.sp = c.sp, r.pc = c.pc;
    r.zf = c.f_z != 0, r.nf = c.f_n != 0, r.hf = c.f_h != 0, r.cf = c.f_c != 0;
    return r;
}

uint8_t GuestMachine::read8(uint16_t address) { return gbrt_read8_impl(ctx_.get(), address, false); }

// Addresses wrap from $FFFF to $0000, as they do in write() and fill().
std::vector<uint8_t> GuestMachine::read(uint16_t address, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = read8(uint16_t(address + i));
    return bytes;
}

void GuestMachine::write8(uint16_t address, uint8_t value) { gbrt_write8_impl(ctx_.get(), address, value, false); }

void GuestMachine::write(uint16_t address, std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) write8(uint16_t(address + i), bytes[i]);
}

void GuestMachine::fill(uint16_t address, size_t count, uint8_t value) {
    for (size_t i = 0; i < count; ++i) write8(uint16_t(address + i), value);
}

void GuestMachine::map_bank(uint8_t bank) { write8(0x2100, bank); }

void GuestMachine::lay_over_image(const std::vector<RomPatch>& patches) {
    // The old overlay goes first, so an empty patch list simply brings back the plain image.
    gbrt_data_mod_unload(ctx_.get());
    const std::vector<RomPatch> merged = merged_patches(patches);
    if (merged.empty()) return;
    // Allocated as the data-mod loader allocates, so that the context frees it.
    auto* overlay = static_cast<GBDataModOverlay*>(std::calloc(1, sizeof(GBDataModOverlay)));
    if (!overlay) throw std::bad_alloc();
    overlay->entries = static_cast<GBDataModEntry*>(std::calloc(merged.size(), sizeof(GBDataModEntry)));
    if (!overlay->entries) {
        std::free(overlay);
        throw std::bad_alloc();
    }
    // Attached before it is filled, so that if a patch below throws, the context already owns what
    // was allocated. entry_count grows only once an entry's bytes exist and so never counts an
    // unfilled one.
    ctx_->data_mod = overlay;
    for (const RomPatch& p : merged) {
        if (p.offset + p.bytes.size() > ctx_->rom_size) throw std::runtime_error("a ROM patch past the image's end");
        auto* bytes = static_cast<uint8_t*>(std::malloc(p.bytes.size()));
        if (!bytes) throw std::bad_alloc();
        std::memcpy(bytes, p.bytes.data(), p.bytes.size());
        overlay->entries[overlay->entry_count++] = {p.offset, uint32_t(p.bytes.size()), bytes};
    }
}

// One pass of the run loop: interrupt entry, wake-up and STOP, then one
// dispatch (or 4 cycles of a halted CPU), at most `budget` cycles on.
void GuestMachine::run_step(uint64_t budget) {
    GBContext* c = ctx_.get();
    gb_handle_interrupts(c);
    // A pending interrupt ends HALT even when interrupts are disabled and no handler is entered.
    if (c->halted && gb_interrupt_pending(c)) c->halted = 0;
    c->stopped = 0;
    if (c->stop_mode_active) {
        // Time still passes in STOP mode, so a machine that never resumes reaches call()'s cycle
        // limit.
        if (!gb_stop_should_resume(c)) {
            gb_tick(c, 4);
            gb_sync(c);
            return;
        }
        c->stop_mode_active = 0;
    }
    if (c->halted) {
        gb_sync(c);
        gb_tick(c, 4);
    } else {
        // Capped before the cast: a budget of 2^32 would otherwise become 0. The caller's loop
        // runs further steps for the rest.
        c->cycle_budget = uint32_t(budget < 0x40000000u ? budget : 0x40000000u);
        c->cycle_budget_start = c->cycles;
        gb_reschedule(c);  // the tick's window ends at the budget
        gb_step(c);
        c->cycle_budget = 0;
    }
    gb_sync(c);
    if (c->frame_done) gb_reset_frame(c);
}

// A watch that one call does not reach stays in the list for the next.
void GuestMachine::on_reaching(uint8_t bank, uint16_t address, std::function<void(GuestMachine&)> action) {
    watches_.push_back({bank, address, std::move(action)});
}

// Runs and drops the watches whose place the CPU stands at.
void GuestMachine::run_watches() {
    GBContext* c = ctx_.get();
    // A halted CPU is not about to run the instruction at pc, so nothing counts as reached yet.
    if (c->halted) return;
    for (size_t i = 0; i < watches_.size();) {
        const Watch& w = watches_[i];
        // The bank is compared only for $4000-$7FFF; elsewhere the address alone decides.
        const bool banked = w.address >= 0x4000 && w.address < 0x8000;
        if (c->pc == w.address && (!banked || c->rom_bank == w.bank)) {
            // Moved out and erased before it runs, because the action may call on_reaching(),
            // which can reallocate the list. The index stays put afterwards, as the next watch has
            // slid into this slot.
            const std::function<void(GuestMachine&)> action = std::move(watches_[i].action);
            watches_.erase(watches_.begin() + std::ptrdiff_t(i));
            action(*this);
        } else {
            ++i;
        }
    }
}

GuestCall GuestMachine::call(uint8_t bank, uint16_t address, uint64_t cycle_limit) {
    GBContext* c = ctx_.get();
    if (address >= 0x4000 && address < 0x8000) map_bank(bank);
    // Pushes the sentinel as a CALL would, low byte at the lower address. From SP $DBFF and
    // sentinel $DEF0, $F0 goes to $DBFD and $DE to $DBFE; the routine's RET brings SP back to
    // $DBFF.
    c->sp = uint16_t(c->sp - 2);
    write8(c->sp, uint8_t(options_.sentinel));
    write8(uint16_t(c->sp + 1), uint8_t(options_.sentinel >> 8));
    c->pc = address;
    // An earlier call may have hit its limit while the CPU was halted.
    c->halted = 0;

    // Opened after the push, so the return address is not listed among the routine's accesses. The
    // trace below is destroyed first, while these settings still hold.
    RunScope scope(path_, true, this);
    accesses_.clear();
    EntryTraceScope trace(tracing_ ? c : nullptr, &trace_);
    call_start_ = c->total_cycles;
    const uint64_t interpreted_before = c->interpreter_instructions;
    const uint64_t charge = breakpoint_charge(path_, options_);
    GuestCall result;
    for (;;) {
        // Comes before the first step, so a watch on the routine's own address also fires. Single
        // steps last only while a watch waits; otherwise a dispatch could run past its place.
        if (!watches_.empty()) {
            run_watches();
            c->single_step = watches_.empty() ? 0 : 1;
        }
        const uint64_t used = c->total_cycles - call_start_;
        // The routine has returned and LD B,B has not run, so the count is exact.
        if (!c->halted && c->pc == options_.sentinel) {
            result.returned = true;
            result.cycles = used;
            break;
        }
        if (!c->halted && c->pc == uint16_t(options_.sentinel + 1)) {  // the sentinel ran in the same dispatch
            result.returned = true;
            // The breakpoint's own cycles are taken off, so both ways of arriving give the same
            // count for the same routine.
            result.cycles = used - charge;
            break;
        }
        // Tested after the return, so a routine that comes back exactly at the limit still counts
        // as returned.
        if (used >= cycle_limit) {
            result.cycles = used;
            break;
        }
        run_step(cycle_limit - used);
    }
    c->single_step = 0;
    if (result.returned) {
        // Drops what the sentinel itself did on the bus, such as the interpreter's fetch of LD
        // B,B, which falls at or after the return.
        std::erase_if(accesses_, [&](const BusAccess& a) { return a.cycle >= result.cycles; });
    }
    result.interpreted_instructions = c->interpreter_instructions - interpreted_before;
    result.regs = registers();
    // pc may stand at the sentinel or one past it; the result reports the sentinel in both cases.
    // The context's own pc is left alone.
    if (result.returned) result.regs.pc = options_.sentinel;
    return result;
}

void GuestMachine::idle_with_interrupts(uint8_t ie) {
    GBContext* c = ctx_.get();
    // With the default sentinel this is $DEF4, the JR that jumps to itself. Handlers return there,
    // so nothing but interrupts does any work.
    c->pc = uint16_t(options_.sentinel + IDLE_OFFSET);
    c->halted = 0;
    write8(0xFFFF, ie);
    c->ime = 1;
    c->ime_pending = 0;
}

uint64_t GuestMachine::run_frames(int frames) {
    GBContext* c = ctx_.get();
    // The breakpoint is off here, unlike in call(), so an LD B,B in the game's code does not stop
    // the frames.
    RunScope scope(path_, false, this);
    accesses_.clear();
    call_start_ = c->total_cycles;
    for (int i = 0; i < frames; ++i) {
        gb_reset_frame(c);
        const uint64_t frame_start = c->total_cycles;
        while (!c->frame_done && c->total_cycles - frame_start < GB_CYCLES_PER_FRAME) {
            // A run may end early, so the loop asks for the rest: after 1000 cycles it requests
            // GB_CYCLES_PER_FRAME - 1000. The cycle test ends the frame when the LCD is off and
            // frame_done stays unset.
            gb_run_cycles(c, uint32_t(GB_CYCLES_PER_FRAME - (c->total_cycles - frame_start)));
        }
    }
    return c->total_cycles - call_start_;
}

// Fixed when this source is compiled. Without the observer, record_bus_accesses() is accepted but
// the list stays empty.
bool GuestMachine::bus_observed() {
#ifdef GBRT_BUS_OBSERVER
    return true;
#else
    return false;
#endif
}

std::vector<BusAccess> GuestMachine::bus_writes() const {
    std::vector<BusAccess> writes;
    for (const BusAccess& a : accesses_) {
        if (a.write) writes.push_back(a);
    }
    return writes;
}

std::string first_difference(const GuestMachine& a, const GuestCall& a_call, const GuestMachine& b,
                             const GuestCall& b_call) {
    // Machine state comes first, then the call's outcome and cycles. interpreted_instructions is
    // not compared, since the paths are expected to differ there.
    std::string d = first_machine_difference(a.ctx(), b.ctx(), MACHINE_ALL);
    if (!d.empty()) return d;
    if (a_call.returned != b_call.returned) {
        return std::string("returned: ") + (a_call.returned ? "yes" : "no") + " vs " + (b_call.returned ? "yes" : "no");
    }
    if (a_call.cycles != b_call.cycles) {
        return "cycles: " + std::to_string(a_call.cycles) + " vs " + std::to_string(b_call.cycles);
    }
    return "";
}

namespace {

// first_difference() with both machines described, empty when they agree.
std::string paths_difference(const GuestMachine& interpreted, const GuestCall& interpreted_call,
                             const GuestMachine& translated, const GuestCall& translated_call) {
    const std::string d = first_difference(interpreted, interpreted_call, translated, translated_call);
    if (d.empty()) return d;
    return d + " (interpreted vs translated)\n  interpreted: " + describe_machine(interpreted.ctx()) +
           "\n  translated:  " + describe_machine(translated.ctx());
}

}  // namespace

GuestCallOnBothPaths call_on_both_paths(uint8_t bank, uint16_t address,
                                        const std::function<void(GuestMachine&)>& prepare, const GuestOptions& options,
                                        uint64_t cycle_limit) {
    GuestCallOnBothPaths r{
        GuestMachine(GuestPath::Interpreted, options), GuestMachine(GuestPath::Translated, options), {}, {}, {}};
    // `prepare` runs once per machine and must do the same both times; state it carries from one
    // run to the other would show up as a difference.
    prepare(r.interpreted);
    prepare(r.translated);
    r.interpreted_call = r.interpreted.call(bank, address, cycle_limit);
    r.translated_call = r.translated.call(bank, address, cycle_limit);
    r.difference = paths_difference(r.interpreted, r.interpreted_call, r.translated, r.translated_call);
    return r;
}

GuestMachinePair::GuestMachinePair(const GuestOptions& options)
    : interpreted(GuestPath::Interpreted, options), translated(GuestPath::Translated, options) {}

// The interpreted machine goes first, so a step with side effects outside the machine sees that
// order.
void GuestMachinePair::both(const std::function<void(GuestMachine&)>& step) {
    step(interpreted);
    step(translated);
}

// The machines keep their state from call to call, so a difference left by one step can still be
// reported after a later call.
GuestCallPair GuestMachinePair::call(uint8_t bank, uint16_t address, uint64_t cycle_limit) {
    GuestCallPair r;
    r.interpreted = interpreted.call(bank, address, cycle_limit);
    r.translated = translated.call(bank, address, cycle_limit);
    r.difference = paths_difference(interpreted, r.interpreted, translated, r.translated);
    return r;
}

}  // namespace quillfire_test
