// Which tests call a routine: the test files under tests/game that name it
// (in their own text or a test header they include) or a routine that calls
// or jumps to it, by label or address ("01:5D9E", "0x5D9E", "5D9E"; with a
// bank it must be the routine's, and a bare address of a switchable bank
// counts only where the text names that bank too); then the other files of the test folder
// that mirrors the routine's source folder, whose tests may reach it through
// a state's frames. A file's tests run as a gtest filter of the suites it
// defines.
#pragma once

#include <string>
#include <vector>

#include "slips.h"

namespace sm83mutate {

struct TestFile {
    std::string path;
    std::string text;  // with the text of the test headers it includes
    std::string upper_text;
    std::vector<std::string> suites;  // TEST/TEST_F/TEST_P suite names
    bool observed = false;            // built into the observed test program
};

// Every *_test.cpp under `folder`, read.
std::vector<TestFile> read_test_files(const std::string& folder);

// The suite names a test source defines.
std::vector<std::string> suites_of(const std::string& text);

// Whether the text names the label or the place, as a whole word.
bool names_routine(const std::string& text, const std::string& label, Place entry);

struct TestChoice {
    std::vector<const TestFile*> named;    // the files that name the routine
    std::vector<const TestFile*> callers;  // the other files that name a caller
    std::vector<const TestFile*> folder;   // the rest of its mirroring folder
};

// The files that call the routine, as described above: `names` are the
// routine's labels and entry first, then its callers'; `source` is the
// routine's "file:line"; `game_dir` and `tests_dir` the game's and the game
// tests' folders.
TestChoice tests_of(const std::vector<TestFile>& files, const std::vector<std::pair<std::string, Place>>& names,
                    const std::string& source, const std::string& game_dir, const std::string& tests_dir);

// "A.*:*/A.*:B.*:*/B.*": the gtest filter that runs the suites (plain and
// instantiated), less `excluded` (full test names).
std::string gtest_filter(const std::vector<std::string>& suites, const std::vector<std::string>& excluded);

}  // namespace sm83mutate
