// Expression typing: the data type and attribute bits of every expression
// value, the result tables of operators and assignments with their
// warnings, and the folding of integer constant expressions.
//
// An expression value is a Token whose `tclass` is its class word (data
// type in bits 0-3, storage class in bits 4-7, as in a symbol's type byte)
// and whose `subclass` holds the attribute bits below.  The typing
// operations write `tclass` and `subclass` of the result token (and
// `value` when they fold) and leave its other fields alone.
#pragma once
#include <cstdint>

struct Token;
struct IntrinsicEntry;

// ---- Attribute bits (`subclass` of an expression value) ----

constexpr uint32_t name_value = 1u << 0;      // a bare name, maybe subscripted
constexpr uint32_t lvalue = 1u << 1;          // can be given a value
constexpr uint32_t const_value = 1u << 2;     // a constant whose value is at hand
constexpr uint32_t literal_number = 1u << 3;  // a numeric literal
constexpr uint32_t whole_array = 1u << 4;     // an array name without subscripts
constexpr uint32_t int_quotient = 1u << 5;    // integer expression holding an integer division
constexpr uint32_t stmt_function = 1u << 6;   // a statement function name
constexpr uint32_t constant_expr = 1u << 7;   // literals and parameters under operators and intrinsics
// A snapshot of the variable's flags when the name was read; argument
// lists keep it, so an invocation knows whether an argument was set.
constexpr uint32_t var_set = 1u << 8;
constexpr uint32_t var_assigned = 1u << 9;
constexpr uint32_t var_used_before_set = 1u << 10;
// The parser's own bookkeeping.
constexpr uint32_t comma_follows = 1u << 11;          // a COMMON or NAMELIST item before a comma
constexpr uint32_t saved_complex_context = 1u << 12;  // complex_context was on at a function name
// An array section (legacy code): its rank is in bits 24-27.
constexpr uint32_t array_section = 1u << 13;
inline uint32_t section_rank_bits(int rank) { return uint32_t(rank & 15) << 24; }
inline uint32_t section_rank(uint32_t subclass) { return (subclass >> 24) & 15; }

// ---- Result tables ----

// Indexed [left type][right type] for the types undf..holl: the result
// type, NONSTANDARD_MARK plus the type for a combination that Fortran 77
// does not allow but that is accepted, 0 for a mismatch.
constexpr int NONSTANDARD_MARK = 10;
constexpr int TABLE_TYPES = 8;
extern const int arith_table[TABLE_TYPES][TABLE_TYPES];
extern const int relop_table[TABLE_TYPES][TABLE_TYPES];
extern const int assign_table[TABLE_TYPES][TABLE_TYPES];

// ---- Typing operations ----

// A name used as an expression; the name must have a local entry.
void primary_from_symbol(const Token *name, Token *result);
// A two-operand operation; the operator is known by its token code
// ('+', '-', '*', '/', POWER, RELOP, AND, OR, EQV, NEQV, CONCAT).
void type_operation(const Token *left, const Token *op, const Token *right, Token *result);
// '+', '-' or NOT.
void type_unary(const Token *op, const Token *operand, Token *result);
// An assignment statement, or the defining assignment of a statement
// function.
void type_assignment(const Token *left, const Token *eq, const Token *right);
// A function reference, once the name has been classified by
// record_function_call.  `args` is the list value (its `next` heads the
// arguments, last first).
void type_function_result(const Token *name, const Token *args, Token *result);
// The type and size of a reference to an intrinsic function with these
// arguments (`args` as for type_function_result, or nullptr).
void intrinsic_result(const IntrinsicEntry *entry, const Token *args, int &type, int32_t &size);

// ---- Integer constants ----

// The value of an integer constant expression; "constant expression
// required" and 0 when it is not one.  A real literal is truncated toward
// zero and held to the 32-bit range; other values give 0.
int32_t int_const_value(const Token *value);
// a to the power b in wrapping 32-bit arithmetic.  A negative power is 1
// divided by the wrapped power a**(-b), truncated toward zero: 0 unless that
// power is 1 or -1, and 0 when it is 0 (0 to a negative power included).
int32_t int_power(int32_t a, int32_t b);
