// Each error: its message, the places it names, and a failed build.
#include <gtest/gtest.h>

#include "asm_test_support.h"
#include "tests/support/case_names.h"

namespace {

// Feeds small faulty programs to the assembler and checks that each build fails with the right
// messages. Every ErrorCase carries a source text and the message pieces it must produce; the
// single parameterised test builds the source and looks for the pieces in order. Two suites supply
// the cases: Link for faults found when sections are placed and addresses resolved, or by checks
// close to that, and Assemble for faults in the source text itself. The expected line numbers
// count from the first line of each source, so adding a line to a source moves them.
struct ErrorCase {
    const char* name;
    std::string source;
    std::vector<std::string> expected;  // pieces of the messages, in order
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ErrorCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The instantiated suites are called Link/Errors and Assemble/Errors, so they stay apart from the
// plain Errors suite at the end of the file.
class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, AreReportedWithTheirPlaces) {
    Sm83Result r = build_text(GetParam().source);
    EXPECT_FALSE(r.ok);
    EXPECT_GT(r.errors, 0);
    // A failed build must hand back no image at all, not a partly filled one.
    EXPECT_TRUE(r.rom.empty());
    // Marks the end of the last piece found. Each search starts there, so pieces must appear in
    // the listed order and cannot overlap. A missing piece leaves the mark where it was, and the
    // later pieces are still looked for.
    size_t from = 0;
    for (const std::string& piece : GetParam().expected) {
        size_t at = r.messages.find(piece, from);
        EXPECT_NE(at, std::string::npos) << "missing \"" << piece << "\" in:\n" << r.messages;
        if (at != std::string::npos) from = at + piece.size();
    }
}

const std::string kCode = "SECTION \"code\", ROM0[$0]\n";

INSTANTIATE_TEST_SUITE_P(
    Link, Errors,
    testing::Values(
        ErrorCase{"overlap",
                  "SECTION \"A\", ROM0[$100]\n ds $20\nSECTION \"B\", ROM0[$110]\n nop\n",
                  {"main.asm:3: error: section \"B\" ($0110-$0110) overlaps section \"A\" ($0100-$011F) in ROM0, "
                   "defined at main.asm:1"}},
        ErrorCase{"bank overflow",
                  "SECTION \"Big\", ROMX[$7FF0], BANK[1]\n ds 8\n nop\n ds 7\n jp $1234\n",
                  {"main.asm:1: error: section \"Big\" (19 bytes from $7FF0) overflows ROMX bank 1 by 3 bytes; "
                   "the first byte past $7FFF comes from main.asm:5"}},
        ErrorCase{"no room in a bank",
                  "SECTION \"A\", ROMX[$4000], BANK[2]\n ds $3000\nSECTION \"B\", ROMX, BANK[2]\n ds $1800\n",
                  {"main.asm:3: error: no room for section \"B\" (6144 bytes) in ROMX bank 2; the largest free block "
                   "is 4096 bytes"}},
        ErrorCase{"jr out of range",
                  kCode + "Start:\n jr Far\n ds 200\nFar:\n nop\n",
                  {"main.asm:3: error: jr target $CA is out of range (200 bytes; jr reaches -128..127)"}},
        ErrorCase{"jr out of range backwards in a floating section",
                  "SECTION \"f\", ROMX\nBack:\n ds 127\n jr Back\n",
                  {"main.asm:4: error: jr target $4000 is out of range (-129 bytes"}},
        ErrorCase{"undefined symbol",
                  kCode + " call Nowhere\n ld a, [wMissing]\n",
                  {"main.asm:2: error: undefined symbol 'Nowhere'", "main.asm:3: error: undefined symbol 'wMissing'"}},
        ErrorCase{"undefined local label",
                  kCode + "Main:\n jr .gone\n",
                  {"main.asm:3: error: undefined symbol 'Main.gone'\n"}},
        ErrorCase{
            "undefined symbol with a near name",
            kCode + "Main:\n call start\n jr .loop\nOther:\n.loop:\nStart:\n",
            {"main.asm:3: error: undefined symbol 'start'; did you mean 'Start', defined at main.asm:7?",
             "main.asm:4: error: undefined symbol 'Main.loop'; did you mean 'Other.loop', defined at main.asm:6?"}},
        ErrorCase{"failed ASSERT now",
                  kCode + "DEF SIZE EQU 3\nASSERT SIZE == 4, \"SIZE must be 4\"\n",
                  {"main.asm:3: error: assertion failed: SIZE must be 4"}},
        ErrorCase{"failed ASSERT after linking",
                  "SECTION \"f\", ROMX\nTable:\n ds 16\n.end\nASSERT HIGH(Table) == HIGH(Table.end), \"Table crosses a "
                  "page\"\n"
                  "SECTION \"g\", ROMX[$4000], BANK[1]\n ds $F8\n",
                  {"main.asm:5: error: assertion failed: Table crosses a page"}},
        ErrorCase{
            "section past the header size",
            header_source(0) + "SECTION \"far\", ROMX, BANK[4]\n nop\n",
            {"main.asm:9: error: section \"far\" is in ROMX bank 4, but the ROM size byte $00 at $0148 (main.asm:7) "
             "makes an image of 2 banks"}},
        ErrorCase{"floating sections past the header size",
                  header_source(0) + "SECTION \"a\", ROMX\n ds $3000\nSECTION \"b\", ROMX\n ds $3000\n",
                  {"main.asm:11: error: no room for section \"b\" (12288 bytes) in the 1 ROMX banks that the ROM size "
                   "byte $00 at $0148 (main.asm:7) allows"}},
        ErrorCase{"bad ROM size byte", header_source(9), {"main.asm:7: error: ROM size byte at $0148 is $09"}}),
    quillfire_test::PrintedCaseName());

INSTANTIATE_TEST_SUITE_P(
    Assemble, Errors,
    testing::Values(
        ErrorCase{"duplicate label",
                  kCode + "Here:\n nop\nHere:\n",
                  {"main.asm:4: error: 'Here' is already defined as a label at main.asm:2"}},
        ErrorCase{"redefined constant",
                  "DEF A1 EQU 1\nDEF A1 EQU 2\n",
                  {"main.asm:2: error: 'A1' is already defined as a constant at main.asm:1"}},
        ErrorCase{"rst vector",
                  kCode + " rst $10\n rst $39\n",
                  {"main.asm:3: error: rst vector $39 is not one of $00, $08, ..., $38"}},
        ErrorCase{
            "ld [hl], [hl]", kCode + " ld [hl], [hl]\n", {"main.asm:2: error: ld [hl], [hl] is not an instruction"}},
        ErrorCase{
            "bad operands", kCode + " ld bc, a\n", {"main.asm:2: error: 'ld bc, a' is not an SM83 instruction form"}},
        ErrorCase{"parentheses for memory",
                  kCode + " ld a, (hl)\n",
                  {"main.asm:2: error: memory operands are written with brackets: [hl]"}},
        ErrorCase{"8-bit overflow",
                  kCode + " ld a, 256\n db -129\n",
                  {"main.asm:2: error: value $100 does not fit in 8 bits",
                   "main.asm:3: error: value -$81 does not fit in 8 bits"}},
        ErrorCase{
            "ldh range", kCode + " ldh a, [$FE00]\n", {"main.asm:2: error: ldh address $FE00 is not in $FF00-$FFFF"}},
        ErrorCase{"sp offset range", kCode + " add sp, 128\n", {"main.asm:2: error: offset 128 is not in -128..127"}},
        ErrorCase{"bit number", kCode + " bit 8, a\n", {"main.asm:2: error: bit number 8 is not in 0..7"}},
        ErrorCase{"unknown instruction",
                  kCode + " mov a, b\n",
                  {"main.asm:2: error: unknown instruction, directive or macro 'mov'"}},
        ErrorCase{"code outside a section", " nop\n", {"main.asm:1: error: instruction outside a section"}},
        ErrorCase{"data in RAM", "SECTION \"v\", WRAM0\n db 1\n", {"main.asm:2: error: data in WRAM0 section \"v\""}},
        ErrorCase{"local label without parent",
                  kCode + ".orphan:\n",
                  {"main.asm:2: error: local label '.orphan' has no global label before it"}},
        ErrorCase{"missing macro argument",
                  "MACRO two\n db \\1, \\2\nENDM\n" + kCode + " two 1\n",
                  {"main.asm:2: error: macro argument \\2 is not given", "    in macro 'two' at main.asm:5"}},
        ErrorCase{"error inside nested expansion",
                  "MACRO inner\n ld a, 300\nENDM\nMACRO outer\n REPT 1\n inner\n ENDR\nENDM\n" + kCode + " outer\n",
                  {"main.asm:2: error: value $12C does not fit in 8 bits", "    in macro 'inner' at main.asm:6",
                   "    in REPT block at main.asm:5", "    in macro 'outer' at main.asm:10"}},
        ErrorCase{"IF without ENDC", "IF 1\n", {"main.asm:1: error: IF without ENDC"}},
        ErrorCase{"ENDC without IF", "ENDC\n", {"main.asm:1: error: ENDC without IF"}},
        ErrorCase{
            "ELSE twice", "IF 0\nELSE\nELSE\nENDC\n", {"main.asm:3: error: second ELSE for the IF at main.asm:1"}},
        ErrorCase{"MACRO without ENDM", "MACRO open\n nop\n", {"main.asm:1: error: MACRO without ENDM"}},
        ErrorCase{"REPT without ENDR", "REPT 2\n nop\n", {"main.asm:1: error: REPT without ENDR"}},
        ErrorCase{"string constant that grows without end",
                  "DEF S EQUS \"S S\"\nS\n",
                  {"main.asm:2: error: string constants expand into each other without end"}},
        ErrorCase{"recursive macro",
                  "MACRO self\n self\nENDM\n self\n",
                  {"macro calls nested too deeply (recursive macro 'self'?)"}},
        ErrorCase{"non-constant IF",
                  "SECTION \"f\", ROMX\nLbl:\nIF Lbl > 3\nENDC\n",
                  {"main.asm:3: error: expression must be constant, but label 'Lbl' is only placed by the linker"}},
        ErrorCase{"division by zero", kCode + " db 1 / 0\n", {"main.asm:2: error: division by zero"}},
        ErrorCase{
            "missing include", "INCLUDE \"nothere.inc\"\n", {"main.asm:1: error: cannot find file \"nothere.inc\""}},
        ErrorCase{"INCBIN range",
                  kCode + " INCBIN \"main.asm\", 0, 100000\n",
                  {"main.asm:2: error: INCBIN range (offset 0, length 100000) is outside \"main.asm\""}},
        ErrorCase{"syntax error in expression",
                  kCode + " db 1 +\n db (2\n",
                  {"main.asm:2: error: expected an expression", "main.asm:3: error: missing ')'"}},
        ErrorCase{"section address outside its area",
                  "SECTION \"x\", ROMX[$3000]\n",
                  {"main.asm:1: error: address $3000 is outside ROMX ($4000-$7FFF)"}},
        ErrorCase{"duplicate section",
                  "SECTION \"x\", ROM0\nSECTION \"x\", ROM0\n",
                  {"main.asm:2: error: section \"x\" is already defined at main.asm:1"}},
        ErrorCase{
            "FAIL stops", "FAIL \"unsupported build\"\n nonsense here\n", {"main.asm:1: error: unsupported build\n"}}),
    quillfire_test::PrintedCaseName());

TEST(Errors, FailStopsAssembling) {
    Sm83Result r = build_text("FAIL \"stop\"\n bogus\n");
    EXPECT_EQ(r.errors, 1) << r.messages;
}

}  // namespace
