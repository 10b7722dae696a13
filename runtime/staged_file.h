// Files written through a staging file "<target>.tmp-v1" that replaces the
// target only once it is complete on disk, so a failed write leaves the
// previous file as it was.
#pragma once

#include <cstdio>
#include <string>

inline constexpr const char* GB_STAGE_SUFFIX = ".tmp-v1";

struct GBStagedFile {
    std::string target;
    std::string stage;
    FILE* file = nullptr;  // the open staging file
};

// Creates (or truncates) the staging file beside the target.
bool gbrt_staged_open(GBStagedFile* staged, const char* target);
// Flushes the staging file to disk, closes it and renames it over the target;
// on any failure the staging file is removed and the target is untouched.
bool gbrt_staged_commit(GBStagedFile* staged);
// Closes and removes the staging file.
void gbrt_staged_discard(GBStagedFile* staged);
