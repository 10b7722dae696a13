#include "machine_comparison.h"

#include <cstdio>
#include <cstring>

#include "runtime/audio.h"
#include "runtime/ppu.h"
#include "runtime/savestate.h"

namespace quillfire_test {

namespace {

std::string hex(uint64_t value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "$%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// Collects the first difference; later checks do nothing once one is found.
class Comparison {
  public:
    bool found() const { return !text_.empty(); }
    const std::string& text() const { return text_; }

    template <typename T>
    void field(const char* name, T a, T b, int digits = 2) {
        if (found() || a == b) return;
        text_ = std::string(name) + ": " + hex(uint64_t(a), digits) + " vs " + hex(uint64_t(b), digits);
    }

    // A memory block; `base` is the guest address of its first byte (0 when it has none).
    void block(const char* name, const uint8_t* a, const uint8_t* b, size_t size, uint32_t base = 0) {
        if (found()) return;
        if (!a || !b) {
            if (a != b) text_ = std::string(name) + ": present in only one machine";
            return;
        }
        if (std::memcmp(a, b, size) == 0) return;
        size_t i = 0;
        while (a[i] == b[i]) ++i;
        text_ = std::string(name) + "[" + hex(i, 4) + "]";
        if (base) text_ += " (" + hex(base + i, 4) + ")";
        text_ += ": " + hex(a[i], 2) + " vs " + hex(b[i], 2);
    }

  private:
    std::string text_;
};

void compare_cpu(Comparison& c, const GBContext& a, const GBContext& b) {
    c.field("pc", a.pc, b.pc, 4);
    c.field("sp", a.sp, b.sp, 4);
    c.field("a", a.a, b.a);
    c.field("b", a.b, b.b);
    c.field("c", a.c, b.c);
    c.field("d", a.d, b.d);
    c.field("e", a.e, b.e);
    c.field("h", a.h, b.h);
    c.field("l", a.l, b.l);
    c.field("f", a.f, b.f);
    c.field("flag z", a.f_z, b.f_z);
    c.field("flag n", a.f_n, b.f_n);
    c.field("flag h", a.f_h, b.f_h);
    c.field("flag c", a.f_c, b.f_c);
    c.field("ime", a.ime, b.ime);
    c.field("ime_pending", a.ime_pending, b.ime_pending);
    c.field("halted", a.halted, b.halted);
    c.field("halt_bug", a.halt_bug, b.halt_bug);
    c.field("stop_mode_active", a.stop_mode_active, b.stop_mode_active);
    c.field("cgb_double_speed", a.cgb_double_speed, b.cgb_double_speed);
}

void compare_timing(Comparison& c, const GBContext& a, const GBContext& b) {
    c.field("cycles", a.cycles, b.cycles, 8);
    c.field("total_cycles", a.total_cycles, b.total_cycles, 8);
    c.field("frame_cycles", a.frame_cycles, b.frame_cycles, 8);
    c.field("cgb_system_cycle_remainder", a.cgb_system_cycle_remainder, b.cgb_system_cycle_remainder);
    c.field("frame_done", a.frame_done, b.frame_done);
    c.field("div_counter", a.div_counter, b.div_counter, 4);
    c.field("tima_reload_state", a.tima_reload_state, b.tima_reload_state);
    c.field("dma.active", a.dma.active, b.dma.active);
    c.field("dma.progress", a.dma.progress, b.dma.progress);
    c.field("dma.cycles_remaining", a.dma.cycles_remaining, b.dma.cycles_remaining, 4);
    c.field("dma_start_pending", a.dma_start_pending, b.dma_start_pending);
    c.field("dma_start_delay", a.dma_start_delay, b.dma_start_delay);
    c.field("hdma.active", a.hdma.active, b.hdma.active);
    c.field("hdma.blocks_remaining", a.hdma.blocks_remaining, b.hdma.blocks_remaining);
    c.field("serial_active", a.serial_active, b.serial_active);
    c.field("serial_cycles_remaining", a.serial_cycles_remaining, b.serial_cycles_remaining, 8);
    if (a.ppu && b.ppu) {
        c.field("ppu.line", a.ppu->line, b.ppu->line);
        c.field("ppu.mode", a.ppu->mode, b.ppu->mode);
        c.field("ppu.visible_mode", a.ppu->visible_mode, b.ppu->visible_mode);
        c.field("ppu.mode_cycles", a.ppu->mode_cycles, b.ppu->mode_cycles, 4);
        c.field("ppu.stat_irq_state", a.ppu->stat_irq_state, b.ppu->stat_irq_state);
    }
}

void compare_memory(Comparison& c, const GBContext& a, const GBContext& b) {
    c.field("rom_bank", a.rom_bank, b.rom_bank, 4);
    c.field("rom_map_low", a.rom_map_low, b.rom_map_low, 6);
    c.field("rom_map_high", a.rom_map_high, b.rom_map_high, 6);
    c.field("ram_bank", a.ram_bank, b.ram_bank);
    c.field("ram_enabled", a.ram_enabled, b.ram_enabled);
    c.field("wram_bank", a.wram_bank, b.wram_bank);
    c.field("vram_bank", a.vram_bank, b.vram_bank);
    c.block("io", a.io, b.io, GB_IO_SIZE, 0xFF00);
    c.block("hram", a.hram, b.hram, GB_HRAM_SIZE, 0xFF80);
    c.block("wram", a.wram, b.wram, GB_WRAM_SIZE);
    c.block("vram", a.vram, b.vram, GB_VRAM_SIZE);
    c.block("oam", a.oam, b.oam, GB_OAM_SIZE, 0xFE00);
    c.field("eram_size", a.eram_size, b.eram_size, 6);
    if (a.eram_size == b.eram_size) c.block("eram", a.eram, b.eram, size_t(a.eram_size));
    if (a.ppu && b.ppu) {
        c.block("ppu.framebuffer", a.ppu->framebuffer, b.ppu->framebuffer, sizeof a.ppu->framebuffer);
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

std::string first_machine_difference(const GBContext& a, const GBContext& b, unsigned parts) {
    Comparison c;
    if (parts & MACHINE_CPU) compare_cpu(c, a, b);
    if (parts & MACHINE_TIMING) compare_timing(c, a, b);
    if (parts & MACHINE_MEMORY) compare_memory(c, a, b);
    if (parts & MACHINE_RECORDS) compare_records(c, a, b);
    return c.text();
}

std::string describe_machine(const GBContext& m) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "pc=%04X sp=%04X a=%02X b=%02X c=%02X d=%02X e=%02X h=%02X l=%02X znhc=%d%d%d%d ime=%d/%d "
                  "halted=%d cycles=%u div=%04X ly=%u mode=%u rom_bank=%u",
                  m.pc, m.sp, m.a, m.b, m.c, m.d, m.e, m.h, m.l, m.f_z, m.f_n, m.f_h, m.f_c, m.ime, m.ime_pending,
                  m.halted, m.cycles, m.div_counter, m.ppu ? m.ppu->line : 0u, m.ppu ? unsigned(m.ppu->mode) : 0u,
                  m.rom_bank);
    return text;
}

}  // namespace quillfire_test
