// The SM83 instruction encoder: operands are classified (registers, [memory],
// conditions, values), matched against the instruction's forms and emitted.
#include "assembler.h"
#include "lexer.h"

namespace sm83asm {

namespace {

enum class Mnemonic : uint8_t {
    None,
    Adc,
    Add,
    And,
    Bit,
    Call,
    Ccf,
    Cp,
    Cpl,
    Daa,
    Dec,
    Di,
    Ei,
    Halt,
    Inc,
    Jp,
    Jr,
    Ld,
    Ldd,
    Ldh,
    Ldi,
    Nop,
    Or,
    Pop,
    Push,
    Res,
    Ret,
    Reti,
    Rl,
    Rla,
    Rlc,
    Rlca,
    Rr,
    Rra,
    Rrc,
    Rrca,
    Rst,
    Sbc,
    Scf,
    Set,
    Sla,
    Sra,
    Srl,
    Stop,
    Sub,
    Swap,
    Xor,
};

// Looks the word up in a linear scan, in any letter case. The names in the table must stay lower
// case, since equals_lower folds only its first argument, and None tells the caller that the word
// is no instruction.
Mnemonic find_mnemonic(std::string_view word) {
    static constexpr struct {
        std::string_view name;
        Mnemonic m;
    } kTable[] = {
        {"adc", Mnemonic::Adc},   {"add", Mnemonic::Add}, {"and", Mnemonic::And},   {"bit", Mnemonic::Bit},
        {"call", Mnemonic::Call}, {"ccf", Mnemonic::Ccf}, {"cp", Mnemonic::Cp},     {"cpl", Mnemonic::Cpl},
        {"daa", Mnemonic::Daa},   {"dec", Mnemonic::Dec}, {"di", Mnemonic::Di},     {"ei", Mnemonic::Ei},
        {"halt", Mnemonic::Halt}, {"inc", Mnemonic::Inc}, {"jp", Mnemonic::Jp},     {"jr", Mnemonic::Jr},
        {"ld", Mnemonic::Ld},     {"ldd", Mnemonic::Ldd}, {"ldh", Mnemonic::Ldh},   {"ldi", Mnemonic::Ldi},
        {"nop", Mnemonic::Nop},   {"or", Mnemonic::Or},   {"pop", Mnemonic::Pop},   {"push", Mnemonic::Push},
        {"res", Mnemonic::Res},   {"ret", Mnemonic::Ret}, {"reti", Mnemonic::Reti}, {"rl", Mnemonic::Rl},
        {"rla", Mnemonic::Rla},   {"rlc", Mnemonic::Rlc}, {"rlca", Mnemonic::Rlca}, {"rr", Mnemonic::Rr},
        {"rra", Mnemonic::Rra},   {"rrc", Mnemonic::Rrc}, {"rrca", Mnemonic::Rrca}, {"rst", Mnemonic::Rst},
        {"sbc", Mnemonic::Sbc},   {"scf", Mnemonic::Scf}, {"set", Mnemonic::Set},   {"sla", Mnemonic::Sla},
        {"sra", Mnemonic::Sra},   {"srl", Mnemonic::Srl}, {"stop", Mnemonic::Stop}, {"sub", Mnemonic::Sub},
        {"swap", Mnemonic::Swap}, {"xor", Mnemonic::Xor},
    };
    // No name in the table is longer than four letters; a longer one would need this limit raised.
    if (word.size() > 4) return Mnemonic::None;
    for (const auto& entry : kTable)
        if (equals_lower(word, entry.name)) return entry.m;
    return Mnemonic::None;
}

// What an operand looks like, before the mnemonic gives it a meaning. The numbers in reg are the
// codes the CPU uses in its opcode bit fields, so encode can shift them straight into place.
enum class Kind : uint8_t {
    Reg8,   // reg: b c d e h l - a (0..7, 6 unused)
    Reg16,  // reg: bc de hl sp (0..3)
    RegAF,
    Cond,  // reg: nz z nc (0..2); c is a Reg8
    MemBC,
    MemDE,
    MemHL,
    MemHLI,
    MemHLD,
    MemC,
    Mem,  // [value]
    Value,
    SpOffset,  // sp+value / sp-value
};

// One classified operand. reg counts only for Reg8, Reg16 and Cond; text is a view into the
// operand text, not yet parsed, so it must not outlive that text.
struct Operand {
    Kind kind;
    int reg = 0;
    std::string_view text;  // expression (Mem, Value, SpOffset)
};

// Code 6 in an 8-bit register field selects [hl], which is why the register numbering leaves a
// hole there.
constexpr int kRegA = 7, kRegC = 1, kRegHL = 2, kRegSP = 3, kMemHLCode = 6;

bool match_word(std::string_view text, const std::string_view* words, int count, int& index) {
    for (int i = 0; i < count; ++i)
        if (equals_lower(text, words[i])) {
            index = i;
            return true;
        }
    return false;
}

// Register names inside brackets, with spaces removed: "hl +" is "hl+".
bool memory_register(std::string_view inner, Kind& kind) {
    // The longest form has three characters, so text that fills these eight places and goes on
    // cannot match and is rejected before it overruns them.
    char compact[8];
    size_t n = 0;
    for (char ch : inner) {
        if (is_space(ch)) continue;
        if (n == sizeof compact) return false;
        compact[n++] = lower_char(ch);
    }
    std::string_view word(compact, n);
    static constexpr struct {
        std::string_view text;
        Kind kind;
    } kForms[] = {{"bc", Kind::MemBC},   {"de", Kind::MemDE},   {"hl", Kind::MemHL},   {"hl+", Kind::MemHLI},
                  {"hli", Kind::MemHLI}, {"hl-", Kind::MemHLD}, {"hld", Kind::MemHLD}, {"c", Kind::MemC}};
    for (const auto& form : kForms)
        if (word == form.text) {
            kind = form.kind;
            return true;
        }
    return false;
}

// Sorts one operand into a Kind by its spelling alone. Brackets are tested first, then the short
// register and condition names, then sp with an offset; whatever is left becomes a Value whose
// text is parsed later. Register names therefore win over symbols of the same name, and a misspelt
// one passes here as an expression. On false, op is not fit for use.
bool classify(Assembler& a, std::string_view text, Operand& op) {
    text = trim(text);
    if (text.empty()) {
        error_here(a, "missing operand");
        return false;
    }
    if (text.front() == '[') {
        if (text.back() != ']') {
            error_here(a, "missing ']' in '" + std::string(text) + "'");
            return false;
        }
        std::string_view inner = trim(text.substr(1, text.size() - 2));
        if (memory_register(inner, op.kind)) return true;
        // [$FF00+c]
        size_t plus = inner.rfind('+');
        // Splits at the last plus, so the base may itself hold one: [$FE00+$100+c] has the base
        // $FE00+$100 = $FF00 and passes.
        if (plus != std::string_view::npos && equals_lower(trim(inner.substr(plus + 1)), "c")) {
            int32_t base = 0;
            // The base is needed at once, not at link time: it is compared here and then dropped,
            // because the CPU adds $FF00 by itself.
            if (!constant_expression(a, inner.substr(0, plus), base)) return false;
            if (base != 0xFF00) {
                error_here(a, "only [$FF00+c] can be indexed by c");
                return false;
            }
            op.kind = Kind::MemC;
            return true;
        }
        op.kind = Kind::Mem;
        op.text = inner;
        return true;
    }
    if (text.size() <= 2) {
        static constexpr std::string_view kReg8[] = {"b", "c", "d", "e", "h", "l", "-", "a"};
        static constexpr std::string_view kReg16[] = {"bc", "de", "hl", "sp"};
        static constexpr std::string_view kCond[] = {"nz", "z", "nc"};
        // The word c matches as a register here, before the conditions are tried; condition()
        // turns it back into the carry condition where a jump, call or return wants one.
        if (match_word(text, kReg8, 8, op.reg)) {
            op.kind = Kind::Reg8;
            return true;
        }
        if (match_word(text, kReg16, 4, op.reg)) {
            op.kind = Kind::Reg16;
            return true;
        }
        if (equals_lower(text, "af")) {
            op.kind = Kind::RegAF;
            return true;
        }
        if (match_word(text, kCond, 3, op.reg)) {
            op.kind = Kind::Cond;
            return true;
        }
    }
    // The sign stays in the text, so sp-4 yields the expression -4 and sp+4 yields +4. A word like
    // spawn has no sign after sp and goes on as a Value.
    if (text.size() > 2 && equals_lower(text.substr(0, 2), "sp")) {
        std::string_view rest = trim(text.substr(2));
        if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
            op.kind = Kind::SpOffset;
            op.text = rest;
            return true;
        }
    }
    // Catches (hl) and its kin, which would otherwise go on as a parenthesised symbol name. Other
    // text in parentheses, such as (4+1), is an ordinary value.
    if (text.front() == '(' && text.back() == ')') {
        Kind kind;
        if (memory_register(text.substr(1, text.size() - 2), kind)) {
            error_here(a, "memory operands are written with brackets: [" +
                              std::string(trim(text.substr(1, text.size() - 2))) + "]");
            return false;
        }
    }
    op.kind = Kind::Value;
    op.text = text;
    return true;
}

// What to emit: up to three bytes, and at most one value from an operand.
struct Encoding {
    uint8_t bytes[3] = {0, 0, 0};
    uint8_t length = 0;
    const Operand* value = nullptr;
    FixKind kind = FixKind::Byte;
    uint8_t value_at = 0;  // byte index of the value
};

void set(Encoding& e, uint8_t b0) {
    e.bytes[0] = b0;
    e.length = 1;
}
void set(Encoding& e, uint8_t b0, uint8_t b1) {
    e.bytes[0] = b0;
    e.bytes[1] = b1;
    e.length = 2;
}
// Lays out an opcode followed by its value: Word takes two bytes after it, the other kinds one.
// The value bytes stay zero until emit_value deals with them.
void with_value(Encoding& e, uint8_t opcode, const Operand& op, FixKind kind) {
    e.bytes[0] = opcode;
    e.length = kind == FixKind::Word ? 3 : 2;
    e.value = &op;
    e.kind = kind;
    e.value_at = 1;
}

// Gives the 3-bit operand code, with [hl] as 6, or -1 for anything else; callers test for a
// negative before they shift it into an opcode.
int r8(const Operand& op) {
    if (op.kind == Kind::Reg8) return op.reg;
    if (op.kind == Kind::MemHL) return kMemHLCode;
    return -1;
}
bool is_a(const Operand& op) { return op.kind == Kind::Reg8 && op.reg == kRegA; }
bool is_r16(const Operand& op, int reg) { return op.kind == Kind::Reg16 && op.reg == reg; }
// Condition code 0..3 for nz, z, nc, c, or -1. The carry condition arrives as register c, since
// classify cannot tell the two apart.
int condition(const Operand& op) {
    if (op.kind == Kind::Cond) return op.reg;
    if (op.kind == Kind::Reg8 && op.reg == kRegC) return 3;
    return -1;
}

bool encode_ld(const Operand& d, const Operand& s, Encoding& e) {
    int dr = r8(d), sr = r8(s);
    // The destination goes in bits 3-5 and the source in bits 0-2: ld a, b is $40 | 7 << 3 | 0 =
    // $78, and ld b, [hl] is $46.
    if (dr >= 0 && sr >= 0) {
        if (dr == kMemHLCode && sr == kMemHLCode) return false;  // that opcode is halt
        set(e, static_cast<uint8_t>(0x40 | dr << 3 | sr));
        return true;
    }
    if (dr >= 0 && s.kind == Kind::Value) {
        with_value(e, static_cast<uint8_t>(0x06 | dr << 3), s, FixKind::Byte);
        return true;
    }
    // The register pair goes in bits 4-5: ld de, n is $01 | 1 << 4 = $11.
    if (d.kind == Kind::Reg16 && s.kind == Kind::Value) {
        with_value(e, static_cast<uint8_t>(0x01 | d.reg << 4), s, FixKind::Word);
        return true;
    }
    // Only a can be loaded through bc, de, a stepping hl, [$FF00+c] or a plain address; other
    // destinations drop through to the final false.
    if (is_a(d)) {
        switch (s.kind) {
            case Kind::MemBC: set(e, 0x0A); return true;
            case Kind::MemDE: set(e, 0x1A); return true;
            case Kind::MemHLI: set(e, 0x2A); return true;
            case Kind::MemHLD: set(e, 0x3A); return true;
            case Kind::MemC: set(e, 0xF2); return true;
            case Kind::Mem: with_value(e, 0xFA, s, FixKind::Word); return true;
            default: break;
        }
    }
    if (is_a(s)) {
        switch (d.kind) {
            case Kind::MemBC: set(e, 0x02); return true;
            case Kind::MemDE: set(e, 0x12); return true;
            case Kind::MemHLI: set(e, 0x22); return true;
            case Kind::MemHLD: set(e, 0x32); return true;
            case Kind::MemC: set(e, 0xE2); return true;
            case Kind::Mem: with_value(e, 0xEA, d, FixKind::Word); return true;
            default: break;
        }
    }
    if (d.kind == Kind::Mem && is_r16(s, kRegSP)) {
        with_value(e, 0x08, d, FixKind::Word);
        return true;
    }
    if (is_r16(d, kRegSP) && is_r16(s, kRegHL)) {
        set(e, 0xF9);
        return true;
    }
    if (is_r16(d, kRegHL) && s.kind == Kind::SpOffset) {
        with_value(e, 0xF8, s, FixKind::Signed8);
        return true;
    }
    return false;
}

// Short loads through page $FF, one byte less than the ld form with a full address. The c forms
// yield the same opcodes here as in encode_ld, so both spellings assemble alike.
bool encode_ldh(const Operand& d, const Operand& s, Encoding& e) {
    if (is_a(d) && s.kind == Kind::Mem) {
        with_value(e, 0xF0, s, FixKind::HighPage);
        return true;
    }
    if (d.kind == Kind::Mem && is_a(s)) {
        with_value(e, 0xE0, d, FixKind::HighPage);
        return true;
    }
    if (is_a(d) && s.kind == Kind::MemC) {
        set(e, 0xF2);
        return true;
    }
    if (d.kind == Kind::MemC && is_a(s)) {
        set(e, 0xE2);
        return true;
    }
    return false;
}

// add adc sub sbc and xor or cp: index 0..7.
bool encode_alu(int index, const Operand* ops, size_t count, Encoding& e) {
    // Accepts both sub b and sub a, b; with two operands the first has to be a, or src stays null
    // and no form matches.
    const Operand* src = nullptr;
    if (count == 1)
        src = &ops[0];
    else if (count == 2 && is_a(ops[0]))
        src = &ops[1];
    if (src == nullptr) return false;
    // For example, xor b is $80 | 5 << 3 | 0 = $A8, and the immediate form of cp starts with $C6 |
    // 7 << 3 = $FE.
    int reg = r8(*src);
    if (reg >= 0) {
        set(e, static_cast<uint8_t>(0x80 | index << 3 | reg));
        return true;
    }
    if (src->kind == Kind::Value) {
        with_value(e, static_cast<uint8_t>(0xC6 | index << 3), *src, FixKind::Byte);
        return true;
    }
    return false;
}

// Picks the opcode for a mnemonic from the number and kinds of its operands. False means no such
// form exists, and the caller words the error. Values are not looked at here: e only records which
// operand holds one and where its byte goes.
bool encode(Mnemonic m, const Operand* ops, size_t n, Encoding& e) {
    auto none = [&](uint8_t opcode) {
        if (n != 0) return false;
        set(e, opcode);
        return true;
    };
    switch (m) {
        case Mnemonic::None: return false;
        case Mnemonic::Nop: return none(0x00);
        case Mnemonic::Halt: return none(0x76);
        case Mnemonic::Di: return none(0xF3);
        case Mnemonic::Ei: return none(0xFB);
        case Mnemonic::Daa: return none(0x27);
        case Mnemonic::Scf: return none(0x37);
        case Mnemonic::Ccf: return none(0x3F);
        case Mnemonic::Rlca: return none(0x07);
        case Mnemonic::Rla: return none(0x17);
        case Mnemonic::Rrca: return none(0x0F);
        case Mnemonic::Rra: return none(0x1F);
        case Mnemonic::Reti: return none(0xD9);
        case Mnemonic::Cpl:
            // Accepts cpl a as plain cpl: none() captures n by reference, so clearing it here lets
            // the check pass.
            if (n == 1 && is_a(ops[0])) n = 0;
            return none(0x2F);
        case Mnemonic::Stop:
            if (n == 0) {
                set(e, 0x10, 0x00);
                return true;
            }
            if (n == 1 && ops[0].kind == Kind::Value) {
                with_value(e, 0x10, ops[0], FixKind::Byte);
                return true;
            }
            return false;
        case Mnemonic::Ld: return n == 2 && encode_ld(ops[0], ops[1], e);
        case Mnemonic::Ldh: return n == 2 && encode_ldh(ops[0], ops[1], e);
        case Mnemonic::Ldi:
        case Mnemonic::Ldd: {
            if (n != 2) return false;
            // Both base opcodes are stores with hl stepping afterwards; bit 3 turns them into the
            // load, so ldi a, [hl] is $22 | $08 = $2A.
            uint8_t base = m == Mnemonic::Ldi ? 0x22 : 0x32;
            if (ops[0].kind == Kind::MemHL && is_a(ops[1])) {
                set(e, base);
                return true;
            }
            if (is_a(ops[0]) && ops[1].kind == Kind::MemHL) {
                set(e, static_cast<uint8_t>(base | 0x08));
                return true;
            }
            return false;
        }
        case Mnemonic::Push:
        case Mnemonic::Pop: {
            if (n != 1) return false;
            // For push and pop, pair code 3 means af instead of sp: push af is $C5 | $30 = $F5.
            // Letting sp through below would quietly encode af.
            uint8_t base = m == Mnemonic::Push ? 0xC5 : 0xC1;
            if (ops[0].kind == Kind::RegAF) {
                set(e, static_cast<uint8_t>(base | 0x30));
                return true;
            }
            if (ops[0].kind == Kind::Reg16 && ops[0].reg != kRegSP) {
                set(e, static_cast<uint8_t>(base | ops[0].reg << 4));
                return true;
            }
            return false;
        }
        case Mnemonic::Inc:
        case Mnemonic::Dec: {
            if (n != 1) return false;
            bool inc = m == Mnemonic::Inc;
            // For example, dec a is $05 | 7 << 3 = $3D, and dec sp is $0B | 3 << 4 = $3B.
            int reg = r8(ops[0]);
            if (reg >= 0) {
                set(e, static_cast<uint8_t>((inc ? 0x04 : 0x05) | reg << 3));
                return true;
            }
            if (ops[0].kind == Kind::Reg16) {
                set(e, static_cast<uint8_t>((inc ? 0x03 : 0x0B) | ops[0].reg << 4));
                return true;
            }
            return false;
        }
        case Mnemonic::Add:
            // The 16-bit forms are handled here because encode_alu knows only a as a destination.
            // add hl, de gives $09 | 1 << 4 = $19.
            if (n == 2 && is_r16(ops[0], kRegHL) && ops[1].kind == Kind::Reg16) {
                set(e, static_cast<uint8_t>(0x09 | ops[1].reg << 4));
                return true;
            }
            if (n == 2 && is_r16(ops[0], kRegSP) && ops[1].kind == Kind::Value) {
                with_value(e, 0xE8, ops[1], FixKind::Signed8);
                return true;
            }
            return encode_alu(0, ops, n, e);
        case Mnemonic::Adc: return encode_alu(1, ops, n, e);
        case Mnemonic::Sub: return encode_alu(2, ops, n, e);
        case Mnemonic::Sbc: return encode_alu(3, ops, n, e);
        case Mnemonic::And: return encode_alu(4, ops, n, e);
        case Mnemonic::Xor: return encode_alu(5, ops, n, e);
        case Mnemonic::Or: return encode_alu(6, ops, n, e);
        case Mnemonic::Cp: return encode_alu(7, ops, n, e);
        case Mnemonic::Jp:
            // Jumps to the address held in hl; the bracketed spelling gives the same opcode and
            // reads no memory.
            if (n == 1 && (is_r16(ops[0], kRegHL) || ops[0].kind == Kind::MemHL)) {
                set(e, 0xE9);
                return true;
            }
            if (n == 1 && ops[0].kind == Kind::Value) {
                with_value(e, 0xC3, ops[0], FixKind::Word);
                return true;
            }
            if (n == 2 && condition(ops[0]) >= 0 && ops[1].kind == Kind::Value) {
                with_value(e, static_cast<uint8_t>(0xC2 | condition(ops[0]) << 3), ops[1], FixKind::Word);
                return true;
            }
            return false;
        case Mnemonic::Call:
            if (n == 1 && ops[0].kind == Kind::Value) {
                with_value(e, 0xCD, ops[0], FixKind::Word);
                return true;
            }
            if (n == 2 && condition(ops[0]) >= 0 && ops[1].kind == Kind::Value) {
                with_value(e, static_cast<uint8_t>(0xC4 | condition(ops[0]) << 3), ops[1], FixKind::Word);
                return true;
            }
            return false;
        case Mnemonic::Jr:
            // The target is an ordinary address in the source; the Relative kind asks for a
            // distance, which depends on the instruction's own address.
            if (n == 1 && ops[0].kind == Kind::Value) {
                with_value(e, 0x18, ops[0], FixKind::Relative);
                return true;
            }
            if (n == 2 && condition(ops[0]) >= 0 && ops[1].kind == Kind::Value) {
                with_value(e, static_cast<uint8_t>(0x20 | condition(ops[0]) << 3), ops[1], FixKind::Relative);
                return true;
            }
            return false;
        case Mnemonic::Ret:
            if (n == 0) {
                set(e, 0xC9);
                return true;
            }
            if (n == 1 && condition(ops[0]) >= 0) {
                set(e, static_cast<uint8_t>(0xC0 | condition(ops[0]) << 3));
                return true;
            }
            return false;
        case Mnemonic::Rst:
            if (n != 1 || ops[0].kind != Kind::Value) return false;
            // The target is part of the opcode byte itself, so the two-byte layout from with_value
            // is cut to one and the value is aimed at byte 0.
            with_value(e, 0xC7, ops[0], FixKind::Vector);
            e.length = 1;
            e.value_at = 0;
            return true;
        case Mnemonic::Rlc:
        case Mnemonic::Rrc:
        case Mnemonic::Rl:
        case Mnemonic::Rr:
        case Mnemonic::Sla:
        case Mnemonic::Sra:
        case Mnemonic::Swap:
        case Mnemonic::Srl: {
            if (n != 1 || r8(ops[0]) < 0) return false;
            static const Mnemonic kOrder[] = {Mnemonic::Rlc, Mnemonic::Rrc, Mnemonic::Rl,   Mnemonic::Rr,
                                              Mnemonic::Sla, Mnemonic::Sra, Mnemonic::Swap, Mnemonic::Srl};
            // The position in kOrder is the operation code in bits 3-5: swap a gives 6 << 3 | 7 =
            // $37 after the $CB prefix. The loop ends because the case labels and kOrder hold the
            // same names; change them together.
            int index = 0;
            while (kOrder[index] != m) ++index;
            set(e, 0xCB, static_cast<uint8_t>(index << 3 | r8(ops[0])));
            return true;
        }
        case Mnemonic::Bit:
        case Mnemonic::Res:
        case Mnemonic::Set: {
            if (n != 2 || ops[0].kind != Kind::Value || r8(ops[1]) < 0) return false;
            // Bits 3-5 stay clear for the bit number, which belongs in the same byte: bit 7, h
            // starts as $CB $44 and ends as $CB $7C.
            uint8_t base = m == Mnemonic::Bit ? 0x40 : m == Mnemonic::Res ? 0x80 : 0xC0;
            set(e, 0xCB, static_cast<uint8_t>(base | r8(ops[1])));
            e.value = &ops[0];
            e.kind = FixKind::BitIndex;
            e.value_at = 1;
            return true;
        }
    }
    return false;
}

}  // namespace

// Assembles one statement: look up the mnemonic, split and classify the operands, choose the
// encoding, parse the value expression, then emit. False means only that the word is no mnemonic;
// true says it was an instruction, even when an error stopped it.
bool run_instruction(Assembler& a, std::string_view mnemonic, std::string_view operand_text) {
    Mnemonic m = find_mnemonic(mnemonic);
    if (m == Mnemonic::None) return false;
    split_list(operand_text, a.list);
    if (a.list.size() > 2) {
        error_here(a, "too many operands for '" + std::string(mnemonic) + "'");
        return true;
    }
    // Two slots are enough after the check above. The encoding may point into this array, so it
    // has to stay alive until the value is emitted.
    Operand ops[2];
    size_t count = a.list.size();
    for (size_t i = 0; i < count; ++i)
        if (!classify(a, a.list[i], ops[i])) return true;
    Encoding e;
    if (!encode(m, ops, count, e)) {
        if (m == Mnemonic::Ld && count == 2 && ops[0].kind == Kind::MemHL && ops[1].kind == Kind::MemHL)
            error_here(a, "ld [hl], [hl] is not an instruction (its opcode is halt)");
        else
            error_here(a, "'" + std::string(mnemonic) + " " + std::string(trim(operand_text)) +
                              "' is not an SM83 instruction form");
        return true;
    }
    if (e.value != nullptr) {
        std::string_view text = e.value->text;
        // Parsed before any byte is emitted, so a bad expression adds nothing to the section.
        if (!parse_expression(a, text, a.nodes)) return true;
    }
    uint8_t* at = emit_bytes(a, e.length, true);
    if (at == nullptr) return true;
    // The opcode goes in before the value: rst and bit keep both in one byte, and a later copy
    // would wipe out a value already stored there.
    for (uint8_t i = 0; i < e.length; ++i) at[i] = e.bytes[i];
    if (e.value != nullptr) {
        // The section has already grown, so stepping back by the length gives the offset of the
        // opcode. A jp at offset $10 makes size $13, start $10 and a value offset of $11.
        uint32_t start = a.sections[static_cast<size_t>(a.section)].size - e.length;
        emit_value(a, a.nodes, e.kind, start + e.value_at);
    }
    return true;
}

}  // namespace sm83asm
