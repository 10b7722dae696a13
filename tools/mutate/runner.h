// Test programs run side by side, each in a process group of its own with a
// time limit after which the group is killed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sm83mutate {

struct Command {
    std::vector<std::string> argv;                               // argv[0]: the program's path
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
    std::string output;  // file for standard output and error; "" = discarded
    double limit_seconds = 60;
};

enum class Outcome { Passed, Failed, TimedOut };

// Set by SIGINT or SIGTERM once stop_on_signals() ran: run_jobs() then kills
// what runs and returns.
bool stop_requested();
void stop_on_signals();

// Runs jobs 0 .. count-1, at most `parallel` at a time, in order. `start(i)`
// gives job i's command, or nothing to skip it; `finish(i, outcome, seconds)`
// is called as each ends. Both are called on this thread.
void run_jobs(size_t count, int parallel, const std::function<std::optional<Command>(size_t)>& start,
              const std::function<void(size_t, Outcome, double)>& finish);

}  // namespace sm83mutate
