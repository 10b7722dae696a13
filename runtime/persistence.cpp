/*
 * Moves battery RAM and the cartridge clock between the machine context and the host's load and
 * save callbacks. Loads try the save identifier first and an older title-based name second; saves
 * use the identifier alone. The clock travels as a fixed little-endian record that is checked on
 * decoding, and after a load it is advanced by the wall time that passed since the save. A
 * rejected clock record sets persistence_rejected in the context, which makes later battery RAM
 * snapshots refuse to write.
 */
#include "runtime/persistence.h"
#include "runtime/cartridge.h"
#include "runtime/timing.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Version written by the encoder; the decoder also accepts version 1, with the same layout.
constexpr uint32_t RTC_RECORD_VERSION = 2;
// Large enough to cover the type byte at 0x147, so a load that has passed this check may call
// cartridge_type.
constexpr uint64_t MIN_HEADER_IMAGE = 330;

// Does no checking of its own: callers must first make sure that the ROM exists and reaches past
// 0x147.
uint8_t cartridge_type(const GBContext* ctx) { return ctx->rom[0x147]; }

uint64_t wall_clock_now(const GBContext* ctx) {
    if (ctx->config.rtc_override) return ctx->config.rtc_unix_time;
    std::time_t now = std::time(nullptr);
    // std::time reports failure as -1, which becomes 0 here. gb_context_try_load_rtc takes 0 as an
    // unknown time and skips the catch-up.
    return now > 0 ? uint64_t(now) : 0;
}

// Writing byte by byte keeps the record identical on hosts of either byte order.
void put_le32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void put_le64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t get_le32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
uint64_t get_le64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Calls a load callback under the save identifier, then under the cartridge
// title when the identifier differs from it. Returns the name that worked.
template <typename Load>
const char* load_with_title_fallback(GBContext* ctx, char id[64], char title[24], bool* via_title, Load load) {
    gb_context_get_save_id(ctx, id);
    gb_context_get_rom_title(ctx, title);
    *via_title = false;
    // The returned name points into the caller's id or title buffer, so both must outlive its use
    // in the log messages.
    if (load(id)) return id;
    if (ctx->save_id[0] && gb_save_id_differs_from_legacy_title(ctx, ctx->save_id) && load(title)) {
        *via_title = true;
        return title;
    }
    return nullptr;
}

}  // namespace

// Rejects a wrong magic or version before touching either output, and both outputs may be null.
// The record must hold GB_RTC_FILE_SIZE bytes, since its length can't be checked here.
bool gbrt_decode_rtc_persistence(const uint8_t record[GB_RTC_FILE_SIZE], GBRtcRecord* out, uint32_t* version) {
    if (std::memcmp(record, "CTRG", 4) != 0) return false;
    uint32_t v = get_le32(record + 4);
    if (v != 1 && v != 2) return false;
    if (version) *version = v;
    if (out) {
        out->saved_unix_time = get_le64(record + 8);
        out->cycle_count = get_le64(record + 16);
        const uint8_t* b = record + 24;
        out->s = b[0], out->m = b[1], out->h = b[2], out->dl = b[3], out->dh = b[4];
        out->latched_s = b[5], out->latched_m = b[6], out->latched_h = b[7], out->latched_dl = b[8],
        out->latched_dh = b[9];
        out->latch_state = b[10];
    }
    return true;
}

void gbrt_encode_rtc_persistence(const GBContext* ctx, uint64_t unix_time, uint8_t record[GB_RTC_FILE_SIZE]) {
    // The fields end at byte 35, so clearing first gives the last five bytes a defined value of
    // zero.
    std::memset(record, 0, GB_RTC_FILE_SIZE);
    std::memcpy(record, "CTRG", 4);
    put_le32(record + 4, RTC_RECORD_VERSION);
    put_le64(record + 8, unix_time);
    put_le64(record + 16, ctx->rtc.last_time);
    const GBRtc& r = ctx->rtc;
    // This order must match the offsets from byte 24 in gbrt_decode_rtc_persistence, or saved
    // clocks come back scrambled.
    const uint8_t bytes[11] = {r.s, r.m, r.h, r.dl, r.dh, r.latched_s, r.latched_m, r.latched_h, r.latched_dl,
                               r.latched_dh, r.latch_state};
    std::memcpy(record + 24, bytes, sizeof bytes);
}

// Adds elapsed time without looking at the halt bit; the caller decides whether the clock was
// running.
void gb_rtc_advance_seconds(GBContext* ctx, uint64_t seconds) {
    if (seconds == 0) return;
    GBRtc& r = ctx->rtc;
    // Each unit takes the remainder of its own span first, so no sum overflows.
    uint64_t t = r.s + seconds % 60;
    // Starting at 50 seconds and adding 75, t is 50 + 15 = 65, so the carry is 1 + 1 = 2 minutes
    // and 5 seconds remain.
    uint64_t carry = seconds / 60 + t / 60;
    r.s = uint8_t(t % 60);
    t = r.m + carry % 60;
    carry = carry / 60 + t / 60;
    r.m = uint8_t(t % 60);
    t = r.h + carry % 24;
    carry = carry / 24 + t / 24;
    r.h = uint8_t(t % 24);
    // The day count has nine bits: the low eight in dl and the ninth in bit 0 of dh.
    uint64_t days = uint64_t(r.dh & 1) * 256 + r.dl + carry;
    uint8_t halt = r.dh & 0x40;
    // The overflow bit is sticky. Going from day 511 to 512 wraps the count to 0 and sets bit 7,
    // and further advances keep it set.
    bool overflow = (r.dh & 0x80) || days >= 512;
    r.dl = uint8_t(days & 0xFF);
    r.dh = uint8_t(((days >> 8) & 1) | halt | (overflow ? 0x80 : 0));
    r.active = halt ? 0 : 1;
    // The latched copies follow, so a game reading the clock right after the catch-up sees the new
    // time without latching first.
    r.latched_s = r.s, r.latched_m = r.m, r.latched_h = r.h, r.latched_dl = r.dl, r.latched_dh = r.dh;
}

void gb_context_try_load_battery_ram(GBContext* ctx) {
    if (!ctx || !ctx->rom || ctx->rom_size < MIN_HEADER_IMAGE || !ctx->eram || ctx->eram_size == 0) return;
    auto load = ctx->platform_callbacks.load_battery_ram;
    if (!load || !gb_cartridge_type_has_battery(cartridge_type(ctx))) return;
    char id[64], title[24];
    bool via_title = false;
    // The callback gets the cartridge RAM itself as its destination, so there is no copy step
    // after a successful load.
    const char* name = load_with_title_fallback(ctx, id, title, &via_title, [&](const char* n) {
        return load(ctx, n, ctx->eram, ctx->eram_size);
    });
    if (!name) return;
    if (via_title) {
        std::fprintf(stderr, "[GBRT] Loaded battery RAM for '%s' via legacy title fallback\n", name);
    } else {
        std::fprintf(stderr, "[GBRT] Loaded battery RAM for '%s'\n", name);
    }
}

void gb_context_try_load_rtc(GBContext* ctx) {
    if (!ctx || !ctx->rom || ctx->rom_size < MIN_HEADER_IMAGE) return;
    auto load = ctx->platform_callbacks.load_rtc;
    if (!load || !gb_cartridge_type_has_rtc(cartridge_type(ctx))) return;
    if (ctx->config.ignore_rtc_persistence) {
        std::printf("[GBRT] RTC persistence load explicitly ignored\n");
        return;
    }
    // Loaded into a local buffer, so a record that fails decoding leaves the running clock
    // untouched.
    uint8_t record[GB_RTC_FILE_SIZE] = {};
    char id[64], title[24];
    bool via_title = false;
    const char* name = load_with_title_fallback(ctx, id, title, &via_title, [&](const char* n) {
        return load(ctx, n, record, sizeof record);
    });
    if (!name) return;
    GBRtcRecord decoded;
    uint32_t version = 0;
    if (!gbrt_decode_rtc_persistence(record, &decoded, &version)) {
        // Besides blocking gb_context_save_battery_snapshot, this flag stops the automatic save
        // when a game disables cartridge RAM.
        ctx->persistence_rejected = 1;
        std::fprintf(stderr,
                     "[GBRT] Rejected RTC data for '%s': unsupported magic or version; automatic persistence "
                     "overwrite suppressed\n",
                     name);
        return;
    }
    gb_flush_tick_window(ctx);  // the clock is replaced: cycles deferred so far belong to the old one
    GBRtc& r = ctx->rtc;
    r.s = decoded.s, r.m = decoded.m, r.h = decoded.h, r.dl = decoded.dl, r.dh = decoded.dh;
    r.latched_s = decoded.latched_s, r.latched_m = decoded.latched_m, r.latched_h = decoded.latched_h;
    r.latched_dl = decoded.latched_dl, r.latched_dh = decoded.latched_dh;
    r.latch_state = decoded.latch_state;
    // Only the part below one second is kept, so a larger stored count can't add seconds.
    r.last_time = decoded.cycle_count % GB_RTC_CYCLES_PER_SECOND;
    // The record has no field for active; it is derived from the halt bit before the catch-up test
    // needs it.
    r.active = (r.dh & 0x40) ? 0 : 1;
    uint64_t now = wall_clock_now(ctx);
    // Catches up only when both times are known, the save lies in the past and the clock was
    // running. A save at 1000 loaded at 1090 adds 90 seconds; a host clock set backwards adds
    // none.
    if (decoded.saved_unix_time && now && decoded.saved_unix_time < now && r.active) {
        gb_rtc_advance_seconds(ctx, now - decoded.saved_unix_time);
    }
    gb_reschedule(ctx);  // the next clock second moved
    if (via_title) {
        std::fprintf(stderr, "[GBRT] Loaded RTC data for '%s' via legacy title fallback\n", name);
    } else {
        std::fprintf(stderr, "[GBRT] Loaded RTC data for '%s' (serialization v%u)\n", name, version);
    }
}

bool gb_context_save_battery_snapshot(GBContext* ctx, const uint8_t* data, uint64_t size) {
    // The data may be a separate copy of the cartridge RAM, but its size must match exactly.
    if (!ctx || !ctx->eram || ctx->eram_size == 0 || size != ctx->eram_size || !data) return false;
    auto save = ctx->platform_callbacks.save_battery_ram;
    if (!save) return false;
    if (ctx->persistence_rejected) {
        std::fprintf(stderr, "[GBRT] Refusing to overwrite persistence after a rejected load\n");
        return false;
    }
    char id[64];
    gb_context_get_save_id(ctx, id);
    bool ok = save(ctx, id, data, size);
    if (ok) {
        // Clean only when what was saved is what the cartridge RAM holds.
        if (data == ctx->eram || std::memcmp(data, ctx->eram, size) == 0) ctx->eram_dirty = 0;
        std::fprintf(stderr, "[GBRT] Saved battery RAM for '%s'\n", id);
    } else {
        std::fprintf(stderr, "[GBRT] Failed to save battery RAM for '%s'\n", id);
    }
    return ok;
}

bool gb_context_save_ram(GBContext* ctx) {
    if (!ctx || !ctx->eram || ctx->eram_size == 0) return false;
    bool ram_ok = gb_context_save_battery_snapshot(ctx, ctx->eram, ctx->eram_size);
    // Without a clock, the battery RAM result alone is the answer. The size limit of 328 is the
    // least that makes index 0x147 readable.
    if (!ctx->rom || ctx->rom_size < 328 || !gb_cartridge_type_has_rtc(cartridge_type(ctx))) return ram_ok;
    auto save = ctx->platform_callbacks.save_rtc;
    // A clock cartridge whose host can't save the clock reports failure even if its battery RAM
    // was written.
    if (ctx->rom_size < MIN_HEADER_IMAGE || !save) return false;
    uint8_t record[GB_RTC_FILE_SIZE];
    gb_flush_tick_window(ctx);  // the clock's cycles toward its next second
    gbrt_encode_rtc_persistence(ctx, wall_clock_now(ctx), record);
    char id[64];
    gb_context_get_save_id(ctx, id);
    bool rtc_ok = save(ctx, id, record, sizeof record);
    if (rtc_ok) {
        std::fprintf(stderr, "[GBRT] Saved RTC data for '%s' (serialization v%u)\n", id, RTC_RECORD_VERSION);
    } else {
        std::fprintf(stderr, "[GBRT] Failed to save RTC data for '%s'\n", id);
    }
    // True only if both parts were saved; a false result may still mean that one of them was.
    return ram_ok && rtc_ok;
}
