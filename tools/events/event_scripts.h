// The event scripts of the script banks $11-$13 from their text sources
// (`sm83events`), as assembler source.
//
// - The command list (commands.txt): `$NN name operand...`, one command a
//   line; an operand named `target` is a jump target.
// - The bank list (banks.txt): `bank $BB groups $FF-$LL table N filler $AAAA`
//   per script bank, then `group $GG count` for every group of those banks.
// - A group file (group_GG.txt, beside the bank list): `group $GG`, then
//   `script N` heads, each followed by its words: `message $NNNN`, a command by
//   name with its operands (numbers, RAM symbols or labels, separated by
//   commas), `word X` (a raw word: a number, symbol or label), `label:` and
//   `end`.
//
// The source written holds per bank the group table at $4052, each group's
// word table and scripts (indexes with no script share one lone end word)
// and the filler group. Symbols and labels resolve in the assembler; a jump
// target in another bank fails an ASSERT there, and so does a message number
// past its group's count (the MESSAGES_BB_G constants of sm83msg).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sm83events {

struct Command {
    int number = 0;
    std::string name;
    std::vector<std::string> operands;  // names; "target" is a jump target
};

// False (with `line N: reason`) on a bad line, a number past $FF or a name or
// number given twice.
bool parse_commands(const std::string& text, std::vector<Command>* commands, std::string* error);

struct GroupFile {
    std::string name;  // for messages
    std::string text;
};

// The assembler source of all script banks of the bank list, with the group
// files by group number. False (with `file: line N: reason`) on an unknown
// command, a wrong operand count, a script index past its group's count or
// given twice, a group file of a group the list lacks, a label defined twice
// or a bank whose scripts pass its filler group.
bool event_scripts_source(const std::vector<Command>& commands, const std::string& banks_name,
                          const std::string& banks, const std::map<int, GroupFile>& groups, std::string* source,
                          std::string* error);

// The assembler source of one group file alone, for a test's own scripts:
// section `test_group_GG` at `address` of the group's bank holds its word
// table and scripts as the image holds a group (count and bank from the bank
// list), and section `test_group_entry_GG` its entry of the bank's group
// table, naming them. False (as above, or a place that is odd, inside the
// group table or too late in the bank) when it does not convert.
bool group_scripts_source(const std::vector<Command>& commands, const std::string& banks_name,
                          const std::string& banks, const GroupFile& file, int address, std::string* source,
                          std::string* error);

// The constant expression of the message count that func_1b09's high byte
// `high` reaches (the message viewer's mapping; $25 on bank $2A's groups).
std::string message_count_expression(int high);

}  // namespace sm83events
