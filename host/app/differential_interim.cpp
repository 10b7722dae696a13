// INTERIM: the differential runner is not built yet. This stand-in reports
// that and fails the run; the runner replaces this file.
#include <cstdio>
#include <cstring>

#include "host/app/differential.h"

bool gb_run_differential(GBContext*, GBContext*, const GBDifferentialOptions*, GBDifferentialResult* result) {
    static const char kMessage[] = "the differential runner is not built in this version";
    if (result) {
        std::memset(result, 0, sizeof *result);
        std::memcpy(result->message, kMessage, sizeof kMessage);
    }
    std::fprintf(stderr, "[DIFF] %s\n", kMessage);
    return false;
}
