// The translated test ROMs give the verdicts the table expects of them, as
// they do in the interpreter: every row whose ROM this build translated runs
// again with its translated routines in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testrom_runner.h"
#include "translated_roms.h"

namespace {

// Runs one table row. The row is held by value because the vector in register_rows is gone by the
// time RUN_ALL_TESTS creates this object.
class TranslatedVerdict : public ::testing::Test {
  public:
    explicit TranslatedVerdict(TableRow row) : row_(std::move(row)) {}

    void TestBody() override {
        TestRomResult result = run_test_rom(QUILLFIRE_TESTROM_DIR, row_.spec);
        if (row_.expect_pass) {
            EXPECT_TRUE(result.passed) << row_.spec.rom << " translated: " << result.detail;
        } else {
            // A pass counts as a failure here, so a row marked as failing cannot start to pass
            // unnoticed.
            EXPECT_FALSE(result.passed) << row_.spec.rom << " passes translated but is an expected failure ("
                                        << row_.note << ")";
        }
    }

  private:
    TableRow row_;
};

// Turns a table read error into a failing test; without it a bad row would just shrink the run.
class TableError : public ::testing::Test {
  public:
    explicit TableError(std::string message) : message_(std::move(message)) {}
    void TestBody() override { FAIL() << message_; }

  private:
    std::string message_;
};

void register_rows() {
    std::vector<TableRow> rows;
    std::vector<std::string> errors;
    read_expected_results(QUILLFIRE_EXPECTED_RESULTS, &rows, &errors);
    for (const std::string& e : errors) {
        ::testing::RegisterTest("TranslatedVerdictTable", "Readable", nullptr, nullptr, __FILE__, __LINE__,
                                [e]() -> ::testing::Test* { return new TableError(e); });
    }
    // A copy, because the translated image is set on it before the lambda below captures it.
    for (TableRow row : rows) {
        row.spec.translated = find_translated_rom(row.spec.rom);
        // Rows with no translated image get no test at all, not a skipped one.
        if (!row.spec.translated) continue;
        ::testing::RegisterTest("TranslatedVerdict", row_test_name(row).c_str(), nullptr, row.spec.rom.c_str(),
                                __FILE__, __LINE__, [row]() -> ::testing::Test* { return new TranslatedVerdict(row); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Has to come before RUN_ALL_TESTS, which runs just the tests registered by then.
    register_rows();
    return RUN_ALL_TESTS();
}
