// Monochrome OAM corruption: 16-bit register and stack activity in
// $FE00-$FEFF while the picture processor scans OAM garbles the row it reads.
#include <cstdio>

#include "runtime/dma.h"
#include "runtime/ppu.h"
#include "runtime/switches.h"
#include "runtime/timing.h"

namespace {

// OAM words are handled as little-endian pairs of bytes, whatever the host's byte order.
uint16_t word(const uint8_t* oam, size_t at) { return uint16_t(oam[at] | (oam[at + 1] << 8)); }

void set_word(uint8_t* oam, size_t at, uint16_t value) {
    oam[at] = uint8_t(value);
    oam[at + 1] = uint8_t(value >> 8);
}

void copy_row(uint8_t* oam, size_t from, size_t to) {
    for (size_t i = 0; i < 8; ++i) oam[to + i] = oam[from + i];
}

// The row offset r must be at least 8, because the preceding row is read.
// gbrt_dmg_accessed_oam_row returns 8 to 152, which also keeps the row inside the 160 bytes.
void corrupt_write(uint8_t* oam, size_t r) {
    uint16_t a = word(oam, r), b = word(oam, r - 4), c = word(oam, r - 8);
    // Bitwise majority of the three words: a bit is set when at least two of a, b and c have it.
    set_word(oam, r, uint16_t(((a ^ b) & (c ^ b)) ^ b));
    for (size_t i = 2; i < 8; ++i) oam[r + i] = oam[r - 8 + i];
}

void corrupt_read(uint8_t* oam, size_t r) {
    // Bits 3 and 4 of the offset give the row's place in a group of four, and each place has its
    // own pattern. Rows $10, $30, $50, $70 and $90 come here.
    if ((r & 0x18) == 0x10) {
        uint16_t a = word(oam, r), b = word(oam, r - 16), c = word(oam, r - 4), d = word(oam, r - 8);
        // A bit set in d survives if any other word has it; a bit clear in d becomes set only if
        // all three others have it. The merge must precede the copies that spread it to both
        // neighbours.
        set_word(oam, r - 8, uint16_t((a & b & c) | (d & (a | b | c))));
        copy_row(oam, r - 8, r - 16);
        copy_row(oam, r - 8, r);
    } else if ((r & 0x18) == 0x08 || (r & 0x18) == 0x18) {
        // The preceding row's first word gains the bits shared by this row's first word and its
        // own third word, then the whole row is copied forward.
        set_word(oam, r - 8, uint16_t(word(oam, r - 8) | (word(oam, r) & word(oam, r - 4))));
        copy_row(oam, r - 8, r);
    } else if (r == 0x40) {
        uint16_t w30 = word(oam, 0x30), w3c = word(oam, 0x3C), w20 = word(oam, 0x20), w38 = word(oam, 0x38);
        uint16_t w40 = word(oam, 0x40), w32 = word(oam, 0x32), w3a = word(oam, 0x3A);
        set_word(oam, 0x38,
                 uint16_t((w30 & w3c & w20) | (w38 & (w3c | w30 | w20 | w40 | (w32 & uint16_t(~w3a))))));
        copy_row(oam, 0x38, 0x30);
        copy_row(oam, 0x38, 0x20);
        copy_row(oam, 0x38, 0x40);
    } else {  // $20, $60, $80
        // Row 0 is never reported, so the smallest offset here is $20 and r - 32 stays in range.
        uint16_t a = word(oam, r), b = word(oam, r - 4), c = word(oam, r - 8), d = word(oam, r - 32),
                 e = word(oam, r - 16);
        uint16_t result;
        if (r == 0x20) {
            result = uint16_t((c & (a | b | d | e)) | (a & b & d & e));
        } else if (r == 0x60) {
            result = uint16_t((c & (a | b | d | e)) | (b & d & e));
        } else {
            result = uint16_t(c | (a & b & d & e));
        }
        set_word(oam, r - 8, result);
        copy_row(oam, r - 8, r - 16);
        copy_row(oam, r - 8, r - 32);
        copy_row(oam, r - 8, r);
        // Row $80 also spreads to the first row, after it has itself received the merged data.
        if (r == 0x80) copy_row(oam, 0x80, 0x00);
    }
}

void trace_trigger(const GBContext* ctx, const char* access, uint16_t address, bool has_row, size_t row) {
    const GBPpu* p = ctx->ppu;
    std::fprintf(stderr,
                 "[OAM-BUG] access=%s addr=%04X model=%u ly=%u mode=%u visible=%u startup=%u dot=%u row=%s%zu "
                 "cycles=%u pc=%04X\n",
                 access, address, ctx->config.model, p ? p->ly : 0u, p ? p->mode : 0u, p ? p->visible_mode : 0u,
                 p ? p->lcd_startup : 0u, p ? p->mode_cycles : 0u, has_row ? "" : "none/", has_row ? row : size_t(0),
                 ctx->cycles, ctx->pc);
}

template <typename Corrupt>
void trigger(GBContext* ctx, uint16_t address, const char* access, Corrupt corrupt) {
    if (address < 0xFE00 || address > 0xFEFF) return;
    // Has to come before the row lookup, which depends on the picture processor's current mode and
    // dot count.
    gb_sync(ctx);
    size_t row = 0;
    bool has_row = gbrt_dmg_accessed_oam_row(ctx, &row);
    if (gbrt_trace_enabled) trace_trigger(ctx, access, address, has_row, row);
    if (has_row) corrupt(ctx->oam, row);
}

}  // namespace

bool gbrt_dmg_accessed_oam_row(const GBContext* ctx, size_t* row) {
    const GBPpu* p = ctx->ppu;
    if (gb_is_cgb(ctx) || !p || !(p->lcdc & 0x80) || p->ly >= 144) return false;
    uint32_t dots = p->mode_cycles;
    int64_t r;
    if (p->mode == PPU_MODE_OAM) {
        // Each eight-byte row lasts four dots, and the result is one row ahead: dots 0 to 3 give
        // offset 8 and dot 75 gives 152. From dot 76 the value exceeds 151 and no row is reported.
        r = int64_t(dots) * 2;
    } else if (p->mode == PPU_MODE_HBLANK && p->lcd_startup == 1) {
        if (dots < 6) return false;
        // On the startup line the same progression begins six dots later, so dot 6 gives offset 8.
        r = int64_t(dots) * 2 - 12;
    } else {
        return false;
    }
    if (r > 151) return false;
    if (row) *row = size_t((r & 0xF8) + 8);
    return true;
}

void gbrt_trigger_oam_bug_read(GBContext* ctx, uint16_t address) { trigger(ctx, address, "read", corrupt_read); }

void gbrt_trigger_oam_bug_write(GBContext* ctx, uint16_t address) { trigger(ctx, address, "write", corrupt_write); }
