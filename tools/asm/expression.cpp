/*
 * Turns expression text into a flat list of nodes in postfix order, then computes a 32-bit value
 * from such a list. Parsing is recursive descent with precedence climbing: operands append their
 * nodes first and the operator follows, while names, the current position and banks are handed to
 * the caller's ExprNames. Evaluation walks the list with a stack of slots, asking ExprValues for
 * values that may still be unknown. The && and || operators carry jump targets, so the evaluator
 * can skip a right side that cannot matter. The two stages share the node layout and operand
 * order, so a change to one usually needs a matching change in the other.
 */
#include "expression.h"

namespace sm83asm {

namespace {

struct Parser {
    Cursor& c;
    std::vector<ExprNode>& out;
    ExprNames& names;
    std::string& error;
    // Counts parse_unary calls that are currently nested. A long flat chain such as 1+1+1 does not
    // raise it, because each operand has returned before the next starts.
    int depth = 0;
};

void emit(Parser& p, ExprOp op, int32_t value = 0, uint32_t section = 0) {
    p.out.push_back(ExprNode{op, section, value});
}

// Keeps the first message, so the innermost cause survives while callers unwind. The caller of
// expr_parse should therefore pass an empty error string. Returning false lets callers write
// "return fail(...)".
bool fail(Parser& p, std::string message) {
    if (p.error.empty()) p.error = std::move(message);
    return false;
}

bool parse_binary(Parser& p, int min_precedence);

bool parse_function_argument_open(Parser& p, std::string_view function) {
    if (!accept(p.c, '(')) return fail(p, std::string(function) + " needs a parenthesised argument");
    return true;
}

bool parse_close(Parser& p) {
    if (!accept(p.c, ')')) return fail(p, "missing ')'");
    return true;
}

// Emits no node itself: the ExprNames callback for the chosen argument form is given the output
// list and the error string. The argument is a single @, quoted name or identifier, not a full
// expression.
bool parse_bank(Parser& p) {
    if (!parse_function_argument_open(p, "BANK")) return false;
    skip_space(p.c);
    if (p.c.p < p.c.end && *p.c.p == '@') {
        ++p.c.p;
        if (!p.names.bank_of_pc(p.out, p.error)) return false;
    } else if (p.c.p < p.c.end && *p.c.p == '"') {
        std::string section;
        std::string err;
        scan_quoted(p.c, '"', section, err);
        if (!err.empty()) return fail(p, err);
        if (!p.names.bank_of_section(section, p.out, p.error)) return false;
    } else {
        std::string_view name = read_identifier(p.c);
        if (name.empty()) return fail(p, "BANK() needs a label, @ or a section name");
        if (!p.names.bank_of_name(name, p.out, p.error)) return false;
    }
    return parse_close(p);
}

// The answer is fixed while parsing: the result goes in as a constant 0 or 1, so a later
// evaluation does not ask again.
bool parse_def(Parser& p) {
    if (!parse_function_argument_open(p, "DEF")) return false;
    skip_space(p.c);
    std::string_view name = read_identifier(p.c);
    if (name.empty()) return fail(p, "DEF() needs a symbol name");
    emit(p, ExprOp::Const, p.names.is_defined(name) ? 1 : 0);
    return parse_close(p);
}

// Parses one operand with its prefix operators, which bind tighter than any binary operator: -2*3
// becomes 2, Neg, 3, Mul. The early failure returns leave depth raised, which is harmless because
// a failure ends the whole parse.
bool parse_unary(Parser& p) {
    if (++p.depth > 256) return fail(p, "expression nested too deeply");
    skip_space(p.c);
    if (p.c.p >= p.c.end) return fail(p, "expected an expression");
    char ch = *p.c.p;
    bool ok = true;
    if (ch == '-' || ch == '~' || ch == '!' || ch == '+') {
        ++p.c.p;
        ok = parse_unary(p);
        // The operator node follows its operand's nodes. Unary plus needs no node.
        if (ok && ch != '+') emit(p, ch == '-' ? ExprOp::Neg : ch == '~' ? ExprOp::Cpl : ExprOp::Not);
    } else if (ch == '(') {
        ++p.c.p;
        ok = parse_binary(p, 0) && parse_close(p);
    } else if (ch == '@' && !(p.c.p + 1 < p.c.end && is_ident_char(p.c.p[1]))) {
        ++p.c.p;
        ok = p.names.current_pc(p.out, p.error);
    } else if (ch == '\'') {
        std::string chars;
        std::string err;
        scan_quoted(p.c, '\'', chars, err);
        if (!err.empty()) return fail(p, err);
        int32_t value = 0;
        ok = p.names.char_value(chars, value, p.error);
        if (ok) emit(p, ExprOp::Const, value);
    } else if (ch == '"') {
        ok = fail(p, "a string is not a number here");
    } else if (ch == '$' || ch == '%' || is_digit(ch)) {
        int32_t value = 0;
        std::string err;
        scan_number(p.c, value, err);
        if (!err.empty()) return fail(p, err);
        emit(p, ExprOp::Const, value);
    } else if (is_ident_start(ch)) {
        std::string_view word = read_identifier(p.c);
        // Looks for the parenthesis on a copy of the cursor, so a plain name leaves the real one
        // just after the word. Without a parenthesis, high, low, bank and def are ordinary names.
        // BANK and DEF consume the parenthesis in their own parsers.
        Cursor after = p.c;
        bool call = accept(after, '(');
        if (call && (equals_lower(word, "high") || equals_lower(word, "low"))) {
            p.c = after;
            ok = parse_binary(p, 0) && parse_close(p);
            if (ok) emit(p, equals_lower(word, "high") ? ExprOp::High : ExprOp::Low);
        } else if (call && equals_lower(word, "bank")) {
            ok = parse_bank(p);
        } else if (call && equals_lower(word, "def")) {
            ok = parse_def(p);
        } else {
            ok = p.names.name(word, p.out, p.error);
        }
    } else {
        ok = fail(p, std::string("unexpected '") + ch + "' in expression");
    }
    --p.depth;
    return ok;
}

struct BinaryOp {
    ExprOp op;
    int precedence;
    int length;
};

// C precedence, from || (1) to * / % (10).
bool peek_binary(Cursor& c, BinaryOp& found) {
    // Skips blanks but leaves the operator itself unread, so the caller can decline it. On false,
    // found is not set.
    skip_space(c);
    if (c.p >= c.end) return false;
    char a = c.p[0];
    char b = c.p + 1 < c.end ? c.p[1] : '\0';
    switch (a) {
        case '*': found = {ExprOp::Mul, 10, 1}; return true;
        case '/': found = {ExprOp::Div, 10, 1}; return true;
        case '%': found = {ExprOp::Mod, 10, 1}; return true;
        case '+': found = {ExprOp::Add, 9, 1}; return true;
        case '-': found = {ExprOp::Sub, 9, 1}; return true;
        case '<':
            if (b == '<')
                found = {ExprOp::Shl, 8, 2};
            else if (b == '=')
                found = {ExprOp::Le, 7, 2};
            else
                found = {ExprOp::Lt, 7, 1};
            return true;
        case '>':
            if (b == '>')
                found = {ExprOp::Shr, 8, 2};
            else if (b == '=')
                found = {ExprOp::Ge, 7, 2};
            else
                found = {ExprOp::Gt, 7, 1};
            return true;
        case '=':
            if (b == '=') {
                found = {ExprOp::Eq, 6, 2};
                return true;
            }
            // A lone = is no operator and ends the expression.
            return false;
        case '!':
            if (b == '=') {
                found = {ExprOp::Ne, 6, 2};
                return true;
            }
            return false;
        // As in C, bitwise operators bind looser than comparisons: a & 1 == 0 groups as a & (1 ==
        // 0).
        case '&':
            if (b == '&')
                found = {ExprOp::AndJump, 2, 2};
            else
                found = {ExprOp::BitAnd, 5, 1};
            return true;
        case '^': found = {ExprOp::BitXor, 4, 1}; return true;
        case '|':
            if (b == '|')
                found = {ExprOp::OrJump, 1, 2};
            else
                found = {ExprOp::BitOr, 3, 1};
            return true;
        default: return false;
    }
}

// The strict comparison makes operators left-associative. In 10-3-2 the right side of the first
// minus is parsed with minimum 9, so it stops at the second minus, giving 10, 3, Sub, 2, Sub,
// which is 5. In 1+2*3 the * has 10 and is taken by the inner call.
bool parse_binary(Parser& p, int min_precedence) {
    if (!parse_unary(p)) return false;
    BinaryOp op;
    while (peek_binary(p.c, op) && op.precedence > min_precedence) {
        // "<<=" and friends end the expression (compound assignment).
        if (p.c.p + op.length < p.c.end && p.c.p[op.length] == '=' && op.op != ExprOp::Le && op.op != ExprOp::Ge &&
            op.op != ExprOp::Eq && op.op != ExprOp::Ne)
            break;
        p.c.p += op.length;
        if (op.op == ExprOp::AndJump || op.op == ExprOp::OrJump) {
            // Remembers an index, not a reference, since parsing the right side may reallocate the
            // list. The target is the node after the End: for a && b with one-node operands, a is
            // 0, AndJump 1, b 2, AndEnd 3, and the target is 4. Targets count from the start of
            // out, so evaluation must be given the list from its first node.
            size_t jump = p.out.size();
            emit(p, op.op);
            if (!parse_binary(p, op.precedence)) return false;
            emit(p, op.op == ExprOp::AndJump ? ExprOp::AndEnd : ExprOp::OrEnd);
            p.out[jump].value = static_cast<int32_t>(p.out.size());
        } else {
            if (!parse_binary(p, op.precedence)) return false;
            emit(p, op.op);
        }
    }
    return true;
}

// When known is false, value holds leftovers and must not be used.
struct Slot {
    int32_t value;
    bool known;
};

// Keeps the low 32 bits of a 64-bit result, so 0x7FFFFFFF + 1 becomes -2147483648.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

// Success means a complete expression was read, not that the input is used up: the cursor stops at
// the first text that cannot continue it, and the caller decides whether that is allowed. After a
// failure, out may hold partial nodes.
bool expr_parse(Cursor& c, std::vector<ExprNode>& out, ExprNames& names, std::string& error) {
    Parser p{c, out, names, error};
    return parse_binary(p, 0);
}

// Operands must precede their operators, as the parser emits them. The result is written for Ok
// alone; Unknown and Error leave it untouched.
EvalStatus expr_eval(const ExprNode* nodes, size_t count, ExprValues& values, int32_t& result, std::string& error) {
    Slot stack[64];
    Slot* heap = nullptr;
    std::vector<Slot> big;
    // A node pushes at most one slot, so count slots are enough. Expressions of up to 64 nodes
    // avoid an allocation.
    if (count > 64) {
        big.resize(count);
        heap = big.data();
    }
    Slot* s = heap != nullptr ? heap : stack;
    size_t top = 0;
    auto push = [&](int32_t v, bool known) { s[top++] = Slot{v, known}; };
    for (size_t i = 0; i < count; ++i) {
        const ExprNode& n = nodes[i];
        int32_t v = 0;
        EvalStatus st = EvalStatus::Ok;
        switch (n.op) {
            case ExprOp::Const: push(n.value, true); continue;
            case ExprOp::Symbol: st = values.symbol(static_cast<uint32_t>(n.value), v, error); break;
            case ExprOp::Pc: st = values.pc(n.section, n.value, v, error); break;
            case ExprOp::BankOfSymbol: st = values.symbol_bank(static_cast<uint32_t>(n.value), v, error); break;
            case ExprOp::BankOfSection: st = values.section_bank(n.section, v, error); break;
            case ExprOp::Neg:
            case ExprOp::Cpl:
            case ExprOp::Not:
            case ExprOp::High:
            case ExprOp::Low: {
                Slot& a = s[top - 1];
                // An unknown operand stays unknown.
                if (!a.known) continue;
                int64_t x = a.value;
                if (n.op == ExprOp::Neg)
                    a.value = wrap(-x);
                else if (n.op == ExprOp::Cpl)
                    a.value = ~a.value;
                else if (n.op == ExprOp::Not)
                    a.value = a.value == 0 ? 1 : 0;
                else if (n.op == ExprOp::High)
                    a.value = (a.value >> 8) & 0xFF;
                else
                    a.value = a.value & 0xFF;
                continue;
            }
            case ExprOp::AndJump:
            case ExprOp::OrJump: {
                Slot& a = s[top - 1];
                // A left side of zero settles &&, and a nonzero one settles ||. An unknown left
                // side settles nothing, so the right side is evaluated too.
                bool decided = a.known && ((n.op == ExprOp::AndJump) == (a.value == 0));
                if (decided) {
                    a.value = n.op == ExprOp::AndJump ? 0 : 1;
                    // The loop's ++i then lands on the target, past the End node, whose pop must
                    // not run because no right operand was pushed. Errors on the skipped side do
                    // not arise: 0 && 1/0 gives 0.
                    i = static_cast<size_t>(n.value) - 1;
                }
                continue;
            }
            case ExprOp::AndEnd:
            case ExprOp::OrEnd: {
                Slot right = s[--top];
                Slot& left = s[top - 1];
                bool is_and = n.op == ExprOp::AndEnd;
                // Here the left side is known to continue (true for &&, false for ||) or unknown.
                if (left.known) {
                    left = right.known ? Slot{right.value != 0 ? 1 : 0, true} : Slot{0, false};
                } else if (right.known && (is_and ? right.value == 0 : right.value != 0)) {
                    left = Slot{is_and ? 0 : 1, true};
                }
                continue;
            }
            default: {
                Slot b = s[--top];
                Slot& a = s[top - 1];
                // This comes before the operand checks, so unknown / 0 is unknown rather than an
                // error.
                if (!a.known || !b.known) {
                    a.known = false;
                    continue;
                }
                int64_t x = a.value, y = b.value;
                int32_t r = 0;
                switch (n.op) {
                    case ExprOp::Mul: r = wrap(x * y); break;
                    case ExprOp::Div:
                    case ExprOp::Mod:
                        if (y == 0) {
                            error = n.op == ExprOp::Div ? "division by zero" : "modulo by zero";
                            return EvalStatus::Error;
                        }
                        // Dividing in 64 bits keeps -2147483648 / -1 defined; it wraps back to
                        // -2147483648. Division truncates toward zero, so -7 / 2 is -3 and -7 % 2
                        // is -1.
                        r = wrap(n.op == ExprOp::Div ? x / y : x % y);
                        break;
                    case ExprOp::Add: r = wrap(x + y); break;
                    case ExprOp::Sub: r = wrap(x - y); break;
                    case ExprOp::Shl:
                    case ExprOp::Shr:
                        if (y < 0) {
                            error = "negative shift count";
                            return EvalStatus::Error;
                        }
                        // Counts of 32 or more are handled apart, as C++ leaves shifts by the full
                        // width or more undefined. Left shifts go through unsigned bits; right
                        // shifts keep the sign, so -8 >> 1 is -4 and -8 >> 40 is -1.
                        if (n.op == ExprOp::Shl)
                            r = y >= 32
                                    ? 0
                                    : wrap(static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(x)) << y));
                        else
                            r = y >= 32 ? (x < 0 ? -1 : 0) : static_cast<int32_t>(x >> y);
                        break;
                    case ExprOp::Lt: r = x < y; break;
                    case ExprOp::Le: r = x <= y; break;
                    case ExprOp::Gt: r = x > y; break;
                    case ExprOp::Ge: r = x >= y; break;
                    case ExprOp::Eq: r = x == y; break;
                    case ExprOp::Ne: r = x != y; break;
                    case ExprOp::BitAnd: r = static_cast<int32_t>(x & y); break;
                    case ExprOp::BitXor: r = static_cast<int32_t>(x ^ y); break;
                    case ExprOp::BitOr: r = static_cast<int32_t>(x | y); break;
                    default: break;
                }
                a.value = r;
                continue;
            }
        }
        // Reached by the nodes that query ExprValues; the other cases continue the loop
        // themselves. Unknown is pushed as an unknown slot, since a later && or || may still
        // settle the result.
        if (st == EvalStatus::Error) return st;
        push(v, st == EvalStatus::Ok);
    }
    // An empty node list also ends here, with top at 0.
    if (top != 1) {
        error = "malformed expression";
        return EvalStatus::Error;
    }
    if (!s[0].known) return EvalStatus::Unknown;
    result = s[0].value;
    return EvalStatus::Ok;
}

}  // namespace sm83asm
