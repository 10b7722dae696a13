// The process entry. SDL's entry code turns `main` into SDL_main where the
// platform needs it (converting the command line to UTF-8 on Windows).
#include <SDL.h>

#include "host/app/driver.h"

int main(int argc, char* argv[]) { return Orlenwick_I___II__USA__main(argc, argv); }
