// The assembler's state and the functions that turn source lines into sections.
// preprocessor.cpp reads lines (files, macros, REPT, IF), assembler.cpp
// dispatches statements, directives.cpp and instructions.cpp handle them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "charmap.h"
#include "diagnostics.h"
#include "expression.h"
#include "sections.h"
#include "source_files.h"
#include "symbols.h"

namespace sm83asm {

struct BodyLine {
    std::string text;
    SourceLoc loc;
};

struct Macro {
    std::string name;
    std::vector<BodyLine> body;
    SourceLoc defined_at;
};

enum class FrameKind : uint8_t { File, Macro, Rept };

// One source of lines: a file, a macro call or a REPT block.
struct Frame {
    FrameKind kind = FrameKind::File;
    uint32_t file = 0;          // File
    const char* pos = nullptr;  // File: next character
    const char* end = nullptr;
    uint32_t line = 0;                // File: number of the last line read
    const Macro* macro = nullptr;     // Macro
    std::vector<BodyLine> rept_body;  // Rept
    size_t index = 0;                 // Macro/Rept: next body line
    uint32_t repeats_left = 0;        // Rept: passes after the current one
    uint32_t expansion = 0;           // location context of lines from this frame
    int32_t args_frame = -1;          // frame whose macro arguments apply (-1: none)
    std::vector<std::string> args;    // Macro
    size_t shift = 0;                 // Macro: arguments dropped by SHIFT
    uint32_t unique = 0;              // value of \@
    size_t conditions_at_start = 0;
};

struct Condition {
    bool active;  // lines of the current branch are assembled
    bool done;    // a branch was taken already
    bool seen_else;
    bool parent_active;
    SourceLoc loc;
};

enum class CaptureKind : uint8_t { None, Macro, Rept };

struct Capture {
    CaptureKind kind = CaptureKind::None;
    size_t frame_depth = 0;  // frame the block must end in
    int depth = 0;           // nested REPT blocks
    SourceLoc started_at;
    std::unique_ptr<Macro> macro;
    std::vector<BodyLine> body;
    uint32_t count = 0;       // REPT
    int32_t args_frame = -1;  // REPT: macro arguments that apply inside
};

struct DeferredAssert {
    uint32_t expr_begin;
    uint32_t expr_count;
    std::string message;
    SourceLoc loc;
};

// An `ASSERT @ == value`: where the assembler stood when the condition held.
struct Guard {
    uint32_t section;
    uint32_t offset;
};

struct Assembler {
    Diagnostics diag;
    SourceTable sources;
    SymbolTable symbols;
    std::vector<Section> sections;
    std::unordered_map<std::string, uint32_t> section_by_name;
    std::vector<Fix> fixes;
    std::vector<ExprNode> fix_nodes;  // expressions of fixes and deferred asserts
    std::vector<DeferredAssert> asserts;
    std::vector<Guard> guards;  // listed in the map
    Charmap charmap;

    std::vector<Frame> frames;
    std::vector<Condition> conditions;
    std::unordered_map<std::string, std::unique_ptr<Macro>, StringHash, std::equal_to<>> macros;
    Capture capture;
    uint32_t unique_counter = 0;
    size_t include_depth = 0;

    int32_t section = -1;           // current section, -1 = none
    std::string scope;              // last global label (parent of .local labels)
    SourceLoc loc;                  // current line
    uint32_t statement_offset = 0;  // section offset where the current statement starts
    bool stopped = false;           // FAIL or too many errors
    uint64_t lines_processed = 0;

    std::string join_buffer;  // lines joined by a trailing backslash
    std::string line_buffer;  // current line after substitutions
    std::string equs_buffer;
    std::vector<ExprNode> nodes;         // scratch expression
    std::vector<std::string_view> list;  // scratch operand list
    std::vector<uint8_t> bytes;          // scratch data
};

void assembler_init(Assembler& a);
// Assembles the file `file` (already in the source table) and everything it includes.
void assemble_file(Assembler& a, uint32_t file);
// After assembly: marks labels that start an instruction, reports unterminated blocks.
void assembler_finish(Assembler& a);

// preprocessor.cpp
void push_file_frame(Assembler& a, uint32_t file);
// Next line to handle; false at the end of the input. Lines inside skipped IF
// branches and inside MACRO/REPT definitions are consumed here.
bool next_line(Assembler& a, std::string_view& text);
// Applies \1..\9, \@, \# and \<n> of the current macro call to `text`;
// `result` may point into a.line_buffer. False (reported) on a missing argument.
bool substitute_macro_args(Assembler& a, std::string_view text, std::string_view& result);
// A line inside a skipped IF branch: handles only IF/ELIF/ELSE/ENDC. False when
// the current branch is active.
bool handle_skipped_line(Assembler& a, std::string_view raw);
// Active lines with IF/ELIF/ELSE/ENDC; `rest` follows the keyword.
void directive_if(Assembler& a, std::string_view rest);
void directive_elif(Assembler& a, std::string_view rest);
void directive_else(Assembler& a, std::string_view rest);
void directive_endc(Assembler& a, std::string_view rest);
void begin_macro_definition(Assembler& a, std::string_view name);
void begin_rept(Assembler& a, std::string_view rest);
void call_macro(Assembler& a, const Macro& macro, std::string_view args);
void directive_shift(Assembler& a, std::string_view rest);
// _NARG of the current macro call; false outside macros.
bool current_narg(const Assembler& a, int32_t& narg);

// assembler.cpp: statement helpers shared by directives and instructions.
void error_here(Assembler& a, const std::string& message);
// Parses all of `text` as one expression into `nodes`; reports errors.
bool parse_expression(Assembler& a, std::string_view text, std::vector<ExprNode>& nodes);
// Evaluates with what is known now.
EvalStatus evaluate_now(Assembler& a, const std::vector<ExprNode>& nodes, int32_t& value, std::string& error);
// An expression that must be known now (counts, conditions, constants).
bool constant_expression(Assembler& a, std::string_view text, int32_t& value);
// Full name of a label as written (".x" gets the current global label in front); false with error.
bool qualify_name(Assembler& a, std::string_view name, std::string& full, std::string& error);
// Reserves `length` bytes in the current section as one item; nullptr (reported) when impossible.
uint8_t* emit_bytes(Assembler& a, uint32_t length, bool code);
// Writes the value of `nodes` at `section_offset` now, or records a fix for the linker.
void emit_value(Assembler& a, const std::vector<ExprNode>& nodes, FixKind kind, uint32_t section_offset);
bool in_data_section(Assembler& a, const char* what);

// directives.cpp: true when `keyword` was a directive and is handled.
bool run_directive(Assembler& a, std::string_view keyword, std::string_view rest);
// "name EQU value" without DEF; true when handled.
bool run_old_style_definition(Assembler& a, std::string_view name, std::string_view rest);
void define_label(Assembler& a, std::string_view name);

// instructions.cpp: true when `mnemonic` is an instruction (then encoded or reported).
bool run_instruction(Assembler& a, std::string_view mnemonic, std::string_view operands);

}  // namespace sm83asm
