// The entry list's build steps: reading the list, the traps and interim rets
// it stands in with (assembled here), the checks of an image and its map (the
// written entries' labels, code that runs on into a gap), the recompiler's
// list of interpreter entries, and the sm83entries command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "entry_check.h"
#include "entry_list.h"
#include "sm83asm.h"
#include "support/temp_dir.h"
#include "trap_source.h"

namespace fs = std::filesystem;
using namespace sm83entries;

namespace {

// Parses a list that must be good. Each parse error becomes a test failure of its own, but the
// entries read so far are still returned, so the calling test goes on.
std::vector<Entry> parse_ok(const std::string& text) {
    std::vector<Entry> entries;
    std::vector<std::string> errors;
    EXPECT_TRUE(parse_entries(text, "entries.txt", &entries, &errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return entries;
}

// Assembles the sources with a header that makes the image 64 KiB (4 banks).
sm83asm::Sm83Result assemble(const std::vector<std::pair<std::string, std::string>>& files) {
    // The options only point to this map, so it has to outlive the build. It is cleared on each
    // call, so no source of an earlier test can be found by a later one.
    static std::map<std::string, std::string> memory;
    memory.clear();
    // The header is the first source, which makes its section the first one in the maps built
    // here; tests that count sections have to allow for it.
    memory["header.asm"] = "SECTION \"size\", ROM0[$0148]\n  db $01\n";
    sm83asm::Sm83Options options;
    options.sources.push_back("header.asm");
    for (const auto& [name, text] : files) {
        memory[name] = text;
        options.sources.push_back(name);
    }
    options.memory_files = &memory;
    return sm83asm::sm83_build(options);
}

// The spacing of the entries is chosen for the trap sizes: three bytes from 0200 to 0203, two from
// 0203 to 0205, one from 0205 to 0206, two from 3FFE to the end of the bank 0 window, and a single
// byte at 02:7FFF.
const char kEntries[] =
    "# a comment\n"
    "\n"
    "00:0010  rst_10        3  trap\n"
    "00:0100  gb_main       3  written\n"
    "00:0200  func_0200     3  trap      # three bytes to the next\n"
    "00:0203  func_0203     3  trap\n"
    "00:0205  func_0205     3  interim-ret\n"
    "00:0206  func_0206     3  trap\n"
    "00:3FFE  func_3ffe     3  trap\n"
    "01:4001  func_01_4001  10 trap\n"
    "02:7FFF  func_02_7fff  10 trap\n";

TEST(EntryList, ReadsEveryField) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0].at, (Place{0, 0x0010}));
    EXPECT_EQ(entries[0].name, "rst_10");
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].status, EntryStatus::Written);
    EXPECT_EQ(entries[4].status, EntryStatus::InterimRet);
    EXPECT_EQ(entries[7].at, (Place{1, 0x4001}));
    EXPECT_EQ(entries[7].subsystem, 10);
}

// The name becomes the case's name, the line is the faulty entry, and the message is a part of the
// expected error.
struct BadLine {
    const char* name;
    const char* line;
    const char* message;
};

class EntryListRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(EntryListRefuses, ALineWithItsNumber) {
    const std::string text = std::string("00:0010  rst_10  3  trap\n") + GetParam().line + "\n";
    std::vector<Entry> entries;
    std::vector<std::string> errors;
    EXPECT_FALSE(parse_entries(text, "list.txt", &entries, &errors));
    ASSERT_EQ(errors.size(), 1u);
    // A reverse search limited to position 0 can only match at the very start, so this checks that
    // the error begins with the file name and line.
    EXPECT_EQ(errors[0].rfind("list.txt:2: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
}

// Bank 0 reaches from 0000 to 3FFF and the other banks from 4000 to 7FFF, so 00:4000 and 01:3FFF
// each miss their window by one. Places must rise strictly: the same place given twice is refused
// with the same message as a smaller one.
INSTANTIATE_TEST_SUITE_P(Lines, EntryListRefuses,
                         testing::Values(BadLine{"TooFewFields", "00:0020  func_0020  3", "expected"},
                                         BadLine{"BadPlace", "0:0020  func_0020  3  trap", "no ROM place"},
                                         BadLine{"Bank0AboveItsWindow", "00:4000  func_4000  3  trap", "no ROM place"},
                                         BadLine{"BankedBelowItsWindow", "01:3FFF  func_01_3fff  3  trap",
                                                 "no ROM place"},
                                         BadLine{"BankPast7F", "80:4000  func_80_4000  3  trap", "no ROM place"},
                                         BadLine{"BadName", "00:0020  2func  3  trap", "no label name"},
                                         BadLine{"BadSubsystem", "00:0020  func_0020  x3  trap", "no subsystem"},
                                         BadLine{"BadStatus", "00:0020  func_0020  3  done", "no status"},
                                         BadLine{"OutOfOrder", "00:0008  rst_08  3  trap", "does not follow 00:0010"},
                                         BadLine{"Twice", "00:0010  rst_10  3  trap", "does not follow 00:0010"}),
                         [](const testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST(Traps, ShrinkToTheNextEntryAndTheWindowEnd) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    // One size per entry of the list. The values for the written and the interim-ret entry are
    // only fillers to keep the indexes in step; the loop skips them. A full trap is 3 bytes, and
    // 0203 gets 2 because the next entry is at 0205.
    const std::vector<uint32_t> sizes = {3, 3, 3, 2, 3, 3, 2, 3, 1};
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].status == EntryStatus::Trap) {
            EXPECT_EQ(trap_size(entries, i), sizes[i]) << entries[i].name;
        }
    }
}

// Assembles the generated traps beside a piece of written code and compares the finished image
// byte by byte, so sizes, places and labels are all proved together.
TEST(Traps, AssembleToTheirBytesAtTheirPlaces) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    const std::string written = "SECTION \"gb_main\", ROM0[$0100]\ngb_main:\n  nop\n  call func_0205\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", trap_source(entries, "entries.txt")}, {"w.asm", written}});
    ASSERT_TRUE(r.ok) << r.messages;
    auto bytes = [&](uint32_t offset, size_t n) {
        return std::vector<uint8_t>(r.rom.begin() + offset, r.rom.begin() + offset + n);
    };
    using B = std::vector<uint8_t>;
    // D3 is no valid SM83 instruction, and 18 FE is a relative jump by -2 from its own end, that
    // is, to itself. The FF after it is padding.
    EXPECT_EQ(bytes(0x0010, 4), (B{0xD3, 0x18, 0xFE, 0xFF}));  // trap: jr to itself
    EXPECT_EQ(bytes(0x0100, 4), (B{0x00, 0xCD, 0x05, 0x02}));  // written code calls the stand-in
    // These eight bytes hold four entries in a row: D3 18 FE at 0200, the two-byte trap D3 D3 at
    // 0203, the lone C9 (ret) at 0205, and the first two bytes of the trap at 0206.
    EXPECT_EQ(bytes(0x0200, 8), (B{0xD3, 0x18, 0xFE, 0xD3, 0xD3, 0xC9, 0xD3, 0x18}));
    EXPECT_EQ(bytes(0x3FFE, 2), (B{0xD3, 0xD3}));         // up to the window's end
    EXPECT_EQ(bytes(0x4001, 3), (B{0xD3, 0x18, 0xFE}));   // bank 1
    // Bank 2 starts at file offset 0x8000, and its last byte is 0x3FFF further on, at 0xBFFF.
    EXPECT_EQ(bytes(2 * 0x4000 + 0x3FFF, 1), (B{0xD3}));  // bank 2, last byte
    // The map records the traps as data, not code. The check of written entries relies on that
    // difference to refuse a label that does not stand on an instruction.
    EXPECT_NE(r.map.find("symbol ROM0 00:0203 data func_0203"), std::string::npos);
    EXPECT_NE(r.map.find("section ROMX 01:4001 3 func_01_4001"), std::string::npos);
}

// The written code takes 2 + 1 + 1 bytes, 0200 to 0203, and so its ret lands on the first byte of
// the next entry's trap. The fixed places of the traps turn code that has grown too long into a
// build error.
TEST(Traps, WrittenCodeThatRunsIntoATrapFailsTheBuild) {
    const std::vector<Entry> entries = parse_ok("00:0200  func_0200  3  written\n00:0203  func_0203  3  trap\n");
    const std::string written = "SECTION \"func_0200\", ROM0[$0200]\nfunc_0200:\n  ld a, 1\n  ld b, a\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", trap_source(entries, "entries.txt")}, {"w.asm", written}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.messages.find("section \"func_0200\" ($0200-$0203) overlaps section \"func_0203\" ($0203-$0205)"),
              std::string::npos)
        << r.messages;
}

// Here the trap and the written code both claim 0200 and both define func_0200. The test only asks
// that the build fails and names the entry, not which of the two clashes is reported.
TEST(Traps, AWrittenEntryStillListedAsATrapFailsTheBuild) {
    const std::vector<Entry> entries = parse_ok("00:0200  func_0200  3  trap\n");
    const std::string written = "SECTION \"func_0200\", ROM0[$0200]\nfunc_0200:\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", trap_source(entries, "entries.txt")}, {"w.asm", written}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.messages.find("func_0200"), std::string::npos) << r.messages;
}

// An interim entry is a stand-in of the sources' own: no trap is generated
// for it, and the sources' code at its place assembles with the traps.
TEST(Traps, AnInterimEntryGetsNoStandIn) {
    const std::vector<Entry> entries = parse_ok("00:0200  func_0200  3  interim\n00:0203  func_0203  3  trap\n");
    // Makes sure that the status was read as interim before the absence of a trap is taken as
    // proof.
    ASSERT_EQ(entries[0].status, EntryStatus::Interim);
    const std::string traps = trap_source(entries, "entries.txt");
    EXPECT_EQ(traps.find("func_0200"), std::string::npos) << traps;
    const std::string own = "SECTION \"func_0200\", ROM0[$0200]\nfunc_0200:\n  xor a\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", traps}, {"w.asm", own}});
    ASSERT_TRUE(r.ok) << r.messages;
    // AF C9 is the sources' own xor a and ret, FF is the unused byte at 0202, and D3 begins the
    // trap of the next entry at 0203.
    EXPECT_EQ(std::vector<uint8_t>(r.rom.begin() + 0x200, r.rom.begin() + 0x204),
              (std::vector<uint8_t>{0xAF, 0xC9, 0xFF, 0xD3}));
}

// Goes through the map's text and not the assembler's own data, so the tests below also hold the
// map writer and its reader to the same format.
ImageMap map_of(const sm83asm::Sm83Result& r) {
    ImageMap map;
    std::string error;
    EXPECT_TRUE(parse_map(r.map, "image.map", &map, &error)) << error;
    return map;
}

// The fall-through check of the assembled sources.
std::vector<std::string> fall_through_problems(const sm83asm::Sm83Result& r) {
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. A failed build is reported, and the check still runs.
    EXPECT_TRUE(r.ok) << r.messages;
    return check_fall_through(map_of(r), r.rom, "image.map", "image.gbc");
}

TEST(Check, AWrittenEntryNeedsItsLabelAtItsPlaceOnCode) {
    // The first and last entries are right, the last of them in a banked section. The others fail
    // in one way each: a label one byte late, a label on db data, and no label at all. The
    // problems must come in the order of the list.
    const std::vector<Entry> entries = parse_ok(
        "00:0200  func_0200  3  written\n"
        "00:0210  func_0210  3  written\n"
        "00:0220  func_0220  3  written\n"
        "00:0230  func_0230  3  written\n"
        "01:4010  func_01_4010  3  written\n");
    const std::string written =
        "SECTION \"a\", ROM0[$0200]\nfunc_0200:\n  ret\n"
        "SECTION \"b\", ROM0[$0211]\nfunc_0210:\n  ret\n"
        "SECTION \"c\", ROM0[$0220]\nfunc_0220:\n  db 1, 2\n"
        "SECTION \"e\", ROMX[$4010], BANK[1]\nfunc_01_4010:\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"w.asm", written}});
    ASSERT_TRUE(r.ok) << r.messages;
    const std::vector<std::string> problems = check_written_entries(entries, map_of(r).labels, "entries.txt");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "entries.txt:2: written entry func_0210 (00:0210): its label is at 00:0211");
    EXPECT_EQ(problems[1],
              "entries.txt:3: written entry func_0220 (00:0220): its label is on data, not on an instruction");
    EXPECT_EQ(problems[2], "entries.txt:4: written entry func_0230 (00:0230) has no label func_0230 in the image");
}

TEST(Check, AnInterimEntryIsCheckedLikeAWrittenOne) {
    const std::vector<Entry> entries = parse_ok(
        "00:0200  func_0200  3  interim\n"
        "00:0210  func_0210  3  interim\n");
    const std::string own = "SECTION \"a\", ROM0[$0200]\nfunc_0200:\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"w.asm", own}});
    ASSERT_TRUE(r.ok) << r.messages;
    const std::vector<std::string> problems = check_written_entries(entries, map_of(r).labels, "entries.txt");
    ASSERT_EQ(problems.size(), 1u);
    // The report takes its first word from the entry's status, so an interim entry is not called a
    // written one.
    EXPECT_EQ(problems[0], "entries.txt:2: interim entry func_0210 (00:0210) has no label func_0210 in the image");
}

// Covers the ways a map can be unusable: no header line, no closing end record, a record out of
// range or with a field missing, and another format version. The section at 00:3FF0 is refused
// because its 32 bytes would reach 00:4010, past the end of bank 0.
TEST(Check, RefusesAMapThatIsNotTheAssemblersOrIsIncomplete) {
    ImageMap map;
    std::string error;
    EXPECT_FALSE(parse_map("image 32768 2\nend\n", "a.map", &map, &error));
    EXPECT_NE(error.find("not an sm83asm map"), std::string::npos) << error;
    EXPECT_FALSE(parse_map("# sm83asm map 2\nimage 32768 2\n", "a.map", &map, &error));
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
    EXPECT_FALSE(parse_map("# sm83asm map 2\nsection ROM0 00:3FF0 32 a\nend\n", "a.map", &map, &error));
    EXPECT_EQ(error, "a.map:2: not a section record");
    EXPECT_FALSE(parse_map("# sm83asm map 2\ncode 00:0100 4\nend\n", "a.map", &map, &error));
    EXPECT_EQ(error, "a.map:2: not a code record");
    // A guard may stand at 8000, the address just behind a bank's last byte, but not at 8001.
    EXPECT_FALSE(parse_map("# sm83asm map 2\nguard 01:8001 a\nend\n", "a.map", &map, &error));
    EXPECT_EQ(error, "a.map:2: not a guard record");
    EXPECT_FALSE(parse_map("# sm83asm map 2\nguard 00:0100\nend\n", "a.map", &map, &error));
    EXPECT_EQ(error, "a.map:2: not a guard record");
    EXPECT_FALSE(parse_map("# sm83asm map 1\nend\n", "a.map", &map, &error));
    EXPECT_NE(error.find("not an sm83asm map of this version"), std::string::npos) << error;
}

TEST(Check, ReadsTheGuardsWithTheirSections) {
    ImageMap map;
    std::string error;
    // A guard marks the address after a section's last byte, so the end of a window counts as a
    // valid place: 4000 for bank 0 and 8000 for the others. The section name is the rest of the
    // line, blanks included.
    ASSERT_TRUE(parse_map("# sm83asm map 2\nguard 00:4000 bank zero\nguard 01:8000 b\nguard 02:4123 c\nend\n",
                          "a.map", &map, &error))
        << error;
    ASSERT_EQ(map.guards.size(), 3u);
    EXPECT_EQ(map.guards[0].at, (Place{0, 0x4000}));
    EXPECT_EQ(map.guards[0].section, "bank zero");
    EXPECT_EQ(map.guards[1].at, (Place{1, 0x8000}));
    EXPECT_EQ(map.guards[2].at, (Place{2, 0x4123}));
    EXPECT_EQ(map.guards[2].section, "c");
}

TEST(Check, ReadsTheROMSectionsWithTheirNamesAndLines) {
    const sm83asm::Sm83Result r = assemble({{"w.asm",
                                             "SECTION \"two words\", ROMX[$4010], BANK[2]\n  ret\n"
                                             "SECTION \"ram\", WRAM0[$C000]\n  ds 4\n"}});
    ASSERT_TRUE(r.ok) << r.messages;
    const ImageMap map = map_of(r);
    // The work RAM section is left out, because only ROM sections take up space in the image.
    ASSERT_EQ(map.sections.size(), 2u);  // the header's and the one above
    EXPECT_EQ(map.sections[1].name, "two words");
    EXPECT_EQ(map.sections[1].at, (Place{2, 0x4010}));
    EXPECT_EQ(map.sections[1].size, 1u);
    // The name stands last in the record and without quotes, which is how a name of two words can
    // be read back.
    EXPECT_NE(r.map.find("section ROMX 02:4010 1 two words"), std::string::npos);
    EXPECT_EQ(map.image_bytes, 0x10000u);
}

// Code that can go on past a section's last byte: the next section must begin
// right there, or the code runs into padding, and the section must end with
// its guard, or nothing in its source says that it falls into the next.
struct SectionEnd {
    const char* name;
    const char* last;  // the section's last lines
    // True if the processor can go on to the byte behind the section after this last instruction,
    // even if only when a condition fails or a call returns.
    bool runs_on;
};

class FallThrough : public testing::TestWithParam<SectionEnd> {
  protected:
    // Section "a" at $0200 with the case's last lines (and the guard of its
    // end when `guarded`), then section "b" `gap` bytes behind it.
    std::vector<std::string> check(uint16_t gap, bool guarded = false) {
        std::string a = std::string("SECTION \"a\", ROM0[$0200]\n  ld a, 1\n") + GetParam().last + "\n";
        // The last instruction has a different length in each case, so section "a" is first
        // assembled alone to learn where it ends. With "ld b, a" it is 2 + 1 bytes and ends at
        // 0203.
        const sm83asm::Sm83Result alone = assemble({{"a.asm", a}});
        EXPECT_TRUE(alone.ok) << alone.messages;
        const std::vector<MapSection> sections = map_of(alone).sections;
        auto a_section =
            std::find_if(sections.begin(), sections.end(), [](const MapSection& s) { return s.name == "a"; });
        EXPECT_NE(a_section, sections.end());
        // If section "a" was not found, the expectation above has already failed; the zero only
        // avoids reading through an end iterator.
        const uint32_t end = 0x0200 + (a_section == sections.end() ? 0 : a_section->size);
        // The guard is a source line asserting that the current address is the section's end. It
        // adds no bytes, so the address measured before stays right.
        if (guarded) a += "  ASSERT @ == " + std::to_string(end) + "\n";
        const sm83asm::Sm83Result r =
            assemble({{"a.asm", a}, {"b.asm", "SECTION \"b\", ROM0[" + std::to_string(end + gap) + "]\n  ret\n"}});
        EXPECT_TRUE(r.ok) << r.messages;
        return check_fall_through(map_of(r), r.rom, "image.map", "image.gbc");
    }
    // One message with each of `parts` when the case's code runs on, else none.
    void expect_refusal(const std::vector<std::string>& problems, std::initializer_list<const char*> parts) {
        // A section that cannot run on must give no message at all, whatever follows it and
        // whether or not it has a guard.
        if (!GetParam().runs_on) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            return;
        }
        ASSERT_EQ(problems.size(), 1u);
        for (const char* part : parts) EXPECT_NE(problems[0].find(part), std::string::npos) << problems[0];
    }
};

// With no gap and a guard, each last instruction is accepted, whether it runs on or not.
TEST_P(FallThrough, IntoTheNextSectionPassesWithItsGuard) { EXPECT_EQ(check(0, true), std::vector<std::string>{}); }

TEST_P(FallThrough, IntoTheNextSectionFailsWithoutItsGuard) {
    // Only the first digits of the addresses are compared, since the end depends on the length of
    // the last instruction.
    expect_refusal(check(0), {"section \"a\" ends with ", "into the next section \"b\" at 00:02",
                              " without a guard: end it with `ASSERT @ == $02"});
}

// A guard does not excuse a gap: it pins where the section ends, but the next code still begins
// one byte too late, so both variants must be refused.
TEST_P(FallThrough, IntoAGapFailsWhenTheCodeRunsOn) {
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "with a guard" : "without a guard");
        expect_refusal(check(1, guarded), {"section \"a\" ends with ", "the next section \"b\" begins at 00:02",
                                           "a gap of 1 byte between them"});
    }
}

// A conditional jump, call or return can fall through, and a plain call comes back, so all of
// these run on. The restarts are not treated alike: $08, $10 and $30 count as calls that return,
// $38 as the end of the code. A section that ends in data, a jump table included, has no last
// instruction to run on from.
INSTANTIATE_TEST_SUITE_P(
    LastInstructions, FallThrough,
    testing::Values(SectionEnd{"Load", "  ld b, a", true}, SectionEnd{"Call", "  call $0300", true},
                    SectionEnd{"ConditionalJump", "  jp nz, $0300", true},
                    SectionEnd{"ConditionalRelativeJump", "  jr c, @", true},
                    SectionEnd{"ConditionalReturn", "  ret z", true},
                    SectionEnd{"ConditionalCall", "  call nc, $0300", true}, SectionEnd{"Halt", "  halt", true},
                    SectionEnd{"Stop", "  stop", true}, SectionEnd{"Prefixed", "  swap a", true},
                    SectionEnd{"Jump", "  jp $0300", false}, SectionEnd{"RelativeJump", "  jr @", false},
                    SectionEnd{"Return", "  ret", false}, SectionEnd{"ReturnFromInterrupt", "  reti", false},
                    SectionEnd{"JumpHL", "  jp hl", false}, SectionEnd{"Restart", "  rst $38", false},
                    SectionEnd{"TableCall", "  rst $08", true}, SectionEnd{"FarCall", "  rst $10", true},
                    SectionEnd{"CallOfHL", "  rst $30", true},
                    SectionEnd{"Data", "  db $00", false}, SectionEnd{"JumpTable", "  rst $00\n  dw $0300", false}),
    [](const testing::TestParamInfo<SectionEnd>& info) { return std::string(info.param.name); });

// The whole message of a refused section, at its line of the map.
struct RefusalMessage {
    // Unlike the cases above, which look for parts of a message, these compare the complete text.
    const char* name;
    const char* source;
    const char* section_record;  // the start of the section's line in the map
    const char* message;         // after "image.map:<line>: "
};

class FallThroughMessage : public testing::TestWithParam<RefusalMessage> {};

TEST_P(FallThroughMessage, NamesTheSectionAtItsMapLine) {
    const sm83asm::Sm83Result r = assemble({{"w.asm", GetParam().source}});
    const std::vector<std::string> problems = fall_through_problems(r);
    ASSERT_EQ(problems.size(), 1u);
    const size_t line = r.map.find(GetParam().section_record);
    ASSERT_NE(line, std::string::npos) << r.map;
    // The expected line number is counted from the map itself, as the line breaks before the
    // record plus one, so the test does not depend on how many records come before it.
    const int number = int(std::count(r.map.begin(), r.map.begin() + std::ptrdiff_t(line), '\n')) + 1;
    EXPECT_EQ(problems[0], "image.map:" + std::to_string(number) + ": " + GetParam().message);
}

// In the first case two one-byte instructions fill 1EB3 and 1EB4, and the next section starts at
// 1EB6, leaving 1EB5 empty. In the second, xor a takes one byte and the store three, so the code
// ends exactly at 447A, where only the guard is lacking.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FallThroughMessage,
    testing::Values(
        RefusalMessage{"Gap",
                       "SECTION \"func_1eb3\", ROM0[$1EB3]\n  ld a, b\n  inc a\n"
                       "SECTION \"func_1ec4\", ROM0[$1EB6]\n  ret\n",
                       "section ROM0 00:1EB3",
                       "section \"func_1eb3\" ends with INC A at 00:1EB4, which runs on into 00:1EB5, but the next "
                       "section \"func_1ec4\" begins at 00:1EB6: a gap of 1 byte between them"},
        RefusalMessage{"NoGuard",
                       "SECTION \"func_34_4476\", ROMX[$4476], BANK[1]\n  xor a\n  ld [$C8B2], a\n"
                       "SECTION \"func_34_447a\", ROMX[$447A], BANK[1]\n  ret\n",
                       "section ROMX 01:4476",
                       "section \"func_34_4476\" ends with LD [nn],A at 01:4477, which runs on into the next section "
                       "\"func_34_447a\" at 01:447A without a guard: end it with `ASSERT @ == $447A`"}),
    [](const testing::TestParamInfo<RefusalMessage>& info) { return std::string(info.param.name); });

TEST(FallThroughGap, EverySectionIsChecked) {
    // Banked code, several gaps at once, an empty section that closes no gap,
    // and code with nothing behind it in its bank or its window.
    const sm83asm::Sm83Result r = assemble({{"w.asm",
                                             "SECTION \"a\", ROMX[$4000], BANK[1]\n  nop\n"
                                             "SECTION \"empty\", ROMX[$4001], BANK[1]\n"
                                             "SECTION \"b\", ROMX[$4004], BANK[1]\n  call $4000\n"
                                             "SECTION \"c\", ROMX[$7FFE], BANK[2]\n  ld a, 1\n"
                                             "SECTION \"d\", ROMX[$7FFD], BANK[3]\n  cp 1\n"}});
    const std::vector<std::string> problems = fall_through_problems(r);
    // Section "b" ends at 4007, and 8000 minus 4007 is 3FF9, or 16377 bytes up to the end of the
    // bank. The empty section at 4001 has no byte that could catch the code from "a", so the gap
    // is measured to "b". "c" fills its bank to the last byte and so runs past it, while "d" stops
    // one byte short.
    const char* const expected[] = {
        "section \"a\" ends with NOP at 01:4000, which runs on into 01:4001, but the next section \"b\" begins at "
        "01:4004: a gap of 3 bytes between them",
        "section \"b\" ends with CALL nn at 01:4004, which runs on into 01:4007, but no section follows it in its "
        "bank: a gap of 16377 bytes to the end of the bank",
        "section \"c\" ends with LD A,n at 02:7FFE, which runs on past the end of its bank",
        "section \"d\" ends with CP n at 03:7FFD, which runs on into 03:7FFF, but no section follows it in its bank: "
        "a gap of 1 byte to the end of the bank",
    };
    ASSERT_EQ(problems.size(), std::size(expected));
    for (size_t i = 0; i < problems.size(); ++i) {
        // The messages are searched and not compared whole, because each begins with a map line
        // number that this test leaves open.
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
    }
}

TEST(FallThroughGuard, OnlyAGuardAtTheSectionsOwnEndCounts) {
    // "a" pins an address inside itself, "b" pins its own start (the end of
    // "a"), "c" ends with the guard of its end; only "c" passes.
    const sm83asm::Sm83Result r = assemble({{"w.asm",
                                             "SECTION \"a\", ROM0[$0200]\n  nop\n  ASSERT @ == $0201\n  nop\n"
                                             "SECTION \"b\", ROM0[$0202]\n  ASSERT @ == $0202\n  nop\n"
                                             "SECTION \"c\", ROM0[$0203]\n  nop\n  ASSERT @ == $0204\n"
                                             "SECTION \"d\", ROM0[$0204]\n  ret\n"}});
    const std::vector<std::string> problems = fall_through_problems(r);
    // A guard counts for the section it was written in, not just by its address: the one at 0202
    // lies at the end of "a" but belongs to "b", so it helps neither. "d" ends in ret and needs
    // none.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("section \"a\" ends with NOP at 00:0201, which runs on into the next section \"b\""),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("section \"b\" ends with NOP at 00:0202, which runs on into the next section \"c\""),
              std::string::npos)
        << problems[1];
}

TEST(FallThroughGap, TheImageMustBeTheMapsSize) {
    const sm83asm::Sm83Result r = assemble({{"w.asm", "SECTION \"a\", ROM0[$0200]\n  nop\n"}});
    ASSERT_TRUE(r.ok) << r.messages;
    // Half of the 64 KiB image. The sizes are compared so that a map is not used to look up
    // instructions in an image it does not describe; the mismatch is the only problem reported.
    const std::vector<uint8_t> short_image(r.rom.begin(), r.rom.begin() + 0x8000);
    EXPECT_EQ(check_fall_through(map_of(r), short_image, "image.map", "image.gbc"),
              std::vector<std::string>{"image.gbc is 32768 bytes, but image.map describes an image of 65536"});
}

TEST(InterpretedList, KeepsTheEntriesThatHoldCode) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    std::string out;
    std::vector<std::string> errors;
    // The written entry and the interim ret are kept because there is code at their places, while
    // the trap at 01:4001 is dropped. Comments and blank lines are allowed in the list that is
    // read.
    ASSERT_TRUE(
        interpreted_list(entries, "00:0100  # written\n01:4001 # a trap\n\n00:0205\n", "list.txt", &out, &errors));
    // Skips the comment lines at the top of the output by starting at the first line that begins
    // with a place in bank 0.
    EXPECT_EQ(out.substr(out.find("\n00:") + 1), "00:0100\n00:0205\n");
    EXPECT_EQ(out[0], '#');
}

// Both bad lines are reported in one go. 00:0101 is well formed but not listed, whereas a label
// name is no place at all, so the messages differ. The output string keeps its old content on
// failure.
TEST(InterpretedList, EveryPlaceMustBeAnEntry) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    std::string out = "untouched";
    std::vector<std::string> errors;
    EXPECT_FALSE(interpreted_list(entries, "00:0100\n00:0101\nfunc_0200\n", "list.txt", &out, &errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "list.txt:2: 00:0101 is no entry of the entry list");
    EXPECT_EQ(errors[1], "list.txt:3: expected one ROM place BB:AAAA");
    EXPECT_EQ(out, "untouched");
}

// The command in a folder of its own.
class EntriesCommand : public testing::Test {
  protected:
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a command is started on it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_.file(name)) << text; }
    // The image and map of the sources as image.gbc and image.map.
    void write_image(const std::string& sources) {
        const sm83asm::Sm83Result r = assemble({{"w.asm", sources}});
        // A failure here leaves only this helper, not the calling test, which would then fail on
        // the missing files.
        ASSERT_TRUE(r.ok) << r.messages;
        write("image.map", r.map);
        std::ofstream(dir_.file("image.gbc"), std::ios::binary)
            .write(reinterpret_cast<const char*>(r.rom.data()), std::streamsize(r.rom.size()));
    }
    // A file that does not exist reads as an empty string.
    std::string read(const std::string& name) {
        std::ifstream in(dir_.file(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int run(const std::string& arguments) {
        // The command runs inside the test's folder, so the file names in its messages are the
        // bare ones the tests expect. Its stderr goes to a file there, to be read back into
        // errors_.
        const std::string command =
            "cd '" + dir_.path.string() + "' && '" SM83ENTRIES_PATH "' " + arguments + " 2> stderr.txt";
        const int status = std::system(command.c_str());
        errors_ = read("stderr.txt");
        // A command ended by a signal gives -1, which no test expects, so a crash cannot pass for
        // an ordinary failure.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    TempDir dir_;
    std::string errors_;
};

TEST_F(EntriesCommand, WritesTheTrapsOfTheList) {
    write("entries.txt", kEntries);
    ASSERT_EQ(run("traps -o traps.asm entries.txt"), 0) << errors_;
    // The command must write exactly what the library function gives for the same list and list
    // name.
    EXPECT_EQ(read("traps.asm"), trap_source(parse_ok(kEntries), "entries.txt"));
    // The temporary output name must be gone after a successful run.
    EXPECT_FALSE(fs::exists(dir_.file("traps.asm.tmp")));
}

TEST_F(EntriesCommand, ChecksTheMapAndWritesTheInterpreterList) {
    write("entries.txt", "00:0100  gb_main  3  written\n00:0200  func_0200  3  trap\n");
    write("list.txt", "00:0100\n00:0200\n");
    // The code ends in an unconditional jump, so it passes the fall-through check although nothing
    // follows it in the bank.
    write_image("SECTION \"m\", ROM0[$0100]\ngb_main:\n  nop\n  jr gb_main\n");
    ASSERT_EQ(run("check -m image.map -r image.gbc -i list.txt -o interpreted.txt entries.txt"), 0) << errors_;
    const std::string list = read("interpreted.txt");
    // Both places are in the list, but 00:0200 is still a trap and is left out.
    EXPECT_EQ(list.substr(list.find("\n00:") + 1), "00:0100\n");
}

TEST_F(EntriesCommand, AFailedCheckWritesNothing) {
    write("entries.txt", "00:0100  gb_main  3  written\n00:0150  func_0150  3  written\n");
    write_image("SECTION \"m\", ROM0[$0100]\ngb_main:\n  ret\n");
    // The list option is not given here, so the missing label is the only complaint. A failed
    // check ends with status 1.
    EXPECT_EQ(run("check -m image.map -r image.gbc -o interpreted.txt entries.txt"), 1);
    EXPECT_EQ(errors_, "entries.txt:2: written entry func_0150 (00:0150) has no label func_0150 in the image\n");
    EXPECT_FALSE(fs::exists(dir_.file("interpreted.txt")));
}

TEST_F(EntriesCommand, RefusesCodeThatRunsOnIntoAGapOrUnguardedIntoTheNextSection) {
    // gb_main falls into the next entry's section, which begins a byte too
    // late, or right behind it while gb_main has no guard.
    const struct {
        const char* next;
        const char* message;
    } cases[] = {
        {"0103", ": section \"gb_main\" ends with LD A,n at 00:0100, which runs on into 00:0102, but the next section "
                 "\"func_0103\" begins at 00:0103: a gap of 1 byte between them\n"},
        {"0102", ": section \"gb_main\" ends with LD A,n at 00:0100, which runs on into the next section "
                 "\"func_0102\" at 00:0102 without a guard: end it with `ASSERT @ == $0102`\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        const std::string next = c.next;
        write("entries.txt", "00:0100  gb_main  3  written\n00:" + next + "  func_" + next + "  3  written\n");
        // Both entries get their labels at the listed places, so the written-entry check has
        // nothing to report and the failure comes from the fall-through check alone.
        write_image("SECTION \"gb_main\", ROM0[$0100]\ngb_main:\n  ld a, 1\nSECTION \"func_" + next + "\", ROM0[$" +
                    next + "]\nfunc_" + next + ":\n  ret\n");
        EXPECT_EQ(run("check -m image.map -r image.gbc -o interpreted.txt entries.txt"), 1);
        EXPECT_NE(errors_.find(c.message), std::string::npos) << errors_;
        // The first thing on stderr has to be the map's file name, followed by the line, so the
        // message leads to the record it is about.
        EXPECT_EQ(errors_.rfind("image.map:", 0), 0u) << errors_;
        EXPECT_FALSE(fs::exists(dir_.file("interpreted.txt")));
    }
}

struct CommandFailure {
    const char* name;
    const char* arguments;
    // Status 2 stands for a wrong command line or a file that cannot be read, status 1 for a file
    // that was read but refused.
    int status;
    const char* message;
};

// EntriesCommand already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class EntriesCommandFails : public EntriesCommand, public testing::WithParamInterface<CommandFailure> {};

TEST_P(EntriesCommandFails, WithItsStatus) {
    write("entries.txt", "00:0100  gb_main  3  trap\n");
    write("bad.txt", "00:0100  gb_main  3\n");
    EXPECT_EQ(run(GetParam().arguments), GetParam().status);
    EXPECT_NE(errors_.find(GetParam().message), std::string::npos) << errors_;
    // No failing run may leave an output file, or a later build step could take it for a finished
    // one.
    EXPECT_FALSE(fs::exists(dir_.file("out.txt")));
}

// The missing-image case passes entries.txt as its map, which exists but is no map; the image that
// cannot be read still has to be reported, with status 2.
INSTANTIATE_TEST_SUITE_P(
    Runs, EntriesCommandFails,
    testing::Values(
        CommandFailure{"NoCommand", "", 2, "a command is needed"},
        CommandFailure{"UnknownCommand", "make entries.txt", 2, "unknown command make"},
        CommandFailure{"NoOutput", "traps entries.txt", 2, "missing arguments"},
        CommandFailure{"CheckWithoutMap", "check -r x.gbc -o out.txt entries.txt", 2, "missing arguments"},
        CommandFailure{"CheckWithoutImage", "check -m x.map -o out.txt entries.txt", 2, "missing arguments"},
        CommandFailure{"MapOptionOfTraps", "traps -m x.map -o out.txt entries.txt", 2, "unknown option -m"},
        CommandFailure{"MissingList", "traps -o out.txt none.txt", 2, "cannot read none.txt"},
        CommandFailure{"BadList", "traps -o out.txt bad.txt", 1, "bad.txt:1: expected"},
        CommandFailure{"MissingMap", "check -m none.map -r none.gbc -o out.txt entries.txt", 2, "cannot read none.map"},
        CommandFailure{"MissingImage", "check -m entries.txt -r none.gbc -o out.txt entries.txt", 2,
                       "cannot read none.gbc"}),
    [](const testing::TestParamInfo<CommandFailure>& info) { return std::string(info.param.name); });

}  // namespace
