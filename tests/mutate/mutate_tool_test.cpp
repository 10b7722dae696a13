// The mutation tool's own parts: the slips of each instruction and their
// text, a routine's extent and tables from an assembled program, the test
// look-up and the equivalent list. No mutant runs here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "equivalents.h"
#include "routines.h"
#include "sm83asm.h"
#include "test_selection.h"

namespace {

using namespace sm83mutate;

// Keeps the order of the slips, so the lists compared with it fix the order in which slips come
// out, not only their set.
std::vector<std::string> described(const std::vector<Slip>& slips) {
    std::vector<std::string> out;
    for (const Slip& s : slips) out.push_back(describe(s));
    return out;
}

// One instruction and the text of the slips it must give, in order. An empty list states that the
// instruction gives none.
struct InstructionCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<std::string> slips;
};

class InstructionSlips : public testing::TestWithParam<InstructionCase> {};

// The instruction is placed at 01:5000, which matters where the text shows a relative jump's
// target: $20 $04 is two bytes long, so it goes to $5000 + 2 + 4 = $5006.
TEST_P(InstructionSlips, AreTheExpectedOnes) {
    const InstructionCase& c = GetParam();
    EXPECT_EQ(described(instruction_slips(Place{1, 0x5000}, c.bytes)), c.slips);
}

// A condition turns into its opposite and an immediate moves one up, then one down, modulo 256:
// $00 gives $01 and $FF. An AND mask instead has each bit flipped in turn from bit 7 down, so $3F
// gives $BF (bit 7 set) first and $3E (bit 0 cleared) last. A bit number moves to a neighbour
// within 0 to 7: 7 to 6, 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Mutate, InstructionSlips,
    testing::Values(
        InstructionCase{"jr_condition", {0x20, 0x04}, {"JR NZ,$5006 -> JR Z,$5006"}},
        InstructionCase{"jp_condition", {0xDA, 0x34, 0x12}, {"JP C,$1234 -> JP NC,$1234"}},
        InstructionCase{"ret_condition", {0xC8}, {"RET Z -> RET NZ"}},
        InstructionCase{"call_condition", {0xD4, 0x00, 0x40}, {"CALL NC,$4000 -> CALL C,$4000"}},
        InstructionCase{"add_register", {0x80}, {"ADD A,B -> ADC A,B"}},
        InstructionCase{"sbc_register", {0x9E}, {"SBC A,[HL] -> SUB [HL]"}},
        InstructionCase{"add_immediate", {0xC6, 0x10}, {"ADD A,$10 -> ADC A,$10", "ADD A,$10 -> ADD A,$11",
                                                       "ADD A,$10 -> ADD A,$0F"}},
        InstructionCase{"inc_register", {0x3C}, {"INC A -> DEC A"}},
        InstructionCase{"dec_memory", {0x35}, {"DEC [HL] -> INC [HL]"}},
        InstructionCase{"inc_pair", {0x23}, {"INC HL -> DEC HL"}},
        InstructionCase{"dec_pair", {0x1B}, {"DEC DE -> INC DE"}},
        InstructionCase{"load_immediate_wraps", {0x06, 0x00}, {"LD B,$00 -> LD B,$01", "LD B,$00 -> LD B,$FF"}},
        InstructionCase{"compare", {0xFE, 0x3F}, {"CP $3F -> CP $40", "CP $3F -> CP $3E"}},
        InstructionCase{"and_mask", {0xE6, 0x3F},
                        {"AND $3F -> AND $BF", "AND $3F -> AND $7F", "AND $3F -> AND $1F", "AND $3F -> AND $2F",
                         "AND $3F -> AND $37", "AND $3F -> AND $3B", "AND $3F -> AND $3D", "AND $3F -> AND $3E"}},
        InstructionCase{"bit_index", {0xCB, 0x7F}, {"BIT 7,A -> BIT 6,A"}},
        InstructionCase{"set_index", {0xCB, 0xC6}, {"SET 0,[HL] -> SET 1,[HL]"}},
        InstructionCase{"rotate_untouched", {0xCB, 0x37}, {}},
        InstructionCase{"unconditional_jump_untouched", {0x18, 0xFE}, {}},
        InstructionCase{"load_pair_untouched", {0x21, 0x00, 0xC0}, {}}),
    [](const testing::TestParamInfo<InstructionCase>& info) { return std::string(info.param.name); });

// Offsets are signed. $18 $FE at $5000 is a jump of -2 from $5002, back to itself, and $F8 $FE
// prints SP-$02. $D3 is no SM83 instruction, so it comes out as a data byte.
TEST(Mutate, DisassemblesOperands) {
    const std::vector<std::pair<std::vector<uint8_t>, std::string>> cases = {
        {{0x18, 0xFE}, "JR $5000"},          {{0xF8, 0xFE}, "LD HL,SP-$02"},   {{0xE8, 0x04}, "ADD SP,$04"},
        {{0xE0, 0x44}, "LDH [$44],A"},       {{0xFA, 0x0F, 0xC1}, "LD A,[$C10F]"}, {{0xD3}, "DB $D3"},
        {{0xCB, 0x11}, "RL C"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(disassemble(Place{1, 0x5000}, bytes), text);
}

// A program as the tool sees it: the ROM bytes with their map and line list, and the routines
// found in them. Tests pick routines by index, which counts routines only; a label on data takes
// no place in the list.
struct Assembled {
    AssembledImage image;
    std::vector<Routine> routines;
};

// Builds from memory, so no source file is needed on disk. The checks are EXPECT because gtest's
// ASSERT macros return without a value and cannot stand in a function that returns one; a program
// that fails to build is reported here and the test goes on with what there is.
Assembled assemble(const std::string& program) {
    const std::map<std::string, std::string> files = {{"main.asm", program}};
    sm83asm::Sm83Options options;
    options.sources = {"main.asm"};
    // Only the address of the local map is handed over, so the map has to live until the build
    // below has run.
    options.memory_files = &files;
    const sm83asm::Sm83Result r = sm83asm::sm83_build(options);
    EXPECT_TRUE(r.ok) << r.messages;
    Assembled a;
    a.image.bytes = r.rom;
    std::string error;
    EXPECT_TRUE(sm83entries::parse_map(r.map, "main.map", &a.image.map, &error)) << error;
    EXPECT_TRUE(parse_line_list(r.lines, "main.lines", &a.image.lines, &error)) << error;
    // Comes last because it works on the image, whose bytes, map and line list are filled in
    // above.
    a.routines = find_routines(a.image);
    return a;
}

const char kProgram[] = R"(
SECTION "code", ROMX[$4000], BANK[1]
First:
  ld hl, Table + 1
  ld a, [hl]
.loop:
  dec a
  jr nz, .loop
  rst $08
  db $99          ; an argument among the code
  ret
Second:
  inc b
  ret
Table:
  db 1, 2, 3, 4, 5, 6
Next:
  ret
)";

// A local label such as .loop does not end a routine, but a global label on data does: Second
// stops at Table, two bytes after its entry. Table itself is not listed as a routine.
TEST(Mutate, RoutinesRunToTheNextGlobalLabel) {
    const Assembled a = assemble(kProgram);
    std::vector<std::string> names;
    // Gives the name, the entry and the length in bytes. First is 3+1+1+2+1+1+1 = 10 bytes, with
    // the argument after rst $08 counted in.
    for (const Routine& r : a.routines) names.push_back(r.name + " " + sm83entries::format_place(r.entry) + "-" +
                                                        std::to_string(r.end - r.entry.address));
    EXPECT_EQ(names, (std::vector<std::string>{"First 01:4000-10", "Second 01:400A-2", "Next 01:4012-1"}));
    EXPECT_EQ(a.routines[0].source, "main.asm:4") << "the line of its first instruction";
    ASSERT_EQ(select_routines(a.routines, "01:4005", "").size(), 1u) << "a place inside the routine";
    EXPECT_EQ(select_routines(a.routines, "01:4005", "")[0].name, "First");
    EXPECT_EQ(select_routines(a.routines, "Second", "")[0].entry.address, 0x400A);
    EXPECT_TRUE(select_routines(a.routines, "Missing", "/nowhere").empty());
}

// Table + 1 is $400D, so the byte at $400C is left out. Five bytes remain up to Next, and $400F is
// the one not picked. Nothing is expected at $4008 either: decoded as code, $99 would be SBC A,C
// and give a carry slip, so the argument of rst $08 has to be stepped over.
TEST(Mutate, RoutineSlipsCoverItsInstructionsAndTheTableItNames) {
    const Assembled a = assemble(kProgram);
    std::vector<std::string> keys;
    for (const Slip& s : routine_slips(a.image, a.routines[0])) keys.push_back(slip_key(s) + " " + describe(s));
    // The table runs from the byte named to Next: the first, last and two between.
    EXPECT_EQ(keys, (std::vector<std::string>{"01:4004 3D>3C DEC A -> INC A", "01:4005 20FD>28FD JR NZ,$4004 -> JR Z,$4004",
                                              "01:400D 02>03 table byte $02 -> $03", "01:400E 03>04 table byte $03 -> $04",
                                              "01:4010 05>06 table byte $05 -> $06", "01:4011 06>07 table byte $06 -> $07"}));
    const std::vector<Slip> second = routine_slips(a.image, a.routines[1]);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(a.image.line_of(second[0].instruction), "main.asm:13");
}

// A table byte's table, whose files also run its slips: the global data
// label before it, up to the next label; no table in code or past it.
TEST(Mutate, ATableByteIsHeldByTheDataLabelBeforeIt) {
    // The label's own address belongs to the table, while $4012, where Next begins, no longer
    // does.
    const Assembled a = assemble(kProgram);
    const struct {
        uint16_t address;
        const char* table;
    } cases[] = {{0x400C, "Table"}, {0x400E, "Table"}, {0x4011, "Table"}, {0x4004, nullptr}, {0x4012, nullptr}};
    for (const auto& c : cases) {
        // The result is null where no table holds the place; both sides then read "none", so a
        // failure prints a name and not a pointer.
        const sm83entries::MapLabel* label = table_holding(a.image, Place{1, c.address});
        EXPECT_EQ(label ? label->name : "none", c.table ? c.table : "none") << std::hex << c.address;
    }
}

// Data is at $4007 in bank 1, and ld hl alone would name it as a table. With 2 in B and rst $10
// after the loads, the pair is a far address, so the two slips of B's immediate are all that is
// left.
TEST(Mutate, AFarCallsAddressIsNoTable) {
    const Assembled a = assemble(R"(
SECTION "c", ROMX[$4000], BANK[1]
Caller:
  ld hl, Data
  ld b, 2
  rst $10
  ret
Data:
  db 1, 2, 3
)");
    std::vector<std::string> keys;
    for (const Slip& s : routine_slips(a.image, a.routines[0])) keys.push_back(slip_key(s));
    EXPECT_EQ(keys, (std::vector<std::string>{"01:4003 0602>0603", "01:4003 0602>0601"}))
        << "HL names a routine of bank 2: the bytes of bank 1 there are not read";
}

// $0101 lies inside the bytes labelled Header, so the label alone would make it a table. Hits is
// the last routine in the program, hence back().
TEST(Mutate, ANumberBelowTheHeadersEndIsNoTable) {
    const Assembled a = assemble(R"(
SECTION "header", ROM0[$0100]
Header:
  db 0, 0, 0, 0
SECTION "c", ROMX[$4000], BANK[1]
Hits:
  ld bc, $0101
  ret
)");
    for (const Slip& s : routine_slips(a.image, a.routines.back())) EXPECT_NE(s.kind, SlipKind::TableByte) << slip_key(s);
}

// Local in bank 1 and Far in bank 2 both start at $4006: Caller is 3 + 2 + 1 bytes long, and
// section "two" is placed to match. The address alone cannot tell them apart, so the bytes in each
// key show which bank was read: 4 and 5, or 7 and 8. Changing Caller's length would break this
// overlap.
TEST(Mutate, ABankedPointersTableIsInItsBank) {
    const Assembled a = assemble(R"(
SECTION "one", ROMX[$4000], BANK[1]
Caller:
  ld de, Far
  ld b, BANK(Far)
  ret
Local:
  db 4, 5
Counted:
  ld de, Local
  ld b, 3
  ret
Before:
  ld b, BANK(Far)
  ld hl, Far
  ret
SECTION "two", ROMX[$4006], BANK[2]
Far:
  db 7, 8
)");
    // Drops the slips of the ld b immediates, which would otherwise stand among the table bytes.
    auto table_slips = [&](size_t routine) {
        std::vector<std::string> keys;
        for (const Slip& s : routine_slips(a.image, a.routines[routine])) {
            if (s.kind == SlipKind::TableByte) keys.push_back(slip_key(s));
        }
        return keys;
    };
    EXPECT_EQ(table_slips(0), (std::vector<std::string>{"02:4006 07>08", "02:4007 08>09"}))
        << "Far is bank 2's, though bank 1 holds a table at $4006 too";
    EXPECT_EQ(table_slips(1), (std::vector<std::string>{"01:4006 04>05", "01:4007 05>06"}))
        << "B is a count: no label of bank 3 starts there";
    EXPECT_EQ(table_slips(2), (std::vector<std::string>{"02:4006 07>08", "02:4007 08>09"})) << "the bank loaded first";
}

// With the carry clear, ADD and ADC give the same result, as do SUB and SBC, so such a slip could
// not be caught by a test. AND clears the carry and ld, inc and jr z leave it, so add a, b gets no
// carry slip; cp 3 may set it, so sub 1 does. SWAP clears it again ahead of add a, 6, but that
// addition may set it before adc.
TEST(Mutate, NoCarrySlipWhereTheCarryIsClear) {
    const Assembled a = assemble(R"(
SECTION "c", ROMX[$4000], BANK[1]
Carry:
  and $0F
  ld b, a
  inc c
  jr z, .out
  add a, b
  cp 3
  sub 1
  swap a
  add a, 6
.again:
  adc a, 0
.out:
  ret
)");
    std::vector<std::string> carry;
    for (const Slip& s : routine_slips(a.image, a.routines[0])) {
        // add a, 6 and the other immediates also give slips of their value; only the carry kind is
        // compared.
        if (s.kind == SlipKind::Carry) carry.push_back(describe(s));
    }
    EXPECT_EQ(carry, (std::vector<std::string>{"SUB $01 -> SBC A,$01", "ADC A,$00 -> ADD A,$00"}))
        << "after and or swap, through ld, inc and jr z the carry is clear; not after cp or at a label";
}

// Direct jumps count as well as calls, conditional ones included, and so do the entries of a word
// table the routine names. Only the entry itself is a target: Tail jumps to Far.self, inside Far,
// and is not listed as Far's caller, nor is Far for its own loop.
TEST(Mutate, CallersAreRoutinesThatCallOrJumpToTheEntry) {
    const Assembled a = assemble(R"(
SECTION "home", ROM0[$0200]
Home:
  call Far
  ret
SECTION "far", ROMX[$4000], BANK[1]
Far:
  call Near
  jr nz, Tail
.self:
  jr .self
Near:
  jp Home
Tail:
  jp Far.self
Dispatch:
  ld hl, Steps
  ret
Steps:
  dw Near, Tail
Jump:
  rst $00
JumpTable:
  dw Home, Far
)");
    std::vector<std::string> got;
    // Runs parallel to the routines: callers[i] holds the indices of the routines that call
    // routine i.
    const std::vector<std::vector<size_t>> callers = find_callers(a.image, a.routines);
    for (size_t i = 0; i < a.routines.size(); ++i) {
        std::string line = a.routines[i].name + ":";
        for (size_t c : callers[i]) line += " " + a.routines[c].name;
        got.push_back(line);
    }
    // Home's call of $4000 names no bank: no caller of Far. Dispatch names a
    // table of Near and Tail, Jump's rst $00 one of Home and Far.
    EXPECT_EQ(got, (std::vector<std::string>{"Home: Near Jump", "Far: Jump", "Near: Far Dispatch", "Tail: Far Dispatch", "Dispatch:", "Jump:"}));
}

// A piece of a test's text, and whether it counts as naming the routine func_01_5d9e at 01:5D9E.
struct NamingCase {
    const char* name;
    const char* text;
    bool names;
};

class TestLookUp : public testing::TestWithParam<NamingCase> {};

// An address alone is not enough, since each ROMX bank has a $5D9E: the bank must be given with it
// or stand elsewhere in the text as a number of its own. The 01 within 0x1501 is no bank, and the
// label and the address count only as whole words, so func_01_5d9e_end and 0x15D9E5 do not match.
TEST_P(TestLookUp, FindsTheRoutineByLabelOrAddress) {
    EXPECT_EQ(names_routine(GetParam().text, "func_01_5d9e", Place{1, 0x5D9E}), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Mutate, TestLookUp,
                         testing::Values(NamingCase{"place", "// walk order (01:5D9E)", true},
                                         NamingCase{"lower_case_place", "01:5d9e", true},
                                         NamingCase{"other_bank", "// 02:5D9E", false},
                                         NamingCase{"hex_literal", "call(0x01, 0x5D9E)", true},
                                         NamingCase{"bare_in_a_list", "(01:5D90, 5D9E)", true},
                                         NamingCase{"label", "func_01_5d9e:", true},
                                         NamingCase{"longer_label", "func_01_5d9e_end", false},
                                         NamingCase{"longer_number", "0x15D9E5", false},
                                         NamingCase{"bank_named_apart", "call(0x01, WALK);\nWALK = 0x5D9E;", true},
                                         NamingCase{"bank_as_dollar", "bank $01\nWALK = 0x5D9E;", true},
                                         NamingCase{"no_bank_named", "WALK = 0x5D9E;", false},
                                         NamingCase{"other_banks_call", "call(0x02, 0x5D9E)", false},
                                         NamingCase{"bank_inside_a_number", "0x1501, 0x5D9E", false},
                                         NamingCase{"absent", "nothing here", false}),
                         [](const testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

TEST(Mutate, SuitesBecomeAFilterWithTheExclusions) {
    const std::string source =
        "TEST(Walk, One) {}\nTEST_P(Floors, Two) {}\nTEST_F(Walk, Three) {}\nINSTANTIATE_TEST_SUITE_P(X, Floors, v);\n";
    EXPECT_EQ(suites_of(source), (std::vector<std::string>{"Walk", "Floors"}));
    EXPECT_EQ(gtest_filter({"Walk", "Floors"}, {}), "Walk.*:*/Walk.*:Floors.*:*/Floors.*");
    EXPECT_EQ(gtest_filter({"Walk"}, {"Walk.One", "Walk.Three"}), "Walk.*:*/Walk.*-Walk.One:Walk.Three");
}

// Keys are stored with upper-case digits, so 3d>3C is found as 3D>3C and matches what slip_key
// writes. Comments and blank lines are skipped without an error.
TEST(Mutate, EquivalentListNeedsPlaceBytesAndReason) {
    std::unordered_map<std::string, Equivalent> list;
    std::vector<std::string> errors;
    EXPECT_TRUE(parse_equivalents("# comment\n01:4004 3d>3C  the count is 1 on every path\n\n", "eq.txt", &list,
                                  &errors));
    ASSERT_EQ(list.count("01:4004 3D>3C"), 1u);
    EXPECT_EQ(list.at("01:4004 3D>3C").reason, "the count is 1 on every path");
    // Six lines, five errors: the fifth line is good, and it is what makes the sixth a repeat.
    // Parsing goes on after a bad line, so one run reports them all.
    const std::string bad = "01:4004 3D>3C\n01:4004 3D3C reason\nxx:4004 3D>3C reason\n01:4004 3D>3D reason\n"
                            "01:4005 20FD>28FD ok\n01:4005 20FD>28FD twice\n";
    std::unordered_map<std::string, Equivalent> other;
    EXPECT_FALSE(parse_equivalents(bad, "eq.txt", &other, &errors));
    EXPECT_EQ(errors.size(), 5u) << "no reason, no arrow, bad place, no change, listed twice";
    EXPECT_EQ(errors[0], "eq.txt:1: not `BB:AAAA <bytes before>><bytes after> <reason>`");

    const Assembled a = assemble(kProgram);
    // The bytes before the arrow must be those in the image. $4004 holds 3D, so the first entry
    // stands; $4005 holds 20 FD and not 28 FD, so the second, a slip written backwards, is
    // reported with its file and line.
    std::unordered_map<std::string, Equivalent> entries = {{"01:4004 3D>3C", {"r", "eq.txt", 2}},
                                                              {"01:4005 28FD>20FD", {"r", "eq.txt", 3}}};
    EXPECT_EQ(stale_equivalents(entries, a.image),
              (std::vector<std::string>{"eq.txt:3: 01:4005 28FD>20FD: the image no longer holds these bytes there"}));
}

TEST(Mutate, EquivalentListsAreEveryTextFileOfTheFolderInNameOrder) {
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mutate_lists_" + std::to_string(::getpid()));
    fs::create_directories(dir / "field");
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // folder is read.
    std::ofstream(dir / "field" / "stepping.txt") << "01:4004 3D>3C one\n";
    std::ofstream(dir / "battle.txt") << "01:4004 3D>3C two\n";
    std::ofstream(dir / "notes.md") << "not a list\n";
    const std::vector<std::string> files = equivalent_list_files(dir.string());
    EXPECT_EQ(files, (std::vector<std::string>{(dir / "battle.txt").string(), (dir / "field" / "stepping.txt").string()}));
    EXPECT_EQ(equivalent_list_files((dir / "battle.txt").string()),
              (std::vector<std::string>{(dir / "battle.txt").string()}))
        << "a file is its own list";

    std::unordered_map<std::string, Equivalent> list;
    std::vector<std::string> errors;
    EXPECT_TRUE(parse_equivalents("01:4004 3D>3C one\n", "battle.txt", &list, &errors));
    EXPECT_FALSE(parse_equivalents("\n01:4004 3D>3C two\n", "field/stepping.txt", &list, &errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"field/stepping.txt:2: 01:4004 3D>3C is listed twice (also battle.txt:1)"}));
    fs::remove_all(dir);
}

// The first name is the routine itself and the rest are its callers. A file goes into the first
// set that fits, so the folder set holds just what the other two left. The folder comes from the
// source path: /g/home/kernel.asm under /g leads to /t/home, so none_test.cpp in /t/field is not
// chosen, while far_test.cpp is, because it names a caller.
TEST(Mutate, TestsThatNameTheRoutineComeBeforeTheCallersAndTheFolder) {
    auto file = [](const std::string& path, const std::string& text) {
        TestFile f;
        f.path = path;
        f.text = text;
        f.upper_text = text;
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char above 0x7F can be.
        for (char& c : f.upper_text) c = char(std::toupper(static_cast<unsigned char>(c)));
        f.suites = suites_of(text);
        return f;
    };
    const std::vector<TestFile> files = {
        file("/t/home/caller_test.cpp", "TEST(Caller, X) { call(0x00, 0x1234); }"),
        file("/t/home/own_test.cpp", "TEST(Own, X) { call(0x00, 0x0D09); }  // also 1234"),
        file("/t/home/other_test.cpp", "TEST(Other, X) {}"),
        file("/t/field/far_test.cpp", "TEST(Far, X) { call(0x00, 0x1234); }"),
        file("/t/field/none_test.cpp", "TEST(None, X) {}"),
    };
    const std::vector<std::pair<std::string, Place>> names = {{"func_0d09", Place{0, 0x0D09}},
                                                              {"func_1234", Place{0, 0x1234}}};
    const TestChoice choice = tests_of(files, names, "/g/home/kernel.asm:5", "/g", "/t");
    // The sets point into files, so that vector must outlive the choice.
    auto paths = [](const std::vector<const TestFile*>& set) {
        std::vector<std::string> p;
        for (const TestFile* f : set) p.push_back(f->path);
        return p;
    };
    EXPECT_EQ(paths(choice.named), (std::vector<std::string>{"/t/home/own_test.cpp"}))
        << "a file naming the routine and a caller is the routine's own";
    EXPECT_EQ(paths(choice.callers), (std::vector<std::string>{"/t/home/caller_test.cpp", "/t/field/far_test.cpp"}));
    EXPECT_EQ(paths(choice.folder), (std::vector<std::string>{"/t/home/other_test.cpp"}));
}

}  // namespace
