// The source language: expressions, symbols, macros, conditionals, REPT,
// character maps, labels, BANK(), INCLUDE and INCBIN.
#include <gtest/gtest.h>

#include "asm_test_support.h"
#include "tests/support/case_names.h"

namespace {

// Assembles `body` into a section at $0000 and returns the section's bytes.
std::vector<uint8_t> assemble(const std::string& body, const std::map<std::string, std::string>& files = {},
                              std::string* messages = nullptr) {
    Sm83Result r = build_text("SECTION \"t\", ROM0[$0]\n" + body + "\n", files);
    // Copied before the result is checked, so a caller gets the messages of a failed build too.
    if (messages != nullptr) *messages = r.messages;
    if (!r.ok) {
        ADD_FAILURE() << r.messages;
        return {};
    }
    // The image is padded to a full ROM size, so the length to return has to come from the
    // section's entry in the map.
    ParsedMap map = parse_map(r.map);
    for (const MapSection& s : map.sections)
        if (s.name == "t") return image_bytes(r, 0, 0, s.size);
    return {};
}

using Bytes = std::vector<uint8_t>;

struct Case {
    const char* name;
    const char* source;
    Bytes expected;
};

// Must stay in the namespace of Case, where gtest looks it up to print a parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Expressions : public testing::TestWithParam<Case> {};

TEST_P(Expressions, Evaluate) { EXPECT_EQ(assemble(GetParam().source), GetParam().expected) << GetParam().source; }

// Some results depend on less obvious rules. Division truncates toward zero, so -7 / 2 is -3
// ($FD), and >> keeps the sign, so -16 >> 2 is -4 ($FC). & binds tighter than ^, and ^ tighter
// than |: 1 | 2 ^ 3 & 4 is 1 | (2 ^ 0), or 3. An EQUS is pasted as text, so TWO * 3 reads 1 + 1 *
// 3 and gives 4. && and || must not fail on the undefined name when the left side already decides.
// ds with several values repeats them as a pattern until the count is reached.
INSTANTIATE_TEST_SUITE_P(
    Language, Expressions,
    testing::Values(
        Case{"Arithmetic", "db 1 + 2 * 3, (1 + 2) * 3, 10 - 2 - 3", {7, 9, 5}},
        Case{"DivisionRemainderShifts", "db 7 / 2, 7 % 3, -7 / 2, 256 >> 4, -16 >> 2", {3, 1, 0xFD, 16, 0xFC}},
        Case{"BitOperators", "db 1 << 4 | 1, ~0 & $F0, 1 ^ 3, 1 | 2 ^ 3 & 4", {0x11, 0xF0, 2, 3}},
        Case{"Comparisons", "db 3 > 2, 2 >= 3, 1 == 1, 1 != 1, 2 < 3, 3 <= 2", {1, 0, 1, 0, 1, 0}},
        Case{"LogicalOperators", "db !0, !5, 1 && 0, 1 && 7, 1 || 0, 0 || 0, 1 + 1 == 2", {1, 0, 0, 1, 1, 0, 1}},
        Case{"NumberForms", "db %1010, $1F, 0x10, 0b11, 1_000 / 8, 'A'", {10, 31, 16, 3, 125, 65}},
        Case{"HighLowNegatives", "db HIGH($1234), LOW($1234), -1, -128", {0x12, 0x34, 0xFF, 0x80}},
        Case{"WordsAndTheAddress", "dw $1234, -1, @", {0x34, 0x12, 0xFF, 0xFF, 0x00, 0x00}},
        Case{"TheAddressAfterCode", "nop\nnop\ndb @, LOW(@ + 1)", {0, 0, 2, 3}},
        Case{"CharacterEscapes", "db '\\n', '\\'', \"\\\"\\\\\"", {10, 39, 34, 92}},
        Case{"DefOfAnUnknownName", "db DEF(Nothing) && Nothing, DEF(Nothing) || 1", {0, 1}},
        Case{"EquConstants", "DEF X EQU 5\ndb X, X * 2, DEF(X)", {5, 10, 1}},
        Case{"EquWithoutDefAndAssignment", "Y EQU 3\nW = 4\ndb Y, W", {3, 4}},
        Case{"VariablesReassigned",
             "DEF V = 1\ndb V\nDEF V += 2\ndb V\nDEF V <<= 2\ndb V\nDEF V = V - 1\ndb V",
             {1, 3, 12, 11}},
        Case{"Redef", "DEF K EQU 1\nREDEF K EQU 2\ndb K", {2}},
        Case{"EqusTextAndInstruction",
             "DEF NAME EQUS \"\\\"Hi\\\"\"\nDEF OP EQUS \"ld a, b\"\ndb NAME\nOP",
             {'H', 'i', 0x78}},
        Case{"EqusInAnExpression", "DEF TWO EQUS \"1 + 1\"\ndb TWO * 3", {4}},
        Case{"LineContinuation", "db 1, 2, \\\n   3", {1, 2, 3}},
        Case{"DsFill", "ds 3, $AA\nds 2\nds 4, 1, 2", {0xAA, 0xAA, 0xAA, 0, 0, 1, 2, 1, 2}},
        Case{"ForwardReference", "ld a, Later\nDEF Later EQU $42", {0x3E, 0x42}}),
    quillfire_test::PrintedCaseName());

TEST(Language, MacroArgumentsNargShiftAndUniqueLabels) {
    std::string source = R"(
MACRO pair
  db \1, \2, _NARG
ENDM
MACRO bytes           ; emits every argument
  REPT _NARG
    db \1
    SHIFT
  ENDR
ENDM
MACRO loop_here
.top\@:
  jr .top\@
ENDM
MACRO outer
  pair \1, \1 + 1
  db \#
ENDM
Start:
  pair 1, 2
  bytes 7, 8, 9
  loop_here
  loop_here
  outer 5
  pair "a\,b", $10
)";
    // bytes emits 7, 8, 9 because SHIFT moves the next argument into \1 on each pass. Each 18 FE
    // is a jr to itself, and the two calls of loop_here can coexist only because \@ differs. outer
    // 5 gives 5, 6 and the count 2, then \# gives 5 again. The escaped comma keeps "a\,b" one
    // argument, so the last count is 2.
    EXPECT_EQ(assemble(source), (Bytes{1, 2, 2, 7, 8, 9, 0x18, 0xFE, 0x18, 0xFE, 5, 6, 2, 5, 'a', ',', 'b', 0x10, 2}));
}

TEST(Language, ConditionalsNestAndSkipUnusedArguments) {
    std::string source = R"(
MACRO opt
  IF _NARG > 1
    db \2
  ELIF \1 == 0
    db $E0
  ELSE
    db $E1
  ENDC
ENDM
  opt 0
  opt 1
  opt 1, $22
IF 0
  IF 1
    db $BAD
  ENDC
  this line is not assembled
ELIF 0
  db $BB
ELSE
  IF 1
    db $CC
  ELSE
    db $DD
  ENDC
ENDC
)";
    // In "opt 0" and "opt 1" the branch that uses \2 is skipped, so the argument not given must
    // raise no error. Likewise $BAD, too large for db, and the line of plain words must pass
    // unseen inside IF 0, whose inner IF 1 must not switch assembling back on.
    EXPECT_EQ(assemble(source), (Bytes{0xE0, 0xE1, 0x22, 0xCC}));
}

TEST(Language, ReptRepeatsWithItsOwnUniqueSuffix) {
    std::string source = R"(
DEF N = 0
REPT 3
  db N
  DEF N += 1
Lab\@: nop
ENDR
REPT 0
  db $FF
ENDR
REPT 2
  REPT 2
    db $AB
  ENDR
ENDR
)";
    Sm83Result r = build_text("SECTION \"t\", ROM0[$0]\n" + source);
    ASSERT_TRUE(r.ok) << r.messages;
    // Three passes give N and a nop each: 0 0, 1 0, 2 0. REPT 0 adds nothing, and the nested pair
    // gives 2 * 2 bytes of $AB.
    EXPECT_EQ(image_bytes(r, 0, 0, 10), (Bytes{0, 0, 1, 0, 2, 0, 0xAB, 0xAB, 0xAB, 0xAB}));
    ParsedMap map = parse_map(r.map);
    int labels = 0;
    // rfind with position 0 is a test for a prefix; each match adds 1.
    for (const MapSymbol& s : map.symbols) labels += s.name.rfind("Lab_u", 0) == 0;
    EXPECT_EQ(labels, 3);
}

TEST(Language, CharmapUsesTheLongestMatch) {
    std::string source = R"(
CHARMAP "A", $80
CHARMAP "AB", $90
CHARMAP "<PLAYER>", $F0, $F1
CHARMAP "é", $BA
  db "AAB<PLAYER>x", 'A', "é"
)";
    // At the first A the longest match is "A" alone ($80); at the second it is "AB" ($90). The x
    // has no mapping and keeps its own code, and the character constant 'A' is mapped as strings
    // are.
    EXPECT_EQ(assemble(source), (Bytes{0x80, 0x90, 0xF0, 0xF1, 'x', 0x80, 0xBA}));
}

TEST(Language, LocalLabelsBelongToTheirGlobalLabel) {
    std::string source = R"(
First:
.loop:
  jr .loop
Second:
  nop
.loop
  jr .loop
  jp First.loop
  dw Second.loop, .loop
)";
    Sm83Result r = build_text("SECTION \"t\", ROM0[$0]\n" + source);
    ASSERT_TRUE(r.ok) << r.messages;
    // First.loop is at 0 and Second.loop at 3, after the jr and the nop. Both jr lines are 18 FE
    // because each finds the .loop of its own parent. The jp takes the full name and reaches 0,
    // and the two words both hold 3.
    EXPECT_EQ(image_bytes(r, 0, 0, 12),
              (Bytes{0x18, 0xFE, 0x00, 0x18, 0xFE, 0xC3, 0x00, 0x00, 0x03, 0x00, 0x03, 0x00}));
    ParsedMap map = parse_map(r.map);
    ASSERT_NE(find_symbol(map, "First.loop"), nullptr);
    ASSERT_NE(find_symbol(map, "Second.loop"), nullptr);
    EXPECT_EQ(find_symbol(map, "Second.loop")->address, 3u);
}

TEST(Language, BankOfLabelsSectionsAndCurrentPlace) {
    std::string source = R"(
SECTION "code", ROM0[$0]
  db BANK(FarFixed), BANK(Floating), BANK("far fixed"), BANK(@), BANK(Variable), BANK(wBanked)
  ld a, BANK(Floating)
SECTION "far fixed", ROMX[$4000], BANK[5]
FarFixed:
  db BANK(@)
SECTION "floating", ROMX
Floating:
  ds $10
SECTION "vars", WRAM0
Variable: ds 1
SECTION "banked", WRAMX, BANK[3]
wBanked: ds 2
)";
    // Size code 3 gives 16 banks, which leaves room for the section fixed in bank 5.
    Sm83Result r = build_text(header_source(3) + source);
    ASSERT_TRUE(r.ok) << r.messages;
    ParsedMap map = parse_map(r.map);
    const MapSymbol* floating = find_symbol(map, "Floating");
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->bank, 1u);
    // In order: FarFixed 5, Floating 1, the section name 5, the current place 0, WRAM0 0, WRAMX 3,
    // then ld a with 1. Most of these are used before they are defined, and the bank of Floating
    // is known only after placement.
    EXPECT_EQ(image_bytes(r, 0, 0, 8), (Bytes{5, 1, 5, 0, 0, 3, 0x3E, 1}));
    EXPECT_EQ(image_bytes(r, 5, 0x4000, 1), Bytes{5});
}

TEST(Language, IncludeAndIncbinFindFiles) {
    std::map<std::string, std::string> files = {
        {"defs.inc", "DEF FROM_INCLUDE EQU $77\nINCLUDE \"sub/more.inc\"\n"},
        {"sub/more.inc", "MACRO twice\n  db \\1, \\1\nENDM\n"},
        {"data.bin", std::string("\x01\x02\x03\x04\x05", 5)},
    };
    std::string source = R"(
INCLUDE "defs.inc"
  db FROM_INCLUDE
  twice 9
  INCBIN "data.bin"
  INCBIN "data.bin", 3
  INCBIN "data.bin", 1, 2
)";
    // twice comes from an include within the include. After the whole file, offset 3 without a
    // length runs to the end (4, 5), and offset 1 with length 2 gives 2, 3.
    EXPECT_EQ(assemble(source, files), (Bytes{0x77, 9, 9, 1, 2, 3, 4, 5, 4, 5, 2, 3}));
}

TEST(Language, WarnReportsAndContinues) {
    std::string messages;
    EXPECT_EQ(assemble("WARN \"check this\"\ndb 1", {}, &messages), Bytes{1});
    EXPECT_NE(messages.find("main.asm:2: warning: check this"), std::string::npos) << messages;
}

}  // namespace
