// Cartridge bank controllers: visible ROM banks, register writes and the
// MBC3 clock registers.
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/persistence.h"
#include "runtime/timing.h"

// Types outside the listed ranges fall through to GB_MBC_GENERIC, which still gets simple bank
// switching in gb_mbc_write. Type 0x13 yields GB_MBC3, while 0x14 is generic.
GBMbcFamily gb_mbc_family(uint8_t type) {
    if (type >= 0x01 && type <= 0x03) return GB_MBC1;
    if (type == 0x05 || type == 0x06) return GB_MBC2;
    if (type >= 0x0F && type <= 0x13) return GB_MBC3;
    if (type >= 0x19 && type <= 0x1E) return GB_MBC5;
    if (type == 0x00 || type == 0x08 || type == 0x09) return GB_MBC_NONE;
    return GB_MBC_GENERIC;
}

namespace {

// The bank the controller's registers map at $0000-$3FFF (high false) or
// $4000-$7FFF (high true).
uint16_t mapped_bank(const GBContext* ctx, bool high) {
    // Counts whole 16 KiB banks. Selections below are reduced modulo this count, so a bank number
    // past the end of the image wraps, and the early return for zero keeps those divisions valid.
    uint32_t banks = uint32_t(ctx->rom_size / 0x4000);
    if (banks == 0) return 0;
    switch (gb_mbc_family(ctx->mbc_type)) {
        case GB_MBC1: {
            bool multicart = ctx->mbc1_multicart;
            // The two upper bits sit above a five-bit low part, or above a four-bit one on a
            // multicart. With upper 2 and low 3 the high window gets bank 67 normally and bank 35
            // on a multicart.
            uint32_t upper = uint32_t(ctx->rom_bank_upper & 3) << (multicart ? 4 : 5);
            if (!high) return ctx->mbc_mode == 1 ? uint16_t(upper % banks) : 0;
            uint32_t low = ctx->rom_bank_low & (multicart ? 0x0F : 0x1F);
            // The zero test looks at all five bits even when a multicart uses only four. A
            // multicart value of 0x10 therefore keeps low at 0 and reaches the first bank of its
            // group, while 0 itself becomes 1.
            if ((ctx->rom_bank_low & 0x1F) == 0) low = 1;
            return uint16_t((low | upper) % banks);
        }
        case GB_MBC2: {
            if (!high) return 0;
            uint32_t bank = ctx->rom_bank_low & 0x0F;
            // Zero is replaced before the modulo, so selections 0 and 1 both give bank 1, yet an
            // image with a single bank still resolves to 0.
            return uint16_t((bank < 2 ? 1 : bank) % banks);
        }
        case GB_MBC3: {
            if (!high) return 0;
            uint32_t bank = ctx->rom_bank_low & 0x7F;
            return uint16_t((bank < 2 ? 1 : bank) % banks);
        }
        case GB_MBC5:
            if (!high) return 0;
            // Nine-bit bank number with no replacement of zero: bank 0 can appear in the high
            // window too. Upper 1 and low 5 select bank 261 before wrapping.
            return uint16_t(((ctx->rom_bank_upper & 1u) * 256u + ctx->rom_bank_low) % banks);
        case GB_MBC_NONE:
            return high && banks > 1 ? 1 : 0;
        case GB_MBC_GENERIC:
            // This family maps from rom_bank itself, not from the low and upper registers, so a
            // write must set rom_bank before the mapping is refreshed.
            return high ? uint16_t(ctx->rom_bank % banks) : 0;
    }
    return 0;
}

}  // namespace

// Works back from the cached byte offsets, so the answer is only as current as the last
// gb_refresh_rom_mapping. Addresses from $8000 up are not ROM and give 0.
uint16_t gb_resolve_rom_bank(const GBContext* ctx, uint16_t address) {
    if (!ctx || address >= 0x8000) return 0;
    return uint16_t((address < 0x4000 ? ctx->rom_map_low : ctx->rom_map_high) / 0x4000);
}

bool gb_resolve_rom_offset(const GBContext* ctx, uint16_t address, uint64_t* offset) {
    if (!ctx || address >= 0x8000) return false;
    // With bank 5 in the high window, address $4123 becomes 0x14000 + 0x123 = 0x14123. The offset
    // is stored even when it lies past the image and the result is false.
    uint64_t o = uint64_t(gb_resolve_rom_bank(ctx, address)) * 0x4000 + (address & 0x3FFF);
    if (offset) *offset = o;
    return o < ctx->rom_size;
}

// Must run after a change to any register mapped_bank reads, or lookups keep using the old banks.
void gb_refresh_rom_mapping(GBContext* ctx) {
    ctx->rom_map_low = uint64_t(mapped_bank(ctx, false)) * 0x4000;
    ctx->rom_map_high = uint64_t(mapped_bank(ctx, true)) * 0x4000;
}

namespace {

void resolve(GBContext* ctx) {
    gb_refresh_rom_mapping(ctx);
    // Read back after the refresh, so rom_bank holds the wrapped bank that is really mapped, not
    // the raw register value.
    ctx->rom_bank = gb_resolve_rom_bank(ctx, 0x4000);
}

// A game that disables cartridge RAM after writing it has finished saving:
// persist the battery RAM now rather than only at exit.
void set_ram_enabled(GBContext* ctx, uint8_t value) {
    bool was_enabled = ctx->ram_enabled;
    // Only the low four bits count: 0x0A and 0x1A both enable, any other low nibble disables.
    ctx->ram_enabled = (value & 0x0F) == 0x0A;
    // Saves only on the change from enabled to disabled with unsaved writes, so repeated disables
    // cost nothing. The size check guards the header read at 0x147.
    if (was_enabled && !ctx->ram_enabled && ctx->eram_dirty && !ctx->persistence_rejected && ctx->rom &&
        ctx->rom_size > 0x147 && gb_cartridge_type_has_battery(ctx->rom[0x147]) &&
        ctx->platform_callbacks.save_battery_ram) {
        gb_context_save_battery_snapshot(ctx, ctx->eram, ctx->eram_size);
    }
}

void latch_rtc(GBContext* ctx, uint8_t value) {
    GBRtc& r = ctx->rtc;
    // Latching takes a write of 0 followed directly by 1. In the sequence 0, 5, 1 the 5 clears the
    // state, so the final 1 copies nothing.
    if (r.latch_state == 0 && value == 0) {
        r.latch_state = 1;
        return;
    }
    bool latch = r.latch_state == 1 && value == 1;
    r.latch_state = 0;
    if (latch) {
        r.latched_s = r.s, r.latched_m = r.m, r.latched_h = r.h, r.latched_dl = r.dl, r.latched_dh = r.dh;
    }
}

}  // namespace

void gb_mbc_write(GBContext* ctx, uint16_t address, uint8_t value) {
    switch (gb_mbc_family(ctx->mbc_type)) {
        case GB_MBC1:
            if (address < 0x2000) {
                set_ram_enabled(ctx, value);
            } else if (address < 0x4000) {
                ctx->rom_bank_low = value & 0x1F;
            } else if (address < 0x6000) {
                ctx->rom_bank_upper = value & 3;
                // In mode 1 the same two bits also choose the RAM bank; in mode 0 it stays at the
                // 0 set by the mode write below.
                if (ctx->mbc_mode == 1) ctx->ram_bank = value & 3;
            } else {
                ctx->mbc_mode = value & 1;
                // Rederived from the stored upper bits, so a game may write the mode and the upper
                // bits in either order.
                ctx->ram_bank = ctx->mbc_mode == 1 ? ctx->rom_bank_upper : 0;
            }
            resolve(ctx);
            return;
        case GB_MBC2:
            if (address >= 0x4000) return;
            // Address bit 8, not the address range, picks the register: $2100 sets the ROM bank
            // and $2000 the RAM enable.
            if (address & 0x100) {
                ctx->rom_bank_low = value & 0x0F;
                resolve(ctx);
            } else {
                set_ram_enabled(ctx, value);
            }
            return;
        case GB_MBC3:
            if (address < 0x2000) {
                set_ram_enabled(ctx, value);
            } else if (address < 0x4000) {
                ctx->rom_bank_low = value & 0x7F;
                resolve(ctx);
            } else if (address < 0x6000) {
                // One register chooses between RAM banks and clock registers. Values outside both
                // ranges leave the previous selection in force.
                if (value <= 3) {
                    ctx->rtc_mode = 0;
                    ctx->ram_bank = value;
                } else if (value >= 0x08 && value <= 0x0C) {
                    ctx->rtc_mode = 1;
                    ctx->rtc_reg = value;
                }
            } else {
                latch_rtc(ctx, value);
            }
            return;
        case GB_MBC5:
            if (address < 0x2000) {
                set_ram_enabled(ctx, value);
            } else if (address < 0x3000) {
                ctx->rom_bank_low = value;
                resolve(ctx);
            } else if (address < 0x4000) {
                ctx->rom_bank_upper = value & 1;
                resolve(ctx);
            } else if (address < 0x6000) {
                ctx->ram_bank = value & 0x0F;
            }
            return;
        case GB_MBC_NONE:
        case GB_MBC_GENERIC:
            if (address >= 0x2000 && address < 0x4000) {
                // Five bits are kept and 0 becomes 1, so a write of 0x25 selects bank 5.
                ctx->rom_bank_low = value & 0x1F;
                ctx->rom_bank = ctx->rom_bank_low < 2 ? 1 : ctx->rom_bank_low;
                gb_refresh_rom_mapping(ctx);
            }
            return;
    }
}

// Reads the latched copies, not the running clock, so a game reading several registers in turn
// gets one consistent time. An unselected register reads 0xFF.
uint8_t gb_rtc_read_register(const GBContext* ctx) {
    const GBRtc& r = ctx->rtc;
    switch (ctx->rtc_reg) {
        case 0x08: return r.latched_s;
        case 0x09: return r.latched_m;
        case 0x0A: return r.latched_h;
        case 0x0B: return r.latched_dl;
        case 0x0C: return r.latched_dh;
        default: return 0xFF;
    }
}

void gb_rtc_write_register(GBContext* ctx, uint8_t value) {
    // Deferred cycles must be counted against the old time before a register changes.
    gb_flush_tick_window(ctx);
    GBRtc& r = ctx->rtc;
    switch (ctx->rtc_reg) {
        // Out-of-range values wrap, so 75 stores 15 seconds. The latched copies keep their values
        // until the next latch.
        case 0x08: r.s = value % 60; break;
        case 0x09: r.m = value % 60; break;
        case 0x0A: r.h = value % 24; break;
        case 0x0B: r.dl = value; break;
        case 0x0C:
            r.dh = value;
            // Bit 6 of this register halts the clock; active is its inverse and has to change with
            // it.
            r.active = (value & 0x40) ? 0 : 1;
            break;
        default: break;
    }
    gb_reschedule(ctx);  // the next clock second moved
}
