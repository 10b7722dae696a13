/*
 * Turns the text table into TableRow records. The reader trims each line, drops blank and '#'
 * lines and hands the rest to the row parser, which cuts it at '|' and checks the columns from
 * left to right. A parser reports a problem as a bare reason, and only the reader adds the path
 * and line number to it.
 */
#include "expected_results.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A '\r' is stripped at the end only, which lets files with CRLF line ends parse. For a lone "\r",
// b is 0 and e is npos, so the length wraps to 0 and the result is empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// An empty column in the middle is kept as "", but getline yields nothing after a final '|':
// "a|b|" gives two columns.
std::vector<std::string> split_columns(const std::string& line) {
    std::vector<std::string> columns;
    std::stringstream in(line);
    std::string column;
    while (std::getline(in, column, '|')) columns.push_back(trim(column));
    return columns;
}

}  // namespace

// Fields are stored as they are checked, so after a false return the row is partly filled and must
// not be used.
bool parse_expected_row(const std::string& line, int number, TableRow* row, std::string* error) {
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
    char* end = nullptr;
    row->spec.seconds = std::strtod(c[3].c_str(), &end);
    // "30s" leaves end at the 's' and is refused. The negated comparison also refuses NaN, which
    // `<= 0` would let through.
    if (c[3].empty() || *end || !(row->spec.seconds > 0)) {
        *error = "emulated seconds must be a positive number";
        return false;
    }
    if (c[4] != "pass" && c[4] != "fail") {
        *error = "expected result must be pass or fail";
        return false;
    }
    row->expect_pass = c[4] == "pass";
    // The note column may be left out; columns after the sixth are ignored, so a '|' inside a note
    // cuts it short.
    row->note = c.size() > 5 ? c[5] : "";
    if (!row->expect_pass && row->note.empty()) {
        *error = "an expected failure needs the reason";
        return false;
    }
    return true;
}

bool parse_protocol(const std::string& text, VerdictProtocol* protocol, std::string* reference) {
    // Cleared first, so that a reference is left only by "screen:", whose seven characters are cut
    // off: "screen:a.png" gives "a.png".
    reference->clear();
    if (text == "serial") {
        *protocol = VerdictProtocol::BlarggSerial;
    } else if (text == "memory") {
        *protocol = VerdictProtocol::BlarggMemory;
    } else if (text == "mooneye") {
        *protocol = VerdictProtocol::Mooneye;
    } else if (text.rfind("screen:", 0) == 0) {
        *protocol = VerdictProtocol::Screen;
        *reference = text.substr(7);
    } else {
        return false;
    }
    return true;
}

// True means only that the file was opened: rows may have been skipped, so callers must look at
// `errors` too. `errors` is added to, while `rows` is replaced.
bool read_expected_results(const std::string& path, std::vector<TableRow>* rows, std::vector<std::string>* errors) {
    std::ifstream in(path);
    if (!in) {
        errors->push_back("cannot read " + path);
        return false;
    }
    rows->clear();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that the number matches the line
        // in the file.
        ++number;
        std::string content = trim(line);
        if (content.empty() || content[0] == '#') continue;
        TableRow row;
        std::string problem;
        if (!parse_expected_row(content, number, &row, &problem)) {
            errors->push_back(path + ":" + std::to_string(number) + ": " + problem);
            continue;
        }
        rows->push_back(row);
    }
    return true;
}

std::string row_test_name(const TableRow& row) {
    std::string name;
    // The extension is cut at the last dot: "a/b-c.gb" on the colour model becomes "a_b_c_cgb".
    for (char ch : row.spec.rom.substr(0, row.spec.rom.rfind('.'))) {
        name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
    }
    return name + (row.spec.model == 1 ? "_cgb" : "_dmg");
}
