// sm83maps: converts the map content's text sources into the files that the
// cartridge's sources include.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "credit_pages.h"
#include "file_io.h"
#include "map_content.h"
#include "sprite_content.h"
#include "step_triggers.h"
#include "transitions.h"
#include "zones.h"

namespace {

const char kUsage[] =
    "usage: sm83maps KIND [options] -o OUTPUT INPUT\n"
    "  palettes                       palette text to palette data\n"
    "  metatiles -a ATTRIBUTES        a metatile set to its tile table (OUTPUT) and attribute table\n"
    "  block                          a tile-map block to its bytes\n"
    "  credits                        the ending's credit pages to their bytes\n"
    "  map                            a field map to assembler source, a world map to its banks;\n"
    "                                 with --at $AAAA a field map alone at $AAAA of its bank, after\n"
    "                                 a group list naming it (a test's own)\n"
    "  groups                         the map group list to assembler source\n"
    "  metasprites                    a metasprite bank to assembler source\n"
    "  scripts                        animation scripts to assembler source\n"
    "  limits                         the map group list and its maps (NAME.map beside it)\n"
    "                                 to the largest map numbers and cells, as assembler source\n"
    "  arrivals -g GROUPS             the arrival points of the maps of the group list GROUPS\n"
    "                                 to the arrival camera table, as assembler source\n"
    "  overlays -g GROUPS             the map overlay lists of the maps of the group list GROUPS\n"
    "                                 to the overlay list tables, as assembler source\n"
    "  objects -g GROUPS              the object sets of the maps of the group list GROUPS (their\n"
    "                                 NAME.map beside it) to the map object table, as assembler source;\n"
    "                                 with --at $AAAA the maps' entries and sets alone at $AAAA of\n"
    "                                 bank $02 (a test's own)\n"
    "  transitions -g GROUPS          the transition sources in the folder INPUT (songs.txt, warps.txt,\n"
    "                                 ...) of the maps of GROUPS (arrivals.txt beside it) to the\n"
    "                                 tables of bank $78, as assembler source\n"
    "  triggers -g GROUPS             the step triggers of the maps of GROUPS to the step-trigger\n"
    "                                 table of bank $10, as assembler source; with --at $AAAA\n"
    "                                 their lists alone at $AAAA of bank $10 (a test's own)\n"
    "  zones -g GROUPS                the zones of the maps of the group list GROUPS to the zone\n"
    "                                 table of bank $04, as assembler source; with --at $AAAA their\n"
    "                                 lists alone at $AAAA of bank $04 (a test's own)\n"
    "Exit status: 0 done, 1 a source that does not convert, 2 bad usage or a file that\n"
    "cannot be read or written.\n";

// Returns the exit status for bad usage, so that main can print the message and leave in one
// statement.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "sm83maps: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// The size in cells of every map that the groups name, from NAME.map in
// folder; 0 when all are read, else the exit status.
int read_map_cells(const std::filesystem::path& folder, const sm83maps::MapGroups& groups,
                   std::map<std::string, sm83maps::MapCells>* cells) {
    // The names come without repeats, so a map that several groups share is read and parsed once.
    for (const std::string& name : sm83maps::group_map_names(groups)) {
        std::string map_text, error;
        const std::string path = (folder / (name + ".map")).string();
        if (!file_io::read_file(path, &map_text)) {
            std::fprintf(stderr, "sm83maps: cannot read %s\n", path.c_str());
            return 2;
        }
        sm83maps::MapSource map;
        if (!sm83maps::parse_map(map_text, &map, &error)) {
            // Reported here with the map's own path, because main's closing message names INPUT.
            // The caller just passes the status on.
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        (*cells)[name] = {map.cells_wide, map.cells_high};
    }
    return 0;
}

}  // namespace

// Works in four stages: collect the arguments, check that the options fit the kind, convert in
// memory, then write. Each kind's branch leaves its outcome in `converted`, `written` and `error`,
// which the end of the function turns into the exit status. Branches that read further files
// report trouble with those themselves and return at once.
int main(int argc, char** argv) {
    // Help is recognised as the first argument; after a kind, `-h` is an unexpected argument.
    if (argc >= 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc < 2) return usage_error("no kind given");
    // Not checked against the known kinds until the last branch of the chain below, so INPUT is
    // read before an unknown kind is reported.
    const std::string kind = argv[1];
    std::string output, attributes, groups_file, input, at;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that stands last has no value, matches none of the option branches and ends as
        // an unexpected argument.
        const bool has_value = i + 1 < argc;
        if ((arg == "-o" || arg == "--output") && has_value) {
            // The next argument is taken whatever it looks like, even with a leading dash; a
            // repeated option replaces the earlier value.
            output = argv[++i];
        } else if ((arg == "-a" || arg == "--attributes") && has_value) {
            attributes = argv[++i];
        } else if ((arg == "-g" || arg == "--groups") && has_value) {
            groups_file = argv[++i];
        } else if (arg == "--at" && has_value) {
            at = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
            // Taken once: with `input` already set, a second bare argument falls through to the
            // error.
            input = arg;
        } else {
            return usage_error("unexpected argument " + arg);
        }
    }
    if (output.empty() || input.empty()) return usage_error("an output and an input are needed");
    // Comparing the two truths refuses both mistakes at once: metatiles without -a, and -a with
    // another kind. The -g test below works the same way.
    if ((kind == "metatiles") != !attributes.empty()) return usage_error("-a goes with metatiles only");
    const bool by_groups = kind == "arrivals" || kind == "overlays" || kind == "objects" || kind == "transitions" ||
                           kind == "triggers" || kind == "zones";
    if (by_groups != !groups_file.empty())
        return usage_error("-g goes with arrivals, overlays, objects, transitions, triggers and zones only");
    // -1 stands for no --at; the branches below test the sign to choose between the full output
    // and a test's own.
    int test_place = -1;
    if (!at.empty()) {
        if (kind != "map" && kind != "objects" && kind != "triggers" && kind != "zones")
            return usage_error("--at goes with map, objects, triggers and zones only");
        char* end = nullptr;
        // The `$` is optional: `$4000` and `4000` both give 16384, since the digits are read as
        // hex either way.
        const char* digits = at.c_str() + (at[0] == '$' ? 1 : 0);
        const unsigned long address = std::strtoul(digits, &end, 16);
        // Refuses a `$` with nothing after it, and a value with characters left over, such as
        // `40G0`, where `end` stops at the G. The test is for 16 bits only; for maps and objects
        // the converter itself then demands $4000-$7FFF.
        if (!*digits || *end || address > 0xFFFF) return usage_error("--at takes an address $AAAA, not " + at);
        test_place = int(address);
    }

    std::string text;
    // For transitions INPUT is a folder, whose files are read in that kind's branch; `text` stays
    // empty.
    if (kind != "transitions" && !file_io::read_file(input, &text)) {
        std::fprintf(stderr, "sm83maps: cannot read %s\n", input.c_str());
        return 2;
    }
    std::string error;
    // Kept apart because they lead to different exit statuses: a source that does not convert
    // gives 1, an output that cannot be written gives 2.
    bool converted = false, written = false;
    std::vector<uint8_t> bytes, second;
    if (kind == "palettes") {
        converted = sm83maps::convert_palettes(text, &bytes, &error);
        // The `&&` keeps a failed conversion from touching the output file; the other branches
        // guard their writes likewise.
        written = converted && file_io::write_file(output, bytes);
    } else if (kind == "metatiles") {
        converted = sm83maps::convert_metatiles(text, &bytes, &second, &error);
        // Both tables are complete before the first file is written.
        written = converted && file_io::write_file(output, bytes) && file_io::write_file(attributes, second);
    } else if (kind == "block") {
        converted = sm83maps::convert_block(text, &bytes, &error);
        written = converted && file_io::write_file(output, bytes);
    } else if (kind == "credits") {
        converted = sm83maps::convert_credit_pages(text, &bytes, &error);
        written = converted && file_io::write_file(output, bytes);
    } else if (kind == "map") {
        sm83maps::MapSource map;
        converted = sm83maps::parse_map(text, &map, &error);
        // The converter for a test's place refuses a world map and a map whose source has a
        // `place` line, so --at with either ends in status 1.
        if (converted && test_place >= 0) {
            std::string source;
            converted = sm83maps::test_field_map_source(map, test_place, &source, &error);
            written = converted && file_io::write_file(output, source);
        } else if (converted) {
            // A world map becomes raw bytes, one bank for world 1 and four for world 2; a field
            // map becomes assembler text.
            written = map.world ? file_io::write_file(output, sm83maps::world_map_banks(map))
                                : file_io::write_file(output, sm83maps::field_map_source(map));
        }
    } else if (kind == "groups") {
        sm83maps::MapGroups groups;
        converted = sm83maps::parse_groups(text, &groups, &error);
        written = converted && file_io::write_file(output, sm83maps::groups_source(groups));
    } else if (kind == "metasprites" || kind == "scripts") {
        std::string source;
        converted = kind == "metasprites" ? sm83maps::convert_metasprites(text, &source, &error)
                                          : sm83maps::convert_scripts(text, &source, &error);
        written = converted && file_io::write_file(output, source);
    } else if (kind == "limits") {
        sm83maps::MapGroups groups;
        converted = sm83maps::parse_groups(text, &groups, &error);
        std::map<std::string, sm83maps::MapCells> cells;
        if (converted) {
            // A nonzero status means that the trouble has been printed already, so it is returned
            // as it is. The maps are looked for beside INPUT, which is the group list for this
            // kind.
            if (const int status = read_map_cells(std::filesystem::path(input).parent_path(), groups, &cells)) {
                return status;
            }
        }
        std::string source;
        // When the group list failed to parse, the `&&` skips this call and so keeps the parser's
        // reason in `error`.
        converted = converted && sm83maps::warp_limits_source(groups, cells, &source, &error);
        written = converted && file_io::write_file(output, source);
    } else if (by_groups) {
        // These kinds take the group list from -g, while INPUT holds the content placed on its
        // maps. The list is parsed first because each generator below needs it.
        std::string groups_text;
        if (!file_io::read_file(groups_file, &groups_text)) {
            std::fprintf(stderr, "sm83maps: cannot read %s\n", groups_file.c_str());
            return 2;
        }
        sm83maps::MapGroups groups;
        if (!sm83maps::parse_groups(groups_text, &groups, &error)) {
            // Returned from here since the closing message would put the blame on INPUT instead of
            // the group list.
            std::fprintf(stderr, "%s: %s\n", groups_file.c_str(), error.c_str());
            return 1;
        }
        std::string source;
        if (kind == "arrivals") {
            sm83maps::Arrivals arrivals;
            // The generator runs only on a source that parsed, so `error` holds the reason of
            // whichever step failed first. The other kinds of this group chain their steps in the
            // same way.
            converted = sm83maps::parse_arrivals(text, &arrivals, &error) &&
                        sm83maps::arrivals_source(groups, arrivals, &source, &error);
        } else if (kind == "overlays") {
            sm83maps::OverlayLists lists;
            converted = sm83maps::parse_overlays(text, &lists, &error) &&
                        sm83maps::overlays_source(groups, lists, &source, &error);
        } else if (kind == "triggers") {
            sm83maps::StepTriggers triggers;
            converted = sm83maps::parse_triggers(text, &triggers, &error) &&
                        (test_place < 0 ? sm83maps::triggers_source(groups, triggers, &source, &error)
                                      : sm83maps::trigger_lists_source(groups, triggers, test_place, &source, &error));
        } else if (kind == "zones") {
            sm83maps::ZoneMaps zones;
            converted = sm83maps::parse_zones(text, &zones, &error) &&
                        (test_place < 0 ? sm83maps::zones_source(groups, zones, &source, &error)
                                      : sm83maps::zone_lists_source(groups, zones, test_place, &source, &error));
        } else if (kind == "transitions") {
            // Looked for beside the group list, not in the INPUT folder with the transition
            // sources.
            const std::filesystem::path arrivals_file = std::filesystem::path(groups_file).parent_path() / "arrivals.txt";
            std::string arrivals_text;
            sm83maps::TransitionSources sources;
            // Paired by index with TRANSITION_FILES: texts[i] receives the file named by entry i.
            // A file added there needs its member here at the same position, or texts land in the
            // wrong members and the loop runs past this array.
            std::string* texts[] = {&sources.songs,     &sources.warps,     &sources.exits,       &sources.edge_exits,
                                    &sources.edges,     &sources.entrances, &sources.camera_moves,
                                    &sources.passages,  &sources.return_points, &sources.group_cells,
                                    &sources.second_game_warps};
            for (size_t i = 0; i < sm83maps::TRANSITION_FILES.size(); ++i) {
                const std::string path = (std::filesystem::path(input) / sm83maps::TRANSITION_FILES[i]).string();
                if (!file_io::read_file(path, texts[i])) {
                    std::fprintf(stderr, "sm83maps: cannot read %s\n", path.c_str());
                    return 2;
                }
            }
            if (!file_io::read_file(arrivals_file.string(), &arrivals_text)) {
                std::fprintf(stderr, "sm83maps: cannot read %s\n", arrivals_file.string().c_str());
                return 2;
            }
            sm83maps::Arrivals arrivals;
            if (!sm83maps::parse_arrivals(arrivals_text, &arrivals, &error)) {
                // Names the arrivals file, as INPUT is the transitions folder here.
                std::fprintf(stderr, "%s: %s\n", arrivals_file.string().c_str(), error.c_str());
                return 1;
            }
            converted = sm83maps::transitions_source(groups, arrivals, sources, &source, &error);
        } else {
            // Objects are what remains of the -g kinds. The map sizes are needed because a row
            // outside its map is refused: x = 128 fails on a map 128 cells wide.
            std::map<std::string, sm83maps::MapCells> cells;
            // The maps lie beside the group list, so the folder comes from -g here and not from
            // INPUT as it does for limits.
            if (const int status = read_map_cells(std::filesystem::path(groups_file).parent_path(), groups, &cells)) {
                return status;
            }
            sm83maps::ObjectSets sets;
            converted =
                sm83maps::parse_object_sets(text, &sets, &error) &&
                (test_place < 0 ? sm83maps::object_sets_source(groups, cells, sets, &source, &error)
                              : sm83maps::object_entries_source(groups, cells, sets, test_place, &source, &error));
        }
        // One write serves all the -g kinds, each of which leaves its result in `source`.
        written = converted && file_io::write_file(output, source);
    } else {
        return usage_error("unknown kind " + kind);
    }
    // Tested before `written`, which is false after a failed conversion too; the other order would
    // report a bad source as an output that cannot be written.
    if (!converted) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "sm83maps: cannot write %s\n", output.c_str());
        return 2;
    }
    return 0;
}
