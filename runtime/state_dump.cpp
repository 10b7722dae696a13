/*
 * Builds the JSON dump in a staging file, so the target is replaced only by a complete document.
 * The entry point checks its pointers, brings deferred hardware state up to date, opens the stage
 * and hands its stream to a writer that prints the keys in a fixed order. The writer keeps one
 * success flag, read once at the end: if it still holds, the stage is committed, otherwise it is
 * discarded.
 */
#include "runtime/state_dump.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "runtime/ppu.h"
#include "runtime/staged_file.h"
#include "runtime/timing.h"

namespace {

// Writes the document bit by bit and remembers the first failure.
struct JsonWriter {
    // Borrowed from the staged file, which closes it on commit or discard; the writer must not
    // close it.
    FILE* file;
    // Once false it stays false: later writes are skipped, so callers can chain calls without
    // checking each one.
    bool ok = true;

    void text(const char* s) {
        if (ok) ok = std::fputs(s, file) >= 0;
    }
    void number(uint64_t value) {
        if (ok) ok = std::fprintf(file, "%" PRIu64, value) > 0;
    }
    void boolean(bool value) { text(value ? "true" : "false"); }
    // A JSON string; quotes, backslashes and bytes outside printable ASCII are escaped.
    void string(const char* s) {
        text("\"");
        // The loop tests ok before each byte, which lets the branches below assign it directly
        // without hiding an earlier failure. The text must not be null.
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p && ok; ++p) {
            if (*p == '"' || *p == '\\') {
                const char escaped[3] = {'\\', char(*p), 0};
                text(escaped);
            } else if (*p < 0x20 || *p >= 0x7F) {
                ok = std::fprintf(file, "\\u%04x", unsigned(*p)) > 0;
            } else {
                ok = std::fputc(*p, file) != EOF;
            }
        }
        text("\"");
    }
    // One top-level line: two spaces, the key and a separator.
    void key(const char* name) {
        text("  \"");
        text(name);
        text("\": ");
    }
    // Inline objects: {"name": value, ...}.
    bool first_member = true;
    // One flag serves nested objects too: a nested object with at least one member leaves it
    // false, so the outer object's next member still gets its comma. An empty nested object would
    // break that.
    void open_object() {
        text("{");
        first_member = true;
    }
    void close_object() { text("}"); }
    void member(const char* name) {
        if (!first_member) text(", ");
        first_member = false;
        text("\"");
        text(name);
        text("\": ");
    }
    void number_member(const char* name, uint64_t value) {
        member(name);
        number(value);
    }
    void bool_member(const char* name, bool value) {
        member(name);
        boolean(value);
    }
    // JSON allows no comma after the final member, so only the last key of the document passes
    // true.
    void end_line(bool last = false) { text(last ? "\n" : ",\n"); }
    void number_line(const char* name, uint64_t value) {
        key(name);
        number(value);
        end_line();
    }
    void byte_array_line(const char* name, const uint8_t* bytes, size_t count) {
        key(name);
        text("[");
        // A zero count prints [] without touching the pointer, which may then be null.
        for (size_t i = 0; i < count && ok; ++i) {
            if (i) text(", ");
            number(bytes[i]);
        }
        text("]");
        end_line();
    }
};

const char* outcome_name(uint32_t outcome) {
    switch (outcome) {
        case 1: return "committed";
        case 2: return "aborted";
        case 3: return "validation_failed";
        case 4: return "commit_failed";
        // Zero and unknown values both read as "none".
        default: return "none";
    }
}

// A fixed-size text field that may lack its terminator.
void bounded_string(JsonWriter& out, const char* field, size_t size) {
    char copy[128] = {};
    // At most 127 bytes are copied, so the zeroed buffer always keeps a terminator; a full 64-byte
    // field yields 64 characters. The scan stops at the first zero, so a literal shorter than size
    // is not read past its end.
    std::memcpy(copy, field, strnlen(field, size < sizeof copy ? size : sizeof copy - 1));
    out.string(copy);
}

void write_document(JsonWriter& out, const GBContext* ctx) {
    out.text("{\n");
    // F as the flag bytes give it, not the stored byte.
    const uint8_t f =
        uint8_t((ctx->f_z ? 0x80 : 0) | (ctx->f_n ? 0x40 : 0) | (ctx->f_h ? 0x20 : 0) | (ctx->f_c ? 0x10 : 0));
    // With only Z and C set, f is 0x80 | 0x10 = 0x90 and prints as 144, since numbers are written
    // in decimal.
    out.number_line("a", ctx->a);
    out.number_line("f", f);
    out.number_line("b", ctx->b);
    out.number_line("c", ctx->c);
    out.number_line("d", ctx->d);
    out.number_line("e", ctx->e);
    out.number_line("h", ctx->h);
    out.number_line("l", ctx->l);
    out.number_line("sp", ctx->sp);
    out.number_line("pc", ctx->pc);
    out.number_line("cycles", ctx->cycles);
    out.number_line("total_cycles", ctx->total_cycles);
    out.number_line("completed_frames", ctx->completed_frames);
    out.number_line("ly", ctx->ppu ? ctx->ppu->ly : 0);
    out.number_line("ppu_mode", ctx->ppu ? ctx->ppu->mode : 0);

    const GBRtc& r = ctx->rtc;
    out.key("rtc");
    out.open_object();
    out.number_member("seconds", r.s);
    out.number_member("minutes", r.m);
    out.number_member("hours", r.h);
    out.number_member("day_low", r.dl);
    out.number_member("day_high", r.dh);
    // System cycles counted towards the next clock second. The tick window defers these, so the
    // value is current only after the flush in the caller.
    out.number_member("cycle_remainder", r.last_time);
    out.bool_member("active", r.active);
    out.close_object();
    out.end_line();

    // 0xFF80 to 0xFF90 inclusive is 17 bytes; the next array repeats them as part of the whole
    // range.
    out.byte_array_line("hram_ff80_ff90", ctx->hram, 17);
    out.byte_array_line("hram_ff80_fffe", ctx->hram, GB_HRAM_SIZE);
    out.byte_array_line("wram_bank_0_c000_cfff", ctx->wram, 0x1000);
    // Taken at a fixed offset in the array rather than through the bus, so the bank selection
    // plays no part.
    out.byte_array_line("wram_bank_1_d000_dfff", ctx->wram + 0x1000, 0x1000);
    // Cartridge RAM may be missing or small: null shows 0 bytes, a size of 128 shows 128, and 8192
    // shows 256.
    const size_t eram_shown = ctx->eram ? (ctx->eram_size < 256 ? size_t(ctx->eram_size) : 256) : 0;
    out.byte_array_line("eram_a000_a0ff", ctx->eram, eram_shown);

    const GBConfig& c = ctx->config;
    out.key("host_configuration");
    out.open_object();
    out.bool_member("present", c.host_config_present);
    out.bool_member("applied", c.host_config_applied);
    out.bool_member("enabled", c.host_config_enabled);
    // The two strings only count while the configuration is present.
    out.member("policy_id");
    bounded_string(out, c.host_config_present ? c.host_config_policy_id : "", sizeof c.host_config_policy_id);
    out.member("sha256");
    bounded_string(out, c.host_config_present ? c.host_config_sha256 : "", sizeof c.host_config_sha256);
    out.close_object();
    out.end_line();

    const GBSemanticTransaction& t = ctx->semantic_transaction;
    out.key("semantic_transaction");
    out.open_object();
    out.number_member("sequence", t.sequence);
    out.member("outcome");
    out.string(outcome_name(t.outcome));
    out.member("dirty_ranges");
    out.text("[");
    // A count of 20 still lists just the first 16 ranges.
    const int ranges = t.count < 16 ? t.count : 16;
    for (int i = 0; i < ranges; ++i) {
        const GBDirtyRange& range = t.dirty_ranges[i];
        if (i) out.text(", ");
        out.open_object();
        out.number_member("space", range.space);
        out.number_member("bank", range.bank);
        out.number_member("address", range.address);
        out.number_member("width", range.width);
        out.close_object();
    }
    out.text("]");
    out.close_object();
    out.end_line();

    out.key("dispatch_fallbacks");
    out.number(ctx->dispatch_fallbacks);
    // A key added after this one must take over the true argument, and this line must then end
    // with a comma.
    out.end_line(true);
    out.text("}\n");
}

}  // namespace

bool gb_context_write_state_json(GBContext* ctx, const char* path) {
    if (!ctx || !path || !*path || !ctx->wram || !ctx->hram) return false;
    gb_sync(ctx);  // LY and the mode as of the current cycle
    // gb_sync can return early with cycles still deferred in the window, so the flush is needed as
    // well for the clock remainder.
    gb_flush_tick_window(ctx);
    GBStagedFile staged;
    if (!gbrt_staged_open(&staged, path)) {
        gbrt_report_refused_target(staged);
        return false;
    }
    JsonWriter out{staged.file};
    write_document(out, ctx);
    // A failed print leaves a truncated document, which must not reach the target.
    if (!out.ok) {
        gbrt_staged_discard(&staged);
        return false;
    }
    // Prints may sit in the stream's buffer, so a full disk can first show up here as false.
    return gbrt_staged_commit(&staged);
}
