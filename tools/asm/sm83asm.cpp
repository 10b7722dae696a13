/*
 * Runs the whole build: every source goes into one shared Assembler, which is then finished,
 * linked and turned into the image, map and line list. Linking is tried only while no error has
 * been counted. Messages, counts and dependencies are copied out at the end, for failed builds
 * too.
 */
#include "sm83asm.h"

#include <memory>

#include "assembler.h"
#include "image_writer.h"
#include "linker.h"
#include "map_writer.h"

namespace sm83asm {

Sm83Result sm83_build(const Sm83Options& options) {
    Sm83Result result;
    auto a = std::make_unique<Assembler>();
    assembler_init(*a);
    a->sources.include_dirs = options.include_dirs;
    a->sources.memory_files = options.memory_files;
    if (options.sources.empty()) diag_error(a->diag, SourceLoc{}, "no source file given");
    for (const std::string& name : options.sources) {
        std::string error;
        uint32_t file = source_open(a->sources, name, 0, error);
        // Index 0 means not found; the loop goes on so that other missing files are reported in
        // the same run.
        if (file == 0) {
            diag_error(a->diag, SourceLoc{}, error);
            continue;
        }
        assemble_file(*a, file);
        if (a->stopped) break;
    }
    if (a->diag.errors == 0) {
        assembler_finish(*a);
        LinkResult link;
        if (link_program(*a, link)) {
            result.rom = build_image(*a, link);
            result.map = write_map(*a, link);
            result.lines = write_line_list(*a);
            result.ok = true;
        }
    }
    result.messages = a->diag.text;
    result.errors = a->diag.errors;
    result.warnings = a->diag.warnings;
    result.dependencies = source_dependencies(a->sources);
    return result;
}

}  // namespace sm83asm
