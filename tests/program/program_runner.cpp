/*
 * Forks a child that moves into the given folder, sends its output streams to files there, sets
 * its environment and executes the program, while the parent gets a handle back at once.
 * Collecting takes that handle, waits for the child, then reads both files into the result and
 * deletes them. The two halves share nothing but the handle and those fixed file names, so a
 * folder serves one run at a time and a started run is collected once.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

StartedProgram start_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder, const std::vector<std::pair<std::string, std::string>>& env) {
    // The child opens these paths after its chdir, the parent from its own folder, so `folder` has
    // to be absolute.
    const std::string out_path = folder + "/.stdout";
    const std::string err_path = folder + "/.stderr";
    const pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid == 0) {
        // A test stopped at its timeout takes its program with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before the death signal was armed would never trigger it; the changed
        // parent id shows that case.
        if (::getppid() != parent) ::_exit(127);
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUILLFIRE_BENCHMARK");
        ::unsetenv("QUILLFIRE_TEST_ROM");
        ::unsetenv("GBRT_PPU_TRACE");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);  // SDL's preference folder
        // Applied last, so a caller's value replaces a default set above.
        for (const auto& [name, value] : env) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    return {int(pid), folder};
}

ProgramRun finish_program(const StartedProgram& started) {
    const pid_t pid = started.pid;
    const std::string out_path = started.folder + "/.stdout";
    const std::string err_path = started.folder + "/.stderr";
    ProgramRun run;
    int status = 0;
    // A child ended by a signal leaves -1 here; 127 can mean that its set-up or execv failed.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.out = read_text_file(out_path);
    run.err = read_text_file(err_path);
    ::unlink(out_path.c_str());
    ::unlink(err_path.c_str());
    return run;
}

ProgramRun run_program(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::pair<std::string, std::string>>& env) {
    return finish_program(start_program(program, args, folder, env));
}
