// SM83 instruction helpers with their exact flag rules, shared by the
// interpreter and the translated routines.
#pragma once

#include <cstdint>

#include "runtime/context.h"

inline uint16_t gb_bc(const GBContext* c) { return uint16_t(c->c | (c->b << 8)); }
inline uint16_t gb_de(const GBContext* c) { return uint16_t(c->e | (c->d << 8)); }
inline uint16_t gb_hl(const GBContext* c) { return uint16_t(c->l | (c->h << 8)); }
inline void gb_set_bc(GBContext* c, uint16_t v) { c->c = uint8_t(v), c->b = uint8_t(v >> 8); }
inline void gb_set_de(GBContext* c, uint16_t v) { c->e = uint8_t(v), c->d = uint8_t(v >> 8); }
inline void gb_set_hl(GBContext* c, uint16_t v) { c->l = uint8_t(v), c->h = uint8_t(v >> 8); }

// Register pairs as instructions name them: 0 BC, 1 DE, 2 HL, 3 SP.
enum GBRegisterPair : uint8_t { GB_PAIR_BC = 0, GB_PAIR_DE = 1, GB_PAIR_HL = 2, GB_PAIR_SP = 3 };

// Only 0 to 2 are tested, so every other value means SP. PUSH AF and POP AF can't come through
// here, because their pair field is also 3.
inline uint16_t gb_pair(const GBContext* c, int pair) {
    switch (pair) {
        case GB_PAIR_BC: return gb_bc(c);
        case GB_PAIR_DE: return gb_de(c);
        case GB_PAIR_HL: return gb_hl(c);
        default: return c->sp;
    }
}

inline void gb_set_pair(GBContext* c, int pair, uint16_t v) {
    switch (pair) {
        case GB_PAIR_BC: gb_set_bc(c, v); break;
        case GB_PAIR_DE: gb_set_de(c, v); break;
        case GB_PAIR_HL: gb_set_hl(c, v); break;
        default: c->sp = v; break;
    }
}

// The four flag bytes are the working copy. c->f is left alone here, so it goes stale until
// gb_pack_flags runs.
inline void gb_set_flags(GBContext* c, bool z, bool n, bool h, bool carry) {
    c->f_z = z, c->f_n = n, c->f_h = h, c->f_c = carry;
}

// Must run before c->f is read, as PUSH AF does. Z and C set with N and H clear give 0x80 | 0x10 =
// 0x90.
inline void gb_pack_flags(GBContext* c) {
    c->f = uint8_t((c->f_z ? 0x80 : 0) | (c->f_n ? 0x40 : 0) | (c->f_h ? 0x20 : 0) | (c->f_c ? 0x10 : 0));
}

// Sets F and the four flag bytes from a popped or loaded F value.
inline void gb_unpack_flags(GBContext* c, uint8_t f) {
    // The low four bits of F are dropped, so a popped 0xFF becomes 0xF0.
    c->f = f & 0xF0;
    c->f_z = (f >> 7) & 1, c->f_n = (f >> 6) & 1, c->f_h = (f >> 5) & 1, c->f_c = (f >> 4) & 1;
}

// cc is the two-bit field of a conditional opcode: NZ, Z, NC, C. Any other value is never true.
inline bool gbrt_condition_true(const GBContext* c, int cc) {
    switch (cc) {
        case 0: return !c->f_z;
        case 1: return c->f_z != 0;
        case 2: return !c->f_c;
        case 3: return c->f_c != 0;
        default: return false;
    }
}

inline void gb_add8(GBContext* c, uint8_t n) {
    unsigned sum = unsigned(c->a) + n;
    // Flags come from the old A, so A is stored last. 0x3A + 0xC6 = 0x100: A becomes 0, and Z, H
    // and C are all set.
    gb_set_flags(c, uint8_t(sum) == 0, false, (c->a & 0xF) + (n & 0xF) > 0xF, sum > 0xFF);
    c->a = uint8_t(sum);
}

inline void gb_adc8(GBContext* c, uint8_t n) {
    // The carry is copied first because gb_set_flags overwrites it. It counts in both sums: 0x0F +
    // 0 + 1 sets H.
    unsigned carry = c->f_c ? 1 : 0;
    unsigned sum = unsigned(c->a) + n + carry;
    gb_set_flags(c, uint8_t(sum) == 0, false, (c->a & 0xF) + (n & 0xF) + carry > 0xF, sum > 0xFF);
    c->a = uint8_t(sum);
}

inline void gb_sub8(GBContext* c, uint8_t n) {
    gb_set_flags(c, c->a == n, true, (c->a & 0xF) < (n & 0xF), c->a < n);
    c->a = uint8_t(c->a - n);
}

inline void gb_sbc8(GBContext* c, uint8_t n) {
    int carry = c->f_c ? 1 : 0;
    // Signed arithmetic makes a borrow show as a negative result. With A = 0, n = 0xFF and carry 1
    // the result is -256: A is 0 with both Z and C set, where an 8-bit n + carry would have
    // wrapped to 0 and lost the borrow.
    int result = int(c->a) - carry - int(n);
    gb_set_flags(c, uint8_t(result) == 0, true, (c->a & 0xF) < (n & 0xF) + carry, result < 0);
    c->a = uint8_t(result);
}

inline void gb_and8(GBContext* c, uint8_t n) {
    c->a &= n;
    gb_set_flags(c, c->a == 0, false, true, false);
}

inline void gb_or8(GBContext* c, uint8_t n) {
    c->a |= n;
    gb_set_flags(c, c->a == 0, false, false, false);
}

inline void gb_xor8(GBContext* c, uint8_t n) {
    c->a ^= n;
    gb_set_flags(c, c->a == 0, false, false, false);
}

// The flags of gb_sub8 with A kept.
inline void gb_cp8(GBContext* c, uint8_t n) {
    gb_set_flags(c, c->a == n, true, (c->a & 0xF) < (n & 0xF), c->a < n);
}

// Carry is left as it was, so a loop can count with INC or DEC between multi-byte additions. Z is
// judged from the old value: only 0xFF wraps to 0.
inline uint8_t gb_inc8(GBContext* c, uint8_t v) {
    c->f_z = v == 0xFF, c->f_n = 0, c->f_h = (v & 0xF) == 0xF;
    return uint8_t(v + 1);
}

inline uint8_t gb_dec8(GBContext* c, uint8_t v) {
    c->f_z = v == 1, c->f_n = 1, c->f_h = (v & 0xF) == 0;
    return uint8_t(v - 1);
}

// Z is not touched. H is the carry out of bit 11: 0x0FFF + 1 sets it.
inline void gb_add16(GBContext* c, uint16_t v) {
    uint16_t hl = gb_hl(c);
    unsigned sum = unsigned(hl) + v;
    c->f_n = 0;
    c->f_h = (hl & 0xFFF) + (v & 0xFFF) > 0xFFF;
    c->f_c = sum > 0xFFFF;
    gb_set_hl(c, uint16_t(sum));
}

inline uint8_t gb_rlc(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t((v << 1) | (v >> 7));
    gb_set_flags(c, r == 0, false, false, v & 0x80);
    return r;
}

inline uint8_t gb_rrc(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t((v >> 1) | (v << 7));
    gb_set_flags(c, r == 0, false, false, v & 1);
    return r;
}

inline uint8_t gb_rl(GBContext* c, uint8_t v) {
    // The old carry enters at bit 0, so r must be built before gb_set_flags replaces the carry
    // with bit 7 of v.
    uint8_t r = uint8_t((v << 1) | (c->f_c ? 1 : 0));
    gb_set_flags(c, r == 0, false, false, v & 0x80);
    return r;
}

inline uint8_t gb_rr(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t((v >> 1) | (c->f_c ? 0x80 : 0));
    gb_set_flags(c, r == 0, false, false, v & 1);
    return r;
}

inline uint8_t gb_sla(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t(v << 1);
    gb_set_flags(c, r == 0, false, false, v & 0x80);
    return r;
}

inline uint8_t gb_sra(GBContext* c, uint8_t v) {
    // Bit 7 is put back to keep the sign: 0x81 becomes 0xC0 with carry set.
    uint8_t r = uint8_t((v >> 1) | (v & 0x80));
    gb_set_flags(c, r == 0, false, false, v & 1);
    return r;
}

inline uint8_t gb_srl(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t(v >> 1);
    gb_set_flags(c, r == 0, false, false, v & 1);
    return r;
}

inline uint8_t gb_swap(GBContext* c, uint8_t v) {
    uint8_t r = uint8_t((v << 4) | (v >> 4));
    gb_set_flags(c, r == 0, false, false, false);
    return r;
}

inline void gb_bit(GBContext* c, int bit, uint8_t v) {
    c->f_z = !((v >> bit) & 1), c->f_n = 0, c->f_h = 1;
}

// These reuse the CB-prefixed rotates, which set Z from the result, and then clear Z, as the
// one-byte forms on A require.
inline void gb_rlca(GBContext* c) { c->a = gb_rlc(c, c->a), c->f_z = 0; }
inline void gb_rrca(GBContext* c) { c->a = gb_rrc(c, c->a), c->f_z = 0; }
inline void gb_rla(GBContext* c) { c->a = gb_rl(c, c->a), c->f_z = 0; }
inline void gb_rra(GBContext* c) { c->a = gb_rr(c, c->a), c->f_z = 0; }

// Corrects A to two decimal digits after an addition or subtraction. 0x45 + 0x38 leaves 0x7D; the
// low digit is above 9, so 6 is added and A becomes 0x83.
inline void gb_daa(GBContext* c) {
    int t = c->a;
    if (c->f_n) {
        // The mask keeps a wrap below zero from setting bit 8, which would be taken for a decimal
        // carry further down.
        if (c->f_h) t = (t - 6) & 0xFF;
        if (c->f_c) t -= 0x60;
    } else {
        if (c->f_h || (c->a & 0xF) > 9) t += 6;
        // Tests t after the low correction: 0x9A becomes 0xA0, then 0x100, giving A = 0 with Z and
        // C set.
        if (c->f_c || t >= 0xA0) t += 0x60;
    }
    c->f_h = 0;
    // Carry is only ever set here, never cleared, so a carry from the addition or subtraction
    // survives.
    if (t & 0x100) c->f_c = 1;
    c->f_z = (t & 0xFF) == 0;
    c->a = uint8_t(t);
}

inline void gb_cpl(GBContext* c) { c->a = uint8_t(~c->a), c->f_n = 1, c->f_h = 1; }
inline void gb_scf(GBContext* c) { c->f_n = 0, c->f_h = 0, c->f_c = 1; }
inline void gb_ccf(GBContext* c) { c->f_n = 0, c->f_h = 0, c->f_c = !c->f_c; }

// Flags of ADD SP,e and LD HL,SP+e: carries out of bits 3 and 7 of SP + e.
inline uint16_t gb_sp_plus_offset(GBContext* c, uint8_t e) {
    uint16_t sp = c->sp;
    // The flags add e as an unsigned byte even when it is negative. SP = 0x0001 with e = 0xFF (-1)
    // gives 0x0000 with H and C set, and Z stays clear.
    gb_set_flags(c, false, false, (sp & 0xF) + (e & 0xF) > 0xF, (sp & 0xFF) + e > 0xFF);
    return uint16_t(sp + int8_t(e));
}
