// A file chooser shown by the desktop's zenity tool.
#pragma once

#include <string>
#include <string_view>

enum class GBFileChoice { chosen, cancelled, path_too_long };

// Longest path accepted from the chooser, in bytes.
constexpr size_t GB_CHOSEN_PATH_CAPACITY = 4095;

// Runs `zenity --file-selection` with the title and the cartridge filters.
// Cancelled also when zenity is missing or fails.
GBFileChoice gb_choose_file_with_zenity(const char* title, std::string* path);

// What a chooser that exited with success printed, as a choice: the path is
// the text without its closing newline; empty text, or text that no path can
// be (a zero byte), is cancelled; a path longer than GB_CHOSEN_PATH_CAPACITY
// is too long. `path` changes only when a path is chosen.
GBFileChoice gb_parse_chooser_output(std::string_view output, std::string* path);
