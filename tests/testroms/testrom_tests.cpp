// One test per row of expected_results.txt: the ROM's verdict must match the
// table, so a pass that starts failing and an expected failure that starts
// passing both fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/switches.h"
#include "testrom_runner.h"
#include "tests/support/testrom_folder.h"

namespace {

class TestRomRun : public ::testing::Test {
  public:
    explicit TestRomRun(TableRow row) : row_(std::move(row)) {}

    void TestBody() override {
        std::filesystem::create_directories("testrom_output");
        std::string frame_path = "testrom_output/" + row_test_name(row_) + ".ppm";
        TestRomResult result = run_test_rom(testrom_folder(), row_.spec, frame_path);
        const std::string problem = judge_run(row_, result, frame_path);
        EXPECT_TRUE(problem.empty()) << problem;
    }

  private:
    TableRow row_;
};

// A table that cannot be read or parsed is a failing test, not a silent skip.
class TableError : public ::testing::Test {
  public:
    explicit TableError(std::string message) : message_(std::move(message)) {}
    void TestBody() override { FAIL() << message_; }

  private:
    std::string message_;
};

void register_table_error(const std::string& name, const std::string& message) {
    ::testing::RegisterTest("TestRomTable", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                            [message]() -> ::testing::Test* { return new TableError(message); });
}

void register_table(const std::string& path) {
    std::vector<TableRow> rows;
    std::vector<std::string> errors;
    if (!read_expected_results(path, &rows, &errors)) {
        register_table_error("Readable", errors.front());
        return;
    }
    for (size_t i = 0; i < errors.size(); ++i) register_table_error("row_error_" + std::to_string(i), errors[i]);
    for (const TableRow& row : rows) {
        ::testing::RegisterTest("TestRom", row_test_name(row).c_str(), nullptr, row.spec.rom.c_str(), __FILE__,
                                __LINE__, [row]() -> ::testing::Test* { return new TestRomRun(row); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    register_table(QUILLFIRE_EXPECTED_RESULTS);
    return RUN_ALL_TESTS();
}
