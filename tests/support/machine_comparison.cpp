/*
 * Finds the first point where two emulated machines differ and words it for a test's failure
 * message. first_machine_difference passes one Comparison through up to three stages: named
 * fields, memory blocks, then whole records. The Comparison keeps the text of the first
 * difference, and checks made after that return at once, so the order of the calls decides what
 * gets reported. Named fields come first because their message says more than a byte offset in a
 * record. describe_machine stands apart and prints the main state of a single machine.
 */
#include "machine_comparison.h"

#include <cstdio>
#include <cstring>

#include "host/app/differential_fields.h"
#include "runtime/audio.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"

namespace quillfire_test {

namespace {

// digits is a minimum width: shorter values are padded with zeros and longer ones are printed in
// full. Even 16 digits with the '$' and the terminator fit the buffer.
std::string hex(uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "$%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// Collects the first difference; later checks do nothing once one is found.
class Comparison {
  public:
    // The text doubles as the flag. Every message starts with the name of what was compared, so it
    // is never empty after a difference.
    bool found() const { return !text_.empty(); }
    const std::string& text() const { return text_; }

    template <typename T>
    void field(const char* name, T a, T b, int digits = 2) {
        // Values 0x80 and 0xC0 under the name "f" give "f: $80 vs $C0". Both arguments share the
        // type T, so a call with two different types does not compile.
        if (found() || a == b) return;
        text_ = std::string(name) + ": " + hex(uint64_t(a), digits) + " vs " + hex(uint64_t(b), digits);
    }

    // A memory block; `base` is the guest address of its first byte (0 when it has none).
    void block(const char* name, const uint8_t* a, const uint8_t* b, size_t size, uint32_t base = 0) {
        if (found()) return;
        // Two null blocks count as equal; a single null one is itself the difference, and neither
        // is read.
        if (!a || !b) {
            if (a != b) text_ = std::string(name) + ": present in only one machine";
            return;
        }
        if (std::memcmp(a, b, size) == 0) return;
        // The scan needs no bound, because memcmp has just shown that some byte differs. With base
        // 0xFF00 and a difference at offset 5 the text reads like "io[$0005] ($FF05): $10 vs $42".
        size_t i = 0;
        while (a[i] == b[i]) ++i;
        text_ = std::string(name) + "[" + hex(i, 4) + "]";
        if (base) text_ += " (" + hex(base + i, 4) + ")";
        text_ += ": " + hex(a[i], 2) + " vs " + hex(b[i], 2);
    }

  private:
    std::string text_;
};

// The argument is there only for its type: two hex digits a byte, so a 16-bit member prints with
// four.
template <typename T>
constexpr int digits_of(T) {
    return int(2 * sizeof(T));
}

// The differential runner's fields, then what the tests look at beyond them.
void compare_fields(Comparison& c, const GBContext& a, const GBContext& b) {
// The list macro calls this once for each field it holds, so a field added to the list is compared
// here with no further change. The name is undefined afterwards because the picture processor's
// list needs its own version.
#define GB_COMPARE_FIELD(name, member) c.field(name, a.member, b.member, digits_of(a.member));
    GB_DIFF_CONTEXT_FIELDS(GB_COMPARE_FIELD)
#undef GB_COMPARE_FIELD
    c.field("f", a.f, b.f);
    c.field("total_cycles", a.total_cycles, b.total_cycles, 8);
    c.field("tima_reload_state", a.tima_reload_state, b.tima_reload_state);
    c.field("dma_start_pending", a.dma_start_pending, b.dma_start_pending);
    c.field("dma_start_delay", a.dma_start_delay, b.dma_start_delay);
    c.field("serial_active", a.serial_active, b.serial_active);
    c.field("serial_cycles_remaining", a.serial_cycles_remaining, b.serial_cycles_remaining, 8);
    c.field("rom_map_low", a.rom_map_low, b.rom_map_low, 6);
    c.field("rom_map_high", a.rom_map_high, b.rom_map_high, 6);
    if (a.ppu && b.ppu) {
// "ppu." is joined to the name by the preprocessor, so the names in the list must be string
// literals.
#define GB_COMPARE_FIELD(name, member) c.field("ppu." name, a.ppu->member, b.ppu->member, digits_of(a.ppu->member));
        GB_DIFF_PPU_FIELDS(GB_COMPARE_FIELD)
#undef GB_COMPARE_FIELD
        c.field("ppu.line", a.ppu->line, b.ppu->line);
        c.field("ppu.visible_mode", a.ppu->visible_mode, b.ppu->visible_mode);
    }
}

void compare_memory(Comparison& c, const GBContext& a, const GBContext& b) {
    c.block("io", a.io, b.io, GB_IO_SIZE, 0xFF00);
    c.block("hram", a.hram, b.hram, GB_HRAM_SIZE, 0xFF80);
    // No base address for wram and vram: they are banked, so an offset does not stand for one
    // guest address.
    c.block("wram", a.wram, b.wram, GB_WRAM_SIZE);
    c.block("vram", a.vram, b.vram, GB_VRAM_SIZE);
    c.block("oam", a.oam, b.oam, GB_OAM_SIZE, 0xFE00);
    c.field("eram_size", a.eram_size, b.eram_size, 6);
    // Only blocks of equal size can be compared, since one size is used to read both. Unequal
    // sizes have already been recorded as the difference.
    if (a.eram_size == b.eram_size) c.block("eram", a.eram, b.eram, size_t(a.eram_size));
    if (a.ppu && b.ppu) {
        c.block("ppu.framebuffer", a.ppu->framebuffer, b.ppu->framebuffer, sizeof a.ppu->framebuffer);
        // Compared as bytes, so the index in the message is a byte offset and not a pixel number.
        c.block("ppu.color_framebuffer", reinterpret_cast<const uint8_t*>(a.ppu->color_framebuffer),
                reinterpret_cast<const uint8_t*>(b.ppu->color_framebuffer), sizeof a.ppu->color_framebuffer);
    }
}

void compare_records(Comparison& c, const GBContext& a, const GBContext& b) {
    uint8_t core_a[GB_SAVESTATE_CORE_SIZE], core_b[GB_SAVESTATE_CORE_SIZE];
    gbrt_capture_core_state(&a, core_a);
    gbrt_capture_core_state(&b, core_b);
    c.block("machine record", core_a, core_b, sizeof core_a);
    if (!a.ppu != !b.ppu) c.block("ppu", nullptr, reinterpret_cast<const uint8_t*>(b.ppu), 1);
    if (a.ppu && b.ppu) {
        // Compares the raw bytes of the structure, so members without a named check count as well,
        // and so would padding.
        c.block("ppu record", reinterpret_cast<const uint8_t*>(a.ppu), reinterpret_cast<const uint8_t*>(b.ppu),
                sizeof(GBPpu));
    }
    if (!a.apu != !b.apu) c.block("apu", nullptr, reinterpret_cast<const uint8_t*>(b.apu), 1);
    if (a.apu && b.apu) {
        uint8_t apu_a[GB_SAVESTATE_APU_SIZE], apu_b[GB_SAVESTATE_APU_SIZE];
        gb_audio_save_state(a.apu, apu_a, sizeof apu_a);
        gb_audio_save_state(b.apu, apu_b, sizeof apu_b);
        c.block("apu state", apu_a, apu_b, sizeof apu_a);
    }
}

}  // namespace

// parts is a set of flags, and the order here is fixed whatever the caller combines. An empty
// result means no difference was found in the parts asked for.
std::string first_machine_difference(const GBContext& a, const GBContext& b, unsigned parts) {
    Comparison c;
    if (parts & MACHINE_FIELDS) compare_fields(c, a, b);
    if (parts & MACHINE_MEMORY) compare_memory(c, a, b);
    if (parts & MACHINE_RECORDS) compare_records(c, a, b);
    return c.text();
}

std::string describe_machine(const GBContext& m) {
    char text[320];
    // snprintf cuts the text off at the buffer's size instead of writing past it. Without a
    // picture processor ly and mode print as 0, which looks the same as a real 0.
    std::snprintf(text, sizeof text,
                  "pc=%04X sp=%04X a=%02X b=%02X c=%02X d=%02X e=%02X h=%02X l=%02X znhc=%d%d%d%d ime=%d/%d "
                  "halted=%d cycles=%u div=%04X ly=%u mode=%u rom_bank=%u",
                  m.pc, m.sp, m.a, m.b, m.c, m.d, m.e, m.h, m.l, m.f_z, m.f_n, m.f_h, m.f_c, m.ime, m.ime_pending,
                  m.halted, m.cycles, m.div_counter, m.ppu ? m.ppu->line : 0u, m.ppu ? unsigned(m.ppu->mode) : 0u,
                  m.rom_bank);
    return text;
}

}  // namespace quillfire_test
