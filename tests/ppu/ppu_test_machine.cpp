/*
 * Creates a context for one of three models and steps its picture processor while counting the
 * dots since the last line change. The run functions are built on step(), which alone advances
 * that count; a direct tick() moves the machine without it. Scene helpers write straight to video
 * memory, OAM and palette RAM, past the register access rules. TraceCapture lends the context a
 * temporary file and reads the trace back from it.
 */
#include "ppu_test_machine.h"

#include <cstring>
#include <stdexcept>

#include "host/diagnostics/traces.h"

const char* model_name(Model model) {
    switch (model) {
        case Model::Dmg: return "Dmg";
        case Model::CgbNative: return "CgbNative";
        case Model::CgbCompat: return "CgbCompat";
    }
    return "?";
}

PpuMachine::PpuMachine(Model model) {
    GBConfig config{};
    config.model = model == Model::Dmg ? GB_MODEL_DMG : GB_MODEL_CGB;
    config.cgb_compatibility_mode = model == Model::CgbCompat ? 1 : 0;
    ctx = gb_context_create(&config);
    if (!ctx || !ctx->ppu) throw std::runtime_error("no machine");
    ppu = ctx->ppu;
    last_line_ = ppu->line;
}

PpuMachine::~PpuMachine() { gb_context_destroy(ctx); }

void PpuMachine::step() {
    tick(1);
    if (ppu->line != last_line_) {
        last_line_ = ppu->line;
        dot_in_line_ = 0;
    } else {
        ++dot_in_line_;
    }
}

// At least one step is made, so a call from dot 0 of the wanted line runs on to the same line of
// the next frame. Three frames without success count as a failure.
void PpuMachine::run_to_line_start(uint8_t line) {
    for (int guard = 0; guard < 3 * 70224; ++guard) {
        step();
        if (ppu->line == line && dot_in_line_ == 0) return;
    }
    throw std::runtime_error("line never reached");
}

void PpuMachine::run_to(uint8_t line, uint32_t dot) {
    if (!(ppu->line == line && dot_in_line_ <= dot)) run_to_line_start(line);
    while (dot_in_line_ < dot) step();
}

void PpuMachine::restart_lcd_at_frame_start() {
    const uint8_t lcdc = ppu->lcdc;
    write(0xFF40, lcdc & 0x7F);
    write(0xFF40, lcdc | 0x80);
    // The switch changes the line without step(), so the line clock is set again by hand. The run
    // below then passes the whole start-up frame.
    last_line_ = ppu->line;
    dot_in_line_ = 0;
    run_to_line_start(0);
}

void PpuMachine::set_tile_solid(int bank, int tile, uint8_t color_number) {
    uint8_t* data = ctx->vram + bank * 0x2000 + 16 * tile;
    for (int row = 0; row < 8; ++row) {
        // The low bit plane comes first: colour 2 gives 0x00, 0xFF for each row.
        data[2 * row] = (color_number & 1) ? 0xFF : 0x00;
        data[2 * row + 1] = (color_number & 2) ? 0xFF : 0x00;
    }
}

void PpuMachine::fill_bg_map(uint16_t map_base, uint8_t tile) {
    std::memset(ctx->vram + (map_base - 0x8000), tile, 0x400);
}

void PpuMachine::fill_bg_attributes(uint16_t map_base, uint8_t attributes) {
    std::memset(ctx->vram + 0x2000 + (map_base - 0x8000), attributes, 0x400);
}

void PpuMachine::set_sprite(int index, int x, int y, uint8_t tile, uint8_t attributes) {
    uint8_t* entry = ctx->oam + 4 * index;
    // OAM holds Y before X, both raw: x 8, y 16 is the top left corner of the screen.
    entry[0] = static_cast<uint8_t>(y);
    entry[1] = static_cast<uint8_t>(x);
    entry[2] = tile;
    entry[3] = attributes;
}

void PpuMachine::hide_all_sprites() { std::memset(ctx->oam, 0, GB_OAM_SIZE); }

void PpuMachine::set_bg_palette_color(int palette, int color, uint16_t rgb555) {
    ppu->bg_palette_ram[palette * 4 + color] = rgb555;
}

void PpuMachine::set_obj_palette_color(int palette, int color, uint16_t rgb555) {
    ppu->obj_palette_ram[palette * 4 + color] = rgb555;
}

TraceCapture::TraceCapture(PpuMachine& machine)
    : machine_(machine),
      saved_filename_(gbrt_ppu_trace_filename),
      saved_start_(gbrt_ppu_trace_start_frame),
      saved_end_(gbrt_ppu_trace_end_frame) {
    static char name[] = "ppu-test-trace";
    gbrt_ppu_trace_filename = name;
    gbrt_ppu_trace_start_frame = 0;
    gbrt_ppu_trace_end_frame = 0;
    machine_.ctx->ppu_trace_file = std::tmpfile();
    if (!machine_.ctx->ppu_trace_file) throw std::runtime_error("no temporary file");
}

// The machine must outlive the capture, because its context is used here.
TraceCapture::~TraceCapture() {
    std::fclose(machine_.ctx->ppu_trace_file);
    machine_.ctx->ppu_trace_file = nullptr;
    gbrt_ppu_trace_filename = saved_filename_;
    gbrt_ppu_trace_start_frame = saved_start_;
    gbrt_ppu_trace_end_frame = saved_end_;
}

std::vector<std::string> TraceCapture::lines() {
    FILE* file = machine_.ctx->ppu_trace_file;
    std::fflush(file);
    const long end = std::ftell(file);
    std::rewind(file);
    std::vector<std::string> out;
    char buffer[512];
    // Reads and writes share one handle, so the position goes back to the end afterwards and later
    // trace output is appended.
    while (std::ftell(file) < end && std::fgets(buffer, sizeof buffer, file)) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        out.push_back(line);
    }
    std::fseek(file, 0, SEEK_END);
    return out;
}

std::vector<std::string> TraceCapture::stat_check_reasons() {
    std::vector<std::string> reasons;
    for (const std::string& line : lines()) {
        if (line.rfind("[STAT-CHECK]", 0) != 0) continue;
        const size_t at = line.find(" reason=");
        // The value starts 8 characters on, after " reason=", and ends at the next space or the
        // end of the line.
        const size_t end = line.find(' ', at + 8);
        reasons.push_back(line.substr(at + 8, end - at - 8));
    }
    return reasons;
}
