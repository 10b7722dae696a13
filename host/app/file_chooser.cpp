/*
 * Lets the user pick a ROM file by running zenity as a child process and reading the path it
 * prints. The chooser puts the child's output on a pipe, drains it, waits for the exit status and
 * then hands the text to the parser. A failure to start or finish the child properly counts as a
 * cancelled choice, and `path` is written only when a file was chosen.
 */
#include "host/app/file_chooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

extern char** environ;

namespace {

// Reads the child's output to its end (so it never blocks on a full pipe),
// keeping at most `capacity` + 1 bytes.
std::string read_all(int fd, size_t capacity) {
    std::string text;
    char chunk[1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size_t room = capacity + 1 > text.size() ? capacity + 1 - text.size() : 0;
        text.append(chunk, size_t(n) < room ? size_t(n) : room);
    }
    return text;
}

int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

GBFileChoice gb_choose_file_with_zenity(const char* title, std::string* path) {
    std::string title_arg = std::string("--title=") + title;
    const char* argv[] = {"zenity",
                          "--file-selection",
                          title_arg.c_str(),
                          "--file-filter=Game Boy ROMs (*.gb;*.gbc;*.bin) | *.gb *.gbc *.bin",
                          "--file-filter=All Files (*.*) | *",
                          nullptr};
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return GBFileChoice::cancelled;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int spawned = ::posix_spawnp(&pid, "zenity", &actions, nullptr, const_cast<char* const*>(argv), environ);
    // The parent's write end is closed next: while it stayed open, the read below would never
    // reach the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    if (spawned != 0) {
        ::close(pipe_fds[0]);
        return GBFileChoice::cancelled;
    }
    // Leaves room for the newline and one byte more, so that overlong paths show. With a capacity
    // of 4, up to 6 bytes are kept: "abcd\n" strips to 4 and fits, "abcde\n" strips to 5 and is
    // too long.
    std::string output = read_all(pipe_fds[0], GB_CHOSEN_PATH_CAPACITY + 1);
    ::close(pipe_fds[0]);
    if (wait_for(pid) != 0) return GBFileChoice::cancelled;

    return gb_parse_chooser_output(output, path);
}

GBFileChoice gb_parse_chooser_output(std::string_view output, std::string* path) {
    // Takes off one newline only, so a file name that itself ends in a newline keeps its own.
    if (!output.empty() && output.back() == '\n') output.remove_suffix(1);
    if (output.size() > GB_CHOSEN_PATH_CAPACITY) return GBFileChoice::path_too_long;
    // No path holds a zero byte: the file opened would be another one, the
    // part before it.
    if (output.empty() || output.find('\0') != std::string_view::npos) return GBFileChoice::cancelled;
    *path = output;
    return GBFileChoice::chosen;
}
