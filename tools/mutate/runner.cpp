/*
 * Runs numbered jobs as child processes, several at a time, each with a time limit. A single loop
 * checks for a stop request, fills the free slots and polls the children without blocking. Each
 * child gets its own process group, so that a kill also reaches the processes it started.
 */
#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace sm83mutate {

namespace {

using Clock = std::chrono::steady_clock;

// Nothing resets it: after a signal, later calls of run_jobs stop at once too.
volatile sig_atomic_t g_stop = 0;

void note_signal(int) { g_stop = 1; }

struct Running {
    pid_t pid;
    size_t job;
    Clock::time_point started;
    double limit;
    bool killed = false;
};

// Returns the child's pid, or -1 when fork fails. The child does not return from here: it ends in
// execv or _exit.
pid_t spawn(const Command& command) {
    std::vector<char*> argv;
    for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setpgid(0, 0);
    for (const auto& [name, value] : command.environment) setenv(name.c_str(), value.c_str(), 1);
    const int out = command.output.empty() ? open("/dev/null", O_WRONLY)
                                           : open(command.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }
    execv(argv[0], argv.data());
    // Reached when execv fails; the nonzero status makes the job Failed. _exit skips the exit
    // handlers and stdio buffers copied from the parent.
    _exit(127);
}

}  // namespace

bool stop_requested() { return g_stop != 0; }

void stop_on_signals() {
    signal(SIGINT, note_signal);
    signal(SIGTERM, note_signal);
}

void run_jobs(size_t count, int parallel, const std::function<std::optional<Command>(size_t)>& start,
              const std::function<void(size_t, Outcome, double)>& finish) {
    std::vector<Running> running;
    size_t next = 0;
    while (next < count || !running.empty()) {
        if (g_stop) {
            // All groups are killed before the first wait. finish is not called for these jobs.
            for (const Running& r : running) kill(-r.pid, SIGKILL);
            for (const Running& r : running) waitpid(r.pid, nullptr, 0);
            return;
        }
        while (next < count && int(running.size()) < (parallel < 1 ? 1 : parallel)) {
            const size_t job = next++;
            std::optional<Command> command = start(job);
            // A job without a command takes no slot and gets no finish call.
            if (!command) continue;
            const pid_t pid = spawn(*command);
            if (pid < 0) {
                finish(job, Outcome::Failed, 0);
                continue;
            }
            setpgid(pid, pid);  // as the child does, so that the group exists before a kill
            running.push_back({pid, job, Clock::now(), command->limit_seconds});
        }
        bool any = false;
        for (size_t i = 0; i < running.size();) {
            Running& r = running[i];
            int status = 0;
            const pid_t done = waitpid(r.pid, &status, WNOHANG);
            const double seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
            if (done == r.pid) {
                any = true;
                const Outcome outcome = r.killed                                           ? Outcome::TimedOut
                                        : WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Passed
                                                                                          : Outcome::Failed;
                // Copied because erase invalidates r. The next element moves to i, so i stays.
                const size_t job = r.job;
                running.erase(running.begin() + std::ptrdiff_t(i));
                finish(job, outcome, seconds);
                continue;
            }
            if (!r.killed && seconds > r.limit) {
                // The job stays listed until a later pass reaps it and reports TimedOut.
                kill(-r.pid, SIGKILL);
                r.killed = true;
            }
            ++i;
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace sm83mutate
