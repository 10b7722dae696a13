// One test per row of expected_results.txt: the ROM's verdict must match the
// table, so a pass that starts failing and an expected failure that starts
// passing both fail.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/switches.h"
#include "testrom_runner.h"

namespace {

struct TableRow {
    TestRomSpec spec;
    bool expect_pass = true;
    std::string note;
    int line = 0;
};

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> split_columns(const std::string& line) {
    std::vector<std::string> columns;
    std::stringstream in(line);
    std::string column;
    while (std::getline(in, column, '|')) columns.push_back(trim(column));
    return columns;
}

bool parse_row(const std::string& line, int number, TableRow* row, std::string* error) {
    std::vector<std::string> c = split_columns(line);
    if (c.size() < 5) {
        *error = "expected: rom | model | protocol | seconds | pass/fail | note";
        return false;
    }
    row->line = number;
    row->spec.rom = c[0];
    if (c[1] == "dmg") {
        row->spec.model = 0;
    } else if (c[1] == "cgb") {
        row->spec.model = 1;
    } else {
        *error = "model must be dmg or cgb";
        return false;
    }
    if (!parse_protocol(c[2], &row->spec.protocol, &row->spec.reference)) {
        *error = "unknown protocol " + c[2];
        return false;
    }
    row->spec.seconds = std::stod(c[3]);
    if (c[4] != "pass" && c[4] != "fail") {
        *error = "expected result must be pass or fail";
        return false;
    }
    row->expect_pass = c[4] == "pass";
    row->note = c.size() > 5 ? c[5] : "";
    if (!row->expect_pass && row->note.empty()) {
        *error = "an expected failure needs the reason";
        return false;
    }
    return true;
}

std::string test_name(const TableRow& row) {
    std::string name;
    for (char ch : row.spec.rom.substr(0, row.spec.rom.rfind('.'))) {
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    }
    return name + (row.spec.model == 1 ? "_cgb" : "_dmg");
}

class TestRomRun : public ::testing::Test {
  public:
    explicit TestRomRun(TableRow row) : row_(std::move(row)) {}

    void TestBody() override {
        std::filesystem::create_directories("testrom_output");
        std::string frame_path = "testrom_output/" + test_name(row_) + ".ppm";
        TestRomResult result = run_test_rom(QUILLFIRE_TESTROM_DIR, row_.spec, frame_path);
        if (row_.expect_pass) {
            EXPECT_TRUE(result.passed) << row_.spec.rom << ": " << result.detail << " (frame saved to " << frame_path
                                       << ")";
        } else {
            EXPECT_FALSE(result.passed) << row_.spec.rom << " now passes; it is listed as an expected failure ("
                                        << row_.note << ") at line " << row_.line;
            EXPECT_TRUE(result.finished || !result.detail.empty());
        }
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
    std::ifstream in(path);
    if (!in) {
        register_table_error("Readable", "cannot read " + path);
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        TableRow row;
        std::string error;
        if (!parse_row(content, number, &row, &error)) {
            register_table_error("line_" + std::to_string(number), path + ":" + std::to_string(number) + ": " + error);
            continue;
        }
        ::testing::RegisterTest("TestRom", test_name(row).c_str(), nullptr, row.spec.rom.c_str(), __FILE__, __LINE__,
                                [row]() -> ::testing::Test* { return new TestRomRun(row); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    register_table(QUILLFIRE_EXPECTED_RESULTS);
    return RUN_ALL_TESTS();
}
