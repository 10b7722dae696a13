// mutate: puts slips into the game's routines in copies of the built image and
// runs the routines' tests on each copy, interpreted, to find slips that no
// test catches. See README.md.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "equivalents.h"
#include "routines.h"
#include "runner.h"
#include "test_selection.h"

namespace fs = std::filesystem;
using namespace sm83mutate;

namespace {

// `MUTATE_BUILD_DIR` is joined to its neighbours as a string literal, so the build must define it
// with its quotes.
const char kUsage[] =
    "usage: mutate [options] <target>...\n"
    "  target: a routine (BB:AAAA or its label), a folder under game/\n"
    "          (field, field/stepping) or all\n"
    "  -j N              mutants tested side by side (default 8)\n"
    "  --limit SECONDS   time a mutant's tests may take (default: four times\n"
    "                    the unslipped run and two seconds more)\n"
    "  --list            list the slips and the tests chosen; run nothing\n"
    "  --caught          list the caught slips too\n"
    "  --build DIR       the build folder (default: " MUTATE_BUILD_DIR ")\n"
    "  --equivalent PATH the equivalent-mutant lists: a file, or a folder of .txt\n"
    "                    files (default: tools/mutate/equivalent)\n"
    "Exit status: 0 no slip survived, 1 some survived, 2 bad usage or input.\n";

bool read_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The slash at the end of `root` matters: without it, a folder whose name merely starts with the
// source folder's name would be cut as well. Paths outside the source folder stay whole.
std::string shown_path(const std::string& path) {
    const std::string root = std::string(MUTATE_SOURCE_DIR) + "/";
    return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

// `program` first holds the path in the build folder and is switched to the copy in the work
// folder before anything runs. `filter` may later be narrowed to leave out tests that fail on the
// unslipped image.
struct Group {  // the tests of one program that a routine's mutants run
    bool second = false;  // run only for the mutants that the first groups leave
    std::string program;
    std::vector<std::string> suites;
    std::string filter;
    double baseline_seconds = 0;
    const sm83entries::MapLabel* table = nullptr;  // when set, only for the slips of that table
};

struct Mutant {
    Slip slip;
    // Points into the `equivalents` map of `main`, which must outlive the mutants. Null means the
    // slip is not listed.
    const Equivalent* equivalent = nullptr;
    const sm83entries::MapLabel* table = nullptr;  // a table byte's table
    bool caught = false, timed_out = false;
    std::string caught_by;
};

struct RoutineRun {
    Routine routine;
    std::vector<std::string> test_files;
    std::vector<Group> groups;
    std::vector<Mutant> mutants;
    std::string problem;  // why its mutants were not run
    // Counts the jobs not yet finished or skipped; the routine's report is printed when it drops
    // to zero.
    size_t jobs_left = 0;
    double seconds = 0;
};

// Collects test names from the lines marked as failed in a test program's output. "[  FAILED  ]
// Walk.Stops (3 ms)" gives Walk.Stops, while the summary "[  FAILED  ] 2 tests, listed below:" is
// cut to "2" and dropped for want of a dot. The set removes the repeats, as a failed test is
// printed when it fails and again in the summary. An output that cannot be read gives an empty
// list.
std::vector<std::string> failed_tests(const std::string& output_path) {
    std::string text;
    read_file(output_path, &text);
    std::set<std::string> failed;
    std::istringstream in(text);
    std::string line;
    const std::string mark = "[  FAILED  ] ";
    while (std::getline(in, line)) {
        if (line.compare(0, mark.size(), mark) != 0) continue;
        std::string name = line.substr(mark.size());
        name = name.substr(0, name.find_first_of(" ,"));  // "Suite.Name, where GetParam() = ..."
        if (name.find('.') != std::string::npos) failed.insert(name);
    }
    return {failed.begin(), failed.end()};
}

void print_routine(const AssembledImage& image, const RoutineRun& r, bool show_caught) {
    size_t caught = 0, equivalent = 0, survived = 0;
    for (const Mutant& m : r.mutants) {
        // An equivalent slip gets no job, so it must be sorted out first or it would count as
        // survived.
        if (m.equivalent) ++equivalent;
        else if (m.caught) ++caught;
        else ++survived;
    }
    std::printf("%s %s  %s\n", sm83entries::format_place(r.routine.entry).c_str(), r.routine.name.c_str(),
                shown_path(r.routine.source).c_str());
    // With a problem set no mutant ran, so the counts above would show slips as survived that were
    // not tested.
    if (!r.problem.empty()) {
        std::printf("  %zu slips not run: %s\n", r.mutants.size(), r.problem.c_str());
        return;
    }
    std::string tests;
    for (const std::string& t : r.test_files) tests += " " + fs::path(t).filename().string();
    std::printf("  %zu slips: %zu caught, %zu equivalent, %zu survived (%.1f s; tests:%s)\n", r.mutants.size(), caught,
                equivalent, survived, r.seconds, tests.c_str());
    for (const Mutant& m : r.mutants) {
        if (m.equivalent || (m.caught && !show_caught)) continue;
        const Slip& s = m.slip;
        const std::string what = describe(s);
        // A table byte shows the line of the instruction that names the table.
        std::printf("  %s %s  %-34s %s  [%s]%s\n", m.caught ? "caught  " : "survived",
                    sm83entries::format_place(s.at).c_str(), what.c_str(),
                    shown_path(image.line_of(s.instruction)).c_str(), slip_kind_name(s.kind),
                    m.timed_out ? " (timed out)" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string build_dir = MUTATE_BUILD_DIR;
    std::string equivalent_path = std::string(MUTATE_SOURCE_DIR) + "/tools/mutate/equivalent";
    int parallel = 8;
    double limit = 0;
    bool list_only = false, show_caught = false;
    std::vector<std::string> targets;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves the loop past it. When there is
        // none it returns false, the chain of tests goes on, and the option ends in the bad-option
        // branch. For `--build` and `--equivalent` this call does all the work, hence their empty
        // bodies.
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "-j" && value(&v)) {
            parallel = std::atoi(v.c_str());
        } else if (arg.size() > 2 && arg.compare(0, 2, "-j") == 0) {
            parallel = std::atoi(arg.c_str() + 2);
        } else if (arg == "--limit" && value(&v)) {
            limit = std::atof(v.c_str());
        } else if (arg == "--build" && value(&build_dir)) {
        } else if (arg == "--equivalent" && value(&equivalent_path)) {
        } else if (arg == "--list") {
            list_only = true;
        } else if (arg == "--caught") {
            show_caught = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "mutate: bad option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            targets.push_back(arg);
        }
    }
    // `atoi` gives 0 for text that is not a number, so `-j x` ends here too.
    if (targets.empty() || parallel < 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();

    // The built image, its map and line list.
    const std::string image_path = build_dir + "/game/orlenwick.gbc";
    const std::string map_path = build_dir + "/game/orlenwick.map";
    const std::string lines_path = build_dir + "/game/orlenwick.lines";
    AssembledImage image;
    std::string text, error;
    if (!read_file(image_path, &text)) {
        std::fprintf(stderr, "mutate: cannot read %s (build quillfire_builtin_rom first)\n", image_path.c_str());
        return 2;
    }
    image.bytes.assign(text.begin(), text.end());
    if (!read_file(map_path, &text) || !sm83entries::parse_map(text, map_path, &image.map, &error)) {
        // `error` is still empty when the file could not be read, since the parser was then not
        // called; that tells the two failures apart.
        std::fprintf(stderr, "mutate: %s\n", error.empty() ? ("cannot read " + map_path).c_str() : error.c_str());
        return 2;
    }
    if (!read_file(lines_path, &text) || !parse_line_list(text, lines_path, &image.lines, &error)) {
        std::fprintf(stderr, "mutate: %s\n", error.empty() ? ("cannot read " + lines_path).c_str() : error.c_str());
        return 2;
    }
    // Mutants keep pointers to the entries of this map, so it must be filled before they are made
    // and stay unchanged afterwards.
    std::unordered_map<std::string, Equivalent> equivalents;
    {
        std::vector<std::string> errors;
        for (const std::string& file : equivalent_list_files(equivalent_path)) {
            if (!read_file(file, &text)) {
                errors.push_back("cannot read " + file);
                continue;
            }
            // The result can be ignored because bad lines are collected in `errors`. Every list is
            // read before giving up, so one run shows the mistakes of all of them.
            parse_equivalents(text, shown_path(file), &equivalents, &errors);
        }
        if (!errors.empty()) {
            for (const std::string& e : errors) std::fprintf(stderr, "mutate: %s\n", e.c_str());
            return 2;
        }
        // A stale entry does not stop the run.
        for (const std::string& e : stale_equivalents(equivalents, image)) {
            std::fprintf(stderr, "mutate: warning: %s\n", e.c_str());
        }
    }

    const std::string game_dir = std::string(MUTATE_SOURCE_DIR) + "/game";
    const std::string tests_dir = std::string(MUTATE_SOURCE_DIR) + "/tests/game";
    const std::vector<Routine> all = find_routines(image);
    std::vector<Routine> chosen;
    // Targets may overlap, such as a folder and a routine inside it. The entry's key lets a
    // routine in once, at its first mention.
    std::set<uint32_t> seen;
    for (const std::string& t : targets) {
        const std::vector<Routine> found = select_routines(all, t, game_dir);
        if (found.empty()) {
            std::fprintf(stderr, "mutate: no routine is %s\n", t.c_str());
            return 2;
        }
        for (const Routine& r : found) {
            if (seen.insert(r.entry.key()).second) chosen.push_back(r);
        }
    }
    const std::vector<TestFile> test_files = read_test_files(tests_dir);
    // The order is fixed by `TestFile::observed`, which is used as an index: false takes the first
    // program, true the second.
    const std::string programs[2] = {build_dir + "/tests/game/game_routine_tests",
                                     build_dir + "/tests/game/game_routine_observed_tests"};

    // Indexed like `all`, with the callers given as indices into `all` too. `index_of` turns a
    // routine's entry into that index; the `at` lookup below relies on the chosen routines coming
    // from `all`.
    const std::vector<std::vector<size_t>> callers = find_callers(image, all);
    std::unordered_map<uint32_t, size_t> index_of;
    for (size_t i = 0; i < all.size(); ++i) index_of.emplace(all[i].entry.key(), i);
    std::vector<RoutineRun> runs;
    for (const Routine& r : chosen) {
        RoutineRun run;
        run.routine = r;
        for (Slip& s : routine_slips(image, r)) {
            Mutant m;
            m.slip = std::move(s);
            const auto it = equivalents.find(slip_key(m.slip));
            if (it != equivalents.end()) m.equivalent = &it->second;
            if (m.slip.kind == SlipKind::TableByte) m.table = table_holding(image, m.slip.at);
            run.mutants.push_back(std::move(m));
        }
        // A routine without slips is dropped here, so it is missing from the listing and from the
        // final count of routines.
        if (run.mutants.empty()) continue;
        // The routine itself comes first, then its callers, whose tests may exercise it
        // indirectly.
        std::vector<std::pair<std::string, Place>> names = {{r.name, r.entry}};
        for (size_t c : callers[index_of.at(r.entry.key())]) names.emplace_back(all[c].name, all[c].entry);
        // First the files that name the routine (or else its callers' files,
        // or else its folder); the rest only for the mutants those leave.
        const TestChoice choice = tests_of(test_files, names, r.source, game_dir, tests_dir);
        std::vector<const TestFile*> stages[2];
        for (const auto* set : {&choice.named, &choice.callers, &choice.folder}) {
            // The first set that is not empty fills stage 0, and the sets after it go to stage 1.
            // With no file naming the routine, two callers' files and three in the folder, stage 0
            // gets the two and stage 1 the three.
            std::vector<const TestFile*>& into = stages[stages[0].empty() ? 0 : 1];
            into.insert(into.end(), set->begin(), set->end());
        }
        // A group per test program of `files`' suites.
        const auto add_groups = [&](const std::vector<const TestFile*>& files, bool second,
                                    const sm83entries::MapLabel* table) {
            std::vector<std::string> suites[2];
            for (const TestFile* f : files) {
                run.test_files.push_back(f->path);
                // The bool picks the slot of the program that holds the suite, 0 or 1, matching
                // `programs`.
                for (const std::string& s : f->suites) suites[f->observed].push_back(s);
            }
            for (int p = 0; p < 2; ++p) {
                if (!suites[p].empty()) {
                    // A program with none of these suites gets no group, so one call adds at most
                    // two. The zero stands in `baseline_seconds` until the baseline run is timed.
                    run.groups.push_back({second, programs[p], suites[p], gtest_filter(suites[p], {}), 0, table});
                }
            }
        };
        add_groups(stages[0], false, nullptr);
        add_groups(stages[1], true, nullptr);
        // A table's bytes may be checked where its content is, outside the
        // routine's folders: the files that name the table run too, last, for
        // the slips of that table that the others leave.
        std::set<const sm83entries::MapLabel*> tables;
        // Gathers each table once, however many of its bytes have slips.
        for (const Mutant& m : run.mutants) {
            if (m.table) tables.insert(m.table);
        }
        for (const sm83entries::MapLabel* table : tables) {
            std::vector<const TestFile*> naming;
            for (const TestFile& f : test_files) {
                if (std::find(run.test_files.begin(), run.test_files.end(), f.path) == run.test_files.end() &&
                    names_routine(f.text, table->name, table->at)) {
                    naming.push_back(&f);
                }
            }
            add_groups(naming, true, table);
        }
        // Having no groups means no jobs, so without this text the slips would be reported as
        // survived.
        if (run.groups.empty()) run.problem = "no test names the routine or sits in its folder";
        // Later steps keep pointers to the elements of `runs`, so nothing may be added to it after
        // this loop.
        runs.push_back(std::move(run));
    }

    // Listing ends before the test programs are looked for, so it works when they are not built.
    // The image, map and line list are still needed.
    if (list_only) {
        for (const RoutineRun& r : runs) {
            std::printf("%s %s  %s\n", sm83entries::format_place(r.routine.entry).c_str(), r.routine.name.c_str(),
                        shown_path(r.routine.source).c_str());
            for (const std::string& t : r.test_files) std::printf("  test %s\n", shown_path(t).c_str());
            for (const Mutant& m : r.mutants) {
                const Slip& s = m.slip;
                std::printf("  %-20s %-34s %s  [%s]%s\n", slip_key(s).c_str(), describe(s).c_str(),
                            shown_path(image.line_of(s.instruction)).c_str(), slip_kind_name(s.kind),
                            m.equivalent ? "  (equivalent)" : "");
            }
        }
        return 0;
    }

    // Checked before the work folder is made, so there is nothing to clean up on this way out.
    for (const std::string& p : programs) {
        if (access(p.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "mutate: cannot run %s (build game_routine_tests and game_routine_observed_tests)\n",
                         p.c_str());
            return 2;
        }
    }
    // The process id keeps runs going on at the same time in separate folders.
    const fs::path work = fs::temp_directory_path() / ("mutate_" + std::to_string(getpid()));
    fs::create_directories(work);
    stop_on_signals();
    // The test programs are linked (or copied) into the work folder, so that a
    // rebuild while the mutants run does not change them.
    std::map<std::string, std::string> program_copy;
    for (const std::string& p : programs) {
        const fs::path copy = work / fs::path(p).filename();
        std::error_code ec;
        fs::create_hard_link(p, copy, ec);
        // A hard link cannot cross file systems, so a temporary folder on another one needs a real
        // copy. `ec` is set anew by the copy and then tells whether that worked.
        if (ec) fs::copy_file(p, copy, ec);
        if (ec) {
            std::fprintf(stderr, "mutate: cannot copy %s to %s\n", p.c_str(), work.c_str());
            fs::remove_all(work);
            return 2;
        }
        program_copy[p] = copy.string();
    }
    // Must come before the baselines: their cache is keyed by program and filter, and the commands
    // take the program from the group.
    for (RoutineRun& r : runs) {
        for (Group& g : r.groups) g.program = program_copy.at(g.program);
    }
    // Asked after each batch of jobs. When a stop was requested it removes the work folder, and
    // `main` then leaves with status 2 without the closing summary.
    auto stopped = [&]() {
        if (!stop_requested()) return false;
        fs::remove_all(work);
        std::fprintf(stderr, "mutate: stopped\n");
        return true;
    };

    // The tests on the unslipped image first: their time sets the limit, and
    // a test that fails there (one that needs the translated routines) is
    // left out of the mutants' runs.
    struct Baseline {
        RoutineRun* run;
        size_t group;
    };
    std::vector<Baseline> baselines;
    std::map<std::string, std::pair<double, std::vector<std::string>>> baseline_cache;  // program + filter
    // -> seconds and the tests that failed ("*": the run itself failed)
    for (RoutineRun& r : runs) {
        for (size_t g = 0; g < r.groups.size(); ++g) baselines.push_back({&r, g});
    }
    std::map<std::string, size_t> first_of;  // program + filter -> the baseline job that runs it
    std::vector<bool> runs_it(baselines.size());
    for (size_t i = 0; i < baselines.size(); ++i) {
        const Group& g = baselines[i].run->groups[baselines[i].group];
        // `emplace` succeeds for the first baseline with a given program and filter. If baselines
        // 0 and 3 share both, 0 runs and 3 takes its result from `baseline_cache`.
        runs_it[i] = first_of.emplace(g.program + " " + g.filter, i).second;
    }
    run_jobs(
        baselines.size(), parallel,
        [&](size_t i) -> std::optional<Command> {
            // An empty command means the job has nothing to run.
            if (!runs_it[i]) return std::nullopt;
            const Group& g = baselines[i].run->groups[baselines[i].group];
            Command c;
            // Runs without `--gtest_fail_fast`, unlike the mutants, because every failing test
            // must be known to be left out later.
            c.argv = {g.program, "--gtest_filter=" + g.filter};
            c.environment = {{"QUILLFIRE_GUEST_IMAGE", image_path}};
            c.output = (work / ("baseline_" + std::to_string(i) + ".txt")).string();
            // A fixed ceiling of 20 minutes, as there is no measured time yet to derive one from.
            c.limit_seconds = 1200;
            return c;
        },
        [&](size_t i, Outcome outcome, double seconds) {
            const Group& g = baselines[i].run->groups[baselines[i].group];
            const std::string output = (work / ("baseline_" + std::to_string(i) + ".txt")).string();
            std::vector<std::string> failed = failed_tests(output);
            // "*" marks a run that gives no usable list: it timed out, or it failed without naming
            // a test, as a crash can. It cannot be mistaken for a test, since `failed_tests` keeps
            // names with a dot.
            if (outcome == Outcome::TimedOut) failed = {"*"};
            if (outcome == Outcome::Failed && failed.empty()) failed = {"*"};
            baseline_cache[g.program + " " + g.filter] = {seconds, failed};
            fs::remove(output);
        });
    if (stopped()) return 2;
    for (Baseline& b : baselines) {
        Group& g = b.run->groups[b.group];
        // Looked up before `g.filter` is changed below, as the filter is part of the key.
        // `operator[]` would add an empty result under a changed filter.
        const auto& [seconds, failed] = baseline_cache[g.program + " " + g.filter];
        g.baseline_seconds = seconds;
        if (!failed.empty() && failed[0] == "*") {
            // One such group keeps all of the routine's mutants from running, even if its other
            // groups passed.
            b.run->problem = "the tests do not run on the unslipped image";
        } else if (!failed.empty()) {
            std::string names;
            for (const std::string& f : failed) names += " " + f;
            std::fprintf(stderr, "mutate: %s: left out, failing on the unslipped image:%s\n",
                         b.run->routine.name.c_str(), names.c_str());
            // Builds the filter again from the suites, now without the failing tests. Otherwise
            // these would fail on the mutants too and make every slip look caught.
            g.filter = gtest_filter(g.suites, failed);
        }
    }

    // The mutants: one job per mutant and test program, the next skipped once
    // one catches it.
    struct Job {
        RoutineRun* run;
        size_t mutant;
        size_t group;
    };
    std::vector<Job> jobs;
    // Stage 0 of all routines is queued before any stage 1 job, so by the time the wider tests
    // come up many mutants are already caught and their jobs can be skipped.
    for (int stage = 0; stage < 2; ++stage) {  // the folder's other tests after every first run
        for (RoutineRun& r : runs) {
            if (!r.problem.empty()) continue;
            for (size_t m = 0; m < r.mutants.size(); ++m) {
                if (r.mutants[m].equivalent) continue;
                for (size_t g = 0; g < r.groups.size(); ++g) {
                    const Group& group = r.groups[g];
                    // A group without a table serves every mutant of the routine. A group with one
                    // serves the mutants whose byte lies in that same table, compared by pointer.
                    if (group.second == (stage == 1) && (!group.table || group.table == r.mutants[m].table)) {
                        jobs.push_back({&r, m, g});
                    }
                }
            }
        }
    }
    // Counted in full before any job starts; otherwise a routine could reach zero and be printed
    // while some of its jobs were still to come.
    for (const Job& j : jobs) ++j.run->jobs_left;
    std::vector<const RoutineRun*> printed;
    // Runs once for each job, finished or skipped. The seconds are a sum over jobs, so with
    // several side by side they can exceed the time that passed.
    auto job_over = [&](const Job& j, double seconds) {
        j.run->seconds += seconds;
        if (--j.run->jobs_left == 0) {
            print_routine(image, *j.run, show_caught);
            std::fflush(stdout);
            printed.push_back(j.run);
        }
    };
    run_jobs(
        jobs.size(), parallel,
        [&](size_t i) -> std::optional<Command> {
            const Job& j = jobs[i];
            Mutant& m = j.run->mutants[j.mutant];
            // An earlier group has caught this mutant. The job must still be counted off here, or
            // the routine's report would not come out when its last job is over.
            if (m.caught) {
                job_over(j, 0);
                return std::nullopt;
            }
            // A new copy for each job, so a mutant holds its own slip and no other.
            std::vector<uint8_t> bytes = image.bytes;
            const size_t at = image.offset_of(m.slip.at);
            // Overwrites in place, which keeps the image's size and the addresses of all other
            // bytes.
            std::copy(m.slip.after.begin(), m.slip.after.end(), bytes.begin() + std::ptrdiff_t(at));
            // Named by job, not by mutant, because two jobs of one mutant may run at the same time
            // and each removes its own file.
            const std::string path = (work / ("mutant_" + std::to_string(i) + ".gbc")).string();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the command that reads it is returned.
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                       std::streamsize(bytes.size()));
            const Group& g = j.run->groups[j.group];
            Command c;
            // One failure is enough to catch a slip, so the run may stop at the first.
            c.argv = {g.program, "--gtest_filter=" + g.filter, "--gtest_fail_fast"};
            c.environment = {{"QUILLFIRE_GUEST_IMAGE", path}};
            // A baseline of 1.5 s allows 4 * 1.5 + 2 = 8 s. The fixed two seconds keep very short
            // baselines from giving a limit that starting the program alone could exceed. A
            // `--limit` of zero or less means this default.
            c.limit_seconds = limit > 0 ? limit : 4 * g.baseline_seconds + 2;
            return c;
        },
        [&](size_t i, Outcome outcome, double seconds) {
            const Job& j = jobs[i];
            Mutant& m = j.run->mutants[j.mutant];
            fs::remove(work / ("mutant_" + std::to_string(i) + ".gbc"));
            // A timeout counts as caught as well, since a slip can make a routine loop forever.
            if (outcome != Outcome::Passed) {
                m.caught = true;
                m.timed_out = outcome == Outcome::TimedOut;
            }
            // Must follow the marking above: this call may print the routine's report, which reads
            // `caught` and `timed_out`.
            job_over(j, seconds);
        });
    if (stopped()) return 2;
    fs::remove_all(work);

    size_t slips = 0, caught = 0, equivalent = 0, survived = 0, not_run = 0;
    for (const RoutineRun& r : runs) {
        // Routines that had no jobs were not printed on the way: those with a problem, and those
        // whose slips are all equivalent.
        if (std::find(printed.begin(), printed.end(), &r) == printed.end()) print_routine(image, r, show_caught);
        for (const Mutant& m : r.mutants) {
            ++slips;
            if (m.equivalent) ++equivalent;
            else if (!r.problem.empty()) ++not_run;
            else if (m.caught) ++caught;
            else ++survived;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu routines, %zu slips: %zu caught, %zu equivalent, %zu survived, %zu not run (%.0f s)\n",
                runs.size(), slips, caught, equivalent, survived, not_run, seconds);
    // Slips that were not run also give 1, so a success status means that every slip was either
    // caught or listed as equivalent.
    return survived || not_run ? 1 : 0;
}
