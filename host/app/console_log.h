// `--log-file`: standard output and standard error both into one file.
#pragma once

// Reopens standard output on `path` (created or truncated), joins standard
// error to it and makes both unbuffered. Prints the failure and returns false.
bool gb_redirect_console_to_file(const char* path);
