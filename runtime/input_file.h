// Opening the files the program reads (savestates, data mods, battery and
// clock files, preferences, a chosen cartridge): without waiting on a FIFO
// or a device, and only when the path is a regular file.
#pragma once

#include <cstdint>
#include <cstdio>

enum class GBInputStatus : uint8_t {
    opened,
    missing,      // nothing at the path
    not_regular,  // a FIFO, device, folder or socket (or a link, when links are not followed)
    failed,       // any other failure, with its errno
};

enum class GBInputLinks : uint8_t { follow, refuse };

struct GBInputFile {
    FILE* file = nullptr;  // open for binary reading when opened; the caller closes it
    GBInputStatus status = GBInputStatus::failed;
    uint64_t size = 0;  // the file's size when opened
    int error = 0;      // errno of a failed open
};

// A path that is a link counts as the file it names, or is refused as not
// regular with GBInputLinks::refuse.
GBInputFile gbrt_open_input_file(const char* path, GBInputLinks links = GBInputLinks::follow);
