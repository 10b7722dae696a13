/*
 * Builds, resets, loads and frees the emulated machine, all of whose state hangs off one GBContext
 * that owns its buffers. Creation allocates the memory areas and ends in a hard reset, which fills
 * registers and I/O with power-on values. Loading an image replaces the ROM and cartridge RAM but
 * does not reset, so callers wanting start-up values that fit the new image must reset after it.
 * Battery data is read once both an image and a loader callback are present, in whichever order
 * they arrive, and is written back when an image is replaced or the context destroyed.
 */
#include "runtime/context.h"

#include <cstdlib>
#include <cstring>

#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/host_interface.h"
#include "runtime/hw_registers.h"
#include "runtime/machine_fields.h"
#include "runtime/persistence.h"
#include "runtime/extension_port.h"
#include "runtime/ppu.h"
#include "runtime/timing.h"

namespace {

void* alloc_zeroed(size_t size) { return std::calloc(1, size); }

void set_registers(GBContext* ctx, uint8_t a, uint8_t f, uint8_t b, uint8_t c, uint8_t d, uint8_t e, uint8_t h,
                   uint8_t l) {
    ctx->a = a, ctx->f = f, ctx->b = b, ctx->c = c, ctx->d = d, ctx->e = e, ctx->h = h, ctx->l = l;
    // Both F values passed in, 0xB0 and 0x80, have zero set and subtract clear, so these two are
    // constants. Half-carry and carry differ: 0xB0 sets both, 0x80 neither. A new start-up value
    // with other top bits would need them unpacked as well.
    ctx->f_z = 1;
    ctx->f_n = 0;
    ctx->f_h = (f >> 5) & 1;
    ctx->f_c = (f >> 4) & 1;
}

void power_on_registers(GBContext* ctx) {
    ctx->sp = 0xFFFE;
    ctx->pc = 0x0100;
    bool cgb = gb_is_cgb(ctx);
    uint8_t compat = ctx->config.cgb_compatibility_mode;
    // An unknown compatibility value on a colour machine gets the monochrome start-up state too.
    if (!cgb || (compat != 0 && compat != 1)) {
        set_registers(ctx, 0x01, 0xB0, 0x00, 0x13, 0x00, 0xD8, 0x01, 0x4D);
        ctx->div_counter = 0xABCC;
    } else if (compat == 0) {
        set_registers(ctx, 0x11, 0x80, 0x00, 0x00, 0xFF, 0x56, 0x00, 0x0D);
        ctx->div_counter = 0;
    } else {
        uint8_t checksum = gb_cartridge_compatibility_title_checksum(ctx->rom, ctx->rom_size);
        // These two title checksums start with HL at 0x991A, others at 0x007C. With no image
        // loaded the checksum is 0.
        bool special = checksum == 0x43 || checksum == 0x58;
        set_registers(ctx, 0x11, 0x80, 0x00, checksum, 0x00, 0x08, special ? 0x99 : 0x00, special ? 0x1A : 0x7C);
        ctx->div_counter = 0;
    }
}

void power_on_io(GBContext* ctx) {
    uint8_t* io = ctx->io;
    bool cgb = gb_is_cgb(ctx);
    io[gb_io_index(REG_P1)] = 0xCF;
    io[gb_io_index(REG_SB)] = 0x00;
    io[gb_io_index(REG_SC)] = cgb ? 0x7F : 0x7E;
    // Takes the high byte of the counter, 0xAB for 0xABCC, so power_on_registers must have run
    // before.
    io[gb_io_index(REG_DIV)] = uint8_t(ctx->div_counter >> 8);
    io[gb_io_index(REG_TAC)] = 0xF8;
    io[gb_io_index(REG_IF)] = 0xE1;
    // The four tables are copied to fixed offsets from $FF00. Offsets 0x15 and 0x1F lie between
    // them and keep the zero that the reset wrote.
    static const uint8_t sound[] = {0x80, 0xBF, 0xF3, 0xFF, 0xBF};
    std::memcpy(io + 0x10, sound, 5);
    static const uint8_t sound2[] = {0x3F, 0x00, 0xFF, 0xBF};
    std::memcpy(io + 0x16, sound2, 4);
    static const uint8_t sound3[] = {0x7F, 0xFF, 0x9F, 0xFF, 0xBF};
    std::memcpy(io + 0x1A, sound3, 5);
    static const uint8_t sound4[] = {0xFF, 0x00, 0x00, 0xBF, 0x77, 0xF3, 0xF1};
    std::memcpy(io + 0x20, sound4, 7);
    io[gb_io_index(REG_DMA)] = cgb ? 0x00 : 0xFF;
    if (cgb) {
        io[gb_io_index(REG_KEY1)] = 0x7E;
        io[gb_io_index(REG_VBK)] = 0xFE;
        std::memset(io + 0x51, 0xFF, 5);
        io[gb_io_index(REG_RP)] = 0x3E;
        io[gb_io_index(REG_BCPS)] = 0xC0;
        io[gb_io_index(REG_OCPS)] = 0xC0;
        io[gb_io_index(REG_SVBK)] = 0xF8;
    }
    io[gb_io_index(REG_IE)] = 0x00;
}

bool image_has_battery(const GBContext* ctx) {
    // The cartridge type is at 0x147, so a shorter image counts as having no battery.
    return ctx->rom && ctx->rom_size > 0x147 && gb_cartridge_type_has_battery(ctx->rom[0x147]);
}

}  // namespace

GBContext* gb_context_create(const GBConfig* config) {
    gbrt_load_ppu_trace_config();
    // Zeroed memory leaves every pointer null, which lets gb_context_destroy clean up a context
    // that was only partly built.
    GBContext* ctx = static_cast<GBContext*>(alloc_zeroed(sizeof(GBContext)));
    if (!ctx) return nullptr;
    if (config) {
        ctx->config = *config;
        if (ctx->config.model != GB_MODEL_CGB) ctx->config.cgb_compatibility_mode = 0;
    } else {
        ctx->config.audio_enabled = 1;
        ctx->config.serial_enabled = 1;
        ctx->config.reserved_12 = 100;
    }
    ctx->wram = static_cast<uint8_t*>(alloc_zeroed(GB_WRAM_SIZE));
    ctx->vram = static_cast<uint8_t*>(alloc_zeroed(GB_VRAM_SIZE));
    ctx->oam = static_cast<uint8_t*>(alloc_zeroed(GB_OAM_SIZE));
    ctx->hram = static_cast<uint8_t*>(alloc_zeroed(GB_HRAM_SIZE));
    ctx->io = static_cast<uint8_t*>(alloc_zeroed(GB_IO_SIZE));
    if (!ctx->wram || !ctx->vram || !ctx->oam || !ctx->hram || !ctx->io) {
        gb_context_destroy(ctx);
        return nullptr;
    }
    ctx->ppu = static_cast<GBPpu*>(alloc_zeroed(sizeof(GBPpu)));
    // A missing picture unit is not fatal: the bus then falls back to the STAT mode bits and
    // gb_get_framebuffer returns null.
    if (ctx->ppu) ppu_init(ctx->ppu);
    ctx->converted_colors = static_cast<uint16_t*>(alloc_zeroed(GB_SCREEN_PIXELS * sizeof(uint16_t)));
    ctx->drawn_lines = static_cast<GBDrawnLines*>(alloc_zeroed(sizeof(GBDrawnLines)));
    // Only the value 1 creates a sound unit; otherwise apu stays null and the audio functions
    // return early or drop their cycles.
    if (ctx->config.audio_enabled == 1) {
        ctx->apu = gb_audio_create();
        audio_stats_init();
    }
    ctx->rtc = GBRtc{};
    ctx->rtc.active = 1;
    gb_context_reset(ctx, true);
    gbrt_open_context_traces(ctx);
    return ctx;
}

void gb_context_destroy(GBContext* ctx) {
    if (!ctx) return;
    gbrt_port_detach(ctx);
    gbrt_data_mod_unload(ctx);
    // Must come before the buffers are freed. Data refused at load is not overwritten, so the
    // persisted copy stays as it was. The dirty flag is not consulted here.
    if (ctx->eram && ctx->platform_callbacks.save_battery_ram && !ctx->persistence_rejected) {
        gb_context_save_ram(ctx);
    } else if (ctx->persistence_rejected) {
        std::fprintf(stderr,
                     "[GBRT] Automatic persistence save suppressed because persisted data was rejected during load\n");
    }
    gbrt_close_context_traces(ctx);
    std::free(ctx->wram);
    std::free(ctx->vram);
    std::free(ctx->oam);
    std::free(ctx->hram);
    std::free(ctx->io);
    std::free(ctx->eram);
    std::free(ctx->ppu);
    std::free(ctx->converted_colors);
    std::free(ctx->drawn_lines);
    if (ctx->apu) gb_audio_destroy(ctx->apu);
    std::free(ctx->rom);
    // Last, since the buffers above are reached through it.
    std::free(ctx);
}

void gb_context_reset(GBContext* ctx, bool hard) {
    if (!ctx) return;
    if (ctx->apu) gb_audio_reset(ctx->apu);
    if (ctx->config.model != GB_MODEL_CGB) ctx->config.cgb_compatibility_mode = 0;

#define GB_RESET(member, field, value) ctx->field = value;
#define GB_KEEP(member, field)
    // The list expands once per machine field, either to an assignment of its reset value or to
    // nothing for a field that is kept. A field outside the list needs its own line below.
    GB_MACHINE_FIELDS(GB_RESET, GB_KEEP)
#undef GB_RESET
#undef GB_KEEP
    std::memset(ctx->hotspots, 0, sizeof ctx->hotspots);
    // Kept beside the machine record, not in savestates.
    ctx->audio_pending_cycles = 0;
    // Cycles still waiting for the sound unit are thrown away, not played, as they belong to the
    // machine before the reset.
    ctx->audio_cycles_to_sample = 0;
    ctx->audio_div_start = 0;
    ctx->audio_remainder_start = 0;
    ctx->audio_double_speed_start = 0;
    std::memset(ctx->fallback_sites, 0, sizeof ctx->fallback_sites);
    ctx->fallback_site_count = 0;
    ctx->fallback_sites_dropped = 0;
    std::memset(ctx->perf_counters, 0, sizeof ctx->perf_counters);
    // Worked out from the image present at this moment, so it follows a newly loaded one only
    // after a reset.
    ctx->rtc_clocked = ctx->rom && ctx->rom_size > 0x147 && gb_cartridge_type_has_rtc(ctx->rom[0x147]);
    // The bank fields may just have changed, and the bus reads ROM through the cached offsets.
    gb_refresh_rom_mapping(ctx);

    std::memset(ctx->io, 0, GB_IO_SIZE);
    // A soft reset stops at zeroed I/O and does not apply the start-up register values.
    if (hard) {
        power_on_registers(ctx);
        power_on_io(ctx);
    }
    if (ctx->ppu) ppu_reset(ctx->ppu, ctx);
    ctx->converted_colors_valid = 0;
    ppu_forget_drawn_lines(ctx);
    ctx->ppu_event_dots = 0;
    gb_restart_tick_window(ctx);
}

bool gb_context_load_rom(GBContext* ctx, const uint8_t* data, uint64_t size) {
    if (!ctx || (!data && size)) return false;
    // The clock and cartridge facts the tick's window relies on are replaced.
    gb_flush_tick_window(ctx);
    gb_restart_tick_window(ctx);
    gbrt_data_mod_unload(ctx);
    // Has to be read before the old image is freed, because it looks at that image's header.
    bool previous_image_has_battery = image_has_battery(ctx);
    std::free(ctx->rom);
    ctx->rom = nullptr;
    ctx->rom_size = 0;
    // Asks for at least one byte because malloc(0) may return null, which would look like a
    // failure. The bytes are copied, so the caller keeps its own buffer.
    ctx->rom = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (!ctx->rom) return false;
    if (size) std::memcpy(ctx->rom, data, size);
    ctx->rom_size = size;
    ctx->rom_identity_known = 0;
    ctx->rtc = GBRtc{};
    ctx->rtc.active = 1;
    gb_refresh_rom_mapping(ctx);
    // An image without a whole header has no cartridge RAM: the previous
    // image's goes all the same, so it is never saved under the new one's name.
    const bool has_header = size >= 0x14A;
    if (has_header) {
        ctx->mbc_type = ctx->rom[0x147];
        ctx->mbc1_multicart = gb_cartridge_is_mbc1_multicart(ctx->rom, size);
        // Run again because the controller type and multicart flag are now known; the earlier call
        // serves images too short for a header.
        gb_refresh_rom_mapping(ctx);
    }

    // Battery RAM written since its last save is saved before it is dropped.
    if (previous_image_has_battery && ctx->eram && ctx->eram_dirty && !ctx->persistence_rejected) {
        gb_context_save_battery_snapshot(ctx, ctx->eram, ctx->eram_size);
    }
    std::free(ctx->eram);
    ctx->eram = nullptr;
    // Zero size goes with the null pointer: the bus checks offsets against it, so reads give $FF
    // and writes are ignored.
    ctx->eram_size = 0;
    ctx->eram_dirty = 0;
    if (!has_header) return true;
    uint64_t ram_size = gb_cartridge_ram_size(ctx->mbc_type, ctx->rom[0x149]);
    if (ram_size) {
        ctx->eram = static_cast<uint8_t*>(alloc_zeroed(ram_size));
        // Failing to get cartridge RAM does not fail the load; the image then runs as if it had
        // none.
        if (ctx->eram) {
            ctx->eram_size = ram_size;
            std::fprintf(stderr, "[GBRT] Allocated %zu bytes for External RAM\n", size_t(ram_size));
            // Pointer and size are set by now, so the loader has a buffer to fill.
            if (gb_cartridge_type_has_battery(ctx->mbc_type)) {
                gb_context_try_load_battery_ram(ctx);
                gb_context_try_load_rtc(ctx);
            }
        }
    }
    return true;
}

void gb_set_platform_callbacks(GBContext* ctx, const GBPlatformCallbacks* callbacks) {
    if (!ctx || !callbacks) return;
    bool had_loader = ctx->platform_callbacks.load_battery_ram != nullptr;
    ctx->platform_callbacks = *callbacks;
    // Loads only when a loader appears for the first time, for an image that was loaded before the
    // callbacks. Swapping one loader for another must not reload, or saved data would overwrite
    // the RAM of a running game.
    if (!had_loader && ctx->platform_callbacks.load_battery_ram) {
        gb_context_try_load_battery_ram(ctx);
        gb_context_try_load_rtc(ctx);
    }
}

void gb_audio_callback(GBContext* ctx, int16_t left, int16_t right) {
    // Without a registered callback the sample is dropped.
    if (ctx && ctx->platform_callbacks.audio_sample) ctx->platform_callbacks.audio_sample(ctx, left, right);
}

const uint32_t* gb_get_framebuffer(GBContext* ctx) {
    return ctx && ctx->ppu ? ppu_get_framebuffer(ctx->ppu) : nullptr;
}
