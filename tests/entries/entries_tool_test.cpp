// The entry list's build steps: reading the list, the traps and interim rets
// it stands in with (assembled here), the check of an image's map, the
// recompiler's list of interpreter entries, and the sm83entries command.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

std::vector<Entry> parse_ok(const std::string& text) {
    std::vector<Entry> entries;
    std::vector<std::string> errors;
    EXPECT_TRUE(parse_entries(text, "entries.txt", &entries, &errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return entries;
}

// Assembles the sources with a header that makes the image 64 KiB (4 banks).
sm83asm::Sm83Result assemble(const std::vector<std::pair<std::string, std::string>>& files) {
    static std::map<std::string, std::string> memory;
    memory.clear();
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
    EXPECT_EQ(errors[0].rfind("list.txt:2: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
}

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
    const std::vector<uint32_t> sizes = {3, 3, 3, 2, 3, 3, 2, 3, 1};
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].status == EntryStatus::Trap) {
            EXPECT_EQ(trap_size(entries, i), sizes[i]) << entries[i].name;
        }
    }
}

TEST(Traps, AssembleToTheirBytesAtTheirPlaces) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    const std::string written = "SECTION \"gb_main\", ROM0[$0100]\ngb_main:\n  nop\n  call func_0205\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", trap_source(entries, "entries.txt")}, {"w.asm", written}});
    ASSERT_TRUE(r.ok) << r.messages;
    auto bytes = [&](uint32_t offset, size_t n) {
        return std::vector<uint8_t>(r.rom.begin() + offset, r.rom.begin() + offset + n);
    };
    using B = std::vector<uint8_t>;
    EXPECT_EQ(bytes(0x0010, 4), (B{0xD3, 0x18, 0xFE, 0xFF}));  // trap: jr to itself
    EXPECT_EQ(bytes(0x0100, 4), (B{0x00, 0xCD, 0x05, 0x02}));  // written code calls the stand-in
    EXPECT_EQ(bytes(0x0200, 8), (B{0xD3, 0x18, 0xFE, 0xD3, 0xD3, 0xC9, 0xD3, 0x18}));
    EXPECT_EQ(bytes(0x3FFE, 2), (B{0xD3, 0xD3}));         // up to the window's end
    EXPECT_EQ(bytes(0x4001, 3), (B{0xD3, 0x18, 0xFE}));   // bank 1
    EXPECT_EQ(bytes(2 * 0x4000 + 0x3FFF, 1), (B{0xD3}));  // bank 2, last byte
    EXPECT_NE(r.map.find("symbol ROM0 00:0203 data func_0203"), std::string::npos);
    EXPECT_NE(r.map.find("section ROMX 01:4001 3 func_01_4001"), std::string::npos);
}

TEST(Traps, WrittenCodeThatRunsIntoATrapFailsTheBuild) {
    const std::vector<Entry> entries = parse_ok("00:0200  func_0200  3  written\n00:0203  func_0203  3  trap\n");
    const std::string written = "SECTION \"func_0200\", ROM0[$0200]\nfunc_0200:\n  ld a, 1\n  ld b, a\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", trap_source(entries, "entries.txt")}, {"w.asm", written}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.messages.find("section \"func_0200\" ($0200-$0203) overlaps section \"func_0203\" ($0203-$0205)"),
              std::string::npos)
        << r.messages;
}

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
    ASSERT_EQ(entries[0].status, EntryStatus::Interim);
    const std::string traps = trap_source(entries, "entries.txt");
    EXPECT_EQ(traps.find("func_0200"), std::string::npos) << traps;
    const std::string own = "SECTION \"func_0200\", ROM0[$0200]\nfunc_0200:\n  xor a\n  ret\n";
    const sm83asm::Sm83Result r = assemble({{"traps.asm", traps}, {"w.asm", own}});
    ASSERT_TRUE(r.ok) << r.messages;
    EXPECT_EQ(std::vector<uint8_t>(r.rom.begin() + 0x200, r.rom.begin() + 0x204),
              (std::vector<uint8_t>{0xAF, 0xC9, 0xFF, 0xD3}));
}

std::vector<MapLabel> labels_of(const sm83asm::Sm83Result& r) {
    std::vector<MapLabel> labels;
    std::string error;
    EXPECT_TRUE(parse_map_labels(r.map, "image.map", &labels, &error)) << error;
    return labels;
}

TEST(Check, AWrittenEntryNeedsItsLabelAtItsPlaceOnCode) {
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
    const std::vector<std::string> problems = check_written_entries(entries, labels_of(r), "entries.txt");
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
    const std::vector<std::string> problems = check_written_entries(entries, labels_of(r), "entries.txt");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "entries.txt:2: interim entry func_0210 (00:0210) has no label func_0210 in the image");
}

TEST(Check, RefusesAMapThatIsNotTheAssemblersOrIsIncomplete) {
    std::vector<MapLabel> labels;
    std::string error;
    EXPECT_FALSE(parse_map_labels("image 32768 2\nend\n", "a.map", &labels, &error));
    EXPECT_NE(error.find("not an sm83asm map"), std::string::npos) << error;
    EXPECT_FALSE(parse_map_labels("# sm83asm map 1\nimage 32768 2\n", "a.map", &labels, &error));
    EXPECT_NE(error.find("incomplete"), std::string::npos) << error;
}

TEST(InterpretedList, KeepsTheEntriesThatHoldCode) {
    const std::vector<Entry> entries = parse_ok(kEntries);
    std::string out;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        interpreted_list(entries, "00:0100  # written\n01:4001 # a trap\n\n00:0205\n", "list.txt", &out, &errors));
    EXPECT_EQ(out.substr(out.find("\n00:") + 1), "00:0100\n00:0205\n");
    EXPECT_EQ(out[0], '#');
}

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
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_.file(name)) << text; }
    std::string read(const std::string& name) {
        std::ifstream in(dir_.file(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int run(const std::string& arguments) {
        const std::string command =
            "cd '" + dir_.path.string() + "' && '" SM83ENTRIES_PATH "' " + arguments + " 2> stderr.txt";
        const int status = std::system(command.c_str());
        errors_ = read("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    TempDir dir_;
    std::string errors_;
};

TEST_F(EntriesCommand, WritesTheTrapsOfTheList) {
    write("entries.txt", kEntries);
    ASSERT_EQ(run("traps -o traps.asm entries.txt"), 0) << errors_;
    EXPECT_EQ(read("traps.asm"), trap_source(parse_ok(kEntries), "entries.txt"));
    EXPECT_FALSE(fs::exists(dir_.file("traps.asm.tmp")));
}

TEST_F(EntriesCommand, ChecksTheMapAndWritesTheInterpreterList) {
    write("entries.txt", "00:0100  gb_main  3  written\n00:0200  func_0200  3  trap\n");
    write("list.txt", "00:0100\n00:0200\n");
    const sm83asm::Sm83Result r = assemble({{"w.asm", "SECTION \"m\", ROM0[$0100]\ngb_main:\n  nop\n"}});
    ASSERT_TRUE(r.ok) << r.messages;
    write("image.map", r.map);
    ASSERT_EQ(run("check -m image.map -i list.txt -o interpreted.txt entries.txt"), 0) << errors_;
    const std::string list = read("interpreted.txt");
    EXPECT_EQ(list.substr(list.find("\n00:") + 1), "00:0100\n");
}

TEST_F(EntriesCommand, AFailedCheckWritesNothing) {
    write("entries.txt", "00:0100  gb_main  3  written\n00:0150  func_0150  3  written\n");
    const sm83asm::Sm83Result r = assemble({{"w.asm", "SECTION \"m\", ROM0[$0100]\ngb_main:\n  nop\n"}});
    write("image.map", r.map);
    EXPECT_EQ(run("check -m image.map -o interpreted.txt entries.txt"), 1);
    EXPECT_EQ(errors_, "entries.txt:2: written entry func_0150 (00:0150) has no label func_0150 in the image\n");
    EXPECT_FALSE(fs::exists(dir_.file("interpreted.txt")));
}

struct CommandFailure {
    const char* name;
    const char* arguments;
    int status;
    const char* message;
};

class EntriesCommandFails : public EntriesCommand, public testing::WithParamInterface<CommandFailure> {};

TEST_P(EntriesCommandFails, WithItsStatus) {
    write("entries.txt", "00:0100  gb_main  3  trap\n");
    write("bad.txt", "00:0100  gb_main  3\n");
    EXPECT_EQ(run(GetParam().arguments), GetParam().status);
    EXPECT_NE(errors_.find(GetParam().message), std::string::npos) << errors_;
    EXPECT_FALSE(fs::exists(dir_.file("out.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EntriesCommandFails,
    testing::Values(CommandFailure{"NoCommand", "", 2, "a command is needed"},
                    CommandFailure{"UnknownCommand", "make entries.txt", 2, "unknown command make"},
                    CommandFailure{"NoOutput", "traps entries.txt", 2, "missing arguments"},
                    CommandFailure{"CheckWithoutMap", "check -o out.txt entries.txt", 2, "missing arguments"},
                    CommandFailure{"MapOptionOfTraps", "traps -m x.map -o out.txt entries.txt", 2, "unknown option -m"},
                    CommandFailure{"MissingList", "traps -o out.txt none.txt", 2, "cannot read none.txt"},
                    CommandFailure{"BadList", "traps -o out.txt bad.txt", 1, "bad.txt:1: expected"},
                    CommandFailure{"MissingMap", "check -m none.map -o out.txt entries.txt", 2,
                                   "cannot read none.map"}),
    [](const testing::TestParamInfo<CommandFailure>& info) { return std::string(info.param.name); });

}  // namespace
