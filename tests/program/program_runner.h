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

// The same run started in the background: the test can watch its output
// files (`folder`/.stdout and .stderr) and signal it, then collect it.
struct StartedProgram {
    int pid = -1;
    std::string folder;
};
StartedProgram start_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder,
                             const std::vector<std::pair<std::string, std::string>>& env = {});
// Waits for the program to end.
ProgramRun finish_program(const StartedProgram& started);

std::string read_text_file(const std::string& path);
