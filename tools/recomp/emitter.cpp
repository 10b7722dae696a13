/*
 * Turns one body of decoded SM83 instructions into the text of a C++ function with a label per
 * instruction. emit_body hands the work to a BodyWriter, whose write() first measures the runs,
 * then prints an entry switch on pc, and then the instructions in member order. Each instruction
 * is written according to its timing class in the opcode table. The written code carries two
 * locals: pending, the cycles not ticked yet, and fast, which says that the current run fits in
 * the tick's window. Since the writers print run totals as constants, measuring has to come before
 * any instruction is written.
 */
#include "emitter.h"

#include <cctype>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace sm83recomp {

namespace {

// Indexed by the three-bit register field of an opcode. Field 6 means the byte at HL and has no
// register, hence the null. internal() puts these entries into strings without a test, so an
// instruction with field 6 must have a timing class other than GB_TIMING_INTERNAL.
const char* const REGISTERS[8] = {"ctx->b", "ctx->c", "ctx->d", "ctx->e", "ctx->h", "ctx->l", nullptr, "ctx->a"};
const char* const PAIR_VALUES[4] = {"gb_bc(ctx)", "gb_de(ctx)", "gb_hl(ctx)", "ctx->sp"};
// Only three entries, because the fourth pair differs by instruction: it is SP for LD rr,nn and AF
// for POP. Both are handled before this table is indexed.
const char* const PAIR_SETTERS[3] = {"gb_set_bc", "gb_set_de", "gb_set_hl"};
const char* const PAIR_NAMES[4] = {"GB_PAIR_BC", "GB_PAIR_DE", "GB_PAIR_HL", "GB_PAIR_SP"};
const char* const ALU_HELPERS[8] = {"gb_add8", "gb_adc8", "gb_sub8", "gb_sbc8",
                                    "gb_and8", "gb_xor8", "gb_or8",  "gb_cp8"};
const char* const ROTATE_HELPERS[8] = {"gb_rlc", "gb_rrc", "gb_rl", "gb_rr", "gb_sla", "gb_sra", "gb_swap", "gb_srl"};
// Indexed by bits 3 and 4 of a conditional opcode, in the order NZ, Z, NC, C. For JR Z, opcode
// 0x28, (0x28 >> 3) & 3 is 1, which selects ctx->f_z.
const char* const CONDITIONS[4] = {"!ctx->f_z", "ctx->f_z", "!ctx->f_c", "ctx->f_c"};
// The most instructions of one straight run.
constexpr size_t MAX_RUN_LENGTH = 64;

// The digit count is a minimum width, so larger values print in full. A 32-bit value takes at most
// 8 digits, and with the prefix and terminator that is 11 of the 16 bytes.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}
// The mask lets callers pass inverted bit masks straight in: for bit 3, ~(1u << 3) is 0xFFFFFFF7
// and prints as 0xF7.
std::string hex8(uint32_t v) { return hex(v & 0xFF, 2); }
std::string hex16(uint32_t v) { return hex(v & 0xFFFF, 4); }

std::string lower_hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

std::string label_name(uint16_t address) { return "at_" + lower_hex(address, 4); }

// Where control goes when an instruction transfers to a known address.
enum class Reach { SameBody, OtherEntry, Dispatch };

// The default is the answer for a target that cannot be named at translation time: return with pc
// set and let dispatch find the code.
struct Transfer {
    Reach reach = Reach::Dispatch;
    uint32_t index = 0;           // the target instruction
    bool low_bank_check = false;  // a bank-0 entry entered from banked code of an MBC1 image
};

// Writes a single body and is used once, as out_, splits_ and run_cycles_ are never reset. It
// keeps references to the program and the settings, so both must outlive it. The external set must
// not be null when a call may reach another body, because taken_call inserts into it without a
// test.
class BodyWriter {
  public:
    BodyWriter(const Program& program, uint32_t body, const EmitSettings& settings, std::set<std::string>* external)
        : p_(program), body_index_(body), body_(program.bodies[body]), s_(settings), external_(external) {}

    std::string write();

  private:
    Transfer resolve(const Instruction& from, uint16_t target) const;
    void measure_runs();
    void emit_instruction(const Instruction& in, size_t member);

    // Statement output.
    void line(const std::string& text) { out_ += std::string(indent_ * 4, ' ') + text + "\n"; }
    std::string check(const std::string& extra = "") const { return "if (gbrt_must_return(ctx)" + extra + ") return;"; }
    std::string helper(const std::string& name) const { return s_.prefix + "run_" + name; }
    // The condition under which a write may have moved the bank this body runs in.
    std::string bank_moved(const Instruction& in) const;
    // The cycles from an instruction to the end of its run, and the guard
    // that starts a run there after what is pending.
    uint32_t run_cycles(uint16_t address) const;
    std::string starts(uint16_t address) const;
    bool falls_into_next(const Instruction& in, size_t member) const;
    // Whether the instruction's run goes on to the next one.
    bool goes_on(const Instruction& in, size_t member) const;
    // The end of an instruction that may have left the run: the check, then a
    // new run from the next instruction.
    void end_of_exact(const Instruction& in, const std::string& extra);
    // The end of a register-only instruction or of a transfer not taken.
    void step(const Instruction& in);
    void flush_then(const std::string& statement);
    void taken_jump(const Instruction& in, uint16_t target, uint32_t cycles);
    void taken_call(const Instruction& in, uint16_t target, uint32_t first);
    void leave_body(const std::string& target, uint32_t cycles);

    // Instruction classes.
    void internal(const Instruction& in);
    std::string read_address(const Instruction& in) const;
    void final_read(const Instruction& in);
    void final_write(const Instruction& in);
    void read_modify_write(const Instruction& in);
    void jump(const Instruction& in);
    void call(const Instruction& in);
    void ret(const Instruction& in);

    const Program& p_;
    uint32_t body_index_;
    const Body& body_;
    const EmitSettings& s_;
    std::set<std::string>* external_;
    // Holds, for each member, the cycles from that instruction to the end of its run, so that a
    // run can be entered at any label and not just at its start.
    std::map<uint16_t, uint32_t> run_cycles_;  // by instruction address
    std::set<uint16_t> splits_;                // instructions that end a run only by its length
    std::string out_;
    int indent_ = 0;
    // Set to true before each instruction and cleared by the writers whose code never reaches the
    // next one. While it is true, emit_instruction adds the split or the exit that must follow.
    bool falls_through_ = false;
    uint16_t next_member_ = 0;  // the address of the instruction after the current one
    size_t member_ = 0;         // the current instruction's place in the body
};

// A target in the banked window is resolved only from code that itself runs there, whose own bank
// must be the mapped one. A call from $4100 in bank 3 to $5000 means bank 3, but the same call
// from bank 0 depends on the mapping at run time and is left to dispatch. So are targets from
// $8000 up and addresses at which the program has no instruction.
Transfer BodyWriter::resolve(const Instruction& from, uint16_t target) const {
    Location at;
    if (target < 0x4000) {
        at = {0, target};
    } else if (target < 0x8000 && from.at.address >= 0x4000) {
        at = {from.at.bank, target};
    } else {
        return {};
    }
    int64_t index = p_.index_of(at);
    if (index < 0) return {};
    Transfer t;
    t.index = uint32_t(index);
    t.reach = p_.body_of[t.index] == body_index_ ? Reach::SameBody : Reach::OtherEntry;
    // Bank 0 code found at translation time is the right callee only while bank 0 is mapped low.
    // The flag makes taken_call test that before it calls the function directly.
    t.low_bank_check =
        t.reach == Reach::OtherEntry && s_.check_low_bank && from.at.address >= 0x4000 && target < 0x4000;
    return t;
}

// Being next in the member list is not enough, as the addresses must also join. After a three-byte
// instruction at $0150 the next member has to be at $0153; a member at $0151 would give false. An
// instruction that ends exactly at its window's end also gives false, because what follows belongs
// to another window.
bool BodyWriter::falls_into_next(const Instruction& in, size_t member) const {
    return member + 1 < body_.members.size() && in.next() < in.at.window_end() &&
           p_.instructions[body_.members[member + 1]].at == Location{in.at.bank, in.next()};
}

// Whether the instruction always ends a run: control does not go on to the
// next instruction, or its cycles are always ticked exactly (an access the bus
// must time at a fixed address, EI, and the instructions left to helpers).
bool ends_run(const Instruction& in) {
    switch (in.info->flow) {
        case GB_FLOW_JUMP:
        case GB_FLOW_CALL:
        case GB_FLOW_RETURN:
            if (!in.info->conditional || in.info->timing == GB_TIMING_RETI) return true;
            break;
        case GB_FLOW_JUMP_HL:
        case GB_FLOW_RST:
        case GB_FLOW_HALT:
        case GB_FLOW_STOP: return true;
        case GB_FLOW_NEXT: break;
    }
    switch (in.info->timing) {
        case GB_TIMING_STACK_OFFSET:
        case GB_TIMING_STORE_SP: return true;
        case GB_TIMING_FINAL_READ:
        case GB_TIMING_FINAL_WRITE: {
            // A fixed address outside work RAM and high RAM (LDH, LD [nn]);
            // benchmark mode reads the picture registers inside a run.
            uint16_t address = 0;
            // LDH A,[$44] gives address 0xFF44, a read in the picture register range, so the run
            // goes on; LDH [$44],A ends it. Address 0xFF80 keeps the run going for both, while
            // 0xFFFF ends it. Accesses through a register pair or C have no address known here and
            // return false, which leaves the decision to the helper at run time.
            if (in.opcode == 0xE0 || in.opcode == 0xF0) address = uint16_t(0xFF00 + in.operand);
            else if (in.opcode == 0xEA || in.opcode == 0xFA) address = in.operand;
            else return false;
            const bool read = in.info->timing == GB_TIMING_FINAL_READ;
            if (read && address >= 0xFF40 && address <= 0xFF4B) return false;
            return !((address >= 0xC000 && address < 0xE000) || (address >= 0xFF80 && address != 0xFFFF));
        }
        default: return in.opcode == 0xFB;  // EI
    }
}

// Each instruction's run reaches to the first instruction that ends one (that
// included) or leaves the body's straight line; a conditional transfer counts
// its taken cycles. A straight line longer than MAX_RUN_LENGTH instructions
// is split into runs of that many: compilers fold a run's cycle count along
// its length, and a very long one stalls them.
void BodyWriter::measure_runs() {
    size_t length = 0;
    for (size_t m = 0; m < body_.members.size(); ++m) {
        const Instruction& in = p_.instructions[body_.members[m]];
        if (ends_run(in) || !falls_into_next(in, m)) {
            length = 0;
        } else if (++length == MAX_RUN_LENGTH) {
            splits_.insert(in.at.address);
            length = 0;
        }
    }
    uint32_t after = 0;
    // Walking backwards lets each total build on the one after it. Instructions of 4, 8 and 12
    // cycles, the last one ending the run, get 12, then 20, then 24.
    for (size_t m = body_.members.size(); m-- > 0;) {
        const Instruction& in = p_.instructions[body_.members[m]];
        // The larger count makes the total an upper bound. With 12 cycles taken and 8 not taken,
        // the run reserves 12, so a run judged to fit does so whichever way the branch goes.
        const uint32_t own = std::max<uint32_t>(in.info->cycles, in.info->taken_cycles);
        after = own + (goes_on(in, m) ? after : 0);
        run_cycles_[in.at.address] = after;
    }
}

// Gives 0 for an address outside the body, as can happen after an instruction whose successor is
// in another body. The code written there flushes and returns, so no further run needs room.
uint32_t BodyWriter::run_cycles(uint16_t address) const {
    auto it = run_cycles_.find(address);
    return it == run_cycles_.end() ? 0 : it->second;
}

// The pending cycles are added because they have not been ticked and still take up part of the
// window that the new run must fit in.
std::string BodyWriter::starts(uint16_t address) const {
    return helper("starts") + "(ctx, pending + " + std::to_string(run_cycles(address)) + ")";
}

// Returns a fragment that starts with || and goes inside the parentheses of check(), or nothing
// when the settings rule out a move. Once the bank under the running code has changed, the next
// label would run instructions of the old bank, so the body must return instead. For bank 3 and a
// BANK_SIZE of 0x4000 the comparison is with 0x00C000u.
std::string BodyWriter::bank_moved(const Instruction& in) const {
    if (in.at.address < 0x4000) return s_.check_low_bank ? " || ctx->rom_map_low != 0" : "";
    if (!s_.check_high_bank) return "";
    return " || ctx->rom_map_high != " + hex(uint32_t(in.at.bank) * BANK_SIZE, 6) + "u";
}

// The written test runs only when fast is false, so inside a fast run an access costs no check.
// This also means that a bank change named in extra is noticed only if the access has left fast
// false.
void BodyWriter::end_of_exact(const Instruction& in, const std::string& extra) {
    (void)in;
    line("if (!fast) {");
    ++indent_;
    line(check(extra));
    line("fast = " + starts(next_member_) + ";");
    --indent_;
    line("}");
}

bool BodyWriter::goes_on(const Instruction& in, size_t member) const {
    return !ends_run(in) && !splits_.count(in.at.address) && falls_into_next(in, member);
}

// Where the run goes on, a slow one turns fast when the rest of it fits.
void BodyWriter::step(const Instruction& in) {
    const std::string arguments = "(ctx, fast, pending, " + hex16(in.next()) + ", " + std::to_string(in.info->cycles);
    if (goes_on(in, member_)) {
        line("if (" + helper("step_on") + arguments + ", " + std::to_string(run_cycles(in.next())) + ")) return;");
    } else {
        line("if (" + helper("step") + arguments + ")) return;");
    }
}

// Ticks what earlier instructions owe before a statement that acts at an exact time, so that the
// statement does not take effect too early.
void BodyWriter::flush_then(const std::string& statement) {
    line(helper("flush") + "(ctx, pending);");
    line(statement);
}

// A transfer out of the body: pc moves and the run's cycles and the
// transfer's are ticked at once (nothing a tick does reads pc).
void BodyWriter::leave_body(const std::string& target, uint32_t cycles) {
    line("ctx->pc = " + target + ";");
    line("gb_tick(ctx, pending + " + std::to_string(cycles) + ");");
    line("return;");
}

// Only a target in the same body becomes a goto; its run total is passed because the target begins
// a run of its own. OtherEntry and Dispatch are treated alike here, so a jump adds nothing to the
// external set.
void BodyWriter::taken_jump(const Instruction& in, uint16_t target, uint32_t cycles) {
    Transfer t = resolve(in, target);
    if (t.reach == Reach::SameBody) {
        line("if (" + helper("jump") + "(ctx, fast, pending, " + hex16(target) + ", " + std::to_string(cycles) + ", " +
             std::to_string(run_cycles(target)) + ")) return;");
        line("goto " + label_name(target) + ";");
    } else {
        leave_body(hex16(target), cycles);
    }
}

// The return address is pushed before anything may return. The check that follows does not depend
// on fast, as a taken call always leaves the run it was in. In the same body a new run is then
// started at the target; for another body, the callee's name is recorded and control passes to it
// by a tail call.
void BodyWriter::taken_call(const Instruction& in, uint16_t target, uint32_t first) {
    line(helper("call") + "(ctx, fast, pending, " + hex16(in.at.address) + ", " + hex16(target) + ", " +
         hex16(in.next()) + ", " + std::to_string(first) + ");");
    Transfer t = resolve(in, target);
    switch (t.reach) {
        case Reach::SameBody:
            line(check());
            line("fast = " + starts(target) + ";");
            line("goto " + label_name(target) + ";");
            break;
        case Reach::OtherEntry: {
            const std::string callee = entry_function_name(p_.instructions[t.index].at);
            external_->insert(callee);
            line(check(t.low_bank_check ? " || ctx->rom_map_low != 0" : ""));
            line("GBRT_TAIL_CALL(" + callee + ");");
            break;
        }
        case Reach::Dispatch: line("return;"); break;
    }
}

// Each branch builds the statement for an instruction that touches registers alone, and step()
// then charges its cycles. The order of the branches matters: $CB, LD B,B and EI are picked out
// before the wider opcode ranges are tested.
void BodyWriter::internal(const Instruction& in) {
    const uint8_t op = in.opcode;
    const std::string n = hex8(in.operand);
    std::string effect;  // one statement; DI has two
    if (op == 0xCB) {
        // The second byte splits into group, bit number and register. For BIT 7,H it is 0x7C:
        // group 1, bit 7, register 4, which is ctx->h. In group 0 the middle field selects the
        // rotate or shift instead.
        const int index = in.cb & 7, group = in.cb >> 6, bit = (in.cb >> 3) & 7;
        const std::string r = REGISTERS[index];
        switch (group) {
            case 0: effect = r + " = " + ROTATE_HELPERS[bit] + "(ctx, " + r + ");"; break;
            case 1: effect = "gb_bit(ctx, " + std::to_string(bit) + ", " + r + ");"; break;
            case 2: effect = r + " &= " + hex8(~(1u << bit)) + ";"; break;
            default: effect = r + " |= " + hex8(1u << bit) + ";"; break;
        }
    } else if (op == 0x40) {
        // LD B,B: the test breakpoint stops without charging its cycles.
        line("if (gbrt_test_breakpoint_enabled) {");
        ++indent_;
        line(helper("flush") + "(ctx, pending);");
        line("ctx->pc = " + hex16(in.next()) + ";");
        line("ctx->stopped = 1;");
        line("return;");
        --indent_;
        line("}");
    } else if (op == 0xFB) {
        // EI: ticked exactly; a run starts again after it (the tick closes the
        // window while the interrupt it lets through is pending).
        flush_then("ctx->pc = " + hex16(in.next()) + ";");
        line("ctx->ime_pending = 1;");
        line("gb_tick(ctx, " + std::to_string(in.info->cycles) + ");");
        line(check());
        line("fast = " + starts(next_member_) + ";");
        return;
    } else if (op >= 0x40 && op < 0x80) {
        // Destination in bits 3 to 5, source in bits 0 to 2: opcode 0x78 gives 7 and 0, written as
        // ctx->a = ctx->b.
        effect = std::string(REGISTERS[(op >> 3) & 7]) + " = " + REGISTERS[op & 7] + ";";
    } else if (op >= 0x80 && op < 0xC0) {
        effect = std::string(ALU_HELPERS[(op >> 3) & 7]) + "(ctx, " + REGISTERS[op & 7] + ");";
    } else if ((op & 0xC7) == 0xC6) {
        // The operation sits in the same bits as in the register forms. CP n is 0xFE, and (0xFE >>
        // 3) & 7 is 7, which selects gb_cp8.
        effect = std::string(ALU_HELPERS[(op >> 3) & 7]) + "(ctx, " + n + ");";
    } else if ((op & 0xCF) == 0x01) {
        const int pair = op >> 4;
        effect = pair == 3 ? "ctx->sp = " + hex16(in.operand) + ";"
                           : std::string(PAIR_SETTERS[pair]) + "(ctx, " + hex16(in.operand) + ");";
    } else if ((op & 0xCF) == 0x09) {
        effect = std::string("gb_add16(ctx, ") + PAIR_VALUES[op >> 4] + ");";
    } else if ((op & 0xC7) == 0x04) {
        // No mask is needed after the shift, as the test has already shown the top two bits to be
        // zero. INC A is 0x3C, which gives 7.
        const std::string r = REGISTERS[op >> 3];
        effect = r + " = gb_inc8(ctx, " + r + ");";
    } else if ((op & 0xC7) == 0x05) {
        const std::string r = REGISTERS[op >> 3];
        effect = r + " = gb_dec8(ctx, " + r + ");";
    } else if ((op & 0xC7) == 0x06) {
        effect = std::string(REGISTERS[op >> 3]) + " = " + n + ";";
    } else {
        switch (op) {
            case 0x00: break;
            case 0x07: effect = "gb_rlca(ctx);"; break;
            case 0x0F: effect = "gb_rrca(ctx);"; break;
            case 0x17: effect = "gb_rla(ctx);"; break;
            case 0x1F: effect = "gb_rra(ctx);"; break;
            case 0x27: effect = "gb_daa(ctx);"; break;
            case 0x2F: effect = "gb_cpl(ctx);"; break;
            case 0x37: effect = "gb_scf(ctx);"; break;
            case 0x3F: effect = "gb_ccf(ctx);"; break;
            case 0xF9: effect = "ctx->sp = gb_hl(ctx);"; break;
            case 0xF3:
                // DI also clears ime_pending, so an EI just before it cannot enable interrupts
                // afterwards.
                line("ctx->ime = 0;");
                effect = "ctx->ime_pending = 0;";
                break;
            // Reached when the opcode table gives the register-only timing to an opcode that has
            // no branch above. Stopping the translation is better than writing a body that
            // silently skips the instruction.
            default: throw std::logic_error("no register-only form for " + format_location(in.at));
        }
    }
    if (!effect.empty()) line(effect);
    step(in);
}

// Shared by reads and writes, so both opcodes of each addressing mode appear. The LDH operand is a
// raw byte, which keeps the sum within 0xFF00 to 0xFFFF. Whatever is not listed uses HL, including
// the ALU and $CB forms.
std::string BodyWriter::read_address(const Instruction& in) const {
    switch (in.opcode) {
        case 0x02:
        case 0x0A: return "gb_bc(ctx)";
        case 0x12:
        case 0x1A: return "gb_de(ctx)";
        case 0xE0:
        case 0xF0: return hex16(0xFF00 + in.operand);
        case 0xE2:
        case 0xF2: return "uint16_t(0xFF00 + ctx->c)";
        case 0xEA:
        case 0xFA: return hex16(in.operand);
        default: return "gb_hl(ctx)";
    }
}

// The helper call is placed as an expression inside the statement, so the read is finished before
// the register or the flags change. This matters for LD H,[HL], where the destination is part of
// the address.
void BodyWriter::final_read(const Instruction& in) {
    const std::string value = helper("read8") + "(ctx, fast, pending, " + read_address(in) + ", " +
                              hex16(in.next()) + ", " + std::to_string(in.info->cycles) + ")";
    const uint8_t op = in.opcode;
    if (op == 0xCB) {
        line("gb_bit(ctx, " + std::to_string((in.cb >> 3) & 7) + ", " + value + ");");
    } else if (op >= 0x80 && op < 0xC0) {
        line(std::string(ALU_HELPERS[(op >> 3) & 7]) + "(ctx, " + value + ");");
    } else if (op >= 0x40 && op < 0x80) {
        line(std::string(REGISTERS[(op >> 3) & 7]) + " = " + value + ";");
    } else {
        line("ctx->a = " + value + ";");
    }
    end_of_exact(in, "");
}

void BodyWriter::final_write(const Instruction& in) {
    const uint8_t op = in.opcode;
    std::string value = "ctx->a";
    if (op == 0x36) value = hex8(in.operand);
    if (op >= 0x70 && op < 0x78) value = REGISTERS[op & 7];
    line(helper("write8") + "(ctx, fast, pending, " + read_address(in) + ", " + value + ", " + hex16(in.next()) + ", " +
         std::to_string(in.info->cycles) + ");");
    // Bank registers are written through addresses below $8000. LDH cannot reach them, nor can LD
    // [nn],A with a fixed address from $8000 up, so these omit the bank test. LD [$2000],A keeps
    // it, as do writes through BC, DE or HL, whose address is known only at run time.
    const bool rom_possible = !(op == 0xE0 || op == 0xE2 || (op == 0xEA && in.operand >= 0x8000));
    end_of_exact(in, rom_possible ? bank_moved(in) : "");
}

void BodyWriter::read_modify_write(const Instruction& in) {
    std::string operation;
    if (in.opcode == 0x34) {
        operation = "gb_inc8(ctx, value)";
    } else if (in.opcode == 0x35) {
        operation = "gb_dec8(ctx, value)";
    } else {
        // BIT, group 1, has no case here and would be written as a SET. It only reads, so the
        // table has to give it the final-read timing.
        const int group = in.cb >> 6, bit = (in.cb >> 3) & 7;
        switch (group) {
            case 0: operation = std::string(ROTATE_HELPERS[bit]) + "(ctx, value)"; break;
            case 2: operation = "uint8_t(value & " + hex8(~(1u << bit)) + ")"; break;
            default: operation = "uint8_t(value | " + hex8(1u << bit) + ")"; break;
        }
    }
    // The braces are required in the written code: C++ does not let a goto or a switch label jump
    // past an initialised variable into its scope, and the same names come back for other
    // instructions.
    line("{");
    ++indent_;
    line("const uint16_t address = gb_hl(ctx);");
    line("const uint8_t value = " + helper("modify_read") + "(ctx, fast, pending, address, " + hex16(in.next()) + ", " +
         std::to_string(in.info->cycles) + ");");
    line(helper("modify_write") + "(ctx, fast, pending, address, " + operation + ", " +
         std::to_string(in.info->cycles) + ");");
    --indent_;
    line("}");
    end_of_exact(in, bank_moved(in));
}

void BodyWriter::jump(const Instruction& in) {
    if (in.info->flow == GB_FLOW_JUMP_HL) {
        leave_body("gb_hl(ctx)", in.info->cycles);
        falls_through_ = false;
        return;
    }
    const uint16_t target = in.direct_target();
    if (!in.info->conditional) {
        taken_jump(in, target, in.info->taken_cycles);
        falls_through_ = false;
        return;
    }
    line(std::string("if (") + CONDITIONS[(in.opcode >> 3) & 3] + ") {");
    ++indent_;
    // The taken path always ends in a goto or a return, so the step written after the closing
    // brace is reached only when the condition fails.
    taken_jump(in, target, in.info->taken_cycles);
    --indent_;
    line("}");
    step(in);
}

void BodyWriter::call(const Instruction& in) {
    const uint16_t target = in.direct_target();
    // The opcode fetch takes 4 cycles, and CALL reads two operand bytes at 4 cycles each before it
    // pushes, hence 4 + 8 = 12.
    const uint32_t first = in.info->flow == GB_FLOW_RST ? 4 : 12;  // the cycles before the push
    if (!in.info->conditional) {
        taken_call(in, target, first);
        falls_through_ = false;
        return;
    }
    line(std::string("if (") + CONDITIONS[(in.opcode >> 3) & 3] + ") {");
    ++indent_;
    taken_call(in, target, first);
    --indent_;
    line("}");
    step(in);
}

void BodyWriter::ret(const Instruction& in) {
    // RETI is left wholly to the runtime call, with pc at the instruction's own address and the
    // earlier cycles already ticked.
    if (in.info->timing == GB_TIMING_RETI) {
        line("ctx->pc = " + hex16(in.at.address) + ";");
        flush_then("gbrt_timed_reti(ctx);");
        line("return;");
        falls_through_ = false;
        return;
    }
    if (!in.info->conditional) {
        line(helper("ret") + "(ctx, fast, pending, " + hex16(in.at.address) + ", 4);");
        line("return;");
        falls_through_ = false;
        return;
    }
    line(std::string("if (") + CONDITIONS[(in.opcode >> 3) & 3] + ") {");
    ++indent_;
    // A conditional return spends 4 more cycles on testing the condition before it pops, so it
    // passes 8 where the plain RET passes 4.
    line(helper("ret") + "(ctx, fast, pending, " + hex16(in.at.address) + ", 8);");
    line("return;");
    --indent_;
    line("}");
    step(in);
}

void BodyWriter::emit_instruction(const Instruction& in, size_t member) {
    const uint8_t op = in.opcode;
    // This state must be set before the switch, since the writers and end_of_exact read it for the
    // current instruction.
    falls_through_ = true;
    next_member_ = in.next();
    member_ = member;
    const std::string next = hex16(in.next());
    switch (in.info->timing) {
        case GB_TIMING_INTERNAL: internal(in); break;
        case GB_TIMING_FINAL_READ: final_read(in); break;
        case GB_TIMING_FINAL_WRITE: final_write(in); break;
        case GB_TIMING_READ_MODIFY_WRITE: read_modify_write(in); break;
        case GB_TIMING_HL_AUTO_READ:
            line("ctx->a = " + helper("read_hl") + "(ctx, fast, pending, " + (op == 0x2A ? "+1" : "-1") + ", " + next +
                 ");");
            end_of_exact(in, "");
            break;
        case GB_TIMING_HL_AUTO_WRITE:
            line(helper("write_hl") + "(ctx, fast, pending, ctx->a, " + (op == 0x22 ? "+1" : "-1") + ", " + next + ");");
            end_of_exact(in, bank_moved(in));
            break;
        case GB_TIMING_PAIR_STEP:
            line(helper("step_pair") + "(ctx, fast, pending, " + PAIR_NAMES[op >> 4] + ", " +
                 ((op & 0x08) ? "-1" : "+1") + ", " + next + ");");
            end_of_exact(in, "");
            break;
        case GB_TIMING_PUSH:
            if (op == 0xF5) {
                // The flags live in separate fields, so ctx->f has to be packed before it is read.
                // The mask keeps the low four bits of F at zero: with A 0x12 and F 0xB0 the pushed
                // value is 0x12B0.
                line("gb_pack_flags(ctx);");
                line(helper("push16") + "(ctx, fast, pending, uint16_t(((ctx->a << 8) | ctx->f) & 0xFFF0), " + next +
                     ");");
            } else {
                line(helper("push16") + "(ctx, fast, pending, " + PAIR_VALUES[(op >> 4) & 3] + ", " + next + ");");
            }
            end_of_exact(in, "");
            break;
        case GB_TIMING_POP:
            if (op == 0xF1) {
                line("{");
                ++indent_;
                // The low four bits of F do not exist, so a popped 0x12BF becomes 0x12B0 before A
                // and the flags are taken from it.
                line("const uint16_t value = uint16_t(" + helper("pop16") + "(ctx, fast, pending, " + next +
                     ") & 0xFFF0);");
                line("ctx->a = uint8_t(value >> 8);");
                line("gb_unpack_flags(ctx, uint8_t(value));");
                --indent_;
                line("}");
            } else {
                line(std::string(PAIR_SETTERS[(op >> 4) & 3]) + "(ctx, " + helper("pop16") + "(ctx, fast, pending, " +
                     next + "));");
            }
            end_of_exact(in, "");
            break;
        case GB_TIMING_STACK_OFFSET:
            flush_then("ctx->pc = " + next + ";");
            // The address after the opcode is where the signed offset byte is stored.
            line(std::string(op == 0xE8 ? "gbrt_timed_add_sp" : "gbrt_timed_ld_hl_sp_n") + "(ctx, " +
                 hex16(in.at.address + 1) + ");");
            line(check());
            line("fast = " + starts(next_member_) + ";");
            break;
        case GB_TIMING_STORE_SP:
            flush_then("ctx->pc = " + next + ";");
            line("gb_write16(ctx, " + hex16(in.operand) + ", ctx->sp);");
            line("gb_tick(ctx, " + std::to_string(in.info->cycles) + ");");
            // The write covers two bytes, so both ends count. At 0x7FFF the first byte still falls
            // in ROM, and at 0xFFFF the second wraps round to 0x0000, where it can reach a bank
            // register.
            line(check(in.operand <= 0x7FFF || in.operand == 0xFFFF ? bank_moved(in) : ""));
            line("fast = " + starts(next_member_) + ";");
            break;
        case GB_TIMING_JUMP: jump(in); break;
        case GB_TIMING_CALL:
        case GB_TIMING_RST: call(in); break;
        case GB_TIMING_RET:
        case GB_TIMING_RETI: ret(in); break;
        case GB_TIMING_HALT:
            flush_then("gbrt_execute_halt(ctx, " + next + ", " + std::to_string(in.info->cycles) + ");");
            line("return;");
            falls_through_ = false;
            break;
        case GB_TIMING_STOP:
            flush_then("ctx->pc = " + next + ";");
            line("gb_stop(ctx);");
            line("gb_tick(ctx, " + std::to_string(in.info->cycles) + ");");
            line("return;");
            falls_through_ = false;
            break;
        case GB_TIMING_PREFIX:
        case GB_TIMING_UNUSED: throw std::logic_error("no code for " + format_location(in.at));
    }
    // A run cut only by its length has no transfer or exact access to restart it, so the split
    // helper does this with the total of the run that follows.
    if (falls_through_ && splits_.count(in.at.address)) {
        line("if (" + helper("split") + "(ctx, fast, pending, " + next + ", " + std::to_string(run_cycles(in.next())) +
             ")) return;");
    }
    // Without this exit the written code would run on into the next label, which belongs to a
    // different address, or off the end of the function.
    if (falls_through_ && !falls_into_next(in, member)) {
        // The next instruction is in another body: dispatch goes on there.
        line("ctx->pc = " + next + ";");
        line(helper("flush") + "(ctx, pending);");
        line("return;");
    }
}

std::string BodyWriter::write() {
    measure_runs();
    const std::string name = body_function_name(body_.start);
    out_ += "void " + name + "(GBContext* ctx) {\n";
    indent_ = 1;
    line("uint32_t pending = 0;                // cycles of the run not ticked yet");
    line("[[maybe_unused]] bool fast = false;  // the run's cycles fit in the tick's window");
    // The entry's run, then the jump to it: one value of `fast` for every
    // entry, since a value of its own at each label stalls compilers on long
    // bodies.
    line("uint32_t entry_run = 0;");
    line("switch (ctx->pc) {");
    for (size_t m = 0; m < body_.members.size(); ++m) {
        const Instruction& in = p_.instructions[body_.members[m]];
        indent_ = 2;
        // The first member shares its case with default, so a pc that matches no member enters at
        // the body's first instruction.
        if (m == 0) line("default:");
        line("case " + hex16(in.at.address) + ": entry_run = " + std::to_string(run_cycles(in.at.address)) + "; break;");
    }
    indent_ = 1;
    line("}");
    line("fast = " + helper("starts") + "(ctx, entry_run);");
    line("switch (ctx->pc) {");
    for (size_t m = 0; m < body_.members.size(); ++m) {
        const Instruction& in = p_.instructions[body_.members[m]];
        indent_ = 2;
        if (m == 0) line("default:");
        line("case " + hex16(in.at.address) + ": goto " + label_name(in.at.address) + ";");
    }
    indent_ = 1;
    line("}");
    for (size_t m = 0; m < body_.members.size(); ++m) {
        const Instruction& in = p_.instructions[body_.members[m]];
        indent_ = 0;
        line(label_name(in.at.address) + ":  // " + describe_instruction(in));
        indent_ = 1;
        emit_instruction(in, m);
    }
    out_ += "}\n\n";
    const std::string symbol = mangled_name(name, s_.name_space);
    // Every instruction gets an entry name, so other bodies can enter in the middle. The names
    // lead to the same function, which chooses its label by pc, so pc must hold the entry's
    // address before the call.
    for (uint32_t i : body_.members) {
        out_ += "GBRT_ENTRY(" + entry_function_name(p_.instructions[i].at) + ", " + name + ", \"" + symbol + "\")\n";
    }
    return out_;
}

// Accepts a placeholder only as a whole word, so n is not matched inside nn. The cast is needed
// because isalnum is undefined for negative char values.
bool operand_token_at(const std::string& text, size_t pos, size_t length) {
    auto is_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '$'; };
    return (pos == 0 || !is_word(text[pos - 1])) && (pos + length == text.size() || !is_word(text[pos + length]));
}

}  // namespace

// Names have to be unique across the program because they become symbols. Bank 0 $0028 gives
// rst_28 and $0150 gives func_0150, while bank 3 $4ABC gives func_03_4abc, so the same address in
// two banks does not clash.
std::string entry_function_name(Location at) {
    if (at.bank == 0) {
        if (at.address <= 0x38 && at.address % 8 == 0) return "rst_" + lower_hex(at.address, 2);
        switch (at.address) {
            case 0x0040: return "int_vblank";
            case 0x0048: return "int_lcd_stat";
            case 0x0050: return "int_timer";
            case 0x0058: return "int_serial";
            case 0x0060: return "int_joypad";
            case 0x0100: return "gb_main";
            default: return "func_" + lower_hex(at.address, 4);
        }
    }
    return "func_" + lower_hex(at.bank, 2) + "_" + lower_hex(at.address, 4);
}

// Lengths precede names: body_0150 has 9 characters, giving _Z9body_0150P9GBContext, or
// _ZN4game9body_0150EP9GBContext in a namespace called game. The result holds only for a single
// namespace level and for a GBContext declared globally; renaming that type means changing this
// text.
std::string mangled_name(const std::string& function, const std::string& name_space) {
    const std::string name = std::to_string(function.size()) + function;
    if (name_space.empty()) return "_Z" + name + "P9GBContext";
    return "_ZN" + std::to_string(name_space.size()) + name_space + name + "EP9GBContext";
}

std::string body_function_name(Location start) {
    if (start.bank == 0) return "body_" + lower_hex(start.address, 4);
    return "body_" + lower_hex(start.bank, 2) + "_" + lower_hex(start.address, 4);
}

std::string describe_instruction(const Instruction& in) {
    std::string text = in.info->mnemonic;
    // The $CB rows are returned as they stand, as these instructions have no operand left to fill
    // in.
    if (in.opcode == 0xCB) return text;
    std::string value;
    switch (in.info->operand) {
        case GB_OPERAND_NONE: return text;
        case GB_OPERAND_IMM8: value = "$" + lower_hex(in.operand, 2); break;
        case GB_OPERAND_REL8:
            if (in.opcode == 0xE8 || in.opcode == 0xF8) {
                // The raw byte is signed here: 0xFE is -2, which gives LD HL,SP-2. The sign is
                // written separately so that a positive offset gets its plus.
                const int offset = int8_t(in.operand);
                if (in.opcode == 0xF8)
                    return "LD HL,SP" + std::string(offset < 0 ? "-" : "+") + std::to_string(std::abs(offset));
                value = std::to_string(offset);
            } else {
                value = "$" + lower_hex(in.direct_target(), 4);
            }
            break;
        case GB_OPERAND_IMM16: value = "$" + lower_hex(in.operand, 4); break;
    }
    // Only the first whole-word placeholder is replaced, and the search is case-sensitive, so e
    // does not match the register E. If none is found, the mnemonic is returned unchanged.
    for (const char* token : {"nn", "n", "e"}) {
        const size_t length = std::char_traits<char>::length(token);
        for (size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + 1)) {
            if (operand_token_at(text, pos, length)) return text.replace(pos, length, value);
        }
    }
    return text;
}

std::string emit_body(const Program& program, uint32_t body, const EmitSettings& settings,
                      std::set<std::string>* external) {
    return BodyWriter(program, body, settings, external).write();
}

}  // namespace sm83recomp
