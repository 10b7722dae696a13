/*
 * Writes the whole machine to a savestate file and reads it back. The file holds a header, the
 * core record, six memory blocks, then the picture and sound records if the machine has those
 * units; nothing marks where a block starts, so saving and loading must walk the same order.
 * Saving brings the deferred units up to date, then writes to a staged file that is committed once
 * every write has succeeded. Loading gathers everything in a LoadedState, checks it against the
 * running machine, and copies it in as the last step, so a refused file leaves the game as it was.
 */
#include "runtime/savestate.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "runtime/audio.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/input_file.h"
#include "runtime/machine_fields.h"
#include "runtime/ppu.h"
#include "runtime/staged_file.h"
#include "runtime/timing.h"

// The struct goes to the file as raw bytes, so its size is part of the format and a change of size
// stops the build. Reordering fields of equal size would pass unnoticed and still break old files.
static_assert(sizeof(GBPpu) == GB_SAVESTATE_PPU_SIZE);
static_assert(sizeof(GBApu) == GB_SAVESTATE_APU_SIZE);

namespace {

// The standard 64-bit FNV constants. Other values would change each image's identity, and existing
// savestates would be refused as belonging to another ROM.
constexpr uint64_t FNV_OFFSET_BASIS = 0xCBF29CE484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001B3ull;

// FNV-1a 64 of the whole image, 0 without one; worked out once per image
// (it reads every byte of it), as the image never changes once loaded.
uint64_t rom_identity(GBContext* ctx) {
    if (!ctx->rom || ctx->rom_size == 0) return 0;
    // A separate flag marks the cached value as known, because the hash itself may be any number,
    // 0 included.
    if (!ctx->rom_identity_known) {
        uint64_t hash = FNV_OFFSET_BASIS;
        for (uint64_t i = 0; i < ctx->rom_size; ++i) hash = (hash ^ ctx->rom[i]) * FNV_PRIME;
        ctx->rom_identity = hash;
        ctx->rom_identity_known = 1;
    }
    return ctx->rom_identity;
}

// Cartridge RAM, the picture processor and the sound unit are not required: a machine without them
// gets a size of 0 in the header.
bool has_memories(const GBContext* ctx) { return ctx->wram && ctx->vram && ctx->oam && ctx->hram && ctx->io; }

// Used both to write a file and as the expected header when loading, so the two cannot drift
// apart. The empty initialiser also sets the reserved field to the 0 that header_matches demands.
GBSavestateHeader make_header(GBContext* ctx) {
    GBSavestateHeader header{};
    std::memcpy(header.magic, GB_SAVESTATE_MAGIC, sizeof header.magic);
    header.version = GB_SAVESTATE_VERSION;
    header.rom_identity = rom_identity(ctx);
    header.rom_size = uint32_t(ctx->rom_size);
    header.eram_size = ctx->eram ? uint32_t(ctx->eram_size) : 0;
    header.wram_size = GB_WRAM_SIZE;
    header.vram_size = GB_VRAM_SIZE;
    header.oam_size = GB_OAM_SIZE;
    header.hram_size = GB_HRAM_SIZE;
    header.io_size = GB_IO_SIZE;
    header.ppu_size = ctx->ppu ? GB_SAVESTATE_PPU_SIZE : 0;
    header.apu_size = ctx->apu ? GB_SAVESTATE_APU_SIZE : 0;
    return header;
}

// The memory blocks in file order, as (context block, size).
struct MemoryBlock {
    uint8_t* data;
    size_t size;
};

// Saving, reading and applying share this order. Swapping two entries would leave the header's
// sizes matching while old files load into the wrong memories. The pointers are the context's own,
// not copies.
void memory_blocks(const GBContext* ctx, MemoryBlock out[6]) {
    out[0] = {ctx->eram, ctx->eram ? size_t(ctx->eram_size) : 0};
    out[1] = {ctx->wram, GB_WRAM_SIZE};
    out[2] = {ctx->vram, GB_VRAM_SIZE};
    out[3] = {ctx->oam, GB_OAM_SIZE};
    out[4] = {ctx->hram, GB_HRAM_SIZE};
    out[5] = {ctx->io, GB_IO_SIZE};
}

bool read_exact(FILE* file, void* out, size_t size) { return size == 0 || std::fread(out, 1, size, file) == size; }

// Tries to read one byte more: false on a read error; afterwards feof says
// whether the file ended there.
bool probe_end(FILE* file) {
    // fgetc returns EOF both at the end and on an error, so ferror decides. A byte that was read
    // leaves feof clear, which is how the caller notices trailing data.
    const int next = std::fgetc(file);
    return next != EOF || !std::ferror(file);
}

// The format must contain exactly one %s, for the path.
void reject(const char* format, const char* path) { std::fprintf(stderr, format, path); }

struct FileCloser {
    // unique_ptr does not call its deleter for a null pointer, so a failed open never reaches
    // fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Everything a load reads, held apart from the machine until it is applied.
struct LoadedState {
    GBSavestateCore core;
    std::unique_ptr<uint8_t[]> memories;  // cartridge RAM, WRAM, VRAM, OAM, HRAM, I/O back to back
    size_t memories_size = 0;
    std::unique_ptr<GBPpu> ppu;
    // Serialized bytes for gb_audio_load_state, not a live record; filled only when the machine
    // has a sound unit.
    uint8_t apu[GB_SAVESTATE_APU_SIZE];
};

// Checks the header against this machine; prints the reason of a mismatch.
bool header_matches(GBContext* ctx, const GBSavestateHeader& header, const char* path) {
    // Magic and version come first, since the remaining fields have a known meaning only in this
    // version.
    if (std::memcmp(header.magic, GB_SAVESTATE_MAGIC, sizeof header.magic) != 0) {
        reject("[GBRT] Savestate has invalid magic: %s\n", path);
        return false;
    }
    if (header.version != GB_SAVESTATE_VERSION) {
        std::fprintf(stderr, "[GBRT] Savestate version mismatch for %s (got %u, expected %u)\n", path, header.version,
                     GB_SAVESTATE_VERSION);
        return false;
    }
    if (header.zero != 0) {
        reject("[GBRT] Savestate header's reserved field is not zero: %s\n", path);
        return false;
    }
    // The file's sizes are compared for equality and never used as lengths. A unit that is present
    // on one side and absent on the other also fails, as its size is then 0 against a fixed
    // number.
    const GBSavestateHeader own = make_header(ctx);
    if (header.rom_size != ctx->rom_size || header.rom_identity != own.rom_identity) {
        reject("[GBRT] Savestate ROM mismatch for %s\n", path);
        return false;
    }
    if (header.eram_size != own.eram_size || header.wram_size != own.wram_size || header.vram_size != own.vram_size ||
        header.oam_size != own.oam_size || header.hram_size != own.hram_size || header.io_size != own.io_size) {
        reject("[GBRT] Savestate memory layout mismatch for %s\n", path);
        return false;
    }
    if (header.ppu_size != own.ppu_size) {
        reject("[GBRT] Savestate PPU layout mismatch for %s\n", path);
        return false;
    }
    if (header.apu_size != own.apu_size) {
        reject("[GBRT] Savestate APU layout mismatch for %s\n", path);
        return false;
    }
    return true;
}

// Takes all lengths from the context, so header_matches must have accepted the file first. A
// failed allocation counts as a failed read.
bool read_blocks(const GBContext* ctx, FILE* file, LoadedState* state) {
    if (!read_exact(file, &state->core, sizeof state->core)) return false;
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    for (const MemoryBlock& block : blocks) state->memories_size += block.size;
    state->memories.reset(new (std::nothrow) uint8_t[state->memories_size]);
    if (!state->memories || !read_exact(file, state->memories.get(), state->memories_size)) return false;
    if (ctx->ppu) {
        state->ppu.reset(new (std::nothrow) GBPpu);
        if (!state->ppu || !read_exact(file, state->ppu.get(), sizeof(GBPpu))) return false;
    }
    return !ctx->apu || read_exact(file, state->apu, sizeof state->apu);
}

bool blocks_valid(const GBContext* ctx, const LoadedState& state) {
    if (!gbrt_savestate_core_valid(state.core, ctx)) return false;
    return !state.ppu || gbrt_savestate_ppu_valid(*state.ppu);
}

void apply(GBContext* ctx, LoadedState& state) {
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    const uint8_t* source = state.memories.get();
    // Must be compared before the copy below, after which both sides are equal. Cartridge RAM is
    // the first block, so it starts at source.
    bool eram_changed = blocks[0].size && std::memcmp(blocks[0].data, source, blocks[0].size) != 0;
    for (const MemoryBlock& block : blocks) {
        // An absent cartridge RAM has size 0 and may be null, so it is skipped; source then
        // advances by 0 and the next block still lines up.
        if (block.size) std::memcpy(block.data, source, block.size);
        source += block.size;
    }
    if (ctx->ppu) std::memcpy(ctx->ppu, state.ppu.get(), sizeof(GBPpu));
    ctx->converted_colors_valid = 0;  // the 32-bit frame came with the record
    ppu_forget_drawn_lines(ctx);
    // The result is not tested because the caller has already had the same bytes accepted on a
    // scratch record.
    if (ctx->apu) gb_audio_load_state(ctx->apu, state.apu, sizeof state.apu);
    uint8_t block[GB_SAVESTATE_CORE_SIZE];
    std::memcpy(block, &state.core, sizeof block);
    // The save name stays the run's: it names this cartridge's files, and a
    // state's own (changed, or of a copy under another name) must not send
    // the battery and slot saves to another cartridge's.
    char save_id[sizeof ctx->save_id];
    std::memcpy(save_id, ctx->save_id, sizeof save_id);
    gbrt_restore_core_state(ctx, block);
    std::memcpy(ctx->save_id, save_id, sizeof save_id);

    // Deferred sound stepping starts afresh from the restored clocks.
    ctx->audio_pending_cycles = 0;
    ctx->audio_cycles_to_sample = 0;
    ctx->audio_div_start = ctx->div_counter;
    ctx->audio_remainder_start = ctx->cgb_system_cycle_remainder & 1;
    ctx->audio_double_speed_start = ctx->cgb_double_speed != 0;

    // Fields this implementation derives from the restored ones.
    if (eram_changed) ctx->eram_dirty = 1;
    // Byte $147 of the cartridge header holds the cartridge type; the size test keeps a shorter
    // image from being read past its end.
    ctx->rtc_clocked = ctx->rom && ctx->rom_size > 0x147 && gb_cartridge_type_has_rtc(ctx->rom[0x147]);
    // The mapping, tick window and next picture event are set up last, when the memories and all
    // restored fields hold their loaded values.
    gb_refresh_rom_mapping(ctx);
    gb_restart_tick_window(ctx);
    gb_schedule_ppu_sync(ctx);
}

}  // namespace

// Without a context the block is left all zero. block itself must not be null.
void gbrt_capture_core_state(const GBContext* ctx, uint8_t block[GB_SAVESTATE_CORE_SIZE]) {
    std::memset(block, 0, GB_SAVESTATE_CORE_SIZE);
    if (!ctx) return;
    GBSavestateCore s{};
// Each list entry names a record member and a context field; further arguments are ignored. The
// same list drives the restore, so a field added there is saved and loaded together, and the
// record must gain a matching member.
#define GB_CAPTURE(member, field, ...) s.member = ctx->field;
    GB_MACHINE_FIELDS(GB_CAPTURE, GB_CAPTURE)
#undef GB_CAPTURE
    std::memcpy(s.save_id, ctx->save_id, sizeof s.save_id);
    for (int i = 0; i < GB_HOTSPOT_COUNT; ++i) {
#define GB_CAPTURE_HOTSPOT(field) s.hotspots[i].field = ctx->hotspots[i].field;
        GB_HOTSPOT_FIELDS(GB_CAPTURE_HOTSPOT)
#undef GB_CAPTURE_HOTSPOT
    }
    std::memcpy(block, &s, sizeof s);
}

// Checks nothing but null pointers, so the values must have been validated before. It also
// overwrites the save name, which apply puts back afterwards.
void gbrt_restore_core_state(GBContext* ctx, const uint8_t block[GB_SAVESTATE_CORE_SIZE]) {
    if (!ctx || !block) return;
    GBSavestateCore s;
    std::memcpy(&s, block, sizeof s);
#define GB_RESTORE(member, field, ...) ctx->field = s.member;
    GB_MACHINE_FIELDS(GB_RESTORE, GB_RESTORE)
#undef GB_RESTORE
    std::memcpy(ctx->save_id, s.save_id, sizeof ctx->save_id);
    for (int i = 0; i < GB_HOTSPOT_COUNT; ++i) {
#define GB_RESTORE_HOTSPOT(field) ctx->hotspots[i].field = s.hotspots[i].field;
        GB_HOTSPOT_FIELDS(GB_RESTORE_HOTSPOT)
#undef GB_RESTORE_HOTSPOT
    }
}

bool gb_context_save_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !*path || !ctx->rom || ctx->rom_size == 0 || !has_memories(ctx)) return false;
    // The picture processor runs behind the CPU and the sound unit may hold
    // pending cycles; both are brought up to date first.
    gb_sync(ctx);
    gbrt_audio_sync(ctx);

    GBStagedFile staged;
    if (!gbrt_staged_open(&staged, path)) {
        gbrt_report_refused_target(staged);
        reject("[GBRT] Failed to open savestate for writing: %s\n", path);
        return false;
    }
    const GBSavestateHeader header = make_header(ctx);
    uint8_t core[GB_SAVESTATE_CORE_SIZE];
    gbrt_capture_core_state(ctx, core);
    uint8_t apu[GB_SAVESTATE_APU_SIZE];
    if (ctx->apu && !gb_audio_save_state(ctx->apu, apu, sizeof apu)) {
        reject("[GBRT] Failed to serialize APU state for savestate: %s\n", path);
        reject("[GBRT] Failed to write savestate: %s\n", path);
        gbrt_staged_discard(&staged);
        return false;
    }
    MemoryBlock blocks[6];
    memory_blocks(ctx, blocks);
    // After the first failed write, ok stays false and the short circuit skips all later ones.
    bool ok = gbrt_staged_write(&staged, &header, sizeof header) && gbrt_staged_write(&staged, core, sizeof core);
    for (const MemoryBlock& block : blocks) ok = ok && gbrt_staged_write(&staged, block.data, block.size);
    if (ctx->ppu) ok = ok && gbrt_staged_write(&staged, ctx->ppu, sizeof(GBPpu));
    if (ctx->apu) ok = ok && gbrt_staged_write(&staged, apu, sizeof apu);
    if (!ok) gbrt_staged_discard(&staged);
    // The commit is reached only when every block was written; after a discard the short circuit
    // leaves it out.
    if (!ok || !gbrt_staged_commit(&staged)) {
        reject("[GBRT] Failed to write savestate: %s\n", path);
        return false;
    }
    std::printf("[GBRT] Saved state to %s\n", path);
    return true;
}

bool gb_context_load_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !*path || !ctx->rom || !has_memories(ctx)) return false;
    const GBInputFile input = gbrt_open_input_file(path);
    if (input.status == GBInputStatus::not_regular) {
        reject("[GBRT] Savestate is not a regular file: %s\n", path);
        return false;
    }
    // Owns the handle from here on, so each return below closes the file.
    FilePtr file(input.file);
    if (!file) {
        reject("[GBRT] Failed to open savestate for reading: %s\n", path);
        return false;
    }
    GBSavestateHeader header;
    if (!read_exact(file.get(), &header, sizeof header)) {
        reject("[GBRT] Failed to read savestate header: %s\n", path);
        return false;
    }
    if (!header_matches(ctx, header, path)) return false;

    auto state = std::unique_ptr<LoadedState>(new (std::nothrow) LoadedState);
    // The order matters: probe_end must run after the last block, because it consumes one byte if
    // there is one.
    if (!state || !read_blocks(ctx, file.get(), state.get()) || !probe_end(file.get())) {
        reject("[GBRT] Failed to load savestate data: %s\n", path);
        return false;
    }
    // feof is meaningful only because probe_end has just tried to read past the last block.
    if (!std::feof(file.get())) {
        reject("[GBRT] Savestate has bytes after its last block: %s\n", path);
        return false;
    }
    if (!blocks_valid(ctx, *state)) {
        reject("[GBRT] Failed to load savestate data: %s\n", path);
        return false;
    }
    if (ctx->apu) {
        // Checked on a scratch record so that a refusal changes nothing.
        GBApu probe;
        if (!gb_audio_load_state(&probe, state->apu, sizeof state->apu)) {
            reject("[GBRT] Failed to restore APU state from savestate: %s\n", path);
            return false;
        }
        if (!gbrt_savestate_apu_valid(probe)) {
            reject("[GBRT] Failed to load savestate data: %s\n", path);
            return false;
        }
    }
    // Past this point nothing can refuse the load; all checks have to stay above it.
    apply(ctx, *state);
    std::printf("[GBRT] Loaded state from %s\n", path);
    return true;
}
