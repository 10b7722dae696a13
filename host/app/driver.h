// The program: command line, configuration, the machine context, the host,
// the cartridge choice, one of the three loops, and the outputs at the end.
#pragma once

#include "host/app/rom_prompt.h"

// The whole run; returns the exit status: 0 success, 1 a start-up error or a
// failed write at the end, 2 a "Failed" serial verdict ended the run.
int Orlenwick_I___II__USA__main(int argc, char** argv);

// The start-up dialog and its error box: the platform's unless replaced
// before the run (the test build of the program replaces the dialog).
extern GBRomPromptHost g_rom_prompt_host;
