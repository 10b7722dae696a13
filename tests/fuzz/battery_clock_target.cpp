// Battery RAM and clock files under fuzzing, read into a machine of each
// cartridge kind through the program's own file callbacks. The input:
//   byte 0     the cartridge kind (one of the table below)
//   byte 1     the RAM size code
//   byte 2     the battery file's size: none, exact, one short, one over,
//              empty or a size of its own (bytes 20-21); bit 3: the files
//              carry the cartridge title's name (the older builds' name)
//              instead of the save identifier
//   byte 3     the clock file: none, 40 bytes with a valid magic and
//              version, 40 raw bytes, or a size of its own (byte 22); bit 7:
//              the wall clock is ahead of the file's time by bytes 24-27
//   bytes 4-19   the cartridge title
//   bytes 28-67  the clock record
//   the rest   the battery file's bytes, repeated to its size
// The cartridge's code enables its RAM, latches and reads every clock
// register, writes the RAM and disables it again (which saves), in a loop.
// Checked: a file of the expected size is taken whole and a refused one
// changes nothing but turns automatic saving off; no file is named outside
// the save folder; a loaded clock runs from the file's fields; what the
// machine saves afterwards loads into a second machine as it was.
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "host/app/persistence_files.h"
#include "runtime/cartridge.h"
#include "runtime/context.h"
#include "runtime/persistence.h"
#include "runtime/timing.h"

namespace {

using fuzz_support::Bytes;
using fuzz_support::check;
namespace fs = std::filesystem;

constexpr uint8_t CARTRIDGE_TYPES[] = {
    0x01, 0x02, 0x03,        // MBC1, with RAM, with battery
    0x05, 0x06,              // MBC2, with battery
    0x08, 0x09,              // ROM with RAM, with battery
    0x0D,                    // MMM01 with battery
    0x0F, 0x10, 0x12, 0x13,  // MBC3 with clock and battery, with RAM too; with RAM, with battery
    0x19, 0x1B, 0x1E,        // MBC5, with RAM and battery, with rumble too
    0x22, 0xFC, 0xFE, 0xFF,  // MBC7, camera, HuC3, HuC1
};
constexpr const char* SAVE_ID = "fuzz_cart";
constexpr uint64_t RUN_CYCLES = 24000;
constexpr uint64_t WALL_CLOCK = 1700000000;

const std::string& folder() { return fuzz_support::scratch_folder("saves"); }

// The cartridge: the header from the input, the code above at $0150.
Bytes cartridge(uint8_t type, uint8_t ram_code, const uint8_t title[16]) {
    Bytes rom(0x8000, 0);
    const uint8_t entry[] = {0x00, 0xC3, 0x50, 0x01};  // nop; jp $0150
    std::memcpy(&rom[0x100], entry, sizeof entry);
    std::memcpy(&rom[0x134], title, 16);
    rom[0x147] = type;
    rom[0x149] = ram_code;
    const uint8_t code[] = {
        0x3E, 0x0A, 0xEA, 0x00, 0x00,  // $0150: ld a,$0A; ld ($0000),a  enable RAM
        0x0E, 0x10,                    //        ld c,$10  passes before a save
        0xAF, 0xEA, 0x00, 0x60,        // $0157: xor a; ld ($6000),a
        0x3C, 0xEA, 0x00, 0x60,        //        inc a; ld ($6000),a  latch the clock
        0x06, 0x08,                    //        ld b,$08
        0x78, 0xEA, 0x00, 0x40,        // $0161: ld a,b; ld ($4000),a  a clock register
        0xFA, 0x00, 0xA0,              //        ld a,($A000)
        0xEA, 0x01, 0xA0,              //        ld ($A001),a
        0x04, 0x78, 0xFE, 0x0D,        //        inc b; ld a,b; cp $0D
        0x20, 0xF0,                    //        jr nz,$0161
        0xAF, 0xEA, 0x00, 0x40,        //        xor a; ld ($4000),a  RAM bank 0
        0x21, 0x00, 0xA0, 0x34,        //        ld hl,$A000; inc (hl)
        0x0D, 0x20, 0xDB,              //        dec c; jr nz,$0157
        0xAF, 0xEA, 0x00, 0x00,        //        xor a; ld ($0000),a  disable RAM: saves
        0x18, 0xCE,                    //        jr $0150
    };
    std::memcpy(&rom[0x150], code, sizeof code);
    return rom;
}

// The file of the save folder that a name and a suffix give; never one
// outside it.
std::string file_path(const char* name, const char* suffix) {
    char path[GB_PERSISTENT_PATH_CAPACITY];
    gb_persistent_path(path, folder(), name, suffix);
    check(fs::path(path).parent_path() == fs::path(folder()), "a persistence file lies in the save folder");
    return path;
}

// The program's four callbacks, on the target's save folder.
template <GBPersistenceTestTarget kind>
constexpr const char* kSuffix = kind == GB_PERSISTENCE_RTC_DATA ? ".rtc" : ".sav";

template <GBPersistenceTestTarget kind>
bool load_file(GBContext* ctx, const char* id, uint8_t* buffer, uint64_t size) {
    file_path(id, kSuffix<kind>);
    return gb_load_persistent_file(ctx, folder(), id, kSuffix<kind>, buffer, size, kind);
}

template <GBPersistenceTestTarget kind>
bool save_file(GBContext*, const char* id, const uint8_t* data, uint64_t size) {
    file_path(id, kSuffix<kind>);
    return gb_save_persistent_file(folder(), id, kSuffix<kind>, data, size, kind);
}

GBContext* machine_with_files(const Bytes& rom, uint64_t wall_clock) {
    GBConfig config{};
    config.model = GB_MODEL_CGB;
    config.rtc_override = 1;
    config.rtc_unix_time = wall_clock;
    GBContext* ctx = gb_context_create(&config);
    check(ctx != nullptr, "a machine can be made");
    gb_context_set_save_id(ctx, SAVE_ID);
    GBPlatformCallbacks callbacks{};
    callbacks.load_battery_ram = load_file<GB_PERSISTENCE_BATTERY_RAM>;
    callbacks.save_battery_ram = save_file<GB_PERSISTENCE_BATTERY_RAM>;
    callbacks.load_rtc = load_file<GB_PERSISTENCE_RTC_DATA>;
    callbacks.save_rtc = save_file<GB_PERSISTENCE_RTC_DATA>;
    gb_set_platform_callbacks(ctx, &callbacks);
    gb_context_load_rom(ctx, rom.data(), rom.size());
    gb_context_reset(ctx, true);
    return ctx;
}

// Destroyed as the program's exit destroys it (which saves), or without the
// callbacks (which saves nothing).
struct Machine {
    GBContext* ctx;
    void destroy(bool save) {
        if (!ctx) return;
        if (!save) {
            const GBPlatformCallbacks none{};
            ctx->platform_callbacks = none;
        }
        gb_context_destroy(ctx);
        ctx = nullptr;
    }
    ~Machine() { destroy(false); }
};

// The clock's registers and the fields that carry it across a save.
struct Clock {
    uint8_t bytes[11];
    uint64_t last_time;
    uint8_t active;
    friend bool operator==(const Clock&, const Clock&) = default;
};

Clock clock_of(const GBRtc& r) {
    return {
        {r.s, r.m, r.h, r.dl, r.dh, r.latched_s, r.latched_m, r.latched_h, r.latched_dl, r.latched_dh, r.latch_state},
        r.last_time,
        r.active};
}

Clock clock_of(const GBRtcRecord& r) {
    return {
        {r.s, r.m, r.h, r.dl, r.dh, r.latched_s, r.latched_m, r.latched_h, r.latched_dl, r.latched_dh, r.latch_state},
        r.cycle_count % GB_RTC_CYCLES_PER_SECOND,
        uint8_t((r.dh & 0x40) ? 0 : 1)};
}

}  // namespace

int fuzz_battery_clock_input(const uint8_t* data, size_t size) {
    fuzz_support::InputReader in(data, size);
    const uint8_t type = CARTRIDGE_TYPES[in.byte() % sizeof CARTRIDGE_TYPES];
    const uint8_t ram_code = in.byte() & 7;
    const uint8_t battery_form = in.byte();
    const uint8_t clock_form = in.byte();
    uint8_t title[16];
    for (uint8_t& c : title) c = in.byte();
    const uint16_t own_battery_size = in.word();
    const uint8_t own_clock_size = in.byte() % 81;
    in.byte();
    const uint32_t clock_ahead = in.dword();
    uint8_t record[GB_RTC_FILE_SIZE];
    for (uint8_t& b : record) b = in.byte();
    const uint8_t* content = in.rest();
    const size_t content_size = in.left();

    const Bytes rom = cartridge(type, ram_code, title);
    const uint64_t ram_size = gb_cartridge_ram_size(type, ram_code);
    const bool battery = gb_cartridge_type_has_battery(type);
    const bool clock = gb_cartridge_type_has_rtc(type);

    // The name the files carry: the save identifier, or the title as the
    // machine reads it.
    std::string name = SAVE_ID;
    if (battery_form & 8) {
        char text[24];
        GBContext* probe = gb_context_create(nullptr);
        gb_context_load_rom(probe, rom.data(), rom.size());
        gb_context_get_rom_title(probe, text);
        gb_context_destroy(probe);
        name = text;
    }
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());

    Bytes battery_file;
    const uint8_t battery_sizes = battery_form & 7;
    bool battery_written = battery_sizes != 0;
    if (battery_written) {
        uint64_t length = ram_size;
        if (battery_sizes == 4) length = ram_size ? ram_size - 1 : 1;
        if (battery_sizes == 5) length = ram_size + 1;
        if (battery_sizes == 6) length = 0;
        if (battery_sizes == 7) length = own_battery_size;
        battery_file.resize(length);
        for (size_t i = 0; i < length; ++i) battery_file[i] = content_size ? content[i % content_size] : uint8_t(i);
        fuzz_support::write_scratch(file_path(name.c_str(), ".sav"), battery_file.data(), battery_file.size());
    }
    Bytes clock_file;
    switch ((clock_form >> 4) & 3) {
        case 1:
            clock_file.assign(record, record + sizeof record);
            std::memcpy(clock_file.data(), "CTRG", 4);
            clock_file[4] = (clock_form & 1) ? 1 : 2;
            clock_file[5] = clock_file[6] = clock_file[7] = 0;
            break;
        case 2: clock_file.assign(record, record + sizeof record); break;
        case 3:
            clock_file.assign(record, record + sizeof record);
            clock_file.resize(own_clock_size, 0);
            break;
        default: break;
    }
    const bool clock_written = !clock_file.empty() || ((clock_form >> 4) & 3) == 3;
    if (clock_written) {
        fuzz_support::write_scratch(file_path(name.c_str(), ".rtc"), clock_file.data(), clock_file.size());
    }

    GBRtcRecord saved{};
    const bool clock_valid =
        clock_file.size() == GB_RTC_FILE_SIZE && gbrt_decode_rtc_persistence(clock_file.data(), &saved, nullptr);
    const uint64_t wall_clock = (clock_form & 0x80) ? saved.saved_unix_time + clock_ahead : saved.saved_unix_time;

    Machine machine{machine_with_files(rom, wall_clock ? wall_clock : WALL_CLOCK)};
    GBContext* ctx = machine.ctx;
    check(ctx->eram_size == ram_size, "the cartridge RAM has the header's size");

    // Battery RAM: only the battery kinds read a file, and only a file of
    // exactly the RAM's size is taken; a refusal leaves the RAM blank.
    const bool battery_read = battery && ram_size && battery_written;
    const bool battery_taken = battery_read && battery_file.size() == ram_size;
    for (uint64_t i = 0; i < ram_size; ++i) {
        check(ctx->eram[i] == (battery_taken ? battery_file[i] : 0), "the cartridge RAM holds the file or nothing");
    }
    bool refused = battery_read && !battery_taken;

    // The clock: read by the clock kinds that load their RAM.
    const bool clock_read = clock && battery && ram_size && clock_written;
    const bool clock_taken = clock_read && clock_valid;
    refused = refused || (clock_read && !clock_taken);
    check(ctx->persistence_rejected == (refused ? 1 : 0), "a refused file and only that turns saving off");
    if (clock_taken) {
        const Clock expected = clock_of(saved);
        const Clock loaded = clock_of(ctx->rtc);
        const bool advanced = saved.saved_unix_time != 0 && wall_clock > saved.saved_unix_time && expected.active;
        if (advanced) {
            check(ctx->rtc.s < 60 && ctx->rtc.m < 60 && ctx->rtc.h < 24, "an advanced clock holds a time of day");
            check(loaded.last_time == expected.last_time, "an advanced clock keeps its part second");
        } else {
            check(loaded == expected, "a loaded clock holds the file's fields");
        }
    } else {
        check(clock_of(ctx->rtc) == clock_of(GBRtc{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
              "an unread clock starts at zero");
    }

    fuzz_support::run_cycles(ctx, RUN_CYCLES);
    gb_flush_tick_window(ctx);  // as the save does first
    const Bytes ram(ctx->eram, ctx->eram + ram_size);
    const Clock ran = clock_of(ctx->rtc);
    machine.destroy(true);
    if (refused) {
        if (battery_written) {
            check(fuzz_support::read_file(file_path(name.c_str(), ".sav")) == battery_file,
                  "a refused battery file is kept");
        }
        if (clock_written) {
            check(fuzz_support::read_file(file_path(name.c_str(), ".rtc")) == clock_file,
                  "a refused clock file is kept");
        }
        return 0;
    }
    if (!battery || !ram_size) return 0;
    Machine copy{machine_with_files(rom, wall_clock ? wall_clock : WALL_CLOCK)};
    check(!copy.ctx->persistence_rejected, "saved files load again");
    check(Bytes(copy.ctx->eram, copy.ctx->eram + ram_size) == ram, "the saved cartridge RAM loads as it was");
    if (clock) check(clock_of(copy.ctx->rtc) == ran, "the saved clock loads as it was");
    return 0;
}
