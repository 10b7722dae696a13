// Paths that are not regular files, for the readers and writers that must
// refuse them: a FIFO (whose plain open waits for a writer for ever), a
// character device and links. A reader that would wait ends the test
// process through WaitGuard's alarm instead of hanging it.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>

// False when it cannot be made.
inline bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

// A device like /dev/null, where the system lets the test make one.
inline bool make_null_device(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// While it lives, a call that waits for ever ends the process (SIGALRM).
struct WaitGuard {
    explicit WaitGuard(unsigned seconds = 10) { ::alarm(seconds); }
    ~WaitGuard() { ::alarm(0); }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;
};

// What is at `path`, not following a link: 'f' a regular file, 'l' a link,
// 'p' a FIFO, 'c' a character device, 'd' a folder, '-' nothing.
inline char kind_of(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return '-';
    if (S_ISLNK(info.st_mode)) return 'l';
    if (S_ISFIFO(info.st_mode)) return 'p';
    if (S_ISCHR(info.st_mode)) return 'c';
    if (S_ISDIR(info.st_mode)) return 'd';
    return S_ISREG(info.st_mode) ? 'f' : '?';
}

// The permission bits of what `path` names.
inline unsigned mode_of(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 07777) : 0;
}
