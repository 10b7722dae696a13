#include "runtime/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

GBInputFile gbrt_open_input_file(const char* path, GBInputLinks links) {
    GBInputFile input;
    if (!path || !*path) {
        input.status = GBInputStatus::missing;
        input.error = ENOENT;
        return input;
    }
    // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever.
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links == GBInputLinks::refuse) flags |= O_NOFOLLOW;
    const int fd = ::open(path, flags);
    if (fd < 0) {
        input.error = errno;
        if (errno == ENOENT) {
            input.status = GBInputStatus::missing;
        } else if (errno == ELOOP && links == GBInputLinks::refuse) {
            input.status = GBInputStatus::not_regular;  // the link itself
        } else {
            input.status = GBInputStatus::failed;
        }
        return input;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        input.error = known ? 0 : errno;
        input.status = known ? GBInputStatus::not_regular : GBInputStatus::failed;
        ::close(fd);
        return input;
    }
    // Reads of a regular file never wait; the flag goes all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    input.file = ::fdopen(fd, "rb");
    if (!input.file) {
        input.error = errno;
        ::close(fd);
        return input;
    }
    input.status = GBInputStatus::opened;
    input.size = uint64_t(info.st_size);
    return input;
}
