/*
 * Runs the whole translation in memory: it loads the image and the optional list of interpreter
 * entries, analyses the code with a map or by descent, and generates the sources. Every step
 * depends on the one before, and the first failure ends the run through one helper that adds its
 * message and returns with ok still false. The counts and ok are set last, so callers must test ok
 * before using the files.
 */
#include "recompiler.h"

#include <stdexcept>

#include "code_map.h"
#include "program.h"

namespace sm83recomp {

namespace {

bool read_text(const std::string& path, std::string* text, std::string* error) {
    std::vector<uint8_t> data;
    if (!read_file(path, &data, error)) return false;
    text->assign(data.begin(), data.end());
    return true;
}

}  // namespace

RecompileResult recompile(const RecompileOptions& options) {
    RecompileResult result;
    // Returns a copy of the result so far, which keeps warnings already collected in front of the
    // error.
    auto fail = [&](const std::string& message) {
        result.messages += "sm83recomp: error: " + message + "\n";
        return result;
    };
    std::string error;
    std::vector<uint8_t> bytes;
    if (!read_file(options.image_path, &bytes, &error)) return fail(error);
    // Zero is a multiple of the bank size too, so an empty file needs its own test.
    if (bytes.empty() || bytes.size() % BANK_SIZE != 0) {
        return fail(options.image_path + " is no cartridge image: its size is not a multiple of 16 KiB");
    }
    const CartridgeImage image(std::move(bytes));

    std::vector<Location> interpreted;
    if (!options.interpreted_path.empty()) {
        std::string text;
        if (!read_text(options.interpreted_path, &text, &error)) return fail(error);
        if (!parse_location_list(text, options.interpreted_path, &interpreted, &error)) return fail(error);
    }

    AnalysisOptions analysis;
    analysis.max_body_instructions = options.max_body_instructions;
    Program program;
    // A map that cannot be read, parsed or matched is an error; the run does not fall back to
    // descent.
    if (!options.map_path.empty()) {
        std::string text;
        CodeMap map;
        if (!read_text(options.map_path, &text, &error)) return fail(error);
        if (!parse_code_map(text, options.map_path, &map, &error)) return fail(error);
        if (!analyse_mapped(image, map, interpreted, analysis, &program, &error)) {
            return fail(options.map_path + ": " + error);
        }
    } else if (!analyse_by_descent(image, interpreted, analysis, &program, &error)) {
        return fail(options.image_path + ": " + error);
    }
    for (const std::string& w : program.warnings) result.messages += "sm83recomp: warning: " + w + "\n";

    // Only std::logic_error becomes a message. Other exceptions, such as a failed allocation, pass
    // on to the caller.
    try {
        result.files = generate_sources(image, program, options.output);
    } catch (const std::logic_error& e) {
        return fail(std::string("internal error: ") + e.what());
    }
    result.instructions = program.instructions.size();
    result.bodies = program.bodies.size();
    result.ok = true;
    return result;
}

}  // namespace sm83recomp
