// Runs the built program as a process with chosen arguments and environment.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    int status = -1;  // exit status, -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` in `folder` with SDL's dummy drivers, no display and SDL's
// preference folder under `folder`; `env` adds or replaces variables (an
// empty value removes one).
ProgramRun run_program(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::pair<std::string, std::string>>& env = {});

std::string read_text_file(const std::string& path);
