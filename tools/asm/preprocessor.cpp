// Where lines come from: files, macro calls and REPT blocks; conditional
// assembly; capture of MACRO and REPT bodies; macro argument substitution.

#include "assembler.h"
#include "lexer.h"

namespace sm83asm {

namespace {

// Limit on the frame stack, tested before a macro call or REPT block is pushed; open files count
// towards it. It turns endless macro recursion into an error.
constexpr size_t kMaxFrames = 512;

// The first word of a line, after an optional "label:"; empty when none.
std::string_view first_word(std::string_view line, std::string_view* rest = nullptr) {
    // For `loop: REPT 3` the word is `REPT` and `rest` is what follows it; `loop::` is skipped the
    // same way. Without a colon the first identifier itself is the word.
    Cursor c = cursor_of(line);
    skip_space(c);
    std::string_view word = read_identifier(c);
    if (!word.empty() && c.p < c.end && *c.p == ':') {
        ++c.p;
        if (c.p < c.end && *c.p == ':') ++c.p;
        skip_space(c);
        word = read_identifier(c);
    }
    if (rest != nullptr) *rest = cursor_rest(c);
    return word;
}

// Closes the top frame and reports what it left open. IFs and captures may not outlive the frame
// they began in, so leftovers are dropped here and cannot affect the lines of the frame below.
void pop_frame(Assembler& a) {
    Frame& f = a.frames.back();
    while (a.conditions.size() > f.conditions_at_start) {
        diag_error(a.diag, a.conditions.back().loc, "IF without ENDC");
        a.conditions.pop_back();
    }
    // `frame_depth` was recorded with this frame counted, so the comparison has to come before the
    // frame is popped.
    if (a.capture.kind != CaptureKind::None && a.capture.frame_depth == a.frames.size()) {
        diag_error(a.diag, a.capture.started_at,
                   a.capture.kind == CaptureKind::Macro ? "MACRO without ENDM" : "REPT without ENDR");
        a.capture = Capture{};
    }
    if (f.kind == FrameKind::File) --a.include_depth;
    a.frames.pop_back();
}

// Runs at the closing ENDM or ENDR. A macro is stored for later calls, and a REPT body becomes a
// new top frame that next_line replays before going on with the frame below.
void finish_capture(Assembler& a) {
    Capture& cap = a.capture;
    if (cap.kind == CaptureKind::Macro) {
        std::unique_ptr<Macro> macro = std::move(cap.macro);
        auto known = a.macros.find(macro->name);
        // The first definition stays in force and the second is discarded. Frames that are running
        // the macro hold a pointer to it, so it must not be replaced.
        if (known != a.macros.end()) {
            diag_error(
                a.diag, macro->defined_at,
                "macro '" + macro->name + "' is already defined at " + loc_string(a.diag, known->second->defined_at));
        } else {
            // The name is copied out first because `macro` is itself moved in the same call.
            std::string name = macro->name;
            a.macros.emplace(std::move(name), std::move(macro));
        }
        a.capture = Capture{};
        return;
    }
    uint32_t count = cap.count;
    // A count of 0 drops the body; the test also keeps `count - 1` below from wrapping.
    if (count > 0 && !cap.body.empty()) {
        if (a.frames.size() >= kMaxFrames) {
            diag_error(a.diag, cap.started_at, "REPT blocks and macro calls nested too deeply");
        } else {
            Frame f;
            f.kind = FrameKind::Rept;
            f.rept_body = std::move(cap.body);
            // Pushing the frame already gives the first pass, so a count of 3 leaves two rewinds.
            f.repeats_left = count - 1;
            f.expansion = diag_add_expansion(a.diag, "REPT block", cap.started_at);
            // Index of the enclosing macro's frame, or -1. That frame lies below this one and so
            // stays on the stack while the block runs.
            f.args_frame = cap.args_frame;
            f.unique = ++a.unique_counter;
            f.conditions_at_start = a.conditions.size();
            a.frames.push_back(std::move(f));
        }
    }
    a.capture = Capture{};
}

// Stores a line without substituting arguments or testing conditions; both happen when the body is
// replayed. The first ENDM ends a macro, so definitions do not nest in the capture, while REPT
// blocks are counted so that an inner ENDR stays in the body.
void capture_line(Assembler& a, std::string_view raw) {
    std::string_view text = strip_comment(raw);
    std::string_view word = first_word(text);
    Capture& cap = a.capture;
    if (cap.kind == CaptureKind::Macro) {
        if (equals_lower(word, "endm")) {
            finish_capture(a);
            return;
        }
        cap.macro->body.push_back(BodyLine{std::string(text), a.loc});
        return;
    }
    if (equals_lower(word, "rept")) {
        ++cap.depth;
    } else if (equals_lower(word, "endr")) {
        // `depth` counts inner blocks only: after one nested REPT it is 1, the inner ENDR takes it
        // back to 0, and the next ENDR ends the capture.
        if (cap.depth == 0) {
            finish_capture(a);
            return;
        }
        --cap.depth;
    }
    cap.body.push_back(BodyLine{std::string(text), a.loc});
}

// Joins a line ending in a backslash (outside a comment) with the next one.
bool ends_with_continuation(std::string_view line) {
    // Two backslashes at the end are an escaped backslash and do not continue the line.
    std::string_view content = trim(strip_comment(line));
    return !content.empty() && content.back() == '\\' && (content.size() < 2 || content[content.size() - 2] != '\\');
}

// Returns a view into the source text without the line ending, accepting both LF and CRLF. A last
// line without a newline leaves `pos` at `end`, which next_line takes as the end of the file.
std::string_view read_file_line(Frame& f) {
    const char* start = f.pos;
    const char* p = start;
    while (p < f.end && *p != '\n') ++p;
    std::string_view line(start, static_cast<size_t>(p - start));
    f.pos = p < f.end ? p + 1 : p;
    ++f.line;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Finds the frame whose arguments apply to the current line, or -1 for none. A REPT frame passes
// on the index it was given, so its body sees the arguments of the macro around it. An index is
// used because pointers would break when the frame vector grows.
int32_t args_frame_of_top(const Assembler& a) {
    if (a.frames.empty()) return -1;
    const Frame& top = a.frames.back();
    if (top.kind == FrameKind::Macro) return static_cast<int32_t>(a.frames.size() - 1);
    return top.args_frame;
}

}  // namespace

// The frame holds raw pointers into the source text, which must stay in place until the frame is
// popped.
void push_file_frame(Assembler& a, uint32_t file) {
    const SourceFile& source = a.sources.files[file];
    Frame f;
    f.kind = FrameKind::File;
    f.file = file;
    f.pos = source.text.data();
    f.end = source.text.data() + source.text.size();
    // An included file does not see the arguments of a macro that includes it.
    f.args_frame = -1;
    f.conditions_at_start = a.conditions.size();
    a.frames.push_back(std::move(f));
    ++a.include_depth;
}

// Hands out the next line to process, popping finished frames and feeding lines to an open capture
// on the way. `text` is a view into a source, a body or the join buffer, so it should be used
// before the next call. Returns false once the frames run out or assembly is stopped.
bool next_line(Assembler& a, std::string_view& text) {
    while (!a.stopped && !a.frames.empty()) {
        Frame& f = a.frames.back();
        if (f.kind == FrameKind::File) {
            if (f.pos >= f.end) {
                pop_frame(a);
                continue;
            }
            text = read_file_line(f);
            // Set before any joining, so a continued line is reported at its first physical line.
            a.loc = SourceLoc{f.file, f.line, 0};
            if (ends_with_continuation(text)) {
                a.join_buffer.clear();
                std::string_view part = text;
                while (ends_with_continuation(part) && f.pos < f.end) {
                    std::string_view content = trim(strip_comment(part));
                    a.join_buffer.append(content.substr(0, content.size() - 1));
                    // The space replaces the backslash and line break, so words on either side do
                    // not run together.
                    a.join_buffer += ' ';
                    part = read_file_line(f);
                }
                a.join_buffer.append(part);
                text = a.join_buffer;
            }
        } else {
            const std::vector<BodyLine>& body = f.kind == FrameKind::Macro ? f.macro->body : f.rept_body;
            if (f.index >= body.size()) {
                if (f.kind == FrameKind::Rept && f.repeats_left > 0) {
                    --f.repeats_left;
                    f.index = 0;
                    // Each pass gets a fresh number, so labels built with `\@` differ between
                    // passes.
                    f.unique = ++a.unique_counter;
                    continue;
                }
                pop_frame(a);
                continue;
            }
            const BodyLine& line = body[f.index++];
            text = line.text;
            // The line keeps the place where the body was written; the expansion records what
            // caused it to be replayed.
            a.loc = SourceLoc{line.loc.file, line.loc.line, f.expansion};
        }
        if (a.capture.kind != CaptureKind::None) {
            capture_line(a, text);
            // The capture may have pushed a frame, so `f` is fetched again at the top of the loop.
            continue;
        }
        return true;
    }
    return false;
}

// Lines that need no change are returned as they are; others are rebuilt in `line_buffer`, which
// the next substitution overwrites. `text` must therefore not point into that buffer. On false the
// error has been reported and `result` still holds the original text.
bool substitute_macro_args(Assembler& a, std::string_view text, std::string_view& result) {
    result = text;
    if (text.find('\\') == std::string_view::npos || a.frames.empty()) return true;
    const Frame& top = a.frames.back();
    int32_t args_index = args_frame_of_top(a);
    // In a REPT block outside a macro there are no arguments, but the frame has a unique number,
    // so `\@` must still be replaced.
    if (args_index < 0 && top.unique == 0) return true;
    const Frame* args = args_index >= 0 ? &a.frames[static_cast<size_t>(args_index)] : nullptr;
    std::string& out = a.line_buffer;
    out.clear();
    auto argument = [&](size_t n) -> bool {
        if (args == nullptr) {
            error_here(a, "macro argument used outside a macro");
            return false;
        }
        // Arguments are numbered from 1 after the shifted ones: with a shift of 1, `\1` reads
        // index 1, the second argument of the call.
        size_t index = args->shift + n - 1;
        if (n == 0 || index >= args->args.size()) {
            error_here(a, "macro argument \\" + std::to_string(n) + " is not given");
            return false;
        }
        out += args->args[index];
        return true;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch != '\\' || i + 1 >= text.size()) {
            out += ch;
            continue;
        }
        char next = text[i + 1];
        if (next >= '1' && next <= '9') {
            if (!argument(static_cast<size_t>(next - '0'))) return false;
            ++i;
        } else if (next == '@') {
            // The number comes from the top frame, not the macro's, so a REPT block inside a macro
            // has its own.
            out += "_u" + std::to_string(top.unique);
            ++i;
        } else if (next == '#' && args != nullptr) {
            for (size_t k = args->shift; k < args->args.size(); ++k) {
                if (k > args->shift) out += ", ";
                out += args->args[k];
            }
            ++i;
        } else if (next == '<') {
            size_t close = text.find('>', i + 2);
            size_t n = 0;
            bool digits = close != std::string_view::npos && close > i + 2;
            for (size_t k = i + 2; digits && k < close; ++k) {
                if (!is_digit(text[k]))
                    digits = false;
                else
                    n = n * 10 + static_cast<size_t>(text[k] - '0');
                // Stopping here keeps a long run of digits from overflowing `n`.
                if (n > 100000) digits = false;
            }
            if (!digits) {
                error_here(a, "malformed \\<n> macro argument");
                return false;
            }
            if (!argument(n)) return false;
            i = close;
        } else {
            // Other pairs are copied whole, so the second backslash of `\\1` cannot start an
            // argument and the text stays as written.
            out += ch;
            out += next;
            ++i;
        }
    }
    result = out;
    return true;
}

static bool conditions_active(const Assembler& a) { return a.conditions.empty() || a.conditions.back().active; }

static bool expect_nothing(Assembler& a, std::string_view rest, const char* keyword) {
    if (!trim(rest).empty()) {
        error_here(a, std::string("unexpected text after ") + keyword);
        return false;
    }
    return true;
}

// Compares with the depth at which the frame began, so ELIF, ELSE or ENDC in a macro or included
// file cannot touch an IF of its caller.
static bool condition_in_this_frame(Assembler& a, const char* keyword) {
    if (a.conditions.empty() || a.conditions.size() <= a.frames.back().conditions_at_start) {
        error_here(a, std::string(keyword) + " without IF");
        return false;
    }
    return true;
}

// Inside a skipped branch the IF is pushed without evaluating its expression, marked done and with
// an inactive parent, so none of its branches can become active. It must still be pushed to pair
// with its own ENDC. An expression that fails counts as false.
void directive_if(Assembler& a, std::string_view rest) {
    if (!conditions_active(a)) {
        a.conditions.push_back(Condition{false, true, false, false, a.loc});
        return;
    }
    int32_t value = 0;
    if (!constant_expression(a, rest, value)) value = 0;
    a.conditions.push_back(Condition{value != 0, value != 0, false, true, a.loc});
}

void directive_elif(Assembler& a, std::string_view rest) {
    if (!condition_in_this_frame(a, "ELIF")) return;
    Condition& c = a.conditions.back();
    if (c.seen_else) {
        error_here(a, "ELIF after ELSE");
        return;
    }
    // Once a branch has been taken, later ELIF expressions are not evaluated. In `IF 0`, `ELIF 1`,
    // `ELIF 1` the second line sets `done` and the third only turns the branch off.
    if (!c.parent_active || c.done) {
        c.active = false;
        return;
    }
    int32_t value = 0;
    if (!constant_expression(a, rest, value)) value = 0;
    Condition& again = a.conditions.back();
    again.active = value != 0;
    again.done = again.active;
}

void directive_else(Assembler& a, std::string_view rest) {
    if (!condition_in_this_frame(a, "ELSE")) return;
    expect_nothing(a, rest, "ELSE");
    Condition& c = a.conditions.back();
    if (c.seen_else) {
        error_here(a, "second ELSE for the IF at " + loc_string(a.diag, c.loc));
        return;
    }
    c.seen_else = true;
    c.active = c.parent_active && !c.done;
    c.done = true;
}

void directive_endc(Assembler& a, std::string_view rest) {
    if (!condition_in_this_frame(a, "ENDC")) return;
    expect_nothing(a, rest, "ENDC");
    a.conditions.pop_back();
}

void begin_macro_definition(Assembler& a, std::string_view name) {
    name = trim(name);
    Cursor c = cursor_of(name);
    std::string_view word = read_identifier(c);
    if (word.empty() || word[0] == '.' || word.find('.') != std::string_view::npos || !at_end(c)) {
        // The capture starts even with a bad name, so the body is consumed up to ENDM instead of
        // being assembled as ordinary lines.
        error_here(a, "MACRO needs a name");
    }
    a.capture.kind = CaptureKind::Macro;
    a.capture.frame_depth = a.frames.size();
    a.capture.started_at = a.loc;
    a.capture.macro = std::make_unique<Macro>();
    a.capture.macro->name = std::string(word);
    a.capture.macro->defined_at = a.loc;
    if (word.empty()) a.capture.macro->name = "<unnamed>";
}

// A failed or negative count becomes 0 and the capture still starts, so the body is swallowed and
// its ENDR finds its match.
void begin_rept(Assembler& a, std::string_view rest) {
    int32_t count = 0;
    if (!constant_expression(a, rest, count)) count = 0;
    if (count < 0) {
        error_here(a, "REPT count " + std::to_string(count) + " is negative");
        count = 0;
    }
    a.capture.kind = CaptureKind::Rept;
    a.capture.frame_depth = a.frames.size();
    a.capture.started_at = a.loc;
    a.capture.depth = 0;
    a.capture.count = static_cast<uint32_t>(count);
    a.capture.args_frame = args_frame_of_top(a);
}

// Splits macro arguments at commas outside quotes and parentheses; "\," is a comma.
static void split_macro_args(std::string_view text, std::vector<std::string>& args) {
    // `a, f(b, c), "x,y"` gives three arguments. Blank text gives none, but a trailing comma adds
    // an empty one: `a,` gives two.
    args.clear();
    if (trim(text).empty()) return;
    std::string current;
    char quote = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quote != 0) {
            current += ch;
            // An escaped character in a string is copied together with its backslash, so `\"` does
            // not end the quote.
            if (ch == '\\' && i + 1 < text.size())
                current += text[++i];
            else if (ch == quote)
                quote = 0;
            continue;
        }
        if (ch == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
            current += ',';
            ++i;
            continue;
        }
        if (ch == '"' || ch == '\'')
            quote = ch;
        else if (ch == '(' || ch == '[')
            ++depth;
        else if ((ch == ')' || ch == ']') && depth > 0)
            --depth;
        else if (ch == ',' && depth == 0) {
            args.push_back(std::string(trim(current)));
            current.clear();
            continue;
        }
        current += ch;
    }
    args.push_back(std::string(trim(current)));
}

// Only pushes a frame; the body is read by later next_line calls. The arguments are copied into
// strings because the caller's text may not last that long. The frame points at `macro`, which
// must outlive it.
void call_macro(Assembler& a, const Macro& macro, std::string_view args) {
    if (a.frames.size() >= kMaxFrames) {
        error_here(a, "macro calls nested too deeply (recursive macro '" + macro.name + "'?)");
        return;
    }
    Frame f;
    f.kind = FrameKind::Macro;
    f.macro = &macro;
    split_macro_args(args, f.args);
    f.expansion = diag_add_expansion(a.diag, "macro '" + macro.name + "'", a.loc);
    f.unique = ++a.unique_counter;
    f.conditions_at_start = a.conditions.size();
    a.frames.push_back(std::move(f));
    a.frames.back().args_frame = static_cast<int32_t>(a.frames.size() - 1);
}

// Inside a REPT block this moves the arguments of the enclosing macro, and the shift lasts after
// the block ends.
void directive_shift(Assembler& a, std::string_view rest) {
    int32_t index = args_frame_of_top(a);
    if (index < 0) {
        error_here(a, "SHIFT outside a macro");
        return;
    }
    int32_t count = 1;
    if (!trim(rest).empty() && !constant_expression(a, rest, count)) return;
    Frame& f = a.frames[static_cast<size_t>(index)];
    // Shifting away the last argument is allowed: with three arguments and a shift of 1, `SHIFT 2`
    // leaves none and `SHIFT 3` is an error.
    if (count < 0 || f.shift + static_cast<size_t>(count) > f.args.size()) {
        error_here(a, "cannot SHIFT " + std::to_string(count) + " past the " + std::to_string(f.args.size() - f.shift) +
                          " remaining macro arguments");
        return;
    }
    f.shift += static_cast<size_t>(count);
}

// Counts the arguments left after SHIFT: three with a shift of 1 give 2. Outside a macro it
// returns false and leaves `narg` alone.
bool current_narg(const Assembler& a, int32_t& narg) {
    int32_t index = args_frame_of_top(a);
    if (index < 0) return false;
    const Frame& f = a.frames[static_cast<size_t>(index)];
    narg = static_cast<int32_t>(f.args.size() - f.shift);
    return true;
}

// Lines inside a skipped IF branch: only the conditional keywords matter.
bool handle_skipped_line(Assembler& a, std::string_view raw) {
    // False tells the caller that the line is live and still has to be processed; true means it
    // was dealt with here. Past this point the condition stack is not empty.
    if (conditions_active(a)) return false;
    std::string_view rest;
    std::string_view word = first_word(strip_comment(raw), &rest);
    if (equals_lower(word, "if"))
        directive_if(a, rest);
    else if (equals_lower(word, "elif")) {
        Condition& c = a.conditions.back();
        if (c.parent_active && !c.done && !c.seen_else) {
            // Only now are this line's macro arguments needed.
            std::string_view text;
            // Substituting earlier would report missing arguments for an ELIF whose value does not
            // matter. If it fails, the branch stays inactive and a later ELSE can still be taken.
            if (!substitute_macro_args(a, strip_comment(raw), text)) return true;
            first_word(text, &rest);
        }
        directive_elif(a, rest);
    } else if (equals_lower(word, "else"))
        directive_else(a, rest);
    else if (equals_lower(word, "endc"))
        directive_endc(a, rest);
    return true;
}

}  // namespace sm83asm
