// Every SM83 opcode, in representative forms, against Debian's sdasgb.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "asm_test_support.h"

namespace {

// Assembles one shared list of instructions, each written in two syntaxes, and checks the
// resulting bytes in two ways. instruction_forms() builds the pairs, and our_source() puts the
// first spelling of each on a line of its own, so the map is expected to hold one code range per
// form, in list order. One test collects the distinct opcodes found at those ranges. The other
// gives the second spelling to sdasgb and sdldgb, reads their HEX output back and compares it form
// by form, which works because form i and code range i belong together.
struct Form {
    std::string ours;  // our syntax
    std::string sdas;  // sdasgb syntax
};

// Indexed in step with kR8Sdas, so both must keep the same order. The loops below also rely on
// index 6 being the memory operand.
const char* const kR8[] = {"b", "c", "d", "e", "h", "l", "[hl]", "a"};
const char* const kR8Sdas[] = {"b", "c", "d", "e", "h", "l", "(hl)", "a"};
const char* const kR16[] = {"bc", "de", "hl", "sp"};
const char* const kCond[] = {"nz", "z", "nc", "c"};

// The width is a minimum: hex(0x8, 2) gives "08", while a value with more digits than asked for is
// printed whole, not cut.
std::string hex(int value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, value);
    return buf;
}

// The instruction list: each form once per opcode, plus the alternative spellings.
std::vector<Form> instruction_forms() {
    // The order of the entries matters, since the comparison test pairs them with code ranges by
    // index. Each entry has to assemble to exactly one instruction in both syntaxes.
    std::vector<Form> f;
    auto add = [&](std::string ours, std::string sdas) { f.push_back({std::move(ours), std::move(sdas)}); };
    for (const char* op :
         {"nop", "rlca", "rrca", "rla", "rra", "daa", "cpl", "scf", "ccf", "halt", "di", "ei", "ret", "reti", "stop"})
        add(op, op);
    // Counts up through the 8-bit loads below, so the eight immediates are $11 to $18 and a byte
    // taken from a neighbouring form would show.
    int value = 0x11;
    for (int r = 0; r < 4; ++r) {
        // Gives $1234, $2345, $3456 and $4567. The two bytes of each word differ, so swapped byte
        // order cannot pass.
        std::string v = hex(0x1234 + r * 0x1111, 4);
        add(std::string("ld ") + kR16[r] + ", $" + v, std::string("ld ") + kR16[r] + ",#0x" + v);
        add(std::string("inc ") + kR16[r], std::string("inc ") + kR16[r]);
        add(std::string("dec ") + kR16[r], std::string("dec ") + kR16[r]);
        add(std::string("add hl, ") + kR16[r], std::string("add hl,") + kR16[r]);
    }
    add("ld [bc], a", "ld (bc),a");
    add("ld [de], a", "ld (de),a");
    add("ld [hl+], a", "ld (hl+),a");
    add("ld [hl-], a", "ld (hl-),a");
    add("ld a, [bc]", "ld a,(bc)");
    add("ld a, [de]", "ld a,(de)");
    add("ld a, [hl+]", "ld a,(hl+)");
    add("ld a, [hl-]", "ld a,(hl-)");
    // From here to ldd, four other spellings of the post-increment and post-decrement loads. They
    // repeat opcodes already in the list, so they add to the form count but not to the set of
    // opcodes.
    add("ld [hli], a", "ld (hl+),a");
    add("ld a, [hld]", "ld a,(hl-)");
    add("ldi [hl], a", "ld (hl+),a");
    add("ldd a, [hl]", "ld a,(hl-)");
    for (int r = 0; r < 8; ++r) {
        add(std::string("inc ") + kR8[r], std::string("inc ") + kR8Sdas[r]);
        add(std::string("dec ") + kR8[r], std::string("dec ") + kR8Sdas[r]);
        std::string v = hex(value++, 2);
        add(std::string("ld ") + kR8[r] + ", $" + v, std::string("ld ") + kR8Sdas[r] + ",#0x" + v);
        for (int s = 0; s < 8; ++s) {
            // The slot where [hl] would be loaded from [hl] encodes halt, which the list already
            // has. That leaves 63 register loads out of 64 combinations.
            if (r == 6 && s == 6) continue;  // halt
            add(std::string("ld ") + kR8[r] + ", " + kR8[s], std::string("ld ") + kR8Sdas[r] + "," + kR8Sdas[s]);
        }
    }
    const char* const alu[] = {"add", "adc", "sub", "sbc", "and", "xor", "or", "cp"};
    for (int op = 0; op < 8; ++op) {
        for (int r = 0; r < 8; ++r) {
            // Both spellings: "add a, b" and "add b".
            std::string ours =
                (r % 2 == 0) ? std::string(alu[op]) + " a, " + kR8[r] : std::string(alu[op]) + " " + kR8[r];
            // The sdas side always names the accumulator, while ours drops it for odd r: "add a,
            // b" for r = 0, then "add c" for r = 1. Both must give the same opcode.
            add(ours, std::string(alu[op]) + " a," + kR8Sdas[r]);
        }
        std::string v = hex(0x30 + op, 2);
        add(std::string(alu[op]) + " a, $" + v, std::string(alu[op]) + " a,#0x" + v);
        // The immediate again, now in decimal and without the accumulator: op 0 gives "add 64" on
        // our side and "add a,#64" on the other.
        add(std::string(alu[op]) + " " + std::to_string(0x40 + op),
            std::string(alu[op]) + " a,#" + std::to_string(0x40 + op));
    }
    for (int c = 0; c < 4; ++c) {
        // The distance counts from the start of the jr, which is 2 bytes long, so @+4 is stored as
        // displacement 2 and @+7 as 5.
        add(std::string("jr ") + kCond[c] + ", @+" + std::to_string(4 + c),
            std::string("jr ") + kCond[c] + ",.+" + std::to_string(4 + c));
        add(std::string("jp ") + kCond[c] + ", $" + hex(0x2000 + c, 4),
            std::string("jp ") + kCond[c] + ",0x" + hex(0x2000 + c, 4));
        add(std::string("call ") + kCond[c] + ", $" + hex(0x3000 + c, 4),
            std::string("call ") + kCond[c] + ",0x" + hex(0x3000 + c, 4));
        add(std::string("ret ") + kCond[c], std::string("ret ") + kCond[c]);
    }
    add("jr @-10", "jr .-10");
    // The furthest forward jump: 129 less the 2 bytes of the jr is 127, the largest signed 8-bit
    // displacement.
    add("jr @+129", "jr .+129");
    add("jp $1234", "jp 0x1234");
    add("jp hl", "jp (hl)");
    add("jp [hl]", "jp (hl)");
    add("call $4321", "call 0x4321");
    for (const char* r : {"bc", "de", "hl", "af"}) {
        add(std::string("push ") + r, std::string("push ") + r);
        add(std::string("pop ") + r, std::string("pop ") + r);
    }
    // Eight vectors, $00 to $38 in steps of 8.
    for (int v = 0; v < 0x40; v += 8) add("rst $" + hex(v, 2), "rst 0x" + hex(v, 2));
    add("ldh [$FF44], a", "ldh (0x44),a");
    add("ldh a, [$FF41]", "ldh a,(0x41)");
    add("ldh [c], a", "ldh (c),a");
    add("ldh a, [c]", "ldh a,(c)");
    add("ld [$FF00+c], a", "ldh (c),a");
    add("ld a, [$ff00 + c]", "ldh a,(c)");
    add("ld [$C123], a", "ld (0xC123),a");
    add("ld a, [$D321]", "ld a,(0xD321)");
    add("ld [$C0DE], sp", "ld (0xC0DE),sp");
    add("ld hl, sp+5", "ldhl sp,#5");
    add("ld hl, sp - 3", "ldhl sp,#-3");
    add("ld sp, hl", "ld sp,hl");
    add("add sp, -2", "add sp,#-2");
    add("add sp, $7F", "add sp,#0x7F");
    // These eight operations on eight operands give 64 opcodes. bit, res and set with eight bit
    // numbers each give 192 more, which completes the 256 behind the $CB prefix.
    const char* const cb[] = {"rlc", "rrc", "rl", "rr", "sla", "sra", "swap", "srl"};
    for (int op = 0; op < 8; ++op)
        for (int r = 0; r < 8; ++r) add(std::string(cb[op]) + " " + kR8[r], std::string(cb[op]) + " " + kR8Sdas[r]);
    for (const char* op : {"bit", "res", "set"})
        for (int b = 0; b < 8; ++b)
            for (int r = 0; r < 8; ++r)
                add(std::string(op) + " " + std::to_string(b) + ", " + kR8[r],
                    std::string(op) + " " + std::to_string(b) + "," + kR8Sdas[r]);
    return f;
}

std::string run_dir() {
    // The process id keeps test processes that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("sm83asm_sdas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Data bytes of an Intel HEX file, from address 0.
std::vector<uint8_t> read_ihx(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A record has at least 11 characters: the colon, 2 digits of count, 4 of address, 2 of
        // type and 2 of checksum. For example, ":03000000C33412F4" stores C3 34 12 at address 0.
        // The checksum is not verified.
        if (line.size() < 11 || line[0] != ':') continue;
        unsigned count = std::stoul(line.substr(1, 2), nullptr, 16);
        unsigned address = std::stoul(line.substr(3, 4), nullptr, 16);
        unsigned type = std::stoul(line.substr(7, 2), nullptr, 16);
        // Type 0 is data; others, such as the end-of-file record, add no bytes.
        if (type != 0) continue;
        // Records may come in any order or leave gaps. The vector grows to the end of the furthest
        // record, and bytes that no record sets stay 0.
        if (bytes.size() < address + count) bytes.resize(address + count, 0);
        for (unsigned i = 0; i < count; ++i)
            bytes[address + i] = static_cast<uint8_t>(std::stoul(line.substr(9 + 2 * i, 2), nullptr, 16));
    }
    return bytes;
}

std::string our_source(const std::vector<Form>& forms) {
    // In ROMX: in ROM0 the code would cover the header's size byte at $0148.
    std::string text = "SECTION \"all\", ROMX[$4000], BANK[1]\n";
    for (const Form& form : forms) text += "  " + form.ours + "\n";
    return text;
}

TEST(Encoding, CoversAllFiveHundredOpcodes) {
    std::vector<Form> forms = instruction_forms();
    Sm83Result r = build_text(our_source(forms));
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    ASSERT_TRUE(map.valid);
    std::set<int> opcodes;
    size_t instructions = 0;
    for (const MapRange& range : map.ranges) {
        if (range.kind != "code") continue;
        ++instructions;
        uint8_t first = r.rom[range.address];
        // Prefixed opcodes are moved up by $100 so that they do not collide with the plain ones:
        // "bit 7, h" is CB 7C and is stored as $17C.
        opcodes.insert(first == 0xCB ? 0x100 | r.rom[range.address + 1] : first);  // bank 1: file offset = address
    }
    // Fails if a form assembles to nothing or if the map joins two instructions into one range.
    EXPECT_EQ(instructions, forms.size());
    // 256 - 11 unused - the $CB prefix, plus 256 prefixed.
    EXPECT_EQ(opcodes.size(), 500u);
    for (int unused : {0xD3, 0xDB, 0xDD, 0xE3, 0xE4, 0xEB, 0xEC, 0xED, 0xF4, 0xFC, 0xFD})
        EXPECT_EQ(opcodes.count(unused), 0u) << std::hex << unused;
}

TEST(Encoding, MatchesSdasgbForEveryForm) {
    // CMake's find_program leaves a value ending in NOTFOUND when it finds no program, so the test
    // is skipped instead of failing on machines without the tools.
    if (std::string(SDASGB_PATH).empty() || std::string(SDASGB_PATH).find("NOTFOUND") != std::string::npos ||
        std::string(SDLDGB_PATH).find("NOTFOUND") != std::string::npos)
        GTEST_SKIP() << "sdasgb/sdldgb not installed (Debian package sdcc)";
    std::vector<Form> forms = instruction_forms();
    std::string dir = run_dir();
    {
        // The inner block closes the stream, so all.s is completely written before the assembler
        // reads it.
        std::ofstream out(dir + "/all.s");
        out << "\t.area CODE (ABS)\n\t.org 0\n";
        for (const Form& form : forms) out << "\t" << form.sdas << "\n";
    }
    // Runs inside the directory so that all output lands there. The && stops before linking if
    // assembling failed, and the linker gets /dev/null as input so that it cannot wait on the
    // terminal.
    std::string command = "cd '" + dir + "' && '" + SDASGB_PATH + "' -o all.rel all.s > as.log 2>&1 && '" +
                          SDLDGB_PATH + "' -i all.ihx all.rel > ld.log 2>&1 < /dev/null";
    // A failed ASSERT leaves the test here, before the directory is removed, so the two logs
    // remain for inspection.
    ASSERT_EQ(std::system(command.c_str()), 0) << "sdasgb failed; see " << dir;
    std::vector<uint8_t> theirs = read_ihx(dir + "/all.ihx");

    Sm83Result r = build_text(our_source(forms));
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    std::vector<MapRange> code;
    for (const MapRange& range : map.ranges)
        if (range.kind == "code") code.push_back(range);
    ASSERT_EQ(code.size(), forms.size());
    const uint32_t base = 0x4000;  // ours in bank 1 at $4000 (file offset $4000), theirs at 0
    // Equal total length has to hold before the loop, because the slices of theirs are cut at our
    // addresses and would otherwise run past its end.
    ASSERT_EQ(theirs.size(), code.back().address + code.back().length - base);
    int mismatches = 0;
    for (size_t i = 0; i < forms.size(); ++i) {
        uint32_t at = code[i].address, length = code[i].length;
        std::vector<uint8_t> ours(r.rom.begin() + at, r.rom.begin() + at + length);
        // Subtracting the base lines the two images up: rlca, the second form, is at $4001 in ours
        // and at index 1 in theirs.
        std::vector<uint8_t> expected(theirs.begin() + (at - base), theirs.begin() + (at - base + length));
        // The counter moves only on a difference. At most 19 forms are reported one by one, but
        // the total keeps counting for the check after the loop.
        if (ours != expected && ++mismatches < 20)
            ADD_FAILURE() << "'" << forms[i].ours << "' differs from sdasgb '" << forms[i].sdas << "'";
    }
    EXPECT_EQ(mismatches, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
