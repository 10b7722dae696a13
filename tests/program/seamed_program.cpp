// The program with its start-up dialog replaced, for tests that run it as a
// process: the "chosen" file is the one QUILLFIRE_TEST_ROM names, and an
// unset or empty variable cancels the choice.
#include <cstdlib>
#include <string>

#include "host/app/driver.h"

int main(int argc, char** argv) {
    g_rom_prompt_host.choose_path = [](std::string* path) {
        const char* chosen = std::getenv("QUILLFIRE_TEST_ROM");
        if (!chosen || !*chosen) return false;
        *path = chosen;
        return true;
    };
    return Orlenwick_I___II__USA__main(argc, argv);
}
