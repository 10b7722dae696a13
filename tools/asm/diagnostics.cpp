/*
 * Appends messages to one text buffer, each with its location and then the chain of macro calls
 * and REPT blocks it came from. Errors and warnings are counted apart, and the output cap applies
 * to errors alone.
 */
#include "diagnostics.h"

#include "source_files.h"

namespace sm83asm {

std::string loc_string(const Diagnostics& diag, SourceLoc loc) {
    if (loc.file == 0 || diag.files == nullptr || loc.file >= diag.files->files.size()) return "<command line>";
    return diag.files->files[loc.file].path + ":" + std::to_string(loc.line);
}

static void add_message(Diagnostics& diag, SourceLoc loc, const char* kind, const std::string& message) {
    diag.text += loc_string(diag, loc);
    diag.text += ": ";
    diag.text += kind;
    diag.text += ": ";
    diag.text += message;
    diag.text += '\n';
    // Nested expansions, innermost first; a runaway recursion is cut short.
    uint32_t expansion = loc.expansion;
    // Index 0 is the top level and ends the walk. Eight levels are printed; a ninth becomes "...".
    for (int depth = 0; expansion != 0 && expansion < diag.expansions.size(); ++depth) {
        const Expansion& e = diag.expansions[expansion];
        if (depth == 8) {
            diag.text += "    ...\n";
            break;
        }
        diag.text += "    in " + e.what + " at " + loc_string(diag, e.at) + "\n";
        expansion = e.at.expansion;
    }
}

void diag_error(Diagnostics& diag, SourceLoc loc, const std::string& message) {
    ++diag.errors;
    if (diag.errors <= kMaxErrors) add_message(diag, loc, "error", message);
    // Testing for equality prints the notice once: error 101 writes it, error 102 is just counted.
    if (diag.errors == kMaxErrors + 1) diag.text += "too many errors; stopping\n";
}

void diag_warning(Diagnostics& diag, SourceLoc loc, const std::string& message) {
    ++diag.warnings;
    add_message(diag, loc, "warning", message);
}

uint32_t diag_add_expansion(Diagnostics& diag, std::string what, SourceLoc at) {
    diag.expansions.push_back(Expansion{std::move(what), at});
    // The vector starts with one placeholder entry, so the first index returned is 1.
    return static_cast<uint32_t>(diag.expansions.size() - 1);
}

}  // namespace sm83asm
