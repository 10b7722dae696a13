// A file chooser shown by the desktop's zenity tool.
#pragma once

#include <string>

enum class GBFileChoice { chosen, cancelled, path_too_long };

// Longest path accepted from the chooser, in bytes.
constexpr size_t GB_CHOSEN_PATH_CAPACITY = 4095;

// Runs `zenity --file-selection` with the title and the cartridge filters.
// Cancelled also when zenity is missing or fails.
GBFileChoice gb_choose_file_with_zenity(const char* title, std::string* path);
