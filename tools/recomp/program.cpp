/*
 * Chooses the instructions to translate and groups them into bodies. The candidates come either
 * from the map's list or from following the control flow, and both ways then drop the
 * interpreter's entries, sort and index what is left, and form bodies. That order is required:
 * body forming finds neighbours through by_location and uses positions in the sorted vector as
 * indices, so the instructions must not change after indexing. The result is built in a local
 * Program and moved to *out only on success.
 */
#include "program.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace sm83recomp {

namespace {

// Union-find over instruction indices. The root of a set is its lowest index, because unite hangs
// the larger root under the smaller.
struct DisjointSets {
    std::vector<uint32_t> parent;
    explicit DisjointSets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    // Each step points x at its grandparent and moves there, which shortens the chain for later
    // calls. With 3 -> 2 -> 1 -> 0, find(3) links 3 to 1, steps to 1 and ends at 0.
    uint32_t find(uint32_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
    void unite(uint32_t a, uint32_t b) {
        a = find(a), b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

// The location a direct jump or call reaches when the bank is known where the
// code is generated: bank 0 below $4000, the caller's own bank in its window.
bool known_target(const Instruction& in, Location* target) {
    const uint16_t address = in.direct_target();
    if (address < 0x4000) {
        *target = {0, address};
        return true;
    }
    // A jump from 3:4100 to $5000 stays in bank 3. From bank 0 the same target gives false, since
    // the bank mapped there is not known; targets from $8000 up give false as well.
    if (address < 0x8000 && in.at.address >= 0x4000) {
        *target = {in.at.bank, address};
        return true;
    }
    return false;
}

// Sorts first and then rebuilds the lookup, so each key maps to the final position. Indices taken
// before this call are no longer valid.
void index_instructions(Program* p) {
    std::sort(p->instructions.begin(), p->instructions.end(),
              [](const Instruction& a, const Instruction& b) { return a.at < b.at; });
    p->by_location.clear();
    p->by_location.reserve(p->instructions.size());
    for (uint32_t i = 0; i < p->instructions.size(); ++i) p->by_location[p->instructions[i].at.key()] = i;
}

// Contiguous instructions and the targets of direct jumps in the same window
// share a body; bodies larger than the limit are cut after an instruction
// that does not fall through where possible.
void form_bodies(const AnalysisOptions& options, Program* p) {
    const size_t n = p->instructions.size();
    DisjointSets sets(n);
    for (uint32_t i = 0; i < n; ++i) {
        const Instruction& in = p->instructions[i];
        // Neighbours are joined whether or not the first one falls through, so adjacent routines
        // end up in one group. An instruction that reaches the window's end is not joined to what
        // follows, which belongs to another window.
        if (in.next() < in.at.window_end()) {
            int64_t next = p->index_of({in.at.bank, in.next()});
            if (next >= 0) sets.unite(i, uint32_t(next));
        }
        Location target;
        // Equal window ends are enough to show the same bank here, because known_target gives
        // either bank 0 or the caller's own bank.
        if ((in.info->flow == GB_FLOW_JUMP) && known_target(in, &target) && target.window_end() == in.at.window_end()) {
            int64_t t = p->index_of(target);
            if (t >= 0) sets.unite(i, uint32_t(t));
        }
    }
    std::vector<std::vector<uint32_t>> groups(n);
    // Indices are added in ascending order, so every group is in address order, as Body::members
    // requires. Slots of indices that are not roots stay empty and yield no body.
    for (uint32_t i = 0; i < n; ++i) groups[sets.find(i)].push_back(i);

    // A limit of 0 would cut empty pieces and never advance `begin`, so it is raised to 1.
    const size_t limit = std::max<uint32_t>(options.max_body_instructions, 1);
    p->bodies.clear();
    p->body_of.assign(n, 0);
    for (std::vector<uint32_t>& group : groups) {
        size_t begin = 0;
        while (begin < group.size()) {
            size_t end = group.size();
            if (end - begin > limit) {
                end = begin + limit;
                // Searches backwards through the upper half of the piece for an instruction that
                // ends the flow. With a limit of 1024 the cut falls after 513 to 1024
                // instructions, and at exactly 1024 when none is found.
                for (size_t k = begin + limit; k > begin + limit / 2; --k) {
                    if (p->instructions[group[k - 1]].ends_flow()) {
                        end = k;
                        break;
                    }
                }
            }
            Body body;
            body.members.assign(group.begin() + long(begin), group.begin() + long(end));
            body.start = p->instructions[body.members.front()].at;
            p->bodies.push_back(std::move(body));
            begin = end;
        }
    }
    // Jumps can join code on both sides of another group, so bodies are not created in address
    // order. body_of is filled after the sort because it stores final positions.
    std::sort(p->bodies.begin(), p->bodies.end(), [](const Body& a, const Body& b) { return a.start < b.start; });
    for (uint32_t b = 0; b < p->bodies.size(); ++b) {
        for (uint32_t i : p->bodies[b].members) p->body_of[i] = b;
    }
}

}  // namespace

// The signed 64-bit result has room for every uint32_t index as well as -1 for a location that is
// not translated.
int64_t Program::index_of(Location at) const {
    auto it = by_location.find(at.key());
    return it == by_location.end() ? -1 : int64_t(it->second);
}

// The pointer refers into `instructions` and is valid only until that vector changes.
const Instruction* Program::find(Location at) const {
    int64_t i = index_of(at);
    return i < 0 ? nullptr : &instructions[size_t(i)];
}

bool analyse_mapped(const CartridgeImage& image, const CodeMap& map, const std::vector<Location>& interpreted,
                    const AnalysisOptions& options, Program* out, std::string* error) {
    if (map.image_bytes != image.bytes().size()) {
        *error = "the map describes an image of " + std::to_string(map.image_bytes) + " bytes, the image has " +
                 std::to_string(image.bytes().size());
        return false;
    }
    Program p;
    // Holds every start in the map, including those later left to the interpreter. The checks
    // below rely on that.
    std::set<uint32_t> starts;
    for (const MapInstruction& m : map.code) {
        Instruction in;
        // Only the length is compared with the map, besides the bytes having to decode at all.
        if (!decode(image, m.at, &in) || in.length != m.length) {
            *error = "the map lists a " + std::to_string(m.length) + "-byte instruction at " + format_location(m.at) +
                     " but the image holds other bytes there";
            return false;
        }
        if (!starts.insert(m.at.key()).second) {
            *error = "the map lists " + format_location(m.at) + " twice";
            return false;
        }
        p.instructions.push_back(in);
    }
    std::set<uint32_t> excluded;
    for (Location at : interpreted) {
        if (!starts.count(at.key())) {
            *error = format_location(at) + " is listed to start in the interpreter but is no instruction in the map";
            return false;
        }
        excluded.insert(at.key());
    }
    // `starts` is left as it was, so a jump to an entry excluded here raises no warning below.
    std::erase_if(p.instructions, [&](const Instruction& in) { return excluded.count(in.at.key()) != 0; });
    index_instructions(&p);
    for (const Instruction& in : p.instructions) {
        Location target;
        if (in.has_direct_target() && known_target(in, &target) && !starts.count(target.key())) {
            p.warnings.push_back("the target " + format_location(target) + " of " + format_location(in.at) +
                                 " is no instruction in the map; it runs in the interpreter");
        }
    }
    form_bodies(options, &p);
    *out = std::move(p);
    return true;
}

bool analyse_by_descent(const CartridgeImage& image, const std::vector<Location>& interpreted,
                        const AnalysisOptions& options, Program* out, std::string* error) {
    // The cartridge header ends at $014F, so an image of this size also holds the entry point and
    // the vectors.
    if (image.bytes().size() < 0x150) {
        *error = "the image is too small for a cartridge header";
        return false;
    }
    std::vector<Location> work{{0, 0x0100}};
    // Thirteen locations: the restarts $00 to $38 and the interrupt vectors $40 to $60.
    for (uint16_t vector = 0; vector <= 0x60; vector += 8) work.push_back({0, vector});
    std::unordered_map<uint32_t, Instruction> decoded;
    std::set<uint32_t> visited;
    // Locations are marked as visited when taken from the list, not when added, so one may be
    // queued several times. The insert in the loop drops the repeats.
    auto add = [&](Location at) {
        if (image.contains(at) && !visited.count(at.key())) work.push_back(at);
    };
    while (!work.empty()) {
        Location at = work.back();
        work.pop_back();
        if (!visited.insert(at.key()).second) continue;
        Instruction in;
        // Bytes that do not decode end this path. The location stays in `visited`, so it is not
        // tried again.
        if (!decode(image, at, &in)) continue;
        decoded[at.key()] = in;
        // RST $38 is what a run into $FF padding decodes to: it is taken to
        // not come back, so padding is not followed.
        const bool padding_restart = in.opcode == 0xFF;
        // The path stops at the window's end, because the code that follows there depends on the
        // bank mapped at run time.
        if (in.continues() && !padding_restart && in.next() < at.window_end()) add({at.bank, in.next()});
        if (!in.has_direct_target()) continue;
        const uint16_t target = in.direct_target();
        Location known;
        // A call from bank 0 to $4000 in an image of 8 banks queues seven locations, banks 1 to 7.
        // Targets from $8000 up match neither branch and are not followed.
        if (known_target(in, &known)) {
            add(known);
        } else if (target >= 0x4000 && target < 0x8000) {
            // From bank 0 the bank is chosen at run time: any of them may be mapped.
            for (uint32_t bank = 1; bank < image.banks(); ++bank) add({uint16_t(bank), target});
        }
    }

    // An instruction whose bytes hold the start of another is ambiguous: both go to the interpreter.
    std::set<uint32_t> conflicted;
    for (const auto& [key, in] : decoded) {
        // k starts at 1 because an instruction's own start is no conflict. If a 3-byte instruction
        // sits at $0150 and another was decoded at $0151, both keys are recorded.
        for (uint8_t k = 1; k < in.length; ++k) {
            const uint32_t inside = Location{in.at.bank, uint16_t(in.at.address + k)}.key();
            if (decoded.count(inside)) {
                conflicted.insert(key);
                conflicted.insert(inside);
            }
        }
    }
    // Unlike with a map, a listed entry that the descent did not reach is ignored without an
    // error.
    std::set<uint32_t> excluded;
    for (Location at : interpreted) excluded.insert(at.key());

    Program p;
    // The map is walked in no defined order. The sort in index_instructions is what makes the
    // result the same from run to run.
    for (const auto& [key, in] : decoded) {
        if (!conflicted.count(key) && !excluded.count(key)) p.instructions.push_back(in);
    }
    if (!conflicted.empty()) {
        p.warnings.push_back(std::to_string(conflicted.size()) +
                             " decoded instructions overlap others and run in the interpreter");
    }
    index_instructions(&p);
    form_bodies(options, &p);
    *out = std::move(p);
    return true;
}

}  // namespace sm83recomp
