// Expression typing: the data type and attribute bits of every expression
// value, the result tables of operators and assignments with their
// warnings, and the folding of integer constant expressions.
//
// An expression value is a Token whose `tclass` is its class word (data
// type in bits 0-3, storage class in bits 4-7, as in a symbol's type byte)
// and whose `subclass` holds the attribute bits of symtab/value_bits.h.  The typing
// operations write `tclass` and `subclass` of the result token (and
// `value` when they fold) and leave its other fields alone.
#pragma once
#include <cstdint>

#include "symtab/constants.h"
#include "symtab/value_bits.h"

struct Token;
struct IntrinsicEntry;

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

// a to the power b in wrapping 32-bit arithmetic.  A negative power is 1
// divided by the wrapped power a**(-b), truncated toward zero: 0 unless that
// power is 1 or -1, and 0 when it is 0 (0 to a negative power included).
int32_t int_power(int32_t a, int32_t b);
