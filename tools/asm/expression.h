// Expressions: parsing into postfix nodes, and evaluation with C semantics on
// 32-bit values. Names are resolved by the caller while parsing; values that
// only the linker knows (addresses, banks) are asked for while evaluating.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer.h"

namespace sm83asm {

enum class ExprOp : uint8_t {
    Const,          // value
    Symbol,         // value = symbol index
    Pc,             // section, value = offset of the current statement
    BankOfSymbol,   // value = symbol index
    BankOfSection,  // section
    Neg,
    Cpl,
    Not,
    High,
    Low,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Shl,
    Shr,
    Lt,
    Le,
    Gt,
    Ge,
    Eq,
    Ne,
    BitAnd,
    BitXor,
    BitOr,
    AndJump,  // left of &&: when false, jump to value (past AndEnd)
    AndEnd,
    OrJump,  // left of ||: when true, jump to value (past OrEnd)
    OrEnd,
};

struct ExprNode {
    ExprOp op;
    uint32_t section;
    int32_t value;
};

// What the parser asks about names.
struct ExprNames {
    virtual ~ExprNames() = default;
    // Appends the node(s) for a symbol name; false with `error` when not allowed.
    virtual bool name(std::string_view name, std::vector<ExprNode>& out, std::string& error) = 0;
    virtual bool bank_of_name(std::string_view name, std::vector<ExprNode>& out, std::string& error) = 0;
    virtual bool bank_of_section(const std::string& section, std::vector<ExprNode>& out, std::string& error) = 0;
    virtual bool current_pc(std::vector<ExprNode>& out, std::string& error) = 0;
    virtual bool bank_of_pc(std::vector<ExprNode>& out, std::string& error) = 0;
    virtual bool is_defined(std::string_view name) = 0;
    // Value of a 'c' literal (through the character map).
    virtual bool char_value(const std::string& chars, int32_t& value, std::string& error) = 0;
};

enum class EvalStatus { Ok, Unknown, Error };

// What the evaluator asks about values; Unknown while the linker has not placed them.
struct ExprValues {
    virtual ~ExprValues() = default;
    virtual EvalStatus symbol(uint32_t symbol, int32_t& value, std::string& error) = 0;
    virtual EvalStatus symbol_bank(uint32_t symbol, int32_t& value, std::string& error) = 0;
    virtual EvalStatus pc(uint32_t section, int32_t offset, int32_t& value, std::string& error) = 0;
    virtual EvalStatus section_bank(uint32_t section, int32_t& value, std::string& error) = 0;
};

// Parses one expression at the cursor, appending its nodes to `out`; stops at
// the first character that cannot continue it. False with `error` set on failure.
bool expr_parse(Cursor& c, std::vector<ExprNode>& out, ExprNames& names, std::string& error);

EvalStatus expr_eval(const ExprNode* nodes, size_t count, ExprValues& values, int32_t& result, std::string& error);

}  // namespace sm83asm
