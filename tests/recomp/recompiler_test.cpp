// sm83recomp as a library: what it translates from a map or by descent, the
// entries and page tables it generates, the checks it adds after stores that
// may switch banks, and how it rejects inputs that do not fit.
#include "recompiler.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "sm83asm.h"

namespace {

namespace fs = std::filesystem;
using sm83recomp::RecompileOptions;
using sm83recomp::RecompileResult;

// A scratch folder per test.
class ScratchFolder {
  public:
    // Needs a running test: current_test_info() returns null outside one, and info->name() would
    // then be called on a null pointer. The folder name holds the test's name without its suite,
    // so tests that may run at the same time need different names.
    ScratchFolder() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("sm83recomp_" + std::string(info->name()));
        // Clears what an interrupted earlier run may have left behind, so that no stale file can
        // satisfy a check.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The folder goes away with the object, so every path handed out by file() or path() is usable
    // only while the object lives. Pass it by reference, as assemble() does: a copy's destructor
    // would delete the folder under the original.
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string file(const std::string& name, const std::string& text) const {
        const std::string p = (path_ / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned. Binary mode and the string's own
        // length keep zero bytes and line ends of a ROM image unchanged.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// Expects CART_TYPE to be defined before it and a Start label in the test's source. The padding
// puts the cartridge type at $0147 and the $01 after it at $0148, the ROM size byte, which makes a
// 64 KiB image of four banks. Its NOP at $0100 and JP at $0101 count in the expected numbers of
// every test below.
const char HEADER[] = R"(
SECTION "Entry", ROM0[$100]
  nop
  jp Start
  ds $147 - @, 0
  db CART_TYPE, $01, $00
  ds $150 - @, 0
)";

// Assembles the source (with the header above and the cartridge type) into image and map files.
struct Assembled {
    // Paths of the written files, not their contents.
    std::string image, map;
    std::vector<uint8_t> rom;
};

// The type is written in decimal ahead of the header, so the default 0x19 becomes "DEF CART_TYPE
// EQU 25". The source text follows the header and places its own sections.
Assembled assemble(const ScratchFolder& dir, const std::string& source, int cart_type = 0x19) {
    std::map<std::string, std::string> files{
        {"main.asm", "DEF CART_TYPE EQU " + std::to_string(cart_type) + "\n" + HEADER + source}};
    sm83asm::Sm83Options options;
    options.sources = {"main.asm"};
    // The assembler gets a pointer to this local map, which therefore has to outlive the build
    // call.
    options.memory_files = &files;
    sm83asm::Sm83Result built = sm83asm::sm83_build(options);
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function returning void. After
    // a failed build the helper still goes on and returns, with the messages in the test output.
    EXPECT_TRUE(built.ok) << built.messages;
    Assembled a;
    a.rom = built.rom;
    a.image = dir.file("image.gb", std::string(built.rom.begin(), built.rom.end()));
    a.map = dir.file("image.map", built.map);
    return a;
}

// An empty map path selects translation by descent from the code itself, and an empty interpreted
// path means no list. With the default limit of 1024 instructions the small programs here are not
// cut into several bodies; the test of large bodies passes 6 instead.
RecompileResult translate(const std::string& image, const std::string& map = "", const std::string& interpreted = "",
                          uint32_t max_body = 1024) {
    RecompileOptions options;
    options.image_path = image;
    options.map_path = map;
    options.interpreted_path = interpreted;
    // The expected texts below spell this prefix out, as in t__run_call, so changing it here means
    // changing them too.
    options.output.prefix = "t__";
    options.output.image_name = "image.gb";
    options.output.body_files = 1;
    options.max_body_instructions = max_body;
    return sm83recomp::recompile(options);
}

// Joins all generated files, so a check does not depend on which file a piece of code lands in,
// and a check for absence covers every one of them.
std::string all_text(const RecompileResult& r) {
    std::string text;
    for (const auto& f : r.files) text += f.text;
    return text;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after the last match, so overlapping matches would be
    // counted too.
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

const char PROGRAM[] = R"(
SECTION "Start", ROM0[$0150]
Start:
  ld a, 1
.loop:
  dec a
  jr nz, .loop
  call Banked
  db $12, $34          ; data between routines
After:
  ld hl, $C000
  ld [hl], a
  rst $08
  ret
  ASSERT @ == $0160    ; a guard: the map lists it

SECTION "Restart", ROM0[$0008]
  ret

SECTION "Banked", ROMX[$4000], BANK[1]
Banked:
  ld [hl], a           ; may select a bank: the check follows
  ldh [$80], a         ; high RAM: no check
  rst $08              ; into bank 0
)";

// The addresses follow from the instruction sizes: LD A at $0150, DEC A at $0152, JR at $0153,
// CALL at $0155, two data bytes at $0158, then LD HL at $015A. In bank 1 the store is at $4000,
// the two-byte LDH at $4001 and the RST at $4003.
TEST(Recompiler, EveryMappedInstructionIsAnEntryAndDataIsNot) {
    ScratchFolder dir;
    Assembled a = assemble(dir, PROGRAM);
    RecompileResult r = translate(a.image, a.map);
    ASSERT_TRUE(r.ok) << r.messages;
    const std::string text = all_text(r);
    for (const char* entry :
         {"GBRT_ENTRY(gb_main,", "GBRT_ENTRY(func_0101,", "GBRT_ENTRY(func_0150,", "GBRT_ENTRY(func_0152,",
          "GBRT_ENTRY(func_0153,", "GBRT_ENTRY(func_0155,", "GBRT_ENTRY(rst_08,", "GBRT_ENTRY(func_01_4000,",
          "GBRT_ENTRY(func_01_4001,", "GBRT_ENTRY(func_01_4003,"}) {
        EXPECT_TRUE(has(text, entry)) << entry;
    }
    EXPECT_FALSE(has(text, "func_0158")) << "the data bytes are no entry";
    EXPECT_FALSE(has(text, "func_0159"));
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_015a,"));
    // One body per window and bank here; bodies are named by their first instruction.
    EXPECT_TRUE(has(text, "void body_0100(GBContext* ctx) {"));
    // Banked code carries its bank in the name, as in 01_4000, because the same address exists in
    // every switchable bank; code in bank 0 has the address alone.
    EXPECT_TRUE(has(text, "void body_01_4000(GBContext* ctx) {"));
    EXPECT_TRUE(has(text, "void body_0008(GBContext* ctx) {"));
    // The loop jumps within its body, the restart enters another as a tail call,
    // the call into the banked window returns to dispatch (the bank is chosen at run time).
    EXPECT_TRUE(has(text, "goto at_0152;"));
    // One for the RST at $015E in bank 0 and one for the RST at $4003 in bank 1.
    EXPECT_EQ(count(text, "GBRT_TAIL_CALL(rst_08);"), 2u);
    EXPECT_TRUE(has(text, "t__run_call(ctx, fast, pending, 0x0155, 0x4000, 0x0158, 12);\n    return;"));
    // A straight run reaches to its call: LD A (8), DEC A (4), JR NZ taken (12), CALL (24).
    EXPECT_TRUE(has(text, "case 0x0150: entry_run = 48; break;"));
    // The 12 is the cost of the taken jump and the 40 is what the run holds from its target on:
    // DEC A (4), JR NZ taken (12) and CALL (24). That is the 48 of the entry at $0150 less the 8
    // of LD A.
    EXPECT_TRUE(has(text, "if (t__run_jump(ctx, fast, pending, 0x0152, 12, 40)) return;"));
    // The store through HL may leave the run; the run after the LDH ends at the RST.
    EXPECT_TRUE(has(text, "t__run_write8(ctx, fast, pending, gb_hl(ctx), ctx->a, 0x4001, 8);"));
    // LDH takes 12 cycles and RST 16, which gives 28.
    EXPECT_TRUE(has(text, "case 0x4001: entry_run = 28; break;"));
}

// 150 register-only instructions in a row: runs of 64, 64 and 22 (the last
// with the JP's 16 cycles).
TEST(Recompiler, ALongStraightLineIsCutIntoRunsOfAtMost64Instructions) {
    ScratchFolder dir;
    Assembled a = assemble(dir, R"(
SECTION "Start", ROM0[$0150]
Start:
  REPT 150
  inc a
  ENDR
  jp Start
)");
    const std::string text = all_text(translate(a.image, a.map));
    // Three runs need two cuts.
    EXPECT_EQ(count(text, "t__run_split(ctx, fast, pending"), 2u);
    // 64 instructions of 4 cycles each.
    EXPECT_TRUE(has(text, "case 0x0150: entry_run = 256; break;"));
    EXPECT_TRUE(has(text, "if (t__run_split(ctx, fast, pending, 0x0190, 256)) return;")) << "after the 64th";
    // The last run is 22 INC A at 4 cycles plus the JP at 16: 88 + 16 = 104. The cut passes on the
    // length of the run that starts at its address, so the entry at $01D0 has to show the same
    // number.
    EXPECT_TRUE(has(text, "if (t__run_split(ctx, fast, pending, 0x01D0, 104)) return;")) << "after the 128th";
    EXPECT_TRUE(has(text, "case 0x01D0: entry_run = 104; break;"));
    // Inside a run a slow one may turn fast with the rest of it; the last
    // instruction before a cut leaves that to the next run's start.
    EXPECT_TRUE(has(text, "if (t__run_step_on(ctx, fast, pending, 0x0151, 4, 252)) return;")) << "after the first";
    EXPECT_TRUE(has(text, "if (t__run_step(ctx, fast, pending, 0x0190, 4)) return;")) << "the 64th";
    // The NOP gives one and the 150 INC A give 148, as those ending at $0190 and $01D0 use the
    // plain step.
    EXPECT_EQ(count(text, "t__run_step_on(ctx, fast, pending"), 149u) << "the NOP at $0100 and all but the two incs before a cut";
}

// The same program is built for three cartridge types, so differences in the counts come from the
// bank controller alone.
TEST(Recompiler, StoresThatMaySwitchBanksEndTheRoutineWhenTheyDo) {
    ScratchFolder dir;
    Assembled mbc5 = assemble(dir, PROGRAM, 0x19);
    const std::string text = all_text(translate(mbc5.image, mbc5.map));
    // 0x004000 is the ROM offset of bank 1, the bank this routine was translated from. The store
    // at $015D gets no such check, because the code around it runs from the window at $0000.
    EXPECT_EQ(count(text, "ctx->rom_map_high != 0x004000u"), 1u) << "after LD [HL],A in bank 1, not after LDH";
    EXPECT_EQ(count(text, "rom_map_low"), 0u) << "only MBC1 moves the window at $0000";

    Assembled mbc1 = assemble(dir, PROGRAM, 0x01);
    const std::string mbc1_text = all_text(translate(mbc1.image, mbc1.map));
    EXPECT_EQ(count(mbc1_text, "if (gbrt_must_return(ctx) || ctx->rom_map_low != 0) return;"), 2u)
        << "after LD [HL],A in bank 0, and before the tail call from bank 1 into bank 0";

    Assembled plain = assemble(dir, PROGRAM, 0x00);
    EXPECT_EQ(count(all_text(translate(plain.image, plain.map)), "rom_map_"), 0u) << "no bank controller";
}

TEST(Recompiler, ListedEntriesStartInTheInterpreter) {
    ScratchFolder dir;
    Assembled a = assemble(dir, PROGRAM);
    // Covers a comment line, an empty line and a comment after an entry, all of which the list may
    // contain. Both places are starts of instructions; a place that is not is rejected, as the
    // next test shows.
    const std::string list = dir.file("interpreted", "# comment\n00:015A\n\n01:4001  # a second one\n");
    RecompileResult r = translate(a.image, a.map, list);
    ASSERT_TRUE(r.ok) << r.messages;
    const std::string text = all_text(r);
    EXPECT_FALSE(has(text, "func_015a"));
    // The address has to be missing from the entry switch as well as from the entry functions, or
    // a body could still be entered there.
    EXPECT_FALSE(has(text, "case 0x015A:"));
    EXPECT_FALSE(has(text, "func_01_4001"));
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_015d,")) << "the instructions after it stay translated";
}

TEST(Recompiler, RejectsInputsThatDoNotFit) {
    ScratchFolder dir;
    Assembled a = assemble(dir, PROGRAM);
    // Each case spoils one input and leaves the other as it was, so the message can be traced to
    // one cause. The valid image has 65536 bytes, and its byte at $0100 is a one-byte NOP, which
    // the last two maps contradict.
    struct Case {
        const char* name;
        std::string map_text;  // empty: the assembled map
        std::string interpreted;
        const char* message;
    } cases[] = {
        {"list_syntax", "", "00:01G0\n", "interpreted:1: expected one ROM place"},
        {"list_window", "", "00:4000\n", "interpreted:1: expected one ROM place"},
        {"list_not_code", "", "00:0158\n", "00:0158 is listed to start in the interpreter but is no instruction"},
        {"map_incomplete", "# sm83asm map 2\nimage 32768 2\ncode 00:0100 1\n", "", "incomplete map"},
        {"map_unknown_record", "# sm83asm map 2\nimage 32768 2\nlabel x\nend\n", "", "unknown record 'label'"},
        {"map_bad_guard", "# sm83asm map 2\nimage 32768 2\nguard 00:01G0 Start\nend\n", "",
         "expected: guard <place> <section>"},
        {"map_outside_rom", "# sm83asm map 2\nimage 32768 2\ncode 00:8000 1\nend\n", "", "outside ROM"},
        {"map_other_image", "# sm83asm map 2\nimage 32768 2\nend\n", "",
         "an image of 32768 bytes, the image has 65536"},
        {"map_other_bytes", "# sm83asm map 2\nimage 65536 4\ncode 00:0100 3\nend\n", "",
         "a 3-byte instruction at 00:0100 but the image holds other bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A later case overwrites the file of the case before it. An empty list text gives an
        // empty path, so no list is read at all.
        const std::string map = c.map_text.empty() ? a.map : dir.file("bad.map", c.map_text);
        const std::string list = c.interpreted.empty() ? "" : dir.file("interpreted", c.interpreted);
        RecompileResult r = translate(a.image, map, list);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(has(r.messages, c.message)) << r.messages;
        // A rejected input must not leave partial output that a caller could write to disk.
        EXPECT_TRUE(r.files.empty());
    }
    RecompileResult missing = translate(dir.path("none.gb"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(has(missing.messages, "cannot read")) << missing.messages;
    // 1000 bytes are less than one 16 KiB bank, so the size alone is enough to refuse the file.
    const std::string odd = dir.file("odd.gb", std::string(1000, '\0'));
    EXPECT_TRUE(has(translate(odd).messages, "not a multiple of 16 KiB"));
}

TEST(Recompiler, DescentFollowsTheCodeAndLeavesAmbiguousBytesAlone) {
    ScratchFolder dir;
    Assembled a = assemble(dir, R"(
SECTION "Start", ROM0[$0150]
Start:
  call $4000           ; followed in every bank: the bank is chosen at run time
  call $0160
  jp z, $0161          ; into the operand of the LD at $0160
  ld a, $C9            ; $0159: $3E $C9
  ld b, b
  rst $38              ; padding that is taken not to return
  ld c, c
SECTION "Skip", ROM0[$0160]
  ld a, $18            ; $0160: $3E $18, and $0161 is JR
  db $FE
  ret
SECTION "Bank 1", ROMX[$4000], BANK[1]
  inc a
  ret
SECTION "Bank 2", ROMX[$4000], BANK[2]
  inc b
  ret
SECTION "Restart 38", ROM0[$0038]
  ret
)");
    // The image has four banks (64 KiB); bank 3 holds $FF padding at $4000.
    RecompileResult r = translate(a.image);
    // Overlapping code is no error: the translation succeeds and mentions the overlap in its
    // messages.
    ASSERT_TRUE(r.ok) << r.messages;
    const std::string text = all_text(r);
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_01_4000,"));
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_02_4000,"));
    // The padding byte $FF is the opcode of RST $38, so the descent into bank 3 finds one
    // instruction at $4000 and stops there.
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_03_4000,")) << "bank 3's RST $38 is decoded, not followed";
    EXPECT_FALSE(has(text, "func_03_4001"));
    EXPECT_TRUE(has(text, "GBRT_ENTRY(func_0159,"));
    // $015A holds $C9, which would decode as RET if the descent ever started on the operand of the
    // LD A at $0159.
    EXPECT_FALSE(has(text, "func_015a")) << "an operand byte is no entry";
    EXPECT_FALSE(has(text, "func_015d")) << "nothing after the RST $38 is followed";
    // $0160, $0161 and the CP at $0162 overlap: all are left to the interpreter.
    EXPECT_FALSE(has(text, "func_0160"));
    // The jump to $0161 reads $18 $FE as a JR, while the path from $0160 reads $3E $18 as LD A and
    // then $FE $C9 at $0162 as CP. The JR shares a byte with each of the other two, which makes
    // the three overlapping instructions reported below.
    EXPECT_FALSE(has(text, "func_0161"));
    EXPECT_TRUE(has(r.messages, "3 decoded instructions overlap others and run in the interpreter")) << r.messages;
}

TEST(Recompiler, LargeBodiesAreCutAfterAnInstructionThatDoesNotFallThrough) {
    ScratchFolder dir;
    Assembled a = assemble(dir, R"(
SECTION "Start", ROM0[$0150]
Start:
  inc a
  inc a
  ret
  REPT 8
  inc b
  ENDR
  ret
)");
    // One body of 14 instructions ($0100, $0101 and $0150-$015B) cut at 6.
    RecompileResult r = translate(a.image, a.map, "", 6);
    // The limit of 6 gives bodies of 5, 6 and 3 instructions. The first six end with the INC B at
    // $0153, so the cut moves back to just after the RET at $0152. The next six, $0153 to $0158,
    // are all INC B and are cut at the limit, leaving $0159 to $015B.
    ASSERT_TRUE(r.ok) << r.messages;
    const std::string text = all_text(r);
    EXPECT_TRUE(has(text, "void body_0100(GBContext* ctx) {"));
    EXPECT_TRUE(has(text, "void body_0153(GBContext* ctx) {")) << "cut after the RET at $0152";
    EXPECT_TRUE(has(text, "void body_0159(GBContext* ctx) {")) << "no RET within reach: cut at the limit";
    EXPECT_EQ(count(text, "    uint32_t entry_run = 0;"), 3u) << "three bodies";
}

TEST(Recompiler, WritesTheFilesItNames) {
    ScratchFolder dir;
    Assembled a = assemble(dir, PROGRAM);
    RecompileOptions options;
    options.image_path = a.image;
    options.map_path = a.map;
    options.output.prefix = "t__";
    options.output.body_files = 3;
    RecompileResult r = sm83recomp::recompile(options);
    ASSERT_TRUE(r.ok);
    std::vector<std::string> names;
    for (const auto& f : r.files) names.push_back(f.name);
    // Compares the order as well as the names, so generated_file_names() can tell a build
    // beforehand what a run will produce.
    EXPECT_EQ(names, sm83recomp::generated_file_names(3));
    const std::string text = all_text(r);
    // 128 page functions, each defined once, and the table and record.
    EXPECT_EQ(count(text, "void t__dispatch_"), 2u * 128u) << "declared in image.h, defined once";
    EXPECT_TRUE(has(text, "const GBPageDispatchFn t__dispatch_table[128] = {"));
    EXPECT_TRUE(has(text, "const GBTranslatedImage t__image = {"));
    // The size of the 64 KiB image in bytes, as stored in the image record.
    EXPECT_TRUE(has(text, "    65536u,\n"));
}

// The command line: exit status 0 done, 1 an input that does not fit, 2 bad usage or an unwritable output.
TEST(RecompilerCommand, ExitStatus) {
    ScratchFolder dir;
    Assembled a = assemble(dir, PROGRAM);
    const std::string tool = SM83RECOMP_PATH;
    // A regular file used as a parent folder makes creating the output folder fail, without
    // depending on file permissions.
    const std::string blocker = dir.file("blocker", "a file where the output folder should go");
    struct Case {
        const char* name;
        std::string arguments;
        int status;
    } cases[] = {
        {"done", "-o " + dir.path("out") + " -p t__ -m " + a.map + " " + a.image, 0},
        {"no_image", "-o " + dir.path("out") + " -p t__", 2},
        {"no_prefix", "-o " + dir.path("out") + " " + a.image, 2},
        {"prefix_not_identifier", "-o " + dir.path("out") + " -p 1t " + a.image, 2},
        {"unknown_option", "-o " + dir.path("out") + " -p t__ --fast " + a.image, 2},
        {"bad_file_count", "-o " + dir.path("out") + " -p t__ --files 0 " + a.image, 2},
        {"unreadable_image", "-o " + dir.path("out") + " -p t__ " + dir.path("none.gb"), 1},
        {"unwritable_output", "-o " + blocker + "/out -p t__ " + a.image, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell drops the error text that the failing cases print, and system() returns a wait
        // status, which has to be unpacked before it can be compared with an exit status.
        const int raw = std::system((tool + " " + c.arguments + " 2>/dev/null").c_str());
        // Tells a tool that was killed by a signal from one that exited, since WEXITSTATUS has a
        // meaning only for the latter.
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
    }
    // The successful case gives no --files, so 8 is the number of body files the command uses by
    // default. The check comes after all cases, so it also shows that the failing runs, most of
    // which name the same folder, left the finished files in place.
    for (const std::string& name : sm83recomp::generated_file_names(8)) {
        EXPECT_TRUE(fs::exists(dir.path("out/" + name))) << name;
        // No temporary file may remain beside a finished one.
        EXPECT_FALSE(fs::exists(dir.path("out/" + name + ".tmp"))) << name;
    }
}

}  // namespace
