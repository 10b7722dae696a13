// Where the public test ROMs are: $QUILLFIRE_TESTROM_DIR when set, else the
// folder found when the build was configured (QUILLFIRE_TESTROM_DIR).
#pragma once

#include <cstdlib>
#include <string>

inline std::string testrom_folder() {
    const char* from_environment = std::getenv("QUILLFIRE_TESTROM_DIR");
    if (from_environment && *from_environment) return from_environment;
    return QUILLFIRE_TESTROM_DIR;
}

// A file below the test-ROM folder.
inline std::string testrom_path(const std::string& name) { return testrom_folder() + "/" + name; }
