/*
 * Matches routines to test files by searching source text, without compiling anything.
 * read_test_files() loads each test with its quoted headers and an upper-case copy; tests_of()
 * then searches those texts for labels and addresses and sorts the files into three disjoint
 * lists. The suites of the chosen files can be passed to gtest_filter(). The lists hold pointers
 * into the vector given to tests_of(), so it must outlive the choice and not be resized meanwhile.
 */
#include "test_selection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace sm83mutate {

namespace {

namespace fs = std::filesystem;

// The cast matters: isalnum() is undefined for negative values, which a plain char may hold for
// non-ASCII text.
bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<std::string> suites_of(const std::string& text) {
    // The word boundary keeps TYPED_TEST and INSTANTIATE_TEST_SUITE_P from matching, because the
    // underscore before TEST is a word character.
    static const std::regex test(R"(\bTEST(?:_F|_P)?\s*\(\s*(\w+)\s*,)");
    std::vector<std::string> suites;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), test); it != std::sregex_iterator(); ++it) {
        const std::string suite = (*it)[1];
        if (std::find(suites.begin(), suites.end(), suite) == suites.end()) suites.push_back(suite);
    }
    return suites;
}

namespace {

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of the headers that `text` (of a file in `dir`) includes with
// quotes, found next to it or under `roots`, and of theirs, once each.
void append_headers(const std::string& text, const fs::path& dir, const std::vector<fs::path>& roots,
                    std::set<std::string>* seen, std::string* out) {
    static const std::regex include(R"re(#include\s+"([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        std::vector<fs::path> places{dir / name};
        for (const fs::path& root : roots) places.push_back(root / name);
        for (const fs::path& place : places) {
            std::error_code ec;
            // The includer's own folder is tried first, then the roots in order; the first hit
            // wins, and a name found nowhere is passed over.
            if (!fs::is_regular_file(place, ec)) continue;
            const std::string key = fs::weakly_canonical(place, ec).string();
            // The path is recorded before the recursion, so headers that include each other end
            // it, and one file reached by two spellings is added once.
            if (seen->insert(key).second) {
                const std::string header = read_text(place);
                *out += header;
                append_headers(header, place.parent_path(), roots, seen, out);
            }
            break;
        }
    }
}

}  // namespace

std::vector<TestFile> read_test_files(const std::string& folder) {
    std::vector<TestFile> files;
    std::error_code ec;
    const std::vector<fs::path> roots{fs::path(folder), fs::path(folder).parent_path()};
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        if (!it->is_regular_file() || !ends_with(path, "_test.cpp")) continue;
        TestFile f;
        f.path = path;
        f.text = read_text(path);
        // Suites are taken before the header text is appended, so a suite defined in a header is
        // not credited to this file.
        f.suites = suites_of(f.text);
        f.observed = ends_with(path, "_observed_test.cpp");
        std::set<std::string> seen;
        std::string headers;
        append_headers(f.text, it->path().parent_path(), roots, &seen, &headers);
        f.text += headers;
        f.upper_text = upper(f.text);
        files.push_back(std::move(f));
    }
    // Directory iteration has no defined order; sorting by path makes the result repeatable.
    std::sort(files.begin(), files.end(), [](const TestFile& a, const TestFile& b) { return a.path < b.path; });
    return files;
}

namespace {

bool names_routine_in(const std::string& text, const std::string& haystack, const std::string& label, Place entry);

}  // namespace

bool names_routine(const std::string& text, const std::string& label, Place entry) {
    return names_routine_in(text, upper(text), label, entry);
}

namespace {

// The bank as "0xBB", "$BB" or "BB:" (`haystack`: the text in upper case).
bool names_bank(const std::string& text, const std::string& haystack, uint16_t bank) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", bank & 0xFF);
    for (size_t at = haystack.find(hex); at != std::string::npos; at = haystack.find(hex, at + 1)) {
        // For bank 1, `at` points at the 01 of "0x01" or "$01"; "0x012" fails `ends`, and "A01:"
        // fails `colon`.
        const bool starts = (at >= 2 && haystack.compare(at - 2, 2, "0X") == 0 && (at == 2 || !word_char(text[at - 3]))) ||
                            (at >= 1 && haystack[at - 1] == '$');
        const bool colon = at + 2 < haystack.size() && haystack[at + 2] == ':' && (at == 0 || !word_char(text[at - 1]));
        const bool ends = at + 2 >= haystack.size() || !word_char(text[at + 2]);
        if ((starts && ends) || colon) return true;
    }
    return false;
}

// `haystack`: the text in upper case.
bool names_routine_in(const std::string& text, const std::string& haystack, const std::string& label, Place entry) {
    // Upper-casing keeps the length, so offsets found in `haystack` are valid in `text`. An x
    // directly before the match is allowed only as part of 0x: "0x5D9E" passes, "5D9E0" does not.
    auto whole_word = [&](size_t at, size_t length) {
        return (at == 0 || !word_char(text[at - 1]) || (at >= 2 && text[at - 2] == '0' && (text[at - 1] == 'x' || text[at - 1] == 'X'))) &&
               (at + length >= text.size() || !word_char(text[at + length]));
    };
    // Labels are matched with their case, unlike addresses. An empty label has to be excluded, as
    // find() would report it at once. A dot ends a word, so "Step.loop" also names Step.
    for (size_t at = text.find(label); !label.empty() && at != std::string::npos; at = text.find(label, at + 1)) {
        if ((at == 0 || !word_char(text[at - 1])) && (at + label.size() >= text.size() || !word_char(text[at + label.size()]))) {
            return true;
        }
    }
    const std::string address = sm83entries::format_place(entry).substr(3);  // "5D9E"
    for (size_t at = haystack.find(address); at != std::string::npos; at = haystack.find(address, at + 1)) {
        if (!whole_word(at, address.size())) continue;
        // "BB:AAAA" must name the routine's bank; a bare address of a
        // switchable bank counts where the text names that bank too.
        if (at >= 3 && haystack[at - 1] == ':' && std::isxdigit(static_cast<unsigned char>(haystack[at - 2])) &&
            std::isxdigit(static_cast<unsigned char>(haystack[at - 3]))) {
            // A wrong bank rules out this mention only; a later one may still match.
            if (std::stoul(haystack.substr(at - 3, 2), nullptr, 16) != entry.bank) continue;
        } else if (entry.address >= 0x4000 && !names_bank(text, haystack, entry.bank)) {
            continue;
        }
        return true;
    }
    return false;
}

}  // namespace

TestChoice tests_of(const std::vector<TestFile>& files, const std::vector<std::pair<std::string, Place>>& names,
                    const std::string& source, const std::string& game_dir, const std::string& tests_dir) {
    TestChoice choice;
    for (const TestFile& f : files) {
        if (f.suites.empty()) continue;
        for (size_t n = 0; n < names.size(); ++n) {
            if (names_routine_in(f.text, f.upper_text, names[n].first, names[n].second)) {
                (n == 0 ? choice.named : choice.callers).push_back(&f);
                break;
            }
        }
    }
    // The mirroring folder: game/field/stepping/x.asm -> tests/game/field/stepping/.
    std::string game = game_dir;
    // The closing slash keeps a folder such as game2/ from passing as game/.
    if (!game.empty() && game.back() != '/') game += '/';
    if (source.compare(0, game.size(), game) != 0) return choice;
    // Drops the folder and the line number: "game/field/stepping/x.asm:12" leaves
    // "field/stepping/x.asm".
    const std::string file = source.substr(game.size(), source.rfind(':') - game.size());
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return choice;
    std::string folder = tests_dir;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    folder += file.substr(0, slash + 1);
    for (const TestFile& f : files) {
        // A plain prefix test, so subfolders count as well, and `tests_dir` must be spelled as the
        // paths in `files` are.
        if (!f.suites.empty() && f.path.compare(0, folder.size(), folder) == 0 &&
            std::find(choice.named.begin(), choice.named.end(), &f) == choice.named.end() &&
            std::find(choice.callers.begin(), choice.callers.end(), &f) == choice.callers.end()) {
            choice.folder.push_back(&f);
        }
    }
    return choice;
}

std::string gtest_filter(const std::vector<std::string>& suites, const std::vector<std::string>& excluded) {
    std::string filter;
    for (const std::string& s : suites) {
        if (!filter.empty()) filter += ':';
        filter += s + ".*:*/" + s + ".*";
    }
    if (!excluded.empty()) {
        filter += '-';
        for (size_t i = 0; i < excluded.size(); ++i) filter += (i ? ":" : "") + excluded[i];
    }
    return filter;
}

}  // namespace sm83mutate
