// A test folder for each program run: the program runs in it, keeps its
// battery and slot files in it (--save-dir, unless a test names another
// folder later on the command line) and its preferences under it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "differential_fallbacks.h"
#include "program_runner.h"

inline const std::string kProgram = QUILLFIRE_PROGRAM;
inline const std::string kSeamedProgram = QUILLFIRE_SEAMED_PROGRAM;

class Program : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("quillfire_program_" + std::to_string(::getpid()) + "_" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::vector<std::string> with_save_dir(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {"--save-dir", dir_.string()};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    // A differential run logs its fallbacks, and each must be on the
    // interpreter list or in RAM.
    ProgramRun run(const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, std::string>>& env = {}) {
        auto given = [&](const char* flag) { return std::find(args.begin(), args.end(), flag) != args.end(); };
        const bool differential = given("--differential");
        std::vector<std::string> all = args;
        if (differential && !given("--differential-log-fallbacks")) all.push_back("--differential-log-fallbacks");
        ProgramRun r = run_program(kProgram, with_save_dir(all), dir_.string(), env);
        if (differential) expect_only_listed_fallbacks(r.err);
        return r;
    }
    // The program with `rom` chosen in its start-up dialog.
    ProgramRun run_with_rom(const std::string& rom, const std::vector<std::string>& args,
                            std::vector<std::pair<std::string, std::string>> env = {}) {
        env.emplace_back("QUILLFIRE_TEST_ROM", rom);
        return run_program(kSeamedProgram, with_save_dir(args), dir_.string(), env);
    }
    // How often the entry trace `entries.txt` (--trace-entries) reached the
    // place ("1:4001": the bank in decimal, the address in lower-case hex):
    // its runs of lines, since dispatch and the interpreter may both note one
    // arrival.
    size_t traced(const std::string& entry) const {
        std::ifstream f(dir_ / "entries.txt");
        size_t count = 0;
        std::string last;
        for (std::string line; std::getline(f, line); last = line) count += line == entry && last != entry;
        return count;
    }

    std::filesystem::path dir_;
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
