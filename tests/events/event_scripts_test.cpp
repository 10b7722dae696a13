// sm83events: the command list, the source written for a small bank list
// (the group table, word tables, a shared end, the labels, the message and
// bank ASSERTs, the filler group) and each refusal from a small bad source;
// the tool's exit codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "event_scripts.h"

namespace {

using namespace sm83events;

// A path that can't be opened yields an empty string, not an error, so a missing file shows up
// only in what the caller does with the empty text.
std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The list is read and parsed afresh on each call. The check is an EXPECT because gtest's ASSERT
// macros return without a value and can't be used in a function that returns one; after a failed
// parse the caller still gets whatever the list holds.
std::vector<Command> commands() {
    std::vector<Command> list;
    std::string error;
    EXPECT_TRUE(parse_commands(read_file(COMMANDS_FILE), &list, &error)) << error;
    return list;
}

// Bank $11 holds groups $00 and $01 with two and three scripts, bank $12 holds group $02 with one.
// In bank $11 the three table words are its two groups and the filler, which sits at $4100. The
// expected addresses and script limits in the tests below follow from these numbers.
const char BANKS[] =
    "bank $11 groups $00-$01 table 3 filler $4100\n"
    "bank $12 groups $02-$02 table 3 filler $4100\n"
    "group $00 2\ngroup $01 3\ngroup $02 1\n";

// The map key is the group number the text is filed under, separate from the number in the text's
// own header, so a test can make the two disagree. Groups of the bank list that get no text are
// allowed.
bool convert(const std::map<int, std::string>& files, std::string* source, std::string* error,
             const std::string& banks = BANKS) {
    std::map<int, GroupFile> groups;
    for (const auto& [g, text] : files) groups[g] = {"group_" + std::to_string(g) + ".txt", text};
    return event_scripts_source(commands(), "banks.txt", banks, groups, source, error);
}

// A command of the list by number; null when the list lacks it.
const Command* command(const std::vector<Command>& list, int number) {
    // The result points into the caller's list, so that list must outlive it; don't pass a
    // temporary.
    for (const Command& c : list)
        if (c.number == number) return &c;
    return nullptr;
}

TEST(EventCommands, TheListNamesEveryCommandBuiltWithItsOperands) {
    const std::vector<Command> list = commands();
    for (size_t i = 0; i < list.size(); ++i) {
        // A command is written as a word with $FF in the high byte and its number in the low one:
        // number $01 gives $FF01, $0A gives $FF0A.
        EXPECT_LT(list[i].number, 0x80) << list[i].name;
        if (i) {
            EXPECT_LT(list[i - 1].number, list[i].number) << "in order, each once: " << list[i].name;
        }
    }
    // The numbers $00 to $0E must be there without a gap; above that the list may skip numbers,
    // and only some are looked up.
    for (int number = 0; number <= 0x0E; ++number) EXPECT_NE(command(list, number), nullptr) << number;
    // ASSERT rather than EXPECT, since the next lines dereference the pointer and must not run on
    // null.
    ASSERT_NE(command(list, 0x0D), nullptr);
    EXPECT_EQ(command(list, 0x0D)->name, "jump_if_byte_equal");
    EXPECT_EQ(command(list, 0x0D)->operands, (std::vector<std::string>{"address", "value", "target"}));
    EXPECT_TRUE(command(list, 0x07)->operands.empty());
    ASSERT_NE(command(list, 0x1E), nullptr);
    EXPECT_EQ(command(list, 0x1E)->operands, (std::vector<std::string>{"item", "target"}));
    EXPECT_EQ(command(list, 0x05)->operands, (std::vector<std::string>{"enemy", "count"}));
    ASSERT_NE(command(list, 0x64), nullptr);
    EXPECT_EQ(command(list, 0x64)->name, "jump_if_map_bit_clear");
    EXPECT_EQ(command(list, 0x64)->operands, (std::vector<std::string>{"bit", "target"}));
    ASSERT_NE(command(list, 0x73), nullptr);
    EXPECT_EQ(command(list, 0x73)->operands, (std::vector<std::string>{"source", "destination", "count"}));
    // Returns a copy, or a default Command when no entry has the name.
    const auto named = [&](const std::string& name) {
        for (const Command& c : list)
            if (c.name == name) return c;
        return Command{};
    };
    EXPECT_EQ(named("queue_motion").number, 0x31);
    EXPECT_EQ(named("wait_until_byte_equals").operands, (std::vector<std::string>{"address", "value"}));
    EXPECT_EQ(named("jump_if_random").operands.back(), "target");
}

// Only script 1 of group $01's three is written, so words 0 and 2 of its table must both name the
// one shared script_01_unwritten, which holds just $FFFF. Groups $00 and $02 have no text at all,
// yet their banks' tables are still expected.
TEST(EventScripts, WritesTablesScriptsAndChecks) {
    std::string source, error;
    ASSERT_TRUE(convert({{1,
                          "group $01\n"
                          "script 1\n"
                          "top:\n"
                          "  message $2208\n"
                          "  jump_if_flag_set $042, top\n"
                          "  write_byte game_select, 1\n"
                          "  end\n"}},
                        &source, &error))
        << error;
    // Each string is searched for on its own, so the order between strings is not checked; lines
    // that must follow each other directly stand together in one string. The filler's first word
    // points two bytes on, to its own $FFFF, making it a group of one script that ends at once.
    for (const char* line : {
             "SECTION \"script_group_table_11\", ROMX[$4052], BANK[$11]",
             "  dw script_group_00\n  dw script_group_01\n  dw script_filler_11\n",
             "script_group_01:\n  dw script_01_unwritten\n  dw script_01_01\n  dw script_01_unwritten\n"
             "script_01_unwritten:\n  dw $FFFF\nscript_01_01:\nscript_label_top:\n",
             "  ASSERT $08 < MESSAGES_29_2,",
             "  dw $2208\n",
             "  dw $FF01  ; jump_if_flag_set\n  dw $042\n  ASSERT BANK(script_label_top) == $11,",
             "  dw script_label_top\n",
             "  dw $FF0A  ; write_byte\n  dw game_select\n  dw 1\n",
             "SECTION \"script_filler_11\", ROMX[$4100], BANK[$11]\nscript_filler_11:\n  dw script_filler_11 + 2\n"
             "  dw $FFFF\n",
             "SECTION \"script_group_table_12\", ROMX[$4052], BANK[$12]",
         }) {
        EXPECT_NE(source.find(line), std::string::npos) << line << "\n" << source;
    }
}

// The message is a fragment to be found in the error, not the whole text. The bank list comes last
// so that its default lets most cases leave it out.
struct Refusal {
    const char* name;
    int group;
    const char* text;
    const char* message;
    const char* banks = BANKS;
};

class EventScriptRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(EventScriptRefusal, NamesTheFault) {
    const Refusal& r = GetParam();
    std::string source, error;
    EXPECT_FALSE(convert({{r.group, r.text}}, &source, &error, r.banks));
    EXPECT_NE(error.find(r.message), std::string::npos) << error;
}

// Script numbers start at 0, so a count of 3 refuses script 3. A message is written as its bare
// word, so $FF01 would read as jump_if_flag_set. With the filler at $4060, the group table from
// $4052 ends at $4058 and leaves 8 bytes, while the word tables of groups $00 and $01 alone need 4
// + 6. The name of each case becomes part of the gtest name, so it must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventScriptRefusal,
    testing::Values(
        Refusal{"UnknownCommand", 1, "group $01\nscript 0\n  walk_around 1\n", "line 3: unknown command walk_around"},
        Refusal{"TooFewOperands", 1, "group $01\nscript 0\n  set_flag\n", "set_flag takes 1 operands, not 0"},
        Refusal{"TooManyOperands", 1, "group $01\nscript 0\n  yield_frame 1\n", "yield_frame takes 0 operands, not 1"},
        Refusal{"ScriptPastTheCount", 1, "group $01\nscript 3\n  end\n", "script 3 past group $01's 3 scripts"},
        Refusal{"ScriptTwice", 1, "group $01\nscript 0\n  end\nscript 0\n  end\n", "script 0 given twice"},
        Refusal{"WrongGroupHeader", 1, "group $02\nscript 0\n  end\n", "starts with `group $01`"},
        Refusal{"GroupInNoBank", 5, "group $05\nscript 0\n  end\n", "group $05 lies in no script bank"},
        Refusal{"TargetNoLabel", 1, "group $01\nscript 0\n  jump $4000\n", "the target $4000 is no label"},
        Refusal{"LabelTwice", 1, "group $01\nscript 0\nx:\nx:\n  end\n", "label x defined twice"},
        Refusal{"MessageOfNoGroup", 1, "group $01\nscript 0\n  message $3000\n", "lies in no message group"},
        Refusal{"MessageCommandWord", 1, "group $01\nscript 0\n  message $FF01\n", "is a command word"},
        Refusal{"WordsBeforeAScript", 1, "group $01\n  end\n", "words before the first `script N`"},
        Refusal{"BankPastItsFiller", 1, "group $01\nscript 0\n  end\n", "pass its filler group",
                "bank $11 groups $00-$01 table 3 filler $4060\nbank $12 groups $02-$02 table 3 filler $4100\n"
                "group $00 2\ngroup $01 3\ngroup $02 1\n"},
        Refusal{"GroupWithoutCount", 1, "group $01\nscript 0\n  end\n", "group $01 of bank $11 has no count",
                "bank $11 groups $00-$01 table 3 filler $4100\ngroup $00 2\n"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// One group file alone (--at): its word table and scripts at the place, the
// group table's entry naming them, and the refusals of a place or group
// that does not fit.
TEST(EventScriptGroupAlone, WritesTheGroupAtItsPlaceAndItsTableEntry) {
    std::string source, error;
    // No group number is passed beside the file: it comes from the header. Group $01 is the second
    // of bank $11, so its entry lies at $4052 + 2 = $4054.
    const GroupFile file{"own.txt", "group $01\nscript 2\nagain:\n  jump again\n"};
    ASSERT_TRUE(group_scripts_source(commands(), "banks.txt", BANKS, file, 0x7000, &source, &error)) << error;
    for (const char* line : {
             "SECTION \"test_group_01\", ROMX[$7000], BANK[$11]\n",
             "script_group_01:\n  dw script_01_unwritten\n  dw script_01_unwritten\n  dw script_01_02\n"
             "script_01_unwritten:\n  dw $FFFF\nscript_01_02:\nscript_label_again:\n",
             "  ASSERT BANK(script_label_again) == $11,",
             "SECTION \"test_group_entry_01\", ROMX[$4054], BANK[$11]\n  dw script_group_01\n",
         }) {
        EXPECT_NE(source.find(line), std::string::npos) << line << "\n" << source;
    }
    EXPECT_EQ(source.find("script_filler"), std::string::npos) << "no bank's tables but the entry";
}

TEST(EventScriptGroupAlone, RefusesAPlaceOrGroupThatDoesNotFit) {
    // $4056 is even but is the last of the table's three words, which end at $4058. From $7FFC
    // only 4 bytes remain before $8000, too few for even the three-word table of group $01.
    const struct {
        const char* name;
        const char* text;
        int address;
        const char* message;
    } cases[] = {
        {"OddPlace", "group $01\nscript 0\n  end\n", 0x7001, "not an even address"},
        {"InsideTheGroupTable", "group $01\nscript 0\n  end\n", 0x4056, "past bank $11's group table"},
        {"PastTheBank", "group $01\nscript 0\n  end\n", 0x7FFC, "passes the end of bank $11"},
        {"GroupInNoBank", "group $05\nscript 0\n  end\n", 0x7000, "group $05 lies in no script bank"},
        {"NoHeader", "script 0\n  end\n", 0x7000, "starts with `group $GG`"},
        {"AFaultInTheScripts", "group $01\nscript 0\n  fly\n", 0x7000, "line 3: unknown command fly"},
    };
    for (const auto& c : cases) {
        std::string source, error;
        EXPECT_FALSE(group_scripts_source(commands(), "banks.txt", BANKS, {"own.txt", c.text}, c.address, &source,
                                          &error))
            << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(EventScriptsTool, ExitCodes) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("sm83events_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the tool reads it.
    std::ofstream(dir / "banks.txt") << BANKS;
    std::ofstream(dir / "group_01.txt") << "group $01\nscript 0\n  end\n";
    const std::string tool = SM83EVENTS_PATH, out = (dir / "out.asm").string();
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code. The tool's
    // messages on stderr are dropped, as most of these runs are meant to fail.
    auto run = [&](const std::string& args) { return WEXITSTATUS(std::system((tool + " " + args + " 2>/dev/null").c_str())); };
    // The group file is not on the command line; the tool finds group_01.txt in the folder of
    // banks.txt, as the refusal after its rewrite below shows.
    EXPECT_EQ(run("-c " COMMANDS_FILE " -o " + out + " " + (dir / "banks.txt").string()), 0);
    EXPECT_TRUE(fs::exists(out));
    std::ofstream(dir / "group_01.txt") << "group $01\nscript 0\n  fly\n";
    EXPECT_EQ(run("-c " COMMANDS_FILE " -o " + out + " " + (dir / "banks.txt").string()), 1);
    // Exit code 1 means the sources were read and refused; 2 means a file that can't be read or a
    // wrong command line.
    EXPECT_EQ(run("-c " COMMANDS_FILE " -o " + out + " " + (dir / "missing.txt").string()), 2);
    EXPECT_EQ(run("-o " + out), 2);
    EXPECT_EQ(run("--help"), 0);
    const std::string own = (dir / "own.txt").string();
    std::ofstream(own) << "group $01\nscript 0\n  end\n";
    const std::string alone = "-c " COMMANDS_FILE " -o " + out + " --at ";
    // The single quotes keep the shell from expanding $7 as a parameter, which would leave only
    // 000.
    EXPECT_EQ(run(alone + "'$7000' " + (dir / "banks.txt").string() + " " + own), 0);
    EXPECT_EQ(run(alone + "'$7001' " + (dir / "banks.txt").string() + " " + own), 1);
    // $7001 is a well-formed number refused as a place, hence 1; $70G0 is no number, hence 2.
    EXPECT_EQ(run(alone + "'$70G0' " + (dir / "banks.txt").string() + " " + own), 2);
    EXPECT_EQ(run("-c " COMMANDS_FILE " -o " + out + " " + (dir / "banks.txt").string() + " " + own), 2)
        << "a group file only with --at";
    // Reached even after failed checks, since the test uses only EXPECT, which doesn't return
    // early.
    fs::remove_all(dir);
}

TEST(EventScriptsData, TheGameSourcesConvert) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(DATA_DIR) / "field" / "scripts";
    std::map<int, GroupFile> groups;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // The prefix test passes over banks.txt and other files. The two characters after it are
        // read as hex, so group_1A.txt is filed under 26; a matching name without a hex digit
        // there makes stoi throw.
        if (name.rfind("group_", 0) == 0) groups[std::stoi(name.substr(6, 2), nullptr, 16)] = {name, read_file(e.path().string())};
    }
    std::string source, error;
    // Checks only that the game's own sources are accepted, not what is written for them.
    EXPECT_TRUE(event_scripts_source(commands(), "banks.txt", read_file((folder / "banks.txt").string()), groups, &source,
                                     &error))
        << error;
}

}  // namespace
