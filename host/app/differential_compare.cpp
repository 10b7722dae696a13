/*
 * Two machines are compared field by field and byte by byte, and the comparison stops at the first
 * difference, which is written as text. The whole comparison and the one for a single step go
 * through the same sequence: context fields, picture processor, sound samples, memories. Because
 * the sequence is shared, both name the same first difference. The step version saves work by
 * checking work, video and cartridge RAM just at the offsets in the write logs and the frame
 * buffers just at the rows drawn. Its answer therefore counts for the whole machine only if the
 * two were equal before the step.
 */
#include "host/app/differential_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/app/differential_fields.h"
#include "runtime/audio.h"
#include "runtime/ppu.h"
#include "runtime/write_log.h"

namespace {

// "<prefix><name> mismatch: <first> != <second>".
template <typename T>
bool same_field(const char* prefix, const char* name, T first, T second, char* message, size_t size) {
    // Both values share one type T, so no conversion can hide a difference here.
    if (first == second) return true;
    // The branch is settled at compile time by the width of the type, so the printf conversion
    // fits the argument. A 64-bit counter takes %llu, while bytes, flags and 16-bit registers are
    // widened to unsigned.
    if constexpr (sizeof(T) > sizeof(unsigned)) {
        std::snprintf(message, size, "%s%s mismatch: %llu != %llu", prefix, name,
                      static_cast<unsigned long long>(first), static_cast<unsigned long long>(second));
    } else {
        std::snprintf(message, size, "%s%s mismatch: %u != %u", prefix, name, unsigned(first), unsigned(second));
    }
    return false;
}

// The field list expands into one test and early return per member, so the order of the list
// decides which field is named when several differ. If A and PC both differ, the message is about
// "a".
bool compare_context_fields(const GBContext* a, const GBContext* b, char* message, size_t size) {
#define GB_DIFF_SAME(name, member) \
    if (!same_field("", name, a->member, b->member, message, size)) return false;
    GB_DIFF_CONTEXT_FIELDS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    return true;
}

bool compare_audio(const GBContext* a, const GBContext* b, char* message, size_t size) {
    // Negating the pointers turns them into presence flags, since the two addresses differ even in
    // equal machines.
    if (!a->apu != !b->apu) {
        std::snprintf(message, size, "APU presence mismatch");
        return false;
    }
    // Both are absent here, because the test above has ruled out just one being present.
    if (!a->apu) return true;
    int16_t left_a = 0, right_a = 0, left_b = 0, right_b = 0;
    gb_audio_get_samples(a->apu, &left_a, &right_a);
    gb_audio_get_samples(b->apu, &left_b, &right_b);
    if (left_a == left_b && right_a == right_b) return true;
    std::snprintf(message, size, "audio sample mismatch: (%d,%d) != (%d,%d)", left_a, right_a, left_b, right_b);
    return false;
}

// This has to pass before cartridge RAM is compared, as the callers then use the first machine's
// size as the length for both buffers.
bool same_cartridge_ram_size(const GBContext* a, const GBContext* b, char* message, size_t size) {
    if (a->eram_size == b->eram_size) return true;
    std::snprintf(message, size, "eram_size mismatch: %zu != %zu", size_t(a->eram_size), size_t(b->eram_size));
    return false;
}

// The && chain keeps the first message, since nothing after a failing region runs. An eram_size of
// 0 skips the last region, because gb_diff_compare_region needs a length of at least 1.
bool compare_memories(const GBContext* a, const GBContext* b, char* message, size_t size) {
    return same_cartridge_ram_size(a, b, message, size) &&
           gb_diff_compare_region("WRAM", a->wram, b->wram, GB_WRAM_SIZE, message, size) &&
           gb_diff_compare_region("VRAM", a->vram, b->vram, GB_VRAM_SIZE, message, size) &&
           gb_diff_compare_region("OAM", a->oam, b->oam, GB_OAM_SIZE, message, size) &&
           gb_diff_compare_region("HRAM", a->hram, b->hram, GB_HRAM_SIZE, message, size) &&
           gb_diff_compare_region("IO", a->io, b->io, GB_IO_SIZE, message, size) &&
           (a->eram_size == 0 || gb_diff_compare_region("ERAM", a->eram, b->eram, size_t(a->eram_size), message, size));
}

// Both pointers must be present and `offset` must be inside the region. The result is always
// false, so a caller can return it directly as its own verdict.
bool region_mismatch(const char* name, const uint8_t* first, const uint8_t* second, size_t offset, char* message,
                     size_t size) {
    std::snprintf(message, size, "%s mismatch at offset 0x%zX: %02X != %02X", name, offset, first[offset],
                  second[offset]);
    return false;
}

// A region that was equal before the step, at the offsets the step wrote in
// either machine (the whole region when either list is incomplete): the
// first difference there is the first in the region.
bool compare_written(const char* name, GBWriteRegion region, const uint8_t* first, const uint8_t* second,
                     size_t length, const GBDiffStepChanges& changes, char* message, size_t size) {
    // One unusable log is enough to fall back to the whole region, as the writes it lacks could be
    // anywhere.
    for (const GBWriteLog* log : changes.writes) {
        if (!log || !log->complete()) return gb_diff_compare_region(name, first, second, length, message, size);
    }
    // The offsets below are read through both pointers, so an absent region is left to the
    // function that handles null and reports presence.
    if (!first || !second) return gb_diff_compare_region(name, first, second, length, message, size);
    // There is room for two full logs, one from each machine. The same offset may appear twice,
    // which merely repeats a test.
    uint32_t offsets[2 * GBWriteLog::CAPACITY];
    size_t count = 0;
    for (const GBWriteLog* log : changes.writes) {
        for (uint32_t i = 0; i < log->count; ++i) {
            // The logs mix regions, so entries of other memories are passed over. The length test
            // keeps the later reads inside the buffers.
            if (log->region[i] == region && log->offset[i] < length) offsets[count++] = log->offset[i];
        }
    }
    // Writes are logged in the order they happened, but the lowest differing offset has to be
    // reported. With differences at 0x120 and then 0x010, sorting makes the message name 0x010, as
    // a scan of the whole region would.
    std::sort(offsets, offsets + count);
    for (size_t i = 0; i < count; ++i) {
        if (first[offsets[i]] != second[offsets[i]]) return region_mismatch(name, first, second, offsets[i], message, size);
    }
    return true;
}

// The regions come in the same order as in compare_memories, so that the first difference gives
// the same message. OAM, HRAM and the I/O registers are compared whole on both paths.
bool compare_written_memories(const GBContext* a, const GBContext* b, const GBDiffStepChanges& changes, char* message,
                              size_t size) {
    const bool nothing_written = changes.writes[0] && changes.writes[1] && changes.writes[0]->count == 0 &&
                                 changes.writes[1]->count == 0;
    // With both logs present and empty, work, video and cartridge RAM are skipped outright. This
    // spares collecting and sorting offsets for a step that wrote to none of them.
    if (nothing_written) {
        return same_cartridge_ram_size(a, b, message, size) &&
               gb_diff_compare_region("OAM", a->oam, b->oam, GB_OAM_SIZE, message, size) &&
               gb_diff_compare_region("HRAM", a->hram, b->hram, GB_HRAM_SIZE, message, size) &&
               gb_diff_compare_region("IO", a->io, b->io, GB_IO_SIZE, message, size);
    }
    return same_cartridge_ram_size(a, b, message, size) &&
           compare_written("WRAM", GB_WRITE_WRAM, a->wram, b->wram, GB_WRAM_SIZE, changes, message, size) &&
           compare_written("VRAM", GB_WRITE_VRAM, a->vram, b->vram, GB_VRAM_SIZE, changes, message, size) &&
           gb_diff_compare_region("OAM", a->oam, b->oam, GB_OAM_SIZE, message, size) &&
           gb_diff_compare_region("HRAM", a->hram, b->hram, GB_HRAM_SIZE, message, size) &&
           gb_diff_compare_region("IO", a->io, b->io, GB_IO_SIZE, message, size) &&
           (a->eram_size == 0 || compare_written("ERAM", GB_WRITE_ERAM, a->eram, b->eram, size_t(a->eram_size),
                                                 changes, message, size));
}

// Frame-buffer rows, as ascending runs of rows [first, last].
struct RowRuns {
    // Four slots are enough because add_drawn_rows adds at most two runs and is called once for
    // each of the two machines. add does not check for a full array.
    int first[4];
    int last[4];
    int count = 0;

    // Lines below the visible picture are clipped away. With 144 rows, 143 to 150 becomes 143 to
    // 143, and 150 to 153 becomes an empty run that is dropped.
    void add(int from, int to) {
        from = std::max(from, 0);
        to = std::min(to, GB_SCREEN_HEIGHT - 1);
        if (from > to) return;
        first[count] = from;
        last[count] = to;
        ++count;
    }
    // Sorted and merged.
    void settle() {
        // An insertion sort by first row, which is enough for at most four runs. Both arrays are
        // swapped together so that each run keeps its own end.
        for (int i = 1; i < count; ++i) {
            for (int j = i; j > 0 && first[j] < first[j - 1]; --j) {
                std::swap(first[j], first[j - 1]);
                std::swap(last[j], last[j - 1]);
            }
        }
        // Merging happens in place: `kept` never gets ahead of `i`, so no run is overwritten
        // before it has been read.
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            // The + 1 joins runs that touch as well as those that overlap. Runs 3-5, 6-8 and 20-21
            // become 3-8 and 20-21. Taking the larger end matters when one run lies inside
            // another.
            if (kept > 0 && first[i] <= last[kept - 1] + 1) {
                last[kept - 1] = std::max(last[kept - 1], last[i]);
            } else {
                first[kept] = first[i];
                last[kept] = last[i];
                ++kept;
            }
        }
        count = kept;
    }
};

// The rows a picture processor drew on from line `before` in mode
// `mode_before` to its line and mode now (across the frame's end, the rest of
// the frame and its start); none when it stayed on one line outside mode 3
// (a line runs modes 2, 3, 0).
void add_drawn_rows(RowRuns& rows, const GBPpu* p, int before, int mode_before) {
    const int now = p->line;
    const int mode = p->mode;
    if (now == before && mode != PPU_MODE_DRAW && mode_before != PPU_MODE_DRAW &&
        !(mode_before == PPU_MODE_OAM && mode == PPU_MODE_HBLANK)) {
        return;
    }
    // Both end lines are included, since either may have been drawn in part during the step.
    if (now >= before) {
        rows.add(before, now);
    } else {
        rows.add(before, GB_SCREEN_HEIGHT - 1);
        rows.add(0, now);
    }
}

// The runs must be settled first: ascending order makes the first difference found the lowest one
// in the rows compared.
bool compare_rows(const char* name, const uint8_t* first, const uint8_t* second, size_t row_bytes, const RowRuns& rows,
                  char* message, size_t size) {
    for (int r = 0; r < rows.count; ++r) {
        const size_t begin = size_t(rows.first[r]) * row_bytes;
        // The last row is inclusive, hence the + 1. With 160-byte rows, run 3-5 covers bytes 480
        // up to but not including 960.
        const size_t end = size_t(rows.last[r] + 1) * row_bytes;
        if (std::memcmp(first + begin, second + begin, end - begin) == 0) continue;
        // The scan needs no bound because memcmp has just found a difference in this range. The
        // offset counts from the start of the buffer, not of the run, to match the whole
        // comparison's message.
        size_t offset = begin;
        while (first[offset] == second[offset]) ++offset;
        return region_mismatch(name, first, second, offset, message, size);
    }
    return true;
}

bool compare_ppu_fields(const GBPpu* a, const GBPpu* b, char* message, size_t message_size) {
#define GB_DIFF_SAME(name, member) \
    if (!same_field("PPU field ", name, a->member, b->member, message, message_size)) return false;
    GB_DIFF_PPU_FIELDS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    return true;
}

// True also when both are absent, so callers still have to test for null before they use the
// pointers.
bool same_ppu_presence(const GBPpu* a, const GBPpu* b, char* message, size_t message_size) {
    if (!a == !b) return true;
    std::snprintf(message, message_size, "PPU presence mismatch");
    return false;
}

// The picture processors of one step; the frame buffers at the step's rows.
bool compare_step_ppu(const GBContext* first, const GBContext* second, bool compare_memory,
                      const GBDiffStepChanges& changes, char* message, size_t size) {
    const GBPpu* a = first->ppu;
    const GBPpu* b = second->ppu;
    if (!same_ppu_presence(a, b, message, size)) return false;
    if (!a) return true;
    // Registers and state are compared even without `compare_memory`, which governs just the
    // buffers.
    if (!compare_ppu_fields(a, b, message, size)) return false;
    if (!compare_memory) return true;
    RowRuns rows;
    // Both machines add their own rows, so a row that one of them alone drew on is compared too.
    add_drawn_rows(rows, a, changes.lines_before[0], changes.modes_before[0]);
    add_drawn_rows(rows, b, changes.lines_before[1], changes.modes_before[1]);
    rows.settle();
    // The buffers are viewed as bytes, so the row lengths below multiply the screen width by the
    // element size, and reported offsets are byte offsets.
    const auto bytes = [](const auto* buffer) { return reinterpret_cast<const uint8_t*>(buffer); };
    return compare_rows("PPU framebuffer", bytes(a->framebuffer), bytes(b->framebuffer),
                        GB_SCREEN_WIDTH * sizeof a->framebuffer[0], rows, message, size) &&
           compare_rows("PPU color framebuffer", bytes(a->color_framebuffer), bytes(b->color_framebuffer),
                        GB_SCREEN_WIDTH * sizeof a->color_framebuffer[0], rows, message, size) &&
           gb_diff_compare_region("PPU BG palette RAM", bytes(a->bg_palette_ram), bytes(b->bg_palette_ram),
                                  sizeof a->bg_palette_ram, message, size) &&
           gb_diff_compare_region("PPU OBJ palette RAM", bytes(a->obj_palette_ram), bytes(b->obj_palette_ram),
                                  sizeof a->obj_palette_ram, message, size);
}

}  // namespace

bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t length, char* message,
                            size_t message_size) {
    if (!first || !second) {
        // Two absent regions count as equal, and a single absent one is a difference in itself.
        // Neither case reads any bytes.
        if (!first && !second) return true;
        std::snprintf(message, message_size, "%s presence mismatch", name);
        return false;
    }
    // The usual case of equal regions ends here. The byte-by-byte scan runs just after a mismatch,
    // so it is sure to stop inside the region.
    if (std::memcmp(first, second, length) == 0) return true;
    size_t offset = 0;
    while (first[offset] == second[offset]) ++offset;
    std::snprintf(message, message_size, "%s mismatch at offset 0x%zX: %02X != %02X", name, offset, first[offset],
                  second[offset]);
    return false;
}

// Fields come before buffers, so when both differ the message names the register or state rather
// than a pixel offset.
bool gb_diff_compare_ppu(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                         size_t message_size) {
    const GBPpu* a = first->ppu;
    const GBPpu* b = second->ppu;
    if (!same_ppu_presence(a, b, message, message_size)) return false;
    if (!a) return true;
    if (!compare_ppu_fields(a, b, message, message_size)) return false;
    if (!compare_memory) return true;
#define GB_DIFF_SAME(name, member)                                                                                     \
    if (!gb_diff_compare_region(name, reinterpret_cast<const uint8_t*>(a->member),                                     \
                                reinterpret_cast<const uint8_t*>(b->member), sizeof a->member, message, message_size)) \
        return false;
    // Each buffer's length comes from sizeof on the member, so the members listed have to be
    // arrays; a pointer would give the pointer's own size.
    GB_DIFF_PPU_BUFFERS(GB_DIFF_SAME)
#undef GB_DIFF_SAME
    return true;
}

// The large memories come last, so a difference in a register is reported ahead of any memory
// difference it led to.
bool gb_diff_compare_machines(const GBContext* first, const GBContext* second, bool compare_memory, char* message,
                              size_t message_size) {
    return compare_context_fields(first, second, message, message_size) &&
           gb_diff_compare_ppu(first, second, compare_memory, message, message_size) &&
           compare_audio(first, second, message, message_size) &&
           (!compare_memory || compare_memories(first, second, message, message_size));
}

// A difference that existed before the step, in a row or RAM offset the step did not touch, goes
// unnoticed here. It takes gb_diff_compare_machines to find it.
bool gb_diff_compare_step(const GBContext* first, const GBContext* second, bool compare_memory,
                          const GBDiffStepChanges& changes, char* message, size_t message_size) {
    return compare_context_fields(first, second, message, message_size) &&
           compare_step_ppu(first, second, compare_memory, changes, message, message_size) &&
           compare_audio(first, second, message, message_size) &&
           (!compare_memory || compare_written_memories(first, second, changes, message, message_size));
}
