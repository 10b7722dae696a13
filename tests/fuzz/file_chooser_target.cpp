// The file chooser's answer under fuzzing: the input is the text the chooser
// process printed, parsed into a path as the program parses it.
// Checked: a chosen path is the text without its closing newline, is not
// empty, holds no zero byte (the file opened would be another one) and fits
// the capacity; a path too long is said so rather than cut; anything else is
// a cancel; only a choice changes the path; the path printed again gives the
// same choice.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/app/file_chooser.h"

namespace {

using fuzz_support::check;

constexpr const char* kUntouched = "untouched";

}  // namespace

int fuzz_file_chooser_input(const uint8_t* data, size_t size) {
    const std::string_view output(reinterpret_cast<const char*>(data), size);
    std::string_view text = output;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);

    std::string path = kUntouched;
    switch (gb_parse_chooser_output(output, &path)) {
        case GBFileChoice::chosen: {
            check(path == text, "the path is the text without its closing newline");
            check(!path.empty() && path.size() <= GB_CHOSEN_PATH_CAPACITY, "a chosen path fits");
            check(path.find('\0') == std::string::npos, "a chosen path holds no zero byte");
            std::string again = kUntouched;
            check(gb_parse_chooser_output(path + "\n", &again) == GBFileChoice::chosen && again == path,
                  "the path printed again is the same choice");
            break;
        }
        case GBFileChoice::path_too_long:
            check(text.size() > GB_CHOSEN_PATH_CAPACITY, "only a path over the capacity is too long");
            check(path == kUntouched, "a path too long is not taken");
            break;
        case GBFileChoice::cancelled:
            check(text.empty() || text.find('\0') != std::string_view::npos, "only nothing or no path is a cancel");
            check(path == kUntouched, "a cancel takes no path");
            break;
        default: check(false, "the choice is one of the three");
    }
    return 0;
}
