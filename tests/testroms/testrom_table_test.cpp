// Judging a run against its table row: only the listed verdict counts, and a
// ROM that cannot be read fails every row, naming the folder it looked in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "testrom_runner.h"
#include "tests/support/testrom_folder.h"

namespace {

// Goes through parse_expected_row instead of filling the struct, so the rows under judgement are
// ones the table format can produce. A failing row has to carry a reason, since "fail" alone is
// refused in MalformedRowsAreRefused. The check is an EXPECT because gtest's ASSERT macros cannot
// be used in a function that returns a value.
TableRow row(bool expect_pass) {
    TableRow r;
    std::string error;
    const std::string text = std::string("blargg/x.gb | dmg | serial | 5 | ") + (expect_pass ? "pass" : "fail | a reason");
    EXPECT_TRUE(parse_expected_row(text, 7, &r, &error)) << error;
    return r;
}

TEST(TestRomTable, MissingRomFailsEveryRowWithTheFolder) {
    TestRomResult missing = run_test_rom("/nonexistent/testroms", row(false).spec, "unused.ppm");
    EXPECT_FALSE(missing.ran);
    EXPECT_FALSE(missing.frame_saved);
    // The same unread ROM is judged against both verdicts: with expect_pass false, a plain "it did
    // not pass" would otherwise count as the listed failure.
    for (bool expect_pass : {true, false}) {
        const std::string problem = judge_run(row(expect_pass), missing, "unused.ppm");
        EXPECT_NE(problem.find("/nonexistent/testroms"), std::string::npos) << problem;
        EXPECT_EQ(problem.find("frame saved"), std::string::npos) << problem;
    }
}

TEST(TestRomTable, VerdictsAgainstRows) {
    // ok says whether judge_run must return an empty string, which is how it reports a match. It
    // is true exactly where expect_pass equals passed.
    struct Case {
        const char* name;
        bool expect_pass;
        bool passed;
        bool ok;
    } cases[] = {
        {"pass as listed", true, true, true},
        {"listed pass fails", true, false, false},
        {"listed failure fails", false, false, true},
        {"listed failure now passes", false, true, false},
    };
    for (const Case& c : cases) {
        TestRomResult result;
        // Both flags are set so that passed alone decides the outcome.
        result.ran = result.finished = true;
        result.passed = c.passed;
        result.detail = "detail";
        EXPECT_EQ(judge_run(row(c.expect_pass), result, "f.ppm").empty(), c.ok) << c.name;
    }
}

TEST(TestRomTable, FailureNamesTheFrameOnlyWhenSaved) {
    TestRomResult result;
    result.ran = result.finished = true;
    // passed is left at its default, and the second check needs a non-empty problem, so this test
    // relies on a fresh result counting as not passed.
    EXPECT_EQ(judge_run(row(true), result, "f.ppm").find("frame saved"), std::string::npos);
    result.frame_saved = true;
    EXPECT_NE(judge_run(row(true), result, "f.ppm").find("frame saved to f.ppm"), std::string::npos);
}

TEST(TestRomTable, MalformedRowsAreRefused) {
    const char* rows[] = {
        "a.gb | dmg | serial | 5",                 // too few columns
        "a.gb | snes | serial | 5 | pass",         // model
        "a.gb | dmg | morse | 5 | pass",           // protocol
        "a.gb | dmg | serial | soon | pass",       // seconds
        "a.gb | dmg | serial | 5 | maybe",         // verdict
        "a.gb | dmg | serial | 5 | fail",          // expected failure without a reason
    };
    for (const char* text : rows) {
        TableRow r;
        std::string error;
        EXPECT_FALSE(parse_expected_row(text, 1, &r, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

namespace {

TEST(TestRomFolder, TheEnvironmentVariableWinsAtRunTime) {
    const char* saved = std::getenv("QUILLFIRE_TESTROM_DIR");
    // Copied before setenv runs, because the pointer from getenv may no longer hold the old value
    // afterwards.
    const std::string restore = saved ? saved : "";
    setenv("QUILLFIRE_TESTROM_DIR", "/elsewhere/roms", 1);
    EXPECT_EQ(testrom_path("a/b.gb"), "/elsewhere/roms/a/b.gb");
    unsetenv("QUILLFIRE_TESTROM_DIR");
    // Here the name is a macro fixed at build time, the fallback when the variable of the same
    // name is unset.
    EXPECT_EQ(testrom_folder(), QUILLFIRE_TESTROM_DIR);
    // saved now serves only as a flag; if the variable was unset at the start, it stays unset.
    if (saved) setenv("QUILLFIRE_TESTROM_DIR", restore.c_str(), 1);
}

}  // namespace
