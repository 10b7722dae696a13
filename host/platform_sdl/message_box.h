// Error messages for the user: a message box on an interactive desktop,
// else a line on standard error, so an unattended run never blocks.
#pragma once

void gb_platform_show_error(const char* text);
